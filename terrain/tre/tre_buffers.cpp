// The frame buffer record and the library-wide buffers.
#include "terrain/tre/tre_lib.h"

#include <cstdlib>

// Owns the global storage the rasterizer works in: the frame record with its per-row tables, the
// depth and vertex work buffers, and the copies of the caller's arrays. Tre_LibInit allocates
// everything once at fixed capacities after shutting down any earlier setup, and Tre_LibShutDown
// frees it. In between, the frame size may change only within those capacities, so drawing code
// indexes pixels and depth by the current width without reallocating.
uint32_t* gZBuffer = nullptr;
TreVertex* gVertexBuffer = nullptr;
int32_t* gShadeBuffer = nullptr;
TreQuadIdx* gQuadIdxBuffer = nullptr;
TreVertex* gUserVertBuffer = nullptr;
TreVertex* gUserNormBuffer = nullptr;
TreTexCoord* gUserTextCoordBuffer = nullptr;
int32_t* gUserIdxBuffer = nullptr;
int gVertexCount = 0;
int gQuadIdxCount = 0;
int gUserVertCount = 0;
int gUserNormCount = 0;
int gUserTextCoordCount = 0;
int gUserIdxCount = 0;
int gTreMaxTriangles = 0;
int gTreMaxVertices = 0;
int gTreMaxIndices = 0;
int gTreMaxFBufferWidth = 0;
int gTreMaxFBufferHeight = 0;

TreFrameRecord gFrameBuffer = {};

namespace {

// Nulling the pointer after the free makes a repeated release harmless, since free accepts null;
// Tre_LibInit relies on this when it shuts down a library that was never started.
template <typename T>
void Release(T*& p)
{
    std::free(p);
    p = nullptr;
}

// The working buffers and the copies of the caller's arrays.
void ReleaseWorkBuffers()
{
    Release(gZBuffer);
    Release(gVertexBuffer);
    Release(gShadeBuffer);
    Release(gQuadIdxBuffer);
}

void ReleaseUserBuffers()
{
    Release(gUserTextCoordBuffer);
    Release(gUserNormBuffer);
    Release(gUserVertBuffer);
    Release(gUserIdxBuffer);
}

}  // namespace

// Overwrites the record's pointers without freeing them, so an earlier record must be released
// first. The capacities gTreMaxFBufferWidth and gTreMaxFBufferHeight must already be set, because
// the row tables start from them.
int Tre_FrameBufferInit(uint16_t ownsPixels, int width, int height)
{
    TreFrameRecord& f = gFrameBuffer;
    f.width = width;
    f.height = height;
    f.ownsPixels = ownsPixels;
    f.pixels = nullptr;
    f.leftX = nullptr;
    f.rightX = nullptr;
    f.leftEdge = nullptr;
    f.rightEdge = nullptr;
    if (width <= 0 || height <= 0) {
        return 0;
    }
    const size_t rows = static_cast<size_t>(height);
    f.leftX = static_cast<int32_t*>(std::calloc(rows, sizeof(int32_t)));
    f.rightX = static_cast<int32_t*>(std::calloc(rows, sizeof(int32_t)));
    f.leftEdge = static_cast<TreRowEdge*>(std::calloc(rows, sizeof(TreRowEdge)));
    f.rightEdge = static_cast<TreRowEdge*>(std::calloc(rows, sizeof(TreRowEdge)));
    bool ok = f.leftX && f.rightX && f.leftEdge && f.rightEdge;
    if (ownsPixels == 1) {
        const uint64_t count = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
        // The 64-bit product is tested before the cast to size_t, which could cut it short where
        // size_t has 32 bits.
        f.pixels = count <= SIZE_MAX / sizeof(uint16_t)
                       ? static_cast<uint16_t*>(std::calloc(static_cast<size_t>(count), sizeof(uint16_t)))
                       : nullptr;
        ok = ok && f.pixels;
    }
    if (!ok) {
        Tre_FrameBufferRelease();
        return 0;
    }
    for (int y = 0; y < height && y < gTreMaxFBufferHeight; ++y) {
        // Each row starts as an empty span, with left beyond right: at a capacity of 640 columns,
        // left is 640 and right is -1. minRow and maxRow below mark an empty row range in the same
        // way.
        f.leftX[y] = gTreMaxFBufferWidth;
        f.rightX[y] = -1;
    }
    f.minRow = gTreMaxFBufferHeight;
    f.maxRow = -1;
    return 1;
}

void Tre_FrameBufferRelease()
{
    TreFrameRecord& f = gFrameBuffer;
    Release(f.leftX);
    Release(f.rightX);
    Release(f.leftEdge);
    Release(f.rightEdge);
    // A bound array belongs to the caller, so it is forgotten here and not freed.
    if (f.ownsPixels) {
        std::free(f.pixels);
    }
    f.pixels = nullptr;
}

void Tre_BindFrameBuffer(uint16_t* pixels)
{
    // Ignored when the library allocated the pixels itself; replacing that pointer would lose the
    // allocation.
    if (gFrameBuffer.ownsPixels == 0) {
        gFrameBuffer.pixels = pixels;
    }
}

uint16_t* Tre_GetFrameBufferPtr() { return gFrameBuffer.pixels; }

// Changes the size in use, not the allocations, and so refuses anything above the capacities given
// to Tre_LibInit. The projection distance depends on the height and is recomputed here.
int Tre_SetFrameBufferDim(int width, int height)
{
    if (width > gTreMaxFBufferWidth || height > gTreMaxFBufferHeight || width < 1 || height < 1) {
        return 0;
    }
    gFrameBuffer.width = width;
    gFrameBuffer.height = height;
    Tre_ComputeScreeDist();
    return 1;
}

void Tre_ClearBuffer(uint16_t what)
{
    if (what < 1 || what > 3) {
        return;
    }
    const size_t count = static_cast<size_t>(gFrameBuffer.width) * static_cast<size_t>(gFrameBuffer.height);
    if ((what & TRE_CLEAR_COLOR) && gFrameBuffer.pixels) {
        const uint16_t c = gTreLibState.bkgColor;
        for (size_t i = 0; i < count; ++i) {
            gFrameBuffer.pixels[i] = c;
        }
    }
    if ((what & TRE_CLEAR_DEPTH) && gZBuffer) {
        for (size_t i = 0; i < count; ++i) {
            gZBuffer[i] = 0xFFFFFFFFu;
        }
    }
}

int Tre_GetZValue(int x, int y)
{
    if (!gZBuffer || x < 0 || y < 0 || x >= gFrameBuffer.width || y >= gFrameBuffer.height) {
        // 0xFFFFFFFF / 3 is 0x55555555, the same result a cleared pixel gives. It lies above
        // TRE_MAX_SCREEN_DEPTH, so Tre_ScreenToWorld refuses it as a depth.
        return static_cast<int>(0xFFFFFFFFu / 3u);
    }
    return static_cast<int>(gZBuffer[x + y * gFrameBuffer.width] / 3u);
}

int Tre_LibInit(uint16_t ownsPixels, int width, int height, int maxTriangles, int maxVertices, int maxIndices)
{
    // A second start releases the first one's buffers.
    Tre_LibShutDown();
    if (width <= 0 || height <= 0 || maxTriangles < 0 || maxVertices < 0 || maxIndices < 0) {
        return 0;
    }
    // The capacities are set before Tre_FrameBufferInit, which fills its row tables from them.
    gTreMaxTriangles = maxTriangles;
    gTreMaxVertices = maxVertices;
    gTreMaxIndices = maxIndices;
    gTreMaxFBufferWidth = width;
    gTreMaxFBufferHeight = height;
    if (!Tre_FrameBufferInit(ownsPixels, width, height)) {
        return 0;
    }
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (pixels > SIZE_MAX / sizeof(uint32_t)) {
        return 0;
    }
    const size_t vertices = static_cast<size_t>(maxVertices);
    gZBuffer = static_cast<uint32_t*>(std::calloc(static_cast<size_t>(pixels), sizeof(uint32_t)));
    gVertexBuffer = static_cast<TreVertex*>(std::calloc(vertices, sizeof(TreVertex)));
    gShadeBuffer = static_cast<int32_t*>(std::calloc(vertices, sizeof(int32_t)));
    gQuadIdxBuffer = static_cast<TreQuadIdx*>(std::calloc(static_cast<size_t>(maxTriangles), sizeof(TreQuadIdx)));
    gVertexCount = 0;
    gQuadIdxCount = 0;
    if (!gZBuffer || !gVertexBuffer || !gShadeBuffer || !gQuadIdxBuffer) {
        ReleaseWorkBuffers();
        return 0;
    }
    // Zeroed: shading or texturing without its array reads these.
    gUserTextCoordBuffer = static_cast<TreTexCoord*>(std::calloc(vertices, sizeof(TreTexCoord)));
    gUserNormBuffer = static_cast<TreVertex*>(std::calloc(vertices, sizeof(TreVertex)));
    gUserVertBuffer = static_cast<TreVertex*>(std::calloc(vertices, sizeof(TreVertex)));
    gUserIdxBuffer = static_cast<int32_t*>(std::calloc(static_cast<size_t>(maxIndices), sizeof(int32_t)));
    if (!gUserTextCoordBuffer || !gUserNormBuffer || !gUserVertBuffer || !gUserIdxBuffer) {
        ReleaseUserBuffers();
        return 0;
    }
    Tre_LibStateInit();
    Tre_InitSinCosTable();
    // Comes after the frame record and the sine table are set up: the camera's distance reads the
    // frame height and its rotation calls Tre_Cos and Tre_Sin.
    Tre_InitCamera();
    Float16_Init();
    return 1;
}

void Tre_LibShutDown()
{
    Tre_FrameBufferRelease();
    ReleaseWorkBuffers();
    ReleaseUserBuffers();
    gVertexCount = 0;
    gQuadIdxCount = 0;
}
