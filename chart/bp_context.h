// The port-services directory context (the blue pages of a chart): the
// chart slot the directory is bound to, the loader's range words, the site
// filters and name cursor, the section descriptors, the tide members that
// the tide and current code keeps in it, the storage format and the
// loader's base. The chart-draw task owns one (`bluepageCtx`) and reads its
// slot and filter; the port-services reader (marine/bp.h) fills it.
//
// Contexts are copied whole with sizeof; the record is never stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// One constituent of a station: phase (1/65536 turn), amplitude (the
// station's unit: millimetres for heights), row of the constituent table.
struct ConstituentRecord {
    int32_t phase;
    uint16_t amplitude;
    uint16_t constituent;
};
static_assert(sizeof(ConstituentRecord) == 8);

// A section of the directory: start and end file offsets, record count and
// record size. A start of 0 means the section is absent.
struct BPSection {
    int32_t start;
    int32_t end;
    int32_t count;
    int32_t size;
};

// First and last name index that passes the filters, previous and next
// index for paging.
struct BPNameCursor {
    int32_t first;
    int32_t last;
    int32_t previous;
    int32_t next;
};

constexpr int BP_CONSTITUENTS = 150;
constexpr int BP_RATE_RATIOS = 512;
constexpr int BP_SAMPLE_SLOTS = 256;
// The largest station record: 48 bytes of head and 16 bytes per constituent.
constexpr int BP_SERVICE_DATA_BYTES = 48 + 16 * BP_CONSTITUENTS;

// A data read buffer: the count of bytes copied, then the bytes.
struct BPServiceBuffer {
    int32_t count;
    uint8_t bytes[BP_SERVICE_DATA_BYTES];
};

// Raw value or {direction, speed} pair of the tide code's scratch area.
struct BPSamplePair {
    int32_t first;
    int32_t second;
};

// The tide and current code's members.
struct BPTideFields {
    uint32_t commonItem0[3];      // the three words of common-data item 0
    int32_t pairCount;            // constituent pairs of the last harmonic record
    int32_t localOffset;          // seconds
    double magneticVariation;     // degrees
    ConstituentRecord constituents[BP_CONSTITUENTS];
    ConstituentRecord secondConstituents[BP_CONSTITUENTS];  // second rotary component
    int32_t rateRatios[BP_RATE_RATIOS];
    int32_t sampleKinds[BP_SAMPLE_SLOTS];
    BPSamplePair samples[BP_SAMPLE_SLOTS];
    BPServiceBuffer serviceData;
};

// Site filter 11 passes every site type.
constexpr int32_t BP_FILTER_ALL = 11;
// Selection modes.
constexpr int32_t BP_SELECT_MAIN = 1;
constexpr int32_t BP_SELECT_SECONDARY = 2;
constexpr int32_t BP_SELECT_ALL = 3;

struct BPContext {
    int32_t slot;                 // -1 when unbound
    int32_t rangeStart;           // the loader's two offsets
    int32_t rangeEnd;
    int32_t filter;               // site qualifier 1..10, or 11
    int32_t selection;            // BP_SELECT_*
    BPNameCursor names;
    int32_t base;
    BPSection languages;          // type 2
    BPSection modes;              // type 4
    BPSection items;              // type 7
    BPSection groups;             // type 6
    BPSection coordinates;        // type 8
    BPSection nameRecords;        // type 9
    BPSection headers;            // type 10
    BPSection tokens;             // the current language's token section
    BPSection icons;              // the current graphic mode's icon section
    BPSection itemData;           // type 11
    BPSection common;             // type 12
    BPSection tides;              // type 13
    BPSection currents;           // type 14
    BPTideFields tide;
    uint8_t format;               // 1, 2, 3
    int32_t loaderBase;
    BPSection objects;            // type 15
    BPSection externalNames;      // type 16
    BPSection descriptions;       // type 17
};
// Copied whole with sizeof and memcpy: no pointers, nothing to construct.
static_assert(std::is_trivially_copyable_v<BPContext>);

// ---- Records of the port and prediction queries ----
// The area queries take a rectangle in Mercator metres and keep the file
// offsets of the range they walk.
struct BPRect {
    int32_t left;
    int32_t bottom;
    int32_t right;
    int32_t top;
};

// File offsets of a search range's first and last record.
struct BPRange {
    int32_t first;
    int32_t last;
};

// Sample and event kinds of TCSample.
constexpr uint8_t TC_KIND_HIGH_WATER = 0;
constexpr uint8_t TC_KIND_LOW_WATER = 1;
constexpr uint8_t TC_KIND_HEIGHT_POSITIVE = 2;
constexpr uint8_t TC_KIND_HEIGHT_NEGATIVE = 3;
constexpr uint8_t TC_KIND_NO_TIDE_EVENT = 6;

// Kinds of TCCurrentSample.
constexpr uint8_t TC_KIND_MAX_FLOOD = 0;
constexpr uint8_t TC_KIND_MAX_EBB = 1;
constexpr uint8_t TC_KIND_SLACK_BEFORE_FLOOD = 2;
constexpr uint8_t TC_KIND_SLACK_BEFORE_EBB = 3;
constexpr uint8_t TC_KIND_FLOOD = 4;
constexpr uint8_t TC_KIND_EBB = 5;
constexpr uint8_t TC_KIND_NO_CURRENT = 8;

// One tide sample or event: height in metres above chart datum, time of day
// on the caller's clock (runs past 24:00:00 in arrays).
struct TCSample {
    uint8_t kind;
    int32_t time;
    double height;
};
static_assert(sizeof(TCSample) == 16);
static_assert(offsetof(TCSample, time) == 4);
static_assert(offsetof(TCSample, height) == 8);

// One current sample or event: direction in degrees, speed in knots.
struct TCCurrentSample {
    uint8_t kind;
    int32_t time;
    double direction;
    double speed;
};
static_assert(sizeof(TCCurrentSample) == 24);
static_assert(offsetof(TCCurrentSample, time) == 4);
static_assert(offsetof(TCCurrentSample, direction) == 8);
static_assert(offsetof(TCCurrentSample, speed) == 16);
