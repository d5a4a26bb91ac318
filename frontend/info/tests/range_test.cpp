// The range label's texts and window, the over-zoom test on charts written
// by the chart writer, and the over-zoom indicator's labels.
#include "frontend/info/tests/info_fixture.h"

#include "chart/ch2_map.h"

#include <cstring>

namespace {

class Range : public InfoTest {};

TEST_F(Range, TheLabelByRangeUnitAndEasyView)
{
    const struct {
        double range;
        int32_t unit;
        int32_t easyView;
        const char* label;
    } cases[] = {
        {0.5, 4, 1, "1km"},
        {0.4999, 4, 1, "500m"},
        {0.5, 3, 1, "1/2Mi"},
        {0.5, 1, 1, "1km"},
        {1.0, 4, 2, "1km"},        // easy view: the label of half the range
        {1.0, 3, 2, "1/2Mi"},
        {2.0, 2, 1, "4km"},
        {3.99, 3, 1, "2Mi"},
        {4096.0, 4, 1, "8192km"},
        {1.0e6, 3, 1, "4096Mi"},
        {0.25, 4, 1, "500m"},
        {0.125, 4, 1, "250m"},
        {0.0625, 3, 1, "1/16Mi"},
        {0.03125, 4, 1, "60m"},
        {0.015625, 4, 1, "30m"},
        {0.015625, 3, 1, "Mi"},
        {0.0156, 4, 1, "m"},       // below the smallest step: the unit alone
        {0.0156, 3, 1, "Mi"},
        {0.0, 4, 1, "m"},
    };
    for (const auto& c : cases) {
        char text[8];
        fe_RangeLabel(c.range, c.unit, c.easyView, text);
        EXPECT_STREQ(text, c.label) << c.range << " unit " << c.unit << " easy view " << c.easyView;
    }
}

TEST_F(Range, TheWindowTakesItsTextsSizeAndOpensOnce)
{
    pc_SetInt(db->settings, PC_DISTANCE_UNIT, 4);
    db->chartRange = 4096.0;
    ASSERT_EQ(fe_OpenRangeOvzEasyViewWin(db), KTX_SUCCESS);
    EXPECT_EQ(fe_IsRangeWinOpen(), 1);
    EXPECT_TRUE(Shown(RangeWD));
    EXPECT_EQ(RangeWD.windowControl.y, FE_RANGE_Y);
    WinDimension size{};
    ASSERT_EQ(WN_WinGetDim(&RangeWD, &size), KTX_SUCCESS);
    EXPECT_EQ(size.width, 6 * 6 + 3) << "8192km";
    EXPECT_EQ(size.height, 13);
    // Opening again changes nothing; closing twice closes once.
    db->chartRange = 0.25;
    ASSERT_EQ(fe_OpenRangeOvzEasyViewWin(db), KTX_SUCCESS);
    ASSERT_EQ(WN_WinGetDim(&RangeWD, &size), KTX_SUCCESS);
    EXPECT_EQ(size.width, 6 * 6 + 3);
    ASSERT_EQ(fe_RefreshRangeOvzEasyViewWin(db), KTX_SUCCESS);
    ASSERT_EQ(WN_WinGetDim(&RangeWD, &size), KTX_SUCCESS);
    EXPECT_EQ(size.width, 4 * 6 + 3) << "500m";
    ASSERT_EQ(fe_CloseRangeOvzEasyViewWin(db), KTX_SUCCESS);
    EXPECT_FALSE(Shown(RangeWD));
    EXPECT_EQ(fe_IsRangeWinOpen(), 0);
    ASSERT_EQ(fe_CloseRangeOvzEasyViewWin(db), KTX_SUCCESS);
    EXPECT_FALSE(Shown(RangeWD));
}

TEST_F(Range, LabelsAtThreeRanges)
{
    const struct {
        double range;
        int32_t unit;
        const char* name;
    } cases[] = {{2.0, 4, "range_4km"}, {0.25, 4, "range_500m"}, {0.25, 3, "range_quarter_mile"}};
    for (const auto& c : cases) {
        pc_SetInt(db->settings, PC_DISTANCE_UNIT, c.unit);
        db->chartRange = c.range;
        ASSERT_EQ(fe_CloseRangeOvzEasyViewWin(db), KTX_SUCCESS);
        ASSERT_EQ(fe_OpenRangeOvzEasyViewWin(db), KTX_SUCCESS);
        ASSERT_NO_FATAL_FAILURE(Picture(c.name, {&ManShipCurWD, &RangeWD}));
    }
}

// Maps in slot 2 over the card chart's area, with their level words.
class NextRange : public InfoTest {
protected:
    static constexpr int32_t kX0 = 100000, kY0 = kCardChartY0 + 100000;

    void LoadLevels()
    {
        chartwriter::ChartPlan plan;
        auto map = [](int32_t x, int32_t y, int32_t side, uint32_t level) {
            chartwriter::MapPlan m = chartwriter::Map(x, y, x + side, y + side, 4096, 4096);
            m.level1 = 3;
            m.level2 = level;
            return m;
        };
        // A wide map of level 5 holding a small one of level 3, and a
        // second small one of level 3 after it.
        plan.maps = {map(kX0, kY0, 50000, 5), map(kX0 + 10000, kY0 + 10000, 1000, 3),
                     map(kX0 + 10000, kY0 + 10000, 1000, 3), map(kX0 + 60000, kY0 + 60000, 1000, 17)};
        ASSERT_NO_FATAL_FAILURE(Open(2, plan));
        ASSERT_EQ(cdt_loadMapDir(2), KTX_SUCCESS);
    }

    int32_t Available(double range, int32_t x, int32_t y)
    {
        db->chartRange = range;
        db->cursor.x = x;
        db->cursor.y = y;
        int32_t available = -1;
        EXPECT_EQ(IsNextRangeAvailable(db, &available), KTX_SUCCESS);
        return available;
    }
};

TEST_F(NextRange, TheFinestMapAtThePointJudges)
{
    ASSERT_NO_FATAL_FAILURE(LoadLevels());
    ASSERT_EQ(db->status, FE_ST_PLAN);
    const int32_t inSmall = kX0 + 10500, inWide = kX0 + 30000;
    const struct {
        double range;
        int32_t x;
        int32_t y;
        int32_t available;
    } cases[] = {
        // Level 3 (threshold 1): one more step while R / 2 is at least 1.
        {2.0, inSmall, kY0 + 10500, 1},
        {1.999, inSmall, kY0 + 10500, 0},
        // The small map's corner is inside it.
        {2.0, kX0 + 10000, kY0 + 10000, 1},
        // Level 5 (threshold 4) where only the wide map holds the point.
        {8.0, inWide, kY0 + 30000, 1},
        {7.9, inWide, kY0 + 30000, 0},
        // A level above 15 answers as 15 (threshold 4096).
        {8192.0, kX0 + 60500, kY0 + 60500, 1},
        {8191.0, kX0 + 60500, kY0 + 60500, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Available(c.range, c.x, c.y), c.available) << c.range << " at " << c.x << ", " << c.y;
    }
}

TEST_F(NextRange, OutsideEveryMapTheCurrentMapJudges)
{
    // The world maps and the card chart carry level 0 (threshold 1/8); the
    // point lies outside all of them, so the current map's header judges.
    MapContext* context = nullptr;
    ASSERT_EQ(fe_GetMapContext(&context, 0), KTX_SUCCESS);
    context->header.item13[1] = 15;
    EXPECT_EQ(Available(8192.0, 20000000, 20000000), 1);
    EXPECT_EQ(Available(8191.0, 20000000, 20000000), 0);
    context->header.item13[1] = 0;
    EXPECT_EQ(Available(0.25, 20000000, 20000000), 1);
    EXPECT_EQ(Available(0.2499, 20000000, 20000000), 0);
}

TEST_F(NextRange, TheShipIsTheReferenceInNavigation)
{
    ASSERT_NO_FATAL_FAILURE(LoadLevels());
    db->status = FE_ST_NAV;
    db->cursor.mode = 1;
    db->ship.x = kX0 + 30000;
    db->ship.y = kY0 + 30000;
    // The cursor in the level-3 map, the ship in the level-5 one.
    EXPECT_EQ(Available(2.0, kX0 + 10500, kY0 + 10500), 0) << "the ship's map";
    db->cursor.mode = 2;
    EXPECT_EQ(Available(2.0, kX0 + 10500, kY0 + 10500), 1) << "cursor mode 2: the cursor's map";
}

TEST_F(NextRange, TheIndicatorsLabels)
{
    MapContext* context = nullptr;
    ASSERT_EQ(fe_GetMapContext(&context, 0), KTX_SUCCESS);
    context->header.storedPixelShift = CH2_STORED_PIXEL_SHIFT;
    context->header.item13[1] = 0;
    // Outside every map: the current map's level 0 judges.
    db->cursor.x = db->cursor.y = 20000000;
    const struct {
        int32_t zoom;
        double range;
        int32_t depthUnit;
        int32_t state;
        int32_t depth;
    } cases[] = {
        {CH2_STORED_PIXEL_SHIFT - 1, 8.0, 1, 163, 49},  // finer than the chart: "OVZ"
        {CH2_STORED_PIXEL_SHIFT, 8.0, 2, 611, 50},      // one more step available: "Z+"
        {CH2_STORED_PIXEL_SHIFT, 0.125, 3, 99, 51},     // none: empty
        {CH2_STORED_PIXEL_SHIFT + 1, 0.125, 9, 611, 51}, // coarser than the chart; depth unit 9 leaves it
    };
    for (const auto& c : cases) {
        context->zoom.zoom = c.zoom;
        db->chartRange = c.range;
        pc_SetInt(db->settings, PC_DEPTH_UNIT, c.depthUnit);
        ASSERT_EQ(fe_UpdateOverZoomWin(db), KTX_SUCCESS);
        EXPECT_EQ(LangCode(&OverZoomWD, 1), c.state) << c.zoom << " " << c.range;
        EXPECT_EQ(LangCode(&OverZoomWD, 0), c.depth) << c.depthUnit;
    }
}

} // namespace
