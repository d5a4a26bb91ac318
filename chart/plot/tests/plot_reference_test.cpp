// Reference pictures of the plotters: a chart written with every area rule,
// depth band, fill pattern, line style and trail kind, plotted upright and
// turned by 37 degrees, in normal and large symbols, in the day and the
// night palette, compared pixel by pixel with reference/plot_*.png
// (K5_UPDATE_REFERENCES=1 rewrites them).
#include "chart/plot/tests/plotting_fixture.h"

#include "chart/chart_status.h"

namespace {

using namespace plotting;
using chartwriter::FeaturePlan;
using Named = std::initializer_list<std::pair<const char*, std::string>>;

// Lays out one chart from two tables and checks the picture it produces for each plotting variant.
// Depth bands and area entries become squares on a grid, line entries become bent lines stacked
// below, and every one of them gets a layer plan of its own in a single map plan. The
// parameterised test opens that plan, applies the variant's palette, size and rotation, draws
// until no layers remain and hands the window's surface to the comparison. Positions follow from
// table order alone, so reordering or inserting entries moves the shapes and calls for new
// reference pictures.
struct AreaCell {
    uint8_t layer;
    const char* cls;
    // An initializer_list only refers to its elements. They last as long as the table here because
    // the entries are written in place with braces at namespace scope; an entry filled from a
    // shorter-lived list would dangle.
    Named attributes;
};

struct LineRow {
    uint8_t layer;
    const char* cls;
    Named attributes;
};

// Every area rule and default that fills or outlines.
const AreaCell kAreas[] = {
    {10, "ADMARE", {}},
    {10, "ADMARE", {{"JRSDTN", "2"}}},
    {14, "ACHARE", {{"CATACH", "1,4"}, {"RESTRN", "1"}}},
    {14, "SPLARE", {}},
    {22, "BUISGL", {}},
    {26, "CBLARE", {}},
    {34, "BRIDGE", {}},
    {34, "BUAARE", {{"CATBUA", "11"}}},
    {42, "enctrf", {}},
    {58, "LAKARE", {}},
    {58, "LAKARE", {{"STATUS", "5"}}},
    {62, "LNDARE", {}},
    {62, "LNDRGN", {{"CATLND", "2"}}},
    {62, "LNDRGN", {{"CATLND", "8"}}},
    {62, "LNDRGN", {{"CATLND", "9"}, {"CATVEG", "74"}}},
    {62, "LNDRGN", {{"CATLND", "9"}, {"CATVEG", "75"}}},
    {62, "LNDRGN", {{"CATLND", "11"}}},
    {62, "LNDRGN", {{"CATLND", "18"}}},
    {62, "LNDRGN", {{"CATLND", "20"}}},
    {62, "LNDRGN", {{"CATLND", "21"}}},
    {82, "MIPARE", {{"CATMPA", "3,5"}}},
    {86, "SBDARE", {}},
    {106, "PONTON", {}},
    {118, "RESARE", {{"RESTRN", "7"}, {"CATREA", "4,14"}}},
    {150, "TSEZNE", {}},
    {162, "ICEARE", {{"CATICE", "5"}}},
    {166, "VEGATN", {{"CATVEG", "1"}}},
    {166, "VEGATN", {{"CATVEG", "4"}}},
    {166, "VEGATN", {{"CATVEG", "5"}}},
    {166, "VEGATN", {{"CATVEG", "7"}}},
    {166, "VEGATN", {{"CATVEG", "10"}}},
    {166, "VEGATN", {{"CATVEG", "11"}}},
    {166, "VEGATN", {{"CATVEG", "12"}}},
    {174, "RAPIDS", {}},
    {174, "DAMCON", {}},
    {178, "WRECKS", {}},
};

// Depth bands (least, greatest, tenths of metres) against a safety depth of 5 m.
const std::pair<int32_t, int32_t> kBands[] = {{-20, 0}, {0, 20}, {20, 50}, {50, 100}, {30, 80}, {10, 40}};

// Entry i lies at height 290 - 11 * i, so the 25 entries run from 290 down to 26. An entry added
// in the middle shifts all later ones by 11, and a longer table soon runs below the origin.
const LineRow kLines[] = {
    {9, "ADMARE", {}},
    {25, "CBLOHD", {}},
    {25, "CBLSUB", {}},
    {25, "CONVYR", {{"CATCON", "4"}}},
    {37, "DEPCNT", {{"VALDCO", "5"}}},
    {45, "FERYRT", {}},
    {61, "COALNE", {}},
    {85, "SBDARE", {}},
    {109, "RAILWY", {}},
    {113, "LNDELV", {{"ELEVAT", "400"}}},
    {113, "LNDELV", {{"ELEVAT", "350"}}},
    {121, "roaedg", {{"catroa", "1"}}},
    {121, "roaedg", {{"catroa", "2"}}},
    {121, "roaedg", {{"catroa", "3"}}},
    {121, "roaedg", {{"catroa", "5"}}},
    {121, "roaedg", {{"catroa", "7"}}},
    {149, "RECTRC", {{"CATTRK", "1"}}},
    {173, "RIVERS", {{"STATUS", "5"}}},
    {121, "roaedg", {{"catroa", "8"}, {"lvxtrt", "1"}, {"lvxtry", "5"}, {"lvxtrn", "3000"}}},
    {121, "roaedg", {{"catroa", "8"}, {"lvxtrt", "1"}, {"lvxtry", "6"}, {"TRAFIC", "3"}}},
    {121, "roaedg", {{"catroa", "8"}, {"lvxtrt", "1"}, {"lvxtry", "7"}}},
    {121, "roaedg", {{"catroa", "8"}, {"lvxtrt", "20"}, {"lvxtry", "12"}}},
    {121, "roaedg", {{"catroa", "8"}, {"lvxtrt", "2"}}},
    {121, "roaedg", {{"catroa", "8"}, {"lvxtrt", "6,9,13"}}},
    {121, "roaedg", {{"catroa", "8"}}},
};

chartwriter::MapPlan ReferenceMap(int32_t origin)
{
    // The plans are collected in the order depth bands, areas, lines. A layer code may occur
    // several times, as 10 does for the two ADMARE squares.
    std::vector<chartwriter::LayerItem> layers;
    // Squares of 40 on a pitch of 44 leave gaps of 4. Nine columns put the last one at 10 + 8 * 44
    // = 362.
    constexpr int kCell = 44, kSide = 40, kColumns = 9;
    // Counts on through both loops, so the areas continue the grid where the bands stop: the six
    // bands take columns 0 to 5 and the first area lands in column 6 of the same row.
    int n = 0;
    for (const auto& [least, greatest] : kBands) {
        chartwriter::LayerPlan depth;
        depth.code = PL_LAYER_DEPTH_AREA;
        // The band limits stay in tenths, so the safety depth of 5 m set by the test corresponds
        // to 50. The bands {20, 50} and {50, 100} meet exactly at it, and {30, 80} straddles it.
        depth.value1 = least;
        depth.value2 = greatest;
        depth.depthUnit = 0;   // metres
        const int x = origin + 10 + (n % kColumns) * kCell, y = origin + 500 - kCell - (n / kColumns) * kCell;
        depth.features.push_back(chartwriter::Item(Area(Class("DEPARE"), {Square(x, y, kSide)})));
        layers.push_back(chartwriter::Item(depth));
        ++n;
    }
    for (const AreaCell& c : kAreas) {
        const int x = origin + 10 + (n % kColumns) * kCell, y = origin + 500 - kCell - (n / kColumns) * kCell;
        chartwriter::LayerPlan layer;
        layer.code = c.layer;
        layer.features.push_back(chartwriter::Item(Area(Class(c.cls), {Square(x, y, kSide)}, Attrs(c.attributes))));
        layers.push_back(chartwriter::Item(layer));
        ++n;
    }
    for (size_t i = 0; i < std::size(kLines); ++i) {
        const LineRow& r = kLines[i];
        const int y = origin + 290 - static_cast<int>(i) * 11;
        chartwriter::LayerPlan layer;
        layer.code = r.layer;
        // The bend at 250 and the rise of 6 at the right end make each style run over both a level
        // and a slanted stretch. Neighbours rise alike, so they stay 11 apart.
        layer.features.push_back(
            chartwriter::Item(Line(Class(r.cls), {{origin + 20, y}, {origin + 250, y}, {origin + 490, y + 6}},
                                   Attrs(r.attributes))));
        layers.push_back(chartwriter::Item(layer));
    }
    // The far corner is the near one plus kSide times kStored on both axes.
    chartwriter::MapPlan map = chartwriter::Map(
        LayerTest::kX0, LayerTest::kY0, LayerTest::kX0 + int32_t{LayerTest::kSide} * LayerTest::kStored,
        LayerTest::kY0 + int32_t{LayerTest::kSide} * LayerTest::kStored, LayerTest::kSide, LayerTest::kSide);
    map.layers = layers;
    return map;
}

class PlottingReference : public PlottingTest, public ::testing::WithParamInterface<PlotVariant> {};

TEST_P(PlottingReference, EveryRuleOnOneChart)
{
    const PlotVariant& v = GetParam();
    // Text 3000 is what the lvxtrn attribute of one roaedg entry refers to; without this block
    // that trail's name would have nothing to resolve to.
    const chartwriter::LanguagePlan english =
        chartwriter::Language("EN", 0, {chartwriter::Block(3000, 3000, {{3000, chartwriter::Bytes("Green run")}})});
    OpenPlotMap(ReferenceMap(kOrigin), 14, {english});
    context_.view.range = 0.5;
    context_.chartView.rangeLevel = 2;
    settings.safetyDepth = 5;
    settings.palette = v.palette;
    StartDrawing(v.size, v.degrees);
    LayerDrawState state{};
    // A failure here does not stop the test, so the picture is still compared and can show how far
    // drawing got.
    EXPECT_EQ(DrawAll(&state), CH2_NO_MORE_LAYERS);
    plot_CompareWithReference(scr_SurfaceImage(&window.gc), std::string("plot_") + v.name);
}

// The variant's name becomes both the test suffix and part of the picture's file name, for
// instance plot_turned_night, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Variants, PlottingReference, ::testing::ValuesIn(kPlotVariants), plot_VariantName);

} // namespace
