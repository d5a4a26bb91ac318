// Point symbol rules: the table, bitmap and pivot chosen for each layer's
// features by class, attributes, range, size, palette and rotation.
#include "chart/plot/tests/plotting_fixture.h"

#include "chart/plot/pl_nav.h"
#include "chart/plot/pl_rules.h"

#include <cmath>
#include <string>

namespace {

using namespace plotting;

// Calls the symbol rules directly and checks the IconChoice they fill in, without drawing
// anything. The main table test writes one point feature into a one-layer map, reads it back
// through the fixture, sets the presentation globals and runs the rule under test. Rules that take
// bare codes are called without a map, and the label tests add a language plan because their text
// comes from a block in it. Presentation, OldEyesOn, DisplayMode, RotAngle and Catann live outside
// the test objects, so they are set shortly before the call and put back afterwards.
constexpr uint8_t kPt = PL_ICON_TABLE_POINT.id, kOePt = PL_OE_ICON_TABLE_POINT.id, kLvx = PL_LVX_ICON_TABLE_POINT.id;
// For UWTROC the table steps up with nearness and size: range 4 at size 1 expects kSmRock, range
// 0.5 at size 1 or range 4 at size 2 expects kRock, and range 0.5 at size 2 expects kOeRock. The
// poiwrk case keeps kRock even at range 4.
constexpr uint8_t kRock = PL_ICON_TABLE_WRO.id, kOeRock = PL_OE_ICON_TABLE_WRO.id, kSmRock = PL_ICON_TABLE_SMALLWRO.id;
constexpr uint8_t kTrack = PL_ICON_TABLE_TRACKROUTE.id, kPano = PL_ICON_TABLE_PANOROMIC.id;
constexpr uint8_t kPs = PL_ICON_TABLE_PSGII.id, kOePs = PL_OE_ICON_TABLE_PSGII.id, kNav = PL_ICON_TABLE_NAVAIDS.id;

// One feature, the conditions it is seen under and the symbol expected for it. The entries are
// filled by position, so a case that changes a late field must also spell out the ones before it:
// "0.5, 2, 2" repeats the default range and presentation only to reach size 2.
struct RuleCase {
    const char* name;
    PointRule rule;
    uint8_t layer;
    const char* cls;
    // Values are written as text, with lists separated by commas. An empty list means the feature
    // carries none, which several cases use to check a rule's fallback.
    std::vector<std::pair<const char*, std::string>> attributes;
    // Not compared when the expected index is PL_NO_ICON; such cases name a table only to fill the
    // position.
    uint8_t table;
    uint8_t index;
    double range = 0.5;
    int32_t presentation = 2;
    int32_t size = 1;
    int32_t palette = 1;
    // Given in degrees for readability; Expect converts it to the radians held in RotAngle.
    double degrees = 0.0;
};

class PlottingRules : public PlottingTest {
protected:
    // Expect and the tests overwrite these globals, so they are put back here, where it happens
    // even after a fatal assertion. Otherwise a later test in the same process would start with
    // the last case's size, palette or rotation.
    void TearDown() override
    {
        Presentation = 1;
        OldEyesOn = 1;
        DisplayMode = 1;
        RotAngle = 0.0;
        PlottingTest::TearDown();
    }

    // Takes a case through the whole path from written map to chosen icon. A fatal assertion
    // returns only from this helper, so the loop that calls it goes on with the next case; the
    // case name in every message tells which one failed.
    void Expect(const RuleCase& c)
    {
        chartwriter::FeaturePlan f;
        f.type = chartwriter::kPoint;
        f.code = Class(c.cls);
        for (const auto& [acronym, value] : c.attributes) {
            f.named.push_back({acronym, value});
        }
        // Each case gets a fresh map holding just its own feature. No language plan is passed, so
        // the summit with a name is told apart by the presence of OBJNAM, not by a text supplied
        // here.
        OpenPlotMap(MapOf({{c.layer, {f}}}));
        context_.view.range = c.range;
        std::vector<Read> read = ReadAll();
        // The rule below is given read[0], so the map must yield exactly one feature; with none,
        // the access would be out of bounds.
        ASSERT_EQ(read.size(), 1u) << c.name;
        // All four globals are assigned for every case, defaults included, so nothing carries over
        // from the case before.
        Presentation = c.presentation;
        OldEyesOn = c.size;
        DisplayMode = c.palette;
        RotAngle = c.degrees * M_PI / 180.0;
        IconChoice icon{};
        // Value initialisation leaves index 0, which is a real bitmap here (the near obstruction
        // expects it), so the icon is cleared before the rule runs.
        pl_ClearIcon(&icon);
        // Choosing no symbol is a normal result: the rule must report success there too, and only
        // the index tells the difference.
        ASSERT_EQ(c.rule(pl_DrawingStatics(), &context_, &resources, &read[0].feature, &icon), KTX_SUCCESS) << c.name;
        EXPECT_EQ(icon.index, c.index) << c.name;
        if (c.index != PL_NO_ICON) {
            EXPECT_EQ(icon.table, c.table) << c.name;
            // Starting at -1 keeps a lookup that writes nothing from passing as a pivot at 0, 0.
            int32_t x = -1, y = -1;
            // A mooring's pivot always comes from the small-navaid pivots.
            const bool mooring = c.rule == pl_DrawPorts && c.presentation == 2 && std::string(c.cls) == "MORFAC";
            // The expected pivot is looked up instead of being listed in each case. For a mooring
            // the two tables can differ: the near red barrel expects bitmap 31 of kNav, but its
            // pivot is that of entry 31 in the small-navaid table.
            EXPECT_EQ(pl_TablePivot(mooring ? PL_ICON_TABLE_SMNAVAIDS.id : c.table, c.index, &x, &y), 1) << c.name;
            EXPECT_EQ(icon.pivotX, x) << c.name;
            EXPECT_EQ(icon.pivotY, y) << c.name;
        } else {
            EXPECT_EQ(icon.pivotX, 0) << c.name;
        }
    }
};

TEST_F(PlottingRules, SymbolsByLayerClassAndAttributes)
{
    // Neighbouring cases tend to differ in one condition, to pin a single branch. CATLMK 19 gives
    // bitmap 50 of kOePt at size 2, bitmap 21 of kPt in presentation 1 and no symbol in
    // presentation 3. Likewise CATREA "4,5" gives a symbol while "4" alone gives none, so the 5 is
    // what decides.
    const RuleCase cases[] = {
        {"landmark chimney of a building", pl_DrawLandmark, 64, "LNDMRK", {{"CATLMK", "17"}, {"FUNCTN", "20"}}, kPt, 4},
        {"landmark of worship", pl_DrawLandmark, 64, "LNDMRK", {{"CATLMK", "17"}, {"FUNCTN", "30"}}, kPt, 46},
        {"landmark without function", pl_DrawLandmark, 64, "LNDMRK", {{"CATLMK", "17"}}, kPt, 47},
        {"landmark cairn", pl_DrawLandmark, 64, "LNDMRK", {{"CATLMK", "1"}}, kNav, 152},
        {"landmark size 2", pl_DrawLandmark, 64, "LNDMRK", {{"CATLMK", "19"}}, kOePt, 50, 0.5, 2, 2},
        {"landmark simple", pl_DrawLandmark, 64, "LNDMRK", {{"CATLMK", "19"}}, kPt, 21, 0.5, 1},
        {"landmark other presentation", pl_DrawLandmark, 64, "LNDMRK", {{"CATLMK", "19"}}, kPt, PL_NO_ICON, 0.5, 3},
        {"silo", pl_DrawLandmark, 64, "SILTNK", {{"CATSIL", "3"}}, kPt, 47},
        {"building of a hospital", pl_DrawLandmark, 64, "BUISGL", {{"FUNCTN", "23"}}, kPt, 42},
        {"built-up area without category", pl_DrawCulturalFeatures, 32, "BUAARE", {}, kPt, PL_NO_ICON},
        {"built-up area", pl_DrawCulturalFeatures, 32, "BUAARE", {{"CATBUA", "3"}}, kPt, 9},
        {"built-up area 11", pl_DrawCulturalFeatures, 32, "BUAARE", {{"CATBUA", "11"}}, kLvx, 16},
        {"bridge", pl_DrawCulturalFeatures, 32, "BRIDGE", {}, kLvx, 81, 0.5, 2, 2},
        {"runway", pl_DrawCulturalFeatures, 32, "RUNWAY", {{"CATRUN", "1"}}, kPs, 0},
        {"rock awash in the dark palette far", pl_DrawRocks, 124, "UWTROC", {{"WATLEV", "3"}}, kSmRock, 9, 4, 2, 1, 2},
        {"rock awash near", pl_DrawRocks, 124, "UWTROC", {{"WATLEV", "3"}}, kRock, 3},
        {"rock near size 2", pl_DrawRocks, 124, "UWTROC", {{"WATLEV", "5"}}, kOeRock, 5, 0.5, 2, 2},
        {"rock far size 2", pl_DrawRocks, 124, "UWTROC", {}, kRock, 2, 4, 2, 2},
        {"wreck far", pl_DrawWrecks, 176, "WRECKS", {{"CATWRK", "2"}}, kSmRock, 6, 4},
        {"wreck dark near", pl_DrawWrecks, 176, "WRECKS", {{"CATWRK", "2"}}, kRock, 12, 0.5, 2, 1, 2},
        {"point of a wreck", pl_DrawWrecks, 176, "poiwrk", {}, kRock, 1, 4},
        {"obstruction far dark", pl_DrawObstructions, 92, "OBSTRN", {}, kSmRock, 8, 4, 2, 1, 2},
        {"obstruction near", pl_DrawObstructions, 92, "OBSTRN", {}, kRock, 0},
        {"panorama to the east on a chart turned 30", pl_DrawPP, 184, "panpho", {{"ORIENT", "90"}}, kPano, 3,
         0.5, 2, 1, 1, 30},
        {"panorama to 15", pl_DrawPP, 184, "panpho", {{"ORIENT", "15"}}, kPano, 0},
        {"panorama to 350 turned 200", pl_DrawPP, 184, "panpho", {{"ORIENT", "350"}}, kPano, 7, 0.5, 2, 1, 1, 200},
        {"panorama without direction", pl_DrawPP, 184, "panpho", {}, kPano, 0},
        {"radio calling-in point two-way", pl_DrawTrackRoute, 148, "RDOCAL", {{"TRAFIC", "4"}, {"ORIENT", "200"}},
         kTrack, 17},
        {"radio calling-in point one-way", pl_DrawTrackRoute, 148, "RDOCAL", {{"TRAFIC", "3"}, {"ORIENT", "359"}},
         kTrack, 16},
        {"radio calling-in point one-way 22.5", pl_DrawTrackRoute, 148, "RDOCAL", {{"TRAFIC", "3"}, {"ORIENT", "22.5"}},
         kTrack, 2},
        {"radio calling-in point outside", pl_DrawTrackRoute, 148, "RDOCAL", {{"TRAFIC", "3"}, {"ORIENT", "400"}},
         kTrack, PL_NO_ICON},
        {"radio calling-in point other traffic", pl_DrawTrackRoute, 148, "RDOCAL", {{"TRAFIC", "1"}}, kTrack, 0},
        {"another track point", pl_DrawTrackRoute, 148, "RECTRC", {}, kTrack, 25},
        {"port service 54", pl_DrawPortServices, 188, "psgiio", {{"catser", "54"}}, kPs, PL_NO_ICON},
        {"port service 94", pl_DrawPortServices, 188, "psgiio", {{"catser", "94"}}, kPs, PL_NO_ICON},
        {"port service 12", pl_DrawPortServices, 188, "psgiio", {{"catser", "12"}}, kPs, 21},
        {"port service 49 size 2", pl_DrawPortServices, 188, "psgiio", {{"catser", "49"}}, kOePs, 28, 0.5, 2, 2},
        {"port service 93", pl_DrawPortServices, 188, "psgiio", {{"catser", "93"}}, kLvx, 24},
        {"route marker 3, 8", pl_ProcessRouteMarker, 192, "rutmrk", {{"catmrk", "1"}, {"lvxtrt", "3,8"}}, kLvx, 75},
        {"route marker 7", pl_ProcessRouteMarker, 192, "rutmrk", {{"catmrk", "1"}, {"lvxtrt", "7"}}, kLvx, 78},
        {"route marker 1", pl_ProcessRouteMarker, 192, "rutmrk", {{"catmrk", "1"}, {"lvxtrt", "1"}}, kLvx, PL_NO_ICON},
        {"route marker by type", pl_ProcessRouteMarker, 192, "rutmrk", {{"catmrk", "3"}, {"lvxtri", "12"}}, kLvx, 58},
        {"route marker without category", pl_ProcessRouteMarker, 192, "rutmrk", {}, kLvx, PL_NO_ICON},
        {"valley bottom", pl_ProcessValleyBottom, 196, "vlybot", {}, kLvx, 79},
        {"summit with a name", pl_ProcessElevationPeak, 112, "LNDELV", {{"OBJNAM", "3000"}}, kLvx, 72},
        {"summit", pl_ProcessElevationPeak, 112, "LNDELV", {}, kPt, 10, 0.5, 2, 2},
        {"restricted area 5", pl_ProcessRestrictedArea, 116, "RESARE", {{"CATREA", "4,5"}}, kLvx, 85},
        {"restricted area 4", pl_ProcessRestrictedArea, 116, "RESARE", {{"CATREA", "4"}}, kLvx, PL_NO_ICON},
        {"coast guard", pl_DrawServices, 128, "CGUSTA", {}, kPt, 3},
        {"coast guard simple", pl_DrawServices, 128, "CGUSTA", {}, kPt, 38, 0.5, 1},
        {"shoreline 12", pl_DrawShoreline, 136, "SLCONS", {{"CATSLC", "12"}}, kPt, 34},
        {"shoreline other", pl_DrawShoreline, 136, "SLCONS", {{"CATSLC", "1"}}, kPt, PL_NO_ICON},
        {"waterfall", pl_ProcessWaterLines, 172, "WATFAL", {}, kLvx, 89},
        {"marine farm", pl_DrawFisharea, 48, "MARCUL", {}, kPt, 23},
        {"control point", pl_DrawControlPoint, 28, "CTRPNT", {{"CATCTR", "2"}}, kPt, 31},
        {"control point without category", pl_DrawControlPoint, 28, "CTRPNT", {}, kPt, PL_NO_ICON},
        {"land region 2 and 12", pl_DrawLandPoint, 60, "LNDRGN", {{"CATLND", "12,2"}}, kLvx, 82},
        {"land region 18", pl_DrawLandPoint, 60, "LNDRGN", {{"CATLND", "18"}}, kPt, 24},
        {"land region pair", pl_DrawLandPoint, 60, "LNDRGN", {{"CATLND", "2,14"}}, kPt, 20},
        {"mooring buoy red barrel near", pl_DrawPorts, 104, "MORFAC", {{"CATMOR", "7"}, {"BOYSHP", "6"}, {"COLOUR", "3"}},
         kNav, 31},
        {"mooring buoy red barrel far", pl_DrawPorts, 104, "MORFAC", {{"CATMOR", "7"}, {"BOYSHP", "6"}, {"COLOUR", "3"}},
         PL_ICON_TABLE_SMNAVAIDS.id, 27, 4},
        {"mooring buoy grey can size 2 near", pl_DrawPorts, 104, "MORFAC",
         {{"CATMOR", "7"}, {"BOYSHP", "2"}, {"COLOUR", "7"}}, PL_OE_ICON_TABLE_NAVAIDS.id, 59, 0.5, 2, 2},
        {"mooring dolphin far size 2", pl_DrawPorts, 104, "MORFAC", {{"CATMOR", "1"}}, kNav, 138, 4, 2, 2},
        {"mooring simple", pl_DrawPorts, 104, "MORFAC", {}, kPt, 26, 0.5, 1},
        {"harbour", pl_DrawPorts, 104, "HRBFAC", {}, kPt, 10},
        {"spring", pl_DrawNatureofSeabed, 84, "SPRING", {}, kLvx, 88},
        {"seabed point of another class", pl_DrawNatureofSeabed, 84, "OBSTRN", {}, kPt, 37},
    };
    for (const RuleCase& c : cases) {
        Expect(c);
    }
}

// Needs no fixture, since this rule takes the class and nature as plain numbers and no feature has
// to be read from a map.
TEST(SeabedRule, LettersAndKelp)
{
    // The class counts as well as the nature: 158 expects "Wd" at nature -1, a value for which 126
    // expects no letters. Within 126 the nature selects them, such as 8 for "Cb" and 17 for "Sh".
    struct Case {
        uint8_t cls;
        int32_t nature;
        const char* label;
    } cases[] = {{158, -1, "Wd"}, {126, 1, "M"}, {126, 8, "Cb"}, {126, 11, "R"}, {126, 17, "Sh"}, {126, 10, ""},
                 {126, -1, ""}};
    for (const Case& c : cases) {
        IconChoice icon{};
        pl_ClearIcon(&icon);
        ASSERT_EQ(pl_ProcessNatureofSeabed(pl_DrawingStatics(), c.cls, c.nature, &icon), KTX_SUCCESS);
        // This rule answers with text alone, so the icon must still hold no bitmap afterwards,
        // also for natures without letters.
        EXPECT_EQ(icon.index, PL_NO_ICON) << c.nature;
        EXPECT_STREQ(icon.text, c.label) << c.nature;
    }
}

// This rule sees only the layer code, not a feature. Layer 132 is tried at both sizes to show that
// size changes the table from kPt to kOePt while index 10 stays; layer 100 stands for those
// without a bitmap.
TEST_F(PlottingRules, GeneralBitmapsOfLayersWithoutRules)
{
    struct Case {
        uint8_t layer;
        int32_t size;
        uint8_t table, index;
    } cases[] = {{132, 1, kPt, 10}, {132, 2, kOePt, 10}, {12, 1, kPt, 0}, {168, 1, kPt, 19}, {100, 1, kPt, PL_NO_ICON}};
    for (const Case& c : cases) {
        OldEyesOn = c.size;
        IconChoice icon{};
        pl_ClearIcon(&icon);
        ASSERT_EQ(pl_ProcessGeneralBitmaps(pl_DrawingStatics(), c.layer, &icon), KTX_SUCCESS);
        // The code is a uint8_t, which a stream would print as a character; the conversion makes
        // the message show the number.
        EXPECT_EQ(icon.index, c.index) << int(c.layer);
        if (c.index != PL_NO_ICON) {
            EXPECT_EQ(icon.table, c.table) << int(c.layer);
        }
    }
    OldEyesOn = 1;
}

// The symbol depends on class, subcat and Catann together: annota with subcat "1" gives bitmap 40
// when Catann is 208 but none when it is 207. LNDELV gives bitmap 10 without any subcat.
TEST_F(PlottingRules, AnnotationsBySubcategoryInTheirLayerWithTheirName)
{
    chartwriter::LanguagePlan english =
        chartwriter::Language("EN", 0, {chartwriter::Block(3000, 3000, {{3000, chartwriter::Bytes("Piz Nair")}})});
    struct Case {
        const char* cls;
        // Null means the attribute is left out of the feature altogether.
        const char* subcat;
        uint8_t catann;
        int32_t size;
        uint8_t table, index;
    } cases[] = {
        {"annota", "1", 208, 1, kPt, 40}, {"annota", "2", 208, 2, kOePt, 39}, {"annota", "3", 208, 1, kPt, 35},
        {"annota", "5", 208, 1, kPt, 6},  {"annota", "4", 208, 1, kPt, PL_NO_ICON},
        {"annota", nullptr, 208, 1, kPt, PL_NO_ICON}, {"annota", "1", 207, 1, kPt, PL_NO_ICON},
        {"LNDELV", nullptr, 208, 1, kPt, 10},
    };
    for (const Case& c : cases) {
        chartwriter::FeaturePlan f;
        f.type = chartwriter::kPoint;
        f.code = Class(c.cls);
        // Both branches carry OBJNAM, whose value 3000 is the key of the text in the language
        // block above, not a name in itself.
        f.named = c.subcat ? Attrs({{"OBJNAM", "3000"}, {"subcat", c.subcat}}) : Attrs({{"OBJNAM", "3000"}});
        OpenPlotMap(MapOf({{16, {f}}}), 14, {english});
        std::vector<Read> read = ReadAll();
        // Here a fatal assertion stands in the test body itself, so it ends the whole test and the
        // remaining cases are not run.
        ASSERT_EQ(read.size(), 1u);
        // The annotation category is set per case, after reading and before the rule, because the
        // last annota case differs from the first in nothing else.
        Catann = c.catann;
        OldEyesOn = c.size;
        IconChoice icon{};
        pl_ClearIcon(&icon);
        ASSERT_EQ(pl_DrawAnnotation(pl_DrawingStatics(), &context_, &resources, &read[0].feature, &icon), KTX_SUCCESS);
        EXPECT_EQ(icon.index, c.index) << c.cls << " " << (c.subcat ? c.subcat : "-");
        if (c.index != PL_NO_ICON) {
            EXPECT_EQ(icon.table, c.table);
        }
        // Checked for every case, also those without a bitmap: the name must be delivered whether
        // or not a symbol is chosen.
        EXPECT_STREQ(icon.text, "Piz Nair");
    }
    // TearDown does not touch Catann, so the test puts it back itself.
    Catann = 0;
}

// Checks the label and the direction symbol of one feature together, so that filling in the text
// does not disturb the icon. The label is found through COMCHA, which holds the key 3000 of the
// block text.
TEST_F(PlottingRules, TrackRouteLabelFromItsChannel)
{
    chartwriter::LanguagePlan english =
        chartwriter::Language("EN", 0, {chartwriter::Block(3000, 3000, {{3000, chartwriter::Bytes("VHF 16")}})});
    chartwriter::FeaturePlan f;
    f.type = chartwriter::kPoint;
    f.code = Class("RDOCAL");
    f.named = Attrs({{"TRAFIC", "3"}, {"ORIENT", "45"}, {"COMCHA", "3000"}});
    OpenPlotMap(MapOf({{148, {f}}}), 14, {english});
    std::vector<Read> read = ReadAll();
    ASSERT_EQ(read.size(), 1u);
    // TearDown leaves Presentation at 1, while the RDOCAL cases in the table run in 2, so it is
    // set explicitly to match them.
    Presentation = 2;
    OldEyesOn = 1;
    IconChoice icon{};
    pl_ClearIcon(&icon);
    ASSERT_EQ(pl_DrawTrackRoute(pl_DrawingStatics(), &context_, &resources, &read[0].feature, &icon), KTX_SUCCESS);
    // The one-way cases fit sectors of 22.5 degrees, rounded down and counted from 1: 45 / 22.5 =
    // 2 gives index 3. In the table above, 22.5 gives 2 and 359 gives 15 + 1 = 16.
    EXPECT_EQ(icon.index, 3);
    EXPECT_STREQ(icon.text, "VHF 16");
}

} // namespace
