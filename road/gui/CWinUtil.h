// The base of the road program's name-search windows (country, city,
// street, name and point-of-interest name): the typed-text slot, the
// filter over the window's names, the page of rows with its focus flag,
// and the letter selector that replaces the keyboard with keyboard
// setting 7. The concrete windows draw their rows, hand out their names and
// run their scroll bars through the seven pure operations.
#pragma once

#include "road/core/app/road_bitmaps.h"
#include "road/gui/CWin.h"
#include "road/gui/search/KeyboardDrawing.h"
#include "ui/win_drawarea.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t CWINUTIL_NEXT_CHARS = 256;
constexpr int32_t CWINUTIL_CANDIDATES = 60;
constexpr int32_t CWINUTIL_LETTERS = 11;
constexpr int32_t CWINUTIL_MOST_LETTERS = 9;   // taken letters
// Typing stops once more than this many characters are typed.
constexpr int32_t CWINUTIL_MOST_TYPED = 9;

// Drawing-area elements of the search windows: the rows, the keyboard and
// the two icons beside the text field.
constexpr int32_t CWINUTIL_LIST_ELEMENT = 0;
constexpr int32_t CWINUTIL_KEYBOARD_ELEMENT = 1;
constexpr int32_t CWINUTIL_ICON_ELEMENT = 3;   // and the next one

// The icon pairs beside the text field, key pictures of bitmap table 1:
// up/down and left/right while the letters are chosen, enter and exit
// while the cursor is in the list.
constexpr DaBitmap CWINUTIL_ENTRY_ICONS[2] = {{rvxbmp::kKeyTable, rvxbmp::kKeyUpDown, 1, 1},
                                              {rvxbmp::kKeyTable, rvxbmp::kKeyLeftRight, 1, 1}};
constexpr DaBitmap CWINUTIL_LIST_ICONS[2] = {{rvxbmp::kKeyTable, rvxbmp::kKeyEnter, 1, 1},
                                             {rvxbmp::kKeyTable, rvxbmp::kKeyExit, 1, 1}};

// What the shared key handling left to the window.
enum enumENTRYKEY : int32_t {
    ENTRYKEY_DONE = 0,    // handled, nothing more to draw
    ENTRYKEY_TITLE = 1,   // handled; the window redraws its title
    ENTRYKEY_OWN = 2,     // the window's own action: cancel, choosing a row, delete in the list
};

class CWinUtil : public CWin {
public:
    CWinUtil() = default;
    virtual ~CWinUtil() = default;

    virtual uint32_t DrawList() = 0;
    virtual std::vector<std::string>* GetNames() = 0;
    virtual uint32_t InitRowScrollBar() = 0;
    virtual uint32_t SetRowScrollPos() = 0;
    virtual uint32_t InitColumnScrollBar() = 0;
    virtual uint32_t SetColumnScrollPos() = 0;
    virtual uint32_t DrawEntryIcons() = 0;

    // Letter selector. The candidates: a blank, then the characters that
    // can follow the typed letters, 'A' to 'Z' first, then those below 'A',
    // then those above 'Z', each in code order.
    void BuildCandidates();
    static void SortCandidates(const char* set, char* out, int32_t capacity);
    // Afresh for nothing typed: the blank shown at position 0.
    void LetterStart();
    // Takes the shown candidate and offers the next position's (the blank
    // shown there); false, nothing changed, when nothing can follow it.
    bool LetterTake();
    // Removes the last taken letter and offers its position again.
    void LetterBack();
    // The delete key in the letter selector.
    void LetterDelete();
    // The next (+1) or previous (-1) real candidate at the cursor, wrapping
    // past the blank; only the letters change, nothing is filtered.
    void LetterCycle(int32_t direction);
    // Filters the rows by the letters as they stand (accent-exact, full
    // rescan) and redraws the rows, their bars, the icons and the letters.
    uint32_t LetterRefilter();
    // The letter row with the cursor cell, and the typed letters alone.
    uint32_t DrawLetters(const char* letters);
    uint32_t DrawLettersPlain();

    // The key codes of a search: typing, deleting, moving between keyboard
    // and list, paging, sideways scrolling and the letter selector's steps.
    // `filtered` is the window's flag of the letter selector's first
    // filtering. Called by the window's key handler between its refresh off
    // and on; the window draws its title when told, and acts itself on
    // ENTRYKEY_OWN.
    uint32_t ProcessEntryKey(int32_t key, uint8_t& filtered, enumENTRYKEY& outcome);

    // Keyboard: Enter on the cursor's key, the delete key or 83, and the
    // re-filter by the typed text with the rows, bars, text field and
    // keyboard redrawn.
    uint32_t TypeCursorKey(enumENTRYKEY& outcome);
    uint32_t DeleteTyped(enumENTRYKEY& outcome);
    uint32_t Refilter();
    // The cursor off the keyboard onto row 1.
    uint32_t MoveToList();
    // List: up and down a row or a page, the page keys (direction -1, +1),
    // one character sideways.
    uint32_t ListUp(enumENTRYKEY& outcome);
    uint32_t ListDown(enumENTRYKEY& outcome);
    uint32_t ListPage(int32_t direction);
    uint32_t ScrollColumns(int32_t direction);
    // Letter selector: right, left, delete; leaving it for the list.
    uint32_t LetterRight(uint8_t& filtered);
    uint32_t LetterLeft(enumENTRYKEY& outcome);
    uint32_t LetterDeleteKey(enumENTRYKEY& outcome);
    uint32_t LeaveLetterSelector();

    // The rows of element 0 from the page: items by the rows' positions
    // (through the filter when asked and not empty), cut at '_' outside car
    // and walk mode, the selected one on a bar. listHeight is the element's
    // height.
    uint32_t DrawNameRows(int32_t listHeight, const std::vector<std::string>& items, bool throughFilter);
    // The keyboard in its element in the current layout.
    uint32_t DrawKeyboard();
    // One icon pair into elements 3 and 4.
    uint32_t DrawIconPair(const DaBitmap* pair);

    // Whether a row of the page is selected.
    bool RowSelected() const;
    // The list position of the selected row through the filter; -1 none.
    int32_t SelectedItem();
    // The selected row's text: of `shown` as it is listed (a recent list)
    // when given, else of the names through the filter; "" with none.
    std::string SelectedText(const std::vector<std::string>* shown);
    // How many items the rows page through: the filter's, or all names.
    int32_t ItemCount();
    // The longest whole name on the rows in use.
    int32_t LongestRowName();

    int32_t TypedLength() const { return g_KbdTypedLength[Slot()]; }
    const char* Letters() const { return m_szLetters; }
    const char* Candidates() const { return m_szCandidates; }
    int32_t CandidateIndex() const { return m_nCandidateIndex; }
    int32_t CandidateCount() const { return m_nCandidateCount; }

    const KBDLIST& List() const { return m_list; }
    const std::vector<int32_t>& Filter() const { return m_vFilter; }
    bool LetterSelectorOn() const { return m_bLetterSelector != 0; }

protected:
    int32_t Slot() const { return m_nEntrySlot >= 0 && m_nEntrySlot < KBD_TEXT_SLOTS ? m_nEntrySlot : 0; }
    // The candidates of the cursor position for the letters typed so far.
    int32_t CollectNextChars();
    // Writes the candidate at the cursor into the letters (and, for a real
    // candidate, the slot's text).
    void ShowCandidate();
    // The list position a row shows, through the filter when asked and not
    // empty (-1 outside it).
    int32_t RowPosition(int32_t row, bool throughFilter) const;
    // The length of the name at a list position, 0 outside the names.
    int32_t NameLength(int32_t position);
    // After a page move: the bars, the keyboard or the icons, the text
    // field and the rows.
    uint32_t ShowPage();

    int32_t m_nEntrySlot = 0;
    int32_t m_nTextElement = 0;
    std::vector<int32_t> m_vFilter;
    KBDLIST m_list{};
    char m_szNextChars[CWINUTIL_NEXT_CHARS] = {};
    char m_szCandidates[CWINUTIL_CANDIDATES] = {};
    int32_t m_nCandidateIndex = 0;
    char m_szLetters[CWINUTIL_LETTERS] = {};
    uint8_t m_bPickFirst = 1;
    int32_t m_nCandidateCount = 0;
    int32_t m_nCandidateMark = 0;
    uint8_t m_bLetterSelector = 0;
};

// The first map index of the city of that name in the towns layer of the
// map variables; -1 when there is none.
int32_t wm_LookupCityId(const std::string& name);
