// The road program's built-in tables: its fonts, its bitmaps (the pictures
// of road_pictures.cpp) and its pattern table.
#include "road/core/app/road_startup.h"

#include "ui/fonts.h"
#include "ui/wfr_init.h"
#include "ui/win_system.h"
#include "ui/wn_api.h"

#include <array>
#include <cstring>

namespace {

constexpr uint32_t kSuccess = 0x80000000u;

bool fatal(uint32_t result) { return (result & 0xF0000000u) == 0; }

// ---- Fonts ----

GrFont fontRecords[8];

// ---- Bitmaps ----

// The order of the depth settings and of the registrations; slot 18 last
// (the calibration picture).
constexpr int kDepthOrder[] = {1, 3, 0, 9, 11, 8, 19, 2, 4, 5, 6, 7, 10, 12, 13, 17, 14, 15, 16, 18};
constexpr int kAddOrder[] = {10, 12, 0, 1, 9, 8, 11, 19, 2, 3, 4, 5, 6, 7, 17, 13, 14, 15, 16, 18};

constexpr uint32_t kBitmapColors[16] = {0x0000, 0x8000, 0x0400, 0x8400, 0x0010, 0x0810, 0x0410, 0xBDD7,
                                        0x8410, 0xF800, 0x07E0, 0xFFE0, 0x001F, 0xF81F, 0x07FF, 0xFFFF};

// ---- Patterns ----

// Pattern type 0: the toolkit's built-in patterns, then solid ones, so that
// every index a presentation names reads inside the table.
constexpr int kPatterns = 256;

std::array<uint8_t, kPatterns * WTK_PATTERN_BYTES> makePatterns()
{
    std::array<uint8_t, kPatterns * WTK_PATTERN_BYTES> table{};
    table.fill(0xFF);
    std::memcpy(table.data(), pattern8x8.data(), pattern8x8.size());
    return table;
}

} // namespace

uint32_t install_fonts()
{
    fnt_INIT_Quillarex06x11(&fontRecords[0]);
    fnt_INIT_Quillarex07x13(&fontRecords[1]);
    fnt_INIT_Quillarex09x15(&fontRecords[2]);
    fnt_INIT_Quillarex11x18(&fontRecords[3]);
    fnt_INIT_Quillarex19x25(&fontRecords[4]);
    uint32_t result = kSuccess;
    for (int32_t slot = 0; slot < 8; ++slot) {
        WinAddFont font{slot, &fontRecords[slot]};
        result = WN_AddFont(&font);
        if (fatal(result)) {
            return result;
        }
    }
    return result;
}

uint32_t install_bitmaps()
{
    uint32_t result = gf_SetBmpCorresponceTable(kBitmapColors, 16);
    for (int slot : kDepthOrder) {
        if (fatal(result)) {
            return result;
        }
        result = gr_SetBmpColorDepth(slot, rvx_Bitmap(slot).depth);
    }
    for (int slot : kAddOrder) {
        if (fatal(result)) {
            return result;
        }
        const RVX_BITMAP& b = rvx_Bitmap(slot);
        WinAddBitmap table{slot, b.data, b.width, b.height, b.bytes, b.bytesPerRow};
        result = WN_AddBitMapTable(&table);
    }
    return result;
}

uint32_t install_patterns()
{
    static const std::array<uint8_t, kPatterns * WTK_PATTERN_BYTES> table = makePatterns();
    WinAddPattern pattern{0, table.data(), 8, 8, WTK_PATTERN_BYTES};
    return WN_AddPatternTable(&pattern);
}
