// MIDI notes on the recording double: packing, durations, the order of the
// checks, a failed opening, the reset; the built-in synthesiser renders a
// note; the choice of a sequencer port.
#include "unit/devices/DevicesFixture.h"

#include "executor/devices/Midi.h"
#include "platform/media/FluidSynthOutput.h"
#include "platform/media/MidiOutput.h"

#include <QFileInfo>

namespace {

using MidiTest = DevicesTest;

// The time of a log line "<ms> <message>".
int Temps(const QString& ligne) { return ligne.section(u' ', 0, 0).toInt(); }

// Runs whole programs, then checks both what was sent and when, since the log puts a time in
// milliseconds before each message.
TEST_F(MidiTest, NotesArePackedAsShortMessagesOnChannelOne)
{
    ASSERT_EQ(Run("MIDI_ON\nMIDI_INSTRUMENT 1\nMIDI_PLAY 60, 10\nMIDI_VOLUME 64\nMIDI_PLAY 21.4, 11\n"
                  "MIDI_INSTRUMENT 126.6\nMIDI_OFF\nTERMINATE"),
              "");
    // The low byte is the status, then come the two data bytes: 00643C90 is note-on 90, note 3C =
    // 60, velocity 64 hex = 100. MIDI_VOLUME 64 gives 40 hex. Note 21.4 is rounded to 21 = 15 hex,
    // and instrument 126.6 to 127 = 7F. Before closing, 7BB0 turns all notes off.
    EXPECT_EQ(Messages(), QStringList({"open", "000001C0", "00643C90", "00643C80", "00401590", "00401580",
                                       "00007FC0", "00007BB0", "close"}));
    const QStringList l = Log();
    ASSERT_EQ(l.size(), 9);
    // Value 10 holds the note 125 ms, value 11 188 ms (more than that passes).
    EXPECT_GE(Temps(l[3]) - Temps(l[2]), 125);
    EXPECT_GE(Temps(l[5]) - Temps(l[4]), 188);
    // The upper bound is wide because a busy machine may wake the program late.
    EXPECT_LT(Temps(l[3]) - Temps(l[2]), 125 + 2000);
}

// Even values halve from 4000 ms down; the odd value after each is the dotted note, one and a half
// times as long. The last, 125 x 1.5 = 187.5, is rounded up to 188.
TEST_F(MidiTest, DurationsOfTheNoteValues)
{
    const int32_t ms[] = {4000, 6000, 2000, 3000, 1000, 1500, 500, 750, 250, 375, 125, 188};
    for (int32_t v = 0; v < 12; ++v)
        EXPECT_EQ(Midi_Duree_Note(v), ms[v]) << v;
}

// Ranges are tested on the value before rounding: 20.6 is refused although it would round to 21,
// the lowest note, and so are 108.4, -0.4 and 0.9. The note is checked before the duration, so 20,
// 99 gives (134) and not (135).
TEST_F(MidiTest, ChecksComeInTheirOrder)
{
    struct Case { const char* program; const char* statement; const char* error; } cases[] = {
        {"", "MIDI_PLAY 60, 4", "(131)"},
        {"", "MIDI_OFF", "(131)"},
        {"", "MIDI_INSTRUMENT 0", "(131)"},
        {"", "MIDI_VOLUME 300", "(131)"},
        {"MIDI_ON\nMIDI_OFF\n", "MIDI_PLAY 60, 4", "(131)"},
        {"MIDI_ON\n", "MIDI_ON", "(132)"},
        {"MIDI_ON\n", "MIDI_PLAY 20.6, 4", "(134)"},
        {"MIDI_ON\n", "MIDI_PLAY 108.4, 4", "(134)"},
        {"MIDI_ON\n", "MIDI_PLAY 20, 99", "(134)"},
        {"MIDI_ON\n", "MIDI_PLAY 60 +, 4", "(29)"},
        {"MIDI_ON\n", "MIDI_PLAY 60, 11.6", "(135)"},
        {"MIDI_ON\n", "MIDI_PLAY 60, -0.4", "(135)"},
        {"MIDI_ON\n", "MIDI_PLAY 60, 4 +", "(29)"},
        {"MIDI_ON\n", "MIDI_INSTRUMENT 0", "(130)"},
        {"MIDI_ON\n", "MIDI_INSTRUMENT 127.4", "(130)"},
        {"MIDI_ON\n", "MIDI_INSTRUMENT ?", "(29)"},
        {"MIDI_ON\n", "MIDI_VOLUME 128", "(130)"},
        {"MIDI_ON\n", "MIDI_VOLUME 0.9", "(130)"},
        {"MIDI_ON\n", "MIDI_VOLUME 127", ""},
    };
    for (const Case& c : cases) {
        // The program of each case starts with a reset, so an output opened by the previous case
        // does not make MIDI_ON fail with (132).
        ASSERT_EQ(Run(QString::fromLatin1(c.program) + "END"), "") << c.program;
        EXPECT_EQ(Report(c.statement), c.error) << c.program << c.statement;
    }
}

// The second opening plays with velocity 64 hex = 100 although the first had set 64.
TEST_F(MidiTest, ReopeningSetsTheVelocityBackTo100)
{
    ASSERT_EQ(Run("MIDI_ON\nMIDI_VOLUME 64\nMIDI_OFF\nMIDI_ON\nMIDI_PLAY 60, 10\nEND"), "");
    EXPECT_EQ(Messages(), QStringList({"open", "00007BB0", "close", "open", "00643C90", "00643C80"}));
    // END leaves the output open, as the six messages above show; the reset of the next run
    // silences and closes it.
    Run(QString());
    EXPECT_EQ(Messages().mid(6), QStringList({"00007BB0", "close"})) << "the reset closes an open output";
}

TEST_F(MidiTest, AFailedOpeningLeavesTheOutputOnButUnopened)
{
    // The suffix after the log path makes the recording output refuse to open.
    qputenv("TOLVANE_MEDIA_LOG", (journal + ";midi=fail").toLocal8Bit());
    // The error is reported but the output still counts as on. Notes are then accepted without
    // effect, a second MIDI_ON is refused as already on, and MIDI_OFF logs no close.
    EXPECT_EQ(Head(Run("MIDI_ON")), "1/(133)");
    EXPECT_EQ(Report("MIDI_PLAY 60, 10"), "");
    EXPECT_EQ(Report("MIDI_ON"), "(132)");
    EXPECT_EQ(Report("MIDI_OFF"), "");
    EXPECT_EQ(Log(), QStringList({"open failed"}));
}

TEST_F(MidiTest, AlertSoundsOfTheBeepCommands)
{
    ASSERT_EQ(Run("BEEP\nBEEP_ERROR\nBEEP_QUESTION\nBEEP_EXCLAMATION\nBEEP_INFORMATION\nTERMINATE"), "");
    EXPECT_EQ(Log(), QStringList({"beep 0", "beep 16", "beep 32", "beep 48", "beep 64"}));
}

TEST(FluidSynth, TheBuiltInSynthesiserRendersANote)
{
    // The synthesiser needs an installed sound bank, so a machine without one skips the test.
    if (!QFileInfo::exists(TSortieFluidSynth::BanqueParDefaut()))
        GTEST_SKIP() << "no General MIDI bank";
    TSortieFluidSynth s;
    ASSERT_TRUE(s.openSynth());
    // The 16-bit output is dithered: silence is a few units at most.
    auto crete = [&s] {
        std::vector<int16_t> g(4410), d(4410);
        s.render(4410, g.data(), d.data());
        // The loudest sample of the left channel. Each call renders the next 4410 samples, so the
        // second call hears the note started between the two.
        int c = 0;
        for (int16_t x : g)
            c = std::max(c, std::abs(int(x)));
        return c;
    };
    EXPECT_LT(crete(), 16) << "silent before the note";
    s.shortMessage(0x00643C90);
    EXPECT_GT(crete(), 500);
    s.close();
}

// An empty request takes the first port that is not the Through port, and gives -1 when there is
// no other. A request matches part of a name or address, ignoring case, and may then choose the
// Through port. A request that matches nothing gives -1 and does not fall back to another port.
TEST(MidiPorts, ThePortAskedForOrTheFirstRealOne)
{
    const QStringList ports = {"Midi Through:Midi Through Port-0 14:0", "FLUID Synth (811):Synth input port (811:0) 128:0",
                               "USB Keys:USB Keys MIDI 1 20:0"};
    EXPECT_EQ(plat::ChoisitPortMidi(ports, ""), 1);
    EXPECT_EQ(plat::ChoisitPortMidi(ports, "20:0"), 2);
    EXPECT_EQ(plat::ChoisitPortMidi(ports, "14:0"), 0);
    EXPECT_EQ(plat::ChoisitPortMidi(ports, "usb keys"), 2);
    EXPECT_EQ(plat::ChoisitPortMidi(ports, "30:0"), -1);
    EXPECT_EQ(plat::ChoisitPortMidi(ports, "Roland"), -1);
    EXPECT_EQ(plat::ChoisitPortMidi({"Midi Through:Midi Through Port-0 14:0"}, ""), -1);
    EXPECT_EQ(plat::ChoisitPortMidi({}, ""), -1);
}

} // namespace
