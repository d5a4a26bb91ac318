// The road program's geometry buffers: 30000 vertices, 90000 indices and
// 100 tile entries each.
#include "terrain/view3d/refiner.h"

extern const int32_t GEO_MAX_VERTICES = 30000;
extern const int32_t GEO_MAX_INDICES = 90000;
extern const int32_t GEO_MAX_TILES = 100;

namespace {

int32_t vertices[2][GEO_MAX_VERTICES * 3];
int32_t texCoords[2][GEO_MAX_VERTICES * 2];
int32_t indices[2][GEO_MAX_INDICES];
GeoTileEntry tiles[2][GEO_MAX_TILES];

} // namespace

GeoData gGeoData[2] = {{vertices[0], 0, texCoords[0], indices[0], 0, tiles[0], 0},
                       {vertices[1], 0, texCoords[1], indices[1], 0, tiles[1], 0}};
