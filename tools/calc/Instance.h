// A private office instance: started without a shell in its own process
// group, with a fresh profile folder of its own, reached over a named pipe
// that only this user can open.
#pragma once
#include "Uno.h"

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <sys/types.h>

class Instance {
public:
    // Starts soffice (TOLVANE_SOFFICE, else soffice on PATH, else the
    // office's own) and connects within 60 s; throws Failure. headless: no
    // window at all (also when the office has no GUI).
    void start(bool headless);
    bool headless() const { return headless_; }

    const css::uno::Reference<css::frame::XDesktop2>& desktop() const { return desktop_; }
    pid_t group() const { return pid_; }
    const std::string& profile() const { return profile_; }

    // Ends it: asks it to terminate, waits up to ms, then kills its process
    // group; the profile is removed.
    void end(int ms);
    // Waits until the user ends it, then removes the profile.
    void waitForUser();

private:
    bool exited(int ms);
    void removeProfile();

    bool headless_ = true;
    pid_t pid_ = 0;
    bool reaped_ = false;
    std::string profile_;
    css::uno::Reference<css::frame::XDesktop2> desktop_;
};
