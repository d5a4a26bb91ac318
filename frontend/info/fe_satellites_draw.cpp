// The drawing steps of the satellites page: the sky plot's circles and
// ticks, the signal grid, the value frames, the satellite icons and the
// signal-to-noise numbers, all in the page's drawing area 0.
#include "frontend/info/fe_navwin.h"

#include "frontend/core/fe_navplan.h"

#include "platform/ut.h"
#include "ui/graphics.h"
#include "ui/wgl_screen.h"
#include "ui/win_drawarea.h"
#include "ui/wn_api.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Paints the satellites page into one drawing area whose colour, line type, draw mode and
// transparency carry over from one call to the next. The steps therefore set the attributes they
// depend on, and switch transparency off and the line type back to solid when done. Small helpers
// wrap the toolkit calls, while others turn numbers into short texts and a satellite's elevation
// and azimuth into a place on the plot. Before any of this, the page has to be brought into a
// drawable state and drawn.
constexpr int32_t kCentreX = 160, kCentreY = 89;
// The radii follow the elevation: 55 is 0 degrees, 27 about 45 degrees (55 - 27.5), and the
// overhead point is a circle of radius 1. The scale of 0.6111111 per degree is 55 / 90, so
// changing the horizon means changing it too.
constexpr int32_t kHorizon = 55, kHalfway = 27, kZenith = 1;
constexpr int32_t kTick = 4;
constexpr uint16_t kBlack = 0x0000, kWhite = 0xFFFF, kNavy = 0x0010, kUsedRatio = 0xE041;
constexpr uint8_t kSolid = 0, kDotted = 1;
constexpr int32_t kNumberFont = 2;

// The plot's radius of an elevation and the icon's corner offset.
constexpr double kRadiusPerDegree = -0.6111111;
constexpr double kDegreesPerRadian = 57.29577951;
constexpr int32_t kIconCorner = 8;
constexpr int32_t kIconX = kCentreX - kIconCorner, kIconY = kCentreY - kIconCorner;

KtxStatus ink(WD* window, uint16_t colour)
{
    WinColorInput c{10, colour};
    return WN_DASetColor(window, FE_SAT_AREA, &c, &scrfull);
}

KtxStatus lineType(WD* window, uint8_t pattern)
{
    uint8_t type[3] = {pattern, 1, 1};
    return WN_DASetLineType(window, FE_SAT_AREA, type);
}

KtxStatus transparent(WD* window, int32_t on)
{
    WinTransparency t{on, kBlack};
    return WN_DASetTransparency(window, FE_SAT_AREA, &t);
}

KtxStatus line(WD* window, int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    DaLine l{x, y, dx, dy};
    return WN_DADrawLine(window, FE_SAT_AREA, &l, &scrfull);
}

KtxStatus print(WD* window, int32_t x, int32_t y, const char* text)
{
    FontSpec font{kNumberFont, 1, 1, {0, 0}, 0};
    return WN_DAPrintString(window, FE_SAT_AREA, &font, x, y, text, &scrfull);
}

// At most 11 characters are copied, which leaves room for the terminator in 12; a longer source is
// cut. The longest int32_t, "-2147483648", just fits.
void bounded(char text[12], const char* source)
{
    const size_t n = strnlen(source, 11);
    std::memcpy(text, source, n);
    text[n] = '\0';
}

} // namespace

bool fe_NavPageShown(const WD* window)
{
    const int32_t state = window->windowControl.state;
    return state == WST_SHOWN || state == WST_SHOWN_GC;
}

// A page that is still shown is hidden first, so it can be drawn afresh. The state is read again
// after that, since hiding may have changed it, and a window standing alone must take control
// before it is drawn.
KtxStatus fe_PrepareNavPage(WD* window)
{
    if (fe_NavPageShown(window)) {
        const KtxStatus hidden = WN_WinHide(window, &scrfull);
        if (ktx_IsFatal(hidden)) {
            return hidden;
        }
    }
    if (window->windowControl.state == WST_ALONE) {
        const KtxStatus owned = WN_WinGetGCControl(window);
        if (ktx_IsFatal(owned)) {
            return owned;
        }
    }
    return WN_WinDraw(window, &scrfull);
}

// 0 stands for no satellite and gives "--"; 5 gives "05" and 12 gives "12".
void fe_SUB_SatelliteNumberText(int32_t number, char text[12])
{
    char buffer[16];
    if (number == 0) {
        std::strcpy(buffer, "--");
    } else if (number > 0 && number <= 9) {
        std::snprintf(buffer, sizeof buffer, "0%d", static_cast<int>(number));
    } else {
        std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(number));
    }
    bounded(text, buffer);
}

// A negative ratio, which an empty row passes as -1, gives two blanks instead of a number.
void fe_SUB_SnrText(int32_t ratio, char text[12])
{
    char buffer[40] = {};
    if (ratio < 0) {
        std::strcpy(buffer, "  ");
    } else {
        ut_sprintf(buffer, "%02.0", ratio);
    }
    bounded(text, buffer);
}

// Azimuth is measured from the positive y axis, hence sine for x and cosine for y. The result is
// the icon's corner, so the centre (160, 89) is first moved to (152, 81), and the radius is drawn
// in by 8 to keep icons at the horizon inside the circle. Elevation 0 at azimuth 90 gives radius
// 47 and the corner (199, 81).
void fe_SUB_SkyPosition(int32_t elevation, int32_t azimuth, int32_t* x, int32_t* y)
{
    const double r = elevation * kRadiusPerDegree + kHorizon - kIconCorner;
    const double a = azimuth / kDegreesPerRadian;
    *x = kIconX + static_cast<int32_t>(std::trunc(r * std::sin(a)));
    *y = kIconY + static_cast<int32_t>(std::trunc(r * std::cos(a)));
}

KtxStatus fe_SUB_DrawSatellitesCircles(WD* window)
{
    auto circle = [window](int32_t radius) {
        DaCircle c{kCentreX, kCentreY, radius};
        return WN_DADrawCircle(window, FE_SAT_AREA, &c, &scrfull);
    };
    // Colour and line type are set again because the icons leave white or navy behind and the
    // signal grid uses dots.
    return fe_Chain([window] { return WN_DASetGMode(window, FE_SAT_AREA, GR_MODE_REPLACE, &scrfull); },
                    [window] { return ink(window, kBlack); }, [window] { return lineType(window, kSolid); },
                    [&] { return circle(kHorizon); }, [&] { return circle(kHalfway); },
                    [&] { return circle(kZenith); });
}

// The four ticks lie just outside the horizon circle, which spans x 105 to 215 and y 34 to 144:
// the left one runs from 100 to 104, the right one from 217 to 221.
KtxStatus fe_SUB_DrawCardinalTicks(WD* window)
{
    return fe_Chain([window] { return WN_DASetGMode(window, FE_SAT_AREA, GR_MODE_REPLACE, &scrfull); },
                    [window] { return ink(window, kBlack); }, [window] { return lineType(window, kSolid); },
                    [window] { return line(window, 100, kCentreY, kTick, 0); },
                    [window] { return line(window, 217, kCentreY, kTick, 0); },
                    [window] { return line(window, kCentreX, 29, 0, kTick); },
                    [window] { return line(window, kCentreX, 146, 0, kTick); });
}

KtxStatus fe_SUB_DrawSatSnrLines(WD* window)
{
    KtxStatus result = fe_Chain([window] { return WN_DASetGMode(window, FE_SAT_AREA, GR_MODE_REPLACE, &scrfull); },
                                [window] { return ink(window, kBlack); },
                                [window] { return lineType(window, kDotted); });
    // Five dotted verticals at x 40, 50, 60, 70 and 80; a fatal status ends the loop early.
    for (int32_t x = 40; x <= 80 && !ktx_IsFatal(result); x += 10) {
        result = line(window, x, 1, 0, 167);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    return lineType(window, kSolid);
}

KtxStatus fe_SUB_DrawSnrValueContainer(WD* window, int32_t x, int32_t y)
{
    DaBitmap frame{FE_SNR_FRAME_TABLE, FE_SNR_FRAME_IMAGE, 1, 1};
    return fe_Chain([window] { return WN_DASetGMode(window, FE_SAT_AREA, GR_MODE_REPLACE, &scrfull); },
                    [window] { return transparent(window, 1); },
                    [&] { return WN_DADrawBitmap(window, FE_SAT_AREA, x, y, &frame, &scrfull); },
                    [window] { return transparent(window, 0); });
}

// The number is printed over the bitmap, so the bitmap has to come first, and transparency stays
// on for both so that the text does not blot out the icon.
KtxStatus fe_SUB_DrawSatellitesIcon(WD* window, int32_t x, int32_t y, int32_t number, int32_t used)
{
    DaBitmap icon{FE_SAT_ICON_TABLE, used ? FE_SAT_ICON_USED : FE_SAT_ICON_UNUSED, 1, 1};
    char text[12];
    fe_SUB_SatelliteNumberText(number, text);
    return fe_Chain([window] { return WN_DASetGMode(window, FE_SAT_AREA, GR_MODE_REPLACE, &scrfull); },
                    [window] { return transparent(window, 1); },
                    [&] { return WN_DADrawBitmap(window, FE_SAT_AREA, x, y, &icon, &scrfull); },
                    [&] { return ink(window, used ? kWhite : kNavy); },
                    [&] { return print(window, x + 2, y, text); }, [window] { return transparent(window, 0); });
}

// The draw mode is not set here: within a row this follows the value frame, which has already
// chosen replace mode.
KtxStatus fe_SUB_PrintSnrValue(WD* window, int32_t x, int32_t y, int32_t ratio, int32_t used)
{
    char text[12];
    fe_SUB_SnrText(ratio, text);
    return fe_Chain([&] { return ink(window, used ? kUsedRatio : kNavy); },
                    [window] { return transparent(window, 1); }, [&] { return print(window, x, y, text); },
                    [window] { return transparent(window, 0); });
}
