#include "platform/spreadsheet/CalcClient.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/RtlErrors.h"
#include "platform/spreadsheet/CalcProtocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace plat {

namespace {

constexpr int kStartMs = 90000;   // the helper retries its connection for 60 s
constexpr int kCallMs = 30000;    // one call
constexpr int kQuitMs = 10000;    // Quit, then the instance is ended by force

std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }
QString qs(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

bool headless()
{
    const QString p = QGuiApplication::platformName();
    return p.startsWith(QLatin1String("offscreen")) || p.startsWith(QLatin1String("minimal")) ||
           qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr;
}

// The file URL of a name as the program gave it: mapped as the file
// commands map names, relative to the current folder.
QString fileUrl(const QString& name)
{
    const QString path = MapPath(name);
    if (path.isEmpty())
        return QString();
    return QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded());
}

// A Value text that reads as a number with the comma in force ("3,5",
// "-1,5E3") is passed on with a point, as the application would read it
// under that separator.
QString valueText(const QString& text, CellProperty property)
{
    if (property != CellProperty::Value || rtl::FormatSettings.DecimalSeparator != QLatin1Char(','))
        return text;
    static const QRegularExpression nombre(QStringLiteral("^\\s*[+-]?(\\d+,\\d*|,\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!nombre.match(text).hasMatch())
        return text;
    QString r = text;
    r.replace(QLatin1Char(','), QLatin1Char('.'));
    return r;
}

class CalcClient : public Spreadsheet {
public:
    explicit CalcClient(const QString& helper)
    {
        process = new QProcess;
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args;
        if (headless())
            args << QStringLiteral("--headless");
        process->start(helper, args);
        if (!process->waitForStarted(kCallMs)) {
            const QString why = process->errorString();
            delete process;
            process = nullptr;
            throw rtl::Exception(QStringLiteral("Cannot start ") + helper + QStringLiteral(": ") + why);
        }
        std::vector<std::string> ready;
        try {
            ready = answer(kStartMs);
        } catch (const rtl::Exception&) {
            end();
            throw;
        }
        // The instance's process group, ended by force with it: never this
        // process's own group, nor "every process" (-1).
        int32_t g = 0;
        if (ready.size() >= 3 && calcproto::Integer(ready[1], g) && g > 1 && pid_t(g) != ::getpgrp())
            group = g;
        if (ready.size() >= 3)
            profile = qs(ready[2]);
    }

    ~CalcClient() override { detach(); }

    void setVisible(bool visible) override { call({"visible", visible ? "1" : "0"}); }

    void quit() override
    {
        try {
            call({"quit"}, kQuitMs);
        } catch (const rtl::Exception&) {
            // An instance that does not end in time is ended by force.
        }
        end();
    }

    void workbooksAdd() override { call({"add"}); }

    void workbooksOpen(const QString& name) override
    {
        const QString url = fileUrl(name);
        const QString quoted = QLatin1Char('"') + name + QStringLiteral("\": ");
        if (url.isEmpty())
            throw rtl::Exception(quoted + QStringLiteral("the file does not exist"));
        try {
            call({"open", utf8(url)});
        } catch (const rtl::Exception& e) {
            throw rtl::Exception(quoted + e.Message());
        }
    }

    void workbooksClose() override { call({"close"}); }

    void selectSheet(int32_t w, int32_t s) override
    {
        call({"select", std::to_string(w), std::to_string(s)});
    }

    CellValue readValue(const CellRef& c) override
    {
        const std::vector<std::string> a = call(request("get", c, CellProperty::Value));
        CellValue v;
        if (a.size() < 3 || a[1] == calcproto::kEmpty)
            return v;
        if (a[1] == calcproto::kNumber) {
            // Read with a point whatever the locale of this process.
            if (!calcproto::Number(a[2], v.number))
                throw rtl::Exception(QStringLiteral("The spreadsheet helper gave a malformed answer"));
            v.kind = CellValue::Kind::Number;
        } else {
            v.kind = CellValue::Kind::Text;
            v.text = qs(a[2]);
        }
        return v;
    }

    QString readFormula(const CellRef& c) override
    {
        const std::vector<std::string> a = call(request("get", c, CellProperty::Formula));
        return a.size() >= 3 ? qs(a[2]) : QString();
    }

    void write(const CellRef& c, CellProperty property, const QString& text) override
    {
        std::vector<std::string> r = request("set", c, property);
        r.push_back(utf8(valueText(text, property)));
        call(r);
    }

    bool saveAs(int32_t w, const QString& name) override
    {
        const QString url = fileUrl(name);
        if (url.isEmpty())
            return false;
        const std::vector<std::string> a = call({"save", std::to_string(w), utf8(url)});
        return a.size() >= 2 && a[1] == "saved";
    }

private:
    static std::vector<std::string> request(const char* verb, const CellRef& c, CellProperty property)
    {
        std::vector<std::string> r = {verb, std::to_string(c.workbook), std::to_string(c.sheet),
                                      property == CellProperty::Value ? "value" : "formula"};
        if (c.byCells) {
            r.insert(r.end(), {"cells", std::to_string(c.row), std::to_string(c.column)});
        } else {
            r.insert(r.end(), {"range", utf8(c.address)});
        }
        return r;
    }

    // One request and its answer; an "error" answer throws its message.
    std::vector<std::string> call(const std::vector<std::string>& fields, int ms = kCallMs)
    {
        if (!process || process->state() != QProcess::Running)
            throw rtl::Exception(QStringLiteral("The spreadsheet application has ended"));
        const std::string line = calcproto::Line(fields);
        process->write(line.data(), qint64(line.size()));
        process->waitForBytesWritten(ms);
        return answer(ms);
    }

    // Waits for one line, processing no events; past the time, or when the
    // helper ends, the instance is ended and the call fails.
    std::vector<std::string> answer(int ms)
    {
        QDeadlineTimer deadline(ms);
        for (;;) {
            const qsizetype eol = buffer.indexOf('\n');
            if (eol >= 0) {
                const QByteArray line = buffer.left(eol);
                buffer.remove(0, eol + 1);
                std::vector<std::string> fields;
                if (!calcproto::Split(std::string_view(line.constData(), size_t(line.size())), fields))
                    throw rtl::Exception(QStringLiteral("The spreadsheet helper gave a malformed answer"));
                if (fields[0] == calcproto::kOk)
                    return fields;
                throw rtl::Exception(fields.size() > 1 ? qs(fields[1]) : QStringLiteral("Spreadsheet failure"));
            }
            if (process->state() != QProcess::Running && process->bytesAvailable() == 0) {
                end();
                throw rtl::Exception(QStringLiteral("The spreadsheet application has ended"));
            }
            if (deadline.hasExpired()) {
                end();
                throw rtl::Exception(QStringLiteral("The spreadsheet application does not answer"));
            }
            if (process->bytesAvailable() == 0)
                process->waitForReadyRead(int(std::max<qint64>(1, std::min<qint64>(deadline.remainingTime(), 1000))));
            buffer += process->readAll();
        }
    }

    // Ends the helper and its instance: its input closed, a moment to end
    // by itself, then by force, the instance's process group too.
    void end()
    {
        if (!process)
            return;
        process->closeWriteChannel();
        bool forced = false;
        if (process->state() != QProcess::NotRunning && !process->waitForFinished(3000)) {
            forced = true;
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(2000);
        }
        if (forced || process->exitStatus() == QProcess::CrashExit) {
            if (group > 0)
                ::kill(-pid_t(group), SIGKILL);
            if (!profile.isEmpty() && QFileInfo(profile).fileName().startsWith(QLatin1String("tolvane-calc-")))
                QDir(profile).removeRecursively();
        }
        delete process;
        process = nullptr;
    }

    // Lets the helper go: its input closed, it ends a headless instance and
    // leaves a visible one to the user. The process object is not destroyed
    // while the helper runs (that would kill it).
    void detach()
    {
        if (!process)
            return;
        process->closeWriteChannel();
        if (process->state() == QProcess::NotRunning) {
            delete process;
        } else {
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        }
        process = nullptr;
    }

    QProcess* process = nullptr;
    QByteArray buffer;
    int group = 0;
    QString profile;
};

} // namespace

QString CalcHelperPath()
{
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString& p : {dir + QStringLiteral("/tolvane-calc"), dir + QStringLiteral("/../lib/tolvane/tolvane-calc")})
        if (QFileInfo(p).isExecutable())
            return QFileInfo(p).absoluteFilePath();
    return QStandardPaths::findExecutable(QStringLiteral("tolvane-calc"));
}

std::unique_ptr<Spreadsheet> StartCalc()
{
    const QString helper = CalcHelperPath();
    if (helper.isEmpty())
        throw rtl::Exception(QStringLiteral("The spreadsheet helper tolvane-calc is not installed"));
    return std::make_unique<CalcClient>(helper);
}

} // namespace plat
