// The tide and current windows opened from PLAN: their fields against the
// prediction interface, the units, the rows of the day's events, sun and
// moon, stations without data, and the pictures.
#include "frontend/tides/tests/tide_fixture.h"

#include "frontend/core/fe_colours.h"

#include "marine/tc_moon.h"
#include "marine/tc_predict.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using namespace chartwriter;

// Takes a time as HHMMSS in one integer and drops the seconds: 93045 / 10000 is 9 and 93045 / 100
// % 100 is 30, giving " 9:30". The hour is padded with a blank, which counts in the comparisons
// with the fields' texts.
std::string TimeText(int32_t time)
{
    char text[16];
    std::snprintf(text, sizeof text, "%2d:%02d", time / 10000, time / 100 % 100);
    return text;
}

// The callers pass the field's own format, so the leading blanks are compared too: 1.5 with
// "%6.2f" is "  1.50".
std::string Number(const char* format, double value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Fetches the expected values from the prediction interface through the context held in db, so
// each query leaves its filter qualifier set there.
class TideWindowTest : public TideTest {
protected:
    BPContext* Ctx() { return &db->tideCurrentContext; }

    // The ASSERT returns from this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well. The array reference makes the compiler hold callers to a full day's
    // table.
    void DailyTides(int32_t port, PackedDate date, TCSample (&events)[TC_DAILY_TIDE_EVENTS])
    {
        bp_SetFilterQualifier(Ctx(), TCA_TIDE_STATION);
        ASSERT_EQ(tc_DailyTidesByPortCode(Ctx(), port, date, events), KTX_SUCCESS);
    }
    void DailyCurrents(int32_t port, PackedDate date, TCCurrentSample (&events)[TC_DAILY_CURRENT_EVENTS])
    {
        // Marked first so that entries the query does not fill read as no event when the callers
        // scan the whole table.
        for (TCCurrentSample& e : events) {
            e.kind = TC_KIND_NO_CURRENT;
        }
        bp_SetFilterQualifier(Ctx(), TCA_CURRENT_STATION);
        ASSERT_EQ(tc_DailyCurrentsByPortCode(Ctx(), port, date, events), KTX_SUCCESS);
    }
};

// The fields as these tests use them: 0 and 1 the cursor's time and height, 2 to 5 two high
// waters, 6 to 9 two low waters, each a time followed by its height, 10 the date, 11 and 12 the
// sun.
TEST_F(TideWindowTest, TheTideWindowShowsTheStationsDay)
{
    ASSERT_NO_FATAL_FAILURE(OpenTide());
    EXPECT_EQ(db->status, FE_ST_DIALOG);
    EXPECT_EQ(db->previousStatus, FE_ST_PLAN);
    EXPECT_EQ(db->optEvent.dialogId, 41);
    EXPECT_TRUE(Shown(TideWD));
    EXPECT_EQ(TideCurrentIsOpened, 1);
    EXPECT_EQ(tca_STATION_GetDate(), 150625);
    EXPECT_EQ(Text(&TideWD, 10), "15 Jun 25");
    // The rows by kind in their order; the fourth row stays bad on a day of
    // three waters.
    TCSample events[TC_DAILY_TIDE_EVENTS];
    ASSERT_NO_FATAL_FAILURE(DailyTides(kFixtureSemidiurnal, 150625, events));
    int highs = 0, lows = 0;
    for (const TCSample& e : events) {
        if (e.kind == TC_KIND_HIGH_WATER || e.kind == TC_KIND_LOW_WATER) {
            const bool high = e.kind == TC_KIND_HIGH_WATER;
            // The counter is raised after use: the first high water goes to fields 2 and 3, the
            // second to 4 and 5, the low waters likewise from 6 and from 8.
            const int32_t timeField = high ? 2 + 2 * highs++ : 6 + 2 * lows++;
            EXPECT_EQ(Text(&TideWD, timeField), TimeText(e.time));
            EXPECT_EQ(Text(&TideWD, timeField + 1), Number("%6.2f", e.height));
        }
    }
    EXPECT_EQ(highs + lows, 3);
    // Field 8 is the time of the second low water, so the day's three waters are two highs and one
    // low.
    EXPECT_TRUE(Bad(&TideWD, 8));
    // The curve: 96 heights of the day and the 97th point; the cursor and the
    // now line at 10:30.
    TCSample samples[96];
    bp_SetFilterQualifier(Ctx(), TCA_TIDE_STATION);
    ASSERT_EQ(tc_GetTidesByPortCode(Ctx(), kFixtureSemidiurnal, 150625, 0, 24, 5, samples), KTX_SUCCESS);
    for (int i = 0; i < 96; ++i) {
        ASSERT_EQ(TideGraph.values[i], samples[i].height) << i;
    }
    // The query yields samples 0 to 95, the last at 23:45. The point at 24:00 has no sample of its
    // own and repeats that height.
    EXPECT_EQ(TideGraph.values[96], samples[95].height);
    // Index 42 is 42 * 15 = 630 minutes after midnight, which is 10:30.
    EXPECT_EQ(TideGraph.cursorIndex, 42);
    EXPECT_EQ(TideGraph.nowShown, 1);
    EXPECT_EQ(Text(&TideWD, 0), "10:30");
    EXPECT_EQ(Text(&TideWD, 1), Number("%6.2f", samples[42].height));
    for (int32_t field : {11, 12, 13, 14}) {
        EXPECT_FALSE(Bad(&TideWD, field)) << field;
    }
    TidePicture("tide_window");
}

TEST_F(TideWindowTest, TheCurrentWindowShowsItsRatesInTheSpeedUnit)
{
    struct Case {
        int32_t setting, label, unit;
        double factor;
        const char* picture;
    };
    // The km/h factor is compared to the last digit shown, so 1.852 would not do: 2 knots give
    // 3.705 with this factor and 3.704 with the rounded one.
    for (const Case& c : {Case{1, 64, TCA_UNIT_KNOTS, 1.0, "current_window"},
                          Case{3, 66, TCA_UNIT_KMH, 1.8522700032, "current_window_kmh"}}) {
        pc_SetInt(db->settings, PC_SPEED_UNIT, c.setting);
        ASSERT_NO_FATAL_FAILURE(OpenCurrent(kFixtureRotary));
        EXPECT_TRUE(Shown(CurrentWD));
        EXPECT_EQ(CurrentGraph.unit, c.unit);
        for (int32_t label = 0; label < 5; ++label) {
            EXPECT_EQ(LangCode(&CurrentWD, label), c.label) << label;
        }
        TCCurrentSample events[TC_DAILY_CURRENT_EVENTS];
        ASSERT_NO_FATAL_FAILURE(DailyCurrents(kFixtureRotary, 150625, events));
        // Only the first maximum flood belongs in fields 3 to 5; the break keeps later ones from
        // being compared with that row.
        for (const TCCurrentSample& e : events) {
            if (e.kind == TC_KIND_MAX_FLOOD) {
                EXPECT_EQ(Text(&CurrentWD, 3), TimeText(e.time));
                EXPECT_EQ(Text(&CurrentWD, 4), Number("%.1f", e.speed * c.factor));
                // The direction is cut down, not rounded: 87.9 shows as " 87", where the format
                // alone would give " 88". Only the first three characters are compared, since the
                // field's text may go on after the number.
                EXPECT_EQ(Text(&CurrentWD, 5).substr(0, 3), Number("%3.0f", std::floor(e.direction)));
                break;
            }
        }
        // The cursor's rate is the magnitude of the signed point.
        EXPECT_EQ(Text(&CurrentWD, 1),
                  Number("%7.3f", std::fabs(CurrentGraph.values[CurrentGraph.cursorIndex]) * c.factor));
        TidePicture(c.picture);
        // Closes the window so that the next case opens it afresh with its own unit.
        ASSERT_EQ(tca_ProcessLeaveTideCurrentEvent(db), KTX_SUCCESS);
    }
}

TEST_F(TideWindowTest, UnitSettingsChooseLabelsGraphUnitsAndConversions)
{
    struct Case {
        int32_t kind, setting, label, unit;
    };
    // The speed labels do not run in the order of the settings: setting 2 has label 67 and setting
    // 3 label 66.
    const Case cases[] = {
        {TCA_TIDE_STATION, 1, 49, TCA_UNIT_METRES},    {TCA_TIDE_STATION, 2, 50, TCA_UNIT_FEET},
        {TCA_TIDE_STATION, 3, 51, TCA_UNIT_FATHOMS},   {TCA_CURRENT_STATION, 1, 64, TCA_UNIT_KNOTS},
        {TCA_CURRENT_STATION, 2, 67, TCA_UNIT_MPH},    {TCA_CURRENT_STATION, 3, 66, TCA_UNIT_KMH},
    };
    for (const Case& c : cases) {
        const bool tide = c.kind == TCA_TIDE_STATION;
        pc_SetInt(db->settings, tide ? PC_DEPTH_UNIT : PC_SPEED_UNIT, c.setting);
        ASSERT_NO_FATAL_FAILURE(OpenStation(tide ? kFixtureSemidiurnal : kFixtureReversing, c.kind));
        WD* window = tide ? &TideWD : &CurrentWD;
        const GraphImage& graph = tide ? TideGraph : CurrentGraph;
        EXPECT_EQ(LangCode(window, 0), c.label);
        EXPECT_EQ(LangCode(window, 3), c.label);
        EXPECT_EQ(graph.unit, c.unit);
        double shown = 0.0;
        // The graph's cursor value is converted for display only, so the expected text goes
        // through the same conversion. A height keeps its sign, while a rate is shown by its
        // magnitude.
        ASSERT_EQ(tca_SUB_DisplayValue(graph.kind, c.unit, graph.cursorValue, &shown), KTX_SUCCESS);
        EXPECT_EQ(Text(window, 1), Number(tide ? "%6.2f" : "%7.3f", tide ? shown : std::fabs(shown)));
        ASSERT_EQ(tca_ProcessLeaveTideCurrentEvent(db), KTX_SUCCESS);
    }
    // Just outside the valid settings 1 to 3 on either side. The update functions are called
    // directly, with no window open.
    for (int32_t setting : {0, 4}) {
        pc_SetInt(db->settings, PC_DEPTH_UNIT, setting);
        pc_SetInt(db->settings, PC_SPEED_UNIT, setting);
        tca_STATION_SetSiteQual(TCA_TIDE_STATION);
        EXPECT_EQ(tca_UpdateTideFields(db), TCA_ERR_UNIT);
        tca_STATION_SetSiteQual(TCA_CURRENT_STATION);
        EXPECT_EQ(tca_UpdateCurrentFields(db), TCA_ERR_UNIT);
    }
    EXPECT_EQ(tca_UpdateCurrentFields(nullptr), TCA_ERR_NO_RECORD);
    // Neither a tide nor a current station: the update and the opening both refuse it with the
    // same status.
    tca_STATION_SetSiteQual(7);
    EXPECT_EQ(tca_UpdateTideOrCurrent(db), TCA_ERR_NOT_TIDE_OR_CURRENT);
    int32_t opened = 1;
    EXPECT_EQ(tca_OpenFirstTideCurrentWindow(db, 41, &opened), TCA_ERR_NOT_TIDE_OR_CURRENT);
}

TEST_F(TideWindowTest, AThirdHighWaterIsNotShownAndTheRowsKeepTheirTitles)
{
    // A day of the double-high station with three high waters or more.
    TCSample events[TC_DAILY_TIDE_EVENTS];
    PackedDate date = 0;
    // Dates are DDMMYY, so day 3 gives 30625, the 3rd of June 2025. The loop ends before another
    // query once a day is found, which leaves that day's events in the table for the checks below.
    for (PackedDate day = 1; day <= 30 && date == 0; ++day) {
        ASSERT_NO_FATAL_FAILURE(DailyTides(kFixtureDoubleHigh, day * 10000 + 625, events));
        int highs = 0;
        for (const TCSample& e : events) {
            highs += e.kind == TC_KIND_HIGH_WATER;
        }
        date = highs >= 3 ? day * 10000 + 625 : 0;
    }
    ASSERT_NE(date, 0u) << "no day of three high waters";
    // Set before the opening, because the window takes its day from the date of the fix.
    db->gpsDate = date;
    ASSERT_NO_FATAL_FAILURE(OpenTide(kFixtureDoubleHigh));
    const TCSample* high[2] = {};
    const TCSample* low[2] = {};
    int highs = 0, lows = 0;
    // Keeps the first two of each kind, as many as there are rows. Both high pointers are sure to
    // be set on a day of three high waters; a low water is not, hence the check of lows below.
    for (const TCSample& e : events) {
        if (e.kind == TC_KIND_HIGH_WATER && highs < 2) {
            high[highs++] = &e;
        } else if (e.kind == TC_KIND_LOW_WATER && lows < 2) {
            low[lows++] = &e;
        }
    }
    EXPECT_EQ(Text(&TideWD, 2), TimeText(high[0]->time));
    EXPECT_EQ(Text(&TideWD, 4), TimeText(high[1]->time));
    if (lows > 0) {
        EXPECT_EQ(Text(&TideWD, 6), TimeText(low[0]->time));
    }
    const int32_t titles[] = {239, 240, 239, 240};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(LangCode(&TideWD, 6 + i), titles[i]);
    }
}

// Searches June for days that show the two placings of a slack before flood. One day may serve for
// both, and the search ends when both have been seen.
TEST_F(TideWindowTest, SlacksGoToTheRowOfTheirKindByTheMaximaShown)
{
    // Days of the reversing current whose first event is a slack before
    // flood followed by a maximum flood, and whose slacks before flood come
    // after the first maximum flood.
    bool startsWithSlack = false, slackAfterMaximum = false;
    for (PackedDate day = 1; day <= 30 && !(startsWithSlack && slackAfterMaximum); ++day) {
        const PackedDate date = day * 10000 + 625;
        TCCurrentSample events[TC_DAILY_CURRENT_EVENTS];
        ASSERT_NO_FATAL_FAILURE(DailyCurrents(kFixtureReversing, date, events));
        const bool first = events[0].kind == TC_KIND_SLACK_BEFORE_FLOOD && events[1].kind == TC_KIND_MAX_FLOOD;
        int floods = 0;
        const TCCurrentSample* later = nullptr;
        for (const TCCurrentSample& e : events) {
            floods += e.kind == TC_KIND_MAX_FLOOD;
            // Takes the first slack before flood met once exactly one maximum flood has passed. In
            // slack, flood, slack, ebb, slack the opening slack is met at a count of 0 and
            // skipped, and the last one is taken.
            if (e.kind == TC_KIND_SLACK_BEFORE_FLOOD && floods == 1 && !later) {
                later = &e;
            }
        }
        // Passes over a day that offers nothing new: each placing is either absent from it or
        // already checked.
        if ((!first || startsWithSlack) && (!later || slackAfterMaximum)) {
            continue;
        }
        db->gpsDate = date;
        ASSERT_NO_FATAL_FAILURE(OpenCurrent(kFixtureReversing));
        if (first && !startsWithSlack) {
            startsWithSlack = true;
            // With no maximum flood before it, the slack goes to field 6, beside the first maximum
            // in field 3.
            EXPECT_EQ(Text(&CurrentWD, 6), TimeText(events[0].time)) << date;
            EXPECT_EQ(Text(&CurrentWD, 3), TimeText(events[1].time)) << date;
        }
        if (later && !slackAfterMaximum) {
            slackAfterMaximum = true;
            // With one maximum flood already past, the slack goes on to the next row, field 14.
            EXPECT_EQ(Text(&CurrentWD, 14), TimeText(later->time)) << date;
        }
        ASSERT_EQ(tca_ProcessLeaveTideCurrentEvent(db), KTX_SUCCESS);
    }
    // Without these two checks a month lacking such days would pass with nothing compared.
    EXPECT_TRUE(startsWithSlack);
    EXPECT_TRUE(slackAfterMaximum);
}

TEST_F(TideWindowTest, RatesAreSignedByTheDaysEvents)
{
    auto event = [](uint8_t kind, int32_t time, double speed) { return TCCurrentSample{kind, time, 0.0, speed}; };
    const TCCurrentSample none = event(TC_KIND_NO_CURRENT, 0, 0.0);
    struct Case {
        TCCurrentSample events[3];
        int32_t time;
        double speed;
        bool appended;
        double rate;
    };
    // Flood is positive and ebb negative. After a slack the sign is that of the stream it
    // precedes, before it the opposite; a slack at the sample's own time does not yet count as
    // past, so 30000 against 30000 before ebb is still +1.0. Beside a maximum the rate takes that
    // maximum's sign, unless its speed is above it: 1.5 after a flood of 2.0 gives +1.5, but 2.5
    // gives -2.5.
    const Case cases[] = {
        {{event(TC_KIND_SLACK_BEFORE_FLOOD, 30000, 0), none, none}, 40000, 1.0, true, 1.0},
        {{event(TC_KIND_SLACK_BEFORE_FLOOD, 30000, 0), none, none}, 20000, 1.0, true, -1.0},
        {{event(TC_KIND_SLACK_BEFORE_EBB, 30000, 0), none, none}, 40000, 1.0, true, -1.0},
        {{event(TC_KIND_SLACK_BEFORE_EBB, 30000, 0), none, none}, 30000, 1.0, true, 1.0},
        {{event(TC_KIND_MAX_FLOOD, 30000, 2.0), none, none}, 40000, 1.5, true, 1.5},
        {{event(TC_KIND_MAX_FLOOD, 30000, 2.0), none, none}, 40000, 2.5, true, -2.5},
        {{event(TC_KIND_MAX_EBB, 30000, 2.0), none, none}, 10000, 1.5, true, -1.5},
        {{event(TC_KIND_MAX_EBB, 30000, 2.0), none, none}, 40000, 2.5, true, 2.5},
        // The last event before the sample counts, the later ones not.
        {{event(TC_KIND_MAX_FLOOD, 10000, 2.0), event(TC_KIND_SLACK_BEFORE_EBB, 30000, 0),
          event(TC_KIND_MAX_EBB, 50000, 2.0)},
         40000, 0.5, true, -0.5},
        {{none, none, none}, 40000, 1.0, false, 0.0},
    };
    for (const Case& c : cases) {
        double rate = 0.0;
        // The sample is of the flood kind even where a negative rate is expected, so the sign can
        // come only from the day's events.
        const TCCurrentSample sample = event(TC_KIND_FLOOD, c.time, c.speed);
        EXPECT_EQ(tca_SUB_SignedRate(c.events, 3, sample, &rate), c.appended) << c.time;
        if (c.appended) {
            // Exact equality holds because only the sign is applied to the speed.
            EXPECT_EQ(rate, c.rate) << c.time << " " << c.speed;
        }
    }
}

TEST_F(TideWindowTest, EventTimesShowOnlyWhenTheyAreTimesOfDay)
{
    struct Case {
        int32_t time;
        KtxStatus status;
    };
    // Midnight itself, 0, counts as no time; one second later is the first that converts and
    // 235959 the last. 126000 fails by its 60 minutes although it lies within the range.
    for (const Case& c : {Case{0, TCA_TIME_UNCONVERTED}, Case{1, KTX_SUCCESS}, Case{235959, KTX_SUCCESS},
                          Case{240000, TCA_TIME_UNCONVERTED}, Case{126000, TCA_TIME_UNCONVERTED},
                          Case{-100, TCA_TIME_UNCONVERTED}}) {
        double shown = 0.0;
        EXPECT_EQ(tca_ConversionTime(c.time, &shown), c.status) << c.time;
    }
    // An event at 00:00:00 leaves its field bad.
    ASSERT_NO_FATAL_FAILURE(OpenTide());
    ASSERT_FALSE(ktx_IsFatal(WN_UFBadValue(&TideWD, 2, &scrfull)));
    // The field held the first high water's time and is made bad beforehand. ShowTime reports
    // success for 0 even so, therefore the field itself has to be looked at.
    ASSERT_EQ(tca::ShowTime(&TideWD, 2, 0), KTX_SUCCESS);
    EXPECT_TRUE(Bad(&TideWD, 2));
}

TEST_F(TideWindowTest, TheMoonPictureFollowsTheNextPrincipalPhase)
{
    struct Case {
        uint32_t phase;
        int64_t days;
        int32_t picture;
    };
    // The picture changes between 3 and 4 days for phase 0, but between 2 and 3 days for phases 1
    // to 3. INT64_MAX shows that the far side has no upper end.
    const Case cases[] = {{0, 0, 23}, {0, 3, 23}, {0, 4, 33},  {1, 2, 31},       {1, 3, 34},
                          {2, 2, 25}, {2, 3, 26}, {3, 0, 32},  {3, 3, 24},       {3, INT64_MAX, 24},
                          {0, INT64_MAX, 33}};
    for (const Case& c : cases) {
        EXPECT_EQ(tca_SUB_MoonPicture(c.phase, c.days), c.picture) << c.phase << " " << c.days;
    }
    // On 15 June 2025 the next phase is the last quarter of the 18th, 3.8
    // days from midnight: the waning gibbous moon.
    ASSERT_NO_FATAL_FAILURE(OpenTide());
    // Goes in as the moment to search from and comes back as the moment of the phase found.
    UtDateTime next{150625, 0};
    uint32_t phase = 0;
    ASSERT_EQ(tc_GetNextMoonPhase(0, &next, &phase), KTX_SUCCESS);
    EXPECT_EQ(phase, TC_LAST_QUARTER);
    EXPECT_EQ(next.date, 180625u);
    const Rgb565Image screen = FrameBuffer();
    const uint8_t* picture = tca_SkyPictures[1];   // entry 24
    int32_t differing = 0;
    for (int32_t row = 0; row < 32; ++row) {
        for (int32_t col = 0; col < 32; ++col) {
            // Two pixels to a byte, 16 bytes to a row, the even column in the high half: row 2,
            // column 5 is the low half of byte 2 * 16 + 2 = 34.
            const uint8_t byte = picture[row * 16 + col / 2];
            const uint8_t index = col % 2 == 0 ? byte >> 4 : byte & 0x0F;
            const uint16_t colour = fe_GetColorvalue(index);
            // The frame buffer holds its rows from the bottom up, 240 pixels each. The picture's
            // top row, 38 down the screen, is therefore buffer row 319 - 38 = 281, and its first
            // pixel is 281 * 240 + 194 = 67634.
            differing += screen.pixels[static_cast<size_t>((319 - (38 + row)) * 240 + 194 + col)] != colour;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(TideWindowTest, TheSunOfThePolarDayAndNightIsShownBad)
{
    // Near the two solstices the sun does not set or does not rise at this station, so neither of
    // its times exists. Field 0, the cursor's time, does not depend on the sun and stays good.
    for (double date : {150625.0, 151225.0}) {
        db->gpsDate = date;
        ASSERT_NO_FATAL_FAILURE(OpenTide(kFixturePolar));
        EXPECT_TRUE(Bad(&TideWD, 11)) << date;
        EXPECT_TRUE(Bad(&TideWD, 12)) << date;
        EXPECT_FALSE(Bad(&TideWD, 0)) << date;
        ASSERT_EQ(tca_ProcessLeaveTideCurrentEvent(db), KTX_SUCCESS);
    }
}

TEST_F(TideWindowTest, AStationWithoutDataOpensNoWindowAndDamageHaltsNothing)
{
    // No tide data: warning 37, PLAN stays.
    ASSERT_NO_FATAL_FAILURE(OpenTide(kFixtureNoData));
    EXPECT_TRUE(Raised(37));
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
    EXPECT_FALSE(Shown(TideWD));
    EXPECT_EQ(TideCurrentIsOpened, 0);
    // A port of the other kind: the current window of a tide site.
    NoWarnings();
    ASSERT_NO_FATAL_FAILURE(OpenCurrent(kFixtureSemidiurnal));
    EXPECT_TRUE(Raised(37));
    EXPECT_FALSE(Shown(CurrentWD));
    // A damaged record (151 pairs): its header gives the station's clock, so
    // the window opens, on a day without a curve: the fields bad, the scales
    // empty, no cursor, warning 37.
    NoWarnings();
    ASSERT_NO_FATAL_FAILURE(OpenTide(kFixtureDamaged));
    EXPECT_TRUE(Raised(37));
    EXPECT_TRUE(Shown(TideWD));
    EXPECT_EQ(TideGraph.cursorShown, 0);
    EXPECT_EQ(TideGraph.nowShown, 0);
    for (int32_t field : {0, 1, 2, 3, 6, 7}) {
        EXPECT_TRUE(Bad(&TideWD, field)) << field;
    }
    // The date comes from the station's setting and not from the tide record, so it is shown all
    // the same.
    EXPECT_FALSE(Bad(&TideWD, 10));
    // Its keys go on working.
    ASSERT_NO_FATAL_FAILURE(Key(kUpKey));
    // There is no cursor to move here; the key has to pass without failing.
    ASSERT_NO_FATAL_FAILURE(Key(kRightKey));
    EXPECT_EQ(tca_STATION_GetDate(), 160625);
}

} // namespace

namespace {

// The station under the plan cursor, spotted and selected with ENTER, as the
// user opens the window.
TEST_F(TideWindowTest, EnterOnASpottedCurrentStationOpensItsWindow)
{
    // Both lists are emptied so that the one station entered below is all there is to spot.
    feTideInfoList = FeTideInfoList{};
    feCurrInfoList = FeCurrInfoList{};
    int32_t* station = feCurrInfoList.stations[feCurrInfoList.count++];
    station[0] = kFixtureReversing;
    // Elements 6 and 7 are the station's position in pixels. The cursor is put at 55, 55, five
    // pixels off on each axis, so the spotting works by nearness and not by an exact hit.
    station[6] = 50, station[7] = 50;
    db->chartRange = 16.0;
    db->portData = 2;
    db->chartMode = 2;
    db->routeEditPhase = db->previousRouteEditPhase = 1;
    db->spotSearchKind = 1;
    // Starts with the other kind, so the check after the search proves that the search itself set
    // the current station.
    tca_STATION_SetSiteQual(TCA_TIDE_STATION);
    ASSERT_NO_FATAL_FAILURE(CursorAt(55, 55));
    db->cursor.pixelX = db->cursor.pixelY = 55;
    ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
    ASSERT_EQ(db->spotSearchKind, 9);
    EXPECT_EQ(tca_STATION_GetSiteQual(), TCA_CURRENT_STATION);
    EXPECT_EQ(tca_STATION_GetSiteCode(), kFixtureReversing);
    // No station is passed here: ENTER opens the window of the one the search left selected.
    ASSERT_NO_FATAL_FAILURE(Key(kEnterKey));
    EXPECT_EQ(db->status, FE_ST_DIALOG);
    EXPECT_EQ(db->optEvent.dialogId, 42);
    EXPECT_TRUE(Shown(CurrentWD));
    EXPECT_EQ(LangCode(&CurrentWD, 5), 292);
}

} // namespace
