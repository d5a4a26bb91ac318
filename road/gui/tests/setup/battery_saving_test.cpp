// Windows 37 and 38 on the real toolkit with the real setup record and the
// sandbox's power manager: the items open as stored, switching one on
// always opens the delay entry, the entry shows and reads back hours and
// minutes, Exit keeps and the page keys discard an edit, and leaving window
// 37 sends the request only when a delay and a flag are set.
#include "road/core/app/road_startup.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/setup/BatterySaving.h"
#include "road/gui/setup/OperatingMode.h"
#include "road/gui/setup/SetupPages.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/setup/setup_calls.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "tools/sandbox/sandbox.h"
#include "ui/tests/reference_compare.h"

#include <cstring>
#include <filesystem>

namespace {

// Sandbox paths go through Path() for direct file calls. SetUp loads the setup record from here,
// and SavedMinutes reads the same file back after a save.
constexpr const char* kSetupFile = "/mnt/NAND/rvx/saving.set";
// None of the expected request words is 9, so five nines still in place prove that no request was
// written.
const std::vector<int32_t> kUntouched{9, 9, 9, 9, 9};

// Each test starts from a fresh setup record, hidden windows 37 and 38 and untouched power words.
// The tests set window 8's fields directly, drive the windows by key codes and then look at those
// fields, the current window, the saved file or the power words.
class BatterySaving : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);  // the legend's keys
        g_SetupDisplay = SetupDisplay{};
        *wm_Win8Get() = COtherSettingsWin();
        std::filesystem::create_directories(Path("/mnt/NAND/rvx"));
        CSetupInfo* setup = GetUserDataManager()->GetSetupInfo();
        *setup = CSetupInfo();
        setup->Load(Path(kSetupFile).c_str(), &g_SetupValues, &g_SetupDisplay);
        ASSERT_EQ(wm_Win37Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win38Create(), KTX_SUCCESS);
        SetPowerWords(kUntouched);
        ResetSetup();
    }
    void TearDown() override
    {
        // Tests may end with the delay entry still open over window 37, so both are checked and
        // the entry is hidden first.
        for (CWin* window : {wm_Win38Get(), wm_Win37Get()}) {
            if (window->IsShown()) {
                window->Hide();
            }
        }
        *wm_Win8Get() = COtherSettingsWin();
        g_SetupDisplay = SetupDisplay{};
        PanelTest::TearDown();
    }
    // Fills window 8's switches and minutes, the values windows 37 and 38 show and change; nothing
    // is saved here.
    static void Settings(uint8_t lcd, int32_t lcdMinutes, uint8_t backlight, int32_t backlightMinutes)
    {
        COtherSettingsWin& other = *wm_Win8Get();
        other.lcdSwitch = lcd;
        other.lcdTimeout = lcdMinutes;
        other.backlightSwitch = backlight;
        other.backlightTimeout = backlightMinutes;
    }
    static void Open()
    {
        // Window 8 has to be current before window 37 opens, as the tests expect to be back there
        // after leaving.
        wm_SetCurrentWindow(WINID_OTHER_SETTINGS);
        ASSERT_EQ(wm_Win37Open(), KTX_SUCCESS);
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_BATTERY_SAVING);
    }
    static void Press(int32_t key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            // The current window is asked anew for each press, since a key can open or close the
            // delay entry and the next one must then go to the other window.
            const int32_t window = wm_GetCurrentWindow();
            ASSERT_EQ(window == WINID_SAVING_DELAY ? wm_Win38ProcessKey(key) : wm_Win37ProcessKey(key), KTX_SUCCESS)
                << key;
        }
    }
    static std::string FieldText() { return wm_Win38Text(); }
    // The minutes of the setup file's window-8 block at offset 8 (back
    // light) or 12 (LCD).
    int32_t SavedMinutes(int32_t item) const
    {
        const std::string image = Read(kSetupFile);
        int32_t minutes = -1;
        // A file that is missing or of another size gives -1, which matches no expected delay.
        if (image.size() == setupfile::SIZE) {
            std::memcpy(&minutes,
                        image.data() + setupfile::OTHER_SETTINGS + (item == BATTERY_SAVING_LCD ? 12 : 8),
                        sizeof minutes);
        }
        return minutes;
    }
};

TEST_F(BatterySaving, OpensAsStoredAndSwitchingOnAlwaysOpensTheDelay)
{
    g_SetupDisplay.SetHelpBars(1);
    Settings(0, 75, 1, 30);
    Open();
    scr_CompareWithReference(Cut(30, 115, 180, 105), std::string(K5_TEST_SOURCE_DIR) + "/reference/battery_saving.png",
                             "battery_saving");
    // The LCD on: the delay entry with its 75 minutes as 1:15.
    Press(77);
    EXPECT_EQ(wm_Win8Get()->lcdSwitch, 1);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_SAVING_DELAY);
    EXPECT_TRUE(wm_Win38Get()->IsShown());
    EXPECT_EQ(wm_Win38Item(), BATTERY_SAVING_LCD);
    // Position 3 is where the entry opens, with no digit chosen yet.
    EXPECT_EQ(wm_Win38Position(), 3);
    EXPECT_EQ(FieldText(), "01'15\"");
    scr_CompareWithReference(Cut(50, 50, 180, 105), std::string(K5_TEST_SOURCE_DIR) + "/reference/saving_delay.png",
                             "saving_delay");
    // Leaving without an edit still saves: the 75 minutes must be in window 8's field and in the
    // file.
    Press(28);
    EXPECT_FALSE(wm_Win38Get()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_BATTERY_SAVING);
    EXPECT_EQ(wm_Win8Get()->lcdTimeout, 75);
    EXPECT_TRUE(Recorded().Called("SetSetupInfo"));
    EXPECT_EQ(SavedMinutes(BATTERY_SAVING_LCD), 75);

    // The back light off: no delay entry.
    Press(80);
    // The same key switches the back light off and, pressed again below, on.
    Press(75);
    EXPECT_EQ(wm_Win8Get()->backlightSwitch, 0);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_BATTERY_SAVING);
    EXPECT_FALSE(wm_Win38Get()->IsShown());
    // On again: the entry opens although its minutes are set.
    Press(75);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_SAVING_DELAY);
    EXPECT_EQ(wm_Win38Item(), BATTERY_SAVING_BACKLIGHT);
    EXPECT_EQ(FieldText(), "00'30\"");
}

TEST_F(BatterySaving, TheDelayFieldShowsAndReadsHoursAndMinutes)
{
    struct Case {
        int32_t minutes;
        // The value holds the shown digits as hours * 100 + minutes: 75 minutes are 1 h 15, so
        // 115, and 600 give 1000. Exactly 60 stays 60 and shows as 00'60", not as one hour.
        int32_t value;
        const char* text;
    } cases[] = {
        {0, 0, "00'00\""}, {45, 45, "00'45\""}, {60, 60, "00'60\""}, {75, 115, "01'15\""}, {90, 130, "01'30\""},
        {600, 1000, "10'00\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wm_Win38FieldValue(c.minutes), c.value) << c.minutes;
        ASSERT_EQ(wm_Win38Open(BATTERY_SAVING_LCD, c.minutes), KTX_SUCCESS);
        EXPECT_EQ(FieldText(), c.text) << c.minutes;
        // Reading back is hours * 60 + minutes, so 01'15" gives 75 and 00'60" gives 60 again.
        EXPECT_EQ(wm_Win38TextMinutes(c.text), c.minutes) << c.text;
        ASSERT_EQ(wm_Win38Close(0), KTX_SUCCESS);
    }
    // A colon separates as well as the quote mark does, while a text without a minutes part counts
    // as 0, not as one hour.
    EXPECT_EQ(wm_Win38TextMinutes("01:15"), 75);
    EXPECT_EQ(wm_Win38TextMinutes("01"), 0);
}

TEST_F(BatterySaving, ExitKeepsAnEditAndThePageKeysDiscardIt)
{
    struct Case {
        int32_t leave;
        int32_t stored;
    } cases[] = {{28, 76}, {47, 76}, {71, 75}, {74, 75}, {78, 75}, {83, 75}};
    for (const Case& c : cases) {
        // The stored delay is set back to 75 each round, because the keys that keep the edit leave
        // 76 behind.
        Settings(1, 75, 1, 30);
        wm_SetCurrentWindow(WINID_BATTERY_SAVING);
        ASSERT_EQ(wm_Win38Open(BATTERY_SAVING_LCD, 75), KTX_SUCCESS);
        // UP and DOWN act only on the two digits reached by LEFT.
        Press(72);
        EXPECT_EQ(FieldText(), "01'15\"") << c.leave;
        // LEFT goes from position 3 to 0, the last minutes digit, so the next UP turns 15 into 16.
        Press(75);
        EXPECT_EQ(wm_Win38Position(), 0);
        Press(72);
        EXPECT_EQ(FieldText(), "01'16\"") << c.leave;
        Press(c.leave);
        EXPECT_EQ(wm_Win8Get()->lcdTimeout, c.stored) << c.leave;
        // The position returns to 3 however the entry is left, ready for the next opening.
        EXPECT_EQ(wm_Win38Position(), 3) << c.leave;
        EXPECT_FALSE(wm_Win38Get()->IsShown()) << c.leave;
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_BATTERY_SAVING) << c.leave;
    }
    // RIGHT from the start position goes to 2, LEFT wraps past 3 to 0.
    ASSERT_EQ(wm_Win38Open(BATTERY_SAVING_LCD, 75), KTX_SUCCESS);
    Press(77);
    EXPECT_EQ(wm_Win38Position(), 2);
    Press(75, 2);
    EXPECT_EQ(wm_Win38Position(), 0);
}

TEST_F(BatterySaving, LeavingSendsTheRequestOnlyWithADelayAndAFlag)
{
    struct Case {
        const char* name;
        uint8_t lcd;
        int32_t lcdMinutes;
        uint8_t backlight;
        int32_t backlightMinutes;
        // Words 2 and 4 carry the back light's and the LCD's minutes, even for an item switched
        // off: "LCD only" still sends 30. Word 1 is 1 when only the LCD is on and word 3 when only
        // the back light is; with both on, both words are 0.
        std::vector<int32_t> words;
    } cases[] = {
        {"both off", 0, 40, 0, 30, kUntouched},
        {"both delays 0", 1, 0, 1, 0, kUntouched},
        {"LCD only", 1, 40, 0, 30, {0, 1, 30, 0, 40}},
        {"back light only", 0, 0, 1, 15, {0, 0, 15, 1, 0}},
        {"both", 1, 120, 1, 5, {0, 0, 5, 0, 120}},
    };
    for (const Case& c : cases) {
        for (int32_t key : {28, 83}) {
            // The nines are put back before each key, or the words sent by the round before could
            // pass for this one's.
            SetPowerWords(kUntouched);
            Settings(c.lcd, c.lcdMinutes, c.backlight, c.backlightMinutes);
            Open();
            Press(key);
            EXPECT_EQ(PowerWords(), c.words) << c.name << " key " << key;
            EXPECT_FALSE(wm_Win37Get()->IsShown()) << c.name;
            EXPECT_EQ(wm_GetCurrentWindow(), WINID_OTHER_SETTINGS) << c.name;
        }
    }
}

TEST_F(BatterySaving, WithoutThePowerManagerTheWindowHidesButStaysCurrent)
{
    // Both items have a flag and a delay, so leaving must try to send the request.
    Settings(1, 40, 1, 30);
    Open();
    sandbox_RemoveIpc(root_);
    // The key handler is called directly because Press insists on KTX_SUCCESS. The IPC is removed
    // only after opening, so the failure belongs to leaving.
    EXPECT_EQ(wm_Win37ProcessKey(28), PWRMGT_NOT_REACHED);
    EXPECT_FALSE(wm_Win37Get()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_BATTERY_SAVING);
}

} // namespace
