// tolvane-send: stands in for the editor. It registers the window "TOLVANE
// EDITOR" on the window bus, starts an interpreter (or takes a running one by
// its pid), waits for the interpreter's window, sends it a source file as
// copy data, prints the text of every registered message it receives, one per
// line, and exits with the interpreter's exit status.
#include "platform/Dialogs.h"
#include "platform/Encoding.h"
#include "platform/RuntimeDirectory.h"
#include "platform/WindowBus.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Exit statuses of the client itself.
constexpr int ExitFailure = 1, ExitUsage = 2, ExitTimeLimit = 124, ExitCannotStart = 127;

// Filled by parse() and then copied into the Client. The delays are in milliseconds, and -1 in
// closeAfter or timeLimit means that the option was not given.
struct Options {
    QString source, second;
    QStringList interpreter; // program and its arguments
    // 0: the client starts the interpreter itself; this also decides how its end is noticed and
    // whether a signal stops it.
    qint64 pid = 0;
    QString caption; // empty: find the window by the interpreter's pid
    uint64_t dwData = 40;
    QString encoding = QStringLiteral("auto");
    bool bom = false;
    int secondDelay = 1000, postDelay = 500, closeAfter = -1, timeLimit = -1, windowWait = 10000;
    QList<QPair<qint64, qint64>> posts;
};

void fail(const QString& message)
{
    std::fprintf(stderr, "tolvane-send: %s\n", qPrintable(message));
}

// The marks of UTF-8, UTF-16 little-endian and UTF-16 big-endian, in that order.
bool hasByteOrderMark(const QByteArray& bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// Valid UTF-8 with at least one character outside ASCII (plain ASCII reads
// the same in every encoding the interpreter knows).
bool isUtf8BeyondAscii(const QByteArray& bytes)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative and pass as
    // ASCII. An empty file counts as ASCII too.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
        return false;
    // The decoder's call only prepares the conversion. Building the QString runs it, and
    // hasError() means something only after that.
    QStringDecoder decoder(QStringConverter::Utf8);
    (void)QString(decoder(bytes));
    return !decoder.hasError();
}

// The file's text for the interpreter. By default (auto) a file without a
// byte-order mark that is valid UTF-8 goes as UTF-8 with a mark, as a Linux
// text file is written; any other file goes as it is (a Windows-1252 one
// is read as such, plain ASCII is unchanged). raw sends the bytes as they are; the other encodings
// re-encode the text (a file without a mark is read as UTF-8 for that).
bool loadSource(const QString& path, const Options& o, QByteArray& out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        fail(path + QStringLiteral(": ") + f.errorString());
        return false;
    }
    QByteArray bytes = f.readAll();
    if (o.encoding == QLatin1String("auto")) {
        // The bytes C3 A9 are valid UTF-8 and go out as EF BB BF C3 A9; a lone E9 is not valid
        // UTF-8 and goes out unchanged.
        if (!hasByteOrderMark(bytes) && isUtf8BeyondAscii(bytes))
            bytes.prepend("\xEF\xBB\xBF");
    } else if (o.encoding != QLatin1String("raw")) {
        // A mark in the file decides how it is read, whatever encoding was asked for the output.
        const bool marked = hasByteOrderMark(bytes);
        const QString text = marked ? rtl::DecodeWithBom(bytes) : QString::fromUtf8(bytes);
        struct Form {
            const char* name;
            const char* bom;
            QStringConverter::Encoding enc;
            bool ansi;
        };
        // Must hold each name parse() accepts except auto and raw: bytes is cleared before the
        // search, so a name missing here would send nothing. For ansi the text goes through
        // rtl::EncodeAnsi and the Latin1 entry is not used to encode.
        static const Form forms[] = {
            {"ansi", "", QStringConverter::Latin1, true},
            {"utf8", "", QStringConverter::Utf8, false},
            {"utf8-bom", "\xEF\xBB\xBF", QStringConverter::Utf8, false},
            {"utf16le", "\xFF\xFE", QStringConverter::Utf16LE, false},
            {"utf16be", "\xFE\xFF", QStringConverter::Utf16BE, false},
        };
        bytes.clear();
        for (const Form& form : forms)
            if (o.encoding == QLatin1String(form.name)) {
                // The encoder writes no mark by default, so the mark comes from the table. None of
                // the marks contains a zero byte, which would cut the QByteArray built from it.
                QStringEncoder enc(form.enc);
                bytes = QByteArray(form.bom) + (form.ansi ? rtl::EncodeAnsi(text) : QByteArray(enc(text)));
            }
    }
    // Applies after every encoding, raw included, and does not double a mark already there. Ten
    // bytes of plain ASCII go out as thirteen.
    if (o.bom && !bytes.startsWith("\xEF\xBB\xBF"))
        bytes.prepend("\xEF\xBB\xBF");
    out = bytes;
    return true;
}

bool parse(const QStringList& args, Options& o)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Sends SOURCE to a Tolvane interpreter as the editor does and prints its reports.\n"
        "Starts INTERPRETER with its arguments, or talks to the running one given by --pid.\n"
        "Exit status: the interpreter's; 124 when the time limit stopped it; 1 when the\n"
        "client failed; 127 when the interpreter could not be started."));
    p.addHelpOption();
    // The client's own options must come before SOURCE. Whatever follows it, even with a leading
    // dash, is left for the interpreter's command line.
    p.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption pid({"p", "pid"}, "Use the running interpreter with this process id.", "pid");
    const QCommandLineOption window({"w", "window"}, "Find the interpreter's window by this caption instead of by its process.", "caption");
    const QCommandLineOption dwData({"d", "dwdata"}, "dwData of the copy data (default 40).", "n");
    const QCommandLineOption encoding({"e", "encoding"}, "How to send the file: auto (default: valid UTF-8 without a byte-order mark gets one, anything else goes as it is), raw (as it is), or re-encoded: ansi, utf8, utf8-bom, utf16le, utf16be (UTF-16 with its byte-order mark).", "encoding");
    const QCommandLineOption bom("bom", "Put a UTF-8 byte-order mark before the bytes sent.");
    const QCommandLineOption second("second", "Send a second file later, in the same way.", "file");
    const QCommandLineOption secondDelay("second-delay", "Milliseconds after the first file to send the second (default 1000).", "ms");
    const QCommandLineOption post("post", "Post the user event 4024 with these parameters (repeatable).", "wparam,lparam");
    const QCommandLineOption postDelay("post-delay", "Milliseconds after the first file to post (default 500).", "ms");
    const QCommandLineOption closeAfter("close-after", "Ask the interpreter's window to close, as its user would, this many milliseconds after the first file.", "ms");
    const QCommandLineOption timeLimit({"t", "time-limit"}, "Stop the interpreter and fail when it has not ended after this many milliseconds.", "ms");
    const QCommandLineOption windowWait("window-wait", "Milliseconds to wait for the interpreter's window (default 10000).", "ms");
    p.addOptions({pid, window, dwData, encoding, bom, second, secondDelay, post, postDelay, closeAfter,
                  timeLimit, windowWait});
    p.addPositionalArgument("SOURCE", "The source file to send.");
    p.addPositionalArgument("INTERPRETER", "The interpreter to start, with its arguments.", "[INTERPRETER [ARG...]]");
    // parse() rather than process(), which would end the program by itself on an error. The help
    // option therefore has to be handled by hand below.
    if (!p.parse(args)) {
        fail(p.errorText());
        return false;
    }
    if (p.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(p.helpText()), stdout);
        std::exit(0);
    }
    bool ok = true;
    // Leaves the default when the option is absent. An error only clears ok, so one run reports
    // all the bad options before parse() returns false.
    auto number = [&](const QCommandLineOption& opt, auto& field) {
        if (!p.isSet(opt))
            return;
        bool good;
        const qint64 v = p.value(opt).toLongLong(&good);
        if (!good || v < 0) {
            fail(QStringLiteral("--%1 needs a number").arg(opt.names().last()));
            ok = false;
        }
        // field is a reference, so its own decltype would be one too; adding 0 gives the plain
        // value type to convert to.
        field = decltype(field + 0)(v);
    };
    number(pid, o.pid);
    number(dwData, o.dwData);
    number(secondDelay, o.secondDelay);
    number(postDelay, o.postDelay);
    number(closeAfter, o.closeAfter);
    number(timeLimit, o.timeLimit);
    number(windowWait, o.windowWait);
    o.caption = p.value(window);
    o.bom = p.isSet(bom);
    o.second = p.value(second);
    if (p.isSet(encoding)) {
        o.encoding = p.value(encoding);
        static const QStringList known = {"auto", "raw", "ansi", "utf8", "utf8-bom", "utf16le", "utf16be"};
        if (!known.contains(o.encoding)) {
            fail(QStringLiteral("unknown encoding ") + o.encoding);
            ok = false;
        }
    }
    for (const QString& v : p.values(post)) {
        // "4,-5" gives the pair (4, -5); negative numbers are allowed here. "4" leaves both flags
        // false, and "4,x" leaves b false, so both are refused.
        const QStringList two = v.split(QLatin1Char(','));
        bool a = false, b = false;
        if (two.size() == 2)
            o.posts.append({two[0].trimmed().toLongLong(&a), two[1].trimmed().toLongLong(&b)});
        if (!a || !b) {
            fail(QStringLiteral("--post needs two numbers: wparam,lparam"));
            ok = false;
        }
    }
    const QStringList rest = p.positionalArguments();
    // Exactly one of the two must be given. SOURCE alone without a pid makes both sides true and
    // is refused; SOURCE with an interpreter and a pid makes both false and is refused as well. A
    // pid of 0 counts as not given.
    if (rest.isEmpty() || (rest.size() == 1) == (o.pid == 0)) {
        fail(QStringLiteral("give a source file and either an interpreter to start or --pid"));
        ok = false;
    } else {
        o.source = rest[0];
        o.interpreter = rest.mid(1);
    }
    return ok;
}

// One run of the client.
class Client : public QObject {
public:
    // The member is a copy, which the timers' lambdas still read long after Start() has returned.
    explicit Client(const Options& o) : o(o) {}

    // Returns false when the client cannot start; status is then the exit status.
    bool Start(int& status)
    {
        // Both files are loaded before anything is started, so an unreadable second file does not
        // leave an interpreter running.
        if (!loadSource(o.source, o, first) || (!o.second.isEmpty() && !loadSource(o.second, o, secondBytes))) {
            status = ExitUsage;
            return false;
        }
        // Set before the window is registered, so that no message can arrive without a handler.
        // The flush lets a reader at the other end of a pipe see each line at once.
        editor.OnRegisteredMessage([](uint32_t, const QString&, const QString& text) {
            std::fputs(plat::DialogLogLine(text).toUtf8().constData(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
            return int64_t(0);
        });
        // Registered before the interpreter starts, which can thus find the editor's window from
        // its first moment.
        if (!editor.Register(QStringLiteral("TOLVANE EDITOR"))) {
            fail(editor.ErrorString());
            status = ExitFailure;
            return false;
        }
        if (o.pid == 0) {
            // The interpreter ends with its client, however the client ends.
            const pid_t client = ::getpid();
            // Runs in the child between fork and exec, where only async-signal-safe calls are
            // allowed. The death signal set here stays in force across the exec of an ordinary
            // program.
            process.setChildProcessModifier([client] {
                ::prctl(PR_SET_PDEATHSIG, SIGTERM);
                // If the client ended before prctl took effect, no signal would ever come. The
                // parent has then changed, and the child leaves by itself.
                if (::getppid() != client)
                    ::_exit(ExitCannotStart);
            });
            process.setProcessChannelMode(QProcess::ForwardedChannels);
            process.setInputChannelMode(QProcess::ForwardedInputChannel);
            // Connected before start(), so that even a very short run is noticed. A crash is
            // reported as shells do it: signal 11 gives 139.
            QObject::connect(&process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus st) {
                finish(st == QProcess::CrashExit ? 128 + code : code);
            });
            process.start(o.interpreter[0], o.interpreter.mid(1));
            if (!process.waitForStarted(-1)) {
                fail(o.interpreter[0] + QStringLiteral(": ") + process.errorString());
                status = ExitCannotStart;
                return false;
            }
            // Kept in a member because processId() returns 0 once the process has ended, and
            // stopInterpreter() needs the number after that.
            pid = process.processId();
        } else {
            pid = o.pid;
            // Signal 0 delivers nothing; it only asks whether the process exists and may be
            // signalled.
            if (::kill(pid_t(pid), 0) != 0) {
                fail(QStringLiteral("no process %1").arg(pid));
                status = ExitFailure;
                return false;
            }
            // Not our child: its end shows as its disappearance.
            QObject::connect(&watch, &QTimer::timeout, this, [this] {
                // Only ESRCH means that it is gone; another error, such as a lack of permission,
                // leaves it counted as running. The exit status of a process that is not a child
                // cannot be read, hence 0.
                if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
                    finish(0);
            });
            watch.start(50);
        }
        // Counted from here, so the wait for the window is included.
        if (o.timeLimit >= 0)
            QTimer::singleShot(o.timeLimit, this, [this] {
                fail(QStringLiteral("time limit reached; interpreter stopped"));
                // Before stopInterpreter(), whose termination makes the process report its own
                // end: the first status given to finish() stays, so the result is 124 and not 143.
                finish(ExitTimeLimit);
                stopInterpreter();
            });
        // Looks every 20 ms, starting once the event loop runs; waited measures the time against
        // windowWait.
        QObject::connect(&look, &QTimer::timeout, this, [this] { lookForWindow(); });
        look.start(20);
        waited.start();
        return true;
    }

    // A termination signal: the interpreter the client started goes with it.
    void Stop(int sig)
    {
        finish(128 + sig); // the status says the client was stopped, whatever the interpreter says
        // An interpreter given by --pid is left running here, whereas the time limit stops it too.
        if (o.pid == 0)
            stopInterpreter();
    }

private:
    void lookForWindow()
    {
        // With a caption, the window may belong to a process other than pid.
        if (o.caption.isEmpty()) {
            const QList<plat::WindowHandle> ws = plat::FindWindowsOfProcess(pid);
            if (!ws.isEmpty())
                target = ws.first();
        } else {
            target = plat::FindWindow(o.caption);
        }
        if (target.IsNull()) {
            // Checked only after a failed look, so a window found late is still used. With a wait
            // of 0, one look is made before giving up.
            if (waited.elapsed() > o.windowWait) {
                look.stop();
                fail(QStringLiteral("the interpreter's window did not appear"));
                finish(ExitFailure);
                stopInterpreter();
            }
            return;
        }
        // The timer repeats: without this, the next look would find the window again and send the
        // source a second time.
        look.stop();
        if (!plat::SendCopyData(target, o.dwData, first).delivered) {
            fail(QStringLiteral("the source could not be sent"));
            finish(ExitFailure);
            stopInterpreter();
            return;
        }
        // This delay and the two below all count from the delivery of the first file, not from
        // each other.
        if (!o.second.isEmpty())
            QTimer::singleShot(o.secondDelay, this, [this] { plat::SendCopyData(target, o.dwData, secondBytes); });
        if (!o.posts.isEmpty())
            QTimer::singleShot(o.postDelay, this, [this] {
                for (const auto& [w, l] : o.posts)
                    plat::PostMessage(target, plat::WM_USER + 3000, uint64_t(w), int64_t(l));
            });
        // 0 is a valid delay and asks for the close as soon as the event loop is reached again.
        if (o.closeAfter >= 0)
            QTimer::singleShot(o.closeAfter, this, [this] { plat::PostMessage(target, plat::WM_CLOSE, 0, 0); });
    }

    // Blocks for up to two seconds with a started interpreter: one after the polite request, one
    // after the kill. The waits can emit finished and so call finish(), which is why callers give
    // their own status first.
    void stopInterpreter()
    {
        if (o.pid == 0) {
            if (process.state() == QProcess::NotRunning)
                return;
            process.terminate();
            if (!process.waitForFinished(1000)) {
                process.kill();
                process.waitForFinished(1000);
            }
            // Should it have gone without removing its windows (killed),
            // looking for them removes the records that nobody serves.
            (void)plat::FindWindowsOfProcess(pid);
        } else {
            ::kill(pid_t(pid), SIGTERM);
        }
    }

    // The first status wins; later calls are ignored. exit() only asks the event loop to end, so a
    // caller can still stop the interpreter after it.
    void finish(int status)
    {
        if (finished)
            return;
        finished = true;
        QCoreApplication::exit(status);
    }

    Options o;
    QByteArray first, secondBytes;
    plat::BusWindow editor;
    plat::WindowHandle target;
    QProcess process;
    QTimer look, watch;
    QElapsedTimer waited;
    // The interpreter's process id in both modes, whereas o.pid is 0 when the client started it.
    qint64 pid = 0;
    bool finished = false;
};

// Termination signals arrive through a pipe, so that the event loop can
// stop the interpreter before the client ends.
int signalPipe[2] = {-1, -1};

// Restricted to write(), which is allowed in a signal handler. errno is put back because the
// interrupted code may be about to read it.
extern "C" void onTerminationSignal(int sig)
{
    const int saved = errno;
    const char c = char(sig);
    (void)!::write(signalPipe[1], &c, 1);
    errno = saved;
}

void catchTerminationSignals(Client& client)
{
    // Close-on-exec keeps the pipe out of the interpreter, and non-blocking keeps the handler from
    // hanging on a full pipe. Without a pipe the signals keep their default action, and the death
    // signal set in the child still ends a started interpreter.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(qintptr(signalPipe[0]), QSocketNotifier::Read, &client);
    QObject::connect(notifier, &QSocketNotifier::activated, &client, [&client] {
        char c = 0;
        // One signal per activation; the notifier fires again while bytes are left.
        if (::read(signalPipe[0], &c, 1) == 1)
            client.Stop(int(c));
    });
    struct sigaction sa{};
    // Installed last, when the pipe and its reader exist. SA_RESTART resumes many system calls
    // that a signal interrupts.
    sa.sa_handler = onTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    plat::PrepareRuntimeDirectory();
    QCoreApplication app(argc, argv);
    Options o;
    if (!parse(app.arguments(), o))
        return ExitUsage;
    Client client(o);
    // Before Start(), so that no interpreter runs without the handlers. A signal that comes during
    // Start() waits in the pipe until exec() runs.
    catchTerminationSignals(client);
    int status = 0;
    if (!client.Start(status))
        return status;
    return app.exec();
}
