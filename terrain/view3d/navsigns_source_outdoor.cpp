// The outdoor editions' signs: the lights, chart labels and port-service
// sites of the chart map around the point ahead, in cells of 200 signs and
// 200 billboards of at most 5200 bytes, with the chart symbols' icons and
// the font window's texts; their texts on the standard output.
#include "terrain/view3d/navsigns.h"

#include "terrain/view3d/read_2d.h"
#include "terrain/view3d/view3d_neighbours.h"

#include <cstdarg>
#include <cstdio>

extern const int32_t NAV_SIGNS_PER_CELL = 200;
extern const int32_t NAV_SIGN_BILLBOARDS = 200;
extern const int32_t NAV_SIGN_BUFFER_PIXELS = 2600;

BillBoard gNavSignBillboards[NAV_SIGN_BILLBOARDS];
TreTexture gNavSignTextures[NAV_SIGN_BILLBOARDS];
BillBoard* gNavSignPool[NAV_SIGN_BILLBOARDS];
uint16_t gNavSignPixels[NAV_SIGN_BILLBOARDS * NAV_SIGN_BUFFER_PIXELS];
int32_t gNavSignCellSigns[NAV_SIGN_CELLS * NAV_SIGN_CELLS * NAV_SIGNS_PER_CELL];
BillBoard* gNavSignCellBillboards[NAV_SIGN_CELLS * NAV_SIGN_CELLS * NAV_SIGNS_PER_CELL];

NavSignsChart gSignsChart;

namespace {

constexpr int32_t kViewPixels = 512;

} // namespace

int32_t NavSignsOpenSource()
{
    ctk2r_InitMapContext(&gSignsChart.map, kViewPixels, kViewPixels);
    if (ctk2r_InitResourceContext(&gSignsChart.resources) != KTX_SUCCESS ||
        ktx_IsFatal(Create3DFontWindow())) {
        return NAV_SIGNS_FAILED;
    }
    return 0;
}

void NavSignsResetSource()
{
    // The charts may have changed since: their texts are loaded again.
    ctk2r_InitResourceContext(&gSignsChart.resources);
    ctk2r_InitResourceContext(&ResourceCtx);
}

int32_t NavSignsPresentation() { return fe_GetPresentationModeFromConstDB(); }

int32_t NavSignsRead(int32_t x, int32_t y, NavSignRecord* table, int32_t capacity)
{
    if (SelectMap_2d(&gSignsChart.map, &gSignsChart.resources, x, y) != KTX_SUCCESS) {
        return 0;
    }
    SetNavSignsLayers(&gSignsChart.map, gSignsMgr.mode);
    int32_t count = capacity;
    // Whatever ends the reading (a full table, a damaged chart), the signs
    // read so far stay.
    RetrieveData_2d(&gSignsChart.map, &gSignsChart.resources, table, &count);
    return count;
}

bool NavSignIconTexture(const NavSignRecord& sign, BillBoard* billboard, int32_t)
{
    return TextureFromNavTable(sign.icon.table, sign.icon.index, billboard) == 0;
}

bool NavSignTextTexture(const char* text, TreTexture* texture, uint16_t colour, int32_t room)
{
    return !ktx_IsFatal(TextureFromString(text, texture, colour, 1, room));
}

void NavSignsPrint(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
}
