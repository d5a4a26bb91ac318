// Route editing in PLAN by key events through the key coding and the status
// processors, with the navigation engine's copy fed every command sent: the
// two copies agree after each step. Appending up to the full route, points
// already present, insert and move with confirm and abort, the deletes, the
// target changes and the copy kept in the settings page.
#include "frontend/features/tests/route_fixture.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_settings.h"

#include "ui/wn_api.h"

namespace {

// Routes are built with key presses, edited through a pop-up, a cursor confirm or a direct call,
// and then checked twice: against the expected points and against the engine's copy.
// ExpectCopiesAgree drains the queued commands into that copy before comparing, so a later
// Sync().empty() speaks only for the step in between. The comparison covers positions and the
// active target, not waypoint properties. Tests that loop over a case table call NoRoute first,
// because the previous row leaves points, a target and an edit phase behind.
class RouteEdit : public RouteTest {
protected:
    // A warning waiting to be shown.
    static bool Raised(int32_t warning) { return AlarmDescr.entries[warning - 1].state == FE_ALARM_PENDING; }
    // Puts the whole alarm table back to its initial state. A warning left pending by an earlier
    // step would otherwise satisfy the next Raised check.
    void ClearWarning() { AlarmDescr = fe_InitialAlarmDescr; }

    // The waypoint pop-up (kind 5) or the leg pop-up (kind 4) opened on the
    // item at index, an option chosen with DOWN and taken with ENTER.
    void PopUp(int32_t kind, int32_t index, int32_t option)
    {
        // Sets the selection directly, without a spot search. With an item selected ENTER opens
        // its pop-up; with nothing selected it would place a new waypoint.
        Select(kind, index);
        ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
        ASSERT_EQ(db->status, FE_ST_DIALOG) << "the pop-up takes the keys";
        // Option 0 is taken with no DOWN at all, option 1 after one.
        for (int32_t i = 0; i < option; ++i) {
            ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
        }
        ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
    }
};

TEST_F(RouteEdit, AppendingUpToTheFullRouteKeepsTheEngineInStep)
{
    AddAt(10, 10);
    EXPECT_EQ(db->routeEditPhase, FE_PHASE_APPEND);
    ExpectCopiesAgree("the first point");
    AddAt(30, 10);
    EXPECT_EQ(db->navigationMode, FE_TARGET_ACTIVE) << "with a fix the second point is the active target";
    EXPECT_EQ(IndexOf(db->targetPoint), 1);
    ExpectCopiesAgree("the second point");
    // x grows by 20 pixels a turn, so no point repeats and the duplicate refusal cannot interfere;
    // y just cycles. For i = 2 the point is (50, 24), for i = 3 it is (70, 10).
    for (int32_t i = 2; i < FE_ROUTE_POINTS; ++i) {
        AddAt(10 + 20 * i, 10 + 7 * (i % 3));
    }
    ASSERT_EQ(Route().size(), 21u) << "the 21st point is taken";
    ExpectCopiesAgree("a full route");
    EXPECT_EQ(IndexOf(db->targetPoint), 1) << "the target stays on the second point";

    const std::vector<NvMeterPos> before = Route();
    ClearWarning();
    // (200, 200) is not on the route, since the x values used run 10, 30, 50 and so on. The
    // refusal can therefore come only from the full route.
    AddAt(200, 200);
    EXPECT_TRUE(Raised(FE_WARNING_NO_MORE_WP)) << "the 22nd";
    EXPECT_EQ(Route(), before);
    EXPECT_TRUE(Sync().empty()) << "nothing is sent";
}

TEST_F(RouteEdit, APointAlreadyOnTheRouteIsRefused)
{
    BuildRoute({{10, 10}, {30, 10}, {50, 30}});
    ExpectCopiesAgree("three points");
    const std::vector<NvMeterPos> before = Route();
    // First, middle and last point: the search for a duplicate has to cover the whole route, not
    // just the point before the new one.
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{30, 10}, std::pair{50, 30}}) {
        ClearWarning();
        AddAt(x, y);
        EXPECT_TRUE(Raised(FE_WARNING_WP_PRESENT)) << x << ", " << y;
        EXPECT_EQ(Route(), before);
        EXPECT_TRUE(Sync().empty());
    }
}

TEST_F(RouteEdit, WithoutAFixTheTargetIsChosenButNotActive)
{
    // Must come before the route is built, because the target is set while the points are
    // appended: the second point becomes the target, and the fix status at that moment decides
    // between chosen and active.
    db->fixStatus = FE_FIX_NONE;
    BuildRoute({{10, 10}, {30, 10}, {50, 10}});
    EXPECT_EQ(db->navigationMode, FE_TARGET_CHOSEN);
    EXPECT_EQ(IndexOf(db->targetPoint), 1);
    ExpectCopiesAgree("no fix");
}

TEST_F(RouteEdit, InsertAndMoveReachTheEngineOnlyAtTheConfirm)
{
    BuildRoute({{10, 10}, {50, 10}, {90, 10}});
    ExpectCopiesAgree("built");
    // INSERT WP in the leg from point 0.
    PopUp(FE_ITEM_LEG, 0, 0);
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(db->routeEditPhase, FE_PHASE_INSERT);
    EXPECT_EQ(db->currentWindowId, FE_PLAN_HELP_INSERT);
    EXPECT_EQ(Route().size(), 4u);
    EXPECT_TRUE(Sync().empty()) << "the inserted point is not sent yet";
    CursorAt(30, 40);
    // Moves the point in the route to the cursor, which is already in metres: pixel (30, 40) is
    // 300 m east and 400 m north of the chart corner. CursorAt alone changes only the cursor.
    ASSERT_EQ(fe_SetMiddleWaypointPosition(db, db->cursor.x, db->cursor.y), KTX_SUCCESS);
    Press(kEnterKey);
    EXPECT_EQ(db->routeEditPhase, FE_PHASE_NONE) << "the insert came from phase 1";
    EXPECT_EQ(db->currentWindowId, FE_PLAN_GENERIC);
    EXPECT_EQ(Route()[1], At(30, 40));
    // The old target (50, 10) has shifted to index 2, so an unchanged index 1 here means that the
    // target is now a different point.
    EXPECT_EQ(IndexOf(db->targetPoint), 1) << "the point inserted before the target becomes it";
    ExpectCopiesAgree("insert confirmed");

    // MOVE WP on point 2.
    PopUp(FE_ITEM_WAYPOINT, 2, 0);
    EXPECT_EQ(db->routeEditPhase, FE_PHASE_MOVE);
    EXPECT_EQ(db->currentWindowId, FE_PLAN_HELP_MOVE);
    CursorAt(60, 60);
    ASSERT_EQ(fe_SetMiddleWaypointPosition(db, db->cursor.x, db->cursor.y), KTX_SUCCESS);
    EXPECT_TRUE(Sync().empty()) << "the moving point is not sent yet";
    Press(kEnterKey);
    EXPECT_EQ(Route()[2], At(60, 60));
    ExpectCopiesAgree("move confirmed");
}

TEST_F(RouteEdit, ConfirmingOntoANeighbourWarnsAndTheEditGoesOn)
{
    BuildRoute({{10, 10}, {50, 10}, {90, 10}});
    PopUp(FE_ITEM_WAYPOINT, 1, 0);
    CursorAt(90, 10);  // on point 2
    ClearWarning();
    Press(kEnterKey);
    EXPECT_TRUE(Raised(FE_WARNING_WP_PRESENT));
    EXPECT_EQ(db->routeEditPhase, FE_PHASE_MOVE);
    CursorAt(70, 30);
    // No pop-up is opened again: the refused confirm left the move phase on, so a second ENTER is
    // enough. The point lands on the cursor although fe_SetMiddleWaypointPosition was not called,
    // so the confirm itself takes the cursor position.
    Press(kEnterKey);
    EXPECT_EQ(Route()[1], At(70, 30));
    ExpectCopiesAgree("moved");
}

TEST_F(RouteEdit, AbortingAMoveRestoresTheRouteAndAMarkersProperties)
{
    BuildRoute({{10, 10}, {50, 10}, {90, 10}, {130, 10}});
    // Written straight into the front end's page, so that the move has a property other than the
    // ordinary one to save and bring back.
    ASSERT_EQ(rtm_SHSI_SetProperties(RoutePage(), 2, FE_WPT_ON_MARKER, 0), KTX_SUCCESS);
    ExpectCopiesAgree("built");
    const std::vector<NvMeterPos> before = Route();
    const int32_t target = IndexOf(db->targetPoint);
    PopUp(FE_ITEM_WAYPOINT, 2, 0);
    EXPECT_EQ(PropertiesAt(2), FE_WPT_ORDINARY) << "cleared while it moves";
    EXPECT_EQ(WptPropSaved, FE_WPT_ON_MARKER);
    CursorAt(70, 70);
    // Really displaces the point before the abort; without this the route comparison below would
    // hold even if nothing were restored.
    ASSERT_EQ(fe_SetMiddleWaypointPosition(db, db->cursor.x, db->cursor.y), KTX_SUCCESS);
    Press(kPageKey);
    EXPECT_EQ(Route(), before);
    EXPECT_EQ(PropertiesAt(2), FE_WPT_ON_MARKER);
    // The saved property is used up by the abort, so it cannot leak into a later edit.
    EXPECT_EQ(WptPropSaved, 0);
    EXPECT_EQ(IndexOf(db->targetPoint), target);
    EXPECT_EQ(db->routeEditPhase, FE_PHASE_NONE);
    EXPECT_EQ(db->status, FE_ST_NAV) << "with a fix the abort jumps to NAV";
    ExpectCopiesAgree("move aborted");
}

TEST_F(RouteEdit, AbortingAnInsertTakesThePointOut)
{
    db->fixStatus = FE_FIX_NONE;  // the abort stays in PLAN
    BuildRoute({{10, 10}, {50, 10}, {90, 10}});
    const std::vector<NvMeterPos> before = Route();
    // The leg from point 1 puts the new point between (50, 10) and (90, 10). The abort has to
    // close that gap again and leave the neighbours in order.
    PopUp(FE_ITEM_LEG, 1, 0);
    ASSERT_EQ(Route().size(), 4u);
    // GOTO aborts here where the move test uses PAGE, so both keys are covered.
    Press(kGotoKey);
    EXPECT_EQ(Route(), before);
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(db->currentWindowId, FE_PLAN_GENERIC);
    ExpectCopiesAgree("insert aborted");
}

TEST_F(RouteEdit, AbortingWithASingleWaypointDeletesIt)
{
    db->fixStatus = FE_FIX_NONE;
    AddAt(10, 10);
    ASSERT_EQ(Route().size(), 1u);
    ASSERT_EQ(db->routeEditPhase, FE_PHASE_APPEND);
    const int before = backups_;
    Press(kPageKey);
    EXPECT_TRUE(Route().empty());
    EXPECT_EQ(db->routeEditPhase, FE_PHASE_NONE);
    EXPECT_EQ(db->navigationMode, FE_TARGET_NONE);
    Sync();
    EXPECT_GT(backups_, before) << "the emptied route is backed up";
    ExpectCopiesAgree("single point aborted");
}

TEST_F(RouteEdit, DeletingOnATwoPointRoute)
{
    // Opened while appending, the pop-up leaves the appending on.
    const struct {
        int32_t fix;
        int32_t index;
        size_t left;
    } cases[] = {
        {FE_FIX_OK, 1, 1},   // the first point stays
        {FE_FIX_OK, 0, 1},
        {FE_FIX_NONE, 1, 0},   // the route is emptied
        {FE_FIX_NONE, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fix " << c.fix << ", point " << c.index);
        // Earlier rows leave the appending on and perhaps one point, to which BuildRoute would add
        // instead of starting afresh.
        NoRoute();
        db->fixStatus = c.fix;
        BuildRoute({{10, 10}, {50, 10}});
        ExpectCopiesAgree("built");
        const NvMeterPos first = Route()[0];
        PopUp(FE_ITEM_WAYPOINT, c.index, 1);
        EXPECT_EQ(db->status, FE_ST_PLAN);
        ASSERT_EQ(Route().size(), c.left);
        if (c.left == 1) {
            // With a fix (10, 10) is what remains in both rows, even when the pop-up was opened on
            // index 0. The index asked for does not decide which point survives on a two-point
            // route.
            EXPECT_EQ(Route()[0], first);
        }
        EXPECT_EQ(db->routeEditPhase, FE_PHASE_APPEND);
        // Neither one point nor an empty route can carry a target, so it is gone in all four rows,
        // with or without a fix.
        EXPECT_EQ(db->navigationMode, FE_TARGET_NONE);
        ExpectCopiesAgree("deleted");
    }
}

TEST_F(RouteEdit, DeletingAWaypointKeepsBothCopiesAndTheTarget)
{
    // The first point of a longer route: the engine removes its own first
    // point, and when the target moves on it is told the new index.
    const struct {
        int32_t fix;
        int32_t target;  // before, index
        int32_t index;   // deleted
        // Index after the deletion, -1 when the target is gone. With target 2 and index 2 deleted,
        // (90, 10) goes and (130, 10) takes over at index 2, so the number stays while the point
        // changes.
        int32_t targetAfter;
    } cases[] = {
        {FE_FIX_OK, 1, 0, 1},    // the target (point 1) moves on to point 2, now index 1
        {FE_FIX_OK, 2, 0, 1},    // a later target keeps its point
        {FE_FIX_NONE, 1, 0, 1},
        {FE_FIX_OK, 2, 2, 2},    // the target itself: the next point
        {FE_FIX_OK, 1, 2, 1},
        {FE_FIX_NONE, 2, 1, 1},
        {FE_FIX_OK, 3, 3, -1},   // the last point as target: no target any more
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fix " << c.fix << ", target " << c.target << ", deleted " << c.index);
        NoRoute();
        db->fixStatus = c.fix;
        BuildRoute({{10, 10}, {50, 10}, {90, 10}, {130, 10}});
        // Building leaves the target on index 1, and change 4 moves it one point on. Target 3
        // therefore takes two turns, target 1 none.
        for (int32_t i = 1; i < c.target; ++i) {
            int32_t changed = 0;
            ASSERT_EQ(fe_ChangeTargetWaypoint(db, 4, &changed), KTX_SUCCESS);
        }
        ASSERT_EQ(IndexOf(db->targetPoint), c.target);
        ExpectCopiesAgree("built");
        std::vector<NvMeterPos> expected = Route();
        expected.erase(expected.begin() + c.index);
        PopUp(FE_ITEM_WAYPOINT, c.index, 1);
        EXPECT_EQ(Route(), expected);
        EXPECT_EQ(IndexOf(db->targetPoint), c.targetAfter);
        ExpectCopiesAgree("deleted");
    }
}

TEST_F(RouteEdit, TargetChanges)
{
    const struct {
        // As the rows show, 1 drops the target, 2 makes it active, 3 leaves it merely chosen, 4
        // steps to the next point and 5 to the previous one.
        int32_t change;
        int32_t targetBefore;
        int32_t mode;          // afterwards
        int32_t targetAfter;   // index, -1 none
        int32_t changed;
    } cases[] = {
        {1, 1, FE_TARGET_NONE, -1, 1},
        {2, 2, FE_TARGET_ACTIVE, 2, 1},
        {3, 2, FE_TARGET_CHOSEN, 2, 1},
        {4, 1, FE_TARGET_ACTIVE, 2, 1},
        {4, 3, FE_TARGET_ACTIVE, 3, 0},   // at the last point nothing changes
        {5, 3, FE_TARGET_ACTIVE, 2, 1},
        {5, 1, FE_TARGET_ACTIVE, 1, 0},   // from index 2 on only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "change " << c.change << " from " << c.targetBefore);
        NoRoute();
        BuildRoute({{10, 10}, {50, 10}, {90, 10}, {130, 10}});
        int32_t changed = 0;
        for (int32_t i = 1; i < c.targetBefore; ++i) {
            ASSERT_EQ(fe_ChangeTargetWaypoint(db, 4, &changed), KTX_SUCCESS);
        }
        ExpectCopiesAgree("before");
        changed = -1;
        ASSERT_EQ(fe_ChangeTargetWaypoint(db, c.change, &changed), KTX_SUCCESS);
        // Only the value 1 counts as a change. The -1 set before the call may stay or become 0
        // when nothing happens; both read as unchanged.
        EXPECT_EQ(changed == 1 ? 1 : 0, c.changed);
        EXPECT_EQ(db->navigationMode, c.mode);
        EXPECT_EQ(db->targetPoint == RTM_NO_HANDLE ? -1 : IndexOf(db->targetPoint), c.targetAfter);
        ExpectCopiesAgree("after");
    }
    // Without a target nothing happens.
    db->navigationMode = FE_TARGET_NONE;
    // Set by hand, so no command tells the engine, whose copy keeps its active target. That is why
    // the copies are not compared after this point.
    db->targetPoint = RTM_NO_HANDLE;
    Sync();
    int32_t changed = 0;
    ASSERT_EQ(fe_ChangeTargetWaypoint(db, 4, &changed), KTX_SUCCESS);
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(Sync().empty());
}

TEST_F(RouteEdit, TheRouteCopySitsInTheSettingsPage)
{
    BuildRoute({{10, 10}, {50, 10}, {90, 30}});
    ASSERT_EQ(rtm_SHSI_SetProperties(RoutePage(), 1, FE_WPT_ON_MARKER, 0), KTX_SUCCESS);
    ASSERT_EQ(fe_RouteManagement(db, FE_RM_TAKE_COPY, FE_RM_KIND_GOTO_WAYPOINT, nullptr), KTX_SUCCESS);
    const uint8_t* page = db->settings;
    // Reads an integer at a byte offset of the page. The copy holds the kind at 588, the target's
    // index at 592 and the point count at 596, then 8 bytes a point from 600, x before y: point 2
    // sits at 616 and 620.
    auto word = [page](size_t offset) { return pc_GetInt(page, offset); };
    EXPECT_EQ(word(588), FE_RM_KIND_GOTO_WAYPOINT);
    EXPECT_EQ(word(592), 1) << "the target's index";
    EXPECT_EQ(word(596), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(word(600 + 8 * i), Route()[i].x);
        EXPECT_EQ(word(604 + 8 * i), Route()[i].y);
    }
    // The properties are kept in this array beside the page, so a restore needs both.
    EXPECT_EQ(WptPropArray[1], FE_WPT_ON_MARKER);
    // The copy comes back with its properties after the route is gone.
    const std::vector<NvMeterPos> before = Route();
    // Deleting the route must leave the copy untouched, as the restore below has no other source
    // for the points.
    ASSERT_EQ(fe_RouteManagement(db, FE_RM_DELETE, 0, nullptr), KTX_SUCCESS);
    EXPECT_TRUE(Route().empty());
    ASSERT_EQ(fe_RouteManagement(db, FE_RM_RESTORE, FE_RM_KIND_EDIT, nullptr), KTX_SUCCESS);
    EXPECT_EQ(Route(), before);
    EXPECT_EQ(PropertiesAt(1), FE_WPT_ON_MARKER);
    // The target comes back by its stored index, not by its old handle.
    EXPECT_EQ(IndexOf(db->targetPoint), 1);
    EXPECT_EQ(word(588), FE_RM_KIND_EDIT) << "a restore sets the kind back to 1";
    // An operation number that is not known is answered with an error.
    EXPECT_EQ(fe_RouteManagement(db, 7, 0, nullptr), FE_ERR_ROUTE_OPERATION);
}

} // namespace
