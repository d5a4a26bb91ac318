// The keyboard's layout, key availability and cursor moves.
#include "road/gui/search/Keyboard.h"

#include "road/gui/search/NameFilter.h"

#include <algorithm>
#include <cstring>

// Before the first selection the keyboard shows this layout.
char g_KbdLayout[KBD_KEY_COUNT] = "1234567890QWERTYUIOPASDFGHJKL-'ZXCVBNM,. ";
// The zero start value is neither KBD_AVAILABLE nor KBD_UNAVAILABLE, so until a key build has run
// no key counts as available and kbd_FirstAvailableKey gives 42.
char g_KbdKeyState[KBD_KEY_COUNT] = {};
char g_KbdTypedText[KBD_TEXT_SLOTS][KBD_TEXT_SIZE] = {};
int32_t g_KbdTypedLength[KBD_TEXT_SLOTS] = {};
KBDCURSOR g_KbdCursor = {-1, 0};

namespace {

// First and last key of each row, both inclusive. Row 4 holds just keys 40 and 41, which is why
// moves into and out of it need their own offsets.
constexpr int32_t kRowFirst[5] = {0, 10, 20, 30, 40};
constexpr int32_t kRowLast[5] = {9, 19, 29, 39, 41};
// Down from keys 31 to 39: the bottom row's space and delete keys sit
// under the middle and the right of row 3.
constexpr int32_t kDownFromRow3[10] = {10, 9, 8, 7, 6, 5, 5, 4, 3, 2};

bool Available(int32_t key) { return g_KbdKeyState[key] == KBD_AVAILABLE; }

// From the bottom row, 40 goes to 35 and 41 to 36; elsewhere the same column one row up is 10 keys
// back.
int32_t UpOffset(int32_t key) { return key >= KBD_SPACE_KEY ? 5 : 10; }
// Keys 30 to 35 land on 40 and keys 36 to 39 on 41: 35 + 5 = 40, 36 + 5 = 41. The table has ten
// entries, so the key must not exceed 39; kbd_KeyBelow stops at row 4 before that could happen.
int32_t DownOffset(int32_t key) { return key >= 30 ? kDownFromRow3[key - 30] : 10; }

int32_t BuildKeys(int32_t field, PAGELIST* list, const std::vector<std::string>& names,
                  std::vector<int32_t>& result, int32_t fullRescan, bool folded)
{
    // Stays an empty string for a field out of range or a slot holding just blanks, and an empty
    // text matches every name. The zero fill also terminates a text cut at KBD_TEXT_TYPED
    // characters.
    char typed[KBD_TEXT_TYPED + 1] = {};
    if (field >= 0 && field < KBD_TEXT_SLOTS) {
        const char* slot = g_KbdTypedText[field];
        const size_t scanned = strnlen(slot, KBD_TEXT_SCAN);
        if (std::find_if(slot, slot + scanned, [](char c) { return c != ' '; }) != slot + scanned) {
            std::memcpy(typed, slot, std::min<size_t>(strnlen(slot, KBD_TEXT_SIZE), KBD_TEXT_TYPED));
        }
    }
    // The filters scan all names when the result is empty, so clearing it is what turns a
    // refinement into a full rescan.
    if (fullRescan == 1) {
        result.clear();
    }
    char next[NAME_NEXT_CHARS_MAX + 1] = {};
    int32_t firstWordMatch = -1;
    if (folded) {
        name_FilterFolded(typed, names, result, next, sizeof next, &firstWordMatch);
    } else {
        name_FilterAccented(typed, names, result, next, sizeof next, &firstWordMatch);
    }
    // The accented build stops before key 41, so the delete key's state survives it; the folded
    // build resets all 42 keys and sets the delete key again below.
    const int32_t characterKeys = folded ? KBD_KEY_COUNT : KBD_DELETE_KEY;
    std::fill(g_KbdKeyState, g_KbdKeyState + characterKeys, KBD_UNAVAILABLE);
    for (int32_t key = 0; key <= KBD_SPACE_KEY; ++key) {
        // strchr also finds the terminator, so without the second test a NUL in the layout would
        // count as a character that can follow.
        if (std::strchr(next, g_KbdLayout[key]) != nullptr && g_KbdLayout[key] != '\0') {
            g_KbdKeyState[key] = KBD_AVAILABLE;
        }
    }
    if (folded && fullRescan == 0) {
        g_KbdKeyState[KBD_DELETE_KEY] = KBD_AVAILABLE;
    }
    if (list != nullptr) {
        const int32_t rows = std::clamp(list->rowsPerPage, 0, PAGELIST_MAX_ROWS);
        for (int32_t row = 0; row < rows; ++row) {
            list->itemIndex[row] = row;
        }
        // The count can shrink here but not grow: with 8 visible rows, 3 matches give 3, while 20
        // matches leave 8.
        list->visibleRows = std::min(list->visibleRows, static_cast<int32_t>(result.size()));
    }
    return firstWordMatch;
}

}  // namespace

void kbd_SelectLayoutFor(int32_t keyboardSetting)
{
    const char* layout = keyboardSetting == KBD_SETTING_QWERTY ? KBD_LAYOUT_QWERTY : KBD_LAYOUT_ALPHABETICAL;
    // Copies 41 characters and the terminator, which falls on the delete key's entry. The
    // static_assert in the header keeps both layouts at exactly this size.
    std::memcpy(g_KbdLayout, layout, sizeof g_KbdLayout);
}

int32_t kbd_RowOfKey(int32_t key)
{
    for (int32_t row = 0; row < 5; ++row) {
        if (key >= kRowFirst[row] && key <= kRowLast[row]) {
            return row;
        }
    }
    return KBD_ROW_NONE;
}

int32_t kbd_NearestAvailableInRow(int32_t key, int32_t row)
{
    if (row < 0 || row >= 5) {
        return -1;
    }
    const int32_t first = kRowFirst[row];
    const int32_t last = kRowLast[row];
    if (key >= first && key <= last && Available(key)) {
        return key;
    }
    // Runs until both sides have left the row. The lower key is tried first and wins a tie: from
    // 13 with 12 and 14 available, the result is 12.
    for (int32_t step = 1; key - step >= first || key + step <= last; ++step) {
        const int32_t lower = key - step;
        const int32_t upper = key + step;
        if (lower >= first && lower <= last && Available(lower)) {
            return lower;
        }
        if (upper >= first && upper <= last && Available(upper)) {
            return upper;
        }
    }
    return -1;
}

bool kbd_KeyAbove(int32_t key, int32_t* out)
{
    int32_t row = kbd_RowOfKey(key);
    if (row == 0 || row == KBD_ROW_NONE) {
        return false;
    }
    while (row > 0) {
        // The column is carried on from the stepped key, not from a neighbour. From 41 the search
        // is centred on 36, then on 26 if row 3 has no available key, then on 16.
        key -= UpOffset(key);
        --row;
        const int32_t found = kbd_NearestAvailableInRow(key, row);
        if (found >= 0) {
            *out = found;
            return true;
        }
    }
    return false;
}

bool kbd_KeyBelow(int32_t key, int32_t* out)
{
    int32_t row = kbd_RowOfKey(key);
    // Also catches KBD_ROW_NONE, which is 5, so the cursor values -1 and 42 find nothing below.
    if (row >= 4) {
        return false;
    }
    while (row < 4) {
        key += DownOffset(key);
        ++row;
        const int32_t found = kbd_NearestAvailableInRow(key, row);
        if (found >= 0) {
            *out = found;
            return true;
        }
    }
    return false;
}

int32_t kbd_KeyLeftOf(int32_t key)
{
    // The limit keeps the index inside the state array when the cursor is 42: the search then
    // starts at 41. For -1 the loop does not run.
    for (int32_t k = std::min(key, KBD_KEY_COUNT) - 1; k >= 0; --k) {
        if (Available(k)) {
            return k;
        }
    }
    return -1;
}

int32_t kbd_KeyRightOf(int32_t key)
{
    if (key > KBD_SPACE_KEY) {
        return -1;
    }
    // A cursor of -1 starts at key 0, so moving right from no key gives the first available one.
    for (int32_t k = std::max(key + 1, 0); k < KBD_KEY_COUNT; ++k) {
        if (Available(k)) {
            return k;
        }
    }
    return -1;
}

int32_t kbd_FirstAvailableKey()
{
    for (int32_t k = 0; k < KBD_KEY_COUNT; ++k) {
        if (Available(k)) {
            return k;
        }
    }
    return KBD_NO_KEY_AVAILABLE;
}

int32_t kbd_LastAvailableKey()
{
    for (int32_t k = KBD_KEY_COUNT - 1; k >= 0; --k) {
        if (Available(k)) {
            return k;
        }
    }
    return -1;
}

// Relies on the -1 of kbd_LastAvailableKey; kbd_FirstAvailableKey reports the same case as 42, so
// the two cannot be exchanged here.
bool kbd_AnyKeyAvailable() { return kbd_LastAvailableKey() >= 0; }

int32_t kbd_BuildKeysFolded(int32_t field, PAGELIST* list, const std::vector<std::string>& names,
                            std::vector<int32_t>& result, int32_t fullRescan)
{
    return BuildKeys(field, list, names, result, fullRescan, true);
}

int32_t kbd_BuildKeysAccented(int32_t field, PAGELIST* list, const std::vector<std::string>& names,
                              std::vector<int32_t>& result, int32_t fullRescan)
{
    return BuildKeys(field, list, names, result, fullRescan, false);
}
