/*
 * Drives the builder's window through its menu, its open dialog and its command line, and checks
 * the result by visibility, exit status, recorded message boxes and the files written. A form is
 * constructed first, then FormCreate either shows the window (no arguments) or runs a job without
 * showing it, and after that a test may trigger a menu action. ExitStatus stays -1 while the
 * window remains open and becomes 0, 1 or 2 once the builder is done. Files are named relative to
 * the fixture's folder in several places, so that folder has to be the current directory.
 */
#include "BuilderFixture.h"
#include "builder/Form5.h"
#include <QAction>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QEventLoop>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>

class StampelWindow : public BuilderTest {
protected:
    // A form whose open dialog answers with the given path (empty: cancelled)
    // and records the filters it was given.
    std::unique_ptr<TForm5> Form(const QString& answer)
    {
        auto f = std::make_unique<TForm5>(own);
        // The lambda holds a copy of the answer but reaches filters through this, so a form made
        // here must not outlive the fixture.
        f->OpenDialog1 = [this, answer](const QString& filter) {
            filters << filter;
            return answer;
        };
        return f;
    }
    QStringList filters;
};

TEST_F(StampelWindow, ItsMenu)
{
    TForm5 f(own);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("STAMPEL"));
    const QList<QAction*> top = f.menuBar()->actions();
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0]->text(), QStringLiteral("File"));
    EXPECT_EQ(top[0]->menu(), f.File1);
    EXPECT_EQ(top[1], f.Help1);
    EXPECT_EQ(top[1]->text(), QStringLiteral("About"));
    EXPECT_EQ(top[1]->menu(), nullptr);
    const QList<QAction*> items = f.File1->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Executable (.exe)"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Application (.exe)"));
}

TEST_F(StampelWindow, About)
{
    TForm5 f(own);
    f.Help1->trigger();
    EXPECT_EQ(boxes.Texts(), QStringList{"Source into Executable\n\rUses TOLVANE 1B2 - February 14, 2026"});
    EXPECT_EQ(f.ExitStatus, -1);
}

TEST_F(StampelWindow, WithoutArgumentsTheWindowIsShown)
{
    TForm5 f(own);
    f.FormCreate({});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.ExitStatus, -1);
}

TEST_F(StampelWindow, ACancelledDialogDoesNothing)
{
    auto f = Form(QString());
    f->FormCreate({});
    f->StandAloneexe1->trigger();
    EXPECT_EQ(filters, QStringList{"Source Files|*.bas"});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->ExitStatus, -1);
    EXPECT_TRUE(boxes.Texts().isEmpty());
}

TEST_F(StampelWindow, AMenuBuildEndsTheBuilder)
{
    Write(QStringLiteral("Game.BAS"), "PRINT 1");
    Write(QStringLiteral("notes.txt"), "n");
    // Both kinds are built from one source onto the same Game.exe, so the second pass also
    // replaces an existing target. The capital .BAS is accepted as a source.
    for (const bool application : {false, true}) {
        auto f = Form(dir.filePath(QStringLiteral("Game.BAS")));
        f->FormCreate({});
        (application ? f->BuildApplicationexe1 : f->StandAloneexe1)->trigger();
        EXPECT_EQ(f->ExitStatus, 0);
        EXPECT_FALSE(f->isVisible());
        const plat::ResourceReader r = plat::ResourceReader::FromFile(QStringLiteral("Game.exe"));
        // Only the application build takes along the other files of the folder: notes.txt must be
        // absent in the first pass and present, under its name in capitals, in the second.
        EXPECT_EQ(r.Find("RCDATA", "NOTES.TXT") != nullptr, application);
        EXPECT_NE(r.Find("RCDATA", "SOURCE_6BQ7A_TXT"), nullptr);
    }
    EXPECT_TRUE(boxes.Texts().isEmpty());
}

TEST_F(StampelWindow, AFailedMenuBuildShowsTheWindowAgainOrEnds)
{
    Write(QStringLiteral("p.bas"), "PRINT 1");
    Write(QStringLiteral("bad.bas"), "#INCLUDE x");
    // A folder already holding the target's name keeps the executable from being written, whatever
    // the user's rights.
    QDir().mkdir(QStringLiteral("p.exe"));
    const struct { const char* path; bool shownAgain; int status; } cases[] = {
        {"p.txt", true, -1},    // not a source
        {"p.bas", true, -1},    // the target cannot be written
        {"bad.bas", false, 1},  // the source cannot be expanded
        {"none.bas", false, 1}, // the source cannot be opened
    };
    for (const auto& c : cases) {
        auto f = Form(QString::fromUtf8(c.path));
        f->FormCreate({});
        f->StandAloneexe1->trigger();
        // Some failures leave the user able to choose again, so the window returns and the status
        // stays -1. The others end the builder with status 1 and no window.
        EXPECT_EQ(f->isVisible(), c.shownAgain) << c.path;
        EXPECT_EQ(f->ExitStatus, c.status) << c.path;
    }
}

TEST_F(StampelWindow, CommandLineJobsAndTheirStatus)
{
    Write(QStringLiteral("p.bas"), "PRINT 1");
    // Status 0 is a finished job, 1 a job that started and failed, 2 arguments that were refused.
    // Four arguments are refused without a box. "-K 0" gets as far as the missing keyword data,
    // whereas "-K 3" is already a bad option.
    const struct { QStringList args; int status; QStringList boxes; } cases[] = {
        {{"-E", "p.bas"}, 0, {}},
        {{"-A", "p.bas"}, 0, {}},
        {{"-E", "none.bas"}, 1, {"Impossible d'ouvrir le fichier \"none.bas\""}},
        {{"-X"}, 2, {"Bad option"}},
        {{"-E", "p.txt"}, 2, {"Bad parameters"}},
        {{"-K", "3", "PRINT"}, 2, {"Bad option"}},
        {{"a", "b", "c", "d"}, 2, {}},
        // This builder carries no keyword reference.
        {{"-L"}, 1, {"Impossible to use KEYWORDS"}},
        {{"-K", "0", "PRINT"}, 1, {"Impossible to use KEYWORDS"}},
    };
    for (const auto& c : cases) {
        boxes.boxes.clear();
        TForm5 f(own);
        f.FormCreate(c.args);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.ExitStatus, c.status) << c.args.join(' ').toStdString();
        EXPECT_EQ(boxes.Texts(), c.boxes) << c.args.join(' ').toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("p.exe")));
}

TEST_F(StampelWindow, TheOpenDialogListsSourcesInAnyCase)
{
    QDir().mkdir(QStringLiteral("src"));
    for (const char* name : {"Game.BAS", "prog.bas", "Other.Bas", "notes.txt", "prog.basic"})
        Write(QStringLiteral("src/") + QString::fromUtf8(name), "PRINT 1");
    QFileDialog dialog(nullptr, QString(), dir.filePath(QStringLiteral("src")));
    ConfigureOpenDialog(dialog, QStringLiteral("Source Files|*.bas"));
    EXPECT_EQ(dialog.nameFilters(), QStringList{"Source Files (*.bas)"});
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QString folder = dir.filePath(QStringLiteral("src"));
    QStringList listed;
    // The model reads the folder in a thread of its own.
    for (int i = 0; i < 200 && listed.size() < 3; ++i) {
        // The model's results arrive through the event loop, so a plain sleep would never show
        // them. Up to 200 rounds of 25 ms give the folder about five seconds.
        QEventLoop wait;
        QTimer::singleShot(25, &wait, &QEventLoop::quit);
        wait.exec();
        // Each round reads the rows afresh; without the clear, names seen twice would count
        // towards the three awaited.
        listed.clear();
        const QModelIndex parent = model->index(folder);
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex child = model->index(r, 0, parent);
            // The model can keep a file that fails the name filter as a disabled row, so the
            // enabled flag tells a match, not the row's presence. This is how notes.txt and
            // prog.basic drop out.
            if (model->flags(child) & Qt::ItemIsEnabled)
                listed << model->fileName(child);
        }
    }
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"Game.BAS", "Other.Bas", "prog.bas"}));
}
