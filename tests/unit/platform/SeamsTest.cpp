/*
 * Checks the points where the program meets its surroundings: dialogs, uncaught exceptions, the
 * end of the event loop and the date and time formats. The dialog backend, the handler and the
 * environment variables outlive a single call, so the tests that set them also reset them.
 */
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/LocaleFormats.h"
#include "platform/RtlErrors.h"
#include "support/RecordingDialogs.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Dialogs, LogBackendWritesEscapedLinesAndAnswersFromTheScript)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("dialogs.log");
    auto backend = plat::MakeDialogBackend("log:" + file + ";answers=no,yes");
    plat::SetDialogBackend(backend.get());
    plat::ShowMessage("line 1\r\nline\\2");
    EXPECT_FALSE(plat::AskYesNo("Quit?"));
    EXPECT_TRUE(plat::AskYesNo("Really?"));
    EXPECT_TRUE(plat::AskYesNo("Again?")); // answers used up: first button
    EXPECT_EQ(plat::MessageDlg("Retry?", plat::DlgType::Warning, plat::mbRetry | plat::mbCancel), plat::mrRetry);
    // The backend was handed over as a raw pointer, so it is taken out before the local owner
    // destroys it.
    plat::SetDialogBackend(nullptr);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Line ends and backslashes are escaped, so five dialogs give exactly five lines.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              "line 1\\r\\nline\\\\2\nQuit?\nReally?\nAgain?\nRetry?\n");
}

TEST(Application, GuardHandsExceptionsToTheHandler)
{
    QStringList seen;
    plat::SetUnexpectedHandler([&](const QString& m) { seen << m; });
    plat::Guard([] { throw rtl::EConvertError("'x' n'est pas correct"); });
    plat::Guard([] { throw std::runtime_error("boom"); });
    // An int is no std::exception and carries no text, so the general message stands in for it.
    plat::Guard([] { throw 42; });
    plat::Guard([] {});
    EXPECT_EQ(seen, QStringList({"'x' n'est pas correct", "boom", "Exception inconnue"}));

    plat::SetUnexpectedHandler(nullptr);
    // With the handler cleared, Guard shows the message in a dialog, which is recorded here.
    RecordingDialogs dialogs;
    plat::Guard([] { throw std::runtime_error("shown"); });
    EXPECT_EQ(dialogs.Texts(), QStringList({"shown"}));
}

TEST(Application, TerminateIsQueued)
{
    bool ranAfter = false;
    // The timer fires once exec runs, so the request is made from inside the loop.
    QTimer::singleShot(0, [&] {
        plat::RequestTerminate(3);
        ranAfter = true; // the caller returns before the loop ends
    });
    const int status = QCoreApplication::exec();
    EXPECT_TRUE(ranAfter);
    EXPECT_EQ(status, 3);
    EXPECT_TRUE(plat::TerminateRequested());
}

TEST(LocaleFormats, EnvironmentOverridesAndNoTimeZone)
{
    qputenv("TOLVANE_DATE_FORMAT", "dd/MM/yyyy");
    qputenv("TOLVANE_TIME_FORMAT", "HH:mm:ss");
    EXPECT_EQ(plat::DateText(QDate(2026, 12, 25)), "25/12/2026");
    EXPECT_EQ(plat::TimeText(QTime(7, 5, 3)), "07:05:03");
    qunsetenv("TOLVANE_DATE_FORMAT");
    qunsetenv("TOLVANE_TIME_FORMAT");
    // In a Qt time format, t stands for the time zone.
    EXPECT_FALSE(plat::LongTimeFormat().contains('t'));
    EXPECT_FALSE(plat::ShortDateFormat().isEmpty());
}
