// The generator's construction from its settings file (distances by speed
// band, the combined-action distance, the driving side), the band of a
// speed, and the ADVICEGEN interface over the one instance.
#include "road/advice/ADVICEGEN.h"
#include "road/advice/InstructionSettings.h"
#include "road/advice/tests/advice_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// The two distances of a speed band with a comparison, so that whole tables can be checked at
// once. Far comes first here, although in the settings file Dist1 is the near distance and Dist2
// the far one.
struct Band {
    int32_t far;
    int32_t near;
    bool operator==(const Band&) const = default;
};

// Copies the global table that constructing a generator fills, so the result reflects the most
// recent construction.
std::vector<Band> bands()
{
    std::vector<Band> out;
    for (const SPEEDBAND& band : speedBands) {
        out.push_back({band.farDistance, band.nearDistance});
    }
    return out;
}

// Fifteen bands for 10 to 150 km/h in steps of 10, so the band of v km/h is at index v / 10 - 1;
// index 6 is 70 km/h with 1000 m far and 200 m near. The distances do not rise throughout: the 80
// km/h band drops back to 350 and 80.
const std::vector<Band> kBuiltIn = {{80, 25},    {80, 25},    {200, 50},   {350, 80},   {600, 100},
                                    {800, 150},  {1000, 200}, {350, 80},   {600, 100},  {800, 150},
                                    {1000, 200}, {1000, 200}, {1000, 200}, {1000, 200}, {1000, 200}};

// The pictogram code a U-turn takes under the generator's driving side,
// after a build that left code 9.
int16_t uTurnCode(CAdviceGenerator& generator)
{
    std::string text;
    generator.BuildAdvice(advice_Section(0, 0, 9), text, false);
    // Section code 11 is the U-turn. If the driving side matches neither form the code is not
    // replaced, and the 9 from the build before shows through.
    generator.BuildAdvice(advice_Section(0, 0, 11), text, false);
    return generator.adviceCode;
}

TEST(InstructionSettings, WithoutAFileEveryValueIsBuiltIn)
{
    AdviceTempDir dir;
    // Nothing was written under this name, so the constructor has to manage without a file.
    CAdviceGenerator generator(dir / "missing.ini", "roads");
    EXPECT_EQ(bands(), kBuiltIn);
    EXPECT_EQ(generator.combinedActionDistance, 50);
    EXPECT_EQ(generator.drivingSide, "Right");
    EXPECT_EQ(generator.routingTheme, "roads");
    EXPECT_EQ(uTurnCode(generator), 34);
    // No route yet, and the advice state as a reset leaves it.
    EXPECT_TRUE(generator.wayDescriptions.empty());
    // The link distances belong to a route, so there are none before the first plan is
    // initialised.
    EXPECT_EQ(generator.linkDistances, nullptr);
    EXPECT_EQ(generator.lastPlan, 1);
    EXPECT_EQ(generator.currentAdviceIndex, -1);
    EXPECT_EQ(generator.planLinkIndex, -1);
    EXPECT_EQ(generator.units, 0);
}

struct SettingsCase {
    const char* what;
    std::string file;
    // Each case edits a copy of the built-in table, so it states only the bands its file changes
    // and the comparison still covers all the others.
    std::function<void(std::vector<Band>&)> changed;  // from the built-in bands
    int16_t combinedActionDistance;
    const char* drivingSide;
    int16_t uTurnCode;  // 9: neither form
};

TEST(InstructionSettings, ValuesOfTheFile)
{
    const auto none = [](std::vector<Band>&) {};
    // A combined-action distance is cut to 16 bits before it is tested for 0: 70000 becomes 70000
    // - 65536 = 4464 and is kept, while 65536 becomes 0 and gives way to the built-in 50. Negative
    // values pass. Section and key names must match in case and place. The side's word may be in
    // any case, but a blank before it is kept and spoils the match.
    const SettingsCase cases[] = {
        {"one far distance: the 70 km/h band's alone", "[InstructionDistances]\nDist2_70kmph=1500\n",
         [](std::vector<Band>& b) { b[6].far = 1500; }, 50, "Right", 34},
        {"blanks before, a letter after the number", "[InstructionDistances]\nDist1_30kmph=  75m\n",
         [](std::vector<Band>& b) { b[2].near = 75; }, 50, "Right", 34},
        {"signs, letters, values beyond 32 bits",
         "[InstructionDistances]\nDist1_10kmph=abc\nDist2_10kmph=-40\nDist1_150kmph=99999999999\n"
         "Dist2_150kmph=-99999999999\nDist1_80kmph=+210\n",
         [](std::vector<Band>& b) {
             // Letters read as 0, which is stored as a distance and not replaced by the built-in
             // 25.
             b[0] = {-40, 0};
             // Numbers too large for 32 bits stop at the type's limits instead of wrapping round.
             b[14] = {INT32_MIN, INT32_MAX};
             b[7].near = 210;
         },
         50, "Right", 34},
        {"every key of every band", [] {
             std::string file = "[InstructionDistances]\n";
             // Each band gets its own pair of values, so a key read into the wrong band or the
             // wrong distance would show.
             for (int v = 10; v <= 150; v += 10) {
                 file += "Dist1_" + std::to_string(v) + "kmph=" + std::to_string(v + 1) + "\n";
                 file += "Dist2_" + std::to_string(v) + "kmph=" + std::to_string(v * 10) + "\n";
             }
             return file;
         }(),
         [](std::vector<Band>& b) {
             for (int i = 0; i < 15; ++i) {
                 // Index 0 is the 10 km/h band, for which the file holds Dist1 = 11 and Dist2 =
                 // 100.
                 b[i] = {100 * (i + 1), 10 * (i + 1) + 1};
             }
         },
         50, "Right", 34},
        {"keys in other sections or cased otherwise count for nothing",
         "[InstructionDistances]\ndist1_10kmph=1\n[CombinedAction]\nDist1_20kmph=2\n[Other]\nDistance=9\n", none, 50,
         "Right", 34},
        {"a combined-action distance of 30", "[CombinedAction]\nDistance=30\n", none, 30, "Right", 34},
        {"of 0", "[CombinedAction]\nDistance=0\n", none, 50, "Right", 34},
        {"of letters", "[CombinedAction]\nDistance=far\n", none, 50, "Right", 34},
        {"negative, unchecked", "[CombinedAction]\nDistance=-20\n", none, -20, "Right", 34},
        {"cut to 16 bits", "[CombinedAction]\nDistance=70000\n", none, 4464, "Right", 34},
        {"of 65536, 0 in 16 bits", "[CombinedAction]\nDistance=65536\n", none, 50, "Right", 34},
        {"the section without the key", "[CombinedAction]\nOther=30\n[DrivingSide]\nOther=Left\n", none, 50, "Right",
         34},
        {"driving on the left", "[DrivingSide]\nDirection=Left\n", none, 50, "Left", 35},
        {"the side in lower case", "[DrivingSide]\nDirection=left\n", none, 50, "left", 35},
        {"right in capitals", "[DrivingSide]\nDirection=RIGHT\n", none, 50, "RIGHT", 34},
        {"another word: neither form", "[DrivingSide]\nDirection=Both\n", none, 50, "Both", 9},
        {"a blank before the word: neither form", "[DrivingSide]\nDirection= Left\n", none, 50, " Left", 9},
        {"an empty side", "[DrivingSide]\nDirection=\n", none, 50, "Right", 34},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.what);
        AdviceTempDir dir;
        CAdviceGenerator generator(dir.Write("settings.ini", c.file), "roads");
        std::vector<Band> expected = kBuiltIn;
        c.changed(expected);
        // This must run before another generator is constructed, since that would refill the
        // global table.
        EXPECT_EQ(bands(), expected);
        EXPECT_EQ(generator.combinedActionDistance, c.combinedActionDistance);
        EXPECT_EQ(generator.drivingSide, c.drivingSide);
        EXPECT_EQ(uTurnCode(generator), c.uTurnCode);
    }
}

// The table is global and every construction fills it afresh; the
// combined distance and the side stay with their instance.
TEST(InstructionSettings, ASecondConstructionRereadsTheChangedFile)
{
    AdviceTempDir dir;
    const std::string path = dir.Write("settings.ini", "[InstructionDistances]\nDist1_10kmph=11\nDist2_150kmph=1500\n"
                                                       "[CombinedAction]\nDistance=30\n");
    CAdviceGenerator first(path, "roads");
    // Confirms that the first file took effect; otherwise the built-in value found later would
    // prove nothing.
    ASSERT_EQ(speedBands[0].nearDistance, 11);
    // The same path now lacks the keys set before, so near 11 and far 1500 must return to their
    // built-in values.
    dir.Write("settings.ini", "[InstructionDistances]\nDist2_20kmph=22\n[DrivingSide]\nDirection=Left\n");
    CAdviceGenerator second(path, "roads");
    std::vector<Band> expected = kBuiltIn;
    expected[1].far = 22;
    EXPECT_EQ(bands(), expected);
    // Read after the second construction, to show that the older instance was not changed by it.
    EXPECT_EQ(first.combinedActionDistance, 30);
    EXPECT_EQ(first.drivingSide, "Right");
    EXPECT_EQ(second.combinedActionDistance, 50);
    EXPECT_EQ(second.drivingSide, "Left");
}

TEST(InstructionSettings, TheBandOfASpeed)
{
    AdviceTempDir dir;
    // Band v: near v + 1, far 10 v; the 150 km/h band's near distance
    // passes 16 bits.
    std::string file = "[InstructionDistances]\n";
    for (int v = 10; v <= 150; v += 10) {
        // Near and far values differ in every band, so each expected pair identifies one band. The
        // 70000 of the last band is kept whole in the table and cut only when a speed selects it.
        file += "Dist1_" + std::to_string(v) + "kmph=" + std::to_string(v == 150 ? 70000 : v + 1) + "\n";
        file += "Dist2_" + std::to_string(v) + "kmph=" + std::to_string(v * 10) + "\n";
    }
    CAdviceGenerator generator(dir.Write("settings.ini", file), "roads");
    const struct {
        float speed;
        int16_t near;
        int16_t far;
    } cases[] = {
        {0.0f, 11, 100},     {9.9f, 11, 100},   {10.0f, 21, 200},  {55.5f, 61, 600},
        {139.9f, 141, 1400}, {140.0f, 4464, 1500}, {255.0f, 4464, 1500}, {-5.0f, 11, 100},
        {std::numeric_limits<float>::quiet_NaN(), 11, 100},
        {std::numeric_limits<float>::infinity(), 4464, 1500},
        {-std::numeric_limits<float>::infinity(), 11, 100},
        {3.0e38f, 4464, 1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        // A band covers the speeds below its name: 9.9 falls in the 10 km/h band, 10.0 already in
        // the 20 km/h one, and 55.5 in the 60 km/h one with 61 and 600. Speeds from 140 up take
        // the last band, whose near distance 70000 becomes 4464 in 16 bits. Negative speeds and
        // NaN take the first. Converting NaN or 3.0e38 straight to an integer is undefined in C++,
        // so the limits have to be applied to the float.
        generator.SelectSpeedBand(c.speed);
        EXPECT_EQ(generator.nearDistance, c.near);
        EXPECT_EQ(generator.farDistance, c.far);
    }
}

class AdviceInterface : public ::testing::Test {
protected:
    // The instance is global, so it is removed after each test, even one that stopped at a failed
    // assertion.
    void TearDown() override { ADVICEGEN_Destroy(); }
    AdviceTempDir dir_;
};

TEST_F(AdviceInterface, WithoutAnInstanceEveryCallAnswersZero)
{
    // The first call removes an instance that may be left over, and the second shows that
    // destroying nothing also answers 1.
    ASSERT_EQ(ADVICEGEN_Destroy(), 1);
    ASSERT_EQ(ADVICEGEN_Destroy(), 1);
    ROUTESECTION record = advice_Section(0, 0, 3);
    int16_t count = 1;
    std::vector<MYSTRING> list;
    int32_t distance = 100;
    std::string text = "kept";
    std::string other = "kept";
    int16_t first = 7;
    int16_t last = 8;
    const int32_t ids[] = {1};
    const int32_t lengths[] = {10};
    // A complete one-link route, so the 0 below can only come from the absent instance and not
    // from a poor argument.
    PATHPLAN route;
    route.linkIds = ids;
    route.linkLengths = lengths;
    route.linkTravelTimes = lengths;
    route.linkCount = 1;
    route.routePointCount = 2;
    EXPECT_EQ(ADVICEGEN_InitPathPlans(&route), 0);
    EXPECT_EQ(ADVICEGEN_GenerateAdvices(&record, &count, 0), 0);
    EXPECT_EQ(ADVICEGEN_GetStaticInstructions(&record, &count, &list), 0);
    EXPECT_EQ(ADVICEGEN_GetStaticInstructions(nullptr, &count, &list), 0);
    EXPECT_EQ(ADVICEGEN_GetDistanceText(&distance, &text), 0);
    EXPECT_EQ(ADVICEGEN_GetAdviceValues(0, &first, &last), 0);
    EXPECT_EQ(ADVICEGEN_SetUnits(1), 0);
    EXPECT_EQ(ADVICEGEN_HasNextAdvice(text, other), 0);
    // The list, the text, the values and the count keep what they held, so a caller may not take
    // them as results after a 0.
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(first, 7);
    EXPECT_EQ(last, 8);
    EXPECT_EQ(count, 1);
}

TEST_F(AdviceInterface, ASecondCreationReplacesTheFirst)
{
    ASSERT_EQ(ADVICEGEN_Create(dir_.Write("first.ini", "[CombinedAction]\nDistance=30\n"), "roads"), 1);
    // This pointer is read only before the second creation, which replaces the instance it refers
    // to.
    CAdviceGenerator* first = g_adviceGenerator;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->combinedActionDistance, 30);
    // The new instance takes its settings and theme from this call alone, so neither the 30 nor
    // "roads" carries over.
    ASSERT_EQ(ADVICEGEN_Create(dir_.Write("second.ini", "[CombinedAction]\nDistance=40\n"), "water"), 1);
    ASSERT_NE(g_adviceGenerator, nullptr);
    EXPECT_EQ(g_adviceGenerator->combinedActionDistance, 40);
    EXPECT_EQ(g_adviceGenerator->routingTheme, "water");
    EXPECT_EQ(ADVICEGEN_Destroy(), 1);
    EXPECT_EQ(g_adviceGenerator, nullptr);
    EXPECT_EQ(ADVICEGEN_Destroy(), 1);
}

TEST_F(AdviceInterface, DistanceTextsInTheChosenUnits)
{
    ASSERT_EQ(ADVICEGEN_Create(dir_ / "none.ini", "roads"), 1);
    const int32_t distance = 600;
    const struct {
        // Both known units give phrase numbers for the same 600 m. Any other value is accepted and
        // stored too, but then no distance text is added. The final 0 shows that such a value does
        // not spoil later calls.
        int16_t units;
        const char* text;
    } cases[] = {{0, "at 2040 1089 "}, {1, "at 2040 1098 "}, {2, "at "}, {-1, "at "}, {0, "at 2040 1089 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(ADVICEGEN_SetUnits(c.units), 1);
        EXPECT_EQ(g_adviceGenerator->units, c.units);
        // The distance is appended to the text already there, so each round starts from a fresh
        // beginning.
        std::string text = "at ";
        EXPECT_EQ(ADVICEGEN_GetDistanceText(&distance, &text), 1);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(AdviceInterface, AdviceValuesAndTheNextAdvice)
{
    ASSERT_EQ(ADVICEGEN_Create(dir_ / "none.ini", "roads"), 1);
    int16_t first = 7;
    int16_t last = 8;
    std::string text1 = "one";
    std::string text2 = "two";
    // No records have been generated yet, so even index 0 is out of range.
    for (int16_t index : {0, 1, -1, 32767}) {
        EXPECT_EQ(ADVICEGEN_GetAdviceValues(index, &first, &last), 0);
    }
    EXPECT_EQ(ADVICEGEN_HasNextAdvice(text1, text2), 0);

    ROUTESECTION records[3];
    for (int i = 0; i < 3; ++i) {
        // Record i covers links 10 i to 10 i + 9, so record 1 must answer 10 and 19.
        records[i].firstLinkIndex = static_cast<uint16_t>(10 * i);
        records[i].lastLinkIndex = static_cast<int16_t>(10 * i + 9);
    }
    // The field is unsigned but the interface hands out a signed 16-bit value, so the caller
    // receives 40000 - 65536 = -25536 and has to convert it back.
    records[2].firstLinkIndex = 40000;  // handed out as 16 bits
    int16_t count = 3;
    ASSERT_EQ(ADVICEGEN_GenerateAdvices(records, &count, 0), 1);
    EXPECT_EQ(ADVICEGEN_GetAdviceValues(1, &first, &last), 1);
    EXPECT_EQ(first, 10);
    EXPECT_EQ(last, 19);
    EXPECT_EQ(ADVICEGEN_GetAdviceValues(2, &first, &last), 1);
    EXPECT_EQ(first, static_cast<int16_t>(40000));
    EXPECT_EQ(last, 29);
    // Set again so that the two failing calls can be seen to leave both values alone; index 3 is
    // one past the last record.
    first = 7;
    last = 8;
    EXPECT_EQ(ADVICEGEN_GetAdviceValues(3, &first, &last), 0);
    EXPECT_EQ(ADVICEGEN_GetAdviceValues(-1, &first, &last), 0);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(last, 8);

    // A record after the current one; while there is none, any record.
    const struct {
        // With three records, indexes 0 and 1 have a successor and index 2, the last, has none.
        int16_t current;
        int32_t next;
    } cases[] = {{-1, 1}, {0, 1}, {1, 1}, {2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        g_adviceGenerator->currentAdviceIndex = c.current;
        EXPECT_EQ(ADVICEGEN_HasNextAdvice(text1, text2), c.next);
    }
    // Only the return value carries the answer; the two texts come back unchanged whether or not
    // there is a next advice.
    EXPECT_EQ(text1, "one");
    EXPECT_EQ(text2, "two");
}

} // namespace
