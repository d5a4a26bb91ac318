// The trip data page: distance covered, travel time, average and maximum
// speed in large digits under their two-line captions, the title bar and
// the help line, on the whole screen.
#include "road/core/app/gui_thread.h"
#include "road/core/lang_string.h"
#include "road/gui/InfoPages.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/panels/PanelText.h"
#include "ui/win_label.h"

#include <cstring>

namespace {

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;
constexpr uint16_t kLight = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kWhite = 0xFFFF;

constexpr int32_t kLabels = 13;
constexpr int32_t kAreas = 4;
// A speed shows at most this many characters; a '.' from this index on
// ends it.
constexpr size_t kSpeedCharacters = 5;
constexpr size_t kSpeedDecimalFrom = 3;

const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);

constexpr LabelInit label(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t attributes, int32_t text)
{
    return LabelInit{{x, y, w, h, attributes, kLight, kBlack}, panel_Font(2, 0), text};
}
// The title comes first, then four pairs of caption lines, each pair beside one value area, and
// last the four labels of the help line at y 5.
const LabelInit kLabelInits[kLabels] = {
    label(65, 295, 110, 14, 0x02300008u, 177), label(18, 235, 95, 20, 0x02000004u, 178),
    label(18, 220, 95, 15, 0x02000004u, 391),  label(18, 190, 95, 15, 0x02000004u, 179),
    label(18, 175, 95, 15, 0x02000004u, 65),   label(18, 135, 95, 15, 0x02000004u, 180),
    label(18, 120, 95, 15, 0x02000004u, 41),   label(18, 80, 95, 15, 0x02000004u, 181),
    label(18, 65, 95, 15, 0x02000004u, 42),    label(10, 5, 60, 15, 0x02300004u, 29),
    label(65, 5, 15, 15, 0x02300004u, 162),    label(83, 5, 50, 20, 0x02300004u, 163),
    label(128, 5, 110, 15, 0x02300004u, 177),
};
// The value boxes differ in height on the page alone, so y is the one parameter.
constexpr TextAreaInit area(int32_t y)
{
    return TextAreaInit{{121, y, 110, 39, 0x02100011u, kWhite, kBlack}, kBlack, kBlack, kLight, kLight, kWhite,
                        kBlack};
}
// The position in this table is the area number that the functions below pass on. From top to
// bottom the boxes stand level with the caption pairs at 235, 190, 135 and 80.
const TextAreaInit kAreaInits[kAreas] = {area(216), area(166), area(111), area(61)};
const LineInit kLineInit{{3, 27, 234, 0, 0x0A000000u, kGrey, kWhite}, {0x00, 0x01, 0x01, 0x00}};
const RectangleInit kTitleBar{{4, 294, 232, 20, 0x02000418u, kLight, kLight}, 0, {1, 1}, 0, 0, {0, 1}, 1,
                              kBlack, kGrey, kLight, kWhite};

// Unit codes 0-5: the language text and the column it starts at.
struct UnitText {
    int32_t text;
    int32_t x;
};
// Indexed by unit code. Codes 4 and 5 start 18 pixels further left than the others, which gives
// their texts more room before the right edge of the 110-pixel box.
constexpr UnitText kUnits[6] = {{18, 85}, {114, 85}, {94, 85}, {93, 85}, {160, 67}, {89, 67}};

// Two bytes a pixel for the whole screen: 240 × 320 pixels make 38400 words.
uint32_t pixels[kWidth * kHeight / 2];
Widget labelWidgets[kLabels];
LabelControl labelControls[kLabels];
Widget areaWidgets[kAreas];
TextAreaControl areaControls[kAreas];
Widget lineWidget;
LineControl lineControl;
Widget rectangleWidget;
RectangleControl rectangleControl;

// Resets and refills one static description, so the pointer handed to WN_WinCreate stays valid
// after the return.
const WinInitInfo* describe()
{
    static WinInitInfo info;
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_LANG_LABEL, kLabels, kLabelInits, labelWidgets, labelControls);
    panel_Place(&info, WK_TEXT_AREA, kAreas, kAreaInits, areaWidgets, areaControls);
    panel_Place(&info, WK_LINE, 1, &kLineInit, &lineWidget, &lineControl);
    panel_Place(&info, WK_RECTANGLE, 1, &kTitleBar, &rectangleWidget, &rectangleControl);
    return &info;
}

// A speed's text as shown: five characters at most, cut at a '.' that
// would leave three or more whole digits.
void speedText(const char* text, char (&shown)[kSpeedCharacters + 1])
{
    size_t n = 0;
    for (; n < kSpeedCharacters && text[n] != '\0'; ++n) {
        // A '.' at index 2 or before is kept, so "85.5" stays as it is, while "123.4" stops at
        // index 3 and becomes "123". Without a cut "12.345" ends at five characters as "12.34".
        if (n >= kSpeedDecimalFrom && text[n] == '.') {
            break;
        }
        shown[n] = text[n];
    }
    // n is at most 5 here, and the array has six places, so the terminator fits even after a full
    // copy.
    shown[n] = '\0';
}

} // namespace

WD TripSummaryPanelWD;
uint8_t TripSummaryPanelShown = 0;

uint32_t wm_TripSummaryPanelCreate() { return WN_WinCreate(&TripSummaryPanelWD, describe()); }

// The shown flag changes only when the window call did not fail fatally, so a failed open or close
// can be tried again. A hide other than 0 or 1, or a close while hidden, returns KTX_SUCCESS and
// does nothing.
uint32_t wm_TripSummaryPanelShow(int32_t hide)
{
    if (hide == 0) {
        TripSummaryPanelWD.owner = 0;
        if (TripSummaryPanelShown) {
            return KTX_SUCCESS;
        }
        const KtxStatus result = WN_WinOpen(&TripSummaryPanelWD, 0, 0, &scrfull);
        if (!ktx_IsFatal(result)) {
            TripSummaryPanelShown = 1;
            // Drops key presses that were queued before the page appeared, so they do not act on
            // it.
            flush_keyboard_queue();
        }
        return result;
    }
    if (hide == 1 && TripSummaryPanelShown) {
        const KtxStatus result = WN_WinClose(&TripSummaryPanelWD, 0, 0, &scrfull);
        if (!ktx_IsFatal(result)) {
            TripSummaryPanelShown = 0;
        }
        return result;
    }
    return KTX_SUCCESS;
}

// Stops at the first fatal status and returns it; the areas after that one keep their text.
uint32_t wm_TripSummaryPanelClear()
{
    KtxStatus result = KTX_SUCCESS;
    for (int32_t a = 0; a < kAreas && !ktx_IsFatal(result); ++a) {
        result = WN_TAClearAll(&TripSummaryPanelWD, a, &scrfull);
    }
    return result;
}

// A null or empty text leaves the area as it is and counts as success. The caller must therefore
// clear the area first if an old value should go, as wm_TripSummaryPanelUpdate does.
uint32_t wm_TripSummaryPanelValue(int32_t area, const char* text)
{
    if (text == nullptr || text[0] == '\0') {
        return KTX_SUCCESS;
    }
    char speed[kSpeedCharacters + 1];
    // Only the two speeds are shortened. Distance and time are written in full, as the cut would
    // spoil a longer distance.
    const bool isSpeed = area == TRIP_AREA_AVERAGE || area == TRIP_AREA_MAXIMUM;
    if (isSpeed) {
        // The buffer is filled for speeds alone; the write below reads it under the same
        // condition, so it is not used unfilled.
        speedText(text, speed);
    }
    return panel_WriteText(&TripSummaryPanelWD, area, panel_Font(4, 1), 5, 3, isSpeed ? speed : text);
}

// Codes outside 0 to 5 print nothing and count as success, which keeps the index within kUnits: -1
// and 6 both return here.
uint32_t wm_TripSummaryPanelUnit(int32_t area, int32_t unit)
{
    if (unit < 0 || unit >= static_cast<int32_t>(std::size(kUnits))) {
        return KTX_SUCCESS;
    }
    return panel_Print(&TripSummaryPanelWD, area, panel_Font(1, 1), kUnits[unit].x, 3,
                       get_lang_string(kUnits[unit].text));
}

// Clears the four boxes, then writes each value followed by its unit, between WN_WinRefresh with 0
// and with 1. A fatal status from a value ends the update at once and skips the closing refresh.
uint32_t wm_TripSummaryPanelUpdate(const char* distance, int16_t distanceUnit, const char* time, const char* average,
                                   int16_t averageUnit, const char* maximum, int16_t maximumUnit)
{
    WD* frame = &TripSummaryPanelWD;
    KtxStatus result = WN_WinRefresh(frame, 0, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Needed because an empty value is skipped below: without the clearing, the box would go on
    // showing the previous figure.
    wm_TripSummaryPanelClear();
    struct Row {
        int32_t area;
        const char* text;
        int16_t unit;
    };
    // The time has no unit code; its -1 is a filler that is not read, since its row takes the
    // branch with the marks instead.
    const Row rows[] = {{TRIP_AREA_DISTANCE, distance, distanceUnit},
                        {TRIP_AREA_TIME, time, -1},
                        {TRIP_AREA_AVERAGE, average, averageUnit},
                        {TRIP_AREA_MAXIMUM, maximum, maximumUnit}};
    for (const Row& row : rows) {
        result = wm_TripSummaryPanelValue(row.area, row.text);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (row.area == TRIP_AREA_TIME) {
            // The hours and minutes marks above the two halves of "hh:mm".
            panel_Print(frame, row.area, panel_Font(1, 1), 43, 20, "H");
            panel_Print(frame, row.area, panel_Font(1, 1), 90, 20, "'");
        } else {
            wm_TripSummaryPanelUnit(row.area, row.unit);
        }
    }
    return WN_WinRefresh(frame, 1, &scrfull);
}
