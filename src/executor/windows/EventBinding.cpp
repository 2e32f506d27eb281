// Event binding: the ON_ and OFF_ commands of object events, TRIGGER_CLICK,
// TRIGGER_KEY_DOWN, TRIGGER_KEY_UP, ON_ERROR_GOTO / OFF_ERROR_GOTO and
// ON_USER_EVENT / OFF_USER_EVENT.
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Events.h"
#include "core/EventsQt.h"
#include "core/Form1.h"
#include "core/ObjetsWindows.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/windows/Kinds.h"
#include "platform/Text.h"

#include <array>
#include <initializer_list>

namespace {

using Champ = int32_t Tableau_Obj_Windows::*;

// A set of kinds 1..63.
struct Genres {
    // Bit k stands for kind k: kinds 1 and 3 give 2 + 8 = 10.
    uint64_t bits = 0;
    constexpr Genres(std::initializer_list<int> kinds)
    {
        for (int k : kinds)
            bits |= uint64_t(1) << k;
    }
    // Takes a ready mask and needs parentheses. With braces the list constructor wins, so
    // Genres{7} is kind 7 alone, not the mask 7.
    constexpr Genres(uint64_t b) : bits(b) {}
    // The range test comes first because a shift by 64 or more, or by a negative count, is
    // undefined.
    constexpr bool Contient(int32_t k) const { return k > 0 && k < 64 && (bits >> k) & 1; }
    constexpr Genres Plus(Genres o) const { return Genres(bits | o.bits); }
    constexpr Genres Moins(Genres o) const { return Genres(bits & ~o.bits); }
};

// Every kind that a command creates.
constexpr Genres kTous{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                       23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 46};
constexpr Genres kSansClic{12, 14, 15, 16, 17, 18, 19, 20, 26};
constexpr Genres kClic = kTous.Moins(kSansClic);
constexpr Genres kDoubleClic{1, 3, 4, 5, 6, 7, 8, 9, 11, 21, 22, 23, 24, 29, 46};
constexpr Genres kForme{7};
constexpr Genres kChangement{3, 4, 5, 16, 19, 21, 24, 46};
constexpr Genres kSouris{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 20, 21, 22, 23, 24, 25, 27, 29, 35, 40, 42, 43, 46};
constexpr Genres kTouches{2, 3, 4, 5, 7, 8, 10, 11, 21, 22, 24, 25, 27, 46};
// The kinds whose control TRIGGER_CLICK clicks.
constexpr Genres kClicDeclenche{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 21, 22, 23, 25, 27, 29};

// One ON_ or OFF_ command of an object event.
struct TLiaison {
    int32_t code;
    bool on;             // ON_ (object and label) or OFF_ (object)
    // Member pointer to the field of the object's entry that holds the label's line, or -1 when
    // nothing is bound.
    Champ champ;
    // Whether object 0, the main form, is accepted; genres is not consulted for it.
    bool fenetrePrincipale;
    Genres genres;
    uint32_t attache;    // handler attached to the control by the ON_ command
};

// The ON_ and OFF_ rows of one event carry their own kind sets, which may differ: 9001 refuses
// kind 23 while 10022 accepts it. OFF_ rows have no handler mask, since they only put -1 in the
// field and detach nothing.
constexpr TLiaison kLiaisons[] = {
    {8002, true, &Tableau_Obj_Windows::Win_Clk, true, kClic, 0},
    {9029, false, &Tableau_Obj_Windows::Win_Clk, true, kClic, 0},
    {15020, true, &Tableau_Obj_Windows::Win_Dbk, true, kDoubleClic, 0},
    {16024, false, &Tableau_Obj_Windows::Win_Dbk, true, kClic, 0},
    {8029, true, &Tableau_Obj_Windows::Win_Clo, true, kForme, 0},
    {9037, false, &Tableau_Obj_Windows::Win_Clo, true, kForme, 0},
    {11039, true, &Tableau_Obj_Windows::Win_Act, true, kForme, 0},
    {12035, false, &Tableau_Obj_Windows::Win_Act, true, kForme, 0},
    {9047, true, &Tableau_Obj_Windows::Win_Rsz, true, kForme, 0},
    {10035, false, &Tableau_Obj_Windows::Win_Rsz, true, kForme, 0},
    {7036, true, &Tableau_Obj_Windows::Win_Mov, true, kForme, 0},
    {8042, false, &Tableau_Obj_Windows::Win_Mov, true, kForme, 0},
    {7030, true, &Tableau_Obj_Windows::Win_Shw, true, Genres{7, 43}, 0},
    {8039, false, &Tableau_Obj_Windows::Win_Shw, true, kForme, 0},
    {9001, true, &Tableau_Obj_Windows::Win_Chg, false, kChangement, gChng},
    {10022, false, &Tableau_Obj_Windows::Win_Chg, true, kChangement.Plus(Genres{23}), 0},
    {8021, true, &Tableau_Obj_Windows::Win_Tim, false, Genres{28}, 0},
    {10031, true, &Tableau_Obj_Windows::Win_Rcv, false, Genres{37}, 0},
    {13036, true, &Tableau_Obj_Windows::Win_Mmv, true, kSouris, gMmove},
    {11046, true, &Tableau_Obj_Windows::Win_Mup, true, kSouris, gMup},
    {13037, true, &Tableau_Obj_Windows::Win_Mdn, true, kSouris, gMdown},
    {14036, false, &Tableau_Obj_Windows::Win_Mmv, true, kSouris.Moins(Genres{35}), 0},
    {12040, false, &Tableau_Obj_Windows::Win_Mup, true, kSouris.Moins(Genres{35}), 0},
    {14037, false, &Tableau_Obj_Windows::Win_Mdn, true, kSouris.Moins(Genres{35}), 0},
    {9028, true, &Tableau_Obj_Windows::Win_Kup, true, kTouches, gKup},
    {11030, true, &Tableau_Obj_Windows::Win_Kdn, true, kTouches, gKdown},
    {10023, false, &Tableau_Obj_Windows::Win_Kup, true, kTouches, 0},
    {12025, false, &Tableau_Obj_Windows::Win_Kdn, true, kTouches, 0},
};

const TLiaison* Liaison(int32_t code)
{
    for (const TLiaison& l : kLiaisons)
        if (l.code == code)
            return &l;
    return nullptr;
}

// The control that receives the events of object n: a 3D scene's viewer,
// else the object itself.
QObject* Controle_Evenements(int32_t n)
{
    // The viewer list is indexed by object number and may be shorter than the object table or hold
    // a null entry; both cases fall back to the object itself.
    const Tableau_Obj_Windows& e = Table_Obj_Windows[size_t(n)];
    if (e.Win_Typ == 1 && size_t(n) < Liste_TGLSceneViewer.size() && Liste_TGLSceneViewer[size_t(n)])
        return Liste_TGLSceneViewer[size_t(n)];
    return e.Win_Int;
}

// Error 56 is raised here, so callers just return on false and leave their own state untouched.
bool Label_Declare(const QString& texte, int32_t& ligne)
{
    if (!Form1->Is_Label(texte, ligne)) {
        Erreur_Execution(56);
        return false;
    }
    return true;
}

// Serves all the rows of kLiaisons and finds its own by the current keyword code. The order of the
// checks decides which error a program gets: the label is tested before the object's existence, so
// a wrong label on a missing object gives 56.
void Cmd_Liaison()
{
    TForm1& f = *Form1;
    const TLiaison* l = Liaison(f.Code_Mot_Cle);
    if (!l)
        return;
    long double v = 0;
    if (!Arg_Objet_Dans_Limites(f.Param1, v))
        return;
    // An OFF_ command skips the label test and stores this -1, which the TRIGGER_ commands read as
    // "not bound".
    int32_t ligne = -1;
    if (l->on && !Label_Declare(rtl::UpperCase(rtl::Trim(f.Param2)), ligne))
        return;
    const int32_t n = Arrondi(v);
    if (Not_Object_Win(n)) {
        Erreur_Execution(ERR_OBJET_INEXISTANT);
        return;
    }
    Tableau_Obj_Windows& e = Table_Obj_Windows[size_t(n)];
    // The main form is settled by the row's flag alone and returns before any handler is attached.
    // With object 0, code 9001 is refused while 8002 stores the line.
    if (n == 0) {
        if (!l->fenetrePrincipale) {
            Erreur_Execution(ERR_SORTE_OBJET);
            return;
        }
        e.*(l->champ) = ligne;
        return;
    }
    if (!l->genres.Contient(e.Win_Typ)) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return;
    }
    // The line is stored before the handlers are attached, so an event that arrives through them
    // finds its label.
    e.*(l->champ) = ligne;
    if (!l->attache)
        return;
    // Kind 1 goes through Controle_Evenements because its events may come from the viewer rather
    // than from Win_Int. Other kinds use their descriptor when Genre_Objet has one.
    if (e.Win_Typ == 1) {
        Attache_Gestionnaires(Controle_Evenements(n), l->attache);
    } else if (const TGenreObjet* g = Genre_Objet(e.Win_Typ)) {
        Attache_Gestionnaires_Du_Genre(*g, e.Win_Int, l->attache);
    } else {
        Attache_Gestionnaires(e.Win_Int, l->attache);
    }
}

// A kind outside kSansClic with a bound label passes the checks, yet only those in kClicDeclenche
// are clicked. Kind 24, for example, gives neither an error nor a click, and neither does the main
// form.
void Cmd_TRIGGER_CLICK()
{
    int32_t n = 0;
    if (!Arg_Objet_Win(Form1->Param1, n))
        return;
    const Tableau_Obj_Windows& e = Table_Obj_Windows[size_t(n)];
    if (kSansClic.Contient(e.Win_Typ)) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return;
    }
    if (e.Win_Clk == -1) {
        Erreur_Execution(172);
        return;
    }
    if (n != 0 && kClicDeclenche.Contient(e.Win_Typ) && ClasseEvents)
        ClasseEvents->Clik(Controle_Evenements(n));
}

// TRIGGER_KEY_DOWN (down) and TRIGGER_KEY_UP.
void Declenche_Touche(bool down)
{
    // Arguments are all evaluated before the object is looked up, so an arithmetic error comes
    // ahead of a missing object or a wrong kind.
    TForm1& f = *Form1;
    long double v = 0, touche = 0, modificateur = 0;
    if (!Arg_Objet_Dans_Limites(f.Param1, v))
        return;
    if (!Arg_Nombre(f.Param2, ERR_ARITHMETIQUE, touche) || !Arg_Nombre(f.Param3, ERR_ARITHMETIQUE, modificateur))
        return;
    const int32_t n = Arrondi(v);
    // Keeps the low 16 bits only: 65601 becomes 65.
    uint16_t code = uint16_t(Arrondi(touche) & 0xFFFF);
    if (Not_Object_Win(n)) {
        Erreur_Execution(ERR_OBJET_INEXISTANT);
        return;
    }
    const TShiftState etat = Etat_Du_Code_Modificateur(Arrondi(modificateur));
    const Tableau_Obj_Windows& e = Table_Obj_Windows[size_t(n)];
    // Object 0 is refused here even though the ON_ key commands accept it.
    if (n == 0 || !kTouches.Contient(e.Win_Typ)) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return;
    }
    // Needs the label of the same direction: a bound key-up label does not satisfy a key-down
    // trigger, which gives 209.
    if ((down ? e.Win_Kdn : e.Win_Kup) == -1) {
        Erreur_Execution(down ? 209 : 208);
        return;
    }
    if (!ClasseEvents)
        return;
    if (down)
        ClasseEvents->Kdown(Controle_Evenements(n), code, etat);
    else
        ClasseEvents->Kup(Controle_Evenements(n), code, etat);
}

void Cmd_TRIGGER_KEY_DOWN() { Declenche_Touche(true); }
void Cmd_TRIGGER_KEY_UP() { Declenche_Touche(false); }

// "ON_ERROR_GOTO " has 14 characters, so the label starts at the 15th. Unlike the other labels
// here it is not upper-cased either. An unknown label leaves the previous target in force.
void Cmd_ON_ERROR_GOTO()
{
    // The label is the text after "ON_ERROR_GOTO " as it stands: not trimmed.
    const QString label = rtl::CopyFrom(Form1->Ligne_A_Executer, 15);
    int32_t ligne = 0;
    if (!Label_Declare(label, ligne))
        return;
    Erreur_Goto_Actif = 1;
    Erreur_Goto_Ligne = ligne;
}

// Clears the recorded error along with the target, so that number, message and line of an earlier
// error do not outlast the command.
void Cmd_OFF_ERROR_GOTO()
{
    Erreur_Goto_Actif = 0;
    Erreur_Numero = 0;
    Erreur_Goto_Ligne = 0;
    Erreur_Message.clear();
    Erreur_Ligne.clear();
}

// User_Event_Label changes only once the label is found; after error 56 the earlier binding
// remains.
void Cmd_ON_USER_EVENT()
{
    int32_t ligne = 0;
    if (Label_Declare(rtl::UpperCase(rtl::Trim(Form1->Param1)), ligne))
        User_Event_Label = ligne;
}

void Cmd_OFF_USER_EVENT() { User_Event_Label = -1; }

constexpr HandlerRow kAutres[] = {
    {13031, Cmd_TRIGGER_CLICK},
    {16027, Cmd_TRIGGER_KEY_DOWN},
    {14039, Cmd_TRIGGER_KEY_UP},
    {13018, Cmd_ON_ERROR_GOTO},
    {14025, Cmd_OFF_ERROR_GOTO},
    {13035, Cmd_ON_USER_EVENT},
    {14035, Cmd_OFF_USER_EVENT},
};

// Every ON_/OFF_ row of the binding table runs Cmd_Liaison.
constexpr auto kRows = [] {
    // The size is the sum of both tables, so a row added to either is registered without another
    // edit. A binding's code therefore appears once, in kLiaisons, and serves both the dispatch
    // and the search in Liaison.
    std::array<HandlerRow, std::size(kLiaisons) + std::size(kAutres)> r{};
    size_t i = 0;
    for (const TLiaison& l : kLiaisons)
        r[i++] = {l.code, Cmd_Liaison};
    for (const HandlerRow& h : kAutres)
        r[i++] = h;
    return r;
}();

} // namespace

// A const at namespace scope is local to its source file by default; this declaration gives the
// group external linkage.
extern const HandlerGroup HandlerGroup_EventBinding;
// Holds a pointer into kRows, which has static storage and so stays valid for the whole run.
const HandlerGroup HandlerGroup_EventBinding{__FILE__, kRows.data(), int(kRows.size())};
