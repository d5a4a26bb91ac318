// Window 23: the description in its two layouts, filling the names of the
// place through its categories, the keys of the letter selector, the
// keyboard and the list, choosing and closing.
#include "road/gui/NameWin.h"

#include "road/core/SELECTEDLOCATION.h"
#include "road/core/lang_string.h"
#include "road/gui/AddressEntryWin.h"
#include "road/gui/CCountryWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/NameLists.h"
#include "road/gui/PoiCategoriesWin.h"
#include "road/gui/PoiSearchCalls.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/search/Keyboard.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/MapDataReader.h"
#include "road/userdata/CRecentLocations.h"
#include "road/userdata/SetupDisplay.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace listwin;

// Runs the window in which a place of the selected city is picked by name, with either a letter
// selector or an on-screen keyboard for narrowing the list. Open collects the names through the
// city's categories, lays out, creates and shows the window and starts the entry; from then on
// ProcessKey sends each key to a handler chosen by m_nMode. The handlers change the typed text,
// the filter or the page in m_list, and the drawing methods paint from that state. The typed text
// and the keyboard cursor are globals shared with the keyboard code. Choosing a name records it as
// the selected place and closes the windows behind, while cancelling clears the entry and opens
// window 20 again.
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;
constexpr int32_t kKeyGoto = 71;
constexpr int32_t kDrawingColour = 10;
constexpr int32_t kBackgroundColour = 9;
constexpr uint16_t kYellow = 0xFFE0;
constexpr int32_t kRowFont = 2;
// Texts: "Loading names", "No Points Found", "NAME".
constexpr int32_t kTextLoading = 215;
constexpr int32_t kTextNoPoints = 126;
constexpr int32_t kTextName = 208;

NAMEWINWIDGETS nameWidgets{};
// Handed by reference to the letter selector's step to the right. It is zeroed whenever an entry
// starts or is reset, so that the next first step counts as the opening one.
uint8_t letterStart = 0;

// Read from the settings at each call and not cached, so the layout, the drawing and the key
// handling all follow the current setting.
bool letterSetting() { return g_SetupDisplay.KeyboardType() == KBD_SETTING_LETTER_SELECTOR; }
bool helpBarsOn() { return g_SetupDisplay.HelpBars() == 1; }

// The description of a window of either layout over its storage; the
// scroll bars stand right of and below the list.
const WinInitInfo* describe(NAMEWINWIDGETS& w, const NAMEWINGEOMETRY& g, int32_t a)
{
    constexpr int32_t listX = 5;
    constexpr int32_t listY = 20;
    // The window gives up a pixels of height and Layout raises its origin by the same a. Since y
    // grows upwards, this leaves the strip at the bottom of the screen free and keeps the top edge
    // at 320.
    w.windowInit = panel_Window(0, a, kWidth, kHeight - a, kPanel);
    w.areaInits[CWINUTIL_LIST_ELEMENT] = listArea(listX, listY, NAMEWIN_ROW_WIDTH, g.listHeight, kWhite);
    w.areaInits[CWINUTIL_KEYBOARD_ELEMENT] = listArea(5, g.keyboardY, 230, g.keyboardHeight, kPanel);
    w.areaInits[NAMEWIN_TITLE_ELEMENT] = listArea(10, g.titleY, 220, 25, kPanel);
    w.areaInits[CWINUTIL_ICON_ELEMENT] = listArea(g.iconX[0], g.iconY, 24, 32, kPanel);
    w.areaInits[CWINUTIL_ICON_ELEMENT + 1] = listArea(g.iconX[1], g.iconY, 24, 32, kPanel);
    w.areaInits[NAMEWIN_TEXT_ELEMENT] = listArea(g.textX, g.textY, 112, 20, kWhite);
    w.areaInits[NAMEWIN_LINE_ELEMENT] = listArea(10, g.lineY, g.lineWidth, 18, kPanel);
    // The track lies between two end buttons of 14 pixels. For a list height of 200 it runs from
    // 34 to 206, with the buttons at 20 and 206.
    const int32_t barY = listY + 14;
    const int32_t barHeight = g.listHeight - 28;
    w.rectangleInits[0] = barPart(222, barY, 14, barHeight);
    w.rectangleInits[1] = barPart(222, listY + g.listHeight - 14, 14, 14);
    w.rectangleInits[2] = barPart(222, listY, 14, 14);
    w.rectangleInits[3] = barPart(222, barY, 14, barHeight);
    // The sliding part starts at the upper end of the track: with a height of 200 that is y 178 to
    // 206.
    w.rectangleInits[4] = barPart(222, barY + barHeight - 28, 14, 28, true);
    // The horizontal bar sits 15 pixels below the list. Its track of 187 pixels runs from 19 to
    // 206, between a button at 5 and one at 206.
    w.rectangleInits[5] = barPart(listX + 14, listY - 15, 187, 14);
    w.rectangleInits[6] = barPart(listX, listY - 15, 14, 14);
    w.rectangleInits[7] = barPart(listX + 201, listY - 15, 14, 14);
    w.rectangleInits[8] = barPart(listX + 14, listY - 15, 187, 14);
    w.rectangleInits[9] = barPart(listX + 14, listY - 15, 28, 14, true);
    w.arrowInits[0] = arrow(224, listY + g.listHeight - 12, 0);
    w.arrowInits[1] = arrow(224, listY + 2, 1);
    w.arrowInits[2] = arrow(listX + 2, listY - 13, 2);
    w.arrowInits[3] = arrow(listX + 203, listY - 13, 3);
    // The same storage is described again at each layout, so the description is emptied before the
    // parts are placed.
    w.info = WinInitInfo{};
    w.info.pixelArea = w.pixels;
    w.info.windowInit = &w.windowInit;
    panel_Place(&w.info, WK_DRAW_AREA, NAMEWIN_AREAS, w.areaInits, w.areaWidgets, w.areaControls);
    panel_Place(&w.info, WK_RECTANGLE, kBarRectangles, w.rectangleInits, w.rectangleWidgets, w.rectangleControls);
    panel_Place(&w.info, WK_GBITMAP, kBarArrows, w.arrowInits, w.arrowWidgets, w.arrowControls);
    return &w.info;
}

} // namespace

CNameWin::CNameWin() : CNameWin(&nameWidgets, WINID_NAME) {}

// Takes the storage and the window id from outside, so the same code can run another window. The
// storage must outlive the object, which keeps pointers into it.
CNameWin::CNameWin(NAMEWINWIDGETS* widgets, int32_t id) : m_widgets(widgets), m_nWindowId(id)
{
    m_nEntrySlot = 2;
    m_nTextElement = NAMEWIN_TEXT_ELEMENT;
    m_bPickFirst = 1;
    // The description is still blank at this point; Layout fills it in before Create uses it.
    Init(&widgets->frame, &widgets->info, 0, 0, &scrfull);
}

// In the letter layout the positions drop by a, which cancels the raised origin: with a = 20 the
// title is at 265 in the window and still at 285 on the screen. The list keeps its lower edge in
// the window and loses a in height. The keyboard layout ignores a, because Layout passes 0 there.
NAMEWINGEOMETRY CNameWin::Geometry(bool letters, int32_t a) const
{
    if (letters) {
        return {285 - a, 260 - a, 61, 75, 245 - a, {49, 189}, 225 - a, 0, 0, 200 - a};
    }
    return {285, 260, 61, 75, 250, {49, 189}, 225, 142, 100, 120};
}

uint8_t& CNameWin::LetterStartFlag() { return letterStart; }

std::string CNameWin::LineText() { return get_lang_string(kTextName); }

// Both settings are needed: with the on-screen keyboard no room is set aside, even when help bars
// are on.
bool CNameWin::HelpBarRoom() const { return letterSetting() && helpBarsOn(); }

// Rebuilds the window for the current settings. Hide comes first because describe overwrites the
// storage that the existing frame uses, and the new origin must be set before Create.
uint32_t CNameWin::Layout()
{
    const bool letters = letterSetting();
    const int32_t a = HelpBarRoom() ? NAMEWIN_HELP_BAR : 0;
    const NAMEWINGEOMETRY g = Geometry(letters, a);
    // Kept for DrawList, which measures the rows down from the top of the list area.
    m_nListHeight = g.listHeight;
    PanelSteps steps;
    steps.step([this] { return Hide(); });
    describe(*m_widgets, g, a);
    y = static_cast<int16_t>(a);
    steps.step([this] { return Create(); });
    return steps.result;
}

// A position outside the list, including a negative one, gives an empty text, so callers may pass
// a row that holds no item.
std::string CNameWin::NameAt(int32_t position) const
{
    return position >= 0 && static_cast<size_t>(position) < m_names.size() ? m_names[static_cast<size_t>(position)]
                                                                           : std::string();
}

// Joins the name and its category, as in "Museum - Culture"; a name without a known category
// stands alone. This is the display text, and SelectPoint uses NameAt to get the bare name.
std::string CNameWin::RowText(int32_t position)
{
    std::string text = NameAt(position);
    const auto category = m_categoryOf.find(text);
    if (category != m_categoryOf.end()) {
        text += " - " + category->second;
    }
    return text;
}

// Rebuilds all lists for the selected city and stores the city's index in the selected place,
// where SelectPoint reads it later.
void CNameWin::FillNames()
{
    SELECTEDPOI* poi = wm_GetSelectedPoi();
    poi->cityIndex = MAPDATAREADER_FindCityByName(wm_SelectedCityName());
    m_categoryNames.clear();
    m_categoryIds.clear();
    m_names.clear();
    m_ids.clear();
    wm_PoiCatNamesForList(poi->cityIndex, &m_categoryNames, &m_categoryIds);
    m_categoryOf.clear();
    // Pairs a category name with its id only as far as both lists reach.
    const size_t categories = std::min(m_categoryNames.size(), m_categoryIds.size());
    for (size_t i = 0; i < categories; ++i) {
        std::vector<MYSTRING> names;
        wm_PoiCatNamesForNameWin(poi->cityIndex, m_categoryIds[i], &names, &m_ids);
        for (const MYSTRING& name : names) {
            // The first category a name comes with is kept.
            m_categoryOf.emplace(name, m_categoryNames[i]);
        }
    }
    // The shown names come from the map's keys, so a name listed under three categories appears
    // once. m_ids was filled by the category calls instead, so its positions need not correspond
    // to those in m_names.
    for (const auto& entry : m_categoryOf) {
        m_names.push_back(entry.first);
    }
}

// Drops the names, categories and filter but leaves the typed text, which ClearTyped handles.
// Anything still needed from the lists must be copied out first.
void CNameWin::ClearLists()
{
    m_categoryNames.clear();
    m_categoryIds.clear();
    m_categoryOf.clear();
    m_names.clear();
    m_ids.clear();
    m_vFilter.clear();
}

// The text, its length and the selector's letters describe one entry and are cleared together, so
// none of them refers to an old input.
void CNameWin::ClearTyped()
{
    std::memset(g_KbdTypedText[Slot()], 0, KBD_TEXT_SIZE);
    g_KbdTypedLength[Slot()] = 0;
    m_szLetters[0] = '\0';
}

// Looks at the rows of the current page alone, so the result changes with the page and with the
// filter.
int32_t CNameWin::LongestVisibleText()
{
    const PAGELIST& rows = m_list.rows;
    int32_t longest = 0;
    for (int32_t row = 0; row < std::clamp(rows.visibleRows, 0, PAGELIST_MAX_ROWS); ++row) {
        longest = std::max(longest, VisibleLength(RowPosition(row, true)));
    }
    return longest;
}

// Takes its parts from the frame's widget arrays, so the window must have been created. It also
// reads the page in m_list, which must be set up before.
uint32_t CNameWin::InitRowScrollBar()
{
    // The lower limit of 1 keeps the range and the page size above zero when the list is empty.
    m_rowRange = {std::max(ItemCount(), 1), std::max(m_list.rows.rowsPerPage, 1), 0, 0, 0, 1};
    Widget* rectangles = frame->widgetArrays[win_PositionOf(WK_RECTANGLE)];
    Widget* arrows = frame->widgetArrays[win_PositionOf(WK_GBITMAP)];
    wex_SBAttachWidgets(&m_rowBar, &rectangles[kVerticalParts], &arrows[0]);
    return wex_SBarInit(&m_rowBar, PAGELIST_VERTICAL_BAR, &m_rowRange);
}

// The bar follows the item in the page's first row, not the highlighted row.
uint32_t CNameWin::SetRowScrollPos() { return scrollbar_SetPos(m_list.rows.itemIndex[0], &m_rowBar, &m_rowRange); }

uint32_t CNameWin::InitColumnScrollBar()
{
    // Also stores the length that OnRight uses as its scrolling limit, so this must run again
    // whenever the page changes.
    m_nLongestVisibleText = LongestVisibleText();
    m_columnRange = {std::max(m_nLongestVisibleText, 1), std::max(m_list.rows.visibleChars, 1), 0, 0, 0, 1};
    Widget* rectangles = frame->widgetArrays[win_PositionOf(WK_RECTANGLE)];
    Widget* arrows = frame->widgetArrays[win_PositionOf(WK_GBITMAP)];
    wex_SBAttachWidgets(&m_columnBar, &rectangles[kHorizontalParts], &arrows[2]);
    return wex_SBarInit(&m_columnBar, PAGELIST_HORIZONTAL_BAR, &m_columnRange);
}

uint32_t CNameWin::SetColumnScrollPos()
{
    return scrollbar_SetPosChecked(m_list.rows.textOffset, &m_columnBar, &m_columnRange);
}

uint32_t CNameWin::ClearListArea()
{
    AreaSteps paint(frame, CWINUTIL_LIST_ELEMENT);
    paint.colour(kBackgroundColour, kWhite);
    paint.colour(kDrawingColour, kNavy);
    paint.clear(kNavy);
    paint.step([this] { return WN_DASetGMode(frame, CWINUTIL_LIST_ELEMENT, 0, &scrfull); });
    return paint.done();
}

uint32_t CNameWin::DrawList()
{
    const PAGELIST& rows = m_list.rows;
    AreaSteps paint(frame, CWINUTIL_LIST_ELEMENT);
    paint.step([this] { return ClearListArea(); });
    // A row height of zero would put all rows on the same line, so the standard step stands in for
    // it.
    const int32_t step = rows.rowHeight > 0 ? rows.rowHeight : NAMEWIN_ROW_STEP;
    for (int32_t i = 0; i < std::clamp(rows.visibleRows, 0, PAGELIST_MAX_ROWS); ++i) {
        // Rows are placed from the top down: with a height of 200 and a step of 20, row 0 is at y
        // 180 and row 1 at 160.
        const int32_t y = m_nListHeight - step - i * step;
        // currentRow counts from 1 while i counts from 0, so a value of 0 highlights nothing. The
        // bar is drawn before the text, and the drawing colour then changes to yellow so the text
        // shows on navy.
        if (i + 1 == rows.currentRow) {
            paint.colour(kDrawingColour, kNavy);
            paint.rectangle(5, y, 230, step - 2);
            paint.colour(kDrawingColour, kYellow);
        } else {
            paint.colour(kDrawingColour, kNavy);
        }
        // The offset cuts the name and category as one text: at offset 3 "Museum" shows as "eum",
        // and from offset 6 on as a blank.
        const std::string text = RowText(RowPosition(i, true));
        WinTransparency transparency{1, kWhite};
        paint.step([&] { return WN_DASetTransparency(frame, CWINUTIL_LIST_ELEMENT, &transparency); });
        // The row shows from the offset; past the text's end a blank.
        const std::string shown =
            rows.textOffset >= 0 && static_cast<size_t>(rows.textOffset) < text.size() ? text.substr(rows.textOffset)
                                                                                        : std::string(" ");
        paint.print(kRowFont, 5, y, shown.c_str());
    }
    return paint.done();
}

uint32_t CNameWin::DrawLine()
{
    const std::string text = LineText();
    AreaSteps paint(frame, NAMEWIN_LINE_ELEMENT);
    paint.clear(kWhite);
    paint.colour(kDrawingColour, kNavy);
    paint.print(kRowFont, 0, 0, text.c_str());
    return paint.done();
}

uint32_t CNameWin::DrawTitle()
{
    // Works on a copy, because FillNames looks the city up under its unshortened name.
    std::string title = wm_SelectedCityName();
    const int32_t mode = wm_GetSetupMode();
    // Modes 3 and 4 show the name as stored; in the others a marked name such as "Town_r" is shown
    // as "Town".
    if (mode != 3 && mode != 4) {
        str_TrimAfterChar(title);
    }
    AreaSteps paint(frame, NAMEWIN_TITLE_ELEMENT);
    paint.clear(kWhite);
    paint.colour(kDrawingColour, kNavy);
    paint.print(kRowFont, 5, 5, title.c_str());
    // The line below belongs to the title's redraw, so callers of DrawTitle need not draw it
    // themselves.
    paint.step([this] { return DrawLine(); });
    return paint.done();
}

uint32_t CNameWin::RedrawAll()
{
    PanelSteps steps;
    steps.step([this] { return DrawTitle(); });
    steps.step([this] { return DrawLettersPlain(); });
    // While the mode is closed the list is left out, but the title and the entry elements are
    // still painted.
    if (m_nMode != NAMEWIN_CLOSED) {
        steps.step([this] { return DrawList(); });
    }
    if (letterSetting()) {
        steps.step([this] { return m_nMode == NAMEWIN_LIST ? DrawListIcons() : DrawEntryIcons(); });
    } else {
        steps.step([this] { return DrawKeyboard(); });
    }
    return steps.result;
}

// Puts the keyboard back to an empty entry. The typed text and the filter are cleared before the
// keys are built, because both are inputs to that step.
uint32_t CNameWin::InitKeyboard()
{
    WinTransparency transparency{1, kWhite};
    const uint32_t result = WN_DASetTransparency(frame, CWINUTIL_KEYBOARD_ELEMENT, &transparency);
    // All keys begin as unavailable except delete; kbd_BuildKeysFolded then works on this state
    // with the names.
    std::memset(g_KbdKeyState, KBD_UNAVAILABLE, KBD_KEY_COUNT);
    g_KbdKeyState[KBD_DELETE_KEY] = KBD_AVAILABLE;
    kbd_SetGeometry(0, 80, 18, 15, 5, FontSpec{2, 1, 1, {0, 0}, 1});
    m_vFilter.clear();
    std::memset(g_KbdTypedText[Slot()], 0, KBD_TEXT_SIZE);
    g_KbdTypedLength[Slot()] = 0;
    kbd_BuildKeysFolded(Slot(), &m_list.rows, m_names, m_vFilter, 1);
    return result;
}

// Hides the bar under the same condition that made room for it, and reports success when there was
// none.
uint32_t CNameWin::CloseLegendBar()
{
    return HelpBarRoom() ? wm_LegendBar(LEGENDBAR_CONFIRM_MOVE)->Hide() : KTX_SUCCESS;
}

// Sets the page size, mode and scroll bars for the chosen way of typing. The rows are subtracted
// from m_nRowsPerPage in place, so Open must set the full count first or repeated openings would
// shrink the page each time.
uint32_t CNameWin::StartEntry()
{
    PanelSteps steps;
    if (letterSetting()) {
        // Closed is the state from which OnRight, called at the end, switches to the letter
        // selector.
        m_nMode = NAMEWIN_CLOSED;
        if (helpBarsOn()) {
            m_nRowsPerPage = static_cast<int16_t>(m_nRowsPerPage - NAMEWIN_HELP_BAR_FEWER_ROWS);
        }
    } else {
        m_nRowsPerPage = static_cast<int16_t>(m_nRowsPerPage - NAMEWIN_KEYBOARD_FEWER_ROWS);
        m_nMode = NAMEWIN_KEYBOARD;
    }
    m_vFilter.clear();
    m_list.listFocus = 0;
    m_bLetterSelector = 0;
    // The page must be set up before the scroll bars, which take their ranges from it.
    pagelist_Init(m_nRowsPerPage, static_cast<int32_t>(m_names.size()), NAMEWIN_VISIBLE_CHARS, 0, 0,
                  NAMEWIN_ROW_WIDTH, NAMEWIN_ROW_STEP, &m_list.rows);
    steps.step([this] { return InitRowScrollBar(); });
    steps.step([this] { return InitColumnScrollBar(); });
    if (letterSetting()) {
        LetterStartFlag() = 0;
        steps.step([this] { return OnRight(); });
    } else {
        kbd_SelectLayout();
        steps.step([this] { return InitKeyboard(); });
        steps.step([this] { return DrawKeyboard(); });
        steps.step([this] { return RedrawAll(); });
        // Focus is given after the keys have been built and drawn, and the cursor then goes to the
        // first key.
        g_KbdCursor.hasFocus = 1;
        steps.step([this] { return kbd_FocusFirstKeyOf(frame, CWINUTIL_KEYBOARD_ELEMENT, &g_KbdCursor, &m_list); });
    }
    return steps.result;
}

// Loads, lays out, shows and starts the window, in that order. The loading message surrounds
// FillNames, the step that queries the map data.
uint32_t CNameWin::Open()
{
    wm_Win21Clear();
    wm_MsgBoxShowText(kTextLoading, 6, 160, 228, 0);
    FillNames();
    wm_MsgBoxShowHide(1);
    // With no names the window is not built and the current window stays as it was, so the keys
    // keep going where they went before.
    if (m_names.empty()) {
        return wm_MsgBoxShowText(kTextNoPoints, 35, 150, 170, 1);
    }
    // Restores the full page, from which StartEntry subtracts the rows lost to the keyboard or the
    // help bar.
    m_nRowsPerPage = NAMEWIN_ROWS;
    uint32_t result = Layout();
    if (ktx_IsFatal(result)) {
        return result;
    }
    frame->owner = 0;
    result = Show();
    if (ktx_IsFatal(result)) {
        return result;
    }
    PanelSteps steps;
    steps.step([this] { return Refresh(0); });
    if (HelpBarRoom()) {
        steps.step([] { return wm_ShowReset2(); });
    }
    steps.step([this] { return StartEntry(); });
    if (steps.failed()) {
        // Shown, but the keys stay where they were.
        return steps.result;
    }
    steps.step([this] { return Refresh(1); });
    // Done after the drawing, so the window becomes the current one when its page, mode and scroll
    // bars are ready.
    wm_SetCurrentWindow(m_nWindowId);
    return steps.failed() ? steps.result : result;
}

// Moves from typing to the list and highlights the first row, or none if the page is empty. With
// focusList false the list's focus flag keeps its earlier value.
uint32_t CNameWin::EnterList(bool focusList)
{
    m_nMode = NAMEWIN_LIST;
    m_bLetterSelector = 0;
    if (focusList) {
        m_list.listFocus = 1;
    }
    m_list.rows.currentRow = m_list.rows.visibleRows > 0 ? 1 : 0;
    PanelSteps steps;
    steps.step([this] { return DrawListIcons(); });
    steps.step([this] { return DrawLettersPlain(); });
    steps.step([this] { return DrawList(); });
    return steps.result;
}

uint32_t CNameWin::LetterFilterAndRedraw()
{
    // Back to the first column, as the narrowed list may hold shorter names that the old offset
    // would show as blanks.
    m_list.rows.textOffset = 0;
    PanelSteps steps;
    steps.step([this] { return LetterRefilter(); });
    steps.step([this] { return DrawTitle(); });
    return steps.result;
}

// Confirm arrives with focusList true, the other choosing key with false. In the letter selector
// both go to the list; on the keyboard confirm alone types the key under the cursor.
uint32_t CNameWin::OnEnter(bool focusList)
{
    if (m_nMode == NAMEWIN_LETTERS) {
        return EnterList(focusList);
    }
    if (m_nMode != NAMEWIN_KEYBOARD || !focusList) {
        return KTX_SUCCESS;
    }
    enumENTRYKEY outcome = ENTRYKEY_DONE;
    PanelSteps steps;
    steps.step([&] { return TypeCursorKey(outcome); });
    // Typing can hand the focus to the list, and the mode has to follow or the next arrow key
    // would still move the keyboard cursor.
    if (m_list.listFocus != 0) {
        m_nMode = NAMEWIN_LIST;
    }
    if (outcome == ENTRYKEY_TITLE) {
        steps.step([this] { return DrawTitle(); });
    }
    return steps.result;
}

uint32_t CNameWin::DeleteChar()
{
    enumENTRYKEY outcome = ENTRYKEY_DONE;
    PanelSteps steps;
    steps.step([&] { return DeleteTyped(outcome); });
    if (outcome == ENTRYKEY_TITLE) {
        steps.step([this] { return DrawTitle(); });
    }
    // The mode is set to keyboard only after the deletion and its redraw went through.
    if (!steps.failed()) {
        m_nMode = NAMEWIN_KEYBOARD;
    }
    return steps.result;
}

uint32_t CNameWin::LetterDeleteStep()
{
    LetterDelete();
    PanelSteps steps;
    steps.step([this] { return DrawLetters(m_szLetters); });
    steps.step([this] { return DrawTitle(); });
    return steps.result;
}

// Deletes one step of the entry, or leaves the window when there is nothing to take back.
uint32_t CNameWin::OnDelete()
{
    switch (m_nMode) {
    case NAMEWIN_LETTERS:
        // Nothing typed, the first candidate and a single letter together mean that the entry is
        // at its start, so the key cancels instead of deleting.
        if (TypedLength() == 0 && m_nCandidateIndex == 1 && strnlen(m_szLetters, CWINUTIL_LETTERS) == 1) {
            return OnCancel();
        }
        return LetterDeleteStep();
    case NAMEWIN_KEYBOARD: return DeleteChar();
    case NAMEWIN_LIST: return OnCancel();
    default: return KTX_SUCCESS;
    }
}

// Moves the horizontal bar without setting its range again, since scrolling sideways does not
// change which rows are on the page.
uint32_t CNameWin::RedrawScrolled()
{
    PanelSteps steps;
    steps.step([this] { return SetColumnScrollPos(); });
    steps.step([this] { return DrawTitle(); });
    steps.step([this] { return DrawLettersPlain(); });
    steps.step([this] { return DrawList(); });
    return steps.result;
}

uint32_t CNameWin::OnLeft()
{
    switch (m_nMode) {
    case NAMEWIN_LETTERS:
        // With nothing typed there is no letter to go back to, so the key opens the list and gives
        // it the focus.
        if (TypedLength() == 0) {
            return EnterList(true);
        }
        // The base's step back starts afresh while pick-first is set.
        LetterBack();
        return DrawLetters(m_szLetters);
    case NAMEWIN_KEYBOARD: return kbd_MoveLeft(frame, 0, &g_KbdCursor, CWINUTIL_KEYBOARD_ELEMENT);
    case NAMEWIN_LIST:
        if (m_list.rows.textOffset <= 0) {
            return KTX_SUCCESS;
        }
        --m_list.rows.textOffset;
        return RedrawScrolled();
    default: return KTX_SUCCESS;
    }
}

uint32_t CNameWin::OnRight()
{
    // The first step out of the closed state; StartEntry uses it to open the selector. The switch
    // below then handles the new mode in the same call.
    if (m_nMode == NAMEWIN_CLOSED && letterSetting()) {
        m_nMode = NAMEWIN_LETTERS;
        m_bLetterSelector = 1;
    }
    switch (m_nMode) {
    case NAMEWIN_LETTERS: {
        // The base's step; the first one after opening filters, from
        // offset 0 (the opening's), and the title goes with the redraw.
        PanelSteps steps;
        steps.step([this] { return LetterRight(LetterStartFlag()); });
        // The step may itself have closed the selector, and in that case the keys now belong to
        // the list.
        if (m_bLetterSelector == 0) {
            m_nMode = NAMEWIN_LIST;
        }
        steps.step([this] { return DrawTitle(); });
        return steps.result;
    }
    case NAMEWIN_KEYBOARD: return kbd_MoveRight(frame, 0, &g_KbdCursor, CWINUTIL_KEYBOARD_ELEMENT);
    case NAMEWIN_LIST:
        // Stops when the end of the longest row is in view: with 40 characters and room for 30 the
        // last offset is 10. If the longest row fits, the limit is zero or less and nothing moves.
        if (m_list.rows.textOffset >= m_nLongestVisibleText - NAMEWIN_VISIBLE_CHARS) {
            return KTX_SUCCESS;
        }
        ++m_list.rows.textOffset;
        return RedrawScrolled();
    default: return KTX_SUCCESS;
    }
}

// Changes the candidate letter first, so that the filter and the drawing that follow both use the
// new one. Up passes 1 and down -1.
uint32_t CNameWin::CandidateStep(int32_t direction)
{
    LetterCycle(direction);
    PanelSteps steps;
    steps.step([this] { return LetterFilterAndRedraw(); });
    steps.step([this] { return DrawLetters(m_szLetters); });
    return steps.result;
}

uint32_t CNameWin::KeyboardVertical(int32_t direction)
{
    const uint32_t result =
        kbd_MoveVertical(frame, &m_list, &g_KbdCursor, ItemCount(), CWINUTIL_KEYBOARD_ELEMENT, direction, nullptr);
    // Without list focus the cursor stayed on the keyboard and the mode remains. Otherwise the
    // move went over into the list, and the first row becomes the current one.
    if (ktx_IsFatal(result) || m_list.listFocus == 0) {
        return result;
    }
    m_list.rows.currentRow = 1;
    m_nMode = NAMEWIN_LIST;
    return DrawList();
}

uint32_t CNameWin::OnUp()
{
    switch (m_nMode) {
    case NAMEWIN_LETTERS: return CandidateStep(1);
    case NAMEWIN_KEYBOARD: return KeyboardVertical(-1);
    case NAMEWIN_LIST: {
        PAGELIST& rows = m_list.rows;
        // From the first row the way up leads back to typing; with no key available that is
        // pointless, so the key does nothing.
        if (rows.currentRow == 1 && !kbd_AnyKeyAvailable()) {
            return KTX_SUCCESS;
        }
        // Up first moves the highlight within the page, then turns to the previous page, and
        // leaves the list only from the first item.
        if (rows.currentRow > 1) {
            --rows.currentRow;
            return DrawList();
        }
        if (rows.itemIndex[0] != 0) {
            return PrevPage();
        }
        enumENTRYKEY outcome = ENTRYKEY_DONE;
        const uint32_t result = ListUp(outcome);
        // The mode returns to the entry that the setting selects, so the next key is handled as
        // typing again.
        m_nMode = letterSetting() ? NAMEWIN_LETTERS : NAMEWIN_KEYBOARD;
        return result;
    }
    default: return KTX_SUCCESS;
    }
}

uint32_t CNameWin::OnDown()
{
    switch (m_nMode) {
    case NAMEWIN_LETTERS: return CandidateStep(-1);
    case NAMEWIN_KEYBOARD: return KeyboardVertical(1);
    case NAMEWIN_LIST:
        // Moves down while the page has rows left: with 8 visible rows the highlight goes up to 8,
        // and the next press turns the page.
        if (m_list.rows.currentRow < m_list.rows.visibleRows) {
            ++m_list.rows.currentRow;
            return DrawList();
        }
        return NextPage();
    default: return KTX_SUCCESS;
    }
}

// Shared end of both page turns. The column bar is set up anew and not just moved, because the new
// page has its own longest text.
uint32_t CNameWin::ShowMovedPage()
{
    m_list.rows.textOffset = 0;
    PanelSteps steps;
    steps.step([this] { return SetRowScrollPos(); });
    steps.step([this] { return InitColumnScrollBar(); });
    steps.step([this] { return RedrawAll(); });
    return steps.result;
}

uint32_t CNameWin::NextPage()
{
    const int32_t count = ItemCount();
    // If the page list reports that it did not advance, the last page is set instead, so the view
    // stays within the items.
    if (pagelist_NextPage(&m_list.rows, count) == 0) {
        pagelist_LastPage(&m_list.rows, count);
    }
    return ShowMovedPage();
}

uint32_t CNameWin::PrevPage()
{
    const int32_t count = ItemCount();
    // If there was no step back, the page is set from item 0.
    if (pagelist_PrevPage(&m_list.rows, count) == 0) {
        pagelist_PageAt(&m_list.rows, count, 0);
    }
    return ShowMovedPage();
}

// Copies the highlighted name into the selected place and its list entry. It needs the names and
// the city index from FillNames, so it must run before the lists are cleared.
std::string CNameWin::SelectPoint()
{
    const std::string name = NameAt(SelectedItem());
    SELECTEDPOI* poi = wm_GetSelectedPoi();
    poi->name = name;
    poi->objectId = wm_PoiCatCollect(poi->cityIndex, name);
    RecentLocation* entry = wm_GetSelectedPoiEntry();
    // The entry's coordinates start at zero; this window sets the texts and the object id but no
    // position.
    entry->x = 0;
    entry->y = 0;
    entry->text0 = wm_CountryWinGet()->m_chosenName;
    entry->text1 = wm_SelectedCityName();
    entry->text2 = name;
    return name;
}

// Accepts the highlighted row, or does nothing if there is none. The name and category are taken
// over before ClearLists, which would invalidate the iterator into m_categoryOf.
uint32_t CNameWin::OnEnterList()
{
    if (SelectedItem() < 0) {
        return KTX_SUCCESS;
    }
    const std::string name = SelectPoint();
    const auto category = m_categoryOf.find(name);
    if (category != m_categoryOf.end()) {
        wm_GetSelectedPoiEntry()->text3 = category->second;
    }
    ClearLists();
    ClearTyped();
    wm_GotoAddrClearEntries();
    wm_CityWinClearResults();
    // The entry state goes back to its opening values, as the same window object serves the next
    // opening.
    m_bPickFirst = 1;
    wm_SetLocSelType(SEL_POI_BY_NAME);
    // The windows go top first: the toolkit closes only the topmost.
    PanelSteps steps;
    steps.step([this] { return CloseLegendBar(); });
    steps.step([this] { return Hide(); });
    steps.step([] { return wm_Win20Hide(); });
    wm_GotoMenuNoop(0);
    steps.step([] { return wm_GotoMenuClose(); });
    steps.step([] { return wm_Win43ShowHide(0); });
    return steps.result;
}

// Empties the text area and the typed input. If clearing the area fails, the typed text is kept
// and the caller receives the error.
uint32_t CNameWin::ResetEntry()
{
    m_nCandidateIndex = 0;
    const uint32_t cleared = WN_DAClearAll(frame, NAMEWIN_TEXT_ELEMENT, &scrfull);
    if (ktx_IsFatal(cleared)) {
        return cleared;
    }
    ClearTyped();
    m_bPickFirst = 1;
    LetterStartFlag() = 0;
    return KTX_SUCCESS;
}

// Closes the window and goes back to window 20. A fatal reset stops before anything is hidden;
// after that the lists, the focus and the mode are cleared whatever the closing steps returned.
uint32_t CNameWin::OnCancel()
{
    const uint32_t reset = ResetEntry();
    if (ktx_IsFatal(reset)) {
        return reset;
    }
    g_KbdCursor.hasFocus = 0;
    PanelSteps steps;
    steps.step([this] { return CloseLegendBar(); });
    steps.step([this] { return Hide(); });
    steps.step([] { return wm_Win20Open(); });
    ClearLists();
    m_list.listFocus = 0;
    m_nMode = NAMEWIN_CLOSED;
    return steps.result;
}

// Handles one key between Refresh(0) and Refresh(1), so the drawing of a handler falls inside one
// pair. The second call is made even when the handler failed.
uint32_t CNameWin::ProcessKey(int32_t key)
{
    const KtxStatus off = Refresh(0);
    if (ktx_IsFatal(off)) {
        return off;
    }
    uint32_t result = KTX_SUCCESS;
    // In the closed state just cancel and right have an effect, right being the key that can open
    // the letter selector.
    if (m_nMode == NAMEWIN_CLOSED) {
        if (key == kKeyCancel) {
            result = OnCancel();
        } else if (key == kKeyRight) {
            result = OnRight();
        }
    } else {
        switch (key) {
        case kKeyConfirm:
        case kKeyGoto:
            // In the list both keys choose the row. Elsewhere OnEnter is told which of them it
            // was.
            result = m_nMode == NAMEWIN_LIST ? OnEnterList() : OnEnter(key == kKeyConfirm);
            break;
        case kKeyCancel: result = OnCancel(); break;
        case kKeyMenu: result = OnDelete(); break;
        case kKeyLeft: result = OnLeft(); break;
        case kKeyRight: result = OnRight(); break;
        case kKeyUp: result = OnUp(); break;
        case kKeyDown: result = OnDown(); break;
        // Paging keys work in the list alone; while typing they are accepted and ignored.
        case kKeyNextPage: result = m_nMode == NAMEWIN_LIST ? NextPage() : KTX_SUCCESS; break;
        case kKeyPreviousPage: result = m_nMode == NAMEWIN_LIST ? PrevPage() : KTX_SUCCESS; break;
        default: break;
        }
    }
    const KtxStatus on = Refresh(1);
    // A fatal result of the handler goes before one of the refresh, and anything less than fatal
    // is returned as success.
    if (ktx_IsFatal(result)) {
        return result;
    }
    return ktx_IsFatal(on) ? on : KTX_SUCCESS;
}

CNameWin* wm_NameWinGet()
{
    // Built at the first call and then shared, so the typed state and the lists persist between
    // key presses.
    static CNameWin window;
    return &window;
}

// Forces that first construction at a moment the caller chooses; further calls change nothing.
void wm_NameWinConstruct() { wm_NameWinGet(); }

uint32_t wm_NameWinOpen() { return wm_NameWinGet()->Open(); }

uint32_t wm_NameWinProcessKey(int32_t key) { return wm_NameWinGet()->ProcessKey(key); }
