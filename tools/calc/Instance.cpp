/*
 * Runs a LibreOffice process of its own and controls it over UNO. Starting finds the program,
 * makes a temporary profile, spawns the process, then retries the pipe until the desktop answers
 * and a trial spreadsheet opens. The process id, the reaped flag and the profile path are the
 * shared state that later calls rely on. After a successful start the caller finishes with either
 * end or waitForUser, which collect the process and remove the profile; a failed start cleans up
 * by itself.
 */
#include "Instance.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/exc_hlp.hxx>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <random>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace css::uno;

// Call it only inside a catch block, as it asks for the exception being handled. Extraction into
// the base type also accepts derived exceptions; an empty message is replaced by the type name.
std::string CaughtMessage()
{
    const Any a = cppu::getCaughtException();
    css::uno::Exception e;
    if ((a >>= e) && !e.Message.isEmpty())
        return S(e.Message);
    return S(a.getValueTypeName());
}

namespace {

bool executable(const std::string& p) { return !p.empty() && access(p.c_str(), X_OK) == 0; }

// A name without a slash is looked for on PATH.
std::string onPath(const std::string& name)
{
    // Returned without a check, so callers test for an executable themselves.
    if (name.find('/') != std::string::npos)
        return name;
    const char* path = getenv("PATH");
    std::string dirs = path ? path : "";
    size_t from = 0;
    // The bound is inclusive so that the last entry is handled like the others. With "/a::/b" the
    // pieces start at 0, 3 and 4; the empty one is skipped, and from = 7 ends the loop.
    while (from <= dirs.size()) {
        const size_t to = std::min(dirs.find(':', from), dirs.size());
        const std::string candidate = dirs.substr(from, to - from) + "/" + name;
        if (to > from && executable(candidate))
            return candidate;
        from = to + 1;
    }
    return std::string();
}

std::string soffice()
{
    // A value that is set but cannot be run is a failure; the other places are not tried in its
    // stead.
    if (const char* e = getenv("TOLVANE_SOFFICE"); e && *e) {
        const std::string p = onPath(e);
        if (!executable(p))
            throw Failure(std::string("soffice not found: ") + e);
        return p;
    }
    const std::string p = onPath("soffice");
    if (executable(p))
        return p;
    if (executable(TOLVANE_OFFICE_PROGRAM "/soffice"))
        return TOLVANE_OFFICE_PROGRAM "/soffice";
    throw Failure("soffice not found: LibreOffice is not installed");
}

// True when the office's program folder has no window plugin (an office
// without GUI runs headless only).
bool withoutGui(const std::string& program)
{
    char real[PATH_MAX];
    // Links are resolved first, because the plugins lie beside the real program and not beside a
    // link to it. If this or opening the folder fails, a GUI is assumed.
    if (!realpath(program.c_str(), real))
        return false;
    std::string dir = real;
    dir = dir.substr(0, dir.rfind('/'));
    DIR* d = opendir(dir.c_str());
    if (!d)
        return false;
    bool plugin = false;
    // The svp plugin is the headless backend, so it does not count as a window plugin.
    while (dirent* e = readdir(d))
        if (std::strncmp(e->d_name, "libvclplug_", 11) == 0 && std::strncmp(e->d_name, "libvclplug_svp", 14) != 0)
            plugin = true;
    closedir(d);
    return !plugin;
}

std::string uniqueName()
{
    // The process id separates helpers running side by side; the random part separates instances
    // started by the same process.
    std::random_device r;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "tolvane-calc-%d-%08x", int(getpid()), unsigned(r()));
    return buffer;
}

} // namespace

void Instance::start(bool headless)
{
    const std::string program = soffice();
    headless_ = headless || withoutGui(program);
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tolvane-calc-XXXXXX";
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer with its
    // own terminating zero.
    std::vector<char> dir(pattern.begin(), pattern.end());
    dir.push_back('\0');
    if (!mkdtemp(dir.data()))  // mode 0700
        throw Failure("Cannot create the office profile folder: " + std::string(std::strerror(errno)));
    // Set only once the folder exists, so removeProfile has nothing to delete after a failed
    // mkdtemp.
    profile_ = dir.data();

    const std::string pipe = uniqueName();
    std::vector<std::string> args = {
        program,
        "-env:UserInstallation=file://" + profile_,
        "--accept=pipe,name=" + pipe + ";urp;StarOffice.ComponentContext",
        "--norestore", "--nologo", "--nodefault", "--nolockcheck",
    };
    if (headless_)
        args.push_back("--headless");
    // These pointers refer to the strings in args, so args must be complete before this point:
    // another push_back could move them.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // Its own process group, standard signals, no terminal streams.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGINT, SIGHUP, SIGTERM})
        sigaddset(&defaults, s);
    // Ignored signals and the signal mask survive an exec, so without these two settings the
    // office would inherit the helper's.
    posix_spawnattr_setsigdefault(&attr, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    // Group 0 makes the child leader of a new group whose id is its own pid; end relies on this to
    // kill the whole group.
    posix_spawnattr_setpgroup(&attr, 0);
    // An attribute takes effect only if its flag is set here.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const int rc = posix_spawn(&pid_, program.c_str(), &files, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    // posix_spawn returns the error number itself, so rc and not errno gives the message. The pid
    // is reset since its value is unspecified after a failure.
    if (rc != 0) {
        pid_ = 0;
        removeProfile();
        throw Failure("Cannot start " + program + ": " + std::strerror(rc));
    }

    try {
        // Must be set before the bootstrap call below, which reads it to find the office's
        // services.
        setenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" TOLVANE_OFFICE_PROGRAM "/fundamentalrc", 1);
        Reference<XComponentContext> local = cppu::defaultBootstrap_InitialComponentContext();
        Reference<css::bridge::XUnoUrlResolver> resolver = css::bridge::UnoUrlResolver::create(local);
        const OUString url = U("uno:pipe,name=" + pipe + ";urp;StarOffice.ComponentContext");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        Reference<XInterface> remote;
        // NoConnectException just means the pipe is not open yet, so it is tried again every 100
        // ms. Any other UNO exception leaves the loop for the outer handler.
        while (!remote.is()) {
            try {
                remote = resolver->resolve(url);
            } catch (const css::connection::NoConnectException&) {
                if (exited(0))
                    throw Failure("soffice ended before it accepted a connection");
                if (std::chrono::steady_clock::now() > deadline)
                    throw Failure("No connection to soffice within 60 s");
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        Reference<XComponentContext> context(remote, UNO_QUERY_THROW);
        desktop_ = css::frame::Desktop::create(context);
        // Calc must be there: a hidden spreadsheet made and closed.
        const Sequence<css::beans::PropertyValue> hidden = Seq(std::vector{Property("Hidden", Any(true))});
        Reference<css::lang::XComponent> proof;
        // An exception leaves proof empty, so a refused load and a document of the wrong type both
        // end in the check that follows.
        try {
            proof = desktop_->loadComponentFromURL("private:factory/scalc", "_blank", 0, hidden);
        } catch (const css::uno::Exception&) {
        }
        if (!Reference<css::sheet::XSpreadsheetDocument>(proof, UNO_QUERY).is())
            throw Failure("LibreOffice Calc is not installed");
        Reference<css::util::XCloseable>(proof, UNO_QUERY_THROW)->close(true);
    } catch (const Failure&) {
        // Stops the process and removes the profile before the same failure goes on to the caller.
        end(2000);
        throw;
    } catch (const css::uno::Exception&) {
        const std::string why = CaughtMessage();
        end(2000);
        throw Failure("The office does not answer: " + why);
    }
}

// Polls until the process has ended or ms have passed; 0 means a single look. A process never
// started counts as ended.
bool Instance::exited(int ms)
{
    if (pid_ <= 0 || reaped_)
        return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        // ECHILD means there is no child left to collect. The flag prevents later waits on a pid
        // the system may have given to another process.
        if (r == pid_ || (r < 0 && errno == ECHILD)) {
            reaped_ = true;
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void Instance::end(int ms)
{
    // A process already gone is not asked to terminate. A second call to end therefore finds
    // nothing left to do.
    if (desktop_.is() && !exited(0)) {
        try {
            desktop_->terminate();
        } catch (const css::uno::Exception&) {
            // The bridge goes down with the office.
        }
    }
    if (pid_ > 0) {
        if (!exited(ms)) {
            // The negative pid addresses the process group. The wait after it collects the killed
            // process, so no zombie remains.
            kill(-pid_, SIGKILL);  // the office and what it started
            exited(5000);
        }
    }
    removeProfile();
}

void Instance::waitForUser()
{
    if (pid_ > 0 && !reaped_) {
        int status = 0;
        // A signal handler can interrupt the wait without the office having ended, so EINTR starts
        // it again.
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
    }
    removeProfile();
}

void Instance::removeProfile()
{
    if (profile_.empty())
        return;
    // FTW_DEPTH visits contents before their folder, since remove needs an empty one. FTW_PHYS
    // deletes links themselves instead of following them out of the profile.
    nftw(profile_.c_str(), [](const char* p, const struct stat*, int, FTW*) { return remove(p); }, 16,
         FTW_DEPTH | FTW_PHYS);
    // An empty path marks the profile as done, so a repeated call returns at once.
    profile_.clear();
}
