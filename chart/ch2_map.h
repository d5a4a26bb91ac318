// Maps of a chart: the map directory, the map headers, and the map context
// a reader keeps for the chosen map (zoom, scales, view, chart view, layer
// mask, depth list).
//
// Positions are Mercator metres on a sphere of radius 6378388 m. A map's
// raster counts absolute pixels; the file stores sizes in stored pixels of
// 2^14 absolute pixels. At zoom z one screen pixel covers 2^z absolute
// pixels. Zooms, scales, ground distances and ranges are single precision
// (doubles holding float-rounded values).
//
// Functions named ctk2r_ work on the context the caller passes; their ctk2_
// twins work on stkMapContext and stkMapDirectory.
#pragma once

#include "chart/ch2_record.h"
#include "platform/ktx_status.h"

#include <cstdint>

constexpr int CH2_MAX_MAPS = 3000;
constexpr int CH2_STORED_PIXEL_SHIFT = 14;   // absolute pixels per stored pixel: 2^14
constexpr int CH2_ZOOM_ALLOWANCE = 6;        // zooms allowed past the stored pixels
constexpr int CH2_MIN_VIEW_PIXELS = 512;
constexpr int32_t CH2_MAX_X = 20038300;      // half the equator
constexpr int32_t CH2_MAX_Y = 15433198;      // about 79.83 degrees
constexpr int32_t CH2_EQUATOR = 40076600;
constexpr double CH2_EARTH_RADIUS = 6378388.0;
constexpr uint32_t CH2_MAP_HEADER_LENGTH = 52;
constexpr int32_t CH2_DEPTH_NONE = 0x7FFFFFFE;
constexpr int CH2_LAYER_MASK_WORDS = 8;
constexpr int CH2_DEPTH_ENTRIES = 4;

// Until a map's ground widths are computed.
constexpr double CH2_GROUND_WIDTH_UNSET = 6.0;
constexpr double CH2_GROUND_WIDTH_ZOOM0_UNSET = -14.0;

// Two nautical miles of 1852.27 m: a view's range is its ground width at
// zoom 0 times 2^z over this.
constexpr double CH2_RANGE_UNIT = 3704.54;

// An absolute or view pixel position.
struct ChPixel {
    int32_t x;
    int32_t y;
};

// One map.
struct MapHeader {
    int32_t slot;            // chart slot, -1 in a cleared context
    int32_t mapIndex;        // position in its chart's map directory, -1 when none chosen
    int32_t zoom;            // Z: the coarsest zoom at which the map is 512 pixels high
    uint16_t item1;
    uint16_t item2;
    int32_t xMin;            // x max below x min: the map crosses the 180th meridian
    int32_t yMin;
    int32_t xMax;
    int32_t yMax;
    uint16_t item7;
    uint16_t item8;
    uint32_t width;          // absolute pixels
    uint32_t height;
    uint16_t item11;
    uint16_t item12;
    uint32_t item13[3];
    uint32_t layerOffset;    // the map's first layer record
    double groundWidth;      // metres of a north-south span as long as the map is wide
    double groundWidthZoom0; // groundWidth / 2^Z
    int32_t zoomAllowance;
    int32_t storedPixelShift;
};

struct MapDirectory {
    int32_t count;
    MapHeader maps[CH2_MAX_MAPS];
};

struct MapZoom {
    int32_t zoom;
    int32_t word;              // 256 << 14
    int32_t viewWidth;         // absolute pixels
    int32_t viewHeight;
    double metresPerPixelX;    // per absolute pixel
    double metresPerPixelY;
    double zoomFactor;         // 2^z
    double xMinDegrees;        // x min * 360 / 40076600
    double degreesPerPixelX;
    double xMaxDegrees;
};

// The view placed on the map (88 bytes).
struct MapView {
    int32_t originX;           // absolute pixels of the lower-left corner
    int32_t originY;
    int32_t viewMinX;          // corners moved inward by the margin
    int32_t viewMinY;
    int32_t viewMaxX;
    int32_t viewMaxY;
    int32_t centreX;
    int32_t centreY;
    int32_t rectXMin;          // metres; x max below x min across the meridian
    int32_t rectYMin;
    int32_t rectXMax;
    int32_t rectYMax;
    double range;
    double gridLatitude;       // minutes of arc, rounded down to the grid step
    double gridLongitude;
    double gridStep;           // minutes of arc
    double distCorrection;     // for the reference latitude
};
static_assert(sizeof(MapView) == 88);

struct ChartView {
    int32_t rangeLevel;        // floor(log2(range) + 0.5) + 3
    int32_t storedPixelShift;  // z - 14
    int32_t originX;           // stored pixels
    int32_t originY;
    int32_t width;
    int32_t height;
};

struct MapContext {
    RecordContext cursor;
    MapHeader header;
    MapZoom zoom;
    MapView view;
    ChartView chartView;
    uint16_t layerCount;
    uint16_t layerNumber;
    uint32_t nextLayerOffset;
    uint32_t layerMask[CH2_LAYER_MASK_WORDS];  // bit c % 32 of word c / 32 for layer code c
    int32_t depthList[CH2_DEPTH_ENTRIES];      // newest first
    int32_t screenWidth;
    int32_t screenHeight;
};

extern MapContext stkMapContext;
extern MapDirectory stkMapDirectory;

// ---- Map context and directory ----

KtxStatus ctk2r_InitMapContext(MapContext* context, int32_t width, int32_t height);
KtxStatus ctk2_InitMapContext(int32_t width, int32_t height);
// Clears the directory and appends the maps of each source slot in turn.
KtxStatus ctk2r_InitMapDirectory(MapDirectory* directory, const int32_t* sources, int count, int32_t* maps);
KtxStatus ctk2_InitMapDirectory(const int32_t* sources, int count, int32_t* maps);
KtxStatus ch2_ClearMapDirectory(MapDirectory* directory);
KtxStatus ch2_LoadMapDirectory(int32_t source, MapDirectory* directory, int32_t* count);
KtxStatus ch2_ReleaseMaps(MapDirectory* directory, int32_t slot);

// ---- Map headers ----

// Reads the type-17 record at the cursor; the header takes the cursor's
// slot (source names the chart the cursor reads).
KtxStatus ch2_ReadMapHeader(RecordContext* cursor, int32_t mapIndex, int32_t source, MapHeader* header);
KtxStatus ch2_GetMapHeader(const MapContext* context, MapHeader* header);
KtxStatus ch2_SetMapHeader(MapContext* context, const MapHeader* header);
KtxStatus ch2_ClearMapHeader(MapContext* context);

// ---- Zoom ----

KtxStatus ch2_GetMapZoom(const MapContext* context, MapZoom* zoom);
KtxStatus ch2_SetMapZoom(MapContext* context, const MapZoom* zoom);
KtxStatus ch2_ClearMapZoom(MapContext* context);
KtxStatus ch2_CalcMapZoom(MapContext* context, int32_t zoom, int32_t width, int32_t height);
KtxStatus ch2_CalcScale(MapContext* context, double range, int32_t* zoom);
KtxStatus ch2_SetScreenSize(MapContext* context, int32_t width, int32_t height, int32_t ignored);

// ---- Ground distances and ratios ----

// Ground distance in metres between two Mercator y values, over 2^(a - b).
KtxStatus ch2_CalcField(int32_t y1, int32_t y2, int32_t a, int32_t b, float* out);
KtxStatus ch2_CalcRatio(double value, double divisor, float* out);

// ---- Chart view ----

KtxStatus ch2_CalcChartView(MapContext* context);
KtxStatus ch2_ClearChartView(MapContext* context);

// ---- View size and range ----

KtxStatus ctk2r_GetViewSize(const MapContext* context, int32_t* width, int32_t* height);
KtxStatus ctk2_GetViewSize(int32_t* width, int32_t* height);
// The current view's range rounded to a display step; 0x810F with no map.
KtxStatus ctk2r_GetViewRange(const MapContext* context, float* range);
KtxStatus ctk2_GetViewRange(float* range);
