// Image transform library: rectangle copies between image records with
// clipping, scaling and nearest or bilinear sampling, RGB to RGB565
// conversion, rotation about a centre and 2 x 2 linear transforms. Per pixel
// all work is integer fixed point: 2^18 for copy ratios, 2^12 for rotations,
// 2^14 for transforms and eighths of a pixel for the bilinear weights.
#pragma once

#include "chart/chart_neighbours.h"

#include <cstddef>
#include <cstdint>

// Sampling methods. Plain is chosen by the copy itself when the source and
// destination rectangles have the same size.
constexpr int ITL_NEAREST = 0;
constexpr int ITL_BILINEAR = 1;
constexpr int ITL_PLAIN = 2;

// Variant key: (source bytes a pixel << 16) | (destination bytes << 8) | method.
constexpr int32_t itlVariantKey(int32_t sourceBytes, int32_t destinationBytes, int method)
{
    return (sourceBytes << 16) | (destinationBytes << 8) | method;
}

// Bilinear weights indexed by fy * 8 + fx (sub-pixel position in eighths);
// the four sum to 32. gBiLin packs LT, RT, LB, RB in bytes 0 to 3.
extern int32_t gLT[64];
extern int32_t gRT[64];
extern int32_t gLB[64];
extern int32_t gRB[64];
extern uint32_t gBiLin[64];

// Builds the weight tables.
void itlInit();

// Sets the fields and allocates width x height x bytes (cleared when clear
// is set); 1, or 0 when memory is short or the size does not fit 32 bits.
int itlAllocateImage(itlImage* image, int32_t width, int32_t height, int32_t bytesPerPixel, int clear);
void itlDeallocateImage(itlImage* image);
void* itlMalloc(size_t size);
void itlFree(void* pointer);

void itlSetRect(itlRect* rect, int32_t x, int32_t y, int32_t width, int32_t height);
// out = the overlap of a and b; 1 when it has area, else 0.
int itlRectIntersect(const itlRect* a, const itlRect* b, itlRect* out);
// Clips both rectangles in place against the two images, keeping their
// ratio; 1 when something is left to copy.
int itlCheckRects(const itlImage* source, const itlImage* destination, itlRect* sourceRect, itlRect* destinationRect);

// Copies the source rectangle (none: the whole image) into the destination
// rectangle (none: the whole image), scaled with the method; equal sizes copy
// plainly. A pair of pixel sizes without a variant copies nothing.
void itlCopyImage(const itlImage* source, itlImage* destination, const itlRect* sourceRect,
                  const itlRect* destinationRect, int method);
// Every destination pixel takes the source pixel at the rotated offset from
// the source centre; pixels whose source falls outside keep their value.
void itlRotateImage(const itlImage* source, itlImage* destination, int32_t sourceX, int32_t sourceY,
                    int32_t destinationX, int32_t destinationY, float angle, int method);
// The same with the matrix m0..m3 mapping destination offsets to source ones.
void itlTransformImage(const itlImage* source, itlImage* destination, int32_t sourceX, int32_t sourceY,
                       int32_t destinationX, int32_t destinationY, const float matrix[4], int method);
void itlScaleRotateImage(const itlImage* source, itlImage* destination, int32_t sourceX, int32_t sourceY,
                         int32_t destinationX, int32_t destinationY, float scaleX, float scaleY, float angle,
                         int method);

// The variants, rectangles already clipped.
void itlCopyImage_16to16Near(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr);
void itlCopyImage_16to16Linear(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr);
void itlCopyImage_16to16(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr);
void itlCopyImage_24to16Near(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr);
void itlCopyImage_24to16Linear(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr);
void itlCopyImage_24to16(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr);
void itlCopyImage_24to24Near(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr);
void itlCopyImage_24to24Linear(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr);
void itlCopyImage_24to24(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr);

// Rotation variants: Kc and Ks are the cosine and sine in 2^12 fixed point.
void itlRotateImage_16to16Near(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                               int32_t kc, int32_t ks);
void itlRotateImage_16to16Linear(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                                 int32_t kc, int32_t ks);
void itlRotateImage_24to16Near(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                               int32_t kc, int32_t ks);
void itlRotateImage_24to16Linear(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                                 int32_t kc, int32_t ks);
void itlRotateImage_24to24Near(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                               int32_t kc, int32_t ks);
void itlRotateImage_24to24Linear(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                                 int32_t kc, int32_t ks);

// Transform variants: m holds M0..M3 in 2^14 fixed point.
void itlTransformImage_16to16Near(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                                  const int32_t m[4]);
void itlTransformImage_16to16Linear(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                                    const int32_t m[4]);
void itlTransformImage_24to16Near(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                                  const int32_t m[4]);
void itlTransformImage_24to16Linear(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                                    const int32_t m[4]);
void itlTransformImage_24to24Near(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                                  const int32_t m[4]);
void itlTransformImage_24to24Linear(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                                    const int32_t m[4]);

// 24-bit R, G, B to RGB565.
constexpr uint16_t itlRgb565(uint8_t r, uint8_t g, uint8_t b)
{
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
