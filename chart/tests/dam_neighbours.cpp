/*
 * Answers the calls the chart overlay makes from plain data a test sets beforehand: ports come
 * from drawNeighbours.ports, settings and forced failures from overlayNeighbours, stations from
 * the two info lists. The view conversions go through the real ch2 functions on the family-0 map,
 * so their pixels follow whatever map the test has opened. Calls whose order or arguments matter
 * to a test leave a text line through log. All of this state is global and nothing here resets it,
 * so a value set by one test stays until something overwrites it.
 */
#include "chart/tests/dam_neighbours.h"
#include "chart/tests/cdt_neighbours.h"

#include "chart/cha.h"
#include "chart/ch2_view.h"
#include "chart/drch.h"
#include "ui/win_types.h"

#include <algorithm>
#include <cmath>
#include <cstring>

OverlayNeighbours overlayNeighbours;

FeTideInfoList feTideInfoList;
FeCurrInfoList feCurrInfoList;
int32_t TC_FixStat;

uint8_t Bitmap_24x24R[FE_ICON24_IMAGES * FE_ICON24_BYTES];
uint8_t Bitmap_21x21[252];
uint8_t Bitmap_34x34[680];

namespace {

constexpr KtxStatus kNoTable = 0x10010001u;

const FakePort* portOf(int32_t code)
{
    for (const FakePort& port : drawNeighbours.ports) {
        if (port.code == code) {
            return &port;
        }
    }
    return nullptr;
}

// Both parts must be set: with the defaults, code -1 and KTX_SUCCESS, no port fails.
bool failing(int32_t code)
{
    return code == overlayNeighbours.failingPort && overlayNeighbours.readFailure != KTX_SUCCESS;
}

// Absolute pixels of a point on the family-0 map; false outside it.
bool pixelOf(int32_t x, int32_t y, MapContext** map, ChPixel* pixel)
{
    fe_GetMapContext(map, 0);
    const NvMeterPos metres{x, y};
    return ch2_MeterToPixel(*map, &metres, pixel) == KTX_SUCCESS;
}

// Each list entry begins with its port code, and the entry's raw bytes replace the whole station.
// Without a match the station keeps what the caller put in; the loop does not stop at a match, so
// the last of several entries with the same code wins.
template <typename Station, typename List>
void copyStation(const List& list, Station* station)
{
    for (int32_t i = 0; i < list.count; ++i) {
        if (list.stations[i][0] == station->portCode) {
            std::memcpy(station, list.stations[i], sizeof *station);
        }
    }
}

void log(const std::string& call) { RecordNeighbourCall(call); }

} // namespace

KtxStatus bp_SmartGetClosestPortCodes(const BPContext* ctx, int32_t x, int32_t y, int32_t* list, int32_t count)
{
    // Zeroed before the slot is checked, so a failed query still leaves a valid empty list.
    list[0] = 0;
    log("ports " + std::to_string(ctx->filter));
    // Sampled during the call, because a test can otherwise not see what the flag was while the
    // query ran.
    cdtNeighbours.portFlags.push_back(bPortsFlag);
    if (ctx->slot < 0) {
        return kNoTable;
    }
    std::vector<const FakePort*> ports;
    for (const FakePort& port : drawNeighbours.ports) {
        ports.push_back(&port);
    }
    // The coordinates become double before the subtraction, so points far apart cannot overflow 32
    // bits.
    auto distance = [&](const FakePort* p) {
        return std::hypot(double(p->position.x) - x, double(p->position.y) - y);
    };
    // Stable, so ports at equal distance keep their order in drawNeighbours.ports and the result
    // is repeatable.
    std::stable_sort(ports.begin(), ports.end(),
                     [&](const FakePort* a, const FakePort* b) { return distance(a) < distance(b); });
    // The list holds its count first, so the caller needs count + 1 elements. Three ports asked
    // for with count 2 give {2, nearest, second nearest}.
    const int32_t n = std::min<int32_t>(count, int32_t(ports.size()));
    for (int32_t i = 0; i < n; ++i) {
        list[1 + i] = ports[size_t(i)]->code;
    }
    list[0] = n;
    return KTX_SUCCESS;
}

KtxStatus bp_GetPortCoord(const BPContext*, int32_t code, NvMeterPos* position)
{
    const FakePort* port = portOf(code);
    *position = port ? port->position : NvMeterPos{};
    // The position is written even when the read fails; an unknown code gives a zero position and
    // success.
    return failing(code) ? overlayNeighbours.readFailure : KTX_SUCCESS;
}

KtxStatus bp_GetPortName(const BPContext*, int32_t code, char* buf, int32_t len)
{
    const FakePort* port = portOf(code);
    std::snprintf(buf, size_t(len), "%s", port ? port->name.c_str() : "");
    return failing(code) ? overlayNeighbours.readFailure : KTX_SUCCESS;
}

KtxStatus fe_IsInsideCurrentView(const NvMeterPos* point, int32_t* inside)
{
    MapContext* map = nullptr;
    ChPixel pixel{};
    *inside = 0;
    if (overlayNeighbours.viewFailure != KTX_SUCCESS) {
        return overlayNeighbours.viewFailure;
    }
    // A point the map cannot convert counts as outside, not as an error.
    return pixelOf(point->x, point->y, &map, &pixel) ? ch2_IsPointInsideView(map, &pixel, 0, inside) : KTX_SUCCESS;
}

// The view pixels of the family-0 map; the chart area is the view, upright.
KtxStatus fe_MercMeterToViewPixel(int32_t x, int32_t y, WinPosition* point)
{
    MapContext* map = nullptr;
    ChPixel pixel{}, view{};
    pixelOf(x, y, &map, &pixel);
    ch2_RelativePixels(map, &pixel, &view);
    *point = WinPosition{view.x, view.y};
    return KTX_SUCCESS;
}

KtxStatus fe_ManagePointOnChartArea(const WinPosition* source, int32_t, WinPosition* destination)
{
    *destination = *source;
    return KTX_SUCCESS;
}

KtxStatus fe_ExtractIntDecVals(double value, int32_t decimals, uint32_t* integer, uint32_t* decimal, int32_t round)
{
    const double scale = std::pow(10.0, decimals);
    // Rounding comes before the split so that a carry reaches the integer part: 9.96 with one
    // decimal gives 99.6 + 0.5, cut to 100, hence 10 and 0. Values that are not positive after it
    // give 0 and 0.
    const double scaled = value * scale + (round ? 0.5 : 0.0);
    const uint32_t whole = scaled <= 0.0 ? 0u : static_cast<uint32_t>(scaled);
    *integer = whole / static_cast<uint32_t>(scale);
    *decimal = whole % static_cast<uint32_t>(scale);
    return KTX_SUCCESS;
}

int32_t fe_GetSpeedUnitsFromConstDB() { return overlayNeighbours.speedUnit; }

int32_t fe_GetColorIndex(uint32_t) { return overlayNeighbours.colourIndex; }

uint32_t fe_PCONST_GetPortServIconColor(const uint8_t*) { return overlayNeighbours.portServiceColour; }

KtxStatus COL_ExpandBitmap(const uint8_t* source, uint8_t* destination, int32_t foreground, int32_t background,
                           int32_t rows, int32_t bytesPerRow)
{
    log("expand " + std::to_string(foreground));
    // The pixel bits start 8 bytes into the source.
    const uint8_t* bits = source + 8;
    for (int32_t i = 0; i < rows * bytesPerRow; ++i) {
        // One source byte becomes four destination bytes of two 4-bit pixels each, highest bit
        // leftmost. With foreground 4 and background 0, the bits 10110000 become 0x40 0x44 0x00
        // 0x00. Both colours must fit in 4 bits, or the right pixel spills into the left one.
        for (int pair = 0; pair < 4; ++pair) {
            const int high = 7 - 2 * pair;
            const int left = (bits[i] >> high) & 1 ? foreground : background;
            const int right = (bits[i] >> (high - 1)) & 1 ? foreground : background;
            destination[4 * i + pair] = static_cast<uint8_t>(left << 4 | right);
        }
    }
    return KTX_SUCCESS;
}

KtxStatus COL_ChangeBitmapColor(const uint8_t* source, uint8_t* destination, int32_t count, int32_t newIndex,
                                int32_t oldIndex)
{
    log("recolour " + std::to_string(newIndex) + " " + std::to_string(oldIndex));
    // Applied to each half byte on its own: old 4 and new 7 turn 0x4A into 0x7A.
    auto change = [&](int n) { return n == oldIndex ? newIndex : n; };
    for (int32_t i = 0; i < count; ++i) {
        destination[i] = static_cast<uint8_t>(change(source[i] >> 4) << 4 | change(source[i] & 0x0F));
    }
    return KTX_SUCCESS;
}

KtxStatus fe_GetDynamicTideInfo(FrontEndDBase*, TcTideStation* station, DaBitmap* icon)
{
    log("tide " + std::to_string(station->portCode));
    copyStation(feTideInfoList, station);
    *icon = overlayNeighbours.tideIcon;
    return KTX_SUCCESS;
}

KtxStatus fe_GetDynamicCurrentInfo(FrontEndDBase*, TcCurrentStation* station, DaBitmap* icon)
{
    log("current " + std::to_string(station->portCode));
    copyStation(feCurrInfoList, station);
    *icon = overlayNeighbours.currentIcon;
    return KTX_SUCCESS;
}

KtxStatus fe_GNBlinkingIconStart(FrontEndDBase*)
{
    log("blink");
    return KTX_SUCCESS;
}
