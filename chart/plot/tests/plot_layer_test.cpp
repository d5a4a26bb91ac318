// The layer driver: the standard layer list, the chart-details decision of
// every feature, the layer loop and its publish flag, and the registration
// of the plotting tables.
#include "chart/plot/tests/plotting_fixture.h"

#include "chart/chart_status.h"
#include "chart/plot/pl_tables.h"

#include <set>

namespace {

using namespace plotting;
using chartwriter::FeaturePlan;

// The tests follow a feature through the driver's decisions: plt_SetLayerOnOff sets the layer
// switches and the group table, pl_ProcessChartDetail decides on a single feature, and
// plt_DrawLayer steps through the layers. Point supplies a feature at the view's centre whose
// class and attributes alone matter to that decision. Two further tests check tables, namely that
// the class table lists the attributes used and that fonts, bitmaps and patterns reach the
// toolkit. Mode, group tables and contour setting are globals that outlive a map, so a test sets
// what it depends on and puts back a changed standard table.
FeaturePlan Point(uint8_t code, chartwriter::NamedValues named = {})
{
    FeaturePlan f;
    f.type = chartwriter::kPoint;
    f.code = code;
    f.x = LayerTest::MetresX(LayerTest::kCentre);
    f.y = LayerTest::MetresY(LayerTest::kCentre);
    f.named = std::move(named);
    return f;
}

class PlottingDriver : public PlottingTest {};

TEST_F(PlottingDriver, StandardModeSwitchesOnTheFortyThreeLayers)
{
    // The map has no layers: the switches exist for all 256 codes whether or not the chart
    // contains them.
    OpenPlotMap(MapWith({}));
    const std::set<int> standard = {16,  60,  80,  84,  112, 124, 132, 148, 164, 172, 188, 184, 9,   25,  61,
                                    85,  117, 121, 149, 165, 173, 181, 185, 10,  26,  58,  62,  82,  86,  150,
                                    166, 174, 182, 186, 190, 169, 197, 56,  116, 120, 196, 192, 113};
    // A set drops duplicates, so a code typed twice above would show up here as a smaller size.
    ASSERT_EQ(standard.size(), 43u);
    ASSERT_EQ(plt_SetLayerOnOff(&context_, PL_DETAILS_STANDARD, nullptr), KTX_SUCCESS);
    // Going through all codes also catches a layer that is on but should not be.
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(ch2_IsLayerOn(&context_, static_cast<uint8_t>(code)) != 0, standard.count(code) == 1) << code;
    }
    for (int i = 0; i < PL_GROUPS; ++i) {
        EXPECT_EQ(pltGroupOn[i], StdGroupOn[i]) << i;
    }
    // One group on and the rest off, so that both a copied 1 and a copied 0 can be seen in the
    // table in use.
    int32_t custom[PL_GROUPS] = {};
    custom[7] = 1;
    ASSERT_EQ(plt_SetLayerOnOff(&context_, 3, custom), KTX_SUCCESS);
    EXPECT_EQ(pltChartDetails, 3);
    EXPECT_EQ(pltGroupOn[7], 1);
    EXPECT_EQ(pltGroupOn[1], 0);
    for (int code = 0; code < 256; ++code) {
        // With custom groups the layer switches filter nothing; the choice falls to the groups,
        // feature by feature.
        EXPECT_TRUE(ch2_IsLayerOn(&context_, static_cast<uint8_t>(code))) << code;
    }
    // Full mode keeps the group table of the mode before.
    ASSERT_EQ(plt_SetLayerOnOff(&context_, PL_DETAILS_FULL, nullptr), KTX_SUCCESS);
    EXPECT_EQ(pltGroupOn[7], 1);
    EXPECT_EQ(StdGroupOn[PL_GROUP_DRYING_LINES], 0);
    // This changes the standard table itself and not just the one in use. The line after the check
    // restores it, since later tests in the same process read the same global.
    pl_SetDryingLinesOn();
    EXPECT_EQ(StdGroupOn[PL_GROUP_DRYING_LINES], 1);
    StdGroupOn[PL_GROUP_DRYING_LINES] = 0;
}

// One row of the decision table: a feature, the details mode and contour setting it is judged
// under, and the expected answer, 1 for drawn and 0 for left out.
struct DetailCase {
    const char* name;
    uint8_t layer;
    const char* cls;
    std::initializer_list<std::pair<const char*, std::string>> attributes;
    int32_t mode;
    int32_t contours;
    int32_t expected;
};

TEST_F(PlottingDriver, WhichFeaturesAreDrawn)
{
    // List order matters in the trail rows: types "4,6,1" count as other trails and are off, while
    // the same values as "4,1,6" count as ski trails and are on. For markers, catmrk says which
    // attribute is consulted: 1 looks at lvxtrt, where 19 alone hides the marker and "19,2" shows
    // it, and 3 looks at lvxtri, where 17 shows and 18 hides. A marker without catmrk is left out.
    // Full mode does not override the rows named "never".
    const DetailCase cases[] = {
        {"anchorage layers never", 12, "ACHARE", {}, PL_DETAILS_FULL, 1, 0},
        {"navaid layers never", 89, "BOYLAT", {}, PL_DETAILS_FULL, 1, 0},
        {"spot soundings never", 140, "SOUNDG", {}, PL_DETAILS_FULL, 1, 0},
        {"contours from the chart", 113, "DEPCNT", {}, PL_DETAILS_FULL, 1, 1},
        {"contours drawn by the task", 113, "DEPCNT", {}, PL_DETAILS_FULL, 2, 0},
        {"marker by trail type 19", 192, "rutmrk", {{"catmrk", "1"}, {"lvxtrt", "19"}}, PL_DETAILS_FULL, 1, 0},
        {"marker by trail types 19, 2", 192, "rutmrk", {{"catmrk", "1"}, {"lvxtrt", "19,2"}}, PL_DETAILS_FULL, 1, 1},
        {"marker by itinerary 17", 192, "rutmrk", {{"catmrk", "3"}, {"lvxtri", "17"}}, PL_DETAILS_FULL, 1, 1},
        {"marker by itinerary 18", 192, "rutmrk", {{"catmrk", "3"}, {"lvxtri", "18"}}, PL_DETAILS_FULL, 1, 0},
        {"marker of another kind", 192, "rutmrk", {{"catmrk", "2"}, {"lvxtrt", "5"}}, PL_DETAILS_FULL, 1, 0},
        {"marker without kind", 192, "rutmrk", {}, PL_DETAILS_FULL, 1, 0},
        {"other class among markers", 192, "LNDELV", {}, PL_DETAILS_FULL, 1, 0},
        {"distance marks never", 148, "DISMAR", {}, PL_DETAILS_FULL, 1, 0},
        {"full mode", 164, "VEGATN", {}, PL_DETAILS_FULL, 1, 1},
        {"trails 4, 6, 1: other trails", 121, "roaedg", {{"catroa", "8"}, {"lvxtrt", "4,6,1"}}, 1, 1, 0},
        {"trails 4, 5: other trails", 121, "roaedg", {{"catroa", "8"}, {"lvxtrt", "4,5"}}, 1, 1, 0},
        {"trails 4, 1, 6: ski trails", 121, "roaedg", {{"catroa", "8"}, {"lvxtrt", "4,1,6"}}, 1, 1, 1},
        {"trail without types", 121, "roaedg", {{"catroa", "8"}}, 1, 1, 0},
        {"road", 121, "roaedg", {{"catroa", "3"}}, 1, 1, 0},
        {"road without category", 121, "roaedg", {}, 1, 1, 0},
        {"annotation always", 16, "annota", {}, 1, 1, 1},
        {"settlement points always", 132, "setlmt", {}, 1, 1, 1},
        {"land always", 62, "LNDRGN", {}, 1, 1, 1},
        {"contour lines always", 113, "DEPCNT", {}, 1, 1, 1},
        {"other elements off", 184, "panpho", {}, 1, 1, 0},
        {"fairway: boundaries", 148, "FAIRWY", {}, 1, 1, 1},
        {"recreation track, ski", 148, "RCRTCL", {{"lvxtrt", "20"}}, 1, 1, 1},
        {"recreation track, other", 148, "RCRTCL", {{"lvxtrt", "3,1"}}, 1, 1, 0},
        {"other track-route class", 149, "RECTRC", {}, 1, 1, 0},
        {"international boundary", 9, "ADMARE", {}, 1, 1, 0},
        {"lift", 26, "CONVYR", {}, 1, 1, 1},
        {"cable", 26, "CBLOHD", {}, 1, 1, 0},
        {"lake: hydrography", 58, "LAKARE", {}, 1, 1, 0},
        {"vegetation: land coverage", 164, "VEGATN", {}, 1, 1, 0},
        {"peak", 112, "LNDELV", {}, 1, 1, 1},
    };
    for (const DetailCase& c : cases) {
        // Adds the row's name to any failure in the loop, including those raised inside the
        // helpers.
        SCOPED_TRACE(c.name);
        OpenPlotMap(MapOf({{c.layer, {Point(Class(c.cls), Attrs(c.attributes))}}}));
        ASSERT_EQ(plt_SetLayerOnOff(&context_, c.mode, nullptr), KTX_SUCCESS);
        // Set again for each row, because the setting is global and the row with 2 would otherwise
        // affect those after it.
        pl_SetElevationContourLineSet(c.contours);
        std::vector<Read> read = ReadAll();
        ASSERT_EQ(read.size(), 1u);
        // Neither valid answer, so a call that returns success without writing its result fails
        // the comparison.
        int32_t draw = -1;
        ASSERT_EQ(pl_ProcessChartDetail(&context_, &read[0].feature, read[0].layer, &draw), KTX_SUCCESS);
        EXPECT_EQ(draw, c.expected);
    }
    // Custom groups: other trails alone.
    int32_t groups[PL_GROUPS] = {};
    // The counterpart of the standard rows: with other trails as the only group on, types "4,6,1"
    // are drawn and type "1", a ski trail, is not.
    groups[PL_GROUP_OTHER_TRAILS] = 1;
    OpenPlotMap(MapOf({{121, {Point(Class("roaedg"), Attrs({{"catroa", "8"}, {"lvxtrt", "4,6,1"}})),
                              Point(Class("roaedg"), Attrs({{"catroa", "8"}, {"lvxtrt", "1"}}))}}}));
    ASSERT_EQ(plt_SetLayerOnOff(&context_, 3, groups), KTX_SUCCESS);
    std::vector<Read> read = ReadAll();
    // Both features are indexed below, so the test stops here if one was not read.
    ASSERT_EQ(read.size(), 2u);
    int32_t draw = -1;
    ASSERT_EQ(pl_ProcessChartDetail(&context_, &read[0].feature, read[0].layer, &draw), KTX_SUCCESS);
    EXPECT_EQ(draw, 1);
    ASSERT_EQ(pl_ProcessChartDetail(&context_, &read[1].feature, read[1].layer, &draw), KTX_SUCCESS);
    EXPECT_EQ(draw, 0);
}

TEST_F(PlottingDriver, TheClassTableCarriesWhatThePlottingReads)
{
    // Pairs of class and attribute. An attribute missing from its class's list could not be found
    // by the plotting code, and the feature would be treated as if it had no value.
    const std::pair<const char*, const char*> pairs[] = {
        {"rutmrk", "catmrk"}, {"rutmrk", "lvxtrt"}, {"rutmrk", "lvxtri"}, {"roaedg", "catroa"},
        {"roaedg", "lvxtrt"}, {"roaedg", "lvxtry"}, {"roaedg", "lvxtrn"}, {"roaedg", "TRAFIC"},
        {"RCRTCL", "lvxtrt"}, {"RCRTCL", "lvxtry"}, {"RCRTCL", "TRAFIC"}, {"ADMARE", "JRSDTN"},
        {"ACHARE", "RESTRN"}, {"ACHARE", "CATACH"}, {"SPLARE", "RESTRN"}, {"BUAARE", "CATBUA"},
        {"LAKARE", "STATUS"}, {"LNDRGN", "CATLND"}, {"LNDRGN", "CATVEG"}, {"MIPARE", "RESTRN"},
        {"MIPARE", "CATMPA"}, {"RESARE", "RESTRN"}, {"RESARE", "CATREA"}, {"ICEARE", "CATICE"},
        {"VEGATN", "CATVEG"}, {"RIVERS", "STATUS"}, {"DEPARE", "VALDCO"}, {"DEPCNT", "VALDCO"},
        {"LNDELV", "ELEVAT"}, {"RECTRC", "CATTRK"}, {"CONVYR", "CATCON"},
        // Point symbols, navaids and lights, photos.
        {"annota", "subcat"}, {"annota", "OBJNAM"}, {"annota", "dspcnt"}, {"BCNSPP", "BOYSHP"},
        {"BCNSPP", "BCNSHP"}, {"BCNCAR", "BCNSHP"}, {"BCNLAT", "MARSYS"}, {"BOYCAR", "CATCAM"},
        {"BOYCAR", "BOYSHP"}, {"BOYLAT", "COLOUR"}, {"TOPMAR", "TOPSHP"}, {"RADSTA", "CATRAS"},
        {"DAYMAR", "TOPSHP"}, {"LIGHTS", "COLOUR"}, {"LIGHTS", "CATLIT"}, {"LIGHTS", "LITVIS"},
        {"LIGHTS", "SECTR1"}, {"LIGHTS", "SECTR2"}, {"LNDMRK", "CATLMK"}, {"LNDMRK", "FUNCTN"},
        {"BUISGL", "FUNCTN"}, {"PRDARE", "CATPRA"}, {"SILTNK", "CATSIL"}, {"UWTROC", "WATLEV"},
        {"WRECKS", "CATWRK"}, {"SLCONS", "CATSLC"}, {"RDOCAL", "ORIENT"}, {"RDOCAL", "TRAFIC"},
        {"RDOCAL", "COMCHA"}, {"panpho", "ORIENT"}, {"panpho", "OBJNAM"}, {"panpho", "flpath"},
        {"panpho", "imgfil"}, {"psgiio", "catser"}, {"CTRPNT", "CATCTR"}, {"AIRARE", "CATAIR"},
        {"RUNWAY", "CATRUN"}, {"SLOGRD", "CATSLO"}, {"MORFAC", "CATMOR"}, {"MORFAC", "BOYSHP"},
        {"MORFAC", "COLOUR"}, {"SBDARE", "NATSUR"}, {"LNDELV", "OBJNAM"}, {"LNDMRK", "abrchr"},
    };
    for (const auto& [cls, attribute] : pairs) {
        const uint8_t object = GetS57CodeNumberFromText(cls);
        const uint16_t code = GetAttributeCodeNumberFromText(attribute);
        // Zero is the answer for an unknown name; stopping here keeps the position lookup from
        // running on it.
        ASSERT_NE(object, 0) << cls;
        ASSERT_NE(code, 0) << attribute;
        // The position within the class's list, negative when the attribute is not in it. The loop
        // below then checks the storage type of everything standing before that position.
        const int at = ch2_PositionOfAttributeInList(object, code);
        EXPECT_GE(at, 0) << cls << " " << attribute;
        // Nothing the plotting reads stands after an attribute the reader
        // cannot step over.
        for (int i = 0; i < at; ++i) {
            const char type = ch2_GetAttributeStorageType(ch2_AttributeAtPositionForS57(object, i));
            EXPECT_TRUE(type != 'F' && type != 'C' && type != 'Q' && type != 'R') << cls << " " << attribute;
        }
    }
}

TEST_F(PlottingDriver, LayersInFileOrderWithThePublishFlag)
{
    // Codes in the order of the calls: 16 is a point layer, 62 and 58 are areas, 61 is a line
    // layer, and 52 and 76 are the group and metadata layers that are passed over.
    OpenPlotMap(MapOf({{16, {}}, {62, {}}, {52, {}}, {76, {}}, {58, {}}, {61, {}}}));
    StartDrawing();
    LayerDrawState state{};
    // Starts as the point type, so the point layer in call 0 counts as no change.
    state.lastType = 0;
    std::vector<int> publishedAt;
    KtxStatus result = KTX_SUCCESS;
    // The first-call argument is 1 in the opening round and 0 afterwards. Seven calls are enough,
    // and the limit of 10 stops the loop if the end status never comes.
    for (int i = 0, first = 1; i < 10; ++i, first = 0) {
        // Cleared before each call, so that a 1 found afterwards was set by that call.
        state.publish = 0;
        result = plt_DrawLayer(&context_, &resources, &settings, first, &state);
        // Looked at before the status, because the call that reports the end also asks for a
        // publish; leaving the loop first would lose call 6.
        if (state.publish) {
            publishedAt.push_back(i);
        }
        if (result != KTX_SUCCESS) {
            break;
        }
    }
    EXPECT_EQ(result, CH2_NO_MORE_LAYERS);
    // Point (no change), area (change), group and metadata skipped, area,
    // line (change), end.
    EXPECT_EQ(publishedAt, (std::vector<int>{1, 5, 6}));
    // The line type, left by layer 61. The skipped layers and the end did not alter it.
    EXPECT_EQ(state.lastType, 1);
    // A switched-off layer is not drawn and changes nothing.
    OpenPlotMap(MapOf({{62, {Area(Class("LNDARE"), {Square(kOrigin + 10, kOrigin + 10, 50)})}}}));
    ch2_SetLayerOff(&context_, 62);
    // Back to the point type with publish at 0. An area layer that was drawn would count as a
    // change and set the flag, so a 0 shows that the switched-off layer was passed over.
    state = LayerDrawState{};
    // The layer is still used up and the call succeeds; being switched off is not an error and
    // does not end the loop.
    EXPECT_EQ(plt_DrawLayer(&context_, &resources, &settings, 1, &state), KTX_SUCCESS);
    EXPECT_EQ(state.publish, 0);
    EXPECT_EQ(window.At(30, 30), kPaper);
}

TEST_F(PlottingDriver, GroupAndMetadataLayersAreNeverDrawn)
{
    // Both layers carry an ordinary land square over (30, 30), which would turn brown if either
    // were treated as an area layer.
    OpenPlotMap(MapOf({{54, {Area(Class("LNDARE"), {Square(kOrigin + 10, kOrigin + 10, 50)})}},
                       {78, {Area(Class("LNDARE"), {Square(kOrigin + 10, kOrigin + 10, 50)})}}}));
    StartDrawing();
    EXPECT_EQ(DrawAll(), CH2_NO_MORE_LAYERS);
    EXPECT_EQ(window.At(30, 30), kPaper);
}

TEST_F(PlottingDriver, TheTablesAreRegisteredWithTheToolkit)
{
    EXPECT_EQ(iFont06x09Idx, 12);
    EXPECT_EQ(iFont18x29Idx, 17);
    // A positive width shows that the index leads to real font data and not to an empty slot.
    EXPECT_GT(gr_GetFontWidth(iFont06x11Idx), 0);
    for (const PlBitmapRegistration& r : PL_BitmapRegistration) {
        // Compares addresses, not contents: the toolkit's entry has to point at the plotter's own
        // data.
        EXPECT_EQ(BitmapInfo[r.table.id].data, r.data) << int{r.table.id};
        EXPECT_EQ(BitmapInfo[r.table.id].colorDepth, 4) << int{r.table.id};
        EXPECT_EQ(BitmapInfo[r.table.id].bytesPerRow, r.table.bytesPerRow) << int{r.table.id};
    }
    for (const PlPatternRegistration& p : PL_PatternRegistration) {
        EXPECT_EQ(PatternInfo[p.table.id].data, p.data) << int{p.table.id};
    }
    // The pivot table is switched through a pointer, which has to refer to the plotting table once
    // registration is done.
    EXPECT_EQ(Pivot_Table_Point, Pivot_Table_Point_PLTK);
}

} // namespace
