// Point symbol rules (pl_point): one rule per point layer with its own
// symbols turns a feature into an icon choice, reading a few attributes, the
// view range and the point drawing statics.
#pragma once

#include "chart/ch2_layer.h"
#include "chart/ch2_map.h"
#include "chart/ch2_resource.h"
#include "chart/plot/pl_plot.h"
#include "chart/plot/pl_tables.h"
#include "platform/ktx_status.h"

#include <cstdint>

// Point drawing statics, set at the start of every point layer.
extern int32_t Presentation;   // 2 detailed, else 1
extern int32_t LightSectorOn;  // 2 sectors drawn, else 1
extern int32_t OldEyesOn;      // 2 in symbol size 2, else 1
extern int32_t DisplayMode;    // the palette
extern double RotAngle;        // radians
extern uint8_t Catann;         // item 4 of the current layer record

// What the symbol rules read: the drawing's point statics above
// (pl_DrawingStatics), or a caller's own settings (the 3D view's), so that
// a caller off the draw task never writes the statics.
struct PointStatics {
    int32_t presentation;
    int32_t lightSectorOn;
    int32_t oldEyesOn;
    int32_t displayMode;
    double rotAngle;
    uint8_t catann;
    const PlPivot* pointPivots;  // the point table's pivots
    int32_t drawing;             // 1: a rule may set the chart area's text colour
};
PointStatics pl_DrawingStatics();

// Sets the icon choice to the bitmap of a table by id (zoom 1 x 1) with
// the pivot of that table (the point table's from pointPivots);
// PL_NO_ICON: none and no pivot.
void pl_ChooseIcon(IconChoice* icon, uint8_t table, uint8_t index, const PlPivot* pointPivots);
// An empty choice: no table, no symbol, empty label, pivot 0.
void pl_ClearIcon(IconChoice* icon);

// The general bitmap of a layer without a rule of its own.
struct PointDefault {
    int32_t general;
    uint8_t bitmap;
};
PointDefault pl_PointDefault(uint8_t layerCode);

using PointRule = KtxStatus (*)(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);

KtxStatus pl_DrawControlPoint(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawCulturalFeatures(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawFisharea(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawLandPoint(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawLandmark(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawObstructions(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_ProcessElevationPeak(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_ProcessRestrictedArea(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawRocks(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawServices(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawShoreline(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawTrackRoute(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_ProcessWaterLines(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawWrecks(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawPP(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawPortServices(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_ProcessRouteMarker(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_ProcessValleyBottom(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
// The layer's general bitmap from the point table by size, or none.
KtxStatus pl_ProcessGeneralBitmaps(const PointStatics& s, uint8_t layerCode, IconChoice* icon);
KtxStatus pl_DrawPorts(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
KtxStatus pl_DrawNatureofSeabed(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
// The seabed choice by class and first NATSUR value (-1: absent).
KtxStatus pl_ProcessNatureofSeabed(const PointStatics& s, uint8_t objectClass, int32_t nature, IconChoice* icon);
// The seabed choice of a feature, with its NATSUR read for a seabed area.
KtxStatus pl_SeabedSymbol(const PointStatics& s, MapContext* map, FeatureInfo* feature, IconChoice* icon);
// The port-services symbol of service categories 1-54 (none for others);
// category receives the first catser value, 0 when absent.
KtxStatus pl_PortServiceSymbol(const PointStatics& s, MapContext* map, FeatureInfo* feature, IconChoice* icon,
                               uint32_t* category);
// The symbol and the OBJNAM label of an annotation (placement is the layer's).
KtxStatus pl_DrawAnnotation(const PointStatics&, MapContext*, ResourceContext*, FeatureInfo*, IconChoice*);
// The rule of a point layer code, or null for the layers that take their
// general bitmap (and for layer 88, grouped by pl_GroupNavaidOrLight).
PointRule pl_PointRuleOf(uint8_t layerCode);
