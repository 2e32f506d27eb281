// tolvane-send against the stand-in interpreter of tests/bus.
#include "BusTestSupport.h"
#include "platform/WindowBus.h"
#include <QDir>
#include <QProcess>
#include <csignal>

using bustest::WaitFor;

namespace {

// Runs the client as a separate process on a private bus, so each test judges it by its exit
// status and printed lines. The client and the interpreter inherit the bus directory through the
// environment.
class SendClient : public bustest::PrivateBus {
protected:
    struct Run {
        // Holds the exit code after a normal end, -2 after a crash, and stays -1 if the client
        // never ended.
        int status = -1;
        QStringList lines;
        QByteArray err;
    };
    // Runs the client on a source text with options; the interpreter is the
    // receiver unless interpreter says otherwise.
    Run Client(const QByteArray& source, QStringList options,
               QStringList interpreter = {QStringLiteral(BUS_TEST_RECEIVER)}, int ms = 20000)
    {
        const QString path = File("prog.bas");
        bustest::WriteBytes(path, source);
        QProcess p;
        // The order is options, source file, then the interpreter with its own arguments. An empty
        // interpreter list leaves the last part out.
        p.start(QStringLiteral(TOLVANE_SEND_TOOL), options << path << interpreter);
        Run r;
        // Waiting through the event loop lets this process also notice the end of other children,
        // which the test by pid relies on.
        if (!p.waitForStarted() || !WaitFor([&] { return p.state() == QProcess::NotRunning; }, ms)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "the client did not end";
            return r;
        }
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        r.lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
        // Splitting "a\n" gives "a" and an empty string, so the last element is dropped; no output
        // at all gives an empty list.
        r.lines.removeLast(); // after the last line end
        r.err = p.readAllStandardError();
        return r;
    }
};

TEST_F(SendClient, SendsTheFilePrintsReportsAndEndsWithTheInterpretersStatus)
{
    const Run r = Client("say hello\nsay 12/(29) Not correct\nexit 4\n", {});
    EXPECT_EQ(r.status, 4) << r.err.constData();
    // The receiver first reports the data number, 40 by default, and the byte count: 10 + 24 + 7 =
    // 41. Plain ASCII gets no byte order mark.
    EXPECT_EQ(r.lines, (QStringList{"copy 40 41", "hello", "12/(29) Not correct"}));
}

TEST_F(SendClient, OtherDwDataIsIgnoredAndTheTimeLimitStopsTheInterpreter)
{
    // The receiver logs data number 41 but does not act on it, so exit 4 never runs and only the
    // limit of 700 ms ends the run, with status 124.
    const Run r = Client("exit 4\n", {"--dwdata", "41", "--time-limit", "700"});
    EXPECT_EQ(r.status, 124);
    EXPECT_EQ(r.lines, QStringList{"copy 41 7"});
    EXPECT_TRUE(r.err.contains("time limit"));
}

TEST_F(SendClient, EncodingsAndByteOrderMark)
{
    // The text has 20 characters in 22 UTF-8 bytes, since each é takes two. A UTF-8 mark makes 25,
    // ANSI gives 20, and UTF-16 gives 2 + 2 * 20 = 42. The first line, "text", makes the receiver
    // echo what it decoded, with bars between lines.
    const QByteArray utf8 = "text\nsay \xC3\xA9t\xC3\xA9\nexit 0\n";
    const struct {
        QStringList options;
        QString said;
        int bytes;
    } cases[] = {
        {{}, QString::fromUtf8("\xC3\xA9t\xC3\xA9"), 25}, // valid UTF-8 gets its mark
        {{"--encoding", "auto"}, QString::fromUtf8("\xC3\xA9t\xC3\xA9"), 25},
        {{"--encoding", "raw"}, QString::fromUtf8("\xC3\x83\xC2\xA9t\xC3\x83\xC2\xA9"), 22}, // read as ANSI
        {{"--bom"}, QString::fromUtf8("\xC3\xA9t\xC3\xA9"), 25},
        {{"--encoding", "utf16le"}, QString::fromUtf8("\xC3\xA9t\xC3\xA9"), 2 + 2 * 20},
        {{"--encoding", "utf16be"}, QString::fromUtf8("\xC3\xA9t\xC3\xA9"), 2 + 2 * 20},
        {{"--encoding", "ansi"}, QString::fromUtf8("\xC3\xA9t\xC3\xA9"), 20},
        {{"--encoding", "utf8-bom"}, QString::fromUtf8("\xC3\xA9t\xC3\xA9"), 25},
    };
    for (const auto& c : cases) {
        const Run r = Client(utf8, c.options);
        EXPECT_EQ(r.status, 0) << qPrintable(c.options.join(' '));
        // Must stop here on a mismatch, since the three lines are indexed below.
        ASSERT_EQ(r.lines.size(), 3) << qPrintable(c.options.join(' '));
        EXPECT_EQ(r.lines[0], QStringLiteral("copy 40 %1").arg(c.bytes)) << qPrintable(c.options.join(' '));
        EXPECT_EQ(r.lines[1], "text=text|say " + c.said + "|exit 0") << qPrintable(c.options.join(' '));
        EXPECT_EQ(r.lines[2], c.said) << qPrintable(c.options.join(' '));
    }
}

TEST_F(SendClient, AWindows1252FileGoesAsItIs)
{
    // Not UTF-8: the interpreter reads it in the ANSI code page.
    const Run r = Client("say \xE9t\xE9\nexit 0\n", {});
    EXPECT_EQ(r.status, 0) << r.err.constData();
    // The count is 8 + 7 = 15 bytes, so neither a mark nor a conversion was added.
    EXPECT_EQ(r.lines, (QStringList{"copy 40 15", QString::fromUtf8("\xC3\xA9t\xC3\xA9")}));
}

TEST_F(SendClient, ATerminationSignalEndsTheInterpreterItStarted)
{
    for (int sig : {SIGTERM, SIGINT}) {
        const QString path = File("prog.bas");
        bustest::WriteBytes(path, "say started\n");
        QProcess p;
        p.start(QStringLiteral(TOLVANE_SEND_TOOL), {path, QStringLiteral(BUS_TEST_RECEIVER)});
        ASSERT_TRUE(p.waitForStarted());
        QByteArray out;
        ASSERT_TRUE(WaitFor([&] {
            // Each read returns only new output, so the pieces are collected until the word is
            // complete.
            out += p.readAllStandardOutput();
            return out.contains("started");
        }, 20000)) << out.constData();
        // The receiver's window is on the bus.
        const QStringList before = QDir(busDir).entryList({"*.sock"}, QDir::System);
        // One socket belongs to the client and one to the interpreter. Sockets are listed only
        // with QDir::System.
        ASSERT_EQ(before.size(), 2) << qPrintable(before.join(' '));
        ::kill(pid_t(p.processId()), sig);
        ASSERT_TRUE(WaitFor([&] { return p.state() == QProcess::NotRunning; }, 20000));
        // The client catches the signal and exits by itself, with 143 for SIGTERM and 130 for
        // SIGINT. The interpreter may clean up slightly later, so the next check waits.
        EXPECT_EQ(p.exitCode(), 128 + sig);
        // Neither the client's nor the interpreter's window is left.
        EXPECT_TRUE(WaitFor([&] { return QDir(busDir).entryList({"*.sock", "*.win"}, QDir::System).isEmpty(); }))
            << qPrintable(QDir(busDir).entryList(QDir::System | QDir::Files).join(' '));
    }
}

TEST_F(SendClient, TheInterpreterStoppedFromOutsideLeavesNoWindow)
{
    QProcess interp;
    interp.start(QStringLiteral(TOLVANE_INTERPRETER), {});
    ASSERT_TRUE(interp.waitForStarted());
    const qint64 pid = interp.processId();
    // The signal must not come before the window exists, or there would be nothing to clean up.
    ASSERT_TRUE(WaitFor([&] { return !plat::FindWindowsOfProcess(pid).isEmpty(); }, 20000));
    ::kill(pid_t(pid), SIGTERM);
    ASSERT_TRUE(interp.waitForFinished(20000));
    EXPECT_EQ(interp.exitStatus(), QProcess::CrashExit); // ended by the signal, as before
    EXPECT_TRUE(QDir(busDir).entryList({"*.sock", "*.win"}, QDir::System).isEmpty())
        << qPrintable(QDir(busDir).entryList(QDir::System | QDir::Files).join(' '));
}

TEST_F(SendClient, SecondFileIsSentLater)
{
    bustest::WriteBytes(File("second.bas"), "say two\nexit 0\n");
    // The first source has no exit line, so the interpreter is still running when the second
    // arrives 150 ms later and ends it.
    const Run r = Client("say one\n", {"--second", File("second.bas"), "--second-delay", "150"});
    EXPECT_EQ(r.status, 0) << r.err.constData();
    EXPECT_EQ(r.lines, (QStringList{"copy 40 8", "one", "copy 40 15", "two"}));
}

TEST_F(SendClient, PostsTheUserEventAndClosesTheWindowAsItsUserWould)
{
    // Nothing in the source ends the interpreter, so the close request must do it. It comes after
    // the posts, which arrive in the order given and keep their negative numbers.
    const Run r = Client("say ready\n", {"--post", "5,-6", "--post", "7,8", "--post-delay", "100",
                                         "--close-after", "300"});
    EXPECT_EQ(r.status, 0) << r.err.constData();
    EXPECT_EQ(r.lines, (QStringList{"copy 40 10", "ready", "user 5 -6", "user 7 8", "-2/Close"}));
}

TEST_F(SendClient, FindsTheWindowByCaptionWhenAsked)
{
    // The caption given to the receiver is the one the client searches for.
    const Run r = Client("say found\nexit 0\n", {"--window", "Chess"},
                         {QStringLiteral(BUS_TEST_RECEIVER), "--caption", "Chess"});
    EXPECT_EQ(r.status, 0) << r.err.constData();
    EXPECT_EQ(r.lines, (QStringList{"copy 40 17", "found"}));
}

TEST_F(SendClient, TalksToARunningInterpreterByPid)
{
    QProcess interp;
    interp.start(QStringLiteral(BUS_TEST_RECEIVER), {});
    ASSERT_TRUE(interp.waitForStarted());
    const QString pid = QString::number(interp.processId());
    // The interpreter is this test's child: the client sees it end once it is reaped.
    const Run r = Client("say by pid\nexit 3\n", {"--pid", pid}, {});
    // The interpreter's status 3 is not passed on here: the client did not start it, so it reports
    // only its own success.
    EXPECT_EQ(r.status, 0) << r.err.constData();
    EXPECT_EQ(r.lines, (QStringList{"copy 40 18", "by pid"}));
    EXPECT_EQ(interp.exitCode(), 3);
}

TEST_F(SendClient, FailuresHaveTheirOwnStatus)
{
    // No window ever appears: the interpreter is stopped and the client fails.
    Run r = Client("x", {"--window-wait", "200"}, {"/bin/sleep", "30"});
    // Status 1 means the run failed, 2 a wrong command line, and 127 an interpreter that could not
    // be started.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("did not appear"));
    r = Client("x", {}, {File("no-such-interpreter")});
    EXPECT_EQ(r.status, 127);
    r = Client("x", {"--encoding", "ebcdic"});
    EXPECT_EQ(r.status, 2);
    r = Client("x", {}, {}); // neither an interpreter nor --pid
    EXPECT_EQ(r.status, 2);
    // The bus directory is refused.
    QDir().mkpath(busDir);
    ::chmod(QFile::encodeName(busDir).constData(), 0777);
    // This case comes last because the open directory mode would make later clients in this test
    // fail as well.
    r = Client("x", {});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("group or others"));
}

} // namespace
