// Screen clipping of projected polygons into edge segments, and the edge
// clippers of the three span fillers.
#include "terrain/tre/tre_clip_common.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/tre/tre_raster.h"

namespace {

using tre_clip::Mid;

// Selects how a cut point gets its attributes: Shade bisects them along with x and y, while the
// two texture modes compute them with perspective after the cut is found.
enum class Carry { Shade, Texture, TextureShade };

int32_t ColumnOf(const TreClipPoint& p) { return p.x; }
int32_t RowOf(const TreClipPoint& p) { return p.y; }

// Screen-linear cut: every attribute bisected with x and y.
TreClipPoint MidAll(const TreClipPoint& a, const TreClipPoint& b)
{
    return {Mid(a.x, b.x), Mid(a.y, b.y), Mid(a.z, b.z), Mid(a.u, b.u), Mid(a.v, b.v), Mid(a.shade, b.shade)};
}

// Perspective cut: x and y bisected, the attributes computed afterwards.
TreClipPoint MidXY(const TreClipPoint& a, const TreClipPoint& b)
{
    // The other attributes are placeholders from a until PerspectiveCut replaces them. Without
    // shading, shade keeps this copied value.
    TreClipPoint m = a;
    m.x = Mid(a.x, b.x);
    m.y = Mid(a.y, b.y);
    return m;
}

uint32_t Abs32(int32_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }

int BitLength64(uint64_t v)
{
    int bits = 0;
    while (v > 0xFFFFFFFFu) {
        v >>= 1;
        ++bits;
    }
    return bits + Tre_BitLength(static_cast<uint32_t>(v));
}

// Shift right by bits, left when negative.
uint64_t ShiftBy(uint64_t v, int bits)
{
    // Shifting a 64-bit value by 64 or more is undefined, so such counts give 0 in either
    // direction.
    if (bits >= 0) {
        return bits > 63 ? 0 : v >> bits;
    }
    return -bits > 63 ? 0 : v << -bits;
}

// The perspective-correct attributes of the cut at coordinate border of the
// edge low .. high (coordinate read by at).
template <bool Shaded, typename At>
void PerspectiveCut(const TreClipPoint& low, const TreClipPoint& high, int32_t border, TreClipPoint* cut, At at)
{
    // t: the screen fraction with 10 fractional bits.
    uint64_t num = static_cast<uint64_t>(static_cast<int64_t>(border) - at(low)) * 1024u;
    uint64_t den = static_cast<uint64_t>(static_cast<int64_t>(at(high)) - at(low));
    // Halving both terms keeps their ratio while the numerator is brought down to the 32 bits that
    // the table division takes. A border at 0 on an edge from -100 to 300 gives 102400 / 400,
    // about 256, a quarter of 1024.
    while (num > 0xFFFFFFFFu) {
        num >>= 1;
        den >>= 1;
    }
    uint32_t t = Float16_ScaledQuotientWide(static_cast<uint32_t>(num), static_cast<uint32_t>(den), 0);
    // Without the limit, 1024 - t below could wrap around to a huge weight.
    if (t > 1024) {
        t = 1024;
    }
    const uint32_t zL = Abs32(low.z);
    const uint32_t zH = Abs32(high.z);
    // Each end is weighted by the depth of the other, so the nearer one counts more. With t = 512,
    // zL = 10000 and zH = 30000 the weights are 15360000 and 5120000, three to one for the low
    // end.
    uint64_t wL = static_cast<uint64_t>(1024 - t) * zH;
    uint64_t wH = static_cast<uint64_t>(t) * zL;
    const uint64_t wMax = wL > wH ? wL : wH;
    // Brings the larger weight down to 15 bits, leaving room for the 32-bit products below. In
    // that example sw is 9 and the weights become 30000 and 10000.
    const int sw = wMax >= 0x8000 ? BitLength64(wMax) - 15 : 0;
    wL >>= sw;
    wH >>= sw;
    const uint32_t sum = static_cast<uint32_t>(wL + wH);
    // Both weights vanish when the depths they use are 0; the cut then takes over the low end's
    // attributes.
    if (sum == 0) {
        cut->z = low.z;
        cut->u = low.u;
        cut->v = low.v;
        cut->shade = low.shade;
        return;
    }
    const uint32_t a = static_cast<uint32_t>(wL);
    const uint32_t b = static_cast<uint32_t>(wH);
    cut->u = static_cast<int32_t>((b * static_cast<uint32_t>(high.u) + a * static_cast<uint32_t>(low.u)) / sum);
    cut->v = static_cast<int32_t>((b * static_cast<uint32_t>(high.v) + a * static_cast<uint32_t>(low.v)) / sum);
    if (Shaded) {
        // Shade gives up its two lowest bits during the blend so that the products have more room.
        const uint32_t s = (b * static_cast<uint32_t>(high.shade >> 2) + a * static_cast<uint32_t>(low.shade >> 2)) / sum;
        cut->shade = static_cast<int32_t>(s << 2);
    }
    const uint32_t zMax = zL > zH ? zL : zH;
    const int sz = zMax >= 0x8000 ? Tre_BitLength(zMax) - 15 : 0;
    // The depth is zL x zH x 1024 over the unshifted sum, and the next shift makes up for every
    // scaling. Continuing the example: 300000000 / 40000 = 7500, and a shift of 9 - 10 = -1
    // doubles it to 15000.
    const uint32_t q = ((zH >> sz) * (zL >> sz)) / sum;
    const uint32_t z = static_cast<uint32_t>(ShiftBy(q, sw - 2 * sz - 10));
    cut->z = static_cast<int32_t>(0u - z);
}

template <Carry C, bool Columns>
int ClipEdge(TreClipPoint** first, TreClipPoint** second, int* firstMoved)
{
    // Storage for cut points that first and second may be redirected to. It is shared by all calls
    // of one variant, so copy the points out before the next call, and do not run a variant on two
    // threads at once.
    static TreClipPoint store[6];
    const int32_t limit = Columns ? gFrameBuffer.width : gFrameBuffer.height;
    auto at = Columns ? ColumnOf : RowOf;
    // MidAll has already bisected every attribute, so nothing is left to do at the cut.
    if (C == Carry::Shade) {
        return tre_clip::ClipToBorders(first, second, firstMoved, limit, store, at, MidAll,
                                       [](const TreClipPoint&, const TreClipPoint&, int32_t, TreClipPoint*) {});
    }
    return tre_clip::ClipToBorders(first, second, firstMoved, limit, store, at, MidXY,
                                   [at](const TreClipPoint& l, const TreClipPoint& h, int32_t border, TreClipPoint* cut) {
                                       PerspectiveCut<C == Carry::TextureShade>(l, h, border, cut, at);
                                   });
}

TreClipPoint LoadPoint(int index)
{
    // The three buffers run in parallel: one index selects position, texture coordinates and shade
    // of the same corner.
    const TreVertex& v = gVertexBuffer[index];
    const TreTexCoord& t = gUserTextCoordBuffer[index];
    return {v.x, v.y, v.z, t.u, t.v, gShadeBuffer[index]};
}

bool InFrame(const TreClipPoint& p)
{
    return p.x >= 0 && p.x < gFrameBuffer.width && p.y >= 0 && p.y < gFrameBuffer.height;
}

template <Carry C>
void ClipPolygon(const TreQuadIdx* polygon, TreSegmentList* out)
{
    out->count = 0;
    // An index of -1 in the fourth place marks a triangle.
    const int corners = polygon->idx[3] == -1 ? 3 : 4;
    TreClipPoint p[4];
    for (int i = 0; i < corners; ++i) {
        p[i] = LoadPoint(polygon->idx[i]);
    }
    // A triangle wholly inside the frame needs no clipping, so its three edges go out directly as
    // point pairs.
    if (corners == 3 && InFrame(p[0]) && InFrame(p[1]) && InFrame(p[2])) {
        const TreClipPoint fast[6] = {p[0], p[1], p[1], p[2], p[2], p[0]};
        for (const TreClipPoint& q : fast) {
            out->points[out->count++] = q;
        }
        return;
    }
    // The edges clipped to the columns: consecutive border points close the
    // polygon along the left and right borders.
    TreClipPoint list[2 * 4 + 1];
    int count = 0;
    for (int i = 0; i < corners; ++i) {
        TreClipPoint a = p[i];
        TreClipPoint b = p[(i + 1) % corners];
        TreClipPoint* first = &a;
        TreClipPoint* second = &b;
        int moved = 0;
        if (ClipEdge<C, true>(&first, &second, &moved)) {
            // The start is stored only if it was moved. An unmoved start is a corner that the edge
            // ending there stores as its second point, so it would appear twice.
            if (moved) {
                list[count++] = *first;
            }
            list[count++] = *second;
        }
    }
    if (count == 0) {
        return;
    }
    // Repeats the first point so that the row pass also sees the closing edge. With up to two
    // points for each of four corners this fills the ninth place.
    list[count] = list[0];
    ++count;
    for (int i = 0; i + 1 < count; ++i) {
        TreClipPoint a = list[i];
        TreClipPoint b = list[i + 1];
        TreClipPoint* first = &a;
        TreClipPoint* second = &b;
        // Nothing is added along the top and bottom borders: the fill needs just the left and
        // right limits of each row, and the remaining edges supply them.
        if (ClipEdge<C, false>(&first, &second, nullptr)) {
            out->points[out->count++] = *first;
            out->points[out->count++] = *second;
        }
    }
}

}  // namespace

// out receives pairs of points, one pair per edge, and a count of 0 if the polygon misses the
// frame.
void Tre_QuadIdxClip_TxtOff_ShdOn(const TreQuadIdx* polygon, TreSegmentList* out)
{
    ClipPolygon<Carry::Shade>(polygon, out);
}

void Tre_QuadIdxClip_TxtOn_ShdOff(const TreQuadIdx* polygon, TreSegmentList* out)
{
    ClipPolygon<Carry::Texture>(polygon, out);
}

void Tre_QuadIdxClip_TxtOn_ShdOn(const TreQuadIdx* polygon, TreSegmentList* out)
{
    ClipPolygon<Carry::TextureShade>(polygon, out);
}

// Returns 0 when no part of the edge is left. The column clippers also report whether the start
// moved, which the row clippers do not.
int Tre_Line2DXClip_TxtOff_ShdOn(TreClipPoint** first, TreClipPoint** second, int* firstMoved)
{
    return ClipEdge<Carry::Shade, true>(first, second, firstMoved);
}

int Tre_Line2DYClip_TxtOff_ShdOn(TreClipPoint** first, TreClipPoint** second)
{
    return ClipEdge<Carry::Shade, false>(first, second, nullptr);
}

int Tre_Line2DXClip_TxtOn_ShdOff(TreClipPoint** first, TreClipPoint** second, int* firstMoved)
{
    return ClipEdge<Carry::Texture, true>(first, second, firstMoved);
}

int Tre_Line2DYClip_TxtOn_ShdOff(TreClipPoint** first, TreClipPoint** second)
{
    return ClipEdge<Carry::Texture, false>(first, second, nullptr);
}

int Tre_Line2DXClip_TxtOn_ShdOn(TreClipPoint** first, TreClipPoint** second, int* firstMoved)
{
    return ClipEdge<Carry::TextureShade, true>(first, second, firstMoved);
}

int Tre_Line2DYClip_TxtOn_ShdOn(TreClipPoint** first, TreClipPoint** second)
{
    return ClipEdge<Carry::TextureShade, false>(first, second, nullptr);
}
