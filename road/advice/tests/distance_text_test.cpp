// Distances written ("150m", "1.2Miles") and spoken as text ids, the number
// words and the rounding to ten.
#include "road/advice/DistanceText.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <sstream>

namespace {

struct Written {
    int32_t distance;
    const char* text;
};

TEST(DistanceText, WrittenMetric)
{
    // The unit is picked from the distance as given, not as rounded: 999 rounds to 1000 but stays
    // in metres, while 1000 is written in kilometres. Distances up to 5 are written as they stand,
    // negative ones included. The one decimal does not simply round a half up: 1050 and 1250 go
    // down to 1.0 and 1.2, 1350 goes up to 1.4.
    const Written cases[] = {
        {0, "0m"},         {5, "5m"},          {6, "10m"},         {14, "10m"},        {15, "20m"},
        {994, "990m"},     {995, "1000m"},     {999, "1000m"},     {1000, "1.0km"},    {1050, "1.0km"},
        {1250, "1.2km"},   {1350, "1.4km"},    {9999, "10.0km"},   {12345, "12.3km"},  {-40, "-40m"},
        {INT32_MIN, "-2147483648m"},
    };
    for (const Written& c : cases) {
        SCOPED_TRACE(c.distance);
        // Of the unit values tried in these tests, 1 alone selects yards and miles; 0, 2 and -1
        // must all give the metric text.
        for (int32_t units : {0, 2, -1}) {
            // The leading x shows that the text is appended and does not replace what the string
            // held.
            std::string text = "x";
            FormatDistanceText(c.distance, text, units);
            EXPECT_EQ(text, std::string("x") + c.text);
        }
    }
}

// The program's yard of 0.9216 m, as its other distance texts have it.
TEST(DistanceText, WrittenImperial)
{
    // Yards are rounded to ten and give way to miles above 1760: 1622 / 0.9216 is 1759.98 and
    // stays 1760Yards, 1623 / 0.9216 is 1761.07 and becomes 1.0Miles. Zero and negative distances
    // give 5Yards.
    const Written cases[] = {
        {0, "5Yards"},       {1, "5Yards"},       {100, "110Yards"},     {1000, "1090Yards"},
        {1621, "1760Yards"}, {1622, "1760Yards"}, {1623, "1.0Miles"},    {2000, "1.2Miles"},
        {-500, "5Yards"},    {INT32_MIN, "5Yards"}, {8000, "4.9Miles"},
    };
    for (const Written& c : cases) {
        SCOPED_TRACE(c.distance);
        std::string text = "x";
        FormatDistanceText(c.distance, text, 1);
        EXPECT_EQ(text, std::string("x") + c.text);
    }
    // The largest distance gives 14 characters, which must come out uncut.
    std::string longest;
    FormatDistanceText(INT32_MAX, longest, 1);
    EXPECT_EQ(longest, "1323959.6Miles");
}

TEST(DistanceText, RoundingToTen)
{
    // Values up to 5, negative ones included, become 5 and not 0. Above that a last digit of 5
    // rounds up, so 25 gives 30.
    const struct {
        int32_t value;
        int32_t rounded;
    } cases[] = {
        {5, 5},   {3, 5},     {-7, 5},    {INT32_MIN, 5}, {6, 10},   {20, 20},
        {24, 20}, {25, 30},   {99, 100},  {1001, 1000},  {INT32_MAX - 7, INT32_MAX - 7},
        // Rounding up past 32 bits stops at their largest multiple of ten.
        {INT32_MAX, INT32_MAX - 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The value is rounded in place, so the call gets a copy of the constant table entry.
        int32_t value = c.value;
        RoundDistanceToTen(value);
        EXPECT_EQ(value, c.rounded);
    }
}

struct Spoken {
    int32_t distance;
    const char* ids;
};

TEST(DistanceText, SpokenMetric)
{
    // The number ids fit a pattern: 1999 + n for n up to 20, 2019 + (n - 20) / 5 for the fives up
    // to 95, 2034 + h for h hundred. So 150 is 2000 2025, one and fifty. From 1000 on the distance
    // is rounded to whole kilometres: 1499 is still the single id 1105, 1500 gives 2001, two.
    const Spoken cases[] = {
        {40, "2004 1089 "},  {0, "2004 1089 "},  {-100, "2004 1089 "}, {50, "2025 1089 "}, {65, "2025 1089 "},
        {80, "2031 1089 "},  {85, "2031 1089 "}, {100, "2035 1089 "},  {150, "2000 2025 1089 "},
        {300, "2037 1089 "}, {1000, "1105 "},    {1499, "1105 "},       {1500, "2001 1090 "},
        {25000, "2019 2004 1090 "},
        // Hundreds of kilometres are spoken, a rest without a word of its
        // own by its tens and units.
        {100000, "2035 1090 "}, {150000, "2000 2025 1090 "}, {123000, "2000 2019 2002 1090 "},
        {1000000, "2009 2035 1090 "}, {999, "2008 2033 2008 1089 "}, {123, "2000 2019 2002 1089 "},
    };
    for (const Spoken& c : cases) {
        SCOPED_TRACE(c.distance);
        std::string text = "x ";
        DistanceToTextIdsMetric(c.distance, text);
        EXPECT_EQ(text, std::string("x ") + c.ids);
    }
}

// The caller's value taken as yards: 600 is "six hundred yards".
TEST(DistanceText, SpokenImperial)
{
    // A half mile rounds down here, unlike the half kilometre above: 2640 / 1760 is 1.5 and still
    // gives 1107, 2816 / 1760 is 1.6 and gives 2001, two. Below a mile, 1200 is spoken as twelve
    // and hundred (2011 2035).
    const Spoken cases[] = {
        {600, "2040 1098 "},       {1760, "1107 "},       {2640, "1107 "},
        {2816, "2001 1097 "},      {1200, "2011 2035 1098 "}, {1250, "2011 2025 1098 "},
        {176000, "2035 1097 "},    {264000, "2000 2025 1097 "}, {44000, "2019 2004 1097 "},
    };
    for (const Spoken& c : cases) {
        SCOPED_TRACE(c.distance);
        std::string text;
        DistanceToTextIdsImperial(c.distance, text);
        EXPECT_EQ(text, c.ids);
    }
}

// Whatever the distance, every spoken id names a prompt: a number word or a
// unit word, never the id 1 of a number without a word.
TEST(DistanceText, EverySpokenIdNamesAPrompt)
{
    std::set<int32_t> prompts = {1089, 1090, 1097, 1098, 1105, 1107};
    for (int32_t id = 1999; id <= 2043; ++id) {
        prompts.insert(id);
    }
    // INT32_MAX - 499 is the first value at which adding 500, as for rounding to a thousand, would
    // pass 32 bits.
    std::vector<int32_t> distances = {INT32_MIN, -1, INT32_MAX, INT32_MAX - 499, 2147483000};
    for (int32_t d = 0; d <= 30000; ++d) {
        distances.push_back(d);
    }
    // Steps of about 5 % keep the run up to the 32-bit limit short. The counter has 64 bits
    // because d * 21 and the last step go past INT32_MAX.
    for (int64_t d = 30000; d < INT32_MAX; d = d * 21 / 20 + 7) {
        distances.push_back(static_cast<int32_t>(d));
    }
    for (int32_t d : distances) {
        for (auto speak : {DistanceToTextIdsMetric, DistanceToTextIdsImperial}) {
            std::string text;
            speak(d, text);
            std::istringstream ids(text);
            int32_t id = 0;
            int n = 0;
            while (ids >> id) {
                ++n;
                ASSERT_TRUE(prompts.count(id)) << d << ": " << text;
            }
            // A distance must give at least one id; stopping here also keeps back() from being
            // called on an empty string.
            ASSERT_GE(n, 1) << d;
            ASSERT_EQ(text.back(), ' ') << d;
        }
    }
}

TEST(DistanceText, NumberWords)
{
    // Id 1 marks a number without a word of its own, such as 21, 150 or any of the negative ones
    // tried.
    const struct {
        int16_t number;
        int16_t id;
    } words[] = {{0, 1999},   {1, 2000},   {20, 2019}, {21, 1},   {25, 2020},  {95, 2034},   {96, 1},
                 {100, 2035}, {900, 2043}, {150, 1},   {1000, 1}, {-1, 1},     {-100, 1}};
    for (const auto& c : words) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(NumberWordId(c.number), c.id);
    }

    const struct {
        uint8_t number;
        const char* text;
    } texts[] = {{0, "kept"}, {1, "2000"}, {3, "2002"}, {10, "2009"}, {11, "kept"}, {255, "kept"}};
    // Numbers outside 1 to 10 must leave the string as it was; those inside replace it.
    for (const auto& c : texts) {
        SCOPED_TRACE(static_cast<int>(c.number));
        std::string text = "kept";
        NumberWordTextId(c.number, text);
        EXPECT_EQ(text, c.text);
    }

    // The flag matters for 0, which gives 1999 with it and no id without it. From 1000 on the
    // hundreds are counted as one number: 1250 is twelve and fifty, 2300 is twenty, three and
    // hundred.
    const struct {
        int32_t number;
        bool withHundreds;
        std::vector<int32_t> ids;
    } counts[] = {
        {300, true, {2037}},        {150, true, {2000, 2025}},  {5, true, {2004}},     {0, true, {1999}},
        {23, true, {2019, 2002}},   {1200, true, {2011, 2035}}, {1250, true, {2011, 2025}},
        {2300, true, {2019, 2002, 2035}}, {25, false, {2019, 2004}}, {7, false, {2006}}, {0, false, {}},
        {100, false, {2035}},       {150, false, {2000, 2025}}, {1000, false, {2009, 2035}},
    };
    for (const auto& c : counts) {
        SCOPED_TRACE(::testing::Message() << c.number << (c.withHundreds ? " with" : " without"));
        // The 42 in front shows that ids are added behind those already there.
        std::vector<int32_t> ids = {42};
        NumberToWordIds(c.number, ids, c.withHundreds);
        std::vector<int32_t> expected = {42};
        expected.insert(expected.end(), c.ids.begin(), c.ids.end());
        EXPECT_EQ(ids, expected);
    }
}

} // namespace
