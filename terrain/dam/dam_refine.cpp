// CDamNode and CDamTree: the screen-error refinement, the sub-square
// selection and its grid fill, in the plain and the indexed form.
#include "terrain/dam/dam_refine.h"

#include "chart/ch2_math.h"
#include "terrain/dam/dam_camera.h"
#include "terrain/dam/dam_tile.h"

#include <algorithm>

// Walks a tile's triangle tree from its root and writes each triangle it stops at into a
// DamMeshOutput. refineTree sets up the root, refineNode checks the room and passes the node to
// select while sub-square levels remain, then to visit, which writes it whole or goes on to both
// halves through child. child recurses through the public RefineBlockNode functions, or writes the
// half itself where the tree ends. The Indexed template flag picks the output form. The vertex
// numbers, the index count, the vertex cache and the zero corner are globals shared by these
// calls, so walks must run one at a time.
int32_t DamNode_sVertexCount = 0;
int32_t DamNode_sIdxCount = 0;
int32_t DamNode_sVertexCache[3][3] = {};
int32_t DamNode_sVertexCacheDim = 0;
int32_t DamNode_sIdxCacheEnd = 0;
int32_t DamNode_sZeroCorner = 0;
// Numbers the four quadrants in a ring, so that neighbours differ by 1 modulo 4 and turning the
// zero corner is a plain addition. With y * 2 + x as index, (0,1) is 0, (1,1) is 1, (1,0) is 2 and
// (0,0) is 3.
const int32_t DamNode_sAngCoord[4] = {3, 2, 0, 1};

namespace {

// One output vertex: x, y in tree coordinates.
struct Corner {
    int32_t x;
    int32_t y;
    int32_t z;
    int32_t water;
    int16_t attr;
};

int64_t abs64(int64_t v) { return v < 0 ? -v : v; }

// Camera-relative coordinates are bounded so that a plane's dot product
// (normals up to 2^6) stays within 64 bits.
int64_t bounded(int64_t v)
{
    constexpr int64_t kBound = INT64_C(1) << 56;
    return std::clamp(v, -kBound, kBound);
}

// a^2 + b^2 + c^2 < v^2 exactly, all below 2^62: in 128 bits made of two
// 64-bit words, as the 32-bit device has no wider type.
struct Wide {
    uint64_t hi;
    uint64_t lo;
};

// Splits v into a * 2^32 + b, so the square is a * a in the high word, b * b in the low word and
// 2ab shifted by 32 across both. A low word that ends up smaller than what was added to it has
// wrapped, which is the carry into hi.
Wide square(uint64_t v)
{
    const uint64_t a = v >> 32, b = v & 0xFFFFFFFFu;
    const uint64_t middle = 2 * a * b;  // below 2^63: v < 2^62
    Wide w = {a * a, b * b};
    const uint64_t low = middle << 32;
    w.lo += low;
    w.hi += (middle >> 32) + (w.lo < low ? 1 : 0);
    return w;
}

Wide add(Wide x, Wide y)
{
    Wide w = {x.hi + y.hi, x.lo + y.lo};
    w.hi += w.lo < x.lo ? 1 : 0;
    return w;
}

bool less(Wide x, Wide y) { return x.hi != y.hi ? x.hi < y.hi : x.lo < y.lo; }

bool closer(uint64_t dx, uint64_t dy, uint64_t dz, uint64_t v)
{
    return less(add(add(square(dx), square(dy)), square(dz)), square(v));
}

// Node units become tree coordinates by the factor 8. The water array is one ahead of the other
// corner arrays because its entry 0 belongs to the middle point.
Corner cornerOf(const DamNode* node, int k)
{
    return {8 * node->x[k], 8 * node->y[k], node->z[k], node->water[k + 1], static_cast<int16_t>(node->attr[k])};
}

Corner middleOf(const DamNode* node) { return {8 * node->mx, 8 * node->my, node->mz, node->water[0], node->mAttr}; }

// The node's half on the side, in the corner order of the refinement.
void halfCorners(const DamNode* node, int32_t side, Corner c[3])
{
    const bool odd = (node->level & 1) != 0;
    const Corner m = middleOf(node);
    if (side == 0) {
        c[0] = odd ? cornerOf(node, 2) : cornerOf(node, 1);
        c[1] = odd ? cornerOf(node, 0) : m;
        c[2] = odd ? m : cornerOf(node, 0);
    } else {
        c[0] = m;
        c[1] = odd ? cornerOf(node, 0) : cornerOf(node, 2);
        c[2] = odd ? cornerOf(node, 1) : cornerOf(node, 0);
    }
}

// Does not check the room itself: the caller must have passed writable first. A null attribute or
// water pointer skips that stream and leaves the others in step.
void put(DamMeshOutput* out, const Corner& c)
{
    out->vertices[0] = c.x;
    out->vertices[1] = c.y;
    out->vertices[2] = c.z;
    out->vertices += 3;
    if (out->attributes != nullptr) {
        *out->attributes++ = c.attr;
    }
    if (out->water != nullptr) {
        *out->water++ = c.water;
    }
    --out->capacity;
}

template <bool Indexed>
bool writable(const DamMeshOutput* out)
{
    // The last place is never filled: a plain triangle needs 4 free vertices to write 3. The
    // indexed form asks for the full room even if the cache would supply some corners, since it
    // checks before looking them up.
    return Indexed ? out->capacity > 3 && out->indexCapacity > 3 : out->capacity >= 4;
}

// One triangle; the vertices written (the new ones in the indexed form).
template <bool Indexed>
int32_t triangle(DamMeshOutput* out, const Corner c[3])
{
    if (!writable<Indexed>(out)) {
        return 0;
    }
    if constexpr (!Indexed) {
        for (int k = 0; k < 3; ++k) {
            put(out, c[k]);
        }
        return 3;
    } else {
        // The cache holds the corners of the triangle whose indices end
        // where the index counter stands; any other state is no cache.
        const int32_t cached = DamNode_sIdxCacheEnd == DamNode_sIdxCount ? DamNode_sVertexCacheDim : 0;
        int32_t added = 0;
        int32_t number[3];
        // Corners match by x and y alone, not by height. If the last triangle was A, B, C with
        // numbers 0, 1, 2, then C, B, D gets the indices 2, 1, 3, and only D is written and
        // counted.
        for (int k = 0; k < 3; ++k) {
            number[k] = -1;
            for (int32_t i = 0; i < cached; ++i) {
                if (DamNode_sVertexCache[i][0] == c[k].x && DamNode_sVertexCache[i][1] == c[k].y) {
                    number[k] = DamNode_sVertexCache[i][2];
                    break;
                }
            }
            if (number[k] < 0) {
                put(out, c[k]);
                number[k] = DamNode_sVertexCount++;
                ++added;
            }
            *out->indices++ = number[k];
            --out->indexCapacity;
            ++DamNode_sIdxCount;
        }
        // The cache is replaced only after all three corners have their numbers, because the
        // lookups above still need the previous triangle. It is filled backwards, so the last
        // corner is found first.
        for (int k = 0; k < 3; ++k) {
            DamNode_sVertexCache[k][0] = c[2 - k].x;
            DamNode_sVertexCache[k][1] = c[2 - k].y;
            DamNode_sVertexCache[k][2] = number[2 - k];
        }
        DamNode_sVertexCacheDim = 3;
        DamNode_sIdxCacheEnd = DamNode_sIdxCount;
        return added;
    }
}

template <bool Indexed>
int32_t whole(const DamNode* node, DamMeshOutput* out)
{
    const Corner c[3] = {cornerOf(node, 0), cornerOf(node, 1), cornerOf(node, 2)};
    return triangle<Indexed>(out, c);
}

template <bool Indexed>
int32_t half(const DamNode* node, int32_t side, DamMeshOutput* out)
{
    Corner c[3];
    halfCorners(node, side, c);
    return triangle<Indexed>(out, c);
}

// The half of a missing child: the plain form asks for more than 6
// vertices of room.
template <bool Indexed>
int32_t missingHalf(const DamNode* node, int32_t side, DamMeshOutput* out)
{
    return Indexed || out->capacity > 6 ? half<Indexed>(node, side, out) : 0;
}

// v / leg, a shift when the leg is a power of two.
int64_t byLeg(int64_t v, int64_t leg)
{
    if ((leg & (leg - 1)) == 0) {
        int k = 0;
        while ((int64_t{1} << k) < leg) {
            ++k;
        }
        return v >> k;
    }
    return v / leg;
}

// Angle difference the short way round.
int64_t turn(int64_t d) { return d > 256 ? d - 512 : d < -256 ? d + 512 : d; }

template <bool Indexed>
int32_t addGrid(const int32_t gx[3], const int32_t gy[3], const DamRightTriangle* t, DamMeshOutput* out)
{
    const int64_t legX = int64_t{t->x[1]} - t->x[0], legY = int64_t{t->y[2]} - t->y[0];
    const int64_t leg = abs64(legX);
    // The interpolation below has a single divisor, so it holds only for legs of equal length
    // along the axes. Any other triangle writes nothing.
    if (leg == 0 || abs64(legY) != leg || t->y[1] != t->y[0] || t->x[2] != t->x[0]) {
        return 0;
    }
    const int64_t sx = legX < 0 ? -1 : 1, sy = legY < 0 ? -1 : 1;
    Corner c[3];
    for (int k = 0; k < 3; ++k) {
        // v is the distance from the right angle along the x leg and u along the y leg, both made
        // positive by the leg's sign. A point lies inside, edges included, when neither is
        // negative and u + v is at most the leg. One corner outside drops the whole grid triangle;
        // nothing is clipped.
        const int64_t v = (int64_t{gx[k]} - t->x[0]) * sx, u = (int64_t{gy[k]} - t->y[0]) * sy;
        if (u < 0 || v < 0 || u + v > leg) {
            return 0;
        }
        const auto along = [&](const auto& f) {
            // Example with leg 16 and heights 100 at the right angle, 132 at the x end and 68 at
            // the y end: for v = 4 and u = 8 the sum is -32 * 8 + 32 * 4 = -128, which over 16 is
            // -8, so the height is 92.
            return int64_t{f[0]} + byLeg((int64_t{f[2]} - f[0]) * u + (int64_t{f[1]} - f[0]) * v, leg);
        };
        const int64_t low0 = t->attr[0] & 0x7F, high0 = t->attr[0] >> 7;
        const int64_t low = low0 + byLeg(((t->attr[2] & 0x7F) - low0) * u + ((t->attr[1] & 0x7F) - low0) * v, leg);
        // The angle may run past 511 here and is wrapped by the mask below. From 500 to 10 the
        // turn is +22: halfway gives 511, and the far end gives 522, which wraps to 10.
        const int64_t high =
            high0 + byLeg(turn((t->attr[2] >> 7) - high0) * u + turn((t->attr[1] >> 7) - high0) * v, leg);
        c[k] = {8 * gx[k], 8 * gy[k], ch2_Clamp32(along(t->z)), ch2_Clamp32(along(t->water)),
                static_cast<int16_t>(((high & 0x1FF) << 7) | (low & 0x7F))};
    }
    return triangle<Indexed>(out, c);
}

// A right triangle (right angle at a) with axis-parallel legs from three
// corners in node units.
DamRightTriangle rightOf(const Corner& a, const Corner& b, const Corner& c)
{
    // Sorts the two leg ends into x and y by comparing rows with the right angle. Legs that are
    // not parallel to the axes are not caught here but by addGrid, which then writes nothing.
    const Corner& tx = b.y == a.y ? b : c;
    const Corner& ty = b.y == a.y ? c : b;
    DamRightTriangle t;
    const Corner* corners[3] = {&a, &tx, &ty};
    for (int k = 0; k < 3; ++k) {
        t.x[k] = corners[k]->x / 8;
        t.y[k] = corners[k]->y / 8;
        t.z[k] = corners[k]->z;
        t.water[k] = corners[k]->water;
        // The angle sits in the top 9 bits, so it has to be unsigned before addGrid shifts it
        // down. As a signed value, an angle of 256 or more would come out negative.
        t.attr[k] = static_cast<uint16_t>(corners[k]->attr);
    }
    return t;
}

template <bool Indexed>
int32_t quad(const DamNode* node, int32_t side, int32_t levels, int32_t x, int32_t y, DamMeshOutput* out)
{
    // Two tree levels make one sub-square level, so half the node's level is added to the levels
    // still left. With a grid of 65, level 3 and 1 level left, the shift is 2 and a cell is 64 >>
    // 2 = 16 wide, so x and y may run from 0 to 3. A cell width of 0 or a cell beyond the grid
    // writes nothing.
    const int32_t shift = levels + node->level / 2;
    const int32_t side0 = node->tree->tile->gridSize - 1;
    const int32_t g = shift >= 0 && shift < 31 ? side0 >> shift : 0;
    if (g <= 0 || x < 0 || y < 0 || (int64_t{x} + 1) * g > side0 || (int64_t{y} + 1) * g > side0) {
        return 0;
    }
    const int32_t x0 = x * g, y0 = y * g, x1 = x0 + g, y1 = y0 + g;
    // Cut along the diagonal through (x0, y0) when x + y is even.
    int32_t cells[2][2][3];
    // All four possible triangles wind the same way, from x towards y. For x = 1, y = 2 and a
    // width of 16 the sum is odd, so the cell from (16, 32) to (32, 48) is cut between (32, 32)
    // and (16, 48).
    if (((x + y) & 1) == 0) {
        const int32_t a[2][2][3] = {{{x0, x1, x1}, {y0, y0, y1}}, {{x0, x1, x0}, {y0, y1, y1}}};
        std::copy(&a[0][0][0], &a[0][0][0] + 12, &cells[0][0][0]);
    } else {
        const int32_t a[2][2][3] = {{{x0, x1, x0}, {y0, y0, y1}}, {{x1, x1, x0}, {y0, y1, y1}}};
        std::copy(&a[0][0][0], &a[0][0][0] + 12, &cells[0][0][0]);
    }
    // The half's corners: the right angle at M first.
    Corner h[3];
    halfCorners(node, side, h);
    // halfCorners puts M at a different position depending on side and level, so it is looked up
    // by its coordinates. The other two corners are then the ends of the hypotenuse.
    const int m = h[0].x == 8 * node->mx && h[0].y == 8 * node->my ? 0 : h[1].x == 8 * node->mx && h[1].y == 8 * node->my ? 1 : 2;
    const Corner& apex = h[m];
    const Corner& e1 = h[(m + 1) % 3];
    const Corner& e2 = h[(m + 2) % 3];
    DamRightTriangle offered[2];
    int count = 0;
    // At even levels the half's legs already follow the axes and it can be offered as it is. At
    // odd levels they run diagonally, and only the two parts made by the split at q have the shape
    // addGrid accepts.
    if ((node->level & 1) == 0) {
        offered[count++] = rightOf(apex, e1, e2);
    } else {
        // The half's hypotenuse split at its midpoint q.
        const uint16_t attr = DamNode_AverageAttribute(static_cast<uint16_t>(e1.attr), static_cast<uint16_t>(e2.attr));
        const Corner q = {static_cast<int32_t>((int64_t{e1.x} + e2.x) / 2), static_cast<int32_t>((int64_t{e1.y} + e2.y) / 2),
                          static_cast<int32_t>((int64_t{e1.z} + e2.z) >> 1),
                          static_cast<int32_t>((int64_t{e1.water} + e2.water) >> 1), static_cast<int16_t>(attr)};
        offered[count++] = rightOf(q, apex, e1);
        offered[count++] = rightOf(q, e2, apex);
    }
    int32_t written = 0;
    for (const auto& cell : cells) {
        for (int k = 0; k < count; ++k) {
            written += addGrid<Indexed>(cell[0], cell[1], &offered[k], out);
        }
    }
    return written;
}

// The node's whole triangle, or its children.
template <bool Indexed>
int32_t visit(DamNode* node, const DamRefineRequest* r, DamMeshOutput* out);

template <bool Indexed>
int32_t child(DamNode* node, int32_t side, const DamRefineRequest* r, int32_t depth, DamMeshOutput* out)
{
    DamTree* tree = node->tree;
    // With sub-square levels left, a missing child means the tree is coarser than the selection,
    // so the grid cell is cut out of this half. Without any left, the half itself is written.
    if (DamNode_StepToChild(node, side) != DamChild::Present) {
        if (depth > 0) {
            return quad<Indexed>(node, side, depth, r->x, r->y, out);
        }
        return missingHalf<Indexed>(node, side, out);
    }
    // The child uses the stack entry right after its parent, so the right child takes over the
    // left one's entry. A pointer to a child is therefore good only until its sibling is visited.
    DamNode* next = &tree->nodes[(node - tree->nodes) + 1];
    ++tree->depth;
    const int32_t n = Indexed ? DamNode_RefineBlockNodeScreenIdx(next, r, depth, out)
                              : DamNode_RefineBlockNodeScreen(next, r, depth, out);
    --tree->depth;
    return n;
}

template <bool Indexed>
int32_t visit(DamNode* node, const DamRefineRequest* r, DamMeshOutput* out)
{
    const DamCamera& cam = gDamCamera;
    const int64_t s = node->scale;
    const int64_t mx = s * node->mx, my = s * node->my;
    // Only the sign of the screen error matters here. Zero skips every test and refines down to
    // the leaves, a negative value keeps just the plane tests, and a positive one adds the
    // distance test.
    if (r->screenError != 0) {
        // The planes are tested with the exaggerated height, while the distance test further down
        // uses the plain one. A node beyond a plane is still written, only not refined, so the
        // mesh keeps its triangle there.
        const int64_t p[3] = {bounded(mx - cam.tileX), bounded(my - cam.tileY),
                              bounded(((int64_t{node->mz} * cam.exaggeration) >> 3) - cam.tileZ)};
        for (const int32_t* n : cam.planes) {
            if (node->radius < ((n[0] * p[0] + n[1] * p[1] + n[2] * p[2]) >> 4)) {
                return whole<Indexed>(node, out);
            }
        }
    }
    if (r->screenError > 0) {
        const int64_t dx = bounded(abs64(mx - r->camera[0])), dy = bounded(abs64(my - r->camera[1]));
        const int64_t dz = abs64(int64_t{node->mz} - r->camera[2]);
        // The node is split while the camera is nearer than its radius plus the scaled error. With
        // radius 100, constant 16 and error 4, v is 108: offsets 60, 80, 30 give 10900 < 11664 and
        // split, while 60, 80, 50 give 12500 and write it whole.
        const int64_t v = abs64(node->radius + ((int64_t{r->errorConstant} * node->error) >> 3));
        if (std::max({dx, dy, dz}) >= v || !closer(static_cast<uint64_t>(dx), static_cast<uint64_t>(dy),
                                                   static_cast<uint64_t>(dz), static_cast<uint64_t>(v))) {
            return whole<Indexed>(node, out);
        }
    }
    // The plain form's halves want more than 6 vertices of room. With less,
    // only a whole triangle of a node further down that fails a test could
    // still be written, and a card's tree can hold millions of nodes that
    // pass them: the walk stops here.
    if (!Indexed && out->capacity <= 6) {
        return 0;
    }
    int32_t n = child<Indexed>(node, 0, r, 0, out);
    return n + child<Indexed>(node, 1, r, 0, out);
}

// The sub-square selection: which sides hold the sub-square, and how the
// zero corner turns below an even level.
template <bool Indexed>
int32_t select(DamNode* node, const DamRefineRequest* r, int32_t depth, DamMeshOutput* out)
{
    // The highest coordinate bit not yet used picks the quadrant, and n is its place counted from
    // the current zero corner. Odd levels pass depth on unchanged and even levels use up one, so
    // each bit serves for two tree levels.
    const int32_t bit = depth - 1;
    const int32_t q = DamNode_sAngCoord[((r->y >> bit) & 1) * 2 + ((r->x >> bit) & 1)];
    const int32_t n = (q - DamNode_sZeroCorner) & 3;
    if ((node->level & 1) != 0) {
        switch (n) {
        case 1: return 0;
        case 2: return child<Indexed>(node, 1, r, depth, out);
        case 3: {
            const int32_t left = child<Indexed>(node, 0, r, depth, out);
            return left + child<Indexed>(node, 1, r, depth, out);
        }
        default: return child<Indexed>(node, 0, r, depth, out);
        }
    }
    const bool right = (node->id & 1) != 0;
    switch (n) {
    case 1: return whole<Indexed>(node, out);
    case 2: return right ? child<Indexed>(node, 1, r, depth - 1, out) : 0;
    case 0: return right ? 0 : child<Indexed>(node, 0, r, depth - 1, out);
    default: {
        const int32_t side = right ? 0 : 1;
        const int32_t saved = DamNode_sZeroCorner;
        // Side 0 turns the zero corner back by one and side 1 forward by one, so from 0 it becomes
        // 3 or 1. It has to be put back after the call, since an odd level above may still visit
        // its second child with the old value.
        DamNode_sZeroCorner = (saved + (side == 0 ? 3 : 1)) & 3;
        const int32_t written = child<Indexed>(node, side, r, depth - 1, out);
        DamNode_sZeroCorner = saved;
        return written;
    }
    }
}

template <bool Indexed>
int32_t refineNode(DamNode* node, const DamRefineRequest* r, int32_t depth, DamMeshOutput* out)
{
    // Below the room for one triangle nothing more is written, so the
    // subtree is not walked.
    if (!writable<Indexed>(out)) {
        return 0;
    }
    return depth > 0 ? select<Indexed>(node, r, depth, out) : visit<Indexed>(node, r, out);
}

template <bool Indexed>
int32_t refineTree(DamTree* tree, const DamRefineRequest* r, DamMeshOutput* out)
{
    // The root is set up last, so a refused request leaves the tree untouched. The depth limit
    // keeps the bit shifts in select within 32 bits.
    if (out->capacity <= 0 || r->depth > 30 || !DamTree_InitRoot(tree)) {
        return 0;
    }
    const int32_t saved = DamNode_sZeroCorner;
    DamNode_sZeroCorner = 2 * tree->zeroCorner;
    const int32_t n = refineNode<Indexed>(&tree->nodes[1], r, std::max(r->depth, 0), out);
    DamNode_sZeroCorner = saved;
    tree->depth = 1;
    return n;
}

} // namespace

// Emptying the cache matters as much as the counts: with both index counters at 0 the cache would
// otherwise pass as current and hand out numbers of the previous tile.
void DamNode_ResetCounters()
{
    DamNode_sVertexCount = 0;
    DamNode_sIdxCount = 0;
    DamNode_sVertexCacheDim = 0;
    DamNode_sIdxCacheEnd = 0;
}

int32_t DamTree_RefineTreeScreen(DamTree* tree, const DamRefineRequest* request, int32_t* vertices,
                                 int16_t* attributes, int32_t* water, int32_t capacity)
{
    DamMeshOutput out = {vertices, attributes, water, capacity, nullptr, 0};
    return refineTree<false>(tree, request, &out);
}

// The moved pointers stay in a local output, so the caller learns the number of indices from
// DamNode_sIdxCount, not from the result. Without a reset, a second tree goes on with the vertex
// numbers of the first.
int32_t DamTree_RefineTreeScreenIdx(DamTree* tree, const DamRefineRequest* request, int32_t* vertices,
                                    int16_t* attributes, int32_t* water, int32_t capacity, int32_t* indices,
                                    int32_t indexCapacity)
{
    DamMeshOutput out = {vertices, attributes, water, capacity, indices, indexCapacity};
    return refineTree<true>(tree, request, &out);
}

int32_t DamNode_RefineBlockNodeScreen(DamNode* node, const DamRefineRequest* request, int32_t depth,
                                      DamMeshOutput* out)
{
    return refineNode<false>(node, request, depth, out);
}

int32_t DamNode_RefineBlockNodeScreenIdx(DamNode* node, const DamRefineRequest* request, int32_t depth,
                                         DamMeshOutput* out)
{
    return refineNode<true>(node, request, depth, out);
}

// Needs only the room for one triangle, 4 free vertices, and not the more than 6 that the walk
// asks for before it writes a missing child's half.
int32_t DamNode_GetSubVertices(const DamNode* node, int32_t side, DamMeshOutput* out)
{
    return half<false>(node, side, out);
}

int32_t DamNode_GetSubVerticesIdx(const DamNode* node, int32_t side, DamMeshOutput* out)
{
    return half<true>(node, side, out);
}

int32_t DamNode_GetQuadVertices(const DamNode* node, int32_t side, int32_t levels, int32_t x, int32_t y,
                                DamMeshOutput* out)
{
    return quad<false>(node, side, levels, x, y, out);
}

int32_t DamNode_GetQuadVerticesIdx(const DamNode* node, int32_t side, int32_t levels, int32_t x, int32_t y,
                                   DamMeshOutput* out)
{
    return quad<true>(node, side, levels, x, y, out);
}

int32_t DamNode_AddTriangleToBuffers(const int32_t gx[3], const int32_t gy[3], const DamRightTriangle* triangle,
                                     DamMeshOutput* out)
{
    return addGrid<false>(gx, gy, triangle, out);
}

int32_t DamNode_AddTriangleToBuffersIdx(const int32_t gx[3], const int32_t gy[3],
                                        const DamRightTriangle* triangle, DamMeshOutput* out)
{
    return addGrid<true>(gx, gy, triangle, out);
}

uint16_t DamNode_AverageAttribute(uint16_t a, uint16_t b)
{
    const int32_t low = ((a & 0x7F) + (b & 0x7F)) >> 1;
    const int32_t ha = a >> 7, hb = b >> 7;
    int32_t high = (ha + hb) >> 1;
    // Angles more than half a turn apart have their plain mean on the wrong side, so half a turn
    // is added. For 500 and 10 the mean 255 becomes 511; for 500 and 40 it is 270 + 256 = 526,
    // which the mask wraps to 14. Exactly 256 apart keeps the plain mean.
    if (ha - hb > 256 || hb - ha > 256) {
        high += 256;
    }
    return static_cast<uint16_t>(((high & 0x1FF) << 7) | low);
}
