/*
 * Checks how a source path is split into folder, source name and target name, and which paths are
 * refused with a message box. Each path gets a fresh BuildState, so no result carries over from
 * the one before.
 */
#include "BuilderFixture.h"
#include "builder/BuildState.h"
#include "builder/Naming.h"

class StampelNaming : public BuilderTest {};

TEST_F(StampelNaming, Table)
{
    QDir().mkpath(QStringLiteral("games/Old"));
    Write(QStringLiteral("games/Old/Space.bas"), "END");
    const struct {
        QString path, name, folder, target;
    } cases[] = {
        {"Prog.bas", "Prog.bas", "", "Prog.exe"},
        {"prog.BAS", "prog.BAS", "", "prog.exe"},
        {"Game.Bas", "Game.Bas", "", "Game.exe"},
        {"dir/sub/My Prog.bas", "My Prog.bas", "dir/sub/", "My Prog.exe"},
        {"/abs/x.y.bas", "x.y.bas", "/abs/", "x.y.exe"},
        // Backslashes and case as a Windows user writes them: the file found.
        {"GAMES\\old\\space.BAS", "Space.bas", "games/Old/", "Space.exe"},
    };
    // The folder keeps its trailing slash, so the target path is plain concatenation. Only the
    // last extension is replaced: x.y.bas gives x.y.exe.
    for (const auto& c : cases) {
        BuildState b(own);
        ASSERT_TRUE(NameTarget(b, c.path)) << c.path.toStdString();
        EXPECT_EQ(b.SourceName, c.name);
        EXPECT_EQ(b.SourceFolder, c.folder);
        EXPECT_EQ(b.TargetName, c.target);
        EXPECT_EQ(b.TargetPath(), c.folder + c.target);
    }
    EXPECT_TRUE(boxes.Texts().isEmpty());
}

TEST_F(StampelNaming, NotASource)
{
    // In dir.bas/x the extension belongs to the folder, not to the file name.
    for (const QString& path : {QStringLiteral("prog.txt"), QStringLiteral("bas"), QStringLiteral("dir.bas/x")}) {
        BuildState b(own);
        // Cleared for each path, so that each refusal must show exactly one box.
        boxes.boxes.clear();
        EXPECT_FALSE(NameTarget(b, path)) << path.toStdString();
        EXPECT_EQ(boxes.Texts(), QStringList{"Not a Source file"});
    }
}
