#include "terrain/view3d/renderer.h"

#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/compass3d.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/resmgr.h"
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/view3d_edition.h"

#include <cstdio>

alignas(4) uint16_t gImgBuffer[RENDERER_WIDTH * RENDERER_HEIGHT];
uint16_t gImgBufferSVGA[800 * 600];
int32_t gRendererFrameVertices = 0;

int32_t RendererInit()
{
    if (!Tre_LibInit(0, RENDERER_WIDTH, RENDERER_HEIGHT, 4000, 5000, 12000)) {
        return RENDERER_FAILED;
    }
    Tre_BindFrameBuffer(gImgBuffer);
    Tre_SetFOV(gView3DEdition.rendererFieldOfView);
    Tre_SetCameraNearPlane(400);
    Tre_SetBkgColor(RENDERER_BACKGROUND);
    Tre_SetAmbientLight(0.5f);
    Tre_SetRenderMode(2);
    Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
    Compass3DInit();
    return 0;
}

void RendererPerFrameOps(int32_t fixPresent, int32_t bottomAreaHeight)
{
    Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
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
        Tre_DrawTriangles(reinterpret_cast<const TreVertex*>(tile.vertices), tile.vertexCount,
                          reinterpret_cast<const TreTexCoord*>(tile.texCoords), nullptr, tile.indices,
                          tile.indexCount);
    }
    gRendererFrameVertices = g.vertexCount;
    BarcaDraw(fixPresent);
    R3DSetBounds(gTileResMgr.eastMax, -gTileResMgr.northMax, gTileResMgr.eastMin, -gTileResMgr.northMin);
    R3DDrawRoute(fixPresent);
    DrawNavSigns();
    Tre_ClearBuffer(TRE_CLEAR_DEPTH);
    GpsIconPostClearZBufferDraw();
    GpsHeightInfo(fixPresent);
    Tre_ClearBuffer(TRE_CLEAR_DEPTH);
    Compass3DDraw(bottomAreaHeight);
}

void RendererShutDown() { Tre_LibShutDown(); }

void UpsampleFrame(const uint16_t* source, uint16_t* destination)
{
    for (int32_t y = 0; y < 300; ++y) {
        uint16_t* row = destination + static_cast<size_t>(2 * y) * 800;
        for (int32_t x = 0; x < 400; ++x) {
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
        if (y * 400 + 80 + 240 > kFramePixels) {
            return;
        }
        const uint16_t* row = gImgBufferSVGA + static_cast<size_t>(2 * y) * 800;
        for (int32_t x = 0; x < 240; ++x) {
            gImgBuffer[y * 400 + 80 + x] = row[160 + 2 * x];
        }
    }
}
