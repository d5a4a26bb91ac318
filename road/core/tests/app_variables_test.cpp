// "rvx.ini" read into the application variables: every key into its
// member, the conversions and widths, the defaults of the angles and road
// speeds, the rectangle's order, the lists, and the missing file, section
// and key, each over a small file in the working directory.
#include "road/core/RVX_APP_VARIABLES.h"
#include "road/core/core_neighbours.h"
#include "road/core/tests/core_test_support.h"
#include "tools/inifiles/inifiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

namespace {

namespace fs = std::filesystem;
using V = RVX_APP_VARIABLES;
using Speeds = std::vector<uint16_t>;

// The angles expected for negative values, in the order of the members from ANGLE_U_TURN to
// ANGLE_SHARP_LEFT. An absent key gives 0 instead.
const std::vector<int16_t> kAngleDefaults = {10, 68, 113, 158, 158, 203, 248, 248, 293, 350};
// Road speeds, unlike the angles, take these defaults for absent keys and for 0 as well as for
// negative values.
const std::vector<int16_t> kRoadSpeedDefaults = {90, 80, 70, 60, 50, 40, 30, 20};

// Copies a member array into a vector, so that one EXPECT_EQ compares all elements and prints them
// on failure.
template <typename T, size_t N>
std::vector<T> listOf(const T (&values)[N])
{
    return std::vector<T>(values, values + N);
}

// The working directory in a fresh folder, and the router's cache size
// put back, around each test.
class AppVariables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the change of directory, since TearDown needs the old path.
        previous_ = fs::current_path();
        fs::current_path(dir_.path());
        // The cache size is a global that Read writes, so without saving it a test would leak its
        // value into the next.
        cacheSize_ = grouterCacheSize;
    }
    void TearDown() override
    {
        grouterCacheSize = cacheSize_;
        // The directory is left before dir_ is destroyed, which happens after TearDown with the
        // other fixture members.
        fs::current_path(previous_);
    }
    void Write(const std::string& text) { core_WriteFile(dir_ / "rvx.ini", text); }

    CoreTempDir dir_;
    fs::path previous_;
    int32_t cacheSize_ = 0;
};

// Every key with a value of its own, so that a key read into another
// member shows.
TEST_F(AppVariables, EveryKeyReachesItsMember)
{
    Write(inifiles_Text({
        {"APPLICATION",
         {{"RotationTolerance", "11"},
          {"TooTipCloseTime", "12"},
          {"RouterCacheSize", "1300"},
          {"ClientRect", "14 15 16 17"},
          {"NearestSearchRadius", "180000"},
          {"AutoZoomRadius", "19"},
          {"AutoZoomSeconds", "20"},
          {"AutoZoomStartSeconds", "21"},
          {"AutoZoomScaleChangeSeconds", "22"},
          {"MinSignalsToZoom", "23"},
          {"Speeds", "2 24 25"},
          {"Corrections", "26 27"},
          {"NearestFindCount", "28"}}},
        {"ROUTEDEVIATION", {{"MaxInvalidSignals", "29"}, {"MinStitchDistance", "30.25"}, {"MaxDeviationDistance", "-3.1e1"}}},
        {"ROUTEGUIDER", {{"EnableA1", "2"}}},
        {"PATHWIN", {{"Delay", "32"}}},
        {"WAYDESCRIPTOR",
         {{"ANGLE_U_TURN", "1"},
          {"ANGLE_SHARP_RIGHT", "2"},
          {"ANGLE_TURN_RIGHT", "3"},
          {"ANGLE_BEAR_RIGHT", "4"},
          {"ANGLE_KEEP_RIGHT", "5"},
          {"ANGLE_STRAIGHT", "6"},
          {"ANGLE_KEEP_LEFT", "7"},
          {"ANGLE_BEAR_LEFT", "8"},
          {"ANGLE_TURN_LEFT", "9"},
          {"ANGLE_SHARP_LEFT", "10"},
          {"SPLIT_ANGLE1", "33"},
          {"SPLIT_ANGLE2", "34"}}},
        {"GPSSIMULATOR", {{"Speed", "35"}}},
        {"MAPMATCHER",
         {{"WeightA", "36"}, {"WeightB", "37"}, {"WeightC", "38"}, {"BufDist", "39"}, {"BufDistHighway", "40"},
          {"SrchDist", "41"}}},
        {"PRESENTATION_SETTINGS", {{"PresentationCount", "2"}, {"Presentation1", "Day"}, {"Presentation2", "Night"}}},
        {"ROADSSPEED",
         {{"Motorways", "130"}, {"MajorRoads", "110"}, {"LessMajorRoads", "100"}, {"SecRds", "85"},
          {"LocalConRds", "65"}, {"LocalRdOfHighImp", "55"}, {"LocalRoads", "45"}, {"MinorRoads", "25"}}},
        {"CAR_MODE", {{"MapMatcher", "1"}, {"RouteRecalculation", "0"}}},
        {"WALK_MODE", {{"MapMatcher", "0"}, {"RouteRecalculation", "1"}}},
        {"HIKING_MODE", {{"MapMatcher", "1"}, {"RouteRecalculation", "1"}}},
        {"ALPINESKI_MODE", {{"MapMatcher", "0"}, {"RouteRecalculation", "0"}}},
        {"CYCLING_MODE", {{"MapMatcher", "-1"}, {"RouteRecalculation", "7"}}},
    }));
    V v;
    // Set before Read, so that the last check can show that reading leaves it alone.
    v.NetworkFile = "/mnt/SD/EU/networkdata/roads.net";
    v.Read("rvx.ini");

    EXPECT_EQ(v.RotationTolerance, 11);
    EXPECT_EQ(v.TooTipCloseTime, 12);
    EXPECT_EQ(grouterCacheSize, 1300);
    // The second and fourth numbers of the file change places: 14 15 16 17 is stored as 14, 17,
    // 16, 15.
    EXPECT_EQ(listOf(v.ClientRect), (std::vector<int32_t>{14, 17, 16, 15}));
    EXPECT_EQ(v.NearestSearchRadius, 180000);
    EXPECT_EQ(v.AutoZoomRadius, 19);
    EXPECT_EQ(v.AutoZoomSeconds, 20);
    EXPECT_EQ(v.AutoZoomStartSeconds, 21);
    EXPECT_EQ(v.AutoZoomScaleChangeSeconds, 22);
    EXPECT_EQ(v.MinSignalsToZoom, 23);
    // The leading 2 of "2 24 25" is the count and not a threshold; Corrections has no count of its
    // own and uses this one.
    EXPECT_EQ(v.SpeedThresholds, (Speeds{24, 25}));
    EXPECT_EQ(v.Corrections, (Speeds{26, 27}));
    EXPECT_EQ(v.NearestFindCount, 28);
    EXPECT_EQ(v.MaxInvalidSignals, 29);
    EXPECT_EQ(v.MinStitchDistance, 30.25f);
    // The exponent form -3.1e1 is read in full.
    EXPECT_EQ(v.MaxDeviationDistance, -31.0f);
    // The file holds 2, so a value other than 1 also switches the flag on.
    EXPECT_TRUE(v.EnableA1);
    EXPECT_EQ(v.Delay, 32);
    EXPECT_EQ(listOf(v.Angles), (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Ties the named index to the last slot, which the comparison of the whole list alone would
    // not do.
    EXPECT_EQ(v.Angles[V::ANGLE_SHARP_LEFT], 10);
    EXPECT_EQ(listOf(v.SplitAngles), (std::vector<int16_t>{33, 34}));
    EXPECT_EQ(v.Speed, 35);
    EXPECT_EQ(listOf(v.MapMatcherBlock), (std::vector<int32_t>{36, 37, 38, 39, 40, 41}));
    EXPECT_EQ(v.MapMatcherBlock[V::SrchDist], 41);
    EXPECT_EQ(v.PresentationCount, 2);
    EXPECT_EQ(v.PresentationNames, (std::vector<std::string>{"Day", "Night"}));
    EXPECT_EQ(listOf(v.RoadSpeeds), (std::vector<int16_t>{130, 110, 100, 85, 65, 55, 45, 25}));
    // The order is car, walk, hiking, alpine ski, cycling. The cycling values -1 and 7 show that
    // nonzero numbers count as true.
    EXPECT_EQ(listOf(v.MapMatcherFlags), (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(listOf(v.RouteRecalculationFlags), (std::vector<bool>{false, true, true, false, true}));
    // The controller's own member is no key of the file.
    EXPECT_EQ(v.NetworkFile, "/mnt/SD/EU/networkdata/roads.net");
}

// One file text and the checks on what is read from it; an empty text stands for no file at all.
struct ReadCase {
    const char* what;
    std::string file;
    std::function<void(const V&)> check;
};

TEST_F(AppVariables, ConversionsListsAndDefaults)
{
    const ReadCase cases[] = {
        {"Speeds counts its thresholds, Corrections takes as many",
         "[APPLICATION]\nSpeeds=3 20 50 90\nCorrections=5 10 15 20\n",
         [](const V& v) {
             EXPECT_EQ(v.SpeedThresholds, (Speeds{20, 50, 90}));
             // The count 3 from Speeds cuts the fourth correction, 20.
             EXPECT_EQ(v.Corrections, (Speeds{5, 10, 15}));
         }},
        {"thresholds that run out leave the count to Corrections",
         "[APPLICATION]\nSpeeds=5 20 50\nCorrections=7 8 9\n",
         [](const V& v) {
             // The count is 5 but two thresholds follow. Corrections is still limited by 5, not by
             // the 2 found, so its three values are kept.
             EXPECT_EQ(v.SpeedThresholds, (Speeds{20, 50}));
             EXPECT_EQ(v.Corrections, (Speeds{7, 8, 9}));
         }},
        {"an empty Speeds reads no thresholds and no corrections",
         "[APPLICATION]\nSpeeds=\nCorrections=1 2 3\n",
         [](const V& v) {
             // Without a first piece the count is 0, which also shuts out the three corrections
             // given.
             EXPECT_TRUE(v.SpeedThresholds.empty());
             EXPECT_TRUE(v.Corrections.empty());
         }},
        {"repeated blanks leave no empty pieces; a tab is no separator",
         "[APPLICATION]\nSpeeds=  2   30 x  60 90\nCorrections= 4\t9  6 \n",
         [](const V& v) {
             // After the count 2 come the pieces 30 and x; x is no number and gives 0, and 60 and
             // 90 lie beyond the count.
             EXPECT_EQ(v.SpeedThresholds, (Speeds{30, 0}));
             // "4\t9" is one piece, read as 4 up to the tab, so 6 is the second value.
             EXPECT_EQ(v.Corrections, (Speeds{4, 6}));
         }},
        {"the count is taken as 16 bits unsigned",
         "[APPLICATION]\nSpeeds=65538 10 20 30\nCorrections=1 2 3\n",
         [](const V& v) {
             // 65538 less 65536 leaves a count of 2, so 30 is not taken.
             EXPECT_EQ(v.SpeedThresholds, (Speeds{10, 20}));
             EXPECT_EQ(v.Corrections, (Speeds{1, 2}));
         }},
        {"a negative angle takes its default, 0 stays, 40000 wraps negative",
         "[WAYDESCRIPTOR]\nANGLE_U_TURN=-1\nANGLE_SHARP_RIGHT=-68\nANGLE_TURN_RIGHT=-1\nANGLE_BEAR_RIGHT=-2\n"
         "ANGLE_KEEP_RIGHT=-3\nANGLE_STRAIGHT=-4\nANGLE_KEEP_LEFT=-5\nANGLE_BEAR_LEFT=-6\nANGLE_TURN_LEFT=40000\n"
         "ANGLE_SHARP_LEFT=-8\nSPLIT_ANGLE1=-1\nSPLIT_ANGLE2=0\n",
         [](const V& v) {
             // 40000 in 16 signed bits is -25536, so ANGLE_TURN_LEFT takes its default 293 like
             // the plainly negative keys.
             EXPECT_EQ(listOf(v.Angles), kAngleDefaults);
             // The first split angle falls back to 113, the same number as the default of
             // ANGLE_TURN_RIGHT, while the 0 of the second is kept.
             EXPECT_EQ(listOf(v.SplitAngles), (std::vector<int16_t>{113, 0}));
         }},
        {"ANGLE_TURN_RIGHT 0, the rest absent from their present section",
         "[WAYDESCRIPTOR]\nANGLE_TURN_RIGHT=0\n",
         [](const V& v) {
             // Absent keys read as 0, and 0 is not negative, so no angle default applies.
             EXPECT_EQ(listOf(v.Angles), std::vector<int16_t>(10, 0));
             EXPECT_EQ(listOf(v.SplitAngles), (std::vector<int16_t>{0, 0}));
         }},
        {"road speeds 0, -5, absent, 120 and 40000",
         "[ROADSSPEED]\nMotorways=0\nMajorRoads=-5\nSecRds=120\nLocalConRds=40000\nLocalRoads=12km\n",
         [](const V& v) {
             // MajorRoads at -5 gives 80 and the absent LessMajorRoads 70. LocalConRds at 40000
             // wraps to -25536 and gives 50, and "12km" is read as 12.
             EXPECT_EQ(listOf(v.RoadSpeeds), (std::vector<int16_t>{90, 80, 70, 120, 50, 40, 12, 20}));
         }},
        {"ClientRect gives r1 r4 r3 r2",
         "[APPLICATION]\nClientRect=0 0 240 320\n",
         [](const V& v) { EXPECT_EQ(listOf(v.ClientRect), (std::vector<int32_t>{0, 320, 240, 0})); }},
        {"a PresentationCount beyond its keys gives one blank",
         "[PRESENTATION_SETTINGS]\nPresentationCount=2\nPresentation1=EU\n",
         [](const V& v) {
             // The count stays as written in the file, and the name list is filled up to it with a
             // blank for the missing Presentation2.
             EXPECT_EQ(v.PresentationCount, 2);
             EXPECT_EQ(v.PresentationNames, (std::vector<std::string>{"EU", " "}));
         }},
        {"reals to the first character that does not fit",
         "[ROUTEDEVIATION]\nMinStitchDistance=2.5\nMaxDeviationDistance=letters\n",
         [](const V& v) {
             EXPECT_EQ(v.MinStitchDistance, 2.5f);
             // Text that does not start as a number reads as 0.
             EXPECT_EQ(v.MaxDeviationDistance, 0.0f);
         }},
        {"a real takes only the decimal form",
         "[ROUTEDEVIATION]\nMinStitchDistance= .5e1x\nMaxDeviationDistance=infinity\n",
         [](const V& v) {
             // The leading blank is skipped, .5e1 makes 5, and the x ends the number.
             EXPECT_EQ(v.MinStitchDistance, 5.0f);
             // The word is not accepted as a real, although strtod would read it as one.
             EXPECT_EQ(v.MaxDeviationDistance, 0.0f);
         }},
        {"a real beyond the float range is infinite; no hexadecimal",
         "[ROUTEDEVIATION]\nMinStitchDistance=-1e39\nMaxDeviationDistance=0x1p3\n",
         [](const V& v) {
             // 1e39 is above the largest float, about 3.4e38, and the sign is kept.
             EXPECT_EQ(v.MinStitchDistance, -std::numeric_limits<float>::infinity());
             // Reading stops at the x of 0x1p3, which leaves 0; as a hexadecimal real it would be
             // 8.
             EXPECT_EQ(v.MaxDeviationDistance, 0.0f);
         }},
        {"integers stop at a letter and are cut to their width",
         "[APPLICATION]\nRouterCacheSize=64\nRotationTolerance= +12km\nTooTipCloseTime=-1\nNearestFindCount=70000\n"
         "NearestSearchRadius=4294967297\n[PATHWIN]\nDelay=300\n[GPSSIMULATOR]\nSpeed=-40\n"
         "[ROUTEGUIDER]\nEnableA1=0x1\n[MAPMATCHER]\nWeightA=inf\nWeightB=-0x10\n",
         [](const V& v) {
             EXPECT_EQ(grouterCacheSize, 64);
             // A blank and a plus sign may come before the digits, and the k ends them.
             EXPECT_EQ(v.RotationTolerance, 12);
             // -1 cut to 16 unsigned bits is 65535.
             EXPECT_EQ(v.TooTipCloseTime, 65535);
             // 70000 does not fit 16 bits, which leaves 4464.
             EXPECT_EQ(v.NearestFindCount, 70000 - 65536);
             // 4294967297 is 2 to the power 32 plus 1, so 32 bits keep the 1.
             EXPECT_EQ(v.NearestSearchRadius, 1);
             // The delay keeps 8 bits, so 300 becomes 44.
             EXPECT_EQ(v.Delay, 300 - 256);
             EXPECT_EQ(v.Speed, -40);
             // 0x1 is read as 0 up to the x, so the flag stays off.
             EXPECT_FALSE(v.EnableA1);
             EXPECT_EQ(v.MapMatcherBlock[V::WeightA], 0);
             EXPECT_EQ(v.MapMatcherBlock[V::WeightB], 0);
         }},
        {"a key of an absent section reads 0, not the key before it",
         "[APPLICATION]\nRotationTolerance=10\nTooTipCloseTime=7\nRouterCacheSize=64\nSpeeds=2 30 60\n"
         "Corrections=4 5\n",
         [](const V& v) {
             EXPECT_EQ(grouterCacheSize, 64);
             // The file holds only the APPLICATION section, so from here on the checks concern
             // keys whose whole section is absent.
             EXPECT_EQ(v.MaxInvalidSignals, 0);
             EXPECT_EQ(v.MinStitchDistance, 0.0f);
             EXPECT_FALSE(v.EnableA1);
             EXPECT_EQ(listOf(v.Angles), std::vector<int16_t>(10, 0));
             EXPECT_EQ(v.Speed, 0);
             EXPECT_EQ(v.PresentationCount, 0);
             EXPECT_TRUE(v.PresentationNames.empty());
             // The road speeds replace the 0 of an absent key with their defaults, unlike the
             // angles checked above.
             EXPECT_EQ(listOf(v.RoadSpeeds), kRoadSpeedDefaults);
             EXPECT_EQ(listOf(v.MapMatcherFlags), std::vector<bool>(5, false));
         }},
        {"no file: all 0 and the road speeds and the cache at their defaults",
         "",
         [](const V& v) {
             EXPECT_EQ(grouterCacheSize, 2000);
             EXPECT_EQ(v.RotationTolerance, 0);
             EXPECT_EQ(v.TooTipCloseTime, 0);
             EXPECT_EQ(listOf(v.Angles), std::vector<int16_t>(10, 0));
             EXPECT_EQ(listOf(v.SplitAngles), (std::vector<int16_t>{0, 0}));
             EXPECT_EQ(listOf(v.MapMatcherBlock), std::vector<int32_t>(6, 0));
             EXPECT_EQ(listOf(v.ClientRect), std::vector<int32_t>(4, 0));
             EXPECT_TRUE(v.SpeedThresholds.empty());
             EXPECT_TRUE(v.Corrections.empty());
             EXPECT_TRUE(v.PresentationNames.empty());
             EXPECT_EQ(listOf(v.RoadSpeeds), kRoadSpeedDefaults);
             EXPECT_EQ(listOf(v.RouteRecalculationFlags), std::vector<bool>(5, false));
         }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        // The previous case's file must go, or the case without a file would read it. A file that
        // is not there is no error for remove.
        fs::remove(dir_ / "rvx.ini", ignored);
        if (!c.file.empty()) {
            Write(c.file);
        }
        grouterCacheSize = 2000;
        // A fresh object per case, since a partial ClientRect keeps earlier values.
        V v;
        v.Read("rvx.ini");
        c.check(v);
    }
}

// The router's cache: a missing or non-numeric size, or one of no room,
// takes the default 2000 KB, for a cache of 0 KB would refuse every tile
// and no route would be found.
TEST_F(AppVariables, TheRouterCacheSizeTakesItsDefault)
{
    struct Case {
        const char* file;
        int32_t size;
    };
    // " 512kB" is read as 512 up to the k. The last case has no APPLICATION section at all, and 0
    // and -100 are numbers but leave no room for a cache.
    for (const Case& c : {Case{"[APPLICATION]\nRouterCacheSize=64\n", 64},
                          Case{"[APPLICATION]\nRouterCacheSize= 512kB\n", 512},
                          Case{"[APPLICATION]\nRotationTolerance=3\n", 2000},
                          Case{"[APPLICATION]\nRouterCacheSize=\n", 2000},
                          Case{"[APPLICATION]\nRouterCacheSize=large\n", 2000},
                          Case{"[APPLICATION]\nRouterCacheSize=0\n", 2000},
                          Case{"[APPLICATION]\nRouterCacheSize=-100\n", 2000},
                          Case{"[PATHWIN]\nDelay=3\n", 2000}}) {
        SCOPED_TRACE(c.file);
        Write(c.file);
        // None of the cases expects 1, so a result of 2000 must have been set by Read.
        grouterCacheSize = 1;
        V v;
        v.Read("rvx.ini");
        EXPECT_EQ(grouterCacheSize, c.size);
    }
}

// A second reading replaces the lists and every member, while a rectangle
// given in part keeps the rest of the earlier one.
TEST_F(AppVariables, ReadingAgainReplacesTheFirstFile)
{
    Write("[APPLICATION]\nClientRect=1 2 3 4\nSpeeds=2 10 20\nCorrections=3 4\nRotationTolerance=9\n"
          "[PRESENTATION_SETTINGS]\nPresentationCount=1\nPresentation1=EU\n");
    V v;
    v.Read("rvx.ini");
    // An ASSERT, because the later rectangles are expected to build on this one.
    ASSERT_EQ(listOf(v.ClientRect), (std::vector<int32_t>{1, 4, 3, 2}));

    Write("[APPLICATION]\nClientRect=5 6\nSpeeds=1 70\n");
    v.Read("rvx.ini");
    // Two numbers replace the first and the last slot, as the second number of the file belongs in
    // the fourth; 4 and 3 stay from the first file.
    EXPECT_EQ(listOf(v.ClientRect), (std::vector<int32_t>{5, 4, 3, 6}));
    EXPECT_EQ(v.SpeedThresholds, (Speeds{70}));
    // The new file has no Corrections key, so the old list is emptied and not kept.
    EXPECT_TRUE(v.Corrections.empty());
    EXPECT_TRUE(v.PresentationNames.empty());
    EXPECT_EQ(v.RotationTolerance, 0);

    // The first piece that is no number ends the rectangle.
    Write("[APPLICATION]\nClientRect=7 x 9 10\n");
    v.Read("rvx.ini");
    // Only the 7 is taken. The x ends the reading, so 9 and 10 are not used and the last slot
    // keeps the 6 of the second file.
    EXPECT_EQ(listOf(v.ClientRect), (std::vector<int32_t>{7, 4, 3, 6}));
    Write("[APPLICATION]\nClientRect=\n");
    v.Read("rvx.ini");
    // An empty rectangle changes nothing, whereas an empty Speeds clears its list.
    EXPECT_EQ(listOf(v.ClientRect), (std::vector<int32_t>{7, 4, 3, 6}));
}

// The name is taken from the working directory; a file there that may not
// be written reads like no file, as the INI library opens it for update.
TEST_F(AppVariables, TheFileOfTheWorkingDirectory)
{
    Write("[APPLICATION]\nRouterCacheSize=64\n[PATHWIN]\nDelay=3\n");
    // A second file of the same name with another Delay shows which of the two was read.
    core_WriteFile(dir_ / "sub/rvx.ini", "[PATHWIN]\nDelay=9\n");
    V v;
    v.Read("rvx.ini");
    EXPECT_EQ(v.Delay, 3);
    EXPECT_EQ(grouterCacheSize, 64);
    v.Read(dir_ / "sub/rvx.ini");
    EXPECT_EQ(v.Delay, 9);
    // The file in the subfolder has no RouterCacheSize, so the 64 of the first reading gives way
    // to the default.
    EXPECT_EQ(grouterCacheSize, 2000);

    // Root may write the file whatever its mode, so the check would not hold there.
    if (geteuid() != 0) {
        chmod((dir_ / "rvx.ini").c_str(), 0444);
        v.Read("rvx.ini");
        // The write-protected file still says 3 and the object held 9; 0 shows that the reading
        // found no file and reset the member.
        EXPECT_EQ(v.Delay, 0);
        EXPECT_EQ(grouterCacheSize, 2000);
        EXPECT_EQ(listOf(v.RoadSpeeds), kRoadSpeedDefaults);
    }
}

} // namespace
