// The activity log's own object, shared by its source files: the contexts of
// the search around the fix, the segment table that every segments query
// rebuilds, the step's counters and accumulators, and the vertex buffer of
// one shape.
#pragma once

#include "frontend/info/autolog.h"

#include "chart/ch2_layer.h"
#include "chart/ch2_map.h"
#include "chart/ch2_resource.h"
#include "mapmatch/mm_records.h"

#include <cstdint>

constexpr int32_t AL_SEGMENTS = 200;
constexpr int32_t AL_VERTICES = 5000;
constexpr int32_t AL_SCREEN_PIXELS = 512;

// Map-matching states.
constexpr int32_t AL_STATE_UNMATCHED = 0;
constexpr int32_t AL_STATE_MATCHED = 1;
constexpr int32_t AL_STATE_WAITING = 2;
constexpr int32_t AL_STATE_STOPPED = 3;

constexpr int32_t AL_NO_ALTITUDE = -19999;

// Line layers of the trails: roads (layer 121) and conveyors (layer 25).
constexpr uint8_t AL_ROAD_LAYER = 121;
constexpr uint8_t AL_CONVEYOR_LAYER = 25;

// Object classes and attributes of the trail features.
constexpr uint8_t AL_CLASS_CONVEYOR = 30;   // CONVYR
constexpr uint8_t AL_CLASS_ROAD = 208;      // roaedg
constexpr uint16_t AL_ATTR_CATCON = 16;
constexpr uint16_t AL_ATTR_TRAFIC = 136;
constexpr uint16_t AL_ATTR_CATROA = 158;
constexpr uint16_t AL_ATTR_TRAIL_USES = 230;
constexpr uint16_t AL_ATTR_TRAIL_DIFFICULTIES = 231;

// The search rectangle, chart metres.
struct AlRect {
    int32_t xMin;
    int32_t yMin;
    int32_t xMax;
    int32_t yMax;
};

// One trail feature near the fix, as the chart walk found it; its map
// context is the working context with the cursors of that moment, so that
// its vectors and attributes can be read again.
struct AlSegment {
    LayerInfo layer;
    FeatureInfo feature;
    MapContext context;
    int32_t trailClass;   // 0-5
    int32_t number;       // its index
};

struct AutoLogObject {
    MapContext working;        // prepared for each match around the fix
    MapContext activity;       // the chart map of the fix, trail layers on
    ResourceContext resources; // of the activity map's chart slot
    AlRect search;
    AlSegment segments[AL_SEGMENTS];
    uint32_t segmentCount;
    int32_t running;
    int32_t segmentStart;      // packed hhmmss the next addition counts from
    double distance;           // metres not yet added to a row
    double maxSpeed;           // knots, likewise
    int32_t matchCounter;
    int32_t confirmCounter;
    int32_t noMatchCounter;
    int32_t slowCounter;
    int32_t lastSeen;          // packed hhmmss, for the gap rule
    int32_t state;
    int32_t confirmedClass;
    int32_t currentClass;
    double distCorrection;     // ground metres per chart metre
    int32_t lastX;             // (0, 0): none yet
    int32_t lastY;
    int32_t lastAltitude;      // AL_NO_ALTITUDE: none
};

// What the editions' activity logs differ in. The ski values live in
// autolog_edition.cpp, an edition's in its own.
constexpr int AL_MOVING_STEPS = 4;
constexpr int AL_MAX_LAYERS = 2;
struct AutoLogEdition {
    int32_t pauseSeconds;       // a gap this long adds a pause
    int32_t waitSeconds;        // not moving for more: waiting
    int32_t stopSeconds;        // not moving for more: stopped
    int32_t slowFixes;          // or more slow fixes than this
    int32_t stoppedMatches;     // the match counter on stopping
    double matchSpeed;          // knots: slower fixes are never matched
    int32_t searchRadius;       // chart metres: the matcher's lengths, the search square, the map's margin
    double movingSpeeds[AL_MOVING_STEPS];  // knots, with the fix-quality HDOP limits
    int32_t weightFactors[3];   // heading, proximity, relative proximity
    uint8_t layers[AL_MAX_LAYERS];         // the trail layers switched on
    int32_t layerCount;
    int32_t highestRequired;    // the highest trail class the matcher wants
};
extern const AutoLogEdition gAutoLogEdition;

// The trail class of a line feature of the working context (0-5), or -1
// when it is not a trail of the log.
int32_t al_ClassifyFeature(MapContext* context, FeatureInfo* feature);

extern AutoLogObject gAutoLogObject;
extern tagVERTEX gVertices[AL_VERTICES];

// Adds the accumulated step to a row: its distance and seconds, its top
// speed, the record's last time and date and changed flag; the accumulators
// become 0.
void AutoLog_AddData(FrontEndDBase* db, int32_t row, int32_t seconds);
// 1 when n numbers a valid entry of the segment table.
int32_t AutoLog_CheckTrail(int32_t n);

// Prepares the map context for a view of the rectangle around the position
// (the polygon is its four corners): the finest view of the stored pixels,
// the view filter on the rectangle, every layer on. CH2_NO_SIZE for a map
// without size or scale, or the failing status of the pixel conversion.
KtxStatus ac_CalcAndFillMapContext(MapContext* context, const NvMeterPos* polygon, const NvMeterPos* position,
                                   const AlRect* rect);
// Outcode of a point against a rectangle in chart metres, the x values
// wrapped when the rectangle crosses the wrap: 1 above, 2 below, 4 right,
// 8 left, 0 inside.
int32_t ac_CheckPointAgainstRectInMeter(int32_t x, int32_t y, int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);
