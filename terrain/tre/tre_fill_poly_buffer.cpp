// Back-face culling and near-plane clipping of indexed triangles into the
// polygon buffer.
#include "terrain/tre/tre_lib.h"
#include "terrain/tre/tre_raster.h"

namespace {

// Turns indexed triangles into the polygons that the rasters draw. Each triangle is checked
// against the transformed vertices, dropped if it faces away or lies wholly before the near plane,
// and otherwise stored whole or cut into a triangle or quad. Cut points are appended to
// gVertexBuffer, with texture coordinates and shade at the same index. It needs camera-space
// vertices, so it runs after Tre_WorldToCameraArray and before Tre_ProjectOnScreen overwrites x
// and y.
uint32_t Abs32(int32_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }

// Scales a vector so that its components stay below 2^15.
void ScaleDown(int32_t v[3])
{
    const uint32_t sum = Abs32(v[0]) + Abs32(v[1]) + Abs32(v[2]);
    // One shift for all three components keeps the direction roughly intact, which is all the sign
    // test needs: (30000, 10000, 0) sums to 40000, shifts by 9 and becomes (58, 19, 0).
    const int shift = sum >= 0x1000000u ? 17 : (sum >= 0x8000u ? 9 : 0);
    for (int i = 0; i < 3; ++i) {
        v[i] >>= shift;
    }
}

int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

uint32_t Mul(int32_t a, int32_t b) { return static_cast<uint32_t>(a) * static_cast<uint32_t>(b); }

// True when the triangle faces the camera: N . V1 < 0.
bool FacesCamera(const TreVertex& v0, const TreVertex& v1, const TreVertex& v2)
{
    int32_t e1[3] = {Sub(v1.x, v0.x), Sub(v1.y, v0.y), Sub(v1.z, v0.z)};
    int32_t e2[3] = {Sub(v2.x, v0.x), Sub(v2.y, v0.y), Sub(v2.z, v0.z)};
    int32_t p[3] = {v1.x, v1.y, v1.z};
    ScaleDown(e1);
    ScaleDown(e2);
    ScaleDown(p);
    int32_t n[3] = {static_cast<int32_t>(Mul(e1[1], e2[2]) - Mul(e1[2], e2[1])),
                    static_cast<int32_t>(Mul(e1[2], e2[0]) - Mul(e1[0], e2[2])),
                    static_cast<int32_t>(Mul(e1[0], e2[1]) - Mul(e1[1], e2[0]))};
    ScaleDown(n);
    // The eye is the origin, so V1 is also the line of sight. For (0,0,-100), (10,0,-100),
    // (0,10,-100) the normal is (0,0,100) and the product -10000: visible. A triangle without area
    // gives 0 and is culled.
    return static_cast<int32_t>(Mul(n[0], p[0]) + Mul(n[1], p[1]) + Mul(n[2], p[2])) < 0;
}

// The attributes a variant carries through the near clip.
struct Attributes {
    // Either pointer may be null when a variant lacks that attribute. Cut points are written past
    // the mesh's own entries, so the arrays need room for gTreMaxVertices elements.
    TreTexCoord* texCoords;
    int32_t* shade;
};

// P = O - (O - I) x t for t = (O.z - near) / (O.z - I.z): a 15-bit ratio
// while the distance to the plane is small when one vertex is inside,
// a division otherwise. Products are exact.
struct NearCut {
    int64_t above;    // O.z - near
    int64_t span;     // O.z - I.z, above 0
    // With near = -8, O.z = -2 and I.z = -20, above is 6, span 18 and ratio 10922. From O.x = 90
    // to I.x = 0 the step is 29, giving 61 where the division would give 60.
    int64_t ratio;    // (above << 15) / span
    bool useRatio;

    int32_t operator()(int32_t o, int32_t i) const
    {
        const int64_t diff = static_cast<int64_t>(o) - i;
        const int64_t step = useRatio ? (diff * ratio) >> 15 : diff * above / span;
        return static_cast<int32_t>(o - step);
    }
};

void EmitNearVertex(int n, int io, int ii, bool oneInside, int32_t near, const Attributes& a)
{
    const TreVertex& o = gVertexBuffer[io];
    const TreVertex& in = gVertexBuffer[ii];
    NearCut cut;
    cut.above = static_cast<int64_t>(o.z) - near;
    // Cannot be zero: the caller passes an outside vertex with z >= near and an inside one with z
    // < near.
    cut.span = static_cast<int64_t>(o.z) - in.z;
    cut.useRatio = oneInside && cut.above < 65536;
    cut.ratio = cut.useRatio ? (cut.above << 15) / cut.span : 0;
    TreVertex& v = gVertexBuffer[n];
    v.x = cut(o.x, in.x);
    v.y = cut(o.y, in.y);
    // Set rather than interpolated, so rounding cannot push the point in front of the plane, where
    // projection would skip it.
    v.z = near;
    if (a.texCoords) {
        a.texCoords[n].u = cut(a.texCoords[io].u, a.texCoords[ii].u);
        a.texCoords[n].v = cut(a.texCoords[io].v, a.texCoords[ii].v);
    }
    if (a.shade) {
        a.shade[n] = cut(a.shade[io], a.shade[ii]);
    }
}

int FillPolyBuffer(const int* indices, int triangleCount, const Attributes& a)
{
    gQuadIdxCount = 0;
    // Taken before any cut point is appended, so the caller's indices cannot reach those points.
    const int vertices = gVertexCount;
    const int32_t near = gTreCamera.near;
    // A triangle yields at most one polygon, so this cap also keeps gQuadIdxBuffer within its
    // capacity.
    const int triangles = triangleCount < gTreMaxTriangles ? triangleCount : gTreMaxTriangles;
    for (int t = 0; t < triangles; ++t) {
        const int i0 = indices[3 * t];
        const int i1 = indices[3 * t + 1];
        const int i2 = indices[3 * t + 2];
        // Indices outside the transformed vertices name no point.
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= vertices || i1 >= vertices || i2 >= vertices) {
            continue;
        }
        const TreVertex& v0 = gVertexBuffer[i0];
        const TreVertex& v1 = gVertexBuffer[i1];
        const TreVertex& v2 = gVertexBuffer[i2];
        if (!FacesCamera(v0, v1, v2)) {
            continue;
        }
        // A set bit means the vertex is beyond the near plane: 4 for the first, 2 for the second,
        // 1 for the third. Code 0 is wholly cut away and 7 needs no cut.
        const int code = (v0.z < near ? 4 : 0) | (v1.z < near ? 2 : 0) | (v2.z < near ? 1 : 0);
        if (code == 0) {
            continue;
        }
        TreQuadIdx& q = gQuadIdxBuffer[gQuadIdxCount];
        if (code == 7) {
            q = {{i0, i1, i2, -1}};
            ++gQuadIdxCount;
            continue;
        }
        const int n = gVertexCount;
        // Both n and n + 1 must fit: with a capacity of 100, n = 98 still passes and 99 fails.
        if (n >= gTreMaxVertices - 1) {
            return 0;
        }
        // Per code: the outside and inside vertex of each new point and the polygon.
        int o0, in0, o1, in1;
        // Each case lists the corners in the triangle's own cyclic order, so winding survives the
        // cut. In case 3 the first vertex is outside, and i1, i2 are followed by the cuts on edges
        // i2-i0 and i0-i1.
        switch (code) {
        case 1: o0 = i0, in0 = i2, o1 = i1, in1 = i2, q = {{i2, n, n + 1, -1}}; break;
        case 2: o0 = i2, in0 = i1, o1 = i0, in1 = i1, q = {{i1, n, n + 1, -1}}; break;
        case 4: o0 = i1, in0 = i0, o1 = i2, in1 = i0, q = {{i0, n, n + 1, -1}}; break;
        case 3: o0 = i0, in0 = i2, o1 = i0, in1 = i1, q = {{i1, i2, n, n + 1}}; break;
        case 5: o0 = i1, in0 = i0, o1 = i1, in1 = i2, q = {{i2, i0, n, n + 1}}; break;
        default: o0 = i2, in0 = i1, o1 = i2, in1 = i0, q = {{i0, i1, n, n + 1}}; break;
        }
        const bool oneInside = code == 1 || code == 2 || code == 4;
        EmitNearVertex(n, o0, in0, oneInside, near, a);
        EmitNearVertex(n + 1, o1, in1, oneInside, near, a);
        gVertexCount += 2;
        ++gQuadIdxCount;
    }
    return 1;
}

}  // namespace

int Tre_FillPolyBuffer_TxtOff_ShdOff(const int* indices, int triangleCount)
{
    return FillPolyBuffer(indices, triangleCount, {nullptr, nullptr});
}

int Tre_FillPolyBuffer_TxtOff_ShdOn(const int* indices, int triangleCount, int32_t* shade)
{
    return FillPolyBuffer(indices, triangleCount, {nullptr, shade});
}

int Tre_FillPolyBuffer_TxtOn_ShdOff(const int* indices, int triangleCount, TreTexCoord* texCoords)
{
    return FillPolyBuffer(indices, triangleCount, {texCoords, nullptr});
}

int Tre_FillPolyBuffer_TxtOn_ShdOn(const int* indices, int triangleCount, TreTexCoord* texCoords, int32_t* shade)
{
    return FillPolyBuffer(indices, triangleCount, {texCoords, shade});
}
