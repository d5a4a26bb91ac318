// GoogleTest fixture of the start-up and controller tests: a fresh sandbox,
// the program's folder on the flash as the working directory, no controller
// initialised and the calls up logged afresh.
#pragma once

#include "road/core/CNewRVXController.h"
#include "road/core/app/tests/app_test_support.h"
#include "road/gui/wm_windows.h"
#include "tools/sandbox/sandbox_test.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>

class RoadFolderTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(std::filesystem::create_directories(Path("/mnt/NAND/rvx")));
        char here[PATH_MAX];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        cwd_ = here;
        ASSERT_EQ(chdir(Path("/mnt/NAND/rvx").c_str()), 0);
        GetController()->UnInitializeController();
        app_Calls.clear();
        app_Results.clear();
        app_Answers.clear();
        app_ViewCount = 7;
        wm_SetSetupMode(3);
    }
    void TearDown() override
    {
        GetController()->UnInitializeController();
        ASSERT_EQ(chdir(cwd_.c_str()), 0);
        SandboxTest::TearDown();
    }

    static bool Called(const std::string& name)
    {
        return std::find(app_Calls.begin(), app_Calls.end(), name) != app_Calls.end();
    }
    static bool CalledStarting(const std::string& prefix)
    {
        return std::any_of(app_Calls.begin(), app_Calls.end(),
                           [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    }
    // Where the call stands in the log; the log's length when it is not there.
    static ptrdiff_t Position(const std::string& name)
    {
        return std::find(app_Calls.begin(), app_Calls.end(), name) - app_Calls.begin();
    }

    std::string cwd_;
};
