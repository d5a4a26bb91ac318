// The test fixture's sandboxes never outlive their test, IPC objects
// included: not when a test sets up again for each case, nor when a death
// test's child ends the program with its own exit code.
#include "tools/sandbox/sandbox_test.h"

#include "platform/host.h"

#include <gtest/gtest.h>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Whether the power manager's semaphore set or shared memory of the sandbox
// at root still exists.
bool HasIpcObjects(const std::string& root)
{
    const char* current = std::getenv("K5_ROOT");
    const std::string saved = current ? current : "";
    setenv("K5_ROOT", root.c_str(), 1);
    const bool found = semget(host_IpcKey(3), 0, 0) >= 0 || shmget(host_IpcKey(1), 0, 0) >= 0;
    if (current) {
        setenv("K5_ROOT", saved.c_str(), 1);
    } else {
        unsetenv("K5_ROOT");
    }
    return found;
}

class SandboxFixture : public SandboxTest {};

TEST_F(SandboxFixture, SettingUpAgainRemovesTheEarlierSandbox)
{
    const std::string first = root_;
    ASSERT_TRUE(HasIpcObjects(first));
    SetUp();
    ASSERT_NE(root_, first);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(HasIpcObjects(first));
    EXPECT_TRUE(fs::exists(root_));
    EXPECT_TRUE(HasIpcObjects(root_));
}

TEST_F(SandboxFixture, ADeathTestChildEndingTheProgramRemovesOnlyItsOwnSandbox)
{
    if (!UseFreshProcessDeathTests()) {
        GTEST_SKIP() << kNotFresh;
    }
    // A re-executed child runs this body again from the start: it keeps the
    // record its parent named.
    const std::string record = Path("/tmp/child-root");
    setenv("K5_TEST_CHILD_RECORD", record.c_str(), 0);
    EXPECT_EXIT(
        {
            // A re-executed child set up a sandbox of its own; a forked one
            // runs in its parent's.
            sandbox_WriteFile(std::getenv("K5_TEST_CHILD_RECORD"), root_);
            std::exit(7);
        },
        ::testing::ExitedWithCode(7), "");
    unsetenv("K5_TEST_CHILD_RECORD");
    const std::string child = sandbox_ReadFile(record);
    ASSERT_FALSE(child.empty());
    if (child != root_) {
        EXPECT_FALSE(fs::exists(child));
        EXPECT_FALSE(HasIpcObjects(child));
    }
    EXPECT_TRUE(fs::exists(root_));
    EXPECT_TRUE(HasIpcObjects(root_));
}

}  // namespace
