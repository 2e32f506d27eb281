// The window bus: top-level windows that other processes find by caption and
// send messages to, over Unix-domain sockets in the bus directory (protocol
// in platform/WindowBusProtocol.h and docs/window-bus.md).
//
// Receiving: a BusWindow registers itself under a caption; its handlers run
// on the GUI thread when the event loop runs or code processes pending
// events, and while this thread waits in a synchronous send (as a window
// procedure receives sent messages then). Posted messages wait for the loop.
// Everything here belongs to the GUI thread.
//
//   plat::BusWindow w;
//   w.OnCopyData([](uint64_t dwData, const QByteArray& bytes) { ...; return 0; });
//   w.Register("Tolvane");
//
// Sending:
//   plat::WindowHandle editor = plat::FindWindow("TOLVANE EDITOR");
//   plat::SendRegisteredMessage(editor, id, "12/(29) ...");
//   plat::PostMessage(target, 4024, 1, 2);
#pragma once
#include "platform/WindowBusProtocol.h"
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace plat {

// A window of the bus, named "<pid>-<n>"; null when empty.
struct WindowHandle {
    QString id;
    bool IsNull() const { return id.isEmpty(); }
    // The process that owns the window (0 for a null handle).
    qint64 Pid() const;
    bool operator==(const WindowHandle&) const = default;
};

// The first window (in name order) whose caption is exactly caption and that
// accepts a connection; records of windows that are gone are removed on the
// way. Null when there is none or the bus directory is refused.
WindowHandle FindWindow(const QString& caption);
// The live windows of process pid, in name order (its first window first).
QList<WindowHandle> FindWindowsOfProcess(qint64 pid);
// The caption a window's record holds; empty when it has none.
QString GetWindowText(const WindowHandle& window);

struct SendResult {
    bool delivered = false; // the whole request went out
    bool replied = false;   // its reply came within the limit
    int64_t result = 0;     // the reply's result; 0 without one
};

// Sends a request and waits for its reply at most limit; after that it counts
// as handled. While waiting, this thread's own windows keep receiving sent
// messages.
SendResult SendRequest(const WindowHandle& window, const bus::Request& request,
                       std::chrono::milliseconds limit = bus::SendLimit);
// WM_COPYDATA with dwData and the bytes.
SendResult SendCopyData(const WindowHandle& window, uint64_t dwData, const QByteArray& data,
                        std::chrono::milliseconds limit = bus::SendLimit);
// A registered message carrying text; its name is the one registered in this
// process under msg (RegisterWindowMessage).
SendResult SendRegisteredMessage(const WindowHandle& window, uint32_t msg, const QString& text,
                                 std::chrono::milliseconds limit = bus::SendLimit);
// SendMessageW as the interpreter calls it: a message registered in this
// process travels as a registered message with the text of atom wparam;
// any other message as a kind-3 request whose reply is awaited. Returns the
// reply's result (0 when there is none).
int64_t SendMessage(const WindowHandle& window, uint32_t msg, uint64_t wparam, int64_t lparam);
// Posts msg with its two parameters and does not wait. False when the window
// could not be reached.
bool PostMessage(const WindowHandle& window, uint32_t msg, uint64_t wparam, int64_t lparam);

class BusWindow : public QObject {
    Q_OBJECT
public:
    using CopyDataHandler = std::function<int64_t(uint64_t dwData, const QByteArray& data)>;
    using RegisteredHandler = std::function<int64_t(uint32_t msg, const QString& name, const QString& text)>;
    using PostedHandler = std::function<int64_t(uint32_t msg, uint64_t wparam, int64_t lparam)>;

    explicit BusWindow(QObject* parent = nullptr);
    ~BusWindow() override; // unregisters

    // Makes the window findable under caption. False (ErrorString says why)
    // when the bus directory is refused or the socket cannot be made. On a
    // registered window it only changes the caption.
    bool Register(const QString& caption);
    // Removes the window from the bus and closes its connections.
    void Unregister();
    bool IsRegistered() const;
    // Rewrites the record with the new caption (kept for a later Register
    // when not registered).
    bool SetCaption(const QString& caption);
    QString Caption() const;
    WindowHandle Handle() const;
    QString ErrorString() const;

    // Handlers run through the application guard; their result goes back in
    // the reply. Without a handler the reply is 0.
    void OnCopyData(CopyDataHandler handler);
    void OnRegisteredMessage(RegisteredHandler handler);
    void OnPostedMessage(PostedHandler handler);
    // The widget that a WM_CLOSE message closes (close(), as its user's
    // click would). Without one, WM_CLOSE goes to the posted-message handler.
    void SetWidget(QWidget* widget);

    // Open connections (for tests and diagnostics).
    int ConnectionCount() const;
    // How long a connection may stay without a complete request.
    void SetIdleLimit(std::chrono::milliseconds limit);

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

// Makes SIGTERM, SIGINT and SIGHUP remove the files of this process's
// registered windows before they end it as they would have: a process
// stopped from outside leaves no stale window on the bus.
void RemoveWindowsOnTerminationSignals();

} // namespace plat
