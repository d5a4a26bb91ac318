// The marine draw task's tide and current stations over a real port
// directory and predictions: read when a view is drawn to its end, on a
// fast zoom and on a refresh, checked against the tide tests' harmonic
// sum; the 100-station cap, a zoom that interrupts the list and the list
// resumed, a refresh that a drawing request interrupts, the range limit
// and a damaged station record.
#include "editions/tests/marine_draw_fixture.h"

#include "marine/tests/tide_reference.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

namespace {

using namespace marine_test;
namespace ref = tide_reference;

constexpr uint32_t kEpoch2000 = 946684800u;
constexpr PackedDate kDate = 150625;  // 15 June 2025

// Seconds from 2000 of a packed date DDMMYY and time HHMMSS (no time offset).
double secondsOf(PackedDate date, PackedTime time)
{
    std::tm tm{};
    tm.tm_mday = static_cast<int>(date / 10000);
    tm.tm_mon = static_cast<int>(date / 100 % 100) - 1;
    tm.tm_year = 100 + static_cast<int>(date % 100);
    tm.tm_hour = static_cast<int>(time / 10000);
    tm.tm_min = static_cast<int>(time / 100 % 100);
    tm.tm_sec = static_cast<int>(time % 100);
    return static_cast<double>(timegm(&tm)) - kEpoch2000;
}

// The station as its record is read: amplitudes and the mean in whole
// millimetres, the floats of the record.
ref::Station asLoaded(ref::Station s)
{
    for (ref::StationConstituent& c : s.constituents) {
        c.amplitude = std::trunc(double{static_cast<float>(c.amplitude)} * 1000.0) / 1000.0;
        c.phase = double{static_cast<float>(c.phase)};
    }
    s.meanLevel = std::trunc(double{static_cast<float>(s.meanLevel)} * 1000.0) / 1000.0;
    return s;
}

// The day's extremes of the sum (a 60-s scan for the slope's changes of
// sign): their times and heights, and whether each is a high water.
struct Extreme {
    double t;
    double height;
    bool high;
};
std::vector<Extreme> extremesOfDay(const ref::Station& s, double midnight)
{
    std::vector<Extreme> found;
    double before = ref::height(s, midnight + 60) - ref::height(s, midnight);
    for (double t = midnight + 60; t < midnight + 86400; t += 60) {
        const double slope = ref::height(s, t + 60) - ref::height(s, t);
        if ((before > 0) != (slope > 0)) {
            found.push_back({t, ref::height(s, t), before > 0});
        }
        before = slope;
    }
    return found;
}

class MarineStations : public MarineDrawTest {
protected:
    void SetUp() override
    {
        MarineDrawTest::SetUp();
        stations_ = ReferenceStations(K5_TEST_SOURCE_DIR);
        ASSERT_EQ(stations_.size(), 4u);
    }

    // n tide stations of the first reference station.
    static std::vector<StationSite> Tides(int n) { return std::vector<StationSite>(static_cast<size_t>(n)); }

    std::vector<ref::Station> stations_;
};

} // namespace

TEST_F(MarineStations, TideEntriesFollowTheHarmonicSum)
{
    // The four reference stations, a tide site without data and a station
    // of its mean level alone (no high or low water).
    ref::Station flat{"flat", 1.25, {}};
    std::vector<chartwriter::BpDataRecordPlan> tides;
    for (const ref::Station& s : stations_) {
        tides.push_back(TideRecord(s));
    }
    tides.push_back(TideRecord(flat));
    Start(StationDirectory({{false, 0}, {false, 1}, {false, 2}, {false, 3}, {false, -1}, {false, 4}}, tides, {}));
    DrawView(1);

    int rising = 0;
    int falling = 0;
    uint32_t number = 10;
    for (PackedTime time : {13000u, 52000u, 91500u, 134000u, 172000u, 213000u}) {
        SCOPED_TRACE(time);
        Send(Refresh(++number, 2.0, kDate, time));
        RunUntilIdle();
        ASSERT_EQ(Finished(Replies()), std::vector<uint32_t>{number});
        ASSERT_EQ(PublicTideStations.count, 6);
        const double midnight = secondsOf(kDate, 0);
        const double now = secondsOf(kDate, time);
        const double quarter = midnight + 900.0 * std::floor((now - midnight) / 900.0);
        for (size_t i = 0; i < stations_.size(); ++i) {
            SCOPED_TRACE(stations_[i].name);
            const ref::Station loaded = asLoaded(stations_[i]);
            const TcTideStation& entry = PublicTideStations.stations[i];
            double amplitudes = 0;
            for (const ref::StationConstituent& c : loaded.constituents) {
                amplitudes += c.amplitude;
            }
            const double tolerance = 0.01 + 3e-4 * amplitudes;
            EXPECT_EQ(entry.portCode, static_cast<int32_t>(i + 1));
            EXPECT_NEAR(entry.height, ref::height(loaded, quarter), tolerance);
            const std::vector<Extreme> extremes = extremesOfDay(loaded, midnight);
            double highest = entry.height;
            double lowest = entry.height;
            for (const Extreme& e : extremes) {
                highest = e.high ? std::max(highest, e.height) : highest;
                lowest = e.high ? lowest : std::min(lowest, e.height);
            }
            if (extremes.size() <= 5) {
                EXPECT_NEAR(entry.highest, highest, tolerance);
                EXPECT_NEAR(entry.lowest, lowest, tolerance);
            }
            // Rising while the sum climbs; near an extreme the events may
            // fall either side of the time.
            const bool nearExtreme = std::any_of(extremes.begin(), extremes.end(),
                                                 [&](const Extreme& e) { return std::fabs(e.t - now) < 600; });
            if (!nearExtreme) {
                const bool climbs = ref::height(loaded, now + 30) > ref::height(loaded, now - 30);
                EXPECT_EQ(entry.trend, climbs ? DRCH_TREND_RISING : DRCH_TREND_FALLING);
                (climbs ? rising : falling) += 1;
            }
            EXPECT_GE(entry.x, 0);
            EXPECT_LT(entry.x, kView);
        }
        const TcTideStation& noData = PublicTideStations.stations[4];
        EXPECT_EQ(noData.trend, DRCH_TREND_NONE);
        EXPECT_EQ(noData.highest, noData.height);
        EXPECT_EQ(noData.lowest, noData.height);
        const TcTideStation& level = PublicTideStations.stations[5];
        EXPECT_EQ(level.trend, DRCH_TREND_NONE);
        EXPECT_NEAR(level.height, 1.25, 0.001);
        EXPECT_EQ(level.highest, level.height);
        EXPECT_EQ(level.lowest, level.height);
    }
    EXPECT_GE(rising, 4);
    EXPECT_GE(falling, 4);
}

TEST_F(MarineStations, ACompletedViewPublishesItsStationsBeforeItsFinishedPicture)
{
    Start(StationDirectory({{false, 0}, {true, 0}, {false, 0}}, {TideRecord(stations_[0])},
                           {CurrentRecord(stations_[0])}));
    const std::vector<MergeMsg> replies = DrawView(1);
    ASSERT_FALSE(replies.empty());
    EXPECT_EQ(replies.back().code, DRCH_MERGE_DONE);
    EXPECT_EQ(Finished(replies), std::vector<uint32_t>{1});
    ASSERT_EQ(PublicTideStations.count, 2);
    ASSERT_EQ(PublicCurrStations.count, 1);
    EXPECT_EQ(PublicTideStations.stations[1].portCode, 3);
    EXPECT_EQ(PublicCurrStations.stations[0].portCode, 2);
    EXPECT_NE(PublicCurrStations.stations[0].trend, DRCH_TREND_NOT_COMPUTED);
    EXPECT_EQ(TcDataAvailable[DRCH_TIDES], 1);
    EXPECT_EQ(TcDataAvailable[DRCH_CURRENTS], 1);

    // A fast zoom onto the complete view answers at once and again with
    // the tables, which are complete: nothing is computed again.
    const int asked = marineNeighbours.visibilityAsks;
    PublicTideStations.count = PublicCurrStations.count = 0;
    Send(Request(DRCH_ZOOM, 2, 2.0));
    RunUntilIdle();
    EXPECT_EQ(Finished(Replies()), (std::vector<uint32_t>{2, 2}));
    EXPECT_EQ(PublicTideStations.count, 2);
    EXPECT_EQ(PublicCurrStations.count, 1);
    EXPECT_EQ(marineNeighbours.visibilityAsks, asked);
}

TEST_F(MarineStations, AViewOfMoreThanAHundredTideStationsKeepsTheFirstHundred)
{
    Start(StationDirectory(Tides(101), {TideRecord(stations_[0])}, {}));
    DrawView(1);
    ASSERT_EQ(PublicTideStations.count, DRCH_STATIONS);
    for (int i = 0; i < DRCH_STATIONS; ++i) {
        EXPECT_EQ(PublicTideStations.stations[i].portCode, i + 1);
        EXPECT_NE(PublicTideStations.stations[i].trend, DRCH_TREND_NOT_COMPUTED);
    }
}

TEST_F(MarineStations, AZoomDuringTheTidesStopsThemAndTheListIsResumed)
{
    Start(StationDirectory({{false, 0}, {false, 0}, {false, 0}, {false, 0}, {false, 0}, {false, 0}, {true, 0}},
                           {TideRecord(stations_[1])}, {CurrentRecord(stations_[1])}));
    // The third station brings a 'Z': the list stops before the fourth.
    marineNeighbours.onVisibility = [](int ask) {
        if (ask == 3) {
            Send(Request(DRCH_ZOOM, 2, 2.0));
        }
    };
    Send(Request(DRCH_DRAW_ALL, 1, 2.0));
    Pass();  // the 'A'
    Pass();  // its layers, then the stations
    EXPECT_EQ(drch_TcInterruption[DRCH_TIDES], DRCH_TC_INTERRUPTED);
    EXPECT_EQ(TcDataAvailable[DRCH_TIDES], 0);
    ASSERT_EQ(PrivateTideStations.count, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(PrivateTideStations.stations[i].trend == DRCH_TREND_NOT_COMPUTED, i >= 3) << i;
    }
    EXPECT_EQ(FastZoom.valid, DRCH_ENTRY_PARTIAL);
    EXPECT_EQ(Finished(Replies()), std::vector<uint32_t>{}) << "the drawing was not finished";

    // The 'Z' finishes the picture, computing only the three stations left.
    marineNeighbours.onVisibility = nullptr;
    RunUntilIdle();
    EXPECT_EQ(Finished(Replies()), std::vector<uint32_t>{2});
    EXPECT_EQ(marineNeighbours.visibilityAsks, 6 + 1);
    ASSERT_EQ(PublicTideStations.count, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(PublicTideStations.stations[i].trend, DRCH_TREND_NOT_COMPUTED) << i;
        EXPECT_EQ(PublicTideStations.stations[i].portCode, i + 1);
    }
    EXPECT_EQ(PublicCurrStations.count, 1);
    EXPECT_EQ(drch_TcInterruption[DRCH_TIDES], DRCH_TC_DONE);
}

TEST_F(MarineStations, ARefreshReadsTheStationsUpToRangeEight)
{
    Start(StationDirectory({{false, 0}, {true, 0}}, {TideRecord(stations_[0])}, {CurrentRecord(stations_[0])}));
    DrawView(1);
    const struct {
        double range;
        int32_t tides;
        int32_t currents;
    } cases[] = {{8.0, 1, 1}, {8.1, 0, 0}};
    uint32_t number = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        // The front end took the tables.
        PublicTideStations.count = PublicCurrStations.count = 0;
        marineNeighbours.visibilityAsks = 0;
        Send(Refresh(++number, c.range));
        RunUntilIdle();
        EXPECT_EQ(Finished(Replies()), std::vector<uint32_t>{number});
        EXPECT_EQ(PublicTideStations.count, c.tides);
        EXPECT_EQ(PublicCurrStations.count, c.currents);
        EXPECT_EQ(PrivateTideStations.count, c.tides);
        EXPECT_EQ(marineNeighbours.visibilityAsks, c.tides + c.currents);
    }
}

// Above range 8 nothing is read, and nothing stopped: the refresh is
// answered. The program's first refresh comes at its start range, before
// any station was read; the next request is drawn.
TEST_F(MarineStations, ARefreshAboveRangeEightRightAfterStartUpIsAnsweredAndTheNextRequestDrawn)
{
    Start(StationDirectory({{false, 0}, {false, 0}, {true, 0}}, {TideRecord(stations_[0])},
                           {CurrentRecord(stations_[0])}));
    Send(Refresh(1, 4752.0));
    RunUntilIdle();
    EXPECT_EQ(Finished(Replies()), std::vector<uint32_t>{1});
    EXPECT_EQ(PublicTideStations.count, 0);
    EXPECT_EQ(Finished(DrawView(2)), std::vector<uint32_t>{2});
    EXPECT_EQ(PublicTideStations.count, 2);
}

// A view's list that a zoom out to 16 NM stopped: the view at 16 NM reads
// nothing, and the refresh at 16 NM after it is answered.
TEST_F(MarineStations, ARefreshAboveRangeEightAfterAListAZoomOutStoppedIsAnswered)
{
    Start(StationDirectory({{false, 0}, {false, 0}, {true, 0}}, {TideRecord(stations_[0])},
                           {CurrentRecord(stations_[0])}));
    marineNeighbours.onVisibility = [](int ask) {
        if (ask == 2) {
            QX2MapContext.view.range = 16.0;
            Send(Request(DRCH_DRAW_ALL, 2, 16.0));
        }
    };
    Send(Request(DRCH_DRAW_ALL, 1, 2.0));
    RunUntilIdle();
    marineNeighbours.onVisibility = nullptr;
    EXPECT_EQ(marineNeighbours.visibilityAsks, 2) << "nothing read at 16 NM";
    EXPECT_EQ(Finished(Replies()), std::vector<uint32_t>{2});
    Send(Refresh(3, 16.0));
    RunUntilIdle();
    EXPECT_EQ(Finished(Replies()), std::vector<uint32_t>{3});
}

TEST_F(MarineStations, ARefreshThatADrawingRequestInterruptsIsNotAnsweredUntilRunAgain)
{
    Start(StationDirectory({{false, 0}, {false, 0}, {false, 0}, {true, 0}, {true, 0}}, {TideRecord(stations_[0])},
                           {CurrentRecord(stations_[0])}));
    DrawView(1);
    // The 'A' comes with the first current, once the tides are done.
    marineNeighbours.visibilityAsks = 0;
    marineNeighbours.onVisibility = [](int ask) {
        if (ask == 4) {
            Send(Request(DRCH_DRAW_ALL, 5, 2.0));
        }
    };
    Send(Refresh(9, 2.0));
    Pass();  // the refresh taken and run
    EXPECT_EQ(drch_TcInterruption[DRCH_TIDES], DRCH_TC_FRESH);
    EXPECT_EQ(drch_TcInterruption[DRCH_CURRENTS], DRCH_TC_FRESH);
    EXPECT_EQ(drch.refreshPending, 1);
    EXPECT_EQ(drch_RequestCommand(&pDrwData), DRCH_DRAW_ALL);
    EXPECT_TRUE(Replies().empty());

    // The 'A' is drawn, then the refresh run again and answered.
    marineNeighbours.onVisibility = nullptr;
    RunUntilIdle();
    EXPECT_EQ(Finished(Replies()), (std::vector<uint32_t>{5, 9}));
    EXPECT_EQ(PublicTideStations.count, 3);
    EXPECT_EQ(PublicCurrStations.count, 2);
}

TEST_F(MarineStations, ADamagedStationRecordEndsTheListAndThePictureIsFinished)
{
    // The third tide record is of a method the predictions do not know.
    const chartwriter::BpDataRecordPlan good = TideRecord(stations_[0]);
    Start(StationDirectory({{false, 0}, {false, 0}, {false, 1}, {false, 0}, {true, 0}},
                           {good, TideRecord(stations_[0], 0x30)}, {CurrentRecord(stations_[0])}));
    testing::internal::CaptureStdout();
    const std::vector<MergeMsg> replies = DrawView(1);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Finished(replies), std::vector<uint32_t>{1});
    const size_t first = console.find("0x0001001F");
    ASSERT_NE(first, std::string::npos) << console;
    EXPECT_EQ(console.find("0x0001001F", first + 1), std::string::npos) << console;
    ASSERT_EQ(PublicTideStations.count, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(PublicTideStations.stations[i].trend == DRCH_TREND_NOT_COMPUTED, i >= 2) << i;
    }
    EXPECT_EQ(TcDataAvailable[DRCH_TIDES], 1);
    ASSERT_EQ(PublicCurrStations.count, 1);
    EXPECT_NE(PublicCurrStations.stations[0].trend, DRCH_TREND_NOT_COMPUTED);
}
