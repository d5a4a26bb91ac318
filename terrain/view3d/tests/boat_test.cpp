// The boat icon: its normals and model, moves and turns, units, the
// stopwatch, the far picture and "NOFIX".
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/tests/v3d_fixture.h"

#include <cstring>

namespace {

// Checks the boat icon by calling its functions and reading back its globals, mainly gBarca and
// the arrow arrays, against literal values. SetUp prepares the font window, the navigation view
// and the boat before each test, so the tests do not depend on one another's order. They cover the
// model data, position and heading updates, the safety depth and the stopwatch.
class BoatTest : public View3DTest {
protected:
    void SetUp() override
    {
        View3DTest::SetUp();
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs without the font window.
        ASSERT_FALSE(ktx_IsFatal(Create3DFontWindow()));
        InitNav3D();
        BarcaInit();
    }
};

TEST_F(BoatTest, TheDartsNormalsAndModel)
{
    // One normal per triangle, repeated for its three vertices (v / 3). Each has a length of about
    // 512, and the rows of a pair differ only in the sign of z.
    const int32_t expected[4][3] = {{-117, 411, -282}, {-117, 411, 282}, {382, 283, -191}, {382, 283, 191}};
    for (int v = 0; v < BARCA_VERTICES; ++v) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(arrowNorm[v][c], expected[v / 3][c]) << v << " " << c;
        }
    }
    const TreVertex model[] = {{-150, 15, 0}, {-400, 150, 300}, {325, 150, 0}, {-250, 150, 0}};
    EXPECT_EQ(arrowVert[0].x, model[0].x);
    EXPECT_EQ(arrowVert[0].y, model[0].y);
    EXPECT_EQ(arrowVert[1].x, model[1].x);
    EXPECT_EQ(arrowVert[1].z, model[1].z);
    EXPECT_EQ(arrowVert[2].x, model[2].x);
    EXPECT_EQ(arrowVert[8].x, model[3].x);
    EXPECT_EQ(GpsIconNormalCalculate(BARCA_TRIANGLES, arrowIdx, arrowVertf, arrowNormf, arrowNorm, 0), 11);
    // "NOFIX" in red: 5 characters of 7 pixels, 13 rows.
    EXPECT_EQ(gBarca.label.width, 35);
    EXPECT_EQ(gBarca.label.height, 13);
    int red = 0;
    for (int i = 0; i < 35 * 13; ++i) {
        red += gBarca.labelPixels[i] == 0xF800;
    }
    EXPECT_GT(red, 40);
    EXPECT_EQ(gBarca.depthMark, BARCA_NO_DEPTH);
    EXPECT_EQ(gBarca.heading, BARCA_NO_HEADING);
}

TEST_F(BoatTest, UpdatesMoveAndTurnWithAFixOnly)
{
    // Heading 90 gives rotation 0, 0 gives 2048, 180 -2048, 270 -4096.
    struct Case {
        float heading;
        int32_t angle;
    } cases[] = {{0.0f, 2048}, {90.0f, 0}, {180.0f, -2048}, {270.0f, -4096}};
    for (const Case& c : cases) {
        // Starting afresh makes each heading a first update; the 7s in change would reveal a write
        // to it.
        BarcaInit();
        BarcaChange change{7, 7, 7};
        BarcaUpdatePos(0, 0, 0, c.heading, 1, &change);
        // The first update turns the dart even where nothing moved.
        TreTransformRecord t{};
        // The angle is (90 - heading) * 2048 / 90, so heading 270 gives -180 * 2048 / 90 = -4096.
        Tre_SetTransformRotation(&t, 0, c.angle);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(gBarca.transform.m[i], t.m[i]) << c.heading;
        }
        EXPECT_EQ(change.dx, 7) << "no move, no change record";
    }
    BarcaChange change{};
    // The loop left the boat at the origin, so the change equals the new position.
    BarcaUpdatePos(800, 40, -1600, 45.0f, 1, &change);
    EXPECT_EQ(change.dx, 800);
    EXPECT_EQ(change.dy, 40);
    EXPECT_EQ(change.dz, -1600);
    EXPECT_EQ(gBarca.transform.position.x, 800);
    EXPECT_EQ(gBarca.heading, 45.0f);
    // Without a fix nothing changes.
    const BarcaState before = gBarca;
    change = {1, 2, 3};
    BarcaUpdatePos(5000, 5000, 5000, 200.0f, 0, &change);
    EXPECT_EQ(gBarca.position.x, before.position.x);
    EXPECT_EQ(gBarca.heading, before.heading);
    EXPECT_EQ(std::memcmp(&gBarca.transform, &before.transform, sizeof before.transform), 0);
    EXPECT_EQ(change.dx, 1);
}

TEST_F(BoatTest, SafetyDepthInMetres)
{
    struct Case {
        int32_t unit;
        float metres;
    } cases[] = {{1, 10.0f}, {2, 3.0488f}, {3, 18.315f}};
    for (const Case& c : cases) {
        // The unit comes first because the depth is taken in the unit in force: 10 becomes 10 *
        // 0.30488 = 3.0488 m in unit 2 and 10 * 1.8315 = 18.315 m in unit 3.
        BarcaSetUnit(c.unit);
        BarcaSetSafetyInCurrentUnit(10);
        EXPECT_NEAR(sSafetyInMeters, c.metres, 0.001f) << c.unit;
        EXPECT_EQ(gBarca.depthMark, BARCA_NO_DEPTH);
    }
}

TEST_F(BoatTest, TheStopwatchRestartsFromNothing)
{
    Advance(1234);
    BarcaResetTimer();
    EXPECT_EQ(gBarca.stopwatch.running, 1);
    EXPECT_EQ(gBarca.stopwatch.accumulated, 0);
    EXPECT_EQ(gBarca.stopwatch.start, v3d_test::Now());
    // Beyond 2^32, so a start time cut to 32 bits would fail.
    EXPECT_GT(gBarca.stopwatch.start, int64_t{1} << 32);
}

} // namespace
