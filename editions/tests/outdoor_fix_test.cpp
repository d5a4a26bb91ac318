// The fix-quality steps in both outdoor editions: the speed validity of a
// fix, the trip's flag and its fallback count, the height step and the
// track's acceptance of one fix table, each case with its ski and hiking
// result.
#include "editions/tests/outdoor_edition.h"

#include "frontend/core/fe_bedata.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/tests/answer_fixture.h"
#include "frontend/features/fe_tripdata.h"
#include "frontend/features/tests/track_fixture.h"

#include <gtest/gtest.h>

namespace {

struct FixCase {
    const char* name;
    char mode;
    double hdop, pdop, speed;
    int32_t trip[2];       // the trip's flag
    int32_t point[2];      // a point for the track (fe_GenerateTrack)
    int32_t height[2];     // a height step: the HDOP table with step 1's speed
    double kept[2];        // the speed fe_FixDataManagement keeps (a doubtful 1-2 kn fix becomes 1.0)
    int32_t counted[2];    // a trip sample counted
};

const FixCase kFixes[] = {
    {"2D, HDOP 2.6, 1.2 kn: step 2 in hiking only", '2', 2.6, 9.0, 1.2, {0, 1}, {0, 1}, {0, 1}, {1.0, 1.2}, {1, 1}},
    {"2D, HDOP 2.9, 1.2 kn: past the hiking limit", '2', 2.9, 9.0, 1.2, {0, 0}, {0, 0}, {0, 0}, {1.0, 1.0}, {1, 0}},
    {"2D, HDOP 3.0, 1.4 kn", '2', 3.0, 9.0, 1.4, {1, 0}, {1, 0}, {1, 0}, {1.4, 1.0}, {1, 0}},
    {"2D, HDOP 3.3, 2.5 kn: step 3 in hiking only", '2', 3.3, 9.0, 2.5, {0, 1}, {0, 1}, {0, 1}, {2.5, 2.5}, {0, 1}},
    {"2D, HDOP 3.9, 4.0 kn: step 4 in hiking only", '2', 3.9, 9.0, 4.0, {0, 1}, {0, 1}, {0, 1}, {4.0, 4.0}, {0, 1}},
    {"3D, PDOP 3.0 standing: step 1 at any speed", '3', 2.0, 3.0, 0.0, {1, 1}, {0, 0}, {0, 0}, {0.0, 0.0}, {1, 1}},
    {"3D, PDOP 3.0, 1.5 kn", '3', 2.0, 3.0, 1.5, {1, 1}, {1, 1}, {1, 1}, {1.5, 1.5}, {1, 1}},
    {"3D, PDOP 3.4, 1.2 kn: step 2 in hiking only", '3', 2.0, 3.4, 1.2, {0, 1}, {1, 1}, {1, 1}, {1.0, 1.2}, {1, 1}},
    {"3D, HDOP 1.5, 0.3 kn: a walker standing still", '3', 1.5, 2.0, 0.3, {1, 1}, {0, 0}, {0, 0}, {0.3, 0.3}, {1, 1}},
    {"3D, HDOP 1.5, 0.6 kn", '3', 1.5, 2.0, 0.6, {1, 1}, {0, 1}, {0, 1}, {0.6, 0.6}, {1, 1}},
    {"3D, HDOP 1.01: never believed", '3', 1.01, 2.0, 3.0, {1, 1}, {0, 0}, {1, 1}, {3.0, 3.0}, {1, 1}},
};

int E(const int32_t (&both)[2]) { return Edition(both[0], both[1]); }

class FixSteps : public TrackTest {};

TEST_F(FixSteps, OneTableOfFixesThroughEveryTest)
{
    using answer_fixture::Ship;
    pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_ON);
    for (const FixCase& c : kFixes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fe_PrecisionFlag(c.mode, '1', c.hdop, c.pdop, c.speed), E(c.trip));
        EXPECT_EQ(fe_HeightStepHdop(c.hdop, c.speed) ? 1 : 0, E(c.height));

        // The track, empty before the fix.
        ASSERT_EQ(fe_RTMInitializeTrack(TrackPage()), KTX_SUCCESS);
        ASSERT_EQ(fe_InitializeTrack(), KTX_SUCCESS);
        Fix(c.speed, c.hdop, 2.0, c.mode);
        db->pdop = c.pdop;
        ASSERT_EQ(fe_GenerateTrack(db), KTX_SUCCESS);
        EXPECT_EQ(TrackCount(), E(c.point));

        // The first speed of a fix is taken unfiltered.
        fe_InitBackEndDataState();
        db->gpsQuality = '1';
        Ship ship;
        ship.speed = c.speed;
        const answer_fixture::Answer answer = ship.answer();
        int32_t event = -1;
        ASSERT_FALSE(ktx_IsFatal(fe_FixDataManagement(answer.bytes(), db, &event)));
        EXPECT_DOUBLE_EQ(db->speedOverGround, Edition(c.kept[0], c.kept[1]));
    }
}

// Two fixes of a case a second apart from the start of a trip, at 1234 m.
class TripSteps : public ::testing::Test {
protected:
    void Run(const FixCase& c)
    {
        fe_SetConstPageDefaults(settings);
        db.settings = settings;
        db.status = FE_ST_NAV;
        fe_InitTripDataState();
        db.gpsDate = 171226.0;
        db.gpsTimeValid = 1;
        db.fixMode = c.mode;
        db.gpsQuality = '1';
        db.hdop = c.hdop;
        db.pdop = c.pdop;
        db.vdop = 2.0;
        db.speedOverGround = c.speed;
        db.altitude = 1234.0;
        for (double time : {120000.0, 120001.0}) {
            db.gpsTime = time;
            ASSERT_EQ(fe_CalcsTripData(&db), KTX_SUCCESS);
        }
    }
    uint8_t settings[PCONST_MAX_SIZE] = {};
    FrontEndDBase db{};
};

TEST_F(TripSteps, AFixThatIsNotGoodCountsWithinTheSecondStepsLimit)
{
    for (const FixCase& c : kFixes) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Run(c));
        // The run starts with one sample; a counted second fix adds one.
        EXPECT_EQ(pc_GetInt(settings, PC_TRIP_DATA + TRIP_SAMPLES), 1 + E(c.counted));
        // The altitude range takes good 3D fixes that pass the height step.
        const bool raised = pc_GetU16(settings, PC_TRIP_DATA + TRIP_MAXIMUM_ALTITUDE) == 1234;
        EXPECT_EQ(raised, c.mode == '3' && E(c.trip) == 1 && c.hdop > 1.01 && E(c.height) == 1);
    }
}

} // namespace
