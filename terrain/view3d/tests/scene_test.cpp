// The fixed furniture of a frame: the boat's far picture and "NOFIX" by the
// distance from the camera, the compass rose above the bottom area, and
// pictures of the dart, the far arrow, the rose and a route drawn in the
// frame order of the 3D view.
#include "terrain/view3d/compass3d.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/tests/v3d_fixture.h"
#include "terrain/view3d/v3d_math.h"

#include <algorithm>

namespace {

constexpr TreVertex kBoat = {0, 80, 0};

class SceneTest : public View3DTest {
protected:
    void SetUp() override
    {
        View3DTest::SetUp();
        ASSERT_FALSE(ktx_IsFatal(Create3DFontWindow()));
        ViewSettings();
        InitNav3D();
        BarcaInit();
        Compass3DInit();
        ASSERT_EQ(R3DInit(), 0);
    }

    static bool AnyDrawn(const std::vector<uint16_t>& frame)
    {
        return std::any_of(frame.begin(), frame.end(), [](uint16_t p) { return p != 0; });
    }

    struct Box {
        int left = kWidth, right = -1, top = kHeight, bottom = -1;
    };
    // Where the frame holds red.
    static Box BoxOf(const std::vector<uint16_t>& frame)
    {
        Box box;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (frame[static_cast<size_t>(y * kWidth + x)] == 0xF800) {
                    box = {std::min(box.left, x), std::max(box.right, x), std::min(box.top, y), std::max(box.bottom, y)};
                }
            }
        }
        return box;
    }

    // The boat at kBoat heading north-east, with or without a fix.
    static void PlaceBoat(int32_t fix)
    {
        BarcaChange change{};
        BarcaUpdatePos(kBoat.x, kBoat.y, kBoat.z, 45.0f, 1, &change);
        SetNav3DBoatTransform(&gBarca.transform, v3d_NearestF((90.0f - 45.0f) * 1024.0f / 360.0f * 8.0f), fix);
    }

    // One frame in the 3D view's order, over a flat ground at 0.
    void Frame(int32_t fix, int32_t bottomArea)
    {
        Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
        DrawGround(0);
        BarcaDraw(fix);
        R3DDrawRoute(1);
        Tre_ClearBuffer(TRE_CLEAR_DEPTH);
        GpsIconPostClearZBufferDraw();
        GpsHeightInfo(fix);
        Tre_ClearBuffer(TRE_CLEAR_DEPTH);
        Compass3DDraw(bottomArea);
    }
};

TEST_F(SceneTest, TheFarPictureFromTwentyThousandUnitsAndNoFixNearer)
{
    PlaceBoat(1);
    // Offsets of the camera from the boat: |dx| + |dy| + |dz|.
    struct Case {
        TreVertex offset;
        int32_t fix;
        bool picture, label;
    } cases[] = {
        {{0, 4000, 16000}, 0, true, false},  {{0, 4000, 16000}, 1, true, false},
        {{0, 4000, 15999}, 0, false, true},  {{0, 4000, 15999}, 1, false, false},
        {{-1, -4000, 15999}, 0, true, false}, {{-1, 3999, 16000}, 0, true, false},
        {{1, 3998, -16000}, 0, false, true}, {{0, 400, 2400}, 0, false, true},
    };
    for (const Case& c : cases) {
        gNav3D.position = {kBoat.x + c.offset.x, kBoat.y + c.offset.y, kBoat.z + c.offset.z};
        Tre_SetCameraPosition(&gNav3D.position);
        Tre_CameraPointAt(&kBoat);
        Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
        GpsIconPostClearZBufferDraw();
        EXPECT_EQ(AnyDrawn(pixels), c.picture) << c.offset.x << "," << c.offset.y << "," << c.offset.z;
        Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
        GpsHeightInfo(c.fix);
        EXPECT_EQ(AnyDrawn(pixels), c.label) << c.offset.x << "," << c.offset.y << "," << c.offset.z;
        EXPECT_EQ(Count(0xF800) > 0, c.label) << "the label is red";
    }
}

TEST_F(SceneTest, TheRoseStandsAboveTheBottomArea)
{
    EXPECT_EQ(gCompCicleVert[0].x, 48);
    EXPECT_EQ(gCompCicleVert[6].z, 48);
    EXPECT_EQ(gCompCicleVert[12].x, -48);
    EXPECT_EQ(gCompCicleVert[24].x, 48);
    EXPECT_EQ(gCompCicleVert[24].z, 0);
    // Seen from a level camera looking north, the rose is drawn unturned
    // from the eye (556, y, 1600): the same picture as the needle and ring
    // drawn from there directly.
    struct Case {
        int32_t bottom, eyeY;
    } cases[] = {{0, 742}, {100, 512}, {7, 725}, {742, -964}, {743, 742}, {1000, 742}};
    const TreVertex camera = {1234, 5678, -910};
    for (const Case& c : cases) {
        Tre_SetCameraPosition(&camera);
        Tre_SetCameraRotation(0, 0);
        Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
        Compass3DDraw(c.bottom);
        const std::vector<uint16_t> drawn = pixels;
        TreVertex position{};
        int pitch = -1, heading = -1;
        Tre_GetCameraPosition(&position);
        Tre_GetCameraRotation(&pitch, &heading);
        EXPECT_EQ(position.x, camera.x);
        EXPECT_EQ(position.y, camera.y);
        EXPECT_EQ(position.z, camera.z);
        EXPECT_EQ(pitch, 0);
        EXPECT_EQ(heading, 0);

        const TreVertex eye = {556, c.eyeY, 1600};
        Tre_SetCameraPosition(&eye);
        Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
        Tre_SetColor(0xF800);
        Tre_DrawTriangles(gCompass3DVert, COMPASS3D_NEEDLE, nullptr, nullptr, gCompass3DIdx, 6);
        for (int i = 0; i + 1 < COMPASS3D_RING; ++i) {
            const TreVertex ends[2] = {gCompCicleVert[i], gCompCicleVert[i + 1]};
            Tre_Draw3DLine_Solid(ends);
        }
        // The camera's matrix is the identity within a unit of 512: a pixel.
        const Box a = BoxOf(drawn), b = BoxOf(pixels);
        EXPECT_NEAR(a.left, b.left, 1) << c.bottom;
        EXPECT_NEAR(a.right, b.right, 1) << c.bottom;
        EXPECT_NEAR(a.top, b.top, 1) << c.bottom;
        EXPECT_NEAR(a.bottom, b.bottom, 1) << c.bottom;
        if (c.eyeY > 0) {
            EXPECT_TRUE(AnyDrawn(drawn)) << c.bottom;
        }
    }
}

TEST_F(SceneTest, PicturesOfTheBoatAndTheRose)
{
    // Linked: 300 m behind the boat, looking at it.
    PlaceBoat(1);
    SetNav3DMode(NAV3D_MODE_LINKED);
    Frame(1, 0);
    Compare("boat_fix");
    Frame(0, 0);
    Compare("boat_nofix");
    // Far: the arrow picture over the dart, no label.
    const TreVertex far = {6000, 8000, 14000};
    SetNav3DPosition(&far);
    Nav3DPointAt(&kBoat);
    Frame(0, 100);
    Compare("boat_far");
    // The rose alone, the camera turned and tilted, above bottom areas 0 and 100.
    Tre_SetCameraRotation(7000, 1000);
    Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
    Compass3DDraw(0);
    Compare("compass_0");
    Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
    Compass3DDraw(100);
    Compare("compass_100");
}

TEST_F(SceneTest, PictureOfARouteWithItsTarget)
{
    // Terrain in memory 1.5 km around the origin; one leg leaves it east.
    R3DSetBounds(1500, -1500, -1500, 1500);
    const TreVertex route[] = {{-10000, 0, 8000}, {-4000, 0, 2000}, {2000, 0, 6000},  {6000, 0, -2000},
                               {16000, 0, -6000}, {8000, 0, -10000}, {-2000, 0, -8000}};
    R3DSetRoute(route, 7);
    R3DChangeRouteHeight(80);
    R3DSetStatus(ROUTE3D_NAVIGATING);
    R3DSetTarget(3);
    const TreVertex eye = {0, 9000, 22000};
    SetNav3DPosition(&eye);
    Nav3DPointAt(&kBoat);
    Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
    DrawGround(0);
    R3DDrawRoute(1);
    Compare("route");
}

} // namespace
