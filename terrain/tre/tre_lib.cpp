// The mesh entry point: copy, transform, shade, cull and clip, project, fill
// and draw edges.
#include "terrain/tre/tre_lib.h"
#include "terrain/tre/tre_raster.h"

#include <cstring>

namespace {

// Draws one mesh per call by running the pipeline in order. Tre_DrawTriangles copies the caller's
// arrays into the library's buffers, transforms the vertices, computes shade if the mode needs it,
// culls and clips into gQuadIdxBuffer, projects, and hands each polygon to the fill chosen by the
// texture and shading flags. Edges are drawn last, from the same projected polygons.
void DrawWire()
{
    for (int i = 0; i < gQuadIdxCount; ++i) {
        Tre_QuadIdxDrawWire(&gQuadIdxBuffer[i]);
    }
}

}  // namespace

int Tre_DrawTriangles(const TreVertex* vertices, int vertexCount, const TreTexCoord* texCoords,
                      const TreVertex* normals, const int* indices, int indexCount)
{
    // Checked before the copies, whose destinations were allocated for exactly these limits.
    if (vertexCount > gTreMaxVertices || indexCount > gTreMaxIndices || vertexCount < 0 || indexCount < 0) {
        return 0;
    }
    if (vertexCount > 0) {
        std::memcpy(gUserVertBuffer, vertices, sizeof(TreVertex) * static_cast<size_t>(vertexCount));
    }
    gUserVertCount = vertexCount;
    if (indexCount > 0) {
        std::memcpy(gUserIdxBuffer, indices, sizeof(int32_t) * static_cast<size_t>(indexCount));
    }
    gUserIdxCount = indexCount;
    gUserTextCoordCount = 0;
    if (texCoords) {
        if (vertexCount > 0) {
            std::memcpy(gUserTextCoordBuffer, texCoords, sizeof(TreTexCoord) * static_cast<size_t>(vertexCount));
        }
        gUserTextCoordCount = vertexCount;
        if (gTreLibState.flipTextureY) {
            for (int i = 0; i < vertexCount; ++i) {
                // Mirrors v within 0 .. 65535, so 0 becomes 65535. Only the library's copy
                // changes, never the caller's array.
                gUserTextCoordBuffer[i].v = static_cast<int32_t>(65535u - static_cast<uint32_t>(gUserTextCoordBuffer[i].v));
            }
        }
    }
    gUserNormCount = 0;
    if (normals) {
        if (vertexCount > 0) {
            std::memcpy(gUserNormBuffer, normals, sizeof(TreVertex) * static_cast<size_t>(vertexCount));
        }
        gUserNormCount = vertexCount;
    }
    // Without a pixel array nothing can be drawn.
    if (!gFrameBuffer.pixels) {
        return 1;
    }
    const int triangles = indexCount / 3;
    const uint16_t mode = gTreLibState.renderMode;
    if (mode & TRE_RENDER_FILL) {
        Tre_WorldToCameraArray(gUserVertBuffer, vertexCount);
        void (*fill)(const TreQuadIdx*) = nullptr;
        int clipped = 0;
        switch (gTreLibState.flags & (TRE_FLAG_TEXTURE | TRE_FLAG_SHADING)) {
        case 0:
            // With both flags off the shaded fill is still used, so gShadeBuffer has to be filled
            // here first.
            Tre_CalcFlatShading(vertexCount);
            clipped = Tre_FillPolyBuffer_TxtOff_ShdOn(gUserIdxBuffer, triangles, gShadeBuffer);
            fill = Tre_QuadIdxDrawFill_TxtOff_ShdOn;
            break;
        case TRE_FLAG_TEXTURE:
            clipped = Tre_FillPolyBuffer_TxtOn_ShdOff(gUserIdxBuffer, triangles, gUserTextCoordBuffer);
            fill = Tre_QuadIdxDrawFill_TxtOn_ShdOff;
            break;
        case TRE_FLAG_SHADING:
            Tre_CalcVertexShading(gUserNormBuffer, vertexCount);
            clipped = Tre_FillPolyBuffer_TxtOff_ShdOn(gUserIdxBuffer, triangles, gShadeBuffer);
            fill = Tre_QuadIdxDrawFill_TxtOff_ShdOn;
            break;
        default:
            Tre_CalcVertexShading(gUserNormBuffer, vertexCount);
            clipped = Tre_FillPolyBuffer_TxtOn_ShdOn(gUserIdxBuffer, triangles, gUserTextCoordBuffer, gShadeBuffer);
            fill = Tre_QuadIdxDrawFill_TxtOn_ShdOn;
            break;
        }
        // Clipping ran out of vertex slots; the whole mesh is abandoned before any pixel is
        // written.
        if (!clipped) {
            return 0;
        }
        // Projection waits until clipping is done because the cut needs camera-space x and y. It
        // also covers the appended cut points, which gVertexCount now includes.
        Tre_ProjectOnScreen();
        for (int i = 0; i < gQuadIdxCount; ++i) {
            fill(&gQuadIdxBuffer[i]);
        }
        if (mode & TRE_RENDER_EDGES) {
            DrawWire();
        }
        return 1;
    }
    // Edges alone need no shade or texture coordinates, so only positions are clipped. A mode that
    // matches neither branch draws nothing and still returns 1.
    if (mode == TRE_RENDER_EDGES) {
        Tre_WorldToCameraArray(gUserVertBuffer, vertexCount);
        if (!Tre_FillPolyBuffer_TxtOff_ShdOff(gUserIdxBuffer, triangles)) {
            return 0;
        }
        Tre_ProjectOnScreen();
        DrawWire();
    }
    return 1;
}
