// Byte readers of the chart set through static page caches (no allocation
// while reading). Each cache has one half per reader side; a page holds a
// slot, the offset of its first byte and of its last, and is empty when the
// two are equal. Multi-byte values are little-endian and unsigned.
//
// A read that cannot be served (slot out of range or closed, seek or read
// failure, offset past the end of the file) returns 0, advances the offset
// all the same and records CH2_READ_FAILED in the cursor's status.
#pragma once

#include "chart/ch2_record.h"
#include "chart/cha.h"

#include <cstdint>

void CACHE_Reset();
// Empties every page of every cache that holds the slot.
void ResetChartIDBuff(ChartSlot slot);
// A count that changes whenever the slot's pages are dropped (by either of
// the two above): what is derived from a chart's bytes and kept beside the
// pages holds while the slot's count is the one it was derived under.
uint32_t cha_SlotGeneration(ChartSlot slot);

// Chart records (slots 0-149), by the cursor's reading kind: 2 layer pages,
// 3 feature pages, 4 of a main chart (slots 0-49) the vector pages, all else
// the general pages.
uint8_t ch2_ReadByte(RecordContext* cursor);
uint16_t ch2_ReadWord(RecordContext* cursor);
uint32_t ch2_ReadLong(RecordContext* cursor);

// Port database (any slot; only slot and offset of the cursor are used).
uint8_t ch_ReadByte(RecordContext* cursor);
uint16_t ch_ReadWord(RecordContext* cursor);
uint32_t ch_GetChUDblWord(RecordContext* cursor);
int32_t ch_GetChSDblWord(RecordContext* cursor);
double ch_ReadFloat(RecordContext* cursor);

// Aerial-photo index.
uint8_t ap_ReadByte(RecordContext* cursor);
uint16_t ap_ReadWord(RecordContext* cursor);
uint32_t ap_ReadLong(RecordContext* cursor);

// The same decodings over the caller's memory, advancing the pointer.
uint8_t ch_ReadByteCache(const uint8_t** pointer);
uint16_t ch_ReadWordCache(const uint8_t** pointer);
uint32_t ch_GetChUDblWordCache(const uint8_t** pointer);
int32_t ch_GetChSDblWordCache(const uint8_t** pointer);
double ch_ReadFloatCache(const uint8_t** pointer);

// A stored single: bytes b0-b3, least significant first, as a double. An
// exponent field of 0 gives 0.0; a power of two of 32 or more, up or down,
// gives the double whose bytes are all 0xFF.
double ch_DecodeFloat(const uint8_t bytes[4]);

// What the caches did for one side since the last reset of the counts:
// bytes asked of the cached readers, and pages loaded from a file (misses,
// one read call each).
struct ChCacheCounts {
    uint64_t byteReads;
    uint64_t pageLoads;
};
ChCacheCounts cha_GetCacheCounts(int side);
void cha_ResetCacheCounts();
