// The road program's signs: its object query fills the table with the
// signs of the grid's square, whatever the presentation, in cells of 512
// signs and 512 billboards of 4096 bytes; icons and texts are drawn by the
// road program's own routines; the texts go to its log entry.
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/view3d_edition.h"
#include "terrain/view3d/view3d_road_neighbours.h"

#include <algorithm>
#include <cstdarg>

extern const int32_t NAV_SIGNS_PER_CELL = 512;
extern const int32_t NAV_SIGN_BILLBOARDS = 512;
extern const int32_t NAV_SIGN_BUFFER_PIXELS = 2048;

BillBoard gNavSignBillboards[NAV_SIGN_BILLBOARDS];
TreTexture gNavSignTextures[NAV_SIGN_BILLBOARDS];
BillBoard* gNavSignPool[NAV_SIGN_BILLBOARDS];
uint16_t gNavSignPixels[NAV_SIGN_BILLBOARDS * NAV_SIGN_BUFFER_PIXELS];
int32_t gNavSignCellSigns[NAV_SIGN_CELLS * NAV_SIGN_CELLS * NAV_SIGNS_PER_CELL];
BillBoard* gNavSignCellBillboards[NAV_SIGN_CELLS * NAV_SIGN_CELLS * NAV_SIGNS_PER_CELL];

namespace {

constexpr uint16_t kIconKey = 0xBDD7;
constexpr uint32_t kEveryByte = 0x100;      // no byte value: every pixel is written
constexpr uint16_t kLabelKey = 0;

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

bool Fits(int32_t width, int32_t height, int32_t room)
{
    return width > 0 && height > 0 && int64_t{width} * height <= room;
}

} // namespace

int32_t NavSignsOpenSource() { return 0; }

void NavSignsResetSource() {}

int32_t NavSignsPresentation() { return 0; }

int32_t NavSignsRead(int32_t x, int32_t y, NavSignRecord* table, int32_t capacity)
{
    const int64_t halfWidth = gSignsMgr.gridWidth / 2, halfHeight = gSignsMgr.gridHeight / 2;
    const int32_t west = Clamp32(x - halfWidth), east = Clamp32(x + halfWidth);
    const int32_t south = Clamp32(y - halfHeight), north = Clamp32(y + halfHeight);
    const NavSignPoint square[4] = {{west, south}, {east, south}, {east, north}, {west, north}};
    int32_t count = 0;
    query_3d_sign_objects(square, table, capacity, &count);
    return std::clamp(count, 0, capacity);
}

bool NavSignIconTexture(const NavSignRecord& sign, BillBoard* billboard, int32_t room)
{
    TreTexture* texture = billboard->texture;
    // What the routine leaves undrawn stays transparent.
    std::fill(texture->pixels, texture->pixels + room, kIconKey);
    int32_t width = 0, height = 0;
    icon_to_pixels(sign.icon.table, sign.icon.index, kEveryByte, reinterpret_cast<uint8_t*>(texture->pixels), room,
                   &width, &height);
    if (!Fits(width, height, room)) {
        return false;
    }
    texture->width = width;
    texture->height = height;
    texture->mask = nullptr;
    return true;
}

bool NavSignTextTexture(const char* text, TreTexture* texture, uint16_t colour, int32_t room)
{
    int32_t width = 0, height = 0;
    text_to_pixels(text, gNavSignsEdition.labelFont, colour, kLabelKey, texture->pixels, room, &width, &height);
    if (!Fits(width, height, room)) {
        return false;
    }
    texture->width = width;
    texture->height = height;
    texture->mask = nullptr;
    return true;
}

void NavSignsPrint(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    I3D_LogV(0, format, args);
    va_end(args);
}
