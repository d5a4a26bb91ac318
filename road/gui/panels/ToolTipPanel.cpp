// The tooltip: up to three lines about the map object under the cursor in a
// 240 × 70 window over the top of the map screen, written once per opening.
#include "road/core/CNewRVXController.h"
#include "road/core/core_neighbours.h"
#include "road/core/lang_string.h"
#include "road/datamodel/PoiInfo.h"
#include "road/gui/MapSubViewPanels.h"
#include "road/gui/NameLists.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/wm_windows.h"

#include <vector>

namespace {

constexpr uint32_t kSuccess = 0x80000000u;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 70;
constexpr int32_t kOpenX = 0;
// 250 plus the height of 70 gives 320, the upper edge of the screen, as y is counted from the
// bottom.
constexpr int32_t kOpenY = 250;
constexpr int32_t kArea = 0;
constexpr int32_t kLineX = 5;
// With y growing upwards the first line has the largest value; the three lines stand 20 pixels
// apart in an area 60 high.
constexpr int32_t kLine1Y = 42;
constexpr int32_t kLine2Y = 22;
constexpr int32_t kLine3Y = 2;
// From this map data version on, a road can take the layout of wm_ToolTipRoadTexts, provided the
// controller reports the location as selectable.
constexpr uint8_t kFirstSelectableRoadVersion = 4;

constexpr int32_t kTextUnnamed = 69;
constexpr int32_t kTextUnnamedSkiTrail = 313;
constexpr int32_t kTextUnnamedTrail = 314;
constexpr int32_t kTextAltitude = 315;
// Compared with the whole of t4, so a name that merely contains these words is left as it is.
constexpr const char* kUnnamedRoad = "Unnamed Road";

constexpr uint16_t kColours[8] = {0xBDD7, 0x0000, 0xBDD7, 0x0000, 0x8410, 0x8410, 0x8410, 0x8410};
const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kColours);
const TextAreaInit kTextArea{{5, 5, 230, 60, 0x00000019u, 0xFFFF, 0x0000}, 0xFFFF, 0xBDD7, 0xFFFF, 0xFFFF, 0xFFFF,
                             0x0000};

uint32_t pixels[kWidth * kHeight / 2];
Widget areaWidget;
TextAreaControl areaControl;
WinInitInfo ToolTipPanelInfo;
WD ToolTipPanelWD;
// Set while the window counts as open. It makes wm_ToolTipPanelShowTexts ignore further texts
// until wm_ToolTipPanelHide has run.
uint8_t ToolTipPanelShown = 0;
int32_t ToolTipPanelPos[2] = {0, 0};

const WinInitInfo* describe()
{
    ToolTipPanelInfo = WinInitInfo{};
    ToolTipPanelInfo.pixelArea = pixels;
    ToolTipPanelInfo.windowInit = &kWindow;
    panel_Place(&ToolTipPanelInfo, WK_TEXT_AREA, 1, &kTextArea, &areaWidget, &areaControl);
    return &ToolTipPanelInfo;
}

// A case-sensitive search anywhere in t1, so a longer name such as "main_roads" counts as a road
// too.
bool contains(const std::string& t1, const char* part) { return t1.find(part) != std::string::npos; }

// Line n in the large (font 2) or small (font 1) font.
KtxStatus line(int32_t y, const std::string& text, int32_t font = 2)
{
    return panel_Print(&ToolTipPanelWD, kArea, panel_Font(font, 1), kLineX, y, text.c_str());
}

// Takes its own copy, because str_TrimAfterChar works on the string it is given and the caller's
// text must stay whole.
std::string trimmed(std::string text)
{
    str_TrimAfterChar(text);
    return text;
}

} // namespace

uint32_t wm_ToolTipPanelCreate()
{
    ToolTipPanelPos[0] = 0;
    ToolTipPanelPos[1] = 0;
    ToolTipPanelShown = 0;
    return WN_WinCreate(&ToolTipPanelWD, describe());
}

// Can be called at any time: with no tooltip shown it reports success and leaves the window alone.
uint32_t wm_ToolTipPanelHide()
{
    if (!ToolTipPanelShown) {
        return kSuccess;
    }
    const KtxStatus result = WN_WinClose(&ToolTipPanelWD, ToolTipPanelPos[0], ToolTipPanelPos[1], &scrfull);
    ToolTipPanelShown = 0;
    return result;
}

// Opens the window, clears its area and then chooses the lines by what t1 contains. A road in
// recent map data with a selectable location goes to wm_ToolTipRoadTexts; the rest is written
// here. To replace a shown tooltip, hide it first.
uint32_t wm_ToolTipPanelShowTexts(std::string t1, std::string t2, std::string t3, std::string t4)
{
    if (ToolTipPanelShown) {
        return kSuccess;
    }
    // Set before the open, so that after a failed open wm_ToolTipPanelHide still runs its close
    // and resets the flag.
    ToolTipPanelShown = 1;
    ToolTipPanelPos[0] = kOpenX;
    ToolTipPanelPos[1] = kOpenY;
    // The window is drawn afresh when it opens.
    ToolTipPanelWD.owner = 0;
    KtxStatus result = WN_WinOpen(&ToolTipPanelWD, kOpenX, kOpenY, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = panel_ClearText(&ToolTipPanelWD, kArea);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const bool road = contains(t1, "roads");
    const bool contour = contains(t1, "bcont") || contains(t1, "dcont");
    CNewRVXController* controller = GetController();
    if (MAPDATAREADER_GetMapDataVersion() >= kFirstSelectableRoadVersion && road && controller &&
        controller->IsLocationSelectable()) {
        return wm_ToolTipRoadTexts(t1, t2, t3, t4);
    }
    // The first line is t1 itself unless a case below applies: roads, points of interest and rails
    // show the trimmed t3, contours the language's altitude text. A road is tested before a
    // contour, so it wins if t1 contains both.
    std::string first = t1;
    if (road || contains(t1, "poi") || contains(t1, "rails")) {
        first = trimmed(t3);
    } else if (contour) {
        first = get_lang_string(kTextAltitude);
    }
    result = line(kLine1Y, first);
    if (!ktx_IsFatal(result)) {
        result = line(kLine2Y, road ? t4 : t2);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (t4 == kUnnamedRoad) {
        t4 = get_lang_string(kTextUnnamed);
    }
    // For a road t4 is already on the second line, so the third takes t2, in the small font.
    if (road) {
        return line(kLine3Y, t2, 1);
    }
    // A contour's t4 is its height and gets the unit, "120" becoming "120 m"; other objects show
    // t4 trimmed.
    return line(kLine3Y, contour ? t4 + " m" : trimmed(t4));
}

// Expects the window open and its area cleared, as wm_ToolTipPanelShowTexts leaves it. The first
// and third texts are not used; t4 is a copy because the language's word for an unnamed trail may
// replace it.
uint32_t wm_ToolTipRoadTexts(const std::string&, const std::string& t2, const std::string&, std::string t4)
{
    CNewRVXController* controller = GetController();
    if (t4 == kUnnamedRoad) {
        t4 = get_lang_string(controller && controller->IsPoiSelection() ? kTextUnnamedSkiTrail : kTextUnnamedTrail);
    }
    KtxStatus result = line(kLine1Y, t4);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A favourite's t2 is printed whole, without being split at its hyphens.
    if (controller && controller->IsFavouriteSelection()) {
        return line(kLine2Y, t2);
    }
    // Empty pieces are dropped so that they take up no line. "A--B" puts A on the second line and
    // B on the third in the small font; pieces after the second are not shown.
    std::vector<MYSTRING> pieces;
    SplitFeatureList(t2, "-", &pieces);
    std::vector<MYSTRING> named;
    for (const MYSTRING& piece : pieces) {
        if (!piece.empty()) {
            named.push_back(piece);
        }
    }
    // With nothing left to name, the lower lines stay blank and the result is that of the first
    // line.
    if (!named.empty()) {
        result = line(kLine2Y, named[0]);
    }
    if (!ktx_IsFatal(result) && named.size() > 1) {
        result = line(kLine3Y, named[1], 1);
    }
    return result;
}

bool wm_ToolTipPanelIsShown() { return ToolTipPanelShown != 0; }
