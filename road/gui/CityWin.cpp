// Window 9 and popup 52: the description in its two layouts, the recent
// places by travel mode, the new search, choosing, cancelling and deleting.
#include "road/gui/CityWin.h"

#include "road/core/app/gui_thread.h"
#include "road/core/app/road_bitmaps.h"
#include "road/core/lang_string.h"
#include "road/gui/AddressEntryWin.h"
#include "road/gui/CCountryWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/ListWindowParts.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/NameLists.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/search/Keyboard.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/MapDataReader.h"
#include "road/userdata/CAddressSearch.h"
#include "road/userdata/CRecentLocations.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace listwin;

// Lets the user pick a city, resort or municipality, either from the recent places or by a search
// through the names of the chosen country. Open decides between the two, NewSearch switches to the
// search, and m_bRecentMode then selects the name list, the help bar and the key handling.
// ProcessKey sends each key to a shown notice, to RecentKey or to the letter entry. A confirmed
// name ends in Choose, which fills in the address and opens the next window, while Cancel leads
// back. Both layouts share one set of description arrays, so a change of layout hides the window,
// rewrites them and creates it again.
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;
constexpr int32_t kAreas = 7;
constexpr int32_t kSelectionElement = 2;
constexpr int32_t kTextElement = 5;
constexpr int32_t kTitleElement = 6;
constexpr int32_t kVisibleChars = 20;
constexpr int32_t kRowWidth = 215;
constexpr int32_t kRowStep = 20;
// Reaches ProcessKey like a key and closes a shown notice without deleting.
constexpr int32_t kTimeOutCode = 413;
// Works like kKeyConfirm in the list and the search, but does not answer the delete notice.
constexpr int32_t kEnterKey = 71;
// The selection icon: enter while a row is selected, the arrows otherwise.
constexpr DaBitmap kSelectedIcon{rvxbmp::kKeyTable, rvxbmp::kKeyEnter, 1, 1};
constexpr DaBitmap kNoSelectionIcon{rvxbmp::kKeyTable, rvxbmp::kKeyUpDown, 1, 1};

uint32_t pixels[kWidth * kHeight / 2];
// The window description points into these arrays, so they live at file scope, and describe
// overwrites them in place for each layout.
WnInit windowInit{};
DrawAreaInit areaInits[kAreas];
Widget areaWidgets[kAreas];
DrawAreaControl areaControls[kAreas];
RectangleInit rectangleInits[kBarRectangles];
Widget rectangleWidgets[kBarRectangles];
RectangleControl rectangleControls[kBarRectangles];
BitmapInit arrowInits[kBarArrows];
Widget arrowWidgets[kBarArrows];
BitmapControl arrowControls[kBarArrows];
WinInitInfo info{};
WD cityFrame{};
// Set by describe and read by DrawList, so it always belongs to the layout described last.
int32_t listHeight = 0;

bool helpBarOn() { return g_SetupDisplay.HelpBars() == 1; }
bool letterSelector() { return g_SetupDisplay.KeyboardType() == KBD_SETTING_LETTER_SELECTOR; }
int32_t mode() { return wm_GetSetupMode(); }
// In these modes the recent places come from the address store; modes 5, 6 and 7 each use a list
// of recent locations instead.
bool addressModes() { return mode() != 5 && mode() != 6 && mode() != 7; }

// Texts by travel mode: 6 resorts, 5 and 7 municipalities, else cities.
int32_t textByMode(int32_t city, int32_t resort, int32_t municipality)
{
    if (mode() == 6) {
        return resort;
    }
    return mode() == 5 || mode() == 7 ? municipality : city;
}

// The description for the layout and a help bar of height h (0 without):
// the keyboard layout lowers the list, its bars and frame by 80 pixels and
// gives the keyboard its 100.
const WinInitInfo* describe(bool keyboard, int32_t h)
{
    const int32_t shift = keyboard ? CITYWIN_KEYBOARD_SHIFT : 0;
    const int32_t top = kHeight - h;   // the window's height
    // The far edge of the list stays put in both layouts: without a help bar it is 35 + 220 = 255
    // in the plain one and 115 + 140 = 255 with the keyboard, 9 pixels short of the text field at
    // 264.
    listHeight = 220 - h - shift;
    windowInit = panel_Window(0, h, kWidth, top, kPanel);
    const int32_t listY = 35 + shift;
    areaInits[CWINUTIL_LIST_ELEMENT] = listArea(5, listY, kRowWidth, listHeight, kWhite);
    // Without the keyboard its area stays in place with height 0, so the element numbers are the
    // same in both layouts.
    areaInits[CWINUTIL_KEYBOARD_ELEMENT] = listArea(0, 0, kWidth, keyboard ? 100 : 0, kPanel);
    areaInits[kSelectionElement] = listArea(160, top - 52, 16, 16, kPanel);
    areaInits[CWINUTIL_ICON_ELEMENT] = listArea(185, top - 52, 16, 16, kPanel);
    areaInits[CWINUTIL_ICON_ELEMENT + 1] = listArea(205, top - 52, 16, 16, kPanel);
    // The keyboard layout moves the left edge in by 5 and takes 5 off the width, so the right edge
    // stays at 155.
    areaInits[kTextElement] = listArea(5 + (keyboard ? 5 : 0), top - 56, 150 - (keyboard ? 5 : 0), 24, kWhite);
    areaInits[kTitleElement] = listArea(5, top - 28, 200, 24, kPanel);
    describeBars(listY, listHeight, rectangleInits, arrowInits);
    // Starts from an empty description, so that nothing placed for the previous layout is left in
    // it.
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &windowInit;
    panel_Place(&info, WK_DRAW_AREA, kAreas, areaInits, areaWidgets, areaControls);
    panel_Place(&info, WK_RECTANGLE, kBarRectangles, rectangleInits, rectangleWidgets, rectangleControls);
    panel_Place(&info, WK_GBITMAP, kBarArrows, arrowInits, arrowWidgets, arrowControls);
    return &info;
}

// The help bars of the three states: the recent list, the letter selector
// and the keyboard.
enumLEGENDBAR stateBar(const CCityWin& win)
{
    if (win.m_bRecentMode != 0) {
        return LEGENDBAR_LIST;
    }
    return letterSelector() ? LEGENDBAR_CONFIRM_MOVE : LEGENDBAR_CONFIRM;
}

uint32_t showBar(enumLEGENDBAR bar)
{
    switch (bar) {
    case LEGENDBAR_LIST:
        return wm_ShowReset();
    case LEGENDBAR_CONFIRM_MOVE:
        return wm_ShowReset2();
    default:
        return wm_ShowReset3();
    }
}

} // namespace

CCityWin::CCityWin()
{
    m_nEntrySlot = 0;
    m_nTextElement = kTextElement;
    Init(&cityFrame, describe(false, 0), 0, 0, &scrfull);
}

int32_t CCityWin::RowsFor(int32_t rows) const { return helpBarOn() ? rows - CITYWIN_HELP_BAR_ROWS : rows; }

std::string CCityWin::SelectedName() { return SelectedText(m_bRecentMode != 0 ? &m_recentNames : nullptr); }

// Recreates the window only if it does not exist yet or if the keyboard or the help bar height has
// changed; otherwise the existing one is kept.
uint32_t CCityWin::Layout(bool keyboard)
{
    const int32_t h = helpBarOn() ? CITYWIN_HELP_BAR : 0;
    const bool changed = m_bKeyboardLayout != (keyboard ? 1 : 0) || m_nLayoutHelpBar != h;
    if (created && !changed) {
        return KTX_SUCCESS;
    }
    m_bKeyboardLayout = keyboard ? 1 : 0;
    m_nLayoutHelpBar = h;
    PanelSteps steps;
    // Has to come before describe, which rewrites the arrays the visible window was built from.
    steps.step([this] { return Hide(); });
    describe(keyboard, h);
    // The window starts where the help bar ends; describe has already reduced its height by the
    // same amount.
    y = static_cast<int16_t>(h);
    steps.step([this] { return Create(); });
    return steps.result;
}

int32_t CCityWin::LoadRecent()
{
    // Cleared first, so a missing store or list gives a count of 0, which Open treats as having no
    // recent places.
    m_recentNames.clear();
    if (addressModes()) {
        if (CAddressSearch* store = wm_AddressStore()) {
            store->GetRecentCities(m_recentNames, "");
        }
    } else if (CRecentLocations* list = wm_ModeRecentList()) {
        list->GetFirstTexts(m_recentNames);
    }
    m_nListCount = static_cast<int32_t>(m_recentNames.size());
    return m_nListCount;
}

uint32_t CCityWin::DrawList()
{
    return DrawNameRows(listHeight, m_bRecentMode != 0 ? m_recentNames : m_names, m_bRecentMode == 0);
}

uint32_t CCityWin::InitRowScrollBar()
{
    // Needs pagelist_Init to have run, because it reads the rows per page. The lower limit of 1
    // keeps the range and the page from being zero when the list is empty.
    m_rowRange = {std::max(ItemCount(), 1), std::max(m_list.rows.rowsPerPage, 1), 0, 0, 0, 1};
    return initBar(frame, true, &m_rowBar, &m_rowRange);
}

// The position is the index of the item in the top visible row, not that of the selected row.
uint32_t CCityWin::SetRowScrollPos() { return scrollbar_SetPos(m_list.rows.itemIndex[0], &m_rowBar, &m_rowRange); }

uint32_t CCityWin::InitColumnScrollBar()
{
    m_columnRange = {std::max(LongestRowName(), 1), std::max(m_list.rows.visibleChars, 1), 0, 0, 0, 1};
    return initBar(frame, false, &m_columnBar, &m_columnRange);
}

uint32_t CCityWin::SetColumnScrollPos()
{
    return scrollbar_SetPosChecked(m_list.rows.textOffset, &m_columnBar, &m_columnRange);
}

uint32_t CCityWin::DrawTitle()
{
    AreaSteps paint(frame, kTitleElement);
    paint.clear(kPanel);
    paint.colour(10, kNavy);
    paint.print(3, 0, 0, get_lang_string(textByMode(205, 273, 307)));
    return paint.done();
}

uint32_t CCityWin::DrawSelectionIcon()
{
    DaBitmap icon = RowSelected() ? kSelectedIcon : kNoSelectionIcon;
    PanelSteps steps;
    steps.step([this] { return WN_DAClearAll(frame, kSelectionElement, &scrfull); });
    steps.step([&] { return WN_DADrawBitmap(frame, kSelectionElement, 0, 0, &icon, &scrfull); });
    return steps.result;
}

uint32_t CCityWin::Redraw()
{
    PanelSteps steps;
    // In recent mode the text field offers the new search instead of typed letters, and the
    // selection icon shows whether a row is selected.
    if (m_bRecentMode != 0) {
        steps.step([this] { return DrawSelectionIcon(); });
        AreaSteps text(frame, kTextElement);
        text.clear(kWhite);
        text.colour(10, kNavy);
        text.print(2, 3, 3, "NEW");
        steps.step([&] { return text.done(); });
    } else if (!letterSelector()) {
        // The layout is selected before the keyboard is drawn.
        kbd_SelectLayout();
        steps.step([this] { return DrawLettersPlain(); });
        steps.step([this] { return DrawKeyboard(); });
    } else {
        steps.step([this] { return DrawLettersPlain(); });
        // The icons depend on where the focus is: the list has its own pair, the letter entry
        // another.
        steps.step([this] { return m_list.listFocus != 0 ? DrawIconPair(CWINUTIL_LIST_ICONS) : DrawEntryIcons(); });
    }
    steps.step([this] { return DrawTitle(); });
    steps.step([this] { return DrawList(); });
    return steps.result;
}

// Hides the bars of the other two states before showing the current one, so it can be called after
// m_bRecentMode has changed without knowing which bar was up.
uint32_t CCityWin::ShowHelpBar()
{
    if (!helpBarOn()) {
        return KTX_SUCCESS;
    }
    const enumLEGENDBAR current = stateBar(*this);
    PanelSteps steps;
    for (const enumLEGENDBAR bar : {LEGENDBAR_LIST, LEGENDBAR_CONFIRM_MOVE, LEGENDBAR_CONFIRM}) {
        if (bar != current) {
            steps.step([bar] { return wm_LegendBar(bar)->Hide(); });
        }
    }
    steps.step([current] { return showBar(current); });
    return steps.result;
}

// Hides just the bar of the current state. A caller that changes m_bRecentMode has to call this
// before the change, or the wrong bar is hidden.
uint32_t CCityWin::HideHelpBar()
{
    return helpBarOn() ? wm_LegendBar(stateBar(*this))->Hide() : KTX_SUCCESS;
}

uint32_t CCityWin::Open()
{
    const int32_t current = wm_GetCurrentWindow();
    // True when the user returns from a window reached after a choice. Names, rows and typed
    // letters are then kept; from elsewhere the recent list is loaded afresh.
    const bool comingBack =
        current == WINID_CITY_LIST || current == WINID_RECENT_POI || current == WINID_POI_NAME_LIST;
    PanelSteps steps;
    if (comingBack) {
        if (!letterSelector()) {
            // The key states are global, so the copy that Choose saved is put back before the
            // keyboard is drawn again.
            std::memcpy(g_KbdKeyState, m_savedKeys, sizeof m_savedKeys);
            kbd_SelectLayout();
            g_KbdCursor.key = static_cast<int16_t>(kbd_LastAvailableKey());
        }
    } else {
        m_list.listFocus = 0;
        g_KbdCursor.hasFocus = 0;
        m_bLetterSelector = 0;
        m_list.rows.currentRow = 0;
        m_bRecentMode = 1;
        // With no recent places there is no list to show, so the search starts at once and shows
        // the window itself.
        if (LoadRecent() == 0) {
            steps.step([this] { return NewSearch(); });
            // Set between the two calls on purpose: NewSearch runs the letter selector's first
            // step only when this window is already the current one.
            wm_SetCurrentWindow(WINID_CITY_SEARCH);
            if (letterSelector()) {
                // Again as the current window: the letter selector starts.
                steps.step([this] { return NewSearch(); });
            }
            return steps.result;
        }
        steps.step([this] { return Layout(false); });
        // Has to come before the scroll bars are set up below, as they take their page sizes from
        // these rows.
        pagelist_Init(RowsFor(CITYWIN_ROWS), m_nListCount, kVisibleChars, 0, 0, kRowWidth, kRowStep, &m_list.rows);
    }
    steps.step([this] { return Show(); });
    steps.step([this] { return Refresh(0); });
    // On the way back the rows have not been reset, so the scroll bars keep their ranges.
    if (!comingBack) {
        steps.step([this] { return InitRowScrollBar(); });
        steps.step([this] { return InitColumnScrollBar(); });
    }
    steps.step([this] { return Redraw(); });
    if (comingBack && !letterSelector()) {
        steps.step([this] { return kbd_HighlightKey(frame, CWINUTIL_KEYBOARD_ELEMENT, g_KbdCursor.key); });
    }
    steps.step([this] { return ShowHelpBar(); });
    steps.step([this] { return Refresh(1); });
    wm_SetCurrentWindow(WINID_CITY_SEARCH);
    return steps.result;
}

// Drops the typed letters and the filter, changes to the search layout, loads the names and draws
// them. The list window and a message stay up while the names are collected.
uint32_t CCityWin::NewSearch()
{
    std::memset(m_szLetters, 0, sizeof m_szLetters);
    std::memset(g_KbdTypedText[Slot()], 0, KBD_TEXT_SIZE);
    m_bPickFirst = 1;
    PanelSteps steps;
    steps.step([] { return wm_ListWinShow(); });
    steps.step([] { return wm_MsgBoxShowText(textByMode(2, 308, 309), 6, 160, 228, 0); });
    m_vFilter.clear();
    steps.step([this] { return Hide(); });
    // Set before Layout and ShowHelpBar, because the help bar is chosen by this flag.
    m_bRecentMode = 0;
    m_bFiltered = 0;
    const bool keyboard = !letterSelector();
    steps.step([this, keyboard] { return Layout(keyboard); });
    if (keyboard) {
        g_KbdCursor.hasFocus = 1;
        // All keys start as unavailable, since no names are loaded yet; the states are built
        // further down from the new list.
        std::memset(g_KbdKeyState, KBD_UNAVAILABLE, sizeof m_savedKeys);
        kbd_SetGeometry(5, 80, 18, 15, 5, FontSpec{2, 1, 1, {0, 0}, 1});
        kbd_SelectLayout();
    }
    // The message is taken down and put up again around Show, so that it opens after the window
    // and not before it.
    steps.step([] { return wm_MsgBoxShowHide(1); });
    steps.step([this] { return Show(); });
    steps.step([] { return wm_MsgBoxShowText(textByMode(2, 308, 309), 6, 160, 228, 0); });
    steps.step([this] { return Refresh(0); });
    steps.step([this] { return ShowHelpBar(); });
    // This first drawing shows the keyboard with every key unavailable while the names load; it is
    // drawn again once the states are known.
    if (keyboard) {
        steps.step([this] { return DrawKeyboard(); });
    }
    m_names.clear();
    std::vector<MYSTRING> names;
    std::vector<int32_t> ids;
    // The names depend on the country chosen in the country window, so that choice has to be made
    // before a search. The ids are not used here.
    namelist_BuildForCity(wm_CountryWinGet()->m_chosenName, names, ids);
    m_names.assign(names.begin(), names.end());
    m_nListCount = static_cast<int32_t>(m_names.size());
    std::memset(g_KbdTypedText[Slot()], 0, KBD_TEXT_SIZE);
    g_KbdTypedLength[Slot()] = 0;
    m_nCandidateIndex = 0;
    // The keyboard clears the flag, while the letter selector keeps its value, so a repeated call
    // carries on with it.
    m_bLetterSelector = letterSelector() ? m_bLetterSelector : 0;
    m_list.listFocus = 0;
    if (keyboard) {
        kbd_BuildKeysFolded(Slot(), &m_list.rows, m_names, m_vFilter, 1);
        g_KbdCursor.hasFocus = 1;
    } else {
        g_KbdCursor.hasFocus = 0;
    }
    // The keyboard layout has its own row count because its list is 80 pixels shorter; RowsFor
    // then takes off the rows lost to a help bar.
    pagelist_Init(RowsFor(keyboard ? CITYWIN_KEYBOARD_ROWS : CITYWIN_ROWS), m_nListCount, kVisibleChars, 0, 0,
                  kRowWidth, kRowStep, &m_list.rows);
    steps.step([this] { return InitRowScrollBar(); });
    steps.step([this] { return InitColumnScrollBar(); });
    if (keyboard) {
        steps.step([this] { return DrawKeyboard(); });
        steps.step([this] { return kbd_FocusFirstKeyOf(frame, CWINUTIL_KEYBOARD_ELEMENT, &g_KbdCursor, &m_list); });
        steps.step([this] { return DrawLettersPlain(); });
        steps.step([this] { return DrawList(); });
    } else {
        steps.step([this] { return DrawEntryIcons(); });
        steps.step([this] { return DrawList(); });
    }
    // The list window and the message from the start are removed only now that the new list has
    // been drawn.
    steps.step([] { return wm_ListWin()->Hide(); });
    steps.step([] { return wm_MsgBoxShowHide(1); });
    if (keyboard) {
        steps.step([this] { return DrawTitle(); });
    } else if (wm_GetCurrentWindow() == WINID_CITY_SEARCH) {
        // The letter selector's first step computes the first candidates.
        m_bLetterSelector = 1;
        steps.step([this] { return LetterRight(m_bFiltered); });
    }
    steps.step([this] { return Refresh(1); });
    return steps.result;
}

// Expects the name in m_selectedCityName. With saveKeys the keyboard states are stored for the way
// back through Open; the popup passes false, because the recent list has no keyboard.
uint32_t CCityWin::Choose(bool saveKeys)
{
    if (saveKeys && !letterSelector()) {
        std::memcpy(m_savedKeys, g_KbdKeyState, sizeof m_savedKeys);
    }
    wm_SelectedCityName() = m_selectedCityName;
    // The map index is looked up by name and used below to prepare the categories of the place.
    m_nCityIndex = MAPDATAREADER_FindCityByName(m_selectedCityName);
    ADDRESS* address = wm_GetCurrentAddress();
    // The current address gets country and city, the selected address just the city.
    address->country = wm_CountryWinGet()->m_chosenName;
    address->city = m_selectedCityName;
    wm_GetSelectedAddress()->city = m_selectedCityName;
    // Window 9 and its help bar go first: the toolkit closes only the
    // topmost window, and the goto menu's strip lies under them.
    PanelSteps steps;
    steps.step([this] { return HideHelpBar(); });
    steps.step([this] { return Hide(); });
    wm_GotoMenuNoop(0);
    steps.step([] { return wm_AddressSearchRun(1); });
    steps.step([] { return wm_GotoMenuClose(); });
    // The preparation answers whether the place has categories, not a
    // status.
    if (!steps.failed()) {
        wm_Win21PreloadForCity(m_nCityIndex);
    }
    // Resorts and municipalities continue in window 19, the address modes in window 10.
    if (mode() >= 5 && mode() <= 7) {
        steps.step([] { return wm_Win19Open(); });
    } else {
        steps.step([] { return wm_Win10Open(); });
    }
    return steps.result;
}

// Leaves the search or the recent list. The list window is shown first and hidden last, so it
// stays up during the change.
uint32_t CCityWin::Cancel()
{
    PanelSteps steps;
    steps.step([] { return wm_ListWinShow(); });
    steps.step([this] { return Hide(); });
    m_vFilter.clear();
    steps.step([this] { return WN_DAClearAll(frame, kTextElement, &scrfull); });
    std::memset(g_KbdTypedText[Slot()], 0, KBD_TEXT_SIZE);
    g_KbdTypedLength[Slot()] = 0;
    std::memset(m_szLetters, 0, sizeof m_szLetters);
    m_bPickFirst = 1;
    m_nCandidateIndex = 0;
    m_bFiltered = 0;
    // Without recent places reopening would start the search again: the
    // way back is window 42 then too.
    if (m_bRecentMode != 0 || m_names.empty() || m_recentNames.empty()) {
        steps.step([] { return wm_GotoMenuOpen(); });
        steps.step([] { return wm_AddressSearchRun(0); });
        steps.step([this] { return HideHelpBar(); });
        wm_SetCurrentWindow(WINID_GOTO_ADDRESS);
        m_recentNames.clear();
        m_vFilter.clear();
    } else {
        // Hidden, not current: the recent list opens afresh.
        wm_SetCurrentWindow(WINID_GOTO_ADDRESS);
        // Must come before m_bRecentMode is set, since the bar to hide is still that of the
        // search.
        steps.step([this] { return HideHelpBar(); });
        m_bRecentMode = 1;
        steps.step([] { return wm_CityWinOpen(); });
        m_list.listFocus = 0;
        g_KbdCursor.hasFocus = 0;
    }
    steps.step([] { return wm_ListWin()->Hide(); });
    return steps.result;
}

// Only puts up the question. The answer comes in as a key to ProcessKey, which calls DeleteNow on
// confirmation.
uint32_t CCityWin::AskDelete()
{
    PanelSteps steps;
    steps.step([] { return WN_LLSetLangCode(wm_NoticeFrame(), 0, textByMode(194, 319, 318), &scrfull); });
    steps.step([] { return wm_NoticeShowHide(0); });
    return steps.result;
}

// Deletes every stored entry with the selected name, not just one: two addresses in the same city
// both go. Then it reloads the list and, if nothing is left, returns to the goto menu.
uint32_t CCityWin::DeleteNow()
{
    // Copied before anything is removed, as the selection refers to the list that is reloaded
    // below.
    const std::string place = SelectedName();
    if (RowSelected()) {
        if (addressModes()) {
            if (CAddressSearch* store = wm_AddressStore()) {
                std::vector<ADDRESS>& records = store->GetRecords();
                // Runs from the end, so a removal shifts only entries already visited. With three
                // records it visits 2, 1 and 0; with none the body is not entered.
                for (size_t i = records.size(); i-- > 0;) {
                    if (records[i].city == place) {
                        store->RemoveAt(static_cast<int16_t>(i));
                    }
                }
            }
        } else if (CRecentLocations* list = wm_ModeRecentList()) {
            std::vector<RecentLocation>& entries = list->GetList();
            for (size_t i = entries.size(); i-- > 0;) {
                if (entries[i].text1 == place) {
                    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                    list->Save();
                }
            }
        }
    }
    LoadRecent();
    pagelist_Init(RowsFor(CITYWIN_ROWS), m_nListCount, kVisibleChars, 1, 0, kRowWidth, kRowStep, &m_list.rows);
    // An empty list can have neither a selected row nor the focus.
    if (m_nListCount == 0) {
        m_list.rows.currentRow = 0;
        m_list.listFocus = 0;
    }
    PanelSteps steps;
    steps.step([this] { return InitRowScrollBar(); });
    steps.step([this] { return InitColumnScrollBar(); });
    steps.step([this] { return DrawSelectionIcon(); });
    steps.step([this] { return DrawList(); });
    // An empty recent list is not left open: the window and its bar are hidden and the goto menu
    // takes over.
    if (m_nListCount == 0) {
        steps.step([this] { return Hide(); });
        steps.step([this] { return HideHelpBar(); });
        steps.step([] { return wm_GotoMenuOpen(); });
        steps.step([] { return wm_AddressSearchRun(0); });
        wm_SetCurrentWindow(WINID_GOTO_MENU);
    }
    return steps.result;
}

uint32_t CCityWin::OpenPopup()
{
    CRecentCityPopupMenuWin* popup = wm_RecentCityPopup();
    // The row texts depend on the travel mode, which may have changed since the last time, so they
    // are set before each opening.
    popup->m_nRowText[0] = textByMode(335, 337, 339);
    popup->m_nRowText[1] = textByMode(336, 338, 340);
    const uint32_t opened = popup->Open();
    wm_SetCurrentWindow(WINID_POPUP_MENU_1 + 2);
    return opened;
}

// Handles keys in the recent list. Rows count from 1, and row 0 means that the new search field
// above the list is active instead of a row.
uint32_t CCityWin::RecentKey(int32_t key)
{
    PAGELIST& page = m_list.rows;
    const auto redrawRows = [this] {
        PanelSteps steps;
        steps.step([this] { return DrawList(); });
        steps.step([this] { return DrawSelectionIcon(); });
        return steps.result;
    };
    const auto showPage = [this, &redrawRows] {
        PanelSteps steps;
        // The scroll bar is moved only when the page changes; a step within a page just redraws
        // the rows and the icon.
        steps.step([this] { return SetRowScrollPos(); });
        steps.step(redrawRows);
        return steps.result;
    };
    switch (key) {
    case kKeyConfirm:
    case kEnterKey:
        return RowSelected() ? OpenPopup() : KTX_SUCCESS;
    case kKeyCancel:
        return Cancel();
    case kKeyUp:
        if (page.currentRow > 1) {
            --page.currentRow;
            return redrawRows();
        }
        // On the top row with items before it, the list turns back a page.
        if (page.currentRow == 1 && page.itemIndex[0] > 0) {
            pagelist_PrevPage(&page, m_nListCount);
            return showPage();
        }
        // From the very first item the next step up leaves the list for the new search field.
        page.currentRow = 0;
        m_list.listFocus = 0;
        return redrawRows();
    case kKeyDown:
        if (m_nListCount == 0) {
            return KTX_SUCCESS;
        }
        m_list.listFocus = 1;
        // Moves down within the page until its last filled row, then tries the next page; at the
        // end of the list the key has no effect.
        if (page.currentRow < page.visibleRows) {
            ++page.currentRow;
            return redrawRows();
        }
        if (!pagelist_NextPage(&page, m_nListCount)) {
            return KTX_SUCCESS;
        }
        return showPage();
    case kKeyPreviousPage:
    case kKeyNextPage:
        if (m_list.listFocus == 0) {
            return KTX_SUCCESS;
        }
        // If no further page can be turned in that direction, the list jumps to its start or its
        // last page instead.
        if (key == kKeyPreviousPage ? !pagelist_PrevPage(&page, m_nListCount)
                                    : !pagelist_NextPage(&page, m_nListCount)) {
            if (key == kKeyPreviousPage) {
                pagelist_PageAt(&page, m_nListCount, 0);
            } else {
                pagelist_LastPage(&page, m_nListCount);
            }
        }
        return showPage();
    case kKeyLeft:
    case kKeyRight:
        // Inside the list, left and right scroll long names sideways; outside it, right starts a
        // new search.
        if (m_list.listFocus != 0) {
            return ScrollColumns(key == kKeyLeft ? -1 : 1);
        }
        return key == kKeyRight ? NewSearch() : KTX_SUCCESS;
    case kKeyMenu:
        // On a selected row this key asks about deleting it; otherwise it acts as cancel.
        return m_list.listFocus != 0 && RowSelected() ? AskDelete() : Cancel();
    default:
        return KTX_SUCCESS;
    }
}

uint32_t CCityWin::ProcessKey(int32_t key)
{
    // A shown notice takes all keys: confirm deletes, cancel and the time-out close it, and others
    // are swallowed, so the list below cannot move before the question is answered.
    if (wm_NoticeIsShown()) {
        PanelSteps steps;
        if (key == kKeyConfirm) {
            // The notice goes first, so that the list is redrawn without it on top.
            steps.step([] { return wm_NoticeShowHide(1); });
            steps.step([this] { return Refresh(0); });
            steps.step([this] { return DeleteNow(); });
            steps.step([this] { return Refresh(1); });
        } else if (key == kKeyCancel || key == kTimeOutCode) {
            steps.step([] { return wm_NoticeShowHide(1); });
        }
        return steps.result;
    }
    // Refresh is off while the key is handled, so its drawing steps appear together when it is
    // switched on again.
    const KtxStatus off = Refresh(0);
    if (ktx_IsFatal(off)) {
        return off;
    }
    uint32_t result = KTX_SUCCESS;
    if (m_bRecentMode != 0) {
        result = RecentKey(key);
    } else if (key == kKeyCancel) {
        result = Cancel();
    } else {
        enumENTRYKEY outcome = ENTRYKEY_DONE;
        // The entry code handles letters and list movement and reports through outcome what is
        // left for this window: redrawing the title, or a key to act on itself.
        result = ProcessEntryKey(key, m_bFiltered, outcome);
        if (!ktx_IsFatal(result) && outcome == ENTRYKEY_TITLE) {
            result = DrawTitle();
        } else if (!ktx_IsFatal(result) && outcome == ENTRYKEY_OWN) {
            if ((key == kKeyConfirm || key == kEnterKey) && RowSelected()) {
                m_selectedCityName = SelectedName();
                result = Choose(true);
            } else if (key == kKeyCancel || key == kKeyMenu) {
                result = Cancel();
            }
        }
    }
    // Switched on again even if handling the key failed. That failure is returned first; a failure
    // from here counts only when the key itself went through.
    const KtxStatus on = Refresh(1);
    // Drops keys that queued up while this one was handled, so they do not act on the changed
    // window.
    flush_keyboard_queue();
    if (ktx_IsFatal(result)) {
        return result;
    }
    return ktx_IsFatal(on) ? on : KTX_SUCCESS;
}

// Empties the lists, the filter and the choice without redrawing; an index of -1 stands for no
// city.
void CCityWin::ClearResults()
{
    m_recentNames.clear();
    m_names.clear();
    m_vFilter.clear();
    m_selectedCityName.clear();
    m_nCityIndex = -1;
    m_nListCount = 0;
}

uint32_t CRecentCityPopupMenuWin::OnCancel()
{
    // Keys go back to the city window, which is still open behind the popup.
    wm_SetCurrentWindow(WINID_CITY_SEARCH);
    Hide();
    return 0x80000000u;
}

uint32_t CRecentCityPopupMenuWin::OnConfirm()
{
    CCityWin* city = wm_CityWinGet();
    if (m_nSelected == 0) {
        // The popup closes before the choice is carried out, because Choose hides the window below
        // it and only the topmost window can be closed.
        OnCancel();
        const PAGELIST& page = city->Rows().rows;
        const int32_t row = page.currentRow;
        // Rows count from 1 and the index array from 0, so row 3 reads itemIndex[2]. A row outside
        // the page gives -1, which leads to an empty name below.
        const int32_t item = row >= 1 && row <= PAGELIST_MAX_ROWS ? page.itemIndex[row - 1] : -1;
        city->m_selectedCityName =
            item >= 0 && static_cast<size_t>(item) < city->m_recentNames.size() ? city->m_recentNames[item] : "";
        city->Choose(false);
    } else if (m_nSelected == 1) {
        OnCancel();
        city->AskDelete();
    }
    return 0x80000000u;
}

CCityWin* wm_CityWinGet()
{
    // Built on the first call, which also runs the constructor's Init; later calls return the same
    // window with its state.
    static CCityWin city;
    return &city;
}

CRecentCityPopupMenuWin* wm_RecentCityPopup()
{
    static CRecentCityPopupMenuWin popup;
    return &popup;
}

uint32_t wm_CityWinOpen() { return wm_CityWinGet()->Open(); }

uint32_t wm_CityWinProcessKey(int32_t key) { return wm_CityWinGet()->ProcessKey(key); }

void wm_CityWinClearResults() { wm_CityWinGet()->ClearResults(); }
