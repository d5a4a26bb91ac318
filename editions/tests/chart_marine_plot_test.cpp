// The marine plotting: the nautical layer list of the simplified details,
// which features the switch words show, line styles and point symbols, on
// charts written by the chart writer.
#include "chart/plot/tests/plotting_fixture.h"

#include "chart/chart_status.h"
#include "chart/plot/pl_nav.h"
#include "chart/plot/pl_rules.h"
#include "chart/plot/pl_tables.h"

#include <set>
#include <tuple>

namespace {

using namespace plotting;
using chartwriter::FeaturePlan;

// Builds a point feature of the given class at the centre of the test layer. Without attributes
// the feature carries none, which several cases below rely on, such as a contour with no VALDCO.
FeaturePlan Point(const char* cls, std::initializer_list<std::pair<const char*, std::string>> attributes = {})
{
    FeaturePlan f;
    f.type = chartwriter::kPoint;
    f.code = Class(cls);
    f.x = LayerTest::MetresX(LayerTest::kCentre);
    f.y = LayerTest::MetresY(LayerTest::kCentre);
    f.named = Attrs(attributes);
    return f;
}

// Asks the feature rule directly instead of drawing: each check opens a chart with one feature,
// sets the details level and reads the answer of pl_ProcessChartDetail.
class MarineChartDetail : public PlottingTest {
protected:
    // Whether the one feature of the layer is drawn with the details level
    // and the switch words (those of the standard set when none).
    int32_t Drawn(uint8_t layer, const FeaturePlan& feature, int32_t level, const int32_t* words = nullptr)
    {
        OpenPlotMap(MapOf({{layer, {feature}}}));
        EXPECT_EQ(plt_SetLayerOnOff(&context_, level, words), KTX_SUCCESS);
        const std::vector<Read> read = ReadAll();
        // The EXPECT only records a wrong count and goes on, so the test after it guards read[0].
        // The -1 returned matches neither 0 nor 1, and the caller's own expectation fails as well.
        EXPECT_EQ(read.size(), 1u);
        if (read.size() != 1) {
            return -1;
        }
        // The vector is const, so the rule gets a copy of the feature that it may write to.
        FeatureInfo f = read[0].feature;
        // Starts at -1 so that a rule that succeeds without setting the answer is not taken for
        // "not drawn".
        int32_t draw = -1;
        EXPECT_EQ(pl_ProcessChartDetail(&context_, &f, read[0].layer, &draw), KTX_SUCCESS);
        return draw;
    }
};

TEST_F(MarineChartDetail, SimplifiedDetailsSwitchOnTheNauticalLayersOnly)
{
    OpenPlotMap(MapWith({}));
    const std::set<int> simplified = {13,  14,  16,  25,  26,  32,  33,  34,  48,  49,  50,  61,  62,
                                      80,  82,  88,  89,  90,  92,  93,  94,  96,  97,  98,  100, 101,
                                      102, 117, 118, 124, 144, 145, 146, 148, 149, 150, 176, 178, 181,
                                      182, 37,  38,  168, 170, 157, 158, 136, 137, 138, 104, 105, 106};
    // A set drops duplicates silently, so the size check catches a code typed twice in the list
    // above.
    ASSERT_EQ(simplified.size(), 52u);
    ASSERT_EQ(plt_SetLayerOnOff(&context_, PL_DETAILS_STANDARD, nullptr), KTX_SUCCESS);
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int code = 0; code < 256; ++code) {
        // Checks both directions for each code: 13 is in the set and must be on, 12 is not and
        // must be off.
        EXPECT_EQ(ch2_IsLayerOn(&context_, static_cast<uint8_t>(code)) != 0, simplified.count(code) == 1) << code;
    }
    // With no words given, the standard set is what ends up in pltGroupOn, the array the words are
    // kept in.
    for (int i = 0; i < PL_GROUPS; ++i) {
        EXPECT_EQ(pltGroupOn[i], StdGroupOn[i]) << i;
    }
    // At these two levels every layer is on although all the words are 0. At level 3 the words act
    // later, feature by feature, as the next test shows, so a layer that is on may still have
    // hidden features.
    for (int32_t level : {PL_DETAILS_FULL, 3}) {
        const int32_t words[PL_GROUPS] = {};
        ASSERT_EQ(plt_SetLayerOnOff(&context_, level, words), KTX_SUCCESS);
        for (int code = 0; code < 256; ++code) {
            EXPECT_TRUE(ch2_IsLayerOn(&context_, static_cast<uint8_t>(code))) << level << " " << code;
        }
    }
}

// Each case: the layer and feature, then the switch word that decides it
// (-1 always drawn, -2 never drawn) with the user's selection.
TEST_F(MarineChartDetail, TheSwitchWordOfEachLayerAndClass)
{
    // The word depends on the layer, the class and sometimes an attribute. VALSOU 50.0 still
    // belongs to word 1 and 50.1 to word 20, so the limit of 50 is inclusive, but layer 145 keeps
    // word 1 even at 80. RESTRN "2,1" gives word 14 and "2" word 13, so a 1 counts behind another
    // value too. A coastline follows word 5 on layer 61 and word 20 on layer 10.
    const struct {
        const char* name;
        uint8_t layer;
        FeaturePlan feature;
        int word;
    } cases[] = {
        {"contour without value", 37, Point("DEPCNT"), -2},
        {"contour of value 0", 37, Point("DEPCNT", {{"VALDCO", "0"}}), 4},
        {"contour of value 10", 38, Point("DEPCNT", {{"VALDCO", "10"}}), -1},
        {"other class among contours", 38, Point("DEPARE"), -1},
        {"wreck at 50.0", 176, Point("WRECKS", {{"VALSOU", "50.0"}}), 1},
        {"wreck at 50.1", 176, Point("WRECKS", {{"VALSOU", "50.1"}}), 20},
        {"wreck of unknown depth", 176, Point("WRECKS"), 1},
        {"rock at 3.2", 124, Point("UWTROC", {{"VALSOU", "3.2"}}), 1},
        {"obstruction at 60", 92, Point("OBSTRN", {{"VALSOU", "60"}}), 20},
        {"pontoon", 178, Point("PONTON"), -1},
        {"anchorage restricted by 2, 1", 13, Point("ACHARE", {{"RESTRN", "2,1"}}), 14},
        {"anchorage restricted by 2", 13, Point("ACHARE", {{"RESTRN", "2"}}), 13},
        {"anchorage without restrictions", 12, Point("ACHARE"), 13},
        {"administrative area", 9, Point("ADMARE"), 18},
        {"other boundary", 10, Point("COALNE"), 20},
        {"annotation", 16, Point("LNDMRK"), -1},
        {"submarine cable", 25, Point("CBLSUB"), 20},
        {"overhead cable", 26, Point("CBLOHD"), 6},
        {"pylon", 33, Point("PYLONS"), 6},
        {"other structure", 33, Point("BUISGL"), 20},
        {"coastline", 61, Point("COALNE"), 5},
        {"land region", 62, Point("LNDRGN"), -1},
        {"navaid", 89, Point("BOYLAT"), 7},
        {"isolated dangers", 145, Point("WRECKS", {{"VALSOU", "80"}}), 1},
        {"contour layer 113", 113, Point("DEPCNT", {{"VALDCO", "10"}}), -2},
        {"soundings", 140, Point("SOUNDG"), 0},
        {"fairway", 148, Point("FAIRWY"), 3},
        {"navigation line", 149, Point("NAVLNE"), 20},
        {"recommended track", 150, Point("RCRTCL"), 10},
        {"other track", 149, Point("RECTRC"), 9},
        {"river", 173, Point("RIVERS"), 2},
        {"other water line", 174, Point("LAKARE"), 20},
        {"landmark", 168, Point("LNDMRK"), 15},
        {"layer 20", 20, Point("ADMARE"), 11},
        {"layer 84", 84, Point("LNDRGN"), 19},
        {"other layer", 184, Point("BUISGL"), 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The word alone on, then every word but it.
        int32_t only[PL_GROUPS] = {};
        int32_t allBut[PL_GROUPS];
        std::fill(std::begin(allBut), std::end(allBut), 1);
        // The markers -1 and -2 are no indexes and must not reach the arrays. For them the first
        // array stays all 0 and the second all 1, the strongest test for "always" and "never".
        if (c.word >= 0) {
            only[c.word] = 1;
            allBut[c.word] = 0;
        }
        // The expected pair is 1 and 0 for a real word, 1 and 1 for -1, and 0 and 0 for -2. Word 4
        // for a contour of value 0, for example, draws it when alone on and hides it when alone
        // off.
        const int32_t onlyDrawn = c.word == -2 ? 0 : 1;
        const int32_t allButDrawn = c.word == -1 ? 1 : 0;
        EXPECT_EQ(Drawn(c.layer, c.feature, 3, only), onlyDrawn);
        EXPECT_EQ(Drawn(c.layer, c.feature, 3, allBut), allButDrawn);
        // This holds for the -2 rows as well: a contour without a value is hidden at level 3
        // whatever the words, yet drawn with full details.
        EXPECT_EQ(Drawn(c.layer, c.feature, PL_DETAILS_FULL), 1) << "full details draw every feature";
    }
}

TEST_F(MarineChartDetail, TheLevelDecidesTheLayersAndWords)
{
    // Simplified: layer 60 is off, its coastline still follows its word when
    // asked; full: layers 192 and 196 never drawn, all others always.
    OpenPlotMap(MapOf({{60, {Point("COALNE")}}}));
    ASSERT_EQ(plt_SetLayerOnOff(&context_, PL_DETAILS_STANDARD, nullptr), KTX_SUCCESS);
    EXPECT_FALSE(ch2_IsLayerOn(&context_, 60));
    // The expected answer is the standard value of word 5, the word that decides the coastline on
    // layer 61 too. The switch of layer 60, just seen to be off, plays no part in the feature
    // rule.
    EXPECT_EQ(Drawn(60, Point("COALNE"), PL_DETAILS_STANDARD), StdGroupOn[5]);
    // The layer is printed as an int because a uint8_t would go into the message as a character.
    for (uint8_t layer : {192, 196}) {
        EXPECT_EQ(Drawn(layer, Point("BUISGL"), PL_DETAILS_FULL), 0) << int(layer);
    }
    // The class is the same as on layers 192 and 196, so the layer alone makes the difference.
    EXPECT_EQ(Drawn(184, Point("BUISGL"), PL_DETAILS_FULL), 1);
}

// The style of a line feature on its layer: pens as (colour, pattern,
// width).
TEST_F(MarineChartDetail, LineStylesWithoutOutdoorRules)
{
    using Pens = std::vector<std::tuple<uint16_t, uint8_t, uint8_t>>;
    // Takes the expected pen from the defaults table itself, so that these rows say "the layer's
    // own style" and keep holding when a default is changed. The row is found through
    // plu_GetIndex, not by the layer code.
    auto table = [](uint8_t layer) {
        const LineLayerDefault& d = plLineLayerDefaults[plu_GetIndex(layer)];
        return Pens{{d.colour, d.pattern, static_cast<uint8_t>(d.width)}};
    };
    // The order of the pens counts, since vectors compare element by element: the motorway must
    // give the pen of width 4 first and the one of width 2 second.
    const struct {
        const char* name;
        uint8_t layer;
        FeaturePlan feature;
        Pens pens;
    } cases[] = {
        {"conveyor as an overhead cable", 25, Point("CONVYR"), {{0xE041, 0, 1}}},
        {"elevation contour of 200 m in the layer's style", 113, Point("LNDELV", {{"ELEVAT", "200"}}), table(113)},
        {"recommended track in the layer's style", 149, Point("RCRTCL", {{"lvxtrt", "1"}}), table(149)},
        {"trail", 121, Point("roaedg", {{"catroa", "8"}, {"lvxtrt", "1"}}), {{0x0000, 4, 1}}},
        {"motorway as in every edition", 121, Point("roaedg", {{"catroa", "1"}}), {{0x0010, 0, 4}, {0xFFFF, 0, 2}}},
        {"depth contour as in every edition", 37, Point("DEPCNT", {{"VALDCO", "10"}}), {{0x8410, 0, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPlotMap(MapOf({{c.layer, {c.feature}}}));
        std::vector<Read> read = ReadAll();
        ASSERT_EQ(read.size(), 1u);
        // Roads keep both pens up to range level 9.
        context_.chartView.rangeLevel = 9;
        const LineLayerContext context{c.layer, settings.photoOverlay, PL_NO_CONTOUR_LIMIT, settings.depthUnit,
                                       settings.palette};
        // Zeroed so that a description left unfilled has a count of 0 and yields no pens, which
        // matches no row.
        LineDescription d{};
        ASSERT_EQ(pl_ProcessLineData(&context_, &read[0].feature, &context, &d), KTX_SUCCESS);
        Pens got;
        // Only the first d.count styles are valid for the comparison. The sizes are compared too,
        // so a second pen on the trail fails although its first pen is right.
        for (int i = 0; i < d.count; ++i) {
            got.emplace_back(d.styles[i].colour, d.styles[i].pattern, d.styles[i].width);
        }
        EXPECT_EQ(got, c.pens);
    }
}

} // namespace

namespace {

using namespace plotting;

// Short names for the table ids that the rows expect: the first is the point table at size 1, the
// second its counterpart at size 2, the third the table of the port services.
constexpr uint8_t kPt = PL_ICON_TABLE_POINT.id, kOePt = PL_OE_ICON_TABLE_POINT.id, kPs = PL_ICON_TABLE_PSGII.id;

class MarinePointSymbols : public PlottingTest {
protected:
    // Presentation and OldEyesOn are globals that each row overwrites. They go back to 1 here,
    // also after a failed ASSERT, so that later tests do not inherit the last row's values.
    void TearDown() override
    {
        Presentation = 1;
        OldEyesOn = 1;
        PlottingTest::TearDown();
    }
};

TEST_F(MarinePointSymbols, NauticalSymbolsWithoutOutdoorOnes)
{
    // Size 2 changes the table and keeps the index: the pylon is 17 in both point tables.
    // Presentation changes the index: the pylon is 17 at 2, 9 at 1 and has no icon at 0. Port
    // service 53 is the highest category here with an icon; 54, 60 and 93 have none.
    const struct {
        const char* name;
        // The rule is called directly, without the lookup by group, which the test of the groups
        // below covers.
        PointRule rule;
        uint8_t layer;
        const char* cls;
        std::initializer_list<std::pair<const char*, std::string>> attributes;
        int32_t presentation, size;
        uint8_t table, index;
    } cases[] = {
        {"pylon, full presentation", pl_DrawCulturalFeatures, 32, "PYLONS", {}, 2, 1, kPt, 17},
        {"pylon, large symbols", pl_DrawCulturalFeatures, 32, "PYLONS", {}, 2, 2, kOePt, 17},
        {"bridge, full presentation", pl_DrawCulturalFeatures, 32, "BRIDGE", {}, 2, 1, kPt, 9},
        {"airfield of category 4, no attribute read", pl_DrawCulturalFeatures, 32, "AIRARE", {{"CATAIR", "4"}}, 2, 1,
         kPt, 9},
        {"pylon, simple presentation", pl_DrawCulturalFeatures, 32, "PYLONS", {}, 1, 1, kPt, 9},
        {"built-up area 11, simple presentation", pl_DrawCulturalFeatures, 32, "BUAARE", {{"CATBUA", "11"}}, 1, 2,
         kOePt, 9},
        {"pylon, presentation 0", pl_DrawCulturalFeatures, 32, "PYLONS", {}, 0, 1, kPt, PL_NO_ICON},
        {"bridge, presentation 3", pl_DrawCulturalFeatures, 32, "BRIDGE", {}, 3, 1, kPt, PL_NO_ICON},
        {"spring as any seabed point", pl_DrawNatureofSeabed, 84, "SPRING", {}, 2, 1, kPt, 37},
        {"spring, large symbols", pl_DrawNatureofSeabed, 84, "SPRING", {}, 2, 2, kOePt, 37},
        {"port service 12", pl_DrawPortServices, 188, "psgiio", {{"catser", "12"}}, 2, 1, kPs, 21},
        {"port service 53", pl_DrawPortServices, 188, "psgiio", {{"catser", "53"}}, 2, 1, kPs, 8},
        {"port service 54", pl_DrawPortServices, 188, "psgiio", {{"catser", "54"}}, 2, 1, kPs, PL_NO_ICON},
        {"port service 60", pl_DrawPortServices, 188, "psgiio", {{"catser", "60"}}, 2, 1, kPs, PL_NO_ICON},
        {"port service 93", pl_DrawPortServices, 188, "psgiio", {{"catser", "93"}}, 2, 1, kPs, PL_NO_ICON},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chartwriter::FeaturePlan f;
        f.type = chartwriter::kPoint;
        f.code = Class(c.cls);
        f.x = MetresX(kCentre);
        f.y = MetresY(kCentre);
        f.named = Attrs(c.attributes);
        OpenPlotMap(MapOf({{c.layer, {f}}}));
        std::vector<Read> read = ReadAll();
        ASSERT_EQ(read.size(), 1u);
        // Both globals have to be set before the rule runs, because it receives neither as an
        // argument.
        Presentation = c.presentation;
        OldEyesOn = c.size;
        IconChoice icon{};
        // Rows that expect PL_NO_ICON start from a choice cleared by the plotting code itself and
        // not merely from zeros, as index 0 is not spelled out as "no icon" here.
        pl_ClearIcon(&icon);
        ASSERT_EQ(c.rule(pl_DrawingStatics(), &context_, &resources, &read[0].feature, &icon), KTX_SUCCESS);
        EXPECT_EQ(icon.index, c.index);
        // Without an icon there is no table or pivot to compare, so the table named in the
        // PL_NO_ICON rows is not checked.
        if (c.index != PL_NO_ICON) {
            EXPECT_EQ(icon.table, c.table);
            // Starts at -1 so that a lookup that leaves the pivot unset is not mistaken for a
            // pivot at 0.
            int32_t x = -1, y = -1;
            EXPECT_EQ(pl_TablePivot(c.table, c.index, &x, &y), 1);
            EXPECT_EQ(icon.pivotX, x);
            EXPECT_EQ(icon.pivotY, y);
        }
    }
}

// Needs no chart and no fixture, as the lookup depends on the group number alone.
TEST(MarinePointGroups, OutdoorGroupsTakeTheGeneralBitmaps)
{
    for (int group : {16, 28, 32, 48, 64, 84, 92, 104, 124, 128, 136, 148, 176, 184, 188}) {
        EXPECT_NE(pl_PointRuleOf(static_cast<uint8_t>(group)), nullptr) << group;
    }
    // Null is the regular answer for a group without a point rule, so a caller has to test the
    // pointer before calling through it.
    for (int group : {60, 112, 116, 172, 192, 196, 12, 132}) {
        EXPECT_EQ(pl_PointRuleOf(static_cast<uint8_t>(group)), nullptr) << group;
    }
    // Ties the lookup to the three rules that the symbol table above calls directly, with the same
    // layers 32, 84 and 188.
    EXPECT_EQ(pl_PointRuleOf(32), pl_DrawCulturalFeatures);
    EXPECT_EQ(pl_PointRuleOf(84), pl_DrawNatureofSeabed);
    EXPECT_EQ(pl_PointRuleOf(188), pl_DrawPortServices);
}

} // namespace

namespace {

using namespace plotting;

// Judges drawn lines by counting pixels of exact colours over the whole kView by kView area. The
// two counts and the paper pixels together make up that area.
class MarineLineLayers : public PlottingTest {
protected:
    // Pixels of the chart area other than the paper and the colour.
    int Others(uint16_t colour) const
    {
        int n = 0;
        for (int x = 0; x < kView; ++x) {
            for (int y = 0; y < kView; ++y) {
                const uint16_t c = window.At(x, y);
                n += c != kPaper && c != colour;
            }
        }
        return n;
    }
    int Count(uint16_t colour) const
    {
        int n = 0;
        for (int x = 0; x < kView; ++x) {
            for (int y = 0; y < kView; ++y) {
                n += window.At(x, y) == colour;
            }
        }
        return n;
    }
};

TEST_F(MarineLineLayers, LinesCarryNoNamesIconsOrArrowsNearTheGround)
{
    const Points path = {{kOrigin + 50, kOrigin + 100}, {kOrigin + 350, kOrigin + 100}};
    // The language table holds a text under number 3000, the number the line carries in lvxtrn. A
    // name is thus there to be drawn, and its absence from the window means something.
    chartwriter::LanguagePlan english =
        chartwriter::Language("EN", 0, {chartwriter::Block(3000, 3000, {{3000, chartwriter::Bytes("Blue Run")}})});
    // The class, catroa 8 and lvxtrt with a 1 in it are those of the trail in the style test,
    // whose single pen is 0x0000 with pattern 4. That is why 0x0000 is the colour counted below.
    OpenPlotMap(MapOf({{121, {Line(Class("roaedg"), path,
                                   Attrs({{"catroa", "8"}, {"lvxtrt", "1,6"}, {"lvxtry", "6"}, {"lvxtrn", "3000"},
                                          {"TRAFIC", "3"}}))}}}),
                14, {english});
    // Set after the chart is opened and before the drawing starts, so that the whole drawing uses
    // this range.
    context_.view.range = 0.5;
    StartDrawing();
    EXPECT_EQ(DrawAll(), CH2_NO_MORE_LAYERS);
    // A lower bound, because the gaps of the dashes make the exact number uninteresting. It is
    // needed beside the next check, which an empty window would pass too.
    EXPECT_GT(Count(0x0000), 100) << "the dashed stroke";
    EXPECT_EQ(Others(0x0000), 0) << "nothing but the stroke";
    // A recommended track is drawn near the ground too, in its layer's style.
    OpenPlotMap(MapOf({{149, {Line(Class("RCRTCL"), path)}}}));
    context_.view.range = 0.5;
    StartDrawing();
    EXPECT_EQ(DrawAll(), CH2_NO_MORE_LAYERS);
    const uint16_t track = plLineLayerDefaults[plu_GetIndex(149)].colour;
    EXPECT_GT(Count(track), 100);
    EXPECT_EQ(Others(track), 0);
}

TEST_F(MarineLineLayers, TheSwitchWordsDecideWhichLinesAreDrawn)
{
    const Points path = {{kOrigin + 50, kOrigin + 100}, {kOrigin + 350, kOrigin + 100}};
    // The colour of the single pen that the style test expects for a depth contour on layer 37.
    const uint16_t grey = 0x8410;
    for (int32_t dryingLine : {0, 1}) {
        SCOPED_TRACE(dryingLine);
        OpenPlotMap(MapOf({{37, {Line(Class("DEPCNT"), path, Attrs({{"VALDCO", "0"}}))}}}));
        int32_t words[PL_GROUPS] = {};
        // A contour of value 0 follows word 4, and all other words stay 0, so this word alone can
        // bring the line into the window.
        words[4] = dryingLine;
        ASSERT_EQ(plt_SetLayerOnOff(&context_, 3, words), KTX_SUCCESS);
        StartDrawing();
        EXPECT_EQ(DrawAll(), CH2_NO_MORE_LAYERS);
        // Compares two truth values, so one line covers both passes: over 100 grey pixels with the
        // word at 1, and not over 100 with it at 0.
        EXPECT_EQ(Count(grey) > 100, dryingLine == 1);
    }
}

} // namespace
