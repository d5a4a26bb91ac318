// Instruction phrases composed from templates, time-stamped names, the
// zoom-key tracker with its "No More" message, the move of a point along a
// bearing and the small utilities.
#include "road/core/CIniFile.h"
#include "road/datamodel/CKeySequence.h"
#include "road/datamodel/DataUtilities.h"
#include "road/datamodel/InstructionText.h"
#include "road/datamodel/tests/datamodel_test_support.h"
#include "road/gui/CurrentWindow.h"
#include "road/mapreader/Geometry.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Tests small helpers that need no map: phrase templates filled from an ini file, time-stamped
// names, the zoom-key tracker, the move of a point along a bearing, an array search, setup and the
// closing of windows. The phrase and zoom tests get clean recorded calls from their fixtures, and
// the last test resets them itself. The time test changes the process's clock hook and time zone,
// so it has to put both back. Most checks are tables of inputs and results; the table for repeated
// zoom keys is a sequence whose rows build on one another.
class Phrases : public ::testing::Test {
protected:
    void SetUp() override
    {
        dm_ResetCalls();
        // mkdtemp writes the final folder name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/k5-phrases-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before CIniFile gets the path. There is no [De] section, which the German case below
        // relies on.
        std::ofstream(folder_ + "/phrases.ini") << "[En]\nturn=Turn right\nxy=ab\n1049=Turn\n1008=right onto\n"
                                                   "1001=in\n[It]\nturn=Gira a destra\n";
        ini_ = std::make_unique<CIniFile>(folder_ + "/phrases.ini");
    }
    void TearDown() override
    {
        // The reader goes before the folder that holds its file.
        ini_.reset();
        std::filesystem::remove_all(folder_);
    }

    std::string folder_;
    std::unique_ptr<CIniFile> ini_;
};

// Colons separate the tokens, and empty tokens add nothing. A plain token is a key of the ini
// file; an unknown key still adds its blank, as "missing:turn" shows. Bracketed text is taken as
// it stands, so the long case joins "Turn", "right onto", "High Street", "in" and "150m", each
// with a blank behind it.
TEST_F(Phrases, TokensContributeTheirTextAndABlank)
{
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"turn", "Turn right "},
        {"turn::turn", "Turn right Turn right "},
        {":turn:", "Turn right "},
        {"<road>", "road "},
        {"a(b)", "b) "},
        {"(a<b)", "b) "},
        {"<", " "},
        {"missing:turn", " Turn right "},
        {"xy:a{b}", "ab "},
        {"{}x", "} "},
        {":1049::1008:{High Street}:1001:<150m>:", "Turn right onto High Street in 150m "},
        {"::", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInstructionText(c.text, ini_.get()), c.result) << c.text;
    }
    // The language is read at each call, so the same ini object now answers from another section.
    // With "De" the key finds nothing and leaves only its blank, while the street name is
    // unaffected.
    dm_Calls().languageCode = "It";
    EXPECT_EQ(ParseInstructionText("turn:<Via Roma>", ini_.get()), "Gira a destra Via Roma ");
    dm_Calls().languageCode = "De";
    EXPECT_EQ(ParseInstructionText("turn:<Hauptstrasse>", ini_.get()), " Hauptstrasse ");
    // A null text or a null ini file gives an empty phrase, without even the blank of an unknown
    // key.
    EXPECT_EQ(ParseInstructionText(nullptr, ini_.get()), "");
    EXPECT_EQ(ParseInstructionText("turn", nullptr), "");
}

// The clock hook takes no arguments, so the tests pass the wanted time through this variable.
std::time_t fixedTime = 0;
std::time_t FixedClock() { return fixedTime; }

// The C library's asctime of the local time, blanks and colons replaced,
// the line end dropped.
std::string Expected(std::time_t t, const char* suffix)
{
    std::tm local{};
    localtime_r(&t, &local);
    std::string text = std::asctime(&local);
    for (char& c : text) {
        c = c == ' ' ? '_' : c == ':' ? '#' : c;
    }
    // asctime ends its text with a line feed, which would otherwise stand between the year and the
    // suffix.
    text.pop_back();
    return text + suffix;
}

TEST(TimeStamp, NamesFollowTheLocalTimeInAsctimesLayout)
{
    const char* zone = std::getenv("TZ");
    // The text is copied because setenv may overwrite what getenv pointed to. The pointer itself
    // is later only compared with null, to tell an unset TZ from an empty one.
    const std::string previous = zone != nullptr ? zone : "";
    setenv("TZ", "UTC", 1);
    set_time_stamp_clock(FixedClock);
    fixedTime = 0;
    EXPECT_STREQ(make_time_stamp_name(".log"), "Thu_Jan__1_00#00#00_1970.log");
    // In UTC these include the leap day 29 February 2000 and the last second of 2099, which is
    // beyond a signed 32-bit time.
    for (const std::time_t t : {std::time_t{1700000000}, std::time_t{951782400}, std::time_t{4102444799}}) {
        fixedTime = t;
        EXPECT_EQ(std::string(make_time_stamp_name(".log")), Expected(t, ".log")) << t;
        EXPECT_EQ(std::string(make_time_stamp_name("")), Expected(t, "")) << t;
    }
    // Local time: an hour east of Greenwich.
    setenv("TZ", "CET-1", 1);
    fixedTime = 0;
    EXPECT_STREQ(make_time_stamp_name(".log"), "Thu_Jan__1_01#00#00_1970.log");
    // A suffix that does not fit is cut; the time text stays whole.
    const std::string longSuffix(1000, 's');
    const std::string name = make_time_stamp_name(longSuffix.c_str());
    EXPECT_EQ(name.substr(0, 24), "Thu_Jan__1_01#00#00_1970");
    // The exact limit is left open: the name must have at least 255 characters and stay shorter
    // than the suffix alone.
    EXPECT_GT(name.size(), 254u);
    EXPECT_LT(name.size(), longSuffix.size());
    // Behind the 24 characters of the time only suffix characters may follow, so the cut leaves no
    // stray bytes.
    EXPECT_EQ(name.find_first_not_of('s', 24), std::string::npos);

    set_time_stamp_clock(nullptr);
    if (zone != nullptr) {
        setenv("TZ", previous.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    // Makes the C library read TZ again; otherwise later tests in this process could keep the zone
    // set above.
    tzset();
}

class ZoomKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        dm_ResetCalls();
        dm_Calls().zoomScaleFactors = {500, 1000, 2000};
    }
};

// The current factor is compared with the ends of the list. With the single factor 700 both keys
// are at their limit; with an empty list or no engine neither is.
TEST_F(ZoomKeys, TheLimitIsTheLastFactorForNAndTheFirstForJ)
{
    const CKeySequence fresh;
    EXPECT_EQ(fresh.scale, -1);
    EXPECT_EQ(fresh.lastKey, -1);
    EXPECT_FALSE(fresh.GetLimitReached());

    const struct {
        int32_t factor;
        std::vector<int32_t> factors;
        bool engine;
        bool in;   // key N
        bool out;  // key J
    } cases[] = {
        {2000, {500, 1000, 2000}, true, true, false},
        {500, {500, 1000, 2000}, true, false, true},
        {1000, {500, 1000, 2000}, true, false, false},
        {700, {700}, true, true, true},
        {500, {}, true, false, false},
        {500, {500, 1000, 2000}, false, false, false},
    };
    for (const auto& c : cases) {
        dm_Calls().scaleFactor = c.factor;
        dm_Calls().zoomScaleFactors = c.factors;
        dm_Calls().hasEngine = c.engine;
        CKeySequence keys;
        // The flag starts as true, so a negative answer has to be written into it and not just
        // returned.
        keys.limitReached = true;
        EXPECT_EQ(keys.IsZoomLimitReached(KEY_ZOOM_IN), c.in) << c.factor;
        EXPECT_EQ(keys.GetLimitReached(), c.in) << c.factor;
        keys.limitReached = true;
        EXPECT_EQ(keys.IsZoomLimitReached(KEY_ZOOM_OUT), c.out) << c.factor;
        // Other keys answer false and change nothing.
        keys.limitReached = true;
        EXPECT_FALSE(keys.IsZoomLimitReached('K'));
        EXPECT_TRUE(keys.GetLimitReached());
    }
}

// Only the same zoom key pressed again keeps the flag. N then N keeps it, N then J clears it, and
// K clears it even when repeated.
TEST_F(ZoomKeys, ARepeatedZoomKeyKeepsTheLimitAndOtherKeysClearIt)
{
    dm_Calls().scaleFactor = 2000;
    CKeySequence keys;
    keys.SetKey(KEY_ZOOM_IN);
    EXPECT_TRUE(keys.IsZoomLimitReached(KEY_ZOOM_IN));
    keys.SetKey(KEY_ZOOM_IN);
    EXPECT_TRUE(keys.GetLimitReached());
    EXPECT_EQ(keys.lastKey, KEY_ZOOM_IN);
    keys.SetKey(KEY_ZOOM_OUT);
    EXPECT_FALSE(keys.GetLimitReached());
    keys.limitReached = true;
    keys.SetKey('K');
    EXPECT_FALSE(keys.GetLimitReached());
    EXPECT_EQ(keys.lastKey, 'K');
    keys.limitReached = true;
    keys.SetKey('K');
    EXPECT_FALSE(keys.GetLimitReached());

    // The scale is stored only when the engine gives one.
    dm_Calls().scale = 25000;
    keys.StoreScale();
    EXPECT_EQ(keys.scale, 25000);
    dm_Calls().hasEngine = false;
    keys.StoreScale();
    EXPECT_EQ(keys.scale, 25000);
}

TEST_F(ZoomKeys, TheResetAndTheRepeatTestAndTheMessage)
{
    g_KeySequence.limitReached = true;
    g_KeySequence.lastKey = KEY_ZOOM_IN;
    dm_Calls().scale = 4000;
    ResetZoomKeyTracker();
    EXPECT_FALSE(g_KeySequence.GetLimitReached());
    EXPECT_EQ(g_KeySequence.lastKey, 'H');
    EXPECT_EQ(g_KeySequence.scale, 4000);
    // Without an engine the reset cannot read the new 8000, so the 4000 stored before must remain.
    dm_Calls().hasEngine = false;
    dm_Calls().scale = 8000;
    ResetZoomKeyTracker();
    EXPECT_EQ(g_KeySequence.scale, 4000);
    dm_Calls().hasEngine = true;

    // The first call only remembers (whatever came before it).
    IsRepeatedZoomKey('X');
    // A key counts as repeated when it is N or J and both key and scale equal those remembered. J
    // at 8000 and then at 9000 gives 0, and the next J at 9000 gives 1. The call without an engine
    // remembers nothing, so the last N still matches the N before it. The rows must keep their
    // order.
    const struct {
        int32_t scale;
        bool engine;
        int32_t key;
        int32_t repeated;
    } steps[] = {
        {8000, true, 'N', 0}, {8000, true, 'N', 1}, {8000, true, 'J', 0}, {8000, true, 'J', 1},
        {9000, true, 'J', 0}, {9000, true, 'J', 1}, {9000, true, 'K', 0}, {9000, true, 'K', 0},
        {9000, true, 'N', 0}, {9000, false, 'J', 0}, {9000, true, 'N', 1},
    };
    for (const auto& s : steps) {
        dm_Calls().scale = s.scale;
        dm_Calls().hasEngine = s.engine;
        EXPECT_EQ(IsRepeatedZoomKey(s.key), s.repeated) << s.scale << " " << static_cast<char>(s.key);
    }

    ShowNoMoreZoomMessage();
    // A count of one also shows that neither the reset nor the repeat test above put up a message.
    ASSERT_EQ(dm_Calls().messageBoxes.size(), 1u);
    const auto& [request, autoClose] = dm_Calls().messageBoxes.front();
    EXPECT_EQ(request.lineCount, 2);
    EXPECT_EQ(request.textIds[0], 172);
    EXPECT_EQ(request.textIds[1], 137);
    // The OR is 0 only if all three unused text numbers are 0.
    EXPECT_EQ(request.textIds[2] | request.textIds[3] | request.textIds[4], 0);
    EXPECT_EQ(request.width, 210);
    EXPECT_EQ(autoClose, 1);
}

// Bearing 0 points along +y and 90 along +x. Bearings from -359 to 359 are used, and others leave
// the point at the start. Offsets are cut toward zero: at 300 with distance 65535, half the
// distance is 32767.5, cut to 32767, so y becomes 33767.
TEST(Bearing, PointsMoveAlongTheBearingAsTheSineTableGives)
{
    const tagVERTEX start = {1000, 1000};
    const struct {
        int32_t bearing;
        uint16_t distance;
        tagVERTEX to;
    } cases[] = {
        {0, 100, {1000, 1100}},   {90, 100, {1100, 1000}},  {180, 100, {1000, 900}},  {270, 100, {900, 1000}},
        {45, 100, {1070, 1070}},  {360, 100, {1000, 1000}}, {-90, 100, {900, 1000}},  {-269, 100, {1099, 999}},
        {-359, 100, {1001, 1099}}, {-360, 100, {1000, 1000}}, {-100000, 100, {1000, 1000}}, {1000, 100, {1000, 1000}},
        {137, 0, {1000, 1000}},   {300, 65535, {-55751, 33767}},
    };
    for (const auto& c : cases) {
        // The target starts away from the start point, so a bearing out of range must still write
        // the start into it.
        tagVERTEX target = {-1, -1};
        EXPECT_EQ(OffsetPointByBearing(&target, start, c.bearing, c.distance), &target);
        EXPECT_EQ(target.x, c.to.x) << c.bearing << " " << c.distance;
        EXPECT_EQ(target.y, c.to.y) << c.bearing << " " << c.distance;
    }
    // By quadrant the same as the whole table, for every bearing.
    const tagVERTEX far = {-700000, 4000000};
    for (int32_t a = -359; a < 360; ++a) {
        // A negative bearing is turned by a full circle, so -269 reads the entry for 91.
        const int32_t s = a < 0 ? a + 360 : a;
        for (const uint16_t d : {uint16_t{1}, uint16_t{99}, uint16_t{12345}, uint16_t{65535}}) {
            tagVERTEX target{};
            OffsetPointByBearing(&target, far, a, d);
            EXPECT_EQ(target.x, far.x + d * SINE_TABLE_8192[s] / 8192) << a << " " << d;
            // The cosine is the sine 90 entries further on, so bearing 359 reads index 449 and the
            // table must reach that far.
            EXPECT_EQ(target.y, far.y + d * SINE_TABLE_8192[s + 90] / 8192) << a << " " << d;
        }
    }
}

// The first of equal values is found, so 7 gives index 1. A null array or a count of 0 or less
// gives -1, and a count of 1 hides the 7 behind the 3.
TEST(SmallUtilities, ArraySearchSetupAndNavigationWindows)
{
    const int32_t values[] = {3, 7, 7};
    const struct {
        const int32_t* array;
        int32_t value;
        int count;
        int index;
    } finds[] = {
        {values, 7, 3, 1}, {values, 9, 3, -1}, {values, 7, 0, -1}, {values, 7, 1, -1},
        {values, 3, 3, 0}, {values, 7, -2, -1}, {nullptr, 7, 3, -1},
    };
    for (const auto& f : finds) {
        EXPECT_EQ(find_long_in_array(f.array, f.value, f.count), f.index) << f.value << " " << f.count;
    }

    dm_ResetCalls();
    dm_Calls().setupApplyResult = -1;
    EXPECT_EQ(ApplySetupInfo(7), -1);
    EXPECT_EQ(dm_Calls().setupAppliedHandles, std::vector<int32_t>{7});

    // Windows are closed only when window 26 is pending with list 1: first 26, then the goto menu,
    // whose result is returned. Otherwise the result is 1 and the current window stays.
    const struct {
        bool pending;
        int32_t list;
        uint32_t result;
        std::vector<std::string> windows;
        int32_t current;
    } closes[] = {
        {true, 1, 0x80000005u, {"26 close", "goto close"}, WINID_MAP_SCREEN},
        {true, 2, 1, {}, WINID_GOTO_MENU},
        {false, 1, 1, {}, WINID_GOTO_MENU},
    };
    for (const auto& c : closes) {
        dm_ResetCalls();
        dm_Calls().win26Pending = c.pending;
        dm_Calls().win26List = c.list;
        dm_Calls().gotoMenuResult = 0x80000005u;
        // Set in each pass because the first case leaves the map screen as the current window.
        wm_SetCurrentWindow(WINID_GOTO_MENU);
        EXPECT_EQ(CloseNavigationWindows(), c.result) << c.pending << c.list;
        EXPECT_EQ(dm_Calls().windows, c.windows) << c.pending << c.list;
        EXPECT_EQ(wm_GetCurrentWindow(), c.current) << c.pending << c.list;
    }
}

} // namespace
