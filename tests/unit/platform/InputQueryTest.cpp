/*
 * Runs seven text prompts against the scripted log backend and checks the verdict and the text of
 * each, then that each prompt was logged.
 */
#include "platform/Dialogs.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(InputQuery, LogBackendLogsThePromptAndAnswersFromTheScript)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("dialogs.log");
    auto backend = plat::MakeDialogBackend("log:" + file + ";answers=ok,cancel,text:Zoe,no,yes,text:");
    plat::SetDialogBackend(backend.get());
    // A refused prompt still sets the text to the default, and "text:" with nothing after it
    // confirms an empty text.
    struct Want { bool ok; const char* text; } wants[] = {
        {true, "def"}, {false, "def"}, {true, "Zoe"}, {false, "def"}, {true, "def"}, {true, ""},
        {true, "def"}, // answers used up: the default is confirmed
    };
    for (const Want& w : wants) {
        QString text = "unchanged";
        EXPECT_EQ(plat::InputQuery("Title", "Name?", "def", text), w.ok);
        EXPECT_EQ(text, QString::fromUtf8(w.text));
    }
    plat::SetDialogBackend(nullptr);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("Name?\n"), 7);
}
