// The texture link file (".d2t"): for every tile and resolution, the
// picture file stem holding the tile's texture and the tile's rectangle in
// it. A 28-byte header (resolution count 1 to 5, tiles per resolution and
// the five table offsets), then tables of 32-byte entries; integers 32-bit
// little-endian.
#pragma once

#include <cstdint>
#include <cstdio>

constexpr int32_t DAM_TXL_HEADER_BYTES = 28;
constexpr int32_t DAM_TXL_ENTRY_BYTES = 32;
constexpr int32_t DAM_TXL_MAX_RESOLUTIONS = 5;
constexpr int32_t DAM_TXL_NAME_BYTES = 16;

struct DamTxlHeader {
    int32_t resolutions;
    int32_t tiles;
    int32_t tables[DAM_TXL_MAX_RESOLUTIONS];
};

struct DamTxlEntry {
    char name[DAM_TXL_NAME_BYTES];  // not terminated at 16 characters
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

struct DamTxlMgr {
    DamTxlHeader header;
    FILE* file;
};

// The library's one manager.
extern DamTxlMgr gDamTxlMgr;

// 0 for a count outside 1..5, a negative tile count or a table beginning
// past a 32-bit offset.
int DamTxl_CreateIndexFile(const char* path, int32_t resolutions, int32_t tiles);
// Mode 0 reads, 1 reads and writes. 1 with the header read; a file whose
// resolution count is outside 1..5 or whose tile count is negative is
// closed again (0).
int DamTxl_OpenTxlMgr(DamTxlMgr* mgr, const char* path, int32_t mode);
void DamTxl_CloseTxlMgr(DamTxlMgr* mgr);
// Resolutions from 1; a tile outside 0..T - 1 or a table at a negative
// offset has no entry (0).
int DamTxl_GetEntry(DamTxlMgr* mgr, int32_t resolution, int32_t tile, DamTxlEntry* entry);
int DamTxl_UpdateEntry(DamTxlMgr* mgr, int32_t resolution, int32_t tile, const DamTxlEntry* entry);
// Adds tables up to the count (at most 5, each beginning where a 32-bit
// offset reaches); 1, also when the file had as many already.
int DamTxl_ResizeResolutionCount(const char* path, int32_t count);
