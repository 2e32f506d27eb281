/*
 * Checks how a filter string split by bars turns into Qt name filters, and how the scripted log
 * backend answers in place of a real file dialog. The second test installs the backend globally,
 * asks four times, uninstalls it and then reads the log back.
 */
#include "platform/Dialogs.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FileDialog, FiltersOfThePlatformBecomeQtNameFilters)
{
    // Descriptions and patterns alternate between bars. An empty description falls back to its
    // pattern, an empty pattern matches everything, and a text without a bar gives no filter.
    struct Case { const char* filter; QStringList want; } cases[] = {
        {"Text (*.txt)|*.txt;*.log|All (*.*)|*.*", {"Text (*.txt) (*.txt *.log)", "All (*.*) (*)"}},
        {"Pictures|*.bmp; *.JPG", {"Pictures (*.bmp *.JPG)"}},
        {"|*.csv", {"*.csv (*.csv)"}},
        {"Anything|", {"Anything (*)"}},
        {"", {}},
        {"odd", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::FileDialogFilters(QString::fromUtf8(c.filter)), c.want) << c.filter;
}

TEST(FileDialog, LogBackendLogsTheKindAndFilterAndAnswersFromTheScript)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("dialogs.log");
    auto backend = plat::MakeDialogBackend("log:" + file + ";answers=cancel,notes.txt,/abs/x.log");
    plat::SetDialogBackend(backend.get());
    plat::FileDialogSpec spec;
    spec.keyword = "OPEN_DIALOG";
    spec.filter = "All|*.*";
    QString chosen = "unchanged";
    EXPECT_FALSE(plat::FileDialog(spec, chosen));
    EXPECT_TRUE(plat::FileDialog(spec, chosen));
    EXPECT_EQ(chosen, QDir::current().absoluteFilePath("notes.txt"));
    EXPECT_TRUE(plat::FileDialog(spec, chosen));
    EXPECT_EQ(chosen, "/abs/x.log");
    EXPECT_FALSE(plat::FileDialog(spec, chosen)); // no answer left
    // The backend belongs to this test, so the global pointer is cleared before its owner goes
    // away.
    plat::SetDialogBackend(nullptr);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("OPEN_DIALOG: All|*.*\n").repeated(4));
}
