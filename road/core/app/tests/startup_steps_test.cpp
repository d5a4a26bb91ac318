// The device layer's start-up step: a keypad the process holds already ends
// it as a keypad that cannot be opened.
#include "platform/sys_input.h"
#include "platform/sys_serial.h"
#include "road/core/app/road_startup.h"
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

namespace {

class StartupStepsTest : public SandboxTest {};

TEST_F(StartupStepsTest, AKeypadAlreadyOpenIsFatal)
{
    ASSERT_GE(OpenSerialPort(), 0);
    ASSERT_EQ(sys_KB_Open(), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(init_nav_libs(), 3u);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("failed initializing keyboard"), std::string::npos);
    sys_KB_Close();
    // The keypad free again, the step goes through.
    sys_SD_Close(1);
    EXPECT_EQ(init_nav_libs(), 0x80000000u);
    sys_KB_Close();
    sys_SD_Close(1);
}

} // namespace
