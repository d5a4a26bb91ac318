// conf3D.txt read into the settings table: defaults, values of each type,
// the required rules, range checks and their replacements, repeats, the
// warning buffer's bound, overlong lines and binary files.
#include "cmake/k5_test_source_dir.h"
#include "terrain/view3d/3d_config.h"
#include "tools/sandbox/sandbox_test.h"
#include "tools/terrainwriter/conf3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

using namespace terrainwriter;

namespace {

// Feeds texts to ReadConfigFile through a file in the sandbox and checks what it leaves behind:
// the result, two message buffers and the global gConfigData table. The fixture writes the file,
// clears the buffers and puts guard bytes behind them, so each read is also checked for overruns.
// The tests then look into gConfigData, which holds the outcome of the latest read alone; a value
// or seen flag from one text does not carry over to the next.
constexpr const char* kFile = "/mnt/UPDATE/Quillare/Charts/3D/conf3D.txt";

// Read() alone reads whatever is in the sandbox, a missing file included; ReadText() writes the
// file first. Both leave their messages in error and warnings for the test to compare.
class Config3DTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // Only the directory is made. The file stays absent until a test writes it, which the
        // first test needs for its call of Read() without a text.
        std::filesystem::create_directories(Path("/mnt/UPDATE/Quillare/Charts/3D"));
    }
    // Reads the text as the settings file; the texts as the reader left them.
    int32_t ReadText(const std::string& text)
    {
        EXPECT_TRUE(Write(kFile, text));
        return Read();
    }
    // Wraps one read in buffer checks. The text areas are zeroed so that a message from an earlier
    // read cannot pass for a new one, and the 64 bytes behind each are set to 0x5A, which must
    // still stand after the call.
    int32_t Read()
    {
        std::memset(error, 0, sizeof error);
        std::memset(warnings, 0, sizeof warnings);
        std::memset(error + CONF3D_TEXT_SIZE, 0x5A, sizeof error - CONF3D_TEXT_SIZE);
        std::memset(warnings + CONF3D_TEXT_SIZE, 0x5A, sizeof warnings - CONF3D_TEXT_SIZE);
        const int32_t result = ReadConfigFile(kFile, error, warnings);
        for (size_t i = CONF3D_TEXT_SIZE; i < sizeof error; ++i) {
            EXPECT_EQ(error[i], 0x5A) << "the error text ran past its buffer";
            EXPECT_EQ(warnings[i], 0x5A) << "the warnings ran past their buffer";
        }
        // strnlen returns the limit itself when it meets no terminator, so a smaller result shows
        // that the text ends inside its buffer.
        EXPECT_LT(strnlen(warnings, CONF3D_TEXT_SIZE), CONF3D_TEXT_SIZE);
        EXPECT_LT(strnlen(error, CONF3D_TEXT_SIZE), CONF3D_TEXT_SIZE);
        return result;
    }
    static float Float(int32_t key) { return gConfigData[key].floatValue; }
    static int32_t Int(int32_t key) { return gConfigData[key].intValue; }
    static std::string String(int32_t key) { return gConfigData[key].stringValue; }

    // The reader gets a pointer and no length, so it has to keep to CONF3D_TEXT_SIZE by itself;
    // the extra 64 bytes catch a write beyond that.
    char error[CONF3D_TEXT_SIZE + 64];
    char warnings[CONF3D_TEXT_SIZE + 64];
};

// Some defaults differ from the values that replace an out-of-range entry: RANGE starts at 3.0 but
// is reset to 5.0, MAX_HEIGHT 6000 against 3000, MIN_HEIGHT 50 against 120. The two sets must be
// kept apart when either is changed.
void ExpectDefaults()
{
    EXPECT_EQ(std::string(gConfigData[CONF3D_DAMDATAPATH].stringValue), "/mnt/UPDATE/Quillare/Charts/3D");
    EXPECT_EQ(std::string(gConfigData[CONF3D_TEXTUREDATAPATH].stringValue), "/mnt/UPDATE/Quillare/Charts/topdown");
    EXPECT_EQ(std::string(gConfigData[CONF3D_DYNAMICMAPFILE].stringValue), "hmap.raw");
    EXPECT_EQ(std::string(gConfigData[CONF3D_RES1].stringValue), "");
    const int32_t ints[][2] = {{CONF3D_TEXTUREINFOLDERS, 0}, {CONF3D_TEXTURELEVELS, 4}, {CONF3D_DYNAMICMAP, 1},
                               {CONF3D_TILESIZE, 512}, {CONF3D_RES1_SIZE, 256}, {CONF3D_RES4_SIZE, 2048},
                               {CONF3D_RES1_METERS_PER_PIXEL, 16}, {CONF3D_RES4_METERS_PER_PIXEL, 2},
                               {CONF3D_USE_TPG, 1}};
    for (const auto& [key, value] : ints) {
        EXPECT_EQ(gConfigData[key].intValue, value) << gConfigData[key].name;
    }
    const std::pair<int32_t, float> floats[] = {
        {CONF3D_VERTICALEXG, 1.5f},      {CONF3D_RANGE, 3.0f},           {CONF3D_ANNOTRANGE, 0.8f},
        {CONF3D_MIN_SPEED, 140.0f},      {CONF3D_MIN_STEP, 100.0f},      {CONF3D_MIN_ZOOMSPEED, 220.0f},
        {CONF3D_MIN_SPEED_HEIGHT, 80.0f}, {CONF3D_2X_SPEED_HEIGHT, 400.0f}, {CONF3D_MAX_HEIGHT, 6000.0f},
        {CONF3D_MIN_HEIGHT, 50.0f}};
    for (const auto& [key, value] : floats) {
        EXPECT_EQ(gConfigData[key].floatValue, value) << gConfigData[key].name;
    }
}

TEST_F(Config3DTest, AbsentOrEmptyFileKeepsTheDefaults)
{
    // A missing file counts as success: the result is 0 although the error text is filled, so a
    // filled error text alone does not mean failure.
    EXPECT_EQ(Read(), 0);
    EXPECT_EQ(std::string(error), std::string("Config file not present '") + kFile + "'");
    EXPECT_STREQ(warnings, "");
    ExpectDefaults();

    EXPECT_EQ(ReadText(""), 0);
    EXPECT_STREQ(error, "");
    EXPECT_STREQ(warnings, "");
    ExpectDefaults();
    EXPECT_EQ(gConfigDataSize, 30);
    for (int32_t i = 0; i < gConfigDataSize; ++i) {
        // The table must list its settings in the order of Conf3DKeys(), since the next test uses
        // a position in that list as an index into gConfigData.
        EXPECT_EQ(gConfigData[i].name, Conf3DKeys()[static_cast<size_t>(i)]);
        // With no key in the file no required rule fires, even though TEXTURELEVELS stands at 4
        // and DYNAMICMAP at 1 by default.
        EXPECT_EQ(gConfigData[i].flags, 0);
    }
}

TEST_F(Config3DTest, ReadsEveryKeyOfASoundFile)
{
    ASSERT_EQ(ReadText(Conf3DText(Conf3DSound())), 0);
    EXPECT_STREQ(warnings, "");
    EXPECT_STREQ(error, "");
    for (const Conf3DLine& line : Conf3DSound()) {
        // The key's position in the list is its index in the table. Each key of the sound file has
        // to be in Conf3DKeys(), as a miss would give the end position, one past the last setting.
        const auto at = std::find(Conf3DKeys().begin(), Conf3DKeys().end(), line.key) - Conf3DKeys().begin();
        const ConfigEntry3D& entry = gConfigData[at];
        EXPECT_EQ(entry.flags & CONF3D_SEEN, CONF3D_SEEN) << line.key;
        if (entry.type == CONF3D_STRING) {
            EXPECT_EQ(std::string(entry.stringValue), line.value);
        } else if (entry.type == CONF3D_FLOAT) {
            EXPECT_EQ(entry.floatValue, std::stof(line.value)) << line.key;
        } else {
            EXPECT_EQ(entry.intValue, std::stoi(line.value)) << line.key;
        }
    }
    // The required rules fired: levels 1-3 and the height map; RES4 never.
    for (int32_t key : {CONF3D_RES1, CONF3D_RES2, CONF3D_RES3, CONF3D_DYNAMICMAPFILE}) {
        EXPECT_EQ(gConfigData[key].flags & CONF3D_REQUIRED, CONF3D_REQUIRED) << gConfigData[key].name;
    }
    EXPECT_EQ(gConfigData[CONF3D_RES4].flags & CONF3D_REQUIRED, 0);
}

struct Case {
    const char* what;
    std::string text;
    int32_t result;
    std::string error;
    std::string warnings;
    int32_t key;       // a float or integer setting to check, or -1
    // A double holds each int32_t exactly, 2147483647 included, which a float could not. A float
    // such as 0.8f comes back unchanged from the trip through double.
    double value;
};

// One character more than a string setting takes; substr(1) cuts it to 127, the longest value that
// fits.
const std::string k128(128, 's');

// Three outcomes are told apart. A number outside its range is replaced, with a warning and result
// 0. A number that cannot be read leaves the default, also with a warning. A fault in a required
// setting, or a level count outside 1 to 4, gives -17 and an error text, and warnings gathered
// before it stay.
TEST_F(Config3DTest, LinesChecksAndMessages)
{
    // The doubled-speed rule depends on line order. With MIN_SPEED_HEIGHT 200 read first, 205 is
    // under 200 + 10 and becomes 2 x 200 = 400; with the lines swapped, 205 is compared with the
    // default 80 + 10 and stays. A key with a missing value is not marked seen, so RANGE can still
    // be set on the next line, while a key with an unreadable value is marked. Blank lines and #
    // lines count in the line numbers.
    const Case cases[] = {
        {"out of range", "RANGE 7\n", 0, "",
         "Config line 1 - RANGE must be more than 2.0 and less than 6.0, resetting to default (5.0)\n", CONF3D_RANGE,
         5.0},
        {"a bound", "RANGE 6\n", 0, "", "", CONF3D_RANGE, 6.0},
        {"the other bound", "RANGE 2.0\n", 0, "", "", CONF3D_RANGE, 2.0},
        {"sign range", "ANNOTRANGE 2\n", 0, "",
         "Config line 1 - ANNOTRANGE must be more than 0.2 and less than 1.5, resetting to default (0.8)\n",
         CONF3D_ANNOTRANGE, 0.8f},
        {"lowest sign range", "ANNOTRANGE 0.2\n", 0, "", "", CONF3D_ANNOTRANGE, 0.2f},
        {"zoom speed", "MIN_ZOOMSPEED 0\n", 0, "",
         "Config line 1 - MIN_ZOOMSPEED must be more than 1.0 and less than 1000.0, resetting to default (220.0)\n",
         CONF3D_MIN_ZOOMSPEED, 220.0},
        {"doubled-speed height", "2X_SPEED_HEIGHT 0.5\n", 0, "",
         "Config line 1 - 2X_SPEED_HEIGHT must be more than 1.0 and less than 15000.0, resetting to default "
         "(400.0)\n",
         CONF3D_2X_SPEED_HEIGHT, 400.0},
        {"highest", "MAX_HEIGHT 16001\n", 0, "",
         "Config line 1 - MAX_HEIGHT must be more than 1000.0 and less than 16000.0, resetting to default "
         "(3000.0)\n",
         CONF3D_MAX_HEIGHT, 3000.0},
        {"the default lowest height is out of range", "MIN_HEIGHT 50\n", 0, "",
         "Config line 1 - MIN_HEIGHT must be more than 80.0 and less than 200.0, resetting to default (120.0)\n",
         CONF3D_MIN_HEIGHT, 120.0},
        {"three levels lack RES3", "TEXTURELEVELS 3\nRES1 a\nRES2 b\n", -17,
         "Config error - missing a config value for RES3\n", "", CONF3D_TEXTURELEVELS, 3},
        {"four levels need no RES4", "TEXTURELEVELS 4\nRES1 a\nRES2 b\nRES3 c\n", 0, "", "", CONF3D_TEXTURELEVELS, 4},
        {"five levels", "RANGE 7\nTEXTURELEVELS 5\nRES1 a\n", -17,
         "Config line 2 - TEXTURELEVELS must be more than 1 and less than 4\n",
         "Config line 1 - RANGE must be more than 2.0 and less than 6.0, resetting to default (5.0)\n", CONF3D_RANGE,
         5.0},
        {"no levels", "TEXTURELEVELS 0\n", -17, "Config line 1 - TEXTURELEVELS must be more than 1 and less than 4\n",
         "", -1, 0},
        {"a height-coloured map needs its file", "DYNAMICMAP 1\n", -17,
         "Config error - missing a config value for DYNAMICMAPFILE\n", "", CONF3D_DYNAMICMAP, 1},
        {"a plain map does not", "DYNAMICMAP 0\n", 0, "", "", CONF3D_DYNAMICMAP, 0},
        {"repeats keep the first and still count",
         "RANGE 4\n\nRANGE 5\n# RANGE 7\nRANGE 7\nANNOTRANGE 2\n", 0, "",
         "Config line 3 - Ignoring repeat entry of RANGE\nConfig line 5 - Ignoring repeat entry of RANGE\n"
         "Config line 6 - ANNOTRANGE must be more than 0.2 and less than 1.5, resetting to default (0.8)\n",
         CONF3D_RANGE, 4.0},
        {"doubled speed under the lowest speed's height", "MIN_SPEED_HEIGHT 200\n2X_SPEED_HEIGHT 205\n", 0, "",
         "Config line 2 - 2X_SPEED_HEIGHT must be more than (MIN_SPEED_HEIGHT+10), setting 400.00\n",
         CONF3D_2X_SPEED_HEIGHT, 400.0},
        {"the reverse order compares with the default", "2X_SPEED_HEIGHT 205\nMIN_SPEED_HEIGHT 200\n", 0, "", "",
         CONF3D_2X_SPEED_HEIGHT, 205.0},
        {"just under the default plus 10", "2X_SPEED_HEIGHT 89\n", 0, "",
         "Config line 1 - 2X_SPEED_HEIGHT must be more than (MIN_SPEED_HEIGHT+10), setting 160.00\n",
         CONF3D_2X_SPEED_HEIGHT, 160.0},
        {"not a number", "VERTICALEXG high\n", 0, "", "Config line 1 - Float value exepected for VERTICALEXG\n",
         CONF3D_VERTICALEXG, 1.5},
        {"not finite", "VERTICALEXG nan\nRANGE inf\n", 0, "",
         "Config line 1 - Float value exepected for VERTICALEXG\nConfig line 2 - Float value exepected for RANGE\n",
         CONF3D_RANGE, 3.0},
        {"a failed value still marks the key seen", "VERTICALEXG x\nVERTICALEXG 2\n", 0, "",
         "Config line 1 - Float value exepected for VERTICALEXG\nConfig line 2 - Ignoring repeat entry of "
         "VERTICALEXG\n",
         CONF3D_VERTICALEXG, 1.5},
        {"not an integer", "TILESIZE big\n", 0, "", "Config line 1 - Int value exepected for TILESIZE\n",
         CONF3D_TILESIZE, 512},
        {"integers saturate", "TILESIZE 99999999999\nRES1_SIZE -99999999999\n", 0, "", "", CONF3D_TILESIZE,
         2147483647.0},
        {"negative integers", "RES1_SIZE -99999999999\n", 0, "", "", CONF3D_RES1_SIZE, -2147483648.0},
        {"missing value, not required", "RANGE\nRANGE\t4\n", 0, "",
         "Config line  1 - Missing value of RANGE - missing value\n", CONF3D_RANGE, 4.0},
        {"missing value, checked as it stands", "TEXTURELEVELS\nRES1 a\nRES2 b\n", -17,
         "Config error - missing a config value for RES3\n",
         "Config line  1 - Missing value of TEXTURELEVELS - missing value\n", CONF3D_TEXTURELEVELS, 4},
        {"missing value, required", "TEXTURELEVELS 1\nRES1 \t\n", -17,
         "Config line 2 - Missing value of RES1 - missing value\n", "", -1, 0},
        {"long string, not required", "RES4 " + k128 + "\n", 0, "", "Config line 1 - Too long string value for RES4\n",
         -1, 0},
        {"long string, required", "TEXTURELEVELS 1\nRES1 " + k128 + "\n", -17,
         "Config line 2 - Too long string value for RES1\n", "", -1, 0},
        {"127 characters fit", "RES4 " + k128.substr(1) + "\n", 0, "", "", -1, 0},
        {"keys are case-sensitive; the rest of a line is ignored", "range 7\nRANGE 4 7\n  RANGE 9\n", 0, "",
         "Config line 3 - Ignoring repeat entry of RANGE\n", CONF3D_RANGE, 4.0},
        {"no line feed at the end", "TILESIZE 128", 0, "", "", CONF3D_TILESIZE, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each read starts from the defaults again: the row with repeats leaves RANGE at 4.0, and
        // the later row with inf expects 3.0.
        EXPECT_EQ(ReadText(c.text), c.result);
        EXPECT_EQ(std::string(error), c.error);
        EXPECT_EQ(std::string(warnings), c.warnings);
        if (c.key >= 0) {
            const ConfigEntry3D& entry = gConfigData[c.key];
            if (entry.type == CONF3D_FLOAT) {
                EXPECT_EQ(entry.floatValue, static_cast<float>(c.value));
            } else {
                EXPECT_EQ(entry.intValue, static_cast<int32_t>(c.value));
            }
        }
    }
    // The long string's first 127 characters.
    ASSERT_EQ(ReadText("RES4 " + k128 + "\n"), 0);
    // A string that is too long is cut, not dropped, so the setting changes despite the warning.
    // k128 is one repeated letter, so losing its first character gives the same text as losing its
    // last.
    EXPECT_EQ(String(CONF3D_RES4), k128.substr(1));
}

TEST_F(Config3DTest, WarningsStopAtTheBuffer)
{
    // 60 lines: the second 30 repeat the first 30, a warning each, after
    // the range warnings of the first 30 ("1" is out of four ranges).
    ASSERT_EQ(ReadText(Conf3DRepeats(60)), 0);
    EXPECT_EQ(std::string(error), "");
    const std::string text = warnings;
    // Full up to the last byte, which is left for the terminator. The last message may therefore
    // be cut in the middle of a line.
    EXPECT_EQ(text.size(), CONF3D_TEXT_SIZE - 1);
    EXPECT_EQ(text.rfind("Config line 12 - RANGE must be more than 2.0 and less than 6.0, resetting to default "
                         "(5.0)\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("Config line 31 - Ignoring repeat entry of DAMDATAPATH\n"), std::string::npos) << text;
}

TEST_F(Config3DTest, LongLinesAndBinaryFilesNeverHalt)
{
    // A value over the line's length: its rest reads as the next line.
    std::string text = Conf3DLongLine("RES4", 3000) + "RANGE 7\n";
    ASSERT_EQ(ReadText(text), 0);
    EXPECT_EQ(std::string(warnings),
              "Config line 1 - Too long string value for RES4\n"
              "Config line 3 - RANGE must be more than 2.0 and less than 6.0, resetting to default (5.0)\n");
    EXPECT_EQ(String(CONF3D_RES4).size(), 127u);
    // The rest of a long line that starts with a key is read as that key.
    text = "TILESIZE" + std::string(CONF3D_LINE_LENGTH - 8, ' ') + "RANGE 7\n";
    // The key's 8 characters and the blanks make CONF3D_LINE_LENGTH together, so the split falls
    // before RANGE: the first piece is TILESIZE without a value, the second a full RANGE line.
    ASSERT_EQ(ReadText(text), 0);
    EXPECT_EQ(std::string(warnings),
              "Config line  1 - Missing value of TILESIZE - missing value\n"
              "Config line 2 - RANGE must be more than 2.0 and less than 6.0, resetting to default (5.0)\n");
    EXPECT_EQ(ReadText("TEXTURELEVELS 1\n" + Conf3DLongLine("RES1", 5000)), -17);
    // The cut that is only a warning for RES4 is an error here, since one texture level makes RES1
    // required.
    EXPECT_EQ(std::string(error), "Config line 2 - Too long string value for RES1\n");

    for (uint32_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        // The seed named in the trace also sets the length: seed 39 gives 4096 + 39 * 97 = 7879
        // bytes.
        const int32_t result = ReadText(Conf3DBinary(seed, 4096 + seed * 97));
        EXPECT_TRUE(result == 0 || result == -17);
        EXPECT_TRUE(result == 0 || error[0] != '\0');
    }
}

} // namespace
