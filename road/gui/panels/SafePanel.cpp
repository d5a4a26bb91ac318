// The next-instruction page of the voice guidance: the road being driven,
// the manoeuvre icon with its distance, the next road, the destination, the
// arrival time, the remaining distance and time, on the whole screen.
#include "road/gui/GuidancePanels.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/panels/PanelText.h"
#include "ui/wgl_screen.h"
#include "ui/win_drawarea.h"
#include "ui/win_label.h"
#include "ui/win_simple.h"
#include "ui/win_textarea.h"
#include "ui/wn_api.h"

namespace {

// Keeps a full-screen page of guidance texts, two unit labels and one icon. wm_SafePanelCreate has
// to come first; wm_SafePanelShow then empties the areas and opens the window. wm_SafePanelUpdate
// writes the texts and units, while wm_SafePanelSetIcon paints the icon on its own, so the two can
// be called apart. SafePanelShown makes repeated show requests and icons for a closed page do
// nothing. SafePanelUpdateCount decides which updates write the arrival time.
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;
constexpr uint16_t kLight = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kWhite = 0xFFFF;

constexpr int32_t kLabels = 10;
constexpr int32_t kAreas = 7;
constexpr int32_t kLines = 2;
// Positions in kLabelInits. These labels start with texts 158 and 18, the entries of unit codes 2
// and 0, and a code outside 0 to 3 leaves them as they are.
constexpr int32_t kNextUnitLabel = 1;
constexpr int32_t kRemainingUnitLabel = 7;
constexpr int32_t kArrivalArea = 4;
constexpr int16_t kArrivalEvery = 5;
// Compared with the bare number, whatever its unit: "850" is written in font 4, "1200" in the
// smaller font 3, where the fourth digit needs the room.
constexpr long kSmallerFrom = 1000;
constexpr int32_t kUnitTexts[4] = {18, 19, 158, 218};

const WnInit kWindow{0,      0,     kWidth, kHeight, 3,      0,     0,     3,     {257, 0}, 0,
                     kLight, kBlack, kLight, kBlack, kBlack, kGrey, kLight, kWhite};

constexpr LabelInit label(int32_t x, int32_t y, int32_t w, uint32_t attributes, int32_t font, int32_t text)
{
    return LabelInit{{x, y, w, 15, attributes, kLight, kBlack}, panel_Font(font, 0), text};
}
const LabelInit kLabelInits[kLabels] = {
    label(20, 295, 200, 0x02300004u, 2, 165), label(125, 190, 60, 0x02300004u, 2, 158),
    label(5, 165, 15, 0x02300004u, 1, 44),    label(5, 135, 90, 0x02300004u, 1, 25),
    label(8, 82, 85, 0x02000004u, 1, 159),    label(8, 50, 65, 0x02000004u, 1, 155),
    label(8, 20, 95, 0x02000004u, 1, 167),    label(190, 50, 45, 0x02300004u, 1, 18),
    label(190, 20, 35, 0x02300004u, 1, 46),   label(190, 82, 35, 0x02300004u, 1, 166),
};
constexpr TextAreaInit area(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t attributes)
{
    return TextAreaInit{{x, y, w, h, attributes, kWhite, kBlack}, kBlack, kBlack, kLight, kLight, kWhite, kBlack};
}
const TextAreaInit kAreaInits[kAreas] = {
    area(10, 262, 225, 25, 0x01000011u), area(120, 207, 70, 38, 0x01000011u), area(25, 160, 210, 25, 0x01000011u),
    area(8, 105, 225, 25, 0x02000011u),  area(105, 75, 85, 25, 0x02100011u),  area(105, 45, 85, 25, 0x02100011u),
    area(105, 15, 85, 25, 0x02100011u),
};
const DrawAreaInit kIconArea{{40, 195, 65, 50, 0x00000011u, kWhite, kBlack}, kBlack, kBlack, kLight, kLight, kLight,
                             kBlack};
constexpr LineInit line(int32_t y)
{
    return LineInit{{0, y, kWidth, 0, 0x06000000u, kBlack, kBlack}, {0x0C, 0x01, 0x01, 0x00}};
}
// The lines split the page in three: the current road above 255, the next instruction between 152
// and 255, and the destination and remaining values below.
const LineInit kLineInits[kLines] = {line(255), line(152)};

// Two bytes for each pixel: 240 x 320 / 2 = 38400 words.
uint32_t pixels[kWidth * kHeight / 2];
Widget labelWidgets[kLabels];
LabelControl labelControls[kLabels];
Widget areaWidgets[kAreas];
TextAreaControl areaControls[kAreas];
Widget iconWidget;
DrawAreaControl iconControl;
Widget lineWidgets[kLines];
LineControl lineControls[kLines];
WinInitInfo info;

// The description holds pointers to the arrays above, so they and info have to stay in place after
// the call.
const WinInitInfo* describe()
{
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_LANG_LABEL, kLabels, kLabelInits, labelWidgets, labelControls);
    panel_Place(&info, WK_TEXT_AREA, kAreas, kAreaInits, areaWidgets, areaControls);
    panel_Place(&info, WK_DRAW_AREA, 1, &kIconArea, &iconWidget, &iconControl);
    panel_Place(&info, WK_LINE, kLines, kLineInits, lineWidgets, lineControls);
    return &info;
}

} // namespace

WD SafePanelWD;
uint8_t SafePanelShown = 0;
int16_t SafePanelUpdateCount = 0;

uint32_t wm_SafePanelCreate() { return WN_WinCreate(&SafePanelWD, describe()); }

// Empties the icon and the text areas, stopping at the first fatal result. The labels are not
// touched, so the units keep their last texts.
uint32_t wm_SafePanelClear()
{
    KtxStatus result = WN_DAClearAll(&SafePanelWD, 0, &scrfull);
    for (int32_t area = 0; area < kAreas && !ktx_IsFatal(result); ++area) {
        result = WN_TAClearAll(&SafePanelWD, area, &scrfull);
    }
    return result;
}

uint32_t wm_SafePanelShow(int32_t hide)
{
    if (hide == 0) {
        if (SafePanelShown) {
            return KTX_SUCCESS;
        }
        // Makes the first update after the opening write the arrival time, which the clearing
        // below removes.
        SafePanelUpdateCount = 0;
        SafePanelWD.owner = 0;
        // Comes before the opening, so the page does not appear with the texts and icon of its
        // last use.
        KtxStatus result = wm_SafePanelClear();
        if (!ktx_IsFatal(result)) {
            result = WN_WinOpen(&SafePanelWD, 0, 0, &scrfull);
            // Only a window that really opened counts as shown; after a failure the next request
            // starts again from the clearing.
            if (!ktx_IsFatal(result)) {
                SafePanelShown = 1;
            }
        }
        return result;
    }
    if (hide == 1) {
        if (!SafePanelShown) {
            return KTX_SUCCESS;
        }
        SafePanelUpdateCount = 0;
        const KtxStatus result = WN_WinClose(&SafePanelWD, 0, 0, &scrfull);
        // The flag stays set after a failed close, so another hide request is not ignored.
        if (!ktx_IsFatal(result)) {
            SafePanelShown = 0;
        }
        return result;
    }
    return KTX_SUCCESS;
}

uint32_t wm_SafePanelUpdate(const char* road, const char* nextDistance, int16_t nextUnit, const char* nextRoad,
                            const char* destination, const char* arrival, const char* remainingDistance,
                            int16_t remainingUnit, const char* remainingTime)
{
    WD* frame = &SafePanelWD;
    KtxStatus result = WN_WinRefresh(frame, 0, &scrfull);
    // This and the unit helper below share result by reference: after a fatal call the remaining
    // steps are skipped and the first failure is returned.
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
    const FontSpec small = panel_Font(2, 1);
    const FontSpec middle = panel_Font(3, 1);
    write(0, small, 5, 3, panel_PlaceholderName(road));
    // The null test comes first, and a missing distance takes the other branch, where the null
    // text just empties the area.
    if (nextDistance && panel_LeadingNumber(nextDistance) >= kSmallerFrom) {
        write(1, middle, 5, 10, nextDistance);
    } else {
        write(1, panel_Font(4, 1), 5, 5, nextDistance);
    }
    unit(kNextUnitLabel, nextUnit);
    write(2, small, 5, 3, nextRoad);
    write(3, middle, 5, 3, panel_PlaceholderName(destination));
    // Counting from the opening, updates 1, 6 and 11 write the arrival time: the first sees count
    // 0, the next four see 1 to 4, and the sixth sees 5. The reset comes before the write, so if
    // this update fails the count remains 0 and the next one writes the time again.
    if (!ktx_IsFatal(result) && (SafePanelUpdateCount == 0 || SafePanelUpdateCount == kArrivalEvery)) {
        SafePanelUpdateCount = 0;
        write(kArrivalArea, middle, 5, 3, arrival);
    }
    write(5, middle, 5, 3, remainingDistance);
    unit(kRemainingUnitLabel, remainingUnit);
    write(6, middle, 5, 3, remainingTime);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = WN_WinRefresh(frame, 1, &scrfull);
    // Reached only when the writes went through, so an update that ended early is not counted; the
    // result of the refresh itself makes no difference.
    ++SafePanelUpdateCount;
    return result;
}

uint32_t wm_SafePanelSetIcon(int32_t code)
{
    // A closed page takes no icon, and the code is not kept for the next opening.
    if (!SafePanelShown) {
        return KTX_SUCCESS;
    }
    PanelIcon icon{};
    // Code 0 and an unknown code differ: an unknown one, such as 2, removes the old icon, while 0
    // leaves it on the page.
    if (code != 0 && !panel_ManoeuvreIcon(code, &icon)) {
        return WN_DAClearAll(&SafePanelWD, 0, &scrfull);
    }
    if (code == 0) {
        return KTX_SUCCESS;
    }
    // Of the known codes only 1 and 16 have a bitmap in group 2. Those start at (20, 15), the
    // group 6 ones at (10, 5).
    const bool large = icon.group == 2;
    return panel_DrawIcon(&SafePanelWD, icon, large ? 20 : 10, large ? 15 : 5);
}
