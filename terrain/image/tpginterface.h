// The tiled picture container (TPG): a JPEG photo cut into square tiles,
// each stored as the tail of a JPEG stream whose shared beginning is stored
// once. One decoder is open at a time: open, read regions at 1/s, close.
// Results are the TPG codes of image_status.h unless stated.
#pragma once

#include "terrain/image/iit.h"
#include "terrain/image/itl.h"

#include <cstdint>
#include <cstdio>

constexpr int32_t TPG_HEADER_BYTES = 52;
constexpr int32_t TPG_ENTRY_BYTES = 24;
constexpr int32_t TPG_BUILTIN_PREFIX_BYTES = 10;
// Largest tile side the reader takes (a tile buffer of T x T x 3 bytes).
constexpr int32_t TPG_MAX_TILE_SIZE = 4096;
// Largest reduction libjpeg decodes at; beyond it tiles are sampled.
constexpr int32_t TPG_MAX_JPEG_REDUCTION = 8;

// The decoder: the open file, the image and grid, the tile index (24-byte
// entries as stored), the tile buffer of T x T x 3 bytes, the prefix, and
// the work space of tiles reduced beyond 1/8.
struct TpgDecomp {
    FILE* file;
    int32_t width;
    int32_t height;
    int32_t tilesAcross;
    int32_t tilesDown;
    int32_t tileSize;
    uint8_t* index;
    uint8_t* tileBuffer;
    int32_t tileBufferSize;
    int32_t prefixLength;
    uint8_t* prefix;
    uint8_t* reduced;
    int32_t reducedSize;
};

// One index entry.
struct TpgTileEntry {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    uint32_t offset;
    uint32_t length;
};

extern TpgDecomp gTpgDecomp;

// 1 on success, 0 on failure.
int TpgOpen(const char* path);
// The close result (0 when no file was open).
int TpgClose();
// Width, height, 3, tile size, tiles across and down; 1, or 0 when closed.
int TpgGetInfo(iitImageInfo* info);
// Decodes the region (full-resolution pixels) at 1/s into the 3-byte image;
// `hasData` tells whether any of its tiles held data. 1 or 0.
int TpgDecompress(itlImage* image, const itlRect* region, int32_t factor, int32_t* hasData);
int32_t Tpg_GetImageInfo(const char* path, int32_t* width, int32_t* height, int32_t* tileSize);

int32_t Tpg_Decompress_Start(TpgDecomp* decoder);
void Tpg_Decompress_End(TpgDecomp* decoder);
TpgTileEntry Tpg_TileEntry(const TpgDecomp* decoder, int32_t tx, int32_t ty);
int32_t Tpg_GetTileRect(const TpgDecomp* decoder, int32_t tx, int32_t ty, itlRect* rect);
int Tpg_TileContainsData(const TpgDecomp* decoder, int32_t tx, int32_t ty);
// Decodes tile (tx, ty) at 1/s into `output` of `capacity` bytes; the
// decoded width and height come back (rows packed at that width).
int32_t Tpg_DecodeTile(TpgDecomp* decoder, int32_t tx, int32_t ty, uint8_t* output, int32_t capacity, int32_t factor,
                       int32_t* hasData, int32_t* width, int32_t* height);
int32_t Tpg_DecodeRegion(TpgDecomp* decoder, const itlRect* region, itlImage* output, int32_t factor,
                         int32_t* hasData);
