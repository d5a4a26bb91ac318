// 3D lines: near-plane clip in camera space, screen clip by bisection with
// the cut fractions, perspective-correct depth every few pixels, and three
// rasters (solid, two pixels wide, highlight).
#include "terrain/tre/tre_clip_common.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/tre/tre_raster.h"

#include <cstddef>
#include <utility>

namespace {

using tre_clip::Mid;

// Depth carried along a line: 384 x |camera z| (the depth value x 128).
constexpr uint32_t kLineDepthScale = 384;

// Negates in unsigned arithmetic, so INT32_MIN gives 0x80000000 without signed overflow.
uint32_t Abs32(int32_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }

// |z0| x |z1| / denominator (unsigned), the product formed from factors
// shifted down when it would pass 32 bits and the quotient shifted back.
uint32_t DepthQuotient(uint32_t a0, uint32_t a1, int64_t denominator)
{
    const int b0 = Tre_BitLength(a0);
    const int b1 = Tre_BitLength(a1);
    int sh0 = 0;
    int sh1 = 0;
    // A product has at most as many bits as its factors together. If both are longer than 16 bits,
    // each is cut to 16; otherwise only the longer one gives way. 100000 (17 bits) x 50000 (16
    // bits) needs 33, so the first is halved and the product is 2500000000.
    if (b0 + b1 > 32) {
        if (b0 > 16 && b1 > 16) {
            sh0 = b0 - 16;
            sh1 = b1 - 16;
        } else if (b0 > 16) {
            sh0 = b0 + b1 - 32;
        } else {
            sh1 = b0 + b1 - 32;
        }
    }
    const uint32_t d = static_cast<uint32_t>(denominator);
    // With no usable divisor the depth of the far end of the pair stands in, which avoids a
    // division by zero.
    if (d == 0) {
        return a1;
    }
    const uint32_t q = ((a0 >> sh0) * (a1 >> sh1)) / d;
    return static_cast<uint32_t>(static_cast<uint64_t>(q) << (sh0 + sh1));
}

// |z| at the fraction num / den of the way from z0 to z1, perspective-correct.
uint32_t DepthAt(int32_t z0, int32_t z1, int64_t num, int64_t den)
{
    // Interpolates 1/z, and relies on z being negative in front of the camera. For z0 = -100, z1 =
    // -200 and a fraction of 1/2 the denominator is 200 - 50 = 150, and the depth is 100 x 200 /
    // 150 = 133, where a linear blend would give 150.
    const int64_t denominator = static_cast<int64_t>(Abs32(z1)) - (static_cast<int64_t>(z0) - z1) * num / den;
    return DepthQuotient(Abs32(z0), Abs32(z1), denominator);
}

// The depth of an end cut at f / 2^s of the way from z0 to z1.
void CorrectDepth(int32_t* z, int32_t z0, int32_t z1, int f, int s)
{
    // s = 0 marks an end that was not cut. Above 62 the power of two would no longer fit a signed
    // 64-bit value. The result is stored negated, as visible z is negative.
    if (s == 0 || z0 == z1 || s > 62) {
        return;
    }
    *z = static_cast<int32_t>(0u - DepthAt(z0, z1, static_cast<uint32_t>(f), int64_t{1} << s));
}

template <bool Columns>
int32_t& Coord(TreVertex& p)
{
    return Columns ? p.x : p.y;
}

// Bisects a .. b (a before border, b beyond it) until the midpoint lands on
// the border: f / 2^s is where, from a.
template <bool Columns>
TreVertex BisectFraction(TreVertex a, TreVertex b, int32_t border, int* f, int* s)
{
    // num / 2^halvings is the position of the current midpoint between the original ends. On a
    // line from 0 to 100 with the border at 25, the first midpoint 50 lies beyond it, so num stays
    // 1 and the second midpoint hits at 1/4. For a border at 75 num becomes 3, giving 3/4.
    uint32_t num = 1;
    int halvings = 0;
    for (;;) {
        // z is only copied from a; the caller works out the depth from the fraction afterwards.
        TreVertex m = {Mid(a.x, b.x), Mid(a.y, b.y), a.z};
        ++halvings;
        const int32_t c = Coord<Columns>(m);
        // This is the only way out of the loop, so the border must lie between the two ends.
        if (c == border) {
            *f = static_cast<int>(num);
            *s = halvings;
            return m;
        }
        if (c > border) {
            b = m;
            num = 2 * num - 1;
        } else {
            a = m;
            num = 2 * num + 1;
        }
    }
}

// The screen clip of an ordered line (p0 before p1 on the axis).
template <bool Columns>
int ClipLine(TreVertex* p0, TreVertex* p1, int* f0, int* s0, int* f1, int* s1)
{
    const int32_t limit = Columns ? gFrameBuffer.width : gFrameBuffer.height;
    // Also drops lines that merely touch the first or last row or column from outside. What
    // remains has its ends on opposite sides of a border that needs cutting, as the bisection
    // requires.
    if (Coord<Columns>(*p0) >= limit - 1 || Coord<Columns>(*p1) <= 0) {
        return 0;
    }
    *f0 = *f1 = 1;
    *s0 = *s1 = 0;
    if (Coord<Columns>(*p0) < 0) {
        TreVertex m = BisectFraction<Columns>(*p0, *p1, 0, f0, s0);
        Coord<!Columns>(*p0) = Coord<!Columns>(m);
        Coord<Columns>(*p0) = 0;
    }
    if (Coord<Columns>(*p1) >= limit) {
        // The fraction is measured from the current p0.
        TreVertex m = BisectFraction<Columns>(*p0, *p1, limit - 1, f1, s1);
        Coord<!Columns>(*p1) = Coord<!Columns>(m);
        Coord<Columns>(*p1) = limit - 1;
    }
    return 1;
}

int64_t Abs64(int64_t v) { return v < 0 ? -v : v; }

// Orders the ends on the axis, clips them and corrects the cut ends' depths.
template <bool Columns>
bool ClipAxis(TreVertex* p0, TreVertex* p1)
{
    // May exchange the caller's ends, so the raster can start from either end of the original
    // line.
    if (Coord<Columns>(*p0) > Coord<Columns>(*p1)) {
        std::swap(*p0, *p1);
    }
    int f0, s0, f1, s1;
    if (!ClipLine<Columns>(p0, p1, &f0, &s0, &f1, &s1)) {
        return false;
    }
    const int32_t z1 = p1->z;
    // The order matters: the second fraction was measured from the already cut p0, so p1 needs
    // p0's corrected depth. Both use the original z1.
    CorrectDepth(&p0->z, p0->z, z1, f0, s0);
    CorrectDepth(&p1->z, p0->z, z1, f1, s1);
    return true;
}

enum class Raster { Solid, Wide, Highlight };

template <Raster R>
void Plot(int x, int y, uint32_t depth, bool xMajor)
{
    TreFrameRecord& f = gFrameBuffer;
    // Checked for every pixel because the raster steps without looking at the frame.
    if (x < 0 || y < 0 || x >= f.width || y >= f.height) {
        return;
    }
    const size_t i = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(f.width);
    // Smaller depth is nearer. On equal depth the pixel drawn earlier stays.
    if (depth < gZBuffer[i]) {
        // Averages each channel with its maximum, so a red of 11 becomes (11 + 31) / 2 = 21. The
        // depth buffer is left alone, so the highlight does not hide anything drawn later.
        if (R == Raster::Highlight) {
            const uint32_t c = f.pixels[i];
            const uint32_t r = ((c >> 11) + 31) >> 1;
            const uint32_t g = (((c >> 5) & 63u) + 63) >> 1;
            const uint32_t b = ((c & 31u) + 31) >> 1;
            f.pixels[i] = static_cast<uint16_t>((r << 11) | (g << 5) | b);
        } else {
            gZBuffer[i] = depth;
            f.pixels[i] = gTreLibState.color;
        }
    }
    // The second pixel lies above on mostly horizontal lines and to the left on the others. It has
    // its own depth test, so it can appear even where the first one is hidden.
    if (R == Raster::Wide) {
        const int nx = xMajor ? x : x - 1;
        const int ny = xMajor ? y - 1 : y;
        if (nx >= 0 && ny >= 0) {
            Plot<Raster::Solid>(nx, ny, depth, xMajor);
        }
    }
}

template <Raster R>
int LineRaster(const TreVertex* p0, const TreVertex* p1)
{
    tre_clip::Bresenham w(p0->x, p0->y, p1->x, p1->y);
    // At least 1, so that DepthAt does not divide by zero when both ends fall on the same pixel.
    const int a = w.major ? w.major : 1;
    const int32_t z0 = p0->z;
    const int32_t z1 = p1->z;
    const uint32_t endDepth = kLineDepthScale * Abs32(z1);
    const int length = gTreLibState.depthStepLength > 0 ? gTreLibState.depthStepLength : 1;
    const int log2Length = gTreLibState.depthStepLog2;
    uint32_t depth = kLineDepthScale * Abs32(z0);
    int pixel = 0;
    // The depth is exact every length pixels and linear in between. A line of 20 steps with length
    // 8 has two such pieces, a rest of 4 steps and then the end pixel.
    for (int v = length; v <= a; v += length) {
        const uint32_t exact = kLineDepthScale * DepthAt(z0, z1, v, a);
        // The unsigned difference is read as signed, so the depth can fall as well as rise along
        // the line.
        const int32_t step = static_cast<int32_t>(exact - depth) >> log2Length;
        for (int k = 0; k < length; ++k, ++pixel) {
            Plot<R>(w.x, w.y, depth >> 7, w.xMajor);
            w.Step();
            depth += static_cast<uint32_t>(step);
        }
        // Takes the exact value again, so what the shift rounded away does not add up from piece
        // to piece.
        depth = exact;
    }
    const int rest = a - pixel;
    if (rest > 0) {
        const int32_t step = static_cast<int32_t>((static_cast<int64_t>(endDepth) - depth) / rest);
        for (int k = 0; k < rest; ++k) {
            Plot<R>(w.x, w.y, depth >> 7, w.xMajor);
            w.Step();
            depth += static_cast<uint32_t>(step);
        }
    }
    // The end pixel is drawn apart with its own exact depth. Dropping 7 bits leaves 3 x |z|, the
    // same unit the polygon fill writes: |z| = 1000 gives 3000.
    Plot<R>(w.x, w.y, endDepth >> 7, w.xMajor);
    return static_cast<int>(endDepth >> 7);
}

template <Raster R>
int Draw3DLine(const TreVertex ends[2])
{
    if (!gFrameBuffer.pixels || gTreMaxVertices < 2) {
        return 0;
    }
    // Overwrites the first two user vertices and the count, so vertices loaded there earlier are
    // lost.
    gUserVertBuffer[0] = ends[0];
    gUserVertBuffer[1] = ends[1];
    gUserVertCount = 2;
    Tre_WorldToCameraArray(gUserVertBuffer, 2);
    // Must come before the projection, so that no point behind the near plane is projected.
    if (!Tre_Clip3DLine(gVertexBuffer)) {
        return 0;
    }
    Tre_ProjectOnScreen();
    TreVertex p0 = gVertexBuffer[0];
    TreVertex p1 = gVertexBuffer[1];
    // Clips the longer axis first. The second pass starts from the ends and depths the first one
    // left. The differences are taken in 64 bits because two 32-bit coordinates can lie further
    // apart than 32 bits hold.
    const bool columnsFirst = Abs64(static_cast<int64_t>(p1.x) - p0.x) > Abs64(static_cast<int64_t>(p1.y) - p0.y);
    const bool visible = columnsFirst ? ClipAxis<true>(&p0, &p1) && ClipAxis<false>(&p0, &p1)
                                      : ClipAxis<false>(&p0, &p1) && ClipAxis<true>(&p0, &p1);
    if (!visible) {
        return 0;
    }
    if (R == Raster::Solid) {
        return Tre_LineDraw_ZBuff_Solid(&p0, &p1);
    }
    if (R == Raster::Wide) {
        return Tre_LineDraw2_ZBuff_Solid(&p0, &p1);
    }
    return Tre_LineDraw_ZBuff(&p0, &p1);
}

}  // namespace

int Tre_Clip3DLine(TreVertex pts[2])
{
    const int32_t near = gTreCamera.near;
    // In front means z at or below near, since z falls with distance from the camera.
    const bool front0 = pts[0].z <= near;
    const bool front1 = pts[1].z <= near;
    if (!front0 && !front1) {
        return 0;
    }
    if (front0 != front1) {
        if (front0) {
            std::swap(pts[0], pts[1]);
        }
        TreVertex behind = pts[0];
        TreVertex front = pts[1];
        // Bisects in all three coordinates until the midpoint lies exactly on the plane: with near
        // = -10, ends at z = 30 and -50 meet it at once. The cut point becomes pts[0] and the
        // visible end stays in pts[1].
        for (;;) {
            const TreVertex m = {Mid(behind.x, front.x), Mid(behind.y, front.y), Mid(behind.z, front.z)};
            if (m.z == near) {
                pts[0] = m;
                return 1;
            }
            if (m.z > near) {
                behind = m;
            } else {
                front = m;
            }
        }
    }
    // Puts the nearer end first, the same order that the cut above leaves.
    if (pts[0].z < pts[1].z) {
        std::swap(pts[0], pts[1]);
    }
    return 1;
}

// When it returns 0 the fractions are not written. When it returns 1, a shift of 0 means that end
// was not cut.
int Tre_Line3DClip_X(TreVertex* p0, TreVertex* p1, int* f0, int* s0, int* f1, int* s1)
{
    return ClipLine<true>(p0, p1, f0, s0, f1, s1);
}

int Tre_Line3DClip_Y(TreVertex* p0, TreVertex* p1, int* f0, int* s0, int* f1, int* s1)
{
    return ClipLine<false>(p0, p1, f0, s0, f1, s1);
}

int Tre_LineDraw_ZBuff_Solid(const TreVertex* p0, const TreVertex* p1) { return LineRaster<Raster::Solid>(p0, p1); }
int Tre_LineDraw2_ZBuff_Solid(const TreVertex* p0, const TreVertex* p1) { return LineRaster<Raster::Wide>(p0, p1); }
int Tre_LineDraw_ZBuff(const TreVertex* p0, const TreVertex* p1) { return LineRaster<Raster::Highlight>(p0, p1); }

// Returns 0 if nothing was drawn, otherwise 3 x |z| of the end the raster finished on.
int Tre_Draw3DLine_Solid(const TreVertex ends[2]) { return Draw3DLine<Raster::Solid>(ends); }
int Tre_Draw3DLine2_Solid(const TreVertex ends[2]) { return Draw3DLine<Raster::Wide>(ends); }
int Tre_Draw3DLine(const TreVertex ends[2]) { return Draw3DLine<Raster::Highlight>(ends); }
