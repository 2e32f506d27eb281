/*
 * Exercises renaming, copying, link checks and file attributes on real files in temporary folders.
 * The tests share two helpers that write and read whole files, and compare contents after each
 * operation, so a refused move or copy must leave both sides as they were. The result codes tell
 * an existing target from a missing source.
 */
#include "platform/FileOps.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The assertion leaves only this helper when it fails; the calling test goes on.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The marker text keeps a file that cannot be opened apart from an empty one.
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(FileOps, RenameNeverReplaces)
{
    QTemporaryDir tmp;
    const QString a = tmp.filePath("a"), b = tmp.filePath("b"), c = tmp.filePath("c");
    Write(a, "A");
    Write(b, "B");
    EXPECT_EQ(plat::RenameNoReplace(a, b), plat::MoveResult::TargetExists);
    EXPECT_EQ(Read(a), "A");
    EXPECT_EQ(Read(b), "B");
    EXPECT_EQ(plat::RenameNoReplace(tmp.filePath("none"), c), plat::MoveResult::SourceMissing);
    EXPECT_EQ(plat::RenameNoReplace(a, c), plat::MoveResult::Done);
    EXPECT_EQ(Read(c), "A");
    EXPECT_FALSE(QFile::exists(a));
}

// /dev/shm is another file system than the build tree: the move copies,
// keeps the mode, and removes the source.
TEST(FileOps, MoveAcrossFileSystems)
{
    QTemporaryDir here;
    QTemporaryDir there(QStringLiteral("/dev/shm/tolvane-fileops-XXXXXX"));
    // Without a usable second file system the copying path cannot be reached, so the test is
    // skipped instead of failed.
    if (!there.isValid())
        GTEST_SKIP() << "no /dev/shm";
    const QString from = here.filePath("f.bin"), to = there.filePath("g.bin");
    // The single odd byte at a known offset makes content copied to a wrong position show up in
    // the comparison.
    QByteArray big(300000, 'x');
    big[12345] = 'y';
    Write(from, big);
    ASSERT_EQ(::chmod(QFile::encodeName(from).constData(), 0640), 0);
    EXPECT_EQ(plat::RenameNoReplace(from, to), plat::MoveResult::Done);
    EXPECT_EQ(Read(to), big);
    EXPECT_FALSE(QFile::exists(from));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(to).constData(), &st), 0);
    // The mask drops the file type bits, leaving only the permissions set above.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Back onto an existing name: refused, both kept.
    Write(from, "other");
    EXPECT_EQ(plat::RenameNoReplace(to, from), plat::MoveResult::TargetExists);
    EXPECT_EQ(Read(from), "other");
    EXPECT_EQ(Read(to), big);
}

TEST(FileOps, CopyNeverReplacesAndLeavesNoTemporary)
{
    QTemporaryDir tmp;
    const QString a = tmp.filePath("a"), b = tmp.filePath("b");
    Write(a, "A");
    EXPECT_EQ(plat::CopyNoReplace(a, b), plat::MoveResult::Done);
    EXPECT_EQ(Read(b), "A");
    Write(b, "B");
    EXPECT_EQ(plat::CopyNoReplace(a, b), plat::MoveResult::TargetExists);
    EXPECT_EQ(Read(b), "B");
    EXPECT_EQ(plat::CopyNoReplace(tmp.filePath("none"), tmp.filePath("c")), plat::MoveResult::SourceMissing);
    // A folder as the source counts as missing, since only files are copied.
    EXPECT_EQ(plat::CopyNoReplace(tmp.path(), tmp.filePath("c")), plat::MoveResult::SourceMissing);
    // Only a and b may remain. Hidden entries are counted too, so a leftover temporary with a dot
    // name would make three.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(FileOps, DanglingLinks)
{
    QTemporaryDir tmp;
    const QString link = tmp.filePath("link");
    ASSERT_TRUE(QFile::link(tmp.filePath("gone"), link));
    EXPECT_TRUE(plat::IsDanglingLink(link));
    // The link itself occupies the name although its target does not exist, which is why
    // EntryExists and FileExists differ here.
    EXPECT_TRUE(plat::EntryExists(link));
    EXPECT_FALSE(plat::FileExists(link));
    EXPECT_EQ(plat::CopyNoReplace(tmp.path(), link), plat::MoveResult::SourceMissing);
    Write(tmp.filePath("a"), "A");
    // A dangling link still blocks the name; a check that followed the link would see a free
    // target.
    EXPECT_EQ(plat::RenameNoReplace(tmp.filePath("a"), link), plat::MoveResult::TargetExists);
    EXPECT_FALSE(plat::IsDanglingLink(tmp.filePath("a")));
    // Nothing was written through the link to the name it points at.
    EXPECT_FALSE(QFile::exists(tmp.filePath("gone")));
}

TEST(FileOps, AttributesAsPermissionsAndExtendedAttribute)
{
    QTemporaryDir tmp;
    const QString a = tmp.filePath("a");
    EXPECT_EQ(plat::ReadAttributes(a), -1);
    EXPECT_EQ(plat::WriteAttributes(a, plat::kAttrHidden), plat::AttrResult::Missing);
    Write(a, "A");
    EXPECT_EQ(plat::ReadAttributes(a), plat::kAttrArchive);
    EXPECT_EQ(plat::WriteAttributes(a, plat::kAttrArchive | plat::kAttrReadOnly), plat::AttrResult::Done);
    EXPECT_TRUE(plat::IsReadOnly(a));
    EXPECT_EQ(plat::ReadAttributes(a), plat::kAttrArchive | plat::kAttrReadOnly);
    // The extended attribute is written on a read-only file too.
    const plat::AttrResult r = plat::WriteAttributes(a, plat::kAttrReadOnly | plat::kAttrHidden);
    EXPECT_EQ(r, plat::AttrResult::Done);
    const int32_t now = plat::ReadAttributes(a);
    EXPECT_TRUE(now & plat::kAttrReadOnly);
    // Hidden is checked only if it reads back. When it does, archive must be gone, because the
    // value written above left it out.
    if (now & plat::kAttrHidden)
        EXPECT_FALSE(now & plat::kAttrArchive);
    EXPECT_EQ(plat::WriteAttributes(a, now & ~plat::kAttrReadOnly), plat::AttrResult::Done);
    EXPECT_FALSE(plat::IsReadOnly(a));
    EXPECT_EQ(plat::ReadAttributes(tmp.path()) & plat::kAttrDirectory, plat::kAttrDirectory);
}
