// Start-up of the road program: the device layer, the window toolkit, the
// windows, the fatal-signal handlers; and the map window frame shared with
// the map renderer and the views.
#pragma once

#include "ui/graphics.h"
#include "ui/win_types.h"

#include <csignal>
#include "ui/win_types.h"

#include <cstdint>

uint32_t init_nav_libs();
uint32_t init_window_libraries();
uint32_t install_fonts();
uint32_t install_bitmaps();
// Pattern type 0 of 256 patterns: the toolkit's built-in ones (the dashed
// line's among them), the others solid.
uint32_t install_patterns();
uint32_t create_windows();
void install_signal_handlers();
void fatal_signal_handler(int signal, siginfo_t* info, void* context);
// Opens the map window frame on the full screen with its chart area focused.
uint32_t open_map_window();

// The map window frame and its 512 x 512 map raster.
constexpr int32_t MAP_RASTER_SIZE = 512;
extern WD g_MapWindow;
extern GrContext g_MapRasterGC;
extern uint32_t g_MapRaster[MAP_RASTER_SIZE * MAP_RASTER_SIZE / 2];

// The built-in bitmaps: 20 slots (road_pictures.cpp).
constexpr int BITMAP_SLOTS = 20;
struct RVX_BITMAP {
    const uint8_t* data;   // null for an unused slot
    int32_t width;
    int32_t height;
    int32_t bytes;
    int32_t bytesPerRow;
    uint8_t depth;
};
const RVX_BITMAP& rvx_Bitmap(int slot);

// The code table of the toolkit: 74 length-prefixed texts.
constexpr int32_t RVX_CODE_TEXTS = 74;
extern const uint8_t RvxCodeTable[];
