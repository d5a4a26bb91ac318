// The chart-draw task (drchtask): draw requests on the DRAWCH queue (6)
// answered on MERGE (5) with pictures in the public chart area, the tide and
// current stations of the view in the public station tables, and the
// accessors the front end calls. The request body is chart/drch_request.h.
//
// Semaphores: 19 the task's start-up, 20 the public chart area and its
// status byte, 21 the fast-zoom entry, 23 the public station tables, 24 the
// image decoder, 25 the plotting layer. The task never holds two of them.
#pragma once

#include "chart/ch2_map.h"
#include "chart/chart_neighbours.h"
#include "chart/ch2_resource.h"
#include "chart/gp_ap.h"
#include "chart/plot/pl_plot.h"
#include "platform/ktx_status.h"
#include "platform/nv.h"
#include "ui/graphics.h"
#include "ui/win_types.h"

#include <cstddef>
#include <cstdint>

// ---- Commands and replies ----

constexpr char DRCH_DRAW_ALL = 'A';
constexpr char DRCH_ZOOM = 'Z';        // show or go on with the cached view
constexpr char DRCH_REFRESH = 'R';     // the tide and current data
constexpr char DRCH_STOP = 'S';
constexpr char DRCH_NOTHING = 'N';     // task side: nothing pending

constexpr uint8_t DRCH_MERGE_DONE = 85;      // the public area holds a complete picture
constexpr uint8_t DRCH_MERGE_PARTIAL = 170;  // an intermediate picture

// The MERGE reply. Bytes 5-7 carry the number of the request it answers
// (the number the sender wrote into the request), so that a sender can
// wait for the reply to its own request.
struct MergeMsg {
    int32_t type;        // 1
    uint8_t code;        // DRCH_MERGE_
    uint8_t number[3];   // little-endian
    int32_t zoomLevel;
};
static_assert(sizeof(MergeMsg) == 12);
static_assert(offsetof(MergeMsg, zoomLevel) == 8);

uint32_t drch_MergeNumber(const MergeMsg* reply);

// ---- Results ----

constexpr KtxStatus DRCH_NO_PHOTO = 0x1004000Eu;        // no aerial photo (left) for the view
constexpr KtxStatus DRCH_IMAGE_FAILED = 0x18000105u;    // the image could not be read
constexpr KtxStatus DRCH_NO_CONTOURS = 0x140000A5u;     // range above 8.0, no dataset, or the computation failed
constexpr KtxStatus DRCH_NO_PORT_TABLE = 0x10010011u;   // the chart's port database cannot be bound

// ---- Tide and current station tables ----

constexpr int DRCH_STATIONS = 100;

// Trends of a station.
constexpr int32_t DRCH_TREND_NOT_COMPUTED = 0;
constexpr int32_t DRCH_TREND_NONE = 1;
constexpr int32_t DRCH_TREND_RISING = 2;
constexpr int32_t DRCH_TREND_FALLING = 3;

struct TcTideStation {
    int32_t portCode;
    int32_t trend;
    double height;       // at the current quarter hour
    double highest;      // of that height and the day's high waters
    double lowest;       // of that height and the day's low waters
    int32_t x;           // icon, view-relative chart pixels
    int32_t y;
};
static_assert(sizeof(TcTideStation) == 40);

struct TcCurrentStation {
    int32_t portCode;
    int32_t trend;
    double direction;    // at the current quarter hour
    double speed;
    int32_t x;
    int32_t y;
};
static_assert(sizeof(TcCurrentStation) == 32);

struct TCTideStationTable {
    TcTideStation stations[DRCH_STATIONS];
    int32_t reserved;
    int32_t count;
};
static_assert(sizeof(TCTideStationTable) == 4008);
static_assert(offsetof(TCTideStationTable, count) == 4004);

struct TCCurrentStationTable {
    TcCurrentStation stations[DRCH_STATIONS];
    int32_t reserved;
    int32_t count;
};
static_assert(sizeof(TCCurrentStationTable) == 3208);
static_assert(offsetof(TCCurrentStationTable, count) == 3204);

// The public tables (under TCL_SEM, 23): the front end moves the entries
// into its own lists and sets the counts to 0.
extern TCTideStationTable PublicTideStations;
extern TCCurrentStationTable PublicCurrStations;

// ---- The public chart area (under PCAS_FL, 20) ----

constexpr int32_t DRCH_AREA_SIDE = 1024;
constexpr int32_t DRCH_AREA_SIDE_NORMAL = 512;

// 1024 x 1024 RGB565 pixels; the picture is 1024 or 512 square by the
// symbol size.
extern uint32_t PublicChartAreaVS[DRCH_AREA_SIDE * DRCH_AREA_SIDE / 2];
extern GrContext PublicChartAreaGC;
extern WD PublicChartArea;

// The status byte: the requester sets 0 before a request, every copy 255.
uint8_t drch_GetPublicChartAreaStatus();
KtxStatus drch_SetPublicChartAreaStatus(uint8_t status);

// ---- Accessors ----

// The task's family-0 map context; the task's three resource contexts.
KtxStatus drch_GetMapContext(MapContext** context);
KtxStatus drch_GetResourceContext(ResourceContext** contexts);

int32_t drch_ConvertZoomRangeToZoomLevel(double range);
double drch_ConvertZoomLevelToZoomRange(int32_t level);

// The fast-zoom entry: the view as last drawn.
struct FastZoomEntry;
extern FastZoomEntry FastZoom;

// *inside = 1 when the point (metres) lies in the entry's view.
KtxStatus drch_IsPointInsideFastZoom(const FastZoomEntry* entry, const NvMeterPos* point, int32_t* inside);
// The point (metres) in view-relative pixels of the entry's chart area,
// turned with the area; with onlyInside a point outside the view gives
// *inside = 0 (and (-1, -1) when it is outside the view but on the map).
KtxStatus drch_ConvMeterToRelPixel(const NvMeterPos* point, GrPoint* out, FastZoomEntry* entry, int32_t onlyInside,
                                   int32_t* inside);

KtxStatus drch_InitFastZoom();
KtxStatus drch_InitOneFastZoomStruct(int32_t level);
KtxStatus drch_InitPublicChartAreaWin();

// ---- Aerial photos and terrain contours ----

// Photos of the view from the chart's aerial-photo index: success when the
// list holds photos; DRCH_NO_PHOTO when the chart has none, the index is
// damaged or no photo was found.
KtxStatus drch_CheckAerialPhotoForCurrentView(TopdownSearchState* section, TopdownPhotoList* photos,
                                              const MapContext* map, int32_t firstSearch);
// Draws the last photo of the list (searching first when asked or when the
// list is empty) into the graphic context's pixels.
KtxStatus drch_DrawAerialPhotoForCurrentView(TopdownSearchState* section, TopdownPhotoList* photos,
                                             const MapContext* map, GrContext* target, int32_t firstSearch);
// 1 and the overlap when the rectangles {x1, y1, x2, y2} overlap, else 0.
int32_t drch_IntersectOfRectangles(const int32_t a[4], const int32_t b[4], int32_t out[4]);
// The pixel rectangle {x, y from the top, width, height} of the corners
// (xa, ya), (xb, yb) (y up) clipped to a W x H target; 0 when nothing of it
// is left.
int32_t drch_SetItlRect(itlRect* out, int32_t width, int32_t height, int32_t xa, int32_t ya, int32_t xb, int32_t yb);
// The photo's pixel (y up) at (x, y) metres.
KtxStatus drch_ImageMeterToPixel(const TopdownPhotoInfo* photo, int32_t x, int32_t y, GrPoint* out);

// Terrain contours of the map context's view at the interval of the range,
// drawn into the private chart area.
KtxStatus fe_DrawContours(const MapContext* map, float range);

// ---- The task ----

void* Task_DrawChart(void* argument);
