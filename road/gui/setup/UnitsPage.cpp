// Window 6, the units and language page: time setting, distance unit,
// bearing and the user-interface language with its voice check.
#include "road/core/CIniFile.h"
#include "road/core/CNewRVXController.h"
#include "road/core/app/road_bitmaps.h"
#include "road/core/app/startup_config.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/setup/SetupPageParts.h"
#include "road/gui/setup/SetupPages.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/win_dispatch.h"
#include "ui/win_drawarea.h"
#include "ui/win_simple.h"

#include <algorithm>
#include <string>

namespace {

using namespace setuppage;

constexpr int16_t kPageX = 0;
constexpr int16_t kPageY = 186;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 104;
constexpr int32_t kRows = 4;
// The first three row numbers are also the indices of the choice lists in kChoices, so rows and
// lists must keep the same order. The language row has no choice list; its selector is drawn in an
// area.
constexpr int32_t kRowTime = 0;
constexpr int32_t kRowDistance = 1;
constexpr int32_t kRowBearing = 2;
constexpr int32_t kRowLanguage = 3;
// The key legend panel shown with the local time window.
constexpr int16_t kTimeLegendX = 30;
constexpr int16_t kTimeLegendY = 85;

// The selector: five codes a group, 20 pixels apart.
constexpr int32_t kGroup = 5;
constexpr int32_t kCodeStep = 20;
// Equals kGroup times kCodeStep, 5 x 20, so that one group of codes fills the area.
constexpr int32_t kSelectorWidth = 100;
constexpr int32_t kSelectorHeight = 19;

// "Set Time", "Dist. Units", "Bearing", "Language".
constexpr int32_t kRowTexts[kRows] = {128, 16, 347, 15};
const WnInit kWindow = panel_Window(0, 0, kWidth, kHeight, kBackground);
const TextListInit kList = TextList(10, 12, 100, kRows, kRowTexts);
// "Local"/"GMT", "km"/"Miles", "True"/"Mag".
const ChoiceListInit kChoices[3] = {Choice(117, 72, 56, 38, 39), Choice(117, 52, 56, 18, 19),
                                    Choice(117, 32, 56, 348, 349)};
// Area 0 the background, area 1 the language selector.
constexpr int32_t kSelectorArea = 1;
const DrawAreaInit kAreas[2] = {
    {{8, 8, 224, 88, 0x01000001u, kBackground, kNavy}, kBackground, kBackground, kBackground, kBackground,
     kBackground, kNavy},
    {{117, 12, kSelectorWidth, kSelectorHeight, 0x01000001u, kBackground, kNavy}, kBackground, kBackground, kBackground, kBackground,
     kBackground, kNavy}};
// The arrow beside the selector: image 1 of the 8 x 8 arrows.
const BitmapInit kArrow{{219, 14, 10, 10, WIN_BITMAP_DEFAULT_ATTRIB, kBackground, kNavy},
                        rvxbmp::kArrowTable, rvxbmp::kArrowDown, {0, 0}, 1, kBackground};
const RectangleInit kFrame = panel_Outline(6, 6, 228, 92, kNavy, kBackground);

constexpr int32_t kBackgroundSlot = 9;
constexpr int32_t kDrawingSlot = 10;

// Two 16-bit pixels share a word: 240 x 104 pixels take 12480 words.
uint32_t pixels[kWidth * kHeight / 2];
Widget listWidget;
TextListControl listControl;
Widget choiceWidgets[3];
ChoiceListControl choiceControls[3];
Widget areaWidgets[2];
DrawAreaControl areaControls[2];
Widget arrowWidget;
BitmapControl arrowControl;
Widget frameWidget;
RectangleControl frameControl;
WinInitInfo info;
WD frame;
// Becomes true once the window has been created. wm_Win6Refresh tests it, because a setup block
// can be applied before there is a window to draw in.
bool created = false;

const WinInitInfo* describe()
{
    // Emptied first, so that a repeated wm_Win6Init does not build on the earlier description. The
    // parts are file-level objects because the description refers to them by address.
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_DRAW_AREA, 2, kAreas, areaWidgets, areaControls);
    panel_Place(&info, WK_RECTANGLE, 1, &kFrame, &frameWidget, &frameControl);
    panel_Place(&info, WK_GBITMAP, 1, &kArrow, &arrowWidget, &arrowControl);
    panel_Place(&info, WK_TEXT_LIST, 1, &kList, &listWidget, &listControl);
    panel_Place(&info, WK_CHOICE_LIST, 3, kChoices, choiceWidgets, choiceControls);
    return &info;
}

CUnitsWin& page() { return *wm_Win6Get(); }

// The highlight of the code at position i, {20 i - 3, 1, 22, 20} cut to the
// selector's area (the toolkit draws nothing outside it).
WglRect selectorCell(int32_t i)
{
    // Position 0 would start at -3 and is cut to 0 to 19, a width of 19. Position 4 runs uncut
    // from 77 to 99, a width of 22. The height is cut from 20 to 18, as the area ends at 19.
    const int32_t left = std::max(0, kCodeStep * i - 3);
    const int32_t right = std::min(kSelectorWidth, kCodeStep * i - 3 + 22);
    const int32_t top = std::min(kSelectorHeight, 1 + 20);
    return WglRect{left, 1, right - left, top - 1};
}

bool helpBars() { return g_SetupDisplay.HelpBars() == 1; }

KtxStatus legend(int32_t mode) { return wm_SetupKeyBarShowHide(mode, kPageX, kPageY - kLegendHeight); }

KtxStatus setColour(int32_t slot, uint16_t colour)
{
    WinColorInput input{slot, colour};
    return WN_DASetColor(&frame, kSelectorArea, &input, &scrfull);
}

// Value and entry number agree here, and a value other than 1 shows entry 0.
KtxStatus loadChoices()
{
    PanelSteps steps;
    steps.step([] { return WN_CLSetElem(&frame, kRowTime, page().timeSetting == 1 ? 1 : 0, &scrfull); });
    steps.step([] { return WN_CLSetElem(&frame, kRowDistance, page().distanceUnit == 1 ? 1 : 0, &scrfull); });
    steps.step([] { return WN_CLSetElem(&frame, kRowBearing, page().bearing == 1 ? 1 : 0, &scrfull); });
    return steps.result;
}

// The setup record handed to the controller again, which passes the units
// and the language on to the navigator.
void handToController() { GetController()->SetSetupInfo(GetUserDataManager()->GetSetupInfo()); }

// Only the sign of `step` counts, and only on the language row; the other rows have two values and
// flip either way. The field is changed first and then drawn, because the drawing steps read it
// back from the page.
KtxStatus changeValue(int32_t step)
{
    CUnitsWin& units = page();
    PanelSteps steps;
    switch (units.row) {
    case kRowTime:
        units.timeSetting = units.timeSetting == 1 ? 0 : 1;
        steps.step([] { return WN_CLSetElem(&frame, kRowTime, page().timeSetting, &scrfull); });
        // GMT needs no input, so the clock is set at once. Local time opens its own window over
        // the page, with a legend of its own if help bars are on.
        if (units.timeSetting == 1) {
            wm_SetClockToGmt();
        } else {
            steps.step([] { return wm_LocalTimeOpen(); });
            if (helpBars()) {
                steps.step([] { return wm_KeyHelpBarShowHide(0, kTimeLegendX, kTimeLegendY); });
            }
        }
        break;
    case kRowDistance:
        units.distanceUnit = units.distanceUnit == 1 ? 0 : 1;
        steps.step([] { return WN_CLSetElem(&frame, kRowDistance, page().distanceUnit, &scrfull); });
        // The map scale is drawn again in the new unit only while the controller reports the
        // cursor view.
        if (GetController()->getCursorViewState()) {
            steps.step([] { return wm_MapScaleDraw(wm_MapScaleValue(), page().distanceUnit); });
        }
        break;
    case kRowBearing:
        units.bearing = units.bearing == 1 ? 0 : 1;
        steps.step([] { return WN_CLSetElem(&frame, kRowBearing, page().bearing, &scrfull); });
        break;
    case kRowLanguage:
        // Adding 9 instead of subtracting 1 keeps the remainder from going negative: left from 0
        // gives 9 % 10 = 9, and right from 9 gives 10 % 10 = 0.
        units.language = (units.language + (step > 0 ? 1 : LANGUAGE_COUNT - 1)) % LANGUAGE_COUNT;
        steps.step([] { return wm_Win6DrawLanguage(); });
        // The voice check follows the redraw, so the new language is already selected and
        // announced when a missing voice folder brings up the message box.
        wm_LanguageApply();
        // Drawn highlighted, whereas wm_Win6Refresh draws the same entry normal.
        steps.step([] { return wm_Win3DrawUnits(1); });
        steps.step([] { return wm_GotoMenuDraw(); });
        break;
    default:
        break;
    }
    // Stands outside the steps, so the controller gets the record even when a drawing step has
    // failed; the setting itself has changed by then.
    handToController();
    return steps.result;
}

} // namespace

void wm_Win6Init() { page().Init(&frame, describe(), kPageX, kPageY, &scrfull); }

uint32_t wm_Win6Create()
{
    wm_Win6Init();
    const KtxStatus result = page().Create();
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Set only after a successful creation, so a fatal failure keeps wm_Win6Refresh from drawing.
    created = true;
    PanelSteps steps;
    for (int32_t row = 1; row < kRows; ++row) {
        steps.step([row] { return MarkRow(&frame, 0, row, 0); });
    }
    steps.step([] { return WN_CLSetElem(&frame, kRowTime, page().timeSetting == 1 ? 1 : 0, &scrfull); });
    return steps.result;
}

uint32_t wm_Win6Open()
{
    PanelSteps steps;
    steps.step([] { return MarkRow(&frame, 0, page().row, 1); });
    steps.step([] { return page().Show(); });
    // Not a step: the page becomes current whatever the steps before it returned, and keys can
    // then reach it.
    wm_SetCurrentWindow(WINID_UNITS_LANGUAGE);
    steps.step([] { return wm_Win6DrawLanguage(); });
    if (helpBars()) {
        steps.step([] { return legend(0); });
    }
    return steps.result;
}

uint32_t wm_Win6Unselect()
{
    GetUserDataManager()->GetSetupInfo()->Save();
    PanelSteps steps;
    // The old row must be made plain while page().row still holds it, which is why the field is
    // reset only at the end. Row 0 is highlighted ready for the next opening.
    steps.step([] { return MarkRow(&frame, 0, page().row, 0); });
    steps.step([] { return MarkRow(&frame, 0, 0, 1); });
    // Closed without asking for the help bar setting, unlike in wm_Win6Open, so a legend does not
    // stay behind if that setting has changed.
    steps.step([] { return legend(1); });
    page().row = 0;
    return steps.result;
}

uint32_t wm_Win6Close()
{
    PanelSteps steps;
    // Saves the setup record as well, so closing the page keeps its changes.
    steps.step([] { return wm_Win6Unselect(); });
    steps.step([] { return page().Hide(); });
    return steps.result;
}

uint32_t wm_Win6ProcessKey(int32_t key)
{
    CUnitsWin& units = page();
    switch (key) {
    case 72:
    case 80:
        return StepRow(&frame, &units.row, kRows, key);
    case 75:
    case 77:
        // Only 77 steps forwards; 75 steps back.
        return changeValue(key == 77 ? 1 : -1);
    case 28:
    case 47: {
        GetUserDataManager()->GetSetupInfo()->Save();
        PanelSteps steps;
        // The menu is opened before this page lets go of its highlight and legend and is hidden.
        // The record has been saved by then, so a failure to open the menu does not lose the
        // changes.
        steps.step([] { return wm_Win3Open(); });
        steps.step([] { return wm_Win6Unselect(); });
        steps.step([] { return page().Hide(); });
        return steps.result;
    }
    default:
        return KTX_SUCCESS;
    }
}

uint32_t wm_Win6DrawLanguage()
{
    const int32_t language = page().language;
    // Integer division finds the start of the group of five: language 7 gives 7 / 5 * 5 = 5, so
    // codes 5 to 9 are shown and 7 stands at position 2.
    const int32_t first = language / kGroup * kGroup;
    PanelSteps steps;
    // Refresh is off until the selector is complete, so that the cleared area and a half-drawn
    // group do not appear.
    steps.step([] { return page().Refresh(0); });
    steps.step([] { return setColour(kBackgroundSlot, kBackground); });
    steps.step([] { return WN_DAClearAll(&frame, kSelectorArea, &scrfull); });
    steps.step([] {
        WinTransparency white{1, kWhite};
        return WN_DASetTransparency(&frame, kSelectorArea, &white);
    });
    steps.step([] { return WN_DASetGMode(&frame, kSelectorArea, 0, &scrfull); });
    for (int32_t i = 0; i < kGroup; ++i) {
        const int32_t index = first + i;
        // The navy cell has to be drawn before its code, or it would cover the text.
        if (index == language) {
            steps.step([i] { return setColour(kDrawingSlot, kNavy); });
            steps.step([i] {
                WglRect cell = selectorCell(i);
                return WN_DADrawRectangle(&frame, kSelectorArea, &cell, &scrfull);
            });
        }
        // Set again for every code, because the colour stays in the slot: without this the codes
        // after the highlighted one would be yellow too, and those after a cell's navy would be
        // unreadable on it.
        steps.step([index, language] { return setColour(kDrawingSlot, index == language ? kYellow : kNavy); });
        steps.step([i, index] {
            FontSpec font{kFont, 1, 1, {0, 0}, 0};
            return WN_DAPrintString(&frame, kSelectorArea, &font, kCodeStep * i, 3, wm_LanguageCode(index),
                                    &scrfull);
        });
    }
    // Called directly and not as a step, so refresh comes back on whatever the drawing returned.
    // Its result is then added to the others.
    const KtxStatus resumed = page().Refresh(1);
    steps.step([resumed] { return resumed; });
    // Each drawing of the selector therefore also sends the language event, so callers need not
    // announce the change themselves.
    steps.step([] { return wm_LanguageAnnounce(); });
    return steps.result;
}

uint32_t wm_LanguageAnnounce()
{
    // The event takes the address of a single byte, which is enough for the indices 0 to 9.
    uint8_t index = static_cast<uint8_t>(page().language);
    return wfr_ProcessEvent(nullptr, WEV_LangChange, &index, nullptr, &scrfull);
}

void wm_LanguageApply()
{
    std::string folder;
    CIniFile charts(get_charts_ini_path());
    charts.GetValue("AUDIO", "Path", &folder);
    // wm_LanguageCheckVoice appends the code directly, so the folder must end in a slash: "/audio"
    // becomes "/audio/", and "/audio/De/" is then looked for. An empty path means the current
    // folder.
    if (folder.empty()) {
        folder = "./";
    } else if (folder.back() != '/') {
        folder += '/';
    }
    // Room for two letters and the NUL. Only the return value is used below, not the code.
    char code[4];
    if (wm_LanguageCheckVoice(folder, code, sizeof code) != 0) {
        page().voiceFound = 0;
        const MSGBOXREQUEST box{2, {28, 57, 0, 0, 0}, 170};
        wm_MsgBoxShowRequest(&box, 1);
        // Returns before SetAudioPath, so the controller is not given a folder that lacks the
        // language.
        return;
    }
    page().voiceFound = 1;
    // The folder goes over without the language code.
    GetController()->SetAudioPath(folder);
}

uint32_t wm_Win6Refresh()
{
    if (!created) {
        return KTX_SUCCESS;
    }
    PanelSteps steps;
    steps.step([] { return loadChoices(); });
    steps.step([] { return wm_Win6DrawLanguage(); });
    // A hidden menu is left alone. The step still reports success, so the result reflects the
    // page's own drawing.
    steps.step([] { return wm_Win3Get()->IsShown() ? wm_Win3DrawUnits(0) : KTX_SUCCESS; });
    return steps.result;
}
