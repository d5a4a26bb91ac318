// Drawing the on-screen keyboard in a drawing area of a search window, and
// moving its cursor between the keys and into the list below it.
#pragma once

#include "road/gui/search/Keyboard.h"
#include "ui/win_types.h"

#include <cstdint>

struct WD;

// The rows a keyboard narrows and whether the cursor is in them: the
// keyboard operations take the flag here, beside the page, never inside it.
struct KBDLIST {
    PAGELIST rows;
    uint8_t listFocus;   // 1 while the cursor is in the list
};

// Key colours.
constexpr uint16_t KBD_FACE = 0xFFFF;
constexpr uint16_t KBD_LABEL = 0x0010;
constexpr uint16_t KBD_GREYED = 0x8410;
constexpr uint16_t KBD_FRAME = 0xBDD7;
constexpr uint16_t KBD_CURSOR_FACE = 0x0010;
constexpr uint16_t KBD_CURSOR_LABEL = 0xFFE0;

// Stores the origin (x, y: the first key of row 0), the key size, the gap
// between keys and the label font for the operations below.
void kbd_SetGeometry(int32_t x, int32_t y, int32_t keyWidth, int32_t keyHeight, int32_t gap, const FontSpec& font);
// Rows 0 to 3 by the geometry, the space and delete keys' fixed
// rectangles; another key leaves the rectangle as it was.
void kbd_GetKeyRect(int32_t key, WglRect* rect);

// Four lines: left and right edges up by height, bottom and top edges
// right (the top one a pixel longer).
uint32_t wm_DrawRectOutline(WD* handle, int32_t da, int32_t x, int32_t y, int32_t width, int32_t height);
// The keys' outlines and faces in the frame colour.
uint32_t kbd_DrawKeyboardFrame(WD* handle, int32_t da);
// Every key's face and label: available keys white with the label in the
// text colour, unavailable ones cleared with a grey label.
uint32_t kbd_DrawKeyLabels(WD* handle, int32_t da, int32_t mode, uint16_t textColour);
// One key's face and label in the colours (keys above 41 draw nothing).
uint32_t kbd_DrawKey(WD* handle, const WglRect* rect, int32_t da, int32_t key, uint16_t face, uint16_t label);
uint32_t kbd_HighlightKey(WD* handle, int32_t da, int32_t key);

// The cursor to the lowest available key, highlighted (none: key 42,
// nothing drawn); the keyboard takes the focus from the list.
uint32_t kbd_FocusFirstKey(WD* handle, int32_t da, KBDLIST* list);
uint32_t kbd_FocusFirstKeyOf(WD* handle, int32_t da, KBDCURSOR* cursor, KBDLIST* list);
// The shared cursor to the highest available key, highlighted; none: key
// -1 and nothing else changes.
uint32_t kbd_FocusLastKey(WD* handle, int32_t da);
// The shared cursor's key in normal colours; nothing for key -1.
uint32_t kbd_UnhighlightCursor(WD* handle, int32_t da);
// While the keyboard has the focus: to the nearest available key below
// (left) or above (right, only from keys up to 40) the cursor's.
uint32_t kbd_MoveLeft(WD* handle, int32_t unused, KBDCURSOR* cursor, int32_t da);
uint32_t kbd_MoveRight(WD* handle, int32_t unused, KBDCURSOR* cursor, int32_t da);
// While the keyboard has the focus: up (-1) or down (+1) to the nearest
// available key; down with no key below hands the focus to the list when
// it shows a match.
uint32_t kbd_MoveVertical(WD* handle, KBDLIST* list, KBDCURSOR* cursor, int32_t matches, int32_t da,
                          int32_t direction, uint8_t* unused);
