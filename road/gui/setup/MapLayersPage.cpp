// Window 47, the map layers page: five instances, one per travel mode, each
// switching the four layer flags of its mode.
#include "road/core/app/gui_thread.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/MapLayers.h"
#include "road/gui/setup/NavigationPages.h"
#include "road/gui/setup/SetupPageParts.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/win_choicelist.h"
#include "ui/win_drawarea.h"
#include "ui/win_simple.h"
#include "ui/win_textlist.h"

#include <cstring>

namespace {

using namespace setuppage;

constexpr int32_t kInstances = 5;
constexpr int16_t kPageX = 0;
constexpr int16_t kPageY = 190;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 100;
constexpr int32_t kDisplayPage = 5;
constexpr int32_t kSettingsChanged = 402;

const WnInit kWindow = panel_Window(0, 0, kWidth, kHeight, kBackground);
const ChoiceListInit kChoices[MAP_LAYER_ROWS] = {Choice(163, 71, 35, 20, 21), Choice(163, 51, 35, 20, 21),
                                                 Choice(163, 31, 35, 20, 21), Choice(163, 11, 35, 20, 21)};
const DrawAreaInit kArea{{8, 8, 224, 84, 0x01000001u, kBackground, kNavy}, kBackground, kBackground, kBackground,
                         kBackground, kBackground, kNavy};
const RectangleInit kFrame = panel_Outline(6, 6, 228, 88, kNavy, kBackground);

// Storage for one instance. The descriptors given to Init point into this struct, which has static
// lifetime, so the pointers stay valid. The pixel buffer takes 240 × 100 / 2 = 12000 words, that
// is 48000 bytes or two bytes per pixel. The text list is kept per instance because its row texts
// differ, while the constant descriptors above are shared.
struct LayersPage {
    TextListInit list;
    uint32_t pixels[kWidth * kHeight / 2];
    Widget listWidget;
    TextListControl listControl;
    Widget choiceWidgets[MAP_LAYER_ROWS];
    ChoiceListControl choiceControls[MAP_LAYER_ROWS];
    Widget areaWidget;
    DrawAreaControl areaControl;
    Widget frameWidget;
    RectangleControl frameControl;
    WinInitInfo info;
    WD frame;
    CWin win;
    uint16_t row;
};
LayersPage pages[kInstances];
// The flags as the page found them when it opened.
int32_t savedFlags[MAP_LAYER_FLAG_COUNT];

// The instance of the current travel mode, or null outside 3-7.
LayersPage* current()
{
    const int32_t mode = wm_GetSetupMode();
    // Mode 3 gives pages[0] and mode 7 pages[4]. A result that is not null also means that
    // currentRows() is not null, because both test the same range.
    return mode >= TRAVEL_MODE_CAR && mode <= TRAVEL_MODE_CYCLING ? &pages[mode - TRAVEL_MODE_CAR] : nullptr;
}

LayersPage* instanceOf(int instance) { return instance >= 0 && instance < kInstances ? &pages[instance] : nullptr; }

const MapLayerRow* currentRows() { return wm_MapLayerRows(wm_GetSetupMode()); }

bool helpBars() { return g_SetupDisplay.HelpBars() == 1; }

// Mode 0 shows the key bar and 1 hides it. Its place is computed from kPageY and not from the y
// given to wm_Win47Init, so that y has to be 190 for the bar to sit directly above the page.
KtxStatus legend(int32_t mode) { return wm_SetupKeyBarShowHide(mode, kPageX, kPageY - kLegendHeight); }

// Back to the display page.
KtxStatus backToDisplayPage(LayersPage& page)
{
    PanelSteps steps;
    steps.step([&page] { return page.win.IsShown() ? page.win.Hide() : KTX_SUCCESS; });
    if (helpBars()) {
        steps.step([] { return legend(1); });
    }
    steps.step([] { return wm_Win5ShowHide(0); });
    // Window 5 becomes current whatever the steps returned; their result still goes back to the
    // caller.
    wm_SetCurrentWindow(kDisplayPage);
    return steps.result;
}

} // namespace

uint32_t wm_Win47Init(int instance, int32_t y)
{
    LayersPage* page = instanceOf(instance);
    if (page == nullptr) {
        return WIN_ERR_RANGE;
    }
    // instanceOf has limited the instance to 0-4, so the mode is 3-7 and the rows cannot be null.
    const MapLayerRow* rows = wm_MapLayerRows(TRAVEL_MODE_CAR + instance);
    int32_t texts[MAP_LAYER_ROWS];
    for (int32_t row = 0; row < MAP_LAYER_ROWS; ++row) {
        texts[row] = rows[row].text;
    }
    page->list = TextList(10, 11, 148, MAP_LAYER_ROWS, texts);
    page->info = WinInitInfo{};
    page->info.pixelArea = page->pixels;
    page->info.windowInit = &kWindow;
    panel_Place(&page->info, WK_DRAW_AREA, 1, &kArea, &page->areaWidget, &page->areaControl);
    panel_Place(&page->info, WK_RECTANGLE, 1, &kFrame, &page->frameWidget, &page->frameControl);
    panel_Place(&page->info, WK_TEXT_LIST, 1, &page->list, &page->listWidget, &page->listControl);
    panel_Place(&page->info, WK_CHOICE_LIST, MAP_LAYER_ROWS, kChoices, page->choiceWidgets, page->choiceControls);
    page->win.Init(&page->frame, &page->info, kPageX, static_cast<int16_t>(y), &scrfull);
    page->row = 0;
    return KTX_SUCCESS;
}

uint32_t wm_Win47Create(int instance)
{
    LayersPage* page = instanceOf(instance);
    return page != nullptr ? page->win.Create() : WIN_ERR_RANGE;
}

CWin* wm_Win47Get(int instance)
{
    LayersPage* page = instanceOf(instance);
    return page != nullptr ? &page->win : nullptr;
}

uint32_t wm_Win47ShowFlags()
{
    LayersPage* page = current();
    if (page == nullptr) {
        return KTX_SUCCESS;
    }
    PanelSteps steps;
    for (int32_t row = 0; row < MAP_LAYER_ROWS; ++row) {
        // The choice lists count the other way round from the flags: element 0 stands for on and
        // element 1 for off, so a flag of 0 selects element 1.
        const int32_t element = wm_MapLayerFlag(currentRows()[row].flagWord) == 0 ? 1 : 0;
        steps.step([page, row, element] { return WN_CLSetElem(&page->frame, row, element, &scrfull); });
    }
    return steps.result;
}

// The instance has to be the current travel mode's, for example 1 in mode 4, because the flags are
// shown and the keys handled through current(), which does not know this argument.
uint32_t wm_Win47Open(int instance)
{
    LayersPage* page = instanceOf(instance);
    if (page == nullptr) {
        return WIN_ERR_RANGE;
    }
    page->row = 0;
    PanelSteps steps;
    // Neither closing nor committing takes the mark off the last highlighted row, so rows 1-3 are
    // cleared before row 0 is marked.
    for (int32_t row = 1; row < MAP_LAYER_ROWS; ++row) {
        steps.step([page, row] { return MarkRow(&page->frame, 0, row, 0); });
    }
    steps.step([page] { return MarkRow(&page->frame, 0, 0, 1); });
    steps.step([] { return wm_Win47ShowFlags(); });
    // A fatal status returns before the flags are copied and before window 47 becomes current.
    const KtxStatus shown = page->win.Show();
    if (ktx_IsFatal(shown)) {
        return shown;
    }
    // Toggling writes straight into the live flags, so wm_Win47Commit needs this copy to tell
    // whether anything changed.
    std::memcpy(savedFlags, wm_MapLayerFlags(), sizeof savedFlags);
    if (helpBars()) {
        const KtxStatus bar = legend(0);
        if (ktx_IsFatal(bar)) {
            return bar;
        }
    }
    wm_SetCurrentWindow(47);
    return steps.result;
}

uint32_t wm_Win47Close(int instance)
{
    LayersPage* page = instanceOf(instance);
    return page != nullptr ? backToDisplayPage(*page) : WIN_ERR_RANGE;
}

// Compares just the four words of the current mode. A flag toggled twice is back at its saved
// value and counts as unchanged.
bool wm_Win47FlagsChanged()
{
    const MapLayerRow* rows = currentRows();
    if (rows == nullptr) {
        return false;
    }
    for (int32_t row = 0; row < MAP_LAYER_ROWS; ++row) {
        if (wm_MapLayerFlag(rows[row].flagWord) != savedFlags[rows[row].flagWord]) {
            return true;
        }
    }
    return false;
}

uint32_t wm_Win47MoveRow(int32_t key)
{
    LayersPage* page = current();
    if (page == nullptr) {
        return KTX_SUCCESS;
    }
    // StepRow gets the address of the page's row, the same field that wm_Win47ToggleFlag reads to
    // find its flag.
    return StepRow(&page->frame, &page->row, MAP_LAYER_ROWS, key);
}

uint32_t wm_Win47ToggleFlag()
{
    LayersPage* page = current();
    if (page == nullptr) {
        return KTX_SUCCESS;
    }
    // In mode 5, for example, row 2 is word 17: a flag of 0 becomes 1 and the list moves to
    // element 0. The setup record is not saved until wm_Win47Commit.
    const int16_t word = currentRows()[page->row].flagWord;
    const int32_t flag = wm_MapLayerFlag(word) != 1 ? 1 : 0;
    wm_SetMapLayerFlag(word, flag);
    return WN_CLSetElem(&page->frame, page->row, flag == 1 ? 0 : 1, &scrfull);
}

uint32_t wm_Win47Commit()
{
    LayersPage* page = current();
    if (page == nullptr) {
        return KTX_SUCCESS;
    }
    const bool changed = wm_Win47FlagsChanged();
    // The record is saved even when no flag changed; the comparison decides only about the message
    // to the controller.
    GetUserDataManager()->GetSetupInfo()->Save();
    const KtxStatus back = backToDisplayPage(*page);
    page->row = 0;
    // Sent last, after window 5 has been made current, and also when going back returned an error.
    if (changed) {
        dispatch_key_to_controller(kSettingsChanged);
    }
    return back;
}

// The instance argument is ignored, as the handlers find the page from the current travel mode.
// Their results are dropped, so the caller gets success for unknown keys and failed steps alike.
uint32_t wm_Win47ProcessKey(int, int32_t key)
{
    switch (key) {
    case 28:
    case 47:
        wm_Win47Commit();
        break;
    case 72:
    case 80:
        wm_Win47MoveRow(key);
        break;
    // Left and right do the same, since a flag has just two states.
    case 75:
    case 77:
        wm_Win47ToggleFlag();
        break;
    default:
        break;
    }
    return KTX_SUCCESS;
}
