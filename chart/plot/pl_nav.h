// Navaids and lights (pl_nav): the group records of the navaids and lights
// standing at one position, and the symbol rules of a navaid group and of a
// light without a drawn sector.
#pragma once

#include "chart/ch2_map.h"
#include "chart/plot/pl_plot.h"
#include "chart/plot/pl_tables.h"
#include "platform/ktx_status.h"

#include <cstdint>

constexpr int PL_POSITION_GROUPS = 30;
constexpr int PL_GROUP_VALUES = 15;
constexpr int32_t PL_UNSET = 255;
constexpr double PL_NO_SECTOR = -1.0;
constexpr int32_t PL_ON_NAVAID = 16;  // support class of a light on a buoy or beacon

struct NavaidGroup {
    int32_t colours[PL_GROUP_VALUES];
    int32_t catras;  // attribute 51
    int32_t topshp;
    int32_t marsys;
    int32_t boyshp;
    int32_t bcnshp;
    int32_t catcam;
    int32_t colourCount;
};

struct NavaidGroupData {
    uint8_t classes[PL_POSITION_GROUPS];
    NavaidGroup groups[PL_POSITION_GROUPS];
    int32_t last;  // -1: empty
};

struct LightGroup {
    int32_t colours[PL_GROUP_VALUES];
    int32_t catlit[PL_GROUP_VALUES];
    int32_t litvis[PL_GROUP_VALUES];
};

struct LightSector {
    double sectr1;  // bearings in degrees, PL_NO_SECTOR unset
    double sectr2;
    int32_t flag;
};

struct LightGroupData {
    LightGroup groups[PL_POSITION_GROUPS];
    LightSector sectors[PL_POSITION_GROUPS];
    int32_t last;  // -1: empty
};

// A chosen bitmap: table id and index (PL_NO_ICON: none).
struct PlSymbol {
    uint8_t table;
    uint8_t index;
};

KtxStatus pl_ClearLightGroupData(LightGroupData* table);
KtxStatus pl_ClearNavaidGroupData(NavaidGroupData* table);

// The pivot of a bitmap of a table by id; 0 and (0, 0) for an unknown
// table or an index past it. The point table's pivots are pointPivots, or
// without them the point pivots in use (Pivot_Table_Point).
int pl_TablePivot(uint8_t table, uint8_t index, int32_t* x, int32_t* y, const PlPivot* pointPivots = nullptr);

PlSymbol pl_ProcessNavaidBitmaps(const MapContext* map, uint8_t objectClass, const NavaidGroup* group,
                                 int32_t presentation, int32_t symbolSize);
PlSymbol pl_ProcessLightBitmaps(const MapContext* map, int32_t supportClass, const LightGroup* group,
                                int32_t presentation, int32_t symbolSize, int32_t information);
// The icon choice of a symbol: zoom 1 x 1, the label or an empty text, the
// pivot of the chosen table (the point table's from pointPivots, see
// pl_TablePivot), also into pivot when given.
void pl_FillGroupIcon(PlSymbol symbol, const PlPivot* pointPivots, const char* label, IconChoice* icon,
                      GrPoint* pivot);
// Fill the icon choice (symbol, zoom 1 x 1, the label or an empty text, the
// pivot) and the pivot; always success.
KtxStatus pl_DrawNavaidGroup(const MapContext* map, IconChoice* icon, GrPoint* pivot, uint8_t objectClass,
                             const NavaidGroup* group, const char* label, int32_t presentation, int32_t symbolSize);
KtxStatus pl_DrawLightGroup(const MapContext* map, IconChoice* icon, GrPoint* pivot, int32_t supportClass,
                            const LightGroup* group, const char* label, int32_t presentation, int32_t symbolSize,
                            int32_t information);

// ---- Light sectors ----

constexpr uint16_t PL_SECTOR_LEG_COLOUR = 0x8410;

// Degrees; for start above end the arc wraps through 0.
int pl_IsAngleInsideArc(double angle, double start, double end);
double pl_ArcSize(double start, double end);
// A line in the direction of angle (radians) from offset to offset + length
// pixels away from (x, y); dashed 1: line pattern (type 0) of that index.
KtxStatus pl_DrawOrientedBeam(int32_t x, int32_t y, uint16_t colour, int32_t length, int32_t offset, double angle,
                              int32_t dashed, int32_t pattern);
// The sectors of every light group with the sector flag, around the light
// at chart-area (x, y), on an area rotated by rotation radians.
KtxStatus pl_DrawLightSectors(const LightGroupData* table, int32_t x, int32_t y, double rotation);
