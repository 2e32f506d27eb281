// Event handlers, the event queue and its dispatcher.
#include "core/Events.h"

#include "core/DNoyau.h"
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindows.h"
#include "platform/Application.h"
#include "platform/Text.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <vector>

TClasseEvents* ClasseEvents = nullptr;
// A flat list of pairs: the index of the statement to run, as text, then that source line's text.
// Entries must be added and removed two at a time, or the dispatcher would read a source line as
// an index.
rtl::TStringList SL_Evenements;
// Counts pairs, not strings, so two queued events give 2 here and four strings in the list.
int32_t Nbre_Evenements = 0;
bool Evenements_En_Cours = false;
int32_t Profondeur_Gos_Evenement = 0;

int32_t Objet_Click = -1, Objet_Double_Click = -1, Objet_Change = -1, Objet_Activate = -1,
        Objet_Show = -1, Objet_Move = -1, Objet_Resize = -1, Objet_Key_Up = -1,
        Objet_Key_Down = -1, Objet_Mouse_Down = 0, Objet_Mouse_Move = 0, Objet_Mouse_Up = 0;

// While this is null, scene timer ticks are ignored.
void (*Avance_Cadence_Scene3D)(int32_t scene) = nullptr;

// Label lines raised while statements run. They wait here until Applique_Evenements_Attendus turns
// them into jumps, whereas SL_Evenements serves a stopped program.
std::vector<int32_t> Evenements_Attendus;

namespace {

using Champ = int32_t Tableau_Obj_Windows::*;

std::vector<int32_t>& En_Attente = Evenements_Attendus;

// There is no bounds check: callers must first turn away the -1 that Numero_Objet can return.
Tableau_Obj_Windows& Entree(int32_t n)
{
    return Table_Obj_Windows[size_t(n)];
}

// Steps 3 to 6 of the common routine, for object n and one label field.
// False when no label is bound or a limit was hit.
bool Evenement_Commun(int32_t n, Champ champ, int32_t* dernier)
{
    // The member pointer picks the event's label field in the object's row, so one routine serves
    // the different kinds of event; -1 means no label is bound.
    const int32_t L = Entree(n).*champ;
    if (L == -1)
        return false;
    // Recorded before the label is triggered, because on a stopped program the handler may run
    // inside the next call and needs to see its object. With no label bound, the previous value
    // stays.
    if (dernier)
        *dernier = n;
    return Declenche_Label_Evenement(L);
}

// The dispatcher runs again once control is back in the event loop: for
// events that were queued by a statement that stopped the program.
void Dispatche_Plus_Tard()
{
    // The zero delay lets the current call chain unwind first. The state is tested again when the
    // timer fires, since the queue may have been emptied or a run started meanwhile.
    QTimer::singleShot(0, qApp, [] {
        plat::Guarded([] {
            // An error report that stopped the program asked for the end
            // before this was posted: the application ends first.
            if (Programme_Arrete && !Evenements_En_Cours && !SL_Evenements.IsEmpty())
                Execute_Evenements();
        });
    });
}

// Appends the pair of label line L to the queue; false past the limit.
bool Met_En_File(int32_t L)
{
    TForm1& f = *Form1;
    const int32_t suivante = L + 1;
    SL_Evenements.Add(rtl::IntToStr(suivante));
    SL_Evenements.Add(suivante >= 0 && suivante < f.SL_Ligne_Source.Count() ? f.SL_Ligne_Source.Get(suivante)
                                                                          : QString());
    Nbre_Evenements += 1;
    // The pair that crosses the limit is already in the queue when error 27 is raised; the false
    // result tells callers to queue no more.
    if (Nbre_Evenements > PROFONDEUR_MAX_GOS) {
        Erreur_Structure(27);
        Programme_Arrete = 1;
        return false;
    }
    return true;
}

} // namespace

int32_t Numero_Objet(const QObject* Sender)
{
    if (!Sender)
        return -1;
    if (Form1 && (Sender == static_cast<const QObject*>(Form1->Window) ||
                  (!Table_Obj_Windows.empty() && Sender == Table_Obj_Windows[0].Win_Int)))
        return 0;
    const int32_t n = Tag_De(Sender);
    if (n == 0)
        return 0;
    // The row must carry its own index, so a tag of 7 whose row no longer holds 7 in Win_Num gives
    // -1 and the event is ignored.
    if (n < 0 || n >= int32_t(Table_Obj_Windows.size()) || Entree(n).Win_Num != n)
        return -1;
    return n;
}

bool Declenche_Label_Evenement(int32_t L)
{
    if (!Form1)
        return false;
    if (Programme_Arrete) {
        if (!Met_En_File(L))
            return false;
        // When the dispatcher is already active, its loop picks up the new pair, so no nested run
        // is started.
        if (!Evenements_En_Cours)
            Execute_Evenements();
        return true;
    }
    // While statements run: a GOSUB once the running statement returns. One
    // entry beyond the depth limit is kept so that applying it raises the
    // limit's error; a flood beyond that adds nothing.
    if (Nbre_Gos + int32_t(En_Attente.size()) > PROFONDEUR_MAX_GOS)
        return false;
    En_Attente.push_back(L);
    return true;
}

void Applique_Evenements_Attendus()
{
    if (En_Attente.empty())
        return;
    std::vector<int32_t> sauts;
    // Swapping empties the shared list before any jump is made, so a label that arrives meanwhile
    // waits for the next call and cannot disturb the loop below.
    sauts.swap(En_Attente);
    if (Programme_Arrete) {
        // The statement stopped the program: the events are queued.
        for (int32_t L : sauts)
            if (!Met_En_File(L))
                return;
        if (!Evenements_En_Cours)
            Dispatche_Plus_Tard();
        return;
    }
    // Each pass stacks a return, then moves to the label, so the last label runs first: with 10
    // then 20 waiting, 20 runs, returns to 10, and 10 returns to the interrupted place.
    for (int32_t L : sauts) {
        if (!Empile_Retour_Gos()) {
            Programme_Arrete = 1;
            return;
        }
        Form1->Num_Ligne_Source = L;
    }
}

int Nombre_Evenements_En_Attente()
{
    return int(En_Attente.size());
}

void Execute_Evenements()
{
    TForm1& f = *Form1;
    if (SL_Evenements.IsEmpty()) {
        Evenements_En_Cours = false;
        f.Evenement = false;
        Programme_Arrete = 1;
        Nbre_Evenements = 0;
        return;
    }
    if (Evenements_En_Cours)
        return;

    // However a handler ends (an exception included), the dispatcher is
    // free again afterwards.
    struct Fin {
        ~Fin()
        {
            Evenements_En_Cours = false;
            Form1->Evenement = false;
            Programme_Arrete = 1;
        }
    } fin;

    while (!SL_Evenements.IsEmpty()) {
        // Set again on every pass, because the previous handler may have left the program marked
        // as stopped.
        Evenements_En_Cours = true;
        f.Evenement = true;
        Programme_Arrete = 0;
        bool ok = false;
        // Both halves of the pair leave the queue before the handler runs, so whatever it queues
        // lands behind complete pairs.
        const int32_t index = SL_Evenements[0].toInt(&ok);
        SL_Evenements.Delete(0);
        f.Ligne_A_Executer = SL_Evenements.IsEmpty() ? QString() : SL_Evenements[0];
        if (!SL_Evenements.IsEmpty())
            SL_Evenements.Delete(0);
        Nbre_Evenements -= 1;
        if (Nbre_Evenements < 0)
            Nbre_Evenements = 0;
        if (!ok)
            continue;
        f.Num_Ligne_Source = index;
        // Taken before the run, as GOSUBs inside the handler change Nbre_Gos.
        Profondeur_Gos_Evenement = Nbre_Gos;
        f.Analyse_From_Ligne_Source();
    }
}

void Init_Evenements()
{
    SL_Evenements.Clear();
    En_Attente.clear();
    Nbre_Evenements = 0;
    Evenements_En_Cours = false;
    Profondeur_Gos_Evenement = 0;
    Objet_Click = Objet_Double_Click = Objet_Change = Objet_Key_Up = Objet_Key_Down = -1;
    Objet_Activate = Objet_Show = -1;
    // The old handler object is destroyed here, so a pointer to it kept from before this call must
    // not be used.
    delete ClasseEvents;
    ClasseEvents = new TClasseEvents;
    Planifie_Clics_Synthetiques();
}

int32_t Code_Modificateur(TShiftState s, bool KeyDown)
{
    const bool sh = s & ssShift, alt = s & ssAlt, ctrl = s & ssCtrl;
    int32_t code = 0;
    // The order of the tests matters, as later ones overwrite earlier ones: Shift+Ctrl goes 1, 3,
    // then 5, and all three keys together end at 6.
    if (sh) code = 1;
    if (alt) code = 2;
    if (ctrl) code = 3;
    // A key pressed with the left button held gives 4, the same code as Shift+Alt; a pair with
    // Ctrl still replaces it.
    if (KeyDown && (s & ssLeft)) code = 4;
    if (sh && alt) code = 4;
    if (sh && ctrl) code = 5;
    if (alt && ctrl) code = 6;
    return code;
}

// Not an exact inverse of Code_Modificateur: 4 always becomes Shift+Alt, never the left button,
// and 6 does not bring back a Shift that was also held.
TShiftState Etat_Du_Code_Modificateur(int32_t code)
{
    switch (code) {
    case 1: return ssShift;
    case 2: return ssAlt;
    case 3: return ssCtrl;
    case 4: return ssShift | ssAlt;
    case 5: return ssShift | ssCtrl;
    case 6: return ssAlt | ssCtrl;
    default: return 0;
    }
}

// ---- The handlers ----

void TClasseEvents::Clik(QObject* Sender)
{
    const int32_t n = Numero_Objet(Sender);
    if (n == -1)
        return;
    // The flag is set even when no click label is bound.
    Entree(n).Win_Ock = 1;
    Evenement_Commun(n, &Tableau_Obj_Windows::Win_Clk, &Objet_Click);
}

void TClasseEvents::Dbcl(QObject* Sender)
{
    const int32_t n = Numero_Objet(Sender);
    if (n == -1)
        return;
    Entree(n).Win_Odc = 1;
    Evenement_Commun(n, &Tableau_Obj_Windows::Win_Dbk, &Objet_Double_Click);
}

void TClasseEvents::Chng(QObject* Sender)
{
    const int32_t n = Numero_Objet(Sender);
    if (n == -1)
        return;
    Evenement_Commun(n, &Tableau_Obj_Windows::Win_Chg, &Objet_Change);
}

void TClasseEvents::Tim(QObject* Sender)
{
    if (!Sender || !Form1)
        return;
    // Timers are matched by identity from slot 1 up to the smaller bound: with NB_W28 at 10 and a
    // list of 4 slots, the search stops at 3.
    const int32_t fin = std::min<int32_t>(Form1->NB_W28, int32_t(Liste_TTimer.size()) - 1);
    for (int32_t n = 1; n <= fin; ++n) {
        if (Liste_TTimer[size_t(n)] == Sender) {
            if (n < int32_t(Table_Obj_Windows.size()) && Entree(n).Win_Num == n)
                Evenement_Commun(n, &Tableau_Obj_Windows::Win_Tim, nullptr);
            return;
        }
    }
}

void TClasseEvents::Activ(QObject* Sender)
{
    const int32_t n = Numero_Objet(Sender);
    // Stored before the test, so an unknown sender leaves -1 here, whereas Show keeps its previous
    // object.
    Objet_Activate = n;
    if (n == -1)
        return;
    Evenement_Commun(n, &Tableau_Obj_Windows::Win_Act, nullptr);
}

void TClasseEvents::Show(QObject* Sender)
{
    const int32_t n = Numero_Objet(Sender);
    if (n == -1)
        return;
    Objet_Show = n;
    Evenement_Commun(n, &Tableau_Obj_Windows::Win_Shw, nullptr);
}

void TClasseEvents::Rsize(QObject* Sender)
{
    const int32_t n = Numero_Objet(Sender);
    if (n == -1)
        return;
    Evenement_Commun(n, &Tableau_Obj_Windows::Win_Rsz, nullptr);
}

void TClasseEvents::Fmove(QObject* Sender)
{
    const int32_t n = Numero_Objet(Sender);
    if (n == -1)
        return;
    Evenement_Commun(n, &Tableau_Obj_Windows::Win_Mov, nullptr);
}

void TClasseEvents::CadenceScene3D(QObject* Sender)
{
    if (!Sender || !Form1)
        return;
    const int32_t fin = std::min<int32_t>(Form1->NB_W01, int32_t(Liste_TTimer_Scene.size()) - 1);
    for (int32_t n = 1; n <= fin; ++n)
        if (Liste_TTimer_Scene[size_t(n)] == Sender) {
            if (Avance_Cadence_Scene3D)
                Avance_Cadence_Scene3D(n);
            return;
        }
}

void TClasseEvents::Mmove(QObject* Sender, TShiftState, int X, int Y)
{
    const int32_t n = Numero_Objet(Sender);
    if (n == -1)
        return;
    // The position is stored first so that a label run at once reads the new one.
    Entree(n).Win_Omx = X;
    Entree(n).Win_Omy = Y;
    Evenement_Commun(n, &Tableau_Obj_Windows::Win_Mmv, &Objet_Mouse_Move);
}

void TClasseEvents::Mup(QObject* Sender, TMouseButton Button, TShiftState, int X, int Y)
{
    const int32_t n = Numero_Objet(Sender);
    if (n == -1)
        return;
    Tableau_Obj_Windows& e = Entree(n);
    if (Button == TMouseButton::mbRight) {
        e.Win_Mru = 1;
        e.Win_Xru = X;
        e.Win_Yru = Y;
    } else {
        // Any button other than the right one is recorded as the left.
        e.Win_Mlu = 1;
        e.Win_Xlu = X;
        e.Win_Ylu = Y;
    }
    Evenement_Commun(n, &Tableau_Obj_Windows::Win_Mup, &Objet_Mouse_Up);
}

void TClasseEvents::Mdown(QObject* Sender, TMouseButton Button, TShiftState, int X, int Y)
{
    const int32_t n = Numero_Objet(Sender);
    if (n == -1)
        return;
    Tableau_Obj_Windows& e = Entree(n);
    if (Button == TMouseButton::mbRight) {
        e.Win_Mrd = 1;
        e.Win_Xrd = X;
        e.Win_Yrd = Y;
    } else {
        e.Win_Mld = 1;
        e.Win_Xld = X;
        e.Win_Yld = Y;
    }
    Evenement_Commun(n, &Tableau_Obj_Windows::Win_Mdn, &Objet_Mouse_Down);
}

void TClasseEvents::Kpress(QObject*, QChar& Key)
{
    // The key is kept for the whole program, without looking up the sender or triggering a label.
    if (Form1)
        Form1->Touche_Press = QString(Key);
}

void TClasseEvents::Kup(QObject* Sender, uint16_t& Key, TShiftState Shift)
{
    const int32_t n = Numero_Objet(Sender);
    if (n == -1)
        return;
    Form1->Touche_Up = Key;
    Form1->Touche_Up_Special = Code_Modificateur(Shift, false);
    Evenement_Commun(n, &Tableau_Obj_Windows::Win_Kup, &Objet_Key_Up);
}

void TClasseEvents::Kdown(QObject* Sender, uint16_t& Key, TShiftState Shift)
{
    const int32_t n = Numero_Objet(Sender);
    if (n == -1)
        return;
    Form1->Touche_Down = Key;
    // Passing true lets a held left button count in the code, which Kup does not.
    Form1->Touche_Down_Special = Code_Modificateur(Shift, true);
    Evenement_Commun(n, &Tableau_Obj_Windows::Win_Kdn, &Objet_Key_Down);
}

void TClasseEvents::Clos(QObject* Sender, TCloseAction& Action)
{
    const int32_t n = Numero_Objet(Sender);
    if (n == -1)
        return;
    // Comparing the count before and after shows whether the label was deferred or, on a stopped
    // program, handled through the queue.
    const int sauts_avant = Nombre_Evenements_En_Attente();
    const bool lance = Evenement_Commun(n, &Tableau_Obj_Windows::Win_Clo, nullptr);
    if (n == 0) {
        // Tested after the label was triggered, so a handler that ran at once can still set
        // CloseCancel and keep the window open.
        if (Form1->CloseCancel && lance)
            Action = TCloseAction::caNone;
        // The window closes while statements run: its label, a jump once
        // the running statement returns, runs before they stop.
        const int sauts = Nombre_Evenements_En_Attente();
        // The depth at which the closing label runs: with Nbre_Gos at 2 and one label waiting, it
        // is 3.
        if (Action != TCloseAction::caNone && sauts > sauts_avant)
            Form1->Fermeture_Apres_Gos = Nbre_Gos + sauts;
        if (!Form1->StandAlone)
            Form1->Send_To_Editor(QStringLiteral("-2/Close"));
    }
}

void TClasseEvents::Receive(QObject* Sender, int Count)
{
    const int32_t n = Numero_Objet(Sender);
    if (n == -1)
        return;
    Entree(n).Win_Cnt = Count;
    Evenement_Commun(n, &Tableau_Obj_Windows::Win_Rcv, nullptr);
}

void TClasseEvents::Collision(QObject*, QObject* object1, QObject* object2)
{
    Collision(Tag_De(object1), Tag_De(object2));
}

void TClasseEvents::Collision(int32_t a, int32_t b)
{
    if (!Form1)
        return;
    // The watched pair matches in either order: with 3 and 5 watched, both (3, 5) and (5, 3) set
    // the flag. Other pairs leave it as it was.
    if ((a == Form1->Collision1 && b == Form1->Collision2) ||
        (a == Form1->Collision2 && b == Form1->Collision1))
        Form1->Collision3 = 1;
}
