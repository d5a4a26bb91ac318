// Area plotting: the depth colours, the class rules, the fill, pattern and
// outline order, the dredged-area pass, and the polygon filler's refusals.
#include "chart/plot/tests/plotting_fixture.h"

#include "chart/chart_status.h"

namespace {

using namespace plotting;
using chartwriter::FeaturePlan;

// The tests look at area plotting on two levels. The depth tests and StyleOf ask
// pl_ProcessAreaData for a style and compare its kind, fills and border; the drawing tests write a
// small chart, draw it and sample or count pixels of the window. DepthLayer supplies the layer
// context of the depth tests, with depths in tenths of the chart's unit, so 20 and 50 stand for 2
// and 5. A drawing test needs both an open map and StartDrawing before its first draw call. A
// stored coordinate of kOrigin + n appears at window pixel n.
AreaLayerContext DepthLayer(int32_t least, int32_t greatest, uint8_t kind, uint8_t safety, int32_t unit)
{
    AreaLayerContext c{};
    c.code = PL_LAYER_DEPTH_AREA;
    c.depth1 = least;
    c.depth2 = greatest;
    c.depthKind = kind;
    c.safetyDepth = safety;
    c.depthUnit = unit;
    c.photoOverlay = 1;
    c.palette = 1;
    return c;
}

TEST(PlottingDepth, GradedColourRunsFromCyanToLightCyan)
{
    EXPECT_EQ(pl_GetDepthAreaColor(1), __getcyan());
    EXPECT_EQ(pl_GetDepthAreaColor(20), __getlightcyan());
    EXPECT_EQ(pl_GetDepthAreaColor(0), __getcyan()) << "below one whole unit";
    // With t = 0.2314 the sums are 39.17 and 19.47, and the fractions are dropped. Green sits
    // above the five blue bits, hence the shift by 5.
    const uint16_t two = pl_GetDepthAreaColor(2);
    EXPECT_NE(two, __getcyan());
    EXPECT_NE(two, __getlightcyan());
    // t = ln 2 / ln 20: green 32 + 0.231 x 31, blue 16 + 0.231 x 15.
    EXPECT_EQ(two, (39 << 5) | 19);
}

TEST(PlottingDepth, DepthAreaColours)
{
    constexpr int32_t U = PL_DEPTH_UNDEFINED;
    // The colour is compared when a fill is expected; rows with 0 fills carry a dummy 0.
    struct Case {
        const char* name;
        AreaLayerContext context;
        int fills;
        uint16_t colour;
    };
    const uint16_t cyan = __getcyan(), green = __getgreen();
    // The least depth picks the colour, in whole metres: 200 on a feet chart is 20 ft or 6.1 m, so
    // the colour of 6; 5 fathoms are 9.14 m, so that of 9; 1 fathom is 1.83 m, so that of 1. A
    // least depth equal to the safety depth already counts as deep: 50 with a safety depth of 5 m
    // is not filled. An undefined depth at either end gives cyan, and the drying rows stay green
    // even with safety depth 0.
    const Case cases[] = {
        {"0-2 m, safety 5 m", DepthLayer(0, 20, 2, 5, 1), 1, cyan},
        {"2-5 m", DepthLayer(20, 50, 2, 5, 1), 1, pl_GetDepthAreaColor(2)},
        {"5-10 m: white, not filled", DepthLayer(50, 100, 2, 5, 1), 0, 0},
        {"drying", DepthLayer(-20, 0, 2, 5, 1), 1, green},
        {"drying, safety 0", DepthLayer(-20, 0, 2, 0, 1), 1, green},
        {"safety 0 leaves white", DepthLayer(20, 50, 2, 0, 1), 0, 0},
        {"least undefined", DepthLayer(U, 50, 2, 5, 1), 1, cyan},
        {"greatest undefined", DepthLayer(20, U, 2, 5, 1), 1, cyan},
        {"feet chart, safety 10 fathoms is 30 ft", DepthLayer(200, 400, 3, 10, 3), 1, pl_GetDepthAreaColor(6)},
        {"feet chart, 30 ft", DepthLayer(300, 400, 3, 10, 3), 0, 0},
        {"feet chart below one metre", DepthLayer(20, 400, 3, 10, 3), 1, cyan},
        {"fathom chart: 5 fathoms are 9 m", DepthLayer(50, 80, 4, 5, 1), 1, pl_GetDepthAreaColor(9)},
        {"fathom chart: 1 fathom", DepthLayer(10, 80, 4, 5, 1), 1, pl_GetDepthAreaColor(1)},
    };
    for (const Case& c : cases) {
        FeatureInfo feature{};
        feature.code = PL_DEPARE;
        // A fresh style for each row, so that no fill or kind of the row before can satisfy the
        // checks.
        AreaStyle style{};
        // The map context is null, so the style has to come from the feature code and the layer
        // context alone.
        ASSERT_EQ(pl_ProcessAreaData(nullptr, &feature, &c.context, &style), KTX_SUCCESS) << c.name;
        EXPECT_EQ(style.fillCount, c.fills) << c.name;
        if (c.fills) {
            EXPECT_EQ(style.fills[0].colour, c.colour) << c.name;
            EXPECT_EQ(style.kind, PL_AREA_FILL) << c.name;
        } else {
            EXPECT_EQ(style.kind, PL_AREA_NOTHING) << c.name;
        }
    }
    // White under an aerial photo stays, and turns black in the dark palette.
    AreaLayerContext photo = DepthLayer(50, 100, 2, 5, 1);
    // Overlay 2 makes white a real fill instead of leaving the area out; the dark palette then
    // turns that fill black. The same depths gave no fill in the table above.
    photo.photoOverlay = 2;
    photo.palette = PL_DARK_PALETTE;
    FeatureInfo feature{};
    feature.code = PL_DEPARE;
    AreaStyle style{};
    ASSERT_EQ(pl_ProcessAreaData(nullptr, &feature, &photo, &style), KTX_SUCCESS);
    EXPECT_EQ(style.fillCount, 1);
    EXPECT_EQ(style.fills[0].colour, 0x0000);
    // A dredged area keeps its dashed border.
    feature.code = PL_DRGARE;
    // The new context puts overlay and palette back to 1. The style is reused from the call
    // before, so the checks that follow look at kind and border, which this call has to set.
    photo = DepthLayer(50, 100, 2, 5, 1);
    ASSERT_EQ(pl_ProcessAreaData(nullptr, &feature, &photo, &style), KTX_SUCCESS);
    EXPECT_EQ(style.kind, PL_AREA_BORDER);
    EXPECT_EQ(style.border.pattern, 4);
}

class PlottingAreas : public PlottingTest {
protected:
    // The style of the one feature of a one-layer map.
    AreaStyle StyleOf(uint8_t layer, const char* cls, chartwriter::NamedValues named, int32_t palette = 1)
    {
        // The map holds a single layer with a single feature, so read[0] is the feature under
        // test.
        OpenPlotMap(MapOf({{layer, {Area(Class(cls), {Square(kOrigin, kOrigin, 10)}, std::move(named))}}}));
        std::vector<Read> read = ReadAll();
        EXPECT_EQ(read.size(), 1u);
        // Fields not set here stay zero, among them the depths and the photo overlay; the classes
        // tested through this helper are styled by class, attributes and palette.
        AreaLayerContext context{};
        context.code = layer;
        context.palette = palette;
        AreaStyle style{};
        EXPECT_EQ(pl_ProcessAreaData(&context_, &read[0].feature, &context, &style), KTX_SUCCESS);
        return style;
    }
};

struct Fills {
    std::vector<FillStyle> fills;
};

// Compares the fills position by position, since they are painted in list order and a pattern has
// to follow the colour it lies on.
void ExpectFills(const AreaStyle& style, const std::vector<FillStyle>& fills, const char* name)
{
    // A wrong count ends this function before the loop can index past the expected list. The
    // calling test carries on with its next case.
    ASSERT_EQ(style.fillCount, fills.size()) << name;
    for (size_t i = 0; i < fills.size(); ++i) {
        EXPECT_EQ(style.fills[i].colour, fills[i].colour) << name << " fill " << i;
        EXPECT_EQ(style.fills[i].table, fills[i].table) << name << " fill " << i;
        EXPECT_EQ(style.fills[i].index, fills[i].index) << name << " fill " << i;
    }
}

TEST_F(PlottingAreas, ClassRules)
{
    // The ground colour comes first and two patterns follow. Two rows share this list: category 2
    // alone, and 2 given after 12.
    const std::vector<FillStyle> marsh = {{0x07FF, 1, 99}, {0x8430, 3, 13}, {0x001F, 3, 14}};
    struct Case {
        const char* name;
        uint8_t layer;
        const char* cls;
        std::initializer_list<std::pair<const char*, std::string>> attributes;
        int32_t kind;
        std::vector<FillStyle> fills;
    };
    const uint16_t brown = __getbrown();
    // Several rows depend on how listed values combine. CATLND "2" gives marsh while "2,8" falls
    // back to plain land, and CATVEG "20,4" gives patterned woods while "1,4" gives one plain
    // colour. Values without a pattern add nothing: CATMPA "4,9" yields one fill. Anchorage "1,6"
    // yields three, namely the default with index 0, category 1 with index 0 again, and category 6
    // with index 2.
    const Case cases[] = {
        {"marsh 2", 62, "LNDRGN", {{"CATLND", "2"}}, PL_AREA_FILL, marsh},
        {"marsh 12, 2", 62, "LNDRGN", {{"CATLND", "12,2"}}, PL_AREA_FILL, marsh},
        {"2, 8 keeps the land", 62, "LNDRGN", {{"CATLND", "2,8"}}, PL_AREA_FILL, {{brown, 1, 99}}},
        {"agricultural, vegetation 75", 62, "LNDRGN", {{"CATLND", "9"}, {"CATVEG", "75"}}, PL_AREA_FILL,
         {{0xEFB8, 1, 99}, {0x8198, 3, 24}, {0xAD02, 3, 25}}},
        {"outline only", 62, "LNDRGN", {{"CATLND", "11"}}, PL_AREA_BORDER, {}},
        {"restricted 7, 3, category 9", 118, "RESARE", {{"RESTRN", "7,3"}, {"CATREA", "9"}},
         PL_AREA_FILL_AND_BORDER, {{0xE041, 3, 5}, {0xEA1F, 3, 6}, {0xEA1F, 3, 7}}},
        {"restricted, no values", 118, "RESARE", {}, PL_AREA_BORDER, {}},
        {"military 4", 82, "MIPARE", {{"CATMPA", "4,9"}}, PL_AREA_FILL_AND_BORDER, {{0xEA1F, 3, 7}}},
        {"anchorage 1, 6", 14, "ACHARE", {{"CATACH", "1,6"}}, PL_AREA_FILL_AND_BORDER,
         {{0xEA1F, 3, 0}, {0xEA1F, 3, 0}, {0xEA1F, 3, 2}}},
        {"spoil ground", 14, "SPLARE", {{"RESTRN", "11"}}, PL_AREA_FILL_AND_BORDER,
         {{0xEA1F, 3, 10}, {0xEA1F, 3, 4}}},
        {"woods 4, 20", 166, "VEGATN", {{"CATVEG", "20,4"}}, PL_AREA_FILL,
         {{0xD7EE, 1, 99}, {0x4E80, 3, 26}, {0x8400, 3, 27}}},
        {"vegetation 1, 4", 166, "VEGATN", {{"CATVEG", "1,4"}}, PL_AREA_FILL, {{0x9F20, 1, 99}}},
        {"ice 5", 162, "ICEARE", {{"CATICE", "5"}}, PL_AREA_FILL, {{0xFFFF, 1, 99}, {0x155F, 4, 1}}},
        {"dry lake", 58, "LAKARE", {{"STATUS", "5"}}, PL_AREA_FILL, {{0x001F, 1, 99}, {0xFFFF, 3, 12}}},
        {"dam", 174, "DAMCON", {}, PL_AREA_FILL_AND_BORDER, {{0x8410, 1, 99}}},
        {"pontoon in land colour", 106, "PONTON", {}, PL_AREA_FILL, {{brown, 1, 99}}},
        {"built-up 11", 34, "BUAARE", {{"CATBUA", "11"}}, PL_AREA_FILL, {{0x0F45, 1, 99}}},
        {"traffic separation", 150, "TSEZNE", {}, PL_AREA_FILL, {{0xEA1F, 1, 5}}},
        {"unsurveyed: white", 158, "UNSARE", {}, PL_AREA_BORDER, {}},
    };
    for (const Case& c : cases) {
        // Each row writes and opens a chart of its own, so attributes pass through the reader as
        // they do in plotting.
        const AreaStyle style = StyleOf(c.layer, c.cls, Attrs(c.attributes));
        EXPECT_EQ(style.kind, c.kind) << c.name;
        ExpectFills(style, c.fills, c.name);
    }
    // The table compares kinds and fills but no border details, so a few borders are checked
    // separately.
    const AreaStyle land = StyleOf(62, "LNDRGN", Attrs({{"CATLND", "11"}}));
    EXPECT_EQ(land.border.colour, 0x2380);
    EXPECT_EQ(land.border.width, 5);
    const AreaStyle boundary = StyleOf(10, "ADMARE", Attrs({{"JRSDTN", "2"}}));
    EXPECT_EQ(boundary.kind, PL_AREA_BORDER);
    EXPECT_EQ(boundary.border.pattern, 253);
    EXPECT_EQ(boundary.border.colour, 0x0000);
    EXPECT_EQ(StyleOf(178, "WRECKS", {}).border.colour, 0x0000);
    EXPECT_EQ(StyleOf(178, "WRECKS", {}, PL_DARK_PALETTE).border.colour, 0xFFFF) << "black borders turn white";
}

TEST_F(PlottingAreas, FillsStopAtTheEndOfTheList)
{
    std::string fifteen = "1";
    // The loop leaves 17 values in the string, two more than are taken from either attribute.
    for (int i = 1; i < 17; ++i) {
        fifteen += ",1";
    }
    // One default fill, 15 restrictions and 15 categories make 31. Fill 0 is the default, 1 to 15
    // are restrictions with index 3, and 16 is the first category, with index 0; the two checks on
    // positions 15 and 16 pin that boundary.
    const AreaStyle style = StyleOf(14, "ACHARE", Attrs({{"RESTRN", fifteen}, {"CATACH", fifteen}}));
    EXPECT_EQ(style.fillCount, PL_AREA_FILLS) << "the default, 15 restrictions and 15 categories";
    EXPECT_EQ(style.fills[15].index, 3);
    EXPECT_EQ(style.fills[16].index, 0);
}

TEST_F(PlottingAreas, FillsPatternsThenOutline)
{
    settings.palette = 1;
    // The land covers window pixels 100 to 300 and the restricted area 120 to 270, so (110, 110)
    // shows land with no pattern over it.
    const int x = kOrigin + 100, y = kOrigin + 100;
    OpenPlotMap(MapOf({{62, {Area(Class("LNDARE"), {Square(x, y, 200)})}},
                       {118, {Area(Class("RESARE"), {Square(x + 20, y + 20, 150)}, Attrs({{"RESTRN", "7"}}))}}}));
    StartDrawing();
    LayerDrawState state{};
    EXPECT_EQ(DrawAll(&state), CH2_NO_MORE_LAYERS);
    EXPECT_EQ(window.At(110, 110), __getbrown()) << "land";
    EXPECT_EQ(window.At(50, 50), kPaper) << "outside";
    int outline = 0;
    // Column 120 is the restricted area's left edge, 151 pixels long. The lower bound proves that
    // a line is there, the upper one that it has gaps.
    for (int j = 120; j <= 270; ++j) {
        outline += window.At(120, j) == 0xE041;
    }
    EXPECT_GT(outline, 40) << "the restricted area's dashed outline";
    EXPECT_LT(outline, 120);
    int red = 0;
    // The range stays five pixels inside the edges, so the red counted here comes from the pattern
    // and not from the outline.
    for (int i = 125; i < 265; ++i) {
        for (int j = 125; j < 265; ++j) {
            red += window.At(i, j) == 0xE041;
        }
    }
    EXPECT_GT(red, 0) << "the restriction pattern over the land";
    EXPECT_EQ(state.dredged, 0);
}

TEST_F(PlottingAreas, AHoleStaysOpen)
{
    const int x = kOrigin + 100, y = kOrigin + 100;
    FeaturePlan ring = Area(Class("LNDARE"), {Square(x, y, 200), Square(x + 50, y + 50, 50)});
    // Marks the second square as a ring of its own instead of a continuation of the first. It
    // spans pixels 150 to 200, with (175, 175) at its centre.
    ring.segments[1].newRing = true;
    OpenPlotMap(MapOf({{62, {ring}}}));
    StartDrawing();
    EXPECT_EQ(DrawAll(), CH2_NO_MORE_LAYERS);
    EXPECT_EQ(window.At(120, 120), __getbrown());
    EXPECT_EQ(window.At(175, 175), kPaper) << "the hole";
}

TEST_F(PlottingAreas, DredgedAreasAreOutlinedInAPassOfTheirOwn)
{
    const int x = kOrigin + 100, y = kOrigin + 100;
    chartwriter::LayerPlan depth;
    depth.code = PL_LAYER_DEPTH_AREA;
    // Tenths again: 0 to 2 m, shallower than the safety depth of 5 set below, which gives the cyan
    // fill.
    depth.value1 = 0;
    depth.value2 = 20;
    depth.depthUnit = 0;   // metres
    depth.features.push_back(chartwriter::Item(Area(PL_DRGARE, {Square(x, y, 100)})));
    OpenPlotMap(MapWith({chartwriter::Item(depth)}));
    settings.safetyDepth = 5;
    StartDrawing();
    LayerDrawState state{};
    // The layer pass fills the area and reports through state.dredged that an outline pass is due.
    // The left edge at column 100 is still cyan afterwards, so any black found there later comes
    // from plt_DrawDrgArea.
    ASSERT_EQ(plt_DrawLayer(&context_, &resources, &settings, 1, &state), KTX_SUCCESS);
    EXPECT_EQ(state.dredged, 1);
    EXPECT_EQ(window.At(150, 150), __getcyan()) << "filled in the layer pass";
    EXPECT_EQ(window.At(100, 150), __getcyan()) << "no outline yet";
    int32_t end = 0;
    // The outline pass is stepped layer by layer: the first call finishes the layer's features and
    // leaves end at 0, and the next, with 0 as its first-call argument, finds no further layer and
    // sets end to 1.
    EXPECT_EQ(plt_DrawDrgArea(&context_, &settings, 1, &end), CH2_NO_MORE_FEATURES);
    EXPECT_EQ(end, 0);
    int black = 0;
    for (int j = 100; j <= 200; ++j) {
        black += window.At(100, j) == 0x0000;
    }
    EXPECT_GT(black, 20) << "the dashed outline";
    EXPECT_LT(black, 100);
    EXPECT_EQ(plt_DrawDrgArea(&context_, &settings, 0, &end), CH2_NO_MORE_LAYERS);
    EXPECT_EQ(end, 1);
}

TEST_F(PlottingAreas, NoClipBoxOnATurnedChart)
{
    OpenPlotMap(MapOf({{62, {Area(Class("LNDARE"), {Square(kOrigin + 100, kOrigin + 100, 100)})}}}));
    // One degree is 0.0175 radian, above the 0.01 limit for a clip box; the half degree used below
    // is 0.0087 and stays under it.
    StartDrawing(PL_SIZE_NORMAL, 1.0);
    EXPECT_EQ(DrawAll(), CH2_NO_MORE_LAYERS);
    EXPECT_EQ(window.fill->scanMode, 3) << "the filler had no box";
    EXPECT_EQ(window.At(150, 150), __getbrown());
    StartDrawing(PL_SIZE_NORMAL, 0.5);
    OpenPlotMap(MapOf({{62, {Area(Class("LNDARE"), {Square(kOrigin + 100, kOrigin + 100, 100)})}}}));
    EXPECT_EQ(DrawAll(), CH2_NO_MORE_LAYERS);
    EXPECT_EQ(window.fill->scanMode, 1) << "upright enough: the feature's box";
}

TEST_F(PlottingAreas, ARefusedFillKeepsItsOutlineAndTheLayerGoesOn)
{
    // 10,201 vertices of a zigzag ring: more edges than the filler takes.
    Points ring;
    const int x = kOrigin + 20, y = kOrigin + 20;
    for (int i = 0; i < 5100; ++i) {
        // Twenty vertices share each column, so 5,100 of them span 255 columns, and y alternates
        // by 3 to make every step a real edge. The second loop returns along the top.
        ring.push_back({x + i / 20, y + (i % 2) * 3});
    }
    for (int i = 0; i < 5100; ++i) {
        ring.push_back({x + 255 - i / 20, y + 300 + (i % 2) * 3});
    }
    ring.push_back(ring.front());
    // The oversized area stands twice before the small one, so the filler has to refuse two in a
    // row and still work for the third.
    FeaturePlan big = Area(Class("LNDRGN"), {ring}, Attrs({{"CATLND", "2"}}));
    chartwriter::FeaturePlan more = Area(Class("LNDARE"), {Square(kOrigin + 400, kOrigin + 400, 50)});
    FeaturePlan bordered = big;
    bordered.code = Class("UNSARE");
    // CATLND belongs to the land class and is dropped along with the old code.
    bordered.named.clear();
    OpenPlotMap(MapOf({{62, {big, big, more}}, {158, {bordered}}}));
    settings.photoOverlay = 2;   // white unsurveyed areas are filled
    StartDrawing();
    LayerDrawState state{};
    // The status reports the skipped fills only after the whole layer is done, as the small square
    // drawn behind them shows.
    EXPECT_EQ(plt_DrawLayer(&context_, &resources, &settings, 1, &state), PL_FILL_SKIPPED);
    EXPECT_EQ(window.At(100, 150), kPaper) << "no fill";
    EXPECT_EQ(window.At(420, 420), __getbrown()) << "the next feature is drawn";
    EXPECT_EQ(plt_DrawLayer(&context_, &resources, &settings, 0, &state), PL_FILL_SKIPPED);
    // The ring closes from (21, 323) to (20, 20); at height 120 that edge passes x = 20.33, which
    // is pixel 20.
    EXPECT_EQ(window.At(20, 20 + 100), 0x0000) << "the outline";
    EXPECT_EQ(plt_DrawLayer(&context_, &resources, &settings, 0, &state), CH2_NO_MORE_LAYERS);
}

TEST_F(PlottingAreas, OutlinesBeyondTheStoreAreDropped)
{
    // One unsurveyed area of 12,100 two-point segments: the store's 24,000
    // words take 6,000 of them, and no more are outlined.
    FeaturePlan f;
    f.type = chartwriter::kArea;
    f.code = Class("UNSARE");
    for (int i = 0; i < 12100; ++i) {
        // Rows of 400 short strokes, three pixels apart. Segment 12,099 lands in column 99 of row
        // 30, at window pixel (109, 100).
        const int x = kOrigin + 10 + i % 400, y = kOrigin + 10 + (i / 400) * 3;
        f.segments.push_back(chartwriter::Segment({{x, y}, {x, y + 1}}, i == 0));
    }
    // The feature is put together by hand from segments, so its box has to be set here too.
    f.box[0] = kOrigin;
    f.box[1] = kOrigin;
    f.box[2] = kOrigin + 500;
    f.box[3] = kOrigin + 500;
    OpenPlotMap(MapOf({{158, {f}}}));
    settings.photoOverlay = 2;
    StartDrawing();
    // A full store is no error for the caller: drawing ends with the usual status.
    EXPECT_EQ(DrawAll(), CH2_NO_MORE_LAYERS);
    // A two-point segment takes four words, so the count is 6,000. That covers rows 0 to 14, and
    // the stroke checked last, in row 30, is well beyond them.
    EXPECT_EQ(plPolygonLineData.count, PL_STORE_WORDS / 4);
    EXPECT_EQ(window.At(10, 10), 0x0000) << "an early outline";
    const int last = 12099;
    EXPECT_EQ(window.At(10 + last % 400, 10 + (last / 400) * 3), kPaper) << "a dropped one";
}

} // namespace
