// The descriptors of the port-services windows: the hint line, the grid of
// services (its height set for each place) and the sub-services box (its
// size and place set for each service).
#include "frontend/features/fe_portserv.h"
#include "frontend/features/fe_portserv_internal.h"

#include "frontend/core/fe_windesc.h"

#include "ui/wn_api.h"

namespace {

using namespace fe_windesc;

constexpr int32_t kTextPortServices = 94;

constexpr DrawAreaInit area(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background, uint16_t ink)
{
    return DrawAreaInit{{x, y, width, height, 0x01000001u, background, ink}, background, background, background,
                        background, background, ink};
}

// ---- Hint line: one text, 240 x 20 ----

uint32_t HlpPortPixels[240 * PS_HINT_HEIGHT / 2];
const WnInit HlpPortWn = window(0, 0, 240, PS_HINT_HEIGHT, 0, kLight);
const LabelInit HlpPortLLi[] = {label(12, 4, 216, 11, kCentre, kLight, kNavy, 2, kTextPortServices)};
Widgets<0, 1, 0, 0, 0, 0, 0, 0, 0, 0> HlpPortWidgets;

// ---- The grid ----

uint32_t PortServPixels[240 * fe_ps::gridHeight(6) / 2];
WnInit PortServWn = window(0, fe_ps::gridY(1), 240, fe_ps::gridHeight(1), 2, kLight);
DrawAreaInit PortServDAi[] = {area(3, 3, fe_ps::kGridAreaWidth, fe_ps::gridHeight(1) - 6, kLight, kBlack)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> PortServWidgets;
WinInitInfo PortservInfo;

// ---- The sub-services box ----

uint32_t ServPixels[240 * fe_ps::kBoxHeightLimit / 2];
WnInit ServWn = window(0, 0, 240, fe_ps::kBoxHeightLimit, 2, kWhite);
DrawAreaInit ServDAi[] = {area(2, 2, 236, fe_ps::kBoxHeightLimit - 4, kWhite, kNavy)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> ServWidgets;
WinInitInfo ServInfo;

} // namespace

WD HlpPortWD;
WD PortServObjWD;
WD ServObjWD;

const WinInitInfo HlpPortInfo = describe(HlpPortPixels, &HlpPortWn, {.ll = HlpPortLLi}, HlpPortWidgets);

KtxStatus fe_ps::createGrid(int32_t rows)
{
    PortServWn.y = gridY(rows);
    PortServWn.height = gridHeight(rows);
    PortServDAi[0].head.height = gridHeight(rows) - 6;
    PortservInfo = describe(PortServPixels, &PortServWn, {.da = PortServDAi}, PortServWidgets);
    return WN_WinCreate(&PortServObjWD, &PortservInfo);
}

KtxStatus fe_ps::initBox(int32_t x, int32_t y, int32_t width, int32_t height)
{
    ServWn.x = x;
    ServWn.y = y;
    ServWn.width = width;
    ServWn.height = height;
    ServDAi[0].head.width = width - 4;
    ServDAi[0].head.height = height - 4;
    ServInfo = describe(ServPixels, &ServWn, {.da = ServDAi}, ServWidgets);
    // The frame keeps its place in the chain it was linked into at start-up.
    WD* const before = ServObjWD.chain1;
    WD* const after = ServObjWD.chain2;
    const KtxStatus result = WN_WinInit(&ServObjWD, &ServInfo);
    ServObjWD.chain1 = before;
    ServObjWD.chain2 = after;
    return result;
}
