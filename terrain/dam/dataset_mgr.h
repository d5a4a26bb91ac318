// The dataset manager (CDatasetMgr): one open ".dds" dataset, the records
// and fixed-point extents of its tiles and supertiles, the tile objects
// made on demand, tile search by position and rectangle, and the tile file
// names. All tables are fixed arrays sized for the limits, so opening a
// dataset allocates nothing.
#pragma once

#include <cstdint>

struct DamTile;

constexpr int32_t MAX_TILENUM = 16384;
constexpr int32_t DAM_MAX_SUPERTILES = 4096;
constexpr int32_t DAM_PATH_BYTES = 260;
constexpr int32_t DDS_HEADER_BYTES = 112;
constexpr int32_t DDS_TILE_RECORD_BYTES = 80;
constexpr int32_t DDS_LOCATION_BYTES = 8;
constexpr int32_t DDS_SUPERTILE_RECORD_BYTES = 64;
constexpr int32_t DDS_TILE_NAME_BYTES = 24;
constexpr int32_t DDS_SUPERTILE_ID_BYTES = 8;

// A rectangle as it passes into and out of the manager: an 8-byte field
// the manager neither sets nor reads, then the extents.
struct DamRect {
    uint8_t unused[8];
    double xMin;
    double yMin;
    double xMax;
    double yMax;
};

struct DdsHeader {
    DamRect world;
    char identifier[8];
    double originX;
    double originY;
    float zMin;
    float zMax;
    double resolution;
    int32_t tileCount;
    uint16_t formatA;
    uint16_t formatB;
    uint16_t gridA;
    uint16_t gridB;
    int32_t tileTable;
    int32_t locationTable;
    int32_t supertileTable;
};

// Names are read within their fields: a 24-byte name without its
// terminator keeps its 24 characters.
struct DdsTileRecord {
    char name[DDS_TILE_NAME_BYTES + 1];
    double xMin;
    double yMin;
    double xMax;
    double yMax;
    float zMin;
    float zMax;
    double gridStep;
    uint16_t gridSize;
    uint16_t stageCount;
    int32_t dataSize;
};

struct DdsTileLocation {
    uint16_t unused;
    uint16_t supertile;
    int32_t offset;
};

struct DdsSupertileRecord {
    DamRect rect;
    char id[DDS_SUPERTILE_ID_BYTES + 1];
    float zMin;
    float zMax;
    uint16_t addend;
    uint16_t count;
    int32_t base;
};

// Fixed extents: trunc8 of the rectangle, round8 of the heights.
struct TileInfoFix {
    int32_t x0;
    int32_t y0;
    int32_t x1;
    int32_t y1;
    int32_t zmin;
    int32_t zmax;
    uint8_t initialised;
};

struct DatasetMgr {
    int32_t open;
    char dataPath[DAM_PATH_BYTES];
    int32_t tileCount;
    DdsTileRecord tiles[MAX_TILENUM];
    TileInfoFix tileInfo[MAX_TILENUM];
    DamTile* tileObjects[MAX_TILENUM];
    int32_t loadedTiles;
    DdsHeader header;
    int32_t originX;
    int32_t originY;
    DdsTileLocation locations[MAX_TILENUM];
    DdsSupertileRecord supertiles[DAM_MAX_SUPERTILES];
    TileInfoFix supertileInfo[DAM_MAX_SUPERTILES];
    int32_t supertileCount;
};

// The library's one manager, and the path of its open ".dds" file (empty
// when none is open).
extern DatasetMgr gDatasetMgr;
extern char gDatasetFilePath[DAM_PATH_BYTES];

void DatasetMgr_DatasetMgr(DatasetMgr* mgr);
void DatasetMgr_Destructor(DatasetMgr* mgr);
void DatasetMgr_CloseDataset(DatasetMgr* mgr);
void DatasetMgr_ReleaseAllTileInfo(DatasetMgr* mgr);
void DatasetMgr_InitDatasetInfo(DatasetMgr* mgr);
// 1 when opened. A path of 260 characters or more, a short header or tile
// table, a refused identifier, a tile count outside 0..16383, a supertile
// grid of more than 4096 records or a tile whose scale (its grid step over
// the resolution, rounded) lies outside 0..23 fails (0).
int DatasetMgr_OpenDataset(DatasetMgr* mgr, const char* path);
int DatasetMgr_ReadDatasetBounds(DatasetMgr* mgr, const char* path, DamRect* out);

int DatasetMgr_LoadTile(DatasetMgr* mgr, int32_t tile);
int DatasetMgr_LoadTileStage(DatasetMgr* mgr, int32_t tile, int32_t stage);
int DatasetMgr_ReleaseTile(DatasetMgr* mgr, int32_t tile);
int DatasetMgr_ReleaseTileStage(DatasetMgr* mgr, int32_t tile, int32_t stage);
int32_t DatasetMgr_GetTileLoadedStages(DatasetMgr* mgr, int32_t tile);
int32_t DatasetMgr_GetTileLoadedSize(DatasetMgr* mgr, int32_t tile);
int32_t DatasetMgr_GetTileLastUsedStage(DatasetMgr* mgr, int32_t tile);
int32_t DatasetMgr_GetTileLoadedBlocks(DatasetMgr* mgr, int32_t tile);
int32_t DatasetMgr_GetTileBlocks(DatasetMgr* mgr, int32_t tile);
int32_t DatasetMgr_DiscardAllTileBlocks(DatasetMgr* mgr, int32_t tile);

// The tile's file name (into at least 260 bytes) and its offset there; 1,
// or 0 with an empty name when the tile has no file: its location names no
// supertile of the dataset, the path would not fit, or the name is not one
// path component ('/' in it, or "." or "..").
int DatasetMgr_GetTileFileInfo(DatasetMgr* mgr, int32_t tile, char* name, int32_t* offset);
int32_t DatasetMgr_GetTileSuperTileId(DatasetMgr* mgr, int32_t tile);
int DatasetMgr_GetHMapMinMax(DatasetMgr* mgr, int32_t tile, float* min, float* max);
void DatasetMgr_InitTileInfoFix(DatasetMgr* mgr, int32_t tile);
void DatasetMgr_InitSupertileInfoFix(DatasetMgr* mgr, int32_t supertile);

// The supertile's tiles [first, last), taken only among the dataset's.
void DatasetMgr_GetSuperTileRange(const DatasetMgr* mgr, int32_t supertile, int32_t* first, int32_t* last);

// pos: a dataset point (x, y). The tile index, or -1.
int32_t DatasetMgr_FindTileByPos(DatasetMgr* mgr, const double pos[2]);
// Mode 0: the rectangle in world coordinates, 1: dataset coordinates; any
// other mode -1. The number of tile indices written.
int32_t DatasetMgr_GetTilesInRect(DatasetMgr* mgr, const DamRect* rect, int32_t mode, int32_t* out, int32_t max);
