#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/i3d_control.h"

#include <algorithm>

// The geometry buffers hold more triangles than the rasterizer takes in one
// call: a tile goes in slices of the rasterizer's room, so that none of it
// is dropped.
void RendererDrawTile(const GeoTileEntry& tile)
{
    const int32_t room = 3 * gTreMaxTriangles;
    if (room <= 0) {
        return;
    }
    const auto* vertices = reinterpret_cast<const TreVertex*>(tile.vertices);
    const auto* texCoords = reinterpret_cast<const TreTexCoord*>(tile.texCoords);
    for (int32_t first = 0; first < tile.indexCount; first += room) {
        Tre_DrawTriangles(vertices, tile.vertexCount, texCoords, nullptr, tile.indices + first,
                          std::min(room, tile.indexCount - first));
    }
}
