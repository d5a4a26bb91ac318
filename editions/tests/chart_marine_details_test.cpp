// The marine object descriptions: the details box's rows (every item with
// its label, "Data not available" for a value without text, no rows for
// the service category and the abbreviation), the one-line texts of road
// edges and route centrelines, rule 32, line legends without icons, and
// how a wreck's details look.
#include "chart/popup/tests/obj_info_fixture.h"

#include "chart/ch2_s57.h"
#include "chart/plot/pl_nav.h"
#include "chart/plot/pl_tables.h"
#include "chart/plot/tests/plot_window.h"
#include "chart/xp/tests/store_fixture.h"
#include "chart/xp/xp_priv.h"
#include "chart/xp/xp_s57cd.h"
#include "chart/xp/xp_utils.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using xptest::Entry;

uint16_t C(const char* acronym) { return GetS57CodeNumberFromText(acronym); }
uint16_t A(const char* acronym) { return GetAttributeCodeNumberFromText(acronym); }

// 204 serves in two roles below: as an attribute of a port-guide object and as the class of an
// object. Neither may give a row.
constexpr uint16_t kCatser = 204;
// Must equal kPortGuideClass in xp_attrval.cpp and xp_detail.cpp, which leave out the lower-casing
// and the labels for this class.
constexpr uint16_t kPortGuide = 214;
constexpr uint16_t kRoadEdge = 208;
constexpr uint16_t kRouteCentreline = 115;

// Fills the shared DetailsTBox from the entry and returns copies of its rows, so a later fill
// can't change an earlier result. On the way it checks that each row carries its own number and
// that the reported width is that of the longest row.
std::vector<std::string> Rows(const ObjectInfoEntry& e)
{
    // Starting at -1 exposes a fill that sets nothing: the loop then finds no rows, and the width
    // -1 differs from the expected 0.
    int32_t columns = -1, rows = -1;
    EXPECT_EQ(Details_Fill(&e, &columns, &rows), KTX_SUCCESS);
    std::vector<std::string> got;
    size_t longest = 0;
    for (int32_t i = 0; i < rows; ++i) {
        got.push_back(DetailsTBox.text[i]);
        longest = std::max(longest, got.back().size());
        EXPECT_EQ(DetailsTBox.rows[i].objectIndex, i);
    }
    EXPECT_EQ(columns, static_cast<int32_t>(longest));
    return got;
}

// Takes the attribute's name from the lookup in the current language, so expected rows must be
// built before a test switches the language.
std::string Label(uint16_t attribute) { return xp_GetExtendS57AttributeEncodingText(attribute); }

std::string ClassText(uint16_t classCode)
{
    char text[XP_DESCRIPTION_ROOM] = "";
    xp_ClassText(classCode, text);
    return text;
}

// A value without a text gives the fixed English wording, as the details box does.
std::string Enum(uint16_t attribute, uint8_t value)
{
    const char* text = xp_ch2_GetAttributeEnumText(attribute, value);
    return text != nullptr ? text : "Data not available";
}

// Adds nothing to XpTest; it only gives these tests a suite name of their own.
class MarineDetails : public xptest::XpTest {};

} // namespace

TEST_F(MarineDetails, EveryItemHasARowWithItsLabel)
{
    Entry e;
    e.Object(xptest::WRECKS)
        .Enum(A("CATWRK"), 2)
        .Enum(A("CATWRK"), 200)                 // no text for the value
        .List(A("QUASOU"), {2, 200})            // a list with a value without text
        .Real(xptest::VALSOU, 12.5, 2)
        .TextId(xptest::ABRCHR, 11)             // the abbreviation: no row
        .Integer(A("realen"), 7)                // a storage type without a rule
        .Object(xptest::LIGHTS)
        .Enum(xptest::LITCHR, 2);
    const std::string na = "Data not available";
    // Nine rows come from the entry: the two classes give one each, the list of two values gives
    // two, the abbreviation none, and the other five items one each. Class rows have no leading
    // blank and no label.
    const std::vector<std::string> expected = {
        "Wreck",
        " " + Label(A("CATWRK")) + ": Dangerous wreck",
        " " + Label(A("CATWRK")) + ": " + na,
        " " + Label(A("QUASOU")) + ": Depth unknown",
        " " + Label(A("QUASOU")) + ": " + na,
        " " + Label(xptest::VALSOU) + ": 12.50 m",
        " " + Label(A("realen")) + ": " + na,
        "Light",
        " " + Label(xptest::LITCHR) + ": Flashing",
    };
    EXPECT_EQ(Rows(*e.get()), expected);
    // In French the fixed text is the language's own.
    xp_SetLanguage(XP_LANG_FRENCH);
    const std::vector<std::string> french = Rows(*e.get());
    // Has to stop the test on a different count, since the next check indexes row 2, the CATWRK
    // value without a text.
    ASSERT_EQ(french.size(), expected.size());
    // The literal is split after \xE9 because the following e is a hexadecimal digit and would be
    // read as part of the escape.
    EXPECT_NE(french[2].find(": Donn\xE9" "e non disponible"), std::string::npos) << french[2];
}

TEST_F(MarineDetails, ServiceCategoriesAbbreviationsAndPortGuideRows)
{
    struct Case {
        const char* what;
        Entry entry;
        std::vector<std::string> rows;
    };
    // Class and attribute names come from lookups, so the cases mainly pin which items give rows,
    // in which order, and whether a label precedes the value.
    const Case cases[] = {
        // Neither the service category nor the abbreviation gives a row;
        // a port-guide object's rows carry no labels.
        {"port guide",
         Entry().Object(kPortGuide).Enum(kCatser, 12).String(A("telnum"), "0471 1234").Enum(A("CATWRK"), 200)
             .TextId(xptest::ABRCHR, 3),
         {ClassText(kPortGuide), "0471 1234", "Data not available"}},
        // A class item of code 204 gives no row either.
        {"class 204", Entry().Object(kCatser).String(A("telnum"), "1"), {" " + Label(A("telnum")) + ": 1"}},
        // Road edges and route centrelines: their class and labelled items,
        // nothing in place of them.
        {"road edge", Entry().Object(kRoadEdge).Enum(158, 8).String(A("telnum"), "112"),
         {ClassText(kRoadEdge), " " + Label(158) + ": " + Enum(158, 8), " " + Label(A("telnum")) + ": 112"}},
        {"route centreline", Entry().Object(kRouteCentreline), {ClassText(kRouteCentreline)}},
        // A list-stored attribute holding one value in place of a list.
        {"single colour", Entry().Object(xptest::BOYLAT).Enum(xptest::COLOUR, 3),
         {"Lateral buoy", " " + Label(xptest::COLOUR) + ": Red"}},
        {"empty list", Entry().Object(xptest::BOYLAT).List(xptest::COLOUR, {}), {"Lateral buoy"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rows(*c.entry.get()), c.rows) << c.what;
    }
}

// One class row and four full lists ask for 1 + 4 * XP_ATTRIBUTE_DATA rows. The test needs this to
// be at least DATBOX_ROWS; the fill must then stop exactly there and still succeed.
TEST_F(MarineDetails, TheBoxTakesAHundredRows)
{
    Entry e;
    e.Object(xptest::BOYLAT);
    const std::vector<uint8_t> colours(XP_ATTRIBUTE_DATA, 3);
    for (int i = 0; i < 4; ++i) {
        // The list is added empty and then filled in place: count - 1 is the value just added, and
        // word takes the number of values copied into data.
        e.List(xptest::COLOUR, {});
        ObjectAttribute& list = e.get()->values[e.get()->count - 1];
        list.word = XP_ATTRIBUTE_DATA;
        std::copy(colours.begin(), colours.end(), list.data);
    }
    const std::vector<std::string> rows = Rows(*e.get());
    ASSERT_EQ(rows.size(), static_cast<size_t>(DATBOX_ROWS));
    // The last row that fits must be a complete labelled one, not a remnant of the cut.
    EXPECT_EQ(rows.back(), " " + Label(xptest::COLOUR) + ": Red");
}

TEST_F(MarineDetails, ValuesAreLowerCasedButForPortGuideObjects)
{
    // A value's first letter is lower-cased but for port-guide objects.
    struct Case {
        uint16_t classCode;
        const char* text;
    };
    const Case cases[] = {{kRoadEdge, "harbour Road"}, {kRouteCentreline, "harbour Road"},
                          {xptest::WRECKS, "harbour Road"}, {kPortGuide, "Harbour Road"}};
    // Index 0 is the object item and index 1 the name. The value is copied because the temporary
    // Entry is gone at the end of this statement.
    const ObjectAttribute name = Entry().Object(1).String(xptest::OBJNAM, "Harbour Road").get()->values[1];
    for (const Case& c : cases) {
        char text[XP_DESCRIPTION_ROOM] = "";
        // The same value goes in each time and only the class code changes, so a difference in the
        // text can come only from the class.
        ASSERT_EQ(xp_getstring_from_attrib_value(c.classCode, &xptest::OBJNAM, &name, text), KTX_SUCCESS);
        EXPECT_EQ(std::string(text), c.text) << c.classCode;
    }
}

TEST_F(MarineDetails, RuleThirtyTwoPhrasesEveryClassAlike)
{
    struct Case {
        const char* what;
        Entry entry;
        uint16_t attribute;   // 0: the general rule
    };
    const Case cases[] = {
        {"conveyor", Entry().Object(C("CONVYR")).Enum(A("CATCON"), 1), A("CATCON")},
        {"canal", Entry().Object(C("CANALS")).Enum(A("CATCAN"), 1), A("CATCAN")},
        {"conveyor without category", Entry().Object(C("CONVYR")), 0},
    };
    for (const Case& c : cases) {
        const int32_t code = c.entry.get()->codes[0];
        char got[XP_DESCRIPTION_ROOM] = "", want[XP_DESCRIPTION_ROOM] = "";
        // Rule 32 is compared with the function it should hand over to: phrase 05 with the
        // category attribute, or rule 36 when there is none.
        ASSERT_EQ(xp_single_object_rule32(code, c.entry.get(), got), KTX_SUCCESS) << c.what;
        if (c.attribute != 0) {
            ASSERT_EQ(xp_lang_idependent_phrase05(code, c.entry.get(), c.attribute, want), KTX_SUCCESS);
        } else {
            ASSERT_EQ(xp_single_object_rule36(code, c.entry.get(), want), KTX_SUCCESS);
        }
        EXPECT_EQ(std::string(got), want) << c.what;
        char chosen[XP_DESCRIPTION_ROOM] = "";
        // The chooser must reach the same text for these classes, which shows that it really leads
        // to rule 32 or its fallback.
        ASSERT_EQ(xp_IdentifyTextStringRule(code, c.entry.get(), chosen), KTX_SUCCESS);
        EXPECT_EQ(std::string(chosen), want) << c.what;
    }
    // The outdoor phrase of conveyors would read otherwise.
    const Entry conveyor = Entry().Object(C("CONVYR")).Enum(A("CATCON"), 1);
    // If phrases 04 and 05 read alike here, the comparisons above could not tell which of them
    // rule 32 had used.
    char four[XP_DESCRIPTION_ROOM] = "", five[XP_DESCRIPTION_ROOM] = "";
    xp_lang_idependent_phrase04(C("CONVYR"), conveyor.get(), A("CATCON"), four);
    xp_lang_idependent_phrase05(C("CONVYR"), conveyor.get(), A("CATCON"), five);
    EXPECT_NE(std::string(four), five);
}

// ---- Legends on a written chart ----

namespace {

// Plans a level line from x 990 to 1010 at y 1000. Its midpoint (1000, 1000) is where the tests
// below search, so a change of the points must keep the line under that place.
chartwriter::FeaturePlan Line(const char* acronym, chartwriter::NamedValues named)
{
    chartwriter::FeaturePlan f;
    f.type = chartwriter::kLine;
    f.code = xpstore::Code(acronym);
    f.named = std::move(named);
    const std::vector<std::pair<int, int>> points = {{990, 1000}, {1010, 1000}};
    f.segments.push_back(chartwriter::Segment(points));
    // The box is taken from the same points as the segment, so the two can't disagree.
    chartwriter::SetBox(points, &f);
    return f;
}

} // namespace

TEST_F(StoreTest, MarineLineLegendsAreTheirStyleAlone)
{
    struct Case {
        const char* acronym;
        chartwriter::NamedValues named;
    };
    const Case cases[] = {
        {"DEPCNT", {{"VALDCO", "10"}}},
        {"CONVYR", {{"CATCON", "1"}}},            // the outdoor legend adds its icon
        {"roaedg", {{"catroa", "8"}, {"lvxtrt", "1,2"}}},
    };
    for (const Case& c : cases) {
        // The written layer is the class's layer code plus 1; the same number goes into the
        // drawing context below.
        const uint8_t layer = static_cast<uint8_t>(xp_GetLayerCodeFromS57Code(xpstore::Code(c.acronym)) + 1);
        OpenStoreMap({xpstore::Layer(layer, {Line(c.acronym, c.named)})});
        ASSERT_EQ(xp_search_objects(list_.get(), MetresX(1000), MetresY(1000), XP_SEARCH_LINES), KTX_SUCCESS);
        // Guards the accesses to element 0 that follow; one line on the chart must give exactly
        // one object.
        ASSERT_EQ(list_->count, 1) << c.acronym;
        const ObjectLegend& legend = list_->legends[0];
        // This is the value styleOnly sets, and with lastSymbol 0 it shows that no icon was added.
        EXPECT_EQ(legend.symbolFlag, 0) << c.acronym;
        EXPECT_EQ(legend.lastSymbol, 0) << c.acronym;
        EXPECT_EQ(legend.slots[0].kind, XP_KIND_LINE) << c.acronym;
        EXPECT_EQ(legend.slots[0].classCode, xpstore::Code(c.acronym)) << c.acronym;
        // The style is the one the line layer draws with.
        FeatureInfo feature = list_->feature;
        uint8_t info[16] = {};
        ASSERT_EQ(fe_xp_FillPLTKLayerInfo(info), KTX_SUCCESS);
        LineLayerContext context = {};
        context.code = layer;
        // The contour limit is byte 4 of the filled layer information, so fe_xp_FillPLTKLayerInfo
        // has to run before this.
        context.contourLimit = info[4];
        LineDescription style = {};
        ASSERT_EQ(pl_ProcessLineData(&QX2MapContext, &feature, &context, &style), KTX_SUCCESS);
        // Compares the whole structure byte by byte, so a difference in any member of the style
        // fails the test.
        EXPECT_EQ(std::memcmp(&style, &list_->lines[0], sizeof style), 0) << c.acronym;
    }
}

TEST_F(StoreTest, MarineRoadEdgesAndRouteCentrelinesAreDescribedByName)
{
    for (const char* acronym : {"roaedg", "RCRTCL"}) {
        const uint8_t code = xpstore::Code(acronym);
        const uint8_t layer = static_cast<uint8_t>(xp_GetLayerCodeFromS57Code(code) + 1);
        // Runs each class with and without a name. The lvxtrt values stay in both runs, so the
        // exact text expected below also shows that they don't enter the description.
        for (const bool named : {true, false}) {
            chartwriter::NamedValues values = {{"lvxtrt", "1,2"}};
            if (named) {
                // The value is a text number, not a text: 13 stands for "Harbour Road" in the
                // written chart.
                values.push_back({"OBJNAM", "13"});
            }
            OpenStoreMap({xpstore::Layer(layer, {Line(acronym, values)})});
            ASSERT_EQ(xp_search_objects(list_.get(), MetresX(1000), MetresY(1000), XP_SEARCH_LINES), KTX_SUCCESS);
            ASSERT_EQ(list_->count, 1) << acronym;
            const ObjectInfoEntry* e = &list_->entries[0];
            char rule[XP_DESCRIPTION_ROOM] = "", general[XP_DESCRIPTION_ROOM] = "";
            ASSERT_EQ(xp_IdentifyTextStringRule(code, e, rule), KTX_SUCCESS);
            ASSERT_EQ(xp_single_object_rule36(code, e, general), KTX_SUCCESS);
            EXPECT_EQ(std::string(rule), general) << acronym;
            // The class and the quoted name, else the class alone.
            EXPECT_EQ(std::string(rule), ClassText(code) + (named ? " \"Harbour Road\"" : "")) << acronym;
        }
    }
}

// Covers the branches of xp_GetDetailedLanguageStrings for texts: one not found becomes "Data not
// available", while a system text is shown like one from the chart.
TEST_F(StoreTest, MarineDetailsOfAChartText)
{
    // Text 13 is in the chart, 19 in its block without an entry, 40 past
    // it; 3 is a system text.
    const struct {
        const char* id;
        std::string value;
    } cases[] = {{"13", "Harbour Road"},
                 {"19", "Data not available"},
                 {"40", "Data not available"},
                 {"3", xp_ch2_GetResourceTextSystem(3)}};
    for (const auto& c : cases) {
        OpenStoreMap({xpstore::Layer(88, {xpstore::Point("BOYLAT", MetresX(1000), MetresY(1000), {{"OBJNAM", c.id}})})});
        ASSERT_EQ(xp_search_objects(list_.get(), MetresX(1000), MetresY(1000), XP_SEARCH_POINTS), KTX_SUCCESS);
        ASSERT_EQ(list_->count, 1);
        // Exactly two rows are expected, so a missing text still keeps its labelled row.
        const std::vector<std::string> rows = Rows(list_->entries[0]);
        const std::vector<std::string> expected = {"Lateral buoy", " " + Label(xptest::OBJNAM) + ": " + c.value};
        EXPECT_EQ(rows, expected) << c.id;
    }
}

// ---- How a wreck's details look ----

TEST_F(ObjInfoTest, MarineDetailsBoxOfAWreck)
{
    ASSERT_EQ(plt_InitWL(&ChRotWin, 0, nullptr, 12, 1), KTX_SUCCESS);
    plotting::InstallColourTable();
    Entry wreck;
    wreck.Object(xptest::WRECKS)
        .Enum(A("CATWRK"), 2)
        .Real(xptest::VALSOU, 12.5, 2)
        .Enum(A("WATLEV"), 3)
        .List(A("QUASOU"), {2, 200})
        .Enum(A("TECSOU"), 200);
    Store({wreck});
    // The legend's icon and pivot are set by hand, after Store has filled the list and before
    // Show. Both calls must name the same table and icon number, or the offsets would belong to
    // another picture.
    ObjectLegendSlot& slot = ObjectInfoListCtx.legends[0].slots[0];
    slot.icon = xp_LegendIcon(PL_ICON_TABLE_WRO.id, 7);
    pl_TablePivot(PL_ICON_TABLE_WRO.id, 7, &slot.xOffset, &slot.yOffset);
    ASSERT_EQ(Show(), KTX_SUCCESS);
    // The select key leads from the object list to the details box, which the pictures below show.
    ASSERT_EQ(ObjInfo_KeyProcess(0, 0, OBJINFO_KEY_SELECT), KTX_SUCCESS);
    // Compares the frame buffer with the reference picture of the same name, so a deliberate
    // change of the box's look needs new pictures.
    const auto look = [this](const std::string& name) {
        FrameBufferScreenshot(root_ + "/dev/fb", "marine-demo", name,
                              std::string(K5_TEST_SOURCE_DIR) + "/reference/" + name + ".png");
    };
    look("marine_wreck_details");
    // Down to the last rows and a page to the right: the values without
    // text read "Data not available".
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(Details_KeyProcess(OBJINFO_KEY_DOWN, 0), KTX_SUCCESS);
    }
    ASSERT_EQ(Details_KeyProcess(OBJINFO_KEY_RIGHT, 0), KTX_SUCCESS);
    look("marine_wreck_details_right");
}
