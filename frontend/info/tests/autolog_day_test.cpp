// A day on the ski area: traces along known runs and lifts, fed one fix a
// second through the activity log with the real map matcher, against the
// classes of the path.
#include "frontend/info/tests/autolog_fixture.h"

#include "tools/networkgen/networkgen.h"

#include <cstdio>
#include <map>

namespace autolog_test {
namespace {

using networkgen::Vertex;

// The area: a chair lift up the hill, a blue run and a red run down, and
// beside them what the log must not take (an aerial cableway, a road, a
// snowmobile track).
const std::vector<std::pair<int, int>> kLift = {{0, 0}, {0, 900}};
const std::vector<std::pair<int, int>> kBlue = {{0, 900}, {300, 820}, {520, 520}, {620, 150}, {700, 0}};
const std::vector<std::pair<int, int>> kRed = {{700, 0}, {950, -260}, {1300, -420}};
const std::vector<std::pair<int, int>> kOffPiste = {{1300, -420}, {1700, -700}, {1900, -1100}};

std::vector<Trail> Area()
{
    return {Lift(4, Densified(kLift, 20)),
            SkiRun("1", "6", Densified(kBlue, 20)),
            SkiRun("20,1", "7,7", Densified(kRed, 20)),
            Lift(1, Densified({{-400, 0}, {-400, 900}}, 20)),
            Trail{"roaedg", {{"catroa", "3"}}, Densified({{-1500, -1500}, {-1500, 1500}}, 20)},
            SkiRun("12", "8", Densified({{2500, 0}, {2500, 1500}}, 20))};
}

struct Leg {
    const std::vector<std::pair<int, int>>* corners;
    double metresPerSecond;
    int32_t trailClass;
};

struct Sample {
    networkgen::Fix fix;
    double knots;
    int32_t trailClass;
};

// One fix a second along the legs (speeds in chart metres a second), then
// standing still at the end.
std::vector<Sample> Day(double sigma, uint32_t seed, int standing)
{
    const Leg legs[] = {{&kLift, 4.0, AL_LIFT}, {&kBlue, 9.0, AL_BLUE}, {&kRed, 11.0, AL_RED},
                        {&kOffPiste, 5.0, AL_NO_MM}};
    std::vector<Sample> day;
    for (const Leg& leg : legs) {
        networkgen::Network network;
        std::vector<Vertex> vertices;
        for (auto [u, v] : Densified(*leg.corners, 20)) {
            vertices.push_back(Vertex{kOriginX + u, kOriginY + v});
        }
        const int32_t id = network.Add(vertices);
        networkgen::TraceOptions options;
        options.speed = leg.metresPerSecond;
        options.positionSigma = sigma;
        options.headingSigma = sigma;
        options.seed = seed++;
        options.start = 0.0;
        const double knots = leg.metresPerSecond * Correction() / 0.514444;
        for (const networkgen::Fix& fix : networkgen::MakeTrace(network, {{id, false}}, options)) {
            day.push_back(Sample{fix, knots, leg.trailClass});
        }
    }
    const networkgen::Fix last = day.back().fix;
    for (int i = 0; i < standing; ++i) {
        day.push_back(Sample{last, 0.0, AL_STOP});
    }
    return day;
}

class AutoLogDayTest : public AutoLogTest {
protected:
    // Feeds the day and answers the share of its seconds booked to the
    // right row: the seconds a step books are those of the fixes since the
    // previous booking.
    double Ski(const std::vector<Sample>& day)
    {
        size_t right = 0, booked = 0;
        for (size_t i = 0; i < day.size(); ++i) {
            int32_t before[AL_CLASSES];
            for (int32_t row = 0; row < AL_CLASSES; ++row) {
                before[row] = Seconds(row);
            }
            const networkgen::Fix& fix = day[i].fix;
            EXPECT_EQ(Step(fix.x - kOriginX, fix.y - kOriginY, day[i].knots, fix.heading), KTX_SUCCESS);
            for (int32_t row = 0; row < AL_CLASSES; ++row) {
                const size_t added = static_cast<size_t>(Seconds(row) - before[row]);
                for (size_t k = 0; k < added && k <= i; ++k) {
                    right += day[i - k].trailClass == row ? 1 : 0;
                }
                booked += added;
            }
        }
        EXPECT_LE(booked, day.size());
        return booked == 0 ? 0.0 : static_cast<double>(right) / booked;
    }

    std::map<int32_t, int32_t> TrueSeconds(const std::vector<Sample>& day)
    {
        std::map<int32_t, int32_t> seconds;
        for (const Sample& s : day) {
            ++seconds[s.trailClass];
        }
        return seconds;
    }
};

TEST_F(AutoLogDayTest, EachRowHoldsItsTrailsTimeAndDistanceWithinTheConfirmationLag)
{
    ASSERT_NO_FATAL_FAILURE(LoadTrails(Area()));
    const std::vector<Sample> day = Day(0.0, 1, 150);
    const double share = Ski(day);
    std::map<int32_t, int32_t> truth = TrueSeconds(day);
    // A class is confirmed on its third matched fix: a few seconds lag at
    // each change, and the seconds before a confirmation go to the new row.
    constexpr int32_t kLag = 8;
    for (int32_t row : {AL_LIFT, AL_BLUE, AL_RED, AL_NO_MM}) {
        EXPECT_NEAR(Seconds(row), truth[row], kLag) << Trail_Type[row];
    }
    // Standing: nothing until 120 seconds after the last addition, then all
    // of them at once and every second after.
    EXPECT_NEAR(Seconds(AL_STOP), truth[AL_STOP], kLag);
    for (int32_t row : {AL_GREEN, AL_BLACK, AL_ROAD, AL_NOFIX}) {
        EXPECT_EQ(Seconds(row), 0) << Trail_Type[row];
    }
    const double c = Correction();
    EXPECT_NEAR(Distance(AL_LIFT), 900 * c, 60 * c);
    EXPECT_NEAR(Distance(AL_RED), (std::hypot(250, 260) + std::hypot(350, 160)) * c, 80 * c);
    EXPECT_NEAR(Top(AL_RED), 11.0 * c / 0.514444, 0.01);
    EXPECT_NEAR(Top(AL_LIFT), 4.0 * c / 0.514444, 0.01);
    EXPECT_GT(share, 0.95);
}

TEST_F(AutoLogDayTest, ShareOfSecondsClassedRightPerNoiseLevel)
{
    ASSERT_NO_FATAL_FAILURE(LoadTrails(Area()));
    const struct {
        double sigma;
        double least;
    } levels[] = {{0.0, 0.95}, {4.0, 0.9}, {10.0, 0.8}};
    for (const auto& level : levels) {
        AutoLog_Reset();
        fe_SUB_InitLogData(Log());
        const double share = Ski(Day(level.sigma, 7, 150));
        std::printf("noise %.0f m: %.1f %% of the booked seconds classed right\n", level.sigma, 100.0 * share);
        EXPECT_GE(share, level.least) << level.sigma;
    }
}

TEST_F(AutoLogDayTest, AfterAStopFiveMatchedOrFifteenUnmatchedFixesComeBeforeABooking)
{
    ASSERT_NO_FATAL_FAILURE(LoadTrails({Lift(4, Densified({{0, -3000}, {0, 3000}}, 20))}));
    const double knots = 4.0 * Correction() / 0.514444;
    struct Case {
        const char* name;
        int32_t u;           // metres east of the lift
        int32_t row;
        int firstBooking;    // moving fixes, the first of which only gives a position
    } cases[] = {{"on the lift", 0, AL_LIFT, 7}, {"far from it", 1500, AL_NO_MM, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoLog_Reset();
        fe_SUB_InitLogData(Log());
        for (int fix = 0; fix < 63; ++fix) {
            ASSERT_EQ(Step(c.u, -2000, 0.0), KTX_SUCCESS);
        }
        ASSERT_EQ(gAutoLogObject.state, AL_STATE_STOPPED);
        const int32_t stopped = Seconds(AL_STOP);
        int fix = 1;
        for (; fix <= 40 && Seconds(c.row) == 0; ++fix) {
            ASSERT_EQ(Step(c.u, -2000 + 4 * fix, knots), KTX_SUCCESS);
        }
        EXPECT_EQ(fix - 1, c.firstBooking);
        // Nothing was lost between the stop and the first booking.
        EXPECT_EQ(Seconds(c.row), c.firstBooking);
        EXPECT_EQ(Seconds(AL_STOP), stopped);
    }
}

} // namespace
} // namespace autolog_test
