// The text, time and name utilities and the over-zoom bookkeeping.
#include "frontend/core/fe_utils.h"

#include "backend/rtm.h"
#include "platform/ktx_task.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Exercises the small helpers that turn packed numbers, dates, names and coordinates into text or
// into each other, mostly from tables of inputs and expected strings. Where a conversion has an
// inverse, its result is fed back, so both sides must agree on the layout. The name searches read
// a marker line through the shared page table, which a fixture fills with four points and puts
// back afterwards. The last tests set zoom and key state by hand before each call.
TEST(Texts, NullEndedStringNeedsRoomForTheTerminator)
{
    // The first byte is the length. Three letters and the terminator need four bytes, so a buffer
    // of 4 is enough and one of 3 is refused.
    const uint8_t month[] = {3, 'J', 'a', 'n'};
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(fe_NullEndedString(month, buffer, 4), KTX_SUCCESS);
    EXPECT_STREQ(buffer, "Jan");
    char small[3] = {'x', 'x', 'x'};
    EXPECT_EQ(fe_NullEndedString(month, small, 3), FE_ERR_TEXT_TOO_LONG);
    EXPECT_EQ(small[0], 'x') << "nothing written";
}

TEST(Texts, LatitudeAndLongitudeRoundTrip)
{
    struct Case {
        bool latitude;
        double value;
        const char* text;
    };
    // The width is fixed: degrees are padded with blanks to two places for latitude and three for
    // longitude, and the sign shows only in the letter, so -45.5 is 45 degrees 30.000 S. The
    // literals are split after \x7f because a hex escape would also take the digits that follow
    // it.
    const Case cases[] = {
        {true, -45.5, "45\x7f" "30.000 S"},
        {true, 7.25, " 7\x7f" "15.000 N"},
        {true, -0.5, " 0\x7f" "30.000 S"},
        {false, 12.0 + 3.5 / 60, " 12\x7f" " 3.500 E"},
        {false, -179.75, "179\x7f" "45.000 W"},
    };
    for (const Case& c : cases) {
        char text[32] = {};
        if (c.latitude) {
            fe_FormatLatitude(text, c.value);
        } else {
            fe_FormatLongitude(text, c.value);
        }
        EXPECT_EQ(std::string(text), c.text) << c.value;
        EXPECT_EQ(std::strlen(text), c.latitude ? 11u : 12u);
        double back = 0;
        if (c.latitude) {
            fe_UnformatLatitude(text, &back);
        } else {
            fe_UnformatLongitude(text, &back);
        }
        // The tolerance is finer than the text, whose last digit is about 0.000017 degree. That
        // works because each value in the table is a whole number of thousandths of a minute.
        EXPECT_NEAR(back, c.value, 1e-6) << text;
    }
}

TEST(Texts, TitleCase)
{
    struct Case {
        const char* in;
        const char* lower;   // fe_ConvertToLowerString
        const char* capital; // fe_ConverttoLowerString
    };
    // Both functions keep a capital after a blank or a hyphen. They differ at the apostrophe,
    // l'Arc against L'arc, and in a small first letter, which the first one leaves and the second
    // one raises.
    const Case cases[] = {
        {"L'ARC", "l'Arc", "L'arc"},
        {"SAINT-JEAN DE LUZ", "Saint-Jean De Luz", "Saint-Jean De Luz"},
        {"mont BLANC", "mont Blanc", "Mont Blanc"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        char buffer[64];
        std::strcpy(buffer, c.in);
        // Source and destination are the same buffer, so the conversion has to work in place. It
        // returns the length of the text.
        EXPECT_EQ(fe_ConvertToLowerString(buffer, buffer), static_cast<int32_t>(std::strlen(c.in)));
        EXPECT_STREQ(buffer, c.lower);
        FeTextRecord record{c.in};
        char out[64];
        fe_ConverttoLowerString(&record, out);
        EXPECT_STREQ(out, c.capital);
    }
}

TEST(Texts, Numbers)
{
    char text[32];
    fe_ConvFloatToString(-3.0, 1, text, 0);
    EXPECT_STREQ(text, "-3");
    fe_ConvFloatToString(2.35, 1, text, 1);
    EXPECT_STREQ(text, "2.4");
    fe_ConvFloatToString(12.0, 0, text, 1);
    EXPECT_STREQ(text, "12");
    uint32_t integer = 0, decimal = 0;
    fe_ExtractIntDecVals(1e12, 1, &integer, &decimal, 0);
    // 429496729 is the largest unsigned 32-bit number, 4294967295, divided by ten for the one
    // decimal asked for.
    EXPECT_EQ(integer, 429496729u) << "a value past 32 bits is held at the top";
    EXPECT_DOUBLE_EQ(fe_CelsiusFahrenheit(100.0, 1), 212.0);
    EXPECT_DOUBLE_EQ(fe_CelsiusFahrenheit(-40.0, 0), -40.0);
}

TEST(Times, FormatTime)
{
    struct Case {
        double packed;
        const char* text;
    };
    // Below an hour the text shows minutes and seconds, from an hour on hours and minutes. 1250000
    // is 125 hours and is held at 99h59'.
    const Case cases[] = {
        {507.0, " 5'07\""},
        {1250000.0, "99h59'"},
        {13000.0, " 1h30'"},
        {160.0, " 2'00\""},  // 1 minute 60 seconds carries a minute
        {0.0, " 0'00\""},
    };
    for (const Case& c : cases) {
        char text[32] = {};
        fe_FormatTime(text, c.packed);
        EXPECT_STREQ(text, c.text) << c.packed;
    }
}

TEST(Times, PackedArithmetic)
{
    const uint8_t date[3] = {17, 12, 26};
    const uint8_t time[3] = {6, 16, 51};
    double packedDate = 0, packedTime = 0;
    fe_DateToFloat(date, &packedDate);
    fe_TimeToFloat(time, &packedTime);
    EXPECT_EQ(packedDate, 171226.0);
    EXPECT_EQ(packedTime, 61651.0);
    uint8_t back[3];
    fe_FloatToDate(packedDate, back);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 3), std::vector<uint8_t>(date, date + 3));
    // 1:00:00 less 0:59:59 is one second; subtracting the packed numbers directly would give 4041.
    EXPECT_EQ(fe_SubtractTime(10000.0, 5959.0), 1);
    EXPECT_EQ(fe_ConvertSecsInTimeFormat(200 * 3600 + 61), 2000101.0) << "hours are not wrapped";

    uint32_t seconds = 0;
    fe_DateTimeToMetaDateTime(date, time, &seconds);
    uint8_t d[3], t[3];
    fe_MetaDateTimeToDateTime(seconds, d, t);
    EXPECT_EQ(std::vector<uint8_t>(d, d + 3), std::vector<uint8_t>(date, date + 3));
    EXPECT_EQ(std::vector<uint8_t>(t, t + 3), std::vector<uint8_t>(time, time + 3));
}

class NamesInLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        page_.assign(RTM_MARKER_PAGE_BYTES, 0);
        ASSERT_EQ(rtm_InitPage(page_.data(), RTM_MARKER_PAGE_BYTES), KTX_SUCCESS);
        ASSERT_EQ(rtm_InitLine(page_.data(), RTM_LINE_MARKERS), KTX_SUCCESS);
        // The names are appended in byte order, capitals before small letters, because the search
        // for a sorted place depends on it.
        for (const char* name : {"A1", "Z1", "a1", "b2"}) {
            const uint8_t date[3] = {1, 1, 20}, time[3] = {0, 0, 0};
            uint32_t handle = 0;
            const uint8_t kind = 1;
            const uint16_t attributes = 0;
            ASSERT_EQ(rtm_SHPH_AppendPoint(page_.data(), 0, 0, date, time, &kind, &attributes, name, &handle),
                      KTX_SUCCESS);
        }
        saved_ = KTX_Pages_Table[KTX_PAGE_RTM_MARKER];
        // The table now holds a bare pointer into page_, so page_ must not be resized while a test
        // runs, and TearDown has to put the old entry back before page_ goes.
        KTX_Pages_Table[KTX_PAGE_RTM_MARKER].data = page_.data();
    }
    void TearDown() override { KTX_Pages_Table[KTX_PAGE_RTM_MARKER] = saved_; }

    std::vector<uint8_t> page_;
    KtxPage saved_{};
};

TEST_F(NamesInLine, PresenceAndSortedPlace)
{
    int32_t found = -1;
    EXPECT_EQ(fe_CheckNamePresence(KTX_PAGE_RTM_MARKER, "a1", 4, &found), KTX_SUCCESS);
    EXPECT_EQ(found, 1);
    // a1 is the third point, so a count of 2 stops before it, and A1 does not match because case
    // counts. The status is success either way; only the flag tells.
    EXPECT_EQ(fe_CheckNamePresence(KTX_PAGE_RTM_MARKER, "a1", 2, &found), KTX_SUCCESS);
    EXPECT_EQ(found, 0) << "only the first `count` points";
    int32_t position = -1;
    // The position is where the name would be inserted among A1, Z1, a1 and b2: B goes before Z1
    // at 1, zz after b2 at 4.
    EXPECT_EQ(fe_GetSortNameIndex(KTX_PAGE_RTM_MARKER, "B", 0, 4, &position), KTX_SUCCESS);
    EXPECT_EQ(position, 1) << "byte order: Z1 sorts after B";
    EXPECT_EQ(fe_GetSortNameIndex(KTX_PAGE_RTM_MARKER, "Z2", 0, 4, &position), KTX_SUCCESS);
    EXPECT_EQ(position, 2) << "byte order: Z1 before a1";
    EXPECT_EQ(fe_GetSortNameIndex(KTX_PAGE_RTM_MARKER, "zz", 0, 4, &position), KTX_SUCCESS);
    EXPECT_EQ(position, 4);
    EXPECT_EQ(fe_GetSortNameIndex(KTX_PAGE_RTM_MARKER, "A", 3, 3, &position), KTX_SUCCESS);
    EXPECT_EQ(position, 3) << "an empty range gives end";
}

TEST(OverZoom, ReverseOldStatus)
{
    const struct {
        int32_t word0, word1, after;
    } cases[] = {{1, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 1}};
    for (const auto& c : cases) {
        OvzStatus = {c.word0, c.word1, 0};
        fe_ReverseOvzOldStatus(nullptr, 0);
        // oldEyes becomes the opposite of overZoomed whatever word1 held, and overZoomed itself is
        // left alone.
        EXPECT_EQ(OvzStatus.oldEyes, c.after) << c.word0 << c.word1;
        EXPECT_EQ(OvzStatus.overZoomed, c.word0);
    }
}

TEST(CursorKeys, HeldKeysAndTheRepeatWord)
{
    FeKeyInfo keys{};
    keys.cursorKeyState = 2;
    keys.heldEvents = 5;
    // State 2 without a change counts as not pressed, and the call then clears heldEvents. A
    // pending change, as in the last case, makes the same state count as pressed.
    EXPECT_EQ(fe_AreCursorKeyPressed(&keys), 0);
    EXPECT_EQ(keys.heldEvents, 0);
    keys.cursorKeyState = 1;
    keys.heldEvents = 5;
    EXPECT_EQ(fe_AreCursorKeyPressed(&keys), 1);
    EXPECT_EQ(keys.heldEvents, 5);
    keys.cursorKeyState = 2;
    keys.cursorKeyChanged = 1;
    EXPECT_EQ(fe_AreCursorKeyPressed(&keys), 1);
}

} // namespace
