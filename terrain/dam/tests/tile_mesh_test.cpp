// The tile layer of the meshes: sub-tile indices and the rectangles it
// refuses, the trees a sub-square selects, the four forms' positions,
// texture coordinates and water depths, the camera in the tile's frame,
// and the point queries.
#include "terrain/dam/tests/mesh_fixture.h"

#include <cmath>

using namespace terrainwriter;

namespace {

// Writes a synthetic height grid as a tile file plus a one-tile dataset, loads it through the
// global dataset manager and checks the meshes and point queries that come back. Expected values
// come from the source grid, from the trees called directly, or from running the fixed and float
// forms side by side. The tile and the camera are global state: a test loads the tile first, and
// the tests that refine a mesh then aim the camera with Look, whose last argument is the screen
// error. Fixed coordinates are eighths of a metre, so a cell of 8 m is 64 units and the tile 1024.
class TileMeshTest : public MeshTest {
protected:
    // A 17 x 17 tile of 8 m cells at (800, 1600) in the dataset.
    DamTile* LoadTile(const Grid& grid, TileOptions options = {})
    {
        options.gridStepMetres = 8;
        options.x0 = 800;
        options.y0 = 1600;
        TileContent content = BuildTile(grid, options);
        folder_.Write("tile.dam", WriteTile(content));
        DatasetContent d = OneTileDataset(content, 8, 8);
        d.world = {0, 0, 4000, 4000};
        d.tiles[0].rect = content.rect;
        const std::string dds = folder_.Write("one.dds", WriteDataset(d));
        // A gtest ASSERT cannot be used in a function that returns a value, so failure comes back
        // as nullptr and the caller has to assert on it before using the tile.
        if (DatasetMgr_OpenDataset(&gDatasetMgr, dds.c_str()) != 1 || DatasetMgr_LoadTile(&gDatasetMgr, 0) != 1) {
            return nullptr;
        }
        // The tile stays with the manager; the tests only borrow the pointer.
        return gDatasetMgr.tileObjects[0];
    }

    // A fixed rectangle (x0, y0, x1, y1) of cells from the tile's origin.
    static std::array<int32_t, 4> Cells(const DamTile* tile, double x0, double y0, double x1, double y1)
    {
        // The factor 64 is one 8 m cell in fixed units, so it must change together with
        // gridStepMetres. Cell 5.25 lies 336 units from the origin, cell -4 lies 256 units before
        // it.
        const auto at = [&](double v, int32_t origin) { return origin + static_cast<int32_t>(std::lround(v * 64)); };
        return {at(x0, tile->x0), at(y0, tile->y0), at(x1, tile->x0), at(y1, tile->y0)};
    }
};

TEST_F(TileMeshTest, SubTileIndicesAndTheRectanglesRefused)
{
    DamTile* tile = LoadTile(Rough(17, 1, 6400, 800));
    ASSERT_NE(tile, nullptr);
    // Cells relies on this step; with another one the rectangles below would no longer fall on
    // cell edges.
    ASSERT_EQ(tile->gridStep, 64);
    struct Case {
        const char* name;
        double x0, y0, x1;
        int ok;
        int32_t level, column, row;
    };
    // The level counts the halvings from the tile's 16 cells to the rectangle's width, and column
    // and row count squares of that width. From 12 to 16 is 4 cells wide: level 2, column 12 / 4 =
    // 3, row 4 / 4 = 1. A square west of the tile still succeeds, with column -1, so callers must
    // check the signs themselves.
    const Case cases[] = {
        {"the whole tile", 0, 0, 16, 1, 0, 0, 0},
        {"the north-east quarter", 8, 8, 16, 1, 1, 1, 1},
        {"a sixteenth", 12, 4, 16, 1, 2, 3, 1},
        {"one cell", 5, 9, 6, 1, 4, 5, 9},
        {"within one cell", 5.25, 9.5, 5.75, 0, 0, 0, 0},
        {"west of the tile", -4, 0, 0, 1, 2, -1, 0},
        {"empty", 3, 3, 3, 0, 0, 0, 0},
        {"reversed", 6, 3, 2, 0, 0, 0, 0},
        {"wider than the tile", -8, 0, 24, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Only x0, y0 and x1 reach the call, as the square's side follows from its width; the 0
        // given for y1 is a filler.
        const std::array<int32_t, 4> r = Cells(tile, c.x0, c.y0, c.x1, 0);
        // No case expects -9, so a success that leaves an output unwritten fails the comparison.
        int32_t level = -9, column = -9, row = -9;
        ASSERT_EQ(DamTile_GetSubTileIndices(tile, r[0], r[1], r[2], &level, &column, &row), c.ok) << c.name;
        if (c.ok != 0) {
            EXPECT_EQ(level, c.level) << c.name;
            EXPECT_EQ(column, c.column) << c.name;
            EXPECT_EQ(row, c.row) << c.name;
        }
    }
}

// A sub-square below the diagonal refines tree 0, one on it both trees,
// one above it tree 1; a rectangle partly outside, empty or wider than
// the tile gives 0.
TEST_F(TileMeshTest, ASubSquareSelectsItsTrees)
{
    DamTile* tile = LoadTile(Rough(17, 2, 6400, 800));
    ASSERT_NE(tile, nullptr);
    Look(tile, 50, 1000, 0.8f, 3);
    // Ample room: the full mesh has 2 * 16 * 16 triangles, 1536 vertices, so the counts are not
    // cut by the capacity.
    constexpr int32_t kCapacity = 3000;
    std::vector<int32_t> v(3 * kCapacity);
    struct Case {
        const char* name;
        double x0, y0, x1;
        bool tree0, tree1;
    };
    // The trees meet on the diagonal x + y = 16 cells. The south-west quarter ends at 8 + 8 = 16,
    // so it only touches the line and takes tree 0 alone. The sixteenth from (8, 4) to (12, 8)
    // runs from 12 to 20 and takes both, and the one from (12, 8) starts at 20 and takes tree 1.
    const Case cases[] = {
        {"whole tile", 0, 0, 16, true, true},
        {"south-west quarter", 0, 0, 8, true, false},
        {"south-east quarter (on the diagonal)", 8, 0, 16, true, true},
        {"north-east quarter", 8, 8, 16, false, true},
        {"a sixteenth below", 4, 0, 8, true, false},
        {"a sixteenth on", 8, 4, 12, true, true},
        {"a sixteenth above", 12, 8, 16, false, true},
        {"partly west of the tile", -4, 4, 0, false, false},
        {"partly south of the tile", 4, -4, 8, false, false},
        {"partly east of the tile", 15, 4, 19, false, false},
        {"empty", 4, 4, 4, false, false},
        {"wider than the tile", -2, 0, 30, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::array<int32_t, 4> r = Cells(tile, c.x0, c.y0, c.x1, 0);
        int32_t level = 0, column = 0, row = 0;
        int32_t expected = 0;
        // The sign check keeps squares west or south of the tile from the trees. Those with both
        // flags false add nothing whatever their indices, so the expected count stays 0.
        if (DamTile_GetSubTileIndices(tile, r[0], r[1], r[2], &level, &column, &row) != 0 && column >= 0 && row >= 0) {
            const DamRefineRequest q = Request(tile, level, column, row);
            for (int t = 0; t < 2; ++t) {
                if (t == 0 ? c.tree0 : c.tree1) {
                    expected += DamTree_RefineTreeScreen(tile->trees[t], &q, v.data(), nullptr, nullptr, kCapacity);
                }
            }
        }
        EXPECT_EQ(DamTile_RefineTileMesh_Fix(tile, r.data(), v.data(), nullptr, nullptr, 0, kCapacity), expected);
        // Guards the comparison above, which would also hold if a selected tree gave no vertices
        // at all.
        EXPECT_EQ(expected > 0, c.tree0 || c.tree1);
    }
}

// At screen error 0 every grid sample is a vertex: the far edge's texture
// coordinates are 65535 (fixed) and 1.0 (float), the near edge's 0, and
// in mode 1 the same holds at the sub-square's edges.
TEST_F(TileMeshTest, TextureCoordinatesReachTheFarEdge)
{
    DamTile* tile = LoadTile(Rough(17, 3, 6400, 800));
    ASSERT_NE(tile, nullptr);
    Look(tile, 50, 1000, 0.8f, 0);
    constexpr int32_t kCapacity = 2000;
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode);
        // The south-east quarter crosses the diagonal, so mode 1 is tested with triangles from
        // both trees.
        const std::array<int32_t, 4> quarter = Cells(tile, 8, 0, 16, 0);
        const int32_t* rect = mode == 0 ? nullptr : quarter.data();
        // The same quarter in metres: 8 cells of 8 m put its west edge 64 m from the tile's.
        const double rectD[4] = {800 + 64.0, 1600, 800 + 128.0, 1600};
        std::vector<int32_t> fv(3 * kCapacity), ft(2 * kCapacity);
        std::vector<float> v(3 * kCapacity), t(2 * kCapacity);
        const int32_t nf = DamTile_RefineTileMesh_Fix(tile, rect, fv.data(), nullptr, ft.data(), mode, kCapacity);
        const int32_t n = DamTile_RefineTileMesh(tile, mode == 0 ? nullptr : rectD, v.data(), nullptr, t.data(), mode, kCapacity);
        ASSERT_EQ(n, nf);
        // Two triangles a cell with three vertices each: 1536 for the tile, 384 for the quarter.
        ASSERT_EQ(n, mode == 0 ? 2 * 16 * 16 * 3 : 2 * 8 * 8 * 3);
        int32_t lowest = 1 << 30, highest = -1;
        for (int32_t i = 0; i < n; ++i) {
            for (int k = 0; k < 2; ++k) {
                const int32_t u = ft[2 * static_cast<size_t>(i) + k];
                const float f = t[2 * static_cast<size_t>(i) + k];
                ASSERT_GE(u, 0);
                ASSERT_LE(u, 65535);
                ASSERT_GE(f, 0.0f);
                ASSERT_LE(f, 1.0f);
                // The same place in both forms.
                ASSERT_NEAR(f, u / 65536.0, 1.0 / 65536 + 1e-6);
                // Only the far edge may reach the top value. The last sample before it is 15/16 of
                // the way in mode 0, which is 61440, and 7/8 in mode 1, which is 57344.
                EXPECT_EQ(u == 65535, f == 1.0f);
                lowest = std::min(lowest, u);
                highest = std::max(highest, u);
            }
        }
        EXPECT_EQ(lowest, 0);
        EXPECT_EQ(highest, 65535);
    }
}

// With the world scale 256 the fixed and float forms put every vertex at
// the same metres, the fixed form as (x, height, -y); water depths only
// where the level is above the ground.
TEST_F(TileMeshTest, FixedAndFloatFormsAgreeAndWaterLiesOnlyAboveTheGround)
{
    Grid lake = Rough(17, 4, 6400, 800);
    lake.water.resize(lake.heights.size());
    for (size_t i = 0; i < lake.heights.size(); ++i) {
        // Samples run row by row, 17 to a row, so i % 17 is the column: the high level covers
        // columns 0 to 8, the low one the rest.
        lake.water[i] = i % 17 < 9 ? 6800 : 6000;
    }
    DamTile* tile = LoadTile(lake);
    ASSERT_NE(tile, nullptr);
    gDamCamera.exaggeration = 12;
    constexpr int32_t kCapacity = 3000;
    for (int32_t error : {0, 4}) {
        SCOPED_TRACE(error);
        Look(tile, 40, 1200, 0.8f, error);
        std::vector<int32_t> fv(3 * kCapacity), fw(kCapacity), idx(3 * kCapacity);
        std::vector<float> v(3 * kCapacity), w(kCapacity);
        std::vector<int32_t> fidx(3 * kCapacity);
        int32_t count = 0, fcount = 0;
        const DamIndexOutput out = {idx.data(), 3 * kCapacity, &count};
        const DamIndexOutput fout = {fidx.data(), 3 * kCapacity, &fcount};
        const int32_t n = DamTile_RefineTileStrip(tile, nullptr, v.data(), w.data(), nullptr, 0, kCapacity, &out);
        ASSERT_EQ(DamTile_RefineTileStrip_Fix(tile, nullptr, fv.data(), fw.data(), nullptr, 0, kCapacity, &fout), n);
        ASSERT_EQ(count, fcount);
        ASSERT_GT(n, 3);
        // Both buffers start zeroed, so comparing them whole also covers the entries past the
        // count.
        EXPECT_EQ(idx, fidx);
        int wet = 0, dry = 0;
        for (int32_t i = 0; i < n; ++i) {
            const size_t k = static_cast<size_t>(i);
            ASSERT_FLOAT_EQ(v[3 * k], fv[3 * k] / 8.0f);
            ASSERT_FLOAT_EQ(v[3 * k + 1], -fv[3 * k + 2] / 8.0f);
            ASSERT_FLOAT_EQ(v[3 * k + 2], fv[3 * k + 1] / 8.0f);
            ASSERT_FLOAT_EQ(w[k], fw[k] / 8.0f);
            // The vertex's sample, its height and level.
            const double cx = (v[3 * k] - 800) / 8.0, cy = (v[3 * k + 1] - 1600) / 8.0;
            // Vertices must sit exactly on samples, or the index below would pick the wrong one.
            // At x = 840 m the column is (840 - 800) / 8 = 5.
            ASSERT_EQ(cx, std::floor(cx));
            ASSERT_EQ(cy, std::floor(cy));
            const size_t s = static_cast<size_t>(cy) * 17 + static_cast<size_t>(cx);
            // An exaggeration of 8 would leave heights as they are; 12 makes them half as high
            // again, so 6400 becomes 9600. The depth checked below is the plain difference, not
            // exaggerated.
            ASSERT_EQ(fv[3 * k + 1], lake.heights[s] * 12 / 8);
            const int32_t depth = std::max(0, lake.water[s] - lake.heights[s]);
            ASSERT_EQ(fw[k], depth) << cx << "," << cy;
            (depth > 0 ? wet : dry) += 1;
        }
        // Without both kinds of vertex the depth check would cover only one side of the clamp at
        // 0.
        EXPECT_GT(wet, 0);
        EXPECT_GT(dry, 0);
    }
}

// The camera in the tile's frame: stored back into the camera, the float
// forms' scaled by the world scale; positions scaled the same way.
TEST_F(TileMeshTest, TheCameraInTheTileFrameAndTheWorldScale)
{
    DamTile* tile = LoadTile(Rough(17, 5, 6400, 800));
    ASSERT_NE(tile, nullptr);
    Look(tile, 30, 1100, 0.8f, 0);
    gDamCamera.worldScale = 128;
    std::vector<int32_t> fv(3 * 2000);
    std::vector<float> v(3 * 2000);
    // A value other than -1, so that the reset by the refinement shows.
    tile->lastUsedStage = 3;
    const int32_t n = DamTile_RefineTileMesh_Fix(tile, nullptr, fv.data(), nullptr, nullptr, 0, 2000);
    EXPECT_EQ(tile->lastUsedStage, -1);
    // These checks must come before the float call, which overwrites the same camera fields with
    // scaled values.
    EXPECT_EQ(gDamCamera.tileX, gDamCamera.x - tile->x0);
    EXPECT_EQ(gDamCamera.tileY, gDamCamera.y - tile->y0);
    EXPECT_EQ(gDamCamera.tileZ, gDamCamera.z);
    ASSERT_EQ(DamTile_RefineTileMesh(tile, nullptr, v.data(), nullptr, nullptr, 0, 2000), n);
    // The shift rounds down, also below zero: an offset of 401 gives 200, one of -401 gives -201.
    EXPECT_EQ(gDamCamera.tileX, ((gDamCamera.x - tile->x0) * 128) >> 8);
    EXPECT_EQ(gDamCamera.tileY, ((gDamCamera.y - tile->y0) * 128) >> 8);
    // Half the scale: the tile at (400, 800) m, cells of 4 m.
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (int32_t i = 0; i < n; ++i) {
        for (int k = 0; k < 2; ++k) {
            lo[k] = std::min(lo[k], v[3 * static_cast<size_t>(i) + k]);
            hi[k] = std::max(hi[k], v[3 * static_cast<size_t>(i) + k]);
        }
        // The fixed positions carry the world scale too, although the fixed form's camera offsets
        // did not.
        ASSERT_FLOAT_EQ(v[3 * static_cast<size_t>(i)], fv[3 * static_cast<size_t>(i)] / 8.0f);
    }
    EXPECT_FLOAT_EQ(lo[0], 400);
    EXPECT_FLOAT_EQ(hi[0], 464);
    EXPECT_FLOAT_EQ(lo[1], 800);
    EXPECT_FLOAT_EQ(hi[1], 864);
}

// The height in the three frames, the triangle under a point, and points
// outside the tile.
TEST_F(TileMeshTest, PointQueries)
{
    const Grid rough = Rough(17, 6, 6400, 800);
    DamTile* tile = LoadTile(rough);
    ASSERT_NE(tile, nullptr);
    struct Case {
        int32_t x, y;  // tree coordinates
    };
    // Tree coordinates have 8 units a cell, so the tile spans 0 to 128. Apart from the two
    // corners, these points have x + y = 128 and lie on the diagonal the trees share.
    const Case cases[] = {{0, 0}, {128, 128}, {37, 91}, {64, 64}, {127, 1}, {8, 120}};
    for (const Case& c : cases) {
        int32_t h3 = 0, h2 = 0, h1 = 0, d = -1;
        // Frame 3 is tree coordinates, frame 2 fixed units from the tile's origin, frame 1 fixed
        // units in the dataset. For x = 37 that is 37, 296 and 6400 + 296 = 6696.
        ASSERT_EQ(DamTile_GetMeshValue(tile, c.x, c.y, 3, &h3, &d, 0), 1);
        ASSERT_EQ(DamTile_GetMeshValue(tile, c.x * 8, c.y * 8, 2, &h2, nullptr, 0), 1);
        ASSERT_EQ(DamTile_GetMeshValue(tile, tile->x0 + c.x * 8, tile->y0 + c.y * 8, 1, &h1, nullptr, 0), 1);
        EXPECT_EQ(h3, h2);
        EXPECT_EQ(h3, h1);
        EXPECT_EQ(d, 0);
        // Corner points come first, in cells; entries 6 to 11 are the edge vectors, which close to
        // zero around the triangle; 12 to 15 are the lowest and highest x and y of its box.
        float face[16];
        ASSERT_EQ(DamTile_GetFace2D(tile, c.x, c.y, face), 1);
        const float px = c.x / 8.0f, py = c.y / 8.0f;
        EXPECT_FLOAT_EQ(face[6] + face[8] + face[10], 0.0f);
        EXPECT_FLOAT_EQ(face[7] + face[9] + face[11], 0.0f);
        EXPECT_FLOAT_EQ(face[2] - face[0], face[6]);
        EXPECT_FLOAT_EQ(face[3] - face[1], face[7]);
        // The bounds are inclusive because a point may lie on a cell's edge: 128 / 8 = 16 has to
        // fall in the box from 15 to 16.
        EXPECT_LE(face[12], px);
        EXPECT_LE(face[13], py);
        EXPECT_GE(face[14], px);
        EXPECT_GE(face[15], py);
        EXPECT_FLOAT_EQ(face[14] - face[12], 1.0f);
        EXPECT_FLOAT_EQ(face[15] - face[13], 1.0f);
        // Only points on a sample can be compared with the grid directly; (37, 91) falls between
        // samples, at 4.625 and 11.375 cells.
        if (c.x % 8 == 0 && c.y % 8 == 0) {
            EXPECT_EQ(h3, rough.height(c.x / 8, c.y / 8));
        }
    }
    int32_t h = 0;
    float face[16];
    // Frames run from 1 to 3, so the values on either side are refused.
    EXPECT_EQ(DamTile_GetMeshValue(tile, 1, 1, 0, &h, nullptr, 0), 0);
    EXPECT_EQ(DamTile_GetMeshValue(tile, 1, 1, 4, &h, nullptr, 0), 0);
    EXPECT_EQ(DamTile_GetMeshValue(tile, -1, 4, 3, &h, nullptr, 0), 0);
    EXPECT_EQ(DamTile_GetMeshValue(tile, tile->x1 + 8, tile->y0 + 8, 1, &h, nullptr, 0), 0);
    // One unit past the far edge; 128 itself was accepted above.
    EXPECT_EQ(DamTile_GetFace2D(tile, 129, 4, face), 0);
}

} // namespace
