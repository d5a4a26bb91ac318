// The road build's texture mode and safety, applied from what the road
// program handed over: the map installed, the texture type, and the
// geometry buffers emptied when the type changes.
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/i3d_hmap.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/resmgr.h"
#include "terrain/view3d/tests/road_doubles_road.h"

#include <gtest/gtest.h>

namespace {

TEST(RoadTextureMode, TheHandedOverModeChoosesTheMapAndTheTextureType)
{
    static uint16_t frame[I3D_FRAME_WIDTH * I3D_FRAME_HEIGHT];
    I3D_ControlInit(frame);
    ASSERT_EQ(Refiner_Init(), 0);
    TileResMgr_SetTextureType(1);
    gI3DLastTextureMode = I3D_HMAP_NONE;
    struct Step {
        int32_t mode;                   // handed over, 0 for a safety change alone
        int32_t safety;
        int32_t lastMode;               // the map in force afterwards
        int32_t type;
        bool emptied;
    };
    const Step steps[] = {
        {1, 0, I3D_HMAP_HEIGHT, 1, false},
        {3, 0, I3D_HMAP_HEIGHT, 0, true},      // top-down: the type alone
        {2, 5, I3D_HMAP_CONTOUR, 1, true},
        {0, 10, I3D_HMAP_CONTOUR, 1, false},   // the safety while the contour map is in force
        {7, 10, I3D_HMAP_HEIGHT, 1, false},    // an unknown mode is the height map
    };
    for (const Step& s : steps) {
        if (s.mode != 0) {
            I3D_SetTextureMode(s.mode);
        }
        I3D_SetSafety(s.safety, 1, 1);
        I3DHandOver data{};
        I3D_TakeHandOver(&data);
        gGeoData[0].vertexCount = gGeoData[1].vertexCount = 7;
        UpdateTextModeAndHMap(data);
        EXPECT_EQ(gI3DLastTextureMode, s.lastMode) << s.mode;
        EXPECT_EQ(TileResMgr_SetTextureType(s.type), s.type) << s.mode;
        EXPECT_EQ(gGeoData[0].vertexCount == 0 && gGeoData[1].vertexCount == 0, s.emptied) << s.mode;
        if (s.lastMode == I3D_HMAP_CONTOUR) {
            EXPECT_EQ(gContourHmapInputs.safety, s.safety) << s.mode;
        }
    }
    EXPECT_TRUE(gRoadDoubles.Logged("UpdateTextModeAndHMap: textureMode 2 \n"));

    // Nothing changed since: nothing is applied.
    I3DHandOver unchanged{};
    I3D_TakeHandOver(&unchanged);
    gI3DLastTextureMode = I3D_HMAP_NONE;
    UpdateTextModeAndHMap(unchanged);
    EXPECT_EQ(gI3DLastTextureMode, I3D_HMAP_NONE);
}

} // namespace
