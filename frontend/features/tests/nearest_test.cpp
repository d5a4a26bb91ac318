// Goto nearest: the services the charts offer, the search of the three
// nearest places over the charts (ties, duplicates, the route's end and
// the ship as origins, places the conversions refuse, damaged databases,
// the start-up), the results (stepping, the route values, the route that
// follows the ship), confirming with the recent-places lists and leaving.
#include "frontend/features/tests/nearest_fixture.h"

#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_windows.h"

#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_view.h"
#include "frontend/core/fe_windows.h"

#include "platform/host.h"

#include <cstring>
#include <string>

namespace {

class Nearest : public NearestTest {
protected:
    // Chart 2: four resorts east of the cursor (120, 160), 10, 30, 50 and
    // 70 pixels away, a hut and a park; chart 3: a resort 20 pixels away.
    void TwoCharts()
    {
        ASSERT_NO_FATAL_FAILURE(Chart(2, Plan({Site("Resort A", At(130, 160), kSiteResort),
                                               Site("Resort B", At(150, 160), kSiteResort),
                                               Site("Resort C", At(170, 160), kSiteResort),
                                               Site("Resort D", At(190, 160), kSiteResort),
                                               Site("Hut", At(120, 200), kSiteHut),
                                               Site("Park", At(120, 100), kSitePark)})));
        ASSERT_NO_FATAL_FAILURE(Chart(3, Plan({Site("Resort E", At(140, 160), kSiteResort)})));
        ASSERT_NO_FATAL_FAILURE(Loaded());
    }
    static std::vector<NvMeterPos> Positions(const FrontEndDBase* db)
    {
        return {db->gnSearch.positions, db->gnSearch.positions + db->gnSearch.found};
    }
    uint8_t* Recent(int32_t kind) const { return db->settings + PC_RECENT_PLACES + kind * PC_RECENT_LIST_SIZE; }
    std::vector<std::string> RecentNames(int32_t kind) const
    {
        std::vector<std::string> names;
        const int32_t n = pc_GetInt(db->settings, PC_RECENT_PLACES + kind * PC_RECENT_LIST_SIZE);
        for (int32_t i = 0; i < n; ++i) {
            names.emplace_back(reinterpret_cast<const char*>(Recent(kind) + 4 + i * PC_RECENT_ENTRY_SIZE + 8));
        }
        return names;
    }
};

TEST_F(Nearest, TheChartsOfferTheirKindsOfPlacesInTheColumnsOrder)
{
    ASSERT_NO_FATAL_FAILURE(TwoCharts());
    EXPECT_EQ(Codes(), (std::vector<int32_t>{GN_RESORT, GN_HUT, GN_PARK}));
    EXPECT_EQ(GN_ServicesList.listed, 3);
    EXPECT_EQ(fe_GNServicesListed(db), 3);
    const GnService& resorts = GN_ServicesList.services[0];
    ASSERT_EQ(resorts.providers, 2);
    EXPECT_EQ(resorts.provider[0].chart, 2);
    EXPECT_EQ(resorts.provider[1].chart, 3);
    EXPECT_EQ(resorts.provider[0].tokenB, GN_ICON_RESORT);
    EXPECT_STREQ(resorts.name, "Resort");
    EXPECT_EQ(GN_ServicesList.services[1].providers, 1) << "huts only on chart 2";
    EXPECT_EQ(gp_getNumberOfPorts(GP_RESORTS), 5);
    // Without a port database nothing is listed.
    db->portData = 1;
    EXPECT_EQ(fe_GNServicesListed(db), 0);
}

TEST_F(Nearest, TheThreeNearestOverAllChartsWithTheGotoRouteToTheFirst)
{
    ASSERT_NO_FATAL_FAILURE(TwoCharts());
    ASSERT_EQ(Search(GN_RESORT), KTX_SUCCESS);
    EXPECT_EQ(Found(), (std::vector<std::string>{"Resort A", "Resort E", "Resort B"}));
    EXPECT_EQ(Positions(db), (std::vector<NvMeterPos>{At(130, 160), At(140, 160), At(150, 160)}));
    EXPECT_EQ(db->gnSearch.kind, GN_ICON_RESORT);
    EXPECT_EQ(db->gnSearch.mode, FE_ST_PLAN) << "the status to return to";
    EXPECT_EQ(db->gotoNearestOrigin, FE_ST_PLAN);
    EXPECT_EQ(db->gnSearch.current, 0);
    EXPECT_EQ(db->gotoNearestCount, 3);
    EXPECT_EQ(db->gotoNearestOriginX, db->cursor.x);
    EXPECT_EQ(db->status, FE_ST_DIALOG);
    EXPECT_EQ(db->previousStatus, FE_ST_PLAN);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NEAREST_RESULTS);
    EXPECT_EQ(db->currentWindowId, FE_WIN_GOTO_NEAREST);
    EXPECT_TRUE(Shown(GotoNearObjWD));
    EXPECT_TRUE(Shown(GNHelpObjWD));
    EXPECT_EQ(pc_GetInt(db->settings, PC_ROUTE_COPY_KIND), FE_RM_KIND_NEAREST);
    // The goto route from the cursor to the nearest place, not told to the
    // engine, the place without its icon.
    EXPECT_EQ(Route(), (std::vector<NvMeterPos>{At(120, 160), At(130, 160)}));
    EXPECT_EQ(PropertiesAt(1), FE_WPT_SERVICE);
    EXPECT_TRUE(EngineCopy::Points().empty());
    EXPECT_EQ(GNCursPos, At(120, 160));
    EXPECT_DOUBLE_EQ(GNRange, 0.5);
}

TEST_F(Nearest, EveryKindIsReadUnderItsOwnQualifier)
{
    // The loading left the port context on the resorts' qualifier: huts
    // and parks are still found, named and placed.
    ASSERT_NO_FATAL_FAILURE(TwoCharts());
    ASSERT_EQ(db->portServicesContext.filter, 9);
    for (const auto& [code, name] : {std::pair{GN_HUT, "Hut"}, std::pair{GN_PARK, "Park"}}) {
        ASSERT_EQ(Search(code), KTX_SUCCESS) << name;
        EXPECT_EQ(Found(), (std::vector<std::string>{name}));
        EXPECT_EQ(db->portServicesContext.filter, 9) << "the qualifier before the search is back";
        ASSERT_EQ(fe_GNProcessLeaveEvent(db), KTX_SUCCESS);
        db->status = FE_ST_PLAN;
    }
}

TEST_F(Nearest, SearchEdgeCases)
{
    // Two resorts 30 pixels from the cursor, a duplicate on a second chart
    // (the same name in other letters, the same position), and a resort
    // north of where the conversions end.
    NvMeterPos beyond = At(120, 170);
    beyond.y = 15433199;
    ASSERT_NO_FATAL_FAILURE(Chart(2, Plan({Site("East", At(150, 160), kSiteResort),
                                           Site("West", At(90, 160), kSiteResort),
                                           Site("Beyond", beyond, kSiteResort)})));
    ASSERT_NO_FATAL_FAILURE(Chart(3, Plan({Site("EAST", At(150, 160), kSiteResort)})));
    ASSERT_NO_FATAL_FAILURE(Loaded());
    // The order the database gives the two ties.
    ASSERT_TRUE(fe_gn::bindChart(db, 2));
    int32_t codes[1 + GN_QUERY_CODES] = {};
    ASSERT_EQ(bp_SetFilterQualifier(&db->portServicesContext, 9), KTX_SUCCESS);
    ASSERT_EQ(bp_SmartGetClosestPortCodes(&db->portServicesContext, db->cursor.x, db->cursor.y, codes, 6), KTX_SUCCESS);
    ASSERT_EQ(codes[0], 3);
    char first[26] = "", second[26] = "";
    ASSERT_EQ(bp_GetPortName(&db->portServicesContext, codes[1], first, 26), KTX_SUCCESS);
    ASSERT_EQ(bp_GetPortName(&db->portServicesContext, codes[2], second, 26), KTX_SUCCESS);

    // The chart the view's context was bound to before the search.
    ASSERT_EQ(fe_initDrawBPContext(db, 3), KTX_SUCCESS);
    const BPContext before = db->portServicesContext;
    ASSERT_EQ(Search(GN_RESORT), KTX_SUCCESS);
    EXPECT_EQ(Found(), (std::vector<std::string>{second, first})) << "a tie goes before the place found earlier; "
                                                                     "the duplicate and the place beyond the "
                                                                     "conversions are left out";
    EXPECT_EQ(std::memcmp(&db->portServicesContext, &before, sizeof before), 0) << "the context is restored";
}

TEST_F(Nearest, TheOrigins)
{
    ASSERT_NO_FATAL_FAILURE(TwoCharts());
    // With a route in PLAN the search starts at its last point, east of
    // the resorts.
    Point(100, 100);
    Point(185, 160);
    ASSERT_EQ(Search(GN_RESORT), KTX_SUCCESS);
    EXPECT_EQ(Found(), (std::vector<std::string>{"Resort D", "Resort C", "Resort B"}));
    EXPECT_EQ((NvMeterPos{db->gotoNearestOriginX, db->gotoNearestOriginY}), At(185, 160));
    EXPECT_EQ(Route(), (std::vector<NvMeterPos>{At(100, 100), At(185, 160), At(190, 160)}))
        << "the place follows the route";
    ASSERT_EQ(fe_GNProcessLeaveEvent(db), KTX_SUCCESS);
    EXPECT_EQ(Route(), (std::vector<NvMeterPos>{At(100, 100), At(185, 160)})) << "the route as it was";

    // Back from PLAN (previous status PLAN) with a fix and no route: the
    // distances count from the ship, so the place nearest to it comes
    // first although the search started at the cursor.
    ASSERT_NO_FATAL_FAILURE(NoRoute());
    db->previousStatus = FE_ST_PLAN;
    Cursor(185, 160);   // between D and C; the ship at (120, 160)
    ASSERT_EQ(Search(GN_RESORT), KTX_SUCCESS);
    EXPECT_EQ((NvMeterPos{db->gotoNearestOriginX, db->gotoNearestOriginY}), At(kShipX, kShipY));
    EXPECT_EQ(Found(), (std::vector<std::string>{"Resort B", "Resort C", "Resort D"}));
}

TEST_F(Nearest, NothingFoundChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(TwoCharts());
    struct Case {
        const char* what;
        int32_t status;
        int32_t index;
    };
    const Case cases[] = {
        {"the start-up", FE_ST_STARTUP, 0},
        {"the demo", FE_ST_DEMO, 0},
        {"no such service", FE_ST_PLAN, 7},
        {"none", FE_ST_PLAN, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db->status = c.status;
        db->optEvent.itemIndex = c.index;
        EXPECT_EQ(fe_GotoNearestSelectOptEvent(db, &db->optEvent), GN_NOTHING_FOUND);
        EXPECT_EQ(db->status, c.status);
        EXPECT_EQ(db->gnSearch.mode, FE_GN_NO_RESULT);
        EXPECT_TRUE(Route().empty());
        EXPECT_FALSE(Shown(GotoNearObjWD));
    }
    // A place whose position the conversions refuse is not found: with no
    // other, nothing happens.
    ASSERT_NO_FATAL_FAILURE(Chart(4, Plan({Site("North", NvMeterPos{0, 15433199}, kSiteHut)})));
    GN_ServicesList.services[1].providers = 0;
    GN_AddServiceToList(&GN_ServicesList, GN_HUT, "Hut", GnProvider{0, GN_ICON_HUT, 4});
    db->status = FE_ST_PLAN;
    EXPECT_EQ(Search(GN_HUT), GN_NOTHING_FOUND);
    EXPECT_TRUE(Route().empty());
}

TEST_F(Nearest, ADamagedDatabaseIsSkipped)
{
    ASSERT_NO_FATAL_FAILURE(TwoCharts());
    // Chart 4's directory lacks its name section: binding it answers
    // 0x0001000D, a code below the non-fatal ones.
    chartwriter::BluePagesPlan damaged = Plan({Site("Damaged", At(121, 160), kSiteResort)});
    damaged.omitTypes = {9};
    ASSERT_NO_FATAL_FAILURE(Chart(4, damaged));
    GN_AddServiceToList(&GN_ServicesList, GN_RESORT, "Resort", GnProvider{0, GN_ICON_RESORT, 4});
    ASSERT_EQ(fe_initDrawBPContext(db, 3), KTX_SUCCESS);
    ASSERT_EQ(fe_initDrawBPContext(db, 4), 0x0001000Du) << "the damage the test wants";
    ASSERT_EQ(fe_initDrawBPContext(db, 3), KTX_SUCCESS);
    ASSERT_EQ(Search(GN_RESORT), KTX_SUCCESS);
    EXPECT_EQ(Found(), (std::vector<std::string>{"Resort A", "Resort E", "Resort B"}));
    EXPECT_EQ(db->portServicesContext.slot, 3);
}

TEST_F(Nearest, SteppingThroughTheResults)
{
    ASSERT_NO_FATAL_FAILURE(TwoCharts());
    ASSERT_EQ(Search(GN_RESORT), KTX_SUCCESS);
    const struct {
        int32_t direction;
        int32_t selected;
    } steps[] = {{1, 1}, {3, 2}, {1, 0}, {2, 2}, {4, 1}, {5, 1}};
    for (const auto& step : steps) {
        db->optEvent.direction = step.direction;
        ASSERT_EQ(fe_GNChangeSelectedIcon(db), KTX_SUCCESS);
        EXPECT_EQ(db->gnSearch.current, step.selected) << step.direction;
        EXPECT_EQ(db->gotoNearestSelected, step.selected);
        EXPECT_EQ(Route(), (std::vector<NvMeterPos>{At(120, 160), db->gnSearch.positions[step.selected]}));
    }
}

TEST_F(Nearest, TheRouteValuesAndTheRouteThatFollowsTheShip)
{
    ASSERT_NO_FATAL_FAILURE(TwoCharts());
    // NAV: from the ship, at 6 knots.
    db->status = FE_ST_NAV;
    db->speedOverGround = 6.0;
    pc_SetInt(db->settings, PC_DISTANCE_UNIT, 1);
    ASSERT_EQ(Search(GN_RESORT), KTX_SUCCESS);
    const auto* fields = static_cast<const UpdFieldControl*>(
        GotoNearObjWD.widgetArrays[win_PositionOf(WK_UPD_FIELD)][0].control);
    NvRngBrg rangeBearing{};
    const NvMeterPos ship = At(kShipX, kShipY), place = At(130, 160);
    ASSERT_EQ(nv_CalcRngBrg(&ship, &place, 0.0, &rangeBearing), KTX_SUCCESS);
    EXPECT_NEAR(std::stod(fields[0].text), rangeBearing.range, 0.01) << "the distance in nautical miles";
    EXPECT_EQ(fields[1].badValue, 0);
    EXPECT_EQ(Route(), (std::vector<NvMeterPos>{ship, place}));
    // A new position in NAV: the goto route starts at the ship again.
    db->ship.x += 30;
    ASSERT_EQ(fe_GNUpdateRouteInNavStatus(db, 0), KTX_SUCCESS);
    EXPECT_EQ(Route().front(), ship) << "without new data nothing changes";
    ASSERT_EQ(fe_GNUpdateRouteInNavStatus(db, 1), KTX_SUCCESS);
    EXPECT_EQ(Route(), (std::vector<NvMeterPos>{NvMeterPos{ship.x + 30, ship.y}, place}));
    EXPECT_EQ(db->gotoNearestOriginX, ship.x + 30);
    // Without a fix the time to go shows its bad-value mark.
    db->fixStatus = FE_FIX_NONE;
    ASSERT_EQ(fe_GNUpdateRouteValueWindow(db, 1), KTX_SUCCESS);
    EXPECT_EQ(fields[1].badValue, 1);
}

TEST_F(Nearest, LeavingInNavZoomsToHalfTheRange)
{
    ASSERT_NO_FATAL_FAILURE(TwoCharts());
    const struct {
        double range;
        double after;
    } cases[] = {{0.5, 0.25}, {0.125, 0.25}, {0.0625, 0.125}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        db->status = FE_ST_NAV;
        db->previousStatus = FE_ST_PLAN;
        db->chartRange = c.range;
        ASSERT_EQ(Search(GN_RESORT), KTX_SUCCESS);
        ASSERT_DOUBLE_EQ(GNRange, c.range);
        db->chartRange = c.range;   // the range as it was when the search started
        ASSERT_EQ(fe_GNProcessLeaveEvent(db), KTX_SUCCESS);
        EXPECT_DOUBLE_EQ(GNRange, c.after);
        EXPECT_EQ(db->status, FE_ST_NAV);
        EXPECT_EQ(db->previousStatus, FE_ST_DIALOG);
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
        EXPECT_EQ(db->gnSearch.mode, FE_GN_NO_RESULT);
        EXPECT_TRUE(Route().empty()) << "the route as it was: none";
        EXPECT_FALSE(Shown(GotoNearObjWD));
        EXPECT_EQ(db->waypointSearchRestart, 1);
    }
}

TEST_F(Nearest, LeavingInPlanPutsTheCursorBack)
{
    ASSERT_NO_FATAL_FAILURE(TwoCharts());
    ASSERT_EQ(Search(GN_RESORT), KTX_SUCCESS);
    db->cursor.x = db->cursor.y = 0;
    ASSERT_EQ(fe_GNProcessLeaveEvent(db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ((NvMeterPos{db->cursor.x, db->cursor.y}), At(120, 160));
    EXPECT_EQ(db->currentWindowId, FE_PLAN_GENERIC);
    EXPECT_TRUE(Route().empty());
    // A second leave has no result to leave.
    EXPECT_EQ(fe_GNProcessLeaveEvent(db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_PLAN);
}

TEST_F(Nearest, ConfirmingPutsThePlaceFirstInItsRecentList)
{
    std::vector<chartwriter::BpSitePlan> sites;
    for (int32_t i = 0; i < 9; ++i) {
        sites.push_back(Site("Resort " + std::to_string(i), At(20 + 20 * i, 300), kSiteResort));
    }
    ASSERT_NO_FATAL_FAILURE(Chart(2, Plan(sites)));
    ASSERT_NO_FATAL_FAILURE(Loaded());
    const auto confirm = [this](int32_t i) {
        db->status = FE_ST_PLAN;
        db->previousStatus = FE_ST_NAV;
        Cursor(20 + 20 * i, 298);
        ASSERT_EQ(Search(GN_RESORT), KTX_SUCCESS);
        ASSERT_EQ(Found().front(), "Resort " + std::to_string(i));
        ASSERT_EQ(fe_GNSelectIconEvent(db), KTX_SUCCESS);
        ASSERT_EQ(db->status, FE_ST_PLAN);
        ASSERT_EQ(db->previousStatus, FE_ST_DIALOG);
    };
    ASSERT_NO_FATAL_FAILURE(confirm(0));
    EXPECT_EQ((NvMeterPos{db->cursor.x, db->cursor.y}), At(20, 300)) << "the view jumps to the place";
    EXPECT_TRUE(Route().empty()) << "the route as it was";
    EXPECT_EQ(db->gnSearch.mode, FE_GN_NO_RESULT);
    ASSERT_NO_FATAL_FAILURE(confirm(1));
    ASSERT_NO_FATAL_FAILURE(confirm(0));
    EXPECT_EQ(RecentNames(0), (std::vector<std::string>{"Resort 0", "Resort 1"})) << "moved to the front, kept once";
    for (int32_t i = 2; i < 9; ++i) {
        ASSERT_NO_FATAL_FAILURE(confirm(i));
    }
    EXPECT_EQ(RecentNames(0), (std::vector<std::string>{"Resort 8", "Resort 7", "Resort 6", "Resort 5", "Resort 4",
                                                        "Resort 3", "Resort 2", "Resort 0"}))
        << "the ninth pushes out the oldest";
    EXPECT_EQ(pc_GetInt(db->settings, PC_RECENT_PLACES + 4), At(180, 300).x);
    EXPECT_EQ(pc_GetInt(db->settings, PC_RECENT_PLACES + 8), At(180, 300).y);
    EXPECT_TRUE(RecentNames(1).empty()) << "huts and parks keep theirs";
    Sync();
    EXPECT_GE(backups_, 10) << "the settings backed up at each confirm";
}

// ---- Pictures ----

class NearestPictures : public Nearest {
protected:
    void Overlays() override
    {
        ASSERT_EQ(fe_GNDrawServiceIcons(db), KTX_SUCCESS);
        if (highlighted_ == 0) {
            host_AdvanceClock(GN_BLINK_TICKS + 1);
            ASSERT_EQ(fe_GNBlinkSelectedIcon(db), KTX_SUCCESS);
        }
        ASSERT_EQ(fe_GNBlinkState(), highlighted_);
    }
    int32_t highlighted_ = 1;
};

TEST_F(NearestPictures, TheResultsInBothBlinkStates)
{
    ASSERT_NO_FATAL_FAILURE(Chart(2, Plan({Site("Rifugio Alto", At(160, 200), kSiteHut),
                                           Site("Cabane du Col", At(80, 190), kSiteHut),
                                           Site("Hut Three", At(190, 120), kSiteHut),
                                           Site("Far Hut", At(230, 40), kSiteHut)})));
    ASSERT_NO_FATAL_FAILURE(Loaded());
    pc_SetInt(db->settings, PC_DISTANCE_UNIT, 1);
    db->speedOverGround = 0.5;
    ASSERT_EQ(Search(GN_HUT), KTX_SUCCESS);
    ASSERT_EQ(Found(), (std::vector<std::string>{"Cabane du Col", "Rifugio Alto", "Hut Three"}));
    // The test map's view again: the pan that brought the results into view
    // chose its own.
    UseMap();
    ASSERT_NO_FATAL_FAILURE(Picture("nearest_results_highlighted", {&GotoNearObjWD, &GNHelpObjWD}));
    highlighted_ = 0;
    ASSERT_NO_FATAL_FAILURE(Picture("nearest_results_normal", {&GotoNearObjWD, &GNHelpObjWD}));
}

} // namespace
