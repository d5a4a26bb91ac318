// The triangle trees read back from the terrain writer's tiles: heights at
// every grid sample and between them, water depths, the fixed-level mesh,
// and the node stream's fields decoded one by one.
#include "terrain/dam/tests/dam_fixture.h"

#include "terrain/dam/dam_tree.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace terrainwriter;

namespace {

class TreeTest : public DamTest {};

// Every grid sample read back through the trees, within the tolerance.
void ExpectSamples(DamTile* tile, const Grid& grid, int32_t tolerance)
{
    for (int32_t y = 0; y < grid.size; ++y) {
        for (int32_t x = 0; x < grid.size; ++x) {
            int32_t h = 0;
            ASSERT_EQ(TileHeightAt(tile, 8 * x, 8 * y, &h), 1) << x << "," << y;
            ASSERT_NEAR(h, grid.height(x, y), tolerance) << x << "," << y;
        }
    }
}

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// The plane through a triangle's three (x, y, z) vertices at (x, y), and
// whether the point lies in it (edges included).
bool PlaneAt(const int32_t* v, double x, double y, double scale, double* z)
{
    const double x0 = v[0] / scale, y0 = v[1] / scale, x1 = v[3] / scale, y1 = v[4] / scale, x2 = v[6] / scale,
                 y2 = v[7] / scale;
    const double d = Cross(x1 - x0, y1 - y0, x2 - x0, y2 - y0);
    const double a = Cross(x - x0, y - y0, x2 - x0, y2 - y0) / d, b = Cross(x1 - x0, y1 - y0, x - x0, y - y0) / d;
    constexpr double kEdge = -1e-9;
    if (a < kEdge || b < kEdge || a + b > 1 - kEdge) {
        return false;
    }
    *z = v[2] + a * (v[5] - v[2]) + b * (v[8] - v[2]);
    return true;
}

TEST_F(TreeTest, APlaneReadsBackExactlyEverywhere)
{
    const Grid plane = Plane(17, 5, -3, 800);
    DamTile* tile = LoadOneTile(BuildTile(plane, {}));
    ASSERT_NE(tile, nullptr);
    ExpectSamples(tile, plane, 0);
    for (int32_t y = 1; y < 16 * 8; y += 13) {
        for (int32_t x = 3; x < 16 * 8; x += 11) {
            int32_t h = 0;
            ASSERT_EQ(TileHeightAt(tile, x, y, &h), 1);
            EXPECT_NEAR(h, 800 + (5.0 * x - 3.0 * y) / 8, 0.5) << x << "," << y;
        }
    }
}

struct RoundTrip {
    const char* name;
    Blocks mode;
    Layouts layouts;
    int32_t blockSize;
    bool wide;
    int32_t stages;
};

// Rough terrain in every block form and packing: heights exact at every
// sample, whether the nodes sit in one block or spread over many.
TEST_F(TreeTest, RoughTerrainReadsBackExactlyInEveryBlockForm)
{
    const RoundTrip cases[] = {
        {"fixed, one block each", Blocks::Fixed, Layouts::Compact, 4096, false, 1},
        {"fixed, small blocks", Blocks::Fixed, Layouts::Compact, 128, false, 3},
        {"raw, mixed layouts", Blocks::Raw, Layouts::Mixed, 256, false, 2},
        {"zlib, mixed layouts", Blocks::Zlib, Layouts::Mixed, 512, false, 4},
        {"zlib, 2-byte fields", Blocks::Zlib, Layouts::Compact, 200, true, 1},
        {"raw, 2-byte fields, mixed", Blocks::Raw, Layouts::Mixed, 64, true, 5},
    };
    const Grid rough = Rough(33, 7, 6400, 2400);
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        TileOptions options;
        options.mode = c.mode;
        options.layouts = c.layouts;
        options.blockSize = c.blockSize;
        options.wideFields = c.wide;
        options.stages = c.stages;
        TileStats stats;
        const TileContent content = BuildTile(rough, options, &stats);
        EXPECT_EQ(stats.byteCorrections == 0, c.wide);
        if (c.blockSize < 4096) {
            EXPECT_GT(stats.crossBlockReferences, 0);
        }
        DatasetMgr_DatasetMgr(&gDatasetMgr);
        DamTile* tile = LoadOneTile(content);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->blockCount, content.blocks.size());
        ExpectSamples(tile, rough, 0);
        DatasetMgr_CloseDataset(&gDatasetMgr);
        EXPECT_EQ(gBlockCache.handedOut, 0);
    }
}

// Coarse values are multiples of 4: a correction lands within 2 of its
// sample, whichever scale each node takes.
TEST_F(TreeTest, CoarseScaleHeightsLandWithinTwoEighths)
{
    const Grid rough = Rough(33, 3, 6400, 2400);
    for (Scale scale : {Scale::Coarse, Scale::Alternate}) {
        TileOptions options;
        options.scale = scale;
        TileStats stats;
        const TileContent content = BuildTile(rough, options, &stats);
        EXPECT_GT(stats.coarseNodes, 0);
        EXPECT_EQ(stats.fineNodes > 0, scale == Scale::Alternate);
        DatasetMgr_DatasetMgr(&gDatasetMgr);
        DamTile* tile = LoadOneTile(content);
        ASSERT_NE(tile, nullptr);
        ExpectSamples(tile, rough, 2);
        DatasetMgr_CloseDataset(&gDatasetMgr);
    }
}

// Bumps on a plane with the flat subtrees left out, references chosen by
// node: every child layout appears, and the halves that stand for missing
// children give the plane's heights.
TEST_F(TreeTest, EveryChildLayoutReadsBack)
{
    const Grid bumps = Bumps(33, 11);
    TileOptions options;
    options.prune = true;
    options.layouts = Layouts::Mixed;
    options.blockSize = 96;
    options.mode = Blocks::Raw;
    TileStats stats;
    const TileContent content = BuildTile(bumps, options, &stats);
    for (int layout : {0, 1, 2, 3, 5, 7, 10, 11, 15}) {
        EXPECT_GT(stats.layouts[static_cast<size_t>(layout)], 0) << "layout " << layout;
    }
    EXPECT_GT(stats.parentErrors, 0);
    DamTile* tile = LoadOneTile(content);
    ASSERT_NE(tile, nullptr);
    ExpectSamples(tile, bumps, 0);
}

// Between samples a height is the plane of the finest triangle over the
// point, which the query hands back: its corners are samples with their
// heights, and it holds the point.
TEST_F(TreeTest, HeightsBetweenSamplesFollowTheirTriangle)
{
    const Grid rough = Rough(33, 5, 6400, 2400);
    DamTile* tile = LoadOneTile(BuildTile(rough, {}));
    ASSERT_NE(tile, nullptr);
    std::mt19937 random(3);
    std::uniform_int_distribution<int32_t> coordinate(0, 32 * 8);
    for (int i = 0; i < 2000; ++i) {
        const int32_t x = coordinate(random), y = coordinate(random);
        int32_t h = 0, triangle[9];
        ASSERT_EQ(TileHeightAt(tile, x, y, &h, nullptr, triangle), 1);
        for (int k = 0; k < 3; ++k) {
            ASSERT_EQ(triangle[3 * k] % 8, 0);
            ASSERT_EQ(triangle[3 * k + 1] % 8, 0);
            ASSERT_EQ(triangle[3 * k + 2], rough.height(triangle[3 * k] / 8, triangle[3 * k + 1] / 8));
        }
        double z = 0;
        ASSERT_TRUE(PlaneAt(triangle, x, y, 1, &z)) << x << "," << y;
        EXPECT_NEAR(h, z, 1.0) << x << "," << y;
    }
}

// Water levels: the corners' levels reach every node; per-sample levels
// come from the nodes' own water fields. The depth at a sample is its
// level above the ground, never below 0.
TEST_F(TreeTest, WaterDepthsFollowTheLevels)
{
    Grid flooded = Rough(17, 9, 400, 800);
    flooded.water.assign(flooded.heights.size(), 640);
    Grid lake = Rough(17, 4, 400, 800);
    lake.water.resize(lake.heights.size());
    for (int32_t y = 0; y < 17; ++y) {
        for (int32_t x = 0; x < 17; ++x) {
            lake.water[static_cast<size_t>(y) * 17 + x] = x < 9 ? 700 : 300 + 8 * y;
        }
    }
    for (const Grid* grid : {&flooded, &lake}) {
        TileStats stats;
        const TileContent content = BuildTile(*grid, {}, &stats);
        ASSERT_TRUE(content.cornerWater.has_value());
        EXPECT_EQ(stats.waterNodes > 0, grid == &lake);
        DatasetMgr_DatasetMgr(&gDatasetMgr);
        DamTile* tile = LoadOneTile(content);
        ASSERT_NE(tile, nullptr);
        for (int32_t y = 0; y < 17; ++y) {
            for (int32_t x = 0; x < 17; ++x) {
                int32_t h = 0, depth = -1;
                ASSERT_EQ(TileHeightAt(tile, 8 * x, 8 * y, &h, &depth), 1);
                const int32_t level = grid->water[static_cast<size_t>(y) * 17 + x];
                EXPECT_EQ(depth, std::max(0, level - grid->height(x, y))) << x << "," << y;
            }
        }
        DatasetMgr_CloseDataset(&gDatasetMgr);
    }
}

// The fixed-level mesh covers the tile once, and every sample lies within
// the error limit of the triangle over it.
TEST_F(TreeTest, FixedLevelMeshesCoverTheTileWithinTheLimit)
{
    const Grid rough = Rough(33, 2, 6400, 2400);
    TileOptions options;
    options.blockSize = 512;
    DamTile* tile = LoadOneTile(BuildTile(rough, options));
    ASSERT_NE(tile, nullptr);
    std::vector<int32_t> vertices(3 * 6 * 32 * 32 + 64);
    int32_t previous = 0;
    for (int32_t limit : {1000000, 400, 100, 20, 0}) {
        SCOPED_TRACE(limit);
        std::vector<const int32_t*> triangles;
        int32_t total = 0;
        for (DamTree* tree : tile->trees) {
            const int32_t capacity = static_cast<int32_t>(vertices.size() / 3) - total;
            const int32_t n = DamTree_GetTreeMesh(tree, nullptr, limit, vertices.data() + 3 * total, capacity);
            ASSERT_EQ(n % 3, 0);
            total += n;
        }
        double area = 0;
        for (int32_t t = 0; t < total / 3; ++t) {
            const int32_t* v = vertices.data() + 9 * t;
            area += Cross(v[3] - v[0], v[4] - v[1], v[6] - v[0], v[7] - v[1]) / 2;
            triangles.push_back(v);
        }
        EXPECT_DOUBLE_EQ(area, 32.0 * 32.0);
        EXPECT_GE(total, previous);
        previous = total;
        for (int32_t y = 0; y <= 32; ++y) {
            for (int32_t x = 0; x <= 32; ++x) {
                bool covered = false;
                for (const int32_t* v : triangles) {
                    double z;
                    if (PlaneAt(v, x, y, 1, &z)) {
                        covered = true;
                        ASSERT_LE(std::abs(z - rough.height(x, y)), limit + 1e-6) << x << "," << y;
                    }
                }
                ASSERT_TRUE(covered) << x << "," << y;
            }
        }
    }
    // At the limit 0 no triangle is larger than half a cell.
    EXPECT_LE(previous, 3 * 2 * 32 * 32);
}

TEST_F(TreeTest, FixedLevelMeshKeepsToItsCapacityAndBounds)
{
    const Grid rough = Rough(17, 6, 6400, 2400);
    DamTile* tile = LoadOneTile(BuildTile(rough, {}));
    ASSERT_NE(tile, nullptr);
    int32_t vertices[3 * 600];
    EXPECT_EQ(DamTree_GetTreeMesh(tile->trees[0], nullptr, 0, vertices, 3), 0);
    EXPECT_EQ(DamTree_GetTreeMesh(tile->trees[0], nullptr, 1000000, vertices, 4), 3);
    const int32_t some = DamTree_GetTreeMesh(tile->trees[0], nullptr, 0, vertices, 100);
    EXPECT_GT(some, 0);
    EXPECT_LE(some, 99);
    // Bounds in the corner (0, 0)..(4, 4): tree 1's triangle lies beyond,
    // and tree 0 gives fewer triangles than without bounds, all of nodes
    // touching the bounds (the halves of a leaf there reach 2 cells on).
    const int32_t bounds[4] = {0, 0, 4, 4};
    EXPECT_EQ(DamTree_GetTreeMesh(tile->trees[1], bounds, 0, vertices, 600), 0);
    const int32_t n = DamTree_GetTreeMesh(tile->trees[0], bounds, 0, vertices, 600);
    ASSERT_GT(n, 0);
    EXPECT_LT(n, 3 * 16 * 16);
    for (int32_t t = 0; t < n / 3; ++t) {
        const int32_t* v = vertices + 9 * t;
        EXPECT_LE(std::min({v[0], v[3], v[6]}), 6);
        EXPECT_LE(std::min({v[1], v[4], v[7]}), 6);
    }
}

// A point on the diagonal B-D lies in both trees; the first tree finds it.
TEST_F(TreeTest, APointOnTheDiagonalIsTheFirstTrees)
{
    const Grid rough = Rough(17, 8, 6400, 2400);
    DamTile* tile = LoadOneTile(BuildTile(rough, {}));
    ASSERT_NE(tile, nullptr);
    for (int32_t x = 0; x <= 16 * 8; x += 5) {
        const int32_t y = 16 * 8 - x;
        int32_t h = 0, triangle[9];
        ASSERT_EQ(DamTree_GetMeshValue(tile->trees[0], x, y, &h, nullptr, triangle), 1);
        for (int k = 0; k < 3; ++k) {
            EXPECT_LE(triangle[3 * k] + triangle[3 * k + 1], 16 * 8);
        }
        EXPECT_EQ(DamTree_GetMeshValue(tile->trees[1], x, y, &h, nullptr, nullptr), 1);
    }
    int32_t h = 0;
    EXPECT_EQ(DamTree_GetMeshValue(tile->trees[0], 8 * 16, 8 * 16, &h, nullptr, nullptr), 0);
    EXPECT_EQ(DamTree_GetMeshValue(tile->trees[1], 0, 0, &h, nullptr, nullptr), 0);
    EXPECT_EQ(TileHeightAt(tile, -1, 0, &h), 0);
}

// ---- The node stream ----

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DamTile_DamTile(&tile_, 0);
        tree_ = tile_.trees[0];
        // A parent at level 1 with corners (0,0) (16,0) (0,16), heights
        // 100, 200, 300, error 40, water levels 5.
        parent_ = &tree_->nodes[1];
        const int32_t x[3] = {0, 16, 0}, y[3] = {0, 0, 16}, z[3] = {100, 200, 300};
        const uint16_t attr[3] = {1, 2, 3};
        DamTree_SetCorners(tree_, x, y, z, attr, 16, -16, 8, 1, 0);
        const int32_t water[3] = {5, 5, 5};
        DamTree_SetWaterLevels(tree_, water);
        ASSERT_TRUE(DamNode_InitBlockNode(parent_, nullptr, 0, nullptr, nullptr));
        parent_->error = 40;
        parent_->mz = 260;
    }
    void TearDown() override { DamTile_Destructor(&tile_); }

    // The child on the side decoded from the bytes.
    bool Decode(const Bytes& bytes, int32_t side = 0)
    {
        bytes_ = bytes;
        return DamNode_InitBlockNode(&tree_->nodes[2], parent_, side, bytes_.data(), bytes_.data() + bytes_.size());
    }
    const DamNode& child() const { return tree_->nodes[2]; }

    DamTile tile_;
    DamTree* tree_ = nullptr;
    DamNode* parent_ = nullptr;
    Bytes bytes_;
};

// Level-1 parent, side 0: P0 = M (8, 8), P1, P2 = the parent's P2, P0;
// the hypotenuse ends' heights 300 and 100 average to 200.
TEST_F(NodeTest, FieldsDecodeByTheirFlags)
{
    struct Case {
        const char* name;
        Bytes bytes;
        int32_t mz;
        int32_t error;
        int32_t mWater;
        uint8_t flags;
    };
    const Case cases[] = {
        {"water, 2-byte correction and error", {0x60 | 1, 0x14, 0x00, 0x0A, 0x00, 0x50, 0x00}, 205, 40, 10, 1},
        {"coarse byte -3 adds -12", {0x80 | 0x10 | 0x20, 0xFD, 0x07}, 188, 28, 5, 0xB0},
        {"fine byte -3 adds -2", {0x10 | 0x20, 0xFD, 0x07}, 198, 3, 5, 0x30},
        {"fine word -3 adds -2", {0x00, 0xFD, 0xFF, 0x09, 0x00}, 198, 4, 5, 0x00},
        {"coarse word", {0x80, 0x10, 0x00, 0x02, 0x00}, 264, 8, 5, 0x80},
        {"parent's error", {0x40 | 0x10, 0x04}, 202, 40, 5, 0x50},
        {"coarse water", {0x80 | 0x60, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00}, 200, 4, 12, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Decode(c.bytes));
        EXPECT_EQ(child().mz, c.mz);
        EXPECT_EQ(child().error, c.error);
        EXPECT_EQ(child().water[0], c.mWater);
        EXPECT_EQ(child().flags, c.flags);
        EXPECT_EQ(child().x[0], 8);
        EXPECT_EQ(child().y[0], 8);
        EXPECT_EQ(child().z[0], 260);
        EXPECT_EQ(child().x[1], 0);
        EXPECT_EQ(child().y[1], 16);
        EXPECT_EQ(child().level, 2);
        EXPECT_EQ(child().id, 2);
    }
}

TEST_F(NodeTest, ChildLayoutsPlaceTheChildren)
{
    const Bytes head = {0x10 | 0x20, 0x00, 0x00};
    struct Case {
        uint8_t layout;
        Bytes data;
        int left;   // offset of the inline left child, -1 none
        int right;
        int32_t leftBlock, leftOffset, rightBlock, rightOffset;
    };
    const Bytes ref = Reference(5, 300), ref2 = Reference(1023, 16383);
    const Case cases[] = {
        {1, {0xAA}, 3, -1, -1, -1, -1, -1},
        {2, {0xAA}, -1, 3, -1, -1, -1, -1},
        {3, {0x02, 0x00, 0xAA, 0xBB, 0xCC}, 5, 7, -1, -1, -1, -1},
        // An empty left subtree: the right child follows the length.
        {3, {0x00, 0x00, 0xCC}, -1, 5, -1, -1, -1, -1},
        {5, ref, -1, -1, 5, 300, -1, -1},
        {7, {ref[0], ref[1], ref[2], 0xAA}, -1, 6, 5, 300, -1, -1},
        {10, ref2, -1, -1, -1, -1, 1023, 16383},
        {11, {ref2[0], ref2[1], ref2[2], 0xAA}, 6, -1, -1, -1, 1023, 16383},
        {15, {ref[0], ref[1], ref[2], ref2[0], ref2[1], ref2[2]}, -1, -1, 5, 300, 1023, 16383},
        {0, {0xAA}, -1, -1, -1, -1, -1, -1},
        {12, {0xAA}, -1, -1, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        Bytes bytes = head;
        bytes[0] = static_cast<uint8_t>(bytes[0] | c.layout);
        bytes.insert(bytes.end(), c.data.begin(), c.data.end());
        ASSERT_TRUE(Decode(bytes));
        const uint8_t* base = bytes_.data();
        EXPECT_EQ(child().childData[0], c.left < 0 ? nullptr : base + c.left);
        EXPECT_EQ(child().childData[1], c.right < 0 ? nullptr : base + c.right);
        EXPECT_EQ(child().childBlock[0], c.leftBlock);
        EXPECT_EQ(child().childOffset[0], c.leftOffset);
        EXPECT_EQ(child().childBlock[1], c.rightBlock);
        EXPECT_EQ(child().childOffset[1], c.rightOffset);
    }
}

TEST_F(NodeTest, StreamsCutByTheBlockEndStayInside)
{
    // The node's own fields cut: no node.
    EXPECT_FALSE(Decode({0x60 | 1, 0x14}));
    EXPECT_FALSE(Decode({0x00, 0x01}));
    EXPECT_FALSE(Decode({0x00, 0x01, 0x00, 0x02}));
    EXPECT_FALSE(Decode({}));
    // Child data that would start at the block end, a reference cut short,
    // a left subtree longer than the block: no such children.
    ASSERT_TRUE(Decode({0x30 | 1, 0x00, 0x00}));
    EXPECT_EQ(child().childData[0], nullptr);
    ASSERT_TRUE(Decode({0x30 | 15, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(child().childBlock[0], 0x030201 >> 14);
    EXPECT_EQ(child().childBlock[1], -1);
    ASSERT_TRUE(Decode({0x30 | 3, 0x00, 0x00, 0x05, 0x00, 0xAA, 0xBB}));
    EXPECT_EQ(child().childData[0], nullptr);
    EXPECT_EQ(child().childData[1], nullptr);
    ASSERT_TRUE(Decode({0x30 | 7, 0x00, 0x00, 0x01, 0x02, 0x03}));
    EXPECT_EQ(child().childData[1], nullptr);
}

// A tile storing attributes gives each node M's attribute word after the
// error; the child's corners carry the parent's attributes.
TEST_F(NodeTest, AttributesFollowTheErrorWhenTheTileStoresThem)
{
    tile_.flag = 1;
    parent_->mAttr = 0x1234;
    ASSERT_TRUE(Decode({0x30 | 2, 0x02, 0x05, 0x21, 0x43, 0xEE}, 1));
    EXPECT_EQ(child().mAttr, 0x4321);
    EXPECT_EQ(child().attr[0], 0x1234);
    EXPECT_EQ(child().childData[1], bytes_.data() + 5);
    // Side 1 at an odd level: P1, P2 = the parent's P0, P1.
    EXPECT_EQ(child().attr[1], 1);
    EXPECT_EQ(child().attr[2], 2);
    EXPECT_EQ(child().id, 3);
    tile_.flag = 0;
    ASSERT_TRUE(Decode({0x30 | 2, 0x02, 0x05, 0x21, 0x43, 0xEE}, 1));
    EXPECT_EQ(child().childData[1], bytes_.data() + 3);
}

TEST_F(NodeTest, TheOlderLayoutReadsHeightsAndChildFields)
{
    struct Case {
        Bytes bytes;
        int32_t mz, error;
        int left, right;
        int32_t leftBlock, leftOffset, rightBlock, rightOffset;
    };
    const Case cases[] = {
        // Both children referenced through 2-byte fields.
        {{0x01 | 0x02 | (2 << 2) | (2 << 4), 0x20, 0x03, 0x10, 0x00, 0x53, 0x01, 0x27, 0x00}, 400, 8, -1, -1, 3, 0x15,
         7, 2},
        // Coarse, left inline (its subtree 2 bytes long), right inline after it.
        {{0x80 | (1 << 2) | (1 << 4), 0x0A, 0x00, 0x01, 0x00, 0x02, 0x01, 0xAA, 0xBB, 0xCC}, 40, 4, 7, 9, -1, -1, -1,
         -1},
        // A leaf: no referenced children, no fields.
        {{0x00, 0x02, 0x00, 0x04, 0x00}, 1, 2, -1, -1, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        bytes_ = c.bytes;
        DamNode* node = &tree_->nodes[2];
        ASSERT_TRUE(DamNode_InitNode(node, parent_, 0, bytes_.data(), bytes_.data() + bytes_.size()));
        EXPECT_EQ(node->mz, c.mz);
        EXPECT_EQ(node->error, c.error);
        EXPECT_EQ(node->childData[0], c.left < 0 ? nullptr : bytes_.data() + c.left);
        EXPECT_EQ(node->childData[1], c.right < 0 ? nullptr : bytes_.data() + c.right);
        EXPECT_EQ(node->childBlock[0], c.leftBlock);
        EXPECT_EQ(node->childOffset[0], c.leftOffset);
        EXPECT_EQ(node->childBlock[1], c.rightBlock);
        EXPECT_EQ(node->childOffset[1], c.rightOffset);
    }
    bytes_ = {0x01 | (3 << 2), 0x00, 0x00, 0x00, 0x00, 0x01};
    EXPECT_FALSE(DamNode_InitNode(&tree_->nodes[2], parent_, 0, bytes_.data(), bytes_.data() + bytes_.size()));
}

TEST(DamNodeFace, FaceValuesAndWaterDepths)
{
    // The plane z = 8 x + 16 y + 80 (1/8 m) over a right triangle.
    const DamFace face = {{0, 4, 0}, {0, 0, 4}, {80, 112, 144}, {100, 100, 100}};
    int32_t depth = -1;
    EXPECT_EQ(DamNode_GetFaceValue(&face, 8, 8, &depth), 104);
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(DamNode_GetFaceValue(&face, 0, 0, &depth), 80);
    EXPECT_EQ(depth, 20);
    // Half an eighth rounds up: x = 1/16 cell gives 80.5.
    EXPECT_EQ(DamNode_GetFaceValue(&face, 1, 0, nullptr), 81);
    // Unequal levels: their own plane (here 200 - 16 x).
    const DamFace sloped = {{0, 4, 0}, {0, 0, 4}, {80, 112, 144}, {200, 136, 200}};
    EXPECT_EQ(DamNode_GetFaceValue(&sloped, 8, 0, &depth), 88);
    EXPECT_EQ(depth, 184 - 88);
    // A degenerate triangle has height 0.
    const DamFace flat = {{0, 4, 8}, {0, 0, 0}, {80, 112, 144}, {0, 0, 0}};
    EXPECT_EQ(DamNode_GetFaceValue(&flat, 8, 0, nullptr), 0);
}

} // namespace
