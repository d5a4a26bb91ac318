// The on-screen keyboard drawn on the real toolkit with the program's
// fonts: available, unavailable and highlighted keys, and the cursor's
// moves between keys and into the list.
#include "road/core/app/road_startup.h"
#include "road/gui/CWin.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/search/KeyboardDrawing.h"
#include "road/gui/tests/gui_toolkit.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 110;
constexpr int32_t kLeft = 0;
constexpr int32_t kBottom = 100;

const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);
const DrawAreaInit kAreaInit{{0, 0, kWidth, kHeight, 0x01000001u, 0xBDD7, 0x0010}, 0xBDD7, 0xBDD7, 0xBDD7, 0xBDD7,
                             0xBDD7, 0x0010};
uint32_t pixels[kWidth * kHeight / 2 + 1];
Widget areaWidget;
DrawAreaControl areaControl;
WinInitInfo info;
WD frame;

class KeyboardDrawing : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_EQ(install_fonts(), KTX_SUCCESS);
        info = WinInitInfo{};
        info.pixelArea = pixels;
        info.windowInit = &kWindow;
        panel_Place(&info, WK_DRAW_AREA, 1, &kAreaInit, &areaWidget, &areaControl);
        win.Init(&frame, &info, kLeft, kBottom, &scrfull);
        ASSERT_EQ(win.Create(), KTX_SUCCESS);
        ASSERT_EQ(win.Show(), KTX_SUCCESS);
        std::memcpy(g_KbdLayout, KBD_LAYOUT_QWERTY, sizeof g_KbdLayout);
        kbd_SetGeometry(15, 80, 15, 15, 5, FontSpec{2, 1, 1, {0, 0}, 1});
        list = KBDLIST{};
        list.listFocus = 1;
        g_KbdCursor = KBDCURSOR{-1, 0};
    }
    void TearDown() override
    {
        win.Hide();
        PanelTest::TearDown();
    }
    // Keys available by their characters (the delete key by '<').
    static void Available(const char* chars)
    {
        std::fill(g_KbdKeyState, g_KbdKeyState + KBD_KEY_COUNT, KBD_UNAVAILABLE);
        for (int32_t key = 0; key <= KBD_SPACE_KEY; ++key) {
            if (std::strchr(chars, g_KbdLayout[key]) != nullptr) {
                g_KbdKeyState[key] = KBD_AVAILABLE;
            }
        }
        if (std::strchr(chars, '<') != nullptr) {
            g_KbdKeyState[KBD_DELETE_KEY] = KBD_AVAILABLE;
        }
    }
    uint32_t Draw()
    {
        win.Refresh(0);
        uint32_t result = kbd_DrawKeyboardFrame(&frame, 0);
        if (!ktx_IsFatal(result)) {
            result = kbd_DrawKeyLabels(&frame, 0, 0, KBD_LABEL);
        }
        win.Refresh(1);
        return result;
    }
    // The face colour inside a key, read from the frame buffer (the draw
    // area's y counts from its bottom).
    static uint16_t Face(int32_t key)
    {
        WglRect rect{0, 0, 0, 0};
        kbd_GetKeyRect(key, &rect);
        return Fb(kLeft + rect.x + 2, kBottom + rect.y + 2);
    }

    CWin win;
    KBDLIST list{};
};

TEST_F(KeyboardDrawing, KeysAndCursorAsDrawn)
{
    Available("SANJ <");
    ASSERT_EQ(Draw(), 0x80000000u);
    win.Refresh(0);
    EXPECT_EQ(kbd_FocusFirstKey(&frame, 0, &list), 0x80000000u);
    win.Refresh(1);
    // The lowest available key is A (20 in the QWERTY layout).
    EXPECT_EQ(g_KbdCursor.key, 20);
    EXPECT_EQ(g_KbdCursor.hasFocus, 1);
    EXPECT_EQ(list.listFocus, 0);
    EXPECT_EQ(Face(20), KBD_CURSOR_FACE);
    EXPECT_EQ(Face(21), KBD_FACE);             // S
    EXPECT_NE(Face(10), KBD_FACE);             // Q: unavailable, not white
    EXPECT_EQ(Face(KBD_SPACE_KEY), KBD_FACE);
    scr_CompareWithReference(Cut(kLeft, kBottom, kWidth, kHeight),
                             std::string(K5_TEST_SOURCE_DIR) + "/reference/keyboard_qwerty.png", "keyboard_qwerty");
}

TEST_F(KeyboardDrawing, CursorMovesAndTheListTakesTheFocus)
{
    Available("SAJ");
    ASSERT_EQ(Draw(), 0x80000000u);
    kbd_FocusFirstKey(&frame, 0, &list);
    ASSERT_EQ(g_KbdCursor.key, 20);   // A

    kbd_MoveRight(&frame, 0, &g_KbdCursor, 0);
    EXPECT_EQ(g_KbdCursor.key, 21);   // S
    EXPECT_EQ(Face(20), KBD_FACE);
    EXPECT_EQ(Face(21), KBD_CURSOR_FACE);
    kbd_MoveLeft(&frame, 0, &g_KbdCursor, 0);
    EXPECT_EQ(g_KbdCursor.key, 20);
    kbd_MoveLeft(&frame, 0, &g_KbdCursor, 0);   // nothing further left
    EXPECT_EQ(g_KbdCursor.key, 20);

    // Up from A finds no key in the rows above; down from it none below.
    kbd_MoveVertical(&frame, &list, &g_KbdCursor, 4, 0, -1, nullptr);
    EXPECT_EQ(g_KbdCursor.key, 20);
    // With no match listed the focus stays.
    list.rows.visibleRows = 0;
    kbd_MoveVertical(&frame, &list, &g_KbdCursor, 0, 0, 1, nullptr);
    EXPECT_EQ(g_KbdCursor.hasFocus, 1);
    EXPECT_EQ(list.listFocus, 0);
    // With matches it goes to the list, the key redrawn normal.
    list.rows.visibleRows = 3;
    kbd_MoveVertical(&frame, &list, &g_KbdCursor, 3, 0, 1, nullptr);
    EXPECT_EQ(g_KbdCursor.hasFocus, 0);
    EXPECT_EQ(list.listFocus, 1);
    EXPECT_EQ(Face(20), KBD_FACE);
    // Without the focus the keyboard does not move.
    kbd_MoveRight(&frame, 0, &g_KbdCursor, 0);
    EXPECT_EQ(g_KbdCursor.key, 20);

    // No key available: the cursor goes to 42 and nothing is drawn.
    Available("");
    ASSERT_EQ(Draw(), 0x80000000u);
    EXPECT_EQ(kbd_FocusFirstKey(&frame, 0, &list), 0x80000000u);
    EXPECT_EQ(g_KbdCursor.key, KBD_NO_KEY_AVAILABLE);
    EXPECT_EQ(kbd_FocusLastKey(&frame, 0), 0x80000000u);
    EXPECT_EQ(g_KbdCursor.key, -1);
    EXPECT_EQ(kbd_UnhighlightCursor(&frame, 0), 0x80000000u);

    Available("SANJ <");
    kbd_FocusLastKey(&frame, 0);
    EXPECT_EQ(g_KbdCursor.key, KBD_DELETE_KEY);
    kbd_MoveRight(&frame, 0, &g_KbdCursor, 0);   // nothing right of delete
    EXPECT_EQ(g_KbdCursor.key, KBD_DELETE_KEY);
    kbd_MoveVertical(&frame, &list, &g_KbdCursor, 3, 0, -1, nullptr);
    EXPECT_EQ(g_KbdCursor.key, 36);   // up from delete lands on 36, N
    EXPECT_EQ(Face(36), KBD_CURSOR_FACE);
    EXPECT_EQ(Face(KBD_DELETE_KEY), KBD_FACE);
}

TEST(KeyboardGeometry, KeyRectangles)
{
    kbd_SetGeometry(15, 80, 15, 15, 5, FontSpec{2, 1, 1, {0, 0}, 1});
    struct Case {
        int32_t key;
        WglRect rect;
    };
    const Case cases[] = {
        {0, {15, 80, 15, 15}}, {9, {195, 80, 15, 15}}, {10, {15, 60, 15, 15}}, {39, {195, 20, 15, 15}},
        {40, {85, 3, 50, 15}}, {41, {140, 3, 25, 15}}, {42, {-7, -7, 1, 1}}, {-1, {-7, -7, 1, 1}},
    };
    for (const Case& c : cases) {
        WglRect rect{-7, -7, 1, 1};
        kbd_GetKeyRect(c.key, &rect);
        EXPECT_EQ(rect.x, c.rect.x) << c.key;
        EXPECT_EQ(rect.y, c.rect.y) << c.key;
        EXPECT_EQ(rect.width, c.rect.width) << c.key;
        EXPECT_EQ(rect.height, c.rect.height) << c.key;
    }
}

}  // namespace
