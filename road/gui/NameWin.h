// The point-of-interest name window (window 23): every point of interest of
// the chosen place, of all categories, sorted by byte value and listed once
// as "name - category", narrowed on the keyboard or with the letter
// selector. Choosing a row makes it the selected point of interest and
// opens the use-as menu (window 43); closing returns to window 20.
// The window of one category's points (window 22, PoiNameWin.h) is built on
// this class.
#pragma once

#include "road/core/app/road_bitmaps.h"
#include "road/gui/CWinUtil.h"
#include "road/gui/ListWindowParts.h"
#include "road/core/MYSTRING.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr int32_t NAMEWIN_ROWS = 10;
constexpr int32_t NAMEWIN_KEYBOARD_FEWER_ROWS = 4;
constexpr int32_t NAMEWIN_HELP_BAR_FEWER_ROWS = 2;
constexpr int32_t NAMEWIN_HELP_BAR = 40;
constexpr int32_t NAMEWIN_VISIBLE_CHARS = 20;
constexpr int32_t NAMEWIN_ROW_WIDTH = 215;
constexpr int32_t NAMEWIN_ROW_STEP = 20;

// The window's modes.
enum enumNAMEWINMODE : int32_t {
    NAMEWIN_LETTERS = 1,
    NAMEWIN_KEYBOARD = 2,
    NAMEWIN_LIST = 3,
    NAMEWIN_CLOSED = 5,
};

// Drawing areas beside the base's list (0), keyboard (1) and icon pair
// (3, 4): the title, the typed text or letter row, and the line under the
// title (the "NAME" label, or the chosen category in window 22).
constexpr int32_t NAMEWIN_TITLE_ELEMENT = 2;
constexpr int32_t NAMEWIN_TEXT_ELEMENT = 5;
constexpr int32_t NAMEWIN_LINE_ELEMENT = 6;
constexpr int32_t NAMEWIN_AREAS = 7;
// The entry-mode and list-mode icons, 24 x 32, of the via flags' table.
constexpr DaBitmap NAMEWIN_ENTRY_ICONS[2] = {{rvxbmp::kViaTable, rvxbmp::kNameEntryIcons, 1, 1},
                                             {rvxbmp::kViaTable, rvxbmp::kNameEntryIcons + 1, 1, 1}};
constexpr DaBitmap NAMEWIN_LIST_ICONS[2] = {{rvxbmp::kViaTable, rvxbmp::kNameListIcons, 1, 1},
                                            {rvxbmp::kViaTable, rvxbmp::kNameListIcons + 1, 1, 1}};

// Where a layout puts the parts that move; y upwards from the window's foot.
struct NAMEWINGEOMETRY {
    int32_t titleY;
    int32_t lineY;
    int32_t lineWidth;
    int32_t textX;
    int32_t textY;
    int32_t iconX[2];
    int32_t iconY;
    int32_t keyboardY;
    int32_t keyboardHeight;
    int32_t listHeight;
};

// The description's storage of one window.
struct NAMEWINWIDGETS {
    uint32_t pixels[240 * 320 / 2];
    WnInit windowInit;
    DrawAreaInit areaInits[NAMEWIN_AREAS];
    Widget areaWidgets[NAMEWIN_AREAS];
    DrawAreaControl areaControls[NAMEWIN_AREAS];
    RectangleInit rectangleInits[listwin::kBarRectangles];
    Widget rectangleWidgets[listwin::kBarRectangles];
    RectangleControl rectangleControls[listwin::kBarRectangles];
    BitmapInit arrowInits[listwin::kBarArrows];
    Widget arrowWidgets[listwin::kBarArrows];
    BitmapControl arrowControls[listwin::kBarArrows];
    WinInitInfo info;
    WD frame;
};

class CNameWin : public CWinUtil {
public:
    CNameWin();
    ~CNameWin() override = default;

    uint32_t DrawList() override;
    std::vector<std::string>* GetNames() override { return &m_names; }
    uint32_t InitRowScrollBar() override;
    uint32_t SetRowScrollPos() override;
    uint32_t InitColumnScrollBar() override;
    uint32_t SetColumnScrollPos() override;
    uint32_t DrawEntryIcons() override { return DrawIconPair(NAMEWIN_ENTRY_ICONS); }

    virtual uint32_t Open();
    uint32_t ProcessKey(int32_t key);

    // The names of the selected place with their categories.
    virtual void FillNames();
    // The description for the keyboard setting and the help bars.
    uint32_t Layout();
    uint32_t InitKeyboard();
    // The title with the line under it.
    uint32_t DrawTitle();
    uint32_t DrawLine();
    uint32_t ClearListArea();
    uint32_t DrawListIcons() { return DrawIconPair(NAMEWIN_LIST_ICONS); }
    virtual uint32_t RedrawAll();
    uint32_t DeleteChar();
    // The longest row text on the page, as drawn.
    int32_t LongestVisibleText();
    virtual void ClearLists();

    // Key actions. Enter (focusList) or GOTO outside the list: the letters'
    // list mode, or the cursor's key typed.
    uint32_t OnEnter(bool focusList);
    // Choosing the selected row.
    virtual uint32_t OnEnterList();
    virtual uint32_t OnCancel();
    uint32_t OnDelete();
    uint32_t OnLeft();
    uint32_t OnRight();
    uint32_t OnUp();
    uint32_t OnDown();
    uint32_t NextPage();
    uint32_t PrevPage();

    int32_t Mode() const { return m_nMode; }
    const KBDLIST& Rows() const { return m_list; }
    int32_t LongestText() const { return m_nLongestVisibleText; }

    ScrollBar m_rowBar{};
    ScrollBar m_columnBar{};
    ScrollRange m_rowRange{};
    ScrollRange m_columnRange{};
    std::vector<MYSTRING> m_categoryNames;
    std::vector<int32_t> m_categoryIds;
    std::map<std::string, std::string> m_categoryOf;
    std::vector<std::string> m_names;
    std::vector<int32_t> m_ids;
    int32_t m_nLongestVisibleText = 0;
    int16_t m_nRowsPerPage = NAMEWIN_ROWS;
    int32_t m_nMode = NAMEWIN_CLOSED;

protected:
    // For the window of one category's points.
    CNameWin(NAMEWINWIDGETS* widgets, int32_t id);

    // The parts a subclass places and draws differently.
    virtual NAMEWINGEOMETRY Geometry(bool letters, int32_t a) const;
    // The text of the row showing list position `position`, and the length
    // the sideways scrolling counts for it.
    virtual std::string RowText(int32_t position);
    virtual int32_t VisibleLength(int32_t position) { return static_cast<int32_t>(RowText(position).size()); }
    // The line under the title.
    virtual std::string LineText();
    // The unit's letter-start flag.
    virtual uint8_t& LetterStartFlag();
    // Closing's first steps: the candidate, the text field, the typed text
    // and the letter selector's flags reset.
    uint32_t ResetEntry();
    // The letter delete of the letter selector when it does not close.
    virtual uint32_t LetterDeleteStep();
    // Open's entry set-up: the mode and rows for the keyboard setting, the
    // first page, both bars, then the first letter step or the keyboard
    // drawn with its first key focused.
    uint32_t StartEntry();
    // The selected row becomes the selected point of interest with its
    // object id and the recent-location entry at 0, 0 in the current
    // country and the selected place (its category left): its name.
    std::string SelectPoint();
    // The name at a list position.
    std::string NameAt(int32_t position) const;
    // The list mode entered from the letters.
    uint32_t EnterList(bool focusList);
    // Re-filters by the letters after a letter-selector step and redraws.
    uint32_t LetterFilterAndRedraw();
    // The next (+1) or previous (-1) candidate, filtered at once.
    uint32_t CandidateStep(int32_t direction);
    // Up (-1) or down (+1) on the keyboard, into the list below its last
    // row.
    uint32_t KeyboardVertical(int32_t direction);
    // After a page move: offset 0, both bars, everything redrawn.
    uint32_t ShowMovedPage();
    uint32_t CloseLegendBar();
    bool HelpBarRoom() const;
    int32_t ListHeight() const { return m_nListHeight; }
    // The entry fields after a choice or a close.
    void ClearTyped();
    uint32_t RedrawScrolled();

    NAMEWINWIDGETS* m_widgets;
    int32_t m_nWindowId;
    int32_t m_nListHeight = 0;
};

CNameWin* wm_NameWinGet();
// Builds the static window (on first use when not at start-up).
void wm_NameWinConstruct();
uint32_t wm_NameWinOpen();
uint32_t wm_NameWinProcessKey(int32_t key);
