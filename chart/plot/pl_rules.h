// Point symbol rules (pl_point): one rule per point layer with its own
// symbols turns a feature into an icon choice, reading a few attributes, the
// view range and the point drawing statics.
#pragma once

#include "chart/ch2_layer.h"
#include "chart/ch2_map.h"
#include "chart/ch2_resource.h"
#include "chart/plot/pl_plot.h"
#include "platform/ktx_status.h"

#include <cstdint>

// Point drawing statics, set at the start of every point layer.
extern int32_t Presentation;   // 2 detailed, else 1
extern int32_t LightSectorOn;  // 2 sectors drawn, else 1
extern int32_t OldEyesOn;      // 2 in symbol size 2, else 1
extern int32_t DisplayMode;    // the palette
extern double RotAngle;        // radians
extern uint8_t Catann;         // item 4 of the current layer record

// Sets the icon choice to the bitmap of a table by id (zoom 1 x 1) with
// the pivot of that table; PL_NO_ICON: none and no pivot.
void pl_ChooseIcon(IconChoice* icon, uint8_t table, uint8_t index);
// An empty choice: no table, no symbol, empty label, pivot 0.
void pl_ClearIcon(IconChoice* icon);

// The general bitmap of a layer without a rule of its own.
struct PointDefault {
    int32_t general;
    uint8_t bitmap;
};
PointDefault pl_PointDefault(uint8_t layerCode);

using PointRule = KtxStatus (*)(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);

KtxStatus pl_DrawControlPoint(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawCulturalFeatures(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawFisharea(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawLandPoint(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawLandmark(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawObstructions(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_ProcessElevationPeak(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_ProcessRestrictedArea(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawRocks(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawServices(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawShoreline(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawTrackRoute(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_ProcessWaterLines(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawWrecks(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawPP(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawPortServices(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_ProcessRouteMarker(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_ProcessValleyBottom(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
// The layer's general bitmap from the point table by size, or none.
KtxStatus pl_ProcessGeneralBitmaps(uint8_t layerCode, IconChoice* icon);
KtxStatus pl_DrawPorts(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawNatureofSeabed(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
// The seabed choice by class and first NATSUR value (-1: absent).
KtxStatus pl_ProcessNatureofSeabed(uint8_t objectClass, int32_t nature, IconChoice* icon);
// The symbol and the OBJNAM label of an annotation (placement is the layer's).
KtxStatus pl_DrawAnnotation(MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
