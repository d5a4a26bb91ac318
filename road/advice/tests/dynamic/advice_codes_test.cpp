// Pictogram codes merged for two manoeuvres announced together, the
// destination's code and the advice's road names.
#include "road/advice/tests/drive_route.h"
#include "road/advice/tests/dynamic/fake_map_reader.h"

#include <gtest/gtest.h>

namespace {

TEST(AdviceCodes, CombinedCodes)
{
    struct Case {
        int16_t first;
        int16_t second;
        int16_t combined;
    };
    const Case cases[] = {
        {9, 9, 101},   {3, 9, 119},   {12, 12, 136}, {5, 7, 126}, {4, 8, 126}, {3, 3, 122},  {4, 5, 129},
        {8, 7, 107},   {10, 10, 113}, {10, 3, 116},  {12, 9, 131}, {7, 12, 112}, {9, 4, 105},
        // Codes outside the turn groups give the second code.
        {6, 9, 9},     {9, 6, 6},     {11, 3, 3},    {3, 16, 16}, {26, 3, 3},  {-1, 9, 9},
    };
    for (const Case& c : cases) {
        int16_t result = -7;
        CAdviceGenerator::CombineActionCodes(c.first, c.second, result);
        EXPECT_EQ(result, c.combined) << c.first << " then " << c.second;
    }
}

// A generator with records of a route whose links 0..5 are the fake map's
// ids 11..16.
class AdviceNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        fakemap_Clear();
        fakemap_AddLink(drive::kTheme, 11, "Corso Roma", {{{0, 0}, {10, 0}}});
        fakemap_AddLink(drive::kTheme, 12, " ", {{{10, 0}, {20, 0}}});
        fakemap_AddLink(drive::kTheme, 13, "Via Verdi", {{{20, 0}, {30, 0}}});
        plan.linkIds = links;
        plan.linkCount = 6;
        generator->routePlan = plan;
        generator->wayDescriptions = {advice_Section(0, 0, 9), advice_Section(0, 0, 3), advice_Section(0, 0, 1)};
        generator->wayDescriptions[0].lastLinkIndex = 1;
        generator->wayDescriptions[1].lastLinkIndex = 4;
        generator->wayDescriptions[2].lastLinkIndex = 5;
    }

    drive::SampleGenerator generator;
    const int32_t links[6] = {11, 12, 13, 14, 15, 16};
    PATHPLAN plan;
};

TEST_F(AdviceNames, TheRoadAndTheRoadAfterTheRecord)
{
    ADVICEINFO advice;
    generator->currentAdviceIndex = 0;
    generator->SetAdviceNames(11, advice);
    EXPECT_STREQ(advice.roadName.c_str(), "Corso Roma");
    EXPECT_STREQ(advice.nextRoadName.c_str(), "Via Verdi") << "the link after the record's last (1)";
    EXPECT_STREQ(generator->adviceText1.c_str(), "Corso Roma");
    EXPECT_STREQ(generator->adviceText2.c_str(), "Via Verdi");

    // A nameless link: "", not the previous name.
    generator->SetAdviceNames(12, advice);
    EXPECT_STREQ(advice.roadName.c_str(), "");
    EXPECT_STREQ(generator->adviceText1.c_str(), "");

    // On the last record there is no road after it.
    generator->currentAdviceIndex = 2;
    generator->SetAdviceNames(13, advice);
    EXPECT_STREQ(advice.roadName.c_str(), "Via Verdi");
    EXPECT_STREQ(advice.nextRoadName.c_str(), "");
    EXPECT_STREQ(generator->adviceText2.c_str(), "");
    // Nor without a current record.
    generator->currentAdviceIndex = -1;
    generator->SetAdviceNames(11, advice);
    EXPECT_STREQ(advice.nextRoadName.c_str(), "");
}

TEST_F(AdviceNames, ClassifiedCodes)
{
    ADVICEINFO advice;
    // Combined with the next record: turn left, then right.
    generator->currentAdviceIndex = 0;
    generator->combinedWithNext = 1;
    generator->ClassifyAdvice(generator->wayDescriptions[0], advice);
    EXPECT_EQ(advice.adviceCode, 104);
    EXPECT_EQ(generator->adviceCode, 104);
    EXPECT_EQ(generator->directionText, "1049") << "the members describe the next record";

    // Not combined.
    generator->combinedWithNext = 0;
    generator->ClassifyAdvice(generator->wayDescriptions[0], advice);
    EXPECT_EQ(advice.adviceCode, 9);

    // The destination record takes code 1 though the builder leaves the
    // previous code; combined on the last record there is nothing to merge.
    generator->currentAdviceIndex = 2;
    generator->combinedWithNext = 1;
    generator->ClassifyAdvice(generator->wayDescriptions[2], advice);
    EXPECT_EQ(advice.adviceCode, 1);
    EXPECT_EQ(generator->adviceCode, 9);

    // The last record, not the destination: its own code.
    generator->wayDescriptions[2] = advice_Section(0, 0, 12);
    generator->ClassifyAdvice(generator->wayDescriptions[2], advice);
    EXPECT_EQ(advice.adviceCode, 12);
    // A destination record with a prefix is none.
    generator->combinedWithNext = 0;
    generator->wayDescriptions[2] = advice_Section(16, 0, 1);
    generator->ClassifyAdvice(generator->wayDescriptions[2], advice);
    EXPECT_EQ(advice.adviceCode, 16);
}

} // namespace
