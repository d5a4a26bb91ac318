// The live tide or current window beside a spotted station: the tide's
// level on a gauge and its height, or the current's arrow turned to the
// chart and its speed.
#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_tables.h"

#include "platform/nv.h"
#include "ui/cl_lang.h"
#include "ui/wn_api.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Redraws the small window for the station selected in the tide or current list.
// fe_DrawSpotTCIcons checks the selection, clears and prepares the window, then passes the raw
// station record to drawTide or drawCurrent. Each of these picks an image, recolours it into a
// scratch image, draws that and prints the texts. The level and sector functions at the end also
// choose the chart's live icons, so a change there shows in both places.
constexpr int32_t kArea = 0;
constexpr int32_t kTitleTide = 284, kTitleCurrent = 285;
constexpr int32_t kGaugeSlot = 22, kScratch24Slot = 7;
constexpr int32_t kFirstOutlineArrow = 15, kFirstSolidArrow = 31;
constexpr uint8_t kStationKind2 = 2;
constexpr int32_t kInkIndex = 15;
constexpr int32_t kTitleFontWidth = 6;
constexpr KtxStatus kBadUnit = 0x04000012u;

// The first byte is the length and the text follows it; a null pointer gives an empty string.
std::string counted(const uint8_t* text) { return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : ""; }

// The record is an array of 32-bit words, so a double at a byte offset is copied out rather than
// read through a cast pointer, which would break aliasing and perhaps alignment.
double stationDouble(const int32_t* station, size_t offset)
{
    double value = 0.0;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(station) + offset, sizeof value);
    return value;
}

uint8_t stationKind(const int32_t* station) { return reinterpret_cast<const uint8_t*>(station)[4]; }

KtxStatus print(int32_t font, int32_t x, int32_t y, const std::string& text)
{
    FontSpec style{font, 1, 1, {0, 0}, 0};
    return WN_DAPrintString(&DynamicTCSpotWD, kArea, &style, x, y, text.c_str(), &scrfull);
}

// Title, unit and value of the window.
KtxStatus printTexts(int32_t title, int32_t unitCode, double value)
{
    char number[16];
    // The font follows the printed length, not the value: 9.4 gives "9.4" in font 3, while 9.96
    // rounds to "10.0", four characters, and takes font 2.
    if (value < 10.0) {
        std::snprintf(number, sizeof number, "%.1f", value);
    } else {
        std::snprintf(number, sizeof number, "%.0f", value);
    }
    const std::string heading = counted(cl_GetLangString(title));
    // Centres the title in the 50-pixel width: 5 characters give (50 - 30) / 2 = 10. Nine would
    // give -2, so x is held at 1.
    const int32_t x = std::max<int32_t>(1, (50 - static_cast<int32_t>(heading.size()) * kTitleFontWidth) / 2);
    const int32_t valueFont = std::strlen(number) < 4 ? 3 : 2;
    return fe_Chain([&] { return print(2, 27, 10, counted(cl_GetLangString(unitCode))); },
                    [&] { return print(valueFont, 27, 18, number); }, [&] { return print(2, x, 40, heading); });
}

// The bitmap must name the same image that scratch points to, since the draw step shows what the
// recolouring has just written there.
KtxStatus picture(const uint8_t* source, int32_t bytes, int32_t colour, uint8_t* scratch, DaBitmap bitmap, int32_t x,
                  int32_t y)
{
    return fe_Chain([&] { return COL_ChangeBitmapColor(source, scratch, bytes, colour, kInkIndex); },
                    [&] { return WN_DADrawBitmap(&DynamicTCSpotWD, kArea, x, y, &bitmap, &scrfull); });
}

KtxStatus drawTide(const FrontEndDBase* db, const int32_t* station)
{
    const double now = stationDouble(station, 8), high = stationDouble(station, 16), low = stationDouble(station, 24);
    // The level comes from the unconverted heights; the unit setting changes only the printed
    // number. Kind 2 uses gauge images 0 to 3, other kinds 1 to 4.
    int32_t level = fe_SUB_TideLevel(now, high, low);
    const bool kind2 = stationKind(station) == kStationKind2;
    if (!kind2) {
        level += 1;
    }
    double shown = now;
    int32_t unit = 49;
    switch (pc_GetInt(db->settings, PC_DEPTH_UNIT)) {
    case 1: break;
    case 2: shown = nv_FeetMeters(now, 0), unit = 50; break;
    case 3: shown = nv_FathomsMeters(now, 0), unit = 51; break;
    default: return kBadUnit;
    }
    // The scratch image lies in the gauge table itself, at the index the bitmap below names.
    uint8_t* scratch = Bitmap_8x37 + FE_GAUGE_SCRATCH * FE_GAUGE_BYTES;
    return fe_Chain([&] {
        return picture(Bitmap_8x37 + level * FE_GAUGE_BYTES, FE_GAUGE_BYTES, kind2 ? 5 : 6, scratch,
                       DaBitmap{kGaugeSlot, FE_GAUGE_SCRATCH, 1, 1}, 10, 2);
    }, [&] { return printTexts(kTitleTide, unit, std::fabs(shown)); });
}

KtxStatus drawCurrent(const FrontEndDBase* db, const int32_t* station)
{
    const double direction = stationDouble(station, 8), speed = stationDouble(station, 16);
    const bool kind2 = stationKind(station) == kStationKind2;
    const int32_t sector = fe_SUB_CurrentSector(direction, RotInfo.on ? RotInfo.angle : 0.0);
    double shown = speed;
    int32_t unit = 64;
    switch (pc_GetInt(db->settings, PC_SPEED_UNIT)) {
    case 1: break;
    case 2: shown = nv_NMilesTMiles(speed, 0), unit = 67; break;
    case 3: shown = nv_NMilesKilometers(speed, 0), unit = 66; break;
    default: return kBadUnit;
    }
    // Sector 3 gives image 34 for kind 2 and 18 otherwise; the two runs of 16 images adjoin
    // without overlapping.
    const int32_t icon = sector + (kind2 ? kFirstSolidArrow : kFirstOutlineArrow);
    return fe_Chain([&] {
        return picture(Bitmap_24x24 + icon * FE_ARROW_BYTES, FE_ARROW_BYTES, kind2 ? 6 : 7,
                       fe_BitmapSlots[kScratch24Slot].data, DaBitmap{kScratch24Slot, 0, 1, 1}, 1, 12);
    }, [&] { return printTexts(kTitleCurrent, unit, speed < 0 ? -shown : shown); });
}

} // namespace

int32_t fe_SUB_TideLevel(double now, double high, double low)
{
    // A flat station, or a height beyond the two waters, stays on the gauge.
    if (!(high > low)) {
        // The negated test also catches a NaN in either water and keeps a zero span out of the
        // division.
        return 0;
    }
    // With low 1, high 5 and now 3.5, 2.5 / 1.0 rounds down to level 2. At high water the quotient
    // is 4, which is held at 3.
    const double level = std::floor((now - low) / ((high - low) * 0.25));
    return level < 0.0 ? 0 : (level > 3.0 ? 3 : static_cast<int32_t>(level));
}

int32_t fe_SUB_CurrentSector(double direction, double angle)
{
    double relative = angle <= 180.0 ? direction - angle : direction + 360.0 - angle;
    // fmod keeps the sign of its operand, hence the correction after it. Adding half a sector
    // centres sector 0 on zero: 20 degrees gives 31.25 / 22.5, sector 1, and 355 gives 16, which
    // the remainder wraps to 0.
    relative = std::fmod(relative, 360.0);
    if (relative < 0.0) {
        relative += 360.0;
    }
    return static_cast<int32_t>((relative + 11.25) / 22.5) % 16;
}

KtxStatus fe_DrawSpotTCIcons(FrontEndDBase* db, int32_t kind)
{
    const bool tide = kind == FE_SPOT_TIDE;
    const int32_t index = static_cast<int32_t>(db->selectedItem);
    const int32_t count = tide ? feTideInfoList.count : feCurrInfoList.count;
    // The index is checked against the list's count and the array's size, as the count alone may
    // exceed the array. A rejected selection leaves the window as it was.
    if ((kind != FE_SPOT_TIDE && kind != FE_SPOT_CURRENT) || index < 0 || index >= count || index >= FE_TC_STATIONS) {
        return KTX_SUCCESS;
    }
    WinTransparency transparency{1, 0x8410};
    WinColorInput ink{10, 0x0000};
    KtxStatus result = fe_Chain([] { return WN_DAClearAll(&DynamicTCSpotWD, kArea, &scrfull); },
                                [&] { return WN_DASetTransparency(&DynamicTCSpotWD, kArea, &transparency); },
                                [&] { return WN_DASetColor(&DynamicTCSpotWD, kArea, &ink, &scrfull); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    return tide ? drawTide(db, feTideInfoList.stations[index]) : drawCurrent(db, feCurrInfoList.stations[index]);
}
