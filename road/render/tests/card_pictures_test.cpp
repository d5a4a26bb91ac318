// The sandbox's card drawn as the road program draws it: the card's map
// project with its presentation, the program's fonts, bitmaps and patterns,
// the day colours, the 240 x 320 window fitted onto the zoom levels and the
// 512 x 512 picture. The whole map, a town, its streets and the town turned
// by 45 degrees, compared with the references in reference/
// (K5_UPDATE_REFERENCES=1 rewrites them).
#include "road/render/tests/draw_support.h"
#include "road/render/tests/render_calls.h"
#include "road/render/tests/render_fixture.h"
#include "road/render/tests/render_temporaries.h"

#include "road/core/core_neighbours.h"
#include "road/render/MAPDE.h"
#include "tools/sandbox/roadmap.h"
#include "ui/tests/reference_compare.h"

namespace rendertest {
namespace {

class CardPictures : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        InstallProgramTables();
        ASSERT_EQ(sandbox_WriteRoadMap(Folder()), "");
        ASSERT_EQ(MAPDE_Load(Folder() + "/" + SANDBOX_ROAD_MAP + "/map.prj.EU"), 1);
        g_bKeepDrawing = 1;
        render_TraceHook() = nullptr;
    }

    // The map around the point (metres from the grid's corner), the
    // rectangle's side in metres, drawn and compared.
    void Expect(const char* name, POINT at, int32_t side, int32_t rotation = 0)
    {
        SCOPED_TRACE(name);
        const SandboxRoadGrid& grid = sandbox_RoadMap().grid;
        const int32_t x = grid.left + at.x;
        const int32_t y = grid.bottom + at.y;
        tagMAPRECT map = {x - side / 2, y + side / 2, x + side / 2, y - side / 2};
        const tagMAPRECT window = {0, 320, 240, 0};
        MAPDE_SetRotationAngle(rotation);
        Surface picture(512, 512);
        ASSERT_EQ(MAPDE_DrawMap(&picture.gc, &window, &map, 1, 1, 1, 0, 0), 1);
        scr_CompareWithReference(scr_SurfaceImage(&picture.gc),
                                 std::string(K5_TEST_SOURCE_DIR) + "/reference/" + name + ".png", name);
        // To be looked at beside the reference.
        scr_WriteSurfacePng(&picture.gc, std::string(K5_TEST_OUTPUT_DIR) + "/" + name + ".png");
    }
};

TEST_F(CardPictures, TheCardsMapAtThreeZoomLevelsAndTurned)
{
    const SandboxRoadGrid& grid = sandbox_RoadMap().grid;
    const int32_t side = grid.columns * grid.blockSize;
    // Castelnuovo's centre lies 3000 m east and 4000 m north of the corner.
    Expect("card_whole_map", {side / 2, side / 2}, side);
    Expect("card_town", {3000, 4000}, 1500);
    Expect("card_streets", {3000, 4000}, 500);
    Expect("card_town_turned", {3000, 4000}, 1500, 45);
}

}  // namespace
}  // namespace rendertest
