// Line plotting: the strokes of every class rule, the edition's trails by
// type and difficulty, their icons, diamonds, arrows and names near the
// ground, and the second pass of the edition's trails.
#include "chart/plot/tests/plotting_fixture.h"

#include "chart/chart_status.h"

#include <cmath>

namespace {

using namespace plotting;
using chartwriter::FeaturePlan;

// Checks how line features become strokes, both as the stroke lists that pl_ProcessLineData
// returns and as pixels left in the window by a whole drawing. For single lines, StrokesOf builds
// a one-line map, sets view and context, clears the trail state and processes the line, and Expect
// compares the strokes in order. Processing also leaves icon, name, diamond and direction flags in
// global state, so a test has to read them before the next line is processed. The drawing tests
// open a map, set the range, call StartDrawing and then DrawAll, and sample pixels at the lines'
// offsets from kOrigin.
class PlottingLines : public PlottingTest {
protected:
    // The line description of the one feature of a one-layer map at range R.
    LineDescription StrokesOf(uint8_t layer, const char* cls, chartwriter::NamedValues named, double range = 0.5,
                              LineLayerContext context = {})
    {
        OpenPlotMap(MapOf({{layer, {Line(Class(cls), {{kOrigin, kOrigin}, {kOrigin + 10, kOrigin}},
                                         std::move(named))}}}));
        context_.view.range = range;
        // Rounds log2 of the range to the nearest whole number and adds 3, so that level and range
        // agree: 0.2 gives 1, 0.5 gives 2, 1.0 gives 3 and 2.0 gives 4. Adding 0.5 before floor
        // rounds negative logarithms correctly too: -2.32 for 0.2 becomes -2.
        context_.chartView.rangeLevel = static_cast<int32_t>(std::floor(std::log2(range) + 0.5)) + 3;
        std::vector<Read> read = ReadAll();
        // EXPECT and not ASSERT, because a fatal assertion of GoogleTest can only stand in a
        // function that returns void.
        EXPECT_EQ(read.size(), 1u);
        // The context is a by-value copy, so the layer code can be filled in here without changing
        // the caller's context.
        context.code = layer;
        LineDescription d{};
        // The trail flags are globals that outlive a call. Clearing them just before the line is
        // processed keeps one case from showing through in the checks of the next.
        pl_ClearTrailState();
        EXPECT_EQ(pl_ProcessLineData(&context_, &read[0].feature, &context, &d), KTX_SUCCESS);
        return d;
    }

    // Context for the class rules. Palette 1 and photo overlay 1 are the plain setting from which
    // the dark and photo cases depart, and a limit of 255 leaves contours unlimited, as the
    // contour of 50 in ClassRules shows.
    static LineLayerContext Limit(uint8_t limit, int32_t unit = 1)
    {
        LineLayerContext c{};
        c.contourLimit = limit;
        c.depthUnit = unit;
        c.palette = 1;
        c.photoOverlay = 1;
        return c;
    }
};

// One expected stroke. Where a case lists two, the wider comes first and the narrower second, and
// the comparison depends on that order.
struct Stroke {
    uint16_t colour;
    uint8_t pattern;
    uint8_t width;
};

void Expect(const LineDescription& d, std::vector<Stroke> styles, const std::string& name)
{
    // The counts must agree before the loop indexes both lists. The assertion leaves only this
    // helper, so the calling test goes on with its next case. An empty list states that the line
    // is not drawn at all, and then the count is the whole check.
    ASSERT_EQ(d.count, styles.size()) << name;
    for (size_t i = 0; i < styles.size(); ++i) {
        EXPECT_EQ(d.styles[i].colour, styles[i].colour) << name << " stroke " << i;
        EXPECT_EQ(d.styles[i].pattern, styles[i].pattern) << name << " stroke " << i;
        EXPECT_EQ(d.styles[i].width, styles[i].width) << name << " stroke " << i;
    }
}

TEST_F(PlottingLines, TrailsByTypeAndDifficulty)
{
    struct Case {
        const char* name;
        // The list only refers to its elements. They live as long as the cases array because that
        // array is initialised directly from braces; a std::vector of cases would copy the lists
        // and leave them pointing at destroyed elements.
        std::initializer_list<std::pair<const char*, std::string>> attributes;
        double range;
        std::vector<Stroke> styles;
        int32_t icons;
        int32_t edition;
        int32_t diamond;
    };
    // lvxtrt and lvxtry are parallel lists: in "4,1" with "5,6" the run of type 1 stands second
    // and takes difficulty 6, hence the blue 0x001F. The ranges lie on both sides of a change of
    // style: type 2 has two strokes at 1.0 and one at 2.0, and a run is 3 wide at 0.5 but 5 wide
    // at 0.2.
    const Case cases[] = {
        {"red run", {{"catroa", "8"}, {"lvxtrt", "1"}, {"lvxtry", "7"}}, 0.5, {{0xE041, 0, 3}}, 0, 1, 0},
        {"black run, middle diamond", {{"catroa", "8"}, {"lvxtrt", "1"}, {"lvxtry", "12"}}, 0.5, {{0x0000, 0, 3}},
         0, 1, 12},
        {"difficulty at the run's position", {{"catroa", "8"}, {"lvxtrt", "4,1"}, {"lvxtry", "5,6"}}, 0.5,
         {{0x001F, 0, 3}}, 0, 1, 0},
        {"a shorter difficulty list", {{"catroa", "8"}, {"lvxtrt", "4,20"}, {"lvxtry", "10"}}, 0.2,
         {{0x0F45, 0, 5}}, 0, 1, 0},
        {"no difficulty", {{"catroa", "8"}, {"lvxtrt", "1"}}, 0.5, {{0xBDF7, 0, 3}}, 0, 1, 0},
        {"type 2 near", {{"catroa", "8"}, {"lvxtrt", "2"}}, 1.0, {{0x001F, 0, 3}, {0xFFFF, 4, 1}}, 0, 1, 0},
        {"type 2 far", {{"catroa", "8"}, {"lvxtrt", "2"}}, 2.0, {{0x001F, 0, 2}}, 0, 1, 0},
        {"grey trail near, with icons", {{"catroa", "8"}, {"lvxtrt", "6"}}, 0.5, {{0x8410, 0, 2}, {0xFFFF, 4, 1}}, 1,
         0, 0},
        {"grey trail far", {{"catroa", "8"}, {"lvxtrt", "6,9"}}, 2.0, {{0x8410, 0, 1}}, 1, 0, 0},
        {"trail type 0", {{"catroa", "8"}, {"lvxtrt", "6,0"}}, 0.5, {{0x0000, 4, 1}}, 0, 0, 0},
        {"no trail type", {{"catroa", "8"}}, 0.5, {{0x0000, 4, 1}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const LineDescription d = StrokesOf(PL_LAYER_ROAD, "roaedg", Attrs(c.attributes), c.range);
        Expect(d, c.styles, c.name);
        // The flags belong to the line just processed. The icon flag is set for a grey trail at
        // range 2.0 as well, so it does not depend on the range in these cases, and a type list
        // containing 0 switches it off.
        EXPECT_EQ(pl_getShowTRTIconOnLine(), c.icons) << c.name;
        EXPECT_EQ(isLineofOpMode, c.edition) << c.name;
        EXPECT_EQ(bShowNameOnLine, c.edition) << c.name;
        EXPECT_EQ(pl_getDiamondonTrailInfo(), c.diamond ? 1 : 0) << c.name;
        // pl_SelectIconPerDiamonAttr gets no feature and works from the state the processed line
        // left behind, so it may only follow StrokesOf for the same case.
        if (c.diamond) {
            EXPECT_EQ(drawDiamondInfo.value, c.diamond) << c.name;
            IconChoice icon{};
            pl_SelectIconPerDiamonAttr(&icon);
            EXPECT_EQ(icon.table, PL_TABLE_LVX_DIAMOND);
            // Diamond values start at 11 in the icon table, so difficulty 12 picks index 1. The
            // pivot must come from the same index, or the icon would be drawn off its anchor
            // point.
            EXPECT_EQ(icon.index, c.diamond - 11);
            EXPECT_EQ(icon.pivotX, LVX_Pivot_Table_Diamon_Point[icon.index].x);
        }
    }
    // One-way runs show their direction.
    StrokesOf(PL_LAYER_ROAD, "roaedg", Attrs({{"catroa", "8"}, {"lvxtrt", "1"}, {"TRAFIC", "3"}}));
    EXPECT_EQ(bShowDirectionOnLine, 1);
    // The same run with TRAFIC 4 must turn the flag off again, which also shows that the 1 of the
    // line before does not linger.
    StrokesOf(PL_LAYER_ROAD, "roaedg", Attrs({{"catroa", "8"}, {"lvxtrt", "1"}, {"TRAFIC", "4"}}));
    EXPECT_EQ(bShowDirectionOnLine, 0);
}

TEST_F(PlottingLines, ClassRules)
{
    struct Case {
        const char* name;
        uint8_t layer;
        const char* cls;
        std::initializer_list<std::pair<const char*, std::string>> attributes;
        LineLayerContext context;
        std::vector<Stroke> styles;
    };
    // Each row fixes one branch of the rules, with pairs around the limits. Contours are compared
    // as rounded values: 9.5 counts as 10 and falls outside a limit of 9, while 9.4 counts as 9
    // and stays. A contour without a value is dropped, but an elevation without one keeps the same
    // stroke as 350.
    const Case cases[] = {
        {"overhead cable", 25, "CBLOHD", {}, Limit(255), {{0xE041, 0, 1}}},
        {"submarine cable", 25, "CBLSUB", {}, Limit(255), {{0xEA1F, 255, 1}}},
        {"lift", 25, "CONVYR", {}, Limit(255), {{0x0000, 0, 2}, {0xFFFF, 0, 1}}},
        {"contour 9.5, limit 9", 37, "DEPCNT", {{"VALDCO", "9.5"}}, Limit(9), {}},
        {"contour 9.4, limit 9", 37, "DEPCNT", {{"VALDCO", "9.4"}}, Limit(9), {{0x8410, 0, 1}}},
        {"contour, no limit", 37, "DEPCNT", {{"VALDCO", "50"}}, Limit(255), {{0x8410, 0, 1}}},
        {"contour without value", 37, "DEPCNT", {}, Limit(255), {}},
        {"elevation 400", 113, "LNDELV", {{"ELEVAT", "400"}}, Limit(255), {{0x8000, 0, 1}}},
        {"elevation 350", 113, "LNDELV", {{"ELEVAT", "350"}}, Limit(255), {{0xBDF7, 0, 1}}},
        {"elevation without value", 113, "LNDELV", {}, Limit(255), {{0xBDF7, 0, 1}}},
        {"overhead pipe", 101, "PIPOHD", {}, Limit(255), {{0x0000, 0, 1}}},
        {"shoreline construction", 137, "SLCONS", {}, Limit(255), {{__getbrown(), 0, 1}}},
        {"recommended track 1", 149, "RECTRC", {{"CATTRK", "1"}}, Limit(255), {{0x0000, 0, 1}}},
        {"recommended track", 149, "RECTRC", {}, Limit(255), {{0x0000, 1, 1}}},
        {"intermittent river", 173, "RIVERS", {{"STATUS", "5"}}, Limit(255), {{0x001F, 4, 1}}},
        {"river", 173, "RIVERS", {}, Limit(255), {{0x001F, 0, 1}}},
        {"motorway", 121, "roaedg", {{"catroa", "1"}}, Limit(255), {{0x0010, 0, 4}, {0xFFFF, 0, 2}}},
        {"road 2", 121, "roaedg", {{"catroa", "2"}}, Limit(255), {{0xE041, 0, 3}, {0xFFE0, 0, 2}}},
        {"road 4", 121, "roaedg", {{"catroa", "4"}}, Limit(255), {{0x0000, 0, 2}, {0xE041, 0, 1}}},
        {"road 6", 121, "roaedg", {{"catroa", "6"}}, Limit(255), {{0x0000, 0, 2}, {0xFFFF, 0, 1}}},
        {"road 9", 121, "roaedg", {{"catroa", "9"}}, Limit(255), {{0x0000, 0, 1}}},
        {"road without category", 121, "roaedg", {}, Limit(255), {{0x0000, 0, 1}}},
        {"layer default", 165, "VEGATN", {}, Limit(255), {{0x5488, 0, 1}}},
        {"a layer never drawn", 181, "SWPARE", {}, Limit(255), {}},
    };
    for (const Case& c : cases) {
        Expect(StrokesOf(c.layer, c.cls, Attrs(c.attributes), 0.5, c.context), c.styles, c.name);
    }
    // The dark palette turns the coast and the contour white but leaves the rock line black, so
    // the palette is applied by class and not to the finished strokes as a whole.
    LineLayerContext dark = Limit(255);
    dark.palette = PL_DARK_PALETTE;
    Expect(StrokesOf(61, "COALNE", {}, 0.5, dark), {{0xFFFF, 0, 1}}, "coast in the dark palette");
    Expect(StrokesOf(125, "UWTROC", {}, 0.5, dark), {{0x0000, 2, 1}}, "rock lines stay black");
    Expect(StrokesOf(37, "DEPCNT", Attrs({{"VALDCO", "5"}}), 0.5, dark), {{0xFFFF, 0, 1}}, "dark contour");
    LineLayerContext photo = Limit(255);
    // With overlay 3 the contour changes from the grey 0x8410 to 0xE380, while its pattern and
    // width stay the same.
    photo.photoOverlay = 3;
    Expect(StrokesOf(37, "DEPCNT", Attrs({{"VALDCO", "5"}}), 0.5, photo), {{0xE380, 0, 1}}, "over photos");
    // Feet: a limit of 5 m is 18 ft.
    Expect(StrokesOf(37, "DEPCNT", Attrs({{"VALDCO", "18.4"}}), 0.5, Limit(2)), {}, "feet without display unit");
}

TEST_F(PlottingLines, RoadsFarAwayAreOneStroke)
{
    OpenPlotMap(MapOf({{121, {Line(Class("roaedg"), {{kOrigin, kOrigin}, {kOrigin + 10, kOrigin}},
                                   Attrs({{"catroa", "2"}})),
                              Line(Class("roaedg"), {{kOrigin, kOrigin}, {kOrigin + 10, kOrigin}},
                                   Attrs({{"catroa", "8"}, {"lvxtrt", "1"}, {"lvxtry", "6"}}))}}}));
    // The level is set by hand because the formula in StrokesOf would give 6 for a range of 8, and
    // this test needs the step between 9 and 10.
    context_.chartView.rangeLevel = 10;
    context_.view.range = 8;
    std::vector<Read> read = ReadAll();
    ASSERT_EQ(read.size(), 2u);
    const LineLayerContext context = Limit(255);
    LineDescription d{};
    ASSERT_EQ(pl_ProcessLineData(&context_, &read[0].feature, &context, &d), KTX_SUCCESS);
    // Road 2 has a stroke 3 wide with another 2 wide on it when near. At level 10 one stroke of
    // width 2 in the first colour remains.
    Expect(d, {{0xE041, 0, 2}}, "road 2 at level 10");
    ASSERT_EQ(pl_ProcessLineData(&context_, &read[1].feature, &context, &d), KTX_SUCCESS);
    Expect(d, {{0x001F, 0, 2}}, "a run at level 10");
    context_.chartView.rangeLevel = 9;
    ASSERT_EQ(pl_ProcessLineData(&context_, &read[0].feature, &context, &d), KTX_SUCCESS);
    // Only the level has changed since the first call, the range is still 8, so the level alone
    // decides that both strokes return at 9.
    EXPECT_EQ(d.count, 2);
}

TEST_F(PlottingLines, IconsOfTrailTypesAndLifts)
{
    // Pairs of trail type and icon index, where 255 stands for a type without icon. Type 0 and the
    // gaps at 19 and 21 are included because the types do not map to icons in one unbroken run.
    const std::pair<uint32_t, uint8_t> types[] = {{1, 43}, {2, 55}, {6, 45}, {10, 39}, {18, 44},
                                                  {19, 255}, {20, 51}, {21, 255}, {0, 255}};
    for (const auto& [type, index] : types) {
        IconChoice icon{};
        // A type without icon is still a success and still names the table, so a caller has to
        // test the index before using it.
        ASSERT_EQ(pl_SelectIconPerLVXTRTAttr(type, &icon), KTX_SUCCESS);
        EXPECT_EQ(icon.table, PL_TABLE_LVX_POINT);
        EXPECT_EQ(icon.index, index) << type;
        // PL_NO_ICON is a marker and not a position, so it must not be used to look up a pivot.
        if (index != PL_NO_ICON) {
            EXPECT_EQ(icon.pivotX, LVX_Pivot_Table_Point[index].x);
            EXPECT_EQ(icon.pivotY, LVX_Pivot_Table_Point[index].y);
        }
    }
    const std::pair<const char*, uint8_t> lifts[] = {{"2", 255}, {"3", 0}, {"4", 1}, {"7", 2}, {"9", 4}, {"10", 255}};
    for (const auto& [category, index] : lifts) {
        // The lift's category is read from the feature itself, unlike the trail type above, so
        // each category needs its own map.
        OpenPlotMap(MapOf({{25, {Line(Class("CONVYR"), {{kOrigin, kOrigin}, {kOrigin + 10, kOrigin}},
                                      Attrs({{"CATCON", category}}))}}}));
        std::vector<Read> read = ReadAll();
        IconChoice icon{};
        ASSERT_EQ(pl_SelectIconPerCATCONAttr(&context_, &read[0].feature, &icon), KTX_SUCCESS);
        EXPECT_EQ(icon.index, index) << category;
    }
}

TEST_F(PlottingLines, RecreationTracksGiveWayToRoadEdgesNearTheGround)
{
    const Points path = {{kOrigin + 50, kOrigin + 100}, {kOrigin + 300, kOrigin + 100}};
    // The two ranges enclose the limit, which is inclusive on the near side: at 1.5 the track is
    // drawn in grey, at exactly 1.0 the paper stays untouched.
    for (const double range : {1.5, 1.0}) {
        OpenPlotMap(MapOf({{149, {Line(Class("RCRTCL"), path, Attrs({{"lvxtrt", "6"}}))}}}));
        context_.view.range = range;
        StartDrawing();
        EXPECT_EQ(DrawAll(), CH2_NO_MORE_LAYERS);
        EXPECT_EQ(window.At(150, 100), range > 1.0 ? 0x8410 : kPaper) << range;
    }
}

TEST_F(PlottingLines, EditionTrailsAreDrawnOverTheLayersOtherLines)
{
    const Points across = {{kOrigin + 50, kOrigin + 100}, {kOrigin + 300, kOrigin + 100}};
    const Points up = {{kOrigin + 150, kOrigin + 20}, {kOrigin + 150, kOrigin + 250}};
    // The run stands before the road in the layer. Drawn in that order, the road would cover the
    // crossing, so a red pixel there can only come from the edition's trails being drawn later.
    OpenPlotMap(MapOf({{121, {Line(Class("roaedg"), across, Attrs({{"catroa", "8"}, {"lvxtrt", "1"}, {"lvxtry", "7"}})),
                              Line(Class("roaedg"), up, Attrs({{"catroa", "5"}}))}}}));
    context_.view.range = 2.0;
    StartDrawing();
    EXPECT_EQ(DrawAll(), CH2_NO_MORE_LAYERS);
    // The point (150, 100) lies on both lines. The two points after it lie on one line each and
    // show that both were drawn, without which the crossing would prove nothing.
    EXPECT_EQ(window.At(150, 100), 0xE041) << "the run lies on top of the road";
    EXPECT_EQ(window.At(150, 200), 0x0000) << "the road";
    EXPECT_EQ(window.At(100, 100), 0xE041) << "the run";
}

TEST_F(PlottingLines, NamesArrowsDiamondsAndIconsNearTheGround)
{
    const Points path = {{kOrigin + 50, kOrigin + 100}, {kOrigin + 350, kOrigin + 100}};
    chartwriter::LanguagePlan english =
        chartwriter::Language("EN", 0, {chartwriter::Block(3000, 3000, {{3000, chartwriter::Bytes("Blue Run")}})});
    // The attribute lvxtrn holds the number of a text and not the text itself: 3000 leads to "Blue
    // Run" in the language block above.
    OpenPlotMap(MapOf({{121, {Line(Class("roaedg"), path,
                                   Attrs({{"catroa", "8"}, {"lvxtrt", "1"}, {"lvxtry", "6"}, {"lvxtrn", "3000"},
                                          {"TRAFIC", "3"}}))}}}),
                14, {english});
    context_.view.range = 0.5;
    StartDrawing();
    EXPECT_EQ(DrawAll(), CH2_NO_MORE_LAYERS);
    // The name box framed in the stroke's blue at the midpoint (200, 100).
    int white = 0, black = 0;
    // Samples 60 by 11 pixels around the midpoint. The blue of stroke and frame counts as neither
    // white nor black, so the totals come from the box and its letters. They are lower bounds,
    // which leaves room for small changes of font or placement.
    for (int x = 170; x < 230; ++x) {
        for (int y = 95; y < 106; ++y) {
            white += window.At(x, y) == 0xFFFF;
            black += window.At(x, y) == 0x0000;
        }
    }
    EXPECT_GT(white, 100) << "the box";
    EXPECT_GT(black, 20) << "the name";
    // The same run far away has no name.
    OpenPlotMap(MapOf({{121, {Line(Class("roaedg"), path,
                                   Attrs({{"catroa", "8"}, {"lvxtrt", "1"}, {"lvxtry", "6"}, {"lvxtrn", "3000"}}))}}}),
                14, {english});
    // Same path, name and difficulty, but at 2.0 the midpoint shows the blue stroke where the box
    // stood before.
    context_.view.range = 2.0;
    StartDrawing();
    EXPECT_EQ(DrawAll(), CH2_NO_MORE_LAYERS);
    EXPECT_EQ(window.At(200, 100), 0x001F) << "only the stroke";
    // A grey trail near the ground carries the icons of its types.
    OpenPlotMap(MapOf({{121, {Line(Class("roaedg"), path, Attrs({{"catroa", "8"}, {"lvxtrt", "6,9"}}))}}}));
    context_.view.range = 0.5;
    StartDrawing();
    EXPECT_EQ(DrawAll(), CH2_NO_MORE_LAYERS);
    int coloured = 0;
    // Counts what is neither paper nor trail grey in a field of 60 by 50 pixels around the label
    // point, so the grey stroke crossing the field adds nothing.
    for (int x = 180; x < 240; ++x) {
        for (int y = 80; y < 130; ++y) {
            const uint16_t c = window.At(x, y);
            coloured += c != kPaper && c != 0x8410;
        }
    }
    EXPECT_GT(coloured, 30) << "two icons at the label point";
}

} // namespace
