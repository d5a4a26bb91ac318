/*
 * Draws a frame into the bound buffer: the textured terrain from the renderer's geometry buffer
 * first, then boat, route and signs, then the overlays and the compass. RendererSetUp must have
 * bound the buffer and set the camera state before RendererPerFrameOps runs. The textures come
 * from gTileResMgr at drawing time, while the mesh comes from the refiner. Two helpers convert
 * between frames of 400 x 300 and 800 x 600.
 */
#include "terrain/view3d/renderer.h"

#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/compass3d.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/resmgr.h"
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/view3d_edition.h"

#include <algorithm>
#include <cstdio>

alignas(4) uint16_t gImgBuffer[RENDERER_WIDTH * RENDERER_HEIGHT];
uint16_t gImgBufferSVGA[800 * 600];
int32_t gRendererFrameVertices = 0;

void RendererSetUp(uint16_t* frame, float fieldOfView)
{
    Tre_BindFrameBuffer(frame);
    Tre_SetFOV(fieldOfView);
    Tre_SetCameraNearPlane(400);
    Tre_SetBkgColor(RENDERER_BACKGROUND);
    Tre_SetAmbientLight(0.5f);
    Tre_SetRenderMode(2);
    Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
    Compass3DInit();
}

// The geometry buffers may hold more triangles than the rasterizer takes in
// one call: a tile goes in slices of the rasterizer's room, so that none of
// it is dropped.
void RendererDrawTile(const GeoTileEntry& tile)
{
    // Counted in indices and a multiple of 3, so no slice splits a triangle: with room for 2
    // triangles, 15 indices go as 6, 6 and 3. A room of 0 would keep the loop from advancing.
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

void RendererPerFrameOps(int32_t fixPresent, int32_t bottomAreaHeight)
{
    RendererClearFrame();
    Tre_EnableTexture();
    Tre_DisableShading();
    Tre_SetRenderMode(2);
    const GeoData& g = *gRendererGeoDataPtr;
    for (int32_t i = 0; i < g.tileCount && i < GEO_MAX_TILES; ++i) {
        const GeoTileEntry& tile = g.tiles[i];
        TileTxtCacheEntry* entry =
            tile.tile >= 0 && tile.tile < TRM_TILE_INDEXES ? gTileResMgr.worldEntry[tile.tile] : nullptr;
        if (entry == nullptr) {
            std::fprintf(stderr, "RendererPerFrameOps warn: Tile Item %d is empty \n", tile.tile);
            continue;
        }
        // File textures are stored top row first, the tiles' own bottom first.
        Tre_SetFlipTextureCoordY(entry->type == TXT_TYPE_FILE ? 1 : 0);
        Tre_SetTexture(&entry->texture);
        RendererDrawTile(tile);
    }
    gRendererFrameVertices = g.vertexCount;
    BarcaDraw(fixPresent);
    // The bounds are those TileResMgr_SortTiles recorded. North changes sign: a northMax of 500 is
    // passed as -500.
    R3DSetBounds(gTileResMgr.eastMax, -gTileResMgr.northMax, gTileResMgr.eastMin, -gTileResMgr.northMin);
    R3DDrawRoute(fixPresent);
    DrawNavSigns();
    // Without the cleared depth, terrain already drawn could hide the overlays; the second
    // clearing does the same for the compass.
    Tre_ClearBuffer(TRE_CLEAR_DEPTH);
    BarcaOverlayDraw(fixPresent);
    Tre_ClearBuffer(TRE_CLEAR_DEPTH);
    Compass3DDraw(bottomAreaHeight);
}

void RendererShutDown() { Tre_LibShutDown(); }

void UpsampleFrame(const uint16_t* source, uint16_t* destination)
{
    for (int32_t y = 0; y < 300; ++y) {
        uint16_t* row = destination + static_cast<size_t>(2 * y) * 800;
        for (int32_t x = 0; x < 400; ++x) {
            // Source pixel (10, 3) fills columns 20 and 21 of row 6, and the copy below repeats
            // them in row 7.
            row[2 * x] = row[2 * x + 1] = source[y * 400 + x];
        }
        for (int32_t x = 0; x < 800; ++x) {
            row[800 + x] = row[x];
        }
    }
}

void DownsampleFrame()
{
    constexpr int32_t kFramePixels = RENDERER_WIDTH * RENDERER_HEIGHT;
    for (int32_t y = 0; y < 300; ++y) {
        // The frame has 76800 pixels. Row 191 ends at 76720 and still fits; row 192 would end at
        // 77120, so 192 rows are written.
        if (y * 400 + 80 + 240 > kFramePixels) {
            return;
        }
        const uint16_t* row = gImgBufferSVGA + static_cast<size_t>(2 * y) * 800;
        for (int32_t x = 0; x < 240; ++x) {
            gImgBuffer[y * 400 + 80 + x] = row[160 + 2 * x];
        }
    }
}
