// The map screen's Enter, Page and Clear handlers and the accepted confirm
// box, over recording views, windows and navigator.
#include "road/core/controller/tests/controller_test_support.h"
#include "road/core/lang_string.h"
#include "road/core/tests/core_test_support.h"
#include "road/gui/CurrentWindow.h"

#include <gtest/gtest.h>

namespace {

// Drives the controller's key handlers through tables of screen states and checks the code they
// return, the calls they record, in order, and the controller's fields afterwards. Fresh brings
// the fakes, the views and the cursor back to one known state, and a row then sets what makes it
// different. Expectations on Calls() cover the whole recording, so an extra call fails them, while
// CallsOf looks at chosen prefixes. kHandled has the value the fakes answer by default, so rows
// that must prove a result is passed on set another one.
constexpr uint32_t kHandled = 0x80000000u;
using CallList = std::vector<std::string>;

// Fields not given keep the defaults of POIINFO. The id is what the tests look for in the
// navigator's POI selection afterwards.
POIINFO Poi(int32_t id, int32_t x, int32_t y, const std::string& name)
{
    POIINFO poi;
    poi.poiId = id;
    poi.x = x;
    poi.y = y;
    poi.name = name;
    return poi;
}

class KeyHandlerTest : public ControllerTest {
protected:
    // The base set-up has to run first: it resets the fakes and creates the views, and Prepare
    // writes straight into the map view.
    void SetUp() override
    {
        ControllerTest::SetUp();
        Prepare();
    }
    // The map drawn and shown, the cursor at (11, 22), nothing else on.
    void Prepare()
    {
        ShowMapView();
        // Enter stops early while this is 0, as the "not drawn" row shows, so the other rows need
        // it set to reach the planning and navigation steps.
        controller_.m_pMapView->m_mapComplete = 1;
        controller_.m_cursorMode = CURSOR_OBJECT_INFO;
        controller_.m_pendingConfirmation = CONFIRM_NOTHING;
        Fakes().cursor = tagVERTEX{11, 22};
        g_bStartupSatellite = 0;
        // Comes last, so that calls recorded during preparation do not turn up in the expected
        // lists.
        Calls().clear();
    }
    // SetUp runs once per test, but a table walks many rows over the same controller, so each row
    // calls this to begin again. ResetFakes takes no controller and cannot reach its views, so
    // these are switched off here, before Prepare shows the map view again.
    void Fresh(enumAPPMODE mode)
    {
        ResetFakes();
        for (IView* view : controller_.GetViewList()) {
            view->SetActiveStatus(false);
        }
        // Page steps through the views, so a row must not inherit the position the row before it
        // ended on.
        controller_.m_activeViewIndex = 0;
        UseCase(mode);
        Prepare();
    }
    void CursorOn() { Fakes().subViews.insert(CURSOR_VIEW); }
    void NearPoisOn() { Fakes().subViews.insert(NEARPOI_VIEW); }
};

// Enter asks its questions in a fixed order: trip summary, point move, confirm box, map drawn, and
// only then the object under the cursor. The early rows switch on later conditions too. "summary"
// also has a point move, a remembered point, an open confirm box and an undrawn map, and still
// expects nothing but the reset.
TEST_F(KeyHandlerTest, EnterByTheStateOfTheScreen)
{
    struct Row {
        const char* what;
        bool tripSummary;
        enumCURMODE mode;
        bool remembered;
        bool confirmShown;
        uint32_t mapComplete;
        bool cursorView;
        uint32_t result;
        CallList calls;
        enumCURMODE modeAfter;
    };
    // The remembered point lies at 500,600 and the cursor at 11,22. The update must carry the
    // index 1 and the new position, while role, kind, id and name stay those of the remembered
    // point.
    const std::string moved = "CNavigator::UpdateRoutePoint 1 11,22 role 1 kind 0 id 5 Via";
    // A point move without a remembered point still returns 1, but calls nothing and stays in the
    // move mode. The last two rows differ only in the cursor view; both run in the planning use
    // case and expect the same text.
    const Row rows[] = {
        // The trip summary is reset whatever else holds.
        {"summary", true, CURSOR_POINT_MOVE, true, true, 0, true, kHandled, {"CNavigator::ResetTripSummary"},
         CURSOR_POINT_MOVE},
        // Moving a route point: it takes the cursor position.
        {"move", false, CURSOR_POINT_MOVE, true, true, 1, true, 1, {moved}, CURSOR_OBJECT_INFO},
        {"move without a point", false, CURSOR_POINT_MOVE, false, false, 1, true, 1, {}, CURSOR_POINT_MOVE},
        {"confirm box", false, CURSOR_OBJECT_INFO, false, true, 0, true, 1, {"wm_ConfirmClose"}, CURSOR_OBJECT_INFO},
        // Before the map is drawn nothing else happens.
        {"not drawn", false, CURSOR_OBJECT_INFO, false, false, 0, true, kHandled, {}, CURSOR_OBJECT_INFO},
        {"planning", false, CURSOR_OBJECT_INFO, false, false, 1, true, kHandled, {"wm_Win27Open road at 11,22"},
         CURSOR_OBJECT_INFO},
        {"navigation", false, CURSOR_OBJECT_INFO, false, false, 1, false, kHandled, {"wm_Win27Open road at 11,22"},
         CURSOR_OBJECT_INFO},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Fresh(APPMODE_PLANNING);
        // Written into the field instead of through SetActiveStatus, so the set-up itself records
        // no call.
        controller_.m_pTripSummaryView->m_active = row.tripSummary;
        controller_.m_cursorMode = row.mode;
        Fakes().viaPointRemembered = row.remembered;
        Fakes().viaPoint = Point(500, 600, FLAG_VIA, SEL_POI_BY_NAME, 5, "Via");
        Fakes().viaPointIndex = 1;
        Fakes().confirmShown = row.confirmShown;
        controller_.m_pMapView->m_mapComplete = row.mapComplete;
        if (row.cursorView) {
            CursorOn();
        }
        // A question is left pending in every row, including those without a confirm box, so the
        // check at the end can tell a handler that drops it from one that leaves it alone.
        controller_.m_pendingConfirmation = CONFIRM_DELETE_CURRENT_ROUTE;
        EXPECT_EQ(controller_.EnterPressedHandler(), row.result);
        EXPECT_EQ(CallsOf({"CNavigator::", "wm_Confirm", "wm_Win27Open"}), row.calls);
        EXPECT_EQ(controller_.m_cursorMode, row.modeAfter);
        // Only the confirm box ends the question.
        EXPECT_EQ(controller_.m_pendingConfirmation,
                  row.confirmShown && !row.tripSummary && row.mode != CURSOR_POINT_MOVE ? CONFIRM_NOTHING
                                                                                         : CONFIRM_DELETE_CURRENT_ROUTE);
        controller_.m_pTripSummaryView->m_active = false;
    }
}

// Calls the planning handler directly, without the checks EnterPressedHandler makes first. The
// marker panel goes before the nearest POIs, and these go before the cursor mode: the first row
// has a POI selected as well, yet only the panel's call is expected.
TEST_F(KeyHandlerTest, EnterWhilePlanning)
{
    struct Row {
        const char* what;
        bool panel34;
        bool nearPois;
        int16_t selected;
        enumCURMODE mode;
        bool road;
        int32_t window;
        bool mapActive;
        uint32_t result;
        CallList calls;
        enumCURMODE modeAfter;
    };
    // Index 1 of the list is the POI at 70,80, hence the zoom position. The map is switched off
    // and the selection type and confirm callback are set before window 43 is shown, and that last
    // call supplies the handler's result.
    const CallList tookPoi{"CMapView::ZoomToPos 70,80", "CNavigator::RefreshPoiList",  "CMapView::SetActiveStatus 0 1",
                           "wm_SetLocSelType 5",        "wm_ConfirmSetCallback wm_RoutePointConfirm",
                           "wm_Win43ShowHide 0"};
    // A successful road pick ends the pick mode and switches the map off; when no road is found,
    // the mode stays and the map is left on. The object name needs three things together: an
    // active map, the object info mode and a current window other than the confirm box. The rows
    // after "object name" take away one at a time.
    const Row rows[] = {
        {"marker panel", true, true, 1, CURSOR_OBJECT_INFO, true, -1, true, kHandled, {"wm_Win34Open"},
         CURSOR_OBJECT_INFO},
        {"nearest POI", false, true, 1, CURSOR_OBJECT_INFO, true, -1, true, 7, tookPoi, CURSOR_OBJECT_INFO},
        // A selected index outside the list takes nothing.
        {"no POI selected", false, true, -1, CURSOR_OBJECT_INFO, true, -1, true, kHandled, {}, CURSOR_OBJECT_INFO},
        {"past the list", false, true, 2, CURSOR_OBJECT_INFO, true, -1, true, kHandled, {}, CURSOR_OBJECT_INFO},
        {"road pick", false, false, -1, CURSOR_ROAD_PICK, true, -1, true, kHandled,
         {"AvoidRoadAtPosition 11,22", "CMapView::SetActiveStatus 0 1"}, CURSOR_OBJECT_INFO},
        {"no road to pick", false, false, -1, CURSOR_ROAD_PICK, false, -1, true, kHandled,
         {"AvoidRoadAtPosition 11,22"}, CURSOR_ROAD_PICK},
        {"object name", false, false, -1, CURSOR_OBJECT_INFO, true, -1, true, 9, {"wm_Win27Open road at 11,22"},
         CURSOR_OBJECT_INFO},
        {"confirm box current", false, false, -1, CURSOR_OBJECT_INFO, true, WINID_CONFIRM, true, kHandled, {},
         CURSOR_OBJECT_INFO},
        {"map inactive", false, false, -1, CURSOR_OBJECT_INFO, true, -1, false, kHandled, {}, CURSOR_OBJECT_INFO},
        {"cursor off", false, false, -1, CURSOR_OFF, true, -1, true, kHandled, {}, CURSOR_OFF},
        {"point move", false, false, -1, CURSOR_POINT_MOVE, true, -1, true, kHandled, {}, CURSOR_POINT_MOVE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Fresh(APPMODE_PLANNING);
        Fakes().win34Shown = row.panel34;
        if (row.nearPois) {
            NearPoisOn();
        }
        // Two entries make 0 and 1 the valid indices, so the rows with -1 and 2 test just outside
        // both ends.
        Fakes().nearestPois = {Poi(60, 10, 20, "Bank"), Poi(61, 70, 80, "Fuel")};
        Fakes().selectedNearPoi = row.selected;
        controller_.m_cursorMode = row.mode;
        Fakes().roadToAvoid = row.road;
        wm_SetCurrentWindow(row.window);
        controller_.m_pMapView->m_active = row.mapActive;
        // 7 and 9 differ from each other and from the default answer, so a matching result shows
        // that the handler returns what the window call answered.
        Fakes().results["wm_Win43ShowHide 0"] = 7;
        Fakes().results["wm_Win27Open road at 11,22"] = 9;
        EXPECT_EQ(controller_.HandleEnterPressedForPlanningMode(), row.result);
        EXPECT_EQ(CallsOf({"wm_", "CMapView::ZoomToPos", "CMapView::SetActiveStatus", "CNavigator::RefreshPoiList",
                           "AvoidRoadAtPosition"}),
                  row.calls);
        EXPECT_EQ(controller_.m_cursorMode, row.modeAfter);
        // The selection belongs to the navigator, which lives through the whole table. It is
        // emptied after each row, or the 61 taken by the "nearest POI" row would still be there
        // when the next row expects -1.
        EXPECT_EQ(Navigator().GetPoiSelection()->poiId, row.calls == tookPoi ? 61 : -1);
        *Navigator().GetPoiSelection() = POIINFO{};
    }
    // The current window is not part of the fakes' record and the loop has changed it, so it is
    // set back by hand.
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
    // An empty list gives nothing to take.
    Fresh(APPMODE_PLANNING);
    NearPoisOn();
    // Index 0 would be valid in a list with one entry; with none it is already past the end.
    Fakes().selectedNearPoi = 0;
    EXPECT_EQ(controller_.HandleEnterPressedForPlanningMode(), kHandled);
    EXPECT_FALSE(Fakes().Called("wm_Win43ShowHide 0"));
}

// Unlike the planning handler, this one returns 1 whenever the nearest POIs are shown, whether or
// not one was taken, and does not pass on the answer of window 43, which is the default 0x80000000
// here.
TEST_F(KeyHandlerTest, EnterWhileNavigating)
{
    // A nearest POI without the confirm callback.
    NearPoisOn();
    Fakes().nearestPois = {Poi(60, 10, 20, "Bank")};
    Fakes().selectedNearPoi = 0;
    EXPECT_EQ(controller_.HandleEnterPressedForNavigationMode(), 1u);
    EXPECT_TRUE(Fakes().Called("wm_Win43ShowHide 0"));
    EXPECT_FALSE(Fakes().Called("wm_ConfirmSetCallback wm_RoutePointConfirm"));
    EXPECT_EQ(Navigator().GetPoiSelection()->name, "Bank");
    // No POI is selected now, so the key is used up without a single call.
    Fakes().selectedNearPoi = -1;
    Calls().clear();
    EXPECT_EQ(controller_.HandleEnterPressedForNavigationMode(), 1u);
    EXPECT_TRUE(Calls().empty());

    // With a route the voice guidance repeats its instruction.
    Fresh(APPMODE_NAVIGATION);
    // Any links count as a route here. The whole recording is compared, so the object name must
    // not be shown as well.
    Fakes().routeLinks = 3;
    EXPECT_EQ(controller_.HandleEnterPressedForNavigationMode(), kHandled);
    EXPECT_EQ(Calls(), CallList{"CSafeView::ProcessKey 28"});

    Fresh(APPMODE_NAVIGATION);
    // Prepare leaves the cursor at 11,22, so the text "road at 5,6" can only come from the
    // navigator's position.
    Fakes().position = tagVERTEX{5, 6};
    EXPECT_EQ(controller_.HandleEnterPressedForNavigationMode(), kHandled);
    EXPECT_EQ(Calls(), CallList{"wm_Win27Open road at 5,6"});
    Fresh(APPMODE_NAVIGATION);
    // The road pick works on the cursor's 11,22 even while navigating, and as in planning a road
    // that was found ends the pick mode.
    controller_.m_cursorMode = CURSOR_ROAD_PICK;
    Fakes().roadToAvoid = true;
    controller_.HandleEnterPressedForNavigationMode();
    EXPECT_EQ(CallsOf({"AvoidRoadAtPosition"}), CallList{"AvoidRoadAtPosition 11,22"});
    EXPECT_EQ(controller_.m_cursorMode, CURSOR_OBJECT_INFO);
}

TEST_F(KeyHandlerTest, UnnamedObjectsShowTheLanguageTexts)
{
    // In this language the texts differ from the English names the lookup finds, so a name passed
    // through untranslated would fail the comparison.
    core_TestLanguage = 1;
    struct Row {
        const char* found;
        // Language text id to expect, or 0 when the found name must be shown unchanged, as for
        // "Elm Street".
        int text;
    };
    const Row rows[] = {{"Unnamed SkiTrail", 313}, {"Unnamed Trail", 314}, {"Unnamed Road", 69}, {"Elm Street", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.found);
        // Clearing the calls is enough between these rows, since only the found name changes.
        Calls().clear();
        Fakes().displayName = row.found;
        controller_.HandleEnterPressedForPlanningMode();
        const std::string shown = row.text != 0 ? get_lang_string(row.text) : row.found;
        EXPECT_EQ(Calls(), CallList{"wm_Win27Open " + shown});
    }
    // Proves that language 1 was really in force during the loop; otherwise both sides of the
    // comparison could have been English.
    EXPECT_EQ(std::string(get_lang_string(69)), "Strada anon.");
    // The language is a global that outlives this test, so it goes back to 0, and the last check
    // confirms that the switch took effect.
    core_TestLanguage = 0;
    EXPECT_EQ(std::string(get_lang_string(313)), "Unnamed Ski Trail");
}

// Compares the whole recording, so each row also fixes what Page must not do. The category panel
// swallows the key even with a confirm box, nearest POIs and the cursor all present.
TEST_F(KeyHandlerTest, PageByTheStateOfTheScreen)
{
    // The six other views are switched off first and the map goes on last.
    const CallList toggle{"CTripSummaryView::SetActiveStatus 0", "CRouteInfoView::SetActiveStatus 0",
                          "CSatelliteView::SetActiveStatus 0",   "CCompassView::SetActiveStatus 0",
                          "CBarometerView::SetActiveStatus 0",   "CSafeView::SetActiveStatus 0",
                          "CMapView::SetActiveStatus 1"};
    // The first list is taken by value, so the shared toggle and mapBack lists stay unchanged for
    // the next row.
    const auto join = [](CallList first, const CallList& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    struct Row {
        const char* what;
        enumAPPMODE mode;
        bool category;
        bool confirmShown;
        bool nearPois;
        bool cursor;
        bool mapActive;
        bool schematic;
        bool startupSatellite;
        CallList calls;
    };
    const CallList mapBack{"CSafeView::SetAlertFlag 0", "CMapView::EnableAutoZoom 1", "CMapView::ProcessKey 422"};
    // With the map active, ToggleSchematic decides how far Page goes: "schematic" answers true and
    // the key ends there, while "views" answers false and continues with mapBack. With the map
    // inactive it is not asked at all. The cursor comes before it, so that row expects no toggle
    // although the fake would answer true.
    const Row rows[] = {
        {"category panel", APPMODE_NAVIGATION, true, true, true, true, true, false, false, {}},
        // The question is cancelled, not carried out.
        {"confirm box", APPMODE_PLANNING, false, true, false, false, false, false, false,
         join({"wm_ConfirmClose", "wm_Win34ShowHide 1"}, join(toggle, {"CSafeView::SetAlertFlag 0"}))},
        {"nearest POIs planning", APPMODE_PLANNING, false, false, true, false, true, false, false,
         {"CNavigator::RefreshPoiList", "CMapView::ProcessKey 77", "wm_Win34ShowHide 1", "CSafeView::SetAlertFlag 0"}},
        {"nearest POIs", APPMODE_NAVIGATION, false, false, true, false, true, true, false,
         {"CNavigator::RefreshPoiList", "CMapView::EnableAutoZoom 1", "wm_Win34ShowHide 1", "CMapView::ToggleSchematic"}},
        {"cursor", APPMODE_NAVIGATION, false, false, false, true, true, true, false,
         {"wm_Win34ShowHide 1", "CMapView::SetActiveStatus 0 0", "CMapView::EnableAutoZoom 1"}},
        {"schematic", APPMODE_NAVIGATION, false, false, false, false, true, true, false,
         {"wm_Win34ShowHide 1", "CMapView::ToggleSchematic"}},
        {"views", APPMODE_NAVIGATION, false, false, false, false, true, false, false,
         join({"wm_Win34ShowHide 1", "CMapView::ToggleSchematic"}, mapBack)},
        {"views off the map", APPMODE_NAVIGATION, false, false, false, false, false, false, false,
         join(join({"wm_Win34ShowHide 1"}, toggle), mapBack)},
        // The satellite view of the start-up gives way to the map once.
        {"start-up satellites", APPMODE_NAVIGATION, false, false, false, false, false, false, true,
         join({"wm_Win34ShowHide 1", "CSatelliteView::SetActiveStatus 0", "CMapView::SetActiveStatus 1"}, mapBack)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Fresh(row.mode);
        Fakes().categoryFlag = row.category;
        Fakes().confirmShown = row.confirmShown;
        if (row.nearPois) {
            NearPoisOn();
        }
        if (row.cursor) {
            CursorOn();
        }
        controller_.m_pMapView->m_active = row.mapActive;
        Fakes().schematicToggles = row.schematic;
        // The start-up row needs both this flag and an active satellite view. It then expects just
        // two view changes, satellite off and map on, in place of the full round through all
        // views.
        g_bStartupSatellite = row.startupSatellite ? 1 : 0;
        controller_.m_pSatelliteView->m_active = row.startupSatellite;
        // Carrying this question out would record calls that clear the route. None are in the
        // "confirm box" row, which is how the test sees that Page only drops the question.
        controller_.m_pendingConfirmation = CONFIRM_CLEAR_ROUTE;
        // Starts at 0 so that a 1 afterwards must come from the handler, in step with its
        // EnableAutoZoom call.
        g_bAutoZoom = 0;
        EXPECT_EQ(controller_.PagePressedHandler(), kHandled);
        EXPECT_EQ(Calls(), row.calls);
        EXPECT_EQ(controller_.m_pendingConfirmation, row.confirmShown && !row.category ? CONFIRM_NOTHING
                                                                                       : CONFIRM_CLEAR_ROUTE);
        EXPECT_EQ(g_bAutoZoom, Fakes().Called("CMapView::EnableAutoZoom 1") ? 1 : 0);
        // Holds for the rows that began with 0 too, so Page must not raise the flag by itself.
        EXPECT_EQ(g_bStartupSatellite, 0);
        if (row.startupSatellite) {
            EXPECT_EQ(controller_.m_activeViewIndex, 0);
        }
    }
}

// The order is marker panel, trip summary, nearest POIs, then the route. The first rows hold a
// route and later conditions as well, to show that the earlier one wins. Route and points are
// touched only while the map is active.
TEST_F(KeyHandlerTest, ClearByTheStateOfTheScreen)
{
    struct Row {
        const char* what;
        bool panel34;
        bool tripSummary;
        bool nearPois;
        int32_t links;
        size_t points;
        bool mapActive;
        // The code expected after the key; every row starts from CONFIRM_NOTHING, so a value here
        // means Clear has asked its question.
        int32_t pending;
        CallList calls;
    };
    const Row rows[] = {
        {"marker panel", true, true, true, 3, 2, true, CONFIRM_NOTHING, {}},
        {"trip summary", false, true, true, 3, 2, true, CONFIRM_NOTHING, {"CNavigator::ResetTripSummary"}},
        {"nearest POIs", false, false, true, 3, 2, true, CONFIRM_NOTHING, {"CMapView::ProcessKey 83"}},
        // A computed route is cleared only after the question.
        {"route", false, false, false, 3, 2, true, CONFIRM_CLEAR_ROUTE, {"wm_ConfirmShowRequest 154 72 w140"}},
        {"route off the map", false, false, false, 3, 2, false, CONFIRM_NOTHING, {}},
        // Route points without a route go at once.
        {"points", false, false, false, 0, 2, true, CONFIRM_NOTHING, {"CNavigator::ClearRoute"}},
        {"points off the map", false, false, false, 0, 2, false, CONFIRM_NOTHING, {}},
        {"nothing", false, false, false, 0, 0, true, CONFIRM_NOTHING, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Fresh(APPMODE_PLANNING);
        Fakes().win34Shown = row.panel34;
        controller_.m_pTripSummaryView->m_active = row.tripSummary;
        if (row.nearPois) {
            NearPoisOn();
        }
        Fakes().routeLinks = row.links;
        // Points and links are set apart: 2 points with 0 links is a plan that has not been
        // computed, which Clear may drop without asking.
        Fakes().route.assign(row.points, Point(1, 1, FLAG_VIA));
        controller_.m_pMapView->m_active = row.mapActive;
        timer_elapsed(g_EnterHoldTimer, 2);
        EXPECT_EQ(controller_.ClrPressedHandler(), kHandled);
        EXPECT_EQ(Calls(), row.calls);
        EXPECT_EQ(controller_.m_pendingConfirmation, row.pending);
        // The Enter hold timer must no longer count as started once the clear question is up, and
        // must still be started in the rows that ask nothing.
        EXPECT_EQ(g_EnterHoldTimer.started, row.pending != CONFIRM_CLEAR_ROUTE);
        controller_.m_pTripSummaryView->m_active = false;
    }
}

// The handler returns the code it carried out, or 0 when the deletion fails, and ends with nothing
// pending in either case, so a question cannot be answered twice.
TEST_F(KeyHandlerTest, EachPendingCodeThroughTheConfirmationHandler)
{
    const SELECTEDLOCATION chosen = Point(700, 800, FLAG_DESTINATION, SEL_POI_BY_NAME, 42, "Cafe");
    const std::vector<SELECTEDLOCATION> plan{Point(1, 1, FLAG_START, SEL_CURSOR, 1, "S"),
                                             Point(2, 2, FLAG_DESTINATION, SEL_ADDRESS, 2, "D")};
    const CallList calls{"CNavigator::", "CRouteStorage::", "CRouteInfoStore::", "DeleteCurrentModeRoute",
                         "AddRoutePoint"};
    const std::string setChosen = "CNavigator::CalculateRoute " + PointText(chosen);
    struct Row {
        const char* what;
        int32_t pending;
        enumAPPMODE mode;
        enumLOC_SEL_TYPE kind;
        // What the fake's route deletion answers; 0 stands for failure.
        int16_t deleted;
        uint32_t result;
        CallList calls;
    };
    // In "clear and set" the fake's ClearRoute empties the route, so the old points S and D must
    // be held before it to be added again ahead of the chosen one. The route ends are saved before
    // anything is deleted. With a stored route selected, the same code leaves S and D out and
    // takes the points 1,2 and 3,4 from the store.
    const Row rows[] = {
        {"nothing", CONFIRM_NOTHING, APPMODE_PLANNING, SEL_POI_BY_NAME, 1, CONFIRM_NOTHING, {}},
        {"set", CONFIRM_SET_ROUTE_POINT, APPMODE_PLANNING, SEL_POI_BY_NAME, 1, CONFIRM_SET_ROUTE_POINT, {setChosen}},
        {"delete", CONFIRM_DELETE_CURRENT_ROUTE, APPMODE_PLANNING, SEL_POI_BY_NAME, 1, CONFIRM_DELETE_CURRENT_ROUTE,
         {"CRouteStorage::DeleteRoute ROUTE1.rte"}},
        {"delete fails", CONFIRM_DELETE_CURRENT_ROUTE, APPMODE_PLANNING, SEL_POI_BY_NAME, 0, 0,
         {"CRouteStorage::DeleteRoute ROUTE1.rte"}},
        {"clear", CONFIRM_CLEAR_ROUTE, APPMODE_PLANNING, SEL_POI_BY_NAME, 1, CONFIRM_CLEAR_ROUTE,
         {"DeleteCurrentModeRoute", "CNavigator::ClearRoute", "CRouteInfoStore::Clear"}},
        // Added to the plan as it is, with no current-position start.
        {"add", CONFIRM_ADD_TO_PLAN, APPMODE_NAVIGATION, SEL_POI_BY_NAME, 1, CONFIRM_ADD_TO_PLAN, {setChosen}},
        {"clear and set", CONFIRM_CLEAR_AND_SET, APPMODE_PLANNING, SEL_POI_BY_NAME, 1, CONFIRM_CLEAR_AND_SET,
         {"CRouteInfoStore::SetEndRecord 3", "CRouteInfoStore::Save", "DeleteCurrentModeRoute",
          "CNavigator::ClearRoute", "AddRoutePoint " + PointText(chosen),
          // The cursor start takes its record along again.
          "CRouteInfoStore::SetEndRecord 3", "CNavigator::CalculateRoute " + PointText(plan[0]), "CNavigator::CalculateRoute " + PointText(plan[1]),
          setChosen}},
        // Planning a stored route loads it again.
        {"clear and load", CONFIRM_CLEAR_AND_SET, APPMODE_PLANNING, SEL_STORED_ROUTE, 1, CONFIRM_CLEAR_AND_SET,
         {"CRouteInfoStore::SetEndRecord 3", "CRouteInfoStore::Save", "DeleteCurrentModeRoute",
          "CNavigator::ClearRoute", "CRouteStorage::LoadCurrentRoute",
          "CNavigator::CalculateRoute 1,2 role 3 kind 0 id 3 road at 1,2",
          "CNavigator::CalculateRoute 3,4 role 0 kind 0 id 7 road at 3,4"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Fresh(row.mode);
        Fakes().route = plan;
        // The two codes that add a point start from a plan without links; the other rows start
        // from a computed route.
        Fakes().routeLinks = row.pending == CONFIRM_SET_ROUTE_POINT || row.pending == CONFIRM_ADD_TO_PLAN ? 0 : 5;
        // A start made from the current position would appear as 5,6 in the recorded points, and
        // no row expects one.
        Fakes().position = tagVERTEX{5, 6};
        Fakes().cursor = tagVERTEX{130, 170};  // the cursor's home: the selected position stays
        CursorOn();
        Fakes().deleteResult = row.deleted;
        Fakes().locFlagType = FLAG_START;
        Fakes().routeStored = true;
        Fakes().storedRoute = {{1, 2}, {3, 4}};
        SELECTEDLOCATION selected = chosen;
        // The kind alone separates the last two rows: both have the same pending code, but a
        // stored route is loaded instead of added.
        selected.kind = row.kind;
        controller_.m_selectedLocation = selected;
        controller_.m_pendingConfirmation = row.pending;
        EXPECT_EQ(controller_.ConfirmationHandler(), row.result);
        EXPECT_EQ(CallsOf(calls), row.calls);
        EXPECT_EQ(controller_.m_pendingConfirmation, CONFIRM_NOTHING);
    }
}

// In these rows the cursor's home lies 120,160 from the view origin: origin 10,10 gives 130,170
// and origin 30,30 gives 150,190. At home the selected 700,800 stays. One unit aside, at 131,170,
// the cursor's position is taken, and so is 130,170 once the origin has moved to 30,30.
TEST_F(KeyHandlerTest, TheConfirmationTakesTheCursorPositionAwayFromItsHome)
{
    struct Row {
        tagVERTEX cursor;
        tagVERTEX origin;
        tagVERTEX taken;
    };
    const Row rows[] = {
        {{130, 170}, {10, 10}, {700, 800}},
        {{131, 170}, {10, 10}, {131, 170}},
        {{150, 190}, {30, 30}, {700, 800}},
        {{130, 170}, {30, 30}, {130, 170}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.cursor.x << "," << row.cursor.y << " " << row.origin.x);
        Fresh(APPMODE_PLANNING);
        CursorOn();
        Fakes().cursor = row.cursor;
        Fakes().viewOrigin = row.origin;
        controller_.m_selectedLocation = Point(700, 800, FLAG_DESTINATION, SEL_CURSOR);
        controller_.m_pendingConfirmation = CONFIRM_SET_ROUTE_POINT;
        controller_.ConfirmationHandler();
        // Stops the test here when no point was added, because the next lines read the first
        // element.
        ASSERT_EQ(Fakes().route.size(), 1u);
        EXPECT_EQ(Fakes().route[0].x, row.taken.x);
        EXPECT_EQ(Fakes().route[0].y, row.taken.y);
    }
}

// An address, a point of interest or a favourite keeps the position it was
// chosen at when the question is confirmed, the cursor on or off; so does a
// cursor pick once the cursor is off (the "cursor position" would then be
// the vehicle's own).
TEST_F(KeyHandlerTest, TheConfirmationKeepsThePositionOfAnyOtherSelection)
{
    for (const enumLOC_SEL_TYPE kind : {SEL_ADDRESS, SEL_POI_BY_NAME, SEL_MARKER, SEL_CURSOR}) {
        for (const bool cursor : {true, false}) {
            // A cursor pick with the cursor on is the one pair that does take the cursor's
            // position, which the test before this one covers.
            if (kind == SEL_CURSOR && cursor) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << kind << " " << cursor);
            Fresh(APPMODE_PLANNING);
            if (cursor) {
                CursorOn();
            }
            // The cursor is one unit off its home and the vehicle is at 5,6, so wrongly taking
            // either position would change the expected 700,800.
            Fakes().cursor = tagVERTEX{131, 170};
            Fakes().position = tagVERTEX{5, 6};
            controller_.m_selectedLocation = Point(700, 800, FLAG_DESTINATION, kind);
            controller_.m_pendingConfirmation = CONFIRM_ADD_TO_PLAN;
            controller_.ConfirmationHandler();
            ASSERT_EQ(Fakes().route.size(), 1u);
            EXPECT_EQ(Fakes().route[0].x, 700);
            EXPECT_EQ(Fakes().route[0].y, 800);
        }
    }
}

} // namespace
