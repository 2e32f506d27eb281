// Message boxes of a builder run without a screen: each box is one line on
// standard error (written as in the dialog log: CR "\r", LF "\n",
// backslash "\\") and answers as its first button, so that no run waits.
#pragma once
#include "platform/Dialogs.h"

class StderrDialogs : public plat::DialogBackend {
public:
    int Show(const QString& text, plat::DlgType type, unsigned buttons, const QString& caption) override;
};
