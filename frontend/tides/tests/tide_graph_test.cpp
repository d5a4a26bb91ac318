// The graph images: their set-up, the values a curve keeps, the value
// scale and its labels, the curve's pixels, and the cursor and now lines in
// exclusive or.
#include "frontend/tides/tests/tide_fixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Fills the graph images with known values, has them scaled and drawn in the tide window, and
// compares both the graph's fields and the pixels read back from the screen. The order is fixed:
// values are added first, gathering the extremes; the update then turns those into a scale and
// draws the curve; only after that are the cursor and now lines laid over it. The constants place
// the curve area on the screen, with y counted from the bottom. A day graph puts its points two
// pixels apart, so point 96 falls in column 192, the last of 193.
constexpr int32_t kCurveX = 34, kCurveY = 175, kCurveWidth = 193, kCurveHeight = 67;
// Black in RGB565, the colour that marks a curve pixel in the checks below.
constexpr uint16_t kCurveInk = 0x0000;

class TideGraphTest : public TideTest {
protected:
    // The base set-up has to run first: it builds the windows and graphs and clears
    // TideCurrentIsOpened. With that flag still set, the show call would return success without
    // opening anything. The base TearDown closes the window.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TideTest::SetUp());
        ASSERT_EQ(tca_ShowTideCurrentWindow(&TideWD), KTX_SUCCESS);
    }

    // The curve area as the screen shows it, row 0 at the bottom.
    std::vector<std::vector<uint16_t>> CurveArea()
    {
        // Drawing into a window reaches the screen only with a refresh, so reading the frame
        // buffer without one could return an older picture.
        EXPECT_EQ(fe_RefreshWindow(&TideWD), KTX_SUCCESS);
        const Rgb565Image screen = FrameBuffer();
        std::vector<std::vector<uint16_t>> rows(kCurveHeight, std::vector<uint16_t>(kCurveWidth));
        for (int32_t y = 0; y < kCurveHeight; ++y) {
            for (int32_t x = 0; x < kCurveWidth; ++x) {
                // The frame buffer is 240 pixels wide and starts at the top row, while window
                // coordinates start at the bottom, hence 319 - y. The area's first pixel is (319 -
                // 175) * 240 + 34 = 34594.
                rows[y][x] = screen.pixels[static_cast<size_t>((319 - (kCurveY + y)) * 240 + kCurveX + x)];
            }
        }
        return rows;
    }

    // The reset empties the points and restarts the fill; without it the values would follow those
    // of an earlier fill and share their extremes.
    void Fill(const std::vector<double>& values)
    {
        ASSERT_EQ(tca_ResetValGraph(&TideGraph), KTX_SUCCESS);
        for (double v : values) {
            ASSERT_EQ(tca_AddValGraph(db, v, &TideGraph), KTX_SUCCESS);
        }
    }
};

TEST_F(TideGraphTest, TheThreeGraphsAreSetUpByTheirOwnSizes)
{
    struct Case {
        const GraphImage* graph;
        int32_t points, width, height, divisions, kind;
    };
    const Case cases[] = {{&TideGraph, 96, 190, 69, 12, TCA_KIND_HEIGHTS},
                          {&CurrentGraph, 96, 190, 69, 12, TCA_KIND_RATES},
                          {&GInfoGphImage, 384, 189, 102, 10, TCA_KIND_HEIGHTS}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.graph->pointCount, c.points);
        EXPECT_EQ(c.graph->plotWidth, c.width);
        EXPECT_EQ(c.graph->plotHeight, c.height);
        EXPECT_EQ(c.graph->divisions, c.divisions);
        EXPECT_EQ(c.graph->kind, c.kind);
        EXPECT_EQ(c.graph->curveArea, 0);
        EXPECT_EQ(c.graph->hourArea, 1);
        EXPECT_EQ(c.graph->valueArea, 2);
        EXPECT_EQ(c.graph->font.font, 0);
        EXPECT_EQ(c.graph->font.zoomX, 1);
        EXPECT_EQ(c.graph->font.zoomY, 1);
        EXPECT_EQ(c.graph->cursorValue, TCA_NO_VALUE);
        // A sum of zero means that neither line is shown.
        EXPECT_EQ(c.graph->cursorShown + c.graph->nowShown, 0);
        EXPECT_EQ(c.graph->values[0], TCA_NO_VALUE);
        // Point 384 is the last one, so both ends of the array are checked for the empty mark.
        EXPECT_EQ(c.graph->values[384], TCA_NO_VALUE);
    }
}

TEST_F(TideGraphTest, ValuesGoToEveryPointOrEveryEighthAndStayInBounds)
{
    // A day graph, filled while the general information window is the
    // navigation window: one point a value, the last one repeated.
    db->currentWindowId = 17;
    std::vector<double> day;
    for (int i = 0; i < 96; ++i) {
        day.push_back(1.0 + i * 0.01);
    }
    ASSERT_NO_FATAL_FAILURE(Fill(day));
    // The fill index is the next point to write. After 96 values it is 96, and that point already
    // holds a copy of the last value, which the next value added would replace.
    EXPECT_EQ(TideGraph.fillIndex, 96);
    EXPECT_DOUBLE_EQ(TideGraph.values[95], 1.95);
    EXPECT_DOUBLE_EQ(TideGraph.values[96], 1.95);
    EXPECT_EQ(TideGraph.values[97], TCA_NO_VALUE);
    EXPECT_DOUBLE_EQ(TideGraph.maximum, 1.95);
    EXPECT_DOUBLE_EQ(TideGraph.minimum, 1.0);
    // Far more values than points: nothing is written past point 384.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(tca_AddValGraph(db, 9.0, &TideGraph), KTX_SUCCESS);
    }
    // The fill stood at 96, so only 289 of the 1000 values find a place, in points 96 to 384. The
    // rest are dropped while the call still reports success.
    EXPECT_EQ(TideGraph.fillIndex, 385);
    EXPECT_EQ(TideGraph.values[384], 9.0);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(tca_AddExtraValGraph(1.0, &TideGraph), KTX_SUCCESS);
    }
    // Directions have a counter of their own, which stops at 384.
    EXPECT_EQ(TideGraph.directionCount, 384);

    // The general graph: 48 values at every eighth point, the last repeated
    // at 384; a reset marks every point empty again.
    GInfoGphImage.pointCount = TCA_GENERAL_POINTS;
    // Starts the fill at the first point by hand, so value i lands at point 8 * i and value 47 at
    // 376.
    GInfoGphImage.fillIndex = 0;
    for (int i = 0; i < 48; ++i) {
        ASSERT_EQ(tca_AddValGraph(db, i, &GInfoGphImage), KTX_SUCCESS);
    }
    EXPECT_EQ(GInfoGphImage.values[8], 1.0);
    // The points between two values stay empty; nothing is interpolated.
    EXPECT_EQ(GInfoGphImage.values[7], TCA_NO_VALUE);
    EXPECT_EQ(GInfoGphImage.values[376], 47.0);
    EXPECT_EQ(GInfoGphImage.values[384], 47.0);
    ASSERT_EQ(tca_ResetValGraph(&GInfoGphImage), KTX_SUCCESS);
    for (double v : GInfoGphImage.values) {
        ASSERT_EQ(v, TCA_NO_VALUE);
    }
}

TEST_F(TideGraphTest, ValueLabels)
{
    struct Case {
        double value;
        const char* integer;
        const char* hundredths;
    };
    // Labels are cut, not rounded: 12.3456 gives 34, and 1.5167 gives 51. Yet 1.25 - 0.1, which in
    // binary falls just below 1.15, must still read 15 and not 14. The minus sign stays on a zero
    // integer part (-0.5) but goes when the hundredths are zero too (-0.004).
    const Case cases[] = {{1.25 - 0.1, "  1", "15"}, {2.2 * 2 / 12 + 1.15, "  1", "51"}, {-0.5, " -0", "50"},
                          {-0.004, "  0", "00"},     {-1.25, " -1", "25"},            {0.0, "  0", "00"},
                          {12.3456, " 12", "34"},    {-0.01, " -0", "01"},            {3.35, "  3", "35"}};
    for (const Case& c : cases) {
        // Room for three right-aligned characters and for two digits, each with its terminator.
        char integer[8], hundredths[4];
        tca_SUB_ValueLabel(c.value, integer, hundredths);
        EXPECT_STREQ(integer, c.integer) << c.value;
        EXPECT_STREQ(hundredths, c.hundredths) << c.value;
    }
}

TEST_F(TideGraphTest, TheScaleWidensByATwentiethOfTheRangeEachSide)
{
    std::vector<double> values;
    for (int i = 0; i < 96; ++i) {
        values.push_back(2.25 + std::sin(i * 0.1) * 1.0);
    }
    // The sampled sine need not hit its peaks exactly, so the extremes are pinned. The range is
    // then 2.0 and a twentieth of it 0.1, which gives 1.15 and 3.35.
    values[10] = 1.25;
    values[50] = 3.25;
    ASSERT_NO_FATAL_FAILURE(Fill(values));
    ASSERT_EQ(tca_UpdateWinGraph(TCA_UNIT_METRES, &TideWD, &scrfull, &TideGraph), KTX_SUCCESS);
    EXPECT_NEAR(TideGraph.minimum, 1.15, 1e-12);
    EXPECT_NEAR(TideGraph.maximum, 3.35, 1e-12);
    // In feet the extremes are converted before they widen.
    ASSERT_NO_FATAL_FAILURE(Fill(values));
    ASSERT_EQ(tca_UpdateWinGraph(TCA_UNIT_FEET, &TideWD, &scrfull, &TideGraph), KTX_SUCCESS);
    EXPECT_NEAR(TideGraph.minimum, 1.25 * 3.280839895 - 0.1 * 3.280839895, 1e-9);
    EXPECT_EQ(TideGraph.unit, TCA_UNIT_FEET);
    // A rate unit for heights, and a kind the graph does not know.
    EXPECT_EQ(tca_UpdateWinGraph(TCA_UNIT_KNOTS, &TideWD, &scrfull, &TideGraph), TCA_ERR_UNIT);
    // A copy takes the odd kind, which leaves the shared graph as it was.
    GraphImage odd = TideGraph;
    odd.kind = 3;
    EXPECT_EQ(tca_UpdateWinGraph(TCA_UNIT_METRES, &TideWD, &scrfull, &odd), TCA_ERR_UNIT);
}

TEST_F(TideGraphTest, AFlatCurveLiesOnOneRow)
{
    ASSERT_NO_FATAL_FAILURE(Fill(std::vector<double>(96, 2.0)));
    ASSERT_EQ(tca_UpdateWinGraph(TCA_UNIT_METRES, &TideWD, &scrfull, &TideGraph), KTX_SUCCESS);
    // With no range there is nothing to widen by, so both extremes stay at the value itself.
    EXPECT_EQ(TideGraph.maximum, 2.0);
    EXPECT_EQ(TideGraph.minimum, 2.0);
    std::vector<int32_t> inked;
    const auto area = CurveArea();
    for (int32_t y = 0; y < kCurveHeight; ++y) {
        int32_t count = 0;
        for (uint16_t pixel : area[y]) {
            count += pixel == kCurveInk;
        }
        if (count > 0) {
            inked.push_back(y);
            // The curve has to cover the whole plot width of 190 on its row, not just touch it.
            EXPECT_GE(count, 190) << "row " << y;
        }
    }
    // Y(2.0) = 0 with range 1.0 from 2.0: the bottom row, where the lowest
    // label stands.
    EXPECT_EQ(inked, std::vector<int32_t>{0});
}

TEST_F(TideGraphTest, TheCurveJoinsThePointsTwoPixelsApart)
{
    // A ramp of 96 values from 0 to 9.5: point p at Y = floor((v - min) *
    // 69 / range + 0.5) after the margin.
    std::vector<double> values;
    for (int i = 0; i < 96; ++i) {
        values.push_back(i * 0.1);
    }
    ASSERT_NO_FATAL_FAILURE(Fill(values));
    ASSERT_EQ(tca_UpdateWinGraph(TCA_UNIT_METRES, &TideWD, &scrfull, &TideGraph), KTX_SUCCESS);
    // The extremes 0 and 9.5 have been widened by 0.475 each, so the range is 10.45.
    const double range = TideGraph.maximum - TideGraph.minimum;
    const auto area = CurveArea();
    for (int p : {0, 20, 47, 80}) {
        // The formula's Y of 1 lies on row 0 of the area, hence the 1 taken off. For point 47,
        // (4.7 + 0.475) * 69 / 10.45 is 34.17, so Y is 34 and the ink is on row 33, column 94.
        const int32_t y = static_cast<int32_t>(std::floor((values[p] - TideGraph.minimum) * 69 / range + 0.5)) - 1;
        EXPECT_EQ(area[y][2 * p], kCurveInk) << "point " << p;
        // The ramp climbs about 0.66 rows a point, so three rows higher is clear of the line.
        EXPECT_NE(area[y + 3][2 * p], kCurveInk) << "point " << p;
    }
    // Past point 96 nothing is drawn.
    for (int32_t y = 0; y < kCurveHeight; ++y) {
        // Column 192 is point 96, which takes no ink although the fill repeated the last value
        // there.
        EXPECT_NE(area[y][192], kCurveInk) << y;
    }
}

TEST_F(TideGraphTest, TheGeneralGraphJoinsEvenPointsOnePixelApartWithoutAValueScale)
{
    // The general information window's 385 points, drawn here in the tide
    // window's areas: a ramp, every point filled.
    GInfoGphImage.pointCount = TCA_GENERAL_POINTS;
    GInfoGphImage.fillIndex = 0;
    for (int i = 0; i < 48; ++i) {
        // Adding is what gathers the extremes, 0 and 47 * 0.8 = 37.6. The direct writes below fill
        // the gaps without changing them, even where the ramp ends higher, at 38.3.
        ASSERT_EQ(tca_AddValGraph(db, i * 0.8, &GInfoGphImage), KTX_SUCCESS);
    }
    for (int p = 0; p < 384; ++p) {
        GInfoGphImage.values[p] = p * 0.1;
    }
    ASSERT_EQ(tca_UpdateTideWinGraph(TCA_UNIT_METRES, &TideWD, &scrfull, &GInfoGphImage), KTX_SUCCESS);
    // No margin without the value scale: the extremes as added.
    EXPECT_EQ(GInfoGphImage.minimum, 0.0);
    EXPECT_DOUBLE_EQ(GInfoGphImage.maximum, 47 * 0.8);
    const double range = GInfoGphImage.maximum - GInfoGphImage.minimum;
    const auto area = CurveArea();
    // The plot is 102 rows high but the area read back only 67, so the points are chosen low
    // enough to fall inside it: point 200 gives Y 54, row 53, in column 100.
    for (int p : {0, 40, 100, 200}) {
        const int32_t y = static_cast<int32_t>(std::floor(GInfoGphImage.values[p] * 102 / range + 0.5)) - 1;
        // Point 0 has Y 0, which would give row -1; it is drawn on the bottom row.
        EXPECT_EQ(area[std::max(y, 0)][p / 2], kCurveInk) << "point " << p;
    }
    // The value-label area stays empty; no hour grid line crosses the curve.
    const Rgb565Image screen = FrameBuffer();
    for (int32_t y = 173; y < 173 + 71; ++y) {
        for (int32_t x = 7; x < 7 + 26; ++x) {
            ASSERT_EQ(screen.pixels[static_cast<size_t>((319 - y) * 240 + x)], 0xBDF7) << x << ", " << y;
        }
    }
    EXPECT_NE(area[60][16], 0xBDF7);
}

TEST_F(TideGraphTest, CursorAndNowLinesEraseThemselves)
{
    std::vector<double> values;
    for (int i = 0; i < 96; ++i) {
        values.push_back(std::cos(i * 0.13));
    }
    ASSERT_NO_FATAL_FAILURE(Fill(values));
    ASSERT_EQ(tca_UpdateWinGraph(TCA_UNIT_METRES, &TideWD, &scrfull, &TideGraph), KTX_SUCCESS);
    // Taken before any line is drawn, as the picture that erasing must bring back.
    const auto plain = CurveArea();
    // Set directly, these place the lines in columns 60 and 120, at two pixels a point.
    TideGraph.cursorIndex = 30;
    TideGraph.nowIndex = 60;
    ASSERT_EQ(tca_LineCursor(&TideWD, &TideGraph, &scrfull), KTX_SUCCESS);
    ASSERT_EQ(tca_LineNow(&TideWD, &scrfull, &TideGraph), KTX_SUCCESS);
    const auto lined = CurveArea();
    int32_t cursorPixels = 0, nowPixels = 0;
    for (int32_t y = 0; y < kCurveHeight; ++y) {
        cursorPixels += lined[y][60] != plain[y][60];
        nowPixels += lined[y][120] != plain[y][120];
    }
    EXPECT_EQ(cursorPixels, kCurveHeight);
    // Dotted, from row 1: five of every eight pixels.
    EXPECT_GT(nowPixels, kCurveHeight / 2);
    EXPECT_LT(nowPixels, kCurveHeight - 10);
    // Drawing in exclusive or a second time restores the pixels, but only with both indices
    // unchanged; a line has to be taken off before its index moves.
    ASSERT_EQ(tca_LineCursor(&TideWD, &TideGraph, &scrfull), KTX_SUCCESS);
    ASSERT_EQ(tca_LineNow(&TideWD, &scrfull, &TideGraph), KTX_SUCCESS);
    EXPECT_EQ(CurveArea(), plain);
}

TEST_F(TideGraphTest, TheCursorStepsAQuarterHourBetweenTheDaysEnds)
{
    ASSERT_NO_FATAL_FAILURE(Fill(std::vector<double>(96, 1.0)));
    ASSERT_EQ(tca_UpdateWinGraph(TCA_UNIT_METRES, &TideWD, &scrfull, &TideGraph), KTX_SUCCESS);
    tca_STATION_SetSiteQual(TCA_TIDE_STATION);
    // The last argument, 0, says the day shown is not today: the cursor starts at midnight and
    // there is no now line.
    ASSERT_EQ(tca_UpdateCursorNow(db, &TideWD, &scrfull, &TideGraph, 0), KTX_SUCCESS);
    EXPECT_EQ(TideGraph.cursorIndex, 0);
    EXPECT_EQ(TideGraph.cursorTime, 0.0);
    EXPECT_EQ(TideGraph.nowShown, 0);
    ASSERT_EQ(tca_MoveCursor(db, &TideWD, &scrfull, &TideGraph, TCA_CURSOR_LEFT), KTX_SUCCESS);
    EXPECT_EQ(TideGraph.cursorIndex, 0);
    // One step more than the day has, to show that the cursor stops at 96 and that the extra move
    // is not an error.
    for (int step = 1; step <= 97; ++step) {
        ASSERT_EQ(tca_MoveCursor(db, &TideWD, &scrfull, &TideGraph, TCA_CURSOR_RIGHT), KTX_SUCCESS);
        const int32_t index = std::min(step, 96);
        ASSERT_EQ(TideGraph.cursorIndex, index);
        // Four points make an hour, and a quarter is 1500 in the packed time: index 95 gives 23 *
        // 10000 + 3 * 1500 = 234500, and index 96 gives 240000, the end of the day.
        ASSERT_EQ(TideGraph.cursorTime, index / 4 * 10000 + index % 4 * 1500) << step;
    }
    EXPECT_EQ(Text(&TideWD, 0), "24:00");
    ASSERT_EQ(tca_MoveCursor(db, &TideWD, &scrfull, &TideGraph, TCA_CURSOR_LEFT), KTX_SUCCESS);
    EXPECT_EQ(TideGraph.cursorTime, 234500.0);
    EXPECT_EQ(Text(&TideWD, 0), "23:45");
    EXPECT_EQ(tca_MoveCursor(db, &TideWD, &scrfull, &TideGraph, 4), TCA_ERR_VALUE);
    // A hidden cursor does not move.
    TideGraph.cursorShown = 0;
    // The move reports success all the same, so the unchanged index is the only sign that it was
    // ignored.
    ASSERT_EQ(tca_MoveCursor(db, &TideWD, &scrfull, &TideGraph, TCA_CURSOR_LEFT), KTX_SUCCESS);
    EXPECT_EQ(TideGraph.cursorIndex, 95);
}

TEST_F(TideGraphTest, TodayTheCursorAndTheNowLineStartAtTheCurrentSlot)
{
    ASSERT_NO_FATAL_FAILURE(Fill(std::vector<double>(96, 1.0)));
    // Each slot gets a direction of three times its index, so the direction read under the cursor
    // tells which slot it came from: slot 42 gives 126.
    for (int i = 0; i < 96; ++i) {
        ASSERT_EQ(tca_AddExtraValGraph(i * 3.0, &TideGraph), KTX_SUCCESS);
    }
    ASSERT_EQ(tca_UpdateWinGraph(TCA_UNIT_METRES, &TideWD, &scrfull, &TideGraph), KTX_SUCCESS);
    struct Case {
        double time;
        int32_t slot;
        double slotTime;
    };
    // Times are cut to the quarter hour begun, never rounded up: 10:14:59 is still slot 10 * 4 =
    // 40, and 23:59:59 stays in slot 95 rather than reaching 96.
    for (const Case& c : {Case{103000.0, 42, 103000.0}, Case{101459.0, 40, 100000.0}, Case{235959.0, 95, 234500.0},
                          Case{0.0, 0, 0.0}}) {
        db->gpsTime = c.time;
        ASSERT_EQ(tca_UpdateCursorNow(db, &TideWD, &scrfull, &TideGraph, 1), KTX_SUCCESS);
        EXPECT_EQ(TideGraph.cursorIndex, c.slot) << c.time;
        EXPECT_EQ(TideGraph.nowIndex, c.slot) << c.time;
        EXPECT_EQ(TideGraph.nowTime, c.slotTime) << c.time;
        EXPECT_EQ(TideGraph.cursorTime, c.slotTime) << c.time;
        EXPECT_EQ(TideGraph.cursorDirection, c.slot * 3.0) << c.time;
        // Both flags must be 1, since today shows the now line as well as the cursor.
        EXPECT_EQ(TideGraph.cursorShown + TideGraph.nowShown, 2);
        // Both lines off again for the next case.
        ASSERT_EQ(tca_LineCursor(&TideWD, &TideGraph, &scrfull), KTX_SUCCESS);
        ASSERT_EQ(tca_LineNow(&TideWD, &scrfull, &TideGraph), KTX_SUCCESS);
    }
}

} // namespace
