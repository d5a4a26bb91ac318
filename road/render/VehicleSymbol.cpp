// The figures the engine puts over the picture without making them part of
// it: the vehicle symbol, whose box of pixels is kept in the temporary
// context and put back, the centre cross drawn in exclusive-or, and the
// cursor colour of the settings.
#include "road/render/CMapDisplayEngine.h"

#include "road/core/CIniFile.h"
#include "road/core/CNewRVXController.h"
#include "road/mapreader/Geometry.h"
#include "road/render/CMapController.h"
#include "road/render/EngineNumbers.h"
#include "ui/ui_status.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr uint16_t kGrey = 0x8410;
// A fix-quality character above '1' is a fix.
constexpr uint8_t kNoFixQuality = 49;
// The size drawn with when none is given: the schematic width's default 5,
// doubled.
constexpr int32_t kDefaultSize = 10;
constexpr int32_t kWindowWidth = 240;
constexpr int32_t kWindowHeight = 320;
constexpr uint8_t kRestore = 1;

// The symbol of a screen position and size: the turned arrow head's corners
// (a closed ring) with their bounds, the circle about its centre and the box
// of pixels kept under it (empty when its width or height is 0 or less).
struct VehicleFigure {
    int32_t s = 0;
    POINT centre{0, 0};
    GrPoint arrow[5]{};
    GrBox bounds{};
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
};

VehicleFigure vehicleFigure(int32_t px, int32_t py, int32_t size, int32_t angle)
{
    VehicleFigure f;
    const int64_t n = size < 1 ? kDefaultSize : size;
    const int64_t s = n * 5 / 4;
    f.s = held_int32(s);
    f.centre = {px, held_int32(int64_t{py} + s)};
    const int64_t corners[4][2] = {{px, py + 2 * s / 4}, {px - s, py}, {px, py + 2 * s}, {px + s, py}};
    for (int i = 0; i < 4; ++i) {
        tagVERTEX turned{};
        rotate_point(&turned, held_int32(corners[i][0]), held_int32(corners[i][1]), held_int32(-int64_t{angle}),
                     f.centre.x, f.centre.y);
        f.arrow[i] = {turned.x, turned.y};
    }
    f.arrow[4] = f.arrow[0];
    f.bounds = {f.arrow[0].x, f.arrow[0].y, f.arrow[0].x, f.arrow[0].y};
    for (const GrPoint& p : f.arrow) {
        f.bounds = {std::min(f.bounds.left, p.x), std::min(f.bounds.bottom, p.y), std::max(f.bounds.right, p.x),
                    std::max(f.bounds.top, p.y)};
    }
    const int64_t side = CMapDisplayEngine::kPictureSide;
    const int64_t x0 = std::max<int64_t>(int64_t{f.centre.x} - 2 * s, 0);
    const int64_t y0 = std::max<int64_t>(int64_t{f.centre.y} - 4 * s, 0);
    const int64_t width = x0 >= side - 4 * s ? side - x0 : 4 * s;
    const int64_t height = y0 >= side - 8 * s ? side - y0 : 8 * s;
    if (width > 0 && height > 0) {
        f.x0 = static_cast<int32_t>(x0);
        f.y0 = static_cast<int32_t>(y0);
        f.width = static_cast<int32_t>(width);
        f.height = static_cast<int32_t>(height);
    }
    return f;
}

bool stops(KtxStatus result) { return result == GR_WARN_CLIPPED || ktx_IsFatal(result); }

} // namespace

uint32_t CMapDisplayEngine::DrawVehicle(GrContext* gc, int32_t x, int32_t y, int32_t angle, int32_t size,
                                        uint8_t mode)
{
    if (!gc) {
        return KTX_SUCCESS;
    }
    const int32_t penX = gc->penX;
    const int32_t penRow = gc->penRow;
    const uint8_t rasterMode = gc->rasterMode;
    const uint16_t colour = gc->color;
    const int32_t pixelSize = gc->pixelSize;
    gr_SetGMode(gc, GR_MODE_REPLACE);

    CNewRVXController* controller = GetController();
    const uint8_t quality = controller ? controller->GetGpsFixQuality() : 0;
    const bool fix = quality > kNoFixQuality || (controller && controller->getAppMode() == APPMODE_SIMULATION);
    gr_SetColor(gc, fix ? static_cast<uint16_t>(m_ViewSettings.m_nVehicleColor) : kGrey);

    int32_t px = x;
    int32_t py = y;
    MapToScr(px, py);
    const VehicleFigure f = vehicleFigure(px, py, size, angle);

    KtxStatus result = KTX_SUCCESS;
    if (mode == kRestore) {
        if (!f.Empty()) {
            const KtxStatus copied = gr_CopyScreen(&m_TempGC, 0, 0, f.width, f.height, gc, f.x0, f.y0);
            result = stops(copied) ? copied : KTX_SUCCESS;
        }
    } else {
        if (!f.Empty()) {
            gr_ClearArea(&m_TempGC, 0, 0, f.width, f.height);
            result = gr_CopyScreen(gc, f.x0, f.y0, f.width, f.height, &m_TempGC, 0, 0);
            if (ktx_IsFatal(result)) {
                std::printf("Failed in copy !!!!!!!!!!!!! \n");
            }
        }
        if (!ktx_IsFatal(result)) {
            // The arrow head is filled through the engine's polygon fill, as
            // the arrow heads of the roads are: the graphics library's small
            // polygon fill refuses most turned arrows (an odd number of
            // crossings where two edges meet on one pixel of a row).
            gr_SetPixelSize(gc, 1);
            gr_PolyFillStart(&m_FillContext, &f.bounds, 1);
            gr_PolyFillAddVertices(&m_FillContext, f.arrow, 5);
            gr_PolyFillProcess(&m_FillContext);
            result = gr_PolyFillDraw(&m_FillContext, gc, gc->color);
        }
        if (!stops(result)) {
            gr_SetAbsPenPos(gc, 0, 0);
            result = gr_DrawCircle(gc, f.centre.x, f.centre.y, f.s);
        }
        if (!stops(result)) {
            const POINT origin = g_ptShuttleOrigin;
            const bool outside = f.centre.x < origin.x || int64_t{f.centre.x} >= int64_t{origin.x} + kWindowWidth ||
                                 f.centre.y < origin.y || int64_t{f.centre.y} >= int64_t{origin.y} + kWindowHeight;
            if (outside) {
                result = WIN_OUTSIDE_SHUTTLE;
            }
        }
    }
    gc->penX = penX;
    gc->penRow = penRow;
    gr_SetGMode(gc, rasterMode);
    gr_SetColor(gc, colour);
    gc->pixelSize = pixelSize;
    return result;
}

int32_t CMapDisplayEngine::DrawCenterCross(GrContext* gc)
{
    if (!gc) {
        return 0;
    }
    const auto colour = static_cast<uint16_t>(GetCursorColor());
    const uint8_t rasterMode = gc->rasterMode;
    const uint16_t saved = gc->color;
    const int32_t pixelSize = gc->pixelSize;
    gr_SetColor(gc, colour);
    gr_SetGMode(gc, GR_MODE_XOR);
    gr_SetPixelSize(gc, 1);
    const int32_t w = gc->width;
    const int32_t h = gc->height;
    gr_SetAbsPenPos(gc, 0, h / 2);
    gr_DrawAbsLine(gc, w, h / 2);
    gr_SetAbsPenPos(gc, w / 2, 0);
    gr_DrawAbsLine(gc, w / 2, h);
    gr_SetColor(gc, saved);
    gr_SetGMode(gc, rasterMode);
    gc->pixelSize = pixelSize;
    return 1;
}

int32_t CMapDisplayEngine::GetCursorColor() const
{
    if (!m_pSettings) {
        return 0;
    }
    std::string value;
    m_pSettings->GetValue("Cosmetic", std::string(m_ViewSettings.m_nNight ? "-Night" : "") + "CursorColor", &value);
    int32_t colour = 0;
    scan_integers(value, &colour, 1);
    return colour;
}
