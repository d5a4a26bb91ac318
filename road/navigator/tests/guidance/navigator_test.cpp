// The navigator object and its operations over recording neighbours: the
// what-changed codes in order for route computations, position updates,
// re-routing, simulation and the point-of-interest search.
#include "road/userdata/TripLog.h"
#include "road/navigator/CNavigator.h"
#include "road/navigator/tests/guidance/guidance_fakes.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <bit>
#include <filesystem>

namespace {

using Codes = std::vector<int32_t>;

SELECTEDLOCATION Point(enumFLAGTYPE role, int32_t x, enumLOC_SEL_TYPE kind = SEL_POI_BY_NAME)
{
    SELECTEDLOCATION p;
    p.role = role;
    p.x = x;
    p.y = 0;
    p.kind = kind;
    return p;
}

tagGPSMATCHEDINFO At(int32_t link, int32_t x, int32_t y, float speed = 30.0f)
{
    tagGPSMATCHEDINFO m{};
    m.segmentId = link;
    m.x = x;
    m.y = y;
    m.speed = std::bit_cast<int32_t>(speed);
    m.heading = 90;
    return m;
}

class Navigator : public ::testing::Test {
protected:
    void SetUp() override
    {
        fakes_Reset();
        nav = std::make_unique<CNavigator>();
        nav->AddObserver(&view);
        nav->Initialise("/maps/roads.net", "roads", angles, splits, 0, 0, block, nullptr, &speed);
        fakes().log.clear();
    }
    // The codes told since the last call.
    Codes Told()
    {
        Codes out = view.codes;
        view.codes.clear();
        return out;
    }
    size_t Count(const std::string& prefix) { return fakes_Calls(prefix).size(); }
    // A route from the vehicle (guidance started) or from a chosen start.
    void Route(bool fromVehicle)
    {
        nav->CalculateRoute(Point(FLAG_DESTINATION, 9000));
        nav->CalculateRoute(Point(FLAG_START, 10, fromVehicle ? SEL_CURRENT_POSITION : SEL_POI_BY_NAME));
        Told();
        fakes().log.clear();
    }

    int16_t angles[10] = {10, 68, 113, 158, 158, 203, 248, 248, 293, 350};
    int16_t splits[2] = {113, 248};
    int32_t block[6] = {1, 2, 3, 40, 50, 60};
    int16_t speed = 45;
    RecordingView view;
    std::unique_ptr<CNavigator> nav;
};

TEST(NavigatorObject, NewAndInitialised)
{
    fakes_Reset();
    {
        CNavigator nav;
        EXPECT_EQ(nav.GetUseCase(), 2);
        EXPECT_EQ(nav.GetDistanceUnits(), 0);
        EXPECT_EQ(nav.whatChanged, 6);
        EXPECT_EQ(nav.GetCurrentPosition().x, -1);
        EXPECT_EQ(nav.GetCurrentPosition().y, -1);
        EXPECT_EQ(nav.GetRouteLength(), 0);
        EXPECT_EQ(nav.GetMaxInvalidSignals(), 10);
        int32_t code = -1;
        EXPECT_EQ(nav.GetMatchedPosition(&code)->x, -1);
        EXPECT_EQ(code, 0);
        const int32_t block[6] = {1, 2, 3, 40, 50, 60};
        const int16_t speed = 45;
        nav.Initialise("/maps/roads.net", "roads", nullptr, nullptr, 700, 4, block, nullptr, &speed);
        EXPECT_EQ(nav.poiList.searchRadius, 700);
        EXPECT_EQ(nav.poiList.maxCount, 4);
        EXPECT_EQ(nav.simulator.m_pSpeed, &speed);
        EXPECT_EQ(nav.routingTheme, "roads");
    }
    const std::vector<std::string> expected = {
        "StartNetworkLoad /maps/roads.net roads", "Fix.Clear", "MM_Release", "MM_Initialize 40 50 60",
        "MM_SetWeightFactors 1 2 3", "MM_SetUseCase 0", "Deviator.SetThemeName roads",
        "ADVICEGEN_Create ./rg_configuresettings.ini roads", "MM_Release", "ADVICEGEN_Destroy"};
    std::vector<std::string> got = fakes().log;
    got.erase(std::remove_if(got.begin(), got.end(),
                             [](const std::string& l) { return l.rfind("ROUTERLIB_Reset", 0) == 0; }),
              got.end());
    EXPECT_EQ(got, expected);

    // Without the network's rectangle the matcher stays released.
    fakes_Reset();
    fakes().hasNetworkRect = false;
    CNavigator nav;
    const int32_t block[6] = {};
    nav.Initialise("/n.net", "roads", nullptr, nullptr, 0, 0, block, nullptr, nullptr);
    EXPECT_EQ(nav.poiList.searchRadius, 20000);
    EXPECT_EQ(nav.poiList.maxCount, 3);
    EXPECT_EQ(fakes_Calls("MM_Initialize").size(), 0u);
}

TEST_F(Navigator, ComputationsSendTheirCodesInOrder)
{
    // The destination first: an incomplete list.
    nav->CalculateRoute(Point(FLAG_DESTINATION, 9000));
    EXPECT_EQ(Told(), (Codes{1, 11}));
    // A start at the vehicle: guidance starts.
    nav->CalculateRoute(Point(FLAG_START, 10, SEL_CURRENT_POSITION));
    EXPECT_EQ(Told(), (Codes{1, 10, 11, 1}));
    EXPECT_EQ(nav->GetUseCase(), 0);
    EXPECT_EQ(Count("SaveRoutePoints"), 2u);
    EXPECT_EQ(Count("Deviator.SetRoute 2 30 10"), 1u);
    EXPECT_EQ(Count("Simulator.PrepareRoute 30 /maps/roads.net"), 1u);
    EXPECT_EQ(Count("MM_SetRouteInformation2 30"), 1u);
    EXPECT_EQ(Count("ADVICEGEN_InitPathPlans 30 2"), 1u);
    EXPECT_EQ(Count("Trip.SetRouteValue 5000"), 1u);
    EXPECT_EQ(nav->GetRouteLinkCount(), 30);
    // While a route exists nothing happens.
    fakes().log.clear();
    nav->CalculateRoute(Point(FLAG_VIA, 500));
    EXPECT_TRUE(Told().empty());
    EXPECT_TRUE(fakes().log.empty());
}

TEST_F(Navigator, ChosenStartPlansAndSendsEightPerPoint)
{
    nav->CalculateRoute(Point(FLAG_DESTINATION, 9000));
    nav->CalculateRoute(Point(FLAG_VIA, 500));
    Told();
    nav->CalculateRoute(Point(FLAG_START, 10));
    EXPECT_EQ(Told(), (Codes{1, 10, 11, 8, 8, 8, 1}));
    EXPECT_EQ(nav->GetUseCase(), 2);
    EXPECT_EQ(Count("Deviator.SetRoute"), 0u);
    EXPECT_EQ(Count("SaveRoutePoints"), 1u);
}

TEST_F(Navigator, FailedAndCancelledComputations)
{
    struct Case {
        bool find;
        bool cancel;
        Codes codes;
        bool cleared;
    };
    const std::vector<Case> cases = {
        {false, false, {1, 10, 12, 11}, false},
        {false, true, {1, 10, 13, 11}, true},
        // A route found although the user cancelled.
        {true, true, {1, 10, 13}, true},
    };
    for (const Case& c : cases) {
        SetUp();
        fakes().findRoute = c.find;
        fakes().cancelDuring = c.cancel;
        nav->CalculateRoute(Point(FLAG_DESTINATION, 9000));
        Told();
        nav->CalculateRoute(Point(FLAG_START, 10, SEL_CURRENT_POSITION));
        EXPECT_EQ(Told(), c.codes);
        EXPECT_EQ(nav->GetRouteLength(), 0);
        EXPECT_EQ(nav->GetRoutePointCount(), 0);
        EXPECT_EQ(Count("DeleteCurrentModeRoute"), c.cleared ? 1u : 0u);
        EXPECT_EQ(Count("ClearRoutePlan"), c.cleared ? 1u : 0u);
        EXPECT_EQ(fakes().cancelled, 0);
        EXPECT_EQ(Count("Deviator.SetRoute"), 0u);
    }
}

TEST_F(Navigator, UseCasesAndSettings)
{
    nav->SetMatchedPosition(At(3, 10, 20), GPSSIGNAL{}, MATCHED);
    Told();
    nav->SetUseCase(0);
    nav->SetUseCase(1);
    EXPECT_TRUE(Told().empty());
    EXPECT_EQ(nav->routePlan.heading, 90);
    nav->SetUseCase(2);
    EXPECT_EQ(Told(), (Codes{8}));
    EXPECT_EQ(nav->routePlan.heading, -1);
    int32_t code = 0;
    EXPECT_EQ(nav->GetMatchedPosition(&code)->x, -1);
    EXPECT_EQ(nav->GetLastMatchedPosition(&code)->x, -1);
    EXPECT_EQ(code, MATCHED);
    nav->SetDistanceUnits(0);
    nav->SetDistanceUnits(0);
    EXPECT_EQ(Told(), (Codes{16, 16}));
    EXPECT_EQ(Count("ADVICEGEN_SetUnits 0"), 2u);
    // Without observers the code is still kept.
    CNavigator alone;
    alone.SetDistanceUnits(1);
    EXPECT_EQ(alone.whatChanged, 16);
}

TEST_F(Navigator, MatchedUpdatesOnTheRoute)
{
    Route(true);
    GPSSIGNAL fix{};
    fix.speed = 30.0f;
    // A new position without a new advice sends nothing; with one, 0.
    nav->SetMatchedPosition(At(3, 9, 20), fix, MATCHED);
    EXPECT_TRUE(Told().empty());
    fakes().advices = {{1, 2, "A1:", 300, "Main"}};
    nav->SetMatchedPosition(At(3, 10, 20), fix, MATCHED);
    EXPECT_EQ(Told(), (Codes{0}));
    EXPECT_EQ(Count("Deviator.OnRouteMatch 3 10 20"), 1u);
    // The matcher was free: a link of another attribute than 3 switches it
    // to the route.
    EXPECT_EQ(Count("MM_SetUseCase 1"), 1u);
    EXPECT_EQ(nav->GetCurrentPosition().x, 10);
    EXPECT_FLOAT_EQ(nav->dynRouteInfo.GetSpeed(), 30.0f);
    // The same position again: the trip summary still takes it, code 0.
    nav->SetMatchedPosition(At(3, 10, 20), fix, MATCHED);
    EXPECT_EQ(Told(), (Codes{0}));
    EXPECT_EQ(Count("Deviator.OnRouteMatch"), 2u);
    EXPECT_EQ(Count("Trip.Update"), 3u);
    EXPECT_EQ(Count("Trip.TakeSnapshot"), 3u);
    // Attribute 3 keeps the free matcher free; another code only stores.
    fakes().matcherUseCase = 0;
    fakes().attributes[4] = 3;
    nav->SetMatchedPosition(At(4, 11, 20), fix, MATCHED);
    EXPECT_EQ(Count("MM_SetUseCase 1"), 1u);
    Told();
    nav->SetMatchedPosition(At(4, 12, 20), fix, static_cast<enumMATCH>(307));
    EXPECT_TRUE(Told().empty());
    EXPECT_EQ(nav->GetCurrentPosition().x, 11);
}

// A route computed while the vehicle stands: the first matched position
// after it, where the vehicle stood before, asks for the advice all the
// same (code 0 follows); the next one at that place does not.
TEST_F(Navigator, TheFirstPositionAfterARouteAtRestHasItsAdvice)
{
    GPSSIGNAL fix{};
    nav->SetMatchedPosition(At(3, 10, 0), fix, MATCHED);
    Route(true);
    fakes().advices = {{1, 2, "A1:", 300, "Main"}, {1, 2, "A2:", 200, "Main"}};
    nav->SetMatchedPosition(At(3, 10, 0), fix, MATCHED);
    EXPECT_EQ(Told(), (Codes{0}));
    EXPECT_EQ(fakes().nextAdvice, 1u);
    nav->SetMatchedPosition(At(3, 10, 0), fix, MATCHED);
    EXPECT_EQ(fakes().nextAdvice, 1u);
}

TEST_F(Navigator, ViaPointReachedAndTheNextChunk)
{
    fakes().routeLinks = 200;
    Route(true);
    ASSERT_EQ(fakes().wayDescWindows.size(), 1u);
    fakes().advices = {{7, 10, "V:", 100, "A"}, {8, 90, "", 100, "A"}};
    nav->SetMatchedPosition(At(3, 10, 20), GPSSIGNAL{}, MATCHED);
    EXPECT_EQ(Told(), (Codes{0}));
    EXPECT_EQ(Count("Deviator.PassViaPoint"), 1u);
    // Code 8 beyond the described links fetches the next chunk and sends
    // nothing.
    nav->SetMatchedPosition(At(3, 11, 20), GPSSIGNAL{}, MATCHED);
    EXPECT_TRUE(Told().empty());
    ASSERT_EQ(fakes().wayDescWindows.size(), 2u);
    EXPECT_EQ(fakes().wayDescWindows[1].first, 90);
    EXPECT_EQ(nav->SkipNextViaPoint(), 2);
}

TEST_F(Navigator, UnmatchedUpdatesWithoutReroute)
{
    Route(true);
    struct Case {
        int32_t window;
        bool switchOn;
    };
    for (const Case c : {Case{49, true}, Case{0, false}}) {
        fakes().currentWindow = c.window;
        fakes().rerouteSwitch = c.switchOn;
        fakes().offRoute = true;
        GPSSIGNAL fix{};
        fix.course = 181.7f;
        nav->SetMatchedPosition(At(0, 300, 400), fix, NOT_MATCHED);
        EXPECT_EQ(Told(), (Codes{0, 5}));
        EXPECT_EQ(Count("Deviator.AddOffRouteSample"), 0u);
        EXPECT_EQ(nav->heading, 181);
        EXPECT_EQ(nav->GetCurrentPosition().x, 300);
    }
    EXPECT_EQ(Count("ReplaceRoute"), 0u);
}

TEST_F(Navigator, OffRouteReroutesAndGuidesAgain)
{
    Route(true);
    GPSSATELLITE satellites{};
    satellites.fixMode = '3';
    nav->gpsFixInfo.SetSatelliteData(&satellites);
    // Still on the route by the deviator: free matching places it.
    fakes().matchAnswer = 1;
    fakes().matcherUseCase = 1;
    nav->SetMatchedPosition(At(0, 300, 400), GPSSIGNAL{}, NOT_MATCHED);
    EXPECT_EQ(Told(), (Codes{0, 5}));
    EXPECT_EQ(Count("Deviator.AddOffRouteSample 300 400"), 1u);
    int32_t code = 0;
    EXPECT_EQ(nav->GetMatchedPosition(&code)->segmentId, 77);
    EXPECT_EQ(code, MATCHED);
    EXPECT_EQ(fakes_Calls("MM_SetUseCase"), (std::vector<std::string>{"MM_SetUseCase 0", "MM_SetUseCase 1"}));

    // Off the route, a re-route that fails: only 9, the old route stays.
    fakes().log.clear();
    fakes().offRoute = true;
    fakes().rerouteFinds = false;
    nav->SetMatchedPosition(At(0, 310, 400), GPSSIGNAL{}, NOT_MATCHED);
    EXPECT_EQ(Told(), (Codes{9, 5}));
    EXPECT_EQ(nav->GetRouteLinkCount(), 30);
    EXPECT_EQ(Count("ReplaceRoute"), 0u);
    EXPECT_EQ(Count("MM_SetUseCase 1"), 1u);

    // No plan from the deviator: nothing but the matcher back on the route.
    fakes().log.clear();
    fakes().planResult = 0;
    nav->SetMatchedPosition(At(0, 320, 400), GPSSIGNAL{}, NOT_MATCHED);
    EXPECT_EQ(Told(), (Codes{5}));
    EXPECT_EQ(fakes_Calls("MM_SetUseCase"), (std::vector<std::string>{"MM_SetUseCase 1"}));

    // The new route taken over: 9, 1, 15 and guidance on it.
    fakes().log.clear();
    fakes().planResult = 1;
    fakes().rerouteFinds = true;
    fakes().routeLinks = 12;
    nav->SetMatchedPosition(At(0, 330, 400), GPSSIGNAL{}, NOT_MATCHED);
    EXPECT_EQ(Told(), (Codes{9, 1, 15, 5}));
    EXPECT_EQ(nav->GetRouteLinkCount(), 12);
    EXPECT_EQ(Count("Deviator.SetRoute 2 12"), 1u);
    EXPECT_EQ(fakes_Calls("MM_SetUseCase").back(), "MM_SetUseCase 1");
    EXPECT_EQ(Count("RerouteToNextPoint"), 0u);

    // With the splice flag the splice is tried first.
    fakes().log.clear();
    fakes().stitch = true;
    nav->SetMatchedPosition(At(0, 340, 400), GPSSIGNAL{}, NOT_MATCHED);
    EXPECT_EQ(Told(), (Codes{9, 1, 15, 5}));
    EXPECT_EQ(fakes_Calls("RerouteToNextPoint").size(), 1u);
    EXPECT_EQ(fakes_Calls("CalculateRouteInto").size(), 1u);
}

TEST_F(Navigator, SimulationBeginPointsAndEnd)
{
    // In use case 0 nothing begins.
    nav->SetUseCase(0);
    nav->BeginSimulation();
    EXPECT_EQ(Count("Simulator.Start"), 0u);
    nav->SetUseCase(2);
    Route(false);
    nav->SetUseCase(1);
    nav->BeginSimulation();
    EXPECT_EQ(Count("Trip.BeginSimulation"), 1u);
    EXPECT_EQ(Count("Simulator.SetShapeProvider set"), 1u);
    EXPECT_EQ(Count("Simulator.Start"), 1u);
    EXPECT_EQ(Count("Deviator.SetRoute"), 1u);
    EXPECT_TRUE(nav->tripSummary.m_bSimulated);
    Told();
    fakes().simPoints = 2;
    fakes().advices = {{1, 1, "", 300, "A"}, {1, 2, "", 200, "A"}};
    EXPECT_EQ(nav->SetNextSimPoint(), 1);
    EXPECT_EQ(nav->SetNextSimPoint(), 1);
    EXPECT_EQ(nav->SetNextSimPoint(), 2);
    EXPECT_EQ(Told(), (Codes{0, 0}));
    EXPECT_EQ(nav->GetCurrentPosition().x, 100);
    nav->EndSimulation();
    EXPECT_EQ(Told(), (Codes{17}));
    EXPECT_FALSE(nav->tripSummary.m_bSimulated);
    EXPECT_EQ(nav->SetNextSimPoint(), 0);
    int32_t code = 0;
    EXPECT_EQ(nav->GetMatchedPosition(&code)->x, -1);
}

TEST_F(Navigator, CompletionAndClearing)
{
    Route(true);
    nav->tripSummary.m_bSimulated = true;
    nav->SetNavigationComplete();
    EXPECT_EQ(Told(), (Codes{1}));
    EXPECT_EQ(Count("Simulator.Stop"), 1u);
    EXPECT_TRUE(nav->tripSummary.m_bSimulated);
    EXPECT_EQ(nav->GetRouteLinkCount(), 0);
    EXPECT_EQ(fakes_Calls("MM_SetUseCase").back(), "MM_SetUseCase 0");
    nav->ClearRoute();
    EXPECT_EQ(Told(), (Codes{1}));
    nav->Recalculate();
    EXPECT_EQ(Told(), (Codes{12}));
}

TEST_F(Navigator, PoisTooltipsObjectsSatellitesSensor)
{
    fakes().radiusFound = {41};
    EXPECT_EQ(nav->SearchPois("pois", 5, 6, 3), 1);
    EXPECT_EQ(Told(), (Codes{2}));
    // A list that is not empty is cleared (2) first.
    EXPECT_EQ(nav->SearchPois("pois", 5, 6, 3), 1);
    EXPECT_EQ(Told(), (Codes{2, 2}));
    fakes().radiusFound.clear();
    EXPECT_EQ(nav->SearchPois("pois", 5, 6, 3), 0);
    EXPECT_EQ(Told(), (Codes{2}));
    EXPECT_EQ(nav->SearchPois("pois", 5, 6, 3), 0);
    EXPECT_TRUE(Told().empty());
    fakes().radiusFound = {41};
    nav->UpdatePoiList();
    EXPECT_EQ(Told(), (Codes{2}));
    EXPECT_EQ(fakes().radiusRequests.back(), "4 pois 5 6 3 3 20000");
    // Taking a POI or leaving the list empties it, and its views learn so.
    ASSERT_EQ(nav->GetPoiList()->GetCount(), 1);
    nav->RefreshPoiList();
    EXPECT_EQ(Told(), (Codes{2}));
    EXPECT_EQ(nav->GetPoiList()->GetCount(), 0);

    nav->ShowToolTip(1, 2, {"a", "b"});
    EXPECT_TRUE(Told().empty());
    fakes().tooltipFill = 1;
    nav->ShowToolTip(1, 2, {"a", "b"});
    EXPECT_EQ(Told(), (Codes{3}));
    fakes().objectFill = 0x100;
    EXPECT_EQ(nav->GetObjectInfo(tagVERTEX{1, 2}), 0x100u);
    fakes().objectFill = 1;
    EXPECT_EQ(nav->GetObjectInfo(tagVERTEX{1, 2}), 4u);
    EXPECT_EQ(nav->whatChanged, 4);
    EXPECT_TRUE(Told().empty());

    // The trip log opens once, only with the clock set and outside the car
    // and walking modes.
    GPSSATELLITE satellites{};
    nav->ShowSatInfo(satellites);
    fakes().travelMode = 5;
    nav->ShowSatInfo(satellites);
    fakes().clockSet = 1;
    nav->ShowSatInfo(satellites);
    nav->ClearSatInfo();
    EXPECT_EQ(Told(), (Codes{14, 14, 14, 14}));
    EXPECT_EQ(Count("CTripLog"), 1u);
    TRIPLOG_SUMMARY summary{};
    summary.recordCount = 7;
    nav->AttachTripLog(summary);
    EXPECT_EQ(summary.recordCount, 7);

    struct Case {
        int32_t raw, shown;
    };
    for (const Case c : {Case{-150, -1}, Case{150, 1}, Case{-99, 0}, Case{123456, 1234}}) {
        nav->GetSensorBoard()->altitude.value = c.raw;
        nav->GetSensorBoard()->altitude.status = 0;
        int32_t altitude = 0;
        EXPECT_EQ(nav->GetSensorAltitude(&altitude), 0);
        EXPECT_EQ(altitude, c.shown);
    }
}

// A drive in the cycling mode with the day's trip log open: each position
// matched to a road hands the log the road's name and id (the unnamed text
// for a road without a name) with the trip computer's counters, the fix's
// altitude and fix mode; a position matched to no road id, or not matched,
// hands nothing. Each track line written has the log's head rewritten.
TEST_F(Navigator, MatchedPositionsGoToTheTripLog)
{
    fakes().travelMode = 7;
    fakes().clockSet = 1;
    fakes().names = {{21, "Via Dante"}, {22, "SP 1"}};
    GPSSATELLITE satellites{};
    satellites.fixMode = '3';
    nav->ShowSatInfo(satellites);
    ASSERT_EQ(Count("CTripLog"), 1u);
    const struct {
        int32_t road;
        enumMATCH code;
    } drive[] = {{21, MATCHED}, {21, MATCHED}, {0, MATCHED}, {22, NOT_MATCHED}, {22, MATCHED}, {23, MATCHED}};
    int second = 0;
    for (const auto& position : drive) {
        ++second;
        fakes().totalDistance = 20 * second;
        fakes().runTime = second;
        fakes().stopDuration = second == 3 ? 2 : 0;
        fakes().currentSpeed = 72.0f;
        tagGPSMATCHEDINFO matched{};
        matched.segmentId = position.road;
        matched.x = 1000 + 20 * second;
        matched.y = 2000;
        GPSSIGNAL signal{};
        signal.altitude = 100 + second;
        nav->SetMatchedPosition(matched, signal, position.code);
    }
    const std::vector<TRIPLOG_POINT>& points = fakes().tripPoints;
    ASSERT_EQ(points.size(), 4u);
    const struct {
        const char* name;
        int32_t road, second;
    } expected[] = {{"Via Dante", 21, 1}, {"Via Dante", 21, 2}, {"SP 1", 22, 5}, {"Unnamed", 23, 6}};
    for (size_t k = 0; k < points.size(); ++k) {
        EXPECT_STREQ(points[k].name, expected[k].name);
        EXPECT_EQ(points[k].roadId, expected[k].road);
        EXPECT_EQ(points[k].time, expected[k].second);
        EXPECT_EQ(points[k].distance, 20 * expected[k].second);
        EXPECT_EQ(points[k].wait, 0);
        EXPECT_EQ(points[k].speed, 72.0f);
        EXPECT_EQ(points[k].altitude, 100 + expected[k].second);
        EXPECT_EQ(points[k].fixType, '3');
    }
    EXPECT_EQ(fakes_Calls("TRIPLOG_UpdateSummary"),
              (std::vector<std::string>{"TRIPLOG_UpdateSummary 1", "TRIPLOG_UpdateSummary 2"}));
}

// The trip-log folder the navigator makes is the card's: on the PC under
// the sandbox root, beside the folders the trip log's files are opened in.
TEST_F(Navigator, TheTripLogFolderIsMadeOnTheCard)
{
    char pattern[] = "/tmp/k5-navigator-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    std::filesystem::create_directories(root + "/mnt/SD/Map/user");
    setenv("K5_ROOT", root.c_str(), 1);
    fakes().tripLogFolder = "/mnt/SD/Map/user/autolog/";
    fakes().travelMode = 5;
    fakes().clockSet = 1;
    nav->ShowSatInfo(GPSSATELLITE{});
    unsetenv("K5_ROOT");
    EXPECT_TRUE(std::filesystem::is_directory(root + "/mnt/SD/Map/user/autolog"));
    EXPECT_EQ(Count("CTripLog"), 1u);
    std::filesystem::remove_all(root);
}

} // namespace
