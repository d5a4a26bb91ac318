// Layers and features of a map, their coordinate streams, and the small
// search tools of the chart reader (outcodes, matching, nearest lists,
// corners, the 180th meridian).
//
// A map's layer records (type 18) follow its layer offset, with group boxes
// (type 19, always in metres) between them. A layer's feature records follow
// its first feature offset up to a type-0 record. The walkers read with the
// map context's cursor and check its sticky status: a damaged chart ends a
// walk with a non-fatal code. Group boxes may only jump forward, so every
// walk ends.
#pragma once

#include "chart/ch2_map.h"
#include "platform/ktx_status.h"
#include "platform/nv.h"

#include <cstdint>

// Primitives of a layer code (bits 0-1); bits 2-7 are the layer id.
constexpr int CH2_LAYER_POINT = 0;
constexpr int CH2_LAYER_LINE = 1;
constexpr int CH2_LAYER_AREA = 2;
constexpr int CH2_LAYER_OTHER = 3;
constexpr uint8_t CH2_DEPTH_LAYER = 38;

// Feature record types.
constexpr int CH2_REC_AREA = 24;
constexpr int CH2_REC_AREAS_ZOOM_EACH = 25;
constexpr int CH2_REC_AREAS = 26;
constexpr int CH2_REC_LINE = 32;
constexpr int CH2_REC_LINES_ZOOM_EACH = 33;
constexpr int CH2_REC_LINES = 34;
constexpr int CH2_REC_POINT = 40;
constexpr int CH2_REC_POINTS_CODE_EACH = 41;
constexpr int CH2_REC_POINTS = 42;
constexpr int CH2_REC_VALUE_POINT = 44;
constexpr int CH2_REC_SOUNDINGS = 45;
constexpr int CH2_REC_RELATION = 54;

// Header bits: 8-9 set give group boxes in metres, 8-10 the depth unit of a
// layer, 14 the flag a feature carries.
constexpr uint16_t CH2_HDR_METRE_BOX = 0x0300;
constexpr int CH2_HDR_DEPTH_UNIT_SHIFT = 8;
constexpr uint16_t CH2_HDR_DEPTH_UNIT_MASK = 0x7;
constexpr uint16_t CH2_HDR_FEATURE_FLAG = 0x4000;

// Layer reading states.
constexpr int32_t CH2_STATE_NO_LAYER = 0;
constexpr int32_t CH2_STATE_LAYER_READ = 1;
constexpr int32_t CH2_STATE_FEATURE = 2;
constexpr int32_t CH2_STATE_COORDINATES_READ = 3;
constexpr int32_t CH2_STATE_NO_MORE_FEATURES = 4;
constexpr int32_t CH2_STATE_BUFFER_FULL = 5;
constexpr int32_t CH2_STATE_NEXT_SEGMENT = 6;

// ch2_GetFeature flags.
constexpr int32_t CH2_FILTER_VIEW = 0x1;
constexpr int32_t CH2_FILTER_ZOOM = 0x2;

// Filter answers.
constexpr int CH2_OUTSIDE = 0;
constexpr int CH2_PARTLY_INSIDE = 1;
constexpr int CH2_INSIDE = 2;

constexpr int CH2_OBJECT_CODES = 256;
constexpr int CH2_RELATION_PAIRS = 128;

struct LayerInfo {
    uint8_t displayUnit;      // 2, 3, 4 for a depth layer in metres, feet, fathoms; else 0
    uint16_t depthRun;        // consecutive code-38 layers up to this one
    uint8_t code;
    uint16_t value;           // passed through
    int32_t value1;           // tenths
    int32_t value2;
    double value1Units;       // value1 / 10
    double value2Units;
    uint32_t firstFeature;
    uint32_t catann;          // item 4, passed through to the plotting
    uint32_t masks[CH2_OBJECT_CODES][2];
    uint32_t nextFeature;
    int32_t state;
};

struct FeatureInfo {
    uint8_t lowestLevel;
    uint8_t highestLevel;
    uint8_t code;
    int32_t y;                // metres (points)
    int32_t x;
    int32_t pixelX;           // view pixels (points)
    int32_t pixelY;
    double value;             // types 44 and 45
    uint16_t flag;            // header bit 14
    uint16_t recordType;
    uint32_t dataPosition;    // after the attributes
    uint16_t relationLength;  // type 54: bytes from the data position to the record end
    uint8_t newRecord;        // 1 when the next call starts a new record
    uint8_t pointFilter;      // 1 while the record's points are still tested against the view
    uint16_t attributeLength;
    uint32_t attributeStart;
    int32_t attributePosition;  // next-attribute walk: -1 at the start
    uint32_t attributeOffset;
    uint32_t masks[2];
    uint8_t displayUnit;
    int32_t baseX;
    int32_t baseY;
    int32_t boxXMin;          // view pixels for pixel boxes, metres for metre boxes
    int32_t boxYMin;
    int32_t boxXMax;
    int32_t boxYMax;
    // Where the walk goes on inside the current record.
    uint32_t recordOffset;
    uint32_t recordEnd;
    int32_t lengthSize;       // of the record's length field: counts use it
};

// One pair of a relation record.
struct RelationPair {
    uint8_t kind;
    uint32_t value;
};
struct RelationPairs {
    int32_t count;
    RelationPair pairs[CH2_RELATION_PAIRS];
};

// ---- Layers ----

uint8_t ch2_GetLayerTypeFromLayerCode(uint8_t code);
uint8_t ch2_GetLayerIDFromLayerCode(uint8_t code);

KtxStatus ch2_GetLayer(MapContext* context, LayerInfo* layer, int32_t first);
KtxStatus ch2_CountLayers(MapContext* context);
KtxStatus ch2_SetAllLayersOn(MapContext* context);
KtxStatus ch2_SetAllLayersOff(MapContext* context);
KtxStatus ch2_SetLayerOn(MapContext* context, uint8_t code);
KtxStatus ch2_SetLayerOff(MapContext* context, uint8_t code);
int ch2_IsLayerOn(const MapContext* context, uint8_t code);
KtxStatus ch2_CopyLayerOnOffFlags(MapContext* destination, const MapContext* source);

// ---- Features ----

KtxStatus ch2_GetFeature(MapContext* context, LayerInfo* layer, FeatureInfo* feature, int32_t flags);
// The pairs of a type-54 feature, 128 a call (0x10008103 while more follow).
KtxStatus ch2_GetRelationData(int32_t slot, FeatureInfo* feature, RelationPairs* pairs, int32_t first);

// Field readers at the context's cursor.
void ch2_ReadAndUnpackZoomRange(MapContext* context, FeatureInfo* feature);
void ch2_GetBoundingBoxStoredInMapPixels(MapContext* context, FeatureInfo* feature);
void ch2_GetBoundingBoxStoredInMercatorMeter(MapContext* context, FeatureInfo* feature);
void ch2_ReadCoordinatesStoredInMercatorMeter(MapContext* context, FeatureInfo* feature);
void ch2_ReadCoordinatesStoredAsAnOffset(MapContext* context, FeatureInfo* feature);
uint32_t ch2_ReadNumberOfLineSegments(MapContext* context, const FeatureInfo* feature);
void ch2_SkipAttributes(MapContext* context, FeatureInfo* feature);

// Readers that go on inside a multi-feature record; true with a feature.
bool ch2_GetMultiple1PolygonVector(MapContext* context, FeatureInfo* feature);
bool ch2_GetMultiple2PolygonVector(MapContext* context, FeatureInfo* feature);
bool ch2_GetMultiple1LineVector(MapContext* context, FeatureInfo* feature);
bool ch2_GetMultiple2LineVector(MapContext* context, FeatureInfo* feature);
bool ch2_GetMultiple1Point(MapContext* context, FeatureInfo* feature);
bool ch2_GetMultiple2Point(MapContext* context, FeatureInfo* feature);
bool ch2_GetMultiple3DPoint(MapContext* context, FeatureInfo* feature);

// The value word of types 44 and 45: a 14-bit two's-complement number and a
// scale of /10, 1, x10 or x100.
double ch2_DecodeValueWord(uint16_t word);

// Filters: 0 outside, 1 partly inside, 2 inside.
typedef int (*FeatureFilter)(MapContext* context, FeatureInfo* feature);
int ch2_NoFilter(MapContext* context, FeatureInfo* feature);
int ch2_WithinZoomRange(MapContext* context, FeatureInfo* feature);
int ch2_CheckBoundBoxInPixels(MapContext* context, FeatureInfo* feature);
int ch2_CheckBoundBoxInMeters(MapContext* context, FeatureInfo* feature);
int ch2_PointWithoutFilter(MapContext* context, FeatureInfo* feature);
int ch2_PointWithinView(MapContext* context, FeatureInfo* feature);

// ---- Coordinate streams ----

constexpr int CH2_VECTOR_VALUES = 128;   // 64 points

struct VectorState {
    int32_t x;                // view pixels of the point put last
    int32_t y;
    int32_t fractionX;        // stored pixels below one view pixel
    int32_t fractionY;
    uint32_t savedOffset;     // where decoding goes on after a full buffer
    uint32_t nextEntry;       // offset of the next segment entry
    uint32_t segments;
    uint32_t segmentsDone;
    uint32_t dataOffset;      // coordinate data of the current segment
    uint8_t segmentFlag;      // bit 30 of the current segment entry
    uint8_t bridge;           // 1 while the bridge segments are decoded
};

struct VectorBuffer {
    int32_t count;            // values that follow: x, y pairs
    int32_t values[CH2_VECTOR_VALUES];
};

// Segment entries.
constexpr uint32_t CH2_SEGMENT_OFFSET_MASK = 0x3FFFFFFFu;
constexpr uint32_t CH2_SEGMENT_FLAG = 0x40000000u;
constexpr uint32_t CH2_SEGMENT_NEW_RING = 0x80000000u;

KtxStatus ch2_GetVector(MapContext* context, LayerInfo* layer, FeatureInfo* feature, VectorState* state,
                        VectorBuffer* buffer);
KtxStatus ch2_GetVectorForBridge(MapContext* context, LayerInfo* layer, FeatureInfo* feature, VectorState* state,
                                 VectorBuffer* buffer);
KtxStatus ch2_InterpretCOORDData(MapContext* context, LayerInfo* layer, VectorState* state, VectorBuffer* buffer);
KtxStatus ch2_ProcessData(MapContext* context, LayerInfo* layer, VectorState* state, VectorBuffer* buffer);

// ---- Search tools ----

constexpr int32_t CH2_OUT_ABOVE = 1;
constexpr int32_t CH2_OUT_BELOW = 2;
constexpr int32_t CH2_OUT_RIGHT = 4;
constexpr int32_t CH2_OUT_LEFT = 8;

int32_t ch2_CheckPointAgainstRect(int32_t x, int32_t y, int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);
int32_t ch2_CheckPointAgainstRectInMeter(int32_t x, int32_t y, int32_t xMin, int32_t yMin, int32_t xMax,
                                         int32_t yMax);
int ch2_CheckBoundingBoxesInMeters(int32_t boxXMin, int32_t boxYMin, int32_t boxXMax, int32_t boxYMax,
                                   int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);

void ch_ResetFeatureContext(FeatureInfo* feature);
int ch2_LayerMatching(const MapContext* context, uint8_t layerCode, uint8_t wanted, int32_t force);

// Feature kinds of a search.
constexpr int32_t CH2_MATCH_NO_VALUE_POINTS = 0;  // excludes types 44 and 45
constexpr int32_t CH2_MATCH_NO_POINTS = 1;        // excludes types 40-42
struct FeatureCriteria {
    uint8_t code;             // 0 any
    uint32_t uniqueId;        // 0 any; attribute 191
    int32_t kind;
};
int ch2_FeatureMatching(MapContext* context, FeatureInfo* feature, const FeatureCriteria* criteria);

constexpr int CH2_NEAREST = 10;
// A feature record (104 bytes on the device).
constexpr int CH2_NEAREST_OBJECT_BYTES = sizeof(FeatureInfo);
constexpr double CH2_NEAREST_TIE = 0.0001;
struct NearestList {
    uint8_t objects[CH2_NEAREST][CH2_NEAREST_OBJECT_BYTES];
    double distances[CH2_NEAREST];   // ascending
    double limit;                    // of the previous batch; -1.0 at the start
    int32_t count;
    int32_t tieCounter;              // cleared with each batch
    int32_t tiesToSkip;
    int32_t skipCounter;             // ties ignored in this batch
};
KtxStatus ch2_InitNearest(NearestList* list, int32_t start);
KtxStatus ch2_AddNewNearest(NearestList* list, int32_t firstBatch, double distance, const void* object);

KtxStatus ch2_CalcCorners(const NvMeterPos* points, int32_t count, NvMeterPos* lowest, NvMeterPos* highest,
                          NvMeterPos* middle);
KtxStatus ch2_MeterToPixelOnSegment(const MapContext* context, const NvMeterPos* p1, const NvMeterPos* p2,
                                    ChPixel* pixel1, ChPixel* pixel2);
KtxStatus ch2_AdjustViewCoordsOnSegment(const MapContext* context, int32_t* x1, int32_t* x2);
