// The layer plotting driver (pl_layer): a map's layers read in file order
// and handed to the point, line and area plotters; the chart-details
// switching of layers and features; the dredged-area outline pass; and the
// one-time registration of the plotting fonts, bitmap and pattern tables.
#pragma once

#include "chart/ch2_layer.h"
#include "chart/ch2_resource.h"
#include "chart/ch2_s57.h"
#include "chart/plot/pl_plot.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

// Standard and active chart-details groups; the standard table is the
// edition's (the ski one in pl_stdgroups.cpp).
extern int32_t StdGroupOn[PL_GROUPS];
extern int32_t pltGroupOn[PL_GROUPS];
extern int32_t pltChartDetails;

// The layers the standard details switch on, in order; the edition's (the
// ski list in pl_stdlayers.cpp).
constexpr int PL_STANDARD_LAYERS_MAX = 64;
struct PlStandardLayers {
    int32_t count;
    uint8_t codes[PL_STANDARD_LAYERS_MAX];
};
extern const PlStandardLayers plStandardLayers;

// Chart-details groups the plotting reads.
constexpr int PL_GROUP_BOUNDARIES = 3;
constexpr int PL_GROUP_DRYING_LINES = 4;
constexpr int PL_GROUP_CHART_BOUNDARIES = 12;
constexpr int PL_GROUP_INTERN_BOUNDARIES = 18;
constexpr int PL_GROUP_OTHER = 20;
constexpr int PL_GROUP_PEAKS = 21;
constexpr int PL_GROUP_SKI_TRAILS = 22;
constexpr int PL_GROUP_OTHER_TRAILS = 23;
constexpr int PL_GROUP_SKI_LIFTS = 24;
constexpr int PL_GROUP_SKI_POI = 25;
constexpr int PL_GROUP_OTHER_POI = 26;
constexpr int PL_GROUP_ROADS = 27;
constexpr int PL_GROUP_LAND_COVERAGE = 28;
constexpr int PL_GROUP_HYDROGRAPHY = 29;
constexpr int PL_GROUP_HIKING_TRAILS = 30;
constexpr int PL_GROUP_OUTDOOR_POI = 31;

// The edition's trail rule: a trail's kinds are scanned up to the first of
// the ski kinds (1, 2, 20) or the hiking kinds (3, 6, 18); when that one is
// among the edition's own kinds the trail is in the edition's group, else
// in the other trails. The ski rule lives in pl_trailgroup.cpp.
constexpr int PL_TRAIL_OWN_KINDS = 3;
struct PlTrailGroup {
    int32_t group;
    uint8_t kinds[PL_TRAIL_OWN_KINDS];
};
extern const PlTrailGroup plTrailGroup;

KtxStatus plt_DrawLayer(MapContext* map, ResourceContext* resources, const PlotSettings* settings, int32_t first,
                        LayerDrawState* state);
KtxStatus plt_SetLayerOnOff(MapContext* map, int32_t mode, const int32_t groups[PL_GROUPS]);
KtxStatus pl_ProcessChartDetail(MapContext* map, FeatureInfo* feature, uint8_t layerCode, int32_t* draw);
KtxStatus plt_DrawDrgArea(MapContext* map, const PlotSettings* settings, int32_t first, int32_t* end);
KtxStatus pl_SetElevationContourLineSet(int32_t set);
int32_t pl_GetElevationContourLineSet();
KtxStatus pl_SetDryingLinesOn();
KtxStatus plt_InitWL(WD* window, int32_t windowType, Screen* screen, int32_t firstFont, int32_t displayType);

// The feature filter of a drawing: the view box alone while the map is shown
// below its stored-pixel shift, else the view box and the zoom range.
int32_t pl_FeatureFilter(const MapContext* map);

// One attribute of a feature: success with the value, another non-fatal
// code when the feature does not carry it, or the reader's fatal code.
KtxStatus pl_ReadAttribute(MapContext* map, FeatureInfo* feature, uint16_t code, AttributeValue* value);
// Whether a list value holds the value.
bool pl_ListHolds(const AttributeValue& list, uint8_t value);
