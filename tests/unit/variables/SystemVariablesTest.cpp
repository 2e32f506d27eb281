// The system variables: their declaration by the reset and their values.
#include "StoreFixture.h"

#include "core/Events.h"
#include "platform/LocaleFormats.h"
#include "platform/RtlErrors.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <QCoreApplication>
#include <cstring>

namespace {

// Checks the system variables on a store where Reset has just declared them. They are entries of
// the ordinary table, yet the readers recognise their names and compute the value from the form,
// the core's globals or the platform instead of taking it from the entry.
class SystemVariables : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Reset();
    }
};

TEST_F(SystemVariables, ResetDeclaresFiftyFiveInFixedOrder) {
    // The position in this list, counted from 1, is both the table index and the system code, so
    // inserting a name shifts the ones after it.
    const char* const order[] = {
        "CLIPBOARD_STRING_PASTE$", "DATE$", "DATE_DAY", "DATE_MONTH", "DATE_YEAR", "DIR_CURRENT$",
        "ENVIRONMENT$", "ERROR_LINE", "ERROR_NUMBER", "ERROR_TYPE$", "FILE_FIND_FIRST$",
        "FILE_FIND_NEXT$", "MESSAGE_TEXT$", "NUMBER_TICKS", "NUMBER_VARIABLES", "PARAM_NUMBER", "PI",
        "SCREEN_X", "SCREEN_Y", "SYSTEM$", "TIME$", "TIME_HOUR", "TIME_MINUTE", "TIME_SECOND",
        "VERSION$", "HANDLE_APPLICATION", "USER_EVENT_LPARAM", "USER_EVENT_WPARAM", "INKEY$",
        "KEY_DOWN_CODE", "KEY_DOWN_SPECIAL", "KEY_UP_CODE", "KEY_UP_SPECIAL", "SCANCODE",
        "NUMBER_CHANGE", "NUMBER_EVENTS", "NUMBER_CLICK", "NUMBER_DOUBLE_CLICK", "NUMBER_ACTIVATE",
        "NUMBER_SHOW", "NUMBER_CURRENT_LINE", "NUMBER_KEY_DOWN", "NUMBER_KEY_UP", "NUMBER_OBJECTS",
        "NUMBER_PRINT_TARGET", "NUMBER_2D_TARGET", "NUMBER_COMMAND_TARGET", "NUMBER_INPUT_SOURCE",
        "NUMBER_MOUSE_DOWN", "NUMBER_MOUSE_MOVE", "NUMBER_MOUSE_UP", "NUMBER_SPRITES",
        "NUMBER_SPRITE_TARGET", "NUMBER_3D_OBJECTS", "NUMBER_3D_TARGET",
    };
    // 55 names plus entry 0, which no variable uses.
    ASSERT_EQ(Nbre_Variables, 56);
    int strings = 0;
    for (int32_t i = 1; i <= 55; ++i) {
        // The suffix decides the expected type: 2 for a name ending in $, otherwise 3. No system
        // variable is an integer.
        const bool isString = order[i - 1][std::strlen(order[i - 1]) - 1] == '$';
        strings += isString;
        EXPECT_EQ(Table_Variables[i].Var_Nom.ToQString(), QLatin1String(order[i - 1])) << i;
        EXPECT_EQ(Table_Variables[i].Var_Typ, isString ? 2 : 3) << i;
        // The lower-cased name must give the same code, and the code must lead back to the
        // upper-case name.
        EXPECT_EQ(Code_Variable_Systeme(QLatin1String(order[i - 1]).toString().toLower()), i);
        EXPECT_EQ(Nom_Variable_Systeme(i), QLatin1String(order[i - 1]));
    }
    EXPECT_EQ(strings, 12);
    EXPECT_EQ(Code_Variable_Systeme("ADR_VARTAB"), Code_ADR_VARTAB);
    // ADR_VARTAB has a code but no table entry, so it does not count among the 55.
    EXPECT_FALSE(Is_Variable("ADR_VARTAB"));
    // Neither a longer name nor a mere prefix of PI matches; the whole name must agree.
    EXPECT_EQ(Code_Variable_Systeme("PIE"), 0);
    EXPECT_EQ(Code_Variable_Systeme("P"), 0);
    // The first declaration of a program fills entry 56.
    Declare_Variable_Real("A");
    EXPECT_EQ(Index("A"), 56);
}

TEST_F(SystemVariables, FixedTexts) {
    EXPECT_EQ(Valeur_Variable_String("VERSION$"), "1B2");
    EXPECT_EQ(Valeur_Variable_String("environment$"), "CLASSIC");
    EXPECT_EQ(Valeur_Variable_String("SYSTEM$"), "WINDOWS");
}

TEST_F(SystemVariables, PiWinsOverAnyEntryOfThatName) {
    const double pi = Valeur_Variable_Real("PI");
    uint64_t bits;
    std::memcpy(&bits, &pi, 8);
    // Compared bit for bit, so a rounded constant would not pass.
    EXPECT_EQ(bits, 0x400921FB54442D18ull);
    Affecte_Variable_Real(Index("PI"), 3.0);
    EXPECT_EQ(Valeur_Variable_Real("pi"), pi);
    // Inside S an ordinary lookup of PI would find S!PI first. The reader must recognise the
    // system name before it searches any scope.
    Declare_Variable_Real("S!PI");
    Affecte_Variable_Real(Index("S!PI"), 4.0);
    EnterSub("S");
    EXPECT_EQ(Valeur_Variable_Real("PI"), pi);
    Leave();
    // The integer reader knows no system names.
    EXPECT_EQ(Valeur_Variable_Int("PI"), 0);
    // A system string name read as a real is no system value.
    EXPECT_EQ(Valeur_Variable_Real("VERSION$"), 0.0);
}

TEST_F(SystemVariables, NumberVariables) {
    // The value is Nbre_Variables - 57: 56 after the reset gives -1, and the first declaration
    // brings it to 0.
    EXPECT_EQ(Valeur_Variable_Real("NUMBER_VARIABLES"), -1.0);
    Declare_Variable_Real("A");
    EXPECT_EQ(Valeur_Variable_Real("NUMBER_VARIABLES"), 0.0);
    Declare_Variable_Real("B");
    EXPECT_EQ(Valeur_Variable_Real("NUMBER_VARIABLES"), 1.0);
}

TEST_F(SystemVariables, FieldsOfTheFormAndTheCore) {
    // Every field gets a different number, so two names wired to each other's field would fail.
    Form1->Touche_Up = 65;
    Form1->Touche_Up_Special = 2;
    Form1->Touche_Down = 66;
    Form1->Touche_Down_Special = 3;
    Form1->Target_Obj_Win = 4;
    Form1->Target_Obj_3D = 5;
    Form1->Target_Obj_2D = 6;
    Form1->Target_Obj_S2D = 7;
    Form1->Print_Vers_Objet = 8;
    Form1->Source_Input_Obj_Win = 9;
    Form1->Message_Text = "typed";
    Erreur_Numero = 31;
    Erreur_Message = "oops";
    // These are globals rather than members of the form, so creating a new TForm1 does not clear
    // them.
    Objet_Click = 10; Objet_Double_Click = 11; Objet_Change = 12; Objet_Activate = 13; Objet_Show = 14;
    Objet_Key_Up = 15; Objet_Key_Down = 16; Objet_Mouse_Down = 17; Objet_Mouse_Move = 18; Objet_Mouse_Up = 19;
    struct Case { const char* name; double value; };
    const Case cases[] = {
        {"KEY_UP_CODE", 65}, {"KEY_UP_SPECIAL", 2}, {"KEY_DOWN_CODE", 66}, {"KEY_DOWN_SPECIAL", 3},
        {"NUMBER_COMMAND_TARGET", 4}, {"NUMBER_3D_TARGET", 5}, {"NUMBER_2D_TARGET", 6},
        {"NUMBER_SPRITE_TARGET", 7}, {"NUMBER_PRINT_TARGET", 8}, {"NUMBER_INPUT_SOURCE", 9},
        {"ERROR_NUMBER", 31}, {"NUMBER_CLICK", 10}, {"NUMBER_DOUBLE_CLICK", 11}, {"NUMBER_CHANGE", 12},
        {"NUMBER_ACTIVATE", 13}, {"NUMBER_SHOW", 14}, {"NUMBER_KEY_UP", 15}, {"NUMBER_KEY_DOWN", 16},
        {"NUMBER_MOUSE_DOWN", 17}, {"NUMBER_MOUSE_MOVE", 18}, {"NUMBER_MOUSE_UP", 19},
    };
    for (const Case& c : cases) EXPECT_EQ(Valeur_Variable_Real(c.name), c.value) << c.name;
    EXPECT_EQ(Valeur_Variable_String("MESSAGE_TEXT$"), "typed");
    EXPECT_EQ(Valeur_Variable_String("ERROR_TYPE$"), "oops");
}

TEST_F(SystemVariables, ErrorLineAndCurrentLine) {
    Erreur_Ligne = "12";
    EXPECT_EQ(Valeur_Variable_Real("ERROR_LINE"), 12.0);
    Erreur_Ligne.clear();
    // The line is kept as text and converted on reading. An empty text raises the conversion error
    // rather than giving 0.
    EXPECT_THROW(Valeur_Variable_Real("ERROR_LINE"), rtl::EConvertError);
    Form1->SL_Num_Ligne_Source.Add("7");
    // The fixture has already added "1" at position 0, so the "7" just added is at position 1, the
    // one selected here.
    Form1->Num_Ligne_Source = 1;
    EXPECT_EQ(Valeur_Variable_Real("NUMBER_CURRENT_LINE"), 7.0);
}

TEST_F(SystemVariables, UserEventParameters) {
    // With -1 no user event is being handled. Reading a parameter then gives 0 and raises the
    // evaluation error instead of returning an old value.
    User_Event_Label = -1;
    EXPECT_EQ(Valeur_Variable_Real("USER_EVENT_WPARAM"), 0.0);
    EXPECT_EQ(Erreur_Evaluation, 1);
    EXPECT_EQ(Texte_Erreur_Evaluation, "No active user event treatment");
    // The flag stays set until someone clears it, so it is reset by hand before the next check.
    Erreur_Evaluation = 0;
    // Langue selects the language of the message: 1, set by the fixture, is English and 2 is
    // French.
    Langue = 2;
    EXPECT_EQ(Valeur_Variable_Real("USER_EVENT_LPARAM"), 0.0);
    EXPECT_EQ(Texte_Erreur_Evaluation, "Pas de traitement utilisateur actif");
    Erreur_Evaluation = 0;
    User_Event_Label = 3;
    User_Event_Wparam = 5;
    User_Event_Lparam = -6;
    EXPECT_EQ(Valeur_Variable_Real("USER_EVENT_WPARAM"), 5.0);
    EXPECT_EQ(Valeur_Variable_Real("USER_EVENT_LPARAM"), -6.0);
    EXPECT_EQ(Erreur_Evaluation, 0);
    // The fixture does not set this global, so it is put back to "no event" for the tests that
    // follow.
    User_Event_Label = -1;
}

TEST_F(SystemVariables, InkeyGivesEachTypedCharacterOnce) {
    Form1->Touche_Press = "a";
    EXPECT_EQ(Valeur_Variable_String("INKEY$"), "a");
    // The first read consumed the key; without that, a polling program would see one keystroke
    // again and again.
    EXPECT_EQ(Valeur_Variable_String("INKEY$"), "");
}

TEST_F(SystemVariables, DateAndTime) {
    const QDate today = QDate::currentDate();
    EXPECT_EQ(Valeur_Variable_Real("DATE_YEAR"), double(today.year()));
    EXPECT_EQ(Valeur_Variable_Real("DATE_MONTH"), double(today.month()));
    EXPECT_EQ(Valeur_Variable_String("DATE$"), plat::DateText(QDate::currentDate()));
    const double h = Valeur_Variable_Real("TIME_HOUR");
    EXPECT_GE(h, 0.0);
    EXPECT_LE(h, 23.0);
    EXPECT_FALSE(Valeur_Variable_String("TIME$").isEmpty());
    const double t1 = Valeur_Variable_Real("NUMBER_TICKS");
    const double t2 = Valeur_Variable_Real("NUMBER_TICKS");
    // Two reads may fall within the same tick, so equality is allowed.
    EXPECT_GE(t2, t1);
    EXPECT_GT(t1, 0.0);
}

TEST_F(SystemVariables, ScreenAndProcess) {
    EXPECT_GT(Valeur_Variable_Real("SCREEN_X"), 0.0);
    EXPECT_GT(Valeur_Variable_Real("SCREEN_Y"), 0.0);
    // The first argument is the program itself and is not counted.
    EXPECT_EQ(Valeur_Variable_Real("PARAM_NUMBER"), double(QCoreApplication::arguments().size() - 1));
    EXPECT_EQ(Valeur_Variable_String("DIR_CURRENT$"), QDir::currentPath());
}

TEST_F(SystemVariables, FileSearch) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The names cover mixed case and a leading dot. In plain code order B.txt would come before
    // a.bas; the expected list ignores case.
    for (const char* n : {"B.txt", "a.bas", ".hidden"}) {
        QFile f(dir.filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir().mkdir(dir.filePath("sub"));
    const QString old = QDir::currentPath();
    // The search has no path argument and lists the current directory, so that is switched for the
    // test.
    QDir::setCurrent(dir.path());
    // The marker "_" means no more names, and is also the answer before a first search.
    EXPECT_EQ(Valeur_Variable_String("FILE_FIND_NEXT$"), "_"); // no search yet
    QStringList found;
    found << Valeur_Variable_String("FILE_FIND_FIRST$");
    // One first and ten next calls give 11 results: six names, then "_" five times, which shows
    // that reading past the end is harmless.
    for (int i = 0; i < 10; ++i) found << Valeur_Variable_String("FILE_FIND_NEXT$");
    // Restored before the comparison and before the temporary directory is removed when the test
    // ends.
    QDir::setCurrent(old);
    const QStringList expected = {".", "..", ".hidden", "a.bas", "B.txt", "sub", "_", "_", "_", "_", "_"};
    EXPECT_EQ(found, expected);
}

TEST_F(SystemVariables, ScancodeFollowsTheKeyboard) {
    EXPECT_EQ(Valeur_Variable_Real("SCANCODE"), 0.0);
    QWidget w;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // sendEvent delivers before it returns, so the next read already reflects the key.
    QCoreApplication::sendEvent(&w, &down);
    EXPECT_EQ(Valeur_Variable_Real("SCANCODE"), 65.0);
    EXPECT_EQ(Valeur_Variable_Real("SCANCODE"), 65.0); // still held
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&w, &up);
    EXPECT_EQ(Valeur_Variable_Real("SCANCODE"), 0.0);
    // Pressed and released between two queries: seen once.
    QCoreApplication::sendEvent(&w, &down);
    QCoreApplication::sendEvent(&w, &up);
    // The press is remembered until a read has reported it, even though the key is already up. The
    // read after that returns 0.
    EXPECT_EQ(Valeur_Variable_Real("SCANCODE"), 65.0);
    EXPECT_EQ(Valeur_Variable_Real("SCANCODE"), 0.0);
}

} // namespace
