// The images stored with a tile (RGB texture, height-map and shading
// images, JPEG or JPEG 2000) and its validity map of grid cells, the
// composite texture coloured through the height colour map, and the
// colour map itself. The readers share the load buffer, the validity
// staging buffer and the one JPEG 2000 decoder: one read at a time.
#pragma once

#include "chart/chart_neighbours.h"
#include "terrain/dam/dam_tile.h"
#include "terrain/dam/dataset_mgr.h"

#include <cstdint>

// Image formats and texture kinds.
constexpr uint16_t DAM_FORMAT_NONE = 0;
constexpr uint16_t DAM_FORMAT_JP2 = 1;
constexpr uint16_t DAM_FORMAT_JPEG = 2;
constexpr int32_t DAM_TEXTURE_RGB = 0;
constexpr int32_t DAM_TEXTURE_HEIGHTMAP = 1;
constexpr int32_t DAM_TEXTURE_SHADING = 2;
constexpr int32_t DAM_TEXTURE_COMPOSITE = 3;

constexpr int32_t DAM_VALIDITY_STAGING_BYTES = 32768;
constexpr int32_t DAM_HEIGHT_MAP_BYTES = 768;

struct DamTextureInfo {
    int32_t width;
    int32_t height;
    int32_t bytesPerPixel;
    int32_t count;
};

// Entry 255 - h is the colour (R, G, B) of height-map value h.
extern uint8_t gDamHeightMap[DAM_HEIGHT_MAP_BYTES];

// Where a tile's images are: its descriptors, file and offset there.
struct DamTextureSource {
    DamTextureDescriptors textures;
    char file[DAM_PATH_BYTES];
    int32_t offset;
};

// 1 with the source, 0 when the tile has no file.
int DamTile_GetTextureSource(const DamTile* tile, DamTextureSource* source);

int DamTile_GetTextureInfo(const DamTile* tile, int32_t kind, DamTextureInfo* info);
int DamTextureInfoOf(const DamTextureDescriptors& textures, int32_t kind, DamTextureInfo* info);
// Decodes the kind into the image's buffer (width x width x bytes per
// pixel); 1 or 0.
int DamTile_ReadTexture(const DamTile* tile, int32_t kind, DamImage* image);
int DamTile_ReadRGBTexture(const DamTile* tile, DamImage* image);
int DamTile_ReadHeightMap(const DamTile* tile, DamImage* image);
int DamTile_ReadShading(const DamTile* tile, DamImage* image);
int DamTile_ReadCompositeTexture(const DamTile* tile, DamImage* image);
// The same from a source gathered before.
int DamTexture_Read(const DamTextureSource& source, int32_t kind, DamImage* image);

// 0 (done or nothing to do), -2, -11, -23.
int32_t DamTile_LoadValidityMap(DamTile* tile);
// The map of (N - 1)^2 >> 3 bytes inflated from the source into the
// buffer; 0, -2, -11, -23.
int32_t DamTexture_ReadValidityMap(const DamTextureSource& source, int32_t gridSize, uint8_t* map);
// 1 valid, 0 not; cells outside 0..N - 2 and those past the map's last
// whole byte are not valid.
int DamTile_IsValidPoint(DamTile* tile, int32_t column, int32_t row);
// Expands the map into an (N - 1) x (N - 1) image of 1, 2 or 3 bytes a
// pixel (4 bytes: nothing written); 1 or 0.
int DamTile_GetValidityMap(DamTile* tile, DamImage* image);
int32_t DamTile_ValidityMapBytes(const DamTile* tile);
