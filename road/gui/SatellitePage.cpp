/*
 * Shows the state of the GPS receiver in a 240 by 320 window: date and time, position, speed,
 * course, altitude, fix status, and the satellites as signal rows and as markers on a sky plot.
 * Constant tables describe the widgets; they are joined with static storage when the window is
 * created, which has to happen before it is opened or drawn on. Opening and closing keep
 * SatellitePageShown in step with the window. The update functions then clear and redraw their own
 * widgets through step objects that gather one status for the caller. They do not test
 * SatellitePageShown themselves.
 */
#include "road/gui/SatellitePage.h"

#include "platform/nv.h"
#include "road/core/UnitFormat.h"
#include "road/core/app/gui_thread.h"
#include "road/gui/Keyboards.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/SetupPages.h"
#include "ui/win_drawarea.h"
#include "ui/win_label.h"
#include "ui/win_progbar.h"
#include "ui/win_simple.h"
#include "ui/win_textarea.h"
#include "ui/win_updfield.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace {

constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kRed = 0xF800;
constexpr char kDegree = 127;
constexpr int32_t kRows = 12;

// Widget indices.
constexpr int32_t kStatusLabel = 0;
constexpr int32_t kSpeedUnitLabel = 3;
constexpr int32_t kAltitudeUnitLabel = 5;
// Positions in kAreas. Entries 0 to 11 there are the signal rows, so the named areas start at 12;
// moving an entry in the table means changing its index here.
constexpr int32_t kDateArea = 12;
constexpr int32_t kTimeArea = 13;
constexpr int32_t kLatitudeArea = 14;
constexpr int32_t kLongitudeArea = 15;
constexpr int32_t kSpeedArea = 16;
constexpr int32_t kCourseArea = 17;
constexpr int32_t kMarkerColumn = 0;
constexpr int32_t kSkyPlot = 1;
constexpr int32_t kAltitudeField = 0;

// Language texts.
constexpr int32_t kTextNoInput = 83;
constexpr int32_t kTextSearching = 53;
constexpr int32_t kTextPoorCoverage = 123;
constexpr int32_t kTextFix2d = 124;
constexpr int32_t kTextFix3d = 125;
constexpr int32_t kText3dDiff = 226;
constexpr int32_t kTextKmh = 43;
constexpr int32_t kTextMph = 89;
constexpr int32_t kTextMetres = 94;
constexpr int32_t kTextFeet = 346;
constexpr int16_t kUnitYards = 3;
constexpr int16_t kUnitKmh = 4;
constexpr int16_t kUnitMph = 5;
constexpr int32_t kDifferential = 2;

// Sky plot: the centre of the rings and of the markers' corners.
constexpr int32_t kRingX = 120;
constexpr int32_t kRingY = 82;
// Eight less than the ring centre on both axes, because a marker is placed by its corner: 15 wide
// from 112, it covers 112 to 126 around the centre at 120.
constexpr int32_t kPlotX = 112;
constexpr int32_t kPlotY = 74;

constexpr FontSpec font(int32_t index) { return FontSpec{index, 1, 1, {0, 0}, 0}; }

constexpr LabelInit label(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t attributes, int32_t fontIndex,
                          int32_t code)
{
    return LabelInit{{x, y, width, height, attributes, kFace, kBlack}, font(fontIndex), code};
}

constexpr TextAreaInit textArea(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t attributes)
{
    return TextAreaInit{{x, y, width, height, attributes, kWhite, kBlack}, kBlack, kBlack, kFace, kFace, kWhite, kBlack};
}

constexpr LineInit rule(int32_t y) { return LineInit{{0, y, 240, 0, 0x06000000u, kBlack, kGrey}, {0x0C, 0x01, 0x01, 0x00}}; }

const WnInit kWindow = panel_FramedWindow(240, 320, kPanelColours);
const LabelInit kLabels[7] = {
    label(5, 296, 230, 20, 0x02300004u, 3, kTextPoorCoverage), label(15, 245, 50, 20, 0x00000004u, 2, 116),
    label(15, 220, 50, 20, 0x00000004u, 2, 117),               label(25, 29, 35, 15, 0x00000004u, 1, kTextKmh),
    label(165, 34, 65, 13, 0x00000004u, 0, 323),               label(185, 25, 25, 12, 0x00000004u, 0, kTextMetres),
    label(85, 29, 65, 15, 0x00000004u, 1, 119),
};
// Row 0 has the largest y, 199, and each further row lies 14 lower in value, down to 45 for row
// 11. signalBar uses the same step, which keeps number and bar side by side.
constexpr TextAreaInit signalArea(int32_t row) { return textArea(23, 199 - 14 * row, 21, 14, 0x00000011u); }
const TextAreaInit kAreas[18] = {
    signalArea(0), signalArea(1), signalArea(2), signalArea(3), signalArea(4), signalArea(5),
    signalArea(6), signalArea(7), signalArea(8), signalArea(9), signalArea(10), signalArea(11),
    textArea(10, 268, 105, 22, 0x02000011u), textArea(135, 268, 90, 22, 0x02000011u),
    textArea(70, 241, 130, 22, 0x02000011u), textArea(70, 217, 130, 22, 0x02000011u),
    textArea(5, 4, 65, 25, 0x02000011u),     textArea(80, 4, 70, 25, 0x02000011u),
};
const DrawAreaInit kDrawAreas[2] = {
    {{5, 46, 18, 166, 0x00000001u, kFace, kBlack}, kBlack, kBlack, kFace, kBlack, kFace, kWhite},
    {{44, 48, 192, 164, 0x01000005u, kFace, kBlack}, kBlack, kBlack, kWhite, kBlack, kFace, kWhite},
};
constexpr ProgBarInit signalBar(int32_t row)
{
    return ProgBarInit{{45, 201 - 14 * row, 50, 9, 0x02000804u, kFace, kNavy}, {0x00, 0x00, 0x01, 0x01}, 60, 0, 1, 0};
}
const ProgBarInit kBars[12] = {signalBar(0), signalBar(1), signalBar(2), signalBar(3), signalBar(4),  signalBar(5),
                               signalBar(6), signalBar(7), signalBar(8), signalBar(9), signalBar(10), signalBar(11)};
const LineInit kRules[4] = {rule(293), rule(265), rule(214), rule(44)};
const RectangleInit kAltitudeFrame[1] = {{{160, 6, 70, 18, 0x02000418u, kFace, kWhite}, 0x00, {0x01, 0x01}, 0x00, 0x00,
                                          {0x00, 0x01}, 0x01, 0x0000, 0x0000, 0xFFFF, 0xFFFF}};
const UpdFieldInit kAltitude[1] = {{{165, 5, 60, 18, 0x02300001u, kWhite, kBlack}, font(2), 0, 0, 4, 0}};

// Two 16-bit pixels to a word, for the same 240 by 320 size that kWindow is given; the two sizes
// have to change together.
uint32_t pixels[240 * 320 / 2];
Widget labelWidgets[7];
LabelControl labelControls[7];
Widget areaWidgets[18];
TextAreaControl areaControls[18];
Widget drawWidgets[2];
DrawAreaControl drawControls[2];
Widget barWidgets[12];
ProgBarControl barControls[12];
Widget ruleWidgets[4];
LineControl ruleControls[4];
Widget frameWidgets[1];
RectangleControl frameControls[1];
Widget fieldWidgets[1];
UpdFieldControl fieldControls[1];

// Starts from an empty description and adds one widget kind after another. Each count must match
// the lengths of its table, widget array and control array. These arrays are static, so the
// pointers stay valid after the function returns.
void describe()
{
    SatellitePageInfo = WinInitInfo{};
    SatellitePageInfo.pixelArea = pixels;
    SatellitePageInfo.windowInit = &kWindow;
    panel_Place(&SatellitePageInfo, WK_LANG_LABEL, 7, kLabels, labelWidgets, labelControls);
    panel_Place(&SatellitePageInfo, WK_TEXT_AREA, 18, kAreas, areaWidgets, areaControls);
    panel_Place(&SatellitePageInfo, WK_DRAW_AREA, 2, kDrawAreas, drawWidgets, drawControls);
    panel_Place(&SatellitePageInfo, WK_PROG_BAR, 12, kBars, barWidgets, barControls);
    panel_Place(&SatellitePageInfo, WK_LINE, 4, kRules, ruleWidgets, ruleControls);
    panel_Place(&SatellitePageInfo, WK_RECTANGLE, 1, kAltitudeFrame, frameWidgets, frameControls);
    panel_Place(&SatellitePageInfo, WK_UPD_FIELD, 1, kAltitude, fieldWidgets, fieldControls);
}

// Changes the text of a label in the window by its language code, unlike the longer overload
// above, which merely builds a table entry.
uint32_t label(int32_t index, int32_t code) { return WN_LLSetLangCode(&SatellitePageWD, index, code, &scrfull); }

uint32_t altitudeUnit() { return label(kAltitudeUnitLabel, wm_Win6GetDistanceUnits() == 1 ? kTextFeet : kTextMetres); }

// Degrees and minutes to three decimals; minutes that round to 60 carry
// into the degrees.
void coordinateText(double value, bool longitude, char* text, size_t size)
{
    // trunc cuts towards zero, so for a negative value the degrees and the minutes both come out
    // negative or zero, and the sign can be dropped from each separately.
    const double whole = std::trunc(value);
    const double minutes = (value - whole) * 60.0;
    // The minutes are tested too because -0.5 has whole degrees of zero: its minutes of -30 are
    // what make it S or W.
    const char hemisphere = whole < 0 || minutes < 0 ? (longitude ? 'W' : 'S') : (longitude ? 'E' : 'N');
    long degrees = std::labs(static_cast<long>(whole));
    double shown = std::round(std::fabs(minutes) * 1000.0) / 1000.0;
    // The rounding is done before printing so that the carry can be seen: 12.999995 gives 59.9997
    // minutes, which round to 60.000, and the text reads 13 degrees 00.000 instead of 12 degrees
    // 60.000.
    if (shown >= 60.0) {
        shown -= 60.0;
        ++degrees;
    }
    std::snprintf(text, size, longitude ? "%03ld%c%06.3f'%c" : "%02ld%c%06.3f'%c", degrees, kDegree, shown,
                  hemisphere);
}

uint32_t status(char fix, int32_t ggaQuality)
{
    switch (fix) {
    case '0':
        return label(kStatusLabel, kTextNoInput);
    case '1':
        // Without a fix the text depends on the past: searching until a 2D or 3D fix has been
        // reported, poor coverage afterwards. Nothing in this file sets the flag back, so closing
        // and reopening the page keeps it.
        return label(kStatusLabel, SatellitePageFixSeen ? kTextPoorCoverage : kTextSearching);
    case '2':
        SatellitePageFixSeen = 1;
        return label(kStatusLabel, kTextFix2d);
    case '3':
        SatellitePageFixSeen = 1;
        return label(kStatusLabel, ggaQuality == kDifferential ? kText3dDiff : kTextFix3d);
    // An unknown fix character leaves the label as it was and counts as success.
    default:
        return KTX_SUCCESS;
    }
}

} // namespace

WD SatellitePageWD;
WinInitInfo SatellitePageInfo;
uint8_t SatellitePageShown = 0;
uint8_t SatellitePageFixSeen = 0;
// The y of each row's marker inside the marker column. The column itself starts at 46, so row 0 at
// 155 lands on 201, the y of the first signal bar. The steps are 14 except the last, which is 13.
const int32_t kSatelliteMarkerHeights[12] = {155, 141, 127, 113, 99, 85, 71, 57, 43, 29, 15, 2};

uint32_t wm_SatellitePageCreate()
{
    describe();
    return WN_WinCreate(&SatellitePageWD, &SatellitePageInfo);
}

// Mode 0 opens the page and mode 1 closes it. Opening an open page, closing a closed one and other
// modes do nothing and succeed.
uint32_t wm_SatellitePageShow(int32_t mode)
{
    if (mode == 0) {
        if (SatellitePageShown) {
            return KTX_SUCCESS;
        }
        SatellitePageWD.owner = 0;
        const KtxStatus opened = WN_WinOpen(&SatellitePageWD, 0, 0, &scrfull);
        if (ktx_IsFatal(opened)) {
            return opened;
        }
        // Set before the unit label is written, so a failure there still leaves the page marked as
        // open, which it is.
        SatellitePageShown = 1;
        flush_keyboard_queue();
        // The label table starts with metres, so the unit chosen in the settings has to be put in
        // after opening.
        return altitudeUnit();
    }
    if (mode == 1 && SatellitePageShown) {
        const KtxStatus closed = WN_WinClose(&SatellitePageWD, 0, 0, &scrfull);
        // After a fatal close the flag stays set, so a later call can try to close again.
        if (!ktx_IsFatal(closed)) {
            SatellitePageShown = 0;
        }
        return closed;
    }
    return KTX_SUCCESS;
}

// Mode 1 also opens the page when it is closed; other modes refresh an open page and leave a
// closed one alone.
uint32_t wm_SatellitePageRefresh(int32_t mode)
{
    if (mode == 1) {
        return SatellitePageShown ? WN_WinRefresh(&SatellitePageWD, 1, &scrfull) : wm_SatellitePageShow(0);
    }
    return SatellitePageShown ? WN_WinRefresh(&SatellitePageWD, 0, &scrfull) : KTX_SUCCESS;
}

// Clears the area first so that a shorter text leaves nothing of the longer one before it. A null
// or empty text is replaced by the placeholder, so callers may pass either.
uint32_t wm_SatellitePrintText(int32_t area, const char* text, const char* placeholder, int32_t x, int32_t fontIndex)
{
    PanelSteps steps;
    steps.step([area] { return WN_TAClearAll(&SatellitePageWD, area, &scrfull); });
    steps.step([area] {
        WinColorInput colour{10, kBlack};
        return WN_TASetColor(&SatellitePageWD, area, &colour, &scrfull);
    });
    steps.step([area] {
        WinTransparency transparency{1, kWhite};
        return WN_TASetTransparency(&SatellitePageWD, area, &transparency);
    });
    steps.step([=] {
        FontSpec selector = font(fontIndex);
        const char* shown = text != nullptr && text[0] != '\0' ? text : placeholder;
        return WN_TAPrintString(&SatellitePageWD, area, &selector, x, 2, shown, &scrfull);
    });
    return steps.result;
}

uint32_t wm_SatellitePageDateTime(const char* date, const char* time)
{
    PanelSteps steps;
    steps.step([date] { return wm_SatellitePrintText(kDateArea, date, "-- --- --", 10, 2); });
    steps.step([time] { return wm_SatellitePrintText(kTimeArea, time, "--:--:--", 10, 2); });
    return steps.result;
}

uint32_t wm_SatellitePageFixData(float latitude, float longitude, const char* speedText, int16_t speedUnit,
                                 int32_t altitude, float course, char fix, int32_t ggaQuality, float variation)
{
    // Compared as unsigned, so a character above 127 does not turn negative and pass for no fix.
    // '0', '1' and anything below them select the dashes.
    const bool noFix = static_cast<unsigned char>(fix) <= '1';
    char latitudeText[48], longitudeText[48], courseText[32];
    if (noFix) {
        std::snprintf(latitudeText, sizeof latitudeText, " --%c--.---'-", kDegree);
        std::snprintf(longitudeText, sizeof longitudeText, "---%c--.---'-", kDegree);
        std::snprintf(courseText, sizeof courseText, "---%c-", kDegree);
    } else {
        coordinateText(latitude, false, latitudeText, sizeof latitudeText);
        coordinateText(longitude, true, longitudeText, sizeof longitudeText);
        const bool magnetic = wm_Win6GetBearing() == 1;
        const double shown = magnetic ? nv_MagHead(course, variation) : course;
        const long rounded = std::labs(std::lround(shown));
        // Three digits with leading zeros: a true course of 7.4 prints as 007, the degree sign and
        // T.
        std::snprintf(courseText, sizeof courseText, "%03ld%c%c", rounded, kDegree, magnetic ? 'M' : 'T');
    }
    PanelSteps steps;
    steps.step([&] { return wm_SatellitePrintText(kLatitudeArea, latitudeText, "", 10, 2); });
    steps.step([&] { return wm_SatellitePrintText(kLongitudeArea, longitudeText, "", 10, 2); });
    steps.step([&] { return wm_SatellitePrintText(kSpeedArea, noFix ? "---.-" : speedText, "--:--:--", 10, 3); });
    // Other unit codes leave the label with its last text.
    if (speedUnit == kUnitKmh || speedUnit == kUnitMph) {
        steps.step([speedUnit] { return label(kSpeedUnitLabel, speedUnit == kUnitKmh ? kTextKmh : kTextMph); });
    }
    double height = altitude;
    if (speedUnit == kUnitYards || speedUnit == kUnitMph) {
        int16_t code = kUnitYards;
        char scratch[32];
        // The formatted text in scratch is not used; what is read after the call is height.
        fmt_Feet(height, code, code, scratch, sizeof scratch);
    }
    steps.step([&] {
        // A 2D fix shows its position but no altitude, since the field is marked bad for anything
        // except '3'.
        if (fix != '3') {
            return WN_UFBadValue(&SatellitePageWD, kAltitudeField, &scrfull);
        }
        WinValue value;
        value.integer = static_cast<int32_t>(height);
        return WN_UFUpdate(&SatellitePageWD, kAltitudeField, &value, &scrfull);
    });
    // Written again with each update, so a unit changed in the settings shows while the page stays
    // open.
    steps.step([] { return altitudeUnit(); });
    steps.step([&] { return wm_SatellitePrintText(kCourseArea, courseText, "---.-", 15, 2); });
    steps.step([&] { return status(fix, ggaQuality); });
    return steps.result;
}

// A satellite used in the fix is a filled red box with a white number; another one is a key shape
// with a navy number. A number of zero or less prints as two dashes.
uint32_t wm_SatelliteMarker(int32_t area, bool used, const WglRect& rect, int32_t prn)
{
    AreaSteps paint(&SatellitePageWD, area);
    paint.colour(10, used ? kRed : kNavy);
    WinTransparency transparency{1, kWhite};
    paint.step([&] { return WN_DASetTransparency(&SatellitePageWD, area, &transparency); });
    if (used) {
        paint.rectangle(rect.x, rect.y, rect.width, rect.height);
        paint.colour(10, kWhite);
    } else {
        paint.step([&] {
            return kbd_DrawKey(&SatellitePageWD, area, WglRect{rect.x, rect.y, rect.width - 1, rect.height - 1});
        });
        // Set again after kbd_DrawKey, so the number's colour does not depend on what the key
        // drawing leaves behind.
        paint.colour(10, kNavy);
    }
    char text[16];
    if (prn > 0) {
        std::snprintf(text, sizeof text, "%02d", prn);
    } else {
        std::snprintf(text, sizeof text, "--");
    }
    paint.print(0, rect.x + 2, rect.y, text);
    return paint.result;
}

// row serves directly as the text area index, which works because the signal areas come first in
// kAreas.
uint32_t wm_SatelliteSignal(int32_t row, int32_t signal, bool used, int32_t prn)
{
    PanelSteps steps;
    steps.step([row] { return WN_TAClearAll(&SatellitePageWD, row, &scrfull); });
    // With neither a signal nor a number the row stays blank after the clearing. A known satellite
    // without signal still prints 00.
    if (signal <= 0 && prn <= 0) {
        return steps.result;
    }
    steps.step([&] {
        WinColorInput colour{10, used ? kRed : kNavy};
        return WN_TASetColor(&SatellitePageWD, row, &colour, &scrfull);
    });
    steps.step([row] {
        WinTransparency transparency{1, kWhite};
        return WN_TASetTransparency(&SatellitePageWD, row, &transparency);
    });
    steps.step([&] {
        char text[16];
        std::snprintf(text, sizeof text, "%02d", signal);
        FontSpec selector = font(1);
        return WN_TAPrintString(&SatellitePageWD, row, &selector, 4, 0, text, &scrfull);
    });
    return steps.result;
}

// Redraws both draw areas from the table: rings and compass marks first, then each satellite's row
// and sky marker, and last the dotted lines. A row number indexes the marker heights, signal areas
// and bars alike, so GPS_USED_SATELLITES must not exceed twelve.
uint32_t wm_SatellitePageSatellites(const GPSSATELLITE* table)
{
    AreaSteps plot(&SatellitePageWD, kSkyPlot);
    plot.colour(9, kFace);
    plot.step([] { return WN_DAClearAll(&SatellitePageWD, kSkyPlot, &scrfull); });
    plot.step([] { return WN_DAClearAll(&SatellitePageWD, kMarkerColumn, &scrfull); });
    plot.colour(10, kBlack);
    WinTransparency transparency{1, kWhite};
    plot.step([&] { return WN_DASetTransparency(&SatellitePageWD, kSkyPlot, &transparency); });
    for (int32_t radius : {25, 50}) {
        plot.step([radius] {
            DaCircle circle{kRingX, kRingY, radius};
            return WN_DADrawCircle(&SatellitePageWD, kSkyPlot, &circle, &scrfull);
        });
    }
    struct Mark {
        DaLine line;
        int32_t x, y;
        const char* letter;
    };
    // The ticks lie just outside the outer ring: it ends at 82 + 50 = 132 in the north, and the N
    // tick starts at 134.
    for (const Mark& mark : {Mark{{120, 134, 0, 10}, 118, 144, "N"}, Mark{{120, 21, 0, 10}, 118, 11, "S"},
                             Mark{{172, 82, 10, 0}, 184, 77, "E"}, Mark{{59, 82, 10, 0}, 52, 77, "W"}}) {
        plot.step([&] {
            DaLine line = mark.line;
            return WN_DADrawLine(&SatellitePageWD, kSkyPlot, &line, &scrfull);
        });
        plot.print(0, mark.x, mark.y, mark.letter);
    }
    int32_t notInFix = 0;
    for (int32_t i = 0; i < kRows && !plot.failed(); ++i) {
        const int32_t prn = table->numbers[i], elevation = table->elevations[i], azimuth = table->azimuths[i];
        int32_t row = -1;
        bool used = false;
        if (prn > 0) {
            // A satellite in the fix takes the row of its slot in the used list, whatever its
            // place in the table.
            for (int32_t slot = 0; slot < GPS_USED_SATELLITES && row < 0; ++slot) {
                if (table->used[slot] == prn) {
                    row = slot;
                    used = true;
                }
            }
        }
        // The others fill the free slots in order: the n-th satellite outside the fix gets the
        // n-th slot holding 0. With used slots 5, 0, 9, 0, satellite 9 takes row 2 and the first
        // two others take rows 1 and 3. Table entries without a number count here too.
        if (!used) {
            ++notInFix;
            for (int32_t slot = 0, empty = 0; slot < GPS_USED_SATELLITES && row < 0; ++slot) {
                if (table->used[slot] == 0 && ++empty == notInFix) {
                    row = slot;
                }
            }
        }
        // More satellites outside the fix than free slots: the surplus is not drawn.
        if (row < 0) {
            continue;
        }
        plot.step([&] { return wm_SatelliteMarker(kMarkerColumn, used, WglRect{0, kSatelliteMarkerHeights[row], 15, 11}, prn); });
        // Elevation and azimuth both at zero count as no known position, so the satellite gets its
        // row but no sky marker.
        if (elevation > 0 || azimuth > 0) {
            // Elevation 90 maps to the centre and 0 to the outer ring of 50, less 8 to hold the
            // marker inside. At elevation 0 and azimuth 90, r is 42 and the corner is 154, 74; the
            // marker ends at 168, within the ring's edge at 170.
            const double r = 50.0 - elevation * (5.0 / 9.0) - 8.0;
            const double angle = azimuth * std::numbers::pi / 180.0;
            const auto x = static_cast<int32_t>(kPlotX + std::sin(angle) * r);
            const auto y = static_cast<int32_t>(kPlotY + std::cos(angle) * r);
            plot.step([&] { return wm_SatelliteMarker(kSkyPlot, used, WglRect{x, y, 15, 11}, prn); });
        }
        plot.step([&] { return wm_SatelliteSignal(row, table->snr[i], used, prn); });
        plot.step([&] { return WN_PBSetValue(&SatellitePageWD, row, table->snr[i], &scrfull); });
    }
    // The markers leave the sky plot's colour at white or navy, so black is set again for the
    // lines.
    plot.colour(10, kBlack);
    plot.step([] {
        uint8_t dotted[3] = {2, 1, 1};
        return WN_DASetLineType(&SatellitePageWD, kSkyPlot, dotted);
    });
    plot.step([] { return WN_DASetGMode(&SatellitePageWD, kSkyPlot, 0, &scrfull); });
    // The sky plot starts at x 44 and the bars at 45, so these lines cross the bars at 46 to 86.
    // They are drawn after the bar values so that they lie on top.
    for (int32_t x : {2, 12, 22, 32, 42}) {
        plot.step([x] {
            DaLine line{x, 0, 0, 166};
            return WN_DADrawLine(&SatellitePageWD, kSkyPlot, &line, &scrfull);
        });
    }
    // The line type is put back because the next call draws its rings and ticks without setting
    // one.
    plot.step([] {
        uint8_t solid[3] = {0, 1, 1};
        return WN_DASetLineType(&SatellitePageWD, kSkyPlot, solid);
    });
    return plot.result;
}
