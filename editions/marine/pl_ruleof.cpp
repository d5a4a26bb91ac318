// The marine edition's point rules by point-layer group: the nautical
// groups; land points, peaks, restricted areas, water lines, route markers
// and valley bottoms take the general bitmaps.
#include "chart/plot/pl_rules.h"

PointRule pl_PointRuleOf(uint8_t layerCode)
{
    switch (layerCode) {
    case 16: return pl_DrawAnnotation;
    case 28: return pl_DrawControlPoint;
    case 32: return pl_DrawCulturalFeatures;
    case 48: return pl_DrawFisharea;
    case 64: return pl_DrawLandmark;
    case 84: return pl_DrawNatureofSeabed;
    case 92: return pl_DrawObstructions;
    case 104: return pl_DrawPorts;
    case 124: return pl_DrawRocks;
    case 128: return pl_DrawServices;
    case 136: return pl_DrawShoreline;
    case 148: return pl_DrawTrackRoute;
    case 176: return pl_DrawWrecks;
    case 184: return pl_DrawPP;
    case 188: return pl_DrawPortServices;
    default: return nullptr;
    }
}
