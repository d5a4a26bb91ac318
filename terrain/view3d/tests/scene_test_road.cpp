// The road build's furniture of a frame: the dart's colours, the far arrow
// picture from 24000 units and no label, the larger rose from an eye that
// follows the frame with its tilt capped, and a picture of them.
#include "terrain/view3d/compass3d.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/tests/v3d_fixture.h"
#include "terrain/view3d/v3d_math.h"

#include <algorithm>

namespace {

constexpr TreVertex kBoat = {0, 80, 0};

// Each test starts with the boat already placed at kBoat with a fix; a test that needs another
// camera, view or fix sets it itself.
class RoadScene : public View3DTest {
protected:
    void SetUp() override
    {
        View3DTest::SetUp();
        ViewSettings();
        Tre_SetFOV(I3D_FRAME_FOV);
        InitNav3D();
        BarcaInit();
        Compass3DInit();
        // The rose gets the focal distance of the same frame height and field of view as the
        // renderer was given above, so both work with one projection.
        Compass3DSetView(I3D_FRAME_WIDTH, I3D_FRAME_HEIGHT, I3D_FocalDistance(I3D_FRAME_HEIGHT, I3D_FRAME_FOV));
        BarcaChange change{};
        BarcaUpdatePos(kBoat.x, kBoat.y, kBoat.z, 45.0f, 1, &change);
        // The boat's course of 45 degrees clockwise from north becomes an angle from east, in 8192
        // steps a turn: (90 - 45) * 1024 / 360 * 8 = 1024. It follows BarcaUpdatePos because it
        // takes the transform from gBarca.
        SetNav3DBoatTransform(&gBarca.transform, v3d_NearestF((90.0f - 45.0f) * 1024.0f / 360.0f * 8.0f), 1);
    }
    // Counts any non-zero pixel, so it means something only when the colour buffer was cleared
    // just before the drawing under test.
    bool AnyDrawn() const
    {
        return std::any_of(pixels.begin(), pixels.end(), [](uint16_t p) { return p != 0; });
    }
};

TEST_F(RoadScene, TheDartsColoursAndLight)
{
    Tre_SetAmbientLight(0.7f);
    // Read back instead of reusing 0.7f, so the exact comparison below does not depend on how the
    // renderer stores the value.
    const float light = Tre_GetAmbientLight();
    for (const auto& [fix, colour] : {std::pair{1, Tre_RgbToColor(255, 255, 0)}, std::pair{0, Tre_RgbToColor(255, 0, 0)}}) {
        BarcaDraw(fix);
        EXPECT_EQ(Tre_GetColor(), colour) << fix;
        EXPECT_EQ(Tre_GetAmbientLight(), light) << "the light put back";
    }
}

TEST_F(RoadScene, TheFarPictureFrom24000UnitsAndNeverTheLabel)
{
    // The distance is |dx| + |dy| + |dz|: 4000 + 20000 reaches 24000 and 4000 + 19999 falls one
    // short. In the third case 1 + 4000 + 19999 reaches it again, where a signed sum would give
    // 15998.
    struct Case {
        TreVertex offset;
        bool picture;
    } cases[] = {
        {{0, 4000, 20000}, true}, {{0, 4000, 19999}, false}, {{-1, -4000, 19999}, true}, {{0, 400, 2400}, false},
    };
    for (const Case& c : cases) {
        gNav3D.position = {kBoat.x + c.offset.x, kBoat.y + c.offset.y, kBoat.z + c.offset.z};
        Tre_SetCameraPosition(&gNav3D.position);
        Tre_CameraPointAt(&kBoat);
        Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
        GpsIconPostClearZBufferDraw();
        EXPECT_EQ(AnyDrawn(), c.picture) << c.offset.z;
        for (const int32_t fix : {0, 1}) {
            // Cleared again, or the far picture just drawn would count as a label.
            Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
            GpsHeightInfo(fix);
            EXPECT_FALSE(AnyDrawn()) << "no label: " << c.offset.z;
        }
    }
}

// The rose drawn directly from an eye, its needle and ring turned by the
// camera at that rotation: the picture Compass3DDraw must give.
std::vector<uint16_t> RoseFrom(std::vector<uint16_t>& pixels, const TreVertex& eye, int pitch, int heading)
{
    const TreVertex camera = {1234, 5678, -910};
    Tre_SetCameraPosition(&camera);
    Tre_SetCameraRotation(pitch, heading);
    Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
    Compass3DDrawRose(eye, gCompass3DVert, gCompCicleVert);
    return pixels;
}

TEST_F(RoadScene, TheRoseFollowsTheFrameAndCapsItsTilt)
{
    EXPECT_EQ(gCompCicleVert[0].x, 72);
    // The ring has 24 steps: point 6 is a quarter turn on, and point 24 repeats point 0 to close
    // it.
    EXPECT_EQ(gCompCicleVert[6].z, 72);
    EXPECT_EQ(gCompCicleVert[24].x, 72);
    EXPECT_EQ(gCompass3DVert[3].z, -70);
    // The eye is 8 * (width / 2 - 14, height / 2 - 14, focal distance): 8 * (120 - 14) = 848, 8 *
    // (160 - 14) = 1168 and 8 * 314 = 2512. A height of 278 gives 8 * (139 - 14) = 1000. The
    // bottom area of 100 passed below does not enter into it. A pitch of 7655 is still used as it
    // is; 8000 is drawn as 7655.
    struct Case {
        int pitch, usedPitch;
        int32_t height;
        TreVertex eye;
    } cases[] = {
        {7000, 7000, 320, {848, 1168, 2512}},
        {7655, 7655, 320, {848, 1168, 2512}},
        {8000, 7655, 320, {848, 1168, 2512}},
        {8000, 7655, 278, {848, 1000, 2512}},
    };
    const TreVertex camera = {1234, 5678, -910};
    for (const Case& c : cases) {
        Compass3DSetView(240, c.height, 314);
        const std::vector<uint16_t> expected = RoseFrom(pixels, c.eye, c.usedPitch, 1000);
        // RoseFrom left the camera at the capped pitch, so the case's own pitch is set before the
        // call under test.
        Tre_SetCameraPosition(&camera);
        Tre_SetCameraRotation(c.pitch, 1000);
        Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
        Compass3DDraw(100);
        EXPECT_EQ(pixels, expected) << c.pitch << " " << c.height;
        // Two empty frames would also compare equal.
        EXPECT_GT(Count(0xF800), 0);
        int pitch = 0, heading = 0;
        Tre_GetCameraRotation(&pitch, &heading);
        EXPECT_EQ(pitch, c.pitch) << "the camera put back";
        EXPECT_EQ(heading, 1000);
    }
}

TEST_F(RoadScene, PictureOfTheBoatAndTheRose)
{
    SetNav3DMode(NAV3D_MODE_LINKED);
    for (const int32_t fix : {1, 0}) {
        Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
        DrawGround(0);
        BarcaDraw(fix);
        // Clearing depth alone keeps the picture so far and lets what follows cover it, however
        // near the ground and dart are.
        Tre_ClearBuffer(TRE_CLEAR_DEPTH);
        GpsIconPostClearZBufferDraw();
        GpsHeightInfo(fix);
        Tre_ClearBuffer(TRE_CLEAR_DEPTH);
        Compass3DDraw(0);
        Compare(fix ? "road_boat_fix" : "road_boat_nofix");
    }
}

} // namespace
