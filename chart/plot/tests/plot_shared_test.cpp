// The shared plotting functions: label points, names and icons on a line,
// strokes, the rotation into the course-up area and the large symbol size.
#include "chart/plot/tests/plotting_fixture.h"

namespace {

using namespace plotting;

// The layout the polyline functions read: first the number of coordinates, not of points, then x
// and y of each point in turn. The points (0, 0) and (50, 0) become 4, 0, 0, 50, 0.
std::vector<int32_t> Buffer(const std::vector<GrPoint>& points)
{
    // The braces make one element holding the count; parentheses would make a vector of that many
    // zeros instead.
    std::vector<int32_t> b{static_cast<int32_t>(points.size() * 2)};
    for (const GrPoint& p : points) {
        b.push_back(p.x);
        b.push_back(p.y);
    }
    return b;
}

TEST(PlottingShared, LayerIndexIsBitsTwoToSeven)
{
    EXPECT_EQ(plu_GetIndex(0), 0);
    // 62 is 111110 in binary, so dropping the two low bits leaves 1111, which is 15. 255 gives 63,
    // the largest index a byte can reach.
    EXPECT_EQ(plu_GetIndex(62), 15);
    EXPECT_EQ(plu_GetIndex(255), 63);
}

TEST(PlottingShared, LabelPointOfPolylines)
{
    struct Case {
        std::vector<GrPoint> points;
        int found;
        GrPoint at;
    };
    // Midpoints are cut to whole pixels: 51 / 2 gives 25, and between (30, 7) and (61, 9) the x of
    // 45.5 becomes 45. In the case without a label the ends (0, 0) and (0, 40) are only 40 apart,
    // however long the way between them is.
    const Case cases[] = {
        {{{0, 0}, {50, 0}}, 0, {}},                                        // two points 50 apart: too short
        {{{0, 0}, {51, 0}}, 1, {25, 0}},                                   // 51: the midpoint
        {{{0, 0}, {30, 0}, {60, 10}, {90, 0}, {120, 0}}, 1, {60, 10}},     // five points: the third
        {{{0, 0}, {30, 7}, {61, 9}, {90, 0}}, 1, {45, 8}},                 // four: between second and third
        {{{0, 0}, {30, 30}, {0, 40}}, 0, {}},                              // ends close together
        {{{5, 5}}, 0, {}},
    };
    for (const Case& c : cases) {
        GrPoint at{-1, -1};
        const std::vector<int32_t> b = Buffer(c.points);
        EXPECT_EQ(plu_CentPointOfPolyline(b.data(), &at, PL_LABEL_RADIUS), c.found) << c.points.size();
        // The point is compared only when one was found; the test sets no rule for what it holds
        // otherwise.
        if (c.found) {
            EXPECT_EQ(at.x, c.at.x);
            EXPECT_EQ(at.y, c.at.y);
        }
    }
    // 30 and 40 give a distance of exactly 50, which does not count as outside: the limit itself
    // is still inside.
    EXPECT_EQ(plu_PointsOutsideRadius(0, 0, 30, 40, 50), 0);
    EXPECT_EQ(plu_PointsOutsideRadius(0, 0, 30, 41, 50), 0) << "50.8 is cut to 50";
    EXPECT_EQ(plu_PointsOutsideRadius(0, 0, 0, -51, 50), 1);
    // The difference in x is 4000000000, more than a signed 32-bit integer holds, and the answer
    // must still be "outside".
    EXPECT_EQ(plu_PointsOutsideRadius(-2000000000, 0, 2000000000, 0, 50), 1);
}

TEST(PlottingShared, IconOffsetsOnALine)
{
    IconChoice icons[4]{};
    for (IconChoice& i : icons) {
        // 99 occurs nowhere in the expected offsets, so a pivot that still holds it was not
        // written.
        i.pivotX = i.pivotY = 99;
    }
    plu_UpdatePivotPoint(1, icons);
    EXPECT_EQ(icons[0].pivotX, 99) << "one icon keeps its pivot";
    // Row count - 2 holds the offsets for that many icons: two side by side, three with the last
    // centred above the pair (15 / 2 cut to 7), four on the corners of a square of 15. The loop
    // stops at count, so the zeros filling the shorter rows are not compared.
    const GrPoint expected[3][4] = {{{0, 0}, {15, 0}}, {{0, 0}, {15, 0}, {7, 15}}, {{0, 0}, {15, 0}, {15, 15}, {0, 15}}};
    for (int count = 2; count <= 4; ++count) {
        plu_UpdatePivotPoint(count, icons);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(icons[i].pivotX, expected[count - 2][i].x) << count << ":" << i;
            EXPECT_EQ(icons[i].pivotY, expected[count - 2][i].y) << count << ":" << i;
        }
    }
}

TEST(PlottingShared, SafetyDepthBetweenUnitLists)
{
    struct Case {
        int32_t value;
        uint8_t kind;
        int32_t unit;
        int32_t expected;
    };
    // The value moves to the entry at the same position in the other unit's list; it is not
    // multiplied by a factor. So 10 fathoms become 30 feet here, not 60, and 2 metres become 18
    // feet.
    const Case cases[] = {
        {10, 3, 3, 30},   // fathom user, feet chart: position 2
        {5, 2, 1, 5},     // metres to metres
        {2, 3, 1, 18},    // metres to feet
        {60, 4, 2, 20},   // feet to fathoms
        {7, 3, 1, 7},     // not a listed value: kept
        {5, 5, 1, 5},     // no such chart kind: kept
        {6, 2, 9, 1},     // no such user unit: position 0
    };
    for (const Case& c : cases) {
        // The function rewrites its argument, so it works on a copy. It reports success even for
        // the cases that keep their value.
        int32_t v = c.value;
        EXPECT_EQ(pl_ConvertDepthValue(&v, c.kind, c.unit), KTX_SUCCESS);
        // The braces turn the kind into an int; a uint8_t would be printed as a character.
        EXPECT_EQ(v, c.expected) << c.value << " kind " << int{c.kind} << " unit " << c.unit;
    }
}

// An own suite for the tests that need the window, since googletest does not let TEST and TEST_F
// share a suite name.
class PlottingArea : public PlottingTest {};

TEST_F(PlottingArea, LargeSymbolsDoublePointsAfterRotation)
{
    StartDrawing(PL_SIZE_LARGE, 0.0);
    GrPoint out{};
    ASSERT_EQ(pl_ManagePointOnChartArea(GrPoint{100, 40}, 1, &out), KTX_SUCCESS);
    EXPECT_EQ(out.x, 200);
    EXPECT_EQ(out.y, 80);
    GrPoint back{};
    // 0 in place of 1 asks for the way back, from the drawn position to the unscaled one.
    ASSERT_EQ(pl_ManagePointOnChartArea(out, 0, &back), KTX_SUCCESS);
    EXPECT_EQ(back.x, 100) << "the inverse halves";
    EXPECT_EQ(back.y, 40);
    EXPECT_EQ(WN_CHGetChartAreaDimX(&window.frame), 1024) << "the area is large again";
    int32_t values[4] = {100, 40, 3, 5};
    // The length counts single values, not points: 4 covers both pairs, which the doubled last
    // value confirms.
    ASSERT_EQ(pl_ManageVectorialData(&window.rotation, values, 4, 1), KTX_SUCCESS);
    EXPECT_EQ(values[0], 200);
    EXPECT_EQ(values[3], 10);
}

TEST_F(PlottingArea, HalfADegreeLeavesVectorsUnrotatedButTurnsPoints)
{
    StartDrawing(PL_SIZE_NORMAL, 0.5);
    int32_t values[2] = {500, 256};
    // The vector function takes so small an angle as none, while the single-point function below
    // still applies it. At such angles the same coordinates therefore come out differently from
    // the two.
    ASSERT_EQ(pl_ManageVectorialData(&window.rotation, values, 2, 1), KTX_SUCCESS);
    EXPECT_EQ(values[0], 500);
    EXPECT_EQ(values[1], 256);
    GrPoint out{};
    ASSERT_EQ(pl_ManagePointOnChartArea(GrPoint{500, 256}, 1, &out), KTX_SUCCESS);
    EXPECT_NE(out.y, 256) << "a single point is turned";
    // 37 degrees turns vectors too, about the area's centre.
    StartDrawing(PL_SIZE_NORMAL, 37.0);
    int32_t turned[2] = {500, 256};
    ASSERT_EQ(pl_ManageVectorialData(&window.rotation, turned, 2, 1), KTX_SUCCESS);
    GrPoint single{};
    // The single-point rotation supplies the expected values, so no rounded coordinates are
    // written down here. The check that y has left 256 then rules out that both functions did
    // nothing.
    pl_RotatePointOnChartArea(GrPoint{500, 256}, 1, &single);
    EXPECT_EQ(turned[0], single.x);
    EXPECT_EQ(turned[1], single.y);
    EXPECT_NE(turned[1], 256);
    EXPECT_EQ(plu_CheckFocus(&window.frame, WK_CHART_AREA, 0), 1);
}

TEST_F(PlottingArea, ClipBoxOnlyWhileNearlyUpright)
{
    GrBox box{};
    // 0.5 degrees is 0.0087 radian and 0.6 degrees is 0.0105, so the two angles lie on either side
    // of the limit of 0.01.
    gr_SetRotationAngle(&window.rotation, 0.5);
    // The factor 2 scales the box: left 1 becomes 2 and top 4 becomes 8. Above the limit the
    // result is null, so callers must be ready to draw without a clip box.
    const GrBox* clip = pl_FeatureClipBox(&window.rotation, 1, 2, 3, 4, 2, &box);
    ASSERT_NE(clip, nullptr) << "0.5 degrees is below 0.01 radian";
    EXPECT_EQ(clip->left, 2);
    EXPECT_EQ(clip->top, 8);
    gr_SetRotationAngle(&window.rotation, 0.6);
    EXPECT_EQ(pl_FeatureClipBox(&window.rotation, 1, 2, 3, 4, 1, &box), nullptr);
}

TEST_F(PlottingArea, StrokesAndTheirSetUp)
{
    StartDrawing();
    const LineStyle thick{0x001F, 0, 3, 0, 0};
    ASSERT_EQ(pl_PrepareWLForDrawingLines(&thick), KTX_SUCCESS);
    // One bend, so that the checks below can look at both a horizontal and a vertical segment.
    const std::vector<int32_t> b = Buffer({{10, 100}, {200, 100}, {200, 300}});
    ASSERT_EQ(plu_DrawLineBuffer(b.data(), nullptr), KTX_SUCCESS);
    EXPECT_EQ(window.At(100, 100), 0x001F);
    EXPECT_EQ(window.At(100, 101), 0x001F) << "three pixels wide";
    EXPECT_EQ(window.At(200, 250), 0x001F);
    EXPECT_EQ(window.gc.patternOn, 0) << "the pattern is off after a stroke";
    // The reset leaves the context in XOR mode, so whoever draws plain colours next has to set the
    // mode again first.
    plu_ResetWL(&window.gc);
    EXPECT_EQ(window.gc.rasterMode, GR_MODE_XOR);
    EXPECT_EQ(window.gc.pixelSize, 1);
    EXPECT_EQ(window.gc.drawingTool, GR_TOOL_PEN);
    // The last two arguments are the pattern table and the index. Both PL_NO_PATTERN and index 0
    // of table 0 mean a solid line, while index 4 of the same table switches the pattern on.
    plu_PrepareWLForDrawing(&window.gc, 0, 1, 0x0000, 1, PL_NO_PATTERN);
    EXPECT_EQ(window.gc.patternOn, 0);
    plu_PrepareWLForDrawing(&window.gc, 0, 1, 0x0000, 0, 0);
    EXPECT_EQ(window.gc.patternOn, 0) << "table 0, index 0: solid";
    plu_PrepareWLForDrawing(&window.gc, 0, 1, 0x0000, 0, 4);
    EXPECT_EQ(window.gc.patternOn, 1);
}

TEST_F(PlottingArea, NameOnALineInABox)
{
    StartDrawing();
    const std::vector<int32_t> b = Buffer({{100, 200}, {300, 200}});
    ASSERT_EQ(plu_DrawNameOverLine(b.data(), "Piste", 0x0000, 0xFFFF, 0xE041), KTX_SUCCESS);
    const int32_t w = gr_GetFontWidth(iFont06x11Idx) * 5;
    const int32_t h = gr_GetFontHeight(iFont06x11Idx) - gr_GetFontDescender(iFont06x11Idx);
    // The box is centred on the line's midpoint (200, 200). With a text width of 30, x is 200 - 15
    // = 185, and the frame's sides are expected at 184 and 216.
    const int32_t x = 200 - (w + 1) / 2, y = 200 - h / 2;
    EXPECT_EQ(window.At(x - 1, y - 1), 0xE041) << "frame";
    EXPECT_EQ(window.At(x + w + 1, y + h), 0xE041);
    int black = 0;
    for (int i = x; i <= x + w; ++i) {
        for (int j = y; j < y + h; ++j) {
            black += window.At(i, j) == 0x0000;
        }
    }
    // A low count shows that text was printed without tying the test to the exact shape of the
    // letters.
    EXPECT_GT(black, 10) << "the text";
    // The ends are exactly 50 apart, which is not outside the label radius. Leaving the name out
    // still counts as success.
    const std::vector<int32_t> shortLine = Buffer({{100, 100}, {150, 100}});
    window.Clear(kPaper);
    ASSERT_EQ(plu_DrawNameOverLine(shortLine.data(), "Piste", 0x0000, 0xFFFF, 0xE041), KTX_SUCCESS);
    EXPECT_EQ(window.At(125, 100), kPaper) << "no name on a short line";
}

TEST_F(PlottingArea, ArrowOnEverySegment)
{
    StartDrawing();
    const std::vector<int32_t> b = Buffer({{100, 100}, {200, 100}, {200, 200}});
    ASSERT_EQ(plu_DrawArrowOverLine(b.data(), nullptr, 0x0000), KTX_SUCCESS);
    EXPECT_EQ(window.At(150, 100), 0x0000) << "head at the first midpoint";
    EXPECT_EQ(window.At(200, 150), 0x0000) << "head at the second";
    // 40 pixels before the midpoint, on the segment itself: the function draws heads only, and the
    // line has to be drawn separately.
    EXPECT_EQ(window.At(110, 100), kPaper) << "no shaft";
}

} // namespace
