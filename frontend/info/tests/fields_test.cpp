// The field updaters over units, bad flags and label kinds, on the trip
// page's fields and labels.
#include "frontend/info/tests/info_fixture.h"

#include "frontend/info/wu_fields.h"

#include <cmath>

namespace {

class Fields : public InfoTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InfoTest::SetUp());
        ASSERT_EQ(WN_WinCreate(&TripWD, &TripInfo), KTX_SUCCESS);
    }
    // Trip page: field 3 (5 characters, decimals by size) with text label 4, language
    // label 1; fields 2 (a duration) with text labels 0 and 1.
    static constexpr int32_t kField = 3, kTextLabel = 4, kLangLabel = 1;
};

TEST_F(Fields, DistanceInEachUnit)
{
    const struct {
        int32_t unit;
        const char* shown;
        int32_t code;
    } cases[] = {{1, " 10.0", 16}, {2, " 10.0", 16}, {3, " 11.5", 18}, {4, " 18.5", 17}};
    for (const auto& c : cases) {
        ASSERT_EQ(wu_UpdateDistance(10.0, c.unit, 1, &TripWD, kField, kTextLabel, 0, 0), KTX_SUCCESS) << c.unit;
        EXPECT_EQ(Text(&TripWD, kField), c.shown) << c.unit;
        EXPECT_EQ(TextCode(&TripWD, kTextLabel), c.code) << c.unit;
    }
    // A bad distance shows dashes and answers success, the toolkit's
    // 0x10000401 taken as done; its language label goes blank.
    ASSERT_EQ(wu_UpdateDistance(10.0, 4, 1, &TripWD, kField, kLangLabel, WU_LANG_LABEL, 1), KTX_SUCCESS);
    EXPECT_EQ(Field(&TripWD, kField).badValue, 1);
    EXPECT_EQ(LangCode(&TripWD, kLangLabel), WU_BLANK_LANG_LABEL);
    ASSERT_EQ(wu_UpdateDistance(1.0, 4, 1, &TripWD, kField, kLangLabel, WU_LANG_LABEL, 0), KTX_SUCCESS);
    EXPECT_EQ(LangCode(&TripWD, kLangLabel), 17) << "a language label takes the unit's code";
    EXPECT_EQ(Text(&TripWD, kField), " 1.85");
}

TEST_F(Fields, DistanceShowFlagAndUnknownUnit)
{
    ASSERT_EQ(wu_UpdateDistance(3.0, 1, 1, &TripWD, kField, kTextLabel, 0, 0), KTX_SUCCESS);
    const std::string before = Text(&TripWD, kField);
    EXPECT_EQ(wu_UpdateDistance(7.0, 1, 0, &TripWD, kField, kTextLabel, 0, 0), KTX_SUCCESS);
    EXPECT_EQ(wu_UpdateDistance(7.0, 1, 2, &TripWD, kField, kTextLabel, 0, 0), KTX_SUCCESS);
    EXPECT_EQ(Text(&TripWD, kField), before) << "nothing shown unless the show flag is 1";
    EXPECT_EQ(wu_UpdateDistance(7.0, 5, 0, &TripWD, kField, kTextLabel, 0, 0), KTX_SUCCESS) << "show flag first";
    for (int32_t unit : {0, 5, -1}) {
        EXPECT_EQ(wu_UpdateDistance(7.0, unit, 1, &TripWD, kField, kTextLabel, 0, 0), 0x04000012u) << unit;
    }
    EXPECT_EQ(Text(&TripWD, kField), before);
}

TEST_F(Fields, SpeedAngleAndHeight)
{
    // Speed: knots converted, the unit's own code; 0 and dashes when bad.
    const struct {
        int32_t unit;
        const char* shown;
        int32_t code;
    } speeds[] = {{1, " 10.0", 19}, {2, " 11.5", 21}, {3, " 18.5", 20}, {9, " 10.0", 19}};
    for (const auto& c : speeds) {
        const WuSpeed speed{&TripWD, 10.0, c.unit, kField, 19, 21, 20, kTextLabel, 0};
        ASSERT_FALSE(ktx_IsFatal(wu_UpdateSpeed(&speed, 0))) << c.unit;
        EXPECT_EQ(Text(&TripWD, kField), std::string(c.shown).substr(0)) << c.unit;
        EXPECT_EQ(TextCode(&TripWD, kTextLabel), c.code) << c.unit;
    }
    const WuSpeed bad{&TripWD, 10.0, 1, kField, 19, 21, 20, kTextLabel, 0};
    EXPECT_FALSE(ktx_IsFatal(wu_UpdateSpeed(&bad, 1)));
    EXPECT_EQ(Field(&TripWD, kField).badValue, 1);

    // Angle: magnetic is the true value less the variation within 0-360.
    const struct {
        int32_t mode;
        double value;
        double variation;
        double shown;
        int32_t code;
    } angles[] = {{1, 10.0, 20.0, 350.0, 25}, {1, 350.0, -20.0, 10.0, 25}, {2, 10.0, 20.0, 10.0, 26}};
    for (const auto& c : angles) {
        const WuAngle angle{&TripWD, c.value, c.variation, c.mode, kField, 25, 26, kTextLabel, 0};
        ASSERT_EQ(wu_UpdateAngle(&angle, 0), KTX_SUCCESS) << c.mode;
        EXPECT_NEAR(std::stod(Text(&TripWD, kField)), c.shown, 1e-9) << c.mode << " " << c.value;
        EXPECT_EQ(TextCode(&TripWD, kTextLabel), c.code);
    }

    // Height: feet for distance units 1 and 3, metres for 2 and 4;
    // a bad height answers success.
    const struct {
        int32_t unit;
        double shown;
        int32_t code;
    } heights[] = {{1, 328.0, 69}, {3, 328.0, 69}, {2, 100.0, 15}, {4, 100.0, 15}};
    for (const auto& c : heights) {
        ASSERT_EQ(wu_UpdateHeight(&TripWD, c.unit, kField, kTextLabel, 100.0, 0, 0), KTX_SUCCESS) << c.unit;
        EXPECT_NEAR(std::stod(Text(&TripWD, kField)), c.shown, 0.005) << c.unit;
        EXPECT_EQ(TextCode(&TripWD, kTextLabel), c.code) << c.unit;
    }
    EXPECT_EQ(wu_UpdateHeight(&TripWD, 2, kField, kTextLabel, 100.0, 0, 1), KTX_SUCCESS);
    EXPECT_EQ(Field(&TripWD, kField).badValue, 1);
}

TEST_F(Fields, TimeToGoLabelsAndValidity)
{
    constexpr int32_t kDuration = 2, kFirst = 0, kSecond = 1;
    const struct {
        double value;
        double validity;
        const char* shown;
        int32_t first;
        int32_t second;
    } cases[] = {
        {13000.0, 1.0, " 1 30", 13, 14},    // hours and minutes: "H" and "'"
        {1530.0, 1.0, "15 30", 14, 34},     // minutes and seconds: "'" and the double quote
        {13000.0, 0.0005, "-- --", 13, 14}, // closing at 0.0005 knots or less: no time
        {13000.0, 0.0006, " 1 30", 13, 14},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(ktx_IsFatal(wu_UpdateTimeToGo(c.value, c.validity, &TripWD, kDuration, kFirst, kSecond)));
        EXPECT_EQ(Text(&TripWD, kDuration), c.shown) << c.value << " " << c.validity;
        EXPECT_EQ(TextCode(&TripWD, kFirst), c.first);
        EXPECT_EQ(TextCode(&TripWD, kSecond), c.second);
    }
}

TEST_F(Fields, NamesAreRightAlignedInTheirArea)
{
    // The start line's area of the trip page: 228 wide. Font 4 cells are 9.
    ASSERT_EQ(fe_WD_OpenWin(&TripWD, 0, 0), KTX_SUCCESS);
    const WuFont font{4, 0, 0x0000};
    for (auto update : {wu_UpdateWptName, wu_UpdateTime}) {
        ASSERT_EQ(update(&TripWD, 0, "WP12", &font, 1), KTX_SUCCESS);
        const Rgb565Image screen = FrameBuffer();
        // The area starts at x 6; its row 0 is screen row 320 - 268 - 1.
        int32_t leftmost = 240;
        for (int32_t y = 320 - 268 - 17; y < 320 - 268; ++y) {
            for (int32_t x = 0; x < 240; ++x) {
                if (screen.pixels[static_cast<size_t>(y * 240 + x)] == 0x0000) {
                    leftmost = std::min(leftmost, x);
                }
            }
        }
        EXPECT_GE(leftmost, 6 + 228 - 4 * 9) << "the text ends at the area's right edge";
        EXPECT_LT(leftmost, 6 + 228 - 3 * 9);
    }
}

} // namespace
