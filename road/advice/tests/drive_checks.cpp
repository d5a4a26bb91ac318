// The drive of the eight-link route and what it must give.
#include "road/advice/tests/drive_route.h"

#include <gtest/gtest.h>

namespace drive {

std::vector<Step> DriveEightLinkRoute(Route& route)
{
    std::vector<Step> steps;
    EXPECT_EQ(ADVICEGEN_InitPathPlans(&route.Plan()), 1);
    // One window of the navigator's holds the whole route's records.
    std::vector<ROUTESECTION> records = route.Records(0);
    for (const ROUTESECTION& r : route.Records(1)) {
        records.push_back(r);
    }
    int16_t count = static_cast<int16_t>(records.size());
    EXPECT_EQ(ADVICEGEN_GenerateAdvices(records.data(), &count, 0), 1);
    int located = 0;
    for (int32_t s = 0; s <= route.Length(); s += 10) {
        steps.push_back(Advise(route.FixAt(s, 45.0F), s));
        const int32_t result = steps.back().result;
        if (result == 8 && ++located == 2) {
            records = route.Records(1);
            count = static_cast<int16_t>(records.size());
            EXPECT_EQ(ADVICEGEN_GenerateAdvices(records.data(), &count, 0), 1);
        }
        if (result != 1 && result != 7 && result != 8) {
            break;
        }
    }
    return steps;
}

namespace {

std::string inBrackets(int32_t metres)
{
    return "<" + advice_SpokenMetric(metres) + ">";
}

struct Announcement {
    int32_t s;
    int32_t kind;
    std::string text;
    bool operator==(const Announcement&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Announcement& a)
{
    return out << "{" << a.s << ", kind " << a.kind << ", " << a.text << "}";
}

// The expected road names and code between two distances along the route.
struct Stretch {
    int32_t from;
    int32_t to;
    const char* road;
    const char* next;
    int16_t code;
};

} // namespace

void ExpectEightLinkDrive(const std::vector<Step>& steps)
{
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().s, 3520) << "the destination is reached within one second's travel (12.5 m)";
    EXPECT_EQ(steps.back().result, 6);

    std::vector<Announcement> announced;
    for (const Step& step : steps) {
        if (step.kind != -1) {
            announced.push_back({step.s, step.kind, step.text});
        } else {
            EXPECT_EQ(step.text, "") << "at " << step.s;
        }
    }
    // Band 45 km/h: the middle announcement within 600 m, the final one
    // within 100 m; each once per record. The first record's far one is of
    // kind 0, the destination's of kind 4; the right turn 30 m before a left
    // turn is announced with it.
    const std::vector<Announcement> expected = {
        {0, 0, "1049:1001:" + inBrackets(900) + ":"},
        {300, 2, "1001:" + inBrackets(600) + ":1049:"},
        {800, 3, "1049:"},
        {900, 1, "1065:2000:1001:" + inBrackets(900) + ":"},
        {1200, 2, "1001:" + inBrackets(600) + ":1065:2000:"},
        {1700, 3, "1065:2000:"},
        {1820, 1, "1049:1001:" + inBrackets(980) + ":"},
        {2200, 2, "1001:" + inBrackets(600) + ":1049:1010:1009:1052:"},
        {2700, 3, "1049:1010:1009:1052:"},
        {2800, 3, "1052:"},
        {2830, 4, "1101:1001:" + inBrackets(700) + ":"},
        {2930, 2, "1001:" + inBrackets(600) + ":1101:"},
        {3430, 3, "1046:"},
    };
    EXPECT_EQ(announced, expected);

    const Stretch stretches[] = {
        {0, 400, "Via Alpha", "Via Gamma", 3},   {400, 900, "Via Beta", "Via Gamma", 3},
        {900, 1600, "Via Gamma", "Via Delta", 16}, {1600, 1800, "Via Delta", "Via Delta", 16},
        {1820, 2000, "Via Delta", "Via Eta", 119}, {2000, 2300, "", "Via Eta", 119},
        {2300, 2800, "Via Zeta", "Via Eta", 119},  {2800, 2830, "Via Eta", "Via Theta", 9},
        {2830, 3530, "Via Theta", "", 1},
    };
    for (const Step& step : steps) {
        const int32_t expectedResult = step.s == 1790 ? 7 : step.s == 1800 || step.s == 1810 ? 8 : step.s == 3520 ? 6 : 1;
        EXPECT_EQ(step.result, expectedResult) << "at " << step.s;
        if (step.result == 8) {
            // The next leg's first link, the advice cleared.
            EXPECT_EQ(step.index, 4);
            EXPECT_EQ(step.code, -1);
            EXPECT_EQ(step.distance, 0);
            EXPECT_EQ(step.roadName, "");
            continue;
        }
        if (step.result == 7) {
            // One past the via point's link: the next leg's first.
            EXPECT_EQ(step.index, 4);
        }
        for (const Stretch& stretch : stretches) {
            if (step.s >= stretch.from && step.s < stretch.to) {
                EXPECT_EQ(step.roadName, stretch.road) << "at " << step.s;
                EXPECT_EQ(step.nextRoadName, stretch.next) << "at " << step.s;
                EXPECT_EQ(step.code, stretch.code) << "at " << step.s;
            }
        }
        // Up to 5 % past the end part's inner point (20 m) the segment before
        // it takes the position, which lies beyond that segment's end: the
        // length ahead then counts the overshoot twice.
        const int32_t overshoot = step.s == 3240 ? 20 : step.s == 3250 ? 40 : 0;
        EXPECT_EQ(step.remainingDistance, 3530 - step.s + overshoot) << "at " << step.s;
        EXPECT_EQ(step.distanceText, advice_SpokenMetric(step.distance)) << "at " << step.s;
        EXPECT_EQ(step.thirdText, "") << "at " << step.s;
    }

    const auto at = [&](int32_t s) {
        for (const Step& step : steps) {
            if (step.s == s) {
                return step;
            }
        }
        ADD_FAILURE() << "no step at " << s;
        return Step{};
    };
    // The distance to the manoeuvre; the time left: the stored times from the
    // manoeuvre's link on (353 - 90 s) and the links ahead of the position's
    // at trunc(45 / 3.6) = 12 m/s (500 / 12 = 41 s).
    EXPECT_EQ(at(0).distance, 900);
    EXPECT_EQ(at(0).remainingTime, 304);
    EXPECT_EQ(at(450).distance, 450);
    EXPECT_EQ(at(1790).distance, 10);
    EXPECT_EQ(at(2000).distance, 800);
    EXPECT_EQ(at(2000).remainingTime, 353 - 280 + 41);
    EXPECT_EQ(at(2810).distance, 20);
    EXPECT_EQ(at(3510).distance, 20);
    // The new links' paths hand out the record after the current one.
    EXPECT_EQ(at(400).index, 2);
    EXPECT_EQ(at(900).index, 3);
    EXPECT_EQ(at(2000).index, 1);
    EXPECT_EQ(at(2800).index, 2);
    EXPECT_EQ(at(410).index, -1);
}

}  // namespace drive
