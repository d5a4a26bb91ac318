// The static bitmaps of the toolkit's bitmap slots. The scroll arrows of
// Bitmap_08x08 (data/fe_scrollarrows.cpp), the chart-mode icons of
// Bitmap_32x48 (data/fe_chartmodeicons.cpp), the north-arrow and large
// waypoint entries of Bitmap_32x32 (data/fe_northarrow.cpp), the waypoint
// icons of Bitmap_24x19 (data/fe_waypointicons.cpp) and the ship icons of
// Bitmap_24x24CS (data/fe_shipicons_cs.cpp, with the marker symbols in
// entries 0-7 and the expanded ship icon Bitmap_24x24_16 of the ship
// cursor) and the marker symbols of Bitmap_16x16CS
// (data/fe_markersymbols16.cpp), the tide gauge of Bitmap_8x37 and the
// current arrows of Bitmap_24x24 (data/fe_tcspoticons.cpp), the station
// icons of Bitmap_18x18, Bitmap_30x30, Bitmap_26x17, Bitmap_52X34,
// Bitmap_50x50 and Bitmap_98x98 (data/fe_stationicons.cpp) and the runway's
// frames of Bitmap_229x223 (info/data/fe_runwaypictures.cpp) and the place-name
// keyboard's keys of Bitmap_26x38 and Bitmap_20x30 (info/data/fe_portspictures.cpp) are drawn, and so
// are the instrument pages' pictures of slots 37-40 (frontend/info); the
// other pictures are filled by the windows that show them (the tide windows
// draw the moon phases and the sun of Bitmap_32x32; their key pictures come
// with Bitmap_16x16, frontend/tides/data/tca_pictures.cpp). A slot's array
// holds every image its users draw; the toolkit is given the bytes of one.
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_tables.h"

#include "chart/chart_neighbours.h"

// The slots the chart's overlay icons are prepared in (chart/chart_neighbours.h).
uint8_t Bitmap_24x24R[FE_ICON24_IMAGES * FE_ICON24_BYTES];
uint8_t Bitmap_21x21[252];
uint8_t Bitmap_34x34[680];

namespace {

// The bytes of one image: bytes a row times rows.
constexpr size_t imageBytes(size_t rowBytes, size_t height) { return rowBytes * height; }
static_assert(sizeof Bitmap_08x08 == FE_SCROLL_ARROW_IMAGES * imageBytes(4, 8));
static_assert(sizeof Bitmap_32x48 == FE_CHART_MODE_IMAGES * imageBytes(16, 48));

uint8_t Bitmap_24x19R[228];
uint8_t Bitmap_230x30[3480];
uint8_t Bitmap_16x16_16[512];
uint8_t Bitmap_08x08_16[128];
uint8_t Bitmap_24x19_16[912];
uint8_t Bitmap_18x18_16[864];
uint8_t Bitmap_30x30_16[1920];
uint8_t Bitmap_26x17_16[1088];
uint8_t Bitmap_52X34_16[3808];
uint8_t Bitmap_98x98_16[20384];
uint8_t Bitmap_50x50_16[5600];
uint8_t Bitmap_10x10[200];
uint8_t BITMAP_32x16[256];
uint8_t Bitmap_20x16[640];

} // namespace

const FeBitmapSlot fe_BitmapSlots[FE_BITMAP_SLOTS] = {
    {Bitmap_08x08, 8, 8, FE_SCROLL_ARROW_BYTES, 4, 4},
    {Bitmap_15x11, 16, 11, 88, 8, 4},
    {Bitmap_16x16, 16, 16, FE_PICTURE16_BYTES, 8, 4},
    {Bitmap_16x16CS, 16, 16, 128, 8, 4},
    {Bitmap_24x19, 24, 19, 228, 12, 4},
    {Bitmap_24x19R, 24, 19, 228, 12, 4},
    {Bitmap_24x24, 24, 24, 288, 12, 4},
    {Bitmap_24x24R, 24, 24, 288, 12, 4},
    {Bitmap_24x24CS, 24, 24, 288, 12, 4},
    {Bitmap_32x32, 32, 32, 512, 16, 4},
    {Bitmap_32x48, 32, 48, FE_CHART_MODE_BYTES, 16, 4},
    {Bitmap_230x30, 230, 30, 3480, 116, 4},
    {Bitmap_21x21, 21, 21, 252, 12, 4},
    {Bitmap_34x34, 34, 34, 680, 20, 4},
    {Bitmap_229x223, 229, 223, FE_RUNWAY_FRAME_BYTES, 116, 4},
    {Bitmap_26x38, 26, 38, FE_CROSSROAD_BYTES, 16, 4},
    {Bitmap_18x18, 18, 18, 216, 12, 4},
    {Bitmap_26x17, 26, 17, 272, 16, 4},
    {Bitmap_30x30, 30, 30, 480, 16, 4},
    {Bitmap_50x50, 50, 50, 1400, 28, 4},
    {Bitmap_52X34, 52, 34, 952, 28, 4},
    {Bitmap_98x98, 98, 98, 5096, 52, 4},
    {Bitmap_8x37, 8, 37, 148, 4, 4},
    {Bitmap_24x24_16, 24, 24, 1152, 48, 16},
    {Bitmap_16x16_16, 16, 16, 512, 32, 16},
    {Bitmap_08x08_16, 8, 8, 128, 16, 16},
    {Bitmap_32x32_16, 32, 32, 2048, 64, 16},
    {Bitmap_24x19_16, 24, 19, 912, 48, 16},
    {Bitmap_72X96.data(), 72, 96, FE_LAYOUT_PICTURE_BYTES, 144, 16},
    {Bitmap_20x30, 20, 30, FE_TYPING_BYTES, 12, 4},
    {Bitmap_18x18_16, 18, 18, 864, 48, 16},
    {Bitmap_30x30_16, 30, 30, 1920, 64, 16},
    {Bitmap_26x17_16, 26, 17, 1088, 64, 16},
    {Bitmap_52X34_16, 52, 34, 3808, 112, 16},
    {Bitmap_98x98_16, 98, 98, 20384, 208, 16},
    {Bitmap_50x50_16, 50, 50, 5600, 112, 16},
    {nullptr, 0, 0, 0, 0, 4},
    {Bitmap_220x220.data(), 220, 220, FE_DIAL_BYTES, 440, 16},
    {Bitmap_40x40.data(), 40, 40, FE_FORECAST_BYTES, 80, 16},
    {Bitmap_180x120.data(), 180, 120, FE_CALIB_PICTURE_BYTES, 360, 16},
    {Bitmap_32x32LED.data(), 32, 32, FE_LED_BYTES, 64, 16},
    {Bitmap_10x10, 10, 10, 200, 20, 16},
    {BITMAP_32x16, 32, 16, 256, 16, 4},
    {Bitmap_20x16, 20, 16, 640, 40, 16},
};
