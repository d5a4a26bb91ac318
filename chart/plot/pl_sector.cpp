// Light sectors: arcs around the light, 60 pixels (90 where a larger sector
// of the position overlaps), with dashed legs along both limits; a circle
// of 30 pixels for a light without a usable sector.
#include "chart/plot/pl_nav.h"

#include "chart/plot/pl_util.h"
#include "ui/graphics.h"

#include <cmath>

namespace {

// Paints the flagged entries of a light table around one screen point, straight into the chart
// area's graphics context. For each entry pl_DrawLightSectors sets the line style, then draws
// either a circle or an arc, whose radius comes from comparing the entry with the others through
// pl_IsAngleInsideArc and pl_ArcSize. pl_DrawOrientedBeam adds the legs. Comparisons use bearings
// in degrees, drawing uses radians from DrawingAngle. The context is shared state, so style is set
// anew for each entry.
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185308;
constexpr int32_t kRadius = 60;
constexpr int32_t kOverlapRadius = 90;
constexpr int32_t kCircleRadius = 30;
constexpr int32_t kLegLength = 140;
constexpr int32_t kLegOffset = 5;
constexpr int32_t kLegPattern = 4;
constexpr int32_t kObscuredPattern = 2;

// A bearing to the mathematical drawing angle on the rotated area.
double DrawingAngle(double bearing, double rotation) { return (90.0 - (bearing + 180.0)) * kPi / 180.0 + rotation; }

bool Set(const LightSector& s) { return s.sectr1 != PL_NO_SECTOR && s.sectr2 != PL_NO_SECTOR; }

uint16_t SectorColour(int32_t colour)
{
    switch (colour) {
    case 1:
    case 6: return 0xFFE0;
    case 3: return 0xE041;
    case 4: return 0x0F45;
    default: return 0xEA1F;
    }
}

} // namespace

// Both limits are excluded, so sectors 10-50 and 50-90 that only touch don't overlap. When start
// exceeds end the arc runs through north: for 350 to 20, 355 and 10 are inside and 180 is not.
int pl_IsAngleInsideArc(double angle, double start, double end)
{
    if (start <= end) {
        return start < angle && angle < end ? 1 : 0;
    }
    return angle > start || angle < end ? 1 : 0;
}

// Degrees swept clockwise from start; 350 to 20 gives 380 - 350 = 30, and equal limits give 0.
double pl_ArcSize(double start, double end)
{
    if (end < start) {
        end += 360.0;
    }
    return end - start;
}

KtxStatus pl_DrawOrientedBeam(int32_t x, int32_t y, uint16_t colour, int32_t length, int32_t offset, double angle,
                              int32_t dashed, int32_t pattern)
{
    GrContext* ctx = plu_GetChartAreaGC();
    if (!ctx) {
        return KTX_SUCCESS;
    }
    gr_SetDrawingTool(ctx, GR_TOOL_PEN);
    gr_SetPixelSize(ctx, 1);
    gr_SetColor(ctx, colour);
    // Any value other than 1 leaves the pattern state as it was for this line; it is switched off
    // afterwards in both cases.
    if (dashed == 1) {
        gr_SetPatternType(ctx, 0);
        gr_SetPatternIndex(ctx, pattern);
        gr_SetPatternStatus(ctx, 1);
        gr_ResetPattern(ctx);
    }
    gr_SetAbsPenPos(ctx, x, y);
    // The pen first moves out by offset, so the line ends offset + length from the point. Casts
    // truncate toward zero.
    gr_SetRelPenPos(ctx, static_cast<int32_t>(std::cos(angle) * offset), static_cast<int32_t>(offset * std::sin(angle)));
    gr_DrawRelLine(ctx, static_cast<int32_t>(std::cos(angle) * length), static_cast<int32_t>(length * std::sin(angle)));
    gr_SetPatternStatus(ctx, 0);
    return KTX_SUCCESS;
}

KtxStatus pl_DrawLightSectors(const LightGroupData* table, int32_t x, int32_t y, double rotation)
{
    GrContext* ctx = plu_GetChartAreaGC();
    if (!ctx) {
        return KTX_SUCCESS;
    }
    // last is an index, not a count, hence the <= in both loops; the cap keeps it below
    // PL_POSITION_GROUPS, and a negative value draws nothing.
    const int32_t last = table->last < PL_POSITION_GROUPS ? table->last : PL_POSITION_GROUPS - 1;
    for (int32_t i = 0; i <= last; ++i) {
        const LightSector& s = table->sectors[i];
        if (!s.flag) {
            continue;
        }
        const LightGroup& g = table->groups[i];
        const double a1 = DrawingAngle(s.sectr1, rotation);
        const double a2 = DrawingAngle(s.sectr2, rotation);
        const int32_t visibility = g.litvis[0];
        if (visibility == 3 || visibility == 7 || visibility == 8) {
            gr_SetColor(ctx, PL_SECTOR_LEG_COLOUR);
            gr_SetDrawingTool(ctx, GR_TOOL_BRUSH);
            gr_SetPixelSize(ctx, 1);
            gr_SetPatternType(ctx, 0);
            gr_SetPatternIndex(ctx, kObscuredPattern);
            gr_SetPatternStatus(ctx, 1);
            gr_ResetPattern(ctx);
        } else {
            gr_SetDrawingTool(ctx, GR_TOOL_BRUSH);
            gr_SetPixelSize(ctx, 2);
            gr_SetPatternStatus(ctx, 0);
            gr_SetColor(ctx, SectorColour(g.colours[0]));
        }
        gr_SetAbsPenPos(ctx, x, y);
        // Equal limits span 0 degrees, so they get the circle just as a missing limit does.
        if (s.sectr1 == s.sectr2 || !Set(s)) {
            KtxStatus result = gr_DrawArc(ctx, 0, 0, 0.0, kPi, kCircleRadius);
            if (ktx_IsFatal(result)) {
                return result;
            }
            gr_SetAbsPenPos(ctx, x, y);
            result = gr_DrawArc(ctx, 0, 0, kPi, kTwoPi, kCircleRadius);
            if (ktx_IsFatal(result)) {
                return result;
            }
        } else {
            int32_t radius = kRadius;
            const double size = pl_ArcSize(s.sectr1, s.sectr2);
            // Entries with both limits count here even when their own flag is clear. A sector
            // 20-40 within 10-90 goes out to 90 because 80 > 20, while the wider one stays at 60;
            // equal sizes both stay at 60.
            for (int32_t j = 0; j <= last; ++j) {
                const LightSector& o = table->sectors[j];
                if (j == i || !Set(o)) {
                    continue;
                }
                const bool overlap = pl_IsAngleInsideArc(s.sectr1, o.sectr1, o.sectr2) ||
                                     pl_IsAngleInsideArc(s.sectr2, o.sectr1, o.sectr2) ||
                                     pl_IsAngleInsideArc(o.sectr1, s.sectr1, s.sectr2) ||
                                     pl_IsAngleInsideArc(o.sectr2, s.sectr1, s.sectr2);
                if (overlap && pl_ArcSize(o.sectr1, o.sectr2) > size) {
                    radius = kOverlapRadius;
                }
            }
            // Angles fall as bearings grow, so the limits are swapped: 10 and 50 become -100 and
            // -140 degrees before rotation, and the arc runs from a2 up to a1.
            const KtxStatus result = gr_DrawArc(ctx, 0, 0, a2, a1, radius);
            if (ktx_IsFatal(result)) {
                return result;
            }
            // The legs end 145 pixels from the light, beyond either arc radius.
            pl_DrawOrientedBeam(x, y, PL_SECTOR_LEG_COLOUR, kLegLength, kLegOffset, a2, 1, kLegPattern);
            pl_DrawOrientedBeam(x, y, PL_SECTOR_LEG_COLOUR, kLegLength, kLegOffset, a1, 1, kLegPattern);
        }
        gr_SetDrawingTool(ctx, GR_TOOL_PEN);
        gr_SetPixelSize(ctx, 1);
        gr_SetPatternStatus(ctx, 0);
    }
    return KTX_SUCCESS;
}
