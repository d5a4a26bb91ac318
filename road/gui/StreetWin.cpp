// Window 16 and popup 53: the description in its two layouts, the recent
// streets of the city, the street search, choosing, "Anywhere", cancelling
// and deleting; the street step that loads the chosen street for window 18.
#include "road/gui/StreetWin.h"

#include "road/core/CIniFile.h"
#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/core/app/road_bitmaps.h"
#include "road/core/lang_string.h"
#include "road/gui/AddressEntryWin.h"
#include "road/gui/CityWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/ListWindowParts.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/NameLists.h"
#include "road/gui/PagedListWin.h"
#include "road/gui/PoiCategoriesWin.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/StreetDetailWin.h"
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/search/Keyboard.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/MapDataReader.h"
#include "road/userdata/CAddressSearch.h"
#include "road/userdata/SetupDisplay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Runs the choice of a street in the selected city, first from the streets used there recently,
// then by a search through the city's street names with a letter selector or an on-screen
// keyboard. Open loads and draws, and ProcessKey sends each key to RecentKey or SearchKey
// according to m_bRecentMode. Both reach ChooseRow, which leads to wm_StreetChosen, to the popup
// or to ChooseAnywhere. wm_StreetChosen reads m_chosenStreet, so that has to be set first. The
// typed text and the keyboard cursor are globals, reset whenever a search starts.
int32_t g_nStreetCityId = -1;

namespace {

using namespace listwin;

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;
constexpr int32_t kAreas = 8;
constexpr int32_t kSelectionElement = 2;
constexpr int32_t kTextElement = 5;
constexpr int32_t kTitleElement = 6;
constexpr int32_t kLabelElement = 7;
constexpr int32_t kEntrySlot = 1;
constexpr int32_t kVisibleChars = 20;
constexpr int32_t kRowWidth = 215;
constexpr int32_t kRowStep = 20;
constexpr int32_t kListHeight = 200;
constexpr int32_t kKeyboardHeight = 100;
// Reaches ProcessKey like a key and closes the delete question as cancel does, without deleting.
constexpr int32_t kTimeOutCode = 413;
constexpr int32_t kGotoKey = 71;
constexpr int32_t kStreetText = 203;
constexpr int32_t kDeleteStreetText = 214;
constexpr int32_t kGotoStreetText = 341;
constexpr int32_t kDeleteStreetRowText = 342;
constexpr int32_t kAddressLocation = 1;
// The selection icon: enter on a selected row, right (the search) while no
// street was used in the city, up and down otherwise.
constexpr DaBitmap kSelectedIcon{rvxbmp::kKeyTable, rvxbmp::kKeyEnter, 1, 1};
constexpr DaBitmap kSearchOnlyIcon{rvxbmp::kKeyTable, rvxbmp::kKeyLeftRight, 1, 1};
constexpr DaBitmap kListIcon{rvxbmp::kKeyTable, rvxbmp::kKeyUpDown, 1, 1};

// Sized for the full 240 x 320 window, two pixels to a word; the layout with a help bar is lower
// and uses less of it.
uint32_t pixels[kWidth * kHeight / 2];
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
WD streetFrame{};
// Height of the list area in the description last made; DrawList passes it on, so it has to change
// together with the layout.
int32_t listHeight = kListHeight;
// Set once the letter selector's first candidates are shown; cleared when
// the search starts and on cancel.
uint8_t letterStarted = 0;

bool helpBarOn() { return g_SetupDisplay.HelpBars() == 1; }
bool letterSelector() { return g_SetupDisplay.KeyboardType() == KBD_SETTING_LETTER_SELECTOR; }
std::string anywhere() { return get_lang_string(STREETWIN_ANYWHERE_TEXT); }

std::string routingTheme() { return wm_StreetRoutingTheme(); }

// The towns theme as the map project's "Defaults" section names it.
std::string townsTheme()
{
    // Without map variables or an open project file the theme name stays empty.
    RVX_MAP_VARIABLES* variables = wm_GetMapVariables();
    std::string theme;
    if (variables != nullptr && variables->MapProjectFile != nullptr) {
        variables->MapProjectFile->GetValue("Defaults", "DefaultTownsTheme", &theme);
    }
    return theme;
}

// The description for the layout and a help bar of height h (0 without):
// the keyboard layout gives the list 100 pixels (5 rows) and the keyboard
// the 100 above it.
const WinInitInfo* describe(bool keyboard, int32_t h)
{
    listHeight = keyboard ? kKeyboardHeight : kListHeight - h;
    // The window's bottom edge moves up by h. Elements above the list subtract h to keep their
    // place on the screen: the title is at h + 290 - h = 290. The list keeps y 20 and loses h in
    // height, so its top stays at h + 20 + 200 - h = 220.
    windowInit = panel_Window(0, h, kWidth, kHeight - h, kPanel);
    constexpr int32_t listY = 20;
    areaInits[CWINUTIL_LIST_ELEMENT] = listArea(5, listY, kRowWidth, listHeight, kWhite);
    // Without the keyboard the area stays in the array with height 0, so the numbers of the
    // elements after it are the same in both layouts. With it, the list covers 20 to 120 and the
    // keyboard starts at 121.
    areaInits[CWINUTIL_KEYBOARD_ELEMENT] =
        keyboard ? listArea(5, listY + kKeyboardHeight + 1, 230, kKeyboardHeight, kPanel)
                 : listArea(5, 226 - h, 230, 0, kPanel);
    areaInits[kSelectionElement] = listArea(18, 225 - h, 38, 40, kPanel);
    areaInits[CWINUTIL_ICON_ELEMENT] = listArea(38, 225 - h, 24, 32, kPanel);
    areaInits[CWINUTIL_ICON_ELEMENT + 1] = listArea(178, 225 - h, 24, 32, kPanel);
    areaInits[kTextElement] = listArea(64, 240 - h, 112, 20, kWhite);
    areaInits[kTitleElement] = listArea(7, 290 - h, 225, 25, kPanel);
    areaInits[kLabelElement] = listArea(10, 265 - h, 83, 18, kPanel);
    describeBars(listY, listHeight, rectangleInits, arrowInits);
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &windowInit;
    panel_Place(&info, WK_DRAW_AREA, kAreas, areaInits, areaWidgets, areaControls);
    panel_Place(&info, WK_RECTANGLE, kBarRectangles, rectangleInits, rectangleWidgets, rectangleControls);
    panel_Place(&info, WK_GBITMAP, kBarArrows, arrowInits, arrowWidgets, arrowControls);
    return &info;
}

} // namespace

CStreetWin::CStreetWin()
{
    m_nEntrySlot = kEntrySlot;
    m_nTextElement = kTextElement;
    // Init only receives the description here; Create is called by Layout during the first Load.
    Init(&streetFrame, describe(false, 0), 0, 0, &scrfull);
    // The popup is made with the window: making a popup re-creates the
    // toolkit window all popups share, which must not happen while one of
    // them is open.
    wm_RecentStreetPopup();
}

// Holds for the two layouts without the keyboard; the keyboard layout uses STREETWIN_KEYBOARD_ROWS
// instead.
int32_t CStreetWin::RowsFor() const { return helpBarOn() ? STREETWIN_HELP_BAR_ROWS : STREETWIN_ROWS; }

std::string CStreetWin::SelectedName() { return SelectedText(m_bRecentMode != 0 ? &m_recentStreets : nullptr); }

// Rebuilds the window only when the layout or the help bar's height differs from the last one, or
// when it was not created yet. After a rebuild the window is hidden, so the caller has to show it.
uint32_t CStreetWin::Layout(bool keyboard)
{
    // The keyboard layout takes the full height and leaves no strip for a help bar, whatever the
    // setting.
    const int32_t h = !keyboard && helpBarOn() ? STREETWIN_HELP_BAR : 0;
    const bool changed = m_bKeyboardLayout != (keyboard ? 1 : 0) || m_nLayoutHelpBar != h;
    if (created && !changed) {
        return KTX_SUCCESS;
    }
    m_bKeyboardLayout = keyboard ? 1 : 0;
    m_nLayoutHelpBar = h;
    PanelSteps steps;
    // The window has to go before describe runs, because describe overwrites in place the arrays
    // the window was created from.
    steps.step([this] { return Hide(); });
    describe(keyboard, h);
    y = static_cast<int16_t>(h);
    steps.step([this] { return Create(); });
    return steps.result;
}

// Rebuilds the recent list and its count, "Anywhere" included. Three used streets give a count of
// 4 with "Anywhere" at index 0, or 3 where the city does not offer it. Without an address store
// "Anywhere" can still be the one entry.
int32_t CStreetWin::LoadRecent()
{
    m_recentStreets.clear();
    if (CAddressSearch* store = wm_AddressStore()) {
        store->GetRecentStreets(m_recentStreets, wm_SelectedCityName());
    }
    // Depends on the city id and kind that Load sets beforehand; a city that was not found gets no
    // "Anywhere".
    if (g_nStreetCityId > 0 && m_nCityKind != STREETWIN_NO_ANYWHERE_KIND) {
        m_recentStreets.insert(m_recentStreets.begin(), anywhere());
    }
    m_nListCount = static_cast<int32_t>(m_recentStreets.size());
    return m_nListCount;
}

uint32_t CStreetWin::Load()
{
    const std::string& city = wm_SelectedCityName();
    g_nStreetCityId = wm_LookupCityId(city);
    // Reset first, so that a lookup that writes nothing does not leave the previous city's kind
    // behind.
    m_nCityKind = -1;
    MAPDATAREADER_GetObjectFeatureCode(1, wm_LookupCityId(city), townsTheme(), &m_nCityKind);
    // Has to follow the id and kind above, and come before pagelist_Init, which needs the new
    // count.
    LoadRecent();
    m_list.listFocus = 0;
    g_KbdCursor.hasFocus = 0;
    m_bLetterSelector = 0;
    m_bRecentMode = 1;
    m_list.rows.currentRow = 0;
    PanelSteps steps;
    steps.step([this] { return Layout(false); });
    pagelist_Init(RowsFor(), m_nListCount, kVisibleChars, 0, 0, kRowWidth, kRowStep, &m_list.rows);
    m_names.clear();
    m_streetIds.clear();
    std::vector<MYSTRING> names;
    // m_streetIds runs parallel to the names: ChooseRow uses one index for both, so neither may be
    // sorted or shortened on its own.
    namelist_BuildForStreetSearch(routingTheme(), names, m_streetIds, city);
    m_names.assign(names.begin(), names.end());
    return steps.result;
}

uint32_t CStreetWin::DrawTitle()
{
    AreaSteps paint(frame, kTitleElement);
    paint.clear(kPanel);
    paint.colour(10, kNavy);
    paint.print(2, 5, 5, wm_SelectedCityName().c_str());
    AreaSteps label(frame, kLabelElement);
    label.clear(kPanel);
    label.colour(10, kNavy);
    label.print(2, 0, 0, get_lang_string(kStreetText));
    PanelSteps steps;
    steps.step([&] { return paint.done(); });
    steps.step([&] { return label.done(); });
    return steps.result;
}

uint32_t CStreetWin::DrawSelectionIcon()
{
    // "Anywhere" counts in m_nListCount, so the search-only icon appears just where the city has
    // neither "Anywhere" nor a used street.
    DaBitmap icon = RowSelected() ? kSelectedIcon : (m_nListCount == 0 ? kSearchOnlyIcon : kListIcon);
    PanelSteps steps;
    steps.step([this] { return WN_DAClearAll(frame, kSelectionElement, &scrfull); });
    steps.step([&] { return WN_DADrawBitmap(frame, kSelectionElement, 0, 0, &icon, &scrfull); });
    return steps.result;
}

// Marks the way into the search. The search shows its own text in this element, so StartSearch
// clears it first.
uint32_t CStreetWin::DrawNew()
{
    AreaSteps text(frame, kTextElement);
    text.clear(kWhite);
    text.colour(10, kNavy);
    text.print(2, 3, 3, "NEW");
    return text.done();
}

uint32_t CStreetWin::DrawList()
{
    PanelSteps steps;
    steps.step([this] { return DrawTitle(); });
    steps.step([this] {
        return DrawNameRows(listHeight, m_bRecentMode != 0 ? m_recentStreets : m_names, m_bRecentMode == 0);
    });
    return steps.result;
}

uint32_t CStreetWin::InitRowScrollBar()
{
    // The two modes count different lists: recent mode the entries in m_nListCount, the search
    // whatever ItemCount gives.
    const int32_t total = m_bRecentMode != 0 ? m_nListCount : ItemCount();
    // An empty list is passed as 1 row, so neither the total nor the page size is ever 0.
    m_rowRange = {std::max(total, 1), std::max(m_list.rows.rowsPerPage, 1), 0, 0, 0, 1};
    return initBar(frame, true, &m_rowBar, &m_rowRange);
}

// The bar follows the first item on the page, not the selected row, so moving within a page leaves
// it where it is.
uint32_t CStreetWin::SetRowScrollPos() { return scrollbar_SetPos(m_list.rows.itemIndex[0], &m_rowBar, &m_rowRange); }

uint32_t CStreetWin::InitColumnScrollBar()
{
    m_columnRange = {std::max(LongestRowName(), 1), std::max(m_list.rows.visibleChars, 1), 0, 0, 0, 1};
    return initBar(frame, false, &m_columnBar, &m_columnRange);
}

uint32_t CStreetWin::SetColumnScrollPos()
{
    return scrollbar_SetPosChecked(m_list.rows.textOffset, &m_columnBar, &m_columnRange);
}

// Draws the whole window from its present state, so it also serves when Open returns from window
// 18 in the middle of a search.
uint32_t CStreetWin::Redraw()
{
    PanelSteps steps;
    if (m_bRecentMode != 0) {
        steps.step([this] { return DrawSelectionIcon(); });
        steps.step([this] { return DrawNew(); });
    } else if (letterSelector()) {
        steps.step([this] { return DrawLettersPlain(); });
        steps.step([this] { return m_list.listFocus != 0 ? DrawIconPair(CWINUTIL_LIST_ICONS) : DrawEntryIcons(); });
    } else {
        // The layout has to be selected before the keyboard is drawn.
        kbd_SelectLayout();
        steps.step([this] { return DrawLettersPlain(); });
        steps.step([this] { return DrawKeyboard(); });
    }
    steps.step([this] { return DrawList(); });
    return steps.result;
}

uint32_t CStreetWin::ShowHelpBar()
{
    if (!helpBarOn()) {
        return KTX_SUCCESS;
    }
    PanelSteps steps;
    if (m_bRecentMode != 0) {
        steps.step([] { return wm_LegendBar(LEGENDBAR_CONFIRM_MOVE)->Hide(); });
        steps.step([] { return wm_ShowReset(); });
    } else if (letterSelector()) {
        steps.step([] { return wm_LegendBar(LEGENDBAR_LIST)->Hide(); });
        steps.step([] { return wm_ShowReset2(); });
    } else {
        // The keyboard layout has no room for a bar, so this branch only removes one.
        steps.step([] { return wm_LegendBar(LEGENDBAR_LIST)->Hide(); });
    }
    return steps.result;
}

// Does not ask whether help bars are switched on, so a bar goes even when the setting has changed
// since it was shown.
uint32_t CStreetWin::HideHelpBars()
{
    PanelSteps steps;
    steps.step([] { return wm_LegendBar(LEGENDBAR_LIST)->Hide(); });
    steps.step([] { return wm_LegendBar(LEGENDBAR_CONFIRM_MOVE)->Hide(); });
    return steps.result;
}

uint32_t CStreetWin::Open()
{
    // Has to be read before the current window is set below. Coming from window 18 the lists, the
    // page and the typed text are kept; from elsewhere everything is loaded afresh.
    const bool comingBack = wm_GetCurrentWindow() == WINID_HOUSE_NUMBER;
    PanelSteps steps;
    if (!comingBack) {
        steps.step([this] { return Load(); });
    }
    steps.step([this] { return Show(); });
    steps.step([this] { return Refresh(0); });
    if (!comingBack) {
        steps.step([this] { return InitRowScrollBar(); });
        steps.step([this] { return InitColumnScrollBar(); });
        if (m_names.empty()) {
            steps.step([this] { return DrawTitle(); });
            steps.step([this] { return DrawSelectionIcon(); });
            steps.step([this] { return DrawNew(); });
            steps.step([this] { return DrawList(); });
        } else {
            steps.step([this] { return DrawNew(); });
            steps.step([this] { return DrawSelectionIcon(); });
            // DrawList draws the title as well, so the title is drawn alone only when there are no
            // rows.
            steps.step([this] { return m_recentStreets.empty() ? DrawTitle() : DrawList(); });
        }
    } else {
        steps.step([this] { return Redraw(); });
    }
    steps.step([this] { return ShowHelpBar(); });
    // Turning the refresh on shows what was drawn while it was off.
    steps.step([this] { return Refresh(1); });
    steps.step([this] { return Refresh(0); });
    wm_SetCurrentWindow(WINID_STREET_SEARCH);
    return steps.result;
}

// Switches from the recent list to the search. It resets the typed text, rebuilds the window for
// the chosen kind of entry, fills the page list with all names and, for the letter selector, takes
// the first step at once.
uint32_t CStreetWin::StartSearch()
{
    m_nCandidateIndex = 0;
    std::memset(g_KbdTypedText[Slot()], 0, KBD_TEXT_SIZE);
    g_KbdTypedLength[Slot()] = 0;
    PanelSteps steps;
    steps.step([this] { return WN_DAClearAll(frame, kTextElement, &scrfull); });
    // Shown while the window is rebuilt and hidden again near the end.
    steps.step([] { return wm_ListWinShow2(); });
    // Must change before the steps below: ShowHelpBar, InitRowScrollBar and Redraw all decide by
    // it.
    m_bRecentMode = 0;
    m_vFilter.clear();
    // Hidden here as well as in Layout, because Layout returns early when nothing changed, as it
    // does for the letter selector with the same help bar setting.
    steps.step([this] { return Hide(); });
    const bool keyboard = !letterSelector();
    steps.step([this, keyboard] { return Layout(keyboard); });
    steps.step([this] { return Show(); });
    steps.step([this] { return ShowHelpBar(); });
    steps.step([this] { return Refresh(0); });
    m_nListCount = static_cast<int32_t>(m_names.size());
    m_list.rows.currentRow = 0;
    if (!keyboard) {
        g_KbdCursor.hasFocus = 0;
        letterStarted = 0;
        pagelist_Init(RowsFor(), m_nListCount, kVisibleChars, 0, 0, kRowWidth, kRowStep, &m_list.rows);
    } else {
        pagelist_Init(STREETWIN_KEYBOARD_ROWS, m_nListCount, kVisibleChars, 0, 0, kRowWidth, kRowStep, &m_list.rows);
        kbd_SelectLayout();
        // All keys start as unavailable and delete is then allowed; this has to come before
        // kbd_BuildKeysFolded, which would otherwise have its work overwritten.
        std::memset(g_KbdKeyState, KBD_UNAVAILABLE, KBD_KEY_COUNT);
        g_KbdKeyState[KBD_DELETE_KEY] = KBD_AVAILABLE;
        kbd_SetGeometry(0, 80, 18, 15, 5, FontSpec{2, 1, 1, {0, 0}, 1});
        m_vFilter.clear();
        kbd_BuildKeysFolded(Slot(), &m_list.rows, m_names, m_vFilter, 1);
        steps.step([this] { return DrawKeyboard(); });
        // Cursor focus on, letter selector off and list focus off: the last two are how SearchKey
        // recognises typing on the keyboard.
        g_KbdCursor.hasFocus = 1;
        m_bLetterSelector = 0;
        m_list.listFocus = 0;
    }
    steps.step([this] { return InitRowScrollBar(); });
    steps.step([this] { return InitColumnScrollBar(); });
    if (!keyboard) {
        steps.step([this] { return DrawTitle(); });
        steps.step([this] { return DrawEntryIcons(); });
    } else {
        steps.step([this] { return Redraw(); });
        steps.step([this] { return kbd_FocusFirstKey(frame, CWINUTIL_KEYBOARD_ELEMENT, &m_list); });
    }
    std::memset(m_szLetters, 0, sizeof m_szLetters);
    m_bPickFirst = 1;
    // Has to be set before LetterRight runs below, since it marks the letter selector as the
    // active entry.
    if (!keyboard) {
        m_bLetterSelector = 1;
    }
    steps.step([] { return wm_ListWin2()->Hide(); });
    if (!keyboard) {
        // The right key goes on as the letter selector's first step.
        steps.step([this] { return LetterRight(letterStarted); });
    }
    return steps.result;
}

// Goes back to the recent list, not to window 10. The lists are emptied here, and Open fills them
// again through Load, which also restores recent mode and the layout without the keyboard.
uint32_t CStreetWin::CancelSearch()
{
    PanelSteps steps;
    steps.step([] { return wm_ListWinShow2(); });
    steps.step([this] { return Hide(); });
    m_nCandidateIndex = 0;
    letterStarted = 0;
    steps.step([this] { return WN_DAClearAll(frame, kTextElement, &scrfull); });
    m_streetIds.clear();
    m_names.clear();
    std::memset(g_KbdTypedText[Slot()], 0, KBD_TEXT_SIZE);
    g_KbdTypedLength[Slot()] = 0;
    m_vFilter.clear();
    m_spareText.clear();
    m_spareList.clear();
    // Loads again unless window 18 is current.
    steps.step([this] { return Open(); });
    steps.step([] { return wm_ListWin2()->Hide(); });
    std::memset(m_szLetters, 0, sizeof m_szLetters);
    m_bPickFirst = 1;
    m_nCandidateMark = 0;
    return steps.result;
}

uint32_t CStreetWin::BackToWindow10()
{
    PanelSteps steps;
    steps.step([this] { return Hide(); });
    steps.step([this] { return HideHelpBars(); });
    steps.step([] { return wm_Win10Open(); });
    // Nothing is lost by this: an Open that does not come from window 18 loads the lists again.
    ClearResults();
    return steps.result;
}

// Takes the city's own position as the address, with the "Anywhere" text as its street, and opens
// window 43. If the city's record is not found, a message is shown and the position and street of
// both addresses stay as they were.
uint32_t CStreetWin::ChooseAnywhere()
{
    std::fputs("any where selected...\n", stdout);
    std::fflush(stdout);
    int32_t useCase = 0;
    MAPDATAREADER_RegisterUseCase(&useCase);
    // 0 means that no use case was given; it is asked for once more.
    if (useCase == 0) {
        MAPDATAREADER_RegisterUseCase(&useCase);
    }
    const int32_t cityId = wm_LookupCityId(wm_GetSelectedAddress()->city);
    const std::string* towns = wm_GetMapVariableText();
    uint8_t kind = 0;
    const uint8_t* record = nullptr;
    if (towns != nullptr) {
        MAPDATAREADER_GetObjectById(useCase, cityId, *towns, &kind, &record);
    }
    // The record lies in the use case's cell, which goes with the use case.
    int32_t position[2] = {0, 0};
    if (record != nullptr) {
        // Skips the record's first 4 bytes and copies the next 8 as x and y. memcpy is used
        // because a byte pointer promises no alignment for int32_t.
        std::memcpy(position, record + sizeof(int32_t), sizeof position);
    }
    MAPDATAREADER_UnRegisterUseCase(useCase);
    // The pointer is only compared here; what it pointed to may be gone since the use case was
    // unregistered.
    if (record == nullptr) {
        // Without the city's position the address would go to the route
        // at the last search's place.
        return wm_MsgBoxShowText(STREETWIN_NO_POINTS_TEXT, 20, 150, 200, 1);
    }
    wm_StreetStorePosition(position[0], position[1]);
    wm_GetCurrentAddress()->street = anywhere();
    wm_GetSelectedAddress()->street = anywhere();
    // Set before window 43 opens, so that a confirm there can store the address.
    wm_ConfirmSetCallback(wm_StoreAddressOnConfirm);
    g_nPagedListReleaseGuard = 0;
    PanelSteps steps;
    steps.step([this] { return Hide(); });
    steps.step([this] { return HideHelpBars(); });
    wm_SetLocSelType(kAddressLocation);
    wm_GotoMenuNoop(0);
    steps.step([] { return wm_GotoMenuClose(); });
    const uint32_t opened = wm_Win43ShowHide(0);
    wm_CityWinClearResults();
    ClearResults();
    wm_GotoAddrClearEntries();
    // A fatal failure while hiding or closing comes before the result of opening the menu.
    return ktx_IsFatal(steps.result) ? steps.result : opened;
}

// Only puts the question; ProcessKey calls DeleteNow when it is confirmed. "Anywhere" is refused
// because it is an entry added by LoadRecent and not a stored address.
uint32_t CStreetWin::AskDelete()
{
    if (!RowSelected() || SelectedName() == anywhere()) {
        return KTX_SUCCESS;
    }
    PanelSteps steps;
    steps.step([] { return WN_LLSetLangCode(wm_NoticeFrame(), 0, kDeleteStreetText, &scrfull); });
    steps.step([] { return wm_NoticeShowHide(0); });
    return steps.result;
}

uint32_t CStreetWin::DeleteNow()
{
    // A copy, taken before LoadRecent rebuilds the list the name comes from.
    const std::string street = SelectedName();
    const std::string& city = wm_SelectedCityName();
    if (CAddressSearch* store = wm_AddressStore(); store != nullptr && !street.empty()) {
        // Only this city's addresses of the street: a same-named street
        // elsewhere and the points of interest stay.
        std::vector<ADDRESS>& records = store->GetRecords();
        // The index stays put after a removal, because the next record moves into the gap. With A,
        // X, X, B and X to delete, index 1 is removed twice, then B is looked at there and the
        // loop ends at 2.
        for (size_t i = 0; i < records.size();) {
            const ADDRESS& record = records[i];
            if (record.street == street && record.city == city && record.type == "ADDR") {
                store->RemoveAt(static_cast<int16_t>(i));
            } else {
                ++i;
            }
        }
    }
    LoadRecent();
    pagelist_Init(RowsFor(), m_nListCount, kVisibleChars, 1, 0, kRowWidth, kRowStep, &m_list.rows);
    // An empty list must have neither a selected row nor the focus. Where "Anywhere" is offered
    // the count stays at least 1, so this concerns cities without it.
    if (m_nListCount == 0) {
        m_list.rows.currentRow = 0;
        m_list.listFocus = 0;
    }
    PanelSteps steps;
    steps.step([this] { return InitRowScrollBar(); });
    steps.step([this] { return InitColumnScrollBar(); });
    steps.step([this] { return DrawSelectionIcon(); });
    steps.step([this] { return DrawList(); });
    return steps.result;
}

// A search result is taken at once, while a recent street first opens the popup with its go and
// delete rows. "Anywhere" skips the popup.
uint32_t CStreetWin::ChooseRow()
{
    wm_GetCurrentAddress()->type = "ADDR";
    if (m_bRecentMode == 0) {
        m_chosenStreet = SelectedName();
        const int32_t item = SelectedItem();
        // An item outside the id list, such as a negative one, gives the id 0.
        m_nChosenStreetId =
            item >= 0 && static_cast<size_t>(item) < m_streetIds.size() ? m_streetIds[static_cast<size_t>(item)] : 0;
        wm_GetSelectedAddress()->street = m_chosenStreet;
        wm_GetCurrentAddress()->street = m_chosenStreet;
        return wm_StreetChosen(wm_Win17SegmentList());
    }
    if (SelectedName() == anywhere()) {
        return ChooseAnywhere();
    }
    CRecentStreetPopupMenuWin* popup = wm_RecentStreetPopup();
    const uint32_t opened = popup->Open();
    wm_SetCurrentWindow(WINID_POPUP_MENU_4);
    return opened;
}

// Rows count from 1, and row 0 means that none is selected. Without the list focus only down,
// right, cancel and the menu key do anything.
uint32_t CStreetWin::RecentKey(int32_t key)
{
    PAGELIST& page = m_list.rows;
    const auto redrawRows = [this] {
        PanelSteps steps;
        steps.step([this] { return DrawList(); });
        steps.step([this] { return DrawSelectionIcon(); });
        return steps.result;
    };
    // Used after a page change: the scroll bar is moved to the new first item before the rows are
    // drawn.
    const auto showPage = [this, &redrawRows] {
        PanelSteps steps;
        steps.step([this] { return SetRowScrollPos(); });
        steps.step(redrawRows);
        return steps.result;
    };
    const bool focus = m_list.listFocus != 0;
    switch (key) {
    case kKeyConfirm:
    case kGotoKey:
        return focus && RowSelected() ? ChooseRow() : KTX_SUCCESS;
    case kKeyCancel:
        return BackToWindow10();
    case kKeyUp:
        if (!focus) {
            return KTX_SUCCESS;
        }
        if (page.currentRow > 1) {
            --page.currentRow;
            return redrawRows();
        }
        // On row 1 of a later page, up goes to the page before; on the first page it gives up the
        // focus, so that right can start the search again.
        if (page.currentRow == 1 && page.itemIndex[0] > 0) {
            pagelist_PrevPage(&page, m_nListCount);
            return showPage();
        }
        if (page.currentRow == 1) {
            page.currentRow = 0;
            m_list.listFocus = 0;
            return DrawSelectionIcon();
        }
        // Reached with the focus set but no row selected: the previous page is tried, and if there
        // is none the last page is shown.
        if (!pagelist_PrevPage(&page, m_nListCount)) {
            pagelist_LastPage(&page, m_nListCount);
        }
        return showPage();
    case kKeyDown:
        if (m_nListCount == 0) {
            return KTX_SUCCESS;
        }
        m_list.listFocus = 1;
        if (page.currentRow == 0) {
            page.currentRow = 1;
            return redrawRows();
        }
        // visibleRows can be smaller than a full page: with 2 rows shown, down goes from row 1 to
        // row 2, and the next press tries to turn the page.
        if (page.currentRow < page.visibleRows) {
            ++page.currentRow;
            return redrawRows();
        }
        if (!pagelist_NextPage(&page, m_nListCount)) {
            pagelist_LastPage(&page, m_nListCount);
        }
        return showPage();
    case kKeyPreviousPage:
    case kKeyNextPage:
        if (!focus) {
            return KTX_SUCCESS;
        }
        // Paging past either end falls back to the first or the last page, so the list does not
        // wrap round.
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
        return focus ? ScrollColumns(-1) : KTX_SUCCESS;
    case kKeyRight:
        if (focus) {
            return ScrollColumns(1);
        }
        // With the focus, right scrolls long names; without it, right starts the search, provided
        // the city has any street names.
        return m_names.empty() ? KTX_SUCCESS : StartSearch();
    case kKeyMenu:
        return focus ? AskDelete() : BackToWindow10();
    default:
        return KTX_SUCCESS;
    }
}

// Handles three states: typing on the keyboard, the letter selector, and the focus in the list.
// Cancel ends the search in each of them; keys not settled here go to ProcessEntryKey, whose
// outcome tells whether something is left to do.
uint32_t CStreetWin::SearchKey(int32_t key)
{
    const bool keyboard = m_list.listFocus == 0 && m_bLetterSelector == 0;
    if (key == kKeyCancel) {
        return CancelSearch();
    }
    if (keyboard && key == kGotoKey) {
        // 71 moves to the list or deletes but never types a character.
        if (g_KbdCursor.key == KBD_DELETE_KEY) {
            enumENTRYKEY outcome = ENTRYKEY_DONE;
            const uint32_t result = DeleteTyped(outcome);
            return ktx_IsFatal(result) || outcome != ENTRYKEY_TITLE ? result : DrawTitle();
        }
        // The list is entered once the filter holds a single entry or more than
        // CWINUTIL_MOST_TYPED characters are typed; before that the key does nothing.
        if (m_vFilter.size() == 1 || TypedLength() > CWINUTIL_MOST_TYPED) {
            return MoveToList();
        }
        return KTX_SUCCESS;
    }
    if (m_bLetterSelector != 0 && m_list.listFocus == 0) {
        if (key == kKeyConfirm || key == kGotoKey) {
            return LeaveLetterSelector();
        }
        // The menu key leaves the search only while nothing is typed and the candidate index is 1;
        // otherwise it goes on to ProcessEntryKey.
        if (key == kKeyMenu && TypedLength() == 0 && m_nCandidateIndex == 1) {
            return CancelSearch();
        }
    }
    enumENTRYKEY outcome = ENTRYKEY_DONE;
    const uint32_t result = ProcessEntryKey(key, letterStarted, outcome);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (outcome == ENTRYKEY_TITLE) {
        return DrawTitle();
    }
    // ENTRYKEY_OWN hands the key back to this window: confirm or 71 chooses the selected row, and
    // the menu key ends the search.
    if (outcome == ENTRYKEY_OWN) {
        if ((key == kKeyConfirm || key == kGotoKey) && RowSelected()) {
            return ChooseRow();
        }
        if (key == kKeyMenu) {
            return CancelSearch();
        }
    }
    return result;
}

uint32_t CStreetWin::ProcessKey(int32_t key)
{
    // Refresh stays off while the key is handled, so the screen changes once, when it is turned on
    // at the end.
    const KtxStatus off = Refresh(0);
    if (ktx_IsFatal(off)) {
        return off;
    }
    // While the delete question is shown it takes all keys; anything but confirm, cancel or the
    // time-out code is ignored.
    if (wm_NoticeIsShown()) {
        // The refresh stays off: the next key turns it on.
        PanelSteps steps;
        if (key == kKeyConfirm) {
            steps.step([] { return wm_NoticeShowHide(1); });
            steps.step([this] { return DeleteNow(); });
            wm_SetCurrentWindow(WINID_STREET_SEARCH);
        } else if (key == kKeyCancel || key == kTimeOutCode) {
            steps.step([] { return wm_NoticeShowHide(1); });
        }
        return steps.result;
    }
    const uint32_t result = m_bRecentMode != 0 ? RecentKey(key) : SearchKey(key);
    // Turned on even when the key failed, so the window does not stay frozen; the key's own
    // failure is still the one returned.
    const KtxStatus on = Refresh(1);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return ktx_IsFatal(on) ? on : KTX_SUCCESS;
}

// Leaves the mode, the page and the layout alone, since Load sets them again.
void CStreetWin::ClearResults()
{
    m_names.clear();
    m_streetIds.clear();
    m_recentStreets.clear();
    m_vFilter.clear();
    m_spareText.clear();
    m_spareList.clear();
    m_nListCount = 0;
}

CRecentStreetPopupMenuWin::CRecentStreetPopupMenuWin()
{
    // The index in m_nRowText is the value of m_nSelected that OnConfirm tests: 0 goes to the
    // street, 1 deletes it.
    m_nRowText[0] = kGotoStreetText;
    m_nRowText[1] = kDeleteStreetRowText;
}

uint32_t CRecentStreetPopupMenuWin::OnCancel()
{
    wm_SetCurrentWindow(WINID_STREET_SEARCH);
    Hide();
    return 0x80000000u;
}

uint32_t CRecentStreetPopupMenuWin::OnConfirm()
{
    CStreetWin* street = wm_StreetWinGet();
    if (m_nSelected == 0) {
        // The popup has to close first: wm_StreetChosen hides window 16, and that works only for
        // the topmost window.
        OnCancel();
        street->m_chosenStreet = street->SelectedName();
        wm_GetSelectedAddress()->street = street->m_chosenStreet;
        wm_GetCurrentAddress()->street = street->m_chosenStreet;
        wm_StreetChosen(wm_Win17SegmentList());
    } else if (m_nSelected == 1) {
        OnCancel();
        // OnCancel has already made window 16 current again, so the answer to the question is
        // meant for its ProcessKey.
        street->AskDelete();
    }
    return 0x80000000u;
}

// Prepares the list for window 18 from m_chosenStreet and the selected city, then replaces window
// 16 with window 18. The index found for the city is what selects the right street of that name.
uint32_t wm_StreetChosen(STREETSEGMENTLIST* list)
{
    CStreetWin* street = wm_StreetWinGet();
    list->cityName = wm_SelectedCityName();
    list->street = street->m_chosenStreet;
    list->cityIndex = MAPDATAREADER_FindCityByName(list->cityName);
    std::vector<MYSTRING> segments;
    namelist_BuildForStreet(routingTheme(), list->street, segments, list->cityIndex);
    list->names.clear();
    for (const MYSTRING& name : segments) {
        // Keeps the first of equal names and their order: A, B, A becomes A, B.
        if (std::find(list->names.begin(), list->names.end(), name) == list->names.end()) {
            list->names.push_back(name);
        }
    }
    // The first name left becomes the address's qualifier; front() may only be called on a list
    // that is not empty.
    if (!list->names.empty()) {
        list->segmentName = list->names.front();
        wm_GetCurrentAddress()->streetQualifier = list->segmentName;
    }
    // Window 16 and its bars go first: the toolkit closes the topmost
    // window only.
    PanelSteps steps;
    steps.step([street] { return street->Hide(); });
    steps.step([] { return wm_LegendBar(LEGENDBAR_LIST)->Hide(); });
    steps.step([] { return wm_LegendBar(LEGENDBAR_CONFIRM_MOVE)->Hide(); });
    steps.step([] { return wm_Win18Show(); });
    return steps.result;
}

// Set as callback by ChooseAnywhere. It stores the current address as it is at the moment of the
// confirm; other keys, or a missing store, leave everything unchanged.
uint32_t wm_StoreAddressOnConfirm(int32_t key)
{
    if (key == kKeyConfirm) {
        if (CAddressSearch* store = wm_AddressStore()) {
            ADDRESS address = *wm_GetCurrentAddress();
            store->Add(address);
        }
    }
    return 0x80000000u;
}

CStreetWin* wm_StreetWinGet()
{
    // Constructed on the first call, which also constructs the popup.
    static CStreetWin street;
    return &street;
}

CRecentStreetPopupMenuWin* wm_RecentStreetPopup()
{
    // The popup's constructor must not call wm_StreetWinGet: it runs inside the construction of
    // that static, and entering it again is undefined.
    static CRecentStreetPopupMenuWin popup;
    return &popup;
}

STREETSEGMENTLIST* wm_Win17SegmentList()
{
    // One list shared by all callers. Each chosen street overwrites it, so references to its names
    // do not outlast the next choice.
    static STREETSEGMENTLIST list;
    return &list;
}

uint32_t wm_StreetWinOpen() { return wm_StreetWinGet()->Open(); }

uint32_t wm_StreetWinProcessKey(int32_t key) { return wm_StreetWinGet()->ProcessKey(key); }

void wm_StreetWinClearResults() { wm_StreetWinGet()->ClearResults(); }

// A copy: a static empty text here would pull this unit into programs
// through the string destructor.
std::string wm_StreetRoutingTheme()
{
    RVX_MAP_VARIABLES* variables = wm_GetMapVariables();
    return variables != nullptr ? variables->DefaultRoutingTheme : std::string();
}

// Writes the point to both addresses, the current one that gets stored and the selected one, so
// that they do not differ.
void wm_StreetStorePosition(int32_t x, int32_t y)
{
    ADDRESS* current = wm_GetCurrentAddress();
    current->x = x;
    current->y = y;
    SELECTEDADDRESS* selected = wm_GetSelectedAddress();
    selected->x = x;
    selected->y = y;
}
