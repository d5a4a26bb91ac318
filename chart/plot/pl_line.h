// Line plotting (pl_line): the line features of a layer stroked with one or
// two pens; trails, ski runs and lifts with the edition's colours by
// difficulty, diamonds, trail-type and lift icons, arrows and names.
#pragma once

#include "chart/ch2_layer.h"
#include "chart/ch2_resource.h"
#include "chart/plot/pl_plot.h"
#include "platform/ktx_status.h"

#include <array>

struct LineDescription {
    uint8_t count;              // strokes: 0 nothing drawn, 1 or 2
    LineStyle styles[2];
};

struct LineLayerContext {
    uint8_t code;
    int32_t photoOverlay;
    uint8_t contourLimit;       // 255: no limit
    int32_t depthUnit;
    int32_t palette;
};

struct LineLayerDefault {
    uint16_t colour;
    uint8_t pattern;            // PL_LINE_NOT_DRAWN: the layer is not drawn
    int32_t width;
};
constexpr uint8_t PL_LINE_NOT_DRAWN = 8;
constexpr uint8_t PL_NO_CONTOUR_LIMIT = 255;
extern std::array<LineLayerDefault, PL_LAYER_INDEXES> plLineLayerDefaults;

struct DiamondInfo {
    int32_t flag;
    uint8_t value;              // difficulty 11, 12 or 13
};

// The trail state of the feature processed last.
extern int32_t bShowTRTIconOnLine;
extern int32_t bShowDirectionOnLine;
extern int32_t bShowNameOnLine;
extern int32_t isLineofOpMode;
extern DiamondInfo drawDiamondInfo;

// The edition's trail rules: 3 ski, 4 hiking, 2 marine (edition data).
extern const int32_t OpMode;

constexpr uint8_t PL_TABLE_LVX_POINT = 70;
constexpr uint8_t PL_TABLE_LVX_DIAMOND = 71;

KtxStatus plt_DrawLineLayer(const PlotSettings* settings, MapContext* map, ResourceContext* resources,
                            LayerInfo* layer);
KtxStatus pl_ProcessLineData(MapContext* map, FeatureInfo* feature, const LineLayerContext* context,
                             LineDescription* description);
KtxStatus pl_SetLinePerDifficoulties(MapContext* map, FeatureInfo* feature, LineDescription* description);
// The style of the classes both editions draw alike (the table style for
// every class without a rule); a road edge of the trail category takes the
// edition's trail style.
using PlTrailLineData = KtxStatus (*)(MapContext* map, FeatureInfo* feature, LineDescription* description);
KtxStatus pl_CommonLineData(MapContext* map, FeatureInfo* feature, const LineLayerContext* context,
                            LineDescription* description, PlTrailLineData trail);
// An elevation contour: the table style, darker every 200 m.
KtxStatus pl_ElevationLineData(MapContext* map, FeatureInfo* feature, const LineLayerContext* context,
                               LineDescription* description);
KtxStatus pl_SelectIconPerLVXTRTAttr(uint32_t trailType, IconChoice* icon);
KtxStatus pl_SelectIconPerCATCONAttr(MapContext* map, FeatureInfo* feature, IconChoice* icon);
KtxStatus pl_SelectIconPerDiamonAttr(IconChoice* icon);
int32_t pl_getShowTRTIconOnLine();
int32_t pl_getDiamondonTrailInfo();
KtxStatus plt_SetLineLayerColor(uint8_t layerCode, uint16_t colour);

// Clears the trail state before a feature.
void pl_ClearTrailState();
LineLayerContext pl_LineLayerContext(const PlotSettings* settings, const LayerInfo* layer);

// A line layer's drawing: the line settings, the symbol scale, the feature
// filter and whether the view is near the ground (range at most 1.0);
// drawn false when the layer is not drawn.
struct PlLineLayerRun {
    bool drawn;
    LineLayerContext context;
    int32_t scale;
    int32_t filter;
    bool near;
};
// Sets up the chart area for a line layer; the layer is skipped (drawn
// false) when its table style is not drawn or on a fatal result.
KtxStatus pl_StartLineLayer(const PlotSettings* settings, MapContext* map, const LayerInfo* layer, PlLineLayerRun* run);
// What is placed on one buffer of a feature after its pens.
using PlLineDecoration = KtxStatus (*)(MapContext* map, ResourceContext* resources, FeatureInfo* feature,
                                       const LineDescription& d, const int32_t* buffer, const GrBox* box);
// Strokes every vector of a feature with its pens, clipped while the chart
// is not rotated, then the decoration when there is one.
KtxStatus pl_DrawLineFeature(const PlotSettings* settings, MapContext* map, ResourceContext* resources,
                             LayerInfo* layer, FeatureInfo* feature, const LineDescription& d, int32_t scale,
                             PlLineDecoration decorate);
