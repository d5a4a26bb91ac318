// The junction panel at the bottom of the map screen: the manoeuvre icon,
// the distance to it, the road after it, the arrival time and the remaining
// distance.
#include "road/gui/GuidancePanels.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/panels/PanelText.h"
#include "road/gui/wm_windows.h"
#include "ui/wgl_screen.h"
#include "ui/win_drawarea.h"
#include "ui/win_label.h"
#include "ui/win_simple.h"
#include "ui/win_textarea.h"
#include "ui/wn_api.h"

#include <cstring>

namespace {

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 85;
constexpr uint16_t kLight = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kWhite = 0xFFFF;

constexpr int32_t kLabels = 4;
constexpr int32_t kAreas = 4;
constexpr int32_t kLines = 5;
constexpr int32_t kRectangles = 3;
// Positions in kLabelInits: 0 is the unit label above the distance area, 2 the one at (185, 52)
// under the remaining distance. Reordering that table means changing these two constants with it.
constexpr int32_t kNextUnitLabel = 0;
constexpr int32_t kRemainingUnitLabel = 2;
// These four follow the order of kAreaInits, since a widget is addressed by its position in the
// table it was placed from.
constexpr int32_t kRoadArea = 0;
constexpr int32_t kDistanceArea = 1;
constexpr int32_t kArrivalArea = 2;
constexpr int32_t kRemainingArea = 3;
constexpr int16_t kArrivalEvery = 5;
// A distance whose leading number reaches this value is written in font 3 even when it is short
// enough for font 4.
constexpr long kSmallerFrom = 1000;
constexpr size_t kLongText = 4;
// One table serves both unit labels; panel_SetUnitLabel picks from it by the unit code the caller
// hands on.
constexpr int32_t kUnitTexts[4] = {18, 19, 158, 218};

const WnInit kWindow{0,      0,     kWidth, kHeight, 3,      0,     0,     3,     {257, 0}, 0,
                     kLight, kBlack, kLight, kBlack, kBlack, kGrey, kLight, kWhite};

// Fills in the attributes and colours the four labels share, so the table below holds just
// geometry, font and text number.
constexpr LabelInit label(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t text)
{
    return LabelInit{{x, y, w, h, 0x02300004u, kLight, kBlack}, panel_Font(font, 0), text};
}
const LabelInit kLabelInits[kLabels] = {label(75, 26, 55, 13, 2, 158), label(140, 52, 40, 13, 0, 67),
                                        label(185, 52, 40, 10, 0, 18), label(140, 67, 90, 11, 0, 159)};
constexpr TextAreaInit area(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t second, uint16_t fourth)
{
    return TextAreaInit{{x, y, w, h, 0x01000011u, kWhite, kBlack}, kBlack, second, kLight, fourth, kWhite, kBlack};
}
const TextAreaInit kAreaInits[kAreas] = {area(7, 5, 228, 20, kBlack, kLight), area(66, 45, 67, 34, kGrey, kWhite),
                                         area(138, 32, 48, 20, kGrey, kWhite), area(189, 32, 41, 20, kGrey, kWhite)};
const DrawAreaInit kIconArea{{7, 30, 59, 50, 0x00000011u, kWhite, kBlack}, kBlack, kBlack, kLight, kLight, kLight,
                             kBlack};
constexpr LineInit line(int32_t x, int32_t y, int32_t w, int32_t h)
{
    return LineInit{{x, y, w, h, 0x06000000u, kBlack, kBlack}, {0x00, 0x01, 0x01, 0x00}};
}
// A height of 0 makes a horizontal line and a width of 0 a vertical one. Together they frame the
// arrival and remaining boxes, with a crossbar at y 65.
const LineInit kLineInits[kLines] = {line(135, 28, 100, 0), line(135, 29, 0, 50), line(234, 29, 0, 50),
                                     line(135, 65, 100, 0), line(135, 79, 100, 0)};
constexpr RectangleInit rectangle(int32_t x, int32_t y, int32_t w, int32_t h)
{
    return RectangleInit{{x, y, w, h, 0x02000418u, kLight, kWhite}, 0, {1, 1}, 0, 0, {0, 1}, 1,
                         kWhite, kGrey, kLight, kWhite};
}
const RectangleInit kRectangleInits[kRectangles] = {rectangle(138, 32, 50, 20), rectangle(189, 32, 43, 20),
                                                    rectangle(65, 44, 68, 34)};

// Two bytes a pixel, matching the 16-bit colours: 240 × 85 pixels need 10200 words of 32 bits. The
// size follows kWidth and kHeight, which kWindow uses too.
uint32_t pixels[kWidth * kHeight / 2];
Widget labelWidgets[kLabels];
LabelControl labelControls[kLabels];
Widget areaWidgets[kAreas];
TextAreaControl areaControls[kAreas];
Widget iconWidget;
DrawAreaControl iconControl;
Widget lineWidgets[kLines];
LineControl lineControls[kLines];
Widget rectangleWidgets[kRectangles];
RectangleControl rectangleControls[kRectangles];
WinInitInfo info;

// Gathers the tables above into one description for WN_WinCreate. The description, the widgets and
// their controls have static storage, so the pointers placed in it stay valid after the return.
const WinInitInfo* describe()
{
    // Starts from an empty description, so nothing placed by an earlier call remains in it.
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_LANG_LABEL, kLabels, kLabelInits, labelWidgets, labelControls);
    panel_Place(&info, WK_TEXT_AREA, kAreas, kAreaInits, areaWidgets, areaControls);
    panel_Place(&info, WK_DRAW_AREA, 1, &kIconArea, &iconWidget, &iconControl);
    panel_Place(&info, WK_LINE, kLines, kLineInits, lineWidgets, lineControls);
    panel_Place(&info, WK_RECTANGLE, kRectangles, kRectangleInits, rectangleWidgets, rectangleControls);
    return &info;
}

} // namespace

WD SchematicPanelWD;
uint8_t SchematicPanelShown = 0;
int32_t SchematicPanelPos[2] = {0, 0};
// Successful updates since the arrival time was last written; 0 makes the next update write it.
int16_t SchematicPanelUpdateCount = 0;

uint32_t wm_SchematicPanelCreate() { return WN_WinCreate(&SchematicPanelWD, describe()); }

// A hide of 0 opens and 1 closes; another value does nothing. Opening a shown panel, closing a
// hidden one or opening while the marker list is open also returns KTX_SUCCESS without touching
// the window.
uint32_t wm_SchematicPanelShow(int32_t hide)
{
    KtxStatus result = KTX_SUCCESS;
    if (hide == 0 && !SchematicPanelShown && !wm_IsMarkerListOpen()) {
        // From 0 the first update after opening writes the arrival time at once instead of waiting
        // for its turn.
        SchematicPanelUpdateCount = 0;
        SchematicPanelWD.owner = 0;
        result = WN_WinOpen(&SchematicPanelWD, SchematicPanelPos[0], SchematicPanelPos[1], &scrfull);
        SchematicPanelShown = 1;
    } else if (hide == 1 && SchematicPanelShown) {
        result = WN_WinClose(&SchematicPanelWD, SchematicPanelPos[0], SchematicPanelPos[1], &scrfull);
        SchematicPanelUpdateCount = 0;
        SchematicPanelShown = 0;
    }
    return result;
}

// Writes the texts between two WN_WinRefresh calls, 0 before and 1 after. The two lambdas share
// result: once it is fatal they do nothing more, so the steps below can follow each other without
// a check after each, and the first fatal status is what the caller gets.
uint32_t wm_SchematicPanelUpdate(const char* road, const char* nextDistance, int16_t nextUnit, const char* arrival,
                                 const char* remainingDistance, int16_t remainingUnit)
{
    WD* frame = &SchematicPanelWD;
    KtxStatus result = WN_WinRefresh(frame, 0, &scrfull);
    auto write = [&result, frame](int32_t area, const FontSpec& font, int32_t x, int32_t y, const char* text) {
        if (!ktx_IsFatal(result)) {
            result = panel_WriteText(frame, area, font, x, y, text);
        }
    };
    auto unit = [&result, frame](int32_t labelIndex, int16_t code) {
        if (!ktx_IsFatal(result)) {
            result = panel_SetUnitLabel(frame, labelIndex, kUnitTexts, code);
        }
    };
    const FontSpec small = panel_Font(2, 0);
    write(kRoadArea, small, 4, 2, road);
    // Arrival is written less often than the other texts. After opening the count is 0, so update
    // 1 writes it and leaves 1; updates 2 to 5 skip it and leave 5; update 6 finds 5, starts again
    // from 0 and writes it.
    if (!ktx_IsFatal(result) && (SchematicPanelUpdateCount == 0 || SchematicPanelUpdateCount == kArrivalEvery)) {
        SchematicPanelUpdateCount = 0;
        write(kArrivalArea, small, 2, 2, arrival);
    }
    write(kRemainingArea, small, 3, 2, remainingDistance);
    unit(kRemainingUnitLabel, remainingUnit);
    // A null text counts as length 0, because strlen must not be given null.
    const size_t length = nextDistance ? std::strlen(nextDistance) : 0;
    // Either test selects the smaller font: "12.75" has five characters, and "1200" has four but
    // its number reaches 1000. "850" passes neither and gets font 4 at a fixed place.
    if (length > kLongText || panel_LeadingNumber(nextDistance) >= kSmallerFrom) {
        // Keeps the text about centred in the 67-pixel area: the start moves six pixels left of 33
        // for each character, so four characters start at 9 and five at 3.
        write(kDistanceArea, panel_Font(3, 0), 33 - 6 * static_cast<int32_t>(length), 5, nextDistance);
    } else {
        write(kDistanceArea, panel_Font(4, 0), 3, 3, nextDistance);
    }
    unit(kNextUnitLabel, nextUnit);
    // Leaves before the count goes up. If the arrival write itself failed, the count is still 0
    // and the next update tries it again.
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = WN_WinRefresh(frame, 1, &scrfull);
    ++SchematicPanelUpdateCount;
    return result;
}

// Code 0 skips the lookup and draws the icon preset below. Another code is looked up by
// panel_ManoeuvreIcon, and one it finds no icon for clears the area, so the previous manoeuvre
// does not stay on the screen.
uint32_t wm_SchematicPanelSetIcon(int32_t code)
{
    PanelIcon icon{2, 0};
    if (code != 0 && !panel_ManoeuvreIcon(code, &icon)) {
        return WN_DAClearAll(&SchematicPanelWD, 0, &scrfull);
    }
    // The icon's group decides its offset in the draw area: group 2 goes to (20, 15), other groups
    // to (10, 5).
    const bool large = icon.group == 2;
    return panel_DrawIcon(&SchematicPanelWD, icon, large ? 20 : 10, large ? 15 : 5);
}

// Stores the position without moving a panel that is already shown; wm_SchematicPanelShow reads it
// when it next opens or closes the window.
void wm_SchematicPanelSetPos(int32_t x, int32_t y)
{
    SchematicPanelPos[0] = x;
    SchematicPanelPos[1] = y;
}

void wm_SchematicPanelGetPos(int32_t* x, int32_t* y)
{
    *x = SchematicPanelPos[0];
    *y = SchematicPanelPos[1];
}
