// Span fill of clipped polygons: the edge walk into the row tables, then one
// span a row with depth test, flat or Gouraud shading and affine texturing.
#include "terrain/tre/tre_clip_common.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/tre/tre_raster.h"

#include <cstddef>
#include <initializer_list>

namespace {

// Textured edges are corrected for perspective every this many rows.
constexpr int kPieceRows = 32;

uint32_t Abs32(int32_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }

// Adds in unsigned arithmetic, so a step that passes the 32-bit range wraps instead of being
// undefined.
int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

int32_t Diff(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

// camera z x 128, as carried through the walk.
int32_t Depth128(int32_t z) { return static_cast<int32_t>(static_cast<uint32_t>(z) << 7); }

// (b - a) / n, truncated toward zero.
int32_t LinearStep(int32_t a, int32_t b, int n)
{
    // The difference is taken in 64 bits because two 32-bit values can lie further apart than 32
    // bits hold.
    return static_cast<int32_t>((static_cast<int64_t>(b) - a) / n);
}

// Signed |delta| >> pre over n by the reciprocal table, x 2^k.
int32_t TableStep(int32_t delta, uint32_t n, int pre, int k)
{
    // A divisor of 0 gives 0, as entry 0 of the reciprocal table is zero. The walks rely on this
    // for edges that are a single pixel.
    const uint32_t q = Float16_ScaledQuotientWide(Abs32(delta) >> pre, n, k);
    return static_cast<int32_t>(delta < 0 ? 0u - q : q);
}

void Record(int x, int y, const TreRowEdge& a)
{
    TreFrameRecord& f = gFrameBuffer;
    if (x < 0 || y < 0 || x >= f.width || y >= f.height) {
        return;
    }
    // Two separate tests, because the first pixel on a reset row has to become both the left and
    // the right limit. On equal x the attributes recorded first stay.
    if (x < f.leftX[y]) {
        f.leftX[y] = x;
        f.leftEdge[y] = a;
    }
    if (x > f.rightX[y]) {
        f.rightX[y] = x;
        f.rightEdge[y] = a;
    }
}

// A Bresenham walk over an edge: major + 1 pixels, both ends included.
struct Walk : tre_clip::Bresenham {
    Walk(const TreClipPoint& a, const TreClipPoint& b) : Bresenham(a.x, a.y, b.x, b.y) {}
};

// The edge from a to b with screen-linear shade and depth.
void WalkShaded(const TreClipPoint& a, const TreClipPoint& b)
{
    Walk w(a, b);
    // u and v are only copied and not stepped, since the untextured fill does not read them.
    TreRowEdge e = {a.u, a.v, a.shade, Depth128(a.z)};
    const int32_t shadeStep = w.major ? LinearStep(a.shade, b.shade, w.major) : 0;
    const int32_t zStep = w.major ? LinearStep(Depth128(a.z), Depth128(b.z), w.major) : 0;
    for (int i = 0;; ++i) {
        Record(w.x, w.y, e);
        // Leaves before stepping, so the end pixel is recorded and the walk does not run past it.
        if (i == w.major) {
            break;
        }
        w.Step();
        e.shade = Add(e.shade, shadeStep);
        e.z = Add(e.z, zStep);
    }
}

// Perspective-correct value at row offset r of dy between the ends s and t
// (values vs, vt, depths zs, zt).
uint32_t PerspectiveValue(uint32_t vs, uint32_t vt, uint32_t zs, uint32_t zt, int r, int dy)
{
    // Each end is weighted by its distance in rows and the depth of the other end. For r = 32 of
    // dy = 64, zs = 1000 and zt = 3000 the weights are 32000 and 96000, so the lower value counts
    // for a quarter and not a half.
    uint64_t wT = static_cast<uint64_t>(r) * zs;
    uint64_t wS = static_cast<uint64_t>(dy - r) * zt;
    const uint64_t top = static_cast<uint64_t>(dy) * (zs > zt ? zs : zt);
    // top is the largest sum the weights can reach. Scaling it to 16 bits leaves room for the
    // 32-bit products: here 192000 has 18 bits, and the weights become 8000 and 24000.
    if (top >= 0x10000) {
        int bits = 0;
        while ((top >> bits) != 0) {
            ++bits;
        }
        wT >>= bits - 16;
        wS >>= bits - 16;
    }
    const uint32_t sum = static_cast<uint32_t>(wT + wS);
    // Without any weight, as with two depths of 0, the upper value is used.
    if (sum == 0) {
        return vs;
    }
    return (static_cast<uint32_t>(wT) * vt + static_cast<uint32_t>(wS) * vs) / sum;
}

// The edge walked from its upper to its lower end, texture coordinates (and
// shade) corrected for perspective at the boundaries of 32-row pieces.
template <bool Shaded>
void WalkTextured(const TreClipPoint& p, const TreClipPoint& q)
{
    // Walking downwards whatever the order of the ends lets the piece boundaries be met as rising
    // rows.
    const bool down = q.y >= p.y;
    const TreClipPoint& s = down ? p : q;
    const TreClipPoint& t = down ? q : p;
    Walk w(s, t);
    const int dy = t.y - s.y;
    const int adx = t.x > s.x ? t.x - s.x : s.x - t.x;
    // u and v gain 12 fractional bits for the walk. They arrive halved from DrawFill, so a whole
    // texture is 2^15 before this shift and 2^27 after it, which FillSpans counts on.
    TreRowEdge e = {static_cast<int32_t>(static_cast<uint32_t>(s.u) << 12),
                    static_cast<int32_t>(static_cast<uint32_t>(s.v) << 12), s.shade, Depth128(s.z)};
    const int32_t zStep = w.major ? LinearStep(Depth128(s.z), Depth128(t.z), w.major) : 0;
    int32_t uStep, vStep, shadeStep = 0;
    // Pieces: n of dy / n rows, the first dy % n one row longer.
    const int pieces = dy >= kPieceRows ? (dy + kPieceRows - 1) >> 5 : 1;
    // An edge of 70 rows has three pieces of 24, 23 and 23 rows; one of 100 rows has four of 25.
    const int baseRows = dy / pieces;
    const int longer = dy % pieces;
    int piece = 0;
    int boundaryRow = s.y;  // row of the next inner boundary
    const uint32_t zs = Abs32(s.z);
    const uint32_t zt = Abs32(t.z);
    // The exact values at the next boundary and the steps towards it.
    int32_t nextU = 0, nextV = 0, nextShade = 0;
    // Moves boundaryRow to the end of the current piece and sets the steps from the given values
    // to the exact ones there. The arguments are passed by value, so nextU, nextV and nextShade
    // can be handed in although they are overwritten.
    auto prepare = [&](int32_t u, int32_t v, int32_t shade) {
        const int rows = baseRows + (piece < longer ? 1 : 0);
        const int row = boundaryRow - s.y + rows;
        boundaryRow += rows;
        // The last piece aims at the end point itself, so no perspective value is computed for it.
        if (piece + 1 < pieces) {
            nextU = static_cast<int32_t>(PerspectiveValue(static_cast<uint32_t>(s.u), static_cast<uint32_t>(t.u), zs, zt, row, dy));
            nextV = static_cast<int32_t>(PerspectiveValue(static_cast<uint32_t>(s.v), static_cast<uint32_t>(t.v), zs, zt, row, dy));
            if (Shaded) {
                // Shade loses three bits before the blend, to keep the products within 32 bits,
                // and gets the scale back afterwards.
                nextShade = static_cast<int32_t>(PerspectiveValue(static_cast<uint32_t>(s.shade) >> 3,
                                                                  static_cast<uint32_t>(t.shade) >> 3, zs, zt, row, dy)
                                                 << 3);
            }
        } else {
            nextU = t.u;
            nextV = t.v;
            nextShade = t.shade;
        }
        // Steps are taken per pixel of the walk, so on mostly horizontal edges the rows are
        // converted to columns: 25 of 100 rows on an edge 400 wide are 100 steps. dy is not 0
        // here, because this runs only for edges of at least 32 rows.
        const uint32_t length = static_cast<uint32_t>(w.xMajor ? rows * adx / dy : rows);
        uStep = TableStep(Diff(nextU, u), length, 0, 12);
        vStep = TableStep(Diff(nextV, v), length, 0, 12);
        if (Shaded) {
            shadeStep = TableStep(Diff(nextShade, shade), length, 3, 3);
        }
    };
    // Short edges are stepped linearly over their whole length, without correction in between.
    if (dy < kPieceRows) {
        boundaryRow = t.y + 1;  // no inner boundary
        uStep = TableStep(Diff(t.u, s.u), static_cast<uint32_t>(w.major), 0, 12);
        vStep = TableStep(Diff(t.v, s.v), static_cast<uint32_t>(w.major), 0, 12);
        if (Shaded) {
            shadeStep = TableStep(Diff(t.shade, s.shade), static_cast<uint32_t>(w.major), 4, 4);
        }
    } else {
        prepare(s.u, s.v, s.shade);
    }
    for (int i = 0;; ++i) {
        Record(w.x, w.y, e);
        if (i == w.major) {
            break;
        }
        const int row = w.y;
        w.Step();
        e.z = Add(e.z, zStep);
        // On mostly horizontal edges several pixels share a row, so the piece changes only on the
        // step that enters the boundary row.
        if (w.y != row && w.y == boundaryRow && piece + 1 < pieces) {
            // Replaces the stepped values by the exact ones, which drops the rounding error
            // gathered over the piece.
            e.u = static_cast<int32_t>(static_cast<uint32_t>(nextU) << 12);
            e.v = static_cast<int32_t>(static_cast<uint32_t>(nextV) << 12);
            if (Shaded) {
                e.shade = nextShade;
            }
            // Must come before prepare, which uses piece for the row count and to recognise the
            // last piece.
            ++piece;
            prepare(nextU, nextV, nextShade);
        } else {
            e.u = Add(e.u, uStep);
            e.v = Add(e.v, vStep);
            if (Shaded) {
                e.shade = Add(e.shade, shadeStep);
            }
        }
    }
}

// shade has 18 fractional bits, so 262144 leaves a channel unchanged. The added 0x20000 is one
// half: a channel of 21 at shade 131072 is 10.5 and becomes 11.
uint32_t Channel(uint32_t c, int32_t shade) { return (c * static_cast<uint32_t>(shade) + 0x20000u) >> 18; }

uint16_t ShadeColor(uint16_t c, int32_t shade)
{
    return static_cast<uint16_t>((Channel(c >> 11, shade) << 11) | (Channel((c >> 5) & 63u, shade) << 5) |
                                 Channel(c & 31u, shade));
}

enum class Paint { ColorShade, Texel, TexelShade };

template <Paint P>
void FillSpans(const TreTexture* texture)
{
    TreFrameRecord& f = gFrameBuffer;
    const uint16_t color = gTreLibState.color;
    // Limits the rows to the frame, since they index the row tables and both buffers directly.
    const int first = f.minRow < 0 ? 0 : f.minRow;
    const int last = f.maxRow >= f.height ? f.height - 1 : f.maxRow;
    for (int y = first; y <= last; ++y) {
        const int xL = f.leftX[y];
        const int xR = f.rightX[y];
        // A row that no edge touched still has its reset limits, with left greater than right.
        if (xL > xR) {
            continue;
        }
        const TreRowEdge& l = f.leftEdge[y];
        const TreRowEdge& r = f.rightEdge[y];
        const int n = xR - xL;
        // A span of one pixel has n = 0, so its steps are set to 0 without dividing.
        const int32_t zStep = n ? LinearStep(l.z, r.z, n) : 0;
        const int32_t uStep = n ? TableStep(Diff(r.u, l.u), static_cast<uint32_t>(n), 0, 0) : 0;
        const int32_t vStep = n ? TableStep(Diff(r.v, l.v), static_cast<uint32_t>(n), 0, 0) : 0;
        const int32_t shadeStep = n ? TableStep(Diff(r.shade, l.shade), static_cast<uint32_t>(n), 0, 0) : 0;
        int32_t z = l.z;
        int32_t u = l.u;
        int32_t v = l.v;
        int32_t shade = l.shade;
        uint16_t* pixels = f.pixels + static_cast<size_t>(y) * static_cast<size_t>(f.width);
        uint32_t* depths = gZBuffer + static_cast<size_t>(y) * static_cast<size_t>(f.width);
        for (int x = xL; x <= xR; ++x) {
            // z is camera z x 128 and negative, so this gives 3 x |z|, the unit the lines use as
            // well: z = -128000 gives 3000.
            const uint32_t d = 0u - static_cast<uint32_t>(static_cast<int32_t>(3u * static_cast<uint32_t>(z)) >> 7);
            // Only strictly nearer pixels are drawn, so on an edge shared by two polygons the
            // first one drawn keeps equal depths.
            if (d < depths[x]) {
                uint16_t value;
                if (P == Paint::ColorShade) {
                    value = ShadeColor(color, shade);
                } else {
                    // Nearest texel; the masks keep bad coordinates inside the texture.
                    const int col = (u >> (27 - texture->log2Width)) & ((1 << texture->log2Width) - 1);
                    // 2^27 is one whole texture, so this shift leaves the texel number: with 64
                    // rows, v = 2^26 gives 32. The mask makes coordinates beyond the texture
                    // repeat.
                    const int row = (v >> (27 - texture->log2Height)) & ((1 << texture->log2Height) - 1);
                    value = texture->pixels[col + (row << texture->log2Width)];
                    if (P == Paint::TexelShade) {
                        value = ShadeColor(value, shade);
                    }
                }
                pixels[x] = value;
                depths[x] = d;
            }
            // Stepped for hidden pixels too, or the values would fall behind x.
            z = Add(z, zStep);
            u = Add(u, uStep);
            v = Add(v, vStep);
            shade = Add(shade, shadeStep);
        }
    }
}

void ResetRows()
{
    TreFrameRecord& f = gFrameBuffer;
    const int first = f.minRow < 0 ? 0 : f.minRow;
    const int last = f.maxRow >= f.height ? f.height - 1 : f.maxRow;
    for (int y = first; y <= last; ++y) {
        // The opposite extremes mark the row as empty, the state Record needs before the next
        // polygon. Only rows this polygon could have touched are reset.
        f.leftX[y] = gTreMaxFBufferWidth;
        f.rightX[y] = -1;
    }
    // A minimum above the maximum means no rows yet, so the next polygon's first point sets both.
    f.minRow = gTreMaxFBufferHeight;
    f.maxRow = -1;
}

template <Paint P>
void DrawFill(const TreQuadIdx* polygon)
{
    const TreTexture* texture = gTreLibState.texture;
    // Sizes up to 2^12 keep the shift counts in FillSpans valid. The plain colour fill does not
    // need a texture and skips the test.
    if (P != Paint::ColorShade && (!texture || !texture->pixels || texture->log2Width < 0 ||
                                   texture->log2Width > 12 || texture->log2Height < 0 || texture->log2Height > 12)) {
        return;
    }
    TreSegmentList segments;
    if (P == Paint::ColorShade) {
        Tre_QuadIdxClip_TxtOff_ShdOn(polygon, &segments);
    } else if (P == Paint::Texel) {
        Tre_QuadIdxClip_TxtOn_ShdOff(polygon, &segments);
    } else {
        Tre_QuadIdxClip_TxtOn_ShdOn(polygon, &segments);
    }
    TreFrameRecord& f = gFrameBuffer;
    for (int i = 0; i + 1 < segments.count; i += 2) {
        TreClipPoint a = segments.points[i];
        TreClipPoint b = segments.points[i + 1];
        // Halves the coordinates to the scale the walk expects, where 65536 on input is one whole
        // texture.
        a.u >>= 1;
        a.v >>= 1;
        b.u >>= 1;
        b.v >>= 1;
        // The row range has to cover every edge, because both the fill and the reset visit only
        // these rows.
        for (int y : {a.y, b.y}) {
            if (y < f.minRow) {
                f.minRow = y;
            }
            if (y > f.maxRow) {
                f.maxRow = y;
            }
        }
        if (P == Paint::ColorShade) {
            WalkShaded(a, b);
        } else {
            WalkTextured<P == Paint::TexelShade>(a, b);
        }
    }
    // Runs after all edges are walked, as a span needs both limits of its row. ResetRows must
    // follow, or this polygon's limits would leak into the next one.
    FillSpans<P>(texture);
    ResetRows();
}

}  // namespace

// Takes its colour from the drawing state and scales it by the shade carried along the edges. The
// other two take their texels from the current texture and draw nothing without one.
void Tre_QuadIdxDrawFill_TxtOff_ShdOn(const TreQuadIdx* polygon) { DrawFill<Paint::ColorShade>(polygon); }
void Tre_QuadIdxDrawFill_TxtOn_ShdOff(const TreQuadIdx* polygon) { DrawFill<Paint::Texel>(polygon); }
void Tre_QuadIdxDrawFill_TxtOn_ShdOn(const TreQuadIdx* polygon) { DrawFill<Paint::TexelShade>(polygon); }
