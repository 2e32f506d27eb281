// The interpreter's state: the main form record TForm1 and its single
// instance Form1. TForm1 is a plain class; the Qt main window that shows a
// program's default output is a separate object it owns through Window.
#pragma once
#include "core/Capacities.h"
#include "core/Error.h"
#include "core/TexteDiffere.h"
#include "core/Trace.h"
#include "platform/StringList.h"
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QObject;
class QTimer;
class TMainWindow;

// What a close handler may make of a close request.
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// The state of a file search (FILE_FIND_FIRST$ / FILE_FIND_NEXT$): the entry
// found last and the search in progress, whose form its user defines.
struct TSearchRec {
    QString Name;
    int64_t Size = 0;
    int32_t Attr = 0;
    QDateTime Time;
    std::shared_ptr<void> FindHandle; // empty: no search open
};

class TForm1 {
public:
    TForm1();
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The Qt main window (created by the start-up; none in unit tests).
    TMainWindow* Window = nullptr;

    // ---- Fields, in their declaration order ----
    QTimer* Timer1 = nullptr;   // starts a pending analysis
    uint32_t NumMessage = 0;    // id of the registered report message

    // The capacities (start values in core/Capacities.h).
#define TOLVANE_DECLARE_NB_W(k) int32_t NB_W##k = NB_W_START;
    TOLVANE_WINDOW_KINDS(TOLVANE_DECLARE_NB_W)
#undef TOLVANE_DECLARE_NB_W
#define TOLVANE_DECLARE_CAPACITY(name, start) int32_t name = start;
    TOLVANE_CAPACITIES(TOLVANE_DECLARE_CAPACITY)
#undef TOLVANE_DECLARE_CAPACITY

    rtl::TStringList SL_Num_Ligne_Source; // source line (1-based, as text) of each statement
    int32_t Target_Obj_Win = 0;
    int32_t Target_Obj_3D = 0;
    int32_t Target_Obj_2D = 0;
    int32_t Target_Obj_S2D = 0;
    int32_t Target_Synedit = 6;
    int32_t Target_ButtonPicture = 1;
    int32_t Source_Input_Obj_Win = 0;
    int32_t Source_Input_Obj_Win_Type = 0;
    QObject* Impr = nullptr;    // the 3D text of the latest print to a 3D scene
    QObject* Police = nullptr;  // the font created with it
    int32_t Print_rouge = 0, Print_vert = 0, Print_bleu = 0;
    int32_t Print_taille = 7;
    double Text_X = 0.0, Text_Y = 0.0;
    double Print_Interligne = 7.0;
    QObject* Registre = nullptr; // no operation depends on it
    bool KEY_On = false;         // no operation depends on it
    int32_t Print_Vers_Objet = 0;
    int32_t Print_Vers_Type_Objet = 7;
    rtl::TStringList SL_Express;          // the evaluator's operand list
    std::vector<QObject*> ImprList;       // 3D texts created by prints
    std::vector<QObject*> PoliceList;     // their fonts
    std::vector<QObject*> PointList;      // no operation depends on it
    rtl::TStringList SL_Source;           // the source lines as received
    rtl::TStringList SL_Ligne_Source;     // the prepared statements, from index 0
    void* dllInstance = nullptr;          // library loaded by DLL_ON
    bool DLL_On = false;
    bool SUB_Execution = false;
    QString SUB_Name;
    int32_t SUB_Position = 0;
    rtl::TStringList SUB_SL_Name;
    bool FNC_Execution = false;
    QString FNC_Name;
    QString FNC_Retour;                   // no operation depends on it
    int32_t FNC_Position = 0;
    rtl::TStringList FNC_SL_Name;
    rtl::TStringList SUB_FNC;             // "SUB" or "FNC" per active call, innermost last
    bool Archive = false;
    TSearchRec Fichier_Resultat;
    bool Evenement = false;               // a queued event handler runs
    int32_t Nbre_Lignes_Source = 0;       // index of the last statement
    // The statement being executed (or split): it stands for the statement
    // list's entry or its analysis's capitals and is copied when read.
    TTexte_Differe Ligne_A_Executer;
    uint16_t Touche_Up = 0;
    int32_t Touche_Up_Special = 0;
    uint16_t Touche_Down = 0;
    int32_t Touche_Down_Special = 0;
    QString Touche_Press;
    QString Mot_Cle;
    // The statement's arguments: they stand for the parts of its cached
    // analysis and are copied when a handler reads them.
    TTexte_Differe Param1, Param2, Param3, Param4, Param5, Param6;
    double Rel_Param1 = 0.0;
    double Rel_Param2 = 0.0, Rel_Param3 = 0.0, Rel_Param4 = 0.0; // unused
    int32_t Code_Mot_Cle = 0;
    int32_t Long = 0;
    bool Then_A_traiter = false;
    bool Data_Existe = false;
    int32_t Data_Premiere_Ligne = 0;
    QString Data_Premiere_Partie_Utile;
    int32_t Data_Ligne_Cours = 0;
    QString Data_Partie_Utile;
    bool Ligne_Multiple = false;
    int32_t Num_Ligne_Source = 0;         // index of the current statement
    uint32_t Res = 0;                     // MIDI_ON result code
    uint32_t Ticks = 0;
    int32_t MidiOut = 0;
    int32_t Midi_Volume = 100;
    bool Midi_On = false;
    bool Input_Mark = false, Input_Redo = false, Input_Visible = true, Input_Texte = true;
    QString Message_Text;
    bool StandAlone = false;
    bool SL_Source_A_Traiter = false;
    int32_t Collision1 = 0, Collision2 = 0;
    int32_t Collision3 = 0;
    bool Texture_Top = false, Texture_Back = false, Texture_Left = false,
         Texture_Front = false, Texture_Right = false, Texture_Bottom = false;
    bool CloseCancel = false;
    bool Radians = true;
    bool Poke_Normal = true, Peek_Normal = true;
    bool Action_Terminate = false;
    // The user closed the main window: the application ends, so no further
    // statement runs (a running loop would otherwise never return to the
    // message loop that ends it).
    bool Fenetre_Fermee = false;
    // Closed while statements ran, with a close label bound: the label runs
    // first, as any event's jump does, and the window counts as closed once
    // the program returns from it, below this depth of the GOSUB stack
    // (-1: no such close).
    int32_t Fermeture_Apres_Gos = -1;
    // The window is closed, or closing with its close label not begun yet:
    // statements and waits stop, all but that label.
    bool Fenetre_Se_Ferme() const;

    // The capacity of window-object kind k (1..49), by reference.
    int32_t& NB_W(int kind);

    // ---- Start-up, source intake and the statement loop ----
    void FormCreate(QObject* Sender = nullptr);
    void FormClose(QObject* Sender, TCloseAction& Action);
    void Timer1Timer(QObject* Sender = nullptr);
    // WM_COPYDATA: takes the source when dwData is 40; always answers 0.
    int64_t OnWmCopyData(uint64_t dwData, const QByteArray& Data);
    // Message 4024 posted by a library: the user event.
    void Message_de_DLL(uint64_t wParam, int64_t lParam);
    void OnMove();
    // The handler of exceptions that no command caught.
    void Gestion_Erreurs_Externes(QObject* Sender, const QString& Message);
    void Analyse_Source();
    // The passes of Analyse_Source without the run: comments removed, the
    // statement list split and checked. False when a pass reported an error.
    bool Prepare_Source();
    void Analyse_From_Ligne_Source();
    void Init_Analyseur_De_Ligne();

    // ---- Tables and capacities ----
    void Dimensionne_Tableaux_Dynamiques();
    void Create_Dyn_Tab_Int1();
    void Create_Dyn_Tab_String1();
    void Create_Dyn_Tab_Real1();
    void Create_Dyn_Tab_Int2();
    void Create_Dyn_Tab_String2();
    void Create_Dyn_Tab_Real2();
    void Create_Dyn_Tab_Int3();
    void Create_Dyn_Tab_String3();
    void Create_Dyn_Tab_Real3();

    // ---- Statement splitting and preparation passes ----
    void Traite_Lignes_Multiples_Source();
    void Traite_Lignes_Appel_Fonction();

    // ---- Argument splitting ----
    QString Extract_Right_From(const QString& Chaine, int32_t Position);
    void Separe_Expression2(const QString& Expression);
    void Separe_Expression3(const QString& Expression);
    void Separe_Expression4(const QString& Expression);
    void Separe_Expression5(const QString& Expression);
    void Separe_Expression6(const QString& Expression);
    int32_t Position_Virgule_Entre_Parametres(const QString& Param);
    QString Extrait_Gauche_READ(const QString& Chaine);
    bool Extrait_Gauche_DIM(QString& Chaine, QString& Gauche);
    // 1: the item ended at ",", 2: at ";", 0: a single item.
    int32_t Extrait_Gauche_PRINT(QString& Chaine, QString& Gauche);
    bool Extrait_Gauche_LABEL(QString& Chaine, QString& Gauche);

    // ---- Labels and DATA ----
    bool Is_Label(const QString& Nom, int32_t& Position);
    bool Insere_Label(const QString& Nom, int32_t Position);
    bool Controle_Label(const QString& Ligne);
    bool Syntaxe_Label(const QString& Ligne);
    // Index of the only statement equal to Ligne + ":"; -1 none, -2 several.
    int32_t Cherche_Label_Dans_Source(const QString& Ligne);
    void Passe_De_Localisation_DATA(const QString& Label_Debut);

    // ---- Sprites ----
    void Nouvel_Objet_SPRITE(int32_t Num, int32_t Typobj);
    bool Not_Object_SPRITE(int32_t Numero);
    void SPRITE_Delete_All();

    // ---- Print output ----
    // SansRetour 1: no line end after the text; 0: a line end.
    void Imprime(const QString& Texte, int32_t SansRetour);
    void ClearPrint();

    // ---- Editor link ----
    void Send_To_Editor(const QString& Chaine);
};

extern TForm1* Form1;

// ---- Globals of the main unit ----
extern uint8_t Analyse_En_Cours;         // an editor-sent source is prepared or running
extern uint8_t Separateur_Decimal_Point; // 1 point, 0 comma
extern QString Reste_Ligne;              // what the splitter left of the current line
extern int32_t User_Event_Label;         // label line of ON_USER_EVENT, -1 none
extern int32_t User_Event_Wparam;
extern int32_t User_Event_Lparam;

// ---- Argument splitting ----
// Position (1-based) of the first comma at parenthesis depth 0, double quotes
// not recognised; 0 when none.
int32_t Virgule_De_Niveau_Zero(const QString& s);

// ---- DATA statements ----
// Whether statement is a DATA statement ("DATA " and at least one character,
// trimmed, in any case); items: the text after "DATA ".
bool Est_Instruction_DATA(const QString& statement, QString& items);

// ---- Comment removal and statement splitting ----
void Supprime_Commentaires_REM();
void Supprime_Commentaires_Apostrophe();
// Splits the first statement off S (rewriting a one-line IF on the way);
// sets Ligne_Multiple and Reste_Ligne; may set Programme_Arrete.
void Separe_Instructions_Ligne(QString& S);

// ---- Block-structure and routine passes ----
void Passe_Structure_IF();
void Passe_Structure_FOR();
void Passe_Structure_WHILE();
void Passe_Structure_REPEAT();
void Passe_Structure_SELECT();
void Passe_Structure_FNC();
void Passe_Structure_SUB();

// The start-up probe of the decimal separator.
void Teste_Separateur_Decimal();
