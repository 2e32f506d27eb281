// Taking a source: the copy data of the editor, decoding, the timer tick,
// a source that arrives while a program runs, the unexpected exception and
// the user event.
#include "MainFormFixture.h"
#include "core/UserEvent.h"
#include "core/tolvane_library.h"
#include "platform/Arena.h"
#include "platform/Application.h"
#include "platform/NumberText.h"

#include <QCoreApplication>
#include <sys/mman.h>

namespace {

using IntakeTest = MainFormTest;

QStringList Lines()
{
    return Form1->SL_Source.ToQStringList();
}

// OnWmCopyData returns 0 whether it takes the source or not, so acceptance shows only in the
// pending flag, in Analyse_En_Cours and in the list.
TEST_F(IntakeTest, CopyDataIsTakenOnlyWithDwData40)
{
    EXPECT_EQ(Form1->OnWmCopyData(41, QByteArray("A")), 0);
    EXPECT_FALSE(Form1->SL_Source_A_Traiter);
    EXPECT_EQ(Analyse_En_Cours, 0);
    EXPECT_TRUE(Form1->SL_Source.IsEmpty());

    EXPECT_EQ(Form1->OnWmCopyData(40, QByteArray("A\r\nB")), 0);
    EXPECT_TRUE(Form1->SL_Source_A_Traiter);
    EXPECT_EQ(Analyse_En_Cours, 1);
    EXPECT_EQ(Lines(), (QStringList{"A", "B"}));
}

// Analyse_En_Cours is 1 from the first source on, and no tick has yet run to bring it back to 0.
// The second source is dropped rather than queued or merged, and the return value is the same 0.
TEST_F(IntakeTest, ASecondSourceBeforeTheTickIsIgnored)
{
    Form1->OnWmCopyData(40, QByteArray("FIRST"));
    EXPECT_EQ(Form1->OnWmCopyData(40, QByteArray("SECOND")), 0);
    EXPECT_EQ(Lines(), (QStringList{"FIRST"}));
}

TEST_F(IntakeTest, Decoding)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    // Samples with NUL bytes pass their length, since QByteArray would otherwise stop at the first
    // NUL: the LE case is 2 mark bytes plus 4 units of 2, so 10. Its literal is split after \xFE
    // because a hex escape also swallows the hex digits that follow it, here the A.
    const Case cases[] = {
        {"empty", QByteArray(), {}},
        {"CR LF, CR and LF", QByteArray("A\r\nB\rC\nD"), {"A", "B", "C", "D"}},
        {"a final line break adds no line", QByteArray("A\r\n"), {"A"}},
        {"empty lines stay", QByteArray("A\n\nB\n"), {"A", "", "B"}},
        {"ANSI without a mark", QByteArray("PRINT \"\xE9\x80\""), {QStringLiteral("PRINT \"é€\"")}},
        {"UTF-8 without a mark is read as ANSI", QByteArray("\xC3\xA9"), {QStringLiteral("Ã©")}},
        {"UTF-8 mark", QByteArray("\xEF\xBB\xBF\xC3\xA9\r\nB"), {QStringLiteral("é"), "B"}},
        {"UTF-16 LE mark", QByteArray("\xFF\xFE" "A\0\r\0\n\0\xE9\0", 10), {"A", QStringLiteral("é")}},
        {"UTF-16 BE mark", QByteArray("\xFE\xFF\0A\0\r\0B", 8), {"A", "B"}},
        {"UTF-16 without a mark: ANSI, NULs kept", QByteArray("A\0B\0", 4),
         {QString(QChar(u'A')) + QChar(0) + QChar(u'B') + QChar(0)}},
        {"binary bytes", QByteArray("\x01\x02\xFF\r\n\x7F", 6), {QStringLiteral("\x01\x02ÿ"), "\x7F"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No tick runs between the cases, so the counter is set back by hand; left at 1, it would
        // make every source after the first be ignored. The pending flag stays set and does not
        // block the next source.
        Analyse_En_Cours = 0;
        Form1->OnWmCopyData(40, c.bytes);
        EXPECT_EQ(Lines(), c.lines);
    }
}

TEST_F(IntakeTest, TheTickAnalysesAPendingSourceOnce)
{
    Form1->Timer1Timer();
    EXPECT_TRUE(ran.isEmpty());

    // It starts as true so that the check below fails if the statement A never runs its hook.
    bool pendingDuringRun = true;
    on[QStringLiteral("A")] = [&] { pendingDuringRun = Form1->SL_Source_A_Traiter; };
    Form1->OnWmCopyData(40, QByteArray("A\r\nB"));
    Form1->Timer1Timer();
    EXPECT_EQ(ran, (QStringList{"0:A", "1:B"}));
    EXPECT_FALSE(pendingDuringRun); // cleared before the analysis started
    EXPECT_EQ(Analyse_En_Cours, 0);
    // The program has no END, yet the tick leaves the stop flag at 1 once the statements have run.
    EXPECT_EQ(Programme_Arrete, 1);

    Form1->Timer1Timer();
    EXPECT_EQ(ran.size(), 2);
}

// With no statement to run, the stop flag stays 0, unlike after a run of statements.
// Analyse_En_Cours still goes back to 0, or the next source would be refused.
TEST_F(IntakeTest, AnEmptySourceRunsTheResetOnly)
{
    Form1->OnWmCopyData(40, QByteArray());
    Form1->Timer1Timer();
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(Programme_Arrete, 0);
    EXPECT_EQ(Nbre_Variables, 56);
    EXPECT_EQ(Analyse_En_Cours, 0);
}

TEST_F(IntakeTest, ASourceDuringTheEditorsProgramIsIgnored)
{
    // The hook runs inside the tick, while Analyse_En_Cours is still 1 from the editor's own
    // source. That value is what turns OTHER away; afterwards neither the flag nor the counter
    // keeps a trace of it.
    on[QStringLiteral("WAIT")] = [] { Form1->OnWmCopyData(40, QByteArray("OTHER")); };
    Form1->OnWmCopyData(40, QByteArray("WAIT\r\nB"));
    Form1->Timer1Timer();
    EXPECT_EQ(ran, (QStringList{"0:WAIT", "1:B"}));
    EXPECT_FALSE(Form1->SL_Source_A_Traiter);
    EXPECT_EQ(Analyse_En_Cours, 0);
    // After the main part the editor's next source is taken.
    Form1->OnWmCopyData(40, QByteArray("OTHER"));
    Form1->Timer1Timer();
    EXPECT_EQ(ran.last(), QStringLiteral("0:OTHER"));
}

TEST_F(IntakeTest, ASourceDuringAStandAloneProgramWaitsUntilItStops)
{
    // The stand-alone program lets messages through in WAIT: the editor's
    // source is taken, a tick finds a loop running and leaves it pending,
    // and the running program's statements stay in place.
    on[QStringLiteral("WAIT")] = [] {
        Form1->OnWmCopyData(40, QByteArray("NEW 1\r\nNEW 2"));
        Form1->Timer1Timer();
    };
    Source({"WAIT", "B", "END"});
    Form1->StandAlone = true;
    // Setting the flag directly goes round OnWmCopyData, so Analyse_En_Cours is not raised for
    // this program. This is why the source sent during WAIT is accepted here, while the same call
    // during an editor's program is ignored.
    Form1->SL_Source_A_Traiter = true;
    Form1->Timer1Timer();
    EXPECT_EQ(ran, (QStringList{"0:WAIT", "1:B", "2:END"}));
    EXPECT_TRUE(Form1->SL_Source_A_Traiter);
    EXPECT_EQ(Analyse_En_Cours, 1); // the editor's source is still to come

    // The waiting source holds Analyse_En_Cours at 1, so a third one cannot replace it before its
    // tick.
    EXPECT_EQ(Form1->OnWmCopyData(40, QByteArray("THIRD")), 0);
    EXPECT_EQ(Lines(), (QStringList{"NEW 1", "NEW 2"}));

    Form1->Timer1Timer();
    EXPECT_EQ(ran.mid(3), (QStringList{"0:NEW 1", "1:NEW 2"}));
    EXPECT_EQ(Analyse_En_Cours, 0);
}

// The text after CHAIN becomes the next source, with "|" as its line break: "X|Y" gives the
// statements X and Y. The first tick stops at CHAIN and leaves that source pending, so it takes a
// second tick to run it.
TEST_F(IntakeTest, ChainLeavesTheNextProgramForTheNextTick)
{
    Source({"A", "CHAIN X|Y", "NOT RUN"});
    Form1->SL_Source_A_Traiter = true;
    Form1->Timer1Timer();
    EXPECT_EQ(ran, (QStringList{"0:A", "1:CHAIN X|Y"}));
    EXPECT_TRUE(Form1->SL_Source_A_Traiter);
    EXPECT_TRUE(Form1->StandAlone);
    Form1->Timer1Timer();
    EXPECT_EQ(ran.mid(2), (QStringList{"0:X", "1:Y"}));
}

TEST_F(IntakeTest, TheProbeOfTheDecimalSeparator)
{
    rtl::FormatSettings.DecimalSeparator = QLatin1Char(',');
    Teste_Separateur_Decimal();
    EXPECT_EQ(Separateur_Decimal_Point, 0);
    rtl::FormatSettings.DecimalSeparator = QLatin1Char('.');
    Teste_Separateur_Decimal();
    EXPECT_EQ(Separateur_Decimal_Point, 1);
    EXPECT_EQ(Form1->Rel_Param1, 0.5);
}

TEST_F(IntakeTest, FormCreateWithoutAnEmbeddedSource)
{
    // Langue, StandAlone and the separator start with values other than those expected, so the
    // checks show that FormCreate sets them itself.
    Langue = 2;
    Form1->StandAlone = true;
    rtl::FormatSettings.DecimalSeparator = QLatin1Char(',');
    Form1->FormCreate();
    EXPECT_EQ(Langue, 1);
    EXPECT_FALSE(Form1->StandAlone);
    EXPECT_FALSE(Form1->SL_Source_A_Traiter);
    EXPECT_EQ(Analyse_En_Cours, 0);
    EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, QLatin1Char('.'));
    EXPECT_EQ(Separateur_Decimal_Point, 1);
    EXPECT_EQ(Form1->Rel_Param1, 0.5);
    EXPECT_NE(Form1->NumMessage, 0u);
    // Windows gives registered window messages the numbers from 0xC000 up.
    EXPECT_GE(Form1->NumMessage, 0xC000u);
    EXPECT_TRUE(Form1->SL_Source.IsEmpty());
    // The handler is taken out again so that it does not outlive this test.
    plat::SetUnexpectedHandler(nullptr);
}

TEST_F(IntakeTest, AnUnexpectedExceptionShowsTwoBoxesReportsAndEndsTheRun)
{
    Form1->FormCreate();
    Form1->OnWmCopyData(40, QByteArray("A\r\n\r\nTHROW\r\nB"));
    plat::Guard([] { Form1->Timer1Timer(); });
    // This comes before the checks because a failing ASSERT leaves the test at once and would
    // leave the handler installed.
    plat::SetUnexpectedHandler(nullptr);

    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].text,
              QStringLiteral("Erreur Externe \r\nLigne = 3\r\n'X' n'est pas une valeur en virgule flottante correcte"));
    EXPECT_EQ(dialogs.boxes[1].text,
              QStringLiteral("Gestion_Erreurs_Externes.\r\n N° de ligne 3\r\n Ligne source THROW"));
    // The editor gets the first box's text on one line, and the run ends.
    EXPECT_EQ(editor.reports,
              QStringList{"3/Erreur Externe Ligne = 3 'X' n'est pas une valeur en virgule flottante correcte"});
    EXPECT_EQ(ran, (QStringList{"0:A", "1:THROW"}));
    EXPECT_EQ(Programme_Arrete, 1);
    EXPECT_TRUE(plat::TerminateRequested());
}

TEST_F(IntakeTest, AnUnexpectedExceptionInAStandAloneProgramOnlyShowsTheBoxes)
{
    Form1->StandAlone = true;
    Form1->SL_Ligne_Source.Add(QStringLiteral("X"));
    Form1->SL_Num_Ligne_Source.Add(QStringLiteral("1"));
    // The handler finds the statement and its line number by this index in the two lists filled
    // above, so both need an entry at 0.
    Form1->Num_Ligne_Source = 0;
    Form1->Gestion_Erreurs_Externes(nullptr, QStringLiteral("boom"));
    EXPECT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_TRUE(editor.reports.isEmpty());
    EXPECT_TRUE(plat::TerminateRequested());
}

// Index 5 points past the cleared list. The boxes then leave the line number and the statement
// blank, and the editor gets -1 as the line.
TEST_F(IntakeTest, AnUnexpectedExceptionOutsideTheStatementList)
{
    Form1->SL_Ligne_Source.Clear();
    Form1->Num_Ligne_Source = 5;
    Form1->Gestion_Erreurs_Externes(nullptr, QStringLiteral("boom"));
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Erreur Externe \r\n\r\nboom"));
    EXPECT_EQ(dialogs.boxes[1].text,
              QStringLiteral("Gestion_Erreurs_Externes.\r\n N° de ligne \r\n Ligne source "));
    // A run of spaces and line breaks shrinks to one space in the report: the box's "Externe
    // \r\n\r\nboom" arrives as "Externe boom".
    EXPECT_EQ(editor.reports, QStringList{"-1/Erreur Externe boom"});
}

// A label of -1 means that none is bound. The message must then store no parameters, so the 7
// survives, and must queue no event.
TEST_F(IntakeTest, TheUserEventWithoutALabelIsIgnored)
{
    User_Event_Label = -1;
    User_Event_Wparam = 7;
    Form1->Message_de_DLL(1, 2);
    EXPECT_EQ(User_Event_Wparam, 7);
    EXPECT_TRUE(SL_Evenements.IsEmpty());
}

TEST_F(IntakeTest, TheUserEventAfterTheMainPartRunsItsLabelAtOnce)
{
    Source({"END", "H:", "IN HANDLER", "RETURN"});
    Form1->SL_Source_A_Traiter = true;
    Form1->Timer1Timer();
    User_Event_Label = Index_Of(QStringLiteral("H:"));
    Form1->Message_de_DLL(5, -6);
    EXPECT_EQ(User_Event_Wparam, 5);
    EXPECT_EQ(User_Event_Lparam, -6);
    EXPECT_EQ(ran, (QStringList{"0:END", "2:IN HANDLER", "3:RETURN"}));
    EXPECT_EQ(Programme_Arrete, 1);
}

// Message_de_DLL is called inside WAIT and only notes the event; the loop jumps once WAIT has
// returned. The label is statement 4, so the handler starts at 5, and RETURN at 6 goes back to 2,
// the statement after WAIT.
TEST_F(IntakeTest, TheUserEventDuringTheMainPartJumpsAfterTheStatement)
{
    on[QStringLiteral("WAIT")] = [] { Form1->Message_de_DLL(1, 2); };
    on[QStringLiteral("BIND")] = [] { User_Event_Label = Index_Of(QStringLiteral("H:")); };
    Source({"BIND", "WAIT", "B", "END", "H:", "IN HANDLER", "RETURN"});
    Form1->SL_Source_A_Traiter = true;
    Form1->Timer1Timer();
    EXPECT_EQ(ran, (QStringList{"0:BIND", "1:WAIT", "5:IN HANDLER", "6:RETURN", "2:B", "3:END"}));
}

TEST_F(IntakeTest, PostedUserEventsArriveThroughTheEventLoop)
{
    Source({"END", "H:", "IN HANDLER", "RETURN"});
    Form1->SL_Source_A_Traiter = true;
    Form1->Timer1Timer();
    User_Event_Label = Index_Of(QStringLiteral("H:"));
    EXPECT_TRUE(Poste_Evenement_Utilisateur(3, 4));
    // The single entry is the END of the main part. Posting returns before the handler has run,
    // and processEvents delivers the message.
    EXPECT_EQ(ran.size(), 1); // not before the loop runs
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (QStringList{"0:END", "2:IN HANDLER", "3:RETURN"}));
    EXPECT_EQ(User_Event_Lparam, 4);
}

} // namespace

namespace {

TEST_F(IntakeTest, AHugeSourceIsPreparedAndRun)
{
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += "A\r\n";
    int count = 0;
    on[QStringLiteral("A")] = [&] { ++count; };
    Form1->OnWmCopyData(40, bytes);
    Form1->Timer1Timer();
    EXPECT_EQ(count, 100000);
    // The list index counts from 0 and the stored line number from 1, as text, so the last entry
    // at 99999 reads "100000".
    EXPECT_EQ(Form1->SL_Num_Ligne_Source[99999], QStringLiteral("100000"));
}

TEST_F(IntakeTest, TheCInterfacePostsTheUserEvent)
{
    Source({"END", "H:", "IN HANDLER", "RETURN"});
    Form1->SL_Source_A_Traiter = true;
    Form1->Timer1Timer();
    User_Event_Label = Index_Of(QStringLiteral("H:"));
    EXPECT_EQ(tolvane_post_user_event(-1, 9), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(User_Event_Wparam, -1);
    EXPECT_EQ(User_Event_Lparam, 9);
    // The three entries are END, IN HANDLER and RETURN, so the posted event has run the handler
    // once.
    EXPECT_EQ(ran.size(), 3);
}

TEST_F(IntakeTest, TheCInterfaceRegistersMemoryRegions)
{
    // A library's own memory below 4 GiB.
    void* below = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    ASSERT_NE(below, MAP_FAILED);
    // MAP_32BIT keeps the mapping in the low part of the address space, so the cast to 32 bits
    // loses nothing.
    const auto address = uint32_t(reinterpret_cast<uintptr_t>(below));
    EXPECT_EQ(tolvane_register_region(address, 64), 1);
    EXPECT_TRUE(plat::IsAccessible(address + 8, 8));
    // The region holds offsets 0 to 63 and this one would take 4 to 11, so it is refused with 0
    // and the first region stays registered.
    EXPECT_EQ(tolvane_register_region(address + 4, 8), 0); // overlaps
    EXPECT_EQ(tolvane_unregister_region(address), 1);
    EXPECT_FALSE(plat::IsAccessible(address + 8, 8));
    // A region is removed by its start address, and a second removal finds nothing and returns 0.
    // Both come before munmap, so no registered region points at memory already given back.
    EXPECT_EQ(tolvane_unregister_region(address), 0);
    munmap(below, 4096);
}

} // namespace
