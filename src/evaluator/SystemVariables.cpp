// The system variables: their names in declaration order and the value each
// answers when it is read.
#include "evaluator/SystemVariables.h"

#include "controls/MemoEdit.h"
#include "evaluator/Variables.h"
#include "evaluator/VariablesIndex.h"

#include "core/DObj3D.h"
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Events.h"
#include "core/EventsQt.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "platform/LocaleFormats.h"
#include "platform/NumberText.h"
#include "platform/Messages.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QTime>

#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

// Codes 1 .. 55 in declaration order; 56 ADR_VARTAB.
const char* const Noms[Code_ADR_VARTAB + 1] = {
    nullptr,
    "CLIPBOARD_STRING_PASTE$", "DATE$", "DATE_DAY", "DATE_MONTH", "DATE_YEAR",
    "DIR_CURRENT$", "ENVIRONMENT$", "ERROR_LINE", "ERROR_NUMBER", "ERROR_TYPE$",
    "FILE_FIND_FIRST$", "FILE_FIND_NEXT$", "MESSAGE_TEXT$", "NUMBER_TICKS", "NUMBER_VARIABLES",
    "PARAM_NUMBER", "PI", "SCREEN_X", "SCREEN_Y", "SYSTEM$",
    "TIME$", "TIME_HOUR", "TIME_MINUTE", "TIME_SECOND", "VERSION$",
    "HANDLE_APPLICATION", "USER_EVENT_LPARAM", "USER_EVENT_WPARAM", "INKEY$", "KEY_DOWN_CODE",
    "KEY_DOWN_SPECIAL", "KEY_UP_CODE", "KEY_UP_SPECIAL", "SCANCODE", "NUMBER_CHANGE",
    "NUMBER_EVENTS", "NUMBER_CLICK", "NUMBER_DOUBLE_CLICK", "NUMBER_ACTIVATE", "NUMBER_SHOW",
    "NUMBER_CURRENT_LINE", "NUMBER_KEY_DOWN", "NUMBER_KEY_UP", "NUMBER_OBJECTS", "NUMBER_PRINT_TARGET",
    "NUMBER_2D_TARGET", "NUMBER_COMMAND_TARGET", "NUMBER_INPUT_SOURCE", "NUMBER_MOUSE_DOWN", "NUMBER_MOUSE_MOVE",
    "NUMBER_MOUSE_UP", "NUMBER_SPRITES", "NUMBER_SPRITE_TARGET", "NUMBER_3D_OBJECTS", "NUMBER_3D_TARGET",
    "ADR_VARTAB",
};

// Each value is an index into Noms, so both lists must keep the same order: DATE_S is 2 and
// Noms[2] is "DATE$". Starting at 1 leaves 0 free to mean that a name is not a system variable.
enum Code : int32_t {
    CLIPBOARD_STRING_PASTE = 1, DATE_S, DATE_DAY, DATE_MONTH, DATE_YEAR,
    DIR_CURRENT, ENVIRONMENT, ERROR_LINE, ERROR_NUMBER, ERROR_TYPE,
    FILE_FIND_FIRST, FILE_FIND_NEXT, MESSAGE_TEXT, NUMBER_TICKS, NUMBER_VARIABLES,
    PARAM_NUMBER, PI_C, SCREEN_X, SCREEN_Y, SYSTEM_S,
    TIME_S, TIME_HOUR, TIME_MINUTE, TIME_SECOND, VERSION,
    HANDLE_APPLICATION, USER_EVENT_LPARAM, USER_EVENT_WPARAM, INKEY, KEY_DOWN_CODE,
    KEY_DOWN_SPECIAL, KEY_UP_CODE, KEY_UP_SPECIAL, SCANCODE, NUMBER_CHANGE,
    NUMBER_EVENTS, NUMBER_CLICK, NUMBER_DOUBLE_CLICK, NUMBER_ACTIVATE, NUMBER_SHOW,
    NUMBER_CURRENT_LINE, NUMBER_KEY_DOWN, NUMBER_KEY_UP, NUMBER_OBJECTS, NUMBER_PRINT_TARGET,
    NUMBER_2D_TARGET, NUMBER_COMMAND_TARGET, NUMBER_INPUT_SOURCE, NUMBER_MOUSE_DOWN, NUMBER_MOUSE_MOVE,
    NUMBER_MOUSE_UP, NUMBER_SPRITES, NUMBER_SPRITE_TARGET, NUMBER_3D_OBJECTS, NUMBER_3D_TARGET,
    ADR_VARTAB_C,
};
// This ties the length of the enum to the two constants of the header. It catches an added or
// dropped entry but not two entries swapped in only one of the lists.
static_assert(ADR_VARTAB_C == Code_ADR_VARTAB && NUMBER_3D_TARGET == Nombre_Variables_Systeme);

// Hash of each name (upper case) to its code: an open-addressed table of
// 128 slots, so that the readers' test of every name costs one probe or two.
struct Table_Codes {
    // This must stay above the 56 names stored: both probing loops stop only at a free slot, and a
    // full table would make the search for an absent name run forever.
    static constexpr int Slots = 128;
    uint64_t hash[Slots] = {};
    // A code of 0 marks a free slot, which works because the codes begin at 1. The hash alone
    // could not tell, since 0 is a possible hash.
    int32_t code[Slots] = {};
    Table_Codes() {
        // Linear probing: a name whose hash gives slot 5 goes to slot 7 when 5 and 6 are taken,
        // and Find walks the same way. HashExact is enough here because Noms is already in upper
        // case; readers hash their own spelling with HashUpper.
        for (int32_t c = 1; c <= Code_ADR_VARTAB; ++c) {
            const uint64_t h = vars::HashExact(vars::HashStart, QLatin1String(Noms[c]));
            size_t s = size_t(h) % Slots;
            while (code[s]) s = (s + 1) % Slots;
            hash[s] = h;
            code[s] = c;
        }
    }
    // This compares hashes only, so another name with an equal hash would be reported as found.
    // The caller must still compare the letters, as vars::Code_Systeme does with MemeNom.
    int32_t Find(uint64_t h) const {
        for (size_t s = size_t(h) % Slots; code[s]; s = (s + 1) % Slots)
            if (hash[s] == h) return code[s];
        return 0;
    }
};

// The table is built on the first call and is read-only afterwards.
const Table_Codes& Codes() {
    static const Table_Codes table;
    return table;
}

// Compares without building an upper-cased copy. The test for the terminating 0 comes first, so a
// longer name stops there: "PIX" against "PI" fails at index 2. The final test refuses a name that
// is only the beginning of sys, such as "P" against "PI".
bool MemeNom(const QString& name, const char* sys) {
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (sys[i] == 0 || vars::UpperUnit(name[i].unicode()) != char16_t(uint8_t(sys[i]))) return false;
    }
    return sys[n] == 0;
}

// ---- Sources that live here -------------------------------------------------

// The state of a file search: the entries of the folder and the next one.
struct Recherche {
    QStringList noms;
    // Index in noms of the entry that Fichier_Suivant hands out next; when it equals the size, the
    // search is exhausted.
    qsizetype suivant = 0;
};

// Takes the whole listing at once and keeps it in Form1->Fichier_Resultat, where Fichier_Suivant
// continues. Each call replaces the search before it. Entries created in the folder later do not
// appear until a new search starts.
QString Premier_Fichier() {
    TSearchRec& r = Form1->Fichier_Resultat;
    auto search = std::make_shared<Recherche>();
    // Every entry, directories and hidden ones included, in name order
    // without regard to case; "." and ".." first, except at the root.
    QDir dir(QDir::currentPath());
    search->noms = dir.entryList(QStringList{QStringLiteral("*")},
                                 QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                 QDir::Name | QDir::IgnoreCase);
    // The listing leaves the two dot entries out and they are put in front here, so that the sort
    // cannot place another name before them.
    if (!dir.isRoot()) search->noms = QStringList{QStringLiteral("."), QStringLiteral("..")} + search->noms;
    r.FindHandle = search;
    // Only a root folder can get here with an empty list, since elsewhere the dot entries are
    // present. The handle is dropped, so a following Fichier_Suivant also answers "_".
    if (search->noms.isEmpty()) {
        r.FindHandle.reset();
        r.Name.clear();
        return QStringLiteral("_");
    }
    r.Name = search->noms[0];
    // Entry 0 has just been handed out.
    search->suivant = 1;
    return r.Name;
}

// With the entries ".", ".." and "a.txt", Premier_Fichier gives ".", two calls here give ".." and
// "a.txt", and further calls give "_". At the end r.Name keeps the last entry found.
QString Fichier_Suivant() {
    TSearchRec& r = Form1->Fichier_Resultat;
    // The handle carries no type of its own, so this cast relies on Premier_Fichier storing a
    // Recherche in it.
    auto* search = static_cast<Recherche*>(r.FindHandle.get());
    if (!search || search->suivant >= search->noms.size()) return QStringLiteral("_");
    r.Name = search->noms[search->suivant++];
    return r.Name;
}

// Milliseconds from a clock that does not follow changes of the date or time. Where CLOCK_BOOTTIME
// exists, time spent suspended counts too.
uint32_t Ticks() {
    timespec ts{};
#ifdef CLOCK_BOOTTIME
    clock_gettime(CLOCK_BOOTTIME, &ts);
#else
    clock_gettime(CLOCK_MONOTONIC, &ts);
#endif
    // The sum is formed in 64 bits and then cut to 32, so the count returns to 0 after about 49.7
    // days. For example, 5 s and 250000000 ns give 5250.
    return uint32_t(uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u);
}

// The asynchronous key state: bit 0x80 held now, bit 0x01 pressed since the
// last query. Filled by a watcher of the whole application's key and mouse
// button events.
uint8_t Etat_Touches[256];

// Installed on the application object, this filter sees the events of its windows and controls
// without each having to report its keys. It only records, and lets the event continue.
class Observateur_Touches : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* ev) override {
        switch (ev->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* k = static_cast<QKeyEvent*>(ev);
            const uint16_t vk = Code_Touche_Virtuelle(k);
            // The range test keeps vk inside Etat_Touches. Auto-repeat is ignored because it would
            // set the "pressed" bit again after Scancode has cleared it, and one long press would
            // count as many.
            if (vk > 0 && vk < 256 && !k->isAutoRepeat()) Note_Touche(vk, ev->type() == QEvent::KeyPress);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            const auto* m = static_cast<QMouseEvent*>(ev);
            // Mouse buttons share the table with the keys under the Windows virtual-key codes 1, 2
            // and 4. Other buttons become 0 and are not recorded.
            const int vk = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2
                         : m->button() == Qt::MiddleButton ? 4 : 0;
            if (vk) Note_Touche(vk, ev->type() == QEvent::MouseButtonPress);
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, ev);
    }
    // A release clears only the "held" bit, 0x81 becoming 0x01, so a short tap between two queries
    // is still reported by the next Scancode.
    static void Note_Touche(int vk, bool down) {
        // One event reaches the filter once per object on its way; the
        // state is set, not counted, so repeats do no harm.
        if (down) Etat_Touches[vk] |= 0x81;
        else Etat_Touches[vk] &= uint8_t(~0x80);
    }
};

void Observe_Touches() {
    static bool installed = false;
    // Without an application object nothing is marked as installed, so a later call can try again.
    // Once installed, further calls do nothing; a second filter would only record the same events
    // twice.
    if (installed || !QCoreApplication::instance()) return;
    // The application is the parent of the filter and deletes it.
    QCoreApplication::instance()->installEventFilter(new Observateur_Touches(QCoreApplication::instance()));
    installed = true;
}

// Returns the highest code held or pressed since the last call, or 0 for none. The loop covers the
// whole table because the "pressed" bits must all be cleared. If 65 was tapped while 16 is still
// held, this call gives 65 and the next one 16.
int32_t Scancode() {
    int32_t highest = 0;
    for (int vk = 0; vk < 256; ++vk) {
        if (Etat_Touches[vk]) highest = vk;
        Etat_Touches[vk] &= 0x80;
    }
    return highest;
}

QString Inkey() {
    // Pending key events must be delivered first, or a key typed while the program was busy would
    // not yet be in Touche_Press.
    plat::ProcessPendingMessages();
    QString c = Form1->Touche_Press.left(1);
    // The whole buffer is emptied, so characters after the first are dropped, not kept for the
    // next read.
    Form1->Touche_Press.clear();
    return c;
}

QString Presse_Papiers() {
    // The clipboard needs a GUI application; with a console application, or none, the cast gives
    // null and the answer is an empty text.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return QString();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() ? Sauts_En_CRLF(data->text()) : QString();
}

// The event parameters have a meaning only while a user event label is set. With -1 the read fails
// through the evaluation error and the 0.0 returned is only a filler.
double Evenement_Utilisateur(int32_t value) {
    if (User_Event_Label == -1) {
        Erreur_Evaluation = 1;
        Texte_Erreur_Evaluation = Langue == 2 ? QStringLiteral("Pas de traitement utilisateur actif")
                                              : QStringLiteral("No active user event treatment");
        return 0.0;
    }
    return value;
}

QSize Ecran() {
    // A default QSize is -1 by -1, so without a GUI or a screen SCREEN_X and SCREEN_Y read as -1,
    // not 0.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return QSize();
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size() : QSize();
}

} // namespace

// The loop runs in code order because the entries 1 to 55 of the variable table must match the
// codes. It stops before ADR_VARTAB. The final "$" chooses between a string and a real
// declaration.
void Declare_Variables_Systeme() {
    Observe_Touches();
    for (int32_t c = 1; c <= Nombre_Variables_Systeme; ++c) {
        const QString nom = QLatin1String(Noms[c]);
        if (nom.endsWith(QLatin1Char('$'))) Declare_Variable_String(nom);
        else Declare_Variable_Real(nom);
    }
}

int32_t Code_Variable_Systeme(const QString& name) {
    return vars::Code_Systeme(name, vars::HashUpper(vars::HashStart, name));
}

// globalHash must be the hash of the upper-cased name, as Code_Variable_Systeme computes it. The
// hash picks one candidate and MemeNom confirms it; testing c first keeps the null Noms[0] from
// being compared.
int32_t vars::Code_Systeme(const QString& name, uint64_t globalHash) {
    const int32_t c = Codes().Find(globalHash);
    return c && MemeNom(name, Noms[c]) ? c : 0;
}

QString Nom_Variable_Systeme(int32_t code) {
    return code >= 1 && code <= Code_ADR_VARTAB ? QString(QLatin1String(Noms[code])) : QString();
}

bool Est_Systeme_String(int32_t code) {
    // Code 0 must be refused here: Noms[0] is null and strlen would read through it.
    if (code < 1 || code > Code_ADR_VARTAB) return false;
    const char* n = Noms[code];
    return n[std::strlen(n) - 1] == '$';
}

// Each read works out the value anew. A code that belongs to a real variable gives an empty text,
// so callers choose the reader with Est_Systeme_String.
QString Valeur_Systeme_String(int32_t code) {
    switch (code) {
    case CLIPBOARD_STRING_PASTE: return Presse_Papiers();
    case DATE_S: return plat::DateText(QDate::currentDate());
    case DIR_CURRENT: return QDir::toNativeSeparators(QDir::currentPath());
    case ENVIRONMENT: return QStringLiteral("CLASSIC");
    case ERROR_TYPE: return Erreur_Message;
    case FILE_FIND_FIRST: return Premier_Fichier();
    case FILE_FIND_NEXT: return Fichier_Suivant();
    case MESSAGE_TEXT: return Form1->Message_Text;
    case SYSTEM_S: return QStringLiteral("WINDOWS");
    case TIME_S: return plat::TimeText(QTime::currentTime());
    case VERSION: return QStringLiteral("1B2");
    case INKEY: return Inkey();
    default: return QString();
    }
}

double Valeur_Systeme_Real(int32_t code) {
    switch (code) {
    case PI_C: return 3.141592653589793;
    case DATE_DAY: return QDate::currentDate().day();
    case DATE_MONTH: return QDate::currentDate().month();
    case DATE_YEAR: return QDate::currentDate().year();
    // Each part asks the clock again, so separate reads can fall on both sides of a change: the
    // hour read at 10:59:59 is 10, and the minute read a second later is 0.
    case TIME_HOUR: return QTime::currentTime().hour();
    case TIME_MINUTE: return QTime::currentTime().minute();
    case TIME_SECOND: return QTime::currentTime().second();
    case NUMBER_TICKS: return Ticks();
    case SCREEN_X: return Ecran().width();
    case SCREEN_Y: return Ecran().height();
    case PARAM_NUMBER: {
        // The argument list begins with the program itself, which is not counted: a program
        // started with two parameters has three arguments and gives 2.
        const qsizetype n = QCoreApplication::instance() ? QCoreApplication::arguments().size() : 0;
        return n > 0 ? double(n - 1) : 0.0;
    }
    case HANDLE_APPLICATION:
        // Only the low 32 bits of the window identifier are kept; 0 means there is no main window.
        return Form1->Window ? double(uint32_t(Form1->Window->winId())) : 0.0;
    case SCANCODE: return Scancode();
    case KEY_UP_CODE: return Form1->Touche_Up;
    case KEY_UP_SPECIAL: return Form1->Touche_Up_Special;
    case KEY_DOWN_CODE: return Form1->Touche_Down;
    case KEY_DOWN_SPECIAL: return Form1->Touche_Down_Special;
    case ERROR_NUMBER: return Erreur_Numero;
    case ERROR_LINE: return rtl::StrToInt(Erreur_Ligne); // raises EConvertError when no error was trapped
    case NUMBER_VARIABLES: return double(Nbre_Variables) - 57.0;
    case NUMBER_OBJECTS: return Nbre_Obj_Windows;
    case NUMBER_SPRITES: return Nbre_Objets_SPRITE;
    case NUMBER_3D_OBJECTS: return Nbre_Objets_3D;
    case NUMBER_EVENTS: return Nbre_Evenements;
    case NUMBER_CLICK: return Objet_Click;
    case NUMBER_DOUBLE_CLICK: return Objet_Double_Click;
    case NUMBER_CHANGE: return Objet_Change;
    case NUMBER_ACTIVATE: return Objet_Activate;
    case NUMBER_SHOW: return Objet_Show;
    case NUMBER_KEY_UP: return Objet_Key_Up;
    case NUMBER_KEY_DOWN: return Objet_Key_Down;
    case NUMBER_MOUSE_DOWN: return Objet_Mouse_Down;
    case NUMBER_MOUSE_MOVE: return Objet_Mouse_Move;
    case NUMBER_MOUSE_UP: return Objet_Mouse_Up;
    // The running position is turned into a source line number through a list that stores the
    // numbers as text.
    case NUMBER_CURRENT_LINE: return rtl::StrToInt(Form1->SL_Num_Ligne_Source[Form1->Num_Ligne_Source]);
    case NUMBER_COMMAND_TARGET: return Form1->Target_Obj_Win;
    case NUMBER_3D_TARGET: return Form1->Target_Obj_3D;
    case NUMBER_2D_TARGET: return Form1->Target_Obj_2D;
    case NUMBER_SPRITE_TARGET: return Form1->Target_Obj_S2D;
    case NUMBER_PRINT_TARGET: return Form1->Print_Vers_Objet;
    case NUMBER_INPUT_SOURCE: return Form1->Source_Input_Obj_Win;
    case USER_EVENT_WPARAM: return Evenement_Utilisateur(User_Event_Wparam);
    case USER_EVENT_LPARAM: return Evenement_Utilisateur(User_Event_Lparam);
    case ADR_VARTAB_C: return Adresse_Bloc_Variables();
    default: return 0.0;
    }
}
