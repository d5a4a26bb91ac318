// The marine track: a page of 493 points under the point store's FIFO rule,
// saved and recalled through the 495-point item, a refused save leaving the
// automatic-save word alone; the boat's distance
// filter on straight runs, a zig-zag and a boat swinging on the spot; the
// track menu's switch back to the chart and the two-row sub-menu; legs two
// pixels wide.
#include "frontend/features/tests/track_fixture.h"

#include "frontend/features/fe_track_internal.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/info/fe_mainmenu.h"

#include "backend/bkm.h"
#include "platform/nv.h"

#include <gtest/gtest.h>

namespace {

class MarineTrack : public TrackTest {
protected:
    void TearDown() override
    {
        fe_CloseMainMenuWin(db);
        TrackTest::TearDown();
    }
    // Offers each position to the track as the ship reaches it.
    void SailThrough(const std::vector<NvMeterPos>& positions)
    {
        pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_ON);
        Fix(6.0, 1.5);
        for (const NvMeterPos& at : positions) {
            ShipAtMetres(at);
            ASSERT_EQ(fe_GenerateTrack(db), KTX_SUCCESS);
        }
    }
    // n more points stored as they come, steps east and north in turn.
    void Append(int32_t n, int32_t step)
    {
        NvMeterPos at = PointAt(TrackCount() - 1);
        for (int32_t i = 0; i < n; ++i) {
            (i % 2 ? at.y : at.x) += step;
            ASSERT_FALSE(ktx_IsFatal(rtm_TRAK_AppendPoint(TrackPage(), at.x, at.y, nullptr, nullptr, nullptr, nullptr,
                                                          nullptr)));
        }
    }
    static void Dismiss(int32_t alarm)
    {
        AlarmDescr.entries[alarm - 1].state = FE_ALARM_IDLE;
        --AlarmDescr.pending;
    }
    static double GroundMetres(const NvMeterPos& a, const NvMeterPos& b)
    {
        NvRngBrg leg{};
        EXPECT_EQ(nv_CalcRngBrg(&a, &b, 0.0, &leg), KTX_SUCCESS);
        return leg.range * 1852.0;
    }
};

TEST_F(MarineTrack, AFullPageKeepsItsNewest493PointsAndTheFileRecallsThem)
{
    constexpr int32_t kCapacity = 493;
    ASSERT_NO_FATAL_FAILURE(Fill(kCapacity));
    EXPECT_EQ(TrackCount(), kCapacity);
    const NvMeterPos end = PointAt(kCapacity - 1);
    ASSERT_NO_FATAL_FAILURE(Append(200, 3));
    ASSERT_EQ(TrackCount(), kCapacity) << "the oldest points make room";
    const NvMeterPos first = PointAt(0), last = PointAt(kCapacity - 1);
    EXPECT_EQ(last, (NvMeterPos{end.x + 3 * 100, end.y + 3 * 100}));
    EXPECT_NE(first, At(40, 40));

    ASSERT_EQ(fe_ProcessTrackStore(db, "BOAT"), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_TRACK_STORED));
    ASSERT_TRUE(std::filesystem::exists(TrackFile("BOAT")));
    ASSERT_EQ(fe_RTMInitializeTrack(TrackPage()), KTX_SUCCESS);
    ASSERT_EQ(TrackCount(), 0);
    char directory[CFA_PATH_CHARS] = {};
    ASSERT_EQ(cfa_GetPath(CFA_DIR_TRACKS, directory), KTX_SUCCESS);
    ASSERT_EQ(bkm_Recall(BKM_ITEM_TRACK, directory, "BOAT.trk"), KTX_SUCCESS);
    ASSERT_EQ(TrackCount(), kCapacity);
    EXPECT_EQ(PointAt(0), first);
    EXPECT_EQ(PointAt(kCapacity - 1), last);

    // A store the full card refuses warns and keeps the track; the
    // automatic-save word is left as it was.
    for (const int32_t word : {FE_AUTOSAVE_OFF, FE_AUTOSAVE_ON}) {
        pc_SetInt(db->settings, PC_TRACK_AUTOSAVE, word);
        freeBytes_ = 10;
        ASSERT_EQ(fe_ProcessTrackStore(db, "FULL"), KTX_SUCCESS);
        EXPECT_TRUE(Raised(FE_WARNING_CARD_FULL));
        EXPECT_EQ(TrackCount(), kCapacity);
        EXPECT_EQ(pc_GetInt(db->settings, PC_TRACK_AUTOSAVE), word);
        EXPECT_FALSE(std::filesystem::exists(TrackFile("FULL")));
    }
}

TEST_F(MarineTrack, TheBoatsFilterKeepsTurnsAndDropsStraightRunsAndSwinging)
{
    const NvMeterPos start = At(100, 100);
    struct Case {
        const char* what;
        int32_t dx, dy;  // Mercator metres a step; dy alternates in sign
        int32_t steps;
        bool alternate;
        int16_t expected;
    } cases[] = {
        // About 300 m legs turning by 67 degrees: each corner is kept,
        // released by the next fix.
        {"zig-zag", 300, 200, 20, true, 20},
        // 6 km east in 300 m steps: within 9260 m and 3 degrees, the
        // pending point moves on and nothing past the start is stored.
        {"straight", 300, 0, 20, false, 1},
        // Swinging between two points 12 m apart: within 20 m at any turn.
        {"swinging", 0, 12, 30, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(fe_RTMInitializeTrack(TrackPage()), KTX_SUCCESS);
        ASSERT_EQ(fe_InitializeTrack(), KTX_SUCCESS);
        std::vector<NvMeterPos> positions;
        for (int32_t k = 0; k <= c.steps; ++k) {
            const int32_t y = c.alternate ? c.dy * (k % 2) : c.dy * k;
            positions.push_back({start.x + c.dx * k, start.y + y});
        }
        if (c.dx > 0) {
            const double leg = GroundMetres(positions[0], positions[1]);
            EXPECT_GT(leg, 70.0) << "a leg beyond the 70 m step";
            EXPECT_LT(GroundMetres(positions.front(), positions.back()), 9260.0);
        }
        ASSERT_NO_FATAL_FAILURE(SailThrough(positions));
        EXPECT_EQ(TrackCount(), c.expected);
    }
}

TEST_F(MarineTrack, TheTrackKeepsNoDateAndTheMenuSwitchReturnsToTheChart)
{
    // With a fix: recording from the ship, no auto-save question, the menu
    // closed.
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_TRACK));
    pc_SetInt(db->settings, PC_TRACK_AUTOSAVE, FE_AUTOSAVE_ON);
    ASSERT_EQ(fe_SelectOptOnTrackMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_EQ(pc_GetInt(db->settings, PC_TRACKING), FE_TRACKING_ON);
    EXPECT_FALSE(Raised(FE_QUESTION_ENABLE_AUTOSAVE));
    EXPECT_EQ(pc_GetInt(db->settings, PC_TRACK_AUTOSAVE), FE_AUTOSAVE_ON) << "left alone";
    EXPECT_FALSE(Shown(MainMenuWD));
    EXPECT_NE(db->status, FE_ST_DIALOG);
    ASSERT_EQ(TrackCount(), 1);
    EXPECT_EQ(PointAt(0), At(kShipX, kShipY));
    uint8_t time[3] = {}, date[3] = {};
    ASSERT_EQ(rtm_TKSD_GetPenDownTimeDate(TrackPage(), 0, time, date), KTX_SUCCESS);
    EXPECT_EQ(date[0], 0) << "no date with the marine track";
    EXPECT_EQ(time[0], 0);

    // Deleted while recording: a new track at the ship, again without a date.
    ShipAt(kShipX + 10, kShipY);
    ASSERT_EQ(fe_DeleteTrack(db), KTX_SUCCESS);
    ASSERT_EQ(TrackCount(), 1);
    EXPECT_EQ(PointAt(0), At(kShipX + 10, kShipY));
    ASSERT_EQ(rtm_TKSD_GetPenDownTimeDate(TrackPage(), 0, time, date), KTX_SUCCESS);
    EXPECT_EQ(date[0], 0);

    // A full-page track with auto-save on still takes points: nothing saves it.
    ASSERT_NO_FATAL_FAILURE(Append(492, 30));
    ASSERT_EQ(TrackCount(), 493);
    const NvMeterPos newest = PointAt(492);
    for (int32_t k = 1; k <= 4; ++k) {
        ShipAtMetres({newest.x + 500 * k, newest.y + 400 * (k % 2)});
        ASSERT_EQ(fe_GenerateTrack(db), KTX_SUCCESS);
    }
    EXPECT_EQ(TrackCount(), 493);
    EXPECT_NE(PointAt(492), newest) << "the corners went in at the end";
    EXPECT_TRUE(!std::filesystem::exists(TrackFile("x").parent_path()) ||
                std::filesystem::is_empty(TrackFile("x").parent_path()))
        << "nothing saved";

    // Off, then on without a fix: waiting, and the menu closed again.
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_TRACK));
    ASSERT_EQ(fe_SelectOptOnTrackMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_EQ(pc_GetInt(db->settings, PC_TRACKING), FE_TRACKING_OFF);
    EXPECT_FALSE(Shown(MainMenuWD));
    db->fixStatus = db->lastFixStatus = FE_FIX_NONE;
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_TRACK));
    ASSERT_EQ(fe_SelectOptOnTrackMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_EQ(pc_GetInt(db->settings, PC_TRACKING), FE_TRACKING_PENDING);
    EXPECT_FALSE(Shown(MainMenuWD));
}

TEST_F(MarineTrack, TheSubMenuPreviewsTheSaveWindowAndDeleteNeedsATrack)
{
    // Without a track the menu's row answers at once.
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_TRACK));
    ASSERT_EQ(Move(fe_MoveOptOnTrackMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnTrackMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_NO_TRACK)) << "\"No User\" \"Track Present!\"";
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_TRACK_MENU);
    Dismiss(FE_WARNING_NO_TRACK);

    ASSERT_NO_FATAL_FAILURE(Fill(5));
    ASSERT_EQ(fe_SelectOptOnTrackMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_TRACK_SUB_MENU);
    EXPECT_TRUE(Shown(TrackSubMenuWD));
    EXPECT_EQ(TrackSubMenuInfo.windowInit->y, 217);
    EXPECT_EQ(TrackSubMenuInfo.windowInit->height, 46);
    EXPECT_EQ(fe_TrackSubMenuRow(), 0) << "\"Save All\"";
    EXPECT_TRUE(Shown(TrackSaveWD));
    // Select on "Save All" does nothing; its side key enters the save window.
    ASSERT_EQ(fe_SelectOptOnTrackSubMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_TRACK_SUB_MENU);

    ASSERT_EQ(Move(fe_MoveOptOnTrackSubMenuWin, 2), KTX_SUCCESS);
    EXPECT_EQ(fe_TrackSubMenuRow(), 1) << "\"Delete\"";
    EXPECT_FALSE(Shown(TrackSaveWD));
    ASSERT_EQ(fe_SelectOptOnTrackSubMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_DELETE_TRACK));
    Dismiss(FE_WARNING_DELETE_TRACK);
    ASSERT_EQ(fe_RTMInitializeTrack(TrackPage()), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnTrackSubMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_NO_TRACK));
    EXPECT_FALSE(Raised(FE_WARNING_DELETE_TRACK));

    // Down from "Delete" rings to "Save All" and its preview.
    ASSERT_EQ(Move(fe_MoveOptOnTrackSubMenuWin, 2), KTX_SUCCESS);
    EXPECT_EQ(fe_TrackSubMenuRow(), 0);
    EXPECT_TRUE(Shown(TrackSaveWD));
    ASSERT_EQ(Move(fe_MoveOptOnTrackSubMenuWin, 4), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_TRACK_SAVE);
}

TEST_F(MarineTrack, LegsAreTwoPixelsWideTowardsLargerValues)
{
    const struct {
        const char* what;
        int32_t x2, y2;
        int32_t shiftX, shiftY;
    } cases[] = {
        {"horizontal", 160, 100, 0, 1},
        {"vertical", 100, 140, 1, 0},
        {"at 30 degrees", 152, 130, 0, 1},
        {"at 45 degrees", 140, 140, 1, 0},
        {"west, down", 60, 90, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint32_t> bare = Area();
        ASSERT_EQ(fe_SUB_DrawTrackLeg(db, 100, 100, c.x2, c.y2, FE_TRACK_STYLE_SOLID), KTX_SUCCESS);
        const int32_t x0 = std::min(100, c.x2), x1 = std::max(100, c.x2);
        const int32_t y0 = std::min(100, c.y2), y1 = std::max(100, c.y2);
        const int drawn = Changed(bare, x0 - 3, y0 - 3, x1 + 3, y1 + 3);
        EXPECT_EQ(Changed(bare, x0 - 40, y0 - 40, x1 + 40, y1 + 40), drawn);
        EXPECT_EQ(Changed(bare, x0, y0, x1 + c.shiftX, y1 + c.shiftY), drawn) << "nothing to the smaller side";
        if (c.y2 == 100) {
            EXPECT_GE(Changed(bare, x0, 100, x1, 100), x1 - x0) << "the leg";
            EXPECT_EQ(Changed(bare, x0, 101, x1, 101), Changed(bare, x0, 100, x1, 100)) << "and at y + 1";
        }
        if (c.x2 == 100) {
            EXPECT_GE(Changed(bare, 100, y0, 100, y1), y1 - y0) << "the leg";
            EXPECT_EQ(Changed(bare, 101, y0, 101, y1), Changed(bare, 100, y0, 100, y1)) << "and at x + 1";
        }
        ASSERT_EQ(fe_SUB_DrawTrackLeg(db, 100, 100, c.x2, c.y2, FE_TRACK_STYLE_SOLID), KTX_SUCCESS);
        EXPECT_EQ(Changed(bare, 0, 0, 511, 511), 0) << "drawn twice, erased";
    }
}

} // namespace
