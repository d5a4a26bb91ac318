// The controller's route points over a recording navigator whose route is
// a list of points: setting, replacing, rebuilding, clearing and completing
// the route, the stored current route, and the static instructions.
#include "road/core/controller/tests/controller_test_support.h"
#include "road/datamodel/datamodel_neighbours.h"

#include <gtest/gtest.h>

namespace {

// The result expected from AskClearRoute when the request is placed at a point. It has just the
// top bit set, 2147483648, which does not fit a signed 32-bit value, so the constant has to stay
// unsigned.
constexpr uint32_t kHandled = 0x80000000u;
using CallList = std::vector<std::string>;

// The beginnings of the logged calls that CallsOf picks out for the route point rows.
// "CNavigator::" takes in the navigator's logged calls as a group, so an extra one makes a row
// fail, and an empty expectation proves that the navigator was not touched.
const CallList kRouteCalls{"CNavigator::", "StoreRouteEndInfo", "CRouteInfoStore::", "DeleteCurrentModeRoute",
                           "wm_Confirm", "CRouteStorage::"};

// Runs SetRoutePoint once per row from fresh fakes and compares the filtered log with the whole
// expected sequence, so both the calls and their order are checked. The use case, the known
// position, the computed links and the point's own role and kind decide the outcome together.
TEST_F(ControllerTest, SetRoutePointByUseCasePositionAndRoute)
{
    // Two negative coordinates stand for an unknown position. One is enough: the row with {5, -1}
    // expects the same treatment as this one, with no start added.
    const tagVERTEX here{5, 6};
    const tagVERTEX nowhere{-1, -1};
    // The start added from the current position, as the navigator logs it. Role 3 is FLAG_START
    // and kind 6 is SEL_CURRENT_POSITION. The id is the sum of the coordinates, 5 + 6 = 11, as in
    // the other road texts here, where 1,2 gives id 3 and 3,4 gives id 7.
    const std::string start = "CNavigator::CalculateRoute 5,6 role 3 kind 6 id 11 road at 5,6";
    struct Row {
        enumAPPMODE mode;
        tagVERTEX position;
        int32_t links;
        enumFLAGTYPE role;
        enumLOC_SEL_TYPE kind;
        CallList calls;
    };
    // While navigating, the target goes to the navigator first and the current position follows as
    // the start, each with its end information stored. A start chosen by hand is dropped there, as
    // the vehicle's position takes that place. With 4 links the route counts as computed and the
    // same points lead to no call.
    const Row rows[] = {
        // Navigating with a position: the current position becomes the start.
        {APPMODE_NAVIGATION, here, 0, FLAG_DESTINATION, SEL_POI_BY_NAME,
         {"StoreRouteEndInfo 100 200 0", "CNavigator::CalculateRoute 100,200 role 0 kind 0 id 7 P", start,
          "StoreRouteEndInfo 5 6 3"}},
        {APPMODE_NAVIGATION, here, 0, FLAG_VIA, SEL_CURSOR,
         {"StoreRouteEndInfo 100 200 1", "CNavigator::CalculateRoute 100,200 role 1 kind 3 id 7 P", start,
          "StoreRouteEndInfo 5 6 3"}},
        {APPMODE_NAVIGATION, here, 0, FLAG_START, SEL_POI_BY_NAME, {}},
        // Without a position the point goes as it is.
        {APPMODE_NAVIGATION, nowhere, 0, FLAG_START, SEL_CURSOR,
         {"CNavigator::CalculateRoute 100,200 role 3 kind 3 id 7 P"}},
        {APPMODE_NAVIGATION, tagVERTEX{5, -1}, 0, FLAG_DESTINATION, SEL_MARKER,
         {"CNavigator::CalculateRoute 100,200 role 0 kind 2 id 7 P"}},
        // Planning and simulation hand every point over; a cursor point or a
        // nearest POI stores its route-information record first.
        {APPMODE_PLANNING, here, 0, FLAG_START, SEL_POI_BY_NAME,
         {"CNavigator::CalculateRoute 100,200 role 3 kind 0 id 7 P"}},
        {APPMODE_PLANNING, here, 0, FLAG_VIA, SEL_ADDRESS, {"CNavigator::CalculateRoute 100,200 role 1 kind 1 id 7 P"}},
        {APPMODE_PLANNING, nowhere, 0, FLAG_DESTINATION, SEL_CURSOR,
         {"CRouteInfoStore::SetEndRecord 3", "CNavigator::CalculateRoute 100,200 role 0 kind 3 id 7 P"}},
        {APPMODE_SIMULATION, here, 0, FLAG_DESTINATION, SEL_NEAREST_POI,
         {"CRouteInfoStore::SetEndRecord 3", "CNavigator::CalculateRoute 100,200 role 0 kind 5 id 7 P"}},
        // A computed route takes no point.
        {APPMODE_NAVIGATION, here, 4, FLAG_DESTINATION, SEL_POI_BY_NAME, {}},
        {APPMODE_PLANNING, here, 4, FLAG_VIA, SEL_CURSOR, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.mode << " " << row.position.y << " " << row.links << " " << row.role
                                        << " " << row.kind);
        // The log and the route live in the fakes and would carry over from the row before, so the
        // reset has to come ahead of the settings.
        ResetFakes();
        Fakes().position = row.position;
        Fakes().routeLinks = row.links;
        // The two rows that store a record expect SetEndRecord 3, which is this flag and not the
        // role 0 of the point handed in.
        Fakes().locFlagType = FLAG_START;
        UseCase(row.mode);
        controller_.SetRoutePoint(Point(100, 200, row.role, row.kind, 7, "P"));
        EXPECT_EQ(CallsOf(kRouteCalls), row.calls);
    }
    // The edge case: a destination while navigating gives two points.
    ResetFakes();
    Fakes().position = here;
    UseCase(APPMODE_NAVIGATION);
    controller_.SetRoutePoint(Point(100, 200, FLAG_DESTINATION));
    // An assertion that stops the test, since the next line reads the second element and must not
    // run on a shorter list.
    ASSERT_EQ(Fakes().route.size(), 2u);
    EXPECT_EQ(Fakes().route[1].kind, SEL_CURRENT_POSITION);
}

TEST_F(ControllerTest, TheRoutePointsAreCopiesInRouteOrder)
{
    Fakes().route = {Point(1, 1, FLAG_START), Point(2, 2, FLAG_VIA, SEL_CURSOR, 4, "v"), Point(3, 3, FLAG_DESTINATION)};
    // The leftover point shows that the list is replaced and not appended to.
    std::vector<SELECTEDLOCATION> points{Point(9, 9, FLAG_VIA)};
    controller_.GetRoutePoints(points);
    EXPECT_EQ(Texts(points), Texts(Fakes().route));
    // The data utility's name for it, on the program's controller.
    GetController()->m_pNavigator = controller_.m_pNavigator;
    std::vector<ROUTEPOINT> copied{Point(9, 9, FLAG_VIA)};
    // Despite its name, this call is expected to leave the navigator's route points in the list
    // passed to it.
    controller_RemoveRoutePoints(&copied);
    // The navigator was only lent to the controller behind GetController(). Taking it back keeps
    // later tests from finding a navigator there that belongs to this fixture.
    GetController()->m_pNavigator = nullptr;
    EXPECT_EQ(Texts(copied), Texts(Fakes().route));
    // Without a navigator the list is empty.
    CNewRVXController bare;
    // The list still holds three points from above, so the empty result shows that it is cleared
    // even when there is nothing to copy from.
    bare.GetRoutePoints(points);
    EXPECT_TRUE(points.empty());
}

// With a computed route the points are changed in a copy, the route is cleared and the points are
// handed over again. Without one, a single update call to the navigator is all that happens.
TEST_F(ControllerTest, ReplaceRoutePointWithAndWithoutARoute)
{
    // Each point has its own role, kind, id and name, so a field taken from the wrong point shows
    // in the compared texts.
    const std::vector<SELECTEDLOCATION> plan{Point(1, 1, FLAG_START, SEL_CURSOR, 1, "S"),
                                             Point(2, 2, FLAG_VIA, SEL_ADDRESS, 2, "V"),
                                             Point(3, 3, FLAG_DESTINATION, SEL_MARKER, 3, "D")};
    const SELECTEDLOCATION moved = Point(30, 40, FLAG_START, SEL_POI_BY_NAME, 9, "New");
    // The position -1,-1 asks for the point at the index to be removed instead of moved.
    const SELECTEDLOCATION removal = Point(-1, -1, FLAG_VIA, SEL_POI_BY_NAME);
    struct Row {
        uint16_t index;
        SELECTEDLOCATION location;
        bool confirmShown;
        std::vector<SELECTEDLOCATION> after;
    };
    // Index 1 with the moved location gives 30,40 with id 9 and the name "New", but FLAG_VIA and
    // SEL_ADDRESS from the old point. 65535 is the largest index the 16-bit type can hold, so it
    // tests the far end of the range check.
    const Row rows[] = {
        // Role and kind of the point stay.
        {1, moved, false, {plan[0], Point(30, 40, FLAG_VIA, SEL_ADDRESS, 9, "New"), plan[2]}},
        {0, moved, true, {Point(30, 40, FLAG_START, SEL_CURSOR, 9, "New"), plan[1], plan[2]}},
        {1, removal, false, {plan[0], plan[2]}},
        // An index past the list changes no point; the route comes back.
        {3, moved, false, plan},
        {65535, removal, false, plan},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        ResetFakes();
        UseCase(APPMODE_PLANNING);
        Fakes().route = plan;
        // Any computed links select the way through clearing and rebuilding. The part after the
        // loop leaves them at their reset value to reach the other way.
        Fakes().routeLinks = 7;
        Fakes().confirmShown = row.confirmShown;
        controller_.ReplaceRoutePoint(row.index, row.location);
        EXPECT_EQ(Texts(Fakes().route), Texts(row.after));
        // The route is cleared once in every row, also for an index past the list, so the
        // untouched plan compared above has been rebuilt and not merely left alone. An open
        // question is closed, and the map matching starts afresh with one GPS fix.
        EXPECT_EQ(Fakes().Count("CNavigator::ClearRoute"), 1);
        EXPECT_EQ(Fakes().Count("wm_ConfirmClose"), row.confirmShown ? 1 : 0);
        EXPECT_EQ(controller_.m_matchKind, NOT_MATCHED);
        EXPECT_EQ(Fakes().gpsFixes, 1);
    }
    // Without a route the navigator replaces the point in place.
    ResetFakes();
    Fakes().route = plan;
    controller_.ReplaceRoutePoint(2, removal);
    // The whole log is compared, so nothing but this update may happen. The blank at the end
    // belongs to the text: it stands before the name, which is empty here.
    EXPECT_EQ(Calls(), CallList{"CNavigator::UpdateRoutePoint 2 -1,-1 role 1 kind 0 id -1 "});
}

// Rebuilding hands the old points over again one by one, so the rules for a single point in the
// current use case decide what reaches the navigator.
TEST_F(ControllerTest, RecalculateRouteKeepsTheStartOnlyWhilePlanning)
{
    const std::vector<SELECTEDLOCATION> plan{Point(1, 1, FLAG_START, SEL_CURRENT_POSITION, 1, "S"),
                                             Point(2, 2, FLAG_VIA, SEL_CURSOR, 2, "V"),
                                             Point(3, 3, FLAG_DESTINATION, SEL_ADDRESS, 3, "D")};
    const std::string here = "CNavigator::CalculateRoute 5,6 role 3 kind 6 id 11 road at 5,6";
    struct Row {
        enumAPPMODE mode;
        bool simulating;
        CallList handed;
    };
    // While navigating, the stored start 1,1 is left out, and each other point is followed by the
    // current position as the start, giving via, start, destination, start. The planned start is
    // kept in the other two rows because it was chosen as part of the plan.
    const Row rows[] = {
        {APPMODE_NAVIGATION, false,
         {"CNavigator::CalculateRoute " + PointText(plan[1]), here, "CNavigator::CalculateRoute " + PointText(plan[2]),
          here}},
        {APPMODE_PLANNING, false,
         {"CNavigator::CalculateRoute " + PointText(plan[0]), "CNavigator::CalculateRoute " + PointText(plan[1]),
          "CNavigator::CalculateRoute " + PointText(plan[2])}},
        // A simulation ends first; the route comes back planned.
        {APPMODE_SIMULATION, true,
         {"CNavigator::CalculateRoute " + PointText(plan[0]), "CNavigator::CalculateRoute " + PointText(plan[1]),
          "CNavigator::CalculateRoute " + PointText(plan[2])}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        ResetFakes();
        UseCase(row.mode);
        Navigator().GetSimulator()->m_bActive = row.simulating;
        Fakes().position = tagVERTEX{5, 6};
        Fakes().route = plan;
        Fakes().routeLinks = 9;
        controller_.RecalculateRoute();
        EXPECT_EQ(CallsOf({"CNavigator::CalculateRoute"}), row.handed);
        // Only these two calls are picked out, to check that a running simulation ends before its
        // route is taken away.
        const CallList order = CallsOf({"CNavigator::EndSimulation", "CNavigator::ClearRoute"});
        const CallList simulationFirst{"CNavigator::EndSimulation", "CNavigator::ClearRoute"};
        EXPECT_EQ(order, row.simulating ? simulationFirst : CallList{"CNavigator::ClearRoute"});
        // Navigating, the navigator gets the stored position again.
        EXPECT_EQ(Fakes().matchedUpdates, row.mode == APPMODE_NAVIGATION ? 1 : 0);
        // This flag belongs to the navigator's simulator and not to Fakes(), so the test puts it
        // back itself. Otherwise the last row would leave a simulation running.
        Navigator().GetSimulator()->m_bActive = false;
    }
}

TEST_F(ControllerTest, NavigationCompleteByUseCase)
{
    struct Row {
        enumAPPMODE mode;
        bool points;
        bool confirmShown;
        CallList calls;
    };
    // The stored route is deleted only where there are points, and the navigator is told last.
    // With no points and an open question, closing the question takes the place of the deletion.
    const CallList navigation{"DeleteCurrentModeRoute", "CNavigator::SetNavigationComplete"};
    const Row rows[] = {
        {APPMODE_NAVIGATION, true, false, navigation},
        {APPMODE_NAVIGATION, false, true, {"wm_ConfirmClose", "CNavigator::SetNavigationComplete"}},
        // The simulation ends before the route is cleared.
        {APPMODE_SIMULATION, true, false,
         {"CNavigator::EndSimulation", "CNavigator::SetUseCase 2", "DeleteCurrentModeRoute",
          "CNavigator::SetNavigationComplete"}},
        {APPMODE_PLANNING, false, false,
         {"CNavigator::EndSimulation", "CNavigator::SetUseCase 2", "CNavigator::SetNavigationComplete"}},
    };
    for (const Row& row : rows) {
        // Mode times ten plus the points flag gives the two navigation rows different trace
        // numbers.
        SCOPED_TRACE(row.mode * 10 + row.points);
        ResetFakes();
        Fakes().navigationListPending = true;
        UseCase(row.mode);
        if (row.points) {
            Fakes().route = {Point(1, 1, FLAG_START), Point(2, 2, FLAG_DESTINATION)};
        }
        Fakes().confirmShown = row.confirmShown;
        controller_.m_pendingConfirmation = CONFIRM_CLEAR_ROUTE;
        // Starting on another view makes the check for view 0 below meaningful.
        controller_.SetActiveViewIndex(2);
        // Setting the use case and the view may have logged calls. With the log emptied, its first
        // entry is the first thing the completion itself does.
        Calls().clear();
        controller_.SetRouteNavigationComplete();
        EXPECT_EQ(CallsOf({"CNavigator::", "DeleteCurrentModeRoute", "wm_Confirm"}), row.calls);
        // The navigation windows close first.
        ASSERT_FALSE(Calls().empty());
        EXPECT_EQ(Calls()[0], "wm_Win26Close");
        // The pending confirmation is dropped together with the question it belongs to. If no
        // question is shown, the value stays as it was.
        EXPECT_EQ(controller_.m_pendingConfirmation, row.confirmShown ? CONFIRM_NOTHING : CONFIRM_CLEAR_ROUTE);
        // Every way ends on the map view.
        EXPECT_EQ(controller_.m_activeViewIndex, 0);
        // Checks the views one by one, as the active index alone would not show a second view left
        // active.
        for (size_t i = 0; i < controller_.GetViewList().size(); ++i) {
            EXPECT_EQ(controller_.GetViewList()[i]->GetActiveStatus(), i == 0) << i;
        }
    }
}

// ClearRoute works on the navigator and ends a running simulation first. ClearCurrentRte deletes
// the stored route and does nothing at all while the navigator has no points; a single point is
// enough for it to act.
TEST_F(ControllerTest, ClearRouteEndsASimulationAndClearCurrentRteNeedsPoints)
{
    Navigator().GetSimulator()->m_bActive = true;
    controller_.ClearRoute();
    EXPECT_EQ(CallsOf({"CNavigator::EndSimulation", "CNavigator::ClearRoute"}),
              (CallList{"CNavigator::EndSimulation", "CNavigator::ClearRoute"}));
    Navigator().GetSimulator()->m_bActive = false;
    Calls().clear();
    controller_.ClearCurrentRte();
    EXPECT_TRUE(Calls().empty());
    Fakes().route = {Point(1, 1, FLAG_DESTINATION)};
    controller_.ClearCurrentRte();
    EXPECT_EQ(Calls(), CallList{"DeleteCurrentModeRoute"});
}

TEST_F(ControllerTest, StoredRoutesBecomeRoutePoints)
{
    // The loaded flag is the result of LoadCurrentRoute and tells whether points arrived, while
    // restored is the result of RestoreModeRoute, which is 1 in every row, failed loads included.
    // A caller therefore can't tell from it whether a route came back.
    struct Row {
        bool stored;
        std::vector<tagVERTEX> positions;
        bool satellite;
        bool loaded;
        uint32_t restored;
    };
    // The place in the list gives the role: the first position becomes the start, the last the
    // destination, and the one between them a via point.
    const std::vector<tagVERTEX> three{{1, 2}, {3, 4}, {5, 6}};
    const Row rows[] = {
        {true, three, false, true, 1},
        {true, three, true, true, 1},
        // Only the file missing: the satellite step still runs, 1.
        {false, {}, true, false, 1},
        // A route without positions is no route.
        {true, {}, false, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.stored << row.positions.size() << row.satellite);
        // Both entry points run on the same stored data, each from fresh fakes, and must agree on
        // the resulting points.
        for (bool restore : {false, true}) {
            ResetFakes();
            UseCase(APPMODE_PLANNING);
            Fakes().routeStored = row.stored;
            Fakes().storedRoute = row.positions;
            // This is a program-wide flag and not part of the fakes. RestoreModeRoute reads it to
            // choose between the map view at index 0 and the satellite view at index 3; the last
            // row leaves it at 0.
            g_bStartupSatellite = row.satellite ? 1 : 0;
            controller_.SetActiveViewIndex(0);
            if (restore) {
                EXPECT_EQ(controller_.RestoreModeRoute(), row.restored);
                EXPECT_EQ(Fakes().Count("CRouteStorage::LoadModeRoute"), 1);
                const bool satellite = row.satellite;
                EXPECT_EQ(controller_.m_activeViewIndex, satellite ? 3 : 0);
                EXPECT_EQ(controller_.m_pSatelliteView->GetActiveStatus(), satellite);
                EXPECT_EQ(controller_.m_pMapView->GetActiveStatus(), !satellite);
            } else {
                EXPECT_EQ(controller_.LoadCurrentRoute(), row.loaded);
                EXPECT_EQ(Fakes().Count("CRouteStorage::LoadCurrentRoute"), 1);
            }
            if (row.loaded) {
                ASSERT_EQ(Fakes().route.size(), 3u);
                // Role 3 is the start and role 0, in the last point, the destination. The ids
                // again follow from the coordinates: 1 + 2 = 3 and 5 + 6 = 11.
                EXPECT_EQ(PointText(Fakes().route[0]), "1,2 role 3 kind 0 id 3 road at 1,2");
                EXPECT_EQ(Fakes().route[1].role, FLAG_VIA);
                EXPECT_EQ(PointText(Fakes().route[2]), "5,6 role 0 kind 0 id 11 road at 5,6");
            } else {
                EXPECT_TRUE(Fakes().route.empty());
            }
        }
    }
}

TEST_F(ControllerTest, AskClearRouteAtTheDefaultPlaceOrAtAPoint)
{
    // The fake answers 3 for exactly this call text, which shows that the window's own result is
    // passed on. The place 0,0 means the default place; 0,190 counts as a point, so one coordinate
    // other than zero is enough.
    Fakes().results["wm_ConfirmShowRequest 154 72 w140"] = 3;
    EXPECT_EQ(controller_.AskClearRoute(0, 0), 3u);
    EXPECT_EQ(controller_.AskClearRoute(50, 190), kHandled);
    EXPECT_EQ(controller_.AskClearRoute(0, 190), kHandled);
    EXPECT_EQ(Calls(), (CallList{"wm_ConfirmShowRequest 154 72 w140", "wm_ConfirmShowRequestAt 50,190 154 72 w140",
                                 "wm_ConfirmShowRequestAt 0,190 154 72 w140"}));
}

TEST_F(ControllerTest, StaticInstructionsPassThrough)
{
    Fakes().instructions = {"Turn left", "Arrive"};
    std::vector<MYSTRING> texts{"old"};
    // No route is computed yet, so the old text has to go without new ones taking its place.
    controller_.UpdateStaticInstructions(texts);
    EXPECT_TRUE(texts.empty());
    Fakes().routeLinks = 3;
    controller_.UpdateStaticInstructions(texts);
    EXPECT_EQ(texts, Fakes().instructions);

    Fakes().results["CNavigator::GetInstructionChunk 100"] = 0;
    int32_t next = 0;
    EXPECT_EQ(controller_.GetRouteInstructions(texts, 100, &next), 0);
    EXPECT_EQ(next, 150);
    // The list held two texts before the call and holds four after it, so a chunk is added to what
    // is there. The caller continues from the 150 returned in next.
    EXPECT_EQ(texts.size(), 4u);
    // The value -1 goes through to the map view like any other index; the controller does not
    // filter it.
    controller_.HighlightStaticInstruction(-1);
    controller_.HighlightStaticInstruction(2);
    EXPECT_EQ(CallsOf({"CMapView::Highlight"}),
              (CallList{"CMapView::HighlightStaticInstruction -1", "CMapView::HighlightStaticInstruction 2"}));

    // Without a navigator and views: no texts, no route, nothing shown.
    CNewRVXController bare;
    texts = {"old"};
    bare.UpdateStaticInstructions(texts);
    EXPECT_TRUE(texts.empty());
    // Without a navigator both the result and next become -1, so the 150 left from the earlier
    // call can't be mistaken for a place to go on from.
    EXPECT_EQ(bare.GetRouteInstructions(texts, 0, &next), -1);
    EXPECT_EQ(next, -1);
    Calls().clear();
    bare.HighlightStaticInstruction(1);
    bare.SetRoutePoint(Point(1, 1, FLAG_DESTINATION));
    bare.RecalculateRoute();
    bare.SetRouteNavigationComplete();
    // The four calls above must return without reaching a navigator or a map view.
    EXPECT_EQ(CallsOf({"CNavigator::", "CMapView::"}), CallList{});
}

} // namespace
