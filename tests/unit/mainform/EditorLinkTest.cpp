// Reports over the window bus to a window captioned "TOLVANE EDITOR" in
// this process: the registered message, the whole text, no editor, and an
// editor that goes away while it handles a report.
#include "core/EditorLink_Bus.h"
#include "core/Form1.h"
#include "platform/WindowBus.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class EditorLinkTest : public ::testing::Test {
protected:
    QTemporaryDir busDir;
    TEditorLinkBus link;
    std::unique_ptr<TForm1> form;

    void SetUp() override
    {
        // Set before the form is created and before any window registers, so that everything in
        // the test uses this private directory.
        qputenv("TOLVANE_BUS_DIR", busDir.path().toLocal8Bit());
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        Form1->NumMessage = Message_Rapport_Enregistre();
    }
    void TearDown() override
    {
        // Form1 is cleared here while the form itself lives until the fixture is destroyed, so the
        // global pointer never refers to a deleted form.
        Form1 = nullptr;
        qunsetenv("TOLVANE_BUS_DIR");
    }
};

TEST_F(EditorLinkTest, TheReportMessageIdIsTheRegisteredOne)
{
    EXPECT_EQ(Message_Rapport_Enregistre(),
              plat::RegisterWindowMessage(QStringLiteral("Message pour erreur dans le source")));
    // Registered window messages have the range 0xC000 to 0xFFFF to themselves.
    EXPECT_GE(Message_Rapport_Enregistre(), 0xC000u);
    EXPECT_LT(Message_Rapport_Enregistre(), 0x10000u);
}

TEST_F(EditorLinkTest, ReportsReachTheEditorWhole)
{
    plat::BusWindow editor;
    QStringList texts;
    uint32_t id = 0;
    QString name;
    // The handler has run by the time Send returns: the test compares the texts right after
    // sending, without processing events in between.
    editor.OnRegisteredMessage([&](uint32_t msg, const QString& n, const QString& text) -> int64_t {
        id = msg;
        name = n;
        texts << text;
        return 0;
    });
    ASSERT_TRUE(editor.Register(QStringLiteral("TOLVANE EDITOR")));
    // A thousand characters after the message show that a long report is neither cut nor split.
    const QString longReport = QStringLiteral("12/(29) Not correct arithmetic expression : ") + QString(1000, u'x');
    link.Send(longReport);
    link.Send(QStringLiteral("-2/Close"));
    EXPECT_EQ(texts, (QStringList{longReport, QStringLiteral("-2/Close")}));
    EXPECT_EQ(id, Form1->NumMessage);
    EXPECT_EQ(name, QStringLiteral("Message pour erreur dans le source"));
}

TEST_F(EditorLinkTest, AWindowWithAnotherCaptionGetsNothing)
{
    plat::BusWindow other;
    int count = 0;
    other.OnRegisteredMessage([&](uint32_t, const QString&, const QString&) -> int64_t { return ++count; });
    // The caption begins with the one looked for, so a comparison of the beginning alone would
    // wrongly deliver here.
    ASSERT_TRUE(other.Register(QStringLiteral("TOLVANE EDITOR 2")));
    link.Send(QStringLiteral("-1/(13) More WHILE than END_WHILE"));
    EXPECT_EQ(count, 0);
}

TEST_F(EditorLinkTest, AnEditorThatGoesAwayWhileHandlingDropsTheReport)
{
    auto editor = std::make_unique<plat::BusWindow>();
    int count = 0;
    editor->OnRegisteredMessage([&](uint32_t, const QString&, const QString&) -> int64_t {
        ++count;
        // The window leaves the bus from inside its own handler; Send must still come back, and
        // the next report finds nobody, so the count stays at 1.
        editor->Unregister();
        return 0;
    });
    ASSERT_TRUE(editor->Register(QStringLiteral("TOLVANE EDITOR")));
    link.Send(QStringLiteral("3/(56) Not a legal label"));
    EXPECT_EQ(count, 1);
    link.Send(QStringLiteral("-2/Close")); // finds no editor any more
    EXPECT_EQ(count, 1);
}

} // namespace
