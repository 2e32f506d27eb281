/*
 * Runs the builder either as a window with a menu or as a single command-line job. FormCreate
 * picks the way from the arguments; the menu handlers go through MenuBuild, which asks for a
 * source file first. Both ways hand the work to RunBuild or the keyword functions, turn the
 * outcome into an exit status and finish in End, which records it and asks the application to
 * stop.
 */
#include "builder/Form5.h"
#include "builder/CommandLine.h"
#include "builder/KeywordReference.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>

TForm5* Form5 = nullptr;

// The reader is kept by reference and used by later jobs and builds, so it must outlive the form.
TForm5::TForm5(const plat::ResourceReader& own) : own(own)
{
    setWindowTitle(QStringLiteral("STAMPEL"));
    setFont(plat::MakeFont(QStringLiteral("MS Sans Serif"), 8));
    File1 = menuBar()->addMenu(QStringLiteral("File"));
    StandAloneexe1 = File1->addAction(QStringLiteral("Executable (.exe)"));
    BuildApplicationexe1 = File1->addAction(QStringLiteral("Application (.exe)"));
    Help1 = menuBar()->addAction(QStringLiteral("About"));
    connect(StandAloneexe1, &QAction::triggered, this, [this] { plat::Guarded([this] { StandAloneexe1Click(); }); });
    connect(BuildApplicationexe1, &QAction::triggered, this,
            [this] { plat::Guarded([this] { BuildApplicationexe1Click(); }); });
    connect(Help1, &QAction::triggered, this, [this] { plat::Guarded([this] { Help1Click(); }); });
    // Kept as a replaceable function, so a build can be given a path without a dialog being
    // opened.
    OpenDialog1 = [this](const QString& filter) { return RunOpenDialog(this, filter); };
    move(0, 0);
    // The client area is 276 x 48 below the menu.
    resize(276, 48 + menuBar()->sizeHint().height());
}

TForm5::~TForm5()
{
    // The global is cleared just when it points here, so destroying another instance leaves it
    // intact.
    if (Form5 == this)
        Form5 = nullptr;
}

void TForm5::FormCreate(const QStringList& arguments)
{
    const StampelCommand c = ReadCommandLine(arguments);
    if (c.Job == StampelJob::Window) {
        show();
        return;
    }
    hide();
    int status = StatusDone;
    switch (c.Job) {
    case StampelJob::Window:
        break;
    case StampelJob::KeywordList:
        status = ProduceKeywordList(own) ? StatusDone : StatusFailed;
        break;
    case StampelJob::KeywordPage:
        status = ProduceKeywordPage(c.French, c.Keyword, own) ? StatusDone : StatusFailed;
        break;
    case StampelJob::Executable:
    case StampelJob::Application: {
        const EntryPath entry =
            c.Job == StampelJob::Executable ? EntryPath::CommandExecutable : EntryPath::CommandApplication;
        // Any outcome but Done counts as failed here, WindowAgain included, since a command-line
        // run has no window to go back to.
        status = RunBuild(entry, c.SourcePath, own) == BuildOutcome::Done ? StatusDone : StatusFailed;
        break;
    }
    case StampelJob::Refused:
        plat::ShowMessage(c.Message);
        status = StatusRefused;
        break;
    case StampelJob::Nothing:
        status = StatusRefused;
        break;
    }
    End(status);
}

void TForm5::End(int status)
{
    ExitStatus = status;
    plat::RequestTerminate(status);
}

void TForm5::MenuBuild(EntryPath entry)
{
    // An unset function would throw when called, so it is treated like a cancelled dialog: the
    // window stays up and ExitStatus stays -1.
    const QString path = OpenDialog1 ? OpenDialog1(QStringLiteral("Source Files|*.bas")) : QString();
    if (path.isEmpty())
        return;
    hide();
    switch (RunBuild(entry, path, own)) {
    case BuildOutcome::Done:
        End(StatusDone);
        break;
    case BuildOutcome::Failed:
        End(StatusFailed);
        break;
    // The one outcome that does not call End: the form hidden above comes back and another build
    // can be started.
    case BuildOutcome::WindowAgain:
        show();
        break;
    }
}

void TForm5::StandAloneexe1Click()
{
    MenuBuild(EntryPath::MenuExecutable);
}

void TForm5::BuildApplicationexe1Click()
{
    MenuBuild(EntryPath::MenuApplication);
}

void TForm5::Help1Click()
{
    plat::ShowMessage(QStringLiteral("Source into Executable\n\rUses TOLVANE 1B2 - February 14, 2026"));
}

void ConfigureOpenDialog(QFileDialog& dialog, const QString& filter)
{
    // "Description|pattern" as the form gives it, "Description (pattern)" for Qt.
    const qsizetype bar = filter.indexOf(QLatin1Char('|'));
    // For "Source Files|*.bas" the bar is at 12, which gives "Source Files (*.bas)"; a filter
    // without a bar is passed on unchanged.
    dialog.setNameFilter(bar < 0 ? filter
                                 : filter.left(bar) + QStringLiteral(" (") + filter.mid(bar + 1) + QLatin1Char(')'));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Game.BAS is listed as well as game.bas.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
}

QString RunOpenDialog(QWidget* parent, const QString& filter)
{
    QFileDialog dialog(parent, QString(), QDir::currentPath());
    ConfigureOpenDialog(dialog, filter);
    // On cancel the current folder is left as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog.selectedFiles().first();
    // Includes and media of a menu build come from the chosen file's folder.
    QDir::setCurrent(QFileInfo(chosen).absolutePath());
    return chosen;
}
