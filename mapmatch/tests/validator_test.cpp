// The plausibility test, as both builds run it.
#include "mapmatch/signal_validator.h"

#include "mapmatch/mm_result.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const tagMAPRECT kExtent{-1000, 1000, 1000, -1000};

// Runs the headings through the validator as the matcher does: an
// accepted fix becomes the previous one. Answers the acceptances.
std::vector<int> Validate(const std::vector<int32_t>& headings, tagGPSSIGNAL previous)
{
    CSignalValidator validator;
    std::vector<int> accepted;
    for (const int32_t heading : headings) {
        const tagGPSSIGNAL fix{0, 0, heading, 0, 10};
        validator.Initialise(fix, kExtent);
        const int32_t result = validator.ValidateSignal(&previous);
        accepted.push_back(result);
        if (result == MM_DONE) {
            previous = fix;
        }
    }
    return accepted;
}

TEST(MapMatchValidator, FirstFixIsAcceptedWithoutTests)
{
    CSignalValidator validator;
    const tagGPSSIGNAL zero{};
    const tagGPSSIGNAL outside{5000, 5000, 90, 0, 0};  // outside the extent and stationary
    EXPECT_EQ(validator.Initialise(outside, kExtent), MM_DONE);
    EXPECT_EQ(validator.ValidateSignal(&zero), MM_DONE);
    EXPECT_EQ(validator.ValidateSignal(nullptr), MM_DONE);
    const tagGPSSIGNAL previous{0, 0, 90, 0, 10};
    EXPECT_EQ(validator.ValidateSignal(&previous), MM_NOT_DONE);
}

TEST(MapMatchValidator, ExtentAndStationaryTests)
{
    const tagGPSSIGNAL previous{0, 0, 90, 0, 10};
    struct Case {
        tagGPSSIGNAL fix;
        int32_t accepted;
    } cases[] = {
        {{1000, -1000, 90, 0, 10}, MM_DONE},    // on the border
        {{1001, 0, 90, 0, 10}, MM_NOT_DONE},
        {{0, 1001, 90, 0, 10}, MM_NOT_DONE},
        {{0, 0, 90, 0, 0}, MM_NOT_DONE},         // stationary
        {{0, 0, 90, 0, -3}, MM_NOT_DONE},
        {{0, 0, 90, 0, 1}, MM_DONE},
    };
    for (const Case& c : cases) {
        CSignalValidator validator;
        validator.Initialise(c.fix, kExtent);
        EXPECT_EQ(validator.ValidateSignal(&previous), c.accepted) << c.fix.x << "," << c.fix.y << " " << c.fix.speed;
        EXPECT_EQ(validator.ValidateIfStationary(), c.fix.speed <= 0 ? MM_DONE : MM_NOT_DONE);
    }
}

TEST(MapMatchValidator, OutlierSequences)
{
    const tagGPSSIGNAL previous{0, 0, 100, 0, 10};
    struct Case {
        std::vector<int32_t> headings;
        std::vector<int> accepted;
    } cases[] = {
        // 170 is held as the suspect; 175 agrees with it.
        {{170, 175}, {0, 1}},
        // Two jumps in a row keep rejecting; 245 then agrees with the suspect 240.
        {{170, 240, 245}, {0, 0, 1}},
        // Back to the accepted heading.
        {{170, 102}, {0, 1}},
        // No folding at 360: 359 and 2 differ by 357.
        {{110, 359, 2, 5}, {1, 0, 0, 1}},
        {{140, 180, 220}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Validate(c.headings, previous), c.accepted) << c.headings.size() << " headings from " << c.headings[0];
    }
}

TEST(MapMatchValidator, SuspectIsHeldAndDropped)
{
    CSignalValidator validator;
    const tagGPSSIGNAL previous{0, 0, 100, 0, 10};
    const tagGPSSIGNAL jump{7, 8, 200, 9, 11};
    validator.Initialise(jump, kExtent);
    EXPECT_EQ(validator.ValidateOutlier(&previous), MM_DONE);
    ASSERT_TRUE(validator.HasSuspect());
    EXPECT_EQ(validator.GetSuspect().x, 7);
    EXPECT_EQ(validator.GetSuspect().aux, 9);
    EXPECT_EQ(validator.GetSuspect().speed, 11);
    const tagGPSSIGNAL agrees{0, 0, 190, 0, 10};
    validator.Initialise(agrees, kExtent);
    EXPECT_EQ(validator.ValidateOutlier(&previous), MM_NOT_DONE);
    EXPECT_FALSE(validator.HasSuspect());
    EXPECT_EQ(validator.GetSuspect().heading, 0);
    // Headings far outside 0..359 do not overflow the difference.
    const tagGPSSIGNAL wild{0, 0, -2147483647 - 1, 0, 10};
    const tagGPSSIGNAL high{0, 0, 2147483647, 0, 10};
    validator.Initialise(wild, kExtent);
    EXPECT_EQ(validator.ValidateOutlier(&high), MM_DONE);
}

} // namespace
