// The text-file commands: numbered slots opened for reading, writing or
// appending, lines, fixed widths and values read and written through them,
// and FILE_VARIABLES.
#include "core/DNoyau.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/TextFile.h"
#include "evaluator/Variables.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/files/FileSlots.h"
#include "platform/Encoding.h"
#include "platform/FileOps.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/RtlErrors.h"
#include <QSaveFile>

namespace {

// Serves the text-file commands through numbered slots. A slot has two halves that must change
// together: Fichiers_Texte owns the open file, and Table_Fichiers_Texte records its mode and name.
// Opening fills both, reading and writing first check the mode, and closing empties both. Foreseen
// failures raise numbered errors, while refused opens for writing and failed output in
// FILE_VARIABLES throw rtl::Exception. FILE_VARIABLES uses no slot and writes its file in one go.
enum : int32_t {
    ERR_CONVERSION = 48,
    ERR_NEGATIF_OU_NUL = 79,
    ERR_CHAINE_SEULEMENT = 117,
};

// Being noreturn, it lets callers go on to use the file without a return after the call.
[[noreturn]] void Echec_Ouverture()
{
    // The platform's "access denied": not a failure these commands expect.
    throw rtl::Exception(QStringLiteral("Erreur E/S 5"));
}

// Creates an unopened file object for an empty slot, so callers can use the reference without a
// null test.
TFichierTexte& Fichier(int32_t k)
{
    std::shared_ptr<TFichierTexte>& f = Fichiers_Texte[size_t(k)];
    if (!f)
        f = std::make_shared<TFichierTexte>();
    return *f;
}

// Keeps the name as the program gave it, not the mapped path. The mode is "R", "W", or empty once
// the slot is closed.
void Occupe(int32_t k, const char* typ, const QString& nom)
{
    Table_Fichiers_Texte[size_t(k)].Typ = QLatin1String(typ);
    Table_Fichiers_Texte[size_t(k)].Nom = nom;
}

void Cmd_FILE_OPEN_READ()
{
    const TForm1& f = *Form1;
    int32_t k = 0;
    QString nom;
    if (!Arg_Ouverture(Slots_Texte(), f.Param1, f.Param2, k, nom))
        return;
    auto fichier = std::make_shared<TFichierTexte>();
    // The file is opened through a local pointer, so a failure leaves the slot free. Any failure
    // to open for reading is reported as a missing file.
    if (!fichier->Ouvre_Lecture(plat::MapPath(nom))) {
        Erreur_Execution(ERR_FICHIER_INEXISTANT);
        return;
    }
    Fichiers_Texte[size_t(k)] = std::move(fichier);
    Occupe(k, "R", nom);
}

// Writing and appending: the slot is taken only by a file that opened.
void Ouvre_Pour_Ecrire(bool ajout)
{
    const TForm1& f = *Form1;
    int32_t k = 0;
    QString nom;
    if (!Arg_Ouverture(Slots_Texte(), f.Param1, f.Param2, k, nom))
        return;
    const QString chemin = plat::MapPath(nom);
    // Appending needs an existing file; plain writing goes on without one.
    if (ajout && !plat::FileExists(chemin)) {
        Erreur_Execution(ERR_FICHIER_INEXISTANT);
        return;
    }
    auto fichier = std::make_shared<TFichierTexte>();
    // The tests run left to right, so a read-only file or a dangling link is refused before any
    // open is tried.
    if (plat::IsReadOnly(chemin) || plat::IsDanglingLink(chemin)
        || !(ajout ? fichier->Ouvre_Ajout(chemin) : fichier->Ouvre_Ecriture(chemin)))
        Echec_Ouverture();
    Fichiers_Texte[size_t(k)] = std::move(fichier);
    // Appending is recorded as "W" too, which is why the same write commands serve both modes.
    Occupe(k, "W", nom);
}

void Cmd_FILE_OPEN_WRITE() { Ouvre_Pour_Ecrire(false); }
void Cmd_FILE_OPEN_APPEND() { Ouvre_Pour_Ecrire(true); }

void Cmd_FILE_CLOSE()
{
    int32_t k = 0;
    if (!Arg_Numero_Utilise(Slots_Texte(), Form1->Param1, k))
        return;
    // The slot is released before the file is closed, so it is free again even if Ferme throws.
    // The local pointer keeps the file alive until then.
    Occupe(k, "", QString());
    std::shared_ptr<TFichierTexte> fichier = std::move(Fichiers_Texte[size_t(k)]);
    Fichiers_Texte[size_t(k)].reset();
    if (fichier)
        fichier->Ferme();
}

void Ecrit(bool finDeLigne)
{
    const TForm1& f = *Form1;
    int32_t k = 0;
    QString texte;
    if (!Arg_Numero_Mode(Slots_Texte(), f.Param1, "W", k) || !Arg_Chaine(f.Param2, ERR_CHAINE, texte))
        return;
    // The line end is CR LF on every platform.
    if (finDeLigne)
        texte += QStringLiteral("\r\n");
    Fichier(k).Ecrit(texte);
}

void Cmd_FILE_WRITE() { Ecrit(false); }
void Cmd_FILE_WRITELN() { Ecrit(true); }

void Cmd_FILE_WRITEBUF()
{
    const TForm1& f = *Form1;
    int32_t k = 0;
    QString texte;
    long double largeur = 0;
    if (!Arg_Numero_Mode(Slots_Texte(), f.Param1, "W", k) || !Arg_Chaine(f.Param2, ERR_CHAINE, texte)
        || !Arg_Nombre(f.Param3, ERR_ARITHMETIQUE, largeur))
        return;
    const int32_t w = Arrondi(largeur);
    // The unrounded value is tested as well, so 0.6 is refused even if it rounds to 1.
    if (largeur < 1 || w < 1) {
        Erreur_Execution(ERR_NEGATIF_OU_NUL);
        return;
    }
    // A width that memory cannot hold is refused as the platform refuses it.
    if (w > (1 << 28))
        throw rtl::Exception(QStringLiteral("Mémoire insuffisante"));
    // w now lies between 1 and 268435456. With "abcde", a width of 3 writes "abc", and a width of
    // 8 adds three spaces.
    if (w <= texte.size())
        texte.truncate(w);
    else
        texte += QString(w - texte.size(), QLatin1Char(' '));
    Fichier(k).Ecrit(texte);
}

// FILE_READ and FILE_READLN: the rest of the line, stored by the variable's
// type; a text that does not convert leaves the variable as it was.
void Lit(bool passeFin)
{
    const TForm1& f = *Form1;
    int32_t k = 0;
    Cible_Fichier c;
    if (!Arg_Numero_Mode(Slots_Texte(), f.Param1, "R", k) || !Arg_Cible(f.Param2, c))
        return;
    // The line is read before it is converted, so after error 48 the file position has already
    // moved on.
    const QString ligne = Fichier(k).Lit_Ligne(passeFin);
    if (c.Chaine()) {
        Stocke(c, ligne);
    } else if (c.Entier()) {
        int32_t v = 0;
        if (!rtl::TryStrToInt(ligne, v)) {
            Erreur_Execution(ERR_CONVERSION);
            return;
        }
        Stocke(c, v);
    } else {
        long double v = 0;
        if (!rtl::TryStrToFloat(ligne, v)) {
            Erreur_Execution(ERR_CONVERSION);
            return;
        }
        // Parsed as long double, then narrowed to the double that is stored.
        Stocke(c, double(v));
    }
}

void Cmd_FILE_READ() { Lit(false); }
void Cmd_FILE_READLN() { Lit(true); }

void Cmd_FILE_READBUF()
{
    const TForm1& f = *Form1;
    int32_t k = 0;
    Cible_Fichier c;
    if (!Arg_Numero_Mode(Slots_Texte(), f.Param1, "R", k) || !Arg_Cible(f.Param2, c))
        return;
    // The target's type is checked before the count is evaluated, so error 117 comes ahead of any
    // error in the third argument.
    if (!c.Chaine()) {
        Erreur_Execution(ERR_CHAINE_SEULEMENT);
        return;
    }
    long double nombre = 0;
    if (!Arg_Nombre(f.Param3, ERR_ARITHMETIQUE, nombre))
        return;
    const int32_t n = Arrondi(nombre);
    if (nombre < 1 || n < 1) {
        Erreur_Execution(ERR_NEGATIF_OU_NUL);
        return;
    }
    Stocke(c, Fichier(k).Lit_Caracteres(n));
}

// The names of the variable table from entry 31 on, one per line: the
// system variables from the 31st, then the program's in declaration order.
void Cmd_FILE_VARIABLES()
{
    QString nom;
    if (!Arg_Chaine(Form1->Param1, ERR_CHAINE, nom))
        return;
    const QString chemin = plat::MapPath(nom);
    QString texte;
    // Nbre_Variables itself is excluded: with 33, entries 31 and 32 are written; with 31 or less,
    // the file is empty.
    for (int32_t i = 31; i < Nbre_Variables; ++i)
        texte += Table_Variables[i].Var_Nom.ToQString() + QStringLiteral("\r\n");
    if (chemin.isEmpty() || plat::IsReadOnly(chemin) || plat::IsDanglingLink(chemin))
        Echec_Ouverture();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // before that keeps the old content.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        Echec_Ouverture();
    const QByteArray octets = rtl::EncodeAnsi(texte);
    // Compares encoded bytes, not characters; a short write and the -1 of a failed one both throw,
    // and the uncommitted file is discarded.
    if (fichier.write(octets) != octets.size() || !fichier.commit())
        throw rtl::Exception(QStringLiteral("Erreur E/S 101"));
}

const HandlerRow kRows[] = {
    {14008, Cmd_FILE_OPEN_READ},
    {15002, Cmd_FILE_OPEN_WRITE},
    {16010, Cmd_FILE_OPEN_APPEND},
    {10004, Cmd_FILE_CLOSE},
    {10005, Cmd_FILE_WRITE},
    {12007, Cmd_FILE_WRITELN},
    {13011, Cmd_FILE_WRITEBUF},
    {9005, Cmd_FILE_READ},
    {11005, Cmd_FILE_READLN},
    {12015, Cmd_FILE_READBUF},
    {14032, Cmd_FILE_VARIABLES},
};

} // namespace

TV_REGISTER_HANDLERS(TextFiles, kRows)
