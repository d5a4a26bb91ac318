// The ski edition's point rules by point-layer group (alone in this file,
// so that another edition's table takes its place at the link).
#include "chart/plot/pl_rules.h"

PointRule pl_PointRuleOf(uint8_t layerCode)
{
    switch (layerCode) {
    case 16: return pl_DrawAnnotation;
    case 28: return pl_DrawControlPoint;
    case 32: return pl_DrawCulturalFeatures;
    case 48: return pl_DrawFisharea;
    case 60: return pl_DrawLandPoint;
    case 64: return pl_DrawLandmark;
    case 84: return pl_DrawNatureofSeabed;
    case 92: return pl_DrawObstructions;
    case 104: return pl_DrawPorts;
    case 112: return pl_ProcessElevationPeak;
    case 116: return pl_ProcessRestrictedArea;
    case 124: return pl_DrawRocks;
    case 128: return pl_DrawServices;
    case 136: return pl_DrawShoreline;
    case 148: return pl_DrawTrackRoute;
    case 172: return pl_ProcessWaterLines;
    case 176: return pl_DrawWrecks;
    case 184: return pl_DrawPP;
    case 188: return pl_DrawPortServices;
    case 192: return pl_ProcessRouteMarker;
    case 196: return pl_ProcessValleyBottom;
    default: return nullptr;
    }
}
