// Point layer plotting (pl_point): every point feature of a layer let
// through by the chart-details rules gets the symbol of its layer's rule
// and its label; navaids and lights of one position are grouped and their
// light sectors drawn after the position's last feature; annotations are
// placed by their display control; soundings are printed in the label
// colour. The same symbol choice without drawing serves the chart legend
// (pl_ProcessPointLayer in information mode) and the 3D view
// (pl_GetPointData, with settings of its own).
#pragma once

#include "chart/ch2_layer.h"
#include "chart/ch2_resource.h"
#include "chart/plot/pl_nav.h"
#include "chart/plot/pl_plot.h"
#include "chart/plot/pl_rules.h"
#include "platform/ktx_status.h"

#include <cstdint>

constexpr uint8_t PL_LAYER_NAVAIDS = 88;
constexpr uint8_t PL_LAYER_SOUNDINGS = 140;
constexpr uint8_t PL_LAYER_SEABED = 84;
constexpr uint8_t PL_LAYER_PEAKS = 112;
constexpr uint8_t PL_LAYER_PANORAMIC = 184;
constexpr uint16_t PL_POINT_TRANSPARENT = 0xBDF7;  // bitmap pixels of this colour are not drawn

// The group tables of the plotting (cleared at every point layer and after
// every position) and of pl_GetPointData.
extern LightGroupData wkLGD;
extern NavaidGroupData wkNGD;
extern LightGroupData gLGD;
extern NavaidGroupData gNGD;

// Draws all features of one point layer: success at the end of the layer,
// a non-fatal status of the reader, or the first fatal code.
KtxStatus plt_DrawPointLayer(const PlotSettings* settings, MapContext* map, ResourceContext* resources,
                             LayerInfo* layer);
// What plt_DrawPointLayer does before the layer's first feature: the point
// statics from the settings, the label colour, graphics mode 0 with the
// transparent colour, the work group tables cleared.
KtxStatus pl_StartPointLayer(const PlotSettings* settings, const LayerInfo* layer);
// One feature of the started layer, as plt_DrawPointLayer draws a feature
// the chart-details rules let through.
KtxStatus pl_DrawPointFeature(const PlotSettings* settings, MapContext* map, ResourceContext* resources,
                              const LayerInfo* layer, FeatureInfo* feature);
// The label colour of the started layer.
uint16_t pl_PointLabelColour();

// Chooses the symbol of one feature. information 0 (plotting): also records
// the feature's abbreviation and panoramic photo at its pixel position and
// draws the light sectors of a position after its last feature.
// information 1 (legend): symbol size 1 and the object-information pivots
// in the point statics, nothing recorded or drawn.
KtxStatus pl_ProcessPointLayer(MapContext* map, ResourceContext* resources, FeatureInfo* feature, uint8_t layerCode,
                               int32_t information, IconChoice* icon);
// The symbol choice of the 3D view, off the draw task: its settings are
// passed per call and never written into the point statics or onto the
// chart area; navaids and lights group in gLGD and gNGD; no sector is
// read, nothing recorded or drawn. North-up: no rotation, no layer kind.
KtxStatus pl_GetPointData(MapContext* map, ResourceContext* resources, FeatureInfo* feature, uint8_t layerCode,
                          int32_t symbolSize, int32_t information, IconChoice* icon, int32_t presentation,
                          int32_t lightSectors, int32_t displayMode);

// The bitmap at (x - pivot x, y - pivot y), zoom 1 x 1, on the chart area.
KtxStatus pl_DrawIcon(int32_t x, int32_t y, int32_t pivotX, int32_t pivotY, uint8_t table, uint8_t index);
// The text in the font, zoom 1 x 1, at the position on the chart area.
KtxStatus pl_PrintText(const char* text, int32_t font, GrPoint position);

// Where an annotation label of the placement code (0-15) is printed for the
// anchor, the text's width and the font's height and descender.
GrPoint pl_AnnotationLabelPosition(int32_t placement, GrPoint anchor, int32_t width, int32_t height,
                                   int32_t descender);

// The point statics of a presentation, light-sector value, symbol size and
// palette (no rotation, no layer kind, the plotting pivots).
PointStatics pl_PointStaticsOf(int32_t presentation, int32_t lightSectors, int32_t symbolSize, int32_t palette);

// A navaid or light of layer 88 into the next group of its position and
// its symbol (none past the 30th of a kind). sectors 1: SECTR1 and SECTR2
// are read when the statics' light sectors are on. The caller draws the
// sectors and clears the tables after a position's last feature (the
// feature's flag clear).
KtxStatus pl_GroupNavaidOrLight(const PointStatics& s, MapContext* map, FeatureInfo* feature, LightGroupData* lights,
                                NavaidGroupData* navaids, int32_t symbolSize, int32_t information, int32_t sectors,
                                IconChoice* icon);
