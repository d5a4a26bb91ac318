#include "platform/handle_error.h"

#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

TEST(HandleError, NonFatalCodesPassUnchanged)
{
    for (KtxStatus code : {0x80000000u, 0x14000001u, 0x10000000u, 0x80000010u, 0x7FFFFFFFu, 0x18000100u}) {
        EXPECT_EQ(Handle_Error(code), code);
    }
}

class HaltScreen : public SandboxTest {
protected:
    static std::string Expected(const std::string& digits)
    {
        const std::string blank(30, ' ');
        std::string codeLine = " Error code : 0x" + digits;
        codeLine.resize(31, ' ');
        return blank + "\n" + "        System Halted         \n" + blank + "\n" + codeLine + "\n" + blank + "\n" +
               " Please provide the           \n" + " above code to Service.       \n" + blank + "\n" +
               " Keep pressed 10 seconds the  \n" + " POWER key to restart system  \n" + blank;
    }
};

TEST_F(HaltScreen, FatalCodesWriteTheElevenLinesAndEnd)
{
    struct Case {
        KtxStatus code;
        const char* digits;
    } cases[] = {{0x0800020F, "800020f"}, {0x00000000, "0"}, {0x04000061, "4000061"}, {0x0FFFFFFF, "fffffff"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Write("/dev/tty0", "old console text that must go"));
        EXPECT_EXIT(Handle_Error(c.code), ::testing::ExitedWithCode(0), "") << c.digits;
        std::string screen = Read("/dev/tty0");
        EXPECT_EQ(screen, Expected(c.digits)) << c.digits;
        EXPECT_EQ(screen.size(), 10u * 31 + 30 + 1);  // ten lines with line feeds, the code line one longer
    }
}

TEST_F(HaltScreen, WithoutAConsoleItReportsAndHalts)
{
    // A console that cannot be opened for writing.
    unlink(Path("/dev/tty0").c_str());
    std::filesystem::create_directory(Path("/dev/tty0"));
    EXPECT_EXIT(
        {
            ::testing::internal::CaptureStdout();
            Handle_Error(0x04000002);
        },
        ::testing::ExitedWithCode(0), "the device would run \"halt\"");
}

} // namespace
