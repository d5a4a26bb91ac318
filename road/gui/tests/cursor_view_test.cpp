// The map cursor: the step table of held keys, the edges of the picture,
// switching on placed and unplaced, re-centring after the map moved, the
// rotation indicator following in navigation, and the cursor colour.
#include "road/core/CIniFile.h"
#include "road/gui/CCursorView.h"
#include "road/gui/tests/gui_calls.h"
#include "road/render/CMapController.h"
#include "road/userdata/CSetupInfo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr uint32_t kSuccess = 0x80000000u;

class CursorView : public ::testing::Test {
protected:
    // With the origin at 100, 50 the cursor's home is 220, 210, that is the origin plus 120 and
    // 160.
    void SetUp() override
    {
        ResetGui();
        g_ptShuttleOrigin = POINT{100, 50};
        g_ptRotationIndicator = POINT{0, 0};
        cursor.Initialise(nullptr, &GuiController());
    }
    // The map file and the display settings live outside the fixture, so they are put back here
    // for the next test. The map file object goes before the file on disk is removed.
    void TearDown() override
    {
        GuiController().m_mapVariables.MapProjectFile.reset();
        g_SetupDisplay = SetupDisplay{};
        if (!file.empty()) {
            std::filesystem::remove(file);
        }
    }
    // The map project file of the map variables with the [Cosmetic] lines.
    void MapFile(const std::string& cosmetic)
    {
        // A writable array, because mkstemp puts the name it chose in place of the X's. It also
        // creates and opens the file; the descriptor is closed since the stream below opens the
        // file by name.
        char name[] = "/tmp/k5-cursor-XXXXXX";
        const int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        file = name;
        // The temporary stream closes at the end of this statement, so the lines are on disk
        // before CIniFile is given the name.
        std::ofstream(file) << "[Cosmetic]\n" << cosmetic;
        GuiController().m_mapVariables.MapProjectFile = std::make_unique<CIniFile>(file);
    }
    // Places the cursor at (x, y) by switching it on at home with the view
    // origin set accordingly.
    void PlaceAt(int32_t x, int32_t y)
    {
        // Works back from the home position: for x 0 the origin becomes -120. The records are
        // cleared afterwards so that a test sees only what its own keys cause.
        g_ptShuttleOrigin = POINT{x - 120, y - 160};
        ASSERT_EQ(cursor.Show(), kSuccess);
        Gui().calls.clear();
        Gui().cursorPoints.clear();
    }
    // As the map view does on a held key: the panning counts the event,
    // then the cursor moves.
    uint32_t Held(int32_t key)
    {
        // Counted before the key is processed, so the first event is handled with a count of 1.
        // The count stops at 33.
        if (g_nPanRepeatCount < 33) {
            ++g_nPanRepeatCount;
        }
        return cursor.ProcessKey(key);
    }

    CCursorView cursor;
    std::string file;
};

TEST_F(CursorView, StepsOfAHeldKey)
{
    PlaceAt(100, 200);
    std::vector<int32_t> steps;
    for (int event = 1; event <= 30; ++event) {
        const int32_t before = cursor.GetPos().x;
        ASSERT_EQ(Held(77), kSuccess);
        steps.push_back(cursor.GetPos().x - before);
        EXPECT_EQ(cursor.GetPos().y, 200);
    }
    std::vector<int32_t> expected;
    for (int event = 1; event <= 30; ++event) {
        // Events 1 to 7 move one pixel, 8 to 15 three, 16 to 23 five and those from 24 on twelve.
        expected.push_back(event < 8 ? 1 : event < 16 ? 3 : event < 24 ? 5 : 12);
    }
    EXPECT_EQ(steps, expected);
    // The steps add up to 7 + 24 + 40 + 84 = 155, so the offset ends at 275 and x at 255, well
    // short of the edge at 512 where a move would be refused.
    EXPECT_EQ(cursor.m_offsetX, 120 + 7 + 8 * 3 + 8 * 5 + 7 * 12);
    // A release arrives as the key's code plus 128.
    EXPECT_EQ(cursor.ProcessKey(77 + 128), CURSOR_NOT_MOVED);
    EXPECT_EQ(g_nPanRepeatCount, 0) << "a release resets the count";
    const int32_t before = cursor.GetPos().y;
    ASSERT_EQ(Held(80), kSuccess);
    EXPECT_EQ(cursor.GetPos().y, before - 1) << "after a release one pixel again";
    // A count of 20 lies in the range of five-pixel steps, so a count left standing would make the
    // next move jump.
    g_nPanRepeatCount = 20;
    EXPECT_EQ(cursor.ProcessKey(74), CURSOR_NOT_MOVED);
    EXPECT_EQ(g_nPanRepeatCount, 0) << "a zoom key resets the count";
    EXPECT_EQ(cursor.ProcessKey(28), CURSOR_NOT_MOVED);
}

TEST_F(CursorView, EachMoveErasesThenDraws)
{
    PlaceAt(300, 300);
    ASSERT_EQ(Held(22), kSuccess);  // right-up
    ASSERT_EQ(Gui().cursorPoints.size(), 2u);
    EXPECT_EQ(Gui().cursorPoints[0].x, 300);
    EXPECT_EQ(Gui().cursorPoints[0].y, 300);
    EXPECT_EQ(Gui().cursorPoints[1].x, 301);
    EXPECT_EQ(Gui().cursorPoints[1].y, 301);
    EXPECT_TRUE(Gui().Called("wm_CursorInfoReset"));
    // From here on each drawing reports a failure, which shows that the keys treat a failed erase
    // differently.
    Gui().cursorDrawResult = 0x0000001Au;
    EXPECT_EQ(Held(72), 0x0000001Au) << "a failed erase on the up key is returned at once";
    EXPECT_EQ(cursor.GetPos().y, 301);
    EXPECT_EQ(Held(50), 0x0000001Au) << "other keys move and return the last drawing";
    EXPECT_EQ(cursor.GetPos().x, 300);
}

TEST_F(CursorView, EdgesOfThePicture)
{
    struct Case {
        int32_t x, y, key;
        bool moves;
    };
    // Positions 0 to 512 can be reached on both axes: from 511 a step right is still made, at 512
    // it is refused. A diagonal key is refused as a whole when either of its directions is
    // blocked, so the cursor does not slide along an edge.
    const Case cases[] = {
        {512, 200, 77, false}, {511, 200, 77, true}, {0, 200, 75, false}, {1, 200, 75, true},
        {200, 512, 72, false}, {200, 0, 80, false},  {512, 200, 22, false}, {200, 512, 22, false},
        {512, 200, 23, false}, {200, 0, 23, false},  {0, 200, 49, false},  {200, 512, 49, false},
        {0, 200, 50, false},   {200, 0, 50, false},  {200, 200, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.x) + ", " + std::to_string(c.y) + " key " + std::to_string(c.key));
        PlaceAt(c.x, c.y);
        const uint32_t result = Held(c.key);
        EXPECT_EQ(result == CURSOR_NOT_MOVED, !c.moves);
        EXPECT_EQ(Gui().cursorPoints.empty(), !c.moves) << "nothing drawn at an edge";
        // Each case then starts with a first event and a one-pixel step.
        g_nPanRepeatCount = 0;
    }
}

TEST_F(CursorView, SwitchingOn)
{
    cursor.SetActiveStatus(true);
    EXPECT_TRUE(cursor.GetActiveStatus());
    EXPECT_EQ(cursor.GetPos().x, 220) << "never placed: at home, origin + 120";
    EXPECT_EQ(cursor.GetPos().y, 210);
    EXPECT_EQ(cursor.m_offsetX, 120);
    EXPECT_EQ(cursor.m_offsetY, 160);
    EXPECT_TRUE(Gui().Called("wm_CursorInfoTimer 0"));
    EXPECT_TRUE(Gui().Called("wm_CursorDraw 220 210 9")) << "no map file: colour 9";
    Gui().calls.clear();
    cursor.SetActiveStatus(false);
    EXPECT_FALSE(cursor.GetActiveStatus());
    // The cursor is erased at its point before the rest timing is stopped.
    EXPECT_EQ(Gui().calls, (std::vector<std::string>{"wm_CursorDraw 220 210 9", "wm_CursorInfoTimer 1"}));
    Gui().calls.clear();
    cursor.SetActiveStatus(false);
    EXPECT_TRUE(Gui().calls.empty()) << "already off: nothing erased";
    // Home would now be 120, 160, so a drawing at 220, 210 shows that the earlier place was kept.
    g_ptShuttleOrigin = POINT{0, 0};
    cursor.SetActiveStatus(true);
    EXPECT_TRUE(Gui().Called("wm_CursorDraw 220 210 9")) << "placed: drawn where it was";
    cursor.SetActiveStatus(false);
    // After this the cursor comes on at 256, 256, neither at its last place nor at home.
    cursor.ResetPosition();
    cursor.SetActiveStatus(true);
    EXPECT_EQ(cursor.GetPos().x, 256);
    EXPECT_EQ(cursor.GetPos().y, 256);
    cursor.SetActiveStatus(false);
    // Initialising again makes the cursor unplaced, so switching on has to focus it first, and
    // that is set to fail. The status still becomes active.
    cursor.Initialise(nullptr, &GuiController());
    Gui().focusResult = 0x00000011u;
    cursor.SetActiveStatus(true);
    EXPECT_TRUE(cursor.GetActiveStatus());
    // The four are the two on and off pairs since the log was last cleared, at 220, 210 and at
    // 256, 256.
    EXPECT_EQ(Gui().Count("wm_CursorDraw"), 4) << "a failed focus draws nothing";
    EXPECT_EQ(cursor.Show(), 0x00000011u);
}

TEST_F(CursorView, RecentreInNavigationMovesTheIndicator)
{
    Gui().appMode = APPMODE_NAVIGATION;
    g_ptRotationIndicator = POINT{5, 5};
    PlaceAt(250, 260);
    // The origin moves by 10, 10 from 130, 100. The cursor keeps its offset of 120, 160 in the
    // view, so its map point goes from 250, 260 to 260, 270.
    g_ptShuttleOrigin = POINT{140, 110};
    ASSERT_EQ(cursor.Recentre(), kSuccess);
    // The old cursor and the old indicator are drawn over first, then the new indicator and last
    // the new cursor.
    EXPECT_EQ(Gui().calls, (std::vector<std::string>{"wm_CursorInfoReset", "wm_CursorDraw 250 260 9", "indicator 5 5",
                                                      "indicator 150 380", "wm_CursorDraw 260 270 9"}));
    Gui().calls.clear();
    ASSERT_EQ(Held(77), kSuccess);  // x 260: the view scrolls right with it
    // A key move uses another order: both old marks, then the new cursor, then the new indicator.
    // The indicator shifts by the same one pixel as the cursor.
    EXPECT_EQ(Gui().calls, (std::vector<std::string>{"wm_CursorInfoReset", "wm_CursorDraw 260 270 9",
                                                      "indicator 150 380", "wm_CursorDraw 261 270 9",
                                                      "indicator 151 380"}));
    Gui().appMode = APPMODE_PLANNING;
    Gui().calls.clear();
    ASSERT_EQ(Held(77), kSuccess);
    EXPECT_EQ(Gui().Count("indicator"), 0) << "planning: no indicator";
    ASSERT_EQ(cursor.Recentre(), kSuccess);
    EXPECT_EQ(Gui().Count("indicator"), 0);
}

TEST_F(CursorView, ColourFromTheMapProject)
{
    MapFile("CursorColor=12\nNightCursorColor=200\n");
    EXPECT_EQ(cursor.GetCursorColor(), palette_index_to_rgb565(12));
    CSetupInfo* setup = GuiController().GetAppSetupInfo();
    SetupDisplay display = setup->GetDisplay();
    display.SetNight(1);
    g_SetupDisplay = display;
    // The night flag reaches the setup through the global display block, so the block has to be
    // filled before it is taken over.
    setup->TakeDisplayBlock();
    EXPECT_EQ(cursor.GetCursorColor(), palette_index_to_rgb565(200));
    // This file has neither colour key, which gives 0. The fallback colour 9 is for having no
    // setup or no controller at all.
    MapFile("SchematicWidth=4\n");
    EXPECT_EQ(cursor.GetCursorColor(), 0) << "a missing key";
    Gui().noSetup = true;
    EXPECT_EQ(cursor.GetCursorColor(), 9);
    Gui().noSetup = false;
    CCursorView alone;
    alone.Initialise(nullptr, nullptr);
    EXPECT_EQ(alone.GetCursorColor(), 9);
    // Without a controller an update still reports success.
    EXPECT_EQ(alone.Update(POSITION_UPDATED), kSuccess);
}

} // namespace
