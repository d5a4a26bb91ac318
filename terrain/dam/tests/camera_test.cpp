// The terrain camera: its construction and set-up values, the fixed-point
// frustum planes against a floating-point frustum, the box test's edge
// cases, and the visible tiles of writer datasets.
#include "terrain/dam/tests/dam_fixture.h"

#include "terrain/dam/dam_camera.h"

#include <cmath>
#include <random>
#include <vector>

using namespace terrainwriter;

namespace {

// Checks the terrain camera from its parts up to whole datasets, with a freshly constructed camera
// for each test. The first tests cover the stored values, the rounding, the light and the planes;
// the box test is then checked by a table of cases and against a floating-point frustum at random
// points. The last tests write datasets to a folder and open them through the global manager. The
// visible list is compared with the single-tile test, so it shows that the list is built
// consistently, while the geometry rests on the earlier tests.
class CameraTest : public DamTest {
protected:
    void SetUp() override
    {
        DamTest::SetUp();
        DamCamera_DamCamera(&camera_);
    }
    DamCamera camera_;
};

TEST_F(CameraTest, ConstructionValues)
{
    EXPECT_EQ(camera_.x, 0);
    EXPECT_EQ(camera_.y, 0);
    EXPECT_EQ(camera_.z, 2000);
    EXPECT_EQ(camera_.dirX, 0);
    // Directions are in 64ths, so this is a unit vector along +y.
    EXPECT_EQ(camera_.dirY, 64);
    EXPECT_EQ(camera_.dirZ, 0);
    // Half angles count 512 to the full turn: 43 is about 30.2 degrees and 21 about 14.8.
    EXPECT_EQ(camera_.hHalfAngle, 43);
    EXPECT_EQ(camera_.vHalfAngle, 21);
    EXPECT_EQ(camera_.exaggeration, 64);
    EXPECT_EQ(camera_.screenError, 24);
    EXPECT_EQ(camera_.focalFactor, 4800);
    EXPECT_EQ(camera_.worldScale, 256);
    EXPECT_FLOAT_EQ(camera_.lightConstant, 0.25f);
    const float third = static_cast<float>(1.0 / std::sqrt(3.0));
    EXPECT_NEAR(camera_.light[0], third, 1e-6);
    EXPECT_NEAR(camera_.light[1], -third, 1e-6);
    EXPECT_NEAR(camera_.light[2], third, 1e-6);
    for (const int32_t* n : camera_.planes) {
        // The OR is 0 only when all three components are. The planes stay at zero until a view
        // direction is set, although the camera already has a default direction.
        EXPECT_EQ(n[0] | n[1] | n[2], 0);
    }
}

TEST_F(CameraTest, Round64RoundsHalvesAwayFromZero)
{
    // 0.5f / 64 is exact in a float, so it tests a true half; 0.7071068 x 64 is 45.25 and gives
    // 45.
    const struct {
        float in;
        int32_t out;
    } cases[] = {{1.0f, 64}, {-1.0f, -64}, {0.5f / 64, 1}, {-0.5f / 64, -1}, {0.49f / 64, 0},
                 {0.7071068f, 45}, {-0.7071068f, -45}, {0.0f, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(DamCamera_Round64(c.in), c.out) << c.in;
    }
}

TEST_F(CameraTest, LightIsNormalisedUnlessItsLengthIsZeroOrOne)
{
    const struct {
        float in[3];
        float out[3];
    } cases[] = {{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 1}}, {{3, 0, 4}, {0.6f, 0, 0.8f}}, {{0, -2, 0}, {0, -1, 0}}};
    // (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8), while the zero vector must come back
    // unchanged and not as a division by zero.
    for (const auto& c : cases) {
        DamCamera_SetLightDir(&camera_, c.in[0], c.in[1], c.in[2]);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(camera_.light[k], c.out[k], 1e-6);
        }
    }
}

// The direction's unit vector x 64; a direction (0, 0, 0) stays as it is
// and leaves every plane at 0.
TEST_F(CameraTest, ViewDirectionAndItsPlanes)
{
    DamCamera_SetViewDirection(&camera_, 0, 2, 0);
    EXPECT_EQ(camera_.dirY, 64);
    // Looking north, level: the side planes lean out by the half angles.
    const int32_t sh = sinTable[43], ch = cosTable[43], sv = sinTable[21], cv = cosTable[21];
    // The negation comes before the shift because an arithmetic shift rounds down: -1000 >> 8 is
    // -4, while -(1000 >> 8) is -3.
    EXPECT_EQ(camera_.planes[0][0], (-ch * 64) >> 8);
    EXPECT_EQ(camera_.planes[0][1], (-sh * 64) >> 8);
    EXPECT_EQ(camera_.planes[1][0], (ch * 64) >> 8);
    EXPECT_EQ(camera_.planes[2][2], (cv * 64) >> 8);
    EXPECT_EQ(camera_.planes[3][1], (-sv * 64) >> 8);
    // The planes are non-zero at this point, so this shows that a zero direction clears them.
    DamCamera_SetViewDirection(&camera_, 0, 0, 0);
    EXPECT_EQ(camera_.dirX | camera_.dirY | camera_.dirZ, 0);
    for (const int32_t* n : camera_.planes) {
        EXPECT_EQ(n[0] | n[1] | n[2], 0);
    }
}

// Box test cases with the camera at the origin looking north.
TEST_F(CameraTest, BoxTestCases)
{
    struct Case {
        const char* name;
        bool direction;  // false: the planes as constructed
        int32_t c[3];
        int32_t hw, hh, hd, range;
        int visible;
    };
    // The range cases use one box at distance 80000, which passes with 90000 and fails with 70000;
    // range 0 sets no limit, even at 8000000.
    const Case cases[] = {
        {"before any direction, a box behind passes", false, {0, -80000, 0}, 100, 100, 10, 0, 1},
        {"a box ahead", true, {0, 80000, 0}, 100, 100, 10, 0, 1},
        {"a box behind", true, {0, -80000, 0}, 100, 100, 10, 0, 0},
        {"a box far to the side", true, {80000, 8000, 0}, 100, 100, 10, 0, 0},
        {"a box far above", true, {0, 8000, 80000}, 100, 100, 10, 0, 0},
        {"a box behind whose radius reaches the camera", true, {0, -100, 0}, 400, 400, 10, 0, 1},
        {"no width", true, {0, 80000, 0}, 0, 100, 10, 0, 0},
        {"no height", true, {0, 80000, 0}, 100, 0, 10, 0, 0},
        {"no width before any direction", false, {0, 80000, 0}, 0, 100, 10, 0, 0},
        {"ahead, within the range", true, {0, 80000, 0}, 100, 100, 10, 90000, 1},
        {"ahead, beyond the range", true, {0, 80000, 0}, 100, 100, 10, 70000, 0},
        {"range 0: the planes alone", true, {0, 8000000, 0}, 100, 100, 10, 0, 1},
        {"a deep box reaches into view", true, {0, -3000, 0}, 100, 100, 200, 0, 1},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since the cases without a direction need the zero planes that
        // an earlier case would have replaced.
        DamCamera_DamCamera(&camera_);
        // Construction leaves z at 2000; at 0 the centres in the table are relative to the camera.
        camera_.z = 0;
        if (c.direction) {
            DamCamera_SetViewDirection(&camera_, 0, 1, 0);
        }
        EXPECT_EQ(DamCamera_BoxIsInViewFrustum(&camera_, c.c[0], c.c[1], c.c[2], c.hw, c.hh, c.hd, c.range), c.visible)
            << c.name;
    }
}

// Random directions and points: where the point lies well inside or well
// outside the floating-point frustum of the half angles, the integer
// planes agree.
TEST_F(CameraTest, IntegerPlanesAgreeWithAFloatingPointFrustum)
{
    // The fixed seed gives the same sequence in each run, so a failure can be repeated.
    std::mt19937 random(5);
    // The pitch stays well away from straight up and down, which keeps the horizontal length rl, a
    // divisor below, from nearing zero.
    std::uniform_real_distribution<double> turn(0, 2 * M_PI), pitch(-1.0, 0.5), unit(-1, 1);
    // The half angles are converted from 512ths of a turn to radians. The margin of 4 degrees
    // leaves out points so near a plane that integer rounding could decide them.
    const double h = 43 * 2 * M_PI / 512, v = 21 * 2 * M_PI / 512, margin = 4 * M_PI / 180;
    int inside = 0, outside = 0;
    for (int i = 0; i < 4000; ++i) {
        const double a = turn(random), p = pitch(random);
        const double d[3] = {std::cos(p) * std::sin(a), std::cos(p) * std::cos(a), std::sin(p)};
        DamCamera_SetViewDirection(&camera_, static_cast<float>(d[0]), static_cast<float>(d[1]),
                                   static_cast<float>(d[2]));
        const double rl = std::hypot(d[0], d[1]);
        // The right vector is the heading turned a quarter clockwise, and u, the cross product of
        // r and d, points up. Looking north, d = (0, 1, 0) gives r = (1, 0, 0) and u = (0, 0, 1).
        const double r[3] = {d[1] / rl, -d[0] / rl, 0};
        const double u[3] = {r[1] * d[2] - r[2] * d[1], r[2] * d[0] - r[0] * d[2], r[0] * d[1] - r[1] * d[0]};
        const double q[3] = {unit(random) * 1e5, unit(random) * 1e5, unit(random) * 1e5};
        const double f = q[0] * d[0] + q[1] * d[1] + q[2] * d[2];
        // atan2 with the forward distance gives the signed angle off the view axis; it passes 90
        // degrees for points behind.
        const double side = std::atan2(q[0] * r[0] + q[1] * r[1] + q[2] * r[2], f);
        const double up = std::atan2(q[0] * u[0] + q[1] * u[1] + q[2] * u[2], f);
        const bool in = f > 0 && std::abs(side) < h - margin && std::abs(up) < v - margin;
        const bool out = f < 0 || std::abs(side) > h + margin || std::abs(up) > v + margin;
        if (!in && !out) {
            continue;
        }
        (in ? inside : outside) += 1;
        // Half sizes of 1 and depth 0 make the box almost a point. The point is relative to the
        // camera, whose z is not 0, so z is added.
        const int visible = DamCamera_BoxIsInViewFrustum(&camera_, static_cast<int32_t>(q[0]), static_cast<int32_t>(q[1]),
                                                         static_cast<int32_t>(q[2]) + camera_.z, 1, 1, 0, 0);
        ASSERT_EQ(visible, in ? 1 : 0) << "direction " << a << "," << p << " point " << q[0] << "," << q[1] << ","
                                       << q[2];
    }
    // Guards against an empty pass: without these counts the test would succeed even if nearly
    // every point were skipped.
    EXPECT_GT(inside, 30);
    EXPECT_GT(outside, 1000);
}

struct VisibleCase {
    const char* name;
    int32_t supertiles;  // across and down; 0 none
    int32_t capacity;
};

// A 6 x 6 terrain seen from its south-west corner looking north-east:
// the list holds the tiles the tile test passes, in dataset order, and
// never more than the capacity, inside a supertile too.
TEST_F(CameraTest, VisibleTilesFollowTheTileTestWithinTheCapacity)
{
    const VisibleCase cases[] = {
        {"no supertiles", 0, 100}, {"supertiles of 3 x 3", 3, 100}, {"supertiles, capacity 2", 3, 2},
        {"no supertiles, capacity 5", 0, 5}, {"supertiles of 2 x 2, capacity 0", 2, 0}};
    for (const VisibleCase& c : cases) {
        SCOPED_TRACE(c.name);
        TerrainPlan plan;
        plan.name = "vis";
        plan.across = plan.down = 6;
        plan.gridSize = 9;
        plan.gridStepMetres = 8;
        plan.supertileAcross = plan.supertileDown = c.supertiles;
        DamFolder folder;
        WriteTerrain(folder.path(), plan);
        // The manager is global, so each case constructs it anew and closes its dataset before the
        // folder goes out of scope.
        DatasetMgr_DatasetMgr(&gDatasetMgr);
        ASSERT_EQ(DatasetMgr_OpenDataset(&gDatasetMgr, (folder.path() + "/vis.dds").c_str()), 1);
        DamCamera_DamCamera(&camera_);
        // Positions are in eighths of a dataset unit, so this is 40 units west of the terrain's
        // corner.
        camera_.x = -8 * 40;
        camera_.y = -8 * 40;
        camera_.z = 8 * 1400;
        camera_.exaggeration = 8;
        DamCamera_SetViewDirection(&camera_, 1, 1, -1.2f);
        std::vector<int32_t> expected;
        for (int32_t t = 0; t < gDatasetMgr.tileCount; ++t) {
            if (DamCamera_TileIsInViewFrustum(&camera_, t, 0) != 0) {
                expected.push_back(t);
            }
        }
        // At least 5 tiles must be visible, so that the capacities 0, 2 and 5 are all filled, and
        // fewer than all 36, so that the view really cuts the terrain.
        ASSERT_GT(expected.size(), 4u);
        ASSERT_LT(expected.size(), 36u);
        // With 40 entries there is always one after the last tile written, and the -1 shows
        // whether it was touched.
        std::vector<int32_t> list(40, -1);
        const int32_t n = DamCamera_GetTilesInViewFrustum(&camera_, 0, list.data(), c.capacity);
        ASSERT_EQ(n, std::min<int32_t>(c.capacity, static_cast<int32_t>(expected.size())));
        std::vector<int32_t> got(list.begin(), list.begin() + n);
        // Without supertiles the list must be the exact start of the expected one. With them only
        // the visibility of each listed tile is checked, not the order.
        if (c.supertiles == 0) {
            EXPECT_EQ(got, std::vector<int32_t>(expected.begin(), expected.begin() + n));
        } else {
            for (int32_t t : got) {
                EXPECT_EQ(DamCamera_TileIsInViewFrustum(&camera_, t, 0), 1);
            }
        }
        // Catches a write past the returned count, which for a full list means past the capacity.
        EXPECT_EQ(list[static_cast<size_t>(n)], -1);
        DatasetMgr_CloseDataset(&gDatasetMgr);
    }
}

// A tile whose x extent is 0 is never visible; the range cuts far tiles.
TEST_F(CameraTest, FlatOrFarTilesAreNotVisible)
{
    const TileContent content = BuildTile(Plane(9, 0, 0, 80), {});
    DatasetContent d = OneTileDataset(content, 1, 1);
    d.tiles.push_back(d.tiles[0]);
    // The flat tile stands in the middle of the first one, straight ahead of the camera, so only
    // its zero width can hide it.
    d.tiles[1].rect = {4, 0, 4, 8};
    folder_.Write("tile.dam", WriteTile(content));
    ASSERT_EQ(DatasetMgr_OpenDataset(&gDatasetMgr, folder_.Write("two.dds", WriteDataset(d)).c_str()), 1);
    camera_.x = 4 * 8;
    camera_.y = -8 * 80;
    camera_.z = 8 * 20;
    camera_.exaggeration = 8;
    DamCamera_SetViewDirection(&camera_, 0, 1, -0.2f);
    // Shows that the view does take in the first tile, which gives the zeros below their meaning.
    EXPECT_EQ(DamCamera_TileIsInViewFrustum(&camera_, 0, 0), 1);
    EXPECT_EQ(DamCamera_TileIsInViewFrustum(&camera_, 1, 0), 0);
    // The camera is 80 units south of the tile: a range of 8 is one unit and falls short, while 8
    // * 200 reaches it.
    EXPECT_EQ(DamCamera_TileIsInViewFrustum(&camera_, 0, 8), 0);
    EXPECT_EQ(DamCamera_TileIsInViewFrustum(&camera_, 0, 8 * 200), 1);
    // The dataset has two tiles, so 2 is the first index past the end; it and -1 must be refused.
    EXPECT_EQ(DamCamera_TileIsInViewFrustum(&camera_, 2, 0), 0);
    EXPECT_EQ(DamCamera_TileIsInViewFrustum(&camera_, -1, 0), 0);
}

} // namespace
