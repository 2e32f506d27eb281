// The reset before each analysis: the interpreter comes back to the state
// of a fresh start. Objects of the previous program are deleted, every table
// is cleared and sized back to its start capacity, the system variables are
// declared again, the main form gets its default look with its events bound
// to the event handlers, and every flag of the previous run is cleared.
// What is not named here keeps its value (Langue, the decimal separator,
// StandAlone, the interval of Timer1, the form's own lists).
#include "core/DNoyau.h"
#include "core/DObj3D.h"
#include "core/PrObj3D.h"
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Events.h"
#include "core/EventsQt.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindows.h"
#include "core/SourceIntake.h"
#include "core/StartUp.h"
#include "core/Trace.h"
#include "evaluator/Evaluation.h"
#include "evaluator/SystemVariables.h"
#include "evaluator/Variables.h"
#include "executor/devices/Excel.h"
#include "executor/devices/Midi.h"
#include "executor/devices/Parallel.h"
#include "platform/Fonts.h"
#include "platform/Library.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPalette>
#include <dlfcn.h>

namespace {

void Libere_Bibliotheque(void*& instance)
{
    if (instance)
        dlclose(instance);
    instance = nullptr;
}

// Open files of the previous program are closed, which writes out what it
// wrote, and every library it loaded is freed: sizing the tables back would
// otherwise drop them unclosed.
void Ferme_Ressources_Du_Programme(TForm1& f)
{
    for (auto& fichier : Fichiers_Texte)
        fichier.reset();
    for (auto& flux : Flux_Fichiers_Binaires)
        flux.reset();
    // Every slot, 0 included: a slot's library never outlives its run.
    for (size_t slot = 0; slot < Lib_Chargee.size() && slot < Lib_Instance.size(); ++slot) {
        if (Lib_Chargee[slot] == 1)
            plat::FreeLibrary(static_cast<plat::Library*>(Lib_Instance[slot]));
        Lib_Instance[slot] = nullptr;
        Lib_Chargee[slot] = 0;
    }
    if (Fichier_Trace.Ouvert())
        Fichier_Trace.Ferme();
}

// A normal window with a sizeable frame.
bool A_Bord_Redimensionnable(const QWidget& w)
{
    const Qt::WindowFlags f = w.windowFlags();
    return (f & Qt::WindowType_Mask) == Qt::Window &&
           !(f & (Qt::FramelessWindowHint | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint));
}

// The main form as a program first sees it.
void Aspect_Par_Defaut(TMainWindow& w)
{
    w.SetBounds(0, 0, 600, 480);
    if (!A_Bord_Redimensionnable(w)) {
        // Changing the flags hides a shown window.
        const bool visible = w.isVisible();
        w.setWindowFlags(Qt::Window);
        if (visible)
            w.show();
    }
    w.SetCaption(QLatin1String(Titre_Fiche_Principale));
    w.setToolTip(QString());
    const QColor face = QApplication::palette().color(QPalette::Button);
    w.SetColor(face);
    QFont font = plat::DefaultFont();
    w.setFont(font);
    QPalette pal = w.palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    w.setPalette(pal);
    w.Brush = QBrush(face, Qt::SolidPattern);
    w.Pen = QPen(Qt::black, 1, Qt::SolidLine);
    w.PenPos = QPoint();
}

} // namespace

void TForm1::Init_Analyseur_De_Ligne()
{
    // 3D objects, before the scenes that hold them.
    Objet_3D_Delete_All();
    Init_Table_3D();
    // Sprites, before the scenes that show them.
    SPRITE_Delete_All();
    Init_Table_SPRITE();
    Sprite_Transparent_rouge = Sprite_Transparent_vert = Sprite_Transparent_bleu = 0;
    Sprite_Create_Show = true;
    // Window objects.
    Objet_Win_Delete_All();
    Init_Table_Win();
    Objet_Create_Show = true;

    Ferme_Ressources_Du_Programme(*this);
    // Capacities and tables back to their start sizes.
    Dimensionne_Tableaux_Dynamiques();
    // The statement cursor, variables, labels and return stacks.
    Num_Ligne_Source = 0;
    Reste_Ligne.clear();
    Init_Table_Variables();
    Init_Table_Labels();

    Nbre_Gos = 0;
    Profondeur_SUB = 0;
    Profondeur_FNC = 0;
    Evenement = false;
    SL_Express.Clear();
    Types_Express.clear();
    // The event queue, the last-event numbers and a new ClasseEvents.
    Init_Evenements();
    // The system variables.
    Declare_Variables_Systeme();
    // Print state.
    ClearPrint();
    Print_taille = 7;
    Print_Interligne = 7.0;
    Print_rouge = Print_vert = Print_bleu = 0;
    Text_X = Text_Y = 0.0;
    Collision3 = 0;
    Texture_Top = Texture_Back = Texture_Left = Texture_Front = Texture_Right = Texture_Bottom = false;
    Poke_Normal = Peek_Normal = true;
    // File tables.
    for (auto* table : {&Table_Fichiers_Texte, &Table_Fichiers_Binaires, &Table_Fichiers_Excel})
        for (size_t i = 1; i < table->size(); ++i)
            (*table)[i] = Tableau_Fichiers{};
    // Libraries, declared commands and functions.
    if (DLL_On)
        plat::FreeLibrary(static_cast<plat::Library*>(dllInstance));
    DLL_On = false;
    dllInstance = nullptr;
    Archive = false;
    Nbre_Commandes = Commande_Courante = 0;
    Nbre_Fonctions_DLL = Fonction_DLL_Courante = 0;
    for (size_t i = 0; i < Lib_Fichier.size(); ++i) {
        Lib_Fichier[i].clear();
        Lib_Chargee[i] = 0;
        Lib_Instance[i] = nullptr;
    }
    for (size_t i = 1; i < Com_Fichier.size(); ++i) {
        Com_Fichier[i].clear(); Com_Nom[i].clear(); Com_Procedure[i].clear(); Com_Convention[i].clear();
        Com_Lib[i] = 0; Com_Nbre_Param[i] = 0;
    }
    for (size_t i = 1; i < Fct_Fichier.size(); ++i) {
        Fct_Fichier[i].clear(); Fct_Nom[i].clear(); Fct_Procedure[i].clear(); Fct_Convention[i].clear();
        Fct_Lib[i] = 0; Fct_Nbre_Param[i] = 0;
    }
    // No label is bound to any event of the main form.
    Tableau_Obj_Windows& principale = Table_Obj_Windows[0];
    principale.Win_Clk = principale.Win_Clo = -1;
    Touche_Up = 0;
    Touche_Up_Special = 0;
    Touche_Down = 0;
    Touche_Down_Special = 0;
    Touche_Press.clear();
    principale.Win_Kup = principale.Win_Kdn = principale.Win_Kpr = -1;
    principale.Win_Mup = principale.Win_Mdn = principale.Win_Mmv = -1;
    principale.Win_Dbk = principale.Win_Act = principale.Win_Shw = -1;
    User_Event_Label = -1;
    principale.Win_Mov = principale.Win_Rsz = -1;
    // The main form's events go to the event handlers from now on.
    if (Window) {
        Window->OnClose = nullptr;
        Attache_Gestionnaires(Window, kGestionnairesFenetrePrincipale);
        Window->repaint();
    }
    // Object lists, print targets and the parallel port.
    PointList.clear();
    PoliceList.clear();
    Excel_Libere();
    Excel_On = Excel_Fichier_On = false;
    Target_Obj_Win = Target_Obj_3D = Target_Obj_2D = 0;
    Source_Input_Obj_Win = Source_Input_Obj_Win_Type = 0;
    Print_Vers_Type_Objet = 7;
    Print_Vers_Objet = 0;
    Target_Synedit = 6;
    Target_ButtonPicture = 1;
    Parallel_Libere();
    // The default look of the main form, its drawing cleared.
    if (Window) {
        Aspect_Par_Defaut(*Window);
        Window->ClearCanvas();
    }
    // Flags of the previous run.
    Efface_Globales_Erreur();
    Message_Text.clear();
    Midi_Ferme_Sortie();
    Midi_On = false;
    Input_Mark = Input_Redo = false;
    Input_Visible = Input_Texte = true;
    DLL_On = false;
    KEY_On = false;
    Trace_On = 0;
    SUB_Execution = false;
    SUB_SL_Name.Clear();
    FNC_Execution = false;
    FNC_SL_Name.Clear();
    SUB_FNC.Clear();
    CloseCancel = false;
    Radians = true;
    Action_Terminate = false;
    Efface_Drapeaux_Dyn_Tab();
}

void Remet_A_Zero_Entre_Programmes()
{
    if (!Form1)
        return;
    Form1->Init_Analyseur_De_Ligne();
    Form1->SL_Source.Clear();
    Form1->SL_Ligne_Source.Clear();
    Form1->SL_Num_Ligne_Source.Clear();
    Form1->Nbre_Lignes_Source = 0;
    Form1->Ligne_A_Executer.clear();
    Programme_Arrete = 0;
    Analyse_En_Cours = 0;
    Source_Editeur_En_Attente = false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
