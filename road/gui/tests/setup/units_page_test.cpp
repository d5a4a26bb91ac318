// Window 6 on the real toolkit with the real setup record: the three
// two-way rows and what each change reaches, the language wrapping En ↔ No
// with its selector group, the voice folder found or missing, leaving
// through Enter or Exit, and a units block taken while the page is shown.
#include "road/core/app/road_startup.h"
#include "road/core/gps_state.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/setup/LocalTime.h"
#include "road/gui/setup/SetupPages.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/setup/setup_calls.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/SetupValues.h"
#include "ui/tests/reference_compare.h"

#include <cstring>
#include <filesystem>
#include <vector>

namespace {

constexpr const char* kSetupFile = "/mnt/NAND/rvx/units.set";
constexpr const char* kCharts = "/mnt/NAND/rvx/charts.ini";

// The seconds the clock was set to, instead of the host's clock.
std::vector<int64_t> clockSets;
int recordClock(int64_t seconds)
{
    clockSets.push_back(seconds);
    return 0;
}

class UnitsPage : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);  // the arrow beside the selector
        // The other nine languages after English, as the program installs them.
        for (int language = 1; language < RVX_LANGUAGES; ++language) {
            WinStringTable table{rvx_LanguageTables[language], 405};
            ASSERT_EQ(WN_AddLangTable(&table), KTX_SUCCESS);
        }
        g_SetupDisplay = SetupDisplay{};
        *wm_Win6Get() = CUnitsWin();
        for (int page = 0; page < 7; ++page) {
            *wm_SetupSubPage(page) = CWin{};
        }
        std::filesystem::create_directories(Path("/mnt/NAND/rvx"));
        std::filesystem::create_directories(Path("/mnt/SD/audio/En"));
        std::filesystem::create_directories(Path("/mnt/SD/audio/No"));
        ASSERT_TRUE(Write(kCharts, "[AUDIO]\nPath=/mnt/SD/audio\n"));
        CSetupInfo* setup = GetUserDataManager()->GetSetupInfo();
        *setup = CSetupInfo();
        setup->Load(Path(kSetupFile).c_str(), &g_SetupValues, &g_SetupDisplay);
        ASSERT_EQ(wm_Win3Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win6Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win38Create(), KTX_SUCCESS);  // its key legend
        ResetSetup();
        Recorded().chartsIni = kCharts;
        clockSets.clear();
        wm_SetClockSetter(recordClock);
        GPSSATELLITE satellites{};
        std::memcpy(satellites.utcTime, "120000", 6);
        std::memcpy(satellites.date, "010125", 6);
        set_gps_satellites(&satellites);
        wm_SetClockSetFlag(0);
    }
    void TearDown() override
    {
        wm_SetClockSetter(nullptr);
        for (CWin* page : {static_cast<CWin*>(wm_Win6Get()), static_cast<CWin*>(wm_Win3Get())}) {
            if (page->IsShown()) {
                page->Hide();
            }
        }
        *wm_Win6Get() = CUnitsWin();
        wm_LanguageAnnounce();
        g_SetupDisplay = SetupDisplay{};
        PanelTest::TearDown();
    }
    static void Open()
    {
        ASSERT_EQ(wm_Win6Open(), KTX_SUCCESS);
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_UNITS_LANGUAGE);
    }
    static void Press(int32_t key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            ASSERT_EQ(wm_Win6ProcessKey(key), KTX_SUCCESS) << key;
        }
    }
    static void Reset()
    {
        const std::string charts = Recorded().chartsIni;
        ResetSetup();
        Recorded().chartsIni = charts;
    }
};

TEST_F(UnitsPage, EsToDkShowsTheSecondGroupAndTheLegendFollowsTheHelpBars)
{
    g_SetupDisplay.SetHelpBars(1);
    wm_Win6Get()->language = 4;
    Open();
    EXPECT_TRUE(Recorded().Called("wm_SetupKeyBarShowHide 0 0 151"));
    Press(72);
    EXPECT_EQ(wm_Win6Get()->row, 3);
    Press(77);
    EXPECT_EQ(wm_Win6Get()->language, 5);
    scr_CompareWithReference(Cut(0, 186, 240, 104), std::string(K5_TEST_SOURCE_DIR) + "/reference/units_page.png",
                             "units_page");
    Reset();
    Press(47);
    EXPECT_FALSE(wm_Win6Get()->IsShown());
    EXPECT_TRUE(wm_Win3Get()->IsShown());
    EXPECT_TRUE(Recorded().Called("wm_SetupKeyBarShowHide 1 0 151"));
    EXPECT_EQ(wm_Win6Get()->row, 0);
    // The saved units block holds the new language.
    const std::string image = Read(kSetupFile);
    ASSERT_EQ(image.size(), setupfile::SIZE);
    int32_t language = 0;
    std::memcpy(&language, image.data() + setupfile::UNITS + 16, sizeof language);
    EXPECT_EQ(language, 5);
}

TEST_F(UnitsPage, TheLanguageWrapsAndTheVoiceFolderIsChecked)
{
    struct Case {
        int32_t from;
        int32_t key;
        int32_t to;
        bool voice;  // the folder of the new language exists
    } cases[] = {
        {0, 75, 9, true},   // En → No
        {9, 77, 0, true},   // No → En
        {0, 77, 1, false},  // En → It: no "It" folder
        {3, 75, 2, false},
    };
    for (const Case& c : cases) {
        wm_Win6Get()->language = c.from;
        Open();
        Press(72);
        Reset();
        Press(c.key);
        EXPECT_EQ(wm_Win6Get()->language, c.to) << c.from;
        EXPECT_EQ(wm_Win6Get()->voiceFound, c.voice ? 1 : 0) << c.from;
        EXPECT_EQ(Recorded().Called("SetAudioPath /mnt/SD/audio/"), c.voice) << c.from;
        EXPECT_EQ(Recorded().Called("wm_MsgBoxShowRequest 28 57 width 170 auto 1"), !c.voice) << c.from;
        EXPECT_TRUE(Recorded().Called("wm_GotoMenuDraw")) << c.from;
        EXPECT_TRUE(Recorded().Called("SetSetupInfo")) << c.from;
        wm_Win6Close();
    }

    // A folder already ending in '/' gets no second one.
    ASSERT_TRUE(Write(kCharts, "[AUDIO]\nPath=/mnt/SD/audio/\n"));
    wm_Win6Get()->language = 0;
    Reset();
    wm_LanguageApply();
    EXPECT_TRUE(Recorded().Called("SetAudioPath /mnt/SD/audio/"));
}

TEST_F(UnitsPage, EachTwoWayRowFlipsItsValueAndTellsItsNeighbours)
{
    struct Case {
        const char* name;
        int32_t row;
        bool helpBars, cursorView;
        const char* call;  // what the change reaches besides the controller, or null
        bool called;
        bool legend;  // window 38's key legend beside the local time window
    } cases[] = {
        {"GMT to local", 0, true, false, nullptr, false, true},
        {"local time's legend", 0, true, false, nullptr, false, true},
        {"no legend without help bars", 0, false, false, nullptr, false, false},
        {"miles with the cursor", 1, false, true, "wm_MapScaleDraw 25000 1", true, false},
        {"miles without the cursor", 1, false, false, "wm_MapScaleDraw 25000 1", false, false},
        {"magnetic", 2, false, false, nullptr, false, false},
    };
    for (const Case& c : cases) {
        *wm_Win6Get() = CUnitsWin();
        g_SetupDisplay.SetHelpBars(c.helpBars ? 1 : 0);
        Open();
        Press(80, c.row);
        Reset();
        Recorded().cursorView = c.cursorView;
        Press(77);
        const CUnitsWin& units = *wm_Win6Get();
        const int32_t values[3] = {units.timeSetting, units.distanceUnit, units.bearing};
        const int32_t initial[3] = {1, 0, 0};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(values[i], i == c.row ? 1 - initial[i] : initial[i]) << c.name << " " << i;
        }
        EXPECT_TRUE(Recorded().Called("SetSetupInfo")) << c.name;
        if (c.call != nullptr) {
            EXPECT_EQ(Recorded().Called(c.call), c.called) << c.name;
        }
        // GMT to local opens the local time window over the page.
        EXPECT_EQ(wm_LocalTimeGet()->IsShown(), c.row == 0) << c.name;
        EXPECT_EQ(wm_Win38LegendIsShown(), c.legend) << c.name;
        if (wm_LocalTimeGet()->IsShown()) {
            wm_LocalTimeClose();
        }
        wm_KeyHelpBarShowHide(1, 30, 85);
        // Back: local to GMT sets the clock from the GPS.
        Reset();
        clockSets.clear();
        Press(75);
        EXPECT_EQ(values[c.row] == 1 ? 0 : 1, c.row == 0 ? units.timeSetting : c.row == 1 ? units.distanceUnit
                                                                                          : units.bearing)
            << c.name;
        EXPECT_EQ(clockSets.size(), c.row == 0 ? 1u : 0u) << c.name;
        wm_Win6Close();
    }
}

TEST_F(UnitsPage, ATakenUnitsBlockRedrawsTheShownPage)
{
    // The page as a fresh opening draws it with the values ...
    CUnitsWin& units = *wm_Win6Get();
    units.timeSetting = 0;
    units.distanceUnit = 1;
    units.bearing = 1;
    units.language = 7;
    Open();
    const Rgb565Image opened = Cut(0, 186, 240, 104);
    wm_Win6Close();

    // ... and as taking a block with them redraws it.
    *wm_Win6Get() = CUnitsWin();
    Open();
    uint8_t block[UNITS_BLOCK_SIZE] = {};
    block[8] = 1;
    block[12] = 1;
    block[16] = 7;
    wm_UnitsApplySetup(block);
    EXPECT_EQ(wm_Win6Get()->language, 7);
    const Rgb565Image applied = Cut(0, 186, 240, 104);
    EXPECT_TRUE(applied.pixels == opened.pixels);
}

} // namespace
