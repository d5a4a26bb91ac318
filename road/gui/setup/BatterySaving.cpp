// Windows 37 and 38: the battery saving items and the delay entry.
#include "road/gui/setup/BatterySaving.h"

#include "road/core/CNewRVXController.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/panels/KeyLegend.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/OperatingMode.h"
#include "road/gui/setup/SetupPageParts.h"
#include "road/gui/setup/SetupPages.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/win_choicelist.h"
#include "ui/win_label.h"
#include "ui/win_simple.h"
#include "ui/win_textfield.h"
#include "ui/win_textlist.h"

namespace {

using keylegend::KeyLegend;
using keylegend::LegendParts;
using keylegend::legendLabel;
using keylegend::keyBitmap;
using setuppage::Choice;
using setuppage::TextList;

constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kYellow = 0xFFE0;
constexpr int32_t kWidth = 180;
constexpr int32_t kHeight = 70;
constexpr int32_t kLegendHeight = 35;

// Language texts.
constexpr int32_t kSavingTitle = 130;  // "Battery Saving"
constexpr int32_t kWaitTitle = 133;    // "Wait"
// In item order, so the highlighted row's number can be read as the item: 0 LCD, 1 back light.
constexpr int32_t kRowTexts[2] = {157, 132};  // "LCD", "Back light"
constexpr int32_t kOn = 20;
constexpr int32_t kOff = 21;
constexpr int32_t kSelect = 47;
constexpr int32_t kConfirm = 50;
constexpr int32_t kEnterOr = 350;  // "ENTER/"
// Choice list entries.
constexpr int32_t kChoiceOn = 0;
// These are positions in a choice list, not text codes: Choice is given kOn first and kOff second.
constexpr int32_t kChoiceOff = 1;

constexpr int16_t k37X = 30;
constexpr int16_t k37Y = 150;
// The legend sits directly above its window: 150 less the legend's height of 35. Window 38 does
// the same with 85 - 35 = 50. Move a window and its legend line must follow.
constexpr int16_t k37LegendY = 115;
constexpr int16_t k38X = 50;
constexpr int16_t k38Y = 85;
constexpr int16_t k38LegendY = 50;
constexpr int32_t kField = 0;
// Left adds one to the position and right takes one off, both wrapping within 0 to 3.
constexpr int16_t kStartPosition = 3;

constexpr LabelInit title(int32_t code)
{
    return LabelInit{{5, 48, 170, 18, WIN_LABEL_DEFAULT_ATTRIB | WGL_ALIGN_CENTER, kFace, kBlack},
                     {1, 1, 1, {0, 0}, 0},
                     code};
}

const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);
const WnInit kLegendWindow = panel_FramedWindow(kWidth, kLegendHeight, kPanelColours);

// ---- Window 37 ----
const LabelInit kSavingLabel = title(kSavingTitle);
const TextListInit kRows = TextList(8, 6, 86, 2, kRowTexts);
// The index is the item number, which lets the functions below pass an item straight to
// WN_CLSetElem.
const ChoiceListInit kChoices[2] = {Choice(102, 27, 35, kOn, kOff), Choice(102, 7, 35, kOn, kOff)};
const LabelInit kSavingLegendLabels[2] = {legendLabel(10, 11, 75, kSelect), legendLabel(95, 11, 75, kConfirm)};
const LegendParts kSavingLegend{&kLegendWindow, kSavingLegendLabels, 2, nullptr, 0, nullptr, 0, nullptr};

// Two bytes per pixel, so two pixels share each word: 180 × 70 / 2 = 6300 words. A change of
// window size carries over through the constants.
uint32_t savingPixels[kWidth * kHeight / 2];
uint32_t savingLegendPixels[kWidth * kLegendHeight / 2];
Widget savingLabelWidget;
LabelControl savingLabelControl;
Widget rowWidget;
TextListControl rowControl;
Widget choiceWidgets[2];
ChoiceListControl choiceControls[2];
WinInitInfo savingInfo;
WD savingFrame;
CWin saving;
KeyLegend savingLegend;

// ---- Window 38 ----
const LabelInit kWaitLabel = title(kWaitTitle);
const RectangleInit kFieldFrame = panel_Outline(43, 7, 94, 34, kBlack, kFace);
const TextFieldInit kTime{{45, 9, 90, 30, WIN_TF_DEFAULT_ATTRIB, kWhite, kBlack}, {1, 1, 1, {0, 0}, 0}, 0,
                          WIN_TF_MIN_SEC, 6, 0, kNavy, kYellow};
const LabelInit kWaitLegendLabels[3] = {legendLabel(24, 19, 60, kSelect), legendLabel(4, 3, 60, kEnterOr),
                                        legendLabel(82, 3, 60, kConfirm)};
const BitmapInit kWaitLegendKeys[2] = {keyBitmap(6, 17, keylegend::kKeySelect),
                                       keyBitmap(64, 1, keylegend::kKeyExit)};
const LegendParts kWaitLegend{&kLegendWindow, kWaitLegendLabels, 3, kWaitLegendKeys, 2, nullptr, 0, nullptr};

uint32_t waitPixels[kWidth * kHeight / 2];
uint32_t waitLegendPixels[kWidth * kLegendHeight / 2];
Widget waitLabelWidget;
LabelControl waitLabelControl;
Widget fieldFrameWidget;
RectangleControl fieldFrameControl;
Widget timeWidget;
TextFieldControl timeControl;
WinInitInfo waitInfo;
WD waitFrame;
CWin wait;
KeyLegend waitLegend;
// Set by wm_Win38Open and read again by wm_Win38Close to know which item's minutes to store.
int32_t editedItem = BATTERY_SAVING_LCD;
// This file's own count of the cursor place in the time field; it has to be changed along with
// each cursor call, since wm_Win38ProcessKey decides by it whether up and down work.
int16_t position = kStartPosition;

bool helpBars() { return g_SetupDisplay.HelpBars() == 1; }

COtherSettingsWin& settings() { return *wm_Win8Get(); }

// Returns a reference into window 8's state, so assigning to the result changes the setting
// itself. An item other than the back light is taken as the LCD.
uint8_t& flagOf(int32_t item)
{
    return item == BATTERY_SAVING_BACKLIGHT ? settings().backlightSwitch : settings().lcdSwitch;
}

// Chooses as flagOf does, so an item's flag and minutes always belong together.
int32_t& minutesOf(int32_t item)
{
    return item == BATTERY_SAVING_BACKLIGHT ? settings().backlightTimeout : settings().lcdTimeout;
}

} // namespace

// ---- Window 37 ----

uint32_t wm_Win37Create()
{
    // Starts from an empty description, because panel_Place fills it in piece by piece.
    savingInfo = WinInitInfo{};
    savingInfo.pixelArea = savingPixels;
    savingInfo.windowInit = &kWindow;
    panel_Place(&savingInfo, WK_LANG_LABEL, 1, &kSavingLabel, &savingLabelWidget, &savingLabelControl);
    panel_Place(&savingInfo, WK_TEXT_LIST, 1, &kRows, &rowWidget, &rowControl);
    panel_Place(&savingInfo, WK_CHOICE_LIST, 2, kChoices, choiceWidgets, choiceControls);
    saving.Init(&savingFrame, &savingInfo, k37X, k37Y, &scrfull);
    const KtxStatus made = saving.Create();
    // The legend is built only once the window itself exists; a fatal status from the window is
    // handed back as it is.
    return ktx_IsFatal(made) ? made : savingLegend.Create(kSavingLegend, savingLegendPixels);
}

CWin* wm_Win37Get() { return &saving; }

// Brings row and choices in line with window 8 before showing the window, so it appears with the
// current settings and the LCD row marked.
uint32_t wm_Win37Open()
{
    savingFrame.owner = 0;
    PanelSteps steps;
    steps.step([] { return setuppage::MarkRow(&savingFrame, 0, 0, 1); });
    for (int32_t item : {BATTERY_SAVING_LCD, BATTERY_SAVING_BACKLIGHT}) {
        steps.step([item] {
            // Only a flag of exactly 1 counts as on; other values show Off.
            return WN_CLSetElem(&savingFrame, item, flagOf(item) == 1 ? kChoiceOn : kChoiceOff, &scrfull);
        });
    }
    steps.step([] { return saving.Show(); });
    if (steps.failed()) {
        return steps.result;
    }
    // Reached only when the steps did not fail, so a window that could not be shown does not
    // become the current one.
    wm_SetCurrentWindow(WINID_BATTERY_SAVING);
    return helpBars() ? savingLegend.ShowHide(0, k37X, k37LegendY) : KTX_SUCCESS;
}

// Switching off ends here and leaves the item's minutes as they were; switching on goes on to
// window 38, which starts with those minutes.
uint32_t wm_Win37Toggle()
{
    int32_t row = 0;
    const KtxStatus read = WN_TXGetElem(&savingFrame, 0, &row, &scrfull);
    if (ktx_IsFatal(read)) {
        return read;
    }
    // The list's row number decides the item; a row other than 1 means the LCD.
    const int32_t item = row == 1 ? BATTERY_SAVING_BACKLIGHT : BATTERY_SAVING_LCD;
    if (flagOf(item) == 1) {
        flagOf(item) = 0;
        return WN_CLSetElem(&savingFrame, item, kChoiceOff, &scrfull);
    }
    // The flag is on before window 38 opens, and closing that window without applying does not
    // take it back: the item stays on with its earlier minutes.
    flagOf(item) = 1;
    const KtxStatus shown = WN_CLSetElem(&savingFrame, item, kChoiceOn, &scrfull);
    return ktx_IsFatal(shown) ? shown : wm_Win38Open(item, minutesOf(item));
}

uint32_t wm_BatterySavingApply()
{
    const COtherSettingsWin& other = settings();
    // One delay above 0 is enough to send both items: back light 0 and LCD 15 still go out
    // together.
    if (other.backlightTimeout <= 0 && other.lcdTimeout <= 0) {
        return KTX_SUCCESS;
    }
    // The flags are brought down to 0 or 1 here, by the same test for 1 that the window's display
    // uses.
    return Send_Pwrmgt_Command_On(other.backlightTimeout, other.backlightSwitch == 1 ? 1 : 0, other.lcdTimeout,
                                  other.lcdSwitch == 1 ? 1 : 0);
}

// The settings go out once, on leaving, rather than at each toggle or each time entry.
uint32_t wm_Win37Close()
{
    PanelSteps steps;
    steps.step([] { return saving.IsShown() ? saving.Hide() : KTX_SUCCESS; });
    steps.step([] { return savingLegend.ShowHide(1, k37X, k37LegendY); });
    steps.step([] { return wm_BatterySavingApply(); });
    if (!steps.failed()) {
        wm_SetCurrentWindow(WINID_OTHER_SETTINGS);
    }
    return steps.result;
}

// The keys that close the window share one path, so there is no way here to leave it without
// applying.
uint32_t wm_Win37ProcessKey(int32_t key)
{
    int32_t element = 0;
    switch (key) {
    case 28:
    case 47:
    case 71:
    case 74:
    case 78:
    case 83: {
        // "Nothing to send" is a status, not the key's failure.
        const uint32_t closed = wm_Win37Close();
        return ktx_IsFatal(closed) ? closed : KTX_SUCCESS;
    }
    case 72:
        // The element is only an out parameter; wm_Win37Toggle asks the list itself for the row,
        // so nothing has to be remembered here.
        return WN_TXKbdUp(&savingFrame, 0, &element, &scrfull);
    case 80:
        return WN_TXKbdDown(&savingFrame, 0, &element, &scrfull);
    case 75:
    case 77:
        return wm_Win37Toggle();
    default:
        return KTX_SUCCESS;
    }
}

// ---- Window 38 ----

uint32_t wm_Win38Create()
{
    waitInfo = WinInitInfo{};
    waitInfo.pixelArea = waitPixels;
    waitInfo.windowInit = &kWindow;
    panel_Place(&waitInfo, WK_LANG_LABEL, 1, &kWaitLabel, &waitLabelWidget, &waitLabelControl);
    panel_Place(&waitInfo, WK_RECTANGLE, 1, &kFieldFrame, &fieldFrameWidget, &fieldFrameControl);
    panel_Place(&waitInfo, WK_TEXT_FIELD, 1, &kTime, &timeWidget, &timeControl);
    wait.Init(&waitFrame, &waitInfo, k38X, k38Y, &scrfull);
    const KtxStatus made = wait.Create();
    return ktx_IsFatal(made) ? made : waitLegend.Create(kWaitLegend, waitLegendPixels);
}

CWin* wm_Win38Get() { return &wait; }

uint32_t wm_KeyHelpBarShowHide(int32_t mode, int16_t x, int16_t y) { return waitLegend.ShowHide(mode, x, y); }

bool wm_Win38LegendIsShown() { return waitLegend.IsShown(); }

int32_t wm_Win38Item() { return editedItem; }

int16_t wm_Win38Position() { return position; }

// The control's own buffer, so the text changes as keys are handled and is not a copy to keep.
const char* wm_Win38Text() { return timeControl.text; }

// Turns minutes into the digits the field shows: 45 stays 45 and 60 stays 60, while 75 becomes 1 ×
// 100 + 15 = 115. wm_Win38TextMinutes goes the other way, from the text.
int32_t wm_Win38FieldValue(int32_t minutes) { return minutes <= 60 ? minutes : minutes / 60 * 100 + minutes % 60; }

// Reads "01'15" as 1 × 60 + 15 = 75, stepping over the separator at index 2. A text shorter than
// five characters gives 0.
int32_t wm_Win38TextMinutes(const char* text)
{
    auto digits = [text](int at) {
        // The second character is read only if the first is not the terminator, and a character
        // that is no digit counts as 0.
        const char high = text[at], low = high != '\0' ? text[at + 1] : '\0';
        const int h = high >= '0' && high <= '9' ? high - '0' : 0;
        const int l = low >= '0' && low <= '9' ? low - '0' : 0;
        return h * 10 + l;
    };
    // Five characters guarantee that index 4, the last digit read, lies inside the text.
    const bool full = std::char_traits<char>::length(text) >= 5;
    return full ? digits(0) * 60 + digits(3) : 0;
}

// Fills the field and places its cursor before the window is shown. The item is remembered because
// wm_Win38Close is not told which one it is for.
uint32_t wm_Win38Open(int32_t item, int32_t minutes)
{
    editedItem = item;
    // Goes with the WN_TFSetElem call below, which puts the field back to element 0.
    position = kStartPosition;
    waitFrame.owner = 0;
    PanelSteps steps;
    steps.step([minutes] {
        WinValue value;
        // The field takes hours and minutes as digits, not a count of minutes, hence the
        // conversion.
        value.number = wm_Win38FieldValue(minutes);
        return WN_TFSetValue(&waitFrame, kField, &value, &scrfull);
    });
    steps.step([] { return WN_TFSelectAtInit(&waitFrame, kField, 1, &scrfull); });
    steps.step([] { return WN_TFSetElem(&waitFrame, kField, 0, &scrfull); });
    steps.step([] { return wait.Show(); });
    if (steps.failed()) {
        return steps.result;
    }
    wm_SetCurrentWindow(WINID_SAVING_DELAY);
    return helpBars() ? waitLegend.ShowHide(0, k38X, k38LegendY) : KTX_SUCCESS;
}

// Zero for apply discards the entry; other values store it. Both ways hide the entry and its
// legend.
uint32_t wm_Win38Close(int32_t apply)
{
    if (apply != 0) {
        // Changes window 8's minutes only; the power manager hears of them when window 37 closes
        // and calls wm_BatterySavingApply.
        minutesOf(editedItem) = wm_Win38TextMinutes(timeControl.text);
        CSetupInfo* setup = GetUserDataManager()->GetSetupInfo();
        GetController()->SetSetupInfo(setup);
        setup->Save();
    }
    position = kStartPosition;
    PanelSteps steps;
    steps.step([] { return wait.IsShown() ? wait.Hide() : KTX_SUCCESS; });
    steps.step([] { return waitLegend.ShowHide(1, k38X, k38LegendY); });
    // Done whatever the hiding steps returned, so the keys go back to window 37 even after a
    // failure.
    wm_SetCurrentWindow(WINID_BATTERY_SAVING);
    return steps.result;
}

uint32_t wm_Win38ProcessKey(int32_t key)
{
    // Taken before the key is handled, so the tests below see the time as it stood before the
    // digit turns.
    const int32_t v = wm_Win38TextMinutes(timeControl.text);
    KeyAnswer answer{};
    // At the values named below one key turns the digit twice.
    auto turn = [&answer](bool up, bool twice) {
        KtxStatus result = up ? WN_TFKbdUp(&waitFrame, kField, &answer, &scrfull)
                              : WN_TFKbdDown(&waitFrame, kField, &answer, &scrfull);
        // The second turn is left out after a fatal first one, whose status is then returned.
        if (twice && !ktx_IsFatal(result)) {
            result = up ? WN_TFKbdUp(&waitFrame, kField, &answer, &scrfull)
                        : WN_TFKbdDown(&waitFrame, kField, &answer, &scrfull);
        }
        return result;
    };
    switch (key) {
    case 28:
    case 47:
        // Keys 28 and 47 store the entry; the four keys below close it without storing.
        return wm_Win38Close(1);
    case 71:
    case 74:
    case 78:
    case 83:
        return wm_Win38Close(0);
    case 72:
        // Works at positions 0 and 1 only; elsewhere the key does nothing and succeeds. v is in
        // minutes, so 540 is the text 09'00 and 5400 is 90'00.
        return position <= 1 ? turn(true, v == 9 || v == 50 || v == 540 || v == 5400) : KTX_SUCCESS;
    case 80:
        // The counterpart for down: 60 is the text 01'00 and 600 is 10'00.
        return position <= 1 ? turn(false, v == 1 || v == 10 || v == 60 || v == 600) : KTX_SUCCESS;
    case 75:
        // Wraps from 3 to 0, so the first press of left after opening lands on a position where up
        // and down work.
        position = static_cast<int16_t>((position + 1) % 4);
        return WN_TFKbdLeft(&waitFrame, kField, &answer, &scrfull);
    case 77:
        // The reverse of left: 0 wraps to 3, and the others go down by one.
        position = static_cast<int16_t>(position == 0 ? 3 : position - 1);
        return WN_TFKbdRight(&waitFrame, kField, &answer, &scrfull);
    default:
        return KTX_SUCCESS;
    }
}
