// User libraries: LIBRARY gives a library file a slot, COMMAND and FUNCTION
// declare statement words and function names bound to a slot's exports,
// DLL_ON and DLL_OFF load and free the one library of the DLL_CALL
// functions, and a statement of a declared word calls its procedure.
//
// A declared command's procedure receives its arguments in order: "I" as a
// 32-bit int, "R" as a double, "S" as a const char* to NUL-terminated UTF-8
// text valid during the call (core/tolvane_library.h).
#include "executor/devices/LibrarySlots.h"
#include "core/DNoyau.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/Keywords.h"
#include "platform/RtlErrors.h"
#include <vector>

namespace {

enum : int32_t {
    ERR_EXPRESSION = 48,
    ERR_CHARGE_DLL = 136,
    ERR_AUCUNE_DLL = 137,
    ERR_DLL_DEJA = 138,
    ERR_LIBRARY_HORS_LIMITES = 177,
    ERR_LIBRARY_DEFINIE = 178,
    ERR_LIBRARY_INCONNUE = 179,
    ERR_DEJA_DECLARE = 180,
    ERR_COMMAND_HORS_LIMITES = 181,
    ERR_TROP_DE_PARAMETRES = 182,
    ERR_EXPORT_ABSENT = 183,
    ERR_CONVENTION = 184,
    ERR_FUNCTION_HORS_LIMITES = 185,
};

// Highest slot number, itself allowed; LIBRARY and both declaring commands share the range 0 to
// 10000.
constexpr int32_t kSlotMax = 10000;

void Cmd_LIBRARY()
{
    const TForm1& f = *Form1;
    int32_t slot = 0;
    if (!Arg_Entier(f.Param1, ERR_ARITHMETIQUE, slot))
        return;
    if (slot < 0 || slot > kSlotMax) {
        Erreur_Execution(ERR_LIBRARY_HORS_LIMITES);
        return;
    }
    // Grown before the slot is read below; if the file name then fails to evaluate, the table
    // stays larger but the slot stays empty.
    Agrandit_Librairies(slot);
    QString fichier;
    if (!Arg_Chaine(f.Param2, ERR_CHAINE, fichier))
        return;
    // An empty file name marks a free slot, so a slot takes one file, and storing an empty name
    // leaves it free.
    if (!Lib_Fichier[size_t(slot)].isEmpty()) {
        Erreur_Execution(ERR_LIBRARY_DEFINIE);
        return;
    }
    Lib_Fichier[size_t(slot)] = fichier;
}

// What differs between COMMAND and FUNCTION: the error of a slot out of
// range and the table that receives the entry.
struct Table_Declarations {
    int32_t erreurSlot;
    // Number of entries in use. Entries count from 1, and the same index in all the vectors below
    // describes one declaration.
    int32_t* nombre;
    void (*agrandit)(int32_t);
    std::vector<QString>* fichier;
    std::vector<int32_t>* lib;
    std::vector<QString>* nom;
    std::vector<QString>* procedure;
    std::vector<QString>* types;
    std::vector<int32_t>* nbreParam;
    std::vector<QString>* convention;
};

const Table_Declarations kCommandes{ERR_COMMAND_HORS_LIMITES, &Nbre_Commandes, Agrandit_Commandes,
                                    &Com_Fichier, &Com_Lib, &Com_Nom, &Com_Procedure, &Com_Types,
                                    &Com_Nbre_Param, &Com_Convention};
const Table_Declarations kFonctions{ERR_FUNCTION_HORS_LIMITES, &Nbre_Fonctions_DLL, Agrandit_Fonctions_DLL,
                                    &Fct_Fichier, &Fct_Lib, &Fct_Nom, &Fct_Procedure, &Fct_Types,
                                    &Fct_Nbre_Param, &Fct_Convention};

// Adds one entry to the table t describes. The checks run in a fixed order and the first failure
// reports its error and returns, so nothing is written until all have passed.
void Declare(const Table_Declarations& t)
{
    const TForm1& f = *Form1;
    QString mot, procedure, lettres, convention;
    int32_t slot = 0;
    if (!Arg_Chaine(f.Param1, ERR_CHAINE, mot) || !Arg_Chaine(f.Param2, ERR_CHAINE, procedure))
        return;
    if (!Arg_Entier(f.Param3, ERR_EXPRESSION, slot))
        return;
    if (slot < 0 || slot > kSlotMax) {
        Erreur_Execution(t.erreurSlot);
        return;
    }
    if (!Arg_Chaine(f.Param4, ERR_CHAINE, lettres))
        return;
    // One letter stands for one parameter, so "IRS" declares three; six is the number of Param
    // fields a statement has. The letters themselves are not checked here: for a command, an
    // unknown one is reported when its statement runs.
    if (lettres.size() > 6) {
        Erreur_Execution(ERR_TROP_DE_PARAMETRES);
        return;
    }
    if (!Arg_Chaine(f.Param5, ERR_CHAINE, convention))
        return;
    // Raised to capitals before the test, so "stdcall" is accepted and stored as "STDCALL".
    convention = convention.toUpper();
    if (convention != QLatin1String("STDCALL") && convention != QLatin1String("CDECL")) {
        Erreur_Execution(ERR_CONVENTION);
        return;
    }
    // The size test comes first because the table may be shorter than the allowed slot range; a
    // slot that LIBRARY has not filled is refused.
    if (size_t(slot) >= Lib_Fichier.size() || Lib_Fichier[size_t(slot)].isEmpty()) {
        Erreur_Execution(ERR_LIBRARY_INCONNUE);
        return;
    }
    const QString nom = mot.toUpper();
    // An empty name takes the same error as a duplicate. Names are compared in capitals and within
    // this table only, so a command and a function may bear the same name.
    bool deja = nom.isEmpty();
    for (int32_t i = 1; i <= *t.nombre && !deja; ++i)
        deja = (*t.nom)[size_t(i)] == nom;
    if (deja) {
        Erreur_Execution(ERR_DEJA_DECLARE);
        return;
    }
    // With two entries in use, k is 3: the vectors are grown to hold index 3, the fields are
    // filled, and only then does the count become 3, so the count never covers a half-written
    // entry.
    const int32_t k = *t.nombre + 1;
    t.agrandit(k);
    (*t.fichier)[size_t(k)] = Lib_Fichier[size_t(slot)];
    (*t.lib)[size_t(k)] = slot;
    (*t.nom)[size_t(k)] = nom;
    (*t.procedure)[size_t(k)] = procedure;
    (*t.types)[size_t(k)] = lettres;
    (*t.nbreParam)[size_t(k)] = int32_t(lettres.size());
    (*t.convention)[size_t(k)] = convention;
    *t.nombre = k;
}

void Cmd_COMMAND() { Declare(kCommandes); }
void Cmd_FUNCTION() { Declare(kFonctions); }

void Cmd_DLL_ON()
{
    TForm1& f = *Form1;
    QString fichier;
    if (!Arg_Chaine(f.Param1, ERR_CHAINE, fichier))
        return;
    if (f.DLL_On) {
        Erreur_Execution(ERR_DLL_DEJA);
        return;
    }
    // The state changes only after a successful load, so a failed DLL_ON can simply be tried
    // again.
    plat::Library* lib = plat::LoadLibrary(fichier);
    if (!lib) {
        Erreur_Execution(ERR_CHARGE_DLL);
        return;
    }
    f.dllInstance = lib;
    f.DLL_On = true;
}

void Cmd_DLL_OFF()
{
    TForm1& f = *Form1;
    if (!f.DLL_On) {
        Erreur_Execution(ERR_AUCUNE_DLL);
        return;
    }
    // dllInstance is meaningful only while DLL_On is true; the flag falls before the library is
    // freed, and the pointer is cleared so that it does not dangle.
    f.DLL_On = false;
    plat::FreeLibrary(static_cast<plat::Library*>(f.dllInstance));
    f.dllInstance = nullptr;
}

// A statement of a declared command: every argument is evaluated first, so
// that an argument error leaves the slot unloaded.
void Cmd_Commande_Declaree()
{
    const TForm1& f = *Form1;
    // Index of the declared command in the parallel Com_ tables, counted from 1; a value outside
    // them ends the statement without an error.
    const size_t c = size_t(Commande_Courante);
    if (Commande_Courante < 1 || c >= Com_Nom.size())
        return;
    const QString* params[] = {&f.Param1.Texte(), &f.Param2.Texte(), &f.Param3.Texte(), &f.Param4.Texte(), &f.Param5.Texte(), &f.Param6.Texte()};
    const QString& types = Com_Types[c];
    std::vector<plat::Argument> args;
    // Declared types decide how each Param is read: with types "IS", Param1 is evaluated as a
    // number and Param2 as a string, and the others are ignored.
    for (int i = 0; i < Com_Nbre_Param[c] && i < 6; ++i) {
        plat::Argument a;
        a.type = types[i].toLatin1();
        switch (a.type) {
        case 'I':
        case 'R': {
            long double v = 0;
            // Both numeric types go through the same evaluation and fill both fields: entier gets
            // the value rounded by Arrondi, reel the value as a double.
            if (!Arg_Nombre(*params[i], ERR_ARITHMETIQUE, v))
                return;
            a.entier = Arrondi(v);
            a.reel = double(v);
            break;
        }
        case 'S': {
            QString s;
            if (!Arg_Chaine(*params[i], ERR_CHAINE, s))
                return;
            // The UTF-8 copy moves into args with its argument, so the text outlives s and lasts
            // until the call has returned.
            a.texte = s.toUtf8();
            break;
        }
        default:
            Erreur_Execution(ERR_COMMAND_HORS_LIMITES);
            return;
        }
        args.push_back(std::move(a));
    }
    plat::Library* lib = nullptr;
    // Reached only with all arguments ready; a null result means the error has already been raised
    // there.
    void* fn = Export_De_Slot(Com_Lib[c], Com_Fichier[c], Com_Procedure[c], lib);
    if (!fn)
        return;
    const plat::CallOutcome r = plat::CallProcedure(lib, fn, args);
    // A fault inside the procedure has no error number here; it leaves as an exception carrying
    // the export's name and the fault text.
    if (!r.ok)
        throw rtl::Exception(Texte_Faute_Bibliotheque(Com_Procedure[c], r.fault));
}

const HandlerRow kRows[] = {
    {7034, Cmd_LIBRARY},
    {7035, Cmd_COMMAND},
    {8041, Cmd_FUNCTION},
    {6015, Cmd_DLL_ON},
    {7022, Cmd_DLL_OFF},
    {kCodeDeclaredCommand, Cmd_Commande_Declaree},
};

} // namespace

// Finds an export, loading the slot's library on first use. Later calls reuse the loaded instance
// and no longer look at fichier. Returns nullptr after raising an error; lib is then null if the
// slot or the load failed, but set if only the export is missing.
void* Export_De_Slot(int32_t slot, const QString& fichier, const QString& procedure, plat::Library*& lib)
{
    lib = nullptr;
    if (slot < 0 || size_t(slot) >= Lib_Chargee.size()) {
        Erreur_Execution(ERR_CHARGE_DLL);
        return nullptr;
    }
    const size_t s = size_t(slot);
    // The flag is set only after a successful load, so a failed one is attempted again at the next
    // call.
    if (Lib_Chargee[s] == 0) {
        plat::Library* charge = plat::LoadLibrary(fichier);
        if (!charge) {
            Erreur_Execution(ERR_CHARGE_DLL);
            return nullptr;
        }
        Lib_Instance[s] = charge;
        Lib_Chargee[s] = 1;
    }
    lib = static_cast<plat::Library*>(Lib_Instance[s]);
    void* fn = plat::FindExport(lib, procedure);
    if (!fn)
        Erreur_Execution(ERR_EXPORT_ABSENT);
    return fn;
}

QString Texte_Faute_Bibliotheque(const QString& exportation, const QString& faute)
{
    // The two-argument form of arg() replaces both markers in one pass, so a "%2" within the
    // export's name is not taken for a marker.
    return QStringLiteral("Erreur dans la fonction '%1' de la bibliothèque : %2").arg(exportation, faute);
}

TV_REGISTER_HANDLERS(Libraries, kRows)
