// The road program's files the sandbox lays out.
#include "tools/inifiles/inifiles.h"
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

namespace {

using RoadFiles = SandboxTest;

// The settings lie in the working directory the road program runs in.
TEST_F(RoadFiles, TheInstructionSettingsInTheWorkingDirectory)
{
    ASSERT_EQ(sandbox_WriteRoadFiles(root_), "");
    EXPECT_EQ(Read("/mnt/NAND/rvx/rg_configuresettings.ini"), inifiles_Text(inifiles_ConfigureSettings()));
    // A second lay-out over the first writes the same.
    ASSERT_EQ(sandbox_WriteRoadFiles(root_), "");
    EXPECT_EQ(Read("/mnt/NAND/rvx/rg_configuresettings.ini"), inifiles_Text(inifiles_ConfigureSettings()));
}

} // namespace
