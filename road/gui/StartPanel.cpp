// Window 40: the full-screen warning shown at start until the PAGE key, with
// the land-features notice and the travel mode's name in car and walk mode
// and the outdoor charts' notice in the outdoor modes.
#include "road/core/lang_string.h"
#include "road/gui/panels/KeyLegend.h"
#include "road/gui/wm_windows.h"

#include <array>
#include <cstring>

namespace {

using namespace keylegend;

// Creates the start warning from one of two label sets and shows or hides it on request.
// wm_StartPanelCreate reads the travel mode, places the matching labels and key picture in shared
// widget arrays and creates the window. Whether that worked is kept in a flag which
// wm_StartPanelShow consults, so creation has to come first. A mode without a warning clears the
// flag, and showing then does nothing and reports success.
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kNavy = 0x0010;
constexpr int32_t kCharWidth = 9;

constexpr int32_t kTextWarning = 139;
constexpr int32_t kTextPress = 324;
constexpr int32_t kTextWhenReady = 325;
constexpr int32_t kTextCar = 12;
constexpr int32_t kTextWalk = 13;
constexpr int32_t kTextTrademark = 291;
constexpr int32_t kLandFirst = 399;
constexpr int32_t kLandLines = 7;
constexpr int32_t kOutdoorFirst = 292;
constexpr int32_t kOutdoorLines = 15;
constexpr int32_t kLineStep = 15;

constexpr LabelInit text(int32_t x, int32_t y, int32_t width, int32_t height, int32_t font, int32_t code)
{
    return LabelInit{{x, y, width, height, 0x01000001u | WGL_ALIGN_CENTER, kWhite, kNavy}, {font, 1, 1, {0, 0}, 0},
                     code};
}
constexpr LabelInit title(int32_t y) { return text(0, y, kWidth, 20, 3, kTextWarning); }
constexpr LabelInit line(int32_t top, int32_t index, int32_t first)
{
    return text(4, top - index * kLineStep, kWidth - 8, 13, 1, first + index);
}

// "PRESS [key] WHEN READY" centred on one row.
constexpr int32_t kPressWidth = 5 * kCharWidth;
constexpr int32_t kReadyWidth = 10 * kCharWidth;
constexpr int32_t kPressGap = 6;
// The texts take 5 x 9 = 45 and 10 x 9 = 90 pixels and the gaps 12, so the row is 147 pixels plus
// the key's side. Half of what is left of 240 becomes the left margin. The widths are fixed
// character counts, so longer texts need new counts here.
constexpr int32_t kPressX = (kWidth - (kPressWidth + kKeySide + kReadyWidth + 2 * kPressGap)) / 2;
constexpr int32_t kKeyX = kPressX + kPressWidth + kPressGap;
constexpr int32_t kReadyX = kKeyX + kKeySide + kPressGap;
constexpr LabelInit press(int32_t y) { return text(kPressX, y, kPressWidth, 17, 2, kTextPress); }
constexpr LabelInit whenReady(int32_t y) { return text(kReadyX, y, kReadyWidth, 17, 2, kTextWhenReady); }
constexpr BitmapInit pressKey(int32_t y)
{
    return BitmapInit{{kKeyX, y + 1, kKeySide, kKeySide, WIN_BITMAP_DEFAULT_ATTRIB, kWhite, kNavy}, kKeyTable, kKeyExit,
                      {1, 1}, 0, kWhite};
}

// ---- Car and walk: the title, seven lines, the key row and the mode ----
constexpr int32_t kLandTop = 250;
constexpr int32_t kLandPressY = 110;
constexpr int32_t kModeY = 70;
// The seven lines plus title, two key row texts and mode name. The name is the last entry, which
// is what kModeLabel relies on.
constexpr int32_t kLandLabels = kLandLines + 4;
constexpr int32_t kModeLabel = kLandLabels - 1;
constexpr std::array<LabelInit, kLandLabels> landLabels()
{
    std::array<LabelInit, kLandLabels> labels{};
    labels[0] = title(284);
    for (int32_t i = 0; i < kLandLines; ++i) {
        labels[static_cast<size_t>(i + 1)] = line(kLandTop, i, kLandFirst);
    }
    labels[kLandLines + 1] = press(kLandPressY);
    labels[kLandLines + 2] = whenReady(kLandPressY);
    // Width 0 and the car text are placeholders; nameMode puts in the code, width and x before the
    // labels are placed.
    labels[kModeLabel] = text(0, kModeY, 0, 17, 2, kTextCar);
    return labels;
}
// Not constant, unlike the outdoor labels, because nameMode writes to the mode entry.
std::array<LabelInit, kLandLabels> landInits = landLabels();
const BitmapInit kLandKey = pressKey(kLandPressY);

// ---- Outdoor modes: the title, fifteen lines with two trademark signs
// beside lines 1 and 7, and the key row ----
constexpr int32_t kOutdoorTop = 268;
constexpr int32_t kOutdoorPressY = 24;
constexpr int32_t kOutdoorLabels = kOutdoorLines + 5;
constexpr std::array<LabelInit, kOutdoorLabels> outdoorLabels()
{
    std::array<LabelInit, kOutdoorLabels> labels{};
    labels[0] = title(292);
    for (int32_t i = 0; i < kOutdoorLines; ++i) {
        labels[static_cast<size_t>(i + 1)] = line(kOutdoorTop, i, kOutdoorFirst);
    }
    // Six pixels above the base of its line and flush with the lines' right edge, 222 + 14 = 4 +
    // 232 = 236. The second sign belongs to index 6, the seventh line, at 268 - 90 + 6 = 184.
    labels[kOutdoorLines + 1] = text(222, kOutdoorTop + 6, 14, 11, 0, kTextTrademark);
    labels[kOutdoorLines + 2] = text(222, kOutdoorTop - 6 * kLineStep + 6, 14, 11, 0, kTextTrademark);
    labels[kOutdoorLines + 3] = press(kOutdoorPressY);
    labels[kOutdoorLines + 4] = whenReady(kOutdoorPressY);
    return labels;
}
const std::array<LabelInit, kOutdoorLabels> kOutdoorInits = outdoorLabels();
const BitmapInit kOutdoorKey = pressKey(kOutdoorPressY);

const WnInit kWindow = panel_Window(0, 0, kWidth, kHeight, kWhite);
uint32_t pixels[kWidth * kHeight / 2];
// Sized for the larger outdoor set of 20 labels and shared with the land set of 11, since one
// creation places only one of the two.
Widget labelWidgets[kOutdoorLabels];
LabelControl labelControls[kOutdoorLabels];
Widget keyWidget;
BitmapControl keyControl;
WinInitInfo panelInfo;
ShownFrame panel;

bool created = false;

// The mode's name centred, 9 pixels a character.
void nameMode(int32_t code)
{
    LabelInit& name = landInits[kModeLabel];
    const char* mode = get_lang_string(code);
    // A name of five characters becomes 45 pixels wide at x (240 - 45) / 2 = 97. A null text
    // counts as empty and gives width 0 at x 120.
    const auto width = static_cast<int32_t>(std::strlen(mode != nullptr ? mode : "")) * kCharWidth;
    name.code = code;
    name.head.width = width;
    name.head.x = (kWidth - width) / 2;
}

} // namespace

uint32_t wm_StartPanelCreate()
{
    const int32_t mode = wm_GetSetupMode();
    // Started from an empty record each time, so a second creation after a mode change does not
    // keep widgets of the other set.
    panelInfo = WinInitInfo{};
    panelInfo.pixelArea = pixels;
    panelInfo.windowInit = &kWindow;
    if (mode == TRAVEL_MODE_CAR || mode == TRAVEL_MODE_WALKING) {
        nameMode(mode == TRAVEL_MODE_CAR ? kTextCar : kTextWalk);
        panel_Place(&panelInfo, WK_LANG_LABEL, kLandLabels, landInits.data(), labelWidgets, labelControls);
        panel_Place(&panelInfo, WK_GBITMAP, 1, &kLandKey, &keyWidget, &keyControl);
    } else if (mode >= TRAVEL_MODE_HIKING && mode <= TRAVEL_MODE_CYCLING) {
        panel_Place(&panelInfo, WK_LANG_LABEL, kOutdoorLabels, kOutdoorInits.data(), labelWidgets, labelControls);
        panel_Place(&panelInfo, WK_GBITMAP, 1, &kOutdoorKey, &keyWidget, &keyControl);
    } else {
        created = false;
        return KTX_SUCCESS;
    }
    const KtxStatus result = WN_WinCreate(&panel.frame, &panelInfo);
    // A fatal status clears the flag as well, which keeps wm_StartPanelShow from opening a window
    // that was not created.
    created = !ktx_IsFatal(result);
    return result;
}

// Without a warning for the mode there is nothing to show.
uint32_t wm_StartPanelShow() { return created ? panel.Open(0, 0) : KTX_SUCCESS; }

uint32_t wm_StartPanelHide() { return panel.Close(0, 0); }

bool wm_StartPanelIsShown() { return panel.shown != 0; }
