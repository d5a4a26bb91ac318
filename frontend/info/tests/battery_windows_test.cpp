// The battery icon, the battery-saving window with its wait time, what the
// power manager is told, and the key-lock notice.
#include "frontend/info/tests/setup_fixture.h"

#include "frontend/core/fe_battery.h"
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_shutdown.h"
#include "frontend/info/fe_mainmenu.h"

#include "chart/popup/obj_info.h"
#include "platform/host.h"
#include "ui/win_textfield.h"

#include <sys/shm.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using Words = std::array<int32_t, 6>;

// The tests drive the windows through their keys or their functions and then look at the result in
// three places: the settings, the frame buffer, and the shared memory record that the power
// manager reads.
class BatteryWindows : public SetupTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetupTest::SetUp());
        // No case expects -5 to be written, so a word that still holds it was left alone.
        Store(Words{-5, -5, -5, -5, -5, -5});
    }

    // The power manager's record in the sandbox's segment (key 1).
    static int Segment() { return shmget(host_IpcKey(1), 0, 0); }
    // The copy takes sizeof(PwrmgtRecord) bytes out of the array, so Words must never be smaller
    // than the record.
    static void Store(const Words& words)
    {
        void* memory = shmat(Segment(), nullptr, 0);
        // shmat reports a failure with the address -1 and not with a null pointer, so a test for
        // null would let it pass.
        ASSERT_NE(memory, reinterpret_cast<void*>(-1));
        std::memcpy(memory, words.data(), sizeof(PwrmgtRecord));
        shmdt(memory);
    }
    // A function that returns a value cannot use ASSERT, so a failed attach is noted with EXPECT
    // and the copy is skipped by hand. The caller then gets six times -5.
    static Words Record()
    {
        Words words{-5, -5, -5, -5, -5, -5};
        void* memory = shmat(Segment(), nullptr, SHM_RDONLY);
        EXPECT_NE(memory, reinterpret_cast<void*>(-1));
        if (memory != reinterpret_cast<void*>(-1)) {
            std::memcpy(words.data(), memory, sizeof(PwrmgtRecord));
            shmdt(memory);
        }
        return words;
    }

    static std::string WaitText()
    {
        return static_cast<const TextFieldControl*>(Wait_WD.widgetArrays[win_PositionOf(WK_TEXT_FIELD)][0].control)
            ->text;
    }
    // Hands the direction straight to the window's handler without a key press: 1 is up, 2 is
    // down, and 3 is a sideways move of the cursor.
    void WaitKey(int32_t direction)
    {
        db->optEvent.direction = direction;
        ASSERT_EQ(wait_MoveOptEvent(db), KTX_SUCCESS) << direction;
    }

    // Pixels of the bars' colours inside the icon's body on the screen.
    int32_t BarPixels()
    {
        // Window positions count from the bottom of the 240 x 320 screen while the image's rows
        // count from the top, so y = 299 is read from row 319 - 299 = 20. The area is 19 pixels
        // wide and 6 high, room for five bars of 3 x 6 pixels with single columns between them.
        const Rgb565Image screen = FrameBuffer();
        int32_t count = 0;
        for (int32_t y = 297 + 2; y < 297 + 8; ++y) {
            for (int32_t x = 2 + 2; x < 2 + 21; ++x) {
                const uint16_t p = screen.pixels[static_cast<size_t>((319 - y) * 240 + x)];
                count += p == 0x0F45 || p == 0xFFE0 || p == 0xE041 ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(BatteryWindows, ThePowerManagerIsToldEachPairOfChoices)
{
    // A choice of 2 is on and 1 is off. In the record the sense is reversed: an item with saving
    // on gives 0, one without gives 1, and its time is still sent. Fractions are dropped, so 120.9
    // becomes 120. The off request writes only the first word, and the sixth is not written in
    // either case.
    const struct {
        int32_t saving;
        int32_t screen;
        int32_t backlights;
        double screenWait;
        double backlightWait;
        Words record;
    } cases[] = {
        // Saving on: (backlight wait, backlights on, screen wait, screen on),
        // stored as (command 0, backlights off, first time, screen off,
        // second time).
        {2, 2, 2, 120.9, 45.5, {PWRMGT_SAVING_ON, 0, 45, 0, 120, -5}},
        {2, 2, 1, 120.0, 45.0, {PWRMGT_SAVING_ON, 1, 45, 0, 120, -5}},
        {2, 1, 2, 120.0, 45.0, {PWRMGT_SAVING_ON, 0, 45, 1, 120, -5}},
        // Both items off, or saving off: the off request.
        {2, 1, 1, 120.0, 45.0, {PWRMGT_SAVING_OFF, -5, -5, -5, -5, -5}},
        {1, 2, 2, 120.0, 45.0, {PWRMGT_SAVING_OFF, -5, -5, -5, -5, -5}},
        // Times a damaged page holds become whole seconds a record takes.
        {2, 2, 2, -3.0, std::nan(""), {PWRMGT_SAVING_ON, 0, 0, 0, 0, -5}},
        {2, 2, 2, 1e12, 30.0, {PWRMGT_SAVING_ON, 0, 30, 0, std::numeric_limits<int32_t>::max(), -5}},
    };
    for (const auto& c : cases) {
        // Filled again for each case; otherwise the words that an off request leaves alone would
        // show the times of the case before.
        Store(Words{-5, -5, -5, -5, -5, -5});
        pc_SetInt(db->settings, PC_BATTERY_SAVING, c.saving);
        pc_SetInt(db->settings, PC_BATTERY_OPTION1, c.screen);
        pc_SetInt(db->settings, PC_BATTERY_OPTION2, c.backlights);
        // The numbering is crossed: the screen has option 1 but time 2, the backlights option 2
        // but time 1. Swapping the times would send each item the other one's wait.
        pc_SetDouble(db->settings, PC_BATTERY_TIME2, c.screenWait);
        pc_SetDouble(db->settings, PC_BATTERY_TIME1, c.backlightWait);
        ASSERT_EQ(wi_BatSvParameters(db), KTX_SUCCESS);
        EXPECT_EQ(Record(), c.record) << c.saving << c.screen << c.backlights << " " << c.screenWait;
    }
}

TEST_F(BatteryWindows, TurningAnItemOnAsksItsWaitTimeAndLeavingTellsThePowerManager)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage(FE_SETUP_ROW_OTHER, FE_DIALOG_SETUP_OTHER));
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_BATTERY_SAVING);
    EXPECT_TRUE(Shown(Battery_Saving_HelpWD));
    EXPECT_EQ(Row(&Battery_Saving_WD), 0) << "\"Screen\"";
    EXPECT_EQ(Choice(&Battery_Saving_WD, 0), fe_setup::kChoiceOff) << "screen saving off at first boot";
    EXPECT_EQ(Choice(&Battery_Saving_WD, 1), fe_setup::kChoiceOn);
    // On: the wait window on its old time (60 s), then 02:30.
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_WAIT_TIME);
    EXPECT_EQ(Setting(PC_BATTERY_OPTION1), PCONST_ON);
    EXPECT_TRUE(Shown(Wait_WD));
    EXPECT_TRUE(Shown(Wait_HelpWD));
    EXPECT_EQ(WaitText(), "01'00\"");
    ASSERT_NO_FATAL_FAILURE(PictureOf("battery_saving_wait",
                                      {&Battery_Saving_WD, &Battery_Saving_HelpWD, &Wait_WD, &Wait_HelpWD}));
    // The first right key goes to the minutes' second digit, where one up turns 01 into 02. The
    // next right key passes over the minute mark to the tens of seconds, where three ups make 30.
    for (uint8_t key : {kRightKey, kUpKey, kRightKey, kUpKey, kUpKey, kUpKey}) {
        ASSERT_NO_FATAL_FAILURE(Press(key));
    }
    EXPECT_EQ(WaitText(), "02'30\"");
    // The page key closes the wait window and stores the time in seconds, 2 * 60 + 30 = 150, under
    // the item that opened it.
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_BATTERY_SAVING);
    EXPECT_FALSE(Shown(Wait_WD));
    EXPECT_EQ(pc_GetDouble(db->settings, PC_BATTERY_TIME2), 150.0) << "the screen's wait time";
    EXPECT_EQ(pc_GetDouble(db->settings, PC_BATTERY_TIME1), 30.0) << "the backlights' unchanged";
    // A side key while the up key is still held is a slip.
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    // Only the state of the up key is set, so the left key that follows arrives while two keys are
    // down and must not change the choice. It has to be released again before the same key can
    // take effect.
    db->keyInfo.keys[FE_KEY_UP].state = FE_KEY_PRESSED;
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    EXPECT_EQ(Setting(PC_BATTERY_OPTION2), PCONST_ON);
    db->keyInfo.keys[FE_KEY_UP].state = FE_KEY_RELEASED;
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    EXPECT_EQ(Setting(PC_BATTERY_OPTION2), PCONST_OFF);
    EXPECT_EQ(Choice(&Battery_Saving_WD, 1), fe_setup::kChoiceOff);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_BATTERY_SAVING) << "off asks no time";
    // Leaving: back to the others page, the record sent.
    ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_OTHER);
    EXPECT_FALSE(Shown(Battery_Saving_WD));
    EXPECT_EQ(Record(), (Words{PWRMGT_SAVING_ON, 1, 30, 0, 150, -5}));
}

TEST_F(BatteryWindows, TheWaitTimesStepsAsItsKeysAreGiven)
{
    // Cursor 0 and 1 are the digits of the minutes, 3 and 4 those of the seconds, with the mark
    // between them at 2. A digit wraps round without carrying. In these cases a step that ends
    // below one minute is repeated once: 50 goes over 51 to 52, and 540 over 00'00" to 01'00",
    // while 150 stops at 151.
    const struct {
        int32_t seconds;   // opened on
        int32_t cursor;
        int32_t direction;
        const char* after;
    } cases[] = {
        {50, 3, 1, "00'10\""},   // up twice from 50 seconds
        {50, 4, 1, "00'52\""},
        {9, 4, 1, "00'01\""},
        {540, 1, 1, "01'00\""},
        {3540, 0, 1, "59'00\""},  // an hour or more steps down once
        {150, 4, 1, "02'31\""},  // once
        {10, 3, 2, "00'50\""},   // down twice from 10 seconds
        {1, 4, 2, "00'09\""},
        {600, 0, 2, "50'00\""},  // then down while an hour or more
        {60, 1, 2, "09'00\""},
        {150, 1, 2, "01'30\""},  // once
        {4800, 3, 2, "80'10\""}, // the seconds never bring 80 minutes under an hour: bounded
        {150, 3, 3, "02'30\""},  // left and right move the cursor
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        ASSERT_EQ(wait_WinOpen(db, c.seconds), KTX_SUCCESS);
        // The case's cursor is set explicitly, because the step acts on the digit under it.
        ASSERT_EQ(WN_TFSetElem(&Wait_WD, 0, c.cursor, &scrfull), KTX_SUCCESS);
        ASSERT_NO_FATAL_FAILURE(WaitKey(c.direction));
        EXPECT_EQ(WaitText(), c.after);
        ASSERT_EQ(wait_WinClose(db), KTX_SUCCESS);
    }
    // Below a minute the seconds alone; a time a damaged page holds is kept
    // within the field.
    for (const auto& [seconds, text] : {std::pair{45.9, "00'45\""}, std::pair{-7.0, "00'00\""},
                                       std::pair{1e9, "99'59\""}}) {
        // 45.9 loses its fraction, a negative time shows as zero, and 1e9 is held at 99'59", the
        // 5999 seconds that two digits each for minutes and seconds can show.
        ASSERT_EQ(wait_WinOpen(db, seconds), KTX_SUCCESS);
        EXPECT_EQ(WaitText(), text) << seconds;
        ASSERT_EQ(wait_WinClose(db), KTX_SUCCESS);
    }
}

TEST_F(BatteryWindows, TheIconShowsTheLevelUnlessTheCornerIsCovered)
{
    // Each case changes one condition against the first, which draws the icon, so a hidden icon
    // points to a single cause. Numbers such as 55 and 56 or 86 and 87 lie on either side of a
    // change and pin down where it falls.
    const struct {
        int32_t textBox;
        int32_t loadChart;
        int32_t window;
        int32_t dialog;
        bool drawn;
    } cases[] = {
        {TBOX_NONE, 0, 1, 1, true},     {TBOX_OBJECT_INFO, 0, 1, 1, false}, {TBOX_NONE, 1, 1, 1, false},
        {TBOX_NONE, 0, 16, 1, false},   {TBOX_NONE, 0, 13, 1, false},       {TBOX_NONE, 0, 15, 1, true},
        {TBOX_NONE, 0, 1, 3, false},    {TBOX_NONE, 0, 1, 15, false},       {TBOX_NONE, 0, 1, 22, true},
        {TBOX_NONE, 0, 1, 51, true},    {TBOX_NONE, 0, 1, 55, true},        {TBOX_NONE, 0, 1, 56, false},
        {TBOX_NONE, 0, 1, 86, false},   {TBOX_NONE, 0, 1, 87, true},        {TBOX_NONE, 0, 1, 107, false},
    };
    for (const auto& c : cases) {
        // Closed before each case, because an icon left open by the one before would still count
        // as shown.
        ASSERT_EQ(Battery_Icons_WinClose(db), KTX_SUCCESS);
        WhichTBox = c.textBox;
        // The word named after the battery icon carries the load-chart state: 1 means that its
        // list is open, and the icon keeps away.
        pc_SetInt(db->settings, PC_BATTERY_ICON_WORD, c.loadChart);
        db->currentWindowId = c.window;
        db->optEvent.dialogId = c.dialog;
        ASSERT_EQ(Battery_Icons_Refresh(db, 4), KTX_SUCCESS);
        EXPECT_EQ(Shown(Battery_Icons_WD), c.drawn) << c.textBox << " " << c.loadChart << " " << c.window << " "
                                                    << c.dialog;
        EXPECT_EQ(db->batteryIconShown, c.drawn ? 1 : 0);
    }
    WhichTBox = TBOX_NONE;
    // All conditions are put back to those under which the icon is drawn, so that only its number
    // can keep it away below. The valid numbers run from 0 to 5; -1 and 6 are the nearest outside.
    pc_SetInt(db->settings, PC_BATTERY_ICON_WORD, 0);
    db->currentWindowId = FE_PLAN_GENERIC;
    db->optEvent.dialogId = FE_DIALOG_NONE;
    // A number outside the six icons draws nothing.
    ASSERT_EQ(Battery_Icons_WinClose(db), KTX_SUCCESS);
    for (int32_t icon : {-1, 6, 36}) {
        ASSERT_EQ(Battery_Icons_Refresh(db, icon), KTX_SUCCESS);
        EXPECT_FALSE(Shown(Battery_Icons_WD)) << icon;
    }
}

// The main menu's upper row lies under the icon's corner: while the menu is
// shown no dialog its lists open (the goto or delete confirmation, the
// range, the latitude and longitude, the nearest places' icons) draws the
// icon over it, whether the icon window was open before or not.
TEST_F(BatteryWindows, TheIconStaysUnderTheMainMenu)
{
    db->optEvent.dialogId = FE_DIALOG_NONE;
    ASSERT_EQ(Battery_Icons_Refresh(db, 4), KTX_SUCCESS);
    ASSERT_TRUE(Shown(Battery_Icons_WD));
    db->optEvent.dialogId = FE_DIALOG_GOTO_MENU;
    ASSERT_EQ(fe_OpenMainMenuWin(db), KTX_SUCCESS);
    // Copies the ten rows and 32 columns of the icon's corner. Window heights 297 to 306 count
    // from the bottom and become image rows 13 to 22.
    const auto corner = [this] {
        const Rgb565Image screen = FrameBuffer();
        std::vector<uint16_t> pixels;
        for (int32_t y = 320 - 307; y < 320 - 297; ++y) {
            const auto row = screen.pixels.begin() + y * screen.width;
            pixels.insert(pixels.end(), row + 2, row + 34);
        }
        return pixels;
    };
    // Taken with the menu already open, this is the picture that every later refresh must leave
    // unchanged.
    const std::vector<uint16_t> menu = corner();
    // Each dialog is tried twice: first a refresh on the icon window as the previous round left
    // it, then one after closing it. The second must not open the window, and neither may touch
    // the menu's pixels. In the first round the icon window is still open beneath the menu.
    for (const int32_t dialog : {105, 115, 8, 9, 100}) {
        db->optEvent.dialogId = dialog;
        ASSERT_EQ(Battery_Icons_Refresh(db, 2), KTX_SUCCESS);
        EXPECT_TRUE(corner() == menu) << "dialog " << dialog << " over the shown icon";
        ASSERT_EQ(Battery_Icons_WinClose(db), KTX_SUCCESS);
        ASSERT_EQ(Battery_Icons_Refresh(db, 2), KTX_SUCCESS);
        EXPECT_FALSE(Shown(Battery_Icons_WD)) << "dialog " << dialog;
        EXPECT_TRUE(corner() == menu) << "dialog " << dialog;
    }
    db->optEvent.dialogId = FE_DIALOG_GOTO_MENU;
    ASSERT_EQ(fe_CloseMainMenuWin(db), KTX_SUCCESS);
    ASSERT_EQ(Battery_Icons_Refresh(db, 2), KTX_SUCCESS);
    EXPECT_TRUE(Shown(Battery_Icons_WD)) << "back over the chart";
    ASSERT_EQ(Battery_Icons_WinClose(db), KTX_SUCCESS);
}

TEST_F(BatteryWindows, WhileChargingTheIconCyclesThroughItsSixPictures)
{
    ASSERT_TRUE(Write("/dev/battery", "-7 0 0\n"));
    ASSERT_EQ(fe_BatteryManagement(db), KTX_SUCCESS);
    std::vector<int32_t> bars;
    // Seven readings give six changes, one more than it takes to get from the first picture to the
    // last, so the jump from 5 back to 0 is met wherever the cycle begins.
    for (int i = 0; i < 7; ++i) {
        // The clock is moved on by a full period before each call, since the icon is due for its
        // next picture only then.
        host_AdvanceClock(FE_BATTERY_PERIOD);
        ASSERT_EQ(fe_BatteryManagement(db), KTX_SUCCESS);
        ASSERT_TRUE(Shown(Battery_Icons_WD));
        ASSERT_EQ(fe_RefreshWindow(&Battery_Icons_WD), KTX_SUCCESS);
        // A bar has 3 * 6 = 18 pixels, so the division turns the coloured pixels into a number of
        // bars.
        bars.push_back(BarPixels() / 18);
        EXPECT_EQ(bars.back(), db->batteryValue) << "icon n shows n bars of 3 x 6 pixels";
    }
    for (size_t i = 1; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i], (bars[i - 1] + 1) % BATTERY_ICONS);
    }
    // The load-chart list open: the icon is left as it was.
    pc_SetInt(db->settings, PC_BATTERY_ICON_WORD, 1);
    const int32_t before = BarPixels();
    host_AdvanceClock(FE_BATTERY_PERIOD);
    ASSERT_EQ(fe_BatteryManagement(db), KTX_SUCCESS);
    ASSERT_EQ(fe_RefreshWindow(&Battery_Icons_WD), KTX_SUCCESS);
    EXPECT_EQ(BarPixels(), before);
    // With the list still open the icon is now closed, and a further period must not bring it
    // back: the list blocks the opening as well as the change of picture.
    ASSERT_EQ(Battery_Icons_WinClose(db), KTX_SUCCESS);
    host_AdvanceClock(FE_BATTERY_PERIOD);
    ASSERT_EQ(fe_BatteryManagement(db), KTX_SUCCESS);
    EXPECT_FALSE(Shown(Battery_Icons_WD));
}

TEST_F(BatteryWindows, TheKeyLockWordsFollowTheNotice)
{
    int32_t lockedIn3D = 0;
    // The flag is a pointer to a local variable of this test, so the code writes its state
    // straight into it.
    db->keyLockOn3D = &lockedIn3D;
    ASSERT_EQ(KBLOCK_WinOpen(db, 0), KTX_SUCCESS);
    EXPECT_EQ(db->keyLockShown, 1);
    EXPECT_EQ(lockedIn3D, 0) << "the 3D word only over the 3D view";
    EXPECT_TRUE(Shown(KBLOCK_WD));
    ASSERT_NO_FATAL_FAILURE(PictureOf("key_lock", {&KBLOCK_WD}));
    ASSERT_EQ(KBLOCK_WinOpen(db, 0), KTX_SUCCESS) << "a second opening keeps it";
    // Openings are not counted: after two of them a single close takes the notice away.
    ASSERT_EQ(KBLOCK_WinClose(db, 0), KTX_SUCCESS);
    EXPECT_EQ(db->keyLockShown, 0);
    EXPECT_FALSE(Shown(KBLOCK_WD));
    // The second argument tells whether the notice stands over the 3D view. With 1 the 3D word is
    // set along with the general one, and the matching close clears both.
    ASSERT_EQ(KBLOCK_WinOpen(db, 1), KTX_SUCCESS);
    EXPECT_EQ(lockedIn3D, 1);
    EXPECT_EQ(GetKBLock_On3D_Status(db), 1);
    ASSERT_EQ(KBLOCK_WinClose(db, 1), KTX_SUCCESS);
    EXPECT_EQ(lockedIn3D, 0);
    EXPECT_EQ(db->keyLockShown, 0);
    // The redraw shows the notice again above the new chart.
    ASSERT_EQ(KBLOCK_WinOpen(db, 0), KTX_SUCCESS);
    // The redraw closes the notice and opens it again, and the lock must survive that: if the
    // close forgot it, the opening would have nothing to show.
    ASSERT_EQ(fe_KeylockWinClose(db), KTX_SUCCESS);
    ASSERT_EQ(fe_KeylockWinOpen(db), KTX_SUCCESS);
    EXPECT_TRUE(Shown(KBLOCK_WD));
    ASSERT_EQ(KBLOCK_WinClose(db, 0), KTX_SUCCESS);
    // The local variable ends with this test, so the pointer is cleared before anything can write
    // through it.
    db->keyLockOn3D = nullptr;
}

TEST_F(BatteryWindows, PictureOfTheBatteryIcon)
{
    // The number is given directly instead of coming from a battery reading, so the picture has
    // the same three bars each time.
    ASSERT_EQ(Battery_Icons_Refresh(db, 3), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(PictureOf("battery_icon", {&Battery_Icons_WD}));
    ASSERT_EQ(Battery_Icons_WinClose(db), KTX_SUCCESS);
}

} // namespace
