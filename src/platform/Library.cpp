/*
 * Loads shared libraries, finds their exports and calls them through libffi, with faults turned
 * into failed outcomes. dlopen, dlclose and each ffi_call run inside garde, which sets a jump
 * point and the current owner for the thread; surFaute jumps back there when a signal arrives, and
 * garde then puts back the former jump point, owner and floating-point state. LibraryInUse gives
 * that owner, which ties regions registered during a call to their library.
 */
#include "platform/Library.h"
#include "platform/Arena.h"
#include "platform/Paths.h"
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <exception>
#include <ffi.h>
#include <mutex>
#include <unistd.h>
#include <xmmintrin.h>

namespace plat {

// Its address is also the owner key of the regions, so it is created before dlopen and deleted
// after the last UnregisterRegionsOf.
class Library {
public:
    void* handle = nullptr;
    QHash<QString, void*> exports; // misses kept as nullptr
};

namespace {

// ---- The fault guard --------------------------------------------------------

constexpr int kSignaux[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
struct sigaction gAnciens[NSIG];

// Where surFaute jumps to: the jump point of the innermost guarded call on this thread, nullptr
// outside one.
thread_local sigjmp_buf* tSaut = nullptr;
thread_local int tSignal = 0;
thread_local const void* tEnCours = nullptr;
thread_local bool tPileAlternative = false;

extern "C" void surFaute(int sig, siginfo_t*, void*)
{
    if (tSaut) {
        tSignal = sig;
        siglongjmp(*tSaut, 1);
    }
    // Not inside a library call: the signal takes its former course.
    sigaction(sig, &gAnciens[sig], nullptr);
    raise(sig);
}

// The handlers are installed once; each thread that calls a library gets a
// stack of its own for them, so that a library's stack overflow comes back
// too.
void prepare()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction a {};
        a.sa_sigaction = surFaute;
        // Not blocked while handled: the jump out leaves the signal mask as
        // it was, so no call has to save and restore it.
        a.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
        sigemptyset(&a.sa_mask);
        for (int s : kSignaux)
            sigaction(s, &a, &gAnciens[s]);
    });
    if (!tPileAlternative) {
        tPileAlternative = true;
        stack_t actuelle {};
        // A signal stack already set for this thread is kept; one is added only where none is in
        // place.
        if (sigaltstack(nullptr, &actuelle) == 0 && (actuelle.ss_flags & SS_DISABLE)) {
            stack_t pile {};
            pile.ss_size = 256 * 1024;
            pile.ss_sp = std::malloc(pile.ss_size); // kept for the thread's life
            if (pile.ss_sp)
                sigaltstack(&pile, nullptr);
        }
    }
}

QString nomSignal(int sig)
{
    switch (sig) {
    case SIGSEGV: return QStringLiteral("SIGSEGV");
    case SIGBUS: return QStringLiteral("SIGBUS");
    case SIGILL: return QStringLiteral("SIGILL");
    case SIGFPE: return QStringLiteral("SIGFPE");
    case SIGABRT: return QStringLiteral("SIGABRT");
    }
    return QStringLiteral("signal %1").arg(sig);
}

// The floating-point control state, which a library may change.
struct EtatFlottant {
    unsigned mxcsr;
    unsigned short x87;
    void lit()
    {
        mxcsr = _mm_getcsr();
        __asm__ volatile("fnstcw %0" : "=m"(x87));
    }
    void remet() const
    {
        _mm_setcsr(mxcsr);
        // Pending x87 exceptions are cleared first; otherwise a control word that unmasks them
        // could trap soon after it is loaded.
        __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(x87));
    }
};

// Runs f() for owner under the guard.
template <class F> CallOutcome garde(const void* owner, F&& f)
{
    prepare();
    CallOutcome r;
    EtatFlottant etat;
    etat.lit();
    sigjmp_buf saut;
    // Calls can nest, so the outer jump point and owner are kept. These locals are set before
    // sigsetjmp and not changed after it, so they still hold their values after the jump.
    sigjmp_buf* const precedent = tSaut;
    const void* const proprietairePrecedent = tEnCours;
    if (sigsetjmp(saut, 0) == 0) {
        tSaut = &saut;
        tEnCours = owner;
        try {
            // A jump out of here runs no destructors, so f() should do no more than the library
            // call itself.
            f();
        } catch (const std::exception& e) {
            r.ok = false;
            r.fault = QString::fromLocal8Bit(e.what());
        } catch (...) {
            r.ok = false;
            r.fault = QStringLiteral("exception");
        }
    } else {
        r.ok = false;
        r.fault = nomSignal(tSignal);
    }
    tSaut = precedent;
    tEnCours = proprietairePrecedent;
    etat.remet();
    return r;
}

// ---- Finding a library ------------------------------------------------------

// The names a written name stands for: as written, then for NAME.dll
// NAME.so and libNAME.so.
QStringList variantes(const QString& nom)
{
    QStringList r{nom};
    if (nom.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive)) {
        const QString base = nom.left(nom.size() - 4);
        r << base + QLatin1String(".so") << QLatin1String("lib") + base + QLatin1String(".so");
    }
    return r;
}

QString dossierExecutable()
{
    char chemin[4096];
    const ssize_t n = readlink("/proc/self/exe", chemin, sizeof chemin - 1);
    if (n <= 0)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(chemin, int(n))).absolutePath();
}

// Every path to try, in order; a bare name last goes to the loader's search.
QStringList candidats(const QString& nom)
{
    QStringList r;
    if (nom.contains(u'/') || nom.contains(u'\\') || (nom.size() >= 2 && nom[1] == u':')) {
        const QString chemin = MapPath(nom);
        if (chemin.isEmpty())
            return r;
        const QFileInfo fi(chemin);
        for (const QString& v : variantes(fi.fileName())) {
            const QString c = MapPath(QDir(fi.path()).filePath(v));
            if (!c.isEmpty())
                r << c;
        }
        return r;
    }
    // For "x.dll" this tries x.dll, x.so and libx.so in the current folder, then in the
    // executable's, keeping just the files that exist; the three bare names follow, and for those
    // dlopen does the looking.
    const QStringList vs = variantes(nom);
    for (const QString& dossier : {QDir::currentPath(), dossierExecutable()}) {
        if (dossier.isEmpty())
            continue;
        for (const QString& v : vs) {
            // Matched as MapPath matches names: ignoring the case of a to z.
            const QString chemin = MapPath(QDir(dossier).filePath(v));
            if (!chemin.isEmpty() && QFileInfo(chemin).isFile())
                r << chemin;
        }
    }
    r << vs; // the loader's search
    return r;
}

} // namespace

Library* LoadLibrary(const QString& nom)
{
    if (nom.isEmpty())
        return nullptr;
    auto* lib = new Library;
    for (const QString& c : candidats(nom)) {
        const QByteArray chemin = QFile::encodeName(c);
        void* h = nullptr;
        // RTLD_NOW makes a missing function fail here rather than in a later call. After a fault h
        // is still nullptr, and the next candidate is tried.
        garde(lib, [&] { h = dlopen(chemin.constData(), RTLD_NOW | RTLD_LOCAL); });
        if (h) {
            lib->handle = h;
            return lib;
        }
    }
    // A library whose loading failed may have registered regions first; they go before the address
    // of lib can be used again.
    UnregisterRegionsOf(lib);
    delete lib;
    return nullptr;
}

void FreeLibrary(Library* lib)
{
    if (!lib)
        return;
    // Once before dlclose, because the memory may go away with the library, and once after,
    // because code run by dlclose may register more.
    UnregisterRegionsOf(lib);
    if (lib->handle)
        garde(lib, [&] { dlclose(lib->handle); });
    UnregisterRegionsOf(lib);
    delete lib;
}

void* FindExport(Library* lib, const QString& nom)
{
    if (!lib || !lib->handle)
        return nullptr;
    auto it = lib->exports.constFind(nom);
    if (it != lib->exports.constEnd())
        return *it;
    void* f = nom.isEmpty() ? nullptr : dlsym(lib->handle, nom.toUtf8().constData());
    lib->exports.insert(nom, f);
    return f;
}

CallOutcome CallInt32(Library* lib, void* fn, const int32_t* args, int n, int32_t& result)
{
    // cifs[k] describes a call with k arguments; the seven are prepared once, when first needed,
    // and shared by later calls.
    static ffi_cif cifs[7];
    static ffi_type* types[6] = {&ffi_type_sint32, &ffi_type_sint32, &ffi_type_sint32,
                                 &ffi_type_sint32, &ffi_type_sint32, &ffi_type_sint32};
    static const bool pret = [] {
        for (unsigned k = 0; k <= 6; ++k)
            ffi_prep_cif(&cifs[k], FFI_DEFAULT_ABI, k, &ffi_type_sint32, types);
        return true;
    }();
    (void)pret;
    if (n < 0 || n > 6)
        return {false, QStringLiteral("arguments")};
    int32_t copie[6] = {};
    void* valeurs[6];
    for (int k = 0; k < n; ++k) {
        copie[k] = args[k];
        valeurs[k] = &copie[k];
    }
    ffi_arg rc = 0;
    const CallOutcome r = garde(lib, [&] { ffi_call(&cifs[n], FFI_FN(fn), &rc, valeurs); });
    // libffi widens a small integer result to ffi_arg, so the cast takes the low 32 bits back: all
    // bits set gives -1.
    result = r.ok ? int32_t(rc) : 0;
    return r;
}

CallOutcome CallProcedure(Library* lib, void* fn, std::vector<Argument>& args)
{
    const size_t n = args.size();
    std::vector<ffi_type*> types(n);
    std::vector<void*> valeurs(n);
    // Sized up front because valeurs keeps the addresses of its elements; the texts themselves
    // stay in args, which must not change during the call.
    std::vector<const char*> textes(n);
    for (size_t k = 0; k < n; ++k) {
        Argument& a = args[k];
        switch (a.type) {
        case 'R':
            types[k] = &ffi_type_double;
            valeurs[k] = &a.reel;
            break;
        case 'S':
            textes[k] = a.texte.constData(); // NUL-terminated
            types[k] = &ffi_type_pointer;
            valeurs[k] = &textes[k];
            break;
        default:
            types[k] = &ffi_type_sint32;
            valeurs[k] = &a.entier;
            break;
        }
    }
    // Unlike in CallInt32 the types vary, so the description is made anew for each call.
    ffi_cif cif;
    if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, unsigned(n), &ffi_type_void, types.data()) != FFI_OK)
        return {false, QStringLiteral("arguments")};
    return garde(lib, [&] { ffi_call(&cif, FFI_FN(fn), nullptr, valeurs.data()); });
}

const void* LibraryInUse()
{
    return tEnCours;
}

} // namespace plat
