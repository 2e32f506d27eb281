// User libraries: loading by the names programs give, exports by exact
// name, and guarded calls through libffi.
//
// A name with a folder ("/" or "\") is a path, mapped by MapPath. A bare
// name is looked for in the current folder, the executable's folder, then
// by the dynamic loader's own search; in each, first as written, then for
// "NAME.dll" as "NAME.so" and "libNAME.so".
//
// Calls run under a fault guard: a signal of a fault (SIGSEGV, SIGBUS,
// SIGILL, SIGFPE, SIGABRT) or a C++ exception inside the library comes back
// as a failed call instead of ending the interpreter; the floating-point
// control state is put back after every call. Regions that a library
// registers (tolvane_register_region) while it is being loaded or called go
// with it when it is freed.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace plat {

class Library;

// Loads a library; nullptr when no candidate loads (a fault while loading
// included). Each load is freed by FreeLibrary.
Library* LoadLibrary(const QString& name);
// Frees a library and the regions it registered; nullptr is ignored.
void FreeLibrary(Library* lib);
// The export of that exact name; nullptr when there is none. Each name is
// looked up once per library.
void* FindExport(Library* lib, const QString& name);

// How a guarded call went.
struct CallOutcome {
    bool ok = true;
    QString fault; // what went wrong, when not ok: a signal's name or the exception's text
};

// Calls fn(int32 a[0], ..., int32 a[n-1]) returning a signed 32-bit result;
// n from 0 to 6.
CallOutcome CallInt32(Library* lib, void* fn, const int32_t* args, int n, int32_t& result);

// One argument of a declared command: 'I' a 32-bit integer, 'R' a double,
// 'S' a pointer to NUL-terminated UTF-8 text.
struct Argument {
    char type;
    int32_t entier = 0;
    double reel = 0;
    QByteArray texte;
};
// Calls a procedure with the arguments in order; its result is not read.
CallOutcome CallProcedure(Library* lib, void* fn, std::vector<Argument>& args);

// The library being loaded or called on this thread, nullptr outside a
// call: the owner of the regions it registers.
const void* LibraryInUse();

} // namespace plat
