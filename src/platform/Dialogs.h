// Message boxes. Without a screen (TOLVANE_DIALOGS=log:<file>[;answers=...])
// a box is not shown: its text is appended to the file as one line and it
// answers as its first button, or with the next scripted answer for a box
// that asks a question.
#pragma once
#include <QString>
#include <QStringList>
#include <memory>

namespace plat {

enum class DlgType { Warning, Error, Information, Confirmation, Custom };

// Buttons of a box, combinable.
enum DlgButtons : unsigned {
    mbYes = 1u << 0, mbNo = 1u << 1, mbOK = 1u << 2, mbCancel = 1u << 3,
    mbAbort = 1u << 4, mbRetry = 1u << 5, mbIgnore = 1u << 6,
};

// What a box answers.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                   mrIgnore = 5, mrYes = 6, mrNo = 7 };

// Shows a box with the given buttons and returns the button pressed.
int MessageDlg(const QString& text, DlgType type, unsigned buttons, const QString& caption = QString());
// An information box with OK.
void ShowMessage(const QString& text);
// A question with Yes and No; true for Yes.
bool AskYesNo(const QString& text, const QString& caption = QString());

// An input box: caption as its title, prompt above a one-line edit field
// that holds def, a button to confirm and one to cancel. Confirmed: true,
// text := what the field holds. Cancelled: false, text := def.
bool InputQuery(const QString& caption, const QString& prompt, const QString& def, QString& text);

// A file dialog as the program set it up.
struct FileDialogSpec {
    QString keyword;     // the kind's keyword, logged ("OPEN_DIALOG")
    bool save = false;   // a save dialog (it does not ask before overwriting)
    QString filter;      // the platform's text: "Text (*.txt)|*.txt;*.log|All (*.*)|*.*"
    int filterIndex = 1; // the filter shown first, from 1
    QString fileName;    // the file proposed
    QString initialDir;
    QString defaultExt;  // added to a name typed without one
    QString title;
};
// Shows a modal file dialog. True when the user chose a file: chosen is its
// absolute path.
bool FileDialog(const FileDialogSpec& spec, QString& chosen);
// The platform's filter text as the name filters of a Qt file dialog: one
// per pair of description and patterns; "*.*" matches every file.
QStringList FileDialogFilters(const QString& filter);

// Where boxes go. The default backend shows Qt message boxes, or follows
// TOLVANE_DIALOGS; tests install a recording backend.
class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    virtual int Show(const QString& text, DlgType type, unsigned buttons, const QString& caption) = 0;
    // An input box (InputQuery); a backend without one confirms the default.
    virtual bool Input(const QString& caption, const QString& prompt, const QString& def, QString& text);
    // A file dialog (FileDialog); a backend without one cancels.
    virtual bool File(const FileDialogSpec& spec, QString& chosen);
};
// Installs a backend (not owned); nullptr restores the default.
void SetDialogBackend(DialogBackend* backend);

// The backend that a TOLVANE_DIALOGS value selects ("log:<file>[;answers=
// yes,no,...]"), or the Qt backend for any other value.
std::unique_ptr<DialogBackend> MakeDialogBackend(const QString& spec);

// The log line of a box's text: CR as \r, LF as \n, backslash as \\.
QString DialogLogLine(const QString& text);

} // namespace plat
