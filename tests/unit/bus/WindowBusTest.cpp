/*
 * Exercises the window message bus end to end over real files and Unix sockets. Each registered
 * window owns a .win record holding its caption and a .sock it listens on; lookups read the
 * records, while sends and posts connect to the socket. A send waits for the handler's result,
 * whereas a post returns before the handler has run. The windows mostly live in the test's own
 * thread, so their handlers run while the test waits in a send or in WaitFor, and a blocking call
 * on a raw socket would stall the window under test. Raw connections and hand-built frames cover
 * input that the client functions would not produce.
 */
#include "BusTestSupport.h"
#include "platform/Application.h"
#include "platform/WindowBus.h"
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>
#include <QtEndian>
#include <algorithm>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>

using namespace plat;
using bustest::WaitFor;

namespace {

// Adds to the private bus directory the helpers that look behind the public functions: the files a
// window leaves on disk, and the raw bytes on its socket.
class WindowBus : public bustest::PrivateBus {
protected:
    QString Record(const WindowHandle& w) const
    {
        return QString::fromUtf8(bustest::ReadBytes(busDir + "/" + w.id + ".win"));
    }
    // True while either file remains, so expecting false demands that both the record and the
    // socket are gone.
    bool FilesOf(const WindowHandle& w) const
    {
        return QFile::exists(busDir + "/" + w.id + ".win") || QFile::exists(busDir + "/" + w.id + ".sock");
    }
    // A raw connection to a window, as an outside program makes it.
    int Connect(const WindowHandle& w) const
    {
        const QByteArray path = QFile::encodeName(busDir + "/" + w.id + ".sock");
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        // The copy leaves out the terminator; the zero-initialised structure supplies it. The path
        // must therefore be shorter than sun_path, which holds 108 bytes on Linux.
        std::memcpy(a.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        return fd;
    }
    // Reads what the window sends back until it closes or ms pass:
    // the bytes, and whether it closed.
    static std::pair<QByteArray, bool> Drain(int fd, int ms)
    {
        QByteArray got;
        bool closed = false;
        // Polls with a zero timeout on each round instead of blocking in recv, because the window
        // that has to answer or close runs in this same thread.
        WaitFor([&] {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 0) == 1) {
                char b[64];
                const ssize_t n = ::recv(fd, b, sizeof b, MSG_DONTWAIT);
                // Zero is an orderly close and a negative value a reset; both count as closed. The
                // poll above has already reported the descriptor ready, so an empty socket does
                // not get here.
                if (n <= 0)
                    closed = true;
                else
                    got.append(b, n);
            }
            return closed;
        }, ms);
        return {got, closed};
    }
    // The frame of a copy data request with one byte of payload.
    static QByteArray CopyDataFrame(uint64_t dwData)
    {
        bus::Request r;
        r.kind = bus::CopyData;
        r.msg = WM_COPYDATA;
        // A copy data request carries dwData in the lparam field; wparam keeps its default.
        r.lparam = int64_t(dwData);
        r.payload = "x";
        return bus::EncodeRequest(r);
    }
    // Builds a request header by hand, little-endian: magic at 0, kind at 4, message at 8, wparam
    // at 12, lparam at 20 and payload length at 28, 32 bytes in all. The length is written as
    // given, whatever follows, so a test can announce a payload it never sends.
    static QByteArray Header(const char* magic, uint32_t kind, uint32_t msg, uint32_t length)
    {
        QByteArray h(magic, 4);
        h.resize(bus::RequestHeaderSize);
        qToLittleEndian<uint32_t>(kind, h.data() + 4);
        qToLittleEndian<uint32_t>(msg, h.data() + 8);
        // Both parameters are written although they are zero, because QByteArray::resize leaves
        // the added bytes uninitialised.
        qToLittleEndian<uint64_t>(0, h.data() + 12);
        qToLittleEndian<int64_t>(0, h.data() + 20);
        qToLittleEndian<uint32_t>(length, h.data() + 28);
        return h;
    }
};

TEST_F(WindowBus, RegisteredMessageIdIsFnvOfTheName)
{
    EXPECT_EQ(bus::Fnv1a32("a"), 0xE40C292Cu);
    EXPECT_EQ(RegisterWindowMessage("Message pour erreur dans le source"), 0xCD21u);
    // The empty name shows how the id is formed. FNV-1a of no bytes is its offset basis
    // 0x811C9DC5; the low 14 bits are 0x1DC5, and adding 0xC000 gives 0xDDC5. The same step keeps
    // ids within 0xC000 to 0xFFFF, the range checked below.
    EXPECT_EQ(RegisterWindowMessage(""), 0xDDC5u);
    EXPECT_EQ(RegisteredMessageName(0xCD21u), "Message pour erreur dans le source");
    for (const char* name : {"x", "TOLVANE", "Message pour erreur dans le source!"}) {
        const uint32_t id = RegisterWindowMessage(name);
        EXPECT_GE(id, 0xC000u);
        EXPECT_LE(id, 0xFFFFu);
    }
    EXPECT_EQ(bus::SendLimit, std::chrono::seconds(10));
}

TEST_F(WindowBus, AtomsAreCountedAndCarryLongTexts)
{
    // Far beyond the 255 characters a Win32 global atom may hold.
    const QString text(1000, QLatin1Char('t'));
    const uint16_t a = GlobalAddAtom(text);
    EXPECT_NE(a, 0);
    // Adding an equal text returns the same atom and raises its count to two. The first delete
    // therefore leaves the name readable, and only the second frees it.
    EXPECT_EQ(GlobalAddAtom(text), a);
    GlobalDeleteAtom(a);
    EXPECT_EQ(GlobalGetAtomName(a), text);
    GlobalDeleteAtom(a);
    EXPECT_EQ(GlobalGetAtomName(a), QString());
}

TEST_F(WindowBus, DirectoryIsMadePrivateAndCheckedOnEveryUse)
{
    EXPECT_FALSE(QFileInfo::exists(busDir));
    BusWindow w;
    ASSERT_TRUE(w.Register("Probe")) << qPrintable(w.ErrorString());
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(busDir).constData(), &st), 0);
    // The mask drops the file type bits and leaves the permissions. lstat was used so that a
    // symbolic link would be reported as itself and not as its target.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    w.Unregister();

    ::chmod(QFile::encodeName(busDir).constData(), 0750);
    QString why;
    // The directory was accepted a moment ago, so this fails only if its mode is examined again on
    // each call. Group access alone (0750) is enough for refusal, and registering and finding then
    // fail as well.
    EXPECT_EQ(bus::Directory(&why), QString());
    EXPECT_TRUE(why.contains("group or others")) << qPrintable(why);
    EXPECT_FALSE(w.Register("Probe"));
    EXPECT_TRUE(FindWindow("Probe").IsNull());

    const QString link = File("link");
    // The link leads to a real directory, yet it must be refused: the check looks at the link
    // itself and does not follow it.
    ASSERT_TRUE(QFile::link(tmp.path(), link));
    qputenv("TOLVANE_BUS_DIR", QFile::encodeName(link));
    EXPECT_EQ(bus::Directory(&why), QString());
    EXPECT_TRUE(why.contains("not a directory"));

    // Only root can give a directory away. The mode is set to 0700 first, so that the owner is the
    // one thing left to object to.
    if (::geteuid() == 0) {
        const QString other = File("other");
        QDir().mkdir(other);
        ::chmod(QFile::encodeName(other).constData(), 0700);
        ASSERT_EQ(::chown(QFile::encodeName(other).constData(), 65534, 65534), 0);
        qputenv("TOLVANE_BUS_DIR", QFile::encodeName(other));
        EXPECT_EQ(bus::Directory(&why), QString());
        EXPECT_TRUE(why.contains("another user"));
    }
}

TEST_F(WindowBus, DirectoryFallsBackToTheRuntimeDirectory)
{
    qunsetenv("TOLVANE_BUS_DIR");
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(tmp.path()));
    EXPECT_EQ(bus::Directory(), tmp.path() + "/tolvane-bus");
    // The variable belongs to the whole process, so later tests would see the temporary path if it
    // were not put back.
    if (saved.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", saved);
}

TEST_F(WindowBus, WindowIsFoundByCaptionUntilItGoes)
{
    auto w = std::make_unique<BusWindow>();
    ASSERT_TRUE(w->Register("TOLVANE EDITOR"));
    // Kept as a copy because the window is destroyed below, and its files are then looked up by
    // this id.
    const WindowHandle h = w->Handle();
    EXPECT_EQ(h.Pid(), qint64(::getpid()));
    EXPECT_EQ(Record(h), "TOLVANE EDITOR");
    EXPECT_EQ(FindWindow("TOLVANE EDITOR"), h);
    EXPECT_TRUE(FindWindow("tolvane editor").IsNull()); // exact comparison
    EXPECT_EQ(FindWindowsOfProcess(::getpid()), QList<WindowHandle>{h});

    ASSERT_TRUE(w->SetCaption("Jeu d'échecs"));
    EXPECT_EQ(GetWindowText(h), "Jeu d'échecs");
    EXPECT_TRUE(FindWindow("TOLVANE EDITOR").IsNull());
    EXPECT_EQ(FindWindow("Jeu d'échecs"), h);
    // One record and one socket. Hidden and System make the listing include dot files and sockets,
    // so a temporary file left over from the caption change would raise the count above 2.
    EXPECT_EQ(QDir(busDir).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);

    w.reset();
    EXPECT_FALSE(FilesOf(h));
    EXPECT_TRUE(FindWindow("Jeu d'échecs").IsNull());
}

TEST_F(WindowBus, FirstOfEqualCaptionsWinsAndStaleRecordsAreRemoved)
{
    QDir().mkpath(busDir);
    ::chmod(QFile::encodeName(busDir).constData(), 0700);
    // Records are read in name order; "0-..." comes before any real pid.
    // A window of a process that died: its record and a socket nobody listens on.
    bustest::WriteBytes(busDir + "/0-1.win", "Twin");
    {
        const QByteArray path = QFile::encodeName(busDir + "/0-1.sock");
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // bind creates the socket file, and closing the descriptor does not remove it. What
        // remains is a path that exists but refuses connections, just as after a crash.
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ::close(fd);
    }
    // A record without any socket, and files that are no window records.
    bustest::WriteBytes(busDir + "/0-2.win", "Twin");
    bustest::WriteBytes(busDir + "/notes.win", "Twin");
    bustest::WriteBytes(busDir + "/.3-1.win.tmp", "Twin");

    BusWindow a, b;
    ASSERT_TRUE(a.Register("Twin"));
    ASSERT_TRUE(b.Register("Twin"));
    // Both dead records carry the same caption and sort first, so the lookup has to pass over them
    // to reach the first live window.
    EXPECT_EQ(FindWindow("Twin"), a.Handle());
    EXPECT_FALSE(FilesOf(WindowHandle{"0-1"}));
    EXPECT_FALSE(FilesOf(WindowHandle{"0-2"}));
    // It has the caption and no socket, like the stale 0-2, but its name is not a window id;
    // cleaning up must leave such files alone.
    EXPECT_TRUE(QFile::exists(busDir + "/notes.win"));
    EXPECT_EQ(FindWindowsOfProcess(::getpid()), (QList<WindowHandle>{a.Handle(), b.Handle()}));
}

TEST_F(WindowBus, CopyDataReachesTheWindowAndItsResultComesBack)
{
    BusWindow w;
    uint64_t gotData = 0;
    QByteArray gotBytes;
    w.OnCopyData([&](uint64_t dwData, const QByteArray& bytes) {
        gotData = dwData;
        gotBytes = bytes;
        return int64_t(-7);
    });
    ASSERT_TRUE(w.Register("Tolvane"));
    // The length is explicit so that the embedded NUL does not end the data. The text has 19
    // bytes, so 20 also takes in the literal's own terminator. The byte E9 is not valid UTF-8
    // here, which would expose any text conversion on the way.
    const QByteArray source("10 PRINT \"\xE9\"\r\n\0tail", 20);
    const SendResult r = SendCopyData(FindWindow("Tolvane"), 40, source);
    EXPECT_TRUE(r.delivered);
    EXPECT_TRUE(r.replied);
    EXPECT_EQ(r.result, -7);
    EXPECT_EQ(gotData, 40u);
    EXPECT_EQ(gotBytes, source);
    // An empty payload is a message too.
    EXPECT_TRUE(SendCopyData(w.Handle(), 41, {}).replied);
    EXPECT_EQ(gotData, 41u);
    EXPECT_TRUE(gotBytes.isEmpty());
    EXPECT_TRUE(WaitFor([&] { return w.ConnectionCount() == 0; }));
}

TEST_F(WindowBus, RegisteredMessageCarriesNameAndWholeText)
{
    const uint32_t id = RegisterWindowMessage("Message pour erreur dans le source");
    BusWindow editor;
    QStringList got;
    editor.OnRegisteredMessage([&](uint32_t msg, const QString& name, const QString& text) {
        got << QString::number(msg, 16) + " " + name + " " + text;
        return int64_t(0);
    });
    ASSERT_TRUE(editor.Register("TOLVANE EDITOR"));
    const QString longText = "12/(29) Not correct arithmetic expression : " + QString(400, 'x') + " é€";
    EXPECT_TRUE(SendRegisteredMessage(FindWindow("TOLVANE EDITOR"), id, longText).replied);
    // SendMessageW's way: the text travels in a global atom.
    const uint16_t atom = GlobalAddAtom("-2/Close");
    // The atom goes in wparam and the receiver gets its text. The send returns after the handler
    // has run, so the atom can be deleted straight afterwards.
    EXPECT_EQ(SendMessage(editor.Handle(), id, atom, 0), 0);
    GlobalDeleteAtom(atom);
    EXPECT_EQ(got, (QStringList{"cd21 Message pour erreur dans le source " + longText,
                                "cd21 Message pour erreur dans le source -2/Close"}));
}

TEST_F(WindowBus, PostedMessageWaitsForTheEventLoop)
{
    BusWindow w;
    QList<std::tuple<uint32_t, uint64_t, int64_t>> got;
    w.OnPostedMessage([&](uint32_t msg, uint64_t wp, int64_t lp) {
        got.append({msg, wp, lp});
        return int64_t(0);
    });
    ASSERT_TRUE(w.Register("Tolvane"));
    ASSERT_TRUE(PostMessage(w.Handle(), WM_USER + 3000, 5, -6));
    // The largest 32-bit value must arrive as 4294967295 in the 64-bit wparam, without sign
    // extension, while the post before it needs lparam to keep its sign.
    ASSERT_TRUE(PostMessage(w.Handle(), WM_USER + 3000, 0xFFFFFFFFu, 1));
    // Both posts have already reported success, but no events have been processed since, so the
    // handler cannot have run yet.
    EXPECT_TRUE(got.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return got.size() == 2; }));
    EXPECT_EQ(got[0], std::make_tuple(4024u, uint64_t(5), int64_t(-6)));
    EXPECT_EQ(got[1], std::make_tuple(4024u, uint64_t(0xFFFFFFFFu), int64_t(1)));
    EXPECT_TRUE(WaitFor([&] { return w.ConnectionCount() == 0; }));
    EXPECT_FALSE(PostMessage(WindowHandle{"1-1"}, WM_USER + 3000, 0, 0));
}

class ClosingWidget : public QWidget {
public:
    std::function<void()> onClose;
protected:
    void closeEvent(QCloseEvent* e) override
    {
        // The event is accepted before the callback runs, because the callback may tear down the
        // bus window whose message caused this close.
        e->accept();
        if (onClose)
            onClose();
    }
};

TEST_F(WindowBus, CloseMessageClosesTheWidgetAsItsUserWould)
{
    auto w = std::make_unique<BusWindow>();
    ClosingWidget widget;
    widget.show();
    bool closed = false;
    // Closing the main window ends it and its bus window with it.
    widget.onClose = [&] {
        closed = true;
        // This destroys the bus window while it is still delivering WM_CLOSE, so after its handler
        // returns the delivery code must not touch the window again.
        w.reset();
    };
    w->SetWidget(&widget);
    ASSERT_TRUE(w->Register("Tolvane"));
    // Taken before the post, since w is null once the widget has closed.
    const WindowHandle h = w->Handle();
    ASSERT_TRUE(PostMessage(h, WM_CLOSE, 0, 0));
    ASSERT_TRUE(WaitFor([&] { return closed; }));
    EXPECT_FALSE(widget.isVisible());
    EXPECT_FALSE(FilesOf(h));

    // Without a widget, WM_CLOSE is an ordinary posted message.
    BusWindow plain;
    uint32_t msg = 0;
    plain.OnPostedMessage([&](uint32_t m, uint64_t, int64_t) { msg = m; return int64_t(0); });
    ASSERT_TRUE(plain.Register("Plain"));
    ASSERT_TRUE(PostMessage(plain.Handle(), WM_CLOSE, 0, 0));
    EXPECT_TRUE(WaitFor([&] { return msg == WM_CLOSE; }));
}

TEST_F(WindowBus, HandlerExceptionGoesToTheGuardAndTheWindowKeepsWorking)
{
    QString unexpected;
    SetUnexpectedHandler([&](const QString& m) { unexpected = m; });
    BusWindow w;
    int calls = 0;
    w.OnCopyData([&](uint64_t, const QByteArray&) -> int64_t {
        // Only the first call throws; the second shows that the window still serves requests
        // afterwards.
        if (++calls == 1)
            throw std::runtime_error("boom");
        return 1;
    });
    ASSERT_TRUE(w.Register("Tolvane"));
    const SendResult first = SendCopyData(w.Handle(), 40, "a");
    EXPECT_TRUE(first.replied);
    // The sender is not left waiting for its limit: an exception is answered with result 0, and
    // the message text goes to the unexpected handler.
    EXPECT_EQ(first.result, 0);
    EXPECT_EQ(unexpected, "boom");
    EXPECT_EQ(SendCopyData(w.Handle(), 40, "b").result, 1);
    // The handler captures a local variable by reference and must not outlive this test.
    SetUnexpectedHandler(nullptr);
}

TEST_F(WindowBus, SentMessagesAreServedWhileThisThreadWaitsInASend)
{
    // A handler of one window sends to another window of the same thread,
    // which answers from inside that wait.
    BusWindow a, b;
    QString seen;
    b.OnRegisteredMessage([&](uint32_t, const QString&, const QString& text) {
        seen = text;
        return int64_t(99);
    });
    const uint32_t id = RegisterWindowMessage("Nested");
    a.OnCopyData([&](uint64_t, const QByteArray& bytes) {
        return SendRegisteredMessage(b.Handle(), id, QString::fromUtf8(bytes)).result + 1;
    });
    ASSERT_TRUE(a.Register("A"));
    ASSERT_TRUE(b.Register("B"));
    // The inner window answers 99 and the outer handler adds 1. A send that runs into its limit
    // yields 0, so 100 can only come from both handlers running inside the nested waits.
    EXPECT_EQ(SendCopyData(a.Handle(), 40, "inner").result, 100);
    EXPECT_EQ(seen, "inner");
}

TEST_F(WindowBus, WrongMagicOversizedAndTruncatedRequestsCloseTheConnection)
{
    BusWindow w;
    int calls = 0;
    w.OnCopyData([&](uint64_t, const QByteArray&) { ++calls; return int64_t(0); });
    w.OnPostedMessage([&](uint32_t, uint64_t, int64_t) { ++calls; return int64_t(0); });
    ASSERT_TRUE(w.Register("Tolvane"));

    // Each case must be refused from what has arrived so far. The single byte X already differs
    // from the magic, so the window may not wait for a full header; the oversized case sends no
    // payload, so the length field alone must decide.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"wrong magic", Header("TVB2", bus::Posted, 4024, 0)},
        {"wrong magic, first byte", QByteArray("X")},
        {"payload above 64 MiB", Header("TVB1", bus::CopyData, WM_COPYDATA, bus::MaxPayload + 1)},
    };
    for (const auto& c : cases) {
        const int fd = Connect(w.Handle());
        ASSERT_EQ(::send(fd, c.bytes.constData(), size_t(c.bytes.size()), MSG_NOSIGNAL), c.bytes.size());
        const auto [reply, closed] = Drain(fd, 3000);
        EXPECT_TRUE(closed) << c.what;
        EXPECT_TRUE(reply.isEmpty()) << c.what;
        ::close(fd);
    }
    // A frame cut short by its sender is dropped.
    {
        const int fd = Connect(w.Handle());
        // The header announces 10 bytes and only 3 follow before the close, so the frame can never
        // be completed and no handler may see it.
        const QByteArray part = Header("TVB1", bus::CopyData, WM_COPYDATA, 10) + "abc";
        ::send(fd, part.constData(), size_t(part.size()), MSG_NOSIGNAL);
        ::close(fd);
    }
    EXPECT_TRUE(WaitFor([&] { return w.ConnectionCount() == 0; }));
    EXPECT_EQ(calls, 0);
    // Exactly 64 MiB is allowed.
    EXPECT_TRUE(SendCopyData(w.Handle(), 40, QByteArray(bus::MaxPayload, 'p')).replied);
    EXPECT_EQ(calls, 1);
}

TEST_F(WindowBus, SeveralRequestsOnOneConnectionAreAnsweredInOrder)
{
    BusWindow w;
    w.OnCopyData([&](uint64_t dwData, const QByteArray&) { return int64_t(dwData * 2); });
    ASSERT_TRUE(w.Register("Tolvane"));
    const int fd = Connect(w.Handle());
    // Sent as one block, so the window may receive both frames in a single read and has to split
    // them by their length fields.
    const QByteArray both = CopyDataFrame(3) + CopyDataFrame(4);
    ::send(fd, both.constData(), size_t(both.size()), MSG_NOSIGNAL);
    QByteArray replies;
    // Replies may arrive together or in pieces, so bytes are collected until two whole replies are
    // present. Doubling dwData ties each to its request: 3 gives 6 and 4 gives 8.
    ASSERT_TRUE(WaitFor([&] {
        char b[64];
        const ssize_t n = ::recv(fd, b, sizeof b, MSG_DONTWAIT);
        if (n > 0)
            replies.append(b, n);
        return replies.size() >= 2 * bus::ReplySize;
    }));
    int64_t r1 = 0, r2 = 0;
    ASSERT_TRUE(bus::DecodeReply(replies.constData(), r1));
    ASSERT_TRUE(bus::DecodeReply(replies.constData() + bus::ReplySize, r2));
    EXPECT_EQ(r1, 6);
    EXPECT_EQ(r2, 8);
    ::close(fd);
}

TEST_F(WindowBus, ManyPostsInARowAreAllHandledInOrder)
{
    BusWindow w;
    QList<uint64_t> got;
    int most = 0;
    w.OnPostedMessage([&](uint32_t, uint64_t wp, int64_t) {
        got.append(wp);
        // Sampled inside the handler, while connections are open; by the time the test looks again
        // they may all have closed.
        most = std::max(most, w.ConnectionCount());
        return int64_t(0);
    });
    ASSERT_TRUE(w.Register("Tolvane"));
    // More connections than the window keeps open: the rest wait in the
    // backlog until it accepts them.
    for (uint64_t i = 1; i <= 150; ++i)
        ASSERT_TRUE(PostMessage(w.Handle(), WM_USER + 3000, i, 0));
    ASSERT_TRUE(WaitFor([&] { return got.size() == 150; }, 20000)) << got.size();
    for (int i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], uint64_t(i + 1));
    EXPECT_LE(most, 64);
    EXPECT_TRUE(WaitFor([&] { return w.ConnectionCount() == 0; }));
    // Once below the cap the window accepts again at once.
    EXPECT_TRUE(SendCopyData(w.Handle(), 40, "x").delivered);
}

TEST_F(WindowBus, RequestsWrittenBeforeTheSenderClosedAreAllHandled)
{
    BusWindow w;
    QList<uint64_t> data;
    w.OnCopyData([&](uint64_t dwData, const QByteArray&) {
        data.append(dwData);
        return int64_t(0);
    });
    QList<uint64_t> posted;
    w.OnPostedMessage([&](uint32_t, uint64_t wp, int64_t) {
        posted.append(wp);
        return int64_t(0);
    });
    ASSERT_TRUE(w.Register("Tolvane"));
    const int fd = Connect(w.Handle());
    QByteArray all;
    for (uint64_t d : {1, 2, 3}) {
        bus::Request r;
        r.kind = bus::Posted;
        r.msg = WM_USER + 3000;
        r.wparam = d;
        // Six frames alternate between the two kinds. The copy data requests call for replies that
        // nobody will read, and failing to write one must not discard the requests still waiting
        // behind it.
        all += CopyDataFrame(d) + bus::EncodeRequest(r);
    }
    ASSERT_EQ(::send(fd, all.constData(), size_t(all.size()), MSG_NOSIGNAL), all.size());
    ::close(fd); // no reply is read
    ASSERT_TRUE(WaitFor([&] { return data.size() == 3 && posted.size() == 3; })) << data.size() << posted.size();
    // The two kinds are collected in separate lists, so this fixes the order within each kind but
    // not between them.
    EXPECT_EQ(data, (QList<uint64_t>{1, 2, 3}));
    EXPECT_EQ(posted, (QList<uint64_t>{1, 2, 3}));
    EXPECT_TRUE(WaitFor([&] { return w.ConnectionCount() == 0; }));
}

TEST_F(WindowBus, ARecordThatIsNoRegularFileIsNotRead)
{
    BusWindow w;
    ASSERT_TRUE(w.Register("Tolvane"));
    // A FIFO named like a window record, before the real one in name order:
    // opening it for reading would wait for a writer forever.
    const QByteArray fifo = QFile::encodeName(busDir + "/1-1.win");
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(FindWindow("Tolvane"), w.Handle());
    // A caption that no window has forces the search through every record, so it cannot avoid the
    // FIFO by stopping early at a match.
    EXPECT_TRUE(FindWindow("Other").IsNull());
    EXPECT_TRUE(GetWindowText(WindowHandle{"1-1"}).isEmpty());
    EXPECT_LT(t.elapsed(), 5000);
    ::unlink(fifo.constData());
}

TEST_F(WindowBus, SilentPeerIsClosedAndDoesNotBlockOthers)
{
    BusWindow w;
    // Short enough to see the limit expire within the test. One peer sends nothing and the other
    // only the four magic bytes, so an unfinished header must not keep a connection open either.
    w.SetIdleLimit(std::chrono::milliseconds(150));
    int calls = 0;
    w.OnCopyData([&](uint64_t, const QByteArray&) { ++calls; return int64_t(0); });
    ASSERT_TRUE(w.Register("Tolvane"));
    const int silent = Connect(w.Handle());
    const int halfway = Connect(w.Handle());
    ::send(halfway, "TVB1", 4, MSG_NOSIGNAL);
    // Makes sure both idle connections have been accepted before the send that has to be served
    // alongside them.
    ASSERT_TRUE(WaitFor([&] { return w.ConnectionCount() == 2; }));
    EXPECT_TRUE(SendCopyData(w.Handle(), 40, "still served").replied);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Drain(silent, 3000).second);
    EXPECT_TRUE(Drain(halfway, 3000).second);
    EXPECT_TRUE(WaitFor([&] { return w.ConnectionCount() == 0; }));
    ::close(silent);
    ::close(halfway);
}

TEST_F(WindowBus, SendToAWindowThatNeverAnswersEndsAtTheLimit)
{
    // A window whose owner accepts and then says nothing.
    QDir().mkpath(busDir);
    ::chmod(QFile::encodeName(busDir).constData(), 0700);
    const QByteArray path = QFile::encodeName(busDir + "/7-1.sock");
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path, path.constData(), size_t(path.size()));
    const int lfd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(lfd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // accept is never called. The kernel completes connections into the backlog and buffers what
    // is written, so a sender can deliver its request and then wait in vain for the reply.
    ASSERT_EQ(::listen(lfd, 4), 0);
    bustest::WriteBytes(busDir + "/7-1.win", "Mute");
    ASSERT_EQ(FindWindow("Mute"), WindowHandle{"7-1"});

    QElapsedTimer t;
    t.start();
    const SendResult r = SendCopyData(WindowHandle{"7-1"}, 40, "x", std::chrono::milliseconds(200));
    EXPECT_TRUE(r.delivered);
    EXPECT_FALSE(r.replied);
    EXPECT_EQ(r.result, 0);
    // Together with the upper bound this shows that the send really waited for its 200 ms limit,
    // with 10 ms allowed for timer differences, and then gave up.
    EXPECT_GE(t.elapsed(), 190);
    EXPECT_LT(t.elapsed(), 3000);
    ::close(lfd);
    // Nobody listens any more: nothing is delivered, the record is stale.
    EXPECT_FALSE(SendCopyData(WindowHandle{"7-1"}, 40, "x").delivered);
    // The socket file is still there, but connecting to it is now refused; that is what marks the
    // record as stale and gets it removed.
    EXPECT_TRUE(FindWindow("Mute").IsNull());
    EXPECT_FALSE(QFile::exists(busDir + "/7-1.win"));
}

TEST_F(WindowBus, PeerOfAnotherUserIsDisconnectedUnread)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a second user: runs as root only";
    BusWindow w;
    int calls = 0;
    w.OnPostedMessage([&](uint32_t, uint64_t, int64_t) { ++calls; return int64_t(0); });
    ASSERT_TRUE(w.Register("Tolvane"));
    // Let the other user reach the socket; the window must still refuse it.
    ::chmod(QFile::encodeName(tmp.path()).constData(), 0755);
    ::chmod(QFile::encodeName(busDir).constData(), 0755);
    const QByteArray path = QFile::encodeName(busDir + "/" + w.Handle().id + ".sock");
    ::chmod(path.constData(), 0666);
    const QByteArray frame = Header("TVB1", bus::Posted, 4024, 0);
    // The path and frame are built before the fork, so the child only reads them. It leaves
    // through _exit, because a normal exit would run the cleanup handlers inherited from the test
    // process.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is changed first, since giving up the root user also gives up the right to
        // change groups. The exit codes tell the failures apart: 10 identity not changed, 11 no
        // connection, 12 no reaction within 5 seconds, 13 bytes received.
        if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(10);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
            ::_exit(11);
        ::send(fd, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL);
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) != 1)
            ::_exit(12);
        char b[16];
        ::_exit(::recv(fd, b, sizeof b, 0) <= 0 ? 0 : 13); // closed (or reset), no reply
    }
    int status = -1;
    // A blocking waitpid would stop the window's event loop, and the child would wait for a
    // disconnect that never comes. The 8 seconds exceed the child's own 5, so its exit code can
    // still be collected.
    ASSERT_TRUE(WaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 8000));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Handles whatever is still queued, so that a late delivery would show up in the counts.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(w.ConnectionCount(), 0);
}

// Two processes: this test is the editor, the receiver stands in for the
// interpreter.
TEST_F(WindowBus, EndpointsInTwoProcesses)
{
    BusWindow editor;
    QStringList reports;
    editor.OnRegisteredMessage([&](uint32_t msg, const QString&, const QString& text) {
        EXPECT_EQ(msg, 0xCD21u);
        reports << text;
        return int64_t(0);
    });
    ASSERT_TRUE(editor.Register("TOLVANE EDITOR"));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(BUS_TEST_RECEIVER), {});
    ASSERT_TRUE(p.waitForStarted());
    WindowHandle interp;
    // A started process has not necessarily registered its window yet, so the lookup is repeated
    // until one appears under its pid.
    ASSERT_TRUE(WaitFor([&] {
        const auto ws = FindWindowsOfProcess(p.processId());
        interp = ws.isEmpty() ? WindowHandle{} : ws.first();
        return !interp.IsNull();
    }, 10000));
    EXPECT_EQ(GetWindowText(interp), "Tolvane");
    EXPECT_EQ(FindWindow("Tolvane"), interp);

    ASSERT_TRUE(SendCopyData(interp, 40, "say hello\r\ncaption Chess").replied);
    ASSERT_TRUE(WaitFor([&] { return reports.size() == 3; }));
    // The receiver reports back through registered messages. The payload is 24 bytes: 9 for the
    // first line, 2 for the line break and 13 for the second. The two lines then act as commands,
    // one giving the report hello and the other the new caption.
    EXPECT_EQ(reports, (QStringList{"copy 40 24", "hello", "-3/Chess"}));
    EXPECT_EQ(GetWindowText(interp), "Chess");

    ASSERT_TRUE(PostMessage(interp, WM_USER + 3000, 5, -6));
    ASSERT_TRUE(WaitFor([&] { return reports.size() == 4; }));
    // The negative lparam keeps its sign across the process boundary.
    EXPECT_EQ(reports.last(), "user 5 -6");

    ASSERT_TRUE(PostMessage(interp, WM_CLOSE, 0, 0));
    ASSERT_TRUE(WaitFor([&] { return p.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(reports.last(), "-2/Close");
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(FindWindowsOfProcess(p.processId()).isEmpty());
    EXPECT_EQ(QDir(busDir).entryList(QDir::Files | QDir::System).size(), 2); // the editor's only
}

} // namespace
