// The marine blue-pages start-up on charts written with a port-services
// directory inside: the ports into the place list, the tide and current
// station counts, the display-flag and service states, and the charts
// whose directory cannot be used.
#include "chart/cfa.h"
#include "chart/cha.h"
#include "chart/cha_read.h"
#include "frontend/core/fe_bluepages_internal.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_activitylog.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_settings.h"
#include "frontend/features/gp_places.h"
#include "frontend/info/autolog.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/bluepages.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/sandbox/sandbox.h"
#include "tools/sandbox/sandbox_test.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// These tests build a directory plan from a short list of sites, write it into a chart under the
// sandbox, open that file into a slot and run the front end's blue-pages start-up on it. What the
// start-up leaves behind is then read from two places: the status, summary and count fields of the
// shared record, and the place list behind the gp_ calls. Because that record and the place list
// outlive a single run, the setup step has to come before each chart is opened. The last test
// stands apart and needs neither chart nor sandbox.
constexpr ChartSlot kSlot = 1;
constexpr int32_t kX = 1141227, kY = 5416633;
constexpr uint16_t kPort = 0, kTide = 17, kCurrent = 25;

struct Site {
    uint16_t type;
    uint16_t rangeClass;   // 0: no display flag
    bool services;
};

// Turns the short site list into a full plan. Names and positions come from the index, so a test
// can work out what to expect: site 3 is "Site3" at kX + 300, kY + 150. The language and the
// service item are present even when no site uses them, so a services state of 2 comes from the
// sites and not from an empty item list.
chartwriter::BluePagesPlan Directory(const std::vector<Site>& sites)
{
    chartwriter::BluePagesPlan plan;
    plan.languages = {{1, "English", {"Fuel"}}};
    plan.items = {{1, 1, 0}};
    for (size_t i = 0; i < sites.size(); ++i) {
        chartwriter::BpSitePlan site;
        site.name = "Site" + std::to_string(i);
        site.x = kX + 100 * static_cast<int32_t>(i);
        site.y = kY + 50 * static_cast<int32_t>(i);
        site.siteType = sites[i].type;
        site.rangeClass = sites[i].rangeClass;
        if (sites[i].services) {
            site.services = {{1, -1, 0}};
        }
        plan.sites.push_back(site);
    }
    return plan;
}

// Holds the record the start-up fills and the helpers that put a chart into the slot. Tests with a
// case table call SetUp again for each case, so it must work repeatedly without a TearDown in
// between.
class MarineBluePages : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        cfa_Init();
        cha_CloseChartFile();
        fe_SetConstPageDefaults(KTXPage_ConstPageID);
        // Clears what the previous test or case left in the static record. It has to precede the
        // settings pointer, the context resets and the counts below, which it would otherwise
        // wipe.
        db = FrontEndDBase{};
        db.settings = KTXPage_ConstPageID;
        ASSERT_EQ(bp_ResetBPTable(&db.portServicesContext), KTX_SUCCESS);
        ASSERT_EQ(bp_ResetBPTable(&db.tideCurrentContext), KTX_SUCCESS);
        ASSERT_EQ(gp_resetPortInfo(), KTX_SUCCESS);
        // A count no case expects, so a start-up that leaves the fields alone fails even where 0
        // is the right answer.
        db.gotoPortLists[1].count = db.gotoPortLists[2].count = 77;
    }

    void TearDown() override
    {
        // The chart is closed before the base class takes down the sandbox that holds its file.
        cha_CloseChartFile();
        SandboxTest::TearDown();
    }

    // The chart with the directory (or none) opened into the slot.
    void Open(const chartwriter::BluePagesPlan* directory)
    {
        // The map reaches 20000 units to each side of kX, kY, so the sites, stepped by 100 and 50
        // units, lie well inside it.
        chartwriter::ChartPlan chart;
        chart.maps.push_back(chartwriter::Map(kX - 20000, kY - 20000, kX + 20000, kY + 20000, 1024, 1024));
        chartwriter::BluePagesLayout layout;
        const std::vector<uint8_t> bytes = directory ? chartwriter::BuildBluePagesFile(*directory, chart, &layout)
                                                     : chartwriter::BuildChart(chart);
        char path[CFA_PATH_CHARS];
        cfa_MakeFullPath("MARINA", ".qx2", CFA_DIR_CHARTS, path);
        std::filesystem::create_directories(std::filesystem::path(Path(path)).parent_path());
        // The file is written through Path(), which gives its place in the sandbox, while OpenPath
        // gets the unconverted path, as po_open expects it.
        ASSERT_TRUE(chartwriter::WriteFile(Path(path), bytes));
        OpenPath(path);
    }

    // Read as the front end reads it, and on any other thread.
    static void OpenPath(const char* path)
    {
        ChInfo[kSlot] = po_open(path, O_RDONLY, 0);
        drch_cfFile[kSlot] = po_open(path, O_RDONLY, 0);
        ASSERT_GE(ChInfo[kSlot], 0);
        ASSERT_GE(drch_cfFile[kSlot], 0);
        // Each case writes the same file name into the same slot, so the cache is reset once the
        // new handles are in place.
        CACHE_Reset();
    }

    // Static because it is one record for the whole fixture; its contents survive from test to
    // test until SetUp clears it.
    static FrontEndDBase db;
};

FrontEndDBase MarineBluePages::db{};

TEST_F(MarineBluePages, PortsAndStationsOfTheDirectory)
{
    const struct {
        const char* what;
        std::vector<Site> sites;
        int32_t ports;
        int32_t tides;
        int32_t currents;
        // Both states are 1 when at least one site of the directory has the property and 2 when
        // none has. Stations count as well as ports: in the fifth case the only port has neither
        // flag nor services, yet both states are 1 because of the tide station.
        int32_t flagState;
        int32_t servicesState;
    } cases[] = {
        {"ports with flags and services, tides and currents",
         {{kPort, 5, true}, {kPort, 0, false}, {kTide, 31, false}, {kPort, 3, false}, {kCurrent, 31, false},
          {kTide, 31, false}},
         3, 2, 1, 1, 1},
        {"ports without service items", {{kPort, 5, false}, {kPort, 7, false}, {kCurrent, 31, false}}, 2, 0, 1, 1, 2},
        // A station's flags word holds its site type: never 0.
        {"no ports: tides without currents", {{kTide, 0, false}, {kTide, 0, false}}, 0, 2, 0, 1, 2},
        {"no sites", {}, 0, 0, 0, 2, 2},
        {"services only at a station", {{kPort, 0, false}, {kTide, 0, true}}, 1, 1, 0, 1, 1},
        {"ports without display flags", {{kPort, 0, true}, {kPort, 0, false}}, 2, 0, 0, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const chartwriter::BluePagesPlan plan = Directory(c.sites);
        Open(&plan);
        ASSERT_EQ(fe_InitBluePages(&db, kSlot), KTX_SUCCESS);
        EXPECT_EQ(db.portServicesStatus, 2);
        EXPECT_EQ(db.tideCurrentStatus, 2);
        EXPECT_EQ(db.portFlagSummary, c.flagState);
        EXPECT_EQ(db.portItemsSummary, c.servicesState);
        EXPECT_EQ(db.gotoPortLists[1].count, c.tides);
        EXPECT_EQ(db.gotoPortLists[2].count, c.currents);
        EXPECT_EQ(gp_getNumberOfPorts(0), c.ports);
        EXPECT_EQ(gp_getNumberOfPorts(1), 0) << "no kind 1 places";
        EXPECT_EQ(gp_getNumberOfPorts(2), 0) << "no kind 2 places";
        // Every port listed with its name and position, in name order.
        ASSERT_EQ(gp_sortPortLists(), KTX_SUCCESS);
        // Index in the sorted port list, which advances only on ports. In the first case sites 0,
        // 1 and 3 are ports, so list entry 2 must be "Site3". Name order equals site order only
        // while the index has one digit, since "Site10" would sort before "Site2".
        int32_t listed = 0;
        for (size_t i = 0; i < c.sites.size(); ++i) {
            if (c.sites[i].type != kPort) {
                continue;
            }
            char name[GP_NAME_BYTES] = {};
            int32_t point[2] = {};
            ASSERT_EQ(gp_getPortNameAtIndex(0, listed, name), KTX_SUCCESS);
            ASSERT_EQ(gp_getPortCoordAtIndex(0, listed, point), KTX_SUCCESS);
            EXPECT_EQ(std::string(name), "Site" + std::to_string(i));
            EXPECT_EQ(point[0], kX + 100 * static_cast<int32_t>(i));
            EXPECT_EQ(point[1], kY + 50 * static_cast<int32_t>(i));
            ++listed;
        }
        // The port context is left on the port filter, the tide/current
        // context on the last station filter.
        EXPECT_EQ(db.portServicesContext.filter, 1);
        EXPECT_EQ(db.portServicesContext.selection, 3);
        // Closes this case's chart before the next SetUp, which runs the sandbox setup ahead of
        // its own close.
        cha_CloseChartFile();
    }
}

// The sandbox card's harbour chart: its ports, tides and currents as the
// marine program counts them at start-up.
TEST_F(MarineBluePages, TheSandboxHarbourChartsPortsAndStations)
{
    // An empty string is the success result here; any other text is shown in the failure message.
    ASSERT_EQ(sandbox_WriteCharts(root_), "");
    char path[CFA_PATH_CHARS];
    cfa_MakeFullPath("HARBOUR", ".qx2", CFA_DIR_CHARTS, path);
    OpenPath(path);
    ASSERT_EQ(fe_InitBluePages(&db, kSlot), KTX_SUCCESS);
    EXPECT_EQ(db.portServicesStatus, 2);
    EXPECT_EQ(db.tideCurrentStatus, 2);
    EXPECT_EQ(db.portFlagSummary, 1);
    EXPECT_EQ(db.portItemsSummary, 1);
    EXPECT_EQ(db.gotoPortLists[1].count, 2) << "tides";
    EXPECT_EQ(db.gotoPortLists[2].count, 3) << "currents";
    ASSERT_EQ(gp_getNumberOfPorts(0), 3);
    ASSERT_EQ(gp_sortPortLists(), KTX_SUCCESS);
    // In alphabetical order, as the sorted list must return them.
    const char* const names[] = {"CALA DEL FARO", "MARINA CHIARA", "PORTO VECCHIO"};
    for (int32_t i = 0; i < 3; ++i) {
        char name[GP_NAME_BYTES] = {};
        int32_t point[2] = {};
        ASSERT_EQ(gp_getPortNameAtIndex(0, i, name), KTX_SUCCESS);
        ASSERT_EQ(gp_getPortCoordAtIndex(0, i, point), KTX_SUCCESS);
        EXPECT_EQ(std::string(name), names[i]);
        // Checks only that the ports lie near the harbour, within 5000 units on each axis, not
        // their exact positions.
        EXPECT_LT(std::abs(point[0] - kX), 5000) << names[i];
        EXPECT_LT(std::abs(point[1] - kY), 5000) << names[i];
    }
}

TEST_F(MarineBluePages, AChartWithoutAUsableDirectoryHasNoPorts)
{
    const struct {
        const char* what;
        // Changes the plan before it is written, so the file itself carries the damage. The
        // lambdas capture nothing and so convert to a plain function pointer; null leaves the plan
        // as it is.
        void (*damage)(chartwriter::BluePagesPlan&);
        bool directory;
    } cases[] = {
        {"no directory", nullptr, false},
        {"site headers left out", [](chartwriter::BluePagesPlan& p) { p.omitTypes = {10}; }, true},
        {"cut short", [](chartwriter::BluePagesPlan& p) { p.truncateAt = 200; }, true},
        {"no graphic mode 1", [](chartwriter::BluePagesPlan& p) { p.modes = {{2, 10, {}}}; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        chartwriter::BluePagesPlan plan = Directory({{kPort, 5, true}, {kTide, 31, false}});
        if (c.damage) {
            c.damage(plan);
        }
        Open(c.directory ? &plan : nullptr);
        // Starts from the status of a loaded directory, so the 1 expected below must have been
        // written by this call. An unusable directory is still reported as success; only the
        // status fields tell it apart.
        db.portServicesStatus = db.tideCurrentStatus = 2;
        ASSERT_EQ(fe_InitBluePages(&db, kSlot), KTX_SUCCESS);
        EXPECT_EQ(db.portServicesStatus, 1);
        EXPECT_EQ(db.tideCurrentStatus, 1);
        EXPECT_EQ(gp_getNumberOfPorts(0), 0);
        EXPECT_EQ(db.gotoPortLists[1].count, 0);
        EXPECT_EQ(db.gotoPortLists[2].count, 0);
        cha_CloseChartFile();
    }
    // A slot without a chart.
    SetUp();
    db.portServicesStatus = db.tideCurrentStatus = 2;
    // With no chart opened into slot 9, the outcome is the same as for an unusable directory:
    // success, with both statuses at 1.
    EXPECT_EQ(fe_InitBluePages(&db, 9), KTX_SUCCESS);
    EXPECT_EQ(db.portServicesStatus, 1);
    EXPECT_EQ(db.tideCurrentStatus, 1);
}

TEST_F(MarineBluePages, TheTideContextAndTheDrawContextTakeThePortFilter)
{
    const chartwriter::BluePagesPlan plan = Directory({{kPort, 5, true}, {kTide, 31, false}});
    Open(&plan);
    // A value other than the expected 1, so the check below proves that the load sets the filter.
    db.tideCurrentContext.filter = 7;
    ASSERT_EQ(fe_LoadTCbpContext(&db, kSlot), KTX_SUCCESS);
    EXPECT_EQ(db.tideCurrentStatus, 2);
    EXPECT_EQ(db.tideCurrentContext.filter, 1);
    EXPECT_EQ(db.tideCurrentContext.slot, kSlot);

    // Filter and selection again start at values that differ from the expected 1 and 3. The call
    // must also copy the filter into the global fe_BPDrawFilter.
    db.portServicesContext.filter = 7;
    db.portServicesContext.selection = 1;
    ASSERT_EQ(fe_initDrawBPContext(&db, kSlot), KTX_SUCCESS);
    EXPECT_EQ(db.portServicesContext.slot, kSlot);
    EXPECT_EQ(db.portServicesContext.filter, 1);
    EXPECT_EQ(db.portServicesContext.selection, 3);
    EXPECT_EQ(fe_BPDrawFilter, 1);
}

TEST(MarineActivityLog, TheStartUpLeavesTheAutoSaveWordAndTheLogAlone)
{
    // Without a card the outdoor step suspends an auto-save that is on; the
    // marine step touches neither the word nor the log.
    static uint8_t page[PCONST_MAX_SIZE];
    FrontEndDBase record{};
    record.settings = page;
    // Each value is written to the page that the record points to and must read back unchanged
    // after the call.
    for (const int32_t autoSave : {0, 1, 2}) {
        pc_SetInt(page, PC_TRACK_AUTOSAVE, autoSave);
        fe_StartActivityLog(&record);
        EXPECT_EQ(pc_GetInt(page, PC_TRACK_AUTOSAVE), autoSave);
        EXPECT_EQ(AutoLog_IsRunning(), 0);
    }
}

} // namespace
