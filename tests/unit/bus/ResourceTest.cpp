/*
 * Checks the container that appends resources to a file after its original bytes, called the
 * image. ResourceUpdater collects changes between Begin and End and writes them at End;
 * ResourceReader then opens the result afresh to check it. The tests cover key matching,
 * languages, removal, file modes, failed writes and damaged containers, and then run a program and
 * a command-line tool on such files. Each test works in its own temporary folder.
 */
#include "BusTestSupport.h"
#include "platform/ResourceFormat.h"
#include "platform/ResourceReader.h"
#include "platform/ResourceUpdater.h"
#include <QDir>
#include <QProcess>
#include <QtEndian>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace plat;
using bustest::ReadBytes;
using bustest::WriteBytes;

namespace {

// The literal is split after \x7F because the E that follows would be read as another hex digit.
// The image is 19 + 1000 = 1019 bytes long.
const QByteArray image = QByteArray("\x7F" "ELF pretend image ") + QByteArray(1000, 'x');

class Resources : public bustest::PrivateBus {
protected:
    // A file holding image and the given resources, written by the updater.
    QString Make(const QString& name, const QList<std::tuple<QString, QString, int, QByteArray>>& items)
    {
        const QString path = File(name);
        WriteBytes(path, image);
        // With no items this is an empty cycle, which leaves the file equal to the image.
        ResourceUpdater u;
        // These are EXPECT checks because the ASSERT macros need a function that returns void.
        EXPECT_TRUE(u.Begin(path));
        for (const auto& [type, rname, lang, data] : items)
            EXPECT_TRUE(u.Update(type, rname, uint16_t(lang), data));
        EXPECT_TRUE(u.End()) << qPrintable(u.ErrorString());
        return path;
    }
    static QByteArray Get(const QString& path, const QString& type, const QString& name)
    {
        return ResourceReader::FromFile(path).Read(type, name).value_or(QByteArray("<none>"));
    }
    // Returns 0 when stat fails, which none of the expected modes equals.
    static mode_t Mode(const QString& path)
    {
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
};

TEST_F(Resources, RoundTripKeepsImageAndFindsByUpperCasedKeys)
{
    const QString path = Make("a.bin", {{"RCDATA", "SOURCE_6BQ7A_TXT", 0, "10 PRINT\r\n"},
                                        {ResourceId(10), "tolvane", 0, QByteArray(300000, '\xAB')},
                                        {"jpeg", "Logo.jpg", 0, "\xFF\xD8"}});
    const ResourceReader r = ResourceReader::FromFile(path);
    // Must be an ASSERT, since the lines below index the list. Entries come in the order they were
    // added.
    ASSERT_EQ(r.Entries().size(), 3);
    // A numeric id is stored as the text #10, so it can be looked up by that string too.
    EXPECT_EQ(r.Entries()[1].type, "#10");
    EXPECT_EQ(r.Entries()[2].type, "JPEG");
    EXPECT_EQ(r.Entries()[2].name, "LOGO.JPG");
    EXPECT_EQ(r.ImageSize(), uint64_t(image.size()));
    EXPECT_EQ(ReadBytes(path).left(image.size()), image);
    EXPECT_EQ(Get(path, "rcdata", "source_6bq7a_txt"), "10 PRINT\r\n");
    EXPECT_EQ(Get(path, "#10", "TOLVANE"), QByteArray(300000, '\xAB'));
    EXPECT_EQ(Get(path, "JPEG", "logo.jpg"), "\xFF\xD8");
    // The name exists, but under JPEG: type and name must both match.
    EXPECT_EQ(Get(path, "BITMAP", "LOGO.JPG"), "<none>");
    // Upper-casing is a to z only.
    EXPECT_EQ(res::Key(QStringLiteral("été.bmp")), QStringLiteral("éTé.BMP"));
}

TEST_F(Resources, ReadPartCopiesInBlocks)
{
    QByteArray big(3 * 1000 + 17, '\0');
    // The pattern repeats every 256 bytes, which does not divide 1000, so a repeated or misplaced
    // block would change the result.
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    const QString path = Make("b.bin", {{"#10", "TOLVANE", 0, big}});
    const ResourceReader r = ResourceReader::FromFile(path);
    const ResourceEntry* e = r.Find("#10", "TOLVANE");
    ASSERT_TRUE(e);
    QByteArray copy, part;
    // The data has 3017 bytes: positions 0, 1000 and 2000 give full blocks, 3000 gives 17 bytes,
    // and 4000 lies past the end. That last read must succeed with an empty part, which ends the
    // loop.
    for (uint64_t pos = 0;; pos += 1000) {
        ASSERT_TRUE(r.ReadPart(*e, pos, 1000, part));
        if (part.isEmpty())
            break;
        copy += part;
    }
    EXPECT_EQ(copy, big);
}

TEST_F(Resources, SameKeyReplacesOtherLanguageAdds)
{
    const QString path = Make("c.bin", {{"RCDATA", "X", 0, "one"}, {"RCDATA", "Y", 0, "why"}});
    ResourceUpdater u;
    ASSERT_TRUE(u.Begin(path));
    // Lower-case keys must hit the stored X, so this replaces "one" instead of adding an entry.
    ASSERT_TRUE(u.Update("rcdata", "x", 0, "two"));
    // The language is part of the key, so this adds a third entry beside X and Y in language 0.
    ASSERT_TRUE(u.Update("RCDATA", "X", 1036, "deux"));
    ASSERT_TRUE(u.End());
    const ResourceReader r = ResourceReader::FromFile(path);
    ASSERT_EQ(r.Entries().size(), 3);
    EXPECT_EQ(r.Entries()[0].name, "X"); // replaced in place
    EXPECT_EQ(*r.Read("RCDATA", "X"), "two");
    EXPECT_EQ(*r.Read(*r.Find("RCDATA", "X", 1036)), "deux");
    EXPECT_EQ(*r.Read("RCDATA", "Y"), "why");
}

TEST_F(Resources, NeutralLanguageFirstThenAnyLanguage)
{
    // A has its neutral entry, language 0, stored second, so picking it shows that language beats
    // order. B has no neutral entry, so the first one stored, 1036, is taken.
    const QString path = Make("d.bin", {{"RCDATA", "A", 1033, "en"}, {"RCDATA", "A", 0, "neutral"},
                                        {"RCDATA", "B", 1036, "fr"}, {"RCDATA", "B", 1033, "en"}});
    EXPECT_EQ(Get(path, "RCDATA", "A"), "neutral");
    EXPECT_EQ(Get(path, "RCDATA", "B"), "fr");
    // Naming a language in Find asks for exactly that one, with no fallback to another.
    EXPECT_EQ(ResourceReader::FromFile(path).Find("RCDATA", "B", 0), nullptr);
}

TEST_F(Resources, EmptyDataRemovesAndRemovingAllRestoresTheImage)
{
    const QString path = Make("e.bin", {{"RCDATA", "A", 0, "a"}, {"RCDATA", "B", 0, "b"}});
    ResourceUpdater u;
    ASSERT_TRUE(u.Begin(path));
    ASSERT_TRUE(u.Update("RCDATA", "A", 0, {}));
    // Removing a key that does not exist still succeeds in the updater.
    ASSERT_TRUE(u.Update("RCDATA", "NEVER_THERE", 0, {}));
    ASSERT_TRUE(u.End());
    EXPECT_EQ(ResourceReader::FromFile(path).Entries().size(), 1);
    EXPECT_EQ(Get(path, "RCDATA", "B"), "b");
    // The same updater can start a new cycle once End has closed the last one.
    ASSERT_TRUE(u.Begin(path));
    ASSERT_TRUE(u.Update("RCDATA", "B", 0, {}));
    ASSERT_TRUE(u.End());
    // With the last resource gone the directory and trailer go too, leaving the file byte for byte
    // the image.
    EXPECT_EQ(ReadBytes(path), image);
}

TEST_F(Resources, DiscardAndUnendedCycleWriteNothing)
{
    const QString path = Make("f.bin", {{"RCDATA", "A", 0, "a"}});
    const QByteArray before = ReadBytes(path);
    {
        ResourceUpdater u;
        ASSERT_TRUE(u.Begin(path));
        ASSERT_TRUE(u.Update("RCDATA", "B", 0, "b"));
        // Passing true to End drops the collected changes and closes the cycle.
        ASSERT_TRUE(u.End(true));
        EXPECT_FALSE(u.IsOpen());
        ASSERT_TRUE(u.Begin(path));
        // This cycle is left open, so the destructor ends it and must not write anything.
        ASSERT_TRUE(u.Update("RCDATA", "C", 0, "c"));
    }
    EXPECT_EQ(ReadBytes(path), before);
    // Hidden files are counted as well, so a leftover temporary file with a leading dot would be
    // noticed.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(Resources, DeleteExistingKeepsOnlyTheImage)
{
    const QString path = Make("g.bin", {{"RCDATA", "A", 0, "a"}});
    ResourceUpdater u;
    // The second argument drops the existing resources at the start of the cycle, so A is gone
    // although nothing removes it by name.
    ASSERT_TRUE(u.Begin(path, true));
    ASSERT_TRUE(u.Update("RCDATA", "B", 0, "b"));
    ASSERT_TRUE(u.End());
    const ResourceReader r = ResourceReader::FromFile(path);
    ASSERT_EQ(r.Entries().size(), 1);
    EXPECT_EQ(r.Entries()[0].name, "B");
    EXPECT_EQ(ReadBytes(path).left(image.size()), image);
}

TEST_F(Resources, ModeBitsAreKeptAndNewFilesGet0755)
{
    const QString path = File("h.bin");
    WriteBytes(path, image);
    ::chmod(QFile::encodeName(path).constData(), 0640);
    ResourceUpdater u;
    ASSERT_TRUE(u.Begin(path));
    ASSERT_TRUE(u.Update("RCDATA", "A", 0, "a"));
    ASSERT_TRUE(u.End());
    EXPECT_EQ(Mode(path), mode_t(0640));

    const QString fresh = File("new.bin");
    // Begin accepts a path that does not exist yet; End creates the file. It then holds only the
    // container, so its image size is 0.
    ASSERT_TRUE(u.Begin(fresh));
    ASSERT_TRUE(u.Update("RCDATA", "A", 0, "a"));
    ASSERT_TRUE(u.End());
    EXPECT_EQ(Mode(fresh), mode_t(0755));
    EXPECT_EQ(ResourceReader::FromFile(fresh).ImageSize(), 0u);
    EXPECT_EQ(Get(fresh, "RCDATA", "A"), "a");
}

TEST_F(Resources, UpdatingThroughASymbolicLinkWritesTheFileItNames)
{
    const QString path = Make("real.bin", {});
    const QString link = File("link.bin");
    ASSERT_TRUE(QFile::link(path, link));
    ResourceUpdater u;
    ASSERT_TRUE(u.Begin(link));
    ASSERT_TRUE(u.Update("RCDATA", "A", 0, "a"));
    ASSERT_TRUE(u.End());
    // Replacing the link itself with a regular file would leave real.bin without the resource.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Get(path, "RCDATA", "A"), "a");
}

TEST_F(Resources, BadKeysAndMisuseAreRefused)
{
    ResourceUpdater u;
    EXPECT_FALSE(u.Update("RCDATA", "A", 0, "a")); // no cycle
    EXPECT_FALSE(u.End());
    ASSERT_TRUE(u.Begin(File("k.bin")));
    // A second Begin is refused while a cycle is open, even for the same path.
    EXPECT_FALSE(u.Begin(File("k.bin")));
    EXPECT_FALSE(u.Update("", "A", 0, "a"));
    EXPECT_FALSE(u.Update("RCDATA", "", 0, "a"));
    // The directory stores a name's length in two bytes, so 70000 characters exceed the largest
    // value, 65535.
    EXPECT_FALSE(u.Update("RCDATA", QString(70000, 'n'), 0, "a"));
    // Closes the open cycle; otherwise the next Begin would be refused for that reason and not
    // because of the directory.
    u.Discard();
    EXPECT_FALSE(u.Begin(tmp.path())); // a directory
    EXPECT_FALSE(u.ErrorString().isEmpty());
}

TEST_F(Resources, FailedWriteLeavesTheTargetAsItWas)
{
    // No folder to write in.
    ResourceUpdater u;
    // Begin and Update only collect, so the missing folder shows up first at End.
    ASSERT_TRUE(u.Begin(File("missing/dir/x.bin")));
    ASSERT_TRUE(u.Update("RCDATA", "A", 0, "a"));
    EXPECT_FALSE(u.End());
    EXPECT_FALSE(u.ErrorString().isEmpty());
    EXPECT_FALSE(QFile::exists(File("missing/dir/x.bin")));

    // A full disk, as a file-size limit makes it.
    const QString path = Make("full.bin", {{"RCDATA", "A", 0, "a"}});
    const QByteArray before = ReadBytes(path);
    // That Begin works here shows that a failed End closes its cycle too.
    ASSERT_TRUE(u.Begin(path));
    // At 1 MiB this is far above the 64 KiB limit set below, so the write must fail partway.
    ASSERT_TRUE(u.Update("RCDATA", "BIG", 0, QByteArray(1 << 20, 'b')));
    struct rlimit old;
    ::getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    // Only the soft limit is lowered, so the process may raise it again afterwards.
    small.rlim_cur = 64 * 1024;
    // By default SIGXFSZ would end the process; when it is ignored, the write fails with an error
    // that End can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked only after the limit and handler are restored, so that they
    // affect nothing but End.
    const bool ended = u.End();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ended);
    EXPECT_EQ(ReadBytes(path), before);
    // The partly written data must not stay behind under another name.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"full.bin"});
}

TEST_F(Resources, ReadOnlyTargetIsRefused)
{
    // Permission bits do not stop root, so Begin could succeed there.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    const QString path = Make("ro.bin", {});
    ::chmod(QFile::encodeName(path).constData(), 0444);
    ResourceUpdater u;
    // The refusal comes at Begin, before any change is collected.
    EXPECT_FALSE(u.Begin(path));
    EXPECT_EQ(ReadBytes(path), image);
}

// Damaged containers: each mutation of a good file must read as "no
// resources", with the whole file as the image.
TEST_F(Resources, DamagedContainersHaveNoResources)
{
    const QString good = Make("good.bin", {{"RCDATA", "A", 0, "alpha"}, {"RCDATA", "B", 0, "beta"}});
    const QByteArray bytes = ReadBytes(good);
    // The trailer is the last part of the file. As used here it holds an eight-byte magic, the
    // image end at +8, the directory offset at +16, the directory size at +24 and the directory's
    // CRC at +28, with the numbers little-endian.
    const qsizetype t = bytes.size() - res::TrailerSize;
    const uint64_t dirOffset = qFromLittleEndian<uint64_t>(bytes.constData() + t + 16);
    const qsizetype d = qsizetype(dirOffset);

    auto u32 = [](QByteArray& b, qsizetype at, uint32_t v) { qToLittleEndian<uint32_t>(v, b.data() + at); };
    auto u64 = [](QByteArray& b, qsizetype at, uint64_t v) { qToLittleEndian<uint64_t>(v, b.data() + at); };
    // Rewrites the directory's CRC, so that only the damage under test remains.
    auto reseal = [&](QByteArray& b) {
        // The size is read from the trailer, so this works only while the damage is confined to
        // the directory.
        const uint32_t size = qFromLittleEndian<uint32_t>(b.constData() + t + 24);
        u32(b, t + 28, res::Crc32(b.constData() + d, size));
    };
    // First entry: type "RCDATA" and name "A" then language, offset, size.
    const qsizetype firstOffset = d + 4 + 2 + 6 + 2 + 1 + 2;

    // Damage inside the directory is resealed so that the CRC check does not reject it first. The
    // CRC case skips that on purpose: byte d + 8 is the D of RCDATA, and flipping its low bit
    // makes it E. Trailer damage needs no reseal, because the CRC covers only the directory. The
    // last case sets the type's two length bytes to 65535.
    const struct {
        const char* what;
        std::function<void(QByteArray&)> damage;
    } cases[] = {
        {"empty file", [](QByteArray& b) { b.clear(); }},
        {"shorter than a trailer", [](QByteArray& b) { b = "TVRES001"; }},
        {"trailer cut short", [](QByteArray& b) { b.chop(1); }},
        {"no trailer", [](QByteArray& b) { b.chop(res::TrailerSize); }},
        {"wrong magic", [&](QByteArray& b) { b[t + 7] = '2'; }},
        {"CRC mismatch", [&](QByteArray& b) { b[d + 8] = char(b[d + 8] ^ 1); }},
        {"directory offset past the file", [&](QByteArray& b) { u64(b, t + 16, uint64_t(1) << 40); }},
        {"directory size past the trailer", [&](QByteArray& b) { u32(b, t + 24, 0xFFFFFFF0u); }},
        {"image end after directory", [&](QByteArray& b) { u64(b, t + 8, dirOffset + 1); }},
        {"absurd entry count", [&](QByteArray& b) { u32(b, d, 0xFFFFFFFFu); reseal(b); }},
        {"one entry more than written", [&](QByteArray& b) { u32(b, d, 3); reseal(b); }},
        {"data offset outside the file", [&](QByteArray& b) { u64(b, firstOffset, uint64_t(1) << 62); reseal(b); }},
        {"data size runs into the directory", [&](QByteArray& b) { u64(b, firstOffset + 8, 1 << 20); reseal(b); }},
        {"data inside the image", [&](QByteArray& b) { u64(b, firstOffset, 0); reseal(b); }},
        {"name length past the directory", [&](QByteArray& b) { b[d + 4] = char(0xFF); b[d + 5] = char(0xFF); reseal(b); }},
    };
    for (const auto& c : cases) {
        // Each case damages a fresh copy of the good file.
        QByteArray b = bytes;
        c.damage(b);
        const QString path = File("bad.bin");
        WriteBytes(path, b);
        const ResourceReader r = ResourceReader::FromFile(path);
        // Open but empty: a file that can be read without a valid container is not an error.
        EXPECT_TRUE(r.IsOpen()) << c.what;
        EXPECT_TRUE(r.IsEmpty()) << c.what;
        EXPECT_EQ(r.ImageSize(), uint64_t(b.size())) << c.what;
        EXPECT_FALSE(r.Read("RCDATA", "A")) << c.what;
        // An update treats the damaged file as an image and adds to it.
        ResourceUpdater u;
        ASSERT_TRUE(u.Begin(path)) << c.what;
        ASSERT_TRUE(u.Update("RCDATA", "NEW", 0, "n"));
        ASSERT_TRUE(u.End()) << c.what;
        EXPECT_EQ(Get(path, "RCDATA", "NEW"), "n") << c.what;
        // The damaged bytes stay in front unchanged, and the new container follows them.
        EXPECT_EQ(ReadBytes(path).left(b.size()), b) << c.what;
    }
}

TEST_F(Resources, MissingFileReadsAsNoResources)
{
    const ResourceReader r = ResourceReader::FromFile(File("nothing"));
    // Unlike a damaged file, a missing one does not count as open.
    EXPECT_FALSE(r.IsOpen());
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_FALSE(r.Read("RCDATA", "A"));
    EXPECT_FALSE(ResourceReader().Find("RCDATA", "A"));
}

TEST_F(Resources, TheRunningProgramReadsItsOwnResources)
{
    // This test program carries none.
    EXPECT_TRUE(ResourceReader::OwnExecutable().IsOpen());
    EXPECT_TRUE(ResourceReader::OwnExecutable().IsEmpty());

    // A copy of a program with a resource appended still runs and finds it.
    const QString program = File("receiver");
    // The copy must remain executable through the update, or it could not be started below; the
    // updater keeps the mode bits.
    ASSERT_TRUE(QFile::copy(QStringLiteral(BUS_TEST_RECEIVER), program));
    ResourceUpdater u;
    ASSERT_TRUE(u.Begin(program));
    ASSERT_TRUE(u.Update("RCDATA", "SOURCE_6BQ7A_TXT", 0, "PRINT 1\r\n"));
    ASSERT_TRUE(u.End());
    QProcess p;
    p.start(program, {"--resource", "rcdata", "source_6bq7a_txt"});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardOutput(), "PRINT 1\r\n");
    p.start(program, {"--resource", "RCDATA", "OTHER"});
    ASSERT_TRUE(p.waitForFinished(10000));
    // The receiver reports a resource it cannot find with status 3.
    EXPECT_EQ(p.exitCode(), 3);
}

// The command-line tool, as the build and outside scripts use it.
TEST_F(Resources, ToolListsAddsExtractsAndRemoves)
{
    const QString path = File("t.bin");
    const QString data = File("data.txt");
    WriteBytes(path, image);
    WriteBytes(data, "hello\n");
    // Runs the tool once and returns its exit code; standard output is handed back only when asked
    // for.
    auto tool = [](const QStringList& args, QByteArray* out = nullptr) {
        QProcess p;
        p.start(QStringLiteral(TOLVANE_RES_TOOL), args);
        p.waitForFinished(10000);
        if (out)
            *out = p.readAllStandardOutput();
        return p.exitCode();
    };
    EXPECT_EQ(tool({"add", path, "rcdata", "hello.txt", data}), 0);
    EXPECT_EQ(tool({"add", "-l", "1036", path, "#10", "tolvane", data}), 0);
    QByteArray out;
    EXPECT_EQ(tool({"list", path}, &out), 0);
    // Each line gives type, name, language and size, separated by tabs. Keys are listed in upper
    // case, and "hello\n" counts 6 bytes.
    EXPECT_EQ(out, "RCDATA\tHELLO.TXT\t0\t6\n#10\tTOLVANE\t1036\t6\n");
    EXPECT_EQ(tool({"extract", path, "RCDATA", "HELLO.TXT"}, &out), 0);
    EXPECT_EQ(out, "hello\n");
    EXPECT_EQ(tool({"extract", path, "#10", "TOLVANE", File("out.bin")}), 0);
    EXPECT_EQ(ReadBytes(File("out.bin")), "hello\n");
    EXPECT_EQ(tool({"extract", path, "RCDATA", "NOPE"}), 1);
    // Removing what is not there fails and changes nothing.
    const QByteArray before = ReadBytes(path);
    EXPECT_EQ(tool({"remove", path, "RCDATA", "NOPE"}), 1);
    // Without -l the tool removes language 0 only, so an entry in another language is not touched.
    EXPECT_EQ(tool({"remove", path, "#10", "TOLVANE"}), 1); // it has language 1036
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(tool({"remove", path, "rcdata", "hello.txt"}), 0);
    EXPECT_EQ(tool({"remove", "-l", "1036", path, "#10", "TOLVANE"}), 0);
    EXPECT_EQ(ReadBytes(path), image);
    // Unlike the updater, the tool treats removing a missing resource as a failure.
    EXPECT_EQ(tool({"remove", path, "RCDATA", "HELLO.TXT"}), 1);
    // Status 2 marks a wrong command line, while 1 marks a request that was understood but failed.
    EXPECT_EQ(tool({"frobnicate", path}), 2);
    EXPECT_EQ(tool({"add", path, "RCDATA"}), 2);
    EXPECT_EQ(tool({"add", path, "RCDATA", "X", File("absent")}), 1);
}

} // namespace
