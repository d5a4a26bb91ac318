// The object-information store on written charts: the search at a position,
// masters grouped with their slaves, attributes, legends and the vertical
// datum; and the descriptions of the entries.
#include "chart/xp/tests/store_fixture.h"

#include <cstring>
#include <string>

using namespace xpstore;

TEST_F(StoreTest, ABuoyWithALightATopmarkAndASecondLightIsOneEntry)
{
    LoadGroup(BuoyGroup());
    ObjectInfoList& list = *list_;
    ASSERT_EQ(list.count, 1);
    const ObjectInfoEntry& e = list.entries[0];
    EXPECT_EQ(e.master, 1);
    EXPECT_EQ(e.slaveCount, 2);
    EXPECT_EQ(e.lightPresent, 1);
    EXPECT_EQ(e.topmarkPresent, 1);
    EXPECT_EQ(e.fogPresent, 0);
    // The buoy, its light and its topmark; the second light is dropped.
    std::vector<uint16_t> classes;
    for (int i = 0; i < e.count; ++i) {
        if ((e.kinds[i] & 0x0F) == XP_SLOT_OBJECT) {
            classes.push_back(e.codes[i]);
        }
    }
    EXPECT_EQ(classes, (std::vector<uint16_t>{Code("BOYLAT"), Code("LIGHTS"), Code("TOPMAR")}));
    // A dropped feature: no symbol. Each stored feature that links on
    // raised the index; the slot kept for the dropped light stays empty.
    EXPECT_EQ(list.legends[0].symbolFlag, 0);
    EXPECT_EQ(list.legends[0].lastSymbol, 3);
    EXPECT_EQ(xp_LegendIndex(list.legends[0].slots[3].icon), PL_NO_ICON);
    EXPECT_EQ(list.legends[0].slots[1].classCode, Code("LIGHTS"));
    EXPECT_EQ(list.legends[0].slots[2].kind, XP_KIND_POINT);
    EXPECT_EQ(ObjectType, XP_GROUP_NONE);
}

TEST_F(StoreTest, TheBuoyGroupIsDescribedByRule02InFiveLanguages)
{
    LoadGroup(BuoyGroup());
    const ObjectInfoEntry* e = &list_->entries[0];
    for (int32_t language : xptest::kLanguages) {
        xp_SetLanguage(language);
        char text[XP_DESCRIPTION_ROOM];
        int32_t abbreviation = -1;
        ASSERT_EQ(xp_GetNaturalLanguageString(e, text, &abbreviation), KTX_SUCCESS);
        EXPECT_EQ(abbreviation, 0);
        // M, having, L and the full stop, then the topmark capitalised.
        char master[XP_DESCRIPTION_ROOM], light[XP_DESCRIPTION_ROOM], topmark[XP_DESCRIPTION_ROOM];
        char having[XP_DESCRIPTION_ROOM] = "", stop[XP_DESCRIPTION_ROOM] = "";
        xp_IdentifyTextStringRule(Code("BOYLAT"), e, master);
        xp_IdentifyTextStringRule(Code("LIGHTS"), e, light);
        xp_IdentifyTextStringRule(Code("TOPMAR"), e, topmark);
        pfPhraseConstr.load()[14](e, having);
        pfPhraseConstr.load()[16](e, stop);
        xp_FormatTextString(topmark);
        std::string expected = std::string(master) + " " + having + " " + light + stop + " " + topmark;
        expected[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(expected[0])));
        EXPECT_EQ(std::string(text), expected) << language;
        EXPECT_NE(std::string(master).find("\"North\""), std::string::npos) << master;
    }
}

namespace {

uint8_t LayerCode(const char* acronym, int type)
{
    return static_cast<uint8_t>(xp_GetLayerCodeFromS57Code(xpstore::Code(acronym)) + type);
}

chartwriter::FeaturePlan Shape(int type, const char* acronym, const std::vector<std::vector<std::pair<int, int>>>& rings,
                               chartwriter::NamedValues named = {})
{
    chartwriter::FeaturePlan f;
    f.type = type;
    f.code = xpstore::Code(acronym);
    f.named = std::move(named);
    std::vector<std::pair<int, int>> all;
    for (const auto& ring : rings) {
        f.segments.push_back(chartwriter::Segment(ring));
        all.insert(all.end(), ring.begin(), ring.end());
    }
    chartwriter::SetBox(all, &f);
    return f;
}

std::vector<std::pair<int, int>> Square(int x, int y, int s) { return {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}, {x, y}}; }

} // namespace

TEST_F(StoreTest, TheSearchCollectsPointsLinesAndAreasUnderTheCursor)
{
    using xpstore::Point;
    const int32_t x = MetresX(1000), y = MetresY(1000);
    OpenStoreMap({
        xpstore::Layer(LayerCode("LNDMRK", 0), {Point("LNDMRK", x, y, {{"OBJNAM", "10"}}),
                                              // 10 pixels right: ends the point search ...
                                              Point("LNDMRK", MetresX(1010), y, {}),
                                              // ... though this one, farther, lies in the square.
                                              Point("LNDMRK", MetresX(1007), MetresY(1008), {})}),
        xpstore::Layer(LayerCode("COALNE", 1), {Shape(chartwriter::kLine, "COALNE", {{{990, 1000}, {1010, 1000}}})}),
        xpstore::Layer(LayerCode("LNDARE", 2), {Shape(chartwriter::kArea, "LNDARE", {Square(900, 900, 200)})}),
        xpstore::Layer(78, {Shape(chartwriter::kArea, "m_nvpr", {Square(950, 950, 100)}, {{"navpur", "1"}})}),
    });
    ch2_SetLayerOn(&QX2MapContext, 16);
    ASSERT_EQ(xp_search_objects(list_.get(), x, y, XP_SEARCH_POPUP), KTX_SUCCESS);
    ASSERT_EQ(list_->count, 4);
    const uint8_t expected[] = {xpstore::Code("LNDMRK"), xpstore::Code("COALNE"), xpstore::Code("LNDARE"), 212};
    const uint8_t kinds[] = {XP_KIND_POINT, XP_KIND_LINE, XP_KIND_AREA, XP_KIND_AREA};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list_->entries[i].codes[0], expected[i]) << i;
        EXPECT_EQ(list_->legends[i].slots[0].kind, kinds[i]) << i;
    }
    // The layers switched for the search are put back.
    EXPECT_TRUE(ch2_IsLayerOn(&QX2MapContext, 16));
    EXPECT_FALSE(ch2_IsLayerOn(&QX2MapContext, 78));
    char text[XP_DESCRIPTION_ROOM];
    int32_t abbreviation = 0;
    ASSERT_EQ(xp_GetNaturalLanguageString(&list_->entries[0], text, &abbreviation), KTX_SUCCESS);
    EXPECT_NE(std::string(text).find("\"North\""), std::string::npos) << text;
    // Without areas: the metadata area layer stays off, no area is found.
    ASSERT_EQ(xp_search_objects(list_.get(), x, y, XP_SEARCH_POINTS | XP_SEARCH_LINES), KTX_SUCCESS);
    EXPECT_EQ(list_->count, 2);
    EXPECT_FALSE(ch2_IsLayerOn(&QX2MapContext, 78));
}

TEST_F(StoreTest, AnAttributeTheReaderCannotDecodeEndsOnlyThatFeature)
{
    // realen (storage type F) ends the road's attributes; the road is stored
    // with its name and the search goes on to the area.
    OpenStoreMap({
        xpstore::Layer(LayerCode("roaedg", 1),
                       {Shape(chartwriter::kLine, "roaedg", {{{990, 1000}, {1010, 1000}}},
                              {{"OBJNAM", "13"}, {"realen", "5"}})}),
        xpstore::Layer(LayerCode("LNDARE", 2), {Shape(chartwriter::kArea, "LNDARE", {Square(900, 900, 200)})}),
    });
    ASSERT_EQ(xp_search_objects(list_.get(), MetresX(1000), MetresY(1000), XP_SEARCH_POPUP), KTX_SUCCESS);
    ASSERT_EQ(list_->count, 2);
    const ObjectInfoEntry& road = list_->entries[0];
    EXPECT_EQ(road.codes[0], 208);
    EXPECT_EQ(xp_FindAttribute(208, &road, 109), 1);
    EXPECT_EQ(list_->entries[1].codes[0], xpstore::Code("LNDARE"));
}

TEST_F(StoreTest, StoringAttributesByValueType)
{
    ObjectInfoEntry e = {};
    const ObjectAttribute none = {};
    ASSERT_EQ(xp_store_attributes(&e, XP_SLOT_OBJECT, 14, &none), KTX_SUCCESS);
    AttributeValue v = {};
    // MARSYS 11 and value type 3 are not stored.
    v.code = 103;
    v.kind = CH2_VALUE_ENUM;
    v.number = 11;
    EXPECT_EQ(xp_load_attributes(&e, &v), KTX_SUCCESS);
    v.kind = CH2_VALUE_CODE;
    v.number = 2;
    EXPECT_EQ(xp_load_attributes(&e, &v), KTX_SUCCESS);
    EXPECT_EQ(e.count, 1);
    // A real keeps its unit in the kind's high nibble.
    v = AttributeValue{};
    v.code = 128;
    v.kind = CH2_VALUE_REAL;
    v.real = 2.5;
    v.unit = 2;
    ASSERT_EQ(xp_load_attributes(&e, &v), KTX_SUCCESS);
    EXPECT_EQ(e.kinds[1], 0x21);
    EXPECT_DOUBLE_EQ(xp_GetAttributeReal(&e.values[1]), 2.5);
    // Strings cut to 30 characters, lists to 32 values.
    v = AttributeValue{};
    v.code = 106;
    v.kind = CH2_VALUE_STRING;
    v.number = 40;
    std::memset(v.bytes, 'n', 40);
    ASSERT_EQ(xp_load_attributes(&e, &v), KTX_SUCCESS);
    EXPECT_EQ(e.values[2].word, 30);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.values[2].data)), std::string(30, 'n'));
    v = AttributeValue{};
    v.code = 72;
    v.kind = CH2_VALUE_LIST;
    v.number = 40;
    ASSERT_EQ(xp_load_attributes(&e, &v), KTX_SUCCESS);
    EXPECT_EQ(e.values[3].word, 32);
    // 100 items fill the entry; a list that would take item 99 is refused.
    v = AttributeValue{};
    v.code = 101;
    v.kind = CH2_VALUE_ENUM;
    while (e.count < XP_ENTRY_SLOTS - 1) {
        ASSERT_EQ(xp_load_attributes(&e, &v), KTX_SUCCESS);
    }
    AttributeValue list = {};
    list.code = 72;
    list.kind = CH2_VALUE_LIST;
    list.number = 1;
    EXPECT_EQ(xp_load_attributes(&e, &list), XP_ENTRY_FULL);
    EXPECT_EQ(xp_load_attributes(&e, &v), KTX_SUCCESS);
    EXPECT_EQ(e.count, XP_ENTRY_SLOTS);
    EXPECT_EQ(xp_load_attributes(&e, &v), XP_ENTRY_FULL);
}

TEST_F(StoreTest, TheVerticalDatumFromAMetadataAreaOrFromTheChartInfo)
{
    using xpstore::Point;
    const int32_t x = MetresX(1000), y = MetresY(1000);
    metPos = NvMeterPos{x, y};
    // A metadata area of the vertical datum around the position.
    OpenStoreMap({xpstore::Layer(LayerCode("LNDMRK", 0), {Point("LNDMRK", x, y, {})}),
                  xpstore::Layer(78, {Shape(chartwriter::kArea, "M_VDAT", {Square(900, 900, 200)}, {{"VERDAT", "3"}})})});
    ASSERT_EQ(xp_search_objects(list_.get(), x, y, XP_SEARCH_POINTS), KTX_SUCCESS);
    ASSERT_EQ(list_->count, 1);
    int32_t slot = xp_FindAttribute(xpstore::Code("LNDMRK"), &list_->entries[0], 149);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(list_->entries[0].values[slot].type, XP_VALUE_ENUM);
    EXPECT_EQ(list_->entries[0].values[slot].word, 3);
    EXPECT_FALSE(ch2_IsLayerOn(&QX2MapContext, 78));

    // None: the chart info of slot 0 names it; a text longer than 30
    // characters is cut to them.
    chartwriter::ChartPlan base;
    base.info.verticalDatumTextId = 12;
    chartwriter::TextBlockPlan block;
    block.first = 10;
    block.last = 20;
    block.entries.push_back({12, chartwriter::Bytes("Lowest astronomical tide of the harbour")});
    base.languages = {chartwriter::Language("EN", 0, {block})};
    OpenStoreMap({xpstore::Layer(LayerCode("LNDMRK", 0), {Point("LNDMRK", x, y, {})})});
    OpenChart(0, base, "BASE");
    ASSERT_EQ(xp_search_objects(list_.get(), x, y, XP_SEARCH_POINTS), KTX_SUCCESS);
    ASSERT_EQ(list_->count, 1);
    slot = xp_FindAttribute(xpstore::Code("LNDMRK"), &list_->entries[0], 149);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(list_->entries[0].values[slot].type, XP_VALUE_STRING);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(list_->entries[0].values[slot].data)),
              std::string("Lowest astronomical tide of the harbour").substr(0, 30));
}

TEST_F(StoreTest, ALegendKeepsItsFirstFourSymbols)
{
    using xpstore::Point;
    const int32_t x = MetresX(1000), y = MetresY(1000);
    std::vector<chartwriter::FeaturePlan> group = {Point("WRECKS", x, y, {}, true)};
    for (int i = 0; i < 5; ++i) {
        group.push_back(Point("poiwrk", x, y, {}, i < 4));
    }
    LoadGroup({xpstore::Layer(LayerCode("WRECKS", 0), group)});
    ASSERT_EQ(list_->count, 1);
    EXPECT_EQ(list_->entries[0].slaveCount, 5);
    EXPECT_EQ(list_->legends[0].lastSymbol, 3);
    EXPECT_EQ(list_->legends[0].full, 1);
    for (int i = 1; i < XP_LEGEND_SLOTS; ++i) {
        EXPECT_EQ(list_->legends[0].slots[i].classCode, 213) << i;
    }
    // No master rule for five slaves: an empty text.
    char text[XP_DESCRIPTION_ROOM];
    int32_t abbreviation = 0;
    ASSERT_EQ(xp_GetNaturalLanguageString(&list_->entries[0], text, &abbreviation), KTX_SUCCESS);
    EXPECT_STREQ(text, "");
}
