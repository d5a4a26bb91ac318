// The road build's camera: its start values, heights counted above the
// terrain, the link behind the vehicle and the pending steps of the keys.
#include "terrain/tre/tre_lib.h"
#include "terrain/tre/tre_math.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/tests/v3d_fixture.h"

#include <algorithm>
#include <cmath>

namespace {

// Drives the global camera state gNav3D through its setters and Nav3DUpdatePose, then compares the
// resulting pose with worked values. Lengths are in eighths of a metre and angles in 8192 units to
// the full circle, so 4000 m is 32000 and a quarter turn is 2048. SetUp runs the base fixture
// first and then InitNav3D, so each test begins from the values that StartValues lists. The tests
// write gNav3D fields directly where they need a position or pending steps without going through a
// setter.
class RoadCamera : public View3DTest {
protected:
    void SetUp() override
    {
        View3DTest::SetUp();
        InitNav3D();
    }
};

TEST_F(RoadCamera, StartValues)
{
    EXPECT_EQ(gNav3D.headingRate, 9);
    EXPECT_EQ(gNav3D.pitchRate, 9);
    EXPECT_EQ(gNav3D.headingStep, 96);
    EXPECT_EQ(gNav3D.pitchStep, 96);
    EXPECT_EQ(gNav3D.position.y, 641);
    EXPECT_EQ(gNav3D.minHeight, 641);
    EXPECT_EQ(gNav3D.maxHeight, 15500);
    for (int32_t i = 0; i < NAV3D_KEYS; ++i) {
        EXPECT_EQ(gNav3D.steps[i], 0);
    }
}

TEST_F(RoadCamera, HeightsCountAboveTheTerrain)
{
    // The camera starts at 641, below the 8641 now required. It is put one unit above that limit
    // because the limits themselves count as out of range, as the ceiling checks below show.
    SetNav3DTerrainHeight(8000);
    EXPECT_EQ(gNav3D.position.y, 8000 + 641 + 1) << "raised over the terrain";
    // The highest height is 4000 m above the terrain, not above 0.
    SetNav3DMaxHeight(4000.0f);
    EXPECT_EQ(gNav3D.maxHeight, 32000);
    TreVertex high = {0, 8000 + 31999, 0};
    SetNav3DPosition(&high);
    EXPECT_EQ(Nav3DUpdatePose(), 1) << "below the ceiling over the terrain";
    high.y = 8000 + 32000;
    SetNav3DPosition(&high);
    EXPECT_EQ(Nav3DUpdatePose(), 0) << "at the ceiling";
    // Lowering the highest height brings the camera down under it.
    SetNav3DMaxHeight(100.0f);
    EXPECT_EQ(gNav3D.maxHeight, 800);
    EXPECT_EQ(gNav3D.position.y, 8000 + 800 - 1);
    // 20000 m would be 160000 units, so the setter caps it.
    SetNav3DMaxHeight(20000.0f);
    EXPECT_EQ(gNav3D.maxHeight, NAV3D_HIGHEST);
    // The lowest height: at least 640, and the camera raised above it.
    SetNav3DMinHeight(50.0f);
    // 50 m is only 400 units and is brought up to the floor of 640.
    EXPECT_EQ(gNav3D.minHeight, 640);
    TreVertex low = {0, 100, 0};
    // Written straight into the state so that the camera is still too low when the next setter
    // runs. The 961 expected is 120 x 8 + 1, without the terrain's 8000.
    gNav3D.position = low;
    SetNav3DMinHeight(120.0f);
    EXPECT_EQ(gNav3D.minHeight, 960);
    EXPECT_EQ(gNav3D.position.y, 961);
}

TEST_F(RoadCamera, LinkedBehindTheVehicle)
{
    // 670 m is 5360 units and still gives the constant 12320; 700 m is 5600 and gives 12842. The
    // last two cases thus lie on either side of the height from which the distance grows.
    struct Case {
        float minHeight;  // metres
        int32_t distance;
    } cases[] = {{80.125f, 1540 * 8}, {670.0f, 1540 * 8}, {700.0f, 12842}};
    for (const Case& c : cases) {
        SetNav3DMinHeight(c.minHeight);
        const Nav3DLink link = Nav3DLinkPlacement();
        EXPECT_EQ(link.distance, c.distance) << c.minHeight;
        EXPECT_EQ(link.elevation, 344);
        // The vehicle at the origin heading east: the camera west of it.
        TreTransformRecord boat{};
        Tre_SetTransformPosition(&boat, &gNav3D.position);
        const TreVertex origin = {0, 0, 0};
        Tre_SetTransformPosition(&boat, &origin);
        Tre_SetTransformRotation(&boat, 0, 0);
        // The transform has to be handed over before the mode is set, since linking places the
        // camera from it.
        SetNav3DBoatTransform(&boat, 0, 1);
        SetNav3DMode(NAV3D_MODE_LINKED);
        // The sine of 344 units is about 0.261, so 12320 gives a height near 3213. That clears 641
        // in the first case, but in the other two the lowest height decides.
        const double angle = 344.0 / 8192.0 * 2.0 * 3.14159265358979;
        EXPECT_NEAR(-gNav3D.position.x, c.distance * std::cos(angle), c.distance * 0.01) << c.minHeight;
        // Raised above the lowest height where the elevation leaves it lower.
        EXPECT_NEAR(gNav3D.position.y, std::max(c.distance * std::sin(angle), gNav3D.minHeight + 1.0),
                    c.distance * 0.01)
            << c.minHeight;
        EXPECT_NEAR(gNav3D.position.z, 0, 2);
    }
}

TEST_F(RoadCamera, PendingStepsApplyOnceByTheStepLengths)
{
    TreVertex start = {1000, 8000, -2000};
    SetNav3DPosition(&start);
    SetNav3DOrientation(0, 7800);
    Nav3DUpdatePose();
    // Copied once the camera stands at the start pose, so the table is built from the step lengths
    // in force there.
    const Nav3DState before = gNav3D;
    TreVertex view{};
    Tre_GetViewDirection(&view);
    // At heading 0 forward is -z and right is +x, so each plain move changes one coordinate. Climb
    // steps are multiplied by the count before the shift: with a step of 7, two give 14 >> 3 = 1,
    // not twice 7 >> 3 = 0.
    struct Case {
        Nav3DKey key;
        int32_t n;
        TreVertex move;
        int32_t pitch, heading;
    } cases[] = {
        {NAV3D_KEY_FORWARD, 2, {0, 0, -2 * before.moveStepZ}, 0, 0},
        {NAV3D_KEY_BACK, 1, {0, 0, before.moveStepZ}, 0, 0},
        {NAV3D_KEY_LEFT, 3, {-3 * before.moveStepX, 0, 0}, 0, 0},
        {NAV3D_KEY_RIGHT, 1, {before.moveStepX, 0, 0}, 0, 0},
        {NAV3D_KEY_RAISE, 2, {0, (before.climbStep * 2) >> 3, 0}, 0, 0},
        {NAV3D_KEY_LOWER, 1, {0, -((before.climbStep * 1) >> 3), 0}, 0, 0},
        {NAV3D_KEY_ZOOM_IN, 1,
         {(view.x * before.zoomStep) >> 9, (view.y * before.zoomStep) >> 9, (view.z * before.zoomStep) >> 9}, 0, 0},
        {NAV3D_KEY_TILT_UP, 2, {0, 0, 0}, 192, 0},
        {NAV3D_KEY_TILT_DOWN, 1, {0, 0, 0}, -96, 0},
        {NAV3D_KEY_TURN_RIGHT, 1, {0, 0, 0}, 0, 96},
        {NAV3D_KEY_TURN_LEFT, 2, {0, 0, 0}, 0, -192},
    };
    for (const Case& c : cases) {
        SetNav3DPosition(&start);
        SetNav3DOrientation(0, 7800);
        gNav3D.steps[c.key] = c.n;
        EXPECT_EQ(Nav3DUpdatePose(), 1) << c.key;
        EXPECT_EQ(gNav3D.position.x, start.x + c.move.x) << c.key;
        EXPECT_EQ(gNav3D.position.y, start.y + c.move.y) << c.key;
        EXPECT_EQ(gNav3D.position.z, start.z + c.move.z) << c.key;
        EXPECT_EQ(gNav3D.pitch, 7800 + c.pitch) << c.key;
        // Headings are not wrapped: two left steps from 0 give -192, not 8000.
        EXPECT_EQ(gNav3D.heading, c.heading) << c.key;
        EXPECT_EQ(gNav3D.steps[c.key], 0) << "taken once";
        const TreVertex after = gNav3D.position;
        // With the count used up and the pose already handed over, a second update has nothing to
        // do.
        EXPECT_EQ(Nav3DUpdatePose(), 0) << c.key;
        EXPECT_EQ(gNav3D.position.z, after.z);
    }
}

} // namespace
