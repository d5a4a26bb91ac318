// The service place lists: the named places of the charts' port-services
// databases by kind (resorts, huts, parks), grouped in one block per chart
// and sorted by name after loading, and the find results. They serve the
// name searches (word starts, the letters that may follow a prefix) and the
// goto-nearest and demo functions (name, code and position by index).
//
// Only the front-end task touches the lists. Every function answers
// KTX_SUCCESS unless it returns something else.
#pragma once

#include "platform/ktx_status.h"

#include <cstddef>
#include <cstdint>

// List selectors.
constexpr int32_t GP_RESORTS = 0;
constexpr int32_t GP_HUTS = 1;
constexpr int32_t GP_PARKS = 2;
constexpr int32_t GP_FIND_FIRST = 3;  // 3, 4 and 5 select the find results
constexpr int32_t GP_FIND_LAST = 5;

constexpr int32_t GP_CAPACITY = 5000;
constexpr int32_t GP_CHART_BLOCKS = 50;
constexpr int32_t GP_NAME_BYTES = 52;
// The index list of a pattern search: the indexes, then their number at
// GP_PATTERN_COUNT.
constexpr int32_t GP_PATTERN_COUNT = GP_CAPACITY;
constexpr int32_t GP_PATTERN_WORDS = GP_CAPACITY + 1;
// The letters that may follow a pattern: at most 256 and a NUL.
constexpr int32_t GP_CHARS_BYTES = 257;

// A place: the database's code, the name (NUL-terminated within its 52
// bytes) and its position in the database's coordinates.
struct PortInfoEntry {
    int32_t code;
    char name[GP_NAME_BYTES];
    int32_t x;
    int32_t y;
};
static_assert(sizeof(PortInfoEntry) == 64);
static_assert(offsetof(PortInfoEntry, x) == 56);

// One list of a capacity. Chart block k runs from chartEnds[k - 1] (0 for
// block 0) to chartEnds[k]; chartIds[k] is its chart (-1 after a reset).
template <int32_t Capacity>
struct PlaceList {
    int32_t capacity = Capacity;
    PortInfoEntry entries[Capacity];
    int32_t count;
    int32_t chartEnds[GP_CHART_BLOCKS];
    int32_t chartIds[GP_CHART_BLOCKS];
    int32_t chartCount;
    int32_t sorted[Capacity];   // entry indexes in name order
    int32_t sortedCount;
};
using PortInfoList = PlaceList<GP_CAPACITY>;
static_assert(sizeof(PortInfoList) == 340416);
static_assert(offsetof(PortInfoList, count) == 320004);
static_assert(offsetof(PortInfoList, sorted) == 320412);

extern PortInfoList gp_ResortInfo;
extern PortInfoList gp_HutInfo;
extern PortInfoList gp_ParkInfo;
extern PortInfoList gp_SearchInfo;

// ---- Lists ----
KtxStatus gp_resetPortInfo();
KtxStatus gp_ResetSinglePortList(PortInfoList* list);
// Adds a place to its chart's block of list kind 0-2; another kind, a full
// list or a 51st chart adds nothing.
KtxStatus gp_DataAddPortToList(const PortInfoEntry* entry, int32_t chartId, int32_t kind);
KtxStatus gp_sortPortLists();
KtxStatus gp_sortPortListByName(int32_t kind);
// Merges the chart blocks into the sorted indexes: names compared without
// case (the lower block first on equal names), empty names and places of
// the same name and position left out.
KtxStatus gp_sortListByName(PortInfoList* list);

// ---- Readers by entry index ----
int32_t gp_getNumberOfPorts(int32_t kind);
// An index outside the list: an empty name, the code -1, the position (0, 0).
KtxStatus gp_getPortNameAtIndex(int32_t kind, int32_t index, char* text);
KtxStatus gp_getPortCodeAtIndex(int32_t kind, int32_t index, int32_t* code);
KtxStatus gp_getPortCoordAtIndex(int32_t kind, int32_t index, int32_t point[2]);
// Kinds 0-2: the chart of the block that holds the entry, or -1.
KtxStatus gp_GetChartIdByIndex(int32_t kind, int32_t index, int32_t* chartId);
// 1 when the index names no entry; 0 for a kind outside 0-5.
int32_t fe_Chk_PortIdx(int32_t kind, int32_t index);

// ---- Name searches ----
// The entries whose first word begins with the pattern in name order, then
// those with a later word that does, in name order; their number at
// GP_PATTERN_COUNT of the GP_PATTERN_WORDS words.
KtxStatus gp_getPortNdxsWithPattern(int32_t kind, int32_t* indexes, const char* pattern);
// The upper-case characters that may follow the pattern at a word start of
// some name, ascending and NUL-terminated (room for GP_CHARS_BYTES).
KtxStatus gp_getCharsWithPattern(int32_t kind, const char* pattern, char* characters);
int32_t gp_ToUpper(int32_t character);
int32_t gp_ToLower(int32_t character);
// The position just after the first word of the name that begins with the
// pattern (case ignored), or -1; an empty pattern matches at 0.
int32_t gp_getIndexAfterPattern(const char* name, const char* pattern);
