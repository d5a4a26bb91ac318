// The brightness popup: opened by a short PWR press, the level keys, the
// keys it swallows or passes on, and its time-out after the last change.
#include "frontend/core/fe_lcdset.h"
#include "frontend/core/tests/status_fixture.h"
#include "frontend/tests/reference_compare.h"

#include "platform/host.h"
#include "platform/sys_display.h"
#include "ui/screenshot.h"
#include "ui/win_progbar.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

// Drives the brightness popup through its key handler, its time-out check and the raw key coding,
// and reads the outcome back from the backlight level, the progress bar control and the marker
// window. The fixture opens a background window and sets level 5, so expected levels and pixel
// rows count from there. The first three tests send keys through Key, which leaves the handler's
// event in event_; the last one passes key bytes to fe_KeyBCoding. Whether the popup is open is
// kept outside the fixture, so the order of presses within a test matters.
class Brightness : public StatusTest {
protected:
    void SetUp() override
    {
        StatusTest::SetUp();
        ASSERT_EQ(fe_OpenBkgndWin(&scrfull), KTX_SUCCESS);
        ASSERT_EQ(LCD_SetBackLight(5), KTX_SUCCESS);
    }

    // Returns the handler's own status, so a test can tell a swallowed key (KTX_SUCCESS) from one
    // passed on (FE_KEY_NOT_CONSUMED). A count above 1 stands for a held key.
    KtxStatus Key(int32_t key, int32_t state = FE_KEY_PRESSED, int32_t count = 1)
    {
        const FeKeyEvent event = {key, state, 0, count};
        // The reset keeps the event of an earlier key from being read as the result of this one.
        event_ = -1;
        return fe_LCDSET_KeyProcess(&event, &db->keyInfo, db, &event_);
    }
    static int32_t Bar()
    {
        const Widget& w = BackLightWD.widgetArrays[win_PositionOf(WK_PROG_BAR)][0];
        return static_cast<const ProgBarControl*>(w.control)->current;
    }
    static int32_t MarkerY()
    {
        int32_t x = 0, y = 0;
        EXPECT_EQ(WN_WinGetPos(&BackLightBarWD, &x, &y, nullptr), KTX_SUCCESS);
        EXPECT_EQ(x, 116);
        return y;
    }

    // The 4-pixel marker within the bar's rows on the screen.
    static bool MarkerOnTheBar()
    {
        // The bar's coordinates are relative to the popup window, so the window's row is added
        // before comparing with the marker's.
        int32_t x = 0, y = 0;
        EXPECT_EQ(WN_WinGetPos(&BackLightWD, &x, &y, nullptr), KTX_SUCCESS);
        const Widget& w = BackLightWD.widgetArrays[win_PositionOf(WK_PROG_BAR)][0];
        const ControlCore& bar = static_cast<const ProgBarControl*>(w.control)->core;
        const int32_t marker = MarkerY();
        return marker >= y + bar.y && marker + 4 <= y + bar.y + bar.height;
    }

    int32_t event_ = -1;
};

TEST_F(Brightness, AShortPowerPressOpensThePopupAndASecondClosesIt)
{
    EXPECT_EQ(Key(FE_KEY_PWR, FE_KEY_PRESSED, 2), FE_KEY_NOT_CONSUMED) << "a held PWR does not open it";
    EXPECT_EQ(fe_LCDSET_IsOpen(), 0);
    // Set beforehand, so that the 0 read after the press can only come from opening the popup.
    REDRAW_SetCursorMoving(1);
    EXPECT_EQ(Key(FE_KEY_PWR), KTX_SUCCESS);
    EXPECT_EQ(fe_LCDSET_IsOpen(), 1);
    EXPECT_EQ(REDRAW_GetCursorMoving(), 0);
    EXPECT_EQ(event_, EV_NONE);
    EXPECT_EQ(Bar(), 5);
    EXPECT_EQ(MarkerY(), 126 + 5 * 10);
    fe_CompareWithReference(FrameBuffer(), CoreReferenceDir(), "brightness-failures", "brightness_popup");
    EXPECT_EQ(Key(FE_KEY_PWR, FE_KEY_PRESSED, 3), KTX_SUCCESS) << "held while open: swallowed";
    EXPECT_EQ(Key(FE_KEY_PWR), KTX_SUCCESS);
    EXPECT_EQ(fe_LCDSET_IsOpen(), 0);
    EXPECT_EQ(event_, EV_TO_PLAN);
}

TEST_F(Brightness, TheLevelKeysStepTheBacklight)
{
    EXPECT_EQ(Key(FE_KEY_UP), FE_KEY_NOT_CONSUMED) << "closed";
    EXPECT_EQ(LCD_GetBackLight(), 5);
    ASSERT_EQ(Key(FE_KEY_PWR), KTX_SUCCESS);
    // Each row starts from the level the row before left: three up keys take 5 to 8, three down
    // keys bring it back to 5.
    const struct {
        int32_t key;
        int32_t level;
    } steps[] = {{FE_KEY_UP, 6}, {FE_KEY_LEFT_UP, 7}, {FE_KEY_RIGHT_UP, 8}, {FE_KEY_DOWN, 7},
                 {FE_KEY_LEFT_DOWN, 6}, {FE_KEY_RIGHT_DOWN, 5}};
    for (const auto& s : steps) {
        EXPECT_EQ(Key(s.key), KTX_SUCCESS);
        EXPECT_EQ(LCD_GetBackLight(), s.level);
        EXPECT_EQ(Bar(), s.level);
        EXPECT_EQ(MarkerY(), 126 + s.level * 10);
        EXPECT_TRUE(MarkerOnTheBar()) << s.level;
    }
    for (int32_t level : {0, 9}) {
        // This press closes the popup, so the level changes while it is closed and the next
        // opening has to place the marker anew: row 126 for level 0, row 216 for level 9.
        ASSERT_EQ(Key(FE_KEY_PWR), KTX_SUCCESS);
        ASSERT_EQ(LCD_SetBackLight(level), KTX_SUCCESS);
        ASSERT_EQ(Key(FE_KEY_PWR), KTX_SUCCESS) << "opened again at the level";
        EXPECT_TRUE(MarkerOnTheBar()) << level;
    }
    // The popup is still open from level 9. Down would give 8 if the handler stepped a level of
    // its own, so staying at 0 shows that it starts from the backlight's level.
    ASSERT_EQ(LCD_SetBackLight(0), KTX_SUCCESS);
    EXPECT_EQ(Key(FE_KEY_DOWN), KTX_SUCCESS);
    EXPECT_EQ(LCD_GetBackLight(), 0) << "the bottom level stays";
    // Left, right and the no-key code are swallowed while open.
    for (int32_t key : {FE_KEY_LEFT, FE_KEY_RIGHT, FE_KEY_OTHER}) {
        EXPECT_EQ(Key(key), KTX_SUCCESS) << key;
        // FE_KEY_OTHER has to stand last in the list: a key after its release would find the popup
        // closed and be passed on.
        EXPECT_EQ(Key(key, FE_KEY_RELEASED), KTX_SUCCESS) << key;
    }
    EXPECT_EQ(fe_LCDSET_IsOpen(), 0) << "the no-key release closes it";
    for (int32_t key : {FE_KEY_LEFT, FE_KEY_RIGHT}) {
        EXPECT_EQ(Key(key), FE_KEY_NOT_CONSUMED) << key;
        EXPECT_EQ(Key(key, FE_KEY_RELEASED), FE_KEY_NOT_CONSUMED) << key;
    }
    // Any other key closes it with the close event.
    ASSERT_EQ(Key(FE_KEY_PWR), KTX_SUCCESS);
    EXPECT_EQ(Key(FE_KEY_ENTER), KTX_SUCCESS);
    EXPECT_EQ(event_, EV_TO_PLAN);
    EXPECT_EQ(fe_LCDSET_IsOpen(), 0);
    EXPECT_EQ(Key(FE_KEY_ENTER), FE_KEY_NOT_CONSUMED);
    EXPECT_EQ(event_, EV_NONE) << "nothing was open to close";
}

TEST_F(Brightness, ThePopupClosesSevenHundredTicksAfterTheLastRealChange)
{
    // Level 8 lets one up key reach the top level, so that the second one changes nothing.
    ASSERT_EQ(LCD_SetBackLight(8), KTX_SUCCESS);
    ASSERT_EQ(Key(FE_KEY_PWR), KTX_SUCCESS);
    host_AdvanceClock(300);
    ASSERT_EQ(Key(FE_KEY_UP), KTX_SUCCESS);
    EXPECT_EQ(LCD_GetBackLight(), 9);
    host_AdvanceClock(600);
    ASSERT_EQ(Key(FE_KEY_UP), KTX_SUCCESS) << "the top level: no change, no new time";
    EXPECT_EQ(LCD_GetBackLight(), 9);
    // FE_LCDSET_NOT_OPEN also comes back while the popup is open but not yet due, hence the
    // separate look at fe_LCDSET_IsOpen.
    EXPECT_EQ(fe_LCDSET_Timeout(db), FE_LCDSET_NOT_OPEN);
    EXPECT_EQ(fe_LCDSET_IsOpen(), 1);
    // Now 1000 ticks after opening and exactly 700 after the change at 300. Counting from the
    // opening would have closed it at the check at 900; counting from the idle key at 900 would
    // keep it open now.
    host_AdvanceClock(100);
    EXPECT_EQ(fe_LCDSET_Timeout(db), KTX_SUCCESS);
    EXPECT_EQ(fe_LCDSET_IsOpen(), 0);
    EXPECT_EQ(fe_LCDSET_Timeout(db), FE_LCDSET_NOT_OPEN);
    EXPECT_EQ(fe_LCDSET_Close(db), FE_LCDSET_NOT_OPEN);
}

TEST_F(Brightness, TheKeyCodingOffersEveryKeyToThePopup)
{
    db->status = FE_ST_PLAN;
    // A release is the press code plus 128, so 200 for the up key.
    const uint8_t pwr[] = {45, 0, 0, 0}, up[] = {72, 0, 0, 0}, upReleased[] = {72 + 128, 0, 0, 0};
    int32_t event = -1;
    EXPECT_EQ(fe_KeyBCoding(pwr, db, &event, 0), FE_KEY_CONSUMED);
    EXPECT_EQ(fe_LCDSET_IsOpen(), 1);
    EXPECT_EQ(fe_KeyBCoding(up, db, &event, 0), FE_KEY_CONSUMED);
    EXPECT_EQ(event, EV_NONE);
    EXPECT_EQ(LCD_GetBackLight(), 6);
    EXPECT_EQ(fe_KeyBCoding(upReleased, db, &event, 0), FE_KEY_CONSUMED);
    EXPECT_EQ(fe_LCDSET_IsOpen(), 1);
}

} // namespace
