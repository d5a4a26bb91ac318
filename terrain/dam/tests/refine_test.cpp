// The screen-error refinement of the trees: the full mesh at screen error
// 0, more vertices as the error falls, frustum and error cut-offs and
// their equality case, capacities, shared vertices of the indexed form,
// and sub-squares that cover exactly their square.
#include "terrain/dam/tests/mesh_fixture.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

using namespace terrainwriter;

namespace {

class RefineTest : public MeshTest {
protected:
    // Both trees refined into one list, as the tile does it.
    std::vector<MeshTriangle> Refine(DamTile* tile, const DamRefineRequest& r, int32_t capacity = 20000)
    {
        std::vector<int32_t> v(3 * static_cast<size_t>(capacity));
        int32_t n = 0;
        const int32_t m = (1 << r.depth) - 1;
        for (int t = 0; t < 2; ++t) {
            if (t == 0 ? r.x + r.y <= m : r.x + r.y >= m) {
                n += DamTree_RefineTreeScreen(tile->trees[t], &r, v.data() + 3 * n, nullptr, nullptr, capacity - n);
            }
        }
        return TrianglesOf(v.data(), n);
    }
};

// The triangle with its corners in a fixed order, so that rotations of one
// triangle compare equal.
MeshTriangle Canonical(MeshTriangle t)
{
    int first = 0;
    for (int k = 1; k < 3; ++k) {
        if (std::make_pair(t[3 * k], t[3 * k + 1]) < std::make_pair(t[3 * first], t[3 * first + 1])) {
            first = k;
        }
    }
    MeshTriangle c;
    for (int k = 0; k < 3; ++k) {
        std::copy(t.begin() + 3 * ((first + k) % 3), t.begin() + 3 * ((first + k) % 3) + 3, c.begin() + 3 * k);
    }
    return c;
}

TEST_F(RefineTest, ScreenErrorZeroGivesEveryLeafWhateverTheCamera)
{
    const Grid rough = Rough(17, 3, 6400, 2400);
    DamTile* tile = LoadOneTile(BuildTile(rough, {}));
    ASSERT_NE(tile, nullptr);
    Look(tile, 500, 100, 0.2f, 0);
    // Looking away from the tile: the frustum is not asked at error 0.
    DamCamera_SetViewDirection(&gDamCamera, 0, -1, 0);
    const std::vector<MeshTriangle> mesh = Refine(tile, Request(tile));
    ASSERT_EQ(mesh.size(), 2u * 16 * 16);
    std::set<MeshTriangle> seen;
    for (const MeshTriangle& t : mesh) {
        EXPECT_EQ(DoubleArea(t), 64) << "each half cell, counter-clockwise";
        for (int k = 0; k < 3; ++k) {
            ASSERT_EQ(t[3 * k] % 8, 0);
            ASSERT_EQ(t[3 * k + 1] % 8, 0);
            EXPECT_EQ(t[3 * k + 2], rough.height(t[3 * k] / 8, t[3 * k + 1] / 8));
        }
        seen.insert(Canonical(t));
    }
    EXPECT_EQ(seen.size(), mesh.size());
    // The same triangles as the fixed-level mesh below every error.
    std::vector<int32_t> fixedLevel(3 * 2000);
    std::set<MeshTriangle> leaves;
    for (DamTree* tree : tile->trees) {
        const int32_t n = DamTree_GetTreeMesh(tree, nullptr, -1, fixedLevel.data(), 2000);
        for (MeshTriangle t : TrianglesOf(fixedLevel.data(), n)) {
            for (int k = 0; k < 3; ++k) {
                t[3 * k] *= 8;
                t[3 * k + 1] *= 8;
            }
            leaves.insert(Canonical(t));
        }
    }
    EXPECT_EQ(leaves, seen);
}

TEST_F(RefineTest, VertexCountNeverFallsAsTheErrorFalls)
{
    TileOptions options;
    options.gridStepMetres = 8;
    DamTile* tile = LoadOneTile(BuildTile(Rough(33, 8, 6400, 2400), options), 8, 8);
    ASSERT_NE(tile, nullptr);
    size_t previous = 0, first = 0;
    for (int32_t error = 10; error >= 2; --error) {
        Look(tile, 100, 1400, 1.5f, error);
        const size_t n = Refine(tile, Request(tile)).size();
        EXPECT_GE(n, previous) << "screen error " << error;
        previous = n;
        first = first == 0 ? n : first;
    }
    EXPECT_GT(first, 2u);
    EXPECT_GT(previous, first);
    EXPECT_LT(previous, 2u * 32 * 32);
}

// A root outside one plane by more than its radius is written whole,
// its children unvisited; at error 0 the same camera gets every leaf.
TEST_F(RefineTest, ARootOutsideTheViewIsOneTriangle)
{
    DamTile* tile = LoadOneTile(BuildTile(Rough(33, 2, 6400, 2400), {}));
    ASSERT_NE(tile, nullptr);
    Look(tile, 100, 1000, 0.3f, 4);
    DamCamera_SetViewDirection(&gDamCamera, 0, -1, -0.3f);
    const std::vector<MeshTriangle> mesh = Refine(tile, Request(tile));
    ASSERT_EQ(mesh.size(), 2u);
    for (int t = 0; t < 2; ++t) {
        const DamNode& root = tile->trees[t]->nodes[1];
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(mesh[static_cast<size_t>(t)][3 * k], 8 * root.x[k]);
            EXPECT_EQ(mesh[static_cast<size_t>(t)][3 * k + 1], 8 * root.y[k]);
        }
    }
    EXPECT_EQ(tile->trees[0]->depth, 1);
}

// The error test at the root: refined only while the largest distance is
// below V = r + K err / 8 and the squared distance below V^2.
TEST_F(RefineTest, TheRootIsRefinedOnlyCloserThanItsErrorDistance)
{
    DamTile* tile = LoadOneTile(BuildTile(Rough(17, 4, 6400, 2400), {}));
    ASSERT_NE(tile, nullptr);
    gDamCamera.screenError = 8 * 6;
    DamRefineRequest r = Request(tile);
    ASSERT_TRUE(DamTree_InitRoot(tile->trees[0]));
    const DamNode root = tile->trees[0]->nodes[1];
    ASSERT_GT(root.error, 0);
    const int64_t v = root.radius + ((int64_t{r.errorConstant} * root.error) >> 3);
    const int64_t mx = int64_t{root.scale} * root.mx, my = int64_t{root.scale} * root.my;
    struct Case {
        const char* name;
        int64_t dx, dy, dz;
        bool refined;
    };
    const int64_t d = v * 6 / 10, e = v / 2;
    const Case cases[] = {
        {"largest distance equal to V", v, 0, 0, false},
        {"largest distance V - 1", v - 1, 0, 0, true},
        {"height distance equal to V", 0, 0, v, false},
        {"squared distance above V^2", d, d, d, false},
        {"squared distance below V^2", e, e, e, true},
    };
    std::vector<int32_t> out(3 * 4000);
    for (const Case& c : cases) {
        r.camera[0] = static_cast<int32_t>(mx - c.dx);
        r.camera[1] = static_cast<int32_t>(my + c.dy);
        r.camera[2] = static_cast<int32_t>(root.mz + c.dz);
        const int32_t n = DamTree_RefineTreeScreen(tile->trees[0], &r, out.data(), nullptr, nullptr, 4000);
        EXPECT_EQ(n > 3, c.refined) << c.name;
    }
}

// A tree that is one leaf (a plane, its flat subtrees left out), at error
// 0: the plain form writes a missing child's half with more than 6
// vertices of room, the indexed form with more than 3 vertices and index
// slots, sharing the two halves' edge.
TEST_F(RefineTest, CapacitiesAtALeaf)
{
    TileOptions options;
    options.prune = true;
    DamTile* tile = LoadOneTile(BuildTile(Plane(9, 5, -3, 800), options));
    ASSERT_NE(tile, nullptr);
    gDamCamera.screenError = 0;
    const DamRefineRequest r = Request(tile);
    struct Case {
        int32_t capacity, indexCapacity;
        int32_t written, indices;
    };
    const Case plain[] = {{3, 0, 0, 0}, {6, 0, 0, 0}, {7, 0, 3, 0}, {9, 0, 3, 0}, {10, 0, 6, 0}, {100, 0, 6, 0}};
    std::vector<int32_t> v(3 * 101, -7);
    for (const Case& c : plain) {
        EXPECT_EQ(DamTree_RefineTreeScreen(tile->trees[0], &r, v.data(), nullptr, nullptr, c.capacity), c.written)
            << "capacity " << c.capacity;
        EXPECT_EQ(v[static_cast<size_t>(3 * c.capacity)], -7) << "capacity " << c.capacity;
    }
    const Case indexed[] = {{3, 100, 0, 0}, {4, 100, 3, 3}, {100, 3, 0, 0}, {100, 4, 3, 3}, {6, 100, 3, 3},
                            {7, 100, 4, 6}, {100, 6, 3, 3}, {100, 7, 4, 6}, {100, 100, 4, 6}};
    std::vector<int32_t> idx(100, -7);
    for (const Case& c : indexed) {
        DamNode_ResetCounters();
        EXPECT_EQ(DamTree_RefineTreeScreenIdx(tile->trees[0], &r, v.data(), nullptr, nullptr, c.capacity, idx.data(),
                                              c.indexCapacity),
                  c.written)
            << "capacity " << c.capacity << ", " << c.indexCapacity;
        EXPECT_EQ(DamNode_sVertexCount, c.written);
        EXPECT_EQ(DamNode_sIdxCount, c.indices);
    }
    // The two halves share M and P0: 4 vertices, 6 indices.
    const std::vector<MeshTriangle> list = TrianglesOf(v.data(), idx.data(), 6);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(std::vector<int32_t>(idx.begin(), idx.begin() + 6), (std::vector<int32_t>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(DoubleArea(list[0]), 32 * 64);
    EXPECT_EQ(DoubleArea(list[1]), 32 * 64);
}

// Rough terrain with attributes and water, seen at several errors: the
// indexed form's triangles, attributes and water levels are the plain
// form's, with fewer vertices.
TEST_F(RefineTest, PlainAndIndexedFormsGiveTheSameTriangles)
{
    Grid rough = Rough(33, 6, 6400, 2400);
    rough.water.resize(rough.heights.size());
    rough.attributes.resize(rough.heights.size());
    for (size_t i = 0; i < rough.heights.size(); ++i) {
        rough.water[i] = 7000 + static_cast<int32_t>(i % 7) * 8;
        rough.attributes[i] = static_cast<uint16_t>((i * 2654435761u) >> 16);
    }
    TileOptions options;
    options.attributes = true;
    DamTile* tile = LoadOneTile(BuildTile(rough, options));
    ASSERT_NE(tile, nullptr);
    constexpr int32_t kCapacity = 6500;
    for (int32_t error : {0, 2, 5, 12}) {
        SCOPED_TRACE(error);
        Look(tile, 40, 1300, 0.5f, error);
        const DamRefineRequest r = Request(tile);
        std::vector<int32_t> pv(3 * kCapacity), pw(kCapacity), iv(3 * kCapacity), iw(kCapacity), idx(3 * kCapacity);
        std::vector<int16_t> pa(kCapacity), ia(kCapacity);
        DamNode_ResetCounters();
        int32_t plain = 0, fresh = 0;
        for (DamTree* tree : tile->trees) {
            plain += DamTree_RefineTreeScreen(tree, &r, pv.data() + 3 * plain, pa.data() + plain, pw.data() + plain,
                                              kCapacity - plain);
            fresh += DamTree_RefineTreeScreenIdx(tree, &r, iv.data() + 3 * fresh, ia.data() + fresh, iw.data() + fresh,
                                                 kCapacity - fresh, idx.data() + DamNode_sIdxCount,
                                                 3 * kCapacity - DamNode_sIdxCount);
        }
        ASSERT_EQ(DamNode_sVertexCount, fresh);
        ASSERT_EQ(DamNode_sIdxCount, plain);
        EXPECT_LT(fresh, plain);
        EXPECT_EQ(TrianglesOf(iv.data(), idx.data(), DamNode_sIdxCount), TrianglesOf(pv.data(), plain));
        for (int32_t i = 0; i < plain; ++i) {
            ASSERT_EQ(ia[static_cast<size_t>(idx[static_cast<size_t>(i)])], pa[static_cast<size_t>(i)]) << i;
            ASSERT_EQ(iw[static_cast<size_t>(idx[static_cast<size_t>(i)])], pw[static_cast<size_t>(i)]) << i;
        }
    }
}

struct CoverCase {
    const char* name;
    bool prune;
    int32_t error;  // pixels
};

// At levels 0 to 3 the triangles of every sub-square lie inside it and
// their areas sum to its area, whether the tree reaches below it or ends
// above it (the grid fill), refined fully or for a camera.
TEST_F(RefineTest, SubSquaresCoverExactlyTheirSquare)
{
    const CoverCase cases[] = {{"full tree, error 0", false, 0},
                               {"full tree, error 3", false, 3},
                               {"pruned bumps, error 0", true, 0},
                               {"pruned bumps, error 3", true, 3}};
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        TileOptions options;
        options.prune = c.prune;
        DatasetMgr_DatasetMgr(&gDatasetMgr);
        DamTile* tile = LoadOneTile(BuildTile(Bumps(17, 5), options));
        ASSERT_NE(tile, nullptr);
        Look(tile, 30, 100, 1.5f, c.error);
        for (int32_t level = 0; level <= 3; ++level) {
            const int32_t side = 16 * 8 >> level;
            for (int32_t row = 0; row < (1 << level); ++row) {
                for (int32_t column = 0; column < (1 << level); ++column) {
                    const std::vector<MeshTriangle> mesh = Refine(tile, Request(tile, level, column, row));
                    int64_t area = 0;
                    for (const MeshTriangle& t : mesh) {
                        ASSERT_GT(DoubleArea(t), 0);
                        area += DoubleArea(t);
                        for (int k = 0; k < 3; ++k) {
                            ASSERT_GE(t[3 * k], column * side);
                            ASSERT_LE(t[3 * k], (column + 1) * side);
                            ASSERT_GE(t[3 * k + 1], row * side);
                            ASSERT_LE(t[3 * k + 1], (row + 1) * side);
                        }
                    }
                    ASSERT_EQ(area, 2 * int64_t{side} * side) << "level " << level << " at " << column << "," << row;
                }
            }
        }
        DatasetMgr_CloseDataset(&gDatasetMgr);
    }
}

// Where a pruned tree ends above a sub-square the grid fill's heights
// interpolate the leaf: a plane comes out exact, bumps as the height
// query has them.
TEST_F(RefineTest, TheGridFillInterpolatesTheLeaf)
{
    TileOptions options;
    options.prune = true;
    const Grid grids[] = {Plane(17, 5, -3, 800), Bumps(17, 2)};
    for (const Grid& grid : grids) {
        DatasetMgr_DatasetMgr(&gDatasetMgr);
        DamTile* tile = LoadOneTile(BuildTile(grid, options));
        ASSERT_NE(tile, nullptr);
        gDamCamera.screenError = 0;
        for (int32_t level = 1; level <= 4; ++level) {
            const int32_t n = (1 << level) - 1;
            for (int32_t row = 0; row <= n; ++row) {
                for (int32_t column = 0; column <= n; ++column) {
                    for (const MeshTriangle& t : Refine(tile, Request(tile, level, column, row))) {
                        for (int k = 0; k < 3; ++k) {
                            const int32_t x = t[3 * k], y = t[3 * k + 1];
                            int32_t h = 0;
                            ASSERT_EQ(TileHeightAt(tile, x, y, &h), 1);
                            if (&grid == &grids[0]) {
                                ASSERT_EQ(t[3 * k + 2], 800 + (5 * x - 3 * y) / 8) << x << "," << y;
                            }
                            ASSERT_NEAR(t[3 * k + 2], h, 1) << x << "," << y;
                        }
                    }
                }
            }
        }
        DatasetMgr_CloseDataset(&gDatasetMgr);
    }
}

// One grid triangle offered to a right triangle (legs 4 along +x and -y):
// written only inside it, with heights, water levels and attributes
// interpolated, the attribute's angle the short way round.
TEST_F(RefineTest, AGridTriangleIsWrittenOnlyInsideItsRightTriangle)
{
    DamRightTriangle t = {{8, 12, 8}, {8, 8, 4}, {800, 840, 760}, {900, 900, 940}, {}};
    t.attr[0] = static_cast<uint16_t>((500 << 7) | 10);
    t.attr[1] = static_cast<uint16_t>((20 << 7) | 90);
    t.attr[2] = static_cast<uint16_t>((20 << 7) | 10);
    struct Case {
        const char* name;
        int32_t gx[3], gy[3];
        bool written;
    };
    const Case cases[] = {
        {"the whole triangle", {8, 12, 8}, {8, 8, 4}, true},
        {"a cell's half at the right angle", {8, 10, 8}, {8, 8, 6}, true},
        {"a corner past the hypotenuse", {10, 12, 10}, {6, 6, 4}, false},
        {"a corner on the wrong side of a leg", {7, 9, 8}, {8, 8, 6}, false},
        {"on the hypotenuse", {10, 12, 10}, {6, 8, 8}, true},
    };
    for (const Case& c : cases) {
        for (int indexed = 0; indexed < 2; ++indexed) {
            SCOPED_TRACE(std::string(c.name) + (indexed ? ", indexed" : ""));
            int32_t v[9] = {}, w[3] = {}, idx[3] = {};
            int16_t a[3] = {};
            DamNode_ResetCounters();
            DamMeshOutput out = {v, a, w, 10, idx, 10};
            const int32_t n = indexed ? DamNode_AddTriangleToBuffersIdx(c.gx, c.gy, &t, &out)
                                      : DamNode_AddTriangleToBuffers(c.gx, c.gy, &t, &out);
            ASSERT_EQ(n, c.written ? 3 : 0);
            for (int k = 0; c.written && k < 3; ++k) {
                const int32_t u = 8 - c.gy[k], s = c.gx[k] - 8;
                EXPECT_EQ(v[3 * k], 8 * c.gx[k]);
                EXPECT_EQ(v[3 * k + 1], 8 * c.gy[k]);
                EXPECT_EQ(v[3 * k + 2], 800 + (-40 * u + 40 * s) / 4);
                EXPECT_EQ(w[k], 900 + 40 * u / 4);
                const int32_t angle = static_cast<uint16_t>(a[k]) >> 7, low = a[k] & 0x7F;
                EXPECT_EQ(angle, (500 + 32 * (u + s) / 4) % 512);
                EXPECT_EQ(low, 10 + 80 * s / 4);
            }
        }
    }
}

TEST_F(RefineTest, AttributesAverageTheirPartsTheShortWayRound)
{
    const struct {
        uint16_t a, b, out;
    } cases[] = {
        {(10 << 7) | 4, (30 << 7) | 8, (20 << 7) | 6},
        {(10 << 7) | 0, (500 << 7) | 127, (511 << 7) | 63},
        {(500 << 7), (10 << 7), (511 << 7)},
        {(0 << 7), (256 << 7), (128 << 7)},
        {(2 << 7), (300 << 7), (407 << 7)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DamNode_AverageAttribute(c.a, c.b), c.out) << (c.a >> 7) << " and " << (c.b >> 7);
    }
}

} // namespace
