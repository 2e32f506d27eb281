// Main of every unit-test program: a Qt application (offscreen unless the
// environment says otherwise) around GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No unit test may wait on a modal box: boxes go to a log that nobody
    // reads unless a test installs its own backend.
    if (qEnvironmentVariableIsEmpty("TOLVANE_DIALOGS"))
        qputenv("TOLVANE_DIALOGS", "log:/dev/null");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
