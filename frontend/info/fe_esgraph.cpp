// The depth graph's state: its ring of soundings, the show flag, and the
// pixel and unit conversions of the drawing.
#include "frontend/info/fe_esgraph.h"

#include "platform/nv.h"

#include <algorithm>
#include <cmath>

ESWinInfo ESWin_Info;

namespace {

constexpr double kScales[FE_ES_UNITS] = {20.0, 60.0, 12.0};
constexpr double kSnap = 0.1;
constexpr int32_t kScaleLines = 9;

} // namespace

// Answers success: the front end's start-up passes the answer through the
// error check, which would halt on the 0 of a plain return.
KtxStatus fe_InitESGraph()
{
    ESWin_Info = ESWinInfo{};
    ESWin_Info.top = 0.0;
    ESWin_Info.bottom = kScales[0];
    for (int32_t i = 0; i < FE_ES_UNITS; ++i) {
        ESWin_Info.scales[i] = kScales[i];
    }
    return KTX_SUCCESS;
}

int32_t fe_ES_GetShowFlag() { return ESWin_Info.showFlag; }

void fe_ES_SetShowFlag(int32_t flag) { ESWin_Info.showFlag = flag; }

KtxStatus fe_AddValESGraph(double depth)
{
    ESWinInfo& g = ESWin_Info;
    if (g.showFlag != 1) {
        return KTX_SUCCESS;
    }
    g.samples[g.write] = depth;
    g.write = (g.write + 1) % FE_ES_SAMPLES;
    if (g.count < FE_ES_SAMPLES) {
        ++g.count;
    } else {
        g.oldest = (g.oldest + 1) % FE_ES_SAMPLES;
    }
    return KTX_SUCCESS;
}

int32_t fe_SUB_GetPixelsDepth(double depth, double scale)
{
    for (int32_t i = 0; i < kScaleLines; ++i) {
        const double line = scale * i * 0.125;
        if (std::fabs(depth - line) < kSnap) {
            depth = line;
        }
    }
    // A reading far off the scale is a pixel far off the area, never an
    // integer out of range.
    const double pixels = std::floor(depth * FE_ES_HEIGHT / scale + 0.5);
    constexpr double kFar = 1.0e6;
    return std::isnan(pixels) ? static_cast<int32_t>(kFar) : static_cast<int32_t>(std::clamp(pixels, -kFar, kFar));
}

double fe_SUB_ConvertDepthValue(double metres, int32_t unit)
{
    switch (unit) {
    case 1: return nv_FeetMeters(metres, 0);
    case 2: return nv_FathomsMeters(metres, 0);
    default: return metres;
    }
}

int32_t fe_SUB_DepthUnitIndex(int32_t depthUnit) { return depthUnit >= 1 && depthUnit <= 3 ? depthUnit - 1 : -1; }
