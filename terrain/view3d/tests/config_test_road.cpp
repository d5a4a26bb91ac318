// The road build's settings file: its defaults and the range warnings that
// end without a line feed.
#include "terrain/view3d/3d_config.h"
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Checks the road build's settings reader, which has its own paths, some defaults of its own and
// its own message endings. The fixture writes a text into the sandbox and reads it; gConfigData
// then gives the settings and the two buffers the messages. Warnings are compared byte for byte,
// so a line feed added or dropped in the reader fails here.
constexpr const char* kFile = "/mnt/SD/Quillare/Charts/3D/conf3D.txt";

class RoadConfig : public SandboxTest {
protected:
    // The buffers are zeroed before each read, so a warning left by an earlier case cannot pass
    // for one of this read.
    int32_t ReadText(const std::string& text)
    {
        std::filesystem::create_directories(Path("/mnt/SD/Quillare/Charts/3D"));
        EXPECT_TRUE(Write(kFile, text));
        std::memset(error, 0, sizeof error);
        std::memset(warnings, 0, sizeof warnings);
        return ReadConfigFile(kFile, error, warnings);
    }
    char error[CONF3D_TEXT_SIZE] = {};
    char warnings[CONF3D_TEXT_SIZE] = {};
};

TEST_F(RoadConfig, DefaultsOfTheRoadProgram)
{
    // The one line sets a key that none of the checks below look at, so they see what the reader
    // filled in by itself.
    ASSERT_EQ(ReadText("TILESIZE 512\n"), 0) << error;
    EXPECT_STREQ(gConfigData[CONF3D_DAMDATAPATH].stringValue, "/CF/Quillare/Charts/3D");
    EXPECT_STREQ(gConfigData[CONF3D_TEXTUREDATAPATH].stringValue, "/CF/Quillare/Charts/Topdown");
    EXPECT_EQ(gConfigData[CONF3D_RANGE].floatValue, 5.0f);
    EXPECT_EQ(gConfigData[CONF3D_MAX_HEIGHT].floatValue, 4000.0f);
    // Unlike the outdoor default of 50, this one lies inside the accepted range of 80 to 200.
    EXPECT_EQ(gConfigData[CONF3D_MIN_HEIGHT].floatValue, 120.0f);
    EXPECT_EQ(gConfigData[CONF3D_ANNOTRANGE].floatValue, 0.8f) << "the others as the outdoor ones";
    EXPECT_STREQ(warnings, "");
}

// Each out-of-range value alone: its warning as the road build writes it.
TEST_F(RoadConfig, WarningsWithAndWithoutTheirLineFeed)
{
    struct Case {
        const char* line;
        const char* warning;
    };
    // Only the warnings for RANGE, MIN_STEP and MAX_HEIGHT end with a line feed. The value 85 is
    // within 1 to 15000 but under 80 + 10, so it is replaced by twice the default
    // MIN_SPEED_HEIGHT, 160.
    const Case cases[] = {
        {"RANGE 9", "Config line 1 - RANGE must be more than 2.0 and less than 6.0, resetting to default (5.0)\n"},
        {"ANNOTRANGE 3", "Config line 1 - ANNOTRANGE must be more than 0.2 and less than 1.5, resetting to default (0.8)"},
        {"MIN_SPEED 0", "Config line 1 - MIN_SPEED must be more than 1.0 and less than 1000.0, resetting to default "
                        "(140.0)"},
        {"MIN_STEP 500", "Config line 1 - MIN_STEP must be more than 1.0 and less than 120.0, resetting to default "
                         "(100.0)\n"},
        {"MIN_ZOOMSPEED 0", "Config line 1 - MIN_ZOOMSPEED must be more than 1.0 and less than 1000.0, resetting to "
                            "default (220.0)"},
        {"MIN_SPEED_HEIGHT 900", "Config line 1 - MIN_SPEED_HEIGHT must be more than 1.0 and less than 500.0, "
                                 "resetting to default (80.0)"},
        {"2X_SPEED_HEIGHT 0", "Config line 1 - 2X_SPEED_HEIGHT must be more than 1.0 and less than 15000.0, "
                              "resetting to default (400.0)"},
        {"2X_SPEED_HEIGHT 85", "Config line 1 - 2X_SPEED_HEIGHT must be more than (MIN_SPEED_HEIGHT+10), setting "
                               "160.00"},
        {"MAX_HEIGHT 1", "Config line 1 - MAX_HEIGHT must be more than 1000.0 and less than 16000.0, resetting to "
                         "default (3000.0)\n"},
        {"MIN_HEIGHT 300", "Config line 1 - MIN_HEIGHT must be more than 80.0 and less than 200.0, resetting to "
                           "default (120.0)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadText(std::string(c.line) + "\n"), 0) << c.line << ": " << error;
        EXPECT_STREQ(warnings, c.warning) << c.line;
    }
    // Two in a row run together where the first has no line feed.
    EXPECT_EQ(ReadText("MIN_HEIGHT 300\nRANGE 1\n"), 0);
    // The line number in the second message still counts lines of the file, not line feeds in the
    // buffer.
    EXPECT_STREQ(warnings, "Config line 1 - MIN_HEIGHT must be more than 80.0 and less than 200.0, resetting to "
                           "default (120.0)Config line 2 - RANGE must be more than 2.0 and less than 6.0, resetting "
                           "to default (5.0)\n");
}

} // namespace
