// Records of the software rasterizer: points, texture coordinates, polygons,
// textures and the frame, state and camera records.
#pragma once

#include <cstdint>

// A point, normal or direction: world or camera coordinates, or screen x, y
// with the camera z once projected.
struct TreVertex {
    int32_t x;
    int32_t y;
    int32_t z;
};
static_assert(sizeof(TreVertex) == 12);

// Texture coordinates, 0 .. 65535 across the texture.
struct TreTexCoord {
    int32_t u;
    int32_t v;
};
static_assert(sizeof(TreTexCoord) == 8);

// A triangle (fourth index -1) or quadrilateral: indices into the working
// vertices, texture coordinates and shades.
struct TreQuadIdx {
    int32_t idx[4];
};
static_assert(sizeof(TreQuadIdx) == 16);

// The attributes at a row's leftmost or rightmost pixel: u, v carried
// x 4096 (after halving), shade with 18 fractional bits, camera z x 128.
struct TreRowEdge {
    int32_t u;
    int32_t v;
    int32_t shade;
    int32_t z;
};
static_assert(sizeof(TreRowEdge) == 16);

// A polygon point on its way through the screen clippers.
struct TreClipPoint {
    int32_t x;
    int32_t y;
    int32_t z;
    int32_t u;
    int32_t v;
    int32_t shade;
};
static_assert(sizeof(TreClipPoint) == 24);

constexpr int TRE_SEGMENT_POINTS = 16;

// Up to 8 clipped edges, two points each.
struct TreSegmentList {
    TreClipPoint points[TRE_SEGMENT_POINTS];
    int32_t count;
};

// A texture over the caller's texels (row stride 2^log2Width for polygons,
// exactly width for billboards) and optional mask (non-zero = opaque).
struct TreTexture {
    int32_t width;
    int32_t height;
    int32_t log2Width;
    int32_t log2Height;
    uint16_t* pixels;
    uint8_t* mask;
};

// The frame: RGB565 pixels and the per-row span tables of the polygon filler.
struct TreFrameRecord {
    int32_t width;
    int32_t height;
    uint32_t ownsPixels;
    uint16_t* pixels;
    int32_t minRow;
    int32_t maxRow;
    int32_t* leftX;
    int32_t* rightX;
    TreRowEdge* leftEdge;
    TreRowEdge* rightEdge;
};

// Render mode bits and state flag bits.
constexpr uint16_t TRE_RENDER_EDGES = 1;
constexpr uint16_t TRE_RENDER_FILL = 2;
constexpr uint16_t TRE_FLAG_TEXTURE = 1;
constexpr uint16_t TRE_FLAG_SHADING = 2;

// Full light: 1.0 with 18 fractional bits.
constexpr int32_t TRE_SHADE_ONE = 262144;

struct TreStateRecord {
    uint16_t color;
    uint16_t bkgColor;
    TreTexture* texture;
    int32_t flipTextureY;
    uint16_t renderMode;
    uint16_t flags;
    TreVertex lightDirection;
    int32_t ambient;
    int32_t diffuse;
    int32_t depthStepLength;
    int32_t depthStepLog2;
};

// The camera: m[0..8] are the matrix words m8 .. m16, rows X, Y and Z.
struct TreCameraRecord {
    float fov;
    int32_t dist;
    int32_t near;
    int32_t pitch;
    int32_t heading;
    int32_t x;
    int32_t y;
    int32_t z;
    int32_t m[9];
};

// An object transform: position, then the rotation m0 .. m8 (9 fractional bits).
struct TreTransformRecord {
    TreVertex position;
    int32_t m[9];
};
static_assert(sizeof(TreTransformRecord) == 48);
