// The application around the interpreter: the request to terminate and the
// guard through which every call from the Qt event loop into interpreter
// code passes.
#pragma once
#include <QString>
#include <exception>
#include <functional>

namespace plat {

// Asks the application to end with the given exit status. Queued: the code
// that asks returns first and the event loop ends afterwards. It closes no
// window.
void RequestTerminate(int exitStatus = 0);
// True once termination was asked for (the loop may not have ended yet).
bool TerminateRequested();

// What an unexpected exception turns into: its message (for a non-standard
// exception, a fixed text).
using UnexpectedHandler = std::function<void(const QString& message)>;
// Installs the handler of unexpected exceptions; until one is installed the
// guard shows the message in a message box.
void SetUnexpectedHandler(UnexpectedHandler handler);

// Runs body; any exception it throws goes to the handler of unexpected
// exceptions instead of crossing the event loop.
void Guard(const std::function<void()>& body);

// Convenience for slots and event overrides: plat::Guarded([&]{ ... }).
template <class F> void Guarded(F&& f) { Guard(std::function<void()>(std::forward<F>(f))); }

} // namespace plat
