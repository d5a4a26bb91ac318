// Tracking: the pending start and the begin icon at the first fix, the fixes
// the track takes, the altitude words of page 11 and their alignment once
// the full track drops its oldest points, the automatic save before a
// point of a nearly full track and the names it takes, the delete while
// recording, and the track drawn in exclusive or in legs of about 8 pixels.
#include "frontend/features/tests/track_fixture.h"

#include "frontend/core/fe_redraw.h"

#include "chart/chart_status.h"

#include <deque>
#include <tuple>

namespace {

class Tracking : public TrackTest {};

TEST_F(Tracking, PendingWithoutAFixThenTheFirstFixStartsTheTrackAtTheShip)
{
    db->fixStatus = db->lastFixStatus = FE_FIX_NONE;
    const std::vector<uint32_t> bare = Area();
    ASSERT_EQ(fe_ToggleTracking(db), KTX_SUCCESS);
    EXPECT_EQ(pc_GetInt(db->settings, PC_TRACKING), FE_TRACKING_PENDING);
    EXPECT_TRUE(Raised(FE_QUESTION_ENABLE_AUTOSAVE)) << "a card is present";
    EXPECT_EQ(pc_GetInt(db->settings, PC_TRACK_AUTOSAVE), FE_AUTOSAVE_OFF);
    EXPECT_EQ(TrackCount(), 0);
    EXPECT_EQ(Changed(bare, 0, 0, 511, 511), 0);

    // The fix comes back: the track starts at the ship with its begin icon,
    // a disc around the ship's pixel.
    Fix(0.0, 2.0, 2.0, '3', 1234.9);
    ASSERT_EQ(fe_ActivateTrackPending(db), KTX_SUCCESS);
    EXPECT_EQ(pc_GetInt(db->settings, PC_TRACKING), FE_TRACKING_ON);
    ASSERT_EQ(TrackCount(), 1);
    EXPECT_EQ(PointAt(0), At(kShipX, kShipY));
    EXPECT_EQ(Word(0), 1234u);
    EXPECT_GT(Changed(bare, kShipX - 4, kShipY - 4, kShipX + 4, kShipY + 4), 60);
    EXPECT_EQ(Changed(bare, kShipX - 8, kShipY - 8, kShipX + 8, kShipY + 8),
              Changed(bare, kShipX - 5, kShipY - 5, kShipX + 5, kShipY + 5));
    uint8_t time[3] = {}, date[3] = {};
    ASSERT_EQ(rtm_TKSD_GetPenDownTimeDate(TrackPage(), 0, time, date), KTX_SUCCESS);
    EXPECT_EQ(date[0], 14);
    EXPECT_EQ(date[1], 7);
    EXPECT_EQ(time[0], 9);

    // Switched off: the ship's position is the last point, and off again
    // stays off.
    ShipAt(kShipX + 30, kShipY);
    ASSERT_EQ(fe_ToggleTracking(db), KTX_SUCCESS);
    EXPECT_EQ(pc_GetInt(db->settings, PC_TRACKING), FE_TRACKING_OFF);
    ASSERT_EQ(TrackCount(), 2);
    EXPECT_EQ(PointAt(1), At(kShipX + 30, kShipY));
    // Pending, then off without a fix ever coming.
    db->fixStatus = FE_FIX_NONE;
    ASSERT_EQ(fe_ToggleTracking(db), KTX_SUCCESS);
    ASSERT_EQ(fe_ToggleTracking(db), KTX_SUCCESS);
    EXPECT_EQ(pc_GetInt(db->settings, PC_TRACKING), FE_TRACKING_OFF);
    EXPECT_EQ(TrackCount(), 2);
}

TEST_F(Tracking, OnlyFixesOfEnoughSpeedForTheirHdopAreOffered)
{
    const struct {
        double speed, hdop;
        int32_t accepted;
    } cases[] = {
        {0.5, 2.0, 0}, {0.7, 2.0, 1}, {0.7, 1.0, 0}, {0.7, 1.01, 0}, {0.7, 2.4, 1}, {0.7, 2.5, 0},
        {1.2, 2.6, 0}, {1.4, 3.0, 1}, {3.5, 3.4, 1}, {3.5, 3.5, 0}, {5.6, 4.0, 1}, {9.0, 4.1, 0},
    };
    for (const auto& c : cases) {
        Fix(c.speed, c.hdop);
        EXPECT_EQ(fe_SUB_TrackFixAccepted(db), c.accepted) << c.speed << " kn, HDOP " << c.hdop;
    }

    // Recording at 0.5 kn takes nothing; at 0.7 kn with HDOP 2.0 the fixes
    // reach the track through the filter; with HDOP 1.0 none does.
    pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_ON);
    for (const auto& [speed, hdop, points] : {std::tuple{0.5, 2.0, 0}, std::tuple{0.7, 1.0, 0}, std::tuple{0.7, 2.0, 5}}) {
        ASSERT_EQ(fe_RTMInitializeTrack(TrackPage()), KTX_SUCCESS);
        ASSERT_EQ(fe_InitializeTrack(), KTX_SUCCESS);
        Fix(speed, hdop);
        for (int32_t k = 0; k < 6; ++k) {
            ShipAt(100 + 10 * k, 100 + 10 * (k % 2));  // 90-degree turns: every pending point is stored
            ASSERT_EQ(fe_ContinueTracking(db), KTX_SUCCESS);
        }
        EXPECT_EQ(TrackCount(), points) << speed << " kn, HDOP " << hdop;
    }
}

// A fix past the northing or easting the navigation maths turn into degrees
// is one the track cannot use: the start, the filtered point and the fixed
// point at the end each skip it, and the track goes on with the next.
TEST_F(Tracking, AFixBeyondTheBoundsOfTheMathsIsSkipped)
{
    pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_ON);
    Fix(1.0, 2.0);
    const NvMeterPos beyond[] = {{0, 15433199}, {0, -15433199}, {0, 15433200}, {0, -16000000},
                                 {20038301, 0}, {-20038400, 0}};
    const NvMeterPos inside = At(kShipX, kShipY);
    for (const NvMeterPos& at : beyond) {
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
        ASSERT_EQ(fe_RTMInitializeTrack(TrackPage()), KTX_SUCCESS);
        ASSERT_EQ(fe_InitializeTrack(), KTX_SUCCESS);
        ShipAtMetres(at);
        EXPECT_EQ(fe_GenerateTrack(db), KTX_SUCCESS) << "the start";
        EXPECT_EQ(fe_SUB_ActivateTracking(db), KTX_SUCCESS) << "the start";
        EXPECT_EQ(TrackCount(), 0);
        ShipAtMetres(inside);
        ASSERT_EQ(fe_GenerateTrack(db), KTX_SUCCESS);
        ASSERT_EQ(TrackCount(), 1);
        ShipAtMetres(at);
        EXPECT_EQ(fe_GenerateTrack(db), KTX_SUCCESS) << "a filtered point";
        EXPECT_EQ(fe_SUB_ActivateTracking(db), KTX_SUCCESS) << "the fixed point";
        EXPECT_EQ(TrackCount(), 1);
        EXPECT_EQ(PointAt(0), inside);
    }
}

// A fix farther from the track's newest point than one stored step takes
// (the device carried 290 km while off, tracking on): the track is carried
// there along the straight line and records on, whether the fix comes as
// the resumed fixed point or as a filtered one, instead of refusing every
// later fix and keeping its first point alone.
TEST_F(Tracking, AFixFartherThanOneStoredStepCarriesTheTrackOn)
{
    pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_ON);
    Fix(1.0, 2.0);
    const NvMeterPos home = At(kShipX, kShipY);
    const NvMeterPos away{home.x + 120000, home.y + 260000};
    for (const bool resumed : {true, false}) {
        SCOPED_TRACE(resumed ? "the resumed fixed point" : "a filtered point");
        ASSERT_EQ(fe_RTMInitializeTrack(TrackPage()), KTX_SUCCESS);
        ASSERT_EQ(fe_InitializeTrack(), KTX_SUCCESS);
        ShipAtMetres(home);
        ASSERT_EQ(fe_GenerateTrack(db), KTX_SUCCESS);
        ASSERT_EQ(TrackCount(), 1);
        ShipAtMetres(away);
        if (resumed) {
            ASSERT_EQ(fe_SUB_ActivateTracking(db), KTX_SUCCESS);
        } else {
            // The first fix there is held by the filter, the next releases it.
            ASSERT_EQ(fe_GenerateTrack(db), KTX_SUCCESS);
            ShipAtMetres({away.x + 40, away.y});
            ASSERT_EQ(fe_GenerateTrack(db), KTX_SUCCESS);
        }
        // Two steps of at most 160 km, the second ending at the ship.
        ASSERT_EQ(TrackCount(), 3);
        EXPECT_EQ(PointAt(0), home);
        const NvMeterPos middle = PointAt(1);
        EXPECT_NEAR(middle.x, (home.x + db->ship.x) / 2, 5);
        EXPECT_NEAR(middle.y, (home.y + db->ship.y) / 2, 5);
        const NvMeterPos last = PointAt(2);
        EXPECT_NEAR(last.x, db->ship.x, 5);
        EXPECT_NEAR(last.y, db->ship.y, 5);
        // On from there, as after any stored point.
        for (int32_t step = 1; step <= 3; ++step) {
            ShipAtMetres({away.x + 40 + 200 * step, away.y + 150 * step});
            ASSERT_EQ(fe_GenerateTrack(db), KTX_SUCCESS);
        }
        EXPECT_GE(TrackCount(), 5);
    }
}

TEST_F(Tracking, TheAltitudeWordNeedsA3DFixAGoodVdopAndAHeight)
{
    const struct {
        char mode;
        double vdop, altitude;
        uint32_t word;
    } cases[] = {
        {'3', 2.0, 1234.7, 1234}, {'3', 3.8, 10.0, 10}, {'2', 2.0, 1234.0, RTM_NO_HEIGHT},
        {'3', 4.0, 1234.0, RTM_NO_HEIGHT}, {'3', 1.0, 1234.0, RTM_NO_HEIGHT}, {'3', 2.0, 0.0, RTM_NO_HEIGHT},
        {'3', 2.0, -12.0, RTM_NO_HEIGHT}, {'1', 2.0, 500.0, RTM_NO_HEIGHT},
    };
    pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_ON);
    for (const auto& c : cases) {
        ASSERT_EQ(fe_RTMInitializeTrack(TrackPage()), KTX_SUCCESS);
        EXPECT_EQ(Word(0), RTM_NO_HEIGHT);
        db->trackInfoChanged = 0;
        Fix(1.0, 2.0, c.vdop, c.mode, c.altitude);
        ASSERT_EQ(fe_GenerateTrack(db), KTX_SUCCESS);
        ASSERT_EQ(TrackCount(), 1);
        EXPECT_EQ(Word(0), c.word) << c.mode << " VDOP " << c.vdop << " altitude " << c.altitude;
        EXPECT_EQ(db->trackInfoChanged, 1);
    }
}

TEST_F(Tracking, PastAFullTrackEachWordStaysWithItsPoint)
{
    // Zigzag steps of 10 m with turns of 90 degrees: the filter stores the
    // pending point at every fix, and the word written is the fix's. Once
    // the track holds 3998 points each store drops the oldest one.
    pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_ON);
    std::deque<uint32_t> expected;
    int32_t previous = 0, dropping = 0;
    for (int32_t k = 0; k < 4100; ++k) {
        ShipAtMetres({At(100, 100).x + 10 * k, At(100, 100).y + 10 * (k % 2)});
        Fix(1.0, 2.0, 2.0, '3', 100.0 + k);
        db->trackInfoChanged = 0;
        ASSERT_EQ(fe_GenerateTrack(db), KTX_SUCCESS);
        const int32_t count = TrackCount();
        if (db->trackInfoChanged) {
            if (count == previous) {
                expected.pop_front();
                ++dropping;
            }
            expected.push_back(static_cast<uint32_t>(100 + k));
        }
        previous = count;
    }
    EXPECT_GT(dropping, 90);
    ASSERT_EQ(TrackCount(), 3998);
    ASSERT_EQ(expected.size(), 3998u);
    for (int32_t i = 0; i < 3998; ++i) {
        ASSERT_EQ(Word(i), expected[static_cast<size_t>(i)]) << "point " << i;
    }
    EXPECT_EQ(Word(3998), RTM_NO_HEIGHT);
    EXPECT_EQ(Word(3999), RTM_NO_HEIGHT);
}

TEST_F(Tracking, TheAutomaticSaveRunsBeforeAPointAbove3990Points)
{
    pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_ON);
    pc_SetInt(db->settings, PC_TRACK_AUTOSAVE, FE_AUTOSAVE_ON);
    std::memcpy(db->settings + PC_AUTOSAVE_NAME, "DAY\0\0\0\0\0", 8);
    ASSERT_NO_FATAL_FAILURE(Fill(3990));
    ShipAt(200, 200);
    ASSERT_EQ(fe_GenerateTrack(db), KTX_SUCCESS);
    EXPECT_FALSE(std::filesystem::exists(TrackFile("DAY01")));
    EXPECT_GE(TrackCount(), 3990);

    ASSERT_EQ(fe_RTMInitializeTrack(TrackPage()), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Fill(3991));
    ASSERT_EQ(fe_GenerateTrack(db), KTX_SUCCESS);
    EXPECT_TRUE(std::filesystem::exists(TrackFile("DAY01")));
    EXPECT_TRUE(Raised(FE_WARNING_TRACK_STORED));
    // The saved track is gone; the position starts the next one.
    ASSERT_EQ(TrackCount(), 1);
    EXPECT_EQ(PointAt(0), At(200, 200));
    EXPECT_EQ(db->trackHead.drawnX, 200);
    EXPECT_EQ(pc_GetInt(db->settings, PC_TRACK_AUTOSAVE), FE_AUTOSAVE_ON);
}

TEST_F(Tracking, AutomaticSaveNamesFitTheCardListsOrNothingIsSaved)
{
    char name[CFA_NAME_BYTES] = {};
    ASSERT_NO_FATAL_FAILURE(TrackFiles({"DAY01", "day02"}));
    ASSERT_EQ(fe_GetTrackAutoSaveName("DAY", name), KTX_SUCCESS);
    EXPECT_STREQ(name, "DAY03");
    std::vector<std::string> taken;
    for (int n = 1; n <= 99; ++n) {
        char file[16];
        std::snprintf(file, sizeof file, "SKIING%02d", n);
        taken.emplace_back(file);
    }
    ASSERT_NO_FATAL_FAILURE(TrackFiles(taken));
    // 01 to 99 are taken, and "SKIING100" would be cut to "SKIING10" by the
    // lists: no name.
    EXPECT_EQ(fe_GetTrackAutoSaveName("SKIING", name), CFA_TOO_MANY_FILES);
    ASSERT_EQ(fe_GetTrackAutoSaveName("DAY", name), KTX_SUCCESS);
    EXPECT_STREQ(name, "DAY03");

    // The save: with no free name, with a full list (1024 files) and
    // without a card nothing is stored, the automatic save is suspended and
    // the warning says why.
    pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_ON);
    std::memcpy(db->settings + PC_AUTOSAVE_NAME, "SKIING\0\0", 8);
    ASSERT_NO_FATAL_FAILURE(Fill(10));
    for (int32_t step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        AlarmDescr = fe_InitialAlarmDescr;
        pc_SetInt(db->settings, PC_TRACK_AUTOSAVE, FE_AUTOSAVE_ON);
        if (step == 1) {
            std::vector<std::string> many;
            for (int n = 0; n < 1024; ++n) {
                many.push_back("F" + std::to_string(n));
            }
            ASSERT_NO_FATAL_FAILURE(TrackFiles(many));
        }
        if (step == 2) {
            ASSERT_NO_FATAL_FAILURE(NoCard());
        }
        ASSERT_EQ(fe_TrackAutoSave(db), KTX_SUCCESS);
        EXPECT_EQ(pc_GetInt(db->settings, PC_TRACK_AUTOSAVE), FE_AUTOSAVE_SUSPENDED);
        EXPECT_TRUE(Raised(step == 2 ? FE_WARNING_NO_CARD : FE_WARNING_CARD_FILE_FAILURE));
        EXPECT_FALSE(Raised(FE_WARNING_TRACK_STORED));
        EXPECT_EQ(TrackCount(), 10);
    }
}

TEST_F(Tracking, DeletingWhileRecordingLeavesAOnePointTrackAtTheShip)
{
    pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_ON);
    ASSERT_NO_FATAL_FAILURE(Fill(50));
    SetWord(7, 77);
    Fix(1.0, 2.0, 2.0, '3', 321.0);
    db->fullRedrawRequest = 0;
    ASSERT_EQ(fe_DeleteTrack(db), KTX_SUCCESS);
    ASSERT_EQ(TrackCount(), 1);
    EXPECT_EQ(PointAt(0), At(kShipX, kShipY));
    EXPECT_EQ(Word(0), 321u);
    EXPECT_EQ(Word(7), RTM_NO_HEIGHT);
    EXPECT_EQ(db->fullRedrawRequest, 1);
    // Off, the delete leaves nothing.
    pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_OFF);
    ASSERT_EQ(fe_DeleteTrack(db), KTX_SUCCESS);
    EXPECT_EQ(TrackCount(), 0);
}

TEST_F(Tracking, DrawnTwiceTheTrackAndItsBandLeaveTheChartAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(Fill(300, 60, 60, 20));
    const std::vector<uint32_t> bare = Area();
    ASSERT_EQ(fe_DrawTrack(db), KTX_SUCCESS);
    EXPECT_GT(Changed(bare, 0, 0, 511, 511), 200);
    ASSERT_EQ(fe_DrawTrack(db), KTX_SUCCESS);
    EXPECT_EQ(Changed(bare, 0, 0, 511, 511), 0);

    pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_ON);
    ASSERT_EQ(fe_DisplayTrack(db), KTX_SUCCESS);
    EXPECT_EQ(db->trackBandState, FE_TRACK_BAND_DRAWN);
    const std::vector<uint32_t> drawn = Area();
    // The band moves with the ship; taken off it leaves the track alone.
    ShipAt(kShipX + 40, kShipY - 30);
    ASSERT_EQ(fe_DrawTrackRubberBand(db, FE_TRACK_BAND_DRAWN), KTX_SUCCESS);
    EXPECT_GT(Changed(drawn, 0, 0, 511, 511), 0);
    ASSERT_EQ(fe_DrawTrackRubberBand(db, FE_TRACK_BAND_OFF), KTX_SUCCESS);
    ASSERT_EQ(fe_DrawTrack(db), KTX_SUCCESS);
    EXPECT_EQ(Changed(bare, 0, 0, 511, 511), 0);

    // Before the track's stage of a redraw nothing is drawn.
    REDRAW_SetStatus(REDRAW_PHASE_TRACK - 1);
    ASSERT_EQ(fe_DrawTrack(db), KTX_SUCCESS);
    EXPECT_EQ(Changed(bare, 0, 0, 511, 511), 0);
}

// Positions that come while a chart is being drawn, before any point past
// the begin point is recorded: no band goes on the chart under way, and the
// track's stage then draws one band to the ship, with no trace of the
// earlier ones.
TEST_F(Tracking, PositionsDuringARedrawLeaveNoTraceOfTheBand)
{
    pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_ON);
    ASSERT_EQ(fe_RTMInitializeTrack(TrackPage()), KTX_SUCCESS);
    ASSERT_EQ(fe_InitializeTrack(), KTX_SUCCESS);
    Fix(1.0, 2.0);
    ShipAt(kShipX, kShipY);
    ASSERT_EQ(fe_ContinueTracking(db), KTX_SUCCESS);
    ASSERT_EQ(TrackCount(), 1);
    Fix(0.5, 2.0);  // too slow from here on: no point past the begin point
    ShipAt(kShipX + 30, kShipY + 10);
    ASSERT_EQ(fe_ContinueTracking(db), KTX_SUCCESS);
    ASSERT_EQ(db->trackBandState, FE_TRACK_BAND_DRAWN);

    // A redraw starts: the chart area is drawn anew (here: the icon and the
    // band taken off), the band taken as not drawn.
    ASSERT_EQ(fe_DrawTrackRubberBand(db, FE_TRACK_BAND_OFF), KTX_SUCCESS);
    ASSERT_EQ(fe_DrawTrack(db), KTX_SUCCESS);
    const std::vector<uint32_t> bare = Area();
    REDRAW_SetPending();
    REDRAW_SetStatus(REDRAW_PHASE_TRACK - 6);
    ASSERT_EQ(fe_DisableTrackRubberBand(db), KTX_SUCCESS);
    for (int32_t k = 1; k <= 3; ++k) {
        ShipAt(kShipX + 30 + 20 * k, kShipY + 10 + 15 * k);
        ASSERT_EQ(fe_ContinueTracking(db), KTX_SUCCESS);
        EXPECT_EQ(Changed(bare, 0, 0, 511, 511), 0) << "position " << k;
    }
    ASSERT_EQ(TrackCount(), 1);
    // The track's stage: the begin icon and one band to the ship; taking
    // both off leaves the chart as it was drawn.
    REDRAW_SetStatus(REDRAW_PHASE_TRACK);
    REDRAW_SetFinished();
    ASSERT_EQ(fe_DisplayTrack(db), KTX_SUCCESS);
    EXPECT_GT(Changed(bare, 0, 0, 511, 511), 0);
    ASSERT_EQ(fe_DrawTrackRubberBand(db, FE_TRACK_BAND_OFF), KTX_SUCCESS);
    ASSERT_EQ(fe_DrawTrack(db), KTX_SUCCESS);
    EXPECT_EQ(Changed(bare, 0, 0, 511, 511), 0) << "a trace of an earlier band";
}

TEST_F(Tracking, SmallMovesAccumulateIntoOneLegOfEightPixels)
{
    ASSERT_EQ(fe_SUB_DisplayTrackBeginIcon(db, 100, 100), KTX_SUCCESS);
    const std::vector<uint32_t> icon = Area();
    for (int32_t x = 101; x <= 107; ++x) {
        ASSERT_EQ(fe_SUB_DisplayTrackLeg(db, &db->trackHead, x, 100, FE_TRACK_LEG_ACCUMULATE), KTX_SUCCESS);
    }
    EXPECT_EQ(Changed(icon, 0, 0, 511, 511), 0) << "7 pixels: nothing drawn";
    EXPECT_EQ(db->trackHead.remainderX, 7);
    ASSERT_EQ(fe_SUB_DisplayTrackLeg(db, &db->trackHead, 108, 100, FE_TRACK_LEG_ACCUMULATE), KTX_SUCCESS);
    const int changed = Changed(icon, 0, 0, 511, 511);
    EXPECT_GT(changed, 0);
    EXPECT_EQ(Changed(icon, 100, 99, 108, 101), changed) << "one leg three pixels wide";
    EXPECT_EQ(db->trackHead.drawnX, 108);
    EXPECT_EQ(db->trackHead.remainderX, 0);
    // Diagonally 5 and 5: within 7 each, but 50 < 64, so still nothing;
    // 6 and 6 gives 72 and a leg.
    const std::vector<uint32_t> one = Area();
    ASSERT_EQ(fe_SUB_DisplayTrackLeg(db, &db->trackHead, 113, 105, FE_TRACK_LEG_ACCUMULATE), KTX_SUCCESS);
    EXPECT_EQ(Changed(one, 0, 0, 511, 511), 0);
    ASSERT_EQ(fe_SUB_DisplayTrackLeg(db, &db->trackHead, 114, 106, FE_TRACK_LEG_ACCUMULATE), KTX_SUCCESS);
    EXPECT_GT(Changed(one, 0, 0, 511, 511), 0);
    // Without a drawn pixel nothing is drawn.
    ASSERT_EQ(fe_InitializeTrackVolatile(db), KTX_SUCCESS);
    const std::vector<uint32_t> two = Area();
    ASSERT_EQ(fe_SUB_DisplayTrackLeg(db, &db->trackHead, 300, 300, FE_TRACK_LEG_ACCUMULATE), KTX_SUCCESS);
    EXPECT_EQ(Changed(two, 0, 0, 511, 511), 0);
}

} // namespace
