// The depth graph: its ring of soundings, the pixel depths, the reframing
// (in metres and feet, the top kept across updates), the columns and gaps
// of the profile, the latest depth and the water temperature, the open and
// close with their time and places, and its pictures.
#include "frontend/info/tests/info_fixture.h"

#include "frontend/info/fe_esgraph.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_statusbar.h"
#include "platform/host.h"
#include "platform/ktx_task.h"

#include <cmath>
#include <vector>

namespace {

constexpr int32_t kAreaX = 7, kAreaY = 7;  // the profile's area on the screen
constexpr uint16_t kWater = 0xFFFF, kBottom = 0x0010, kGap = 0xFFE0;

class DepthGraph : public InfoTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InfoTest::SetUp());
        ASSERT_EQ(fe_CloseCurrentPlanWindow(db), KTX_SUCCESS);
        db->currentWindowId = db->previousWindowId = FE_WIN_NONE;
        ASSERT_EQ(fe_InitESGraph(), KTX_SUCCESS);
        ASSERT_EQ(fe_InitWinESGraph(), KTX_SUCCESS);
        fe_ES_SetShowFlag(1);
        Units(1);
        db->depth = {-1.0, 0};
        db->waterTemperature = {200.0, 0};
    }
    void TearDown() override
    {
        EXPECT_FALSE(ktx_IsFatal(fe_CloseWinESGraph(db)));
        InfoTest::TearDown();
    }

    void Units(int32_t depth) { pc_SetInt(db->settings, PC_DEPTH_UNIT, depth); }
    // Soundings as the sensor answers give them, each with its new-depth flag.
    void Feed(const std::vector<double>& metres)
    {
        for (double d : metres) {
            db->depth = {d, 1};
            ASSERT_EQ(fe_AddValESGraph(d), KTX_SUCCESS);
        }
    }
    // A pixel of the profile's area on the screen (y from its foot).
    uint16_t AreaPixel(int32_t x, int32_t y) const
    {
        const Rgb565Image screen = FrameBuffer();
        return screen.pixels[static_cast<size_t>((319 - (kAreaY + y)) * 240 + kAreaX + x)];
    }
    void Open()
    {
        ASSERT_EQ(fe_OpenWinESGraph(db), KTX_SUCCESS);
        ASSERT_EQ(fe_RefreshWindow(&ESGraphWD), KTX_SUCCESS);
    }
};

TEST_F(DepthGraph, TheRingKeepsTheNewest37WhileTheShowFlagIsSet)
{
    fe_ES_SetShowFlag(0);
    ASSERT_NO_FATAL_FAILURE(Feed({4.0, 5.0}));
    EXPECT_EQ(ESWin_Info.count, 0) << "no sample without the show flag";
    fe_ES_SetShowFlag(1);
    std::vector<double> readings;
    for (int i = 0; i < 40; ++i) {
        readings.push_back(i);
    }
    ASSERT_NO_FATAL_FAILURE(Feed(readings));
    EXPECT_EQ(ESWin_Info.count, FE_ES_SAMPLES);
    EXPECT_EQ(ESWin_Info.oldest, 3);
    EXPECT_EQ(ESWin_Info.write, 3);
    EXPECT_EQ(ESWin_Info.samples[ESWin_Info.oldest], 3.0) << "the oldest three were overwritten";
    EXPECT_EQ(ESWin_Info.samples[(ESWin_Info.oldest + 36) % FE_ES_SAMPLES], 39.0);
}

TEST_F(DepthGraph, PixelDepthsSnapOntoTheScaleLines)
{
    const struct {
        double depth, scale;
        int32_t pixels;
    } cases[] = {
        {5.0, 20.0, 30},    {5.09, 20.0, 30},  {4.91, 20.0, 30},  {5.11, 20.0, 31}, {5.15, 20.0, 31},
        {0.05, 20.0, 0},    {19.95, 20.0, 120}, {20.2, 20.0, 121}, {-0.5, 20.0, -3}, {22.5, 60.0, 45},
        {7.47, 60.0, 15},   {1.5, 12.0, 15},   {1e300, 20.0, 1000000}, {-1e300, 20.0, -1000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fe_SUB_GetPixelsDepth(c.depth, c.scale), c.pixels) << c.depth << " at " << c.scale;
    }
}

TEST_F(DepthGraph, TheViewFollowsTheNewestDepth)
{
    const struct {
        int32_t unit;
        double top;
        std::vector<double> metres;
        double topAfter;
    } cases[] = {
        {1, 0.0, {19.6}, 5.0},          // v >= B - 0.5: about three quarters down
        {1, 0.0, {19.4}, 0.0},          // inside the view
        {1, 10.0, {10.4}, 5.0},         // v <= T + 0.5: about a quarter down
        {1, 0.0, {0.3}, 0.0},           // a negative top becomes 0
        {1, 10.0, {-1.0}, 10.0},        // no depth: no reframing
        {1, 10.0, {30.0, -1.0}, 10.0},  // only the newest counts
        {1, 0.0, {}, 0.0},
        {2, 0.0, {70.0}, 180.0},        // 229.7 ft at the 60 ft scale
        {3, 0.0, {30.0}, 6.0},          // 16.4 fa at the 12 fa scale
    };
    for (const auto& c : cases) {
        ASSERT_EQ(fe_InitESGraph(), KTX_SUCCESS);
        fe_ES_SetShowFlag(1);
        Units(c.unit);
        ESWin_Info.unit = c.unit - 1;
        ESWin_Info.top = c.top;
        ESWin_Info.bottom = c.top + ESWin_Info.scales[c.unit - 1];
        ASSERT_NO_FATAL_FAILURE(Feed(c.metres));
        ASSERT_EQ(fe_UpdateWinESGraph(db, 0), KTX_SUCCESS);
        EXPECT_DOUBLE_EQ(ESWin_Info.top, c.topAfter) << c.unit << " " << c.top;
        EXPECT_DOUBLE_EQ(ESWin_Info.bottom - ESWin_Info.top, ESWin_Info.scales[c.unit - 1]);
    }
    Units(4);
    EXPECT_EQ(fe_UpdateWinESGraph(db, 1), FE_INFO_BAD_UNIT);
}

TEST_F(DepthGraph, InFeetTheTopStaysAcrossUpdatesAndFollowsAChangeOfUnit)
{
    Units(2);
    ASSERT_NO_FATAL_FAILURE(Feed({70.0}));
    ASSERT_EQ(fe_UpdateWinESGraph(db, 0), KTX_SUCCESS);
    ASSERT_DOUBLE_EQ(ESWin_Info.top, 180.0);
    for (int i = 0; i < 100; ++i) {
        ASSERT_NO_FATAL_FAILURE(Feed({70.0}));
        ASSERT_EQ(fe_UpdateWinESGraph(db, 0), KTX_SUCCESS);
    }
    EXPECT_DOUBLE_EQ(ESWin_Info.top, 180.0) << "one depth, a hundred updates";
    // Metres: 180 ft is 54.864 m; 70 m lies inside 54.864 .. 74.864.
    Units(1);
    ASSERT_EQ(fe_UpdateWinESGraph(db, 0), KTX_SUCCESS);
    EXPECT_NEAR(ESWin_Info.top, 54.864, 1e-9) << "taken through metres";
    // Then a depth past the new bottom reframes in metres: (15 + 1 - 4) x 5.
    ASSERT_NO_FATAL_FAILURE(Feed({75.0}));
    ASSERT_EQ(fe_UpdateWinESGraph(db, 0), KTX_SUCCESS);
    EXPECT_DOUBLE_EQ(ESWin_Info.top, 60.0);
}

TEST_F(DepthGraph, ColumnsEndAtTheNewestAndGapsAreYellow)
{
    std::vector<double> readings(37, 10.0);  // 10 m: 60 pixels down, row 60
    ASSERT_NO_FATAL_FAILURE(Feed(readings));
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(AreaPixel(182, 30), kBottom) << "the newest column ends at x 182";
    EXPECT_EQ(AreaPixel(183, 30), kWater);
    EXPECT_EQ(AreaPixel(2, 30), kBottom) << "36 columns from x 2";
    EXPECT_EQ(AreaPixel(1, 30), kWater);
    EXPECT_EQ(AreaPixel(100, 59), kBottom);
    EXPECT_EQ(AreaPixel(100, 62), kWater) << "the bottom at row 60";
    // A missing sounding: the two columns beside it yellow over the height.
    readings[20] = -1.0;
    ASSERT_NO_FATAL_FAILURE(Feed(readings));
    ASSERT_EQ(fe_UpdateWinESGraph(db, 1), KTX_SUCCESS);
    ASSERT_EQ(fe_RefreshWindow(&ESGraphWD), KTX_SUCCESS);
    const int32_t gapLeft = 182 - 5 * (36 - 19);
    EXPECT_EQ(AreaPixel(gapLeft + 2, 100), kGap);
    EXPECT_EQ(AreaPixel(gapLeft + 7, 100), kGap);
    EXPECT_EQ(AreaPixel(gapLeft + 2, 30), kGap);
    EXPECT_EQ(AreaPixel(gapLeft - 3, 100), kWater);
    EXPECT_EQ(AreaPixel(gapLeft - 3, 30), kBottom) << "the colour back to the bottom's";
    // Deeper than the view's bottom: the column is the bottom's from the foot.
    ASSERT_EQ(fe_InitESGraph(), KTX_SUCCESS);
    fe_ES_SetShowFlag(1);
    ASSERT_NO_FATAL_FAILURE(Feed({30.0, 30.0, 10.0}));
    ESWin_Info.top = 0.0;
    ASSERT_EQ(fe_UpdateWinESGraph(db, 1), KTX_SUCCESS);
    EXPECT_DOUBLE_EQ(ESWin_Info.top, 0.0) << "the newest lies inside";
    ASSERT_EQ(fe_RefreshWindow(&ESGraphWD), KTX_SUCCESS);
    EXPECT_EQ(AreaPixel(174, 60), kWater) << "both below the view: nothing drawn";
    EXPECT_EQ(AreaPixel(180, 10), kBottom);
}

TEST_F(DepthGraph, TheLatestDepthAndTheWaterTemperature)
{
    db->temperatureInputStatus = db->previousTemperatureStatus = FE_INPUT_PRESENT;
    ASSERT_NO_FATAL_FAILURE(Feed({12.34}));
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(Shown(WaterTempWD)) << "both temperature statuses 2";
    EXPECT_EQ(LangCode(&ESLastValWD, 0), 49) << "m";
    EXPECT_EQ(Text(&ESLastValWD, 0), "12.3");
    EXPECT_EQ(db->depth.valid, 0) << "the new-depth flag is taken";
    const struct {
        double celsius;
        const char* shown;
        int32_t bad;
    } temperatures[] = {{120.0, "99", 0}, {-3.0, "0", 0}, {14.6, "15", 0}, {200.0, "", 1}, {200.0004, "", 1}};
    for (const auto& t : temperatures) {
        db->waterTemperature = {t.celsius, 1};
        ASSERT_EQ(fe_UpdateWinESGraph(db, 0), KTX_SUCCESS);
        EXPECT_EQ(Field(&WaterTempWD, 0).badValue, t.bad) << t.celsius;
        if (!t.bad) {
            std::string text = Text(&WaterTempWD, 0);
            text.erase(0, text.find_first_not_of(' '));
            EXPECT_EQ(text, t.shown) << t.celsius;
            EXPECT_EQ(TextCode(&WaterTempWD, 1), 50) << "C";
        }
        EXPECT_EQ(db->waterTemperature.valid, 0);
    }
    // Feet: the unit label and the value follow.
    Units(2);
    ASSERT_EQ(fe_UpdateWinESGraph(db, 1), KTX_SUCCESS);
    EXPECT_EQ(LangCode(&ESLastValWD, 0), 50) << "ft";
    EXPECT_EQ(Text(&ESLastValWD, 0), "40.5");
    db->depth = {-1.0, 1};
    ASSERT_EQ(fe_UpdateWinESGraph(db, 0), KTX_SUCCESS);
    EXPECT_EQ(Field(&ESLastValWD, 0).badValue, 1) << "no depth";
}

TEST_F(DepthGraph, OpenAndCloseByTheirIdsAndTimes)
{
    db->statusBarOpen = 1;
    db->currentWindowId = FE_WIN_SATELLITES;
    ASSERT_EQ(fe_OpenWinESGraph(db), KTX_SUCCESS);
    EXPECT_EQ(db->currentWindowId, FE_WIN_ELEVATION);
    EXPECT_EQ(db->previousWindowId, FE_WIN_SATELLITES);
    EXPECT_EQ(ESGraphWD.windowControl.y, FE_STATUS_BAR_HEIGHT) << "raised over the status bar";
    EXPECT_EQ(ESLastValWD.windowControl.y, 96 + FE_STATUS_BAR_HEIGHT);
    EXPECT_FALSE(Shown(WaterTempWD)) << "no temperature input";
    EXPECT_EQ(WN_CHGetShuttleDimY(&ChRotWin), 320 - 136 - FE_STATUS_BAR_HEIGHT) << "the chart gives the room";
    const uint32_t opened = KTX_Retrieve_Clock();
    host_AdvanceClock(5990);
    EXPECT_EQ(fe_CloseWinESGraph(db), KTX_SUCCESS) << "open less than a minute";
    EXPECT_EQ(db->currentWindowId, FE_WIN_NONE);
    EXPECT_EQ(db->previousWindowId, FE_WIN_ELEVATION);
    EXPECT_FALSE(Shown(ESGraphWD));
    EXPECT_FALSE(Shown(ESLastValWD));
    // A second open sets only the time stamp.
    db->currentWindowId = FE_WIN_ELEVATION;
    ASSERT_EQ(fe_OpenWinESGraph(db), KTX_SUCCESS);
    EXPECT_FALSE(Shown(ESGraphWD));
    EXPECT_NE(ESWin_Info.openTime, opened);
    db->currentWindowId = FE_WIN_NONE;
    // Opened just before the tick counter wraps: a minute later, across it.
    host_AdvanceClock(0u - KTX_Retrieve_Clock() - 100u);
    ASSERT_EQ(fe_OpenWinESGraph(db), KTX_SUCCESS);
    host_AdvanceClock(FE_ES_SHORT_OPEN_TICKS);
    ASSERT_LT(KTX_Retrieve_Clock(), ESWin_Info.openTime) << "the counter wrapped";
    EXPECT_EQ(fe_CloseWinESGraph(db), FE_ES_OPEN_A_MINUTE);
}

TEST_F(DepthGraph, Pictures)
{
    db->temperatureInputStatus = db->previousTemperatureStatus = FE_INPUT_PRESENT;
    db->waterTemperature = {14.2, 1};
    // A shelf rising to 6 m, a missing sounding, then a drop to 18 m.
    std::vector<double> readings;
    for (int i = 0; i < 37; ++i) {
        readings.push_back(i == 24 ? -1.0 : i < 24 ? 14.0 - 0.35 * i : 6.0 + 1.0 * (i - 24));
    }
    for (const auto& [unit, name] : {std::pair{1, "depth_graph_metres"}, std::pair{2, "depth_graph_feet"}}) {
        ASSERT_EQ(fe_InitESGraph(), KTX_SUCCESS);
        fe_ES_SetShowFlag(1);
        Units(unit);
        ASSERT_NO_FATAL_FAILURE(Feed(readings));
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_NO_FATAL_FAILURE(Picture(name, {&ESGraphWD, &ESLastValWD, &WaterTempWD}));
        ASSERT_FALSE(ktx_IsFatal(fe_CloseWinESGraph(db)));
    }
}

} // namespace
