// The camera motion: speeds by height, the frame step, limits, the boat
// link and refused poses.
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/tests/v3d_fixture.h"

#include <cstdlib>

namespace {

class Nav3DTest : public View3DTest {
protected:
    void SetUp() override
    {
        View3DTest::SetUp();
        InitNav3D();
    }

    // One update after ms milliseconds with the key held.
    int32_t Hold(Nav3DKey key, int64_t ms)
    {
        gNav3D.keys[key] = 1;
        Advance(ms);
        const int32_t result = Nav3DUpdatePose();
        gNav3D.keys[key] = 0;
        return result;
    }

    // A boat at p heading along +x turned by the angle (about y).
    static TreTransformRecord Boat(TreVertex p, int32_t angle)
    {
        TreTransformRecord t{};
        Tre_SetTransformPosition(&t, &p);
        Tre_SetTransformRotation(&t, 0, angle);
        return t;
    }
};

TEST_F(Nav3DTest, StartsAsTheViewExpects)
{
    EXPECT_EQ(gNav3D.mode, NAV3D_MODE_FREE);
    EXPECT_EQ(gNav3D.headingRate, 9);
    EXPECT_EQ(gNav3D.pitchStep, 96);
    EXPECT_EQ(gNav3D.pitch, 6167);
    EXPECT_EQ(gNav3D.position.y, 801);
    EXPECT_EQ(gNav3D.maxHeight, 128000);
    EXPECT_EQ(gNav3D.minHeight, 801);
    // 62.5 m/s: 62.5 x 8 / 1000 x 8 = 4; steps 5 m = 40; heights 80 m and 400 m.
    EXPECT_EQ(gNav3D.baseMoveSpeedX, 4);
    EXPECT_EQ(gNav3D.baseClimbSpeed, 7);
    EXPECT_EQ(gNav3D.baseMoveStepX, 40);
    EXPECT_EQ(gNav3D.minSpeedHeight, 640);
    EXPECT_EQ(gNav3D.doubleSpeedHeight, 3200);
    int pitch = 0, heading = 0;
    Tre_GetCameraRotation(&pitch, &heading);
    EXPECT_EQ(pitch, 6167);
    EXPECT_EQ(gTreCamera.y, 801);
    // Rates and steps from degrees: 0.05 degrees a ms is 9, 4.22 degrees 96.
    SetNav3DRotSpeed(0.05f, 0.1f);
    SetNav3DRotStep(4.22f, 8.44f);
    EXPECT_EQ(gNav3D.headingRate, 9);
    EXPECT_EQ(gNav3D.pitchRate, 18);
    EXPECT_EQ(gNav3D.headingStep, 96);
    EXPECT_EQ(gNav3D.pitchStep, 192);
}

TEST_F(Nav3DTest, SpeedsGrowWithTheHeightFromTheirBase)
{
    SetNav3DSpeedBounds(140.0f, 140.0f, 140.0f, 100.0f, 100.0f, 100.0f, 220.0f, 0.0f, 80.0f, 400.0f);
    const int32_t base = gNav3D.baseMoveSpeedX;  // 140 x 8 / 1000 x 8 = 8.96: 9
    ASSERT_EQ(base, 9);
    // Intercept (int)(9 - 9 x 640 / 2560) = 6 and 9 x h / 2560 above 640.
    struct Case {
        int32_t height;
        int32_t speed;
    } cases[] = {{640, 9}, {100, 9}, {3200, 17}, {5760, 26}, {128000, 456}};
    for (const Case& c : cases) {
        gNav3D.position.y = c.height;
        ComputeSpeedByHeight();
        EXPECT_EQ(gNav3D.moveSpeedX, c.speed) << c.height;
        EXPECT_EQ(gNav3D.moveSpeedX, gNav3D.moveSpeedZ) << c.height;
    }
    // The zoom speed keeps what it had once the camera goes below.
    gNav3D.position.y = 3200;
    ComputeSpeedByHeight();
    const int32_t zoom = gNav3D.zoomSpeed;
    EXPECT_NEAR(zoom, 2 * gNav3D.baseZoomSpeed, 1);
    gNav3D.position.y = 100;
    ComputeSpeedByHeight();
    EXPECT_EQ(gNav3D.zoomSpeed, zoom);
    EXPECT_EQ(gNav3D.moveStepX, gNav3D.baseMoveStepX);
    // The limits: speeds 1024, steps 8192; above 4194304 the height is
    // taken in 256ths.
    gNav3D.position.y = 30000000;
    ComputeSpeedByHeight();
    EXPECT_EQ(gNav3D.moveSpeedX, NAV3D_MAX_SPEED);
    EXPECT_EQ(gNav3D.moveStepX, NAV3D_MAX_STEP);
}

TEST_F(Nav3DTest, FactorsKeepFifteenBitsOfTheirBound)
{
    ComputeSpeedLinearFactors(100000, 7, 7, 40, 72, 40, 7, 72, 640, 3200);
    EXPECT_EQ(gNav3D.speedHeightRange, 2560);
    // 100000 has 17 bits: shift 2, mantissa 25000; intercept 100000 - 25000.
    EXPECT_EQ(gNav3D.factors[NAV3D_MOVE_SPEED_X].shift, 2);
    EXPECT_EQ(gNav3D.factors[NAV3D_MOVE_SPEED_X].mantissa, 25000);
    EXPECT_EQ(gNav3D.factors[NAV3D_MOVE_SPEED_X].intercept, 75000);
    EXPECT_EQ(gNav3D.factors[NAV3D_CLIMB_SPEED].shift, 0);
    EXPECT_EQ(gNav3D.factors[NAV3D_CLIMB_SPEED].intercept, 5);  // 7 - 7 x 640 / 2560 = 5.25
}

TEST_F(Nav3DTest, EqualSpeedHeightsKeepTheBaseSpeeds)
{
    SetNav3DSpeedBounds(140.0f, 140.0f, 140.0f, 100.0f, 100.0f, 100.0f, 220.0f, 0.0f, 200.0f, 200.0f);
    EXPECT_EQ(gNav3D.speedHeightRange, 0);
    gNav3D.position.y = 50000;
    ComputeSpeedByHeight();
    EXPECT_EQ(gNav3D.moveSpeedX, gNav3D.baseMoveSpeedX);
    EXPECT_EQ(gNav3D.climbStep, gNav3D.baseClimbStep);
}

TEST_F(Nav3DTest, KeysMoveBySpeedTimesTheTimeStep)
{
    gNav3D.position = {0, 20000, 0};
    ComputeSpeedByHeight();
    const int32_t climb = gNav3D.climbSpeed;
    struct Case {
        int64_t elapsed;
        int32_t step;  // elapsed modulo 4096
    } cases[] = {{100, 100}, {5000, 904}, {4096, 0}, {4095, 4095}};
    for (const Case& c : cases) {
        const int32_t y = gNav3D.position.y;
        const int32_t speed = gNav3D.climbSpeed;
        Hold(NAV3D_KEY_RAISE, c.elapsed);
        EXPECT_EQ(gNav3D.position.y - y, (speed * c.step) >> 3) << c.elapsed;
    }
    EXPECT_GT(climb, 0);
    // Forward goes along the heading: north (-z) at 0, east (+x) at 2048.
    gNav3D.position = {0, 20000, 0};
    gNav3D.heading = 0;
    gNav3D.pitch = 7000;
    ComputeSpeedByHeight();
    Hold(NAV3D_KEY_FORWARD, 1000);
    EXPECT_EQ(gNav3D.position.x, 0);
    EXPECT_LT(gNav3D.position.z, 0);
    gNav3D.position = {0, 20000, 0};
    gNav3D.heading = 2048;
    Hold(NAV3D_KEY_FORWARD, 1000);
    EXPECT_GT(gNav3D.position.x, 0);
    EXPECT_EQ(gNav3D.position.z, 0);
    // Turning left lowers the heading; the pose reaches the camera.
    EXPECT_EQ(Hold(NAV3D_KEY_TURN_LEFT, 100), 1);
    EXPECT_EQ(gNav3D.heading, 2048 - ((9 * 100) >> 3));
    int pitch = 0, heading = 0;
    Tre_GetCameraRotation(&pitch, &heading);
    EXPECT_EQ(heading, gNav3D.heading);
    EXPECT_EQ(gNav3D.placementUntouched, 0);
    // Nothing held, nothing to hand over.
    Advance(40);
    EXPECT_EQ(Nav3DUpdatePose(), 0);
}

TEST_F(Nav3DTest, TheClockCountsPast32Bits)
{
    v3d_test::Now() = (int64_t{1} << 33) - 50;
    InitNav3D();
    gNav3D.position = {0, 20000, 0};
    ComputeSpeedByHeight();
    const int32_t y = gNav3D.position.y, speed = gNav3D.climbSpeed;
    Hold(NAV3D_KEY_RAISE, 100);  // across 2^33
    EXPECT_EQ(gNav3D.position.y - y, (speed * 100) >> 3);
}

TEST_F(Nav3DTest, HeightLimits)
{
    struct Case {
        float minimum;
        int32_t minHeight;
        float maximum;
        float exaggeration;
        int32_t maxHeight;
    } cases[] = {
        {50.0f, 800, 6000.0f, 1.0f, 48000},
        {99.0f, 800, 16000.0f, 1.0f, 128000},
        {120.0f, 960, 6000.0f, 2.0f, 96000},
        {200.0f, 1600, 8000.0f, 2.0f, 128000},  // 128000 exactly is not below it
    };
    for (const Case& c : cases) {
        SetVerticalExageration(c.exaggeration);
        SetNav3DMinHeight(c.minimum);
        SetNav3DMaxHeight(c.maximum);
        EXPECT_EQ(gNav3D.minHeight, c.minHeight) << c.minimum;
        EXPECT_EQ(gNav3D.maxHeight, c.maxHeight) << c.maximum;
    }
    // Rising terrain lifts the camera one unit above the lowest height and
    // the lower key then pushes against it without effect.
    SetVerticalExageration(1.0f);
    SetNav3DMinHeight(100.0f);
    SetNav3DMaxHeight(6000.0f);
    gNav3D.position = {0, 5000, 0};
    gNav3D.pitch = 7000;
    SetNav3DTerrainHeight(4500);
    EXPECT_EQ(gNav3D.position.y, 800 + 4500 + 1);
    EXPECT_EQ(gTreCamera.y, 5301);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Hold(NAV3D_KEY_LOWER, 100), 0);
        EXPECT_EQ(gNav3D.position.y, 5301);
    }
    // Terrain above the highest height: the highest wins.
    SetNav3DTerrainHeight(60000);
    EXPECT_EQ(gNav3D.position.y, 47999);
}

TEST_F(Nav3DTest, PitchStopsAtItsLastValidValue)
{
    gNav3D.position = {0, 20000, 0};
    for (const auto& [key, limit] : {std::pair{NAV3D_KEY_TILT_UP, NAV3D_PITCH_HIGHEST},
                                     std::pair{NAV3D_KEY_TILT_DOWN, NAV3D_PITCH_LOWEST}}) {
        gNav3D.pitch = 7500;
        int32_t last = gNav3D.pitch;
        for (int i = 0; i < 40; ++i) {
            if (Hold(key, 100) == 1) {
                last = gNav3D.pitch;
            }
            EXPECT_EQ(gNav3D.pitch, last);
        }
        EXPECT_LE(std::abs(last - limit), (9 * 100) >> 3);
        EXPECT_GE(last, NAV3D_PITCH_LOWEST);
        EXPECT_LE(last, NAV3D_PITCH_HIGHEST);
    }
}

TEST_F(Nav3DTest, LinkingPlacesTheCameraBehindTheBoatWhateverItsDistance)
{
    SetNav3DMinHeight(50.0f);
    const TreVertex boat = {8000, 2000, -12000};
    const TreTransformRecord t = Boat(boat, 0);
    // (-2395, 145, 0) in the boat's frame, through its transform.
    const TreVertex offset = {-2395, 145, 0};
    TreVertex expected{};
    Tre_ApplyTransform(&t, &offset, &expected, 1);
    for (const TreVertex& from : {TreVertex{48000, 9000, -12000}, TreVertex{8080, 2080, -12000}}) {
        SetNav3DPosition(&from);
        SetNav3DBoatTransform(&t, 0, 0);
        SetNav3DMode(NAV3D_MODE_LINKED);
        EXPECT_EQ(gNav3D.mode, NAV3D_MODE_LINKED);
        EXPECT_EQ(gNav3D.position.x, expected.x);
        EXPECT_EQ(gNav3D.position.y, expected.y);
        EXPECT_EQ(gNav3D.position.z, expected.z);
        EXPECT_EQ(gTreCamera.x, expected.x);
        // The kept offset is the way back through the transposed rotation.
        EXPECT_NEAR(gNav3D.boatFrameOffset.x, -2395, 10);
        EXPECT_NEAR(gNav3D.boatFrameOffset.y, 145, 3);
        EXPECT_EQ(gNav3D.boatFrameOffset.z, 0);
        EXPECT_EQ(gNav3D.placementUntouched, 1);
        EXPECT_EQ(gNav3D.poseDirty, 1);
        // Looking east at the boat, a little down.
        EXPECT_EQ(gNav3D.heading, 2048);
        EXPECT_GT(gNav3D.pitch, 8100);
        EXPECT_LT(gNav3D.pitch, 8192);
        TreVertex d{};
        Tre_GetViewDirection(&d);
        EXPECT_GT(d.x, 500);
        EXPECT_LT(d.y, 0);
    }
    // A boat heading north puts the camera south of it.
    const TreTransformRecord north = Boat(boat, 2048);
    SetNav3DBoatTransform(&north, 2048, 0);
    SetNav3DMode(NAV3D_MODE_LINKED);
    EXPECT_NEAR(gNav3D.position.x, boat.x, 2);
    EXPECT_NEAR(gNav3D.position.z, boat.z + 2395, 10);
    EXPECT_EQ(gNav3D.heading, 0);
    // Linked below the lowest height over the terrain: lifted.
    SetNav3DTerrainHeight(2000);
    SetNav3DMode(NAV3D_MODE_LINKED);
    EXPECT_EQ(gNav3D.position.y, 800 + 2000 + 1);
}

TEST_F(Nav3DTest, TheLinkFollowsTheBoatAndEndsWithAHorizontalMove)
{
    SetNav3DMinHeight(50.0f);
    TreTransformRecord boat = Boat({0, 2000, 0}, 0);
    SetNav3DBoatTransform(&boat, 0, 0);
    SetNav3DMode(NAV3D_MODE_LINKED);
    Advance(40);
    EXPECT_EQ(Nav3DUpdatePose(), 1);  // the placement goes to the camera
    const int32_t heading = gNav3D.heading;
    // The boat turns left by 100 units: so does the camera.
    boat = Boat({400, 2000, 0}, 100);
    SetNav3DBoatTransform(&boat, 100, 0);
    EXPECT_EQ(gNav3D.boatMoved, 1);
    EXPECT_EQ(gNav3D.heading, heading - 100);
    TreVertex carried{};
    Tre_ApplyTransform(&boat, &gNav3D.boatFrameOffset, &carried, 1);
    EXPECT_EQ(gNav3D.position.x, carried.x);
    EXPECT_EQ(gNav3D.position.z, carried.z);
    // It climbs: the camera climbs with it.
    const int32_t y = gNav3D.position.y;
    boat = Boat({400, 2200, 0}, 100);
    SetNav3DBoatTransform(&boat, 100, 0);
    EXPECT_EQ(gNav3D.position.y, y + 200);
    // The same transform again moves nothing.
    SetNav3DBoatTransform(&boat, 100, 0);
    EXPECT_EQ(gNav3D.boatMoved, 0);
    Advance(40);
    EXPECT_EQ(Nav3DUpdatePose(), 0);
    // Climbing, zooming and turning keep the link; a horizontal move ends it.
    for (Nav3DKey key : {NAV3D_KEY_RAISE, NAV3D_KEY_ZOOM_OUT, NAV3D_KEY_TURN_RIGHT}) {
        Hold(key, 50);
        EXPECT_EQ(gNav3D.mode, NAV3D_MODE_LINKED) << key;
    }
    EXPECT_EQ(gNav3D.placementUntouched, 0);
    Hold(NAV3D_KEY_FORWARD, 50);
    EXPECT_EQ(gNav3D.mode, NAV3D_MODE_FREE);
    // Free now: the boat no longer carries the camera.
    const TreVertex before = gNav3D.position;
    boat = Boat({4000, 2200, 0}, 100);
    SetNav3DBoatTransform(&boat, 100, 0);
    EXPECT_EQ(gNav3D.position.x, before.x);
}

TEST_F(Nav3DTest, ARefusedPoseKeepsTheModeAndTheFlags)
{
    SetNav3DMinHeight(50.0f);
    const TreTransformRecord boat = Boat({0, 800, 0}, 0);
    SetNav3DBoatTransform(&boat, 0, 0);
    SetNav3DMode(NAV3D_MODE_LINKED);
    const Nav3DState before = gNav3D;
    gNav3D.pitch = NAV3D_PITCH_HIGHEST;
    const int32_t pitch = gNav3D.pitch;
    gNav3D.keys[NAV3D_KEY_FORWARD] = 1;
    gNav3D.keys[NAV3D_KEY_TILT_UP] = 1;
    gNav3D.keys[NAV3D_KEY_RAISE] = 1;
    Advance(100);
    EXPECT_EQ(Nav3DUpdatePose(), 0);
    EXPECT_EQ(gNav3D.pitch, pitch);
    EXPECT_EQ(gNav3D.heading, before.heading);
    EXPECT_EQ(gNav3D.position.x, before.position.x);
    EXPECT_EQ(gNav3D.position.y, before.position.y);
    EXPECT_EQ(gNav3D.placementUntouched, 1);
    EXPECT_EQ(gNav3D.mode, NAV3D_MODE_FREE);  // the move ended the link all the same
    EXPECT_EQ(gNav3D.poseDirty, 1);           // and the pose still waits for the camera
}

TEST_F(Nav3DTest, PlacementsTakeTheCameraOutOfTheLink)
{
    gNav3D.mode = NAV3D_MODE_LINKED;
    const TreVertex p = {100, 9000, -300};
    SetNav3DPosition(&p);
    EXPECT_EQ(gNav3D.mode, NAV3D_MODE_FREE);
    EXPECT_EQ(gNav3D.poseDirty, 1);
    EXPECT_EQ(gTreCamera.z, -300);
    gNav3D.mode = NAV3D_MODE_LINKED;
    SetNav3DOrientation(1000, 7800);
    EXPECT_EQ(gNav3D.mode, NAV3D_MODE_FREE);
    EXPECT_EQ(gTreCamera.heading, 1000);
    EXPECT_EQ(gTreCamera.pitch, 7800);
    gNav3D.mode = NAV3D_MODE_LINKED;
    const TreVertex target = {100, 0, -300 - 9000};
    Nav3DPointAt(&target);
    EXPECT_EQ(gNav3D.mode, NAV3D_MODE_FREE);
    EXPECT_EQ(gNav3D.heading, 0);
    EXPECT_EQ(gNav3D.pitch, 8192 - 1024);  // 45 degrees down
    // A mode other than 1 and 4 does nothing.
    SetNav3DMode(2);
    EXPECT_EQ(gNav3D.mode, NAV3D_MODE_FREE);
}

TEST_F(Nav3DTest, TheViewDirectionScalesAPairOfLengths)
{
    for (int32_t heading : {0, 1024, 2048, 5000, -700}) {
        gNav3D.heading = heading;
        int32_t pair[2] = {1000, -3000};
        Nav3DMultiplyProjectedViewDir(pair);
        EXPECT_EQ(pair[0], (1000 * Tre_Sin(heading)) >> 9) << heading;
        EXPECT_EQ(pair[1], (-Tre_Cos(heading) * -3000) >> 9) << heading;
    }
}

} // namespace
