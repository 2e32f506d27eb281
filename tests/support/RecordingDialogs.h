// A dialog backend for unit tests: records every box and answers from a
// script (then with the first button).
#pragma once
#include "platform/Dialogs.h"
#include <QStringList>
#include <deque>

class RecordingDialogs : public plat::DialogBackend {
public:
    RecordingDialogs() { plat::SetDialogBackend(this); }
    ~RecordingDialogs() override { plat::SetDialogBackend(nullptr); }

    struct Box { QString text; plat::DlgType type; unsigned buttons; QString caption; };
    std::vector<Box> boxes;
    std::deque<int> answers;

    QStringList Texts() const
    {
        QStringList r;
        for (const Box& b : boxes)
            r << b.text;
        return r;
    }

    int Show(const QString& text, plat::DlgType type, unsigned buttons, const QString& caption) override
    {
        boxes.push_back({text, type, buttons, caption});
        if (!answers.empty()) {
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        return (buttons & plat::mbYes) ? plat::mrYes : plat::mrOk;
    }
};
