// The on-screen keyboard of the search windows: 42 keys (four rows of ten
// character keys, the space key 40 and the delete key 41), which of them
// can continue the typed text, and the cursor's moves between them.
#pragma once

#include "road/gui/PageList.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t KBD_KEY_COUNT = 42;
constexpr int32_t KBD_SPACE_KEY = 40;
constexpr int32_t KBD_DELETE_KEY = 41;
constexpr int32_t KBD_NO_KEY_AVAILABLE = 42;   // the cursor's key when none is available
constexpr int32_t KBD_ROW_NONE = 5;
constexpr char KBD_AVAILABLE = 'A';
constexpr char KBD_UNAVAILABLE = 'G';

// Layout strings: the characters of keys 0 to 40.
constexpr char KBD_LAYOUT_QWERTY[] = "1234567890QWERTYUIOPASDFGHJKL'-ZXCVBNM,. ";
constexpr char KBD_LAYOUT_ALPHABETICAL[] = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ'-,. ";
static_assert(sizeof(KBD_LAYOUT_QWERTY) == 42 && sizeof(KBD_LAYOUT_ALPHABETICAL) == 42);

// Keyboard setting values of the setup record.
constexpr int32_t KBD_SETTING_ALPHABETICAL = 5;
constexpr int32_t KBD_SETTING_QWERTY = 6;
constexpr int32_t KBD_SETTING_LETTER_SELECTOR = 7;

// Typed-text slots of the search windows (the city window uses slot 0, the
// street window slot 1).
constexpr int32_t KBD_TEXT_SLOTS = 8;
constexpr int32_t KBD_TEXT_SIZE = 200;
// How much of a slot is read: scanned for a character other than a blank,
// and taken as the typed text.
constexpr int32_t KBD_TEXT_SCAN = 128;
constexpr int32_t KBD_TEXT_TYPED = 50;

struct KBDCURSOR {
    int16_t key;        // -1 none, KBD_NO_KEY_AVAILABLE when no key is available
    uint8_t hasFocus;   // 1 while the keyboard has the focus
};

extern char g_KbdLayout[KBD_KEY_COUNT];              // the current layout, NUL-terminated
extern char g_KbdKeyState[KBD_KEY_COUNT];            // KBD_AVAILABLE or KBD_UNAVAILABLE per key
extern char g_KbdTypedText[KBD_TEXT_SLOTS][KBD_TEXT_SIZE];
extern int32_t g_KbdTypedLength[KBD_TEXT_SLOTS];
extern KBDCURSOR g_KbdCursor;                         // shared by most search windows

// The layout of the keyboard setting of the setup record: QWERTY for 6,
// alphabetical otherwise. kbd_SelectLayoutFor takes the setting.
void kbd_SelectLayout();
void kbd_SelectLayoutFor(int32_t keyboardSetting);

// 0 to 4, or KBD_ROW_NONE for a key in no row.
int32_t kbd_RowOfKey(int32_t key);
// The key itself when available, else key - 1, key + 1, key - 2, ... inside
// the row; -1 when the row has none.
int32_t kbd_NearestAvailableInRow(int32_t key, int32_t row);
// The nearest available key in the rows above (below), trying row after
// row: true with the key, false when none (or from row 0, row 4).
bool kbd_KeyAbove(int32_t key, int32_t* out);
bool kbd_KeyBelow(int32_t key, int32_t* out);
// The nearest available key below (above) the key in any row, no wrap; -1
// when none. Right moves only from keys up to the space key.
int32_t kbd_KeyLeftOf(int32_t key);
int32_t kbd_KeyRightOf(int32_t key);
// The lowest available key, KBD_NO_KEY_AVAILABLE when none.
int32_t kbd_FirstAvailableKey();
// The highest available key, -1 when none.
int32_t kbd_LastAvailableKey();
bool kbd_AnyKeyAvailable();

// Filters names by the typed text of the slot (folded or accent-exact
// rule; full rescan 1 starts from all names), marks the keys whose
// characters can follow it, puts the page back on its first rows and
// returns the position of the first name that begins with the text, -1
// when none. The folded variant leaves the delete key available while
// refining; the accented one leaves the delete key as it was.
int32_t kbd_BuildKeysFolded(int32_t field, PAGELIST* list, const std::vector<std::string>& names,
                            std::vector<int32_t>& result, int32_t fullRescan);
int32_t kbd_BuildKeysAccented(int32_t field, PAGELIST* list, const std::vector<std::string>& names,
                              std::vector<int32_t>& result, int32_t fullRescan);
