// The front end's tables in the window toolkit: languages, the code table,
// fonts, the fill pattern and the bitmap slots; the setup list texts.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <array>
#include <cstdint>

constexpr int32_t FE_LANGUAGE_TEXTS = 762;  // each language table
constexpr int32_t FE_CODE_TEXTS = 71;
constexpr int32_t FE_LANGUAGE_GREEK = 10;
constexpr int FE_FONT_SLOTS = 12;
constexpr int FE_BITMAP_SLOTS = 44;

extern const uint8_t CodeTable[];

// One bitmap slot: its data, size and bits per pixel.
struct FeBitmapSlot {
    uint8_t* data;
    int32_t width;
    int32_t height;
    int32_t bytes;
    int32_t bytesPerRow;
    int32_t bitsPerPixel;
};
extern const FeBitmapSlot fe_BitmapSlots[FE_BITMAP_SLOTS];

// Slot 0, drawn (data/fe_scrollarrows.cpp): the object boxes' scroll arrows,
// images 0 up, 1 down, 2 left, 3 right.
constexpr int32_t FE_SCROLL_ARROW_IMAGES = 4;
constexpr int32_t FE_SCROLL_ARROW_BYTES = 32;
extern uint8_t Bitmap_08x08[FE_SCROLL_ARROW_IMAGES * FE_SCROLL_ARROW_BYTES];
// Slot 10, drawn (data/fe_chartmodeicons.cpp): the chart-mode icons, image
// n - 1 for chart mode n.
constexpr int32_t FE_CHART_MODE_IMAGES = 2;
constexpr int32_t FE_CHART_MODE_BYTES = 768;
extern uint8_t Bitmap_32x48[FE_CHART_MODE_IMAGES * FE_CHART_MODE_BYTES];
// Slot 2, 16 x 16: image 0 the markers' scratch image, 9, 10 and 20 the key
// pictures of the tide windows' legends (frontend/tides/data/tca_pictures.cpp).
constexpr int32_t FE_PICTURES16_IMAGES = 21;
constexpr int32_t FE_PICTURE16_BYTES = 128;
extern uint8_t Bitmap_16x16[FE_PICTURES16_IMAGES * FE_PICTURE16_BYTES];
// Slot 28 (frontend/info/fe_layoutpictures.cpp): the window-layout
// pictures, six 72 x 96 images at 16 bits.
constexpr int32_t FE_LAYOUT_PICTURES = 6;
constexpr int32_t FE_LAYOUT_PICTURE_BYTES = 72 * 96 * 2;
extern std::array<uint8_t, FE_LAYOUT_PICTURES * FE_LAYOUT_PICTURE_BYTES> Bitmap_72X96;
// Slots 37-40 (frontend/info/wm_instrumentpictures.cpp), 16 bits: the
// compass dial, the forecast pictures (images 0-5), the compass calibration
// picture and the LED (images 0 off, 1 on).
constexpr int32_t FE_DIAL_BYTES = 220 * 220 * 2;
constexpr int32_t FE_FORECAST_IMAGES = 6;
constexpr int32_t FE_FORECAST_BYTES = 40 * 40 * 2;
constexpr int32_t FE_CALIB_PICTURE_BYTES = 180 * 120 * 2;
constexpr int32_t FE_LED_IMAGES = 2;
constexpr int32_t FE_LED_BYTES = 32 * 32 * 2;
extern std::array<uint8_t, FE_DIAL_BYTES> Bitmap_220x220;
extern std::array<uint8_t, FE_FORECAST_IMAGES * FE_FORECAST_BYTES> Bitmap_40x40;
extern std::array<uint8_t, FE_CALIB_PICTURE_BYTES> Bitmap_180x120;
extern std::array<uint8_t, FE_LED_IMAGES * FE_LED_BYTES> Bitmap_32x32LED;
// The 16 x 16 marker symbols: image s + 1 is symbol s (data/fe_markersymbols16.cpp).
constexpr int32_t FE_MARKER16_BYTES = 128;
extern uint8_t Bitmap_16x16CS[9 * FE_MARKER16_BYTES];
// The live tide and current window's pictures (data/fe_tcspoticons.cpp):
// the gauge's levels 0-4 and a scratch image, the current arrows 15-46.
constexpr int32_t FE_GAUGE_BYTES = 148;
constexpr int32_t FE_GAUGE_SCRATCH = 5;
constexpr int32_t FE_ARROW_BYTES = 288;
extern uint8_t Bitmap_8x37[6 * FE_GAUGE_BYTES];
extern uint8_t Bitmap_24x24[47 * FE_ARROW_BYTES];
// The station icons (data/fe_stationicons.cpp): the plain tide (image 0)
// and current (1) icons with a scratch image, the live tide levels (image
// level + (kind - 2) * 4) and current arrows (image (kind - 2) * 16 +
// sector).
constexpr int32_t FE_STATION18_BYTES = 216;
constexpr int32_t FE_STATION30_BYTES = 480;
constexpr int32_t FE_STATION_SCRATCH = 2;
constexpr int32_t FE_LEVEL26_BYTES = 272;
constexpr int32_t FE_LEVEL52_BYTES = 952;
constexpr int32_t FE_ARROW50_BYTES = 1400;
constexpr int32_t FE_ARROW98_BYTES = 5096;
extern uint8_t Bitmap_18x18[3 * FE_STATION18_BYTES];
extern uint8_t Bitmap_30x30[3 * FE_STATION30_BYTES];
extern uint8_t Bitmap_26x17[8 * FE_LEVEL26_BYTES];
extern uint8_t Bitmap_52X34[8 * FE_LEVEL52_BYTES];
extern uint8_t Bitmap_50x50[32 * FE_ARROW50_BYTES];
extern uint8_t Bitmap_98x98[32 * FE_ARROW98_BYTES];
// The satellite icons of the satellites page: not used, used in the fix.
extern uint8_t Bitmap_15x11[2 * 88];
// Slot 14, the runway view's frames (frontend/info/data/fe_runwaypictures.cpp):
// images 0-5 drawn in turn, image 6 the copy recoloured for the night
// display.
constexpr int32_t FE_RUNWAY_SLOT = 14;
constexpr int32_t FE_RUNWAY_FRAMES = 6;
constexpr int32_t FE_RUNWAY_FRAME_BYTES = 25868;
extern uint8_t Bitmap_229x223[(FE_RUNWAY_FRAMES + 1) * FE_RUNWAY_FRAME_BYTES];

// Slots 15 and 29, the place-name keyboard's key pictures
// (frontend/info/data/fe_portspictures.cpp): at the crossroad images 0 as
// it opens, 1 the keyboard in focus, 2 the list in focus; while typing
// images 0 and 2 the keyboard in focus, 1 and 3 the list.
constexpr int32_t FE_CROSSROAD_IMAGES = 3, FE_TYPING_IMAGES = 4;
constexpr int32_t FE_CROSSROAD_BYTES = 608, FE_TYPING_BYTES = 360;
extern uint8_t Bitmap_26x38[FE_CROSSROAD_IMAGES * FE_CROSSROAD_BYTES];
extern uint8_t Bitmap_20x30[FE_TYPING_IMAGES * FE_TYPING_BYTES];

KtxStatus fe_CreateAllTables(int32_t language);
KtxStatus fe_InstallAllFonts(int32_t language);
KtxStatus fd_SetupConfiguration(FrontEndDBase* db);

// Setup list texts of the display setup.
extern int32_t ModeArray[3];
extern int32_t DepthArray1[5];
extern int32_t DepthArray2[5];
extern int32_t DepthArray3[5];
extern int32_t SafetyArray1[5];
extern int32_t SafetyArray2[5];
extern int32_t SafetyArray3[5];
