// Marine goto nearest from the search to the choice: ports, principal
// services, tide and current stations searched over their own sites; a port
// confirmed stays the goto leg's end, named after it, and enters the one
// recent-places list; a station opens its prediction window with the route
// as it was; leaving restores the route; without services the message line.
#include "frontend/features/tests/nearest_fixture.h"

#include "editions/marine/fe_gnmarine.h"
#include "frontend/features/fe_goto_windows.h"
#include "frontend/features/fe_serviceicons.h"
#include "frontend/tides/tca.h"
#include "tools/chartwriter/station_fixtures.h"

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_settings.h"

#include "chart/ch2_view.h"
#include "ui/win_label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Position in the vector matters: Directory derives the icon, token and item numbers from it, so
// the first plan is item 1 in a Port's list.
struct ServicePlan {
    uint16_t code;   // the icon code: the service's id in the list
    std::string name;
};

// Tests go through the fixture's db and the global services list and route page. A directory has
// to be loaded before a search, and a test that runs several cases clears the route or the
// services list itself.
class MarineGoto : public NearestTest {
protected:
    // A port offering the items (1-based, in the directory's service order).
    static chartwriter::BpSitePlan Port(const std::string& name, NvMeterPos at, const std::vector<uint16_t>& items = {})
    {
        chartwriter::BpSitePlan port = Site(name, at, kSitePort);
        port.rangeClass = 5;
        // With the plans {Laundry, Fuel}, {1} offers Laundry and {2} offers Fuel. An empty list
        // still makes a port: it is found as a port, but under no service.
        for (uint16_t item : items) {
            port.services.push_back({item, -1, 0});
        }
        return port;
    }

    // Chart 2 with the sites and the principal services, loaded as the only
    // chart.
    void Directory(const std::vector<chartwriter::BpSitePlan>& sites, const std::vector<ServicePlan>& services = {})
    {
        chartwriter::BluePagesPlan plan = Plan(sites);
        // The plan's own icons go, so that the first service's icon becomes record 1. The
        // language's tokens stay, which is why the names start one number later.
        plan.modes[0].icons.clear();
        for (size_t i = 0; i < services.size(); ++i) {
            plan.languages[0].tokens.push_back(services[i].name);
            plan.modes[0].icons.push_back({services[i].code, std::vector<uint8_t>(72, 0x5A)});
            // Item i + 1 joins icon record i + 1 to token i + 2. Laundry at i = 0 gets icon 1 and
            // token 2, Fuel at i = 1 gets icon 2 and token 3.
            plan.items.push_back({static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + 2), 0});
        }
        ASSERT_NO_FATAL_FAILURE(Chart(2, plan));
        // The load comes after the chart is in place. A test with two charts cannot use this
        // helper: it calls Chart for each and Loaded once at the end.
        ASSERT_NO_FATAL_FAILURE(Loaded());
    }

    // The names come in the list's own order, which the tests expect to be latest first. A failed
    // read is only an EXPECT, because ASSERT cannot be used in a function that returns a value.
    std::vector<std::string> RecentNames() const
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < fe_PCONST_GetRecentCount(db->settings, 0); ++i) {
            PcRecentPlace place;
            EXPECT_TRUE(fe_PCONST_GetRecentPlace(db->settings, 0, i, &place));
            names.emplace_back(place.name);
        }
        return names;
    }

    // The buffer has one character more than a point's name, for the terminator, and starts empty.
    static std::string CommentAt(int32_t index)
    {
        char name[RTM_POINT_NAME_CHARS + 1] = "";
        EXPECT_EQ(rtm_SHSI_GetComment(RoutePage(), index, name), KTX_SUCCESS);
        return name;
    }

    // The point gets a position and the ordinary property; the other attributes are passed as
    // null. An ASSERT in here leaves only this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE or they would go on with a shorter route.
    static void AppendPoint(const NvMeterPos& at)
    {
        const uint8_t ordinary = FE_WPT_ORDINARY;
        ASSERT_EQ(rtm_SHPH_AppendPoint(RoutePage(), at.x, at.y, nullptr, nullptr, &ordinary, nullptr, nullptr, nullptr),
                  KTX_SUCCESS);
    }
};

// The search starts at At(120, 160). The ports lie 10, 30 and 80 east of it and are expected in
// that order; the tide gauge, only 5 away, must still stay out of the port search, and each
// station search must find its own kind alone.
TEST_F(MarineGoto, EachServiceIsSearchedOverItsOwnSites)
{
    // Code 204 is an outdoor built-in's; here it is a chart's service like
    // any other, searched by its item.
    ASSERT_NO_FATAL_FAILURE(Directory({Port("Quay", At(130, 160), {1}), Port("Marina", At(150, 160), {2}),
                                       Port("Anchorage", At(200, 160)), Site("Tide Gauge", At(125, 160), kSiteTide),
                                       Site("Narrows", At(135, 160), kSiteCurrent)},
                                      {{204, "Laundry"}, {2, "Fuel"}}));
    // Taken after the load and before the first search: a search looks for one kind of site, and
    // the contexts' filters must read the same afterwards.
    const int32_t tideFilter = db->tideCurrentContext.filter;
    const int32_t portFilter = db->portServicesContext.filter;
    // Ports and stations are searched under GN_ codes but recorded under their GN_ICON_ kinds,
    // while a principal service keeps its own code as the kind.
    const struct {
        int32_t code;
        std::vector<std::string> found;
        int32_t kind;
    } cases[] = {
        {GN_PORT, {"Quay", "Marina", "Anchorage"}, GN_ICON_PORT},
        {GN_TIDE, {"Tide Gauge"}, GN_ICON_TIDE},
        {GN_CURRENT, {"Narrows"}, GN_ICON_CURRENT},
        {2, {"Marina"}, 2},
        {204, {"Quay"}, 204},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Set again for each case, since the search changes the state and leaving is checked to
        // bring back this status.
        db->status = FE_ST_PLAN;
        ASSERT_EQ(Search(c.code), KTX_SUCCESS);
        EXPECT_EQ(Found(), c.found);
        EXPECT_EQ(db->gnSearch.kind, c.kind);
        EXPECT_EQ(db->tideCurrentContext.filter, tideFilter);
        EXPECT_EQ(db->portServicesContext.filter, portFilter);
        // The route was empty, so the two points are the goto leg alone: the start and the nearest
        // site.
        ASSERT_EQ(Route().size(), 2u);
        // Leaving takes the goto leg back and ends the search.
        ASSERT_EQ(fe_GNProcessLeaveEvent(db), KTX_SUCCESS);
        EXPECT_EQ(db->status, FE_ST_PLAN);
        EXPECT_TRUE(Route().empty());
        EXPECT_EQ(db->gnSearch.mode, FE_GN_NO_RESULT);
        EXPECT_EQ(db->gnSearch.kind, 0);
        // The cursor is back where the search began, not on the site found. The next case relies
        // on that for its distances.
        EXPECT_EQ((NvMeterPos{db->cursor.x, db->cursor.y}), At(120, 160));
        EXPECT_FALSE(Shown(GotoNearObjWD));
    }
    // The column labels code 204 by its own name, not as a resort.
    char label[fe_gn::kLabelChars + 1] = "";
    fe_gn::serviceLabel(fe_GNFirstServiceOfKind(204), label);
    EXPECT_STREQ(label, "Laundry");
}

// The near port is on the chart that will fail, so skipping that chart changes the front of the
// list: 5 away on chart 3 against 80 away on chart 2.
TEST_F(MarineGoto, AChartWhoseDirectoryFailsIsSkipped)
{
    ASSERT_NO_FATAL_FAILURE(Chart(2, Plan({Port("Far Quay", At(200, 160))})));
    ASSERT_NO_FATAL_FAILURE(Chart(3, Plan({Port("Near Quay", At(125, 160))})));
    ASSERT_NO_FATAL_FAILURE(Loaded());
    // Both charts must stand behind the one port service, or the later search would not ask chart
    // 3 at all.
    ASSERT_EQ(GN_ServicesList.services[fe_GNFirstServiceOfKind(GN_PORT)].providers, 2);
    ASSERT_EQ(Search(GN_PORT), KTX_SUCCESS);
    ASSERT_EQ(Found(), (std::vector<std::string>{"Near Quay", "Far Quay"}));
    ASSERT_EQ(fe_GNProcessLeaveEvent(db), KTX_SUCCESS);
    // Chart 3 cut short on the card: its directory's answers fail.
    std::filesystem::resize_file(Path("/mnt/UPDATE/near3.qx2"), 64);
    // Without the reset, data read by the first search could still answer from the cache and the
    // cut file would go unnoticed.
    CACHE_Reset();
    // The services list was gathered before the cut and is not gathered again, so chart 3 is still
    // a provider here and fails during the search itself.
    ASSERT_EQ(Search(GN_PORT), KTX_SUCCESS);
    EXPECT_EQ(Found(), (std::vector<std::string>{"Far Quay"}));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NEAREST_RESULTS);
}

TEST_F(MarineGoto, AConfirmedPortStaysTheGotoLegsEndAndEntersTheRecentList)
{
    std::vector<chartwriter::BpSitePlan> sites;
    // Nine ports, 20 apart in x, are one more than the eight places the recent list is expected to
    // hold.
    for (int32_t i = 0; i < 9; ++i) {
        sites.push_back(Port("Harbour Quay " + std::to_string(i), At(20 + 20 * i, 300)));
    }
    ASSERT_NO_FATAL_FAILURE(Directory(sites));
    // Confirms port i from a clean route. The cursor goes 2 from the port in y, while its
    // neighbours are 20 away in x, so port i is the nearest: for i = 3, the cursor at (80, 298)
    // and the port at (80, 300).
    const auto confirm = [this](int32_t i) {
        ASSERT_NO_FATAL_FAILURE(NoRoute());
        Cursor(20 + 20 * i, 298);
        ASSERT_EQ(Search(GN_PORT), KTX_SUCCESS);
        ASSERT_EQ(Found().front(), "Harbour Quay " + std::to_string(i));
        ASSERT_EQ(fe_GNSelectIconEvent(db), KTX_SUCCESS);
        ASSERT_EQ(db->status, FE_ST_PLAN);
    };
    ASSERT_NO_FATAL_FAILURE(confirm(0));
    EXPECT_EQ(Route(), (std::vector<NvMeterPos>{At(20, 298), At(20, 300)}));
    EXPECT_EQ(PropertiesAt(1), FE_WPT_ORDINARY) << "an ordinary point now";
    // "Harbour Quay 0" has 14 characters and the point keeps 11, so the digit is lost. The recent
    // list keeps the whole name, and the checks on order below depend on it.
    EXPECT_EQ(CommentAt(1), "Harbour Qua") << "named after the place, cut to the point's name";
    EXPECT_EQ(db->gnSearch.mode, FE_GN_NO_RESULT);
    EXPECT_EQ(db->gnSearch.kind, 0);
    EXPECT_EQ(db->currentWindowId, FE_PLAN_GENERIC);
    EXPECT_FALSE(Shown(GotoNearObjWD));
    ExpectCopiesAgree("the goto leg told to the engine");
    // Reads the setting directly, to check where the place is stored and not only what the list's
    // accessors return.
    EXPECT_EQ(pc_GetInt(db->settings, PC_RECENT_PLACES + 4), At(20, 300).x) << "the one list at 540";

    ASSERT_NO_FATAL_FAILURE(confirm(1));
    ASSERT_NO_FATAL_FAILURE(confirm(0));
    EXPECT_EQ(RecentNames(), (std::vector<std::string>{"Harbour Quay 0", "Harbour Quay 1"}))
        << "the same port twice: kept once, at the top";
    for (int32_t i = 2; i < 9; ++i) {
        ASSERT_NO_FATAL_FAILURE(confirm(i));
    }
    // Port 0 was confirmed first but again after port 1, so port 1 is the oldest by last use and
    // is the one missing.
    EXPECT_EQ(RecentNames(), (std::vector<std::string>{"Harbour Quay 8", "Harbour Quay 7", "Harbour Quay 6",
                                                       "Harbour Quay 5", "Harbour Quay 4", "Harbour Quay 3",
                                                       "Harbour Quay 2", "Harbour Quay 0"}))
        << "the ninth place drops the oldest";
    Sync();
    EXPECT_GE(backups_, 11) << "the settings backed up at each confirm";
}

TEST_F(MarineGoto, AStationOpensItsWindowWithTheRouteAsItWas)
{
    // A tide station with its data; a current station without.
    const NvMeterPos gauge = At(125, 160);
    // The gauge comes from the tide stations plan, with its data. Narrows is added as a bare site,
    // so selecting it has nothing to show in a window.
    chartwriter::BluePagesPlan plan = chartwriter::TideStationsPlan({{"Tide Gauge", gauge.x, gauge.y}});
    plan.sites.push_back(Site("Narrows", At(130, 165), kSiteCurrent));
    plan.sites.push_back(Port("Quay", At(300, 300)));
    ASSERT_NO_FATAL_FAILURE(Chart(2, plan));
    ASSERT_NO_FATAL_FAILURE(Loaded());
    db->gpsDate = 150625.0;
    db->gpsTime = 103000.0;
    ASSERT_EQ(tca_InitGraph(), KTX_SUCCESS);
    ASSERT_EQ(tca_InitAllObjects(), KTX_SUCCESS);
    const struct {
        const char* what;
        int32_t code;
        int32_t status;
        int32_t kind;
        int32_t dialog;          // FE_DIALOG_NONE: no window, the status again
        const WD* window;
    } cases[] = {
        {"a tide station while navigating", GN_TIDE, FE_ST_NAV, TCA_TIDE_STATION, 41, &TideWD},
        {"a current station without data in PLAN", GN_CURRENT, FE_ST_PLAN, TCA_CURRENT_STATION, FE_DIALOG_NONE,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the second case would append to the route left by the first and hold four
        // points instead of two.
        ASSERT_NO_FATAL_FAILURE(NoRoute());
        const std::vector<NvMeterPos> route{At(40, 40), At(60, 80)};
        for (const NvMeterPos& at : route) {
            ASSERT_NO_FATAL_FAILURE(AppendPoint(at));
        }
        db->status = c.status;
        ASSERT_EQ(Search(c.code), KTX_SUCCESS);
        ASSERT_EQ(Found().size(), 1u);
        // Copied before the selection, which ends the search the result belongs to.
        const PortCode station = GN_SearchCtx.results[0].code;
        ASSERT_EQ(fe_GNSelectIconEvent(db), KTX_SUCCESS);
        EXPECT_EQ(tca_STATION_GetSiteQual(), c.kind);
        EXPECT_EQ(tca_STATION_GetSiteCode(), station);
        EXPECT_EQ(db->optEvent.dialogId, c.dialog);
        // A window makes the status a dialog and keeps the case's status as the previous one;
        // without a window the case's status is simply back.
        if (c.window) {
            EXPECT_EQ(db->status, FE_ST_DIALOG);
            EXPECT_EQ(db->previousStatus, c.status);
            EXPECT_TRUE(Shown(*c.window));
        } else {
            EXPECT_EQ(db->status, c.status);
            EXPECT_EQ(db->currentWindowId, FE_PLAN_GENERIC);
        }
        EXPECT_EQ(db->gnSearch.mode, FE_GN_NO_RESULT);
        EXPECT_FALSE(Shown(GotoNearObjWD));
        EXPECT_FALSE(Shown(GNHelpObjWD));
        // A slot number is the family times CHA_CHARTS plus the chart, so the remainder is the
        // chart in whichever family is bound.
        EXPECT_EQ(db->portServicesContext.slot % CHA_CHARTS, 2) << "bound to the station's chart";
        // In NAV the search had cleared the route for the goto leg; the
        // settings page gives it back. In PLAN the leg went on the route
        // and comes off it.
        EXPECT_EQ(Route(), route);
        if (c.window) {
            // Closed here so that the next case starts without a window. The table holds const
            // pointers, hence the cast.
            ASSERT_EQ(fe_WD_CloseWin(const_cast<WD*>(c.window), -1, -1), KTX_SUCCESS);
        }
    }
}

TEST_F(MarineGoto, WithoutServicesTheMessageLine)
{
    // The first case has a port in its directory, so only the portData value can cause the
    // message; the second has the higher value but an empty directory.
    const struct {
        const char* what;
        int32_t portData;
        std::vector<chartwriter::BpSitePlan> sites;
    } cases[] = {
        {"no port database", 1, {Port("Quay", At(130, 160))}},
        {"a database without ports, services or stations", 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is global: services gathered by an earlier case would otherwise still be there.
        ASSERT_EQ(GN_InitServicesList(), KTX_SUCCESS);
        ASSERT_NO_FATAL_FAILURE(Directory(c.sites));
        // Set after the load, so that the case's own value is the one the opening sees.
        db->portData = c.portData;
        db->status = FE_ST_DIALOG;
        db->optEvent.dialogId = FE_DIALOG_GOTO_MENU;
        int32_t sub = 0;
        ASSERT_EQ(fe_OpenGotoNearestWindow(db, &sub), KTX_SUCCESS);
        EXPECT_EQ(sub, GN_COLUMN_NONE);
        ASSERT_TRUE(Shown(MessageWD));
        // The array is found by widget kind, and its first entry is the message's label. The cast
        // holds only because controls of this kind are LabelControl.
        const auto* label =
            static_cast<const LabelControl*>(MessageWD.widgetArrays[win_PositionOf(WK_LANG_LABEL)][0].control);
        EXPECT_EQ(label->code, 140) << "No Services !";
        ASSERT_EQ(fe_CloseGotoNearestWindow(db), KTX_SUCCESS);
    }
}

TEST_F(MarineGoto, TheHighlightedPortIsDrawnFromItsPlacesPixel)
{
    ASSERT_NO_FATAL_FAILURE(Directory({Port("Quay", At(160, 200))}));
    ASSERT_EQ(Search(GN_PORT), KTX_SUCCESS);
    UseMap();
    // The expected pixel is worked out apart from the drawing: metres to absolute pixels, to
    // pixels relative to the view, then to the chart area.
    MapContext* map = nullptr;
    ASSERT_EQ(fe_GetMapContext(&map, 0), KTX_SUCCESS);
    ChPixel absolute{}, view{};
    const NvMeterPos place = At(160, 200);
    ASSERT_EQ(ch2_MeterToPixel(map, &place, &absolute), KTX_SUCCESS);
    ASSERT_EQ(ch2_RelativePixels(map, &absolute, &view), KTX_SUCCESS);
    WinPosition pixel{};
    const WinPosition relative{view.x, view.y};
    ASSERT_EQ(fe_ManagePointOnChartArea(&relative, 1, &pixel), KTX_SUCCESS);
    // Copied after the search has drawn, so that the differences counted below come from the
    // highlight alone.
    const std::vector<uint32_t> before = Area();
    ASSERT_EQ(fe_SUB_GNDrawHighLitePort(db, 1), KTX_SUCCESS);
    // The picture's corner is at the place: it covers pixel to pixel + 20 both ways. A centred one
    // would reach 10 pixels left and above, into the two strips checked next.
    EXPECT_GT(Changed(before, pixel.x, pixel.y, pixel.x + 20, pixel.y + 20), 0);
    // Nothing of the 21-pixel picture left or above of the place.
    EXPECT_EQ(Changed(before, pixel.x - 11, pixel.y - 11, pixel.x - 1, pixel.y + 20), 0);
    EXPECT_EQ(Changed(before, pixel.x, pixel.y - 11, pixel.x + 20, pixel.y - 1), 0);
}

} // namespace
