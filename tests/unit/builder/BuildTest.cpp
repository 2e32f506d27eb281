/*
 * Runs RunBuild from start to finish in a temporary folder and judges it by three things: the
 * outcome returned, the boxes shown and what the folder holds afterwards. A test writes its inputs
 * with Write, builds from own, the builder file the fixture made, and reads the target back
 * through ResourceReader. A target is the interpreter's bytes followed by resources, so the two
 * parts are checked apart. The boxes pile up over a whole test, so tests that look at them case by
 * case clear them before each build.
 */
#include "BuilderFixture.h"
#include "builder/BuildSequence.h"
#include "platform/Encoding.h"
#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Encodes a small one-colour image in memory, so no image files are needed. The caller picks the
// file name separately, which lets a test store PNG bytes under a .bmp name.
QByteArray picture(const char* format)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    image.save(&b, format);
    return b.data();
}

// One resource without its data. The defaulted comparison lets EXPECT_EQ take whole vectors, and
// GoogleTest finds PrintTo by argument lookup, so a mismatch reads as RCDATA/NOTES.TXT.
struct Listed {
    QString type, name;
    bool operator==(const Listed&) const = default;
    friend void PrintTo(const Listed& l, std::ostream* os) { *os << (l.type + "/" + l.name).toStdString(); }
};

// Keeps the order in which the reader lists the entries, so expected lists must be written in that
// order too.
std::vector<Listed> resourcesOf(const QString& path)
{
    std::vector<Listed> r;
    const plat::ResourceReader reader = plat::ResourceReader::FromFile(path);
    for (const plat::ResourceEntry& e : reader.Entries())
        r.push_back({e.type, e.name});
    return r;
}

// Lowers the file-size limit for the life of the object.
struct FileSizeLimit {
    // Lowers the soft limit and leaves the hard one as it was, since an unprivileged process could
    // not raise a lowered hard limit again in the destructor.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // By default SIGXFSZ ends the process. Ignored, it lets a write past the limit fail with
        // an error that the build can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = saved;
        l.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &l);
    }
    // The limit holds for the whole process, so it has to go before the test writes larger files
    // of its own.
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved); }
    rlimit saved;
};

} // namespace

class StampelBuild : public BuilderTest {
protected:
    // The embedded source as raw bytes, with no decoding. A missing resource gives an empty array,
    // so a comparison with real text fails instead of crashing.
    QByteArray Source(const QString& path) const
    {
        return plat::ResourceReader::FromFile(path).Read(QStringLiteral("RCDATA"), QStringLiteral("SOURCE_6BQ7A_TXT"))
            .value_or(QByteArray());
    }
};

TEST_F(StampelBuild, AnExecutableCarriesTheInterpreterAndTheExpandedSource)
{
    QDir().mkdir(QStringLiteral("prog"));
    // The source lies in prog but lib.inc in the current folder, so this also pins that an include
    // name is resolved from the current folder.
    Write(QStringLiteral("prog/Game.Bas"), "DIM A$\n#include \"lib.inc\"\nA$ = \"\xC3\xA9t\xC3\xA9\"\n");
    Write(QStringLiteral("lib.inc"), "PRINT \"lib\"\n");
    // Under this mask a file created with 0755 would end up as 0700. The 0755 expected below
    // therefore needs the mode to be set explicitly.
    const mode_t old = ::umask(077);
    const BuildOutcome r = RunBuild(EntryPath::CommandExecutable, QStringLiteral("prog/Game.Bas"), own);
    ::umask(old);
    ASSERT_EQ(r, BuildOutcome::Done);
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join('|').toStdString();
    const QString target = QStringLiteral("prog/Game.exe");
    struct stat st;
    ASSERT_EQ(::stat("prog/Game.exe", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    // The directive has given way to the included line, LF has become CR LF, and the two UTF-8
    // bytes C3 A9 have become the single code page byte E9.
    EXPECT_EQ(Source(target), QByteArray("DIM A$\r\nPRINT \"lib\"\r\nA$ = \"\xE9t\xE9\"\r\n"));
    const plat::ResourceReader built = plat::ResourceReader::FromFile(target);
    EXPECT_EQ(resourcesOf(target), (std::vector<Listed>{{"RCDATA", "SOURCE_6BQ7A_TXT"}}));
    // ImageSize marks where the program ends and the added resources begin; everything before it
    // must be the interpreter unchanged.
    EXPECT_EQ(Read(target).left(qsizetype(built.ImageSize())), Interpreter());
    // Listing hidden files as well shows up any temporary file left beside the target.
    EXPECT_EQ(QDir(QStringLiteral("prog")).entryList(QDir::Files | QDir::Hidden), (QStringList{"Game.Bas", "Game.exe"}));
    // The copy runs by itself.
    QProcess p;
    p.start(QFileInfo(target).absoluteFilePath(), {});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.readAllStandardOutput(), QByteArray("fixture program\n"));
}

TEST_F(StampelBuild, TheSourceKeepsWhatTheCodePageLacks)
{
    // Text that fits the code page is embedded in it. One character outside it keeps the whole
    // text in UTF-8 with a leading EF BB BF. A byte that is not valid UTF-8 becomes one question
    // mark, and a last line without an end gains CR LF.
    const struct { const char* what; QByteArray source, embedded; } cases[] = {
        {"ANSI letters", "A$ = \"\xC3\xA9\"", "A$ = \"\xE9\"\r\n"},
        {"a character the code page lacks", "A$ = \"\xE4\xB8\xAD\"\r", "\xEF\xBB\xBF" "A$ = \"\xE4\xB8\xAD\"\r\n"},
        {"bytes that are no UTF-8", "A$ = \"\xE9t\xE9\"\r\nB", "A$ = \"?t?\"\r\nB\r\n"},
        {"a UTF-8 mark is skipped", "\xEF\xBB\xBFPRINT 1", "PRINT 1\r\n"},
        {"CR line ends", "A\rB\r", "A\r\nB\r\n"},
    };
    for (const auto& c : cases) {
        // The same names serve all cases, so from the second case on the build also replaces the
        // previous p.exe.
        Write(QStringLiteral("p.bas"), c.source);
        ASSERT_EQ(RunBuild(EntryPath::CommandExecutable, QStringLiteral("p.bas"), own), BuildOutcome::Done) << c.what;
        // Hex text keeps a failure readable when the difference is a mark, a line end or a
        // non-ASCII byte.
        EXPECT_EQ(Source(QStringLiteral("p.exe")).toHex().toStdString(), c.embedded.toHex().toStdString()) << c.what;
    }
}

// With no source lines there is no source resource at all, not an empty one, and the target equals
// the interpreter byte for byte.
TEST_F(StampelBuild, AnEmptySourceEmbedsNothing)
{
    Write(QStringLiteral("empty.bas"), "");
    ASSERT_EQ(RunBuild(EntryPath::CommandExecutable, QStringLiteral("empty.bas"), own), BuildOutcome::Done);
    EXPECT_TRUE(resourcesOf(QStringLiteral("empty.exe")).empty());
    EXPECT_EQ(Read(QStringLiteral("empty.exe")), Interpreter());
}

TEST_F(StampelBuild, AnApplicationCarriesTheMediaOfTheCurrentFolder)
{
    // Source and media are kept in different folders: the media are taken from the current folder,
    // while the target goes beside the source in src.
    QDir().mkdir(QStringLiteral("src"));
    Write(QStringLiteral("src/app.bas"), "PRINT 1");
    Write(QStringLiteral("Logo.bmp"), picture("BMP"));
    const QByteArray jpg = picture("JPEG");
    Write(QStringLiteral("PHOTO.Jpg"), jpg);
    Write(QStringLiteral("notes.txt"), "one\ntwo");
    Write(QStringLiteral(".hidden.txt"), "h");
    Write(QStringLiteral("a.TXT"), "first");
    Write(QStringLiteral("A.txt"), "second");
    Write(QStringLiteral("sound.wav"), "RIFF");
    // Valid JPEG data, yet missing from the list expected below: the extension decides, and .jpeg
    // is not taken, nor is .wav.
    Write(QStringLiteral("pic.jpeg"), jpg);
    ::symlink("notes.txt", "link.txt");
    ASSERT_EQ(RunBuild(EntryPath::CommandApplication, QStringLiteral("src/app.bas"), own), BuildOutcome::Done)
        << boxes.Texts().join('|').toStdString();
    const QString target = QStringLiteral("src/app.exe");
    // Names are stored in capitals and the list runs by name across the types. The symbolic link
    // counts as a text file under its own name.
    EXPECT_EQ(resourcesOf(target), (std::vector<Listed>{{"RCDATA", ".HIDDEN.TXT"},
                                                        {"RCDATA", "A.TXT"},
                                                        {"RCDATA", "LINK.TXT"},
                                                        {"BITMAP", "LOGO.BMP"},
                                                        {"RCDATA", "NOTES.TXT"},
                                                        {"JPEG", "PHOTO.JPG"},
                                                        {"RCDATA", "SOURCE_6BQ7A_TXT"}}));
    const plat::ResourceReader r = plat::ResourceReader::FromFile(target);
    EXPECT_EQ(r.Read("JPEG", "PHOTO.JPG").value_or(""), jpg);
    // The bitmap keeps its file header, which starts with BM; Windows bitmap resources normally go
    // without it.
    EXPECT_TRUE(r.Read("BITMAP", "LOGO.BMP").value_or("").startsWith("BM"));
    EXPECT_EQ(r.Read("RCDATA", "NOTES.TXT").value_or(""), QByteArray("one\r\ntwo\r\n"));
    // Of names equal but for case the later in name order wins.
    EXPECT_EQ(r.Read("RCDATA", "A.TXT").value_or(""), QByteArray("first\r\n"));
}

TEST_F(StampelBuild, AMediaFileThatCannotBeEmbeddedLeavesNoTarget)
{
    // Each maker puts one unusable file into the current folder: wrong content for the extension,
    // a folder, a pipe, a link to nothing, or an oversized text.
    const std::function<void()> makers[] = {
        [] { Write(QStringLiteral("bad.bmp"), picture("PNG")); },
        [] { Write(QStringLiteral("bad.jpg"), "no jpeg at all"); },
        [] { QDir().mkdir(QStringLiteral("folder.txt")); },
        [] { ::mkfifo("pipe.txt", 0600); },
        [] { ::symlink("nowhere", "dangling.txt"); },
        [] {
            QFile f(QStringLiteral("huge.txt"));
            f.open(QIODevice::WriteOnly);
            // This is 2147483648 bytes, one more than a signed 32-bit integer can hold. The cast
            // makes the shift a 64-bit one.
            f.resize(qint64(2) << 30); // sparse: no disk used
        },
    };
    // Raised while the folder is named, so a failure message shows one more than the folder
    // number: case0 is reported as 1.
    int n = 0;
    for (const auto& make : makers) {
        const QString sub = QStringLiteral("case%1").arg(n++);
        QDir().mkdir(sub);
        // A folder for each case keeps one bad file from failing the next case too.
        QDir::setCurrent(sub);
        Write(QStringLiteral("app.bas"), "PRINT 1");
        Write(QStringLiteral("good.txt"), "fine");
        make();
        // Taken after make, so the bad file belongs to the expected state and a leftover target
        // would be the difference.
        const QStringList before = Entries();
        boxes.boxes.clear();
        EXPECT_EQ(RunBuild(EntryPath::CommandApplication, QStringLiteral("app.bas"), own), BuildOutcome::Failed) << n;
        EXPECT_EQ(boxes.Texts(), QStringList{"Impossible to include external files"}) << n;
        EXPECT_EQ(Entries(), before) << n;
        QDir::setCurrent(dir.path());
    }
}

TEST_F(StampelBuild, AnOldTargetIsReplacedAndALinkIsNotWrittenThrough)
{
    // The old target is a link to another file. Writing through it would destroy that file, so the
    // build has to replace the link itself.
    Write(QStringLiteral("p.bas"), "PRINT 1");
    Write(QStringLiteral("other"), "keep me");
    ::symlink("other", "p.exe");
    ASSERT_EQ(RunBuild(EntryPath::CommandExecutable, QStringLiteral("p.bas"), own), BuildOutcome::Done);
    EXPECT_EQ(Read(QStringLiteral("other")), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo(QStringLiteral("p.exe")).isSymLink());
    EXPECT_EQ(Source(QStringLiteral("p.exe")), QByteArray("PRINT 1\r\n"));

    // The second round starts from a regular file with mode 0600; execute permission for others
    // afterwards shows that the old mode is not carried over.
    Write(QStringLiteral("p.bas"), "PRINT 2");
    ::chmod("p.exe", 0600);
    ASSERT_EQ(RunBuild(EntryPath::CommandExecutable, QStringLiteral("p.bas"), own), BuildOutcome::Done);
    EXPECT_EQ(Source(QStringLiteral("p.exe")), QByteArray("PRINT 2\r\n"));
    EXPECT_TRUE(QFileInfo(QStringLiteral("p.exe")).permissions() & QFileDevice::ExeOther);
}

TEST_F(StampelBuild, ATargetThatCannotBeDeleted)
{
    Write(QStringLiteral("p.bas"), "PRINT 1");
    // A folder under the target's name cannot be deleted as a file, which blocks the build even
    // for root.
    QDir().mkdir(QStringLiteral("p.exe"));
    const QString used = QStringLiteral("Impossible de créer p.exe : ce fichier est utilisé");
    const QString create = QStringLiteral("Impossible de créer p.exe");
    // The entry path decides the outcome: command builds end as Failed, menu builds return to the
    // window. CommandApplication is the one path that stops after the first box.
    const struct { EntryPath entry; BuildOutcome outcome; QStringList boxes; } cases[] = {
        {EntryPath::CommandExecutable, BuildOutcome::Failed, {used, create}},
        {EntryPath::CommandApplication, BuildOutcome::Failed, {used}},
        {EntryPath::MenuExecutable, BuildOutcome::WindowAgain, {used, create}},
        {EntryPath::MenuApplication, BuildOutcome::WindowAgain, {used, create}},
    };
    for (const auto& c : cases) {
        boxes.boxes.clear();
        EXPECT_EQ(RunBuild(c.entry, QStringLiteral("p.bas"), own), c.outcome);
        EXPECT_EQ(boxes.Texts(), c.boxes);
        EXPECT_TRUE(QFileInfo(QStringLiteral("p.exe")).isDir());
        EXPECT_EQ(Entries(), (QStringList{"own", "p.bas", "p.exe"}));
    }
}

TEST_F(StampelBuild, ABuilderWithoutItsInterpreter)
{
    Write(QStringLiteral("p.bas"), "PRINT 1");
    // The length stays the same but the last three bytes are overwritten, which is enough for the
    // interpreter not to be found. The other reader is a default one with no file behind it.
    Write(QStringLiteral("damaged"), Read(QStringLiteral("own/stampel")).chopped(3) + "xyz");
    for (const plat::ResourceReader& r : {plat::ResourceReader(), plat::ResourceReader::FromFile(QStringLiteral("damaged"))}) {
        boxes.boxes.clear();
        EXPECT_EQ(RunBuild(EntryPath::CommandExecutable, QStringLiteral("p.bas"), r), BuildOutcome::Failed);
        EXPECT_EQ(boxes.Texts(), (QStringList{"Impossible to use TOLVANE", "Impossible de créer p.exe"}));
        EXPECT_EQ(Entries(), (QStringList{"damaged", "own", "p.bas"}));
    }
}

TEST_F(StampelBuild, AFullDiskLeavesNoPartialTarget)
{
    Write(QStringLiteral("p.bas"), "PRINT 1");
    // Both limits are derived from the real program size, so the test holds for a fixture program
    // of another size.
    const qint64 program = Interpreter().size();
    {
        // The interpreter copy does not fit.
        FileSizeLimit limit(rlim_t(program / 2));
        EXPECT_EQ(RunBuild(EntryPath::CommandExecutable, QStringLiteral("p.bas"), own), BuildOutcome::Failed);
    }
    EXPECT_EQ(boxes.Texts(), (QStringList{"Impossible to use TOLVANE", "Impossible de créer p.exe"}));
    EXPECT_EQ(Entries(), (QStringList{"own", "p.bas"}));

    // The copy fits, the source does not.
    Write(QStringLiteral("p.bas"), QByteArray(200000, 'A'));
    boxes.boxes.clear();
    {
        // Leaves 100000 bytes after the interpreter for a source of 200000, so the failure moves
        // from the copy to the embedding and the first box no longer appears. The source was
        // written before the limit was set.
        FileSizeLimit limit(rlim_t(program + 100000));
        EXPECT_EQ(RunBuild(EntryPath::CommandExecutable, QStringLiteral("p.bas"), own), BuildOutcome::Failed);
    }
    EXPECT_EQ(boxes.Texts(), (QStringList{"Impossible de créer p.exe"}));
    EXPECT_EQ(Entries(), (QStringList{"own", "p.bas"}));
}

TEST_F(StampelBuild, AReadOnlyFolder)
{
    // Root ignores the permission bits, so the build would succeed and the expectations would
    // fail.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    QDir().mkdir(QStringLiteral("ro"));
    Write(QStringLiteral("ro/p.bas"), "PRINT 1");
    ::chmod("ro", 0555);
    // The source can still be read; what fails is creating the target beside it. Write permission
    // is given back afterwards so that the temporary folder can be removed.
    EXPECT_EQ(RunBuild(EntryPath::CommandExecutable, QStringLiteral("ro/p.bas"), own), BuildOutcome::Failed);
    ::chmod("ro", 0755);
    EXPECT_EQ(boxes.Texts(), (QStringList{"Impossible to use TOLVANE", "Impossible de créer p.exe"}));
    EXPECT_EQ(QDir(QStringLiteral("ro")).entryList(QDir::Files | QDir::Hidden), QStringList{"p.bas"});
}

TEST_F(StampelBuild, SourcesThatFailBeforeAnythingIsWritten)
{
    QDir().mkdir(QStringLiteral("folder.bas"));
    Write(QStringLiteral("bad.bas"), "#INCLUDE \"x.inc\" ' no");
    Write(QStringLiteral("miss.bas"), "#INCLUDE \"x.inc\"");
    const struct { const char* path; QStringList boxes; } cases[] = {
        {"nope.bas", {"Impossible d'ouvrir le fichier \"nope.bas\""}},
        {"folder.bas", {"Impossible d'ouvrir le fichier \"folder.bas\""}},
        {"bad.bas", {"#INCLUDE : Error in line : #INCLUDE \"X.INC\" ' NO", "#INCLUDE problem"}},
        {"miss.bas", {"Impossible d'ouvrir le fichier \"X.INC\""}},
    };
    const QStringList before = Entries();
    for (const auto& c : cases) {
        boxes.boxes.clear();
        // The boxes are not cleared between the two entry paths, hence the doubled list below.
        // Here the menu path also ends as Failed, not as WindowAgain.
        for (EntryPath e : {EntryPath::CommandExecutable, EntryPath::MenuApplication}) {
            EXPECT_EQ(RunBuild(e, QString::fromUtf8(c.path), own), BuildOutcome::Failed) << c.path;
        }
        EXPECT_EQ(boxes.Texts(), c.boxes + c.boxes) << c.path;
        EXPECT_EQ(Entries(), before) << c.path;
    }
}

TEST_F(StampelBuild, NotASourceFile)
{
    // The content is a valid program, so the refusal comes from the extension. It shows the same
    // box on both paths, but the menu goes back to the window.
    Write(QStringLiteral("p.txt"), "PRINT 1");
    EXPECT_EQ(RunBuild(EntryPath::MenuExecutable, QStringLiteral("p.txt"), own), BuildOutcome::WindowAgain);
    EXPECT_EQ(RunBuild(EntryPath::CommandExecutable, QStringLiteral("p.txt"), own), BuildOutcome::Failed);
    EXPECT_EQ(boxes.Texts(), (QStringList{"Not a Source file", "Not a Source file"}));
}
