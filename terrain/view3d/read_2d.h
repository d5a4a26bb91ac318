// The chart side of the navigation signs (read_2d): the chart map around a
// position, and its lights, chart labels and nearby port-service sites as
// sign records. Every chart-engine and port-services status comes back to
// the caller; a status from the chart's content (a fatal one too) ends the
// reading with the signs read so far, as a full table does.
#pragma once

#include "chart/ch2_map.h"
#include "chart/ch2_resource.h"
#include "platform/ktx_status.h"
#include "terrain/view3d/navsign_record.h"

#include <cstdint>

constexpr uint8_t READ2D_LABEL_LAYER = 16;
constexpr uint8_t READ2D_LIGHT_LAYER = 112;
constexpr uint8_t READ2D_NAVAID_LAYER = 88;
constexpr uint8_t READ2D_LIGHT_OBJECT = 75;         // 'K'
constexpr int32_t READ2D_LIGHT_ANCHOR_Y = 10;
constexpr uint16_t READ2D_DISPLAY_CONTROL = 164;
constexpr int32_t READ2D_PORT_FILTER = 7;
constexpr int32_t READ2D_PORTS = 30;
constexpr int32_t READ2D_PORT_NAME_BYTES = 28;
constexpr double READ2D_VIEW_RANGE = 2.0;

// The chart resource context the reading keeps its chart's texts in.
extern ResourceContext ResourceCtx;

// The outdoor signs' chart map and its texts.
struct NavSignsChart {
    MapContext map;
    ResourceContext resources;
};
extern NavSignsChart gSignsChart;

// The chart layers a table reads in the mode.
KtxStatus SetNavSignsLayers(MapContext* map, int32_t mode);

// The family-0 chart map that shows the position (Mercator metres) at the
// view range 2.0, and its chart's texts in the resource context: success
// with a map in place, else the status that left none.
KtxStatus SelectMap_2d(MapContext* map, ResourceContext* resources, int32_t x, int32_t y);
// The signs of the map's switched-on layers and, when the charts carry port
// services, of the nearby sites: count holds the table's room and comes
// back with the signs written. V3D_SIGNS_TABLE_FULL when the table filled,
// else the last status.
KtxStatus RetrieveData_2d(MapContext* map, ResourceContext* resources, NavSignRecord* table, int32_t* count);
// Its two parts: the chart layers (lights of layer 112, labels of layer
// 16), and the port-service sites in the map's view, two records each.
KtxStatus RetrieveChartSigns_2d(MapContext* map, NavSignRecord* table, int32_t capacity, int32_t* count);
KtxStatus RetrievePortSigns_2d(MapContext* map, NavSignRecord* table, int32_t capacity, int32_t* count);
// Does nothing: success.
KtxStatus Filter_2D();
