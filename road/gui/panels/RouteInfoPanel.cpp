// The route information page: the lines describing the route's start and
// destination in two boxes, the route type, and the route's length and
// travel time, on the whole screen.
#include "road/core/CNewRVXController.h"
#include "road/core/lang_string.h"
#include "road/gui/CWin.h"
#include "road/gui/InfoPages.h"
#include "road/gui/NameLists.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/panels/PanelText.h"
#include "road/gui/setup/TravelMode.h"
#include "road/userdata/CSetupInfo.h"
#include "road/views/RoadViews.h"
#include "ui/win_drawarea.h"
#include "ui/win_label.h"

#include <cstring>

namespace {

// Fills a full-screen window with what the controller's route information view holds.
// wm_RouteInfoPanelCreate has to come first: it gives the window and its description to page,
// which then shows, hides and refreshes it. Showing the page also draws it. wm_RouteInfoPanelDraw
// collects the view's texts and the route type, and wm_RouteInfoPanelDrawTexts paints them in a
// fixed order, with the refresh at the end. A fatal result stops the painting before that refresh.
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;
constexpr uint16_t kLight = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kWhite = 0xFFFF;

constexpr int32_t kLabels = 6;
constexpr int32_t kLineAreas = 2;
constexpr int32_t kTextAreas = 3;
constexpr int32_t kFrames = 5;
constexpr int32_t kTypeArea = 0;
constexpr int32_t kDistanceArea = 1;
constexpr int32_t kTimeArea = 2;
// The lines of a box: from y 51 down, one every 18 pixels.
constexpr int32_t kFirstLineY = 51;
// The y axis runs upwards, so the step is subtracted: lines stand at 51, 33 and 15, and a fourth
// would get -3, below the area.
constexpr int32_t kLineStep = 18;
// A time of this many characters (100 hours and more) takes the smaller
// font.
constexpr size_t kLongTime = 6;

const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);

constexpr LabelInit label(int32_t x, int32_t y, int32_t w, uint32_t attributes, int32_t text)
{
    return LabelInit{{x, y, w, 15, attributes, kLight, kBlack}, panel_Font(2, 0), text};
}
const LabelInit kLabelInits[kLabels] = {
    label(4, 298, 232, 0x02300004u, 182), label(14, 285, 63, 0x02000004u, 45),
    label(14, 190, 56, 0x02000004u, 44),  label(20, 80, 54, 0x02000004u, 183),
    label(10, 55, 105, 0x02000004u, 156), label(125, 55, 105, 0x02000004u, 64),
};
constexpr DrawAreaInit lineArea(int32_t y)
{
    return DrawAreaInit{{15, y, 210, 70, 0x00000011u, kWhite, kBlack}, kBlack, kBlack, kLight, kLight, kWhite, kBlack};
}
// Entry 0 is the upper box and takes the start lines, entry 1 the lower one for the destination
// lines.
const DrawAreaInit kLineAreaInits[kLineAreas] = {lineArea(213), lineArea(113)};
constexpr TextAreaInit textArea(int32_t x, int32_t y, int32_t w, int32_t h)
{
    return TextAreaInit{{x, y, w, h, 0x02100011u, kWhite, kBlack}, kBlack, kBlack, kLight, kLight, kWhite, kBlack};
}
const TextAreaInit kTextAreaInits[kTextAreas] = {textArea(88, 78, 140, 20), textArea(13, 18, 95, 35),
                                                 textArea(128, 18, 100, 35)};
const RectangleInit kFrameInits[kFrames] = {
    panel_Outline(10, 210, 220, 75, kBlack, kLight), panel_Outline(10, 110, 220, 75, kBlack, kLight),
    panel_Outline(85, 75, 145, 25, kBlack, kLight),  panel_Outline(10, 15, 105, 40, kBlack, kLight),
    panel_Outline(125, 15, 105, 40, kBlack, kLight),
};
// Unit codes 0-3.
constexpr int32_t kUnitTexts[4] = {18, 114, 94, 218};

// Two bytes for each pixel: 240 x 320 / 2 = 38400 words.
uint32_t pixels[kWidth * kHeight / 2];
Widget labelWidgets[kLabels];
LabelControl labelControls[kLabels];
Widget lineAreaWidgets[kLineAreas];
DrawAreaControl lineAreaControls[kLineAreas];
Widget textAreaWidgets[kTextAreas];
TextAreaControl textAreaControls[kTextAreas];
Widget frameWidgets[kFrames];
RectangleControl frameControls[kFrames];
CWin page;

const WinInitInfo* describe()
{
    // Static, because the caller gets a pointer to it that has to stay valid after the return.
    static WinInitInfo info;
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_LANG_LABEL, kLabels, kLabelInits, labelWidgets, labelControls);
    panel_Place(&info, WK_DRAW_AREA, kLineAreas, kLineAreaInits, lineAreaWidgets, lineAreaControls);
    panel_Place(&info, WK_TEXT_AREA, kTextAreas, kTextAreaInits, textAreaWidgets, textAreaControls);
    panel_Place(&info, WK_RECTANGLE, kFrames, kFrameInits, frameWidgets, frameControls);
    return &info;
}

// Texts written into areas pass 1 as the selector's last word, where the labels above pass 0.
FontSpec areaFont(int32_t font) { return panel_Font(font, 1); }

// One box's lines, the first without its '_' markers.
KtxStatus drawLines(int32_t area, std::vector<std::string>& lines)
{
    // front() on an empty vector is undefined, so a box without lines skips the trimming and is
    // only cleared. The trimming changes the vector passed in, which is why
    // wm_RouteInfoPanelDrawTexts works on copies.
    if (!lines.empty()) {
        str_TrimAfterChar(lines.front());
    }
    AreaSteps paint(&RouteInfoPanelWD, area);
    paint.clear(kWhite);
    int32_t y = kFirstLineY;
    for (const std::string& line : lines) {
        // An empty line takes no room: "A", "", "B" puts A at 51 and B at 33.
        if (!line.empty()) {
            paint.print(1, 2, y, line.c_str());
            y -= kLineStep;
        }
    }
    return paint.result;
}

// The time box: the hours and minutes with their marks, or "--:--" in the
// outdoor modes.
KtxStatus drawTime(const char* time)
{
    WD* frame = &RouteInfoPanelWD;
    // A null text only empties the area. This is done once at the start, because panel_WriteText
    // clears each time and would wipe out the time when the marks are added; the later steps use
    // panel_Print.
    KtxStatus result = panel_WriteText(frame, kTimeArea, areaFont(4), 2, 2, nullptr);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const int32_t mode = wm_GetSetupMode();
    struct Marks {
        int32_t font;
        int32_t hoursX, hoursY, minutesX, minutesY;
    };
    // Mark positions go with the font of the time: kLarge belongs to font 4 and kSmall to font 3,
    // so a change of font needs new positions.
    constexpr Marks kLarge{1, 40, 20, 87, 20};
    constexpr Marks kSmall{0, 33, 20, 58, 17};
    Marks marks = kLarge;
    if (mode == TRAVEL_MODE_CAR || mode == TRAVEL_MODE_WALKING) {
        // "99:59" has five characters and stays large; "100:00" has six and takes the small font
        // and marks. The time must not be null in these two modes, since strlen reads it.
        const bool small = std::strlen(time) >= kLongTime;
        marks = small ? kSmall : kLarge;
        result = panel_Print(frame, kTimeArea, areaFont(small ? 3 : 4), 2, 2, time);
    } else if (mode >= TRAVEL_MODE_HIKING && mode <= TRAVEL_MODE_CYCLING) {
        // Five characters like an ordinary time, so the large marks set above fit.
        result = panel_Print(frame, kTimeArea, areaFont(4), 2, 2, "--:--");
    } else {
        // In any other mode the box stays empty, without marks.
        return result;
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = panel_Print(frame, kTimeArea, areaFont(marks.font), marks.hoursX, marks.hoursY, "H");
    if (!ktx_IsFatal(result)) {
        result = panel_Print(frame, kTimeArea, areaFont(marks.font), marks.minutesX, marks.minutesY, "'");
    }
    return result;
}

const char* routeTypeText(int16_t routeType)
{
    switch (routeType) {
    case 1:
        return get_lang_string(7);
    case 2:
        return get_lang_string(6);
    default:
        // An empty string still lets panel_WriteText clear the area, so the type of an earlier
        // route does not remain.
        return "";
    }
}

} // namespace

WD RouteInfoPanelWD;
bool RouteInfoPanelShown = false;

uint32_t wm_RouteInfoPanelCreate()
{
    page.Init(&RouteInfoPanelWD, describe(), 0, 0, &scrfull);
    return page.Create();
}

uint32_t wm_RouteInfoPanelShowHide(int32_t hide)
{
    // Acts only on a change: 0 on a hidden page, 1 on a shown one. Any other combination falls
    // through to success.
    if (hide == 0 && !RouteInfoPanelShown) {
        WinTransparency white{1, kWhite};
        WN_TASetTransparency(&RouteInfoPanelWD, kTypeArea, &white);
        KtxStatus result = page.Show();
        if (ktx_IsFatal(result)) {
            return result;
        }
        // Set before the drawing, so that a page whose drawing fails still counts as shown and can
        // be hidden.
        RouteInfoPanelShown = true;
        return wm_RouteInfoPanelDraw();
    }
    if (hide == 1 && RouteInfoPanelShown) {
        const KtxStatus result = page.Hide();
        // A page that could not be hidden keeps its flag, and the next request tries again.
        if (!ktx_IsFatal(result)) {
            RouteInfoPanelShown = false;
        }
        return result;
    }
    return KTX_SUCCESS;
}

uint32_t wm_RouteInfoPanelDraw()
{
    CNewRVXController* controller = GetController();
    CRouteInfoView* view = controller ? controller->m_pRouteInfoView : nullptr;
    // Without a controller or view there is nothing to draw; this counts as success, and the page
    // keeps its contents.
    if (view == nullptr) {
        return KTX_SUCCESS;
    }
    CSetupInfo* setup = controller->GetAppSetupInfo();
    // Type 0 has no text, so without setup information the type area ends up empty.
    const int16_t routeType = setup ? setup->GetRouteType() : 0;
    return wm_RouteInfoPanelDrawTexts(view->m_startLines, view->m_destLines, view->m_distanceText,
                                      view->m_distanceUnit, view->m_timeText.c_str(), routeType);
}

// The line vectors come by value because drawLines trims their first entry; the view's own lines
// stay whole for the next drawing.
uint32_t wm_RouteInfoPanelDrawTexts(std::vector<std::string> startLines, std::vector<std::string> destLines,
                                    const char* distance, int16_t distanceUnit, const char* time, int16_t routeType)
{
    WD* frame = &RouteInfoPanelWD;
    // The 0 and 1 here count draw areas. They are separate from the text area numbers, where 0 is
    // the type and 1 the distance.
    KtxStatus result = drawLines(0, startLines);
    if (!ktx_IsFatal(result)) {
        result = drawLines(1, destLines);
    }
    if (!ktx_IsFatal(result)) {
        result = panel_WriteText(frame, kDistanceArea, areaFont(4), 2, 2, distance);
    }
    if (!ktx_IsFatal(result)) {
        result = drawTime(time);
    }
    if (!ktx_IsFatal(result)) {
        result = panel_WriteText(frame, kTypeArea, areaFont(2), 2, 2, routeTypeText(routeType));
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The unit goes into the distance area, so it has to follow the distance: panel_WriteText
    // clears that area and would remove a unit printed earlier.
    result = wm_RouteInfoUnitText(distanceUnit);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return page.Refresh(1);
}

// Prints at x 80 in the area that already holds the number. A code outside 0 to 3 prints nothing
// and counts as success.
uint32_t wm_RouteInfoUnitText(int16_t unit)
{
    const int32_t text = panel_UnitText(kUnitTexts, unit);
    if (text == 0) {
        return KTX_SUCCESS;
    }
    return panel_Print(&RouteInfoPanelWD, kDistanceArea, areaFont(1), 80, 2, get_lang_string(text));
}
