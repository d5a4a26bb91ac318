// The 3D route: outcodes and clipping, bounds, height, the target's icon and
// the drawing.
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/tests/v3d_fixture.h"
#include "terrain/view3d/v3d_icons.h"

#include <unistd.h>

#include <cstring>

namespace {

// Sets routes in eighths of a metre against a fixed square of bounds, then reads back what the
// route module left in gRoute3D: outcodes, clipped legs, heights, target and icon pixels. SetUp
// initialises the module before it sets the bounds, because routes are clipped against bounds
// already in place. The drawing test goes one step further, rendering into the fixture's pixel
// buffer and comparing whole frames under different status and highlight values.
class Route3DTest : public View3DTest {
protected:
    void SetUp() override
    {
        View3DTest::SetUp();
        ASSERT_EQ(R3DInit(), 0);
        // x from 0 to 8000, z from -8000 to 0 (1000 m square north-east of the origin).
        R3DSetBounds(1000, -1000, 0, 0);
    }

    // Gives every point the height 80, which is 10 m at 8 units per metre; the clipping tests
    // compare x and z only.
    static TreVertex P(int32_t x, int32_t z) { return {x, 80, z}; }

    // The camera 2000 m above the square's middle, looking straight down.
    static void LookDown()
    {
        const TreVertex eye = {4000, 16000, -4000};
        Tre_SetCameraPosition(&eye);
        // A full turn is 8192 units, so 8192 - 2048 = 6144 stands for minus a quarter turn, which
        // is straight down.
        Tre_SetCameraRotation(8192 - 2048, 0);
    }

    std::vector<uint16_t> Draw(int32_t status, int32_t highlight)
    {
        // Colour and depth are both cleared so that nothing of an earlier frame remains; the test
        // below compares frames for equality.
        Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
        LookDown();
        R3DSetStatus(status);
        R3DDrawRoute(highlight);
        // The frame is returned by value, so a later Draw does not change one kept for comparison.
        return pixels;
    }
};

TEST_F(Route3DTest, StartsWithNoRouteAndTheFirstTarget)
{
    EXPECT_EQ(gRoute3D.initialised, 1);
    EXPECT_EQ(gRoute3D.status, 2);
    EXPECT_EQ(gRoute3D.count, 0);
    // An icon takes 16 x 32 = 512 table entries, so icon 17 starts at 17 * 512; the logarithms 4
    // and 5 below are the same two sizes.
    EXPECT_EQ(gRoute3D.waypoints[17].pixels, WayP16_Table + 17 * 512);
    EXPECT_EQ(gRoute3D.waypoints[17].log2Width, 4);
    EXPECT_EQ(gRoute3D.waypoints[17].log2Height, 5);
    TreTexture t{};
    uint16_t buffer[4] = {};
    // A side of 4096 is the longest accepted (2 to the power 12), 4097 is refused, and so is a
    // null buffer whatever the size.
    EXPECT_EQ(R3DInitTreTexture(&t, 4097, 16, buffer), 0);
    EXPECT_EQ(R3DInitTreTexture(&t, 16, 16, nullptr), 0);
    EXPECT_EQ(R3DInitTreTexture(&t, 4096, 1, buffer), 1);
    EXPECT_EQ(t.log2Width, 12);
}

TEST_F(Route3DTest, LegsAreClippedToTheTerrainInMemory)
{
    struct Case {
        const char* what;
        TreVertex from, to;
        int32_t visible;
        TreVertex start, end;
    } cases[] = {
        {"both ends west", P(-800, -4000), P(-80, -2000), 0, {}, {}},
        {"crossing the west bound", P(-800, -4000), P(4000, -4000), 1, P(0, -4000), P(4000, -4000)},
        {"crossing back", P(4000, -2000), P(-4000, -6000), 1, P(4000, -2000), P(0, -4000)},
        {"an end on x max is inside", P(4000, -4000), P(8000, -4000), 1, P(4000, -4000), P(8000, -4000)},
        {"across both x bounds", P(-8000, -4000), P(16000, -4000), 1, P(0, -4000), P(8000, -4000)},
        {"south to north", P(4000, 800), P(4000, -8800), 1, P(4000, 0), P(4000, -8000)},
        {"both north", P(1000, -9000), P(7000, -8008), 0, {}, {}},
        {"past a corner", P(-4000, -4000), P(4000, -16000), 0, {}, {}},
    };
    // Two cases worked out: "crossing back" reaches x = 0 halfway, at z = (-2000 - 6000) / 2 =
    // -4000. "past a corner" also reaches x = 0 halfway, but at z = -10000, already beyond the
    // bound of -8000, so no part of the leg is visible although its ends lie on different sides.
    for (const Case& c : cases) {
        const TreVertex route[2] = {c.from, c.to};
        R3DSetRoute(route, 2);
        EXPECT_EQ(gRoute3D.legVisible[0], c.visible) << c.what;
        // Ends are compared for visible legs only; the hidden cases give no expected ends.
        if (c.visible) {
            const TreVertex* ends = gRoute3D.legs[0].ends;
            EXPECT_EQ(ends[0].x, c.start.x) << c.what;
            EXPECT_EQ(ends[0].z, c.start.z) << c.what;
            EXPECT_EQ(ends[1].x, c.end.x) << c.what;
            EXPECT_EQ(ends[1].z, c.end.z) << c.what;
        }
    }
    // Outcodes: 2 north of zMax... of the square, 4 east, 8 west, 1 south-of-zMin.
    const TreVertex corners[4] = {P(-8, 8), P(8008, -8008), P(4000, -4000), P(8000, 0)};
    // The first two corners lie outside in both directions and must carry two bits at once. The
    // last one lies exactly on both bounds and has outcode 0, so the bounds themselves count as
    // inside.
    R3DSetRoute(corners, 4);
    EXPECT_EQ(gRoute3D.outcodes[0], ROUTE3D_Z_ABOVE | ROUTE3D_X_BELOW);
    EXPECT_EQ(gRoute3D.outcodes[1], ROUTE3D_Z_BELOW | ROUTE3D_X_ABOVE);
    EXPECT_EQ(gRoute3D.outcodes[2], 0);
    EXPECT_EQ(gRoute3D.outcodes[3], 0);
}

// A midpoint rounded down between -1 and 0 is -1 again, so a search that waits to hit 0 would
// repeat for ever. The alarm ends the process after 10 seconds if that happens, instead of letting
// the test hang.
TEST_F(Route3DTest, AnInnerEndOnABoundEndsTheBisection)
{
    // The moving end lies below the bound and the other end exactly on it:
    // the rounded-down midpoints never reach the higher end, which is taken.
    alarm(10);
    const TreVertex west[2] = {P(-800, -4000), P(0, -4000)};
    R3DSetRoute(west, 2);
    EXPECT_EQ(gRoute3D.legVisible[0], 1);
    EXPECT_EQ(gRoute3D.legs[0].ends[0].x, 0);
    const TreVertex south[2] = {P(4000, -8800), P(4000, -8000)};
    R3DSetRoute(south, 2);
    EXPECT_EQ(gRoute3D.legVisible[0], 1);
    EXPECT_EQ(gRoute3D.legs[0].ends[0].z, -8000);
    // The result must be the inner end with its own z of 16, not the last midpoint before it.
    TreVertex crossing = R3DClipX(P(-808, -16), P(0, 16), 0);
    EXPECT_EQ(crossing.x, 0);
    EXPECT_EQ(crossing.z, 16);
    crossing = R3DClipZ(P(8, 100), P(16, -100), 0);
    EXPECT_EQ(crossing.z, 0);
    // Cancels the pending alarm, which would otherwise end the process during a later test.
    alarm(0);
}

TEST_F(Route3DTest, BoundsAreTakenOnlyWhenTheyChange)
{
    const TreVertex route[3] = {P(1000, -1000), P(3000, -3000), P(5000, -5000)};
    R3DSetRoute(route, 3);
    ASSERT_EQ(gRoute3D.outcodes[1], 0);
    // A point moved behind its back keeps its outcode while the bounds stay.
    gRoute3D.points[1].x = 9000;
    // With equal bounds nothing is computed again, so neither the outcode nor the leg notices the
    // x of 9000.
    R3DSetBounds(1000, -1000, 0, 0);
    EXPECT_EQ(gRoute3D.outcodes[1], 0);
    EXPECT_EQ(gRoute3D.legs[0].ends[1].x, 3000);
    // Bounds are given in metres and kept times 8, so 2000 becomes 16000. The moved point at 9000
    // is inside that but outside 8000, so only the return to 1000 below gives it an outcode.
    R3DSetBounds(2000, -1000, 0, 0);
    EXPECT_EQ(gRoute3D.xMax, 16000);
    EXPECT_EQ(gRoute3D.zMin, -8000);
    EXPECT_EQ(gRoute3D.outcodes[1], 0);
    R3DSetBounds(1000, -1000, 0, 0);
    EXPECT_EQ(gRoute3D.outcodes[1], ROUTE3D_X_ABOVE);
}

TEST_F(Route3DTest, OneHeightForPointsAndLegs)
{
    // The first point lies west of the square, so leg 0 has a clipped end; the new height must
    // reach that end as well as the points.
    const TreVertex route[3] = {P(-800, -1000), P(3000, -3000), P(5000, -5000)};
    R3DSetRoute(route, 3);
    R3DChangeRouteHeight(1234);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gRoute3D.points[i].y, 1234);
    }
    EXPECT_EQ(gRoute3D.legs[0].ends[0].y, 1234);
    EXPECT_EQ(gRoute3D.legs[1].ends[1].y, 1234);
    // A route longer than 100 points keeps 100.
    std::vector<TreVertex> many(150, P(100, -100));
    R3DSetRoute(many.data(), 150);
    EXPECT_EQ(gRoute3D.count, 100);
}

TEST_F(Route3DTest, TargetsOneToNinetyNineGetTheirIcon)
{
    R3DSetTarget(17);
    EXPECT_EQ(gRoute3D.target, 17);
    const uint16_t* icon = WayP16_Table + 17 * 512;
    for (int k = 0; k < 512; ++k) {
        const int x = k % 16, y = k / 16;
        uint16_t expected = 0;
        // The frame is 16 wide and 17 high: rows 0 and 16 in full, columns 0 and 15 in the rows
        // between.
        if ((y == 0 || y == 16) || ((x == 0 || x == 15) && y < 16)) {
            expected = 31;
        } else if (WayP16_Inv_Mask[k] == 0xFFFF) {
            // Inside the mask the icon is inverted: its white entries take the frame's value 31
            // and the others become white.
            expected = icon[k] == 0xFFFF ? 31 : 0xFFFF;
        } else {
            // 272 is 17 * 16, so rows 0 to 16 are blanked outside the mask, while the rows below
            // the frame keep the icon as it is.
            expected = k < 272 ? 0 : icon[k];
        }
        ASSERT_EQ(gRoute3D.targetPixels[k], expected) << k;
    }
    // 0 and 100 are refused with the message; the target is stored all the same.
    uint16_t kept[512];
    // The picture of target 17 is kept to show that a refused target leaves it alone and that a
    // valid one replaces it.
    std::memcpy(kept, gRoute3D.targetPixels, sizeof kept);
    for (int32_t bad : {0, 100}) {
        testing::internal::CaptureStderr();
        R3DSetTarget(bad);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "*** Error R3DSetTarget: invalid input target index: " + std::to_string(bad) + "\n");
        EXPECT_EQ(gRoute3D.target, bad);
        EXPECT_EQ(std::memcmp(kept, gRoute3D.targetPixels, sizeof kept), 0);
    }
    // Stepping on from 98 reaches 99, the last index that still gets an icon.
    R3DSetTarget(98);
    R3DGoToNext();
    EXPECT_EQ(gRoute3D.target, 99);
    EXPECT_NE(std::memcmp(kept, gRoute3D.targetPixels, sizeof kept), 0);
}

TEST_F(Route3DTest, OnlyANavigatingRouteMarksItsTarget)
{
    const TreVertex route[4] = {P(1000, -1000), P(3000, -6000), P(6000, -3000), P(7000, -7000)};
    R3DSetRoute(route, 4);
    R3DSetTarget(2);
    // Marking needs both the navigating status and the highlight argument; with either one missing
    // the frame must equal this one pixel for pixel.
    const std::vector<uint16_t> plain = Draw(0, 1);
    EXPECT_GT(std::count(plain.begin(), plain.end(), 31), 100);
    EXPECT_EQ(Draw(2, 1), plain);
    EXPECT_EQ(Draw(ROUTE3D_NAVIGATING, 0), plain);
    const std::vector<uint16_t> marked = Draw(ROUTE3D_NAVIGATING, 1);
    EXPECT_NE(marked, plain);
    // The marked leg is two pixels wide and the target's box white.
    EXPECT_GT(std::count(marked.begin(), marked.end(), 0xFFFF), std::count(plain.begin(), plain.end(), 0xFFFF));
    // Nothing before the route is there.
    R3DSetRoute(route, 0);
    Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
    R3DDrawRoute(1);
    // An empty route draws nothing, so every pixel keeps the cleared value 0.
    EXPECT_EQ(Count(0), kWidth * kHeight);
}

} // namespace
