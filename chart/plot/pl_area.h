// Area plotting (pl_area): the area features of a layer filled with their
// colours, then their patterns, then outlined; depth areas graded against
// the user's safety depth.
#pragma once

#include "chart/ch2_layer.h"
#include "chart/plot/pl_plot.h"
#include "platform/ktx_status.h"

// Drawing kinds of an area style.
constexpr int32_t PL_AREA_NOTHING = 1;
constexpr int32_t PL_AREA_FILL_AND_BORDER = 2;
constexpr int32_t PL_AREA_BORDER = 3;
constexpr int32_t PL_AREA_FILL = 4;

// A class rule sets up to 4 fills; a layer default, 15 restriction values
// and 15 values of a category list can follow one another.
constexpr int PL_AREA_FILLS = 31;

struct FillStyle {
    uint16_t colour;
    uint8_t table;              // pattern table 1-4
    uint8_t index;              // PL_NO_PATTERN: plain colour
};

struct AreaStyle {
    int32_t kind;
    uint8_t borderCount;
    LineStyle border;
    uint8_t fillCount;
    FillStyle fills[PL_AREA_FILLS];
};

// Depth bounds that are not defined.
constexpr int32_t PL_DEPTH_UNDEFINED = 0x7FFFFFFE;
constexpr int32_t PL_DEPTH_UNDEFINED_2 = 0x7FFFFFFF;

struct AreaLayerContext {
    uint8_t code;
    int32_t depth1;             // least depth of the layer's band, tenths of the chart's unit
    int32_t depth2;             // greatest depth
    uint8_t depthKind;          // 2 metres, 3 feet, 4 fathoms
    int32_t photoOverlay;
    uint8_t safetyDepth;
    int32_t depthUnit;
    int32_t palette;
};

// The polygon line store: the outlines of the feature being filled.
constexpr int PL_STORE_POLYLINES = 12000;
constexpr int PL_STORE_WORDS = 24000;
struct PolygonLineData {
    int32_t count;
    int32_t starts[PL_STORE_POLYLINES + 1];
    int32_t words[PL_STORE_WORDS];
};
static_assert(sizeof(PolygonLineData) == 144008);
extern PolygonLineData plPolygonLineData;

KtxStatus plt_DrawAreaLayer(const PlotSettings* settings, MapContext* map, LayerInfo* layer, int32_t* dredged);
KtxStatus pl_ProcessAreaData(MapContext* map, FeatureInfo* feature, const AreaLayerContext* context,
                             AreaStyle* style);
KtxStatus pl_ProcessRestrnAttr(MapContext* map, FeatureInfo* feature, AreaStyle* style);
uint16_t pl_GetDepthAreaColor(int32_t depth);
uint16_t plt_GetAreaLayerColor(uint8_t layerCode);
KtxStatus plt_SetAreaLayerColor(uint8_t layerCode, uint16_t colour);

// The drawing kind of a layer's defaults.
int32_t pl_AreaLayerKind(uint8_t layerCode);
// The area layer context of a layer under the settings.
AreaLayerContext pl_AreaLayerContext(const PlotSettings* settings, const LayerInfo* layer);
