// GoogleTest fixture: each test runs in a fresh sandbox of its own.
#pragma once

#include "tools/sandbox/sandbox.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/k5-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        std::string failure = sandbox_Create(root_);
        ASSERT_EQ(failure, "");
    }

    void TearDown() override
    {
        if (serialMaster_ >= 0) {
            close(serialMaster_);
            serialMaster_ = -1;
        }
        if (!root_.empty()) {
            sandbox_Remove(root_);
        }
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

    std::string root_;
    int serialMaster_ = -1;
};
