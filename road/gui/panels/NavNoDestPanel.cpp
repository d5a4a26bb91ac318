// The no-destination panel: road, speed, clock time and the compass
// direction (car, walking) or the altitude (other travel modes) in a
// 240 × 84 window at the bottom of the map screen. Its frame is rebuilt
// from one of two layouts at every opening.
#include "road/core/CNewRVXController.h"
#include "road/core/UnitFormat.h"
#include "road/gui/MapSubViewPanels.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/wm_windows.h"
#include "ui/win_label.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Shows the driving data panel from one of two static layouts, chosen by the setup mode.
// wm_NavNoDestPanelCreate only resets the state; the window itself is created in
// wm_NavNoDestPanelShow at each opening, and NavNoDestPanelWD then points to the layout in use.
// wm_NavNoDestPanelUpdate prints into that frame and does nothing while the panel is closed. The
// compass text also depends on the last course, which is kept across updates and openings until
// the next create.
constexpr uint32_t kSuccess = 0x80000000u;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 84;
constexpr uint32_t kLabelAttributes = 0x02300004u;
constexpr int32_t kCharWidth = 11;
constexpr int32_t kTextY = 4;
constexpr int32_t kAltitudeX = 10;
constexpr int32_t kMinRoadX = 4;

// Indexes into kAreas, so the order must match that array.
enum Area : int32_t { kRoadArea, kSpeedArea, kTimeArea, kLastArea };
// Indexes into both label arrays. The first four agree in both; kAltitudeUnit exists only in
// kAltitudeLabels.
enum Label : int32_t { kSpeedCaption, kTimeCaption, kThirdCaption, kSpeedUnit, kAltitudeUnit };

// Language texts.
constexpr int32_t kTextKmh = 43;
constexpr int32_t kTextMph = 89;
constexpr int32_t kTextLocalTime = 78;
constexpr int32_t kTextGmtTime = 191;
constexpr int32_t kTextMetres = 94;
constexpr int32_t kTextFeet = 346;

constexpr int16_t kUnitYards = 3;
constexpr int16_t kUnitKmh = 4;
constexpr int16_t kUnitMph = 5;

constexpr float kNoCourse = -1.0f;
constexpr float kStandingKmh = 0.5f;

constexpr LabelInit label(int32_t x, int32_t width, int32_t code)
{
    return LabelInit{{x, 63, width, 18, kLabelAttributes, 0xBDD7, 0x0000}, panel_Font(1, 0), code};
}

const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);
const LabelInit kDirectionLabels[] = {label(2, 45, 40), label(82, 74, 78), label(164, 74, 77), label(47, 36, 160)};
const LabelInit kAltitudeLabels[] = {label(2, 45, 40), label(82, 74, 78), label(154, 64, 279), label(47, 36, 169),
                                     label(213, 20, 94)};
const TextAreaInit kAreas[] = {panel_TextArea(5, 4, 230, 28, 0x02200011u), panel_TextArea(5, 35, 74, 28, 0x02300011u),
                               panel_TextArea(82, 35, 74, 28, 0x02200011u),
                               panel_TextArea(164, 35, 72, 28, 0x02200011u)};

// One layout's frame with its widgets.
struct Layout {
    WD frame;
    WinInitInfo info;
    uint32_t pixels[kWidth * kHeight / 2];
    Widget labels[5];
    LabelControl labelControls[5];
    Widget areas[4];
    TextAreaControl areaControls[4];
};
Layout directionLayout;
Layout altitudeLayout;

// Null until the first opening after a create, then the frame of the layout opened last; closing
// does not reset it.
WD* NavNoDestPanelWD = nullptr;
const WinInitInfo* NavNoDestPanelInfo = nullptr;
uint8_t NavNoDestPanelShown = 0;
int32_t NavNoDestPanelPos[2] = {0, 0};
// The last course used for the compass text; kNoCourse lies outside the 0 to 360 range and marks
// that there is none yet.
float NavNoDestLastCourse = kNoCourse;

// Read anew by both show and update. The altitude branch of the update sets label 4, so it needs
// the altitude layout to be the open one.
bool directionMode()
{
    const int32_t mode = wm_GetSetupMode();
    return mode == 3 || mode == 4;
}

const WinInitInfo* describe(Layout* layout, const LabelInit* labels, int32_t labelCount)
{
    layout->info = WinInitInfo{};
    layout->info.pixelArea = layout->pixels;
    layout->info.windowInit = &kWindow;
    panel_Place(&layout->info, WK_LANG_LABEL, labelCount, labels, layout->labels, layout->labelControls);
    panel_Place(&layout->info, WK_TEXT_AREA, 4, kAreas, layout->areas, layout->areaControls);
    return &layout->info;
}

// The current speed of the controller in km/h, a negative one as 0.
float currentSpeed(CNewRVXController* controller)
{
    float speed = 0.0f;
    if (controller) {
        controller->GetCurrentSpeed(&speed);
    }
    return speed < 0.0f ? 0.0f : speed;
}

// x of a centred text: centre − (11 × length) / 2, in signed arithmetic.
int32_t centred(int32_t centre, const char* text)
{
    const int64_t length = static_cast<int64_t>(std::strlen(text));
    const int64_t x = centre - (kCharWidth * length) / 2;
    return x < INT32_MIN ? INT32_MIN : static_cast<int32_t>(x);
}

// The print steps of one update.
struct Writer : PanelSteps {
    // Clears first, since the new text may be shorter than the old one. The calls are passed as
    // lambdas, so none of them runs after a fatal result.
    void print(int32_t area, int32_t x, const char* text)
    {
        step([&] { return panel_ClearText(NavNoDestPanelWD, area); });
        step([&] { return panel_Print(NavNoDestPanelWD, area, panel_Font(3, 0), x, kTextY, text); });
    }
    void label(int32_t index, int32_t code)
    {
        step([&] { return WN_LLSetLangCode(NavNoDestPanelWD, index, code, &scrfull); });
    }
};

} // namespace

uint32_t wm_NavNoDestPanelCreate()
{
    NavNoDestPanelWD = nullptr;
    NavNoDestPanelInfo = nullptr;
    NavNoDestPanelShown = 0;
    NavNoDestLastCourse = kNoCourse;
    return kSuccess;
}

// 1 closes and 0 opens; other values do nothing. Closing clears the shown flag whatever
// WN_WinClose returns. An opening is skipped, with success, when the panel is already shown or the
// marker list is open.
uint32_t wm_NavNoDestPanelShow(int32_t hide)
{
    if (hide == 1) {
        KtxStatus result = kSuccess;
        if (NavNoDestPanelShown && NavNoDestPanelWD) {
            result = WN_WinClose(NavNoDestPanelWD, NavNoDestPanelPos[0], NavNoDestPanelPos[1], &scrfull);
        }
        NavNoDestPanelShown = 0;
        return result;
    }
    if (hide != 0 || NavNoDestPanelShown || wm_IsMarkerListOpen()) {
        return kSuccess;
    }
    Layout* layout = directionMode() ? &directionLayout : &altitudeLayout;
    // The count must fit the array: four labels for the direction layout, five with the altitude
    // unit.
    NavNoDestPanelInfo = directionMode() ? describe(layout, kDirectionLabels, 4) : describe(layout, kAltitudeLabels, 5);
    NavNoDestPanelWD = &layout->frame;
    KtxStatus result = WN_WinCreate(NavNoDestPanelWD, NavNoDestPanelInfo);
    if (ktx_IsFatal(result)) {
        return result;
    }
    CNewRVXController* controller = GetController();
    float speed = currentSpeed(controller);
    int16_t code = kUnitKmh;
    char scratch[32];
    // Only the unit code is of use here; the formatted text in scratch is dropped, as the speed
    // itself is printed by the update.
    fmt_Speed(speed, controller ? controller->GetNavigatorUnitsMode() : 0, code, scratch, sizeof scratch);
    // With another code the unit label keeps the text from its layout table.
    if (code == kUnitKmh || code == kUnitMph) {
        result = WN_LLSetLangCode(NavNoDestPanelWD, kSpeedUnit, code == kUnitKmh ? kTextKmh : kTextMph, &scrfull);
    }
    // The window is drawn afresh when it opens.
    NavNoDestPanelWD->owner = 0;
    result = WN_WinOpen(NavNoDestPanelWD, NavNoDestPanelPos[0], NavNoDestPanelPos[1], &scrfull);
    NavNoDestPanelShown = 1;
    return result;
}

// The refresh call with 0 comes before the printing and the one with 1 after it. The first fatal
// step ends the update and is returned.
uint32_t wm_NavNoDestPanelUpdate(const char* road, const char* speed, int16_t unitCode, const char* time)
{
    if (!NavNoDestPanelShown || !NavNoDestPanelWD) {
        return kSuccess;
    }
    Writer write;
    write.step([] { return WN_WinRefresh(NavNoDestPanelWD, 0, &scrfull); });
    const int32_t roadX = centred(115, road);
    // Text too wide for the 230-pixel area starts at 4, so its beginning stays visible: 22
    // characters give 115 - 121 = -6, while 21 still give 0.
    write.print(kRoadArea, roadX < 0 ? kMinRoadX : roadX, road);
    write.print(kSpeedArea, centred(37, speed), speed);
    write.print(kTimeArea, centred(37, time), time);
    if (write.failed()) {
        return write.result;
    }
    if (directionMode()) {
        char direction[4];
        wm_NavNoDestDirectionText(direction);
        write.print(kLastArea, centred(37, direction), direction);
    } else {
        CNewRVXController* controller = GetController();
        int32_t altitude = controller ? controller->GetGpsAltitude() : 0;
        // The number follows unitCode, but the caption below follows the distance units setting,
        // so both have to describe the same system.
        if (unitCode == kUnitYards || unitCode == kUnitMph) {
            altitude = MetresToFeet(altitude);
        }
        char text[16];
        std::snprintf(text, sizeof text, "%d", altitude);
        write.print(kLastArea, kAltitudeX, text);
        write.label(kAltitudeUnit, wm_Win6GetDistanceUnits() == 1 ? kTextFeet : kTextMetres);
    }
    if (unitCode == kUnitKmh || unitCode == kUnitMph) {
        write.label(kSpeedUnit, unitCode == kUnitKmh ? kTextKmh : kTextMph);
    }
    write.label(kTimeCaption, wm_Win6GetTimeSetting() == 1 ? kTextGmtTime : kTextLocalTime);
    if (write.failed()) {
        return write.result;
    }
    return WN_WinRefresh(NavNoDestPanelWD, 1, &scrfull);
}

// The buffer must hold 4 bytes, and the call may change the remembered course. Above 0.5 km/h the
// current heading is used and stored; when standing, the stored one is used, so a car that stops
// while heading 80 degrees keeps showing "E". With nothing stored yet, the current heading is
// taken even when standing.
uint32_t wm_NavNoDestDirectionText(char* text)
{
    struct Sector {
        float lower;
        float upper;
        const char* text;
    };
    // North takes two rows because it spans the wrap from 360 to 0. Neighbours share a bound and
    // the first match wins, so exactly 22.5 is "N".
    static const Sector sectors[] = {{0.0f, 22.5f, "N"},     {22.5f, 67.5f, "NE"},   {67.5f, 112.5f, "E"},
                                     {112.5f, 157.5f, "SE"}, {157.5f, 202.5f, "S"},  {202.5f, 247.5f, "SW"},
                                     {247.5f, 292.5f, "W"},  {292.5f, 337.5f, "NW"}, {337.5f, 360.0f, "N"}};
    CNewRVXController* controller = GetController();
    // The controller delivers the heading as the bit pattern of a float, so the bits are
    // reinterpreted; a numeric conversion would give a wrong angle.
    float course = controller ? std::bit_cast<float>(controller->GetGpsHeading()) : 0.0f;
    if (currentSpeed(controller) > kStandingKmh) {
        NavNoDestLastCourse = course;
    } else if (NavNoDestLastCourse != kNoCourse) {
        course = NavNoDestLastCourse;
    } else {
        NavNoDestLastCourse = course;
    }
    // Stays for a course outside 0 to 360 or NaN, which matches no row.
    const char* found = "UN";
    for (const Sector& sector : sectors) {
        if (sector.lower <= course && course <= sector.upper) {
            found = sector.text;
            break;
        }
    }
    std::snprintf(text, 4, "%s", found);
    return kSuccess;
}

// Only stores the position; an open window is not moved. The next open or close call receives the
// new pair.
void wm_NavNoDestPanelSetPos(int32_t x, int32_t y)
{
    NavNoDestPanelPos[0] = x;
    NavNoDestPanelPos[1] = y;
}

void wm_NavNoDestPanelGetPos(int32_t* x, int32_t* y)
{
    *x = NavNoDestPanelPos[0];
    *y = NavNoDestPanelPos[1];
}

bool wm_NavNoDestPanelIsShown() { return NavNoDestPanelShown != 0; }
