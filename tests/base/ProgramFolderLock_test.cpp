// SPDX-License-Identifier: GPL-3.0-or-later
// One program per program folder: the second copy finds the folder held, and a copy that ended,
// even killed, leaves it free for the next.
#include "base/ProgramFolderLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "support/TempFolder.h"

namespace quarnel::test {
namespace {

using State = ProgramFolderLock::State;

TEST(ProgramFolderLock, SecondCopyFindsTheFolderHeldUntilTheFirstEnds) {
    TempFolder folder;
    {
        const ProgramFolderLock first(folder.path());
        ASSERT_EQ(first.state(), State::Held);
        const ProgramFolderLock second(folder.path());
        EXPECT_EQ(second.state(), State::HeldByAnother);
        TempFolder other;
        EXPECT_EQ(ProgramFolderLock(other.path()).state(), State::Held);
    }
    EXPECT_EQ(ProgramFolderLock(folder.path()).state(), State::Held);
}

TEST(ProgramFolderLock, AKilledCopyLeavesTheFolderFree) {
    TempFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const ProgramFolderLock held(folder.path());
        const char state = held.state() == State::Held ? 'h' : 'x';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &state, 1);
        ::pause();
        ::_exit(0);
    }
    char state = 0;
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    ASSERT_EQ(state, 'h');
    EXPECT_EQ(ProgramFolderLock(folder.path()).state(), State::HeldByAnother);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(ProgramFolderLock(folder.path()).state(), State::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(ProgramFolderLock, DeletingTheLockFileLetsNoSecondCopyIn) {
    TempFolder folder;
    const ProgramFolderLock first(folder.path());
    ASSERT_EQ(first.state(), State::Held);
    ASSERT_TRUE(std::filesystem::remove(folder.path() / ProgramFolderLock::kFileName));
    EXPECT_EQ(ProgramFolderLock(folder.path()).state(), State::HeldByAnother);
    // Nor when the file is made again, as a new file that nobody holds.
    test::WriteFileBytes(folder.path() / ProgramFolderLock::kFileName, "");
    EXPECT_EQ(ProgramFolderLock(folder.path()).state(), State::HeldByAnother);
}

// A copy of an earlier release locks only the lock file.
TEST(ProgramFolderLock, ACopyHoldingOnlyTheLockFileKeepsTheFolder) {
    TempFolder folder;
    const int earlier =
        ::open((folder.path() / ProgramFolderLock::kFileName).c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(earlier, 0);
    ASSERT_EQ(::flock(earlier, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(ProgramFolderLock(folder.path()).state(), State::HeldByAnother);
    ::close(earlier);
    EXPECT_EQ(ProgramFolderLock(folder.path()).state(), State::Held);
}

TEST(ProgramFolderLock, FolderWithoutRoomForTheLockIsUnavailable) {
    TempFolder folder;
    EXPECT_EQ(ProgramFolderLock(folder.path() / "不存在").state(), State::Unavailable);
}

}  // namespace
}  // namespace quarnel::test
