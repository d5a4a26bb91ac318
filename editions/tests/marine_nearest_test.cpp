// The marine goto-nearest services list: ports, the principal services some
// site offers, tide and current stations, gathered over the loaded charts'
// port directories and put in the column's order.
#include "frontend/features/tests/nearest_fixture.h"

#include "frontend/features/fe_goto_windows.h"
#include "frontend/info/fe_mainmenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The icon override lets a case point an item at a record the chart does not have.
struct Service {
    uint16_t code;       // the icon code, the service's id in the list
    std::string name;
    uint16_t icon = 0;   // 0: its own icon; else the icon record number
};

// Each flag adds one site at most. Only the port carries the services, so services given without a
// port would be offered by no site.
struct ChartPlan {
    bool port;           // a port with a display flag offering every service
    bool tide;
    bool current;
    std::vector<Service> services;
};

// Load fills one chart; after the last one, GN_AlignServiceList or Loaded must run before the
// column's order can be checked. The services list and the open chart handles are global and
// outlive a case, so a test with several cases calls Reset first in each.
class MarineNearest : public NearestTest {
protected:
    void Load(int32_t chart, const ChartPlan& c, bool premium)
    {
        std::vector<chartwriter::BpSitePlan> sites;
        if (c.port) {
            chartwriter::BpSitePlan port = Site("Harbour" + std::to_string(chart), At(120, 150), kSitePort);
            port.rangeClass = 5;
            // Every item of the chart, numbered from 1, so each service in the plan has a site
            // behind it.
            for (size_t i = 0; i < c.services.size(); ++i) {
                port.services.push_back({static_cast<uint16_t>(i + 1), -1, 0});
            }
            sites.push_back(port);
        }
        if (c.tide) {
            sites.push_back(Site("Tide" + std::to_string(chart), At(100, 100), kSiteTide));
        }
        if (c.current) {
            sites.push_back(Site("Current" + std::to_string(chart), At(140, 100), kSiteCurrent));
        }
        chartwriter::BluePagesPlan plan = Plan(sites);
        // Emptied so that the services' icon records are numbered from 1, in step with the items.
        plan.modes[0].icons.clear();
        for (size_t i = 0; i < c.services.size(); ++i) {
            const Service& s = c.services[i];
            plan.languages[0].tokens.push_back(s.name);
            plan.modes[0].icons.push_back({s.code, std::vector<uint8_t>(72, 0x5A)});
            // Zero means the service's own record, i + 1. The "Broken" service asks for record 9
            // where the chart has two, which makes its icon answer fail.
            const uint16_t icon = s.icon ? s.icon : static_cast<uint16_t>(i + 1);
            // The name is token i + 2, because the plan already brings one token of its own.
            plan.items.push_back({icon, static_cast<uint16_t>(i + 2), 0});
        }
        ASSERT_NO_FATAL_FAILURE(Chart(chart, plan));
        if (premium) {
            // A premium-line chart: its companion open beside it.
            OpenSlot(CHA_FAMILY_PORT_DATABASE * CHA_CHARTS + chart, "/mnt/UPDATE/near" + std::to_string(chart) + ".qx2");
            // Stops a premium case from running as an ordinary one, where the order and the row
            // count would differ.
            ASSERT_TRUE(fe_gn::premium());
        }
    }

    // A fresh chart loading: no services, no places, no companion open.
    static void Reset()
    {
        ASSERT_EQ(GN_InitServicesList(), KTX_SUCCESS);
        ASSERT_EQ(gp_resetPortInfo(), KTX_SUCCESS);
        // A companion left open would make the next ordinary case premium, so each chart's slot in
        // that family is closed.
        for (int32_t chart = 0; chart < CHA_CHARTS; ++chart) {
            // A reference, so that marking the slot closed below changes the table itself and a
            // later Reset does not close the same handle twice.
            int& handle = ChInfo[CHA_FAMILY_PORT_DATABASE * CHA_CHARTS + chart];
            if (handle != CHA_CLOSED) {
                po_close(handle);
                handle = CHA_CLOSED;
            }
        }
    }

    std::string ReferenceDir() const override { return std::string(K5_TEST_SOURCE_DIR) + "/reference"; }


    // Goes over the entries, not only the listed rows. On a premium chart the services behind the
    // last row are included: seven names where five rows are listed.
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < GN_ServicesList.entries; ++i) {
            names.emplace_back(GN_ServicesList.services[i].name);
        }
        return names;
    }
};

TEST_F(MarineNearest, ServicesOfTheChartsInColumnOrder)
{
    using Rows = std::vector<std::string>;
    // The premium case passes these out of both orders, as Z, First Aid, B, Fuel, M, so a list
    // left as gathered cannot pass.
    const Service fuel{2, "Fuel"}, aid{7, "First Aid"}, z{40, "Z"}, b{41, "B"}, m{42, "M"};
    const struct {
        const char* what;
        bool premium;
        std::vector<ChartPlan> charts;
        Rows order;
        // The rows the column shows, which may be fewer than the names: Port, Fuel, First Aid and
        // Tide have their own, and B, M and Z share the fifth.
        int32_t listed;
    } cases[] = {
        {"no sites", false, {{false, false, false, {}}}, {}, 0},
        {"one chart: port, one service, tide, current", false, {{true, true, true, {fuel}}},
         {"Port", "Fuel", "Tide", "Current"}, 4},
        // Gathered Tide, Port, Fuel, Current: Port first, the stations last.
        {"a tide chart before a port chart", false, {{false, true, false, {}}, {true, false, true, {fuel}}},
         {"Port", "Fuel", "Tide", "Current"}, 4},
        {"tide without current stays where gathered", false, {{false, true, false, {}}, {true, false, false, {fuel}}},
         {"Port", "Tide", "Fuel"}, 3},
        {"premium: the fixed order, then one row for the others by name", true,
         {{true, true, false, {z, aid, b, fuel, m}}}, {"Port", "Fuel", "First Aid", "Tide", "B", "M", "Z"}, 5},
        {"premium: only services of the fixed order", true, {{true, true, true, {aid, fuel}}},
         {"Port", "Fuel", "First Aid", "Tide", "Current"}, 5},
        // An item whose icon record does not exist is not offered; the
        // chart's other services are.
        {"a damaged icon answer skips that service", false, {{true, false, false, {fuel, {7, "Broken", 9}}}},
         {"Port", "Fuel"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Reset());
        // Charts are loaded as 2, 3 and so on in the case's order, which decides the order of
        // gathering.
        for (size_t i = 0; i < c.charts.size(); ++i) {
            ASSERT_NO_FATAL_FAILURE(Load(static_cast<int32_t>(2 + i), c.charts[i], c.premium));
        }
        // Loading has only gathered the services. With Tide from chart 2, then Port and Fuel from
        // chart 3, this step brings Port to the front and, there being no Current, leaves Tide
        // ahead of Fuel.
        ASSERT_EQ(GN_AlignServiceList(), KTX_SUCCESS);
        EXPECT_EQ(Names(), c.order);
        EXPECT_EQ(GN_ServicesList.listed, c.listed);
    }
}

TEST_F(MarineNearest, OnAPremiumChartTheLastRowStandsForTheOthersUnlessItIsAFixedService)
{
    // Rows Port, Fuel, First Aid, Tide, Current: the last row is Current,
    // which the row test does not exempt; a fixed service there is its own.
    const struct {
        const char* what;
        std::vector<Service> services;
        int32_t lastCode;
        // The answer expected on the last row: 1 when it opens the other services, 0 when it is a
        // service of its own.
        int32_t found;
    } cases[] = {
        {"Current last", {{7, "First Aid"}, {2, "Fuel"}}, GN_CURRENT, 1},
        {"a fixed service last", {{7, "First Aid"}, {2, "Fuel"}, {27, "Repairs"}, {28, "Lifts"}}, 28, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Reset());
        // The expected answer also decides the stations. The second case leaves out tide and
        // current, so that service 28 ends the list instead of Current.
        ASSERT_NO_FATAL_FAILURE(Load(2, {true, c.found == 1, c.found == 1, c.services}, true));
        ASSERT_EQ(GN_AlignServiceList(), KTX_SUCCESS);
        const int32_t last = GN_ServicesList.listed - 1;
        ASSERT_EQ(GN_ServicesList.services[last].code, c.lastCode);
        // The row above the last is tried too, since only the last may stand for the others.
        for (int32_t row : {last - 1, last}) {
            GN_ServicesList.selected = row;
            // Fresh for each row, because the check rewrites the dialog id in place and one row's
            // change would carry into the next.
            FeOptEvent option{};
            option.dialogId = FE_DIALOG_GOTO_NEAREST;
            // Neither valid answer, so a call that leaves it unset is caught.
            int32_t found = -1;
            ASSERT_EQ(fe_CheckforOtherServ(db, &option, &found), KTX_SUCCESS);
            EXPECT_EQ(found, row == last ? c.found : 0) << row;
            EXPECT_EQ(option.dialogId, found == 1 ? FE_DIALOG_OTHER_SERVICES : FE_DIALOG_GOTO_NEAREST);
        }
    }
}

// Both charts offer ports and Fuel, one has the tide station and the other the current station. A
// shared service must get one provider per chart, in loading order.
TEST_F(MarineNearest, EachChartOfAServiceIsItsDescriptor)
{
    const Service fuel{2, "Fuel"};
    ASSERT_NO_FATAL_FAILURE(Load(2, {true, true, false, {fuel}}, false));
    ASSERT_NO_FATAL_FAILURE(Load(3, {true, false, true, {fuel}}, false));
    ASSERT_EQ(GN_AlignServiceList(), KTX_SUCCESS);
    const struct {
        int32_t code;
        // Fuel is item 1 in both directories, so its two descriptors differ only in the chart.
        std::vector<GnProvider> providers;
    } cases[] = {
        {GN_PORT, {{0, GN_ICON_PORT, 2}, {0, GN_ICON_PORT, 3}}},
        {2, {{BP_KIND_ITEM, 1, 2}, {BP_KIND_ITEM, 1, 3}}},
        {GN_TIDE, {{0, GN_ICON_TIDE, 2}}},
        {GN_CURRENT, {{0, GN_ICON_CURRENT, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const int32_t index = fe_GNFirstServiceOfKind(c.code);
        // Checked before the index is used, as is the provider count before the loop below.
        ASSERT_GE(index, 0);
        const GnService& service = GN_ServicesList.services[index];
        ASSERT_EQ(service.providers, static_cast<int32_t>(c.providers.size()));
        for (size_t p = 0; p < c.providers.size(); ++p) {
            EXPECT_EQ(service.provider[p].tokenA, c.providers[p].tokenA);
            EXPECT_EQ(service.provider[p].tokenB, c.providers[p].tokenB);
            // The stored number may include a family offset, so only the remainder is compared
            // with the chart.
            EXPECT_EQ(service.provider[p].chart % CHA_CHARTS, c.providers[p].chart);
        }
    }
    // The tide/current context keeps the current filter.
    EXPECT_EQ(db->tideCurrentContext.filter, 6);
}

TEST_F(MarineNearest, TheColumnShowsSevenRowsAndScrollsFromTheSixth)
{
    const struct {
        const char* what;
        std::vector<Service> services;   // besides Port, Tide and Current
        int32_t x, y, width, height;
        bool bar;
    } cases[] = {
        {"seven rows without a bar", {{2, "Fuel"}, {3, "Water"}, {4, "Utilities"}, {6, "General"}}, 52, 8, 48, 255,
         false},
        {"eight rows: 63 wide with the bar", {{2, "Fuel"}, {3, "Water"}, {4, "Utilities"}, {6, "General"}, {8, "Info"}},
         38, 8, 63, 255, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Reset());
        ASSERT_NO_FATAL_FAILURE(Load(2, {true, true, true, c.services}, false));
        ASSERT_NO_FATAL_FAILURE(Loaded());
        // The three are Port, Tide and Current: four services make seven rows, which just fit, and
        // five make eight.
        ASSERT_EQ(GN_ServicesList.listed, static_cast<int32_t>(c.services.size()) + 3);
        ASSERT_NO_FATAL_FAILURE(Enter());
        EXPECT_EQ(Place(GotoNearMenuObjWD).x, c.x);
        EXPECT_EQ(Place(GotoNearMenuObjWD).y, c.y);
        EXPECT_EQ(Size(GotoNearMenuObjWD).width, c.width);
        EXPECT_EQ(Size(GotoNearMenuObjWD).height, c.height);
        if (!c.bar) {
            ASSERT_NO_FATAL_FAILURE(Picture("marine_nearest_seven_rows", {&MainMenuWD, &GotoNearMenuObjWD, &LabGotoNearWD}));
            // Move(1) goes up and Move(2) down. The first row is selected on entry, so one step up
            // leaves the column for the goto menu.
            ASSERT_NO_FATAL_FAILURE(Move(1));
            ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU) << "up from the first row";
            ASSERT_EQ(fe_CloseGotoNearestWindow(db), KTX_SUCCESS);
            // The scrolling steps need the eighth row, so this case ends here with its window
            // already closed.
            continue;
        }
        // Down to the sixth row without a scroll, the seventh scrolls.
        for (int32_t row = 1; row <= 7; ++row) {
            ASSERT_NO_FATAL_FAILURE(Move(2));
            EXPECT_EQ(GN_ServicesList.selected, row);
            EXPECT_EQ(GN_ServicesList.firstVisible, row < 6 ? 0 : 1) << row;
        }
        ASSERT_NO_FATAL_FAILURE(Move(1));
        ASSERT_NO_FATAL_FAILURE(Move(1));
        EXPECT_EQ(GN_ServicesList.selected, 5);
        EXPECT_EQ(GN_ServicesList.firstVisible, 1) << "up scrolls from the second visible row only";
        // From row 5 to row 1. With rows 1 to 7 showing, row 2 is the second visible, so the last
        // step, from 2 to 1, is the one that scrolls back to 0.
        for (int32_t i = 0; i < 4; ++i) {
            ASSERT_NO_FATAL_FAILURE(Move(1));
        }
        EXPECT_EQ(GN_ServicesList.selected, 1);
        EXPECT_EQ(GN_ServicesList.firstVisible, 0);
        ASSERT_EQ(fe_CloseGotoNearestWindow(db), KTX_SUCCESS);
    }
}

} // namespace
