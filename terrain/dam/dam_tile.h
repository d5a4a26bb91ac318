// The tile object (CDamTile): a tile's header and tables read from its
// ".dam" file or its place in a supertile's ".tdm", its two triangle
// trees, and its blocks loaded into the block cache by stage or one by
// one. Offsets inside a tile file count from the tile's start.
#pragma once

#include "terrain/dam/dam_block.h"
#include "terrain/dam/dam_status.h"
#include "terrain/dam/dam_tree.h"

#include <cstdint>
#include <cstdio>

struct TileInfoFix;

// Stage states: loading and loaded; anything else is not loaded (a new
// stage has every byte 1).
constexpr int32_t DAM_STAGE_LOADING = 2;
constexpr int32_t DAM_STAGE_LOADED = 3;
constexpr int32_t DAM_STAGE_NOT_LOADED = 0x01010101;

// Block flags.
constexpr uint8_t DAM_FIXED_BLOCKS = 0x01;
constexpr uint8_t DAM_ZLIB_BLOCKS = 0x02;

// Corner coordinates beyond this are refused: the walks' products then
// stay within 64 bits.
constexpr int32_t DAM_MAX_CORNER = 1 << 24;

struct DamStageInfo {
    int32_t firstBlock0;
    int32_t used0;
    int32_t blockCount0;
    int32_t firstBlock1;
    int32_t used1;
    int32_t blockCount1;
    int32_t used2;
};

// The images and the validity map stored with the tile (header fields 136
// to 190).
struct DamTextureDescriptors {
    int32_t rgbOffset;
    int32_t rgbLength;
    uint16_t rgbSize;
    uint16_t rgbFormat;
    int32_t validityOffset;
    int32_t validityLength;
    int32_t hmapOffset;
    int32_t hmapLength;
    uint16_t hmapSize;
    uint16_t hmapFormat;
    float hmapMin;
    float hmapMax;
    int32_t kept;
    int32_t shadeOffset;
    int32_t shadeLength;
    uint16_t shadeSize;
    uint16_t shadeFormat;
};

struct DamTile {
    int32_t index;
    uint16_t gridSize;
    uint16_t levelCount;
    int32_t flag;
    int32_t x0;
    int32_t y0;
    int32_t x1;
    int32_t y1;
    int32_t gridStep;
    int32_t zMin;
    int32_t zMax;
    int32_t centreX;
    int32_t centreY;
    int32_t centreZ;
    DamTree* trees[2];
    DamStageInfo* stageInfo;
    int32_t* stageState;
    uint16_t stageCount;
    int16_t lastUsedStage;
    int32_t cachedBlocks;  // blocks of the tile loaded in the cache
    int32_t blockTable;    // start of the block area, or the offset table's offset
    int32_t* offsetTable;
    uint8_t blockFlags;
    uint16_t blockSize;
    uint16_t blockCount;
    int16_t blockSlots[DAM_MAX_FIXED_BLOCKS];
    uint8_t* validityMap;
    int32_t radii[DAM_RADII];
    int32_t texture;
    int32_t reserved;
    DamTextureDescriptors textures;
};

// The block loader: (tile index, block) -> 0 or a code.
using DamBlockLoader = int (*)(int32_t tile, int32_t block);
extern DamBlockLoader gBlockLoader;

void DamTile_DamTile(DamTile* tile, int32_t index);
void DamTile_Destructor(DamTile* tile);
// 0, -2 (no file), -3 (header or table cut short, a limit passed: more
// blocks than the tables hold, more than 16 stages, a grid below 2, a block
// size above the cache's, corners beyond DAM_MAX_CORNER), -11 (more than 23
// levels, levels and scale past 23, or a negative scale).
int32_t DamTile_LoadDamData(DamTile* tile, const char* name, int32_t offset, int32_t scale, TileInfoFix* info);
// The 192 header bytes with the six doubles (offsets 8 to 48) in the
// platform's order; 0, -2, or -3 when fewer bytes are read.
int32_t DamTile_ReadTileHeader(const char* name, int32_t offset, uint8_t* buffer);
void DamTile_InitStageInfo(DamTile* tile, int32_t count);
void DamTile_ReleaseStageInfo(DamTile* tile);
void DamTile_ReleaseValidityMap(DamTile* tile);
void DamTile_ReleaseTreeData(DamTile* tile);
void DamTile_SetRadii(DamTile* tile, int32_t scale);
int32_t DamTile_LoadBlock(DamTile* tile, int32_t block);
int DoLoadBlock(int32_t tile, int32_t block);
int DoLoadStage(int32_t tile, int32_t stage);
void DamTile_DiscardBlock(DamBlock* block);
void DamTile_DiscardAllBlocks(DamTile* tile);
// Gives back up to count blocks from the least recent end of the cache's
// list up to the refinement marker (nothing while it is not linked); the
// number given back.
int32_t DamTile_ReleaseUnusedBlocks(int32_t count);
int DamTile_ReleaseStage(DamTile* tile, int32_t stage);
int32_t DamTile_LoadAuxiliaryData(DamTile* tile, FILE* file, int64_t tileOffset, int32_t directoryOffset);
int32_t DamTile_LoadCornerWaterLevel(DamTile* tile, FILE* file, int64_t dataOffset);
int DamTile_GetHMapMinMax(const DamTile* tile, float* min, float* max);
