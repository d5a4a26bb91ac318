// The camera: rotation matrix, world-to-camera transform, projection,
// pointing and the screen-to-world inverse.
#include "tre_fixture.h"

#include <cmath>

namespace {

using TreCamera = TreFrame;

constexpr double kTurn = 8192.0;

TEST_F(TreCamera, MatrixAndViewDirection)
{
    Tre_SetCameraRotation(0, 0);
    int m[9];
    Tre_GetCameraRotMatrix(m);
    const int identity[9] = {511, 0, 0, 0, 511, 0, 0, 0, 510};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(m[i], identity[i]) << i;
    }
    TreVertex view;
    Tre_GetViewDirection(&view);
    EXPECT_EQ(view.x, 0);
    EXPECT_EQ(view.y, 0);
    EXPECT_EQ(view.z, -510);
    // Angles are stored masked to 13 bits.
    Tre_SetCameraRotation(-1, 8192 + 2048);
    int pitch, heading;
    Tre_GetCameraRotation(&pitch, &heading);
    EXPECT_EQ(pitch, 8191);
    EXPECT_EQ(heading, 2048);
    Tre_GetViewDirection(&view);
    EXPECT_EQ(view.x, 510);  // looking east
    EXPECT_EQ(view.z, 0);

    // Rows against the double-precision rotation for arbitrary angles.
    Tre_SetCameraRotation(500, 1300);
    Tre_GetCameraRotMatrix(m);
    const double a = 500 * 2 * M_PI / kTurn, b = 1300 * 2 * M_PI / kTurn;
    const double want[9] = {std::cos(b), 0, std::sin(b), -std::sin(a) * std::sin(b), std::cos(a),
                            std::sin(a) * std::cos(b), -std::cos(a) * std::sin(b), -std::sin(a),
                            std::cos(a) * std::cos(b)};
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(m[i], want[i] * 512, 3.0) << i;
    }
}

TEST_F(TreCamera, PointAtGivesHeadingAndPitch)
{
    const TreVertex position = {1000, 500, -3000};
    Tre_SetCameraPosition(&position);
    struct {
        TreVertex target;
        int pitch;
        int heading;
    } cases[] = {
        {{1000, 500, -9000}, 0, 0},      // straight ahead along -z
        {{5000, 500, -3000}, 0, 2048},   // +x
        {{1000, 500, 1000}, 0, 4096},    // +z
        {{-3000, 500, -3000}, 0, 6144},  // -x (atan2 of -pi/2 wraps)
        {{1000, 4500, -7000}, 1024, 0},  // 45 degrees up
        {{1000, -3500, -7000}, 7168, 0}, // 45 degrees down
    };
    for (const auto& c : cases) {
        Tre_CameraPointAt(&c.target);
        int pitch, heading;
        Tre_GetCameraRotation(&pitch, &heading);
        EXPECT_EQ(pitch, c.pitch) << c.target.x << " " << c.target.y << " " << c.target.z;
        EXPECT_EQ(heading, c.heading) << c.target.x << " " << c.target.y << " " << c.target.z;
        // The target then projects to the centre.
        int screen[2];
        Tre_GetScreenCoord(&c.target, screen);
        EXPECT_NEAR(screen[0], 120, 1);
        EXPECT_NEAR(screen[1], 160, 1);
    }
    // Truncation toward zero: a small angle left of -z.
    const TreVertex left = {1000 - 100, 500, -3000 - 10000};
    Tre_CameraPointAt(&left);
    EXPECT_EQ(gTreCamera.heading, static_cast<int>(std::atan2(-100.0, 10000.0) / (2 * M_PI) * kTurn) & 8191);
}

// The projection of a camera-space point by a pinhole model in doubles.
void Pinhole(double x, double y, double z, double* sx, double* sy)
{
    *sx = 120 + x * gTreCamera.dist / -z;
    *sy = 160 - y * gTreCamera.dist / -z;
}

TEST_F(TreCamera, ProjectionMatchesAPinholeWithinAPixel)
{
    LookDownMinusZ();
    const TreVertex points[] = {
        {0, 0, -100},        {100, 50, -400},       {-300, 250, -1000},  {5000, -4000, -70000},
        {1, 1, -8},          {-2000, -3000, -9000}, {123456, 0, -1000000}, {40, -60, -65535},
        {70000, 70000, -65536}, {-9, 4, -300000000},
    };
    for (const TreVertex& p : points) {
        gVertexBuffer[0] = p;
        gVertexCount = 1;
        Tre_ProjectOnScreen();
        double sx, sy;
        Pinhole(p.x, p.y, p.z, &sx, &sy);
        EXPECT_NEAR(gVertexBuffer[0].x, sx, 1.0) << p.x << " " << p.y << " " << p.z;
        EXPECT_NEAR(gVertexBuffer[0].y, sy, 1.0) << p.x << " " << p.y << " " << p.z;
        EXPECT_EQ(gVertexBuffer[0].z, p.z);
    }
    // The near plane itself is projected, a unit behind it is not.
    gVertexBuffer[0] = {8, 8, -8};
    gVertexBuffer[1] = {8, 8, -7};
    gVertexCount = 2;
    Tre_ProjectOnScreen();
    EXPECT_EQ(gVertexBuffer[0].x, 120 + 277);
    EXPECT_EQ(gVertexBuffer[0].y, 160 - 277);
    EXPECT_EQ(gVertexBuffer[1].x, 8);
    EXPECT_EQ(gVertexBuffer[1].y, 8);
}

TEST_F(TreCamera, WorldToCameraAndScreenCoordinates)
{
    const TreVertex position = {100, 200, 300};
    Tre_SetCameraPosition(&position);
    Tre_SetCameraRotation(0, 2048);  // looking east
    const TreVertex world = {100 + 1000, 200 + 100, 300 + 50};
    TreVertex camera;
    Tre_WorldToCamera(&world, &camera);
    // East is ahead (-z), south (+z) to the right (+x).
    EXPECT_EQ(camera.x, (50 * 511) >> 9);
    EXPECT_EQ(camera.y, (100 * 511) >> 9);
    EXPECT_EQ(camera.z, (-1000 * ((511 * 511) >> 9)) >> 9);

    int out[2];
    EXPECT_EQ(Tre_GetScreenCoord(&world, out), 1);
    EXPECT_EQ(gVertexCount, 1);
    double sx, sy;
    Pinhole(camera.x, camera.y, camera.z, &sx, &sy);
    EXPECT_NEAR(out[0], sx, 1.0);
    EXPECT_NEAR(out[1], sy, 1.0);
    // Whole units are eighths.
    const int whole[3] = {(100 + 1000) / 8 + 0, 0, 0};
    int outi[2];
    Tre_GetScreenCoordi(whole, outi);
    const TreVertex scaled = {whole[0] * 8, 0, 0};
    Tre_GetScreenCoord(&scaled, out);
    EXPECT_EQ(outi[0], out[0]);
    EXPECT_EQ(outi[1], out[1]);
    // Behind the camera the camera x and y come back: no visibility flag.
    const TreVertex behind = {100 - 1000, 200 + 7, 300 + 9};
    Tre_GetScreenCoord(&behind, out);
    EXPECT_EQ(out[0], (9 * 511) >> 9);
    EXPECT_EQ(out[1], (7 * 511) >> 9);

    // The array form stops at the vertex capacity.
    std::vector<TreVertex> many(6000, world);
    Tre_WorldToCameraArray(many.data(), 6000);
    EXPECT_EQ(gVertexCount, 5000);
    Tre_WorldToCameraArray(many.data(), -3);
    EXPECT_EQ(gVertexCount, 0);
}

TEST_F(TreCamera, ScreenToWorldLimitsAndInverse)
{
    TreVertex out = {1, 1, 1};
    EXPECT_EQ(Tre_ScreenToWorld(10, 20, 0, 1, &out), 1);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 0);
    EXPECT_EQ(out.z, 0);
    struct {
        int x, y, depth, space;
    } refused[] = {{-1, 0, 10, 1}, {240, 0, 10, 1}, {0, -1, 10, 1}, {0, 320, 10, 1},
                   {0, 0, -1, 1},  {0, 0, 0x400000, 1}, {0, 0, 10, 0}, {0, 0, 10, 3}};
    for (const auto& r : refused) {
        EXPECT_EQ(Tre_ScreenToWorld(r.x, r.y, r.depth, r.space, &out), 0) << r.x << " " << r.y << " " << r.depth;
    }
    EXPECT_EQ(Tre_ScreenToWorld(239, 319, 0x3FFFFF, 1, &out), 1);
    EXPECT_EQ(out.z, -0x3FFFFF);
    EXPECT_EQ(out.x, static_cast<int>(static_cast<int64_t>(0x3FFFFF) * 119 / 277));
    EXPECT_EQ(out.y, static_cast<int>(static_cast<int64_t>(-159) * 0x3FFFFF / 277));

    // World space: back through the camera lands on the same pixel.
    const TreVertex position = {-5000, 800, 12000};
    Tre_SetCameraPosition(&position);
    Tre_SetCameraRotation(7900, 700);
    ASSERT_EQ(Tre_ScreenToWorld(60, 250, 20000, 2, &out), 1);
    int screen[2];
    Tre_GetScreenCoord(&out, screen);
    EXPECT_NEAR(screen[0], 60, 1);
    EXPECT_NEAR(screen[1], 250, 1);
    EXPECT_NEAR(-gVertexBuffer[0].z, 20000, 200);
}

}  // namespace
