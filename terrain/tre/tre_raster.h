// The stages of the rasterizer's pipeline: culling and near clipping,
// screen clipping, span fill, edges and 3D line clipping.
#pragma once

#include "terrain/tre/tre_types.h"

// Culling and near-plane clipping of indexed triangles into gQuadIdxBuffer;
// 0 when the vertex buffer is full.
int Tre_FillPolyBuffer_TxtOff_ShdOff(const int* indices, int triangleCount);
int Tre_FillPolyBuffer_TxtOff_ShdOn(const int* indices, int triangleCount, int32_t* shade);
int Tre_FillPolyBuffer_TxtOn_ShdOff(const int* indices, int triangleCount, TreTexCoord* texCoords);
int Tre_FillPolyBuffer_TxtOn_ShdOn(const int* indices, int triangleCount, TreTexCoord* texCoords, int32_t* shade);

// Polygon screen clippers: the polygon's clipped edges.
void Tre_QuadIdxClip_TxtOff_ShdOn(const TreQuadIdx* polygon, TreSegmentList* out);
void Tre_QuadIdxClip_TxtOn_ShdOff(const TreQuadIdx* polygon, TreSegmentList* out);
void Tre_QuadIdxClip_TxtOn_ShdOn(const TreQuadIdx* polygon, TreSegmentList* out);

// Edge clippers to the columns and rows: 0 when the edge is wholly outside,
// else 1 with either point possibly replaced by one on the border, held in
// the clipper's static store until its next call.
int Tre_Line2DXClip_TxtOff_ShdOn(TreClipPoint** first, TreClipPoint** second, int* firstMoved);
int Tre_Line2DYClip_TxtOff_ShdOn(TreClipPoint** first, TreClipPoint** second);
int Tre_Line2DXClip_TxtOn_ShdOff(TreClipPoint** first, TreClipPoint** second, int* firstMoved);
int Tre_Line2DYClip_TxtOn_ShdOff(TreClipPoint** first, TreClipPoint** second);
int Tre_Line2DXClip_TxtOn_ShdOn(TreClipPoint** first, TreClipPoint** second, int* firstMoved);
int Tre_Line2DYClip_TxtOn_ShdOn(TreClipPoint** first, TreClipPoint** second);
int Tre_Line2DXClip_TxtOff_ShdOff(TreVertex** first, TreVertex** second, int* firstMoved);
int Tre_Line2DYClip_TxtOff_ShdOff(TreVertex** first, TreVertex** second);

// Span fillers: colour x shade, texel, texel x shade.
void Tre_QuadIdxDrawFill_TxtOff_ShdOn(const TreQuadIdx* polygon);
void Tre_QuadIdxDrawFill_TxtOn_ShdOff(const TreQuadIdx* polygon);
void Tre_QuadIdxDrawFill_TxtOn_ShdOn(const TreQuadIdx* polygon);

// Wire edges of a polygon in the current colour, no depth.
void Tre_QuadIdxDrawWire(const TreQuadIdx* polygon);
void Tre_LineDraw_TxtOff_ShdOff(const TreVertex* a, const TreVertex* b);

// 3D lines: near clip in camera space, screen clip of projected points with
// the clip fractions f / 2^s of both ends, and the rasters.
int Tre_Clip3DLine(TreVertex pts[2]);
int Tre_Line3DClip_X(TreVertex* p0, TreVertex* p1, int* f0, int* s0, int* f1, int* s1);
int Tre_Line3DClip_Y(TreVertex* p0, TreVertex* p1, int* f0, int* s0, int* f1, int* s1);
int Tre_LineDraw_ZBuff_Solid(const TreVertex* p0, const TreVertex* p1);
int Tre_LineDraw2_ZBuff_Solid(const TreVertex* p0, const TreVertex* p1);
int Tre_LineDraw_ZBuff(const TreVertex* p0, const TreVertex* p1);
