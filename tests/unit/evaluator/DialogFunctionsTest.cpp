/*
 * Evaluates message-box and FTEST functions while RecordingDialogs supplies the button answers and
 * keeps each box's type, buttons and text, so the tests can compare the value returned with what
 * was shown.
 */
#include "EvaluatorFixture.h"
#include "support/RecordingDialogs.h"

namespace {

class DialogFunctions : public EvaluatorTest {};

TEST_F(DialogFunctions, BoxesGiveTheButtonPressed)
{
    RecordingDialogs d;
    // Answers are used in call order, one per box: OK and Yes come back as 1, No as 2, Cancel as
    // 0.
    d.answers = {plat::mrOk, plat::mrCancel, plat::mrYes, plat::mrNo, plat::mrCancel};
    EXPECT_EQ(Numerique("MESSAGE_ERROR_OK(\"a\")"), "1");
    EXPECT_EQ(Numerique("MESSAGE_WARNING_OK(\"b\")"), "0");
    EXPECT_EQ(Numerique("MESSAGE_CONFIRMATION_YES_NO(\"c\")"), "1");
    EXPECT_EQ(Numerique("MESSAGE_INFORMATION_YES_NO(\"d\")"), "2");
    EXPECT_EQ(Numerique("MESSAGE_ERROR_YES_NO(\"e\")"), "0");
    ASSERT_EQ(d.boxes.size(), 5u);
    EXPECT_EQ(d.boxes[0].type, plat::DlgType::Error);
    EXPECT_EQ(d.boxes[0].buttons, unsigned(plat::mbOK));
    EXPECT_EQ(d.boxes[2].type, plat::DlgType::Confirmation);
    EXPECT_EQ(d.boxes[2].buttons, unsigned(plat::mbYes | plat::mbNo));
}

TEST_F(DialogFunctions, TestFunctionsShowAndJoinTheirArguments)
{
    RecordingDialogs d;
    // Arguments are joined with no separator, so 1 and 2 give "12".
    EXPECT_EQ(Chaine("FTESTII$(1,2)"), "12");
    EXPECT_EQ(Chaine("FTESTRR$(0.5,2)"), "0.52");
    EXPECT_EQ(Chaine("FTESTIII$(1,(-2),3)"), "1-23");
    EXPECT_EQ(Chaine("FTESTR$(1E20)"), "1E20");
    EXPECT_EQ(d.Texts(), QStringList({"FTESTII$\n\rP1=1\n\rP2=2", "FTESTRR$\n\rP1=0.5\n\rP2=2",
                                      "FTESTIII$\n\rP1=1\n\rP2=-2\n\rP3=3", "FTESTR$\n\rP1=1E20"}));
    // A fraction for an integer fails the evaluation before any box.
    EXPECT_EQ(Chaine("FTESTI$(2.5)"), "!");
    EXPECT_EQ(Chaine("FTESTIII$(1,2,3.5)"), "!");
    // Still the four boxes of the successful calls: even the valid 1 and 2 ahead of 3.5 showed
    // nothing.
    EXPECT_EQ(d.boxes.size(), 4u);
}

} // namespace
