// The back-end data handlers: answers of the navigation engine, built as the
// front end receives them, and the record they leave.
#include "frontend/core/fe_bedata.h"
#include "frontend/core/tests/answer_fixture.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_task.h"

#include "backend/ne_messages.h"
#include "platform/nv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using answer_fixture::Answer;
using answer_fixture::Ship;


// The handlers are called directly on a record and a settings page owned by the fixture. What they
// remember between answers, such as the previous altitude or an expired magnetic model, lies
// outside the record and has to be reset separately.
class BackEndData : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The record refers to the fixture's page, so a pc_SetInt on settings in a test takes
        // effect at the next answer.
        fe_SetConstPageDefaults(settings);
        db.settings = settings;
        db.status = FE_ST_NAV;
        db.fixStatus = FE_FIX_OK;
        db.inputStatus = FE_INPUT_PRESENT;
        // -1.0 is what the usual navigation handler stores when a time to go has gone away, so the
        // record starts as one without a time to go.
        db.navData.timeToGo.value = -1.0;
        fe_InitBackEndDataState();
    }

    // The event is set to -1 first, so that one left by an earlier answer cannot pass for the
    // result of this one. The status returned is the handler's own.
    KtxStatus Handle(KtxStatus (*handler)(const uint8_t*, FrontEndDBase*, int32_t*), const Answer& answer)
    {
        event = -1;
        return handler(answer.bytes(), &db, &event);
    }
    // The status returned tells how the magnetic variation came out, not whether position or speed
    // were taken. An answer with neither a variation nor a 3D altitude gives
    // FE_VARIATION_NO_3D_ALTITUDE even when its other values are stored.
    KtxStatus Fix(const Ship& ship) { return Handle(fe_FixDataManagement, ship.answer()); }
    // A 3D fix of the dilutions given, as the signal-quality answers leave it.
    void Quality(char fixMode, char quality, double hdop, double pdop, double vdop = 2.0)
    {
        db.fixMode = fixMode;
        db.gpsQuality = quality;
        db.hdop = hdop;
        db.pdop = pdop;
        db.vdop = vdop;
    }
    // The date is packed as day, month, year in decimal digits: 10712.0 is 1 July 2012.
    void Date(double date)
    {
        db.gpsDate = date;
        db.gpsDateValid = 1;
    }

    uint8_t settings[PCONST_MAX_SIZE] = {};
    FrontEndDBase db{};
    int32_t event = -1;
};

TEST(Filter, KindsByTheirRules)
{
    struct Case {
        double value, previous, factor;
        int32_t kind;
        double expected;
    };
    // With a factor the step is divided by 1.5 times the factor: from 350 to 10 the step is 20 and
    // factor 2 leaves 20/3, while factor 1 leaves 10/1.5 of a step of 10. For kind 3 a rise is cut
    // to 1.0 before the division, so 5 to 8 gives 5 + 1/3, but a fall of 3 gives 5 - 3/3 = 4.
    const Case cases[] = {
        {7.5, 3.0, 2.0, 1, 7.5},                 // unfiltered
        {370.0, 0.0, 0.0, 2, 10.0},              // angles wrap, no factor
        {-30.0, 0.0, 0.0, 2, 330.0},
        {10.0, 350.0, 2.0, 2, 350.0 + 20.0 / 3.0},   // across north, the short way
        {350.0, 10.0, 2.0, 2, 10.0 - 20.0 / 3.0},
        {5.0, 355.0, 1.0, 2, 355.0 + 10.0 / 1.5 - 360.0},  // wraps past 360
        {8.0, 5.0, 0.0, 3, 6.0},                 // a rise is held to 1.0
        {8.0, 5.0, 2.0, 3, 5.0 + 1.0 / 3.0},
        {2.0, 5.0, 0.0, 3, 2.0},                 // a fall is not
        {2.0, 5.0, 2.0, 3, 4.0},
        {8.0, 5.0, 2.0, 4, 0.0},                 // no such kind
        {8.0, 5.0, 2.0, 0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(fe_Filter(c.value, c.previous, c.factor, c.kind), c.expected, 1e-9)
            << c.value << " after " << c.previous << " kind " << c.kind;
    }
}

// The precision flag decides whether a low speed is believed: a speed above
// 1.0 and up to 2.0 without it is stored as 1.0.
TEST_F(BackEndData, LowSpeedWithoutPrecisionIsStoredAsOneKnot)
{
    struct Case {
        char fixMode, quality;
        double hdop, pdop, speed, stored;
    };
    // In the 2D rows the PDOP is 9.0, and in the first two 3D rows the HDOP is, so a check against
    // the wrong dilution would change the stored speed. A 3D fix at 1.5 kn has the second limit,
    // 3.5: a PDOP of 3.4 passes and 3.6 does not.
    const Case cases[] = {
        {'2', '1', 2.4, 9.0, 1.5, 1.5},    // within the first HDOP limit
        {'2', '1', 2.6, 9.0, 1.3, 1.0},    // above it, too slow for the second
        {'2', '1', 2.6, 9.0, 1.5, 1.5},    // from 1.4 kn the second limit, 3.0, applies
        {'2', '1', 3.1, 9.0, 1.5, 1.0},
        {'2', '1', 1.01, 9.0, 1.5, 1.0},   // a dilution of 1.01 or less is not believed
        {'2', '1', 1.02, 9.0, 1.5, 1.5},
        {'2', '0', 2.0, 9.0, 1.5, 1.0},    // qualities 0, 6, 7 and 8 are not believed
        {'2', '6', 2.0, 9.0, 1.5, 1.0},
        {'2', '8', 2.0, 9.0, 1.5, 1.0},
        {'2', '2', 2.0, 9.0, 1.5, 1.5},
        {'3', '1', 9.0, 3.4, 1.5, 1.5},    // 3D: the PDOP against 3.0, 3.5, 4.2, 6.5
        {'3', '1', 9.0, 3.6, 1.5, 1.0},
        {'3', '1', 1.0, 3.0, 1.2, 1.2},
        {'1', '1', 1.5, 1.5, 1.5, 1.0},    // no fix dimension
        {'2', '0', 2.0, 9.0, 2.0, 1.0},    // 2.0 is still a low speed
        {'2', '0', 2.0, 9.0, 2.1, 2.1},    // above it or at 1.0 the speed stands
        {'2', '0', 2.0, 9.0, 1.0, 1.0},
        {'2', '0', 2.0, 9.0, 0.6, 0.6},
    };
    for (const Case& c : cases) {
        // The first speed after a start is not filtered. Starting anew for each row keeps the
        // speed of the row before out of the result.
        fe_InitBackEndDataState();
        Quality(c.fixMode, c.quality, c.hdop, c.pdop);
        // Members of Ship that are not named stay NAN and are sent without their valid word. The
        // status comes from the missing variation and altitude, and the speed is stored all the
        // same.
        ASSERT_EQ(Fix({.speed = c.speed}), FE_VARIATION_NO_3D_ALTITUDE);
        EXPECT_DOUBLE_EQ(db.speedOverGround, c.stored)
            << c.fixMode << " " << c.quality << " HDOP " << c.hdop << " PDOP " << c.pdop << " at " << c.speed;
        EXPECT_EQ(db.speedValid, 1);
        EXPECT_EQ(db.speedChanged, 1);
        EXPECT_EQ(event, EV_BACKEND_DATA);
    }
}

TEST_F(BackEndData, SpeedAndCourseFilteredAfterTheFirstBySettings)
{
    // A filter needs both its switch and its factor. Speed uses the kind that limits a rise,
    // course the one that goes the short way round.
    pc_SetInt(settings, PC_SPEED_FILTER, PCONST_ON);
    pc_SetInt(settings, PC_SPEED_FILTER_FACTOR, 2);
    pc_SetInt(settings, PC_COURSE_FILTER, PCONST_ON);
    pc_SetInt(settings, PC_COURSE_FILTER_FACTOR, 2);
    Quality('3', '1', 1.5, 2.0);
    Fix({.course = 350.0, .speed = 5.0});
    EXPECT_DOUBLE_EQ(db.speedOverGround, 5.0) << "the first speed after start-up is not filtered";
    EXPECT_DOUBLE_EQ(db.courseOverGround, 350.0);
    // The speed rises by 3, is held to 1.0 and divided by 3, giving 5.33. The course turns 20
    // degrees across north, and a third of that gives 356.67.
    Fix({.course = 10.0, .speed = 8.0});
    EXPECT_DOUBLE_EQ(db.speedOverGround, 5.0 + 1.0 / 3.0);
    EXPECT_NEAR(db.courseOverGround, 350.0 + 20.0 / 3.0, 1e-9);

    // With the filters switched off the values pass as they come.
    pc_SetInt(settings, PC_SPEED_FILTER, PCONST_OFF);
    pc_SetInt(settings, PC_COURSE_FILTER, PCONST_OFF);
    Fix({.course = 10.0, .speed = 8.0});
    EXPECT_DOUBLE_EQ(db.speedOverGround, 8.0);
    EXPECT_DOUBLE_EQ(db.courseOverGround, 10.0);
}

TEST_F(BackEndData, LatitudeHeldInItsBandAndTheShipPlacedThere)
{
    struct Case {
        double latitude, stored;
    };
    // One latitude lies above the band, one below it and one inside. The limits are not symmetric:
    // 74.7 in the north, -59.7 in the south.
    for (const Case& c : {Case{80.0, 74.7}, Case{-70.0, -59.7}, Case{45.5, 45.5}}) {
        ASSERT_EQ(Fix({.latitude = c.latitude, .longitude = 7.25}), FE_VARIATION_NO_3D_ALTITUDE);
        EXPECT_DOUBLE_EQ(db.latitude, c.stored) << c.latitude;
        NvMeterPos expected = {};
        const NvGeoPos geo = {c.stored, 7.25};
        // The metres are computed from the limited latitude, not from the one received. Converting
        // before limiting would put the ship's x and y at a place that does not match its stored
        // degrees.
        ASSERT_EQ(nv_DegrToMeter(&geo, &expected), KTX_SUCCESS);
        EXPECT_EQ(db.ship.latitude, c.stored);
        EXPECT_EQ(db.ship.longitude, 7.25);
        EXPECT_EQ(db.ship.x, expected.x);
        EXPECT_EQ(db.ship.y, expected.y);
        EXPECT_EQ(pc_GetInt(settings, PC_STARTUP_X), expected.x) << "the start-up position follows the ship";
        EXPECT_EQ(pc_GetInt(settings, PC_STARTUP_Y), expected.y);
        EXPECT_EQ(db.positionChanged, 1);
        EXPECT_EQ(event, EV_BACKEND_DATA);
    }
}

TEST_F(BackEndData, PositionConfirmsAReportedFix)
{
    struct Case {
        int32_t before;
        bool longitude;
        int32_t after, recheck;
    };
    // A regained fix becomes a full one, a bad fix becomes one without time, and both ask for a
    // recheck. A position does not lift FE_FIX_NONE, and a status that is already good stays
    // without a new recheck.
    const Case cases[] = {{FE_FIX_REGAINED, true, FE_FIX_OK, 1},
                          {FE_FIX_BAD, true, FE_FIX_OK_NO_TIME, 1},
                          {FE_FIX_REGAINED, false, FE_FIX_REGAINED, 0},  // needs both halves
                          {FE_FIX_NONE, true, FE_FIX_NONE, 0},
                          {FE_FIX_OK_NO_TIME, true, FE_FIX_OK_NO_TIME, 0}};
    for (const Case& c : cases) {
        db.fixStatus = c.before;
        // The recheck request is a mark that stays in the record, so it is cleared for each row.
        // Otherwise the rows expecting 0 would see the 1 of an earlier row.
        db.gpsRecheck = 0;
        Ship ship{.latitude = 45.0};
        if (c.longitude) {
            ship.longitude = 7.0;
        }
        Fix(ship);
        EXPECT_EQ(db.fixStatus, c.after) << c.before << (c.longitude ? " with" : " without") << " longitude";
        EXPECT_EQ(db.gpsRecheck, c.recheck) << c.before;
    }
}

// Values marked not valid leave the record as it was, their valid words too.
TEST_F(BackEndData, InvalidValuesNeverOverwrite)
{
    Quality('3', '1', 1.5, 2.0, 2.0);
    // The record is first filled with valid values that differ from those sent next, so an
    // overwrite would show. The status is KTX_SUCCESS because the receiver's own variation makes
    // the model unnecessary.
    ASSERT_EQ(Fix({.latitude = 45.0, .longitude = 7.0, .course = 90.0, .speed = 4.0, .variation = 2.5}),
              KTX_SUCCESS);
    // The change marks are cleared so that a mark found later can only come from the answer
    // without valid words.
    db.positionChanged = db.speedChanged = db.courseChanged = 0;
    const FrontEndDBase before = db;
    Answer nothing(NE_KIND_SHIP);
    // The values are in the message but no valid word is set, so the handler has to go by the
    // words and not by the numbers being there.
    nothing.set(NE_SHIP_LATITUDE, 10.0).set(NE_SHIP_LONGITUDE, 20.0).set(NE_SHIP_COG, 30.0).set(NE_SHIP_SOG, 40.0);
    nothing.set(NE_SHIP_VARIATION, 5.0);
    Handle(fe_FixDataManagement, nothing);
    EXPECT_EQ(event, EV_NONE);
    EXPECT_EQ(db.latitude, 45.0);
    EXPECT_EQ(db.longitude, 7.0);
    EXPECT_EQ(db.courseOverGround, 90.0);
    EXPECT_EQ(db.speedOverGround, 4.0);
    EXPECT_EQ(db.positionChanged + db.speedChanged + db.courseChanged, 0);
    EXPECT_EQ(db.speedValid, 1);
    EXPECT_EQ(db.magVariation.value, 2.5);
    // The variation is the exception among the valid words: without one from the receiver the
    // model is tried, and its failure clears the word while the old 2.5 stays as the value.
    EXPECT_EQ(db.magVariation.valid, 0) << "the model gives none without a 3D altitude";

    Answer quality(NE_KIND_SIGNAL);
    quality.set<int32_t>(NE_SIGNAL_USED, 9).set(NE_SIGNAL_HDOP, 7.0).set(NE_SIGNAL_PDOP, 7.0);
    quality.set(NE_SIGNAL_VDOP, 7.0).set(NE_SIGNAL_GGA_QUALITY, '0').set(NE_SIGNAL_FIX_MODE, '1');
    Handle(fe_SignalQualDataManagement, quality);
    EXPECT_EQ(event, EV_NONE);
    EXPECT_EQ(db.hdop, before.hdop);
    EXPECT_EQ(db.fixMode, '3');
    EXPECT_EQ(db.gpsQuality, '1');
    EXPECT_EQ(db.satellitesUsedValid, 0);

    Answer special(NE_KIND_SPECIAL_NAV);
    special.set(NE_SPECIAL_CMG, 1.0).set(NE_SPECIAL_WCV, 2.0);
    Handle(fe_SpecialNavDataManagement, special);
    EXPECT_EQ(event, EV_NONE);
    EXPECT_EQ(db.navData.courseMadeGood.valid, 0);
    EXPECT_EQ(db.navData.closingVelocity.value, 0.0);
}

TEST_F(BackEndData, SignalQualityTakesEachValueByItsOwnWord)
{
    Answer answer(NE_KIND_SIGNAL);
    answer.set<int32_t>(NE_SIGNAL_USED, 7).set(NE_SIGNAL_HDOP, 1.2).set(NE_SIGNAL_PDOP, 2.3).set(NE_SIGNAL_VDOP, 3.4);
    answer.set(NE_SIGNAL_GGA_QUALITY, '2').set(NE_SIGNAL_RMC_STATUS, 'A').set(NE_SIGNAL_FIX_MODE, '3');
    // Kind 1's doubles lie at data offsets 4, 12 and 20: not 8-aligned.
    for (int i : {0, 1, 3, 4, 6, 8}) {
        answer.valid(NE_SIGNAL_VALID + 4 * i);
    }
    Handle(fe_SignalQualDataManagement, answer);
    EXPECT_EQ(event, EV_BACKEND_DATA);
    EXPECT_EQ(db.satellitesUsed, 7);
    EXPECT_EQ(db.hdop, 1.2);
    EXPECT_EQ(db.pdopValid, 0) << "its word was 0";
    EXPECT_EQ(db.vdop, 3.4);
    EXPECT_EQ(db.gpsQuality, '2');
    EXPECT_EQ(db.fixMode, '3');
    EXPECT_EQ(db.newFixQuality, 1);
    EXPECT_EQ(db.newFixDimension, 1);
}

// Two altitudes 2 s apart 10 m apart at 10 kn: 18 km/h upwards, about
// 9.72 kn, so that the speed becomes about 13.9 kn.
TEST_F(BackEndData, VerticalSpeedAddsToTheGroundSpeed)
{
    struct Case {
        double firstTime, secondTime;
        double hdop, vdop;
        double speed;
    };
    // 10 m in 2 s is 5 m/s or 18 km/h, and divided by 1.85227 gives 9.72 kn, joined with 10 kn at
    // a right angle. Over 4 s the climb is half of that, 4.86 kn, for about 11.1 kn. The times are
    // subtracted in packed form, so 12:00:59 to 12:01:00 counts as 41, and a difference of 0, 5 or
    // 41 adds nothing.
    const Case cases[] = {
        {120000.0, 120002.0, 1.5, 2.0, std::hypot(18.0 / 1.8522700032, 10.0)},  // about 13.9
        {120059.0, 120100.0, 1.5, 2.0, 10.0},  // packed times 41 apart: no step
        {120000.0, 120004.0, 1.5, 2.0, std::sqrt(100.0 + std::pow(5.0 * 3.6 / 1.8522700032 / 2.0, 2))},
        {120000.0, 120005.0, 1.5, 2.0, 10.0},
        {120000.0, 120000.0, 1.5, 2.0, 10.0},
        {120000.0, 120002.0, 1.01, 2.0, 10.0},  // the HDOP must lie above 1.01
        {120000.0, 120002.0, 4.1, 2.0, 10.0},
    };
    for (const Case& c : cases) {
        // The handler remembers the last altitude and its time. Without the restart the 100 m of a
        // row would be paired with the 110 m of the row before.
        fe_InitBackEndDataState();
        Quality('3', '1', c.hdop, 2.0, c.vdop);
        // The altitude answers carry no speed, so the ground speed is put into the record by hand
        // and the vertical part is added to it.
        db.speedOverGround = 10.0;
        db.gpsTime = c.firstTime;
        Fix({.altitude = 100.0});
        EXPECT_EQ(db.altitude, 100.0);
        EXPECT_EQ(db.altitudeValid, 1);
        db.gpsTime = c.secondTime;
        Fix({.altitude = 110.0});
        EXPECT_NEAR(db.speedOverGround, c.speed, 1e-3) << c.firstTime << " to " << c.secondTime << " HDOP " << c.hdop;
        EXPECT_EQ(db.altitude, 110.0);
        EXPECT_EQ(event, EV_BACKEND_DATA);
    }
}

TEST_F(BackEndData, AltitudeOnlyFromAPreciseThreeDimensionalFix)
{
    struct Case {
        char fixMode;
        double vdop;
        int32_t taken;
    };
    // A VDOP of 3.8 still passes and 3.81 does not, while 1.01 is refused as too good to be
    // believed. A 2D fix gives no altitude whatever its VDOP.
    const Case cases[] = {{'3', 3.8, 1}, {'3', 3.81, 0}, {'3', 1.01, 0}, {'2', 2.0, 0}};
    for (const Case& c : cases) {
        // A known valid altitude is put back for each row. It shows that a refused altitude clears
        // the valid word but leaves the old 50.0 as the value, so readers have to look at the
        // word.
        db.altitude = 50.0;
        db.altitudeValid = 1;
        Quality(c.fixMode, '1', 1.5, 2.0, c.vdop);
        Fix({.altitude = -12.0});
        EXPECT_EQ(db.altitudeValid, c.taken) << c.fixMode << " VDOP " << c.vdop;
        EXPECT_EQ(db.altitude, c.taken ? -12.0 : 50.0);
    }
}

// The variation from the magnetic model when the receiver gives none: its
// published values for 2010.0 and 2012.5 at 0 N 120 E on the ellipsoid.
TEST_F(BackEndData, MagneticModelGivesTheVariation)
{
    Quality('3', '1', 1.5, 2.0, 2.0);
    struct Case {
        double date;
        double variation;
    };
    for (const Case& c : {Case{10110.0, 0.97}, Case{10712.0, 0.88}}) {  // 1 January 2010, 1 July 2012 (2012.5)
        Date(c.date);
        EXPECT_EQ(Fix({.latitude = 0.0, .longitude = 120.0, .altitude = 0.0}), KTX_SUCCESS);
        // The published values have two decimals, hence the tolerance of 0.01.
        EXPECT_NEAR(db.magVariation.value, c.variation, 0.01) << c.date;
        EXPECT_EQ(db.magVariation.valid, 1);
    }
    // A variation of the receiver comes first.
    EXPECT_EQ(Fix({.variation = -3.5, .altitude = 0.0}), KTX_SUCCESS);
    EXPECT_EQ(db.magVariation.value, -3.5);
}

TEST_F(BackEndData, MagneticModelNeedsFixDateAndThreeDimensionalAltitude)
{
    struct Case {
        int32_t fixStatus;
        char fixMode;
        bool altitude, dated;
        double date;
        KtxStatus result;
    };
    // Each failing row lacks a single condition and expects the code for it, so the rows also tell
    // the causes apart. The last two pin the calendar check, which knows leap years, and a date of
    // 2009, before the model begins.
    const Case cases[] = {
        {FE_FIX_NONE, '3', true, true, 10712.0, FE_VARIATION_NO_FIX},
        {FE_FIX_OK, '2', true, true, 10712.0, FE_VARIATION_NO_3D_ALTITUDE},
        {FE_FIX_OK, '3', false, true, 10712.0, FE_VARIATION_NO_3D_ALTITUDE},
        {FE_FIX_OK, '3', true, false, 10712.0, FE_VARIATION_NO_DATE},
        {FE_FIX_OK, '3', true, true, 321312.0, FE_VARIATION_NO_DATE},  // month 13
        {FE_FIX_OK, '3', true, true, 300212.0, FE_VARIATION_NO_DATE},  // 30 February
        {FE_FIX_OK, '3', true, true, 290212.0, KTX_SUCCESS},           // 2012 is a leap year
        {FE_FIX_OK, '3', true, true, 10109.0, WMM_BEFORE_EPOCH},
    };
    for (const Case& c : cases) {
        fe_InitBackEndDataState();
        // Starting from a valid variation shows whether a failure withdraws it. With 0 there from
        // the start a forgotten reset would pass unnoticed.
        db.magVariation = {4.0, 1};
        db.fixStatus = c.fixStatus;
        Quality(c.fixMode, '1', 1.5, 2.0);
        db.gpsDate = c.date;
        db.gpsDateValid = c.dated ? 1 : 0;
        Ship ship{.latitude = 0.0, .longitude = 120.0};
        if (c.altitude) {
            ship.altitude = 0.0;
        }
        EXPECT_EQ(Fix(ship), c.result) << c.fixStatus << " " << c.fixMode << " " << c.date;
        EXPECT_EQ(db.magVariation.valid, c.result == KTX_SUCCESS ? 1 : 0) << c.date;
        // Without a fix the value is set to 0.0 as well, not just marked invalid. The other
        // failures are checked for the valid word alone.
        if (c.fixStatus == FE_FIX_NONE) {
            EXPECT_EQ(db.magVariation.value, 0.0);
        }
    }
}

// Once the model reports its end, it is not asked again.
TEST_F(BackEndData, ExpiredMagneticModelIsNotUsedAgain)
{
    Quality('3', '1', 1.5, 2.0);
    Date(10716.0);
    // 1 July 2016 lies past the end of the model. The code is returned this once, and the handler
    // remembers the expiry outside the record.
    EXPECT_EQ(Fix({.latitude = 0.0, .longitude = 120.0, .altitude = 0.0}), WMM_EXPIRED);
    EXPECT_EQ(db.magVariation.valid, 0);
    Date(10712.0);
    // KTX_SUCCESS does not promise a variation here: the model is skipped although the date is now
    // within its range, and the valid word stays 0. Callers have to read the word and not the
    // status.
    EXPECT_EQ(Fix({.latitude = 0.0, .longitude = 120.0, .altitude = 0.0}), KTX_SUCCESS);
    EXPECT_EQ(db.magVariation.valid, 0);
    fe_InitBackEndDataState();
    EXPECT_EQ(Fix({.latitude = 0.0, .longitude = 120.0, .altitude = 0.0}), KTX_SUCCESS);
    EXPECT_EQ(db.magVariation.valid, 1) << "after a restart";
}

TEST_F(BackEndData, SatellitesCollectedUntilTheLastInView)
{
    // Each value is made from the ordinal, so a mixed-up field or entry shows: satellite 4 has PRN
    // 14 and SNR 44, which is why the SNR is checked as the PRN plus 30.
    auto satellite = [](int32_t ordinal, int32_t inView, bool valid) {
        Answer a(NE_KIND_SATELLITE);
        a.set<int32_t>(NE_SAT_ORDINAL, ordinal).set<int32_t>(NE_SAT_IN_VIEW, inView);
        a.set<int32_t>(NE_SAT_PRN, 10 + ordinal).set<int32_t>(NE_SAT_ELEVATION, 20 + ordinal);
        a.set<int32_t>(NE_SAT_AZIMUTH, 30 + ordinal).set<int32_t>(NE_SAT_SNR, 40 + ordinal);
        a.set<int32_t>(NE_SAT_USED, ordinal % 2);
        // The first two words are set in each answer, so that the collection can go on; the other
        // five are missing for a satellite without data.
        for (int i = 0; i < 7; ++i) {
            if (i < 2 || valid) {
                a.valid(NE_SAT_VALID + 4 * i);
            }
        }
        return a;
    };
    // List 1 is the one shown and list 0 the one being collected. Three entries are put into the
    // shown list to notice if it is touched too early.
    db.satellites[1].complete = 1;
    db.satellites[1].entries = 3;
    // A collection broken off: ordinal 1 starts again.
    Handle(fe_SatellitesDataManagement, satellite(1, 5, true));
    Handle(fe_SatellitesDataManagement, satellite(2, 5, true));
    for (int32_t ordinal = 1; ordinal <= 4; ++ordinal) {
        Handle(fe_SatellitesDataManagement, satellite(ordinal, 5, ordinal != 3));
        EXPECT_EQ(event, EV_NONE) << ordinal;
        EXPECT_EQ(db.satellites[1].entries, 3) << "the shown list waits for the whole collection";
    }
    // The ordinal has reached the number in view, 5, so the collected list becomes the shown one
    // and the event is raised. The count comes from the ordinal, not from the entries, as just
    // four were stored.
    Handle(fe_SatellitesDataManagement, satellite(5, 5, true));
    EXPECT_EQ(event, EV_BACKEND_DATA);
    const FeSatelliteList& shown = db.satellites[1];
    EXPECT_EQ(shown.complete, 1);
    ASSERT_EQ(shown.entries, 4) << "the satellite without data is left out";
    const int32_t prns[] = {11, 12, 14, 15};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shown.satellites[i].prn, prns[i]);
        EXPECT_EQ(shown.satellites[i].snr, prns[i] + 30);
    }
    // The collecting list is left empty for the next round.
    EXPECT_EQ(db.satellites[0].complete, 0);
    EXPECT_EQ(db.satellites[0].entries, 0);
}

TEST_F(BackEndData, WaterSensorsWithoutDataReadAsNone)
{
    Answer none(NE_KIND_WATER);
    // Both readings are present but not marked valid, so they must not show through.
    none.set(NE_WATER_TEMPERATURE, 12.5).set(NE_WATER_DEPTH_TRANSDUCER, 33.0);
    EXPECT_EQ(Handle(fe_SensorDataManagement, none), KTX_SUCCESS);
    EXPECT_EQ(event, EV_BACKEND_DATA);
    // A missing reading is stored as a fixed value with its valid word set: 200.0 for the
    // temperature and -1.0 for the depth. Readers have to compare with these values, as the word
    // does not tell the difference.
    EXPECT_EQ(db.waterTemperature.value, 200.0);
    EXPECT_EQ(db.waterTemperature.valid, 1);
    EXPECT_EQ(db.depth.value, -1.0);
    EXPECT_EQ(db.depth.valid, 1);
    none.valid(NE_WATER_VALID).valid(NE_WATER_VALID + 4);
    Handle(fe_SensorDataManagement, none);
    EXPECT_EQ(db.waterTemperature.value, 12.5);
    EXPECT_EQ(db.depth.value, 33.0);
}

TEST_F(BackEndData, TimeTakesTheDateBytesUnsignedAndFallsBackToTheFixTime)
{
    Answer answer(NE_KIND_TIME);
    // 200 does not fit a signed byte and would be read as -56. Taken unsigned it packs to 200 *
    // 10000 + 7 * 100 + 12 = 2000712.
    answer.set<uint8_t>(NE_TIME_DATE, 200).set<uint8_t>(NE_TIME_DATE + 1, 7).set<uint8_t>(NE_TIME_DATE + 2, 12);
    answer.time(NE_TIME_UTC, 9, 8, 7).time(NE_TIME_FIX, 13, 14, 15);
    answer.valid(NE_TIME_VALID).valid(NE_TIME_VALID + 8);
    Handle(fe_TimeDataManagement, answer);
    EXPECT_EQ(event, EV_BACKEND_DATA);
    EXPECT_EQ(db.gpsDate, 2000712.0) << "day 200";
    EXPECT_EQ(db.gpsDateValid, 1);
    EXPECT_EQ(db.dateReceived, 1);
    EXPECT_EQ(db.gpsTime, 131415.0) << "the fix time, as the UTC time has none";
    EXPECT_EQ(db.gpsTimeValid, 1);
    EXPECT_EQ(db.tripChanged, 1) << "a new time for the status processors";
    // With its own word set the UTC time takes precedence over the fix time, which is still valid
    // in the same answer: 9:08:07 becomes 90807.
    answer.valid(NE_TIME_VALID + 4);
    Handle(fe_TimeDataManagement, answer);
    EXPECT_EQ(db.gpsTime, 90807.0);
    db.tripChanged = 0;
    Handle(fe_TimeDataManagement, Answer(NE_KIND_TIME));
    EXPECT_EQ(event, EV_NONE);
    EXPECT_EQ(db.gpsTime, 90807.0);
    EXPECT_EQ(db.tripChanged, 0) << "no time, no new time";
}

// The system clock is set once from the first complete date and time after
// it was asked for; the PC build only reports it.
class SystemClock : public BackEndData {
protected:
    void SetUp() override
    {
        BackEndData::SetUp();
        // The text of the variable is copied before setenv, which may make the pointer from getenv
        // invalid. hadZone_ keeps an unset variable apart from an empty one, which need different
        // handling on the way back.
        const char* zone = std::getenv("TZ");
        savedZone_ = zone ? zone : "";
        hadZone_ = zone != nullptr;
        // A fixed zone keeps the expected clock lines the same on every machine; tzset makes the C
        // library take up the change.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // The zone belongs to the whole process, so it is put back for the tests that follow, and
    // removed again if there was none.
    void TearDown() override
    {
        if (hadZone_) {
            setenv("TZ", savedZone_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // The clock lines reported while the answers are handled.
    std::string Run(const std::vector<Answer>& answers)
    {
        ::testing::internal::CaptureStderr();
        for (const Answer& a : answers) {
            Handle(fe_TimeDataManagement, a);
        }
        // This ends the capture and returns all that was written to stderr meanwhile, so a second
        // clock line or other output would make the comparison fail.
        return ::testing::internal::GetCapturedStderr();
    }
    // The bytes of date and time are written in each case, and the two flags decide about their
    // valid words alone. An answer with a date alone therefore still holds a readable time that
    // must be ignored.
    static Answer Time(bool date, bool time, int32_t hours = 12)
    {
        Answer a(NE_KIND_TIME);
        a.set<uint8_t>(NE_TIME_DATE, 1).set<uint8_t>(NE_TIME_DATE + 1, 7).set<uint8_t>(NE_TIME_DATE + 2, 12);
        a.time(NE_TIME_UTC, hours, 0, 0);
        if (date) {
            a.valid(NE_TIME_VALID);
        }
        if (time) {
            a.valid(NE_TIME_VALID + 4);
        }
        return a;
    }

private:
    std::string savedZone_;
    bool hadZone_ = false;
};

TEST_F(SystemClock, SetOnceFromTheFirstCompleteDateAndTime)
{
    EXPECT_EQ(Run({Time(true, true)}), "") << "not asked for";
    fe_InitBackEndDataState();
    fe_SetSystemDateTimeFlag(1);
    EXPECT_EQ(Run({Time(true, false)}), "") << "a date alone";
    // The date came with the answer before and the time comes with the first one here, at 12:00.
    // Together they are complete, so the clock is set to 12:00 and the answers of 13:00 and 14:00
    // find no request left.
    EXPECT_EQ(Run({Time(false, true), Time(true, true, 13), Time(true, true, 14)}),
              "k5: the device would set its clock to 1341144000 (2012-07-01 12:00:00 UTC)\n");
    // A request lasts for one setting. The new one is met by the answer of 15:00, and the one of
    // 16:00 is silent again.
    fe_SetSystemDateTimeFlag(1);
    EXPECT_EQ(Run({Time(true, true, 15), Time(true, true, 16)}),
              "k5: the device would set its clock to 1341154800 (2012-07-01 15:00:00 UTC)\n")
        << "asked again";
}

TEST_F(SystemClock, LocalTimeReferenceAndLostInput)
{
    pc_SetInt(settings, PC_TIME_REFERENCE, PCONST_ON);
    // The offset is packed like a time, with the sign for the whole: 01:00 less 1:30 is 23:30 on
    // the day before, so the date has to step back over the end of the month.
    pc_SetDouble(settings, PC_TIME_OFFSET, -13000.0);  // -1:30:00
    fe_SetSystemDateTimeFlag(1);
    EXPECT_EQ(Run({Time(true, true, 1)}),
              "k5: the device would set its clock to 1341099000 (2012-06-30 23:30:00 UTC)\n");
    // Even a complete date and time produces no clock line while the input is lost.
    db.inputStatus = FE_INPUT_LOST;
    fe_SetSystemDateTimeFlag(1);
    EXPECT_EQ(Run({Time(true, true), Time(true, true)}), "") << "the request is used up without input";
}

TEST_F(BackEndData, UsualNavigationDataEachByItsWord)
{
    Answer answer(NE_KIND_USUAL_NAV);
    answer.set(NE_USUAL_BRG_ORIGIN, 11.0).set(NE_USUAL_RANGE, 2.5).set(NE_USUAL_BEARING, 33.0);
    answer.set(NE_USUAL_XTE, -0.25).time(NE_USUAL_TTG, 1, 2, 3);
    // The two bearings are sent without their words, so they must stay invalid while the values
    // around them are taken.
    answer.valid(NE_USUAL_VALID_RANGE).valid(NE_USUAL_VALID_XTE).valid(NE_USUAL_VALID_TTG);
    Handle(fe_UsualNavDataManagement, answer);
    EXPECT_EQ(event, EV_BACKEND_DATA);
    // The reference follows db, so the checks after the later answers see the record as it is
    // then.
    const FeNavData& nav = db.navData;
    EXPECT_EQ(nav.range.value, 2.5);
    EXPECT_EQ(nav.range.valid, 1);
    EXPECT_EQ(nav.bearing.valid, 0);
    EXPECT_EQ(nav.bearingFromOrigin.valid, 0);
    EXPECT_EQ(nav.crossTrackError.value, -0.25);
    EXPECT_EQ(nav.timeToGo.value, 10203.0);

    // A time to go that went away becomes -1.0 once, a change.
    Handle(fe_UsualNavDataManagement, Answer(NE_KIND_USUAL_NAV));
    // Losing the time to go counts as a change and raises the event, with the valid word kept at
    // 1. The range, whose word is missing too, simply keeps its 2.5.
    EXPECT_EQ(event, EV_BACKEND_DATA);
    EXPECT_EQ(nav.timeToGo.value, -1.0);
    EXPECT_EQ(nav.timeToGo.valid, 1);
    EXPECT_EQ(nav.range.value, 2.5);
    // The time to go is already -1.0, so nothing changes and no event is raised.
    Handle(fe_UsualNavDataManagement, Answer(NE_KIND_USUAL_NAV));
    EXPECT_EQ(event, EV_NONE);
}

TEST_F(BackEndData, SpecialNavigationData)
{
    Answer answer(NE_KIND_SPECIAL_NAV);
    answer.set(NE_SPECIAL_CMG, 1.0).set(NE_SPECIAL_SMG, 2.0).set(NE_SPECIAL_WCV, 3.0).time(NE_SPECIAL_ETA, 14, 5, 6);
    answer.set(NE_SPECIAL_RANGE_ARRIVAL, 5.0).set(NE_SPECIAL_HEAD_TO_STEER, 6.0).set(NE_SPECIAL_PROXIMITY, 7.0);
    // The valid words lie four bytes apart from the first to the last named here. The loop relies
    // on that order, so a word moved outside this range would leave its value unmarked.
    for (size_t v = NE_SPECIAL_VALID_CMG; v <= NE_SPECIAL_VALID_RANGE_ARRIVAL; v += 4) {
        answer.valid(v);
    }
    Handle(fe_SpecialNavDataManagement, answer);
    EXPECT_EQ(event, EV_BACKEND_DATA);
    const FeNavData& nav = db.navData;
    // Each value sent is different, so two swapped fields would show. The arrival time is packed:
    // 14:05:06 becomes 140506.
    const double values[] = {nav.courseMadeGood.value, nav.speedMadeGood.value,    nav.closingVelocity.value,
                             nav.arrivalTime.value,    nav.rangeAtArrival.value,   nav.headingToSteer.value,
                             nav.proximityDistance.value};
    const double expected[] = {1.0, 2.0, 3.0, 140506.0, 5.0, 6.0, 7.0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(values[i], expected[i]) << i;
    }
}

TEST_F(BackEndData, SensorBoardValuesAndTheCompassCourseWhenSlow)
{
    Answer answer(NE_KIND_SENSOR);
    // The board sends whole numbers in hundredths: 101325 becomes 1013.25 and a pitch of -250
    // becomes -2.5. The altitude of 1234.56 is cut to 1234, whereas the heading of 123.5 is
    // rounded up to 124.
    answer.set<int32_t>(FE_SENSOR_ALTITUDE, 123456).set(FE_SENSOR_HEADING, 123.5);
    answer.set<int32_t>(FE_SENSOR_PRESSURE, 101325).set<int32_t>(FE_SENSOR_WEATHER, 3);
    answer.set<int32_t>(FE_SENSOR_PITCH, -250).set<int32_t>(FE_SENSOR_ROLL, 75).set<int32_t>(FE_SENSOR_LOG_COUNT, 9);
    for (int i = 0; i < FE_SENSOR_VALUES; ++i) {
        answer.valid(FE_SENSOR_VALID + 4 * i);
    }
    // Without a fix the altitude is refused although its word is valid, while the other sensor
    // values are still taken.
    db.fixStatus = FE_FIX_NONE;
    db.magVariation = {2.0, 1};
    db.speedOverGround = 1.0;
    Handle(fe_SpecialSensorDataManagement, answer);
    EXPECT_EQ(event, EV_BACKEND_DATA);
    const FeSensorData& s = db.sensorData;
    EXPECT_EQ(s.altitude.valid, 0) << "no altitude without a fix";
    EXPECT_EQ(s.heading.value, 124.0);
    EXPECT_EQ(s.pressure.value, 1013.25);
    EXPECT_EQ(s.weather.value, 3.0);
    EXPECT_EQ(s.pitch.value, -2.5);
    EXPECT_EQ(s.roll.value, 0.75);
    EXPECT_EQ(s.logCount.value, 9.0);
    EXPECT_EQ(db.courseChanged, 1);
    // At 1.0 kn the compass replaces the GPS course: the rounded heading of 124 plus the variation
    // of 2 gives 126.
    EXPECT_EQ(db.courseOverGround, 126.0) << "the compass heading, turned to true";

    db.fixStatus = FE_FIX_OK;
    db.speedOverGround = 1.5;
    db.courseOverGround = 45.0;
    // The mark of the first pass is cleared, so that a course written again in this pass would be
    // noticed.
    db.courseChanged = 0;
    Handle(fe_SpecialSensorDataManagement, answer);
    EXPECT_EQ(s.altitude.value, 1234.0) << "whole metres";
    EXPECT_EQ(db.courseOverGround, 45.0) << "moving: the GPS course stands";
    EXPECT_EQ(db.courseChanged, 0);
}

TEST_F(BackEndData, BarometerLogFillsThePressureGraph)
{
    PressureGraphImage* graph = fe_GetPressureGraphImage();
    // The graph is not part of db, so the fixture does not reset it. A value of its own makes an
    // unwanted change visible.
    graph->lastIndex = 77;
    Answer answer(NE_KIND_SENSOR_LOG);
    Handle(fe_BarometerLogDataManagement, answer);
    EXPECT_EQ(event, EV_NONE);
    EXPECT_EQ(graph->lastIndex, 77) << "a log without validity changes nothing";

    answer.valid(FE_LOG_VALID);
    for (int i = 0; i < FE_LOG_SAMPLES; ++i) {
        // Sample i is 100000 + i and is stored divided by 100, so index 104 has to read 1001.04.
        // The marks are set for 0 to 40 and for 60, which leaves a gap between them.
        answer.set<int32_t>(FE_LOG_PRESSURES + 4 * i, 100000 + i);
        answer.set<uint8_t>(FE_LOG_MARKS + i, i <= 40 || i == 60 ? 1 : 0);
    }
    Handle(fe_BarometerLogDataManagement, answer);
    // The graph is filled even so: the event depends on the date or time, not on the samples.
    EXPECT_EQ(event, EV_NONE) << "neither date nor time";
    // The last index is that of the last marked sample, 60. Stopping at the first gap would give
    // 40.
    EXPECT_EQ(graph->lastIndex, 60);
    EXPECT_EQ(graph->imageStatus, 2);
    EXPECT_EQ(graph->drawnFlag, 2);
    EXPECT_DOUBLE_EQ(graph->pressures[0], 1000.0);
    EXPECT_DOUBLE_EQ(graph->pressures[104], 1001.04);
    EXPECT_EQ(graph->flags[41], 0);
    EXPECT_EQ(graph->flags[60], 1);
    EXPECT_EQ(graph->flags[105], FE_PRESSURE_NO_DATA);

    answer.set<uint8_t>(FE_LOG_DATE, 17).set<uint8_t>(FE_LOG_DATE + 1, 12).set<uint8_t>(FE_LOG_DATE + 2, 26);
    answer.time(FE_LOG_TIME, 11, 30, 0).valid(FE_LOG_VALID_DATE).valid(FE_LOG_VALID_TIME);
    Handle(fe_BarometerLogDataManagement, answer);
    EXPECT_EQ(event, EV_BACKEND_DATA);
    // The three date bytes are packed in the order in which they are stored: 17, 12, 26 becomes
    // 171226.
    EXPECT_EQ(graph->date, 171226u);
    EXPECT_EQ(graph->time, 113000u);
}

// The event coding hands the handler the message as received: type word,
// kind, then the data.
TEST_F(BackEndData, CodedAnswersReachTheirHandlers)
{
    const Answer answer = Ship{.latitude = 46.5, .longitude = 6.5, .speed = 3.0}.answer();
    // The whole message goes in here, and the coding picks the handler by its kind and passes on
    // the handler's status. The speed of 3.0 lies above the range where precision matters, so it
    // is stored unchanged without a signal quality.
    EXPECT_EQ(fe_BeDataCoding(answer.buffer(), &db, &event), FE_VARIATION_NO_3D_ALTITUDE);
    EXPECT_EQ(event, EV_BACKEND_DATA);
    EXPECT_EQ(db.latitude, 46.5);
    EXPECT_EQ(db.longitude, 6.5);
    EXPECT_EQ(db.speedOverGround, 3.0);
}

} // namespace
