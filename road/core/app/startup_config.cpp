// "charts.ini", the chart list and the binding to a chart.
#include "road/core/app/startup_config.h"

#include "platform/host.h"
#include "platform/sys_devices.h"
#include "road/core/CIniFile.h"
#include "road/core/CNewRVXController.h"
#include "road/core/app/gui_thread.h"
#include "road/core/app/road_neighbours.h"
#include "road/core/app/road_startup.h"
#include "road/core/gps_reader.h"
#include "road/core/trim_spaces.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/wm_windows.h"
#include "road/core/core_neighbours.h"
#include "road/render/MAPDE.h"
#include "road/userdata/CRouteInfoStore.h"
#include "road/userdata/CUserDataManager.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"
#include "ui/wn_api.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Finds the chart to run from "charts.ini" and brings the program up on it.
// load_startup_configuration fills g_DataPath and g_CurrentChartName, then binds the named chart,
// opens the mode choice, offers a chart list, or shows a message and halts the device. The mode
// choice ends in reload_current_chart and the start-up list in startup_chart_list_key.
// apply_chart_selection does the binding and reads the two globals, so they must be set before it
// runs. A later change of chart goes through select_chart_from_list, which takes the controller
// down first and then binds again without the start-up steps.
std::string g_DataPath;
std::string g_CurrentChartName;
std::vector<std::string> g_ChartList;
uint8_t g_bMainScreenOpen = 0;
uint8_t g_bModeChoice = 0;

namespace {

constexpr uint32_t kSuccess = 0x80000000u;
constexpr const char* kNandCharts = "/mnt/NAND/rvx/charts.ini";
constexpr const char* kCardCharts = "/mnt/SD/charts.ini";
constexpr const char* kMapProject = "map.prj.EU";
constexpr int32_t kNewestChartVersion = 3;
constexpr int kNoChartSeconds = 10;

// A result is fatal when its top four bits are zero: 0x80000000 passes, 0x00000005 stops the
// caller.
bool fatal(uint32_t result) { return (result & 0xF0000000u) == 0; }

bool canRead(const std::string& path)
{
    FILE* file = std::fopen(host_Path(path.c_str()).c_str(), "r");
    if (!file) {
        return false;
    }
    std::fclose(file);
    return true;
}

// A value read with GetValue; a missing key reads as a blank.
std::string readValue(CIniFile& ini, const char* section, const char* key)
{
    std::string value;
    ini.GetValue(section, key, &value);
    trim_leading_spaces(value);
    return value;
}

// Gives a folder that a file name can be appended to directly: "charts" becomes "charts/", and a
// blank value becomes "./". The blank case must be handled first, because back() on an empty
// string is undefined.
std::string folderValue(CIniFile& ini, const char* section, const char* key)
{
    std::string value = readValue(ini, section, key);
    if (value.empty()) {
        return "./";
    }
    if (value.back() != '/') {
        value += '/';
    }
    return value;
}

// The name is taken relative to the working directory: "setup.dat" gives "./setup.dat", and a
// leading "/" does not make it absolute.
std::string setupPath(CIniFile& ini) { return "./" + readValue(ini, "SETUPFILE", "Name"); }

void console(const char* text) { std::printf("%s\n", text); }

// Step 6 of the start-up: the chart's map project is there.
void bindOrChooseMode()
{
    // The status comes from the stat call in load_startup_configuration; 0 means the setup file
    // exists and the chart can be bound at once. Otherwise the mode windows open, g_bModeChoice is
    // set, and the binding waits for reload_current_chart.
    if (wm_Win45SetupStatus == 0) {
        apply_chart_selection(1);
        return;
    }
    wm_Win34Show();
    wm_Win45Open();
    g_bModeChoice = 1;
}

// Reports success although the chart is refused, so the chart list stays open and another row can
// be chosen.
uint32_t versionTooNew()
{
    const MSGBOXREQUEST box{3, {388, 389, 390, 0, 0}, 235};
    wm_MsgBoxShowRequest(&box, 1);
    return kSuccess;
}

} // namespace

const char* get_charts_ini_path()
{
    // The buffer is shared: the next call probes the files again and overwrites what an earlier
    // pointer shows.
    static char path[64];
    std::snprintf(path, sizeof path, "%s", canRead(kNandCharts) ? kNandCharts : kCardCharts);
    return path;
}

std::string get_data_path() { return g_DataPath; }

uint32_t set_gui_language(int16_t language)
{
    // The event carries the address of this local byte, which is valid only until the call
    // returns.
    uint8_t index = static_cast<uint8_t>(language);
    return wfr_ProcessEvent(nullptr, WEV_LangChange, &index, nullptr, &scrfull);
}

uint32_t load_startup_configuration()
{
    wm_SplashStart();
    CIniFile charts(get_charts_ini_path());
    wm_GotoMenuOpenFlag = -1;
    g_DataPath = folderValue(charts, "CURRENTCHART", "DataPath");
    const std::string setup = setupPath(charts);
    std::snprintf(wm_Win45SetupPath, sizeof wm_Win45SetupPath, "%s", setup.c_str());
    struct stat status{};
    // 0 when the setup file exists, -1 when it does not. bindOrChooseMode reads it later, also
    // from the chart list, so it must be set before a list opens.
    wm_Win45SetupStatus = static_cast<int16_t>(stat(host_Path(setup.c_str()).c_str(), &status));
    g_CurrentChartName = readValue(charts, "CURRENTCHART", "Name");

    uint32_t result = kSuccess;
    // A chart counts as present when its project file opens: "data/" and "NorthMap" give
    // "data/NorthMap/map.prj.EU".
    if (canRead(g_DataPath + g_CurrentChartName + "/" + kMapProject)) {
        if (wm_Win45SetupStatus == 0) {
            // The map window is not opened here, because show_start_panel opens it while
            // g_bMainScreenOpen is still 0.
            apply_chart_selection(1);
        } else {
            result = open_map_window();
            if (fatal(result)) {
                return result;
            }
            // Set before the mode choice, so that show_start_panel does not open the map window a
            // second time when reload_current_chart binds the chart.
            g_bMainScreenOpen = 1;
            bindOrChooseMode();
        }
        return result;
    }
    result = open_map_window();
    if (fatal(result)) {
        return result;
    }
    if (list_available_charts() > 0) {
        g_bMainScreenOpen = 1;
        // The list gets a 240 x 90 area starting at y 230, with 3 rows of 26 characters; its keys
        // arrive at startup_chart_list_key.
        const WglRect listArea{0, 230, 240, 90};
        result = wm_Win26Build(&listArea, 3, 26, &g_ChartList, startup_chart_list_key);
        wm_Win26Open();
        return result;
    }
    CSetupInfo setupRecord;
    // The language changes before the box is shown, but only when a setup loads; without one the
    // box appears in the language already set.
    if (setupRecord.Load(setupPath(charts).c_str(), &g_SetupValues, &g_SetupDisplay) == 1) {
        result = set_gui_language(wm_Win6GetLanguage());
        if (fatal(result)) {
            return result;
        }
    }
    const MSGBOXREQUEST box{4, {68, 63, 58, 59, 0}, 220};
    result = wm_MsgBoxShowRequest(&box, 0);
    if (!fatal(result)) {
        // Blocks this thread for ten seconds so that the box can be read before the device halts.
        // A fatal result from the box skips both the wait and the halt.
        sleep(kNoChartSeconds);
        wm_InstallMarineLauncher();
        result = wm_HaltDevice();
    }
    return result;
}

// Binds the program to g_CurrentChartName. A nonzero first adds the steps done once per start:
// start panel, backlight, GPS mode, draw callback and InitMap. With 0, after a chart change, the
// controller must already have been uninitialised.
void apply_chart_selection(int first)
{
    {
        CIniFile charts(get_charts_ini_path());
        // The name is stored before the binding is tried, so the next start reads this chart's
        // name.
        charts.SetValue("CURRENTCHART", "Name", g_CurrentChartName);
        charts.Save();
    }
    CNewRVXController* controller = GetController();
    CUserDataManager* userData = GetUserDataManager();
    const std::string profile = g_DataPath + g_CurrentChartName + "/";
    // No navigator exists yet: the network id is 0 until it is loaded.
    if (userData->SetProfile(controller->getRoadNetworkID(), profile.c_str()) != 1) {
        std::fprintf(stderr, "failed initializing RVX Persistence Manager: %s\n", std::strerror(errno));
        std::exit(0);
    }
    CSetupInfo& setup = *userData->GetSetupInfo();
    std::string setupFile;
    {
        CIniFile charts(get_charts_ini_path());
        setupFile = setupPath(charts);
    }
    const int32_t loaded = setup.Load(setupFile.c_str(), &g_SetupValues, &g_SetupDisplay);
    // Comes before the controller is initialised, so the panel is on screen while that work runs.
    if (first) {
        show_start_panel();
    }
    if (loaded == 1) {
        g_SetupDisplay.SetViewFlag(1);
        // The settings go to the router before Initialise here, so at start-up the network id is
        // still 0. The other branch applies its defaults after Initialise and asks for the id
        // then.
        setup.ApplyToRouter(controller->getRoadNetworkID(), g_SetupValues);
        wm_SetSafeSpeedValue(g_SetupValues.SafeSpeed());
        controller->Initialise(profile);
    } else {
        controller->Initialise(profile);
        wm_ResetSetupDefaults();
        setup.ApplyToRouter(controller->getRoadNetworkID(), g_SetupValues);
        setup.TakeDisplayBlock();
        setup.Save();
    }
    if (first) {
        wm_ApplyBacklight(g_SetupDisplay.Backlight());
        set_gps_mode(wm_Win8GpsMode);
    }
    // The mode decides which address file is opened: 3 and 4 load AddressList.adr, 5 and 7
    // ResAddrList.adr, 6 MunAddList.adr; another mode opens none. The mode must therefore be set
    // before this method runs.
    const int32_t mode = wm_GetSetupMode();
    if (mode == 3 || mode == 4) {
        CAddressSearch* search = userData->GetAddressSearch();
        search->Load(profile + "user/AddressList.adr");
        search->maxRecords = 20;
    } else if (mode == 5 || mode == 7) {
        userData->GetRecentList2()->Open(profile + "user/ResAddrList.adr");
    } else if (mode == 6) {
        userData->GetRecentList1()->Open(profile + "user/MunAddList.adr");
    }
    wm_MarkerListLoad(profile);
    wm_PoiCategoriesLoad(profile);
    GetRouteInfoStore()->Load(profile.c_str());
    if (mode == 3 || mode == 4) {
        CIniFile charts(get_charts_ini_path());
        controller->SetAudioPath(folderValue(charts, "AUDIO", "Path"));
    }
    // A battery device that does not open is only reported; the binding goes on.
    if (sys_Battery_Open() != 0) {
        std::printf("Battery cannot be Initialised\n");
    }
    controller->SetSetupInfo(&setup);
    if (first) {
        MAPDE_SetCallback(map_draw_key_check);
        wm_MapScaleUpdate(0);
        controller->InitMap();
    } else {
        controller->SetMapViewActive();
    }
}

// Sets the language before the panel is created, then shows the panel over the map window. A fatal
// result from a checked step ends the sequence, and the caller gets that result.
uint32_t show_start_panel()
{
    uint32_t result = set_gui_language(wm_Win6GetLanguage());
    if (fatal(result)) {
        return result;
    }
    result = wm_StartPanelCreate();
    if (fatal(result)) {
        return result;
    }
    wm_WindowObject(WINOBJ_SPLASH)->Create();
    if (!g_bMainScreenOpen) {
        result = open_map_window();
        if (fatal(result)) {
            return result;
        }
    }
    result = wm_StartPanelShow();
    if (fatal(result)) {
        return result;
    }
    wm_SplashRefresh();
    if (wm_Win8ClockEntryFlag) {
        result = wm_SetClockFromEntry();
    }
    wm_SetCurrentWindow(WINID_START_NOTICE);
    return result;
}

// Returns the names, in directory order and unsorted, of the subdirectories ending in "Map" or
// "map". A folder that cannot be opened gives an empty list, and an entry whose status cannot be
// read is skipped.
std::vector<std::string> list_map_directories(const std::string& folder)
{
    std::vector<std::string> names;
    const std::string real = host_Path(folder.c_str());
    DIR* dir = opendir(real.c_str());
    if (!dir) {
        console("Unable to open directory");
        return names;
    }
    // Each entry is queried by its full path: the working directory, which
    // the other threads use, is never changed.
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat status{};
        if (stat((real + "/" + name).c_str(), &status) != 0) {
            console("Cannot get status of directory entry");
            continue;
        }
        // Names under three characters are dropped because size() - 3 would wrap around below;
        // this also removes "." and "..".
        if (!S_ISDIR(status.st_mode) || name.size() < 3) {
            continue;
        }
        size_t at = name.rfind("Map");
        if (at == std::string::npos) {
            at = name.rfind("map");
        }
        // The last match must end the name: in "NorthMap" it is at 5 = 8 - 3 and is accepted, in
        // "MapNorth" it is at 0 and is not.
        if (at != std::string::npos && at == name.size() - 3) {
            names.push_back(name);
        }
    }
    if (closedir(dir) != 0) {
        console("Error in Closing Directory");
    }
    return names;
}

int list_available_charts()
{
    // The chart directories are those of the data path, where their map
    // projects are looked for.
    const std::vector<std::string> names = list_map_directories(g_DataPath);
    g_ChartList.clear();
    for (const std::string& name : names) {
        if (!canRead(g_DataPath + name + "/" + kMapProject)) {
            continue;
        }
        // The chart in use goes to the front and the rest keep their order: AMap, BMap with BMap
        // in use gives BMap, AMap.
        if (name == g_CurrentChartName) {
            g_ChartList.insert(g_ChartList.begin(), name);
        } else {
            g_ChartList.push_back(name);
        }
    }
    return static_cast<int>(g_ChartList.size());
}

uint8_t read_chart_data_version(const std::string& chartName)
{
    const std::string path = g_DataPath + "/" + chartName + "/ConfigFiles/Cities.cty";
    FILE* file = std::fopen(host_Path(path.c_str()).c_str(), "rb");
    if (!file) {
        return 0;
    }
    // fgetc returns an int, so a byte of 255 stays distinct from EOF. A missing or empty file
    // gives version 0, which passes the version check.
    const int byte = std::fgetc(file);
    std::fclose(file);
    return byte == EOF ? 0 : static_cast<uint8_t>(byte);
}

uint32_t startup_chart_list_key(int32_t index, int32_t key, int32_t*)
{
    if (key != 28 || index < 0 || index >= static_cast<int32_t>(g_ChartList.size())) {
        return kSuccess;
    }
    const std::string entry = g_ChartList[static_cast<size_t>(index)];
    // Version 3 is accepted; 4 shows the box and leaves the list open.
    if (read_chart_data_version(entry) > kNewestChartVersion) {
        return versionTooNew();
    }
    wm_Win26Close();
    // Must be set before bindOrChooseMode, which may bind at once and reads the name.
    g_CurrentChartName = entry;
    bindOrChooseMode();
    return kSuccess;
}

// Key 28 on another chart switches to it. Key 28 on the chart in use, or 47 or 83 on a valid row,
// closes the list and returns to the settings window. outFlag is cleared when the list closes and
// is otherwise left untouched.
uint32_t select_chart_from_list(int32_t index, int32_t key, uint8_t* outFlag)
{
    if (index < 0 || index >= static_cast<int32_t>(g_ChartList.size())) {
        return kSuccess;
    }
    const std::string entry = g_ChartList[static_cast<size_t>(index)];
    if (entry == g_CurrentChartName || key != 28) {
        if (key == 47 || key == 28 || key == 83) {
            const uint32_t result = wm_Win26Close();
            *outFlag = 0;
            wm_SetCurrentWindow(WINID_OTHER_SETTINGS);
            return result;
        }
        return kSuccess;
    }
    if (read_chart_data_version(entry) > kNewestChartVersion) {
        return versionTooNew();
    }
    // The cursor window lives on this stack frame, so wm_WaitCursorStop has to run before the
    // method returns; a return added in between would break that.
    CWaitCursorWin waitCursor;
    wm_WaitCursorInit(&waitCursor);
    wm_Win26Close();
    wm_GotoMenuClose();
    wm_Win8Close();
    wm_Win3ModeWord = 3;
    wm_Win3Redraw();
    wm_Win8Refresh();
    wm_CityWinClearResults();
    GetRouteInfoStore()->Clear();
    wm_Win3ModeWord = 3;
    wm_Win3Redraw();
    wm_MarkerStoreClearFlag();
    wm_Win3CloseSub();
    if (!fatal(wm_Win8Close())) {
        wm_GotoMenuClose();
    }
    g_CurrentChartName = entry;
    *outFlag = 0;
    // The old chart is released before apply_chart_selection initialises the controller with the
    // new profile.
    GetController()->UnInitializeController();
    wm_SetCurrentWindow(WINID_START_NOTICE);
    GetUserDataManager()->GetSetupInfo()->SetDirty();
    apply_chart_selection(0);
    wm_WaitCursorStop();
    return kSuccess;
}

void reload_current_chart()
{
    wm_Win34Hide();
    wm_Win45Hide();
    // The chosen mode must be stored before the binding, which selects the address files and the
    // audio path by it.
    wm_SetSetupMode(wm_Win45ChosenMode);
    apply_chart_selection(1);
    g_bModeChoice = 0;
}
