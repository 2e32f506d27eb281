/*
 * Checks the life of a temporary target file: created under a hidden name beside the real target,
 * then either committed over it or removed. Removal is tested both through the destructor and
 * through a signal handler in a forked child.
 */
#include "BuilderFixture.h"
#include "builder/TemporaryTarget.h"
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class StampelTemporaryTarget : public BuilderTest {};

TEST_F(StampelTemporaryTarget, CommittedItReplacesTheTargetWithMode0755)
{
    Write(QStringLiteral("t.exe"), "old");
    // This mask would cut 0755 down to 0700, so the mode check below proves that the final mode
    // does not depend on the umask.
    const mode_t old = ::umask(077);
    {
        TemporaryTarget t;
        const int fd = t.Create(QStringLiteral("t.exe"));
        ::umask(old);
        ASSERT_GE(fd, 0);
        EXPECT_TRUE(QFileInfo(t.Path()).fileName().startsWith(QStringLiteral(".t.exe.")));
        EXPECT_EQ(QFileInfo(t.Path()).absolutePath(), QDir::current().absolutePath());
        ASSERT_EQ(::write(fd, "new", 3), 3);
        ::close(fd);
        ASSERT_TRUE(t.Commit());
        EXPECT_TRUE(t.Path().isEmpty());
    }
    EXPECT_EQ(Read(QStringLiteral("t.exe")), QByteArray("new"));
    struct stat st;
    ASSERT_EQ(::stat("t.exe", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    EXPECT_EQ(Entries(), (QStringList{"own", "t.exe"}));
}

TEST_F(StampelTemporaryTarget, NotCommittedItLeavesNothing)
{
    {
        // The inner block ends without Commit, so the destructor has to remove the file.
        TemporaryTarget t;
        const int fd = t.Create(QStringLiteral("t.exe"));
        ASSERT_GE(fd, 0);
        ::close(fd);
        EXPECT_TRUE(QFileInfo::exists(t.Path()));
    }
    EXPECT_EQ(Entries(), QStringList{"own"});
}

TEST_F(StampelTemporaryTarget, ASignalThatEndsTheBuilderRemovesIt)
{
    // The signal must end a child, not the test runner. The child leaves with _exit, and codes 3
    // and 4 tell a failed Create from a signal that did not end it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TemporaryTarget::InstallSignalCleanup();
        static TemporaryTarget t; // never destroyed: only the handler may remove it
        if (t.Create(QStringLiteral("t.exe")) < 0)
            ::_exit(3);
        ::raise(SIGTERM);
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // After cleaning up, the process must still die of the signal; an ordinary exit fails here.
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(Entries(), QStringList{"own"});
}
