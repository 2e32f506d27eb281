/*
 * Passes each request for a box to one backend: the installed one if there is one, else a default
 * chosen from TOLVANE_DIALOGS at the first need. One backend runs Qt dialogs, the other appends a
 * line to a file and takes its answers in order from a list. Both must give the same results and
 * leave the same things in the output strings, because callers cannot tell which one answered. The
 * installed pointer and the place in the list have no lock, so calls belong on one thread.
 */
#include "platform/Dialogs.h"
#include <QApplication>
#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

#include <algorithm>

namespace plat {

namespace {

// The first button of a box: the affirmative one (Yes, OK, Abort, Retry),
// Cancel last.
int firstButton(unsigned buttons)
{
    // The order of the rows is the priority, not the order of the bits: mbYes | mbNo | mbCancel
    // gives mrYes, mbNo | mbCancel gives mrNo.
    static const struct { unsigned button; int result; } order[] = {
        {mbYes, mrYes}, {mbOK, mrOk}, {mbAbort, mrAbort}, {mbRetry, mrRetry},
        {mbIgnore, mrIgnore}, {mbNo, mrNo}, {mbCancel, mrCancel},
    };
    for (const auto& o : order)
        if (buttons & o.button)
            return o.result;
    return mrOk;
}

// A known word gives its result without a look at the buttons of the box; they matter only for an
// unknown word, which answers as the first button. Words are not trimmed, so " no" with a space is
// unknown.
int answerResult(const QString& word, unsigned buttons)
{
    static const struct { const char* word; int result; } words[] = {
        {"yes", mrYes}, {"no", mrNo}, {"ok", mrOk}, {"cancel", mrCancel},
        {"abort", mrAbort}, {"retry", mrRetry}, {"ignore", mrIgnore},
    };
    for (const auto& w : words)
        if (word.compare(QLatin1String(w.word), Qt::CaseInsensitive) == 0)
            return w.result;
    return firstButton(buttons);
}

// Boxes written to a log file, answered from a script.
class LogBackend : public DialogBackend {
public:
    LogBackend(const QString& file, const QStringList& answers) : file(file), answers(answers) {}
    int Show(const QString& text, DlgType, unsigned buttons, const QString&) override
    {
        // Opened and closed for each box, so its line is written out before the answer is
        // returned. If the file cannot be opened the line is dropped and the box still answers.
        QFile f(file);
        if (f.open(QIODevice::Append | QIODevice::WriteOnly)) {
            f.write(DialogLogLine(text).toUtf8());
            f.write("\n");
        }
        // A box with OK alone takes no answer from the script. With answers "no,yes", a
        // ShowMessage followed by AskYesNo leaves "no" for the question.
        const bool asks = (buttons & ~unsigned(mbOK)) != 0;
        if (asks && next < answers.size())
            return answerResult(answers[next++], buttons);
        return firstButton(buttons);
    }
    // The prompt is logged; "cancel" or "no" cancels, "text:T" answers T,
    // anything else or no answer left confirms the default.
    bool Input(const QString&, const QString& prompt, const QString& def, QString& text) override
    {
        QFile f(file);
        if (f.open(QIODevice::Append | QIODevice::WriteOnly)) {
            f.write(DialogLogLine(prompt).toUtf8());
            f.write("\n");
        }
        // Set before any return, so that a cancelled box also hands back the default, as
        // InputQuery promises.
        text = def;
        if (next >= answers.size())
            return true;
        const QString& a = answers[next++];
        if (a.compare(QLatin1String("cancel"), Qt::CaseInsensitive) == 0
            || a.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
            return false;
        // The prefix is matched with regard to case, unlike the words above. "text:" with nothing
        // after it answers an empty text, which differs from confirming the default.
        if (a.startsWith(QLatin1String("text:")))
            text = a.mid(5);
        return true;
    }

    // The kind's keyword and the filter are logged; "cancel" or no answer
    // left cancels, any other answer is the file chosen (made absolute
    // against the current folder).
    bool File(const FileDialogSpec& spec, QString& chosen) override
    {
        QFile f(file);
        if (f.open(QIODevice::Append | QIODevice::WriteOnly)) {
            f.write(DialogLogLine(spec.keyword + QStringLiteral(": ") + spec.filter).toUtf8());
            f.write("\n");
        }
        if (next >= answers.size())
            return false;
        const QString& a = answers[next++];
        if (a.compare(QLatin1String("cancel"), Qt::CaseInsensitive) == 0)
            return false;
        chosen = QDir::current().absoluteFilePath(a);
        return true;
    }

private:
    QString file;
    QStringList answers;
    // Index of the next unused answer, shared by Show, Input and File: the script lists answers in
    // the order the boxes come up, whatever their kind.
    int next = 0;
};

// Boxes shown with Qt.
class QtBackend : public DialogBackend {
public:
    int Show(const QString& text, DlgType type, unsigned buttons, const QString& caption) override
    {
        // Read in both directions: from the mask to Qt's buttons before the box is shown, and from
        // the pressed button to the result after it. A new button needs its row here and in the
        // tables of firstButton and answerResult.
        static const struct { unsigned button; QMessageBox::StandardButton qt; int result; } map[] = {
            {mbYes, QMessageBox::Yes, mrYes}, {mbNo, QMessageBox::No, mrNo},
            {mbOK, QMessageBox::Ok, mrOk}, {mbCancel, QMessageBox::Cancel, mrCancel},
            {mbAbort, QMessageBox::Abort, mrAbort}, {mbRetry, QMessageBox::Retry, mrRetry},
            {mbIgnore, QMessageBox::Ignore, mrIgnore},
        };
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        switch (type) {
        case DlgType::Warning: icon = QMessageBox::Warning; break;
        case DlgType::Error: icon = QMessageBox::Critical; break;
        case DlgType::Information: icon = QMessageBox::Information; break;
        case DlgType::Confirmation: icon = QMessageBox::Question; break;
        case DlgType::Custom: break;
        }
        QMessageBox::StandardButtons qtButtons;
        for (const auto& m : map)
            if (buttons & m.button)
                qtButtons |= m.qt;
        // A mask without a known bit still gets a button, and Ok maps to mrOk, the same answer
        // firstButton gives.
        if (!qtButtons)
            qtButtons = QMessageBox::Ok;
        QMessageBox box(icon, caption.isEmpty() ? QApplication::applicationName() : caption, text, qtButtons);
        const int pressed = box.exec();
        for (const auto& m : map)
            if (pressed == m.qt)
                return m.result;
        // A return value that matches no row counts as a cancel.
        return mrCancel;
    }
    bool Input(const QString& caption, const QString& prompt, const QString& def, QString& text) override
    {
        QInputDialog box;
        box.setWindowTitle(caption);
        box.setLabelText(prompt);
        box.setTextValue(def);
        box.setInputMode(QInputDialog::TextInput);
        const bool ok = box.exec() == QDialog::Accepted;
        text = ok ? box.textValue() : def;
        return ok;
    }
    bool File(const FileDialogSpec& spec, QString& chosen) override
    {
        QFileDialog box;
        // Qt wants this option set before other properties of the dialog are changed, so it stays
        // first.
        box.setOption(QFileDialog::DontUseNativeDialog);
        box.setOption(QFileDialog::DontConfirmOverwrite);
        box.setAcceptMode(spec.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // AnyFile also accepts a name that does not exist, even when opening, so a true result
        // does not prove that the file is there.
        box.setFileMode(QFileDialog::AnyFile);
        if (!spec.title.isEmpty())
            box.setWindowTitle(spec.title);
        const QStringList filtres = FileDialogFilters(spec.filter);
        if (!filtres.isEmpty()) {
            box.setNameFilters(filtres);
            // filterIndex counts from 1 and is brought into range: with three filters, 0 selects
            // the first and 9 the third. The test for an empty list must come first, since
            // std::clamp needs its lower limit not above the upper.
            box.selectNameFilter(filtres[std::clamp(spec.filterIndex, 1, int(filtres.size())) - 1]);
        }
        // Patterns ignore case, as the platform's do.
        box.setFilter(box.filter() & ~QDir::CaseSensitive);
        if (!spec.initialDir.isEmpty())
            box.setDirectory(spec.initialDir);
        if (!spec.fileName.isEmpty())
            box.selectFile(spec.fileName);
        if (!spec.defaultExt.isEmpty())
            box.setDefaultSuffix(spec.defaultExt);
        // Every way out without a file leaves chosen untouched.
        if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
            return false;
        chosen = QFileInfo(box.selectedFiles().first()).absoluteFilePath();
        return true;
    }
};

// Not owned: whoever installs a backend keeps it alive until another one, or nullptr, is
// installed.
DialogBackend* installed = nullptr;

DialogBackend& defaultBackend()
{
    // Built once, so a later change of the variable has no effect, and the place in the script
    // survives a time when another backend was installed.
    static const std::unique_ptr<DialogBackend> backend =
        MakeDialogBackend(qEnvironmentVariable("TOLVANE_DIALOGS"));
    return *backend;
}

DialogBackend& backend()
{
    return installed ? *installed : defaultBackend();
}

} // namespace

bool DialogBackend::Input(const QString&, const QString&, const QString& def, QString& text)
{
    text = def;
    return true;
}

bool DialogBackend::File(const FileDialogSpec&, QString&)
{
    return false;
}

std::unique_ptr<DialogBackend> MakeDialogBackend(const QString& spec)
{
    if (!spec.startsWith(QLatin1String("log:")))
        return std::make_unique<QtBackend>();
    QString file = spec.mid(4);
    QStringList answers;
    const qsizetype semi = file.indexOf(QLatin1String(";answers="));
    if (semi >= 0) {
        // ";answers=" has 9 characters. For "log:/tmp/d.txt;answers=yes,no", file starts as
        // "/tmp/d.txt;answers=yes,no" and semi is 10, so the answers come from position 19 and the
        // file is the first 10 characters. The answers must be taken before file is cut. Commas
        // always separate, so an answer cannot contain one, and empty answers are dropped.
        answers = file.mid(semi + 9).split(QLatin1Char(','), Qt::SkipEmptyParts);
        file = file.left(semi);
    }
    return std::make_unique<LogBackend>(file, answers);
}

void SetDialogBackend(DialogBackend* b)
{
    installed = b;
}

// Doubling the backslash keeps the line reversible: a real line feed is logged as \n, a backslash
// followed by the letter n as \\n.
QString DialogLogLine(const QString& text)
{
    QString r;
    r.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('\\'))
            r += QLatin1String("\\\\");
        else if (c == QLatin1Char('\r'))
            r += QLatin1String("\\r");
        else if (c == QLatin1Char('\n'))
            r += QLatin1String("\\n");
        else
            r += c;
    }
    return r;
}

int MessageDlg(const QString& text, DlgType type, unsigned buttons, const QString& caption)
{
    return backend().Show(text, type, buttons, caption);
}

void ShowMessage(const QString& text)
{
    MessageDlg(text, DlgType::Custom, mbOK);
}

bool InputQuery(const QString& caption, const QString& prompt, const QString& def, QString& text)
{
    return backend().Input(caption, prompt, def, text);
}

bool AskYesNo(const QString& text, const QString& caption)
{
    // Any result other than mrYes, a cancel included, counts as no.
    return MessageDlg(text, DlgType::Confirmation, mbYes | mbNo, caption) == mrYes;
}

QStringList FileDialogFilters(const QString& filter)
{
    QStringList r;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Parts go in pairs, and a last description without patterns is dropped. An empty filter
    // splits into one empty part and so gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList motifs;
        for (const QString& m : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString t = m.trimmed();
            motifs << (t == QLatin1String("*.*") ? QStringLiteral("*") : t);
        }
        if (motifs.isEmpty())
            motifs << QStringLiteral("*");
        const QString description = parts[i].trimmed();
        const QString liste = motifs.join(QLatin1Char(' '));
        // Qt reads the patterns from the closing parentheses, so they are added even when the
        // description shows some: "Text (*.txt)|*.txt;*.log" becomes "Text (*.txt) (*.txt *.log)".
        r << (description.isEmpty() ? liste : description) + QStringLiteral(" (") + liste + QLatin1Char(')');
    }
    return r;
}

bool FileDialog(const FileDialogSpec& spec, QString& chosen)
{
    return backend().File(spec, chosen);
}

} // namespace plat
