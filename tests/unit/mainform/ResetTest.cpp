// The reset between programs, with the real main window: the second program
// sees the same fresh state as the first, files and libraries of the first
// are closed, the main form's events go to the event handlers.
#include "MainFormFixture.h"
#include "core/DObjOS.h"
#include "core/EventsQt.h"
#include "core/MainWindow.h"
#include "core/StartUp.h"
#include "evaluator/Variables.h"
#include "platform/Library.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QPalette>
#include <QPointer>
#include <QTemporaryDir>
#include <dlfcn.h>

namespace {

// Joins the scripted executor of the base class to a real window, so the reset works on real
// window state while the statements stay under the test's control.
class ResetTest : public MainFormTest {
protected:
    QTemporaryDir busDir;

    void SetUp() override
    {
        qputenv("TOLVANE_BUS_DIR", busDir.path().toLocal8Bit());
        MainFormTest::SetUp();
        Form1->Window = new TMainWindow;
        // FormCreate needs Form1 and its Window in place, so it comes after the base set-up and
        // the assignment above.
        Form1->FormCreate(Form1->Window);
    }

    void TearDown() override
    {
        plat::SetUnexpectedHandler(nullptr);
        // The window is deleted while Form1 still exists, and the pointer is cleared before the
        // base class tears the form down, so nothing meets a deleted window.
        delete Form1->Window;
        Form1->Window = nullptr;
        MainFormTest::TearDown();
        qunsetenv("TOLVANE_BUS_DIR");
    }

    // Runs a program given as source lines to its end.
    void RunProgram(const QStringList& lines)
    {
        Source(lines);
        // The flag marks a source as waiting. Calling the timer's method directly takes it up at
        // once, resets the state and runs the program before returning, so tests can check results
        // on the next line.
        Form1->SL_Source_A_Traiter = true;
        Form1->Timer1Timer();
    }

    // What a program sees of the state when its statement CHECK runs.
    struct Seen {
        // Capture fills these members by position, so a member added or moved here needs the same
        // change there.
        int32_t variables = 0, capacityVariables = 0, gos = 0, fnc = 0, userLabel = 0, trap = 0;
        QString caption;
        QSize size;
        QColor colour;
        bool radians = false, fncRunning = true, terminate = true;
        bool operator==(const Seen&) const = default;
    };
    Seen Capture()
    {
        TMainWindow& w = *Form1->Window;
        return {Nbre_Variables, Form1->NB_VAR, Nbre_Gos, Profondeur_FNC, User_Event_Label,
                Erreur_Goto_Actif, w.Caption(), w.size(), w.Color(),
                Form1->Radians, Form1->FNC_Execution, Form1->Action_Terminate};
    }
};

TEST_F(ResetTest, FormCreateSizesTheSmallWaitingWindow)
{
    EXPECT_EQ(Form1->Window->Caption(), QStringLiteral("TOLVANE V 1 beta 2"));
    // This is the size before any program; the reset for a program makes the window 600 by 480, as
    // the next test shows.
    EXPECT_EQ(Form1->Window->size(), QSize(370, 90));
    EXPECT_EQ(Table_Obj_Windows[0].Win_Int, Form1->Window);
    EXPECT_TRUE(bool(Form1->Window->OnClose));
}

TEST_F(ResetTest, TheSecondProgramSeesTheSameFreshState)
{
    std::vector<Seen> seen;
    // CHECK is the first statement of both programs, so it sees what the reset left before the
    // program itself has changed anything.
    on[QStringLiteral("CHECK")] = [&] { seen.push_back(Capture()); };
    on[QStringLiteral("SPOIL")] = [] {
        // Adds V0% to V99% to the 56 variables a fresh program already has; the second program
        // must be back at 56.
        for (int i = 0; i < 100; ++i)
            Declare_Variable_Int(QStringLiteral("V%1%").arg(i));
        Form1->Window->SetCaption(QStringLiteral("Mine"));
        Form1->Window->SetColor(Qt::red);
        Form1->Window->resize(50, 60);
        Form1->Radians = false;
        Form1->FNC_Execution = true;
        Profondeur_FNC = 3;
        // Leaves one return address on the stack, as a program does that ends inside a subroutine.
        Empile_Retour_Gos();
        User_Event_Label = 2;
        Erreur_Goto_Actif = 1;
    };
    RunProgram({"CHECK", "SPOIL", "END"});
    RunProgram({"CHECK"});
    // Asserted first because the lines below index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0] == seen[1]);
    EXPECT_EQ(seen[0].variables, 56);
    EXPECT_EQ(seen[0].caption, QStringLiteral("TOLVANE V 1 beta 2"));
    EXPECT_EQ(seen[0].size, QSize(600, 480));
    EXPECT_EQ(seen[0].colour, QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(seen[0].userLabel, -1);
    EXPECT_TRUE(seen[0].radians);
}

TEST_F(ResetTest, TheMainFormsEventsGoToTheEventHandlers)
{
    RunProgram({"A"});
    // FormCreate had set OnClose for the waiting window; once a program has started, closing goes
    // through the attached event handlers instead.
    EXPECT_FALSE(bool(Form1->Window->OnClose));
    EXPECT_EQ(Gestionnaires_Attaches(Form1->Window), kGestionnairesFenetrePrincipale);
    EXPECT_NE(ClasseEvents, nullptr);
    const Tableau_Obj_Windows& e = Table_Obj_Windows[0];
    for (int32_t label : {e.Win_Clk, e.Win_Clo, e.Win_Dbk, e.Win_Kup, e.Win_Kdn, e.Win_Kpr, e.Win_Mup,
                          e.Win_Mdn, e.Win_Mmv, e.Win_Act, e.Win_Shw, e.Win_Mov, e.Win_Rsz})
        EXPECT_EQ(label, -1);
    // A second reset attaches nothing twice.
    RunProgram({"A"});
    EXPECT_EQ(Gestionnaires_Attaches(Form1->Window), kGestionnairesFenetrePrincipale);
}

TEST_F(ResetTest, TheMouseLastEventNumbersKeepTheirValues)
{
    // Five different values, so that a mix-up would show. The reset puts only the last two back to
    // -1 and leaves down, move and up alone.
    Objet_Mouse_Down = 4;
    Objet_Mouse_Move = 5;
    Objet_Mouse_Up = 6;
    Objet_Click = 7;
    Objet_Show = 8;
    RunProgram({"A"});
    EXPECT_EQ(Objet_Mouse_Down, 4);
    EXPECT_EQ(Objet_Mouse_Move, 5);
    EXPECT_EQ(Objet_Mouse_Up, 6);
    EXPECT_EQ(Objet_Click, -1);
    EXPECT_EQ(Objet_Show, -1);
}

TEST_F(ResetTest, OpenFilesAreClosedWithWhatWasWritten)
{
    QTemporaryDir dir;
    const QString inside = dir.filePath(QStringLiteral("a.bin"));
    const QString beyond = dir.filePath(QStringLiteral("b.bin"));
    on[QStringLiteral("OPEN")] = [&] {
        Agrandit_Fichiers_Binaires(8);
        // Slot 1 lies within the initial five, slot 8 only in the enlarged table. The reset must
        // close both before the table returns to its size of 5.
        for (auto [slot, name] : {std::pair{1, inside}, std::pair{8, beyond}}) {
            auto f = std::make_shared<QFile>(name);
            ASSERT_TRUE(f->open(QIODevice::WriteOnly));
            f->write("written");
            // The table holds the only reference left once the lambda ends. The text may still sit
            // in the file's buffer, so reading it back later proves that the file was properly
            // closed.
            Flux_Fichiers_Binaires[size_t(slot)] = f;
            Table_Fichiers_Binaires[size_t(slot)] = {QStringLiteral("W"), name};
        }
    };
    RunProgram({"OPEN", "END"});
    RunProgram({"A"});
    for (const QString& name : {inside, beyond}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("written"));
    }
    EXPECT_EQ(Form1->NB_FBN, 5);
    for (const auto& flux : Flux_Fichiers_Binaires)
        EXPECT_EQ(flux, nullptr);
    for (size_t i = 1; i < Table_Fichiers_Binaires.size(); ++i)
        EXPECT_TRUE(Table_Fichiers_Binaires[i].Typ.isEmpty());
}

TEST_F(ResetTest, EveryLoadedLibrarySlotIsFreed)
{
    on[QStringLiteral("LOAD")] = [] {
        Agrandit_Librairies(12);
        // The first slot, one in the middle and the last of the enlarged table, so a loop that
        // starts at 1 or stops one early would be caught.
        for (size_t slot : {0u, 3u, 12u}) {
            Lib_Fichier[slot] = QStringLiteral("libm.so.6");
            Lib_Instance[slot] = plat::LoadLibrary(QStringLiteral("libm.so.6"));
            ASSERT_NE(Lib_Instance[slot], nullptr);
            Lib_Chargee[slot] = 1;
        }
    };
    RunProgram({"LOAD", "END"});
    RunProgram({"A"});
    EXPECT_EQ(Form1->NB_LIB, 50);
    for (size_t slot = 0; slot < Lib_Chargee.size(); ++slot) {
        EXPECT_EQ(Lib_Chargee[slot], 0);
        EXPECT_EQ(Lib_Instance[slot], nullptr);
        EXPECT_TRUE(Lib_Fichier[slot].isEmpty());
    }
}

TEST_F(ResetTest, ATraceLeftOpenIsClosed)
{
    QTemporaryDir dir;
    // Opened outside any program, so only the reset before the next one can close it.
    Fichier_Trace.Ouvre(dir.filePath(QStringLiteral("t.txt")));
    Trace_On = 1;
    RunProgram({"A"});
    EXPECT_FALSE(Fichier_Trace.Ouvert());
    EXPECT_EQ(Trace_On, 0);
}

TEST_F(ResetTest, TheCanvasIsClearedToTheFormsColour)
{
    // Blue is not the form's colour, so a canvas left as it was cannot pass.
    Form1->Window->Canvas().fill(Qt::blue);
    RunProgram({"A"});
    const QImage& c = Form1->Window->Canvas();
    ASSERT_GE(c.width(), 600);
    ASSERT_GE(c.height(), 480);
    EXPECT_EQ(c.pixelColor(10, 10), Form1->Window->Color());
}

} // namespace

namespace {

TEST_F(ResetTest, TheMainFormIsShownAndStaysShown)
{
    // A window without a frame is not sizeable, so the reset must give the frame back and show the
    // window again.
    Form1->Window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    RunProgram({"A"});
    EXPECT_TRUE(Form1->Window->isVisible());
    EXPECT_FALSE(Form1->Window->windowFlags() & Qt::FramelessWindowHint);
    // A shown window that is already sizeable is not shown again.
    Objet_Show = 5;
    RunProgram({"A"});
    // The reset sets Objet_Show to -1; finding it still there means no later show event wrote its
    // number.
    EXPECT_EQ(Objet_Show, -1);
}

} // namespace

namespace {

TEST_F(ResetTest, AMoveOfTheMainFormRunsItsMoveLabel)
{
    Form1->OnMove(); // before any program: nothing to run
    EXPECT_TRUE(ran.isEmpty());
    // END at statement 0 stops the main program, so statements 2 and 3 can only run through the
    // event.
    RunProgram({"END", "M:", "MOVED", "RETURN"});
    Table_Obj_Windows[0].Win_Mov = Index_Of(QStringLiteral("M:"));
    Form1->OnMove();
    // The handler starts after its label, at statement 2, and its RETURN ends the event instead of
    // popping a return address.
    EXPECT_EQ(ran, (QStringList{"0:END", "2:MOVED", "3:RETURN"}));
    // A real move of the window reaches the same handler.
    Form1->Window->move(Form1->Window->pos() + QPoint(30, 20));
    QCoreApplication::processEvents();
    // The three entries so far plus MOVED and RETURN make 5, so one real move runs the label
    // exactly once.
    EXPECT_EQ(ran.size(), 5) << ran.join(QStringLiteral(" | ")).toStdString();
}

} // namespace

TEST_F(ResetTest, TheResetBetweenProgramsLeavesNothingOfTheLastOne)
{
    RunProgram({"A", "B"});
    // The parent window outlives the reset, so the pointer can become null only if the reset
    // itself carries out pending deletions; no event loop runs here to do it.
    QPointer<QObject> later = new QObject(Form1->Window);
    later->deleteLater();
    Remet_A_Zero_Entre_Programmes();
    EXPECT_TRUE(later.isNull());
    EXPECT_EQ(Form1->SL_Source.Count(), 0);
    EXPECT_EQ(Form1->SL_Ligne_Source.Count(), 0);
    EXPECT_EQ(Programme_Arrete, 0);
    EXPECT_EQ(Analyse_En_Cours, 0);
    // The next program runs as after a fresh start.
    ran.clear();
    // The number starts at 0 again, so no statement of the first program is left ahead of this
    // one.
    RunProgram({"C"});
    EXPECT_EQ(ran, QStringList{"0:C"});
}
