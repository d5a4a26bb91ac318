// The runway view: the no-target warning once per opening, distance and
// time to go in each unit, the turn and its arrow, the ship cursor's place
// by the cross-track error, the line intersection, the frames' sequence
// and the night copy, and its pictures in each display mode.
#include "frontend/info/tests/info_fixture.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/wm_runway.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_route.h"

#include "backend/rtm.h"

#include <cstring>
#include <vector>

namespace {

using namespace wm_runway;

// The tests call the runway window's functions directly and check its text fields, its language
// codes and the window module's globals. SetUp leaves navigation on with no window open, and Route
// lays the points and writes the navigation figures by hand. Distance and cross-track error come
// from those figures, while the turn and the time to go follow from the points themselves. Nothing
// is drawn until a test opens or updates the window, so Route and any change to its figures come
// first. Frame index, alarm table and settings are shared state, which the tests reset where a
// count or a warning depends on it.
class Runway : public InfoTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InfoTest::SetUp());
        // Both window ids are cleared after the close, so the ids checked later come from the
        // runway's own opening and closing.
        ASSERT_EQ(fe_CloseCurrentPlanWindow(db), KTX_SUCCESS);
        db->currentWindowId = db->previousWindowId = FE_WIN_NONE;
        db->status = FE_ST_NAV;
        pc_SetInt(db->settings, PC_DISTANCE_UNIT, 1);
        pc_SetInt(db->settings, PC_MAGVAR, 2);
        db->speedOverGround = 6.0;
        db->courseOverGround = 12.0;
        db->inputStatus = FE_INPUT_PRESENT;
    }
    void TearDown() override
    {
        // This runs also after tests that never opened the window or have already closed it, so
        // only a fatal result counts as a failure.
        EXPECT_FALSE(ktx_IsFatal(wm_CloseRunway(db)));
        InfoTest::TearDown();
    }

    // A route of points at map pixels (the ship at the fixture's pixel),
    // navigating to the point of the index given.
    void Route(const std::vector<std::pair<int32_t, int32_t>>& pixels, int32_t target, uint8_t kind = FE_WPT_ORDINARY)
    {
        // Points are appended, so the previous route has to be gone before a test calls this
        // again, as the pictures do for each case.
        ASSERT_NO_FATAL_FAILURE(NoRoute());
        for (size_t i = 0; i < pixels.size(); ++i) {
            const NvMeterPos at = At(pixels[i].first, pixels[i].second);
            // Only the target takes the given kind; the other points stay ordinary.
            const uint8_t properties = static_cast<int32_t>(i) == target ? kind : FE_WPT_ORDINARY;
            ASSERT_EQ(rtm_SHPH_AppendPoint(RoutePage(), at.x, at.y, nullptr, nullptr, &properties, nullptr, nullptr,
                                           nullptr),
                      KTX_SUCCESS);
        }
        db->targetPoint = HandleAt(target);
        db->navigationMode = FE_TARGET_ACTIVE;
        db->status = FE_ST_NAV;
        // These are fixed figures, not computed from the points: the distance field shows 1.5
        // however long the leg is. A test that wants others sets them after this call.
        db->navData.range = {1.5, 1};
        db->navData.bearing = {30.0, 1};
        db->navData.crossTrackError = {0.02, 1};
        // Bit 0x2 marks the distance as changed. An unforced update redraws the distance only when
        // it is set, and clears it.
        db->changeFlags |= 0x2;
        db->bearingUpdateBits |= FE_BEARING_UPDATE_BIT;
    }
    // Warnings count from 1 and the table from 0, so warning 57 is entry 56.
    static bool Raised(int32_t warning) { return AlarmDescr.entries[warning - 1].state == FE_ALARM_PENDING; }
    // This hides the fixture's Shown, so asking whether a window is open needs the qualified
    // InfoTest::Shown.
    static std::string Shown(int32_t field)
    {
        std::string text = Text(&RunWayWD, field);
        // Removes the padding on the left; a text of spaces only becomes empty, because the search
        // then returns npos and everything is erased.
        text.erase(0, text.find_first_not_of(' '));
        return text;
    }
};

TEST_F(Runway, WithoutATargetTheWarningComesOncePerOpening)
{
    ASSERT_EQ(wm_OpenRunway(db), KTX_SUCCESS);
    EXPECT_EQ(db->currentWindowId, FE_WIN_RUNWAY);
    EXPECT_TRUE(InfoTest::Shown(RunWayWD));
    EXPECT_TRUE(Raised(kWarningNoTarget)) << "warning 57, no target waypoint";
    // Back to the initial table, otherwise the first warning would still be pending and a second
    // one could not be told from it.
    AlarmDescr = fe_InitialAlarmDescr;
    ASSERT_EQ(wm_UpdateRunway(db, 0), KTX_SUCCESS);
    EXPECT_FALSE(Raised(kWarningNoTarget)) << "once";
    for (int32_t field = 0; field < kFields; ++field) {
        EXPECT_EQ(Field(&RunWayWD, field).badValue, 1) << field;
    }
    EXPECT_EQ(LangCode(&RunWayWD, 1), 99) << "no reference";
    ASSERT_EQ(wm_CloseRunway(db), KTX_SUCCESS);
    EXPECT_EQ(db->currentWindowId, FE_WIN_NONE);
    EXPECT_EQ(db->previousWindowId, FE_WIN_RUNWAY);
    EXPECT_FALSE(InfoTest::Shown(RunWayWD));
    ASSERT_EQ(wm_OpenRunway(db), KTX_SUCCESS);
    EXPECT_TRUE(Raised(kWarningNoTarget)) << "again after a close";
    // A route without navigation is no target either.
    ASSERT_NO_FATAL_FAILURE(Route({{120, 200}, {120, 400}}, 1));
    // Has to follow Route, which switches navigation on.
    db->navigationMode = FE_TARGET_NONE;
    AlarmDescr = fe_InitialAlarmDescr;
    ASSERT_EQ(wm_UpdateRunway(db, 1), KTX_SUCCESS);
    EXPECT_EQ(Field(&RunWayWD, kDistanceField).badValue, 1);
}

TEST_F(Runway, DistanceAndTimeToGoInEachUnit)
{
    // The target 1850 Mercator metres north of the ship: 0.83 NM on the
    // ground at the card chart's latitude, at 6 kn 8 minutes 18 seconds.
    ASSERT_NO_FATAL_FAILURE(Route({{120, 160}, {120, 160 + 185}}, 1));
    ASSERT_EQ(wm_OpenRunway(db), KTX_SUCCESS);
    // The range is 1.5 nautical miles: units 1 and 2 show it as it is, unit 3 gives 1.5 x 1.1508 =
    // 1.73 and unit 4 gives 1.5 x 1.852 = 2.78.
    const struct {
        int32_t unit;
        int32_t code;
        const char* distance;
    } cases[] = {{1, 16, "1.50"}, {2, 16, "1.50"}, {3, 18, "1.73"}, {4, 17, "2.78"}};
    for (const auto& c : cases) {
        pc_SetInt(db->settings, PC_DISTANCE_UNIT, c.unit);
        // Forced, because changing the unit here sets no change flag.
        ASSERT_EQ(wm_UpdateRunway(db, 1), KTX_SUCCESS) << c.unit;
        EXPECT_EQ(Shown(kDistanceField), c.distance) << c.unit;
        EXPECT_EQ(TextCode(&RunWayWD, 3), c.code) << c.unit;
    }
    // Kept for the last check, since the range is set to zero before it.
    const double range = db->navData.range.value;
    EXPECT_EQ(Shown(kTimeField), "8 18") << "minutes then seconds";
    EXPECT_EQ(TextCode(&RunWayWD, 1), 14) << "no hours: the minutes mark";
    EXPECT_EQ(TextCode(&RunWayWD, 2), 34) << "then the seconds mark";
    // Slowly: hours and minutes.
    db->speedOverGround = 0.5;
    // 0.83 NM at 0.5 kn is about 1 hour 40 minutes, so the marks move up to hours and minutes.
    ASSERT_EQ(wm_UpdateRunway(db, 1), KTX_SUCCESS);
    EXPECT_EQ(TextCode(&RunWayWD, 1), 13) << "H";
    EXPECT_EQ(TextCode(&RunWayWD, 2), 14);
    // The distance is redrawn only when flagged or forced; none is bad.
    db->navData.range = {0.0, 1};
    ASSERT_EQ(wm_UpdateRunway(db, 0), KTX_SUCCESS);
    EXPECT_EQ(Field(&RunWayWD, kDistanceField).badValue, 0) << "not flagged";
    db->changeFlags |= 0x2;
    ASSERT_EQ(wm_UpdateRunway(db, 0), KTX_SUCCESS);
    EXPECT_EQ(Field(&RunWayWD, kDistanceField).badValue, 1);
    EXPECT_EQ(db->changeFlags & 0x2, 0) << "the flag is taken";
    // Unit 5 lies outside the four units above and must be refused with an error.
    pc_SetInt(db->settings, PC_DISTANCE_UNIT, 5);
    EXPECT_EQ(fe_UpdateDistance(db, &RunWayWD, kDistanceField, 3, range, 1, 0), FE_INFO_BAD_UNIT);
}

TEST_F(Runway, TheTurnShowsItsSizeAndTheArrowOfItsSide)
{
    // A turn above 180 is shown as 360 less the turn, with arrow 2 for left; below 180 it stays as
    // it is, with arrow 1 for right. Near straight on or straight back there is no arrow: 359.6
    // shows 0.4 without one, while 0.6 has one. 180.0004 is close enough to 180 not to be folded,
    // but 180.4 becomes 179.6.
    const struct {
        double turn, shown;
        int32_t arrow;
    } cases[] = {
        {200.0, 160.0, 2}, {90.0, 90.0, 1},     {270.0, 90.0, 2}, {0.0, 0.0, 0},       {180.0, 180.0, 0},
        {180.0004, 180.0004, 0}, {180.4, 179.6, 0}, {181.0, 179.0, 2}, {359.6, 0.4, 0}, {0.6, 0.6, 1},
    };
    for (const auto& c : cases) {
        // No case expects -1, so a result that was not written would show.
        double shown = -1.0;
        int32_t arrow = -1;
        wm_RunwayTurn(c.turn, &shown, &arrow);
        EXPECT_NEAR(shown, c.shown, 1e-9) << c.turn;
        EXPECT_EQ(arrow, c.arrow) << c.turn;
    }
    // On the route: north to the target, then east: a turn of 90 to the right.
    ASSERT_NO_FATAL_FAILURE(Route({{120, 160}, {120, 300}, {300, 300}}, 1));
    ASSERT_EQ(wm_OpenRunway(db), KTX_SUCCESS);
    EXPECT_EQ(Shown(kTurnField).substr(0, 2), "90") << Shown(kTurnField);
    // The last point has no turn.
    db->targetPoint = HandleAt(2);
    ASSERT_EQ(wm_UpdateRunway(db, 1), KTX_SUCCESS);
    EXPECT_EQ(Field(&RunWayWD, kTurnField).badValue, 1);
}

TEST_F(Runway, TheShipCursorFollowsTheCrossTrackError)
{
    // With a positive limit the cursor moves 90 pixels against the sign of the error: -0.05 within
    // 0.1 gives 104 + 45 = 149, and 0.5 is held at 104 - 90 = 14. With a limit of zero or less it
    // goes to one end, 0 for a positive error and 208 otherwise. The width shifts the left edge to
    // keep the cursor centred on 116: 116 - 12 = 104, 116 - 24 = 92.
    const struct {
        double error, limit;
        int32_t width, x;
    } cases[] = {
        {-0.1, 0.1, 24, 104 + 90}, {0.0, 0.1, 24, 104}, {0.1, 0.1, 24, 104 - 90},  {0.5, 0.1, 24, 104 - 90},
        {-0.05, 0.1, 24, 104 + 45}, {0.3, 0.0, 24, 102 - 102}, {-0.3, 0.0, 24, 102 + 106},
        {0.0, 0.0, 24, 102 + 106},  {0.3, -1.0, 24, 102 - 102}, {0.0, 0.2, 48, 92},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wm_RunwayCursorX(c.error, c.limit, c.width), c.x) << c.error << " within " << c.limit;
    }
}

TEST_F(Runway, LinesMeetWhereTheyCross)
{
    const WinPosition a{0, 0}, b{10, 10}, c{0, 10}, d{10, 0}, e{0, 5}, f{10, 15};
    WinPosition out{-1, -1};
    EXPECT_EQ(wm_FindIntersectionPoint(&a, &b, &c, &d, &out), 1);
    EXPECT_EQ(out.x, 5);
    EXPECT_EQ(out.y, 5);
    out = {-1, -1};
    // Parallel lines return 0 and leave the output as it was.
    EXPECT_EQ(wm_FindIntersectionPoint(&a, &b, &e, &f, &out), 0) << "parallel";
    EXPECT_EQ(out.x, -1);
    // A vertical line, which has no finite slope; y = x reaches it at (20, 20), past the ends of
    // both segments, so the lines count as endless.
    const WinPosition g{20, 0}, h{20, 5};
    EXPECT_EQ(wm_FindIntersectionPoint(&a, &b, &g, &h, &out), 1) << "beyond both segments";
    EXPECT_EQ(out.y, 20);
}

TEST_F(Runway, TheFramesAdvanceEverySecondDrawingAndTheNightCopyLeavesThem)
{
    ASSERT_NO_FATAL_FAILURE(Route({{120, 160}, {120, 300}}, 1));
    ASSERT_EQ(wm_OpenRunway(db), KTX_SUCCESS);
    // Opening may already have drawn, so both the frame index and the every-second-drawing state
    // start from zero.
    RnBitmapIdx = 0;
    Change = 0;
    std::vector<int32_t> frames;
    for (int i = 0; i < 12; ++i) {
        // Noted before the drawing, so the list holds the frame each call starts from; twelve
        // calls take six frames twice each.
        frames.push_back(RnBitmapIdx);
        ASSERT_EQ(wm_RunwayBMPUpdate(db), KTX_SUCCESS);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5}));
    EXPECT_EQ(RnBitmapIdx, 0) << "round again";
    const std::vector<uint8_t> before(Bitmap_229x223, Bitmap_229x223 + FE_RUNWAY_FRAMES * FE_RUNWAY_FRAME_BYTES);
    pc_SetInt(db->settings, PC_DISPLAY_MODE, 2);
    // Twelve more drawings start at frame 0 again, so the last one shows frame 5.
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(wm_RunwayBMPUpdate(db), KTX_SUCCESS);
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Bitmap_229x223)) << "frames 0-5 unchanged";
    std::vector<uint8_t> night(FE_RUNWAY_FRAME_BYTES);
    // The expected night picture is built from frame 5 and compared with the slot behind the six
    // day frames, where the night copy is kept.
    ASSERT_EQ(COL_ChangeBitmapColor(Bitmap_229x223 + 5 * FE_RUNWAY_FRAME_BYTES, night.data(), FE_RUNWAY_FRAME_BYTES,
                                    0, 15),
              KTX_SUCCESS);
    EXPECT_EQ(std::memcmp(night.data(), Bitmap_229x223 + 6 * FE_RUNWAY_FRAME_BYTES, night.size()), 0)
        << "the last drawing's frame, white turned black";
}

TEST_F(Runway, Pictures)
{
    // A numbered target turning right in the day display, a marker target
    // turning left at night, a numbered one in kilometres in bright.
    const struct {
        const char* name;
        int32_t mode, unit;
        uint8_t kind;
        std::vector<std::pair<int32_t, int32_t>> route;
        double range, error;
    } cases[] = {
        {"runway_day", 1, 1, FE_WPT_ORDINARY, {{120, 160}, {150, 340}, {330, 420}, {400, 500}}, 1.5, 0.03},
        {"runway_night", 2, 1, FE_WPT_ON_MARKER, {{120, 160}, {120, 360}, {20, 420}}, 2.8, -0.06},
        {"runway_bright", 3, 4, FE_WPT_ORDINARY, {{120, 160}, {100, 300}, {90, 330}, {80, 360}, {70, 400},
                                                  {60, 440}, {50, 480}, {40, 520}, {30, 560}, {20, 600},
                                                  {10, 640}, {0, 680}}, 3.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pc_SetInt(db->settings, PC_DISPLAY_MODE, c.mode);
        pc_SetInt(db->settings, PC_DISTANCE_UNIT, c.unit);
        // The target is never the last point, so a leg follows it and there is a turn to show:
        // index 2 of 4 points by day, 10 of 12 in bright.
        const int32_t target = c.kind == FE_WPT_ON_MARKER ? 1 : static_cast<int32_t>(c.route.size()) - 2;
        ASSERT_NO_FATAL_FAILURE(Route(c.route, target, c.kind));
        if (c.kind == FE_WPT_ON_MARKER) {
            ASSERT_EQ(rtm_InitPage(fe_MarkerPage(), RTM_MARKER_PAGE_BYTES), KTX_SUCCESS);
            ASSERT_EQ(rtm_InitLine(fe_MarkerPage(), RTM_LINE_MARKERS), KTX_SUCCESS);
            // The marker lies at exactly the target's position, as the target's kind says it is on
            // a marker.
            const NvMeterPos at = At(c.route[1].first, c.route[1].second);
            const uint8_t kind = FE_MARKER_KIND;
            const uint16_t attributes = static_cast<uint16_t>(FE_MARKER_PROPERTIES | 3);
            ASSERT_EQ(rtm_SHPH_AppendPoint(fe_MarkerPage(), at.x, at.y, nullptr, nullptr, &kind, &attributes,
                                           "HUT", nullptr),
                      KTX_SUCCESS);
        }
        // After Route, which would overwrite these with its own figures.
        db->navData.range = {c.range, 1};
        db->navData.crossTrackError = {c.error, 1};
        ASSERT_EQ(wm_OpenRunway(db), KTX_SUCCESS);
        ASSERT_NO_FATAL_FAILURE(Picture(c.name, {&RunWayWD}));
        ASSERT_EQ(wm_CloseRunway(db), KTX_SUCCESS);
    }
    pc_SetInt(db->settings, PC_DISPLAY_MODE, 3);
}

} // namespace
