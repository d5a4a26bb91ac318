// Attribute values by storage type, a feature's attribute block, and the
// built-in object-class, attribute and layer tables.
#include "chart/tests/layer_fixture.h"

#include "chart/ch2_s57.h"

#include <cmath>
#include <cstring>

using namespace chartwriter;

namespace {

// The masks that mark the attributes of a class as stored.
void setMask(uint8_t object, uint16_t attribute, uint32_t masks[2])
{
    // Marks one attribute by its position in the class's list, counted from the top bit down:
    // position 0 is bit 31 of the first mask, 31 is its bit 0, and 32 is bit 31 of the second.
    // Bits are added with OR, so the caller starts from zeroed masks.
    const int k = ch2_PositionOfAttributeInList(object, attribute);
    // A negative position means that the class does not have the attribute. ASSERT leaves only
    // this helper: the test is marked as failed but runs on.
    ASSERT_GE(k, 0) << attribute;
    if (k < 32) {
        masks[0] |= 1u << (31 - k);
    } else {
        masks[1] |= 1u << (63 - k);
    }
}

} // namespace

// Takes the chart and map builders and the reading context from LayerTest.
class AttributeTest : public LayerTest {};

TEST_F(AttributeTest, ValuesByStorageType)
{
    // What `number` means depends on the kind: the value itself, the length of a string, the item
    // count of a list, or a text's number. It is 64 bits wide so that both -5 and 0xFFFFFFFE fit.
    struct Case {
        const char* acronym;
        std::vector<uint8_t> bytes;
        KtxStatus result;
        uint8_t kind;
        double real;
        int64_t number;
    };
    const auto bytes = [](const AttributeBytes& a) { return a.bytes; };
    // Reals are stored in tenths: 125 reads as 12.5. The top stored value means unknown and the
    // one below it no value, with signed types counting from their own maximum, as 0x7FFE does for
    // VALMAG. Text numbers use 1 and 2 instead. The status carries this meaning, while the value
    // is still filled in: 0xFFFF gives 6553.5 along with CH2_VALUE_UNKNOWN.
    const Case cases[] = {
        {"BCNSHP", bytes(AttributeBytes().Byte(3)), KTX_SUCCESS, CH2_VALUE_ENUM, 0, 3},
        {"BCNSHP", bytes(AttributeBytes().Byte(255)), CH2_VALUE_UNKNOWN, CH2_VALUE_ENUM, 0, 255},
        {"BCNSHP", bytes(AttributeBytes().Byte(254)), CH2_NO_VALUE, CH2_VALUE_ENUM, 0, 254},
        {"HEIGHT", bytes(AttributeBytes().Word(125)), KTX_SUCCESS, CH2_VALUE_REAL, 12.5, 0},
        {"HEIGHT", bytes(AttributeBytes().Word(0xFFFF)), CH2_VALUE_UNKNOWN, CH2_VALUE_REAL, 6553.5, 0},
        {"VALMAG", bytes(AttributeBytes().Word(0x7FFE)), CH2_NO_VALUE, CH2_VALUE_REAL, 3276.6, 0},
        {"ELEVAT", bytes(AttributeBytes().Long(12345)), KTX_SUCCESS, CH2_VALUE_REAL, 1234.5, 0},
        {"VALSOU", bytes(AttributeBytes().Long(static_cast<uint32_t>(-25))), KTX_SUCCESS, CH2_VALUE_REAL, -2.5, 0},
        {"ofsetx", bytes(AttributeBytes().Long(static_cast<uint32_t>(-5))), KTX_SUCCESS, CH2_VALUE_INTEGER, 0, -5},
        {"grnend", bytes(AttributeBytes().Word(7)), KTX_SUCCESS, CH2_VALUE_INTEGER, 0, 7},
        {"spdlim", bytes(AttributeBytes().Word(50)), KTX_SUCCESS, CH2_VALUE_UNSIGNED, 0, 50},
        {"uniqid", bytes(AttributeBytes().Long(123456)), KTX_SUCCESS, CH2_VALUE_UNSIGNED, 0, 123456},
        {"uniqid", bytes(AttributeBytes().Long(0xFFFFFFFE)), CH2_NO_VALUE, CH2_VALUE_UNSIGNED, 0, 0xFFFFFFFE},
        {"DATEND", bytes(AttributeBytes().Text("2009")), KTX_SUCCESS, CH2_VALUE_STRING, 0, 4},
        {"DATEND", bytes(AttributeBytes().Marked(255)), CH2_VALUE_UNKNOWN, CH2_VALUE_STRING, 0, 0},
        {"COLOUR", bytes(AttributeBytes().List({1, 3})), KTX_SUCCESS, CH2_VALUE_LIST, 0, 2},
        {"COMCHA", bytes(AttributeBytes().Word(1)), CH2_VALUE_UNKNOWN, CH2_VALUE_TEXT_ID, 0, 1},
        {"OBJNAM", bytes(AttributeBytes().Word(42)), KTX_SUCCESS, CH2_VALUE_TEXT_ID, 0, 42},
        {"atrb1 ", bytes(AttributeBytes().Word(2)), CH2_NO_VALUE, CH2_VALUE_CODE, 0, 2},
        {"realen", bytes(AttributeBytes().Long(1)), CH2_UNSUPPORTED_STORAGE, CH2_VALUE_NONE, 0, 0},
    };
    ChartPlan plan;
    // Gives each row a record of its own, in table order, so that the loop below can walk the
    // table and the chart in step. The record type is only a container for the bytes.
    for (const Case& c : cases) {
        Record record;
        record.type = kTextBlock;
        record.data = c.bytes;
        plan.topLevel.push_back(record);
    }
    OpenChart(kSlot, plan);
    RecordContext cursor;
    // The loop steps forward before it reads, so the record at offset 0 is passed over and the
    // first row meets the first record planned above.
    SetRecordContext(&cursor, kSlot, 0);
    GetRecordTypeAndLength(&cursor);
    FeatureInfo feature = {};
    feature.displayUnit = 3;
    for (const Case& c : cases) {
        NextRecord(&cursor);
        // Must follow each step: the reading below is limited by dataEnd, which has to belong to
        // the new record.
        GetRecordTypeAndLength(&cursor);
        // Acronyms are six characters long, filled up with spaces, as in "atrb1 ". A result of 0
        // means that the name is not in the table.
        const uint16_t code = GetAttributeCodeNumberFromText(c.acronym);
        ASSERT_NE(code, 0) << c.acronym;
        AttributeValue value;
        EXPECT_EQ(GetAttributeIntoAttributeInfo(&cursor, &feature, code, &value, cursor.dataEnd), c.result) << c.acronym;
        EXPECT_EQ(value.kind, c.kind) << c.acronym;
        EXPECT_EQ(value.code, code);
        // The kind decides which member holds the result, so just that one is compared.
        if (c.kind == CH2_VALUE_REAL) {
            EXPECT_DOUBLE_EQ(value.real, c.real) << c.acronym;
        } else if (c.kind == CH2_VALUE_INTEGER) {
            EXPECT_EQ(value.integer, c.number) << c.acronym;
        } else {
            EXPECT_EQ(value.number, c.number) << c.acronym;
        }
    }
    // Depth values take the feature's display unit.
    SetRecordContext(&cursor, kSlot, 0);
    AttributeValue value;
    // Reads whatever bytes are at offset 0. Only the unit matters here, so the status is not
    // checked.
    GetAttributeIntoAttributeInfo(&cursor, &feature, GetAttributeCodeNumberFromText("VALSOU"), &value, 1000);
    EXPECT_EQ(value.unit, 3);
    // Uses the same value object again: the unit must go from 3 back to 0 and not stay from the
    // depth.
    GetAttributeIntoAttributeInfo(&cursor, &feature, GetAttributeCodeNumberFromText("BCNSHP"), &value, 1000);
    EXPECT_EQ(value.unit, 0);
    // Code 0 is in the table but has no storage type, while 300 is beyond the table's end. The two
    // give different errors.
    EXPECT_EQ(GetAttributeIntoAttributeInfo(&cursor, &feature, 0, &value, 1000), CH2_UNSUPPORTED_STORAGE);
    EXPECT_EQ(GetAttributeIntoAttributeInfo(&cursor, &feature, 300, &value, 1000), CH2_ATTRIBUTE_UNKNOWN);
    // A value that runs past the block.
    SetRecordContext(&cursor, kSlot, 0);
    // ELEVAT takes four bytes, and the limit leaves two.
    EXPECT_EQ(GetAttributeIntoAttributeInfo(&cursor, &feature, GetAttributeCodeNumberFromText("ELEVAT"), &value, 2),
              CH2_BAD_RECORD);
}

TEST_F(AttributeTest, FeatureAttributesByCodeAndInTurn)
{
    constexpr uint8_t kRoad = 208;
    const uint16_t objnam = GetAttributeCodeNumberFromText("OBJNAM");
    const uint16_t spdlim = GetAttributeCodeNumberFromText("spdlim");
    const uint16_t realen = GetAttributeCodeNumberFromText("realen");
    const uint16_t roalen = GetAttributeCodeNumberFromText("roalen");
    const uint16_t dspcnt = GetAttributeCodeNumberFromText("dspcnt");
    // Values are stored without their codes, in the order of the class's attribute list. The byte
    // strings below are written in that order, so these checks stop the test if the list ever
    // changes.
    ASSERT_LT(ch2_PositionOfAttributeInList(kRoad, spdlim), ch2_PositionOfAttributeInList(kRoad, realen));
    ASSERT_LT(ch2_PositionOfAttributeInList(kRoad, realen), ch2_PositionOfAttributeInList(kRoad, roalen));
    ASSERT_LT(ch2_PositionOfAttributeInList(kRoad, roalen), ch2_PositionOfAttributeInList(kRoad, dspcnt));

    // A road with a name, a speed limit and display control for levels 3-5;
    // a second with an unsupported value before its length.
    uint32_t masks[2] = {0, 0};
    // The order of this loop does not matter, since each attribute's bit follows from its
    // position.
    for (uint16_t a : {objnam, spdlim, dspcnt}) {
        setMask(kRoad, a, masks);
    }
    uint32_t damaged[2] = {0, 0};
    for (uint16_t a : {objnam, spdlim, realen, roalen}) {
        setMask(kRoad, a, damaged);
    }
    FeaturePlan road;
    road.type = kPoint;
    road.code = kRoad;
    road.lowest = 3;
    road.highest = 5;
    road.x = MetresX(1000);
    road.y = MetresY(1000);
    // In list order: 42 is the name's text number, 90 the speed limit, and then comes one display
    // entry for each level from 3 to 5. Changing the level range means changing the number of
    // entries.
    road.attributes = AttributeBytes()
                          .Word(42)
                          .Word(90)
                          .Display(0x95, 0x0203, -3, 4)
                          .Repeat()
                          .Display(0x6B, 0x3FFF, 127, -128)
                          .bytes;
    FeaturePlan bad = road;
    bad.code = kRoad;
    // The 7 is realen, whose storage is unsupported. The 1000 after it is roalen, which is present
    // but cannot be reached.
    bad.attributes = AttributeBytes().Word(43).Word(70).Long(7).Long(1000).bytes;
    LayerPlan layer;
    layer.code = 120;
    // Masks belong to a class within a layer and not to a single feature, so two roads with
    // different masks need two layers.
    layer.masks.push_back({kRoad, masks[0], masks[1]});
    layer.features = {Item(road)};
    LayerPlan other;
    other.code = 124;
    other.masks.push_back({kRoad, damaged[0], damaged[1]});
    other.features = {Item(bad)};
    OpenMap(MapWith({Item(layer), Item(other)}));

    LayerInfo info = {};
    // The 1 starts at the map's first layer; the call with 0 further down moves on to the next.
    ASSERT_EQ(ch2_GetLayer(&context_, &info, 1), KTX_SUCCESS);
    FeatureInfo feature = {};
    // Set before the first feature of a layer is read, here and again for the second layer.
    feature.newRecord = 1;
    ASSERT_EQ(ch2_GetFeature(&context_, &info, &feature, 0), KTX_SUCCESS);
    // The feature receives its layer's masks, and the attribute calls below depend on them.
    EXPECT_EQ(feature.masks[0], masks[0]);
    AttributeValue value;
    // The speed limit comes second, so the reader has to step over the two bytes of the name to
    // reach it.
    ASSERT_EQ(ch2_GetSpecificAttribute(&context_, &feature, &value, spdlim), KTX_SUCCESS);
    EXPECT_EQ(value.number, 90u);
    ASSERT_EQ(ch2_GetSpecificAttribute(&context_, &feature, &value, dspcnt), KTX_SUCCESS);
    ASSERT_EQ(value.kind, CH2_VALUE_DISPLAY);
    // The repeat entry gives level 4 the same control as level 3.
    EXPECT_EQ(value.levels[4].control, value.levels[3].control);
    uint8_t kind, placement, hidden, bit7, font;
    uint16_t low;
    int8_t dx, dy;
    // The first byte, 0x95, is 1001 0101 in binary: the low four bits give placement 5, bit 4
    // hidden, bits 5 and 6 kind 0, and bit 7 is set. In the word 0x0203 the low nine bits are 3
    // and the bits above them give font 1.
    ch2_DecodeAttributeDisplayControl(&value.levels[3], &kind, &placement, &hidden, &bit7, &font, &low, &dx, &dy);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(placement, 5);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(bit7, 1);
    EXPECT_EQ(font, 1);
    EXPECT_EQ(low, 3);
    EXPECT_EQ(dx, -3);
    EXPECT_EQ(dy, 4);
    // The largest values: 0x6B gives placement 11, kind 3 and not hidden. 0x3FFF fills both the
    // nine low bits (0x1FF) and the font (31). The offsets are signed bytes at their two ends.
    ch2_DecodeAttributeDisplayControl(&value.levels[5], &kind, &placement, &hidden, &bit7, &font, &low, &dx, &dy);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(placement, 11);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(font, 31);
    EXPECT_EQ(low, 0x1FF);
    EXPECT_EQ(dx, 127);
    EXPECT_EQ(dy, -128);

    // An attribute whose position is not stored is refused before any read.
    cha_ResetCacheCounts();
    EXPECT_EQ(ch2_GetSpecificAttribute(&context_, &feature, &value, GetAttributeCodeNumberFromText("uniqid")),
              CH2_ATTRIBUTE_NOT_STORED);
    EXPECT_EQ(ch2_GetSpecificAttribute(&context_, &feature, &value, GetAttributeCodeNumberFromText("BCNSHP")),
              CH2_ATTRIBUTE_NOT_STORED);
    // No byte was read for either refusal, so the answer came without touching the chart data.
    EXPECT_EQ(cha_GetCacheCounts(cha_ReaderSide()).byteReads, 0u);

    std::vector<uint16_t> codes;
    // The 1 starts the walk from the first stored attribute and 0 continues it. The attributes
    // come in list order, and the end has a status of its own.
    KtxStatus result = ch2_GetAttribute(&context_, &feature, &value, 1);
    while (result == KTX_SUCCESS) {
        codes.push_back(value.code);
        result = ch2_GetAttribute(&context_, &feature, &value, 0);
    }
    EXPECT_EQ(result, CH2_NO_FURTHER_ATTRIBUTE);
    EXPECT_EQ(codes, (std::vector<uint16_t>{objnam, spdlim, dspcnt}));

    // Storage type F cannot be stepped over: the values after it are lost,
    // those before it are read.
    ASSERT_EQ(ch2_GetLayer(&context_, &info, 0), KTX_SUCCESS);
    feature.newRecord = 1;
    ASSERT_EQ(ch2_GetFeature(&context_, &info, &feature, 0), KTX_SUCCESS);
    EXPECT_EQ(ch2_GetSpecificAttribute(&context_, &feature, &value, spdlim), KTX_SUCCESS);
    EXPECT_EQ(ch2_GetSpecificAttribute(&context_, &feature, &value, realen), CH2_UNSUPPORTED_STORAGE);
    // The size of the realen value is not known, so the start of roalen cannot be found and it
    // reports the same error.
    EXPECT_EQ(ch2_GetSpecificAttribute(&context_, &feature, &value, roalen), CH2_UNSUPPORTED_STORAGE);
    std::vector<KtxStatus> results;
    result = ch2_GetAttribute(&context_, &feature, &value, 1);
    // Five results are recorded, beginning with the one from the call above. After the two
    // readable values and the unsupported one, the walk ends and stays ended when it is asked
    // again.
    for (int i = 0; i < 5; ++i) {
        results.push_back(result);
        result = ch2_GetAttribute(&context_, &feature, &value, 0);
    }
    EXPECT_EQ(results, (std::vector<KtxStatus>{KTX_SUCCESS, KTX_SUCCESS, CH2_UNSUPPORTED_STORAGE,
                                               CH2_NO_FURTHER_ATTRIBUTE, CH2_NO_FURTHER_ATTRIBUTE}));

    // The masks still list the speed limit, which was read just above. The empty block alone leads
    // to this answer.
    feature.attributeLength = 0;
    EXPECT_EQ(ch2_GetSpecificAttribute(&context_, &feature, &value, spdlim), CH2_NO_ATTRIBUTES);
}

// Looks only at the built-in tables, so it needs no chart and no fixture.
TEST(S57Tables, ClassesAttributesLayersAndTexts)
{
    EXPECT_EQ(GetS57CodeNumberFromText("LIGHTS"), 71);
    EXPECT_EQ(GetS57CodeNumberFromText("vlybot"), 217);
    EXPECT_EQ(GetS57CodeNumberFromText("NOPE  "), 0);
    // "undef " gets the same 0 as a name that does not exist, so 0 is never a usable class.
    EXPECT_EQ(GetS57CodeNumberFromText("undef "), 0);
    const uint8_t layer = ch2_GetS57CodeLayerNumberFromNumber(71);
    EXPECT_EQ(layer % 4, 0);
    // The second argument is added to the layer number and the sum wraps as a byte, so 255 gives
    // one less than the layer.
    EXPECT_EQ(GetS57CodeLayerNumberFromText("LIGHTS", 255), (255 + layer) % 256);
    // Both start at 9, so the zeros expected after the failed lookup must have been written by the
    // call.
    uint8_t code = 9;
    uint8_t layerOut = 9;
    EXPECT_EQ(GetS57CodeAndLayerFromText("SOUNDG", &code, &layerOut), 1);
    EXPECT_EQ(code, 136);
    EXPECT_EQ(layerOut, 140);
    EXPECT_EQ(GetS57CodeAndLayerFromText("XXXXXX", &code, &layerOut), 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(layerOut, 0);
    EXPECT_STREQ(ch2_GetS57CodeTextPointer(14)->acronym, "BOYLAT");
    // A class number without an entry gives an entry with code 0 and not a null pointer. The
    // attribute lookup further down does return null.
    EXPECT_EQ(ch2_GetS57CodeTextPointer(170)->code, 0);
    // Metadata classes lie in layer 76.
    EXPECT_EQ(ch2_GetS57CodeLayerNumberFromNumber(83), 76);

    EXPECT_STREQ(ch2_GetS57CodeTextShortDescription(0), "Invalid feature");
    EXPECT_STREQ(ch2_GetS57CodeTextShortDescription(1), "Anchorage area");
    EXPECT_STREQ(ch2_GetS57CodeTextDetailedDescription(1), "An area in which vessels anchor or may anchor.");
    EXPECT_STREQ(ch2_GetS57CodeTextShortDescription(200), "Addresses");
    EXPECT_STREQ(ch2_GetS57CodeTextDetailedDescription(215),
                 "A point representing the camera position of a Panoramic photo");
    // The space at the end is part of the table's text and is compared too.
    EXPECT_STREQ(ch2_GetS57CodeTextShortDescription(205), "Generic navaid (Quillarex specific) ");
    EXPECT_STREQ(ch2_GetS57CodeTextShortDescription(170), "Unknown code");
    EXPECT_STREQ(ch2_GetS57CodeTextDetailedDescription(250), "UNKNOWN S57 CODE");

    const uint16_t bcnshp = GetAttributeCodeNumberFromText("BCNSHP");
    EXPECT_EQ(bcnshp, 1);
    // 257 is the highest attribute code; 258 is refused below. An offset in the table equals its
    // code.
    EXPECT_EQ(GetAttributeCodeNumberFromText("catmrk"), 257);
    EXPECT_EQ(GetAttributeArrayOffsetFromAttributeCode(143), 143);
    EXPECT_EQ(GetAttributeArrayOffsetFromAttributeCode(258), -1);
    EXPECT_EQ(ch2_GetAttributeStorageType(182), 'F');
    EXPECT_EQ(ch2_GetAttributeStorageType(164), 'D');
    EXPECT_EQ(ch2_GetAttributeStorageType(0), 0);
    EXPECT_EQ(ch2_GetAttributeCodeTextPointer(258), nullptr);
    EXPECT_STREQ(ch2_GetAttributeTextDescription(109), "OBJNAM");
    uint16_t parameter = 0;
    uint16_t units = 0;
    EXPECT_EQ(ch2_GetAttributeDetailsFromAttributeCode(90, &parameter, &units), 0);
    EXPECT_EQ(parameter, 10);
    EXPECT_EQ(ch2_GetAttributeDetailsFromAttributeCode(999, &parameter, &units), -1);
    EXPECT_EQ(ch2_GetAttributeDefaultUnits(143), CH2_UNIT_DEPTH);

    struct Value {
        uint32_t value;
        const char* text;
        int index;
    };
    // The index is a text number: 1 and 2 are kept for the special values 254 and 255, and
    // ordinary values follow at value + 2, so 7 gives 9. Value 0 has no text, which shows as index
    // 0 and a null pointer.
    const Value values[] = {{1, "Stake, pole, perch, post", 3}, {2, "Withy", 4}, {7, "Buoyant beacon", 9},
                            {254, "Data not available", 1},     {255, "Unknown", 2}, {0, nullptr, 0}};
    for (const Value& v : values) {
        EXPECT_EQ(ch2_GetAttributeEnumTextCode(bcnshp, v.value), v.index) << v.value;
        const char* text = ch2_GetAttributeEnumText(bcnshp, v.value);
        if (v.text) {
            EXPECT_STREQ(text, v.text);
        } else {
            EXPECT_EQ(text, nullptr);
        }
    }
    // Numbers and texts have no value names.
    EXPECT_EQ(ch2_GetAttributeEnumText(90, 3), nullptr);
    // The same text number 2 that the value 255 gave above.
    EXPECT_STREQ(ch2_GetResourceTextSystem(2), "Unknown");

    EXPECT_EQ(IsAttributeValidForS57Code(14, GetAttributeCodeNumberFromText("BOYSHP")), 1);
    EXPECT_EQ(IsAttributeValidForS57Code(14, GetAttributeCodeNumberFromText("BCNSHP")), 0);
    EXPECT_EQ(ch2_PositionOfAttributeInList(14, GetAttributeCodeNumberFromText("BOYSHP")), 0);
    // The reverse of the position lookup in the line before.
    EXPECT_EQ(ch2_AttributeAtPositionForS57(14, 0), GetAttributeCodeNumberFromText("BOYSHP"));
    // The two masks cover positions 0 to 63, so 64 is past the end and gives 0.
    EXPECT_EQ(ch2_AttributeAtPositionForS57(14, 64), 0);

    EXPECT_EQ(GetLayerOrderS57(0), 55);
    EXPECT_EQ(GetLayerOrderS57(100), 188);
    // The drawing order has 101 entries, 0 to 100. Past the end the answer is 0 and not an error.
    EXPECT_EQ(GetLayerOrderS57(101), 0);
    EXPECT_STREQ(ch2_GetLayerTextDescription(0), "ILLEGAL Point");
    EXPECT_STREQ(ch2_GetLayerTextDescription(38), "Depth");
    EXPECT_STREQ(ch2_GetLayerTextDescription(55), "Group");
    EXPECT_STREQ(ch2_GetLayerTextDescription(140), "Spot Sounding");
    EXPECT_STREQ(ch2_GetLayerTextDescription(182), "Swept Area");
    // A layer code without a name gives an empty string, so callers get no null pointer here.
    EXPECT_STREQ(ch2_GetLayerTextDescription(39), "");
    // Code 38 splits into the layer ID 36, a multiple of 4, and a remainder of 2, which the next
    // line reads as an area layer.
    EXPECT_EQ(ch2_GetLayerIDFromLayerCode(38), 36);
    EXPECT_EQ(ch2_GetLayerTypeFromLayerCode(38), CH2_LAYER_AREA);
}
