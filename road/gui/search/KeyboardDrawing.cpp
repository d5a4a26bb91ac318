// The keyboard's drawing and its cursor's moves.
#include "road/gui/search/KeyboardDrawing.h"
#include "road/gui/Keyboards.h"
#include "road/gui/panels/PanelDescriptor.h"

#include "platform/ktx_status.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

namespace {

// Returned when there is nothing to draw, and used as the starting result where a drawing call may
// replace it.
constexpr uint32_t kDone = 0x80000000u;

// The defaults hold until kbd_SetGeometry replaces the whole structure. The y value belongs to row
// 0, the top row; later rows have smaller y values.
struct Geometry {
    int32_t x = 15;
    int32_t y = 80;
    int32_t keyWidth = 15;
    int32_t keyHeight = 15;
    int32_t gap = 5;
    FontSpec font{2, 1, 1, {0, 0}, 1};
};
Geometry geometry;

// These two rectangles are fixed and do not follow kbd_SetGeometry, so a new origin or key size
// moves the character keys alone.
constexpr WglRect kSpaceKey{85, 3, 50, 15};
constexpr WglRect kDeleteKey{140, 3, 25, 15};

// The panels' drawing steps with the keyboard's own: the graphics mode,
// cleared rectangles, lines and labels in the keyboard's font; the result
// is the last step's (the first fatal one).
struct Steps : AreaSteps {
    Steps(WD* handle, int32_t da) : AreaSteps(handle, da) {}

    void mode(int32_t m)
    {
        step([&] { return WN_DASetGMode(frame, area, m, &scrfull); });
    }
    void clear(int32_t x, int32_t y, int32_t width, int32_t height)
    {
        WglRect rect{x, y, width, height};
        step([&] { return WN_DAClearArea(frame, area, &rect, &scrfull); });
    }
    void line(int32_t x, int32_t y, int32_t dx, int32_t dy)
    {
        DaLine l{x, y, dx, dy};
        step([&] { return WN_DADrawLine(frame, area, &l, &scrfull); });
    }
    void print(int32_t x, int32_t y, const char* text)
    {
        // The call gets a pointer to a local copy, not to the stored geometry's font.
        FontSpec font = geometry.font;
        step([&] { return WN_DAPrintString(frame, area, &font, x, y, text, &scrfull); });
    }
};

constexpr int32_t kDrawingColour = 10;
constexpr int32_t kBackgroundColour = 9;

// The label of a key: its layout character or "<-".
void Label(int32_t key, char (&text)[3])
{
    // The delete key's entry in the layout is the terminator, so its label has to be supplied
    // here.
    if (key == KBD_DELETE_KEY) {
        text[0] = '<';
        text[1] = '-';
        text[2] = '\0';
    } else {
        text[0] = g_KbdLayout[key];
        text[1] = '\0';
    }
}

WglRect KeyRect(int32_t key)
{
    // kbd_GetKeyRect leaves the rectangle alone for a key it does not know, so the zeros give key
    // 42 a defined, empty rectangle.
    WglRect rect{0, 0, 0, 0};
    kbd_GetKeyRect(key, &rect);
    return rect;
}

uint32_t DrawNormal(WD* handle, int32_t da, int32_t key)
{
    const WglRect rect = KeyRect(key);
    return kbd_DrawKey(handle, &rect, da, key, KBD_FACE, KBD_LABEL);
}

// The old key normal and the new one highlighted; true when the highlight
// was drawn.
bool MoveCursor(WD* handle, int32_t da, KBDCURSOR* cursor, int32_t to, uint32_t* result)
{
    // Key -1 has no old key to repaint. Key 42 does pass this test, but kbd_DrawKey rejects it
    // before drawing.
    if (cursor->key >= 0) {
        *result = DrawNormal(handle, da, cursor->key);
        if (ktx_IsFatal(*result)) {
            return false;
        }
    }
    *result = kbd_HighlightKey(handle, da, to);
    if (ktx_IsFatal(*result)) {
        return false;
    }
    // Stored only after both drawings went through, so after a fatal result the cursor still names
    // the old key.
    cursor->key = static_cast<int16_t>(to);
    return true;
}

}  // namespace

void kbd_SetGeometry(int32_t x, int32_t y, int32_t keyWidth, int32_t keyHeight, int32_t gap, const FontSpec& font)
{
    geometry = Geometry{x, y, keyWidth, keyHeight, gap, font};
}

void kbd_GetKeyRect(int32_t key, WglRect* rect)
{
    if (key == KBD_SPACE_KEY) {
        *rect = kSpaceKey;
    } else if (key == KBD_DELETE_KEY) {
        *rect = kDeleteKey;
    } else if (key >= 0 && key < KBD_SPACE_KEY) {
        // With the default geometry key 12 is column 2 of row 1: x = 15 + 20 * 2 = 55 and y = 80 -
        // 20 * 1 = 60.
        rect->x = geometry.x + (geometry.keyWidth + geometry.gap) * (key % 10);
        rect->y = geometry.y - (geometry.keyHeight + geometry.gap) * (key / 10);
        rect->width = geometry.keyWidth;
        rect->height = geometry.keyHeight;
    }
}

uint32_t wm_DrawRectOutline(WD* handle, int32_t da, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // All four values are cut to 16 bits before any sums, so the edges are computed from the
    // shortened values: an x of 70000 becomes 4464.
    const int32_t x16 = static_cast<int16_t>(x);
    const int32_t y16 = static_cast<int16_t>(y);
    const int32_t w16 = static_cast<int16_t>(width);
    const int32_t h16 = static_cast<int16_t>(height);
    Steps steps{handle, da};
    steps.line(x16, y16, 0, h16);
    steps.line(x16, y16, w16, 0);
    steps.line(x16 + w16, y16, 0, h16);
    steps.line(x16, y16 + h16, w16 + 1, 0);
    return steps.result;
}

// This overload draws just the outline; the longer one below paints the face and label inside it.
uint32_t kbd_DrawKey(WD* frame, int32_t area, const WglRect& key)
{
    return wm_DrawRectOutline(frame, area, key.x, key.y, key.width, key.height);
}

uint32_t kbd_DrawKeyboardFrame(WD* handle, int32_t da)
{
    Steps steps{handle, da};
    steps.mode(0);
    steps.colour(kBackgroundColour, KBD_FRAME);
    WinTransparency transparency{1, KBD_FRAME};
    steps.step([&] { return WN_DASetTransparency(handle, da, &transparency); });
    // Ends at the first failed step, so the remaining keys are not attempted and the result
    // reports that failure.
    for (int32_t key = 0; key < KBD_KEY_COUNT && !steps.failed(); ++key) {
        const WglRect rect = KeyRect(key);
        if (key < KBD_SPACE_KEY) {
            // A character key is outlined at 15 by 15 with a 13 by 13 face one pixel inside; only
            // its position comes from the geometry.
            steps.step([&] { return wm_DrawRectOutline(handle, da, rect.x, rect.y, 15, 15); });
            steps.rectangle(rect.x + 1, rect.y + 1, 13, 13);
        } else {
            steps.step([&] { return wm_DrawRectOutline(handle, da, rect.x, rect.y, rect.width, rect.height); });
            steps.rectangle(rect.x, rect.y, rect.width, rect.height);
        }
    }
    return steps.result;
}

uint32_t kbd_DrawKeyLabels(WD* handle, int32_t da, int32_t mode, uint16_t textColour)
{
    Steps steps{handle, da};
    steps.mode(mode);
    for (int32_t key = 0; key < KBD_KEY_COUNT && !steps.failed(); ++key) {
        const WglRect rect = KeyRect(key);
        char label[3];
        Label(key, label);
        // Starting one pixel in and taking one off the size keeps the outline: a key at x 15 with
        // width 15 is cleared from 16 for 14 pixels, between the edges at 15 and 30. This also
        // removes the former label and face.
        steps.clear(rect.x + 1, rect.y + 1, rect.width - 1, rect.height - 1);
        if (g_KbdKeyState[key] == KBD_AVAILABLE) {
            steps.colour(kDrawingColour, KBD_FACE);
            steps.rectangle(rect.x + 1, rect.y + 1, rect.width - 1, rect.height - 1);
            steps.colour(kDrawingColour, textColour);
        } else {
            // No face is filled for an unavailable key, so its label stands on the cleared area.
            steps.colour(kDrawingColour, KBD_GREYED);
        }
        steps.print(rect.x + 4, rect.y, label);
    }
    // Leaves the text colour selected, whichever colour the last key needed.
    steps.colour(kDrawingColour, textColour);
    return steps.result;
}

uint32_t kbd_DrawKey(WD* handle, const WglRect* rect, int32_t da, int32_t key, uint16_t face, uint16_t label)
{
    // Must come before Label, which uses the key as an index into the layout. The cursor values -1
    // and 42 therefore draw nothing, and callers can pass them on unchecked.
    if (key < 0 || key >= KBD_KEY_COUNT) {
        return kDone;
    }
    char text[3];
    Label(key, text);
    Steps steps{handle, da};
    steps.colour(kDrawingColour, face);
    steps.mode(0);
    steps.rectangle(rect->x + 1, rect->y + 1, rect->width - 1, rect->height - 1);
    steps.colour(kDrawingColour, label);
    steps.print(rect->x + 4, rect->y, text);
    // Puts the normal label colour back, so a highlighted key does not leave its own colour
    // selected for later drawing.
    steps.colour(kDrawingColour, KBD_LABEL);
    return steps.result;
}

uint32_t kbd_HighlightKey(WD* handle, int32_t da, int32_t key)
{
    const WglRect rect = KeyRect(key);
    // Paints and nothing more: neither the cursor nor the focus changes, and the key's
    // availability is not looked at.
    return kbd_DrawKey(handle, &rect, da, key, KBD_CURSOR_FACE, KBD_CURSOR_LABEL);
}

uint32_t kbd_FocusFirstKeyOf(WD* handle, int32_t da, KBDCURSOR* cursor, KBDLIST* list)
{
    // When no key is available, 42 is stored as it is. From there kbd_MoveLeft can still reach a
    // key that becomes available later, while kbd_MoveRight does nothing.
    cursor->key = static_cast<int16_t>(kbd_FirstAvailableKey());
    uint32_t result = kDone;
    if (cursor->key != KBD_NO_KEY_AVAILABLE) {
        result = kbd_HighlightKey(handle, da, cursor->key);
    }
    // The two flags change together, even when no key was highlighted or the drawing failed, so
    // the focus is in exactly one place.
    list->listFocus = 0;
    cursor->hasFocus = 1;
    return result;
}

uint32_t kbd_FocusFirstKey(WD* handle, int32_t da, KBDLIST* list)
{
    return kbd_FocusFirstKeyOf(handle, da, &g_KbdCursor, list);
}

uint32_t kbd_FocusLastKey(WD* handle, int32_t da)
{
    // Here an empty keyboard is reported as -1, not 42, and hasFocus then keeps its value.
    const int32_t key = kbd_LastAvailableKey();
    if (key < 0) {
        g_KbdCursor.key = -1;
        return kDone;
    }
    g_KbdCursor.key = static_cast<int16_t>(key);
    // There is no list argument, so a list's listFocus flag is left as it was.
    g_KbdCursor.hasFocus = 1;
    return kbd_HighlightKey(handle, da, key);
}

uint32_t kbd_UnhighlightCursor(WD* handle, int32_t da)
{
    if (g_KbdCursor.key < 0) {
        return kDone;
    }
    // The cursor keeps its key and its focus; only the picture changes.
    return DrawNormal(handle, da, g_KbdCursor.key);
}

uint32_t kbd_MoveLeft(WD* handle, int32_t, KBDCURSOR* cursor, int32_t da)
{
    if (cursor->hasFocus == 0) {
        return kDone;
    }
    // Goes through the keys in number order, so it crosses rows: from key 10, the first of row 1,
    // it can go to 9, the last of row 0.
    const int32_t to = kbd_KeyLeftOf(cursor->key);
    uint32_t result = kDone;
    if (to >= 0) {
        MoveCursor(handle, da, cursor, to, &result);
    }
    return result;
}

uint32_t kbd_MoveRight(WD* handle, int32_t, KBDCURSOR* cursor, int32_t da)
{
    if (cursor->hasFocus == 0 || cursor->key > KBD_SPACE_KEY) {
        return kDone;
    }
    const int32_t to = kbd_KeyRightOf(cursor->key);
    uint32_t result = kDone;
    if (to >= 0) {
        MoveCursor(handle, da, cursor, to, &result);
    }
    return result;
}

uint32_t kbd_MoveVertical(WD* handle, KBDLIST* list, KBDCURSOR* cursor, int32_t, int32_t da, int32_t direction,
                          uint8_t*)
{
    if (cursor->hasFocus == 0) {
        return kDone;
    }
    int32_t to = -1;
    // Any direction that is not negative searches downwards, but the handover to the list below
    // needs a positive one.
    const bool found = direction < 0 ? kbd_KeyAbove(cursor->key, &to) : kbd_KeyBelow(cursor->key, &to);
    uint32_t result = kDone;
    if (found) {
        MoveCursor(handle, da, cursor, to, &result);
    } else if (direction > 0 && list->rows.visibleRows > 0) {
        // The key number is kept when the focus goes to the list; it is only repainted in normal
        // colours. The flags change whatever that drawing returned.
        if (cursor->key >= 0) {
            result = DrawNormal(handle, da, cursor->key);
        }
        cursor->hasFocus = 0;
        list->listFocus = 1;
    }
    return result;
}
