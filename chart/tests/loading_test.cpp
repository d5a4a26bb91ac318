// Opening the base chart with the first view, the card's charts with their
// companions, the loaded-chart list, and unloading.
#include "chart/tests/loading_fixture.h"

#include <algorithm>

using chartwriter::ChartPlan;

namespace {

// Writes chart files below the test's root, loads them as base chart or card charts, and checks
// which handles, maps and list entries result. cha_InitView puts the base chart into slot 0, and
// fe_LoadAllCharts gives the card's charts the slots from 1 on. A chart's companions take its slot
// plus 50, 100, 150 and 200, so a set of open slots shows which files were accepted. The tables
// compared are global, so a test that loads card charts again first closes or unloads the earlier
// ones.
void WriteBaseChart(const std::string& path)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(chartwriter::WriteFile(path, chartwriter::BuildChart(chartwriter::BaseChart())));
}

// Two digits make byte order equal to numeric order from C00 to C59, which the sorted list depends
// on.
std::string Name(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "C%02d", i);
    return name;
}

} // namespace

TEST_F(LoadingTest, TheBaseChartGivesTheFirstView)
{
    float range = 0.0f;
    EXPECT_EQ(cha_InitView(240, 260, &range), CFA_BASE_CHART_NOT_OPENED) << "no base chart";
    EXPECT_TRUE(OpenSlots().empty());
    WriteBaseChart(Path("/mnt/NAND/dedaz.qx2"));
    ASSERT_EQ(cha_InitView(240, 260, &range), KTX_SUCCESS);
    EXPECT_FLOAT_EQ(range, 4752.0f) << "range 4096 at the display step";
    EXPECT_EQ(OpenSlots(), (std::set<int32_t>{0}));
    EXPECT_STREQ(ChartNames[0], "Dedaz");
    EXPECT_EQ(MapSlots(CHA_FAMILY_CHART), (std::set<int32_t>{0}));
    EXPECT_EQ(QX2MapContext.header.slot, 0);
    EXPECT_EQ(QX2MapContext.screenWidth, 240);
    // The semaphore was given back.
    EXPECT_EQ(Obtain_Semaphore(KTX_SEM_CF_SEM, 0), KTX_SUCCESS);
    // The fixture creates the semaphore with a count of 1, so the obtain above shows that
    // cha_InitView released it. It is returned here because the next cha_InitView needs it.
    Release_Semaphore(KTX_SEM_CF_SEM);
    // A damaged base chart stays the fatal 0x08000104.
    ChartPlan damaged = chartwriter::BaseChart();
    damaged.mapDirectory = false;
    ASSERT_TRUE(chartwriter::WriteFile(Path("/mnt/NAND/dedaz.qx2"), chartwriter::BuildChart(damaged)));
    EXPECT_EQ(cha_InitView(240, 260, &range), CFA_BASE_CHART_NOT_OPENED);
    // The failed call also leaves slot 0 closed, which the successful one before had opened.
    EXPECT_TRUE(OpenSlots().empty());
}

TEST_F(LoadingTest, OpeningOneChartChecksTheCardAndTheName)
{
    EXPECT_EQ(cha_OpenChartFile("C00", 1), CFA_NO_CHART) << "an empty chart directory";
    WriteChart("C00", Chart(0));
    EXPECT_EQ(cha_OpenChartFile("", 1), CFA_EMPTY_NAME);
    testing::internal::CaptureStdout();
    EXPECT_EQ(cha_OpenChartFile("C01", 0), CFA_CHART_REFUSED) << "not in the chart directory";
    EXPECT_NE(testing::internal::GetCapturedStdout().find("C01.qx2"), std::string::npos);
    // Setting the counter by hand replaces loading a full set. C00 is on the card, so the count
    // alone causes the result.
    NumOfLoadedCharts = CHA_MAX_CARD_CHARTS;
    EXPECT_EQ(cha_OpenChartFile("C00", 1), CFA_LIST_FULL);
    NumOfLoadedCharts = 0;
    EXPECT_EQ(cha_OpenChartFile("c00", 1), KTX_SUCCESS) << "card names in any case";
    EXPECT_EQ(NumOfLoadedCharts, 1);
    // Slot 0 belongs to the base chart even when none is open, so the first card chart gets slot
    // 1.
    EXPECT_EQ(OpenSlots(), (std::set<int32_t>{1}));
    EXPECT_EQ(MapSlots(CHA_FAMILY_CHART), (std::set<int32_t>{1}));
}

TEST_F(LoadingTest, CompanionsOpenIntoTheirFamiliesSlots)
{
    WriteChart("FULL", Chart(0), true);
    // The last flag is the .ap companion, the one that would take slot 200 plus the chart's own.
    Write({"NOAP", Chart(1), true, true, true, false});
    ASSERT_EQ(fe_LoadAllCharts(&frontEnd_), KTX_SUCCESS);
    ASSERT_EQ(Listed(), (std::vector<std::string>{"FULL", "NOAP"}));
    // The list is sorted by name but slots follow the directory order, so either chart may have
    // slot 1; the slot has to be read from the entry.
    const int32_t full = CartInfoArray.entries[0].slot, noAp = CartInfoArray.entries[1].slot;
    EXPECT_EQ(OpenSlots(), (std::set<int32_t>{full, 50 + full, 100 + full, 150 + full, 200 + full, noAp, 50 + noAp,
                                              100 + noAp, 150 + noAp}))
        << "a missing .ap leaves the other companions open";
    EXPECT_EQ(MapSlots(CHA_FAMILY_PANORAMIC), (std::set<int32_t>{50 + full, 50 + noAp}));
    EXPECT_EQ(MapSlots(CHA_FAMILY_PORT_GUIDE), (std::set<int32_t>{100 + full, 100 + noAp}));
    EXPECT_EQ(loadingNeighbours.bluePagesSlots, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(loadingNeighbours.servicesListInits, 1);
    EXPECT_EQ(loadingNeighbours.goToNearestWindows, 1);
    EXPECT_EQ(neighbours.chartCode, "CHART");
}

TEST_F(LoadingTest, SixtyChartsLoadTheFirstFortyNineSorted)
{
    // Written from C59 down, so the order of creation is the reverse of the order the list must
    // show.
    for (int i = 59; i >= 0; --i) {
        WriteChart(Name(i), Chart(i));
    }
    // The file layer's directory order.
    std::vector<std::string> order;
    PcSearchRecord record{};
    char pattern[CFA_PATH_CHARS];
    cfa_MakeFullPath("*", ".qx2", CFA_DIR_CHARTS, pattern);
    for (int more = pc_gfirst(&record, pattern); more; more = pc_gnext(&record)) {
        // A name that fills the field may lack a terminator, so its length is bounded by
        // PC_NAME_CHARS.
        order.push_back(std::string(record.name, strnlen(record.name, PC_NAME_CHARS)));
    }
    pc_gdone(&record);
    ASSERT_EQ(order.size(), 60u);
    // The choice is made before sorting: the first 49 in directory order load, not the 49 lowest
    // names. Slot 0 is the base chart's and companions begin at 50, which leaves 1 to 49.
    std::vector<std::string> expected(order.begin(), order.begin() + 49);
    std::sort(expected.begin(), expected.end());

    ASSERT_EQ(fe_LoadAllCharts(&frontEnd_), KTX_SUCCESS) << "the further files are passed over";
    EXPECT_EQ(NumOfLoadedCharts, 49);
    EXPECT_EQ(Listed(), expected);
    for (int32_t i = 0; i < CartInfoArray.count; ++i) {
        const CartInfo& entry = CartInfoArray.entries[i];
        EXPECT_STREQ(ChartNames[entry.slot], entry.name);
        // Slot 1 belongs to order[0], hence the - 1. Sorting the list must not change a chart's
        // slot, since its handles and maps are found by it.
        EXPECT_EQ(order[static_cast<size_t>(entry.slot - 1)], entry.name) << "slots in directory order";
    }
    // order[49] is the first file passed over. Opened by itself it reports the full list, a result
    // that fe_LoadAllCharts does not pass on.
    EXPECT_EQ(cha_OpenChartFile(order[49].c_str(), 0), CFA_LIST_FULL);
    EXPECT_TRUE(neighbours.alarms.empty()) << "success shows no warning";
}

TEST_F(LoadingTest, TheListHoldsDatesTitlesDatumAndCodes)
{
    ChartPlan plan = Chart(0, "A title longer than twenty characters", "LONGCODE12");
    plan.info.horizontalDatum = 3;
    WriteChart("DATED", plan);
    ChartPlan bare = Chart(1);
    // The title and code ids stay set while the texts they refer to are gone.
    bare.languages.clear();
    WriteChart("BARE", bare);
    ChartPlan system = Chart(2);
    system.info.titleTextId = 1;   // a system text: "Data not available"
    WriteChart("SYSTEM", system);
    ASSERT_EQ(fe_LoadAllCharts(&frontEnd_), KTX_SUCCESS);
    ASSERT_EQ(Listed(), (std::vector<std::string>{"BARE", "DATED", "SYSTEM"}));
    const CartInfo& dated = CartInfoArray.entries[1];
    // The stored 20090307 is year, month and day; the list shows day, month and a two-digit year.
    EXPECT_STREQ(dated.firstDate, "07/03/09");
    EXPECT_STREQ(dated.secondDate, "15/04/10");
    // The title is cut to 20 characters, the last one a space, and the ten-character code to 9.
    EXPECT_STREQ(dated.title, "A title longer than ");
    EXPECT_STREQ(dated.code, "LONGCODE1");
    EXPECT_EQ(dated.horizontalDatum, 3u);
    const CartInfo& empty = CartInfoArray.entries[0];
    EXPECT_STREQ(empty.title, "") << "a chart without languages loads with an empty title";
    EXPECT_STREQ(empty.code, "");
    EXPECT_STREQ(CartInfoArray.entries[2].title, "Data not available");
}

TEST_F(LoadingTest, DamagedChartsAreRefusedAndNothingHalts)
{
    struct Case {
        const char* name;
        // Changes one property of a plan that would otherwise load. The code is looked for on the
        // console, since the load as a whole still succeeds through the other chart.
        std::function<void(ChartPlan&)> damage;
        KtxStatus code;
    };
    const Case cases[] = {
        {"no map directory", [](ChartPlan& p) { p.mapDirectory = false; }, CH2_NO_MAP_DIRECTORY},
        {"entry off a map header", [](ChartPlan& p) { p.maps[0].type = chartwriter::kLayer; }, CH2_NOT_MAP_HEADER},
        {"short chart info", [](ChartPlan& p) { p.info.dataLength = 40; }, CH2_SHORT_CHART_INFO},
        {"unknown kind byte", [](ChartPlan& p) { p.info.kind = 0x55; }, CH2_UNKNOWN_CHART_KIND},
    };
    for (const Case& c : cases) {
        // Handles, map directories and files of the previous case would show up in the checks
        // below, so they are cleared first.
        cha_CloseChartFile();
        for (int family = 0; family < CHA_CONTEXT_FAMILIES; ++family) {
            cdt_initMapdir(family);
        }
        std::filesystem::remove_all(charts_);
        std::filesystem::create_directories(charts_);
        ChartPlan bad = Chart(0);
        c.damage(bad);
        WriteChart("BAD", bad, true);
        WriteChart("GOOD", Chart(1), true);
        testing::internal::CaptureStdout();
        EXPECT_EQ(fe_LoadAllCharts(&frontEnd_), KTX_SUCCESS) << c.name;
        const std::string console = testing::internal::GetCapturedStdout();
        EXPECT_EQ(Listed(), (std::vector<std::string>{"GOOD"})) << c.name;
        const int32_t good = CartInfoArray.entries[0].slot;
        EXPECT_EQ(NumOfLoadedCharts, 1) << c.name;
        // BAD has companions too, so this also shows that none of their slots stays open once
        // their chart is refused.
        EXPECT_EQ(OpenSlots(), (std::set<int32_t>{good, 50 + good, 100 + good, 150 + good, 200 + good})) << c.name;
        EXPECT_EQ(MapSlots(CHA_FAMILY_CHART), (std::set<int32_t>{good})) << c.name;
        EXPECT_EQ(MapSlots(CHA_FAMILY_PANORAMIC), (std::set<int32_t>{50 + good})) << c.name;
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", c.code);
        EXPECT_NE(console.find("BAD.qx2"), std::string::npos) << c.name << ": " << console;
        EXPECT_NE(console.find(code), std::string::npos) << c.name << ": " << console;
        // A single line for the refused chart: its companions add no message of their own.
        EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1) << c.name << ": " << console;
    }
    // A map without size loads (the map reader keeps it out of every view).
    cha_CloseChartFile();
    ChartPlan sizeless = Chart(0);
    sizeless.maps[0].width = 0;
    // Replaces the BAD.qx2 of the last case; GOOD is still on the card and loads with it.
    WriteChart("BAD", sizeless);
    ASSERT_EQ(fe_LoadAllCharts(&frontEnd_), KTX_SUCCESS);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"BAD", "GOOD"}));
    // A chart of another kind: refused, no handle left open.
    cha_CloseChartFile();
    // Clears the counts of the successful loads above, so that the 0 windows expected below refer
    // to the refused load.
    loadingNeighbours = LoadingNeighbours{};
    std::filesystem::remove_all(charts_);
    std::filesystem::create_directories(charts_);
    ChartPlan other = Chart(0);
    other.info.kind = 0x20;
    WriteChart("KIND20", other, true);
    testing::internal::CaptureStdout();
    EXPECT_EQ(cha_OpenChartFile("KIND20", 1), CFA_CHART_REFUSED);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(OpenSlots().empty());
    EXPECT_EQ(NumOfLoadedCharts, 0);
    testing::internal::CaptureStdout();
    // With no other chart to load, the refusal becomes the result of the whole load. Beside GOOD
    // it was only printed.
    EXPECT_EQ(fe_LoadAllCharts(&frontEnd_), CFA_CHART_REFUSED);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(neighbours.chartCode, "DEDAZ");
    EXPECT_EQ(loadingNeighbours.goToNearestWindows, 0);
    EXPECT_FALSE(neighbours.alarms.empty()) << "the result's warning is shown";
}

TEST_F(LoadingTest, ADamagedCompanionIsDroppedAndItsChartStays)
{
    WriteChart("HARBOUR", Chart(0), true);
    ChartPlan damaged = chartwriter::CompanionChart(chartwriter::kClassPortGuide, 0, 0, 1000, 1000);
    damaged.mapDirectory = false;
    // Replaces the .psg that WriteChart has just made; the chart and its three other companions
    // keep their files.
    WriteBytes("HARBOUR.psg", chartwriter::BuildChart(damaged));
    testing::internal::CaptureStdout();
    ASSERT_EQ(fe_LoadAllCharts(&frontEnd_), KTX_SUCCESS);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("HARBOUR.psg"), std::string::npos) << console;
    EXPECT_EQ(Listed(), (std::vector<std::string>{"HARBOUR"}));
    // Slot 101 is missing: the chart in slot 1 keeps the companions at 51, 151 and 201.
    EXPECT_EQ(OpenSlots(), (std::set<int32_t>{1, 51, 151, 201}));
    EXPECT_TRUE(MapSlots(CHA_FAMILY_PORT_GUIDE).empty());
    // A truncated ".pp": its load fails without a fatal code; dropped too.
    cha_CloseChartFile();
    // The first load entered the .pp map of slot 51 here. Emptying the directory makes the last
    // check speak for the truncated file alone.
    cdt_initMapdir(CHA_FAMILY_PANORAMIC);
    cdt_initMapdir(CHA_FAMILY_PORT_GUIDE);
    // The .psg is replaced by one with a map directory, so 101 opens again and the missing 51 is
    // due to the .pp.
    WriteBytes("HARBOUR.psg", chartwriter::BuildChart(chartwriter::CompanionChart(214, 0, 0, 1000, 1000)));
    ChartPlan truncated = chartwriter::CompanionChart(chartwriter::kClassPanoramicPhoto, 0, 0, 1000, 1000);
    truncated.truncateAt = 150;
    WriteBytes("HARBOUR.pp", chartwriter::BuildChart(truncated));
    testing::internal::CaptureStdout();
    ASSERT_EQ(fe_LoadAllCharts(&frontEnd_), KTX_SUCCESS);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(OpenSlots(), (std::set<int32_t>{1, 101, 151, 201}));
    EXPECT_TRUE(MapSlots(CHA_FAMILY_PANORAMIC).empty());
}

TEST_F(LoadingTest, LongNamesAndNamesHoldingTheExtension)
{
    WriteChart("LONGNAME1", Chart(0));
    WriteChart("a", Chart(1));
    // The name contains .qx2 without ending in it. It must neither open "a" a second time nor
    // count as a chart of its own.
    WriteBytes("a.qx2.bak", chartwriter::BuildChart(Chart(2)));
    WriteChart("SHORT", Chart(3));
    testing::internal::CaptureStdout();
    ASSERT_EQ(fe_LoadAllCharts(&frontEnd_), KTX_SUCCESS);
    const std::string console = testing::internal::GetCapturedStdout();
    // Upper case sorts first in byte order: S is 0x53 and a is 0x61. LONGNAME1 is absent and
    // accounts for the one console line.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"SHORT", "a"})) << "\"a\" opened once; byte order";
    EXPECT_NE(console.find("LONGNAME1qx2"), std::string::npos) << console;
    EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1) << console;
    EXPECT_EQ(NumOfLoadedCharts, 2);
    // Only the copy: "a" from "a.qx2.bak" does not open.
    cha_CloseChartFile();
    std::filesystem::remove(charts_ + "/a.qx2");
    std::filesystem::remove(charts_ + "/SHORT.qx2");
    std::filesystem::remove(charts_ + "/LONGNAME1.qx2");
    // The copy is still found in the directory, so the result differs from the CFA_NO_CHART of an
    // empty one.
    EXPECT_EQ(fe_LoadAllCharts(&frontEnd_), CFA_CHART_NOT_OPENED);
    EXPECT_TRUE(OpenSlots().empty());
}

TEST_F(LoadingTest, NoCardOrNoChart)
{
    EXPECT_EQ(fe_LoadAllCharts(&frontEnd_), CFA_NO_CHART);
    // Without this file the card counts as absent. The chart directory still exists, so the
    // changed result comes from the card check.
    std::filesystem::remove(Path("/sys/block/mmcblk0/device/cid"));
    EXPECT_EQ(fe_LoadAllCharts(&frontEnd_), CFA_NO_CARD);
    // The services list is set up on both loads, although neither opened a chart.
    EXPECT_EQ(loadingNeighbours.servicesListInits, 2);
}

TEST_F(LoadingTest, PortServicesIndicationsAreCarriedAcrossCharts)
{
    for (int i = 0; i < 3; ++i) {
        WriteChart(Name(i), Chart(i));
    }
    // Status 2 and the summaries 1 come from one chart each.
    loadingNeighbours.bluePagesLeft = {{1, 2, 1}, {2, 2, 2}, {1, 1, 2}};
    // The first triple alone would give 1, 2, 1 and the last 1, 1, 2. The expected 2, 1, 1 needs
    // the charts merged: a 2 wins for the status and a 1 for the summaries.
    ASSERT_EQ(fe_LoadAllCharts(&frontEnd_), KTX_SUCCESS);
    EXPECT_EQ(frontEnd_.portServicesStatus, 2);
    EXPECT_EQ(frontEnd_.portFlagSummary, 1);
    EXPECT_EQ(frontEnd_.portItemsSummary, 1);
    EXPECT_EQ(frontEnd_.portData, 2) << "the charts carry port services";
    ASSERT_EQ(fe_UnLoadAllCharts(&frontEnd_), KTX_SUCCESS);
    EXPECT_EQ(frontEnd_.portData, 1) << "unloaded";

    // No chart binds a port directory.
    loadingNeighbours.bluePagesSlots.clear();
    loadingNeighbours.bluePagesLeft = {};
    // Starts from 1, so the 2 left by the first load cannot decide portData.
    frontEnd_.portServicesStatus = 1;
    ASSERT_EQ(fe_LoadAllCharts(&frontEnd_), KTX_SUCCESS);
    EXPECT_EQ(frontEnd_.portData, 1);
}

TEST_F(LoadingTest, UnloadingLeavesTheBaseChartsMaps)
{
    WriteBaseChart(Path("/mnt/NAND/dedaz.qx2"));
    float range = 0.0f;
    ASSERT_EQ(cha_InitView(240, 260, &range), KTX_SUCCESS);
    WriteChart("C00", Chart(0), true);
    WriteChart("C01", Chart(1), true);
    ASSERT_EQ(fe_LoadAllCharts(&frontEnd_), KTX_SUCCESS);
    // Slot 0 is listed beside the card's slots, so the directory is shared and unloading has to
    // remove entries by slot instead of emptying it.
    EXPECT_EQ(MapSlots(CHA_FAMILY_CHART), (std::set<int32_t>{0, 1, 2}));
    ASSERT_EQ(fe_UnLoadAllCharts(&frontEnd_), KTX_SUCCESS);
    EXPECT_EQ(CartInfoArray.count, 0);
    EXPECT_EQ(NumOfLoadedCharts, 0);
    EXPECT_EQ(OpenSlots(), (std::set<int32_t>{0}));
    EXPECT_EQ(MapSlots(CHA_FAMILY_CHART), (std::set<int32_t>{0}));
    EXPECT_TRUE(MapSlots(CHA_FAMILY_PANORAMIC).empty());
    EXPECT_TRUE(MapSlots(CHA_FAMILY_PORT_GUIDE).empty());
    // -1 is the last binding recorded, after those of the two charts.
    EXPECT_EQ(loadingNeighbours.bluePagesSlots.back(), -1) << "the port database binding reset";
    EXPECT_STREQ(ChartNames[0], "Dedaz");
}

TEST_F(LoadingTest, TheSandboxsChartsLoad)
{
    ASSERT_EQ(sandbox_WriteCharts(root_), "");
    float range = 0.0f;
    ASSERT_EQ(cha_InitView(240, 260, &range), KTX_SUCCESS);
    EXPECT_FLOAT_EQ(range, 4752.0f);
    ASSERT_EQ(fe_LoadAllCharts(&frontEnd_), KTX_SUCCESS);
    ASSERT_EQ(Listed(), (std::vector<std::string>{"BAY", "COAST", "HARBOUR", "REGION"}));
    std::set<int32_t> companions;
    for (int32_t slot : OpenSlots()) {
        // Integer division gives the family of a slot: with 50 slots a family, 3 gives 0 and 53
        // gives 1. Finding 0 to 4 shows at least one open file in every family.
        companions.insert(slot / CHA_CHARTS);
    }
    EXPECT_EQ(companions, (std::set<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_STREQ(CartInfoArray.entries[2].title, "Harbour approaches");
    EXPECT_STREQ(CartInfoArray.entries[2].code, "HB01");
    EXPECT_STREQ(CartInfoArray.entries[2].firstDate, "15/10/09");
}
