// The builder's window: a small form whose menu builds a stand-alone
// executable from a source chosen in an open dialog. With arguments it does
// one job from its command line instead, without being shown, and ends.
#pragma once
#include "builder/BuildSequence.h"
#include <QMainWindow>
#include <QStringList>
#include <functional>

class QAction;
class QFileDialog;
class QMenu;
namespace plat { class ResourceReader; }

// No signals or slots of its own: the menu connects to lambdas, and the
// class needs no meta-object.
class TForm5 : public QMainWindow {
public:
    // own: the builder's resources (its own executable's, a fixture in tests).
    explicit TForm5(const plat::ResourceReader& own);
    ~TForm5() override;

    // The command-line dispatcher. Without arguments the window is shown;
    // with them the job runs and the application is asked to end with its
    // exit status.
    void FormCreate(const QStringList& arguments);

    // The menu's handlers.
    void StandAloneexe1Click();
    void BuildApplicationexe1Click();
    void Help1Click();

    // The open dialog: given its filter ("Source Files|*.bas"), the chosen
    // file, or empty when cancelled. The default one lists .bas files in any
    // case and makes the chosen file's folder current.
    std::function<QString(const QString& filter)> OpenDialog1;

    // The status the builder ends with once a job or a menu build ended it;
    // -1 while it runs on.
    int ExitStatus = -1;

    QMenu* File1 = nullptr;
    QAction* StandAloneexe1 = nullptr;
    QAction* BuildApplicationexe1 = nullptr;
    QAction* Help1 = nullptr;

private:
    void MenuBuild(EntryPath entry);
    void End(int status);
    const plat::ResourceReader& own;
};

// The builder's single form.
extern TForm5* Form5;

// The default open dialog of the form, and its settings.
QString RunOpenDialog(QWidget* parent, const QString& filter);
void ConfigureOpenDialog(QFileDialog& dialog, const QString& filter);
