// The barometer page on the real toolkit, fed with history blocks built
// here: the pressure scale, the time axis, the curve over invalid samples,
// histories the graph cannot use, the date texts, the redraw on a new time
// offset, and the page looked at as a picture.
#include "road/gui/CWin.h"
#include "road/gui/instruments/BarometerWin.h"
#include "road/gui/tests/instruments/instrument_calls.h"
#include "road/gui/tests/instruments/instrument_test.h"
#include "ui/win_updfield.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kAreaClear = 0xFFFF;
// The graph area's lower-left corner on the screen.
constexpr int kGraphX = 5;
constexpr int kGraphY = 74;

// A history of samples, the newest first; NaN marks an invalid sample.
BAROMETERRECORD Record(const std::vector<float>& samples, uint32_t time = 120000, uint32_t date = 141226)
{
    BAROMETERRECORD r;
    r.logValid = 1;
    r.logDate = date;
    r.logTime = time;
    r.lastIndex = static_cast<int32_t>(samples.size()) - 1;
    for (size_t i = 0; i < samples.size(); ++i) {
        r.valid[i] = std::isnan(samples[i]) ? 0x11000007 : 1;
        r.pressure[i] = std::isnan(samples[i]) ? 0.0f : samples[i];
    }
    r.pressureValid = 1;
    r.pressureNow = 1013;
    r.weather = 2;
    return r;
}

std::vector<float> Steady(size_t count, float pressure = 1010.0f) { return std::vector<float>(count, pressure); }

class Barometer : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        CWin* window = wm_BarometerGet();
        ASSERT_EQ(window->Create(), KTX_SUCCESS);
        wm_BarometerState() = BAROMETERSTATE{};
        wm_BarometerResetHistory();
        Instruments().timeOffset = 0;
    }
    void TearDown() override
    {
        wm_BarometerGet()->Hide();
        Instruments().timeOffset = 0;
        InstrumentTest::TearDown();
    }
    static uint32_t Show(const BAROMETERRECORD& r) { return wm_BarometerShow(wm_BarometerGet(), &r); }
    static const BAROMETERSTATE& State() { return wm_BarometerState(); }
    // Pixels of the plot area (x 40..200, y 30..180 of the graph area) not
    // of the area's clear colour.
    static int Inked()
    {
        int inked = 0;
        for (int y = 20; y <= 195; ++y) {
            for (int x = 0; x < 230; ++x) {
                inked += Fb(kGraphX + x, kGraphY + y) != kAreaClear;
            }
        }
        return inked;
    }
    // Whether a black pixel lies within one pixel of a graph point.
    static bool BlackNear(int x, int y)
    {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (Fb(kGraphX + x + dx, kGraphY + y + dy) == 0x0000) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(Barometer, TheScaleSpansTheValidSamples)
{
    const float bad = NAN;
    struct Row {
        std::vector<float> samples;
        double bottom, step, top;
    };
    const Row rows[] = {
        {{1013.8f, 1009.2f, 1011.0f}, 1009, 1, 1015},
        {{1000.0f, 1000.0f}, 1000, 1, 1006},
        {{990.5f, 1030.1f}, 990, 7, 1032},
        {{1012.0f, bad, 1010.4f}, 1010, 1, 1016},
        {{1012.0f}, 1012, 1, 1018},
    };
    for (const Row& row : rows) {
        ASSERT_EQ(Show(Record(row.samples)), KTX_SUCCESS);
        EXPECT_EQ(State().bottom, row.bottom) << row.samples.size() << " " << row.samples[0];
        EXPECT_EQ(State().step, row.step) << row.samples[0];
        EXPECT_EQ(State().top, row.top) << row.samples[0];
        EXPECT_FLOAT_EQ(State().perPixel, static_cast<float>(6 * row.step / 150));
        EXPECT_EQ(State().drawn, 1);
    }
    EXPECT_EQ(wm_BarometerPoint(1100, 10000).x, 200) << "held at the plot's right edge";
    EXPECT_EQ(wm_BarometerPoint(1100, 10000).y, 180) << "and at its top";
    EXPECT_EQ(wm_BarometerPoint(1012, 0).x, 40);
    EXPECT_EQ(wm_BarometerPoint(1012, 0).y, 30);
}

TEST_F(Barometer, TheTimeAxisStartsAtTheOldestSampleInLocalTime)
{
    struct Row {
        uint32_t time;
        int16_t offsetMinutes;
        size_t samples;
        uint32_t date;
        int32_t firstHour, firstMinute, hoursSpanned, hoursPerColumn;
        double firstDate;
    };
    const Row rows[] = {
        {120000, 0, 12, 141226, 6, 30, 6, 1, 141226},   // 5.5 hours back
        {120000, 0, 13, 141226, 6, 0, 6, 1, 141226},    // 6 hours back, on the hour
        {123000, 0, 13, 141226, 6, 30, 7, 2, 141226},   // 6 hours back, on the half hour
        {20000, 0, 12, 10326, 20, 30, 6, 1, 280226},    // back over midnight and a month
        {233000, 60, 2, 311226, 0, 0, 1, 1, 10127},     // forward into a new year, then back
        {0, -30, 1, 10100, 23, 30, 1, 1, 311299},       // one sample, local time the day before
        {120000, 0, 140, 141226, 14, 30, 70, 12, 111226},  // the whole history
    };
    for (const Row& row : rows) {
        Instruments().timeOffset = row.offsetMinutes;
        ASSERT_EQ(Show(Record(Steady(row.samples), row.time, row.date)), KTX_SUCCESS);
        const BAROMETERSTATE& s = State();
        EXPECT_EQ(s.firstHour, row.firstHour) << row.time << " " << row.samples;
        EXPECT_EQ(s.firstMinute, row.firstMinute) << row.time << " " << row.samples;
        EXPECT_EQ(s.hoursSpanned, row.hoursSpanned) << row.time << " " << row.samples;
        EXPECT_EQ(s.hoursPerColumn, row.hoursPerColumn) << row.time << " " << row.samples;
        EXPECT_EQ(s.firstDate, row.firstDate) << row.time << " " << row.samples;
        EXPECT_DOUBLE_EQ(s.minutesPerPixel, row.hoursPerColumn * 360.0 / 160);
    }
}

TEST_F(Barometer, TheCurveBridgesInvalidSamplesAndDrawsALoneSampleAsADot)
{
    // Oldest 1000 at minute 0, an invalid one, the newest 1006 at minute 60:
    // a line from (40, 30) to (66, 180).
    ASSERT_EQ(Show(Record({1006.0f, NAN, 1000.0f})), KTX_SUCCESS);
    EXPECT_TRUE(BlackNear(40, 30));
    EXPECT_TRUE(BlackNear(53, 105)) << "the line crosses the invalid sample's place";
    EXPECT_TRUE(BlackNear(66, 180));
    ASSERT_EQ(Show(Record({NAN, NAN, 1003.0f})), KTX_SUCCESS);
    EXPECT_TRUE(BlackNear(40, 30)) << "a dot at the lone sample";
    EXPECT_FALSE(BlackNear(53, 105));
}

TEST_F(Barometer, HistoriesWithoutAUsableSampleClearTheGraph)
{
    struct Row {
        int32_t oldest;
        bool anyValid;
    };
    const Row rows[] = {{200, true}, {-5, true}, {140, true}, {139, false}, {-1, false}};
    for (const Row& row : rows) {
        ASSERT_EQ(Show(Record(Steady(140))), KTX_SUCCESS);
        ASSERT_GT(Inked(), 1000) << "a graph drawn first";
        BAROMETERRECORD r = Record(Steady(140));
        r.lastIndex = row.oldest;
        if (!row.anyValid) {
            std::fill(std::begin(r.valid), std::end(r.valid), 0);
        }
        ASSERT_EQ(Show(r), KTX_SUCCESS) << row.oldest;
        EXPECT_EQ(Inked(), 0) << row.oldest;
        EXPECT_EQ(State().drawn, 1) << row.oldest;
    }
}

TEST_F(Barometer, ARecordWithoutHistoryOrPressure)
{
    ASSERT_EQ(Show(Record(Steady(12))), KTX_SUCCESS);
    const int32_t hour = State().firstHour;
    BAROMETERRECORD r;
    r.pressureValid = 0;
    ASSERT_EQ(Show(r), KTX_SUCCESS);
    auto* field = static_cast<UpdFieldControl*>(BarometerWD.widgetArrays[win_PositionOf(WK_UPD_FIELD)][0].control);
    EXPECT_EQ(field->badValue, 1);
    EXPECT_EQ(State().history.oldest, -1) << "the history is reset at each update";
    EXPECT_EQ(State().firstHour, hour) << "the graph stays until the offset changes";
    EXPECT_GT(Inked(), 1000);
}

TEST_F(Barometer, ANewTimeOffsetRedrawsTheGraph)
{
    ASSERT_EQ(Show(Record(Steady(12))), KTX_SUCCESS);
    EXPECT_EQ(State().firstHour, 6);
    ASSERT_EQ(wm_BarometerDrawGraph(), 0x80000000u);
    EXPECT_EQ(State().firstHour, 6);
    wm_BarometerState().firstHour = -1;
    ASSERT_EQ(wm_BarometerDrawGraph(), 0x80000000u);
    EXPECT_EQ(State().firstHour, -1) << "drawn for this offset: not drawn again";
    Instruments().timeOffset = 90;
    ASSERT_EQ(wm_BarometerDrawGraph(), 0x80000000u);
    EXPECT_EQ(State().firstHour, 8);
    EXPECT_EQ(State().drawnOffset, 13000);
}

TEST_F(Barometer, DateTextsDayMonthNameAndTwoDigitYear)
{
    struct Row {
        double date;
        const char* text;
    };
    const Row rows[] = {{141226, "14Dec26"}, {50600, "5 Jun00"}, {10105, "1 Jan05"}, {311299, "31Dec99"}};
    for (const Row& row : rows) {
        char text[16];
        wm_BarometerDateText(row.date, text, sizeof text);
        EXPECT_STREQ(text, row.text);
    }
}

TEST_F(Barometer, ThePageAsDrawn)
{
    // A day and a half back from 08:00 on 14 December, falling then rising,
    // with an invalid sample: midnight marks for the 13th and the 14th.
    std::vector<float> samples;
    for (int i = 0; i < 64; ++i) {
        samples.push_back(1004.0f + 6.0f * static_cast<float>(std::cos(i / 12.0)));
    }
    samples[20] = NAN;
    BAROMETERRECORD r = Record(samples, 80000, 141226);
    r.weather = 4;
    ASSERT_EQ(Show(r), KTX_SUCCESS);
    ExpectReference(Cut(0, 0, 240, 320), "barometer_page");
}

} // namespace
