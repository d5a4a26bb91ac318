// Conversions between Mercator metres, degrees and the pixels of the chosen
// map; placing the view on the map; view tests; display ranges and grid
// steps. Absolute pixels count from the map's x min and y min, east and
// north; view pixels are absolute pixels from the view origin over 2^z.
#pragma once

#include "chart/ch2_map.h"
#include "platform/ktx_status.h"
#include "platform/nv.h"

#include <cstdint>

constexpr int CH2_GRID_STEPS = 20;
// Grid steps in minutes of arc, by range index.
extern const double dglGridStepTable[CH2_GRID_STEPS];

// ---- Metres, degrees and pixels ----

KtxStatus ch2_MeterToPixel(const MapContext* context, const NvMeterPos* metres, ChPixel* pixels);
KtxStatus ch2_PixelToMeter(const MapContext* context, const ChPixel* pixels, NvMeterPos* metres);
KtxStatus ch2_AbsolutePixels(const MapContext* context, const ChPixel* view, ChPixel* absolute);
KtxStatus ch2_RelativePixels(const MapContext* context, const ChPixel* absolute, ChPixel* view);
KtxStatus ch2_DegrToPixel(const MapContext* context, const NvGeoPos* degrees, ChPixel* pixels);
KtxStatus ch2_PixelToDegr(const MapContext* context, const ChPixel* pixels, NvGeoPos* degrees);
KtxStatus ch2_GeographicToPixel(const MapContext* context, const NvDmsPos* position, ChPixel* pixels);
KtxStatus ch2_PixelToGeographic(const MapContext* context, NvDmsPos* position, const ChPixel* pixels);

// ---- The map view ----

// One axis of the view origin for a centre: 1 when the origin had to be
// moved (or the map is at its own zoom), else 0.
int ch2_GetOriginGivenCenterPoint(const MapContext* context, int32_t centre, int32_t largestOrigin,
                                  int32_t viewSize, int32_t* origin);
KtxStatus ch2_CalcMapView(MapContext* context, const ChPixel* centre, int32_t margin, int32_t* centred);
KtxStatus ch2_GetMapView(const MapContext* context, MapView* view);
KtxStatus ch2_SetMapView(MapContext* context, const MapView* view);
KtxStatus ch2_ClearMapView(MapContext* context);

// ---- View tests ----

KtxStatus ch2_IsPointInsideView(const MapContext* context, const ChPixel* point, int32_t margin, int32_t* inside);
KtxStatus ch2_IsSegmentOutsideView(const MapContext* context, const ChPixel* p1, const ChPixel* p2, int32_t margin,
                                   int32_t* outside);
// Where the line y = slope * x + intercept (absolute pixels) meets the view.
KtxStatus ch2_ViewIntersection(const MapContext* context, double slope, double intercept, ChPixel* p1, ChPixel* p2);

// ---- Ranges ----

double ch2_RoundGridStep(double range);
// Distance in nautical miles between two points, given in metres when
// inMetres is non-zero, else in absolute pixels.
KtxStatus ch2_LinearDistance(const MapContext* context, const ChPixel* p1, const ChPixel* p2, int32_t inMetres,
                             double* distance);
KtxStatus ch2_RoundRange(double value, float* range);
// The range that shows a rectangle in metres on a view of viewSize pixels.
KtxStatus ch2_AutoRange(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float minimum, int32_t viewSize, float* range);
KtxStatus ch2_RoundToMileFrac(double value, double step, float* out);
