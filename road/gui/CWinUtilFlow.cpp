// The name-search windows' shared key flow: typing on the keyboard with the
// re-filter of the rows, deleting, moving between keyboard and list, paging,
// sideways scrolling and the letter selector's steps; the rows, the
// keyboard and the icon pairs they draw.
#include "road/gui/CWinUtil.h"

#include "road/gui/ListWindowParts.h"
#include "road/gui/PageList.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/TravelMode.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstring>

namespace {

using listwin::kKeyCancel;
using listwin::kKeyConfirm;
using listwin::kKeyDown;
using listwin::kKeyLeft;
using listwin::kKeyMenu;
using listwin::kKeyNextPage;
using listwin::kKeyPreviousPage;
using listwin::kKeyRight;
using listwin::kKeyUp;
using listwin::kNavy;
using listwin::kWhite;
// Handled like the confirm key in all three states of ProcessEntryKey.
constexpr int32_t kKeyGoto = 71;
// The codes sent when up or down is let go; the letter selector filters the rows on these and not
// on the press.
constexpr int32_t kReleaseUp = kKeyUp + listwin::kReleaseOffset;
constexpr int32_t kReleaseDown = kKeyDown + listwin::kReleaseOffset;

constexpr uint16_t kYellow = 0xFFE0;
constexpr int32_t kDrawingColour = 10;
constexpr int32_t kRowFont = 2;
constexpr int32_t kBarHeight = 20;

// Asks the setup on each call, so a changed keyboard setting takes effect at the next use.
bool letterSelectorSetting() { return g_SetupDisplay.KeyboardType() == KBD_SETTING_LETTER_SELECTOR; }

} // namespace

// Counts the bytes of the whole name, including what DrawNameRows cuts off at '_'.
int32_t CWinUtil::NameLength(int32_t position)
{
    const std::vector<std::string>* names = GetNames();
    if (names == nullptr || position < 0 || static_cast<size_t>(position) >= names->size()) {
        return 0;
    }
    return static_cast<int32_t>((*names)[static_cast<size_t>(position)].size());
}

// An empty filter stands for "not filtered", so the count is then that of all names.
int32_t CWinUtil::ItemCount()
{
    if (!m_vFilter.empty()) {
        return static_cast<int32_t>(m_vFilter.size());
    }
    const std::vector<std::string>* names = GetNames();
    return names == nullptr ? 0 : static_cast<int32_t>(names->size());
}

// The page's itemIndex holds positions in the filter, and the filter holds positions in the names.
// With the filter {4, 9, 12}, a row whose itemIndex is 1 shows name 9. With an empty filter the
// itemIndex is already the name's position.
int32_t CWinUtil::RowPosition(int32_t row, bool throughFilter) const
{
    const int32_t position = m_list.rows.itemIndex[std::clamp(row, 0, PAGELIST_MAX_ROWS - 1)];
    if (!throughFilter || m_vFilter.empty()) {
        return position;
    }
    return position >= 0 && static_cast<size_t>(position) < m_vFilter.size() ? m_vFilter[static_cast<size_t>(position)]
                                                                              : -1;
}

// currentRow counts from 1 and 0 means none, unlike the row argument of RowPosition, which counts
// from 0.
bool CWinUtil::RowSelected() const
{
    const PAGELIST& rows = m_list.rows;
    return rows.currentRow >= 1 && rows.currentRow <= std::clamp(rows.visibleRows, 0, PAGELIST_MAX_ROWS);
}

int32_t CWinUtil::SelectedItem()
{
    if (!RowSelected()) {
        return -1;
    }
    const int32_t position = RowPosition(m_list.rows.currentRow - 1, true);
    // With a filter RowPosition has already checked the range; without one the page's position is
    // still unchecked and is compared with the number of names.
    return !m_vFilter.empty() || (position >= 0 && position < ItemCount()) ? position : -1;
}

// When `shown` is given, the row's itemIndex is used directly, because such a list is paged by its
// own positions and not through the filter. Without it, GetNames must not return null while a row
// is selected.
std::string CWinUtil::SelectedText(const std::vector<std::string>* shown)
{
    if (!RowSelected()) {
        return "";
    }
    const std::vector<std::string>& items = shown != nullptr ? *shown : *GetNames();
    const int32_t item = shown != nullptr ? m_list.rows.itemIndex[m_list.rows.currentRow - 1] : SelectedItem();
    return item >= 0 && static_cast<size_t>(item) < items.size() ? items[static_cast<size_t>(item)] : "";
}

// Looks only at the rows of the current page, so the sideways scrolling limit can change from page
// to page.
int32_t CWinUtil::LongestRowName()
{
    const PAGELIST& rows = m_list.rows;
    int32_t longest = 0;
    for (int32_t row = 0; row < std::clamp(rows.visibleRows, 0, PAGELIST_MAX_ROWS); ++row) {
        const int32_t position = RowPosition(row, true);
        longest = std::max(longest, NameLength(position));
    }
    return longest;
}

// Rows are drawn from the top down with y falling: at a list height of 200 and a row height of 20,
// the first two rows lie at 179 and 159. A row whose position is outside `items` is drawn empty.
uint32_t CWinUtil::DrawNameRows(int32_t listHeight, const std::vector<std::string>& items, bool throughFilter)
{
    const PAGELIST& rows = m_list.rows;
    const int32_t mode = wm_GetSetupMode();
    const bool cutMarks = mode != 3 && mode != 4;
    AreaSteps paint(frame, CWINUTIL_LIST_ELEMENT);
    WinTransparency transparency{1, kWhite};
    paint.step([&] { return WN_DASetTransparency(frame, CWINUTIL_LIST_ELEMENT, &transparency); });
    paint.step([&] { return WN_DASetGMode(frame, CWINUTIL_LIST_ELEMENT, 0, &scrfull); });
    paint.step([&] { return WN_DAClearAll(frame, CWINUTIL_LIST_ELEMENT, &scrfull); });
    for (int32_t i = 0; i < std::clamp(rows.visibleRows, 0, PAGELIST_MAX_ROWS); ++i) {
        const int32_t y = listHeight - rows.rowHeight - 1 - i * rows.rowHeight;
        const int32_t position = RowPosition(i, throughFilter);
        std::string name =
            position >= 0 && static_cast<size_t>(position) < items.size() ? items[static_cast<size_t>(position)] : "";
        if (cutMarks) {
            // Without a '_' find returns npos, and substr then keeps the whole name.
            name = name.substr(0, name.find('_'));
        }
        const char* text = pagelist_TextFrom(name, rows.textOffset);
        // Set again for each row, since the selected row leaves yellow behind; the bar also needs
        // navy before its text is printed in yellow on top.
        paint.colour(kDrawingColour, kNavy);
        if (i + 1 == rows.currentRow) {
            paint.rectangle(1, y, rows.rowWidth, kBarHeight);
            paint.colour(kDrawingColour, kYellow);
        }
        paint.print(kRowFont, 5, y + 3, text);
    }
    return paint.done();
}

// The layout is selected before anything is drawn, so that the key labels belong to it.
uint32_t CWinUtil::DrawKeyboard()
{
    kbd_SelectLayout();
    uint32_t result = WN_DASetGMode(frame, CWINUTIL_KEYBOARD_ELEMENT, 0, &scrfull);
    if (!ktx_IsFatal(result)) {
        result = kbd_DrawKeyboardFrame(frame, CWINUTIL_KEYBOARD_ELEMENT);
    }
    if (!ktx_IsFatal(result)) {
        result = kbd_DrawKeyLabels(frame, CWINUTIL_KEYBOARD_ELEMENT, 0, KBD_LABEL);
    }
    return result;
}

uint32_t CWinUtil::DrawIconPair(const DaBitmap* pair)
{
    PanelSteps steps;
    WinTransparency transparency{1, kWhite};
    steps.step([&] { return WN_DASetTransparency(frame, m_nTextElement, &transparency); });
    for (int32_t i = 0; i < 2; ++i) {
        const int32_t da = CWINUTIL_ICON_ELEMENT + i;
        // A copy, so the constant icon pairs are not handed to the toolkit themselves.
        DaBitmap icon = pair[i];
        steps.step([&] { return WN_DAClearAll(frame, da, &scrfull); });
        steps.step([&] { return WN_DADrawBitmap(frame, da, 0, 0, &icon, &scrfull); });
    }
    return steps.result;
}

// Runs after each change of the typed text: filters the names, rebuilds the page and the bars,
// then settles whether the keyboard or the list has the focus before drawing them. The typed
// length must already be up to date.
uint32_t CWinUtil::Refilter()
{
    std::vector<std::string>* names = GetNames();
    if (names == nullptr) {
        return KTX_SUCCESS;
    }
    const int32_t length = std::clamp(TypedLength(), 0, KBD_TEXT_SIZE - 1);
    // TypeCursorKey adds a character without a terminator and DeleteTyped only lowers the length;
    // this line ends the text at the right place for both.
    g_KbdTypedText[Slot()][length] = '\0';
    PAGELIST& rows = m_list.rows;
    // The last argument is 1 only when nothing is typed; LetterRefilter passes 1 each time.
    const int32_t first = kbd_BuildKeysFolded(Slot(), &rows, *names, m_vFilter, length == 0 ? 1 : 0);
    const auto matches = static_cast<int32_t>(m_vFilter.size());
    rows.visibleRows = std::min(rows.rowsPerPage, matches);
    PanelSteps steps;
    steps.step([this] { return InitRowScrollBar(); });
    if (first > 0) {
        pagelist_PageAt(&rows, matches, first);
        steps.step([this] { return SetRowScrollPos(); });
    }
    // The new rows start at their first character, and the column bar is set up after that.
    rows.textOffset = 0;
    steps.step([this] { return InitColumnScrollBar(); });
    // The text field shows the typed text as the letters do without cursor.
    steps.step([this] { return DrawLettersPlain(); });
    rows.currentRow = 0;
    // A single match needs no more typing: the list takes the focus with its only row selected,
    // ready for confirming.
    if (matches == 1) {
        m_list.listFocus = 1;
        rows.currentRow = 1;
        g_KbdCursor.hasFocus = 0;
    }
    steps.step([this] { return DrawKeyboard(); });
    // Follows DrawKeyboard, which would otherwise paint over the highlighted key. It also applies
    // when nothing matches.
    if (matches != 1) {
        steps.step([this] { return kbd_FocusFirstKey(frame, CWINUTIL_KEYBOARD_ELEMENT, &m_list); });
    }
    steps.step([this] { return DrawList(); });
    return steps.result;
}

// Row 1 is set even when the page is empty; RowSelected then still reports no selection, because
// visibleRows is 0.
uint32_t CWinUtil::MoveToList()
{
    PanelSteps steps;
    steps.step([this] { return kbd_UnhighlightCursor(frame, CWINUTIL_KEYBOARD_ELEMENT); });
    g_KbdCursor.hasFocus = 0;
    m_list.listFocus = 1;
    m_list.rows.currentRow = 1;
    steps.step([this] { return DrawList(); });
    return steps.result;
}

// Enter adds a character only while more than one name can still be meant and at most nine
// characters are typed; otherwise it moves to the list. At a length of 9 a tenth character is
// still accepted, at 10 no more.
uint32_t CWinUtil::TypeCursorKey(enumENTRYKEY& outcome)
{
    const int32_t key = g_KbdCursor.key;
    if (key == KBD_DELETE_KEY) {
        return DeleteTyped(outcome);
    }
    if (key < 0 || key > KBD_SPACE_KEY) {
        return KTX_SUCCESS;
    }
    if (m_vFilter.size() == 1 || TypedLength() > CWINUTIL_MOST_TYPED) {
        return MoveToList();
    }
    // Leaves room for the new character and for the terminator that Refilter writes behind it.
    const int32_t length = std::clamp(TypedLength(), 0, KBD_TEXT_SIZE - 2);
    g_KbdTypedText[Slot()][length] = g_KbdLayout[key];
    g_KbdTypedLength[Slot()] = length + 1;
    uint32_t result = Refilter();
    outcome = ENTRYKEY_TITLE;
    // When no key can continue the text, the keyboard is of no further use and the cursor goes to
    // the list. The focus test skips this if Refilter has already moved there for a single match.
    if (!ktx_IsFatal(result) && !kbd_AnyKeyAvailable() && m_list.listFocus == 0) {
        result = MoveToList();
    }
    return result;
}

// Gives the focus back to the keyboard before filtering, so it also works when the list had it.
// Refilter may return it to the list if one match remains.
uint32_t CWinUtil::DeleteTyped(enumENTRYKEY& outcome)
{
    const int32_t length = TypedLength();
    if (length <= 0) {
        return KTX_SUCCESS;
    }
    g_KbdTypedLength[Slot()] = length - 1;
    m_list.listFocus = 0;
    m_list.rows.currentRow = 0;
    g_KbdCursor.hasFocus = 1;
    // A shorter text can match names that the longer one had excluded, so the old filter must not
    // limit the new search.
    m_vFilter.clear();
    outcome = ENTRYKEY_TITLE;
    return Refilter();
}

uint32_t CWinUtil::ShowPage()
{
    PanelSteps steps;
    steps.step([this] { return SetRowScrollPos(); });
    // Set up anew and not just moved, because the longest name differs from page to page.
    steps.step([this] { return InitColumnScrollBar(); });
    if (letterSelectorSetting()) {
        steps.step([this] { return m_list.listFocus != 0 ? DrawIconPair(CWINUTIL_LIST_ICONS) : DrawEntryIcons(); });
    } else {
        steps.step([this] { return DrawKeyboard(); });
    }
    steps.step([this] { return DrawLettersPlain(); });
    steps.step([this] { return DrawList(); });
    return steps.result;
}

// A result of 0 from the page functions means there was no full step to make; the list then goes
// to its last page or to its start.
uint32_t CWinUtil::ListPage(int32_t direction)
{
    PAGELIST& rows = m_list.rows;
    const int32_t count = ItemCount();
    if (direction > 0) {
        if (pagelist_NextPage(&rows, count) == 0) {
            pagelist_LastPage(&rows, count);
        }
    } else if (pagelist_PrevPage(&rows, count) == 0) {
        pagelist_PageAt(&rows, count, 0);
    }
    return ShowPage();
}

// Below the last visible row it turns to the next page, which redraws more than the rows, so the
// window is told to draw its title too.
uint32_t CWinUtil::ListDown(enumENTRYKEY& outcome)
{
    PAGELIST& rows = m_list.rows;
    if (rows.currentRow < rows.visibleRows) {
        ++rows.currentRow;
        return DrawList();
    }
    outcome = ENTRYKEY_TITLE;
    return ListPage(1);
}

uint32_t CWinUtil::ListUp(enumENTRYKEY& outcome)
{
    PAGELIST& rows = m_list.rows;
    if (rows.currentRow > 1) {
        --rows.currentRow;
        return DrawList();
    }
    if (!kbd_AnyKeyAvailable()) {
        return KTX_SUCCESS;
    }
    // A first row that is not item 0 means that earlier pages exist, so the cursor pages back
    // before it may leave the list.
    if (rows.itemIndex[0] > 0) {
        outcome = ENTRYKEY_TITLE;
        return ListPage(-1);
    }
    // From the first row of the first page the cursor leaves the list upwards, to the letter
    // selector or to the keyboard, whichever the setup asks for.
    m_list.listFocus = 0;
    rows.currentRow = 0;
    PanelSteps steps;
    if (letterSelectorSetting()) {
        m_bLetterSelector = 1;
        rows.textOffset = 0;
        steps.step([this] { return DrawEntryIcons(); });
        steps.step([this] { return DrawLetters(m_szLetters); });
    } else {
        g_KbdCursor.hasFocus = 1;
        // The key used last gets the highlight back; with a single match, or no valid key
        // remembered, the keyboard picks its last key.
        if (m_vFilter.size() == 1 || g_KbdCursor.key < 0 || g_KbdCursor.key > KBD_DELETE_KEY) {
            steps.step([this] { return kbd_FocusLastKey(frame, CWINUTIL_KEYBOARD_ELEMENT); });
        } else {
            steps.step([this] { return kbd_HighlightKey(frame, CWINUTIL_KEYBOARD_ELEMENT, g_KbdCursor.key); });
        }
    }
    steps.step([this] { return DrawList(); });
    return steps.result;
}

uint32_t CWinUtil::ScrollColumns(int32_t direction)
{
    PAGELIST& rows = m_list.rows;
    // Stops where the longest visible name ends: 30 characters with 24 visible allow offsets up to
    // 6. If all names fit, the limit is 0 or less and scrolling right does nothing.
    if (direction > 0 ? rows.textOffset >= LongestRowName() - rows.visibleChars : rows.textOffset <= 0) {
        return KTX_SUCCESS;
    }
    rows.textOffset += direction > 0 ? 1 : -1;
    PanelSteps steps;
    steps.step([this] { return SetColumnScrollPos(); });
    steps.step([this] { return DrawList(); });
    return steps.result;
}

// Clears the selector flag as it sets the list focus, so that the two are not on together. A
// candidate not yet taken is dropped from the text field, and an empty page gets no selected row.
uint32_t CWinUtil::LeaveLetterSelector()
{
    m_bLetterSelector = 0;
    m_list.listFocus = 1;
    m_list.rows.currentRow = m_list.rows.visibleRows > 0 ? 1 : 0;
    PanelSteps steps;
    steps.step([this] { return DrawIconPair(CWINUTIL_LIST_ICONS); });
    steps.step([this] { return DrawLettersPlain(); });
    steps.step([this] { return DrawList(); });
    return steps.result;
}

// Right takes the shown letter, or ends the entry when the blank is shown after at least one
// letter or nine are taken. On a new window the first press starts the selector, steps to the
// first candidate and filters; the second takes that letter and shows the blank if something can
// follow it; a third on that blank moves to the list.
uint32_t CWinUtil::LetterRight(uint8_t& filtered)
{
    const int32_t length = TypedLength();
    if (length >= CWINUTIL_MOST_LETTERS || (m_nCandidateIndex == 0 && length >= 1)) {
        return LeaveLetterSelector();
    }
    if (m_bPickFirst != 0) {
        m_bPickFirst = 0;
        LetterStart();
    } else if (m_nCandidateIndex != 0) {
        LetterTake();
    }
    PanelSteps steps;
    // Only the first time: LetterCycle moves off the blank, so that the rows are filtered with a
    // real candidate.
    if (filtered == 0) {
        LetterCycle(1);
        steps.step([this] { return LetterRefilter(); });
        filtered = 1;
    }
    steps.step([this] { return DrawLetters(m_szLetters); });
    return steps.result;
}

// With letters taken it removes the last one and redraws only the letters, leaving the rows as
// they are. With none taken, a shown candidate leads to the list and the blank does nothing.
uint32_t CWinUtil::LetterLeft(enumENTRYKEY& outcome)
{
    if (TypedLength() > 0) {
        LetterBack();
        return DrawLetters(m_szLetters);
    }
    if (m_nCandidateIndex != 0) {
        outcome = ENTRYKEY_TITLE;
        return LeaveLetterSelector();
    }
    return KTX_SUCCESS;
}

uint32_t CWinUtil::LetterDeleteKey(enumENTRYKEY& outcome)
{
    // On the blank behind typed letters delete acts just like Left, so the rows are not filtered
    // here.
    if (m_nCandidateIndex == 0 && TypedLength() > 0) {
        return LetterLeft(outcome);
    }
    LetterDelete();
    outcome = ENTRYKEY_TITLE;
    return LetterRefilter();
}

// Sends the key to one of three states, tested in this order: cursor in the list, letter selector
// on, and otherwise the keyboard. `outcome` is reset first, so the handlers set it only when the
// window has something left to do.
uint32_t CWinUtil::ProcessEntryKey(int32_t key, uint8_t& filtered, enumENTRYKEY& outcome)
{
    outcome = ENTRYKEY_DONE;
    if (m_list.listFocus != 0) {
        switch (key) {
        case kKeyConfirm:
        case kKeyGoto:
            // Confirming without a selected row is dropped here, so the window can rely on a valid
            // row when it is told to act on these keys.
            if (SelectedItem() >= 0) {
                outcome = ENTRYKEY_OWN;
            }
            return KTX_SUCCESS;
        case kKeyCancel:
        case kKeyMenu: outcome = ENTRYKEY_OWN; return KTX_SUCCESS;
        case kKeyUp: return ListUp(outcome);
        case kKeyDown: return ListDown(outcome);
        case kKeyPreviousPage:
        case kKeyNextPage: outcome = ENTRYKEY_TITLE; return ListPage(key == kKeyNextPage ? 1 : -1);
        case kKeyLeft:
        case kKeyRight: return ScrollColumns(key == kKeyRight ? 1 : -1);
        default: return KTX_SUCCESS;
        }
    }
    if (m_bLetterSelector != 0) {
        switch (key) {
        case kKeyUp:
        // A press changes only the letter; the names are filtered once the key is let go, not at
        // every step through the candidates.
        case kKeyDown: LetterCycle(key == kKeyUp ? 1 : -1); return DrawLetters(m_szLetters);
        case kReleaseUp:
        case kReleaseDown: outcome = ENTRYKEY_TITLE; return LetterRefilter();
        case kKeyRight: outcome = ENTRYKEY_TITLE; return LetterRight(filtered);
        case kKeyLeft: return LetterLeft(outcome);
        case kKeyMenu: return LetterDeleteKey(outcome);
        case kKeyConfirm:
        case kKeyGoto:
        case kKeyCancel: outcome = ENTRYKEY_OWN; return KTX_SUCCESS;
        default: return KTX_SUCCESS;
        }
    }
    switch (key) {
    case kKeyConfirm:
    case kKeyGoto: return TypeCursorKey(outcome);
    case kKeyMenu: return DeleteTyped(outcome);
    case kKeyUp:
    case kKeyDown: {
        const uint32_t result = kbd_MoveVertical(frame, &m_list, &g_KbdCursor, ItemCount(),
                                                 CWINUTIL_KEYBOARD_ELEMENT, key == kKeyUp ? -1 : 1, nullptr);
        // The move can run off the keyboard into the list. Only then is there a row to select and
        // a list to redraw.
        if (ktx_IsFatal(result) || m_list.listFocus == 0) {
            return result;
        }
        m_list.rows.currentRow = 1;
        return DrawList();
    }
    case kKeyLeft: return kbd_MoveLeft(frame, 0, &g_KbdCursor, CWINUTIL_KEYBOARD_ELEMENT);
    case kKeyRight: return kbd_MoveRight(frame, 0, &g_KbdCursor, CWINUTIL_KEYBOARD_ELEMENT);
    case kKeyCancel: outcome = ENTRYKEY_OWN; return KTX_SUCCESS;
    default: return KTX_SUCCESS;
    }
}
