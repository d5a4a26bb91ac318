// Tide and current stations loaded from a port's service data (data id 13
// tide stations, 14 current stations): the harmonic primary and secondary
// tide stations and the reversing, rotary and secondary current stations.
//
// A station is loaded afresh for every request; a load overwrites the
// constituent tables of the context. Records are little-endian, reals are
// single floats; a missing float is kept as the double whose eight bytes
// are 0xFF. Values lying beyond the record's bytes read as missing.
#pragma once

#include "chart/bp_context.h"
#include "marine/tc_engine.h"
#include "platform/ktx_status.h"
#include "platform/ut_date.h"

#include <cstdint>

// The method nibble (bits 4-7) and the other fields of the type word.
constexpr uint16_t TC_METHOD_HARMONIC = 0;
constexpr uint16_t TC_METHOD_HARMONIC_ALT = 4;
constexpr uint16_t TC_METHOD_ADMIRALTY = 2;
constexpr uint16_t TC_METHOD_STANDARD_COMPACT = 8;
constexpr uint16_t TC_METHOD_STANDARD_SECTIONED = 9;
inline uint16_t tc_Method(uint16_t type) { return static_cast<uint16_t>((type >> 4) & 0xF); }
inline bool tc_InFeet(uint16_t type) { return (type & 3) == 1; }
inline bool tc_IsHydraulic(uint16_t type) { return (type & 3) == 2; }
// Current kinds (bits 2-3).
constexpr uint16_t TC_CURRENT_REVERSING = 0;
constexpr uint16_t TC_CURRENT_UNSUPPORTED = 4;
constexpr uint16_t TC_CURRENT_ROTARY_NORTH_EAST = 8;
constexpr uint16_t TC_CURRENT_ROTARY_FLOOD_AXIS = 12;
inline uint16_t tc_CurrentKind(uint16_t type) { return static_cast<uint16_t>(type & 12); }

// Sizes of the harmonic records.
constexpr int32_t TC_TIDE_HEAD = 36;
constexpr int32_t TC_SECONDARY_TIDE_BYTES = 28;
constexpr int32_t TC_REVERSING_HEAD = 44;
constexpr int32_t TC_ROTARY_HEAD = 48;
constexpr int32_t TC_SECONDARY_CURRENT_SHORT = 28;
constexpr int32_t TC_SECONDARY_CURRENT_BYTES = 64;

// A current component: the harmonic set, the flood and ebb directions
// (arc-minutes) and whether the constants predict the square of the speed.
struct CurrentSet {
    HarmonicSet set;
    uint16_t flood;
    uint16_t ebb;
    int32_t hydraulic;
};

// The corrections of a secondary tide station to its reference.
struct SecondaryTideCorrections {
    const HarmonicSet* reference;
    int32_t highTime;      // seconds
    int16_t highHeight;    // millimetres
    int32_t highRatio;     // 16.16
    int32_t lowTime;
    int16_t lowHeight;
    int32_t lowRatio;
    int32_t stationOffset;      // seconds
    int32_t localMinusStation;  // seconds (32 bits: offsets differ by more than 9 h)
};

// The two components of a rotary current: rotation 0 for north and east
// components, the flood direction for components along the flood axis.
struct RotarySet {
    const CurrentSet* components[2];
    uint16_t rotation;
    uint16_t flood;
    uint16_t ebb;
};

// The corrections of a secondary current station; the reference is the
// reference's first CurrentSet, or its RotarySet for a rotary reference.
struct SecondaryCurrentCorrections {
    const void* reference;
    int32_t floodTime;        // maximum flood, seconds
    int16_t floodSpeed;       // always 0
    int32_t floodRatio;       // 16.16
    int32_t slackFloodTime;   // slack before flood
    int32_t ebbTime;          // maximum ebb
    int16_t ebbSpeed;         // always 0
    int32_t ebbRatio;
    int32_t slackEbbTime;     // slack before ebb
    uint16_t flood;           // arc-minutes
    uint16_t ebb;
    int32_t stationOffset;
    int32_t localMinusStation;
};

// Slots of the six raw secondary values.
constexpr int TC_RAW_VALUES = 6;
// Tides: high-water time (minutes), ratio, height difference (mm), then the
// same for low water. Currents: the four time differences (seconds: slack
// before flood, maximum flood, slack before ebb, maximum ebb), then the
// flood and ebb speed ratios.
constexpr int TC_RAW_HIGH_TIME = 0;
constexpr int TC_RAW_HIGH_RATIO = 1;
constexpr int TC_RAW_HIGH_HEIGHT = 2;
constexpr int TC_RAW_LOW_TIME = 3;
constexpr int TC_RAW_LOW_RATIO = 4;
constexpr int TC_RAW_LOW_HEIGHT = 5;
constexpr int TC_RAW_SLACK_FLOOD = 0;
constexpr int TC_RAW_MAX_FLOOD = 1;
constexpr int TC_RAW_SLACK_EBB = 2;
constexpr int TC_RAW_MAX_EBB = 3;
constexpr int TC_RAW_FLOOD_RATIO = 4;
constexpr int TC_RAW_EBB_RATIO = 5;

struct TideStation {
    BPContext* ctx;
    int32_t harmonicOffset;     // seconds, of the station whose constants are loaded
    int32_t stationOffset;      // seconds, of this station
    int32_t localMinusStation;  // context local offset minus stationOffset
    double meanLevel;           // millimetres
    double raw[TC_RAW_VALUES];
    double heights[4];          // millimetres, not used by the prediction
    HarmonicSet set;
    SecondaryTideCorrections secondary;  // reference null for a primary
};

struct CurrentStation {
    BPContext* ctx;
    int32_t harmonicOffset;
    int32_t stationOffset;
    int32_t localMinusStation;
    double meanLevel;           // mean speed of the first component, speed units
    double raw[TC_RAW_VALUES];
    CurrentSet sets[2];         // the second for rotary stations
    SecondaryCurrentCorrections secondary;  // reference null for a primary
    RotarySet rotary;
};

// 16.16: truncate(x 65536 + 0.5) for x > 0, truncate(x 65536 - 0.5)
// otherwise, saturated to 32 bits.
int32_t tc_ToFixed(double x);
double tc_ToFLOAT(int32_t x);
// Whether the eight bytes are all 0xFF (the no-value marker).
int IsNaF(const void* value);
// Reads one float at *cursor into *value (moving the cursor by 4); 1 when
// it is missing.
int IsNaN(const uint8_t** cursor, double* value);

void tc_InitGlobalsStruct(TideStation* station, BPContext* ctx);
void tc_InitGlobalsStruct(CurrentStation* station, BPContext* ctx);

// Loads a harmonic tide station: for a secondary (reference entry not 0)
// its corrections, then the reference's constants. *type and *length go in
// as the station's and come out as those of the record whose constants
// were loaded.
KtxStatus tc_NOAATideDataLoad(TideStation* station, int32_t dataId, uint32_t entry, uint32_t referenceEntry,
                              int32_t* length, uint16_t* type);
// Loads a harmonic current station, reversing or rotary; a secondary's
// corrections first through tc_SecondaryCurrentDataLoad.
KtxStatus tc_NOAACurrentDataLoad(CurrentStation* station, int32_t dataId, uint32_t entry, int32_t referenceDataId,
                                 uint32_t referenceEntry, int32_t* length, uint16_t* type);
// Reads a secondary current record (up to 64 bytes) through the buffer.
KtxStatus tc_SecondaryCurrentDataLoad(CurrentStation* station, int32_t dataId, uint32_t entry,
                                      BPServiceBuffer* buffer);

// ---- Admiralty stations ----

// The sections of an admiralty standard port: 0 mean level (or the
// mean-level table: lag in days, default level, levels for 0 to 7 days from
// springs), 1-8 phase and amplitude of the four constituents, 9-12 phase and
// amplitude of the two shallow-water terms, 13 mean-level correction. A
// section of one value keeps it in January's slot; a count above 1 sets the
// section's flag bit and the values run January to December.
constexpr int TC_SECTIONS = 14;
constexpr int TC_SECTION_VALUES = 12;
constexpr int TC_SECTION_MEAN = 0;
constexpr int TC_SECTION_CORRECTION = 13;
constexpr int32_t TC_COMPACT_BYTES = 88;
constexpr int32_t TC_SECONDARY_PORT_HEAD = 64;
constexpr int TC_STREAM_ROWS = 13;
constexpr int32_t TC_STREAM_BYTES = 8 + 13 * TC_STREAM_ROWS;

struct AdmiraltyTideStation {
    BPContext* ctx;
    AdmiraltyTideParams* params;         // the last params derived for a date
    uint16_t sectionFlags;
    int32_t stationOffset;               // seconds, the standard port's
    double sections[TC_SECTIONS][TC_SECTION_VALUES];  // metres and degrees as stored
    double springs[2];                   // MHWS, MHWN (metres)
    double neaps[2];                     // MLWN, MLWS
    uint16_t standardType;
    uint16_t ownType;
    double times[8];                     // secondary port: time differences, seconds
    double heightDifferences[4];         // at MHWS, MHWN, MLWN, MLWS, metres
    double corrections[12];              // secondary port: monthly mean-level corrections
};

// A tidal-stream row: hours from high water at the standard port,
// direction (degrees), spring rate, the further word, neap rate.
constexpr int TC_STREAM_HOUR = 0;
constexpr int TC_STREAM_DIRECTION = 1;
constexpr int TC_STREAM_SPRING = 2;
constexpr int TC_STREAM_FURTHER = 3;
constexpr int TC_STREAM_NEAP = 4;
struct AdmiraltyStreamStation {
    BPContext* ctx;
    int32_t stationOffset;
    double rows[TC_STREAM_ROWS][5];
};

// Loads an admiralty secondary port with its standard port (reference entry
// not 0), or a standard port, compact or sectioned.
KtxStatus tc_BATideDataLoad(AdmiraltyTideStation* station, int32_t dataId, uint32_t entry, uint32_t referenceEntry,
                            int32_t* length, uint16_t* type);
// Reads the fourteen counted sections from record offset 32. A count above
// 12 gives TC_MISSING_VALUE.
KtxStatus tc_BAExtraTideDataLoad(AdmiraltyTideStation* station, const BPServiceBuffer* buffer, int32_t length);
// Loads a tidal-stream station and, when it has a reference, its standard
// port into the tide station.
KtxStatus tc_BACurrentDataLoad(AdmiraltyTideStation* tide, AdmiraltyStreamStation* stream, int32_t dataId,
                               uint32_t entry, int32_t referenceDataId, uint32_t referenceEntry, int32_t* length,
                               uint16_t* type);
// The three words of common-data item 0 into the context.
KtxStatus tc_GetGlobalCommonConstituents(BPContext* ctx);
// The admiralty parameters of the date's month.
KtxStatus tc_GetTideParamByDate(AdmiraltyTideStation* station, PackedDate date, PackedTime time,
                                AdmiraltyTideParams* params);
