// Contour bands and lines (DamTexture): terrain triangles rasterized into
// a band image (16-bit samples holding floor(height / interval)), then a
// line pixel wherever a sample's band is below a neighbour's; coarser
// levels by requantizing the bands between passes. Also the RGB texture
// record.
#pragma once

#include "chart/chart_neighbours.h"

#include <cstdint>

// Samples no triangle covered.
constexpr int16_t DAM_BAND_KEY = -32640;

// 0; -4 unless both sides are powers of two; -1 when the pixels cannot be
// had. The pixels are white.
int InitDamTexture(DamImage* texture, int32_t width, int32_t height);
void ReleaseDamTexture(DamImage* texture);

// The band scale of an interval (metres): (int)(16384 / v + 0.5) in single
// precision; 0 for an interval whose scale is not a positive int.
int32_t DamTexture_BandScale(float interval);

// Triangles: three vertices of (x, y, z) int32 each, x and y in samples,
// z in 1/8 m; every one a right isosceles triangle with axis-parallel or
// 45-degree legs of a power-of-two length.
void DamTexture_DrawContourBands(DamImage* bands, const int32_t* triangles, int32_t vertexCount, float interval);
void DamTexture_DrawContourBandsRect(DamImage* bands, const int32_t* triangles, int32_t vertexCount,
                                     float interval);
// One triangle with the right angle at its first vertex. The plain form
// keeps to the image too, so a stray triangle writes nothing outside it.
void DamTexture_RasterizeTriangle(DamImage* bands, const int32_t* vertices, int32_t scale);
void DamTexture_RasterizeTriangleInside(DamImage* bands, const int32_t* vertices, int32_t scale);

// Bands of (W + 1) x (H + 1) samples, lines of W x H 16-bit pixels.
void DamTexture_DrawBandBounds(const DamImage* bands, DamImage* lines, int16_t key, uint16_t colour);
void DamTexture_DrawBandBoundsInvert(const DamImage* bands, DamImage* lines, uint16_t colour);
void DamTexture_Requantize(DamImage* bands, float ratio, int16_t* key);
void DamTexture_DrawContourLines(DamImage* bands, DamImage* lines, int32_t levels, const float* intervals,
                                 const uint16_t* colours);
void DamTexture_DrawContourLinesInvert(DamImage* bands, DamImage* lines, int32_t levels, const float* intervals,
                                       const uint16_t* colours);
