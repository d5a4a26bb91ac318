// The start-up configuration: where "charts.ini" is read, the four ways the
// start-up ends, the chart lists and the binding of the program to a chart.
#include "road/core/app/startup_config.h"
#include "road/core/CIniFile.h"
#include "road/core/app/road_startup.h"
#include "road/core/app/tests/road_folder_test.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CUserDataManager.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>

namespace {

// Builds a flash and a card inside the sandbox, runs the start-up or chart-selection code on them,
// and reads the outcome from globals, the call log and the written charts.ini. The fixture's
// Charts, Chart and SetupFile lay down the files that decide which way the start-up goes, and
// Again returns to the state before a start-up while keeping those files. Order matters in many
// tests, so they compare positions in the log and not just the presence of a call. Results with
// the top bit set, such as 0x80000000, count as success, and smaller ones as failure.
constexpr const char* kNand = "/mnt/NAND/rvx/charts.ini";
constexpr const char* kCard = "/mnt/SD/charts.ini";
// A log entry holds the call's name and its arguments. The same text serves as the key for a
// preset result in app_Results, so one constant both makes the box fail and finds it in the log.
constexpr const char* kNoChartBox = "wm_MsgBoxShowRequest 68 63 58 59";
constexpr const char* kTooNewBox = "wm_MsgBoxShowRequest 388 389 390";

class StartupConfigTest : public RoadFolderTest {
protected:
    void SetUp() override
    {
        // The base fixture clears the log and changes into the program's folder, so it has to run
        // before the windows are created and the relative "./" paths are used.
        RoadFolderTest::SetUp();
        // The map window the start-up opens.
        ASSERT_EQ(init_window_libraries(), 0x80000000u);
        // The log is deliberately not cleared after this: the two tests on the order of panel
        // creation read the calls made here.
        ASSERT_EQ(create_windows(), 0x80000000u);
        // With 0 a setup counts as not loaded and fresh defaults are written; tests that need a
        // loaded setup set it to 1.
        app_SetupLoads = 0;
        g_DataPath.clear();
        g_CurrentChartName.clear();
        g_ChartList.clear();
        g_bMainScreenOpen = 0;
        g_bModeChoice = 0;
        // Mode 3 is what the program would take from window 45 unless a test chooses another, as
        // the mode-choice test does with 6.
        wm_Win45ChosenMode = 3;
        wm_Win8ClockEntryFlag = 0;
        *GetUserDataManager() = CUserDataManager();
        g_SetupValues = SetupValues();
        g_SetupDisplay = SetupDisplay();
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
    }
    void Charts(const char* at, const std::string& dataPath, const std::string& name, const std::string& setup = "setup.ini")
    {
        // The audio path is written without a closing slash, while the binding tests expect
        // "/mnt/SD/Audio/", so the slash has to come from the code under test. An empty setup name
        // can be passed to leave that value blank.
        ASSERT_TRUE(Write(at, "[CURRENTCHART]\nDataPath=" + dataPath + "\nName=" + name + "\n[SETUPFILE]\nName=" + setup +
                                  "\n[AUDIO]\nPath=/mnt/SD/Audio\n"));
    }
    // A chart directory with its map project and, for a version of 0 or
    // more, its data version file.
    void Chart(const std::string& folder, const std::string& name, int version = 3, bool project = true)
    {
        const std::string chart = folder + "/" + name;
        std::error_code error;
        // The overload with an error code reports instead of throwing, and a directory that
        // already exists is no error, so a test may lay down the same chart twice.
        std::filesystem::create_directories(Path(chart + "/ConfigFiles"), error);
        ASSERT_FALSE(error) << chart;
        if (project) {
            ASSERT_TRUE(Write(chart + "/map.prj.EU", "[MAP]\n"));
        }
        if (version >= 0) {
            // The version is one raw byte, not a digit: version 4 is the byte 4 and not the
            // character '4'. A negative version writes no file at all.
            ASSERT_TRUE(Write(chart + "/ConfigFiles/Cities.cty", std::string(1, static_cast<char>(version))));
        }
    }
    // Back to before the start-up: no controller, the map window closed.
    static void Again()
    {
        GetController()->UnInitializeController();
        // The start-up opens the map window itself, so a second run in the same test needs it
        // closed first. The files, the chart name and the chart list stay as they were.
        WN_WinClose(&g_MapWindow, 0, 0, &scrfull);
        g_bMainScreenOpen = 0;
        app_Calls.clear();
    }
    // The file is empty because its presence is what decides between binding at once and asking
    // for the travel mode. Whether a setup counts as loaded is steered by app_SetupLoads instead.
    void SetupFile() { ASSERT_TRUE(Write("/mnt/NAND/rvx/setup.ini", "")); }
    static std::string ChartName(const char* at)
    {
        CIniFile charts(at);
        std::string name;
        charts.GetValue("CURRENTCHART", "Name", &name);
        return name;
    }
};

TEST_F(StartupConfigTest, ChartsIniIsReadAndWrittenWhereItIs)
{
    struct Row {
        bool nand, card;
        const char* used;
    };
    // The copy on the flash wins when both exist, and the card's is used when it is alone. With
    // neither, the check after the loop expects the card's path.
    const Row rows[] = {{true, true, kNand}, {false, true, kCard}, {true, false, kNand}};
    for (const Row& row : rows) {
        std::filesystem::remove(Path(kNand));
        std::filesystem::remove(Path(kCard));
        if (row.nand) {
            Charts(kNand, "/mnt/SD", "NandMap");
        }
        if (row.card) {
            Charts(kCard, "/mnt/SD", "CardMap");
        }
        EXPECT_STREQ(get_charts_ini_path(), row.used);
        g_DataPath = "/mnt/SD/";
        // This name differs from both NandMap and CardMap, so finding it in a file proves that the
        // selection was written to that very copy.
        g_CurrentChartName = "EuropeMap";
        Chart("/mnt/SD", "EuropeMap");
        apply_chart_selection(0);
        EXPECT_EQ(ChartName(row.used), "EuropeMap") << row.used;
        // The other copy is neither written nor created.
        const char* other = row.used == kNand ? kCard : kNand;
        if (std::filesystem::exists(Path(other))) {
            EXPECT_NE(ChartName(other), "EuropeMap") << other;
        }
    }
    std::filesystem::remove(Path(kNand));
    std::filesystem::remove(Path(kCard));
    EXPECT_STREQ(get_charts_ini_path(), kCard);
}

TEST_F(StartupConfigTest, DataPathAndTheChartsPaths)
{
    struct Row {
        std::string value;
        std::string dataPath;
    };
    // The data path gets exactly one closing slash, leading blanks are dropped, and an empty value
    // becomes "./", the working directory. The profile and map paths below are built on the
    // result, for example "/mnt/SD/EuropeMap/map.prj.EU".
    const Row rows[] = {{"/mnt/SD", "/mnt/SD/"}, {"/mnt/SD/", "/mnt/SD/"}, {"", "./"}, {"  /mnt/SD", "/mnt/SD/"}};
    SetupFile();
    Chart("/mnt/SD", "EuropeMap");
    // The working directory's own chart, for the empty data path.
    Chart("/mnt/NAND/rvx", "EuropeMap");
    for (const Row& row : rows) {
        // A controller and map window left by the previous row would otherwise carry over, and the
        // log would still hold that row's SetProfile call.
        Again();
        Charts(kNand, row.value, "EuropeMap");
        EXPECT_EQ(load_startup_configuration(), 0x80000000u) << row.value;
        EXPECT_EQ(g_DataPath, row.dataPath) << row.value;
        EXPECT_EQ(get_data_path(), row.dataPath);
        const std::string profile = row.dataPath + "EuropeMap/";
        EXPECT_TRUE(Called("SetProfile 0 " + profile)) << row.value;
        EXPECT_TRUE(Called("MAPDATAREADER_Initialise " + profile + "map.prj.EU")) << row.value;
        EXPECT_TRUE(Called("CSetupInfo::Load ./setup.ini"));
    }
    // No setup name: "./" alone, which is no file.
    Charts(kNand, "/mnt/SD", "EuropeMap", "");
    Again();
    load_startup_configuration();
    EXPECT_STREQ(wm_Win45SetupPath, "./");
    EXPECT_EQ(wm_Win45SetupStatus, 0);  // "./" is the working directory
}

TEST_F(StartupConfigTest, AMissingChartsIniGivesTheDefaults)
{
    Chart("/mnt/NAND/rvx", "LocalMap");
    // A box result of 0 is a failure, which ends the start-up straight after the box instead of
    // waiting and powering off.
    app_Results[kNoChartBox] = 0;  // no ten-second wait
    load_startup_configuration();
    EXPECT_EQ(g_DataPath, "./");
    EXPECT_EQ(g_CurrentChartName, "");
    EXPECT_STREQ(wm_Win45SetupPath, "./");
    // The working directory's chart is offered.
    EXPECT_EQ(g_ChartList, std::vector<std::string>{"LocalMap"});
}

TEST_F(StartupConfigTest, TheRouteCalculationPopupIsCreatedWithTheMapScreenPanels)
{
    // Made by create_windows in SetUp: the popup between the scale panel and
    // the next panel, so that showing it opens a created window.
    const ptrdiff_t popup = Position("wm_ProgressCreate");
    // Position gives the log's length for a call that is not there, so being below that length is
    // the proof that the popup was created.
    EXPECT_LT(popup, static_cast<ptrdiff_t>(app_Calls.size()));
    EXPECT_LT(Position("wm_MapScaleCreate"), popup);
    EXPECT_LT(popup, Position("wm_Win7PanelCreate"));
    // The guidance panels follow it.
    for (const char* panel : {"wm_SafePanelCreate", "wm_SchematicPanelCreate", "wm_PathPanelCreate"}) {
        EXPECT_LT(popup, Position(panel)) << panel;
        EXPECT_LT(Position(panel), Position("wm_Win7PanelCreate")) << panel;
    }
}

TEST_F(StartupConfigTest, TheNearestPoiPanelIsCreatedWithTheNoDestinationPanel)
{
    // Opening the nearest-POI panel needs its frame made at start-up.
    const ptrdiff_t panel = Position("wm_NearPoiPanelCreate");
    EXPECT_LT(panel, static_cast<ptrdiff_t>(app_Calls.size()));
    // The panel has its place between the no-destination panel and the notice, and both neighbours
    // are checked.
    EXPECT_LT(Position("wm_NavNoDestPanelCreate"), panel);
    EXPECT_LT(panel, Position("wm_NoticeCreate"));
}

TEST_F(StartupConfigTest, TheFourEndsOfTheStartUp)
{
    // Chart and setup present: bound, the start panel current.
    Charts(kNand, "/mnt/SD", "EuropeMap");
    Chart("/mnt/SD", "EuropeMap");
    SetupFile();
    EXPECT_EQ(load_startup_configuration(), 0x80000000u);
    EXPECT_TRUE(Called("wm_SplashStart"));
    EXPECT_EQ(wm_GotoMenuOpenFlag, -1);
    EXPECT_EQ(wm_Win45SetupStatus, 0);
    EXPECT_TRUE(Called("InitMap"));
    EXPECT_FALSE(Called("wm_Win45Open"));
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_START_NOTICE);
    // A navigator exists once the controller has been initialised, which makes this the sign of a
    // completed binding.
    EXPECT_NE(GetController()->GetNavigator(), nullptr);

    // Setup missing: the travel-mode choice; binding waits for it.
    Again();
    std::filesystem::remove(Path("/mnt/NAND/rvx/setup.ini"));
    EXPECT_EQ(load_startup_configuration(), 0x80000000u);
    EXPECT_NE(wm_Win45SetupStatus, 0);
    EXPECT_TRUE(Called("wm_Win34Show"));
    EXPECT_TRUE(Called("wm_Win45Open"));
    EXPECT_EQ(g_bModeChoice, 1);
    EXPECT_EQ(g_bMainScreenOpen, 1);
    // SetProfile is the first visible trace of binding to a chart. It must be absent in any form,
    // so the prefix is searched and not one full path.
    EXPECT_FALSE(CalledStarting("SetProfile"));

    // Map project missing, another chart there: the chart list.
    Again();
    // charts.ini now names a chart with no folder. EuropeMap is still on the card from the first
    // case, so the list has two entries.
    Charts(kNand, "/mnt/SD", "GoneMap");
    Chart("/mnt/SD", "AlpsMap");
    EXPECT_EQ(load_startup_configuration(), 0x80000000u);
    EXPECT_EQ(g_bMainScreenOpen, 1);
    // The order of directory entries is not fixed, and the current chart is not among them to be
    // put first, so both orders are accepted.
    EXPECT_TRUE(Called("wm_Win26Build 0 230 240 90 3 26 AlpsMap EuropeMap") ||
                Called("wm_Win26Build 0 230 240 90 3 26 EuropeMap AlpsMap"));
    // From here on the list's keys go to startup_chart_list_key, which a later test calls
    // directly.
    EXPECT_EQ(app_Win26Handler, &startup_chart_list_key);
    EXPECT_TRUE(Called("wm_Win26Open"));
    EXPECT_FALSE(Called(kNoChartBox));

    // No chart at all: the box; when the box fails, no power-off.
    Again();
    // Both folders have to go, since either of them would lead to the chart list again.
    std::filesystem::remove_all(Path("/mnt/SD/AlpsMap"));
    std::filesystem::remove_all(Path("/mnt/SD/EuropeMap"));
    app_Results[kNoChartBox] = 0;
    EXPECT_EQ(load_startup_configuration(), 0u);
    EXPECT_TRUE(Called(kNoChartBox));
    EXPECT_FALSE(Called("wm_HaltDevice"));
    EXPECT_FALSE(Called("wm_Win26Build"));
}

TEST_F(StartupConfigTest, NoChartSetsTheLanguageOfALoadedSetupAndPowersOffAfterTenSeconds)
{
    Charts(kNand, "/mnt/SD", "EuropeMap");
    app_SetupLoads = 1;
    // The value of the halt call is handed back by the whole start-up, so a distinct success code
    // shows that the result comes from there.
    app_Results["wm_HaltDevice"] = 0x80000005u;
    // The wait is real, so this test takes at least ten seconds. The steady clock is not affected
    // by changes of the system time.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(load_startup_configuration(), 0x80000005u);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(Called("CSetupInfo::Load ./setup.ini"));
    // The box comes first, then the launcher is installed, and the halt is last, because nothing
    // after it could be relied on to run.
    EXPECT_LT(Position(kNoChartBox), Position("wm_InstallMarineLauncher"));
    EXPECT_LT(Position("wm_InstallMarineLauncher"), Position("wm_HaltDevice"));
    EXPECT_LT(Position("wm_HaltDevice"), static_cast<ptrdiff_t>(app_Calls.size()));
}

TEST_F(StartupConfigTest, ChartListOfTheDataPath)
{
    // Only directories ending in "Map" or "map" with a map project are
    // offered, the current chart first; the data path is the folder scanned.
    for (const std::string folder : {"/mnt/SD", "/mnt/NAND/charts"}) {
        Chart(folder, "EuropeMap");
        Chart(folder, "AlpsMap");
        Chart(folder, "photos");
        Chart(folder, "OLDMAP");
        Chart(folder, "lakemap", 3, false);
        ASSERT_TRUE(Write(folder + "/FileMap", "not a folder"));
        g_DataPath = folder + "/";
        g_CurrentChartName = "AlpsMap";
        char before[PATH_MAX];
        ASSERT_NE(getcwd(before, sizeof before), nullptr);
        EXPECT_EQ(list_available_charts(), 2) << folder;
        EXPECT_EQ(g_ChartList, (std::vector<std::string>{"AlpsMap", "EuropeMap"})) << folder;
        // The scan leaves the working directory alone.
        char after[PATH_MAX];
        ASSERT_NE(getcwd(after, sizeof after), nullptr);
        EXPECT_STREQ(before, after);
        // This function looks at names and directories but not at map projects, so "lakemap"
        // appears here although it is not offered as a chart. Sorting makes the comparison
        // independent of the directory order.
        std::vector<std::string> found = list_map_directories(folder);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, (std::vector<std::string>{"AlpsMap", "EuropeMap", "lakemap"}));
    }
    // A folder that cannot be opened gives an empty list and a message on standard output, which
    // is captured so it can be compared.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(list_map_directories("/mnt/SD/none").empty());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unable to open directory\n");
}

TEST_F(StartupConfigTest, ChartDataVersionAndTheStartUpList)
{
    Charts(kNand, "/mnt/SD", "GoneMap");
    SetupFile();
    Chart("/mnt/SD", "NoVersionMap", -1);
    Chart("/mnt/SD", "NewMap", 4);
    Chart("/mnt/SD", "EmptyMap", 3);
    // The version file is there but has no byte to read. That counts as version 0, just like a
    // chart without the file.
    ASSERT_TRUE(Write("/mnt/SD/EmptyMap/ConfigFiles/Cities.cty", ""));
    g_DataPath = "/mnt/SD/";
    EXPECT_EQ(read_chart_data_version("NoVersionMap"), 0);
    EXPECT_EQ(read_chart_data_version("NewMap"), 4);
    EXPECT_EQ(read_chart_data_version("EmptyMap"), 0);
    g_ChartList = {"NewMap", "NoVersionMap"};
    g_CurrentChartName = "GoneMap";
    // 0 stands for a setup file that was found, so choosing a chart binds it at once instead of
    // asking for the travel mode.
    wm_Win45SetupStatus = 0;

    struct Row {
        int32_t index, key;
        bool box, chosen;
    };
    // The indexes refer to the two-entry list above, so 2 is the first one past its end. The
    // accepted choice is last because it changes the current chart, which the rows before it
    // expect to be GoneMap still.
    const Row rows[] = {
        {0, 28, true, false},   // version 4: cannot be chosen
        {1, 27, false, false},  // only key 28 acts
        {2, 28, false, false},  // past the list
        {-1, 28, false, false},
        {1, 28, false, true},   // no version file: version 0, chosen
    };
    for (const Row& row : rows) {
        app_Calls.clear();
        // Refused and ignored keys also report success; just the box, the closing of the list and
        // the chart name tell the cases apart.
        EXPECT_EQ(startup_chart_list_key(row.index, row.key), 0x80000000u);
        EXPECT_EQ(Called(kTooNewBox), row.box) << row.index << " " << row.key;
        EXPECT_EQ(Called("wm_Win26Close"), row.chosen) << row.index << " " << row.key;
        EXPECT_EQ(g_CurrentChartName, row.chosen ? "NoVersionMap" : "GoneMap");
    }
    EXPECT_TRUE(Called("SetProfile 0 /mnt/SD/NoVersionMap/"));
    EXPECT_EQ(ChartName(kNand), "NoVersionMap");

    // Without a setup file the choice goes on to the travel mode.
    GetController()->UnInitializeController();
    std::filesystem::remove(Path("/mnt/NAND/rvx/setup.ini"));
    // With a status other than 0 the same key leads to window 45 and the mode choice, and the
    // profile is not set yet.
    wm_Win45SetupStatus = -1;
    app_Calls.clear();
    startup_chart_list_key(1, 28);
    EXPECT_TRUE(Called("wm_Win45Open"));
    EXPECT_EQ(g_bModeChoice, 1);
    EXPECT_FALSE(CalledStarting("SetProfile"));
}

TEST_F(StartupConfigTest, ChartListOfWindow8)
{
    Charts(kNand, "/mnt/SD", "EuropeMap");
    SetupFile();
    Chart("/mnt/SD", "EuropeMap");
    Chart("/mnt/SD", "AlpsMap", 3);
    Chart("/mnt/SD", "NewMap", 4);
    ASSERT_EQ(load_startup_configuration(), 0x80000000u);
    ASSERT_NE(GetController()->GetNavigator(), nullptr);
    // The list is set by hand to fix the indexes: 0 is the chart in use, 1 another usable chart, 2
    // one whose data is too new.
    g_ChartList = {"EuropeMap", "AlpsMap", "NewMap"};

    // The chart in use, or another key: close for 47, 28 and 83, else stay.
    struct Row {
        int32_t index, key;
        bool closes;
    };
    // Key 28 on the chart in use closes the list, and so do 47 and 83 on either entry, without
    // changing the chart. Keys 5 and 72 leave it open. Key 28 on index 1 is not here because it
    // makes a real switch, tested below.
    const Row rows[] = {{0, 28, true}, {0, 47, true}, {1, 83, true}, {1, 47, true}, {0, 5, false}, {1, 72, false}};
    for (const Row& row : rows) {
        app_Calls.clear();
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        // The flag belongs to the caller and is passed by address. It drops to 0 when the list
        // closes and keeps its 1 while the list stays open.
        uint8_t flag = 1;
        select_chart_from_list(row.index, row.key, &flag);
        EXPECT_EQ(Called("wm_Win26Close"), row.closes) << row.index << " " << row.key;
        EXPECT_EQ(flag, row.closes ? 0 : 1);
        EXPECT_EQ(wm_GetCurrentWindow(), row.closes ? WINID_OTHER_SETTINGS : WINID_MAP_SCREEN);
        EXPECT_FALSE(Called("MAPDATAREADER_UnInitialise"));
        EXPECT_FALSE(CalledStarting("SetProfile"));
    }

    // Version 4: the box, nothing else.
    app_Calls.clear();
    uint8_t flag = 1;
    EXPECT_EQ(select_chart_from_list(2, 28, &flag), 0x80000000u);
    // Comparing the whole log shows that the refusal does nothing besides showing the box.
    EXPECT_EQ(app_Calls, std::vector<std::string>{kTooNewBox});
    EXPECT_EQ(flag, 1);

    // Another chart: the old one is released and the new one bound without
    // the start panel, through window 40.
    app_Calls.clear();
    EXPECT_EQ(select_chart_from_list(1, 28, &flag), 0x80000000u);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(g_CurrentChartName, "AlpsMap");
    EXPECT_EQ(ChartName(kNand), "AlpsMap");
    EXPECT_LT(Position("CSetupInfo::SetDirty"), Position("SetProfile 0 /mnt/SD/AlpsMap/"));
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_START_NOTICE);
    EXPECT_TRUE(Called("CRouteInfoStore::Clear"));
    EXPECT_TRUE(Called("wm_MarkerStoreClearFlag"));
    // The old chart's map data must be released before the new profile is set, otherwise two
    // charts would be in use at once.
    EXPECT_LT(Position("MAPDATAREADER_UnInitialise"), Position("SetProfile 0 /mnt/SD/AlpsMap/"));
    EXPECT_TRUE(Called("MAPDATAREADER_Initialise /mnt/SD/AlpsMap/map.prj.EU"));
    EXPECT_TRUE(Called("SetMapViewActive"));
    EXPECT_FALSE(Called("InitMap"));
    EXPECT_FALSE(Called("wm_StartPanelShow"));
    EXPECT_LT(Position("wm_WaitCursorInit"), Position("wm_WaitCursorStop"));
    // The wait cursor covers the whole switch, so stopping it has to be the very last call.
    EXPECT_EQ(app_Calls.back(), "wm_WaitCursorStop");
}

TEST_F(StartupConfigTest, BindingByTravelMode)
{
    Charts(kNand, "/mnt/SD", "NewMap");
    SetupFile();
    // Version 4: the mode is kept (older data switches to car).
    Chart("/mnt/SD", "NewMap", 4);
    g_DataPath = "/mnt/SD/";
    g_CurrentChartName = "NewMap";
    const std::string profile = "/mnt/SD/NewMap/";
    struct Row {
        int32_t mode;
        std::string opened;  // the list of addresses opened, or none
        bool audio;
    };
    // Modes 3 and 4 load the address search and set the audio path. Modes 5 and 7 open recent
    // locations with 2, mode 6 with 1 and a file of its own, and mode 2 opens neither list.
    const Row rows[] = {
        {3, "CAddressSearch::Load " + profile + "user/AddressList.adr", true},
        {4, "CAddressSearch::Load " + profile + "user/AddressList.adr", true},
        {5, "CRecentLocations::Open 2 " + profile + "user/ResAddrList.adr", false},
        {7, "CRecentLocations::Open 2 " + profile + "user/ResAddrList.adr", false},
        {6, "CRecentLocations::Open 1 " + profile + "user/MunAddList.adr", false},
        {2, "", false},
    };
    for (const Row& row : rows) {
        Again();
        // Modes 3 and 4 raise this to 20. Without the reset the value would linger and the rows
        // for the other modes would find 20 instead of 0.
        GetUserDataManager()->GetAddressSearch()->maxRecords = 0;
        wm_SetSetupMode(row.mode);
        apply_chart_selection(1);
        EXPECT_EQ(wm_GetSetupMode(), row.mode);
        int opened = 0;
        for (const std::string& call : app_Calls) {
            // Counting by prefix also catches a list opened for the wrong mode or a second one;
            // for mode 2 the count must stay 0.
            if (call.rfind("CAddressSearch::", 0) == 0 || call.rfind("CRecentLocations::", 0) == 0) {
                ++opened;
                EXPECT_EQ(call, row.opened) << row.mode;
            }
        }
        EXPECT_EQ(opened, row.opened.empty() ? 0 : 1) << row.mode;
        EXPECT_EQ(GetUserDataManager()->GetAddressSearch()->maxRecords, row.mode == 3 || row.mode == 4 ? 20 : 0)
            << row.mode;
        EXPECT_EQ(Called("SetAudioPath /mnt/SD/Audio/"), row.audio) << row.mode;
        for (const char* load : {"wm_MarkerListLoad ", "wm_PoiCategoriesLoad ", "CRouteInfoStore::Load "}) {
            EXPECT_TRUE(Called(load + profile)) << load;
        }
        EXPECT_EQ(GetController()->GetAppSetupInfo(), GetUserDataManager()->GetSetupInfo());
        EXPECT_TRUE(Called("wm_MapScaleUpdate 0"));
        EXPECT_TRUE(Called("InitMap"));
    }
}

TEST_F(StartupConfigTest, LoadedAndFreshSetupAndTheRoadNetworkBeforeTheNavigator)
{
    Charts(kNand, "/mnt/SD", "EuropeMap");
    Chart("/mnt/SD", "EuropeMap");
    g_DataPath = "/mnt/SD/";
    g_CurrentChartName = "EuropeMap";
    // The id shows when the router got its settings: "ApplyToRouter 0" is before a network exists,
    // "ApplyToRouter 7" after the controller has brought one up.
    app_NetworkId = 7;
    // The working copies as a load leaves them.
    g_SetupValues.SetSafeSpeed(95);
    g_SetupDisplay.SetBacklight(63);
    // The flag is cleared here on purpose: the selection must turn it back to 1 for a loaded
    // setup.
    g_SetupDisplay.SetViewFlag(0);

    // Loaded: the router's settings go before the controller is initialised,
    // when there is no navigator and so no network yet.
    app_SetupLoads = 1;
    apply_chart_selection(1);
    EXPECT_EQ(g_SetupDisplay.ViewFlag(), 1);
    EXPECT_LT(Position("CSetupInfo::ApplyToRouter 0"), Position("CNavigator"));
    EXPECT_LT(Position("CSetupInfo::ApplyToRouter 0"), Position("wm_SetSafeSpeedValue 95"));
    EXPECT_LT(Position("wm_SetSafeSpeedValue 95"), Position("CNavigator"));
    EXPECT_FALSE(Called("CSetupInfo::Save"));
    EXPECT_FALSE(Called("wm_ResetSetupDefaults"));
    EXPECT_LT(Position("CNavigator"), Position("wm_ApplyBacklight 63"));
    EXPECT_LT(Position("CSetupInfo::Load ./setup.ini"), Position("wm_StartPanelShow"));
    // The panel goes up before the navigator is built, so it is already on screen while the
    // controller is initialised.
    EXPECT_LT(Position("wm_StartPanelShow"), Position("CNavigator"));

    // Not loaded: a fresh setup written once the controller is initialised.
    GetController()->UnInitializeController();
    app_Calls.clear();
    app_SetupLoads = 0;
    // The argument decides about the start panel: with 1 above it was shown, with 0 it must not
    // be.
    apply_chart_selection(0);
    const ptrdiff_t navigator = Position("CNavigator");
    EXPECT_LT(navigator, Position("wm_ResetSetupDefaults"));
    EXPECT_LT(Position("wm_ResetSetupDefaults"), Position("CSetupInfo::ApplyToRouter 7"));
    // The fresh setup is filled in order: defaults, router settings, display block, then the save.
    // Saving earlier would write a file without the later parts.
    EXPECT_LT(Position("CSetupInfo::ApplyToRouter 7"), Position("CSetupInfo::TakeDisplayBlock"));
    EXPECT_LT(Position("CSetupInfo::TakeDisplayBlock"), Position("CSetupInfo::Save"));
    EXPECT_LT(Position("CSetupInfo::Save"), static_cast<ptrdiff_t>(app_Calls.size()));
    EXPECT_FALSE(CalledStarting("wm_ApplyBacklight"));
    EXPECT_FALSE(CalledStarting("wm_SetSafeSpeedValue"));
    EXPECT_FALSE(Called("wm_StartPanelShow"));
}

TEST_F(StartupConfigTest, AProfileThatCannotBeMadeEndsTheProgramWithStatus0)
{
    // The check lets the program end itself in a child process, so it is skipped where a fresh
    // process cannot be used for that.
    if (!UseFreshProcessDeathTests()) {
        GTEST_SKIP() << kNotFresh;
    }
    Charts(kNand, "/mnt/SD", "GoneMap");
    g_DataPath = "/mnt/SD/";
    g_CurrentChartName = "GoneMap";
    // GoneMap has no folder, so the profile cannot be made. The exit status is 0 although this is
    // a failure, and the reason is matched against standard error.
    EXPECT_EXIT(apply_chart_selection(1), testing::ExitedWithCode(0),
                "failed initializing RVX Persistence Manager: No such file or directory");
}

TEST_F(StartupConfigTest, ModeChoiceThenBinding)
{
    Charts(kNand, "/mnt/SD", "NewMap");
    Chart("/mnt/SD", "NewMap", 4);
    // There is no setup file yet, so the start-up stops at the mode choice and leaves the chart
    // unbound.
    load_startup_configuration();
    ASSERT_EQ(g_bModeChoice, 1);
    app_Calls.clear();
    wm_Win45ChosenMode = 6;
    // The user's choice writes the setup file.
    SetupFile();
    // Mode 6 chosen above becomes the setup mode, and the binding then opens that mode's list,
    // MunAddList.adr. Both windows of the choice are hidden, window 34 before the profile is set.
    reload_current_chart();
    EXPECT_EQ(g_bModeChoice, 0);
    EXPECT_EQ(wm_GetSetupMode(), 6);
    EXPECT_LT(Position("wm_Win34Hide"), Position("SetProfile 0 /mnt/SD/NewMap/"));
    EXPECT_TRUE(Called("wm_Win45Hide"));
    EXPECT_TRUE(Called("CRecentLocations::Open 1 /mnt/SD/NewMap/user/MunAddList.adr"));
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_START_NOTICE);
}

TEST_F(StartupConfigTest, StartPanelStopsAtTheFirstFailure)
{
    struct Row {
        const char* failing;
        uint8_t clockEntry;
        uint32_t result;
        bool shown;
    };
    // A failure while creating or showing the panel leaves the window unchanged. A failing clock
    // step comes after the panel is up, so its 5 is returned although the start notice is already
    // current. The clock step is run just when the entry flag is 1.
    const Row rows[] = {
        {"wm_StartPanelCreate", 0, 0x00000003u, false},
        {"wm_StartPanelShow", 0, 0x00000004u, false},
        {"wm_SetClockFromEntry", 1, 0x00000005u, true},
        {"", 1, 0x80000000u, true},
        {"", 0, 0x80000000u, true},
    };
    for (const Row& row : rows) {
        Again();
        app_Results.clear();
        // An empty name means that no step fails, so no result is preset for that row.
        if (*row.failing) {
            app_Results[row.failing] = row.result;
        }
        wm_Win8ClockEntryFlag = row.clockEntry;
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        EXPECT_EQ(show_start_panel(), row.result) << row.failing;
        EXPECT_EQ(Called("wm_SplashRefresh"), row.shown) << row.failing;
        EXPECT_EQ(Called("wm_SetClockFromEntry"), row.shown && row.clockEntry == 1) << row.failing;
        EXPECT_EQ(wm_GetCurrentWindow(), row.shown ? WINID_START_NOTICE : WINID_MAP_SCREEN) << row.failing;
    }
}

} // namespace
