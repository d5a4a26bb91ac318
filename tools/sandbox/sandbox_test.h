// GoogleTest fixture: each test runs in a fresh sandbox of its own.
#pragma once

#include "platform/host.h"
#include "tools/sandbox/sandbox.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A test that sets up again for each of its cases gets a new
        // sandbox; the one it leaves goes first, with its IPC objects.
        Remove();
        char pattern[] = "/tmp/k5-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        creator_ = getpid();
        Live().emplace_back(creator_, root_);
        static const bool removedAtExit = std::atexit(RemoveLive) == 0 && host_AtEndProcess(RemoveLive) == 0;
        (void)removedAtExit;
        std::string failure = sandbox_Create(root_);
        ASSERT_EQ(failure, "");
    }

    void TearDown() override
    {
        Remove();
        unsetenv("K5_ROOT");
    }

    // Path of a sandboxed absolute path ("/dev/fb").
    std::string Path(const std::string& absolute) const { return root_ + absolute; }
    std::string Read(const std::string& absolute) const { return sandbox_ReadFile(Path(absolute)); }
    bool Write(const std::string& absolute, const std::string& text) const
    {
        return sandbox_WriteFile(Path(absolute), text);
    }

    // Links a pseudo-terminal as the GPS serial port and returns its other
    // side, held until the end of the test.
    int OpenSerialPort()
    {
        if (serialMaster_ < 0) {
            serialMaster_ = sandbox_OpenSerialPort(root_);
        }
        return serialMaster_;
    }

    // Death tests whose child must be a fresh process (state that lives for
    // the process) re-execute the test binary: the threadsafe style. Under an
    // emulator the kernel cannot start the binary again, so the child is
    // forked instead, which is as fresh while the process runs this test
    // alone, as CTest runs each test. False when it does not: skip the test.
    static bool UseFreshProcessDeathTests()
    {
#ifdef K5_EMULATOR
        GTEST_FLAG_SET(death_test_style, "fast");
        return ::testing::UnitTest::GetInstance()->test_to_run_count() == 1;
#else
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        return true;
#endif
    }
    static constexpr const char* kNotFresh = "under an emulator this test needs a process of its own";

    // Ends a death test's child: status 0 when ok, else 1. A child that
    // re-executed the binary laid out a sandbox of its own and removes it
    // with its IPC objects; a forked child leaves its parent's to the parent.
    [[noreturn]] void ExitChild(bool ok)
    {
        if (getpid() == creator_) {
            Remove();
        }
        std::exit(ok ? 0 : 1);
    }

    std::string root_;
    int serialMaster_ = -1;
    pid_t creator_ = -1;

private:
    void Remove()
    {
        if (serialMaster_ >= 0) {
            close(serialMaster_);
            serialMaster_ = -1;
        }
        if (root_.empty()) {
            return;
        }
        std::erase(Live(), std::make_pair(creator_, root_));
        sandbox_Remove(root_);
    }

    // Sandboxes laid out and not yet removed, with the process that made
    // each. A death test's child that ends the program the way the device
    // does (exit with the program's code) never reaches TearDown: its own
    // sandbox, IPC objects and all, goes at exit; a forked child leaves its
    // parent's alone.
    static std::vector<std::pair<pid_t, std::string>>& Live()
    {
        static std::vector<std::pair<pid_t, std::string>> roots;
        return roots;
    }

    static void RemoveLive()
    {
        for (const auto& [creator, root] : Live()) {
            if (creator == getpid()) {
                sandbox_Remove(root);
            }
        }
    }
};
