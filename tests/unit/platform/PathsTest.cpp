#include "platform/Paths.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

void Touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// A folder tree with mixed-case names, a case twin and a dangling link.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path();
        QDir d(root);
        ASSERT_TRUE(d.mkpath("Data/Sub"));
        Touch(root + "/Data/Notes.txt");
        Touch(root + "/Data/Sub/Deep.BAS");
        Touch(root + "/Twin.txt");
        Touch(root + "/twin.TXT");
        ASSERT_EQ(::symlink("/nonexistent/target", QFile::encodeName(root + "/Link").constData()), 0);
    }
    QTemporaryDir tmp;
    QString root;
};

} // namespace

TEST_F(PathsTest, MapsSeparatorsDrivesAndCase)
{
    struct Case { QString name, want; };
    const Case cases[] = {
        // As written when it exists.
        {root + "/Data/Notes.txt", root + "/Data/Notes.txt"},
        // Backslashes and case.
        {root + "\\data\\NOTES.TXT", root + "/Data/Notes.txt"},
        {root + "/DATA/sub/deep.bas", root + "/Data/Sub/Deep.BAS"},
        // The drive C: is the root, in either case.
        {"C:" + root + "\\Data\\notes.txt", root + "/Data/Notes.txt"},
        {"c:" + root + "/data/notes.txt", root + "/Data/Notes.txt"},
        // A missing tail keeps its written case, the found head its real one.
        {root + "/data/New/File.Txt", root + "/Data/New/File.Txt"},
        {root + "/DATA/sub/NEW.bas", root + "/Data/Sub/NEW.bas"},
        // Case twins: the exact one first, else the first in name order.
        {root + "/twin.TXT", root + "/twin.TXT"},
        {root + "/TWIN.TXT", root + "/Twin.txt"},
        // A dangling link is an entry as written.
        {root + "/Link", root + "/Link"},
        {root + "/link", root + "/Link"},
        // A trailing separator stays.
        {root + "\\data\\", root + "/Data/"},
        {"C:", "/"},
        {"C:\\", "/"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::MapPath(c.name), c.want) << c.name.toStdString();
}

TEST_F(PathsTest, OtherDrivesAreNotFound)
{
    EXPECT_EQ(plat::MapPath("D:\\Data"), QString());
    EXPECT_EQ(plat::MapPath("z:/"), QString());
    EXPECT_TRUE(plat::IsOtherDrive("D:x"));
    EXPECT_FALSE(plat::IsOtherDrive("C:x"));
    EXPECT_FALSE(plat::IsOtherDrive("x"));
}

TEST_F(PathsTest, RelativeNamesFollowTheCurrentFolder)
{
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root));
    EXPECT_EQ(plat::MapPath("data\\notes.TXT"), "Data/Notes.txt");
    EXPECT_EQ(plat::MapPath("./DATA/sub"), "./Data/Sub");
    EXPECT_EQ(plat::MapPath("Data/../data/Notes.txt"), "Data/../Data/Notes.txt");
    EXPECT_EQ(plat::MapPath("missing.txt"), "missing.txt");
    QDir::setCurrent(before);
}

TEST(Paths, MediaLookupWithoutResourcesFindsNothing)
{
    EXPECT_FALSE(plat::MediaLookup("Logo.bmp", plat::kMediaBitmap).has_value());
}
