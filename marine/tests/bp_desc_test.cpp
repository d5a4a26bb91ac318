// Descriptive attributes, object lists and external file names of sites.
#include "marine/tests/bp_fixture.h"
#include "marine/tests/find_points.h"

#include <cstring>

using namespace bptest;
using chartwriter::BpValues;

namespace {

// Item numbers count from 1 and these four follow the items of HarbourPlan. They hold only while
// that plan supplies five items and describedPlan adds its own in this order.
constexpr uint16_t kItemDescA = 6;
constexpr uint16_t kItemDescB = 7;
constexpr uint16_t kItemObjects = 8;
constexpr uint16_t kItemNames = 9;
constexpr uint32_t kTableA = 300;
constexpr uint32_t kTableB = 301;

// Builds a run of consecutive identifiers in one file, so objects(1, 1000, 12) covers 1000 to
// 1011. The file number counts from 1 in the plan's external names.
std::vector<std::pair<uint16_t, uint32_t>> objects(uint16_t file, uint32_t firstId, int n)
{
    std::vector<std::pair<uint16_t, uint32_t>> list;
    for (int i = 0; i < n; ++i) {
        list.emplace_back(file, firstId + static_cast<uint32_t>(i));
    }
    return list;
}

// Table A's values of one site: a text, an enumeration, numbers of each
// width, a scaled number, identifiers with a sentinel, a token text.
BpValues tableA(uint8_t enumeration, const std::string& text = "+33 1 23 45")
{
    BpValues v;
    // The values must follow the order of table A's fields, because each is decoded by the type
    // and kind of the field at its place. 40000 is above 32767 and so shows that the word is read
    // as unsigned.
    v.Text(text).Enum(enumeration).U16(40000).I16(-2).Scaled(0x21, 12.5).Array(0x81, {5, 0xFFFF, 7});
    v.Token(0xFFFE).Array(0x84, {1, 0x7FFFFFFE, 0x7FFFFFFF});
    return v;
}

chartwriter::BluePagesPlan describedPlan()
{
    using namespace chartwriter;
    BluePagesPlan plan = HarbourPlan();
    plan.items.push_back({1, kTel, 0});
    plan.items.push_back({1, kAddress, 0});
    plan.items.push_back({1, kServices, 0});
    plan.items.push_back({1, kServices, 0});
    // Identifier 40 stands between the two tables but has no description, so reaching table B
    // means passing over an entry that is not a table.
    plan.itemData = {{BP_DATA_TIDES, kItemTides}, {static_cast<uint16_t>(kTableA), kItemDescA},
                     {40, kItemRepairs}, {static_cast<uint16_t>(kTableB), kItemDescB},
                     {BP_DATA_OBJECTS, kItemObjects}, {BP_DATA_EXTERNAL_NAMES, kItemNames}};
    BpDescriptionPlan a;
    a.id = kTableA;
    // Each field has a type, a kind, a name token and the tokens of its enumeration. Stored
    // enumerations count from 1, so for Capacity 1 is Yes and 2 is No. Kinds with the 0x80 bit
    // hold lists of values.
    a.fields = {{1, 0, kTel, {}},         {0, 0, kCapacity, {kYes, kNo}}, {2, 1, kFuel, {}},
                {2, 3, kWater, {}},       {2, 0x21, kDiesel, {}},          {4, 0x81, kPetrol, {}},
                {1, 1, kAddress, {}},     {2, 0x84, kRepairs, {}}};
    // Sites refer to these records by an index from 0. The enumeration values 0 and 3 lie on
    // either side of the valid 1 and 2.
    a.records = {tableA(2), tableA(0), tableA(3), tableA(1, std::string(255, 'v'))};
    BpDescriptionPlan b;
    b.id = kTableB;
    b.fields = {{0, 0x80, kServices, {kNo, kYes}}, {2, 2, kTides, {}}};
    b.records = {BpValues().EnumList({1, 2}).U32(0xFFFFFFFE), BpValues().EnumList({2}).U32(9)};
    plan.descriptions = {a, b};
    // The second list states 50 objects but holds two, to test a group that claims more than there
    // is.
    plan.objectLists = {
        {{215, objects(1, 1000, 12), {}}, {214, objects(2, 2000, 2), {}}},
        {{215, objects(1, 3000, 2), 50}},
        {{214, objects(2, 2000, 2), {}}, {215, objects(1, 1000, 3), {}}},
    };
    // The lengths 127 and 128 are the two sides of the limit: the first is accepted, the second is
    // too long.
    plan.externalNames = {"chartA", "chartB", std::string(127, 'n'), std::string(128, 'm')};
    // The second number of a service picks a record, list or name, counting from 0. The sites
    // cover both tables, one table, an object list with offset 0 and no services at all.
    plan.sites = {
        Site("Marina", 0, 0,
             {{kItemDescA, 0}, {kItemDescB, 0}, {kItemObjects, 0}, {kItemNames, 0}, {kItemNames, 1}}),
        Site("Quay", 1, 1, {{kItemDescA, 1}, {kItemObjects, 1}}),
        Site("Other", 2, 2, {{kItemDescA, 2}, {kItemNames, 2}, {kItemObjects, 2}}),
        Site("Second only", 3, 3, {{kItemDescB, 1}, {kItemNames, 3}}),
        Site("Long text", 4, 4, {{kItemDescA, 3}, {kItemObjects, -1, 0}}),
        Site("Bare", 5, 5),
    };
    return plan;
}

// A copy of what one read returned, needed because each further read overwrites the shared record.
struct AttributeRead {
    KtxStatus status;
    std::string name;
    int32_t kind;
    int32_t count;
};

} // namespace

class DescriptionTest : public BluePagesTest {
protected:
    // The language is set after the bind, which leaves no token table attached. Clearing the
    // points keeps those of an earlier test from being found in this one.
    void SetUp() override
    {
        BluePagesTest::SetUp();
        record_ = std::make_unique<BPAttribute>();
        ASSERT_EQ(Bind(describedPlan()), KTX_SUCCESS);
        ASSERT_EQ(bp_SetFilterQualifier(ctx(), BP_FILTER_ALL), KTX_SUCCESS);
        ASSERT_EQ(bp_SetLanguage(ctx(), 1), KTX_SUCCESS);
        test_ClearPoints();
    }

    std::vector<AttributeRead> ReadAll(PortCode port)
    {
        std::vector<AttributeRead> out;
        // The argument 1 starts at the first field and 0 goes on from the position kept in the
        // record. The guard ends the loop after 40 reads if the end is not reported.
        KtxStatus status = bp_GetOtherData(ctx(), port, 1, record_.get());
        for (int guard = 0; guard < 40 && status != BP_END_OF_LIST; ++guard) {
            out.push_back({status, record_->name, record_->kind, record_->count});
            // The two sentinel codes describe a value and do not stop the sequence. Any other code
            // is kept as the last entry and ends the reading.
            if (status != BP_MORE && status != BP_NOT_AVAILABLE && status != BP_NOT_APPLICABLE) {
                break;
            }
            status = bp_GetOtherData(ctx(), port, 0, record_.get());
        }
        return out;
    }

    // Besides the values it carries the reading position between calls, so it must be the same
    // record throughout a sequence.
    std::unique_ptr<BPAttribute> record_;
};

TEST_F(DescriptionTest, TwoTablesReadInSequence)
{
    const std::vector<AttributeRead> read = ReadAll(1);
    struct Expected {
        KtxStatus status;
        const char* name;
        int32_t kind;
        int32_t count;
    };
    // Eight fields of table A are followed by two of table B. A single sentinel decides the status
    // of a whole list, as with the 0xFFFF in Petrol, but the count still includes every element.
    const Expected expected[] = {
        {BP_MORE, "Tel.", BP_VALUE_TEXT, 1},           {BP_MORE, "Capacity", BP_VALUE_TEXT, 1},
        {BP_MORE, "Fuel", BP_VALUE_UNSIGNED, 1},       {BP_MORE, "Water", BP_VALUE_SIGNED, 1},
        {BP_MORE, "Diesel", BP_VALUE_DOUBLE, 1},       {BP_NOT_AVAILABLE, "Petrol", BP_VALUE_IDENTIFIER, 3},
        {BP_NOT_APPLICABLE, "Address", BP_VALUE_TEXT, 1}, {BP_NOT_AVAILABLE, "Repairs", BP_VALUE_SIGNED, 3},
        {BP_MORE, "Services", BP_VALUE_TEXT, 2},       {BP_NOT_APPLICABLE, "Tides", BP_VALUE_UNSIGNED, 1},
    };
    // Stops here on a wrong length, since the loop indexes both lists by the same position.
    ASSERT_EQ(read.size(), std::size(expected));
    for (size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].status, expected[i].status);
        EXPECT_EQ(read[i].name, expected[i].name);
        EXPECT_EQ(read[i].kind, expected[i].kind);
        EXPECT_EQ(read[i].count, expected[i].count);
    }
    EXPECT_EQ(bp_GetOtherData(ctx(), 1, 0, record_.get()), BP_END_OF_LIST);
    // The values of the last field read.
    EXPECT_EQ(static_cast<uint32_t>(bp_AttributeInt(record_.get(), 0)), 0xFFFFFFFEu);
}

TEST_F(DescriptionTest, ValuesDecodedByTypeAndKind)
{
    ASSERT_EQ(bp_GetOtherData(ctx(), 1, 1, record_.get()), BP_MORE);
    EXPECT_STREQ(bp_AttributeText(record_.get(), 0), "+33 1 23 45");
    ASSERT_EQ(bp_GetOtherData(ctx(), 1, 0, record_.get()), BP_MORE);
    // The record stores 2, which picks the second token of the pair Yes and No.
    EXPECT_STREQ(bp_AttributeText(record_.get(), 0), "No");
    ASSERT_EQ(bp_GetOtherData(ctx(), 1, 0, record_.get()), BP_MORE);
    EXPECT_EQ(bp_AttributeInt(record_.get(), 0), 40000);
    // A 16-bit signed kind is the unsigned word read.
    ASSERT_EQ(bp_GetOtherData(ctx(), 1, 0, record_.get()), BP_MORE);
    // The -2 written by the plan is 0xFFFE, so it comes back as 65536 - 2 = 65534.
    EXPECT_EQ(bp_AttributeInt(record_.get(), 0), 65534);
    // Scale bits 0x20: one decimal.
    ASSERT_EQ(bp_GetOtherData(ctx(), 1, 0, record_.get()), BP_MORE);
    // With one decimal, 12.5 is held as 125 and divided by 10 when read.
    EXPECT_DOUBLE_EQ(bp_AttributeDouble(record_.get(), 0), 12.5);
    ASSERT_EQ(bp_GetOtherData(ctx(), 1, 0, record_.get()), BP_NOT_AVAILABLE);
    // The elements around the sentinel can be read even though the status says the value is not
    // available.
    EXPECT_EQ(bp_AttributeInt(record_.get(), 0), 5);
    EXPECT_EQ(bp_AttributeInt(record_.get(), 2), 7);
    // In the French tables the names follow.
    ASSERT_EQ(bp_SetLanguage(ctx(), 2), KTX_SUCCESS);
    ASSERT_EQ(bp_GetOtherData(ctx(), 1, 0, record_.get()), BP_NOT_APPLICABLE);
    EXPECT_STREQ(record_->name, "Adresse");
}

TEST_F(DescriptionTest, EnumerationIndexesOutsideTheirTokens)
{
    // Site 2 stores enumeration 0, site 3 stores m + 1.
    for (PortCode port : {2, 3}) {
        ASSERT_EQ(bp_GetOtherData(ctx(), port, 1, record_.get()), BP_MORE);
        EXPECT_EQ(bp_GetOtherData(ctx(), port, 0, record_.get()), BP_BAD_OFFSET) << port;
    }
}

TEST_F(DescriptionTest, ALongTextIsCutToItsSlot)
{
    ASSERT_EQ(bp_GetOtherData(ctx(), 5, 1, record_.get()), BP_MORE);
    // The slot keeps 127 characters and a terminator out of the 255 stored.
    EXPECT_EQ(std::strlen(bp_AttributeText(record_.get(), 0)), 127u);
    // The value cursor still moves past all 255 bytes.
    ASSERT_EQ(bp_GetOtherData(ctx(), 5, 0, record_.get()), BP_MORE);
    // The stored 1 gives Yes. Had the cursor moved by only 127, this read would take a letter v,
    // 118, as the enumeration and fail.
    EXPECT_STREQ(bp_AttributeText(record_.get(), 0), "Yes");
}

TEST_F(DescriptionTest, SitesListingOnlyTheSecondTableOrNone)
{
    const std::vector<AttributeRead> read = ReadAll(4);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "Services");
    EXPECT_EQ(read[1].status, BP_MORE);
    // A site without tables is at its end from the first call, while the search by name reports
    // BP_NO_DATA for it.
    EXPECT_EQ(bp_GetOtherData(ctx(), 6, 1, record_.get()), BP_END_OF_LIST);
    EXPECT_EQ(record_->fieldPosition, -1);
    EXPECT_EQ(bp_GetOtherDataByName(ctx(), 6, "Tel.", record_.get()), BP_NO_DATA);
}

TEST_F(DescriptionTest, AttributesByTheirNameInLanguageOne)
{
    ASSERT_EQ(bp_SetLanguage(ctx(), 2), KTX_SUCCESS);
    // The search compares with the names of language 1 while the record is filled in the current
    // language, so Tel. is found with French selected. The match is exact, and tel. finds nothing.
    ASSERT_EQ(bp_GetOtherDataByName(ctx(), 1, "Tel.", record_.get()), KTX_SUCCESS);
    EXPECT_STREQ(record_->name, "T\xe9l.");
    EXPECT_STREQ(bp_AttributeText(record_.get(), 0), "+33 1 23 45");
    ASSERT_EQ(bp_GetOtherDataByName(ctx(), 1, "Tides", record_.get()), BP_NOT_APPLICABLE);
    // The e is written as \x65 because a hexadecimal escape runs on over every hex digit after it,
    // and a plain e would be taken into \xe9.
    EXPECT_STREQ(record_->name, "Mar\xe9\x65s");
    EXPECT_EQ(bp_GetOtherDataByName(ctx(), 1, "Address", record_.get()), BP_NOT_APPLICABLE);
    EXPECT_EQ(record_->count, 1);
    EXPECT_EQ(bp_GetOtherDataByName(ctx(), 1, "Elevation", record_.get()), BP_NO_DATA);
    EXPECT_EQ(bp_GetOtherDataByName(ctx(), 1, "tel.", record_.get()), BP_NO_DATA);
    // The current language stays French.
    char buf[32];
    ASSERT_EQ(bp_GetTokenStringById(ctx(), kWater, buf, sizeof buf), KTX_SUCCESS);
    EXPECT_STREQ(buf, "Eau");
    int32_t index = 0;
    int32_t valid = 0;
    // The index counts tables from 1. For an identifier without a table the call still succeeds,
    // so the valid output has to be tested as well as the status.
    ASSERT_EQ(bp_CheckValidDescTable(kTableB, ctx()->slot, ctx()->descriptions.start, &index, &valid), KTX_SUCCESS);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(valid, 1);
    ASSERT_EQ(bp_CheckValidDescTable(40, ctx()->slot, ctx()->descriptions.start, &index, &valid), KTX_SUCCESS);
    EXPECT_EQ(valid, 0);
}

TEST_F(DescriptionTest, ObjectListsTenAtATime)
{
    BPObjectList list;
    // Code 215: a group of 12 as 10 + 2.
    ASSERT_EQ(bp_GetXF2ServiceData(ctx(), 1, 215, 1, &list), BP_MORE);
    ASSERT_EQ(list.count, 10u);
    EXPECT_STREQ(list.entries[0].file, "chartA");
    EXPECT_EQ(list.entries[0].id, 1000u);
    EXPECT_EQ(list.entries[9].id, 1009u);
    EXPECT_EQ(list.entries[9].code, 215u);
    // The first ten entries end at 1009, so this batch holds 1010 and 1011. KTX_SUCCESS marks the
    // last batch, and a further call gives BP_END_OF_LIST.
    ASSERT_EQ(bp_GetXF2ServiceData(ctx(), 1, 215, 0, &list), KTX_SUCCESS);
    ASSERT_EQ(list.count, 2u);
    EXPECT_EQ(list.entries[1].id, 1011u);
    EXPECT_EQ(bp_GetXF2ServiceData(ctx(), 1, 215, 0, &list), BP_END_OF_LIST);
    // Code 214 skips the first group; code 0 takes both.
    ASSERT_EQ(bp_GetXF2ServiceData(ctx(), 1, 214, 1, &list), KTX_SUCCESS);
    ASSERT_EQ(list.count, 2u);
    EXPECT_STREQ(list.entries[0].file, "chartB");
    EXPECT_EQ(list.entries[0].id, 2000u);
    // All codes together give 12 + 2 = 14 entries. The second batch runs across the groups with
    // 1010, 1011, 2000 and 2001, so entry 2 is the first with code 214.
    ASSERT_EQ(bp_GetXF2ServiceData(ctx(), 1, 0, 1, &list), BP_MORE);
    ASSERT_EQ(bp_GetXF2ServiceData(ctx(), 1, 0, 0, &list), KTX_SUCCESS);
    ASSERT_EQ(list.count, 4u);
    EXPECT_EQ(list.entries[2].code, 214u);
    // A group longer than its list ends with the list.
    ASSERT_EQ(bp_GetXF2ServiceData(ctx(), 2, 0, 1, &list), KTX_SUCCESS);
    EXPECT_EQ(list.count, 2u);
    // None of the code; no object list; a list with offset 0.
    EXPECT_EQ(bp_GetXF2ServiceData(ctx(), 2, 214, 1, &list), BP_NO_DATA);
    EXPECT_EQ(bp_GetXF2ServiceData(ctx(), 6, 0, 1, &list), BP_NOT_AVAILABLE);
    EXPECT_EQ(bp_GetXF2ServiceData(ctx(), 5, 0, 1, &list), BP_NOT_AVAILABLE);
}

TEST_F(DescriptionTest, ExternalFileNames)
{
    char name[BP_FILE_NAME_CHARS];
    ASSERT_EQ(bp_GetExtFileName(ctx(), 2, name, 0), KTX_SUCCESS);
    EXPECT_STREQ(name, "chartB");
    ASSERT_EQ(bp_GetExtFileName(ctx(), 3, name, 0), KTX_SUCCESS);
    EXPECT_EQ(std::strlen(name), 127u);
    EXPECT_EQ(bp_GetExtFileName(ctx(), 4, name, 0), BP_NAME_TOO_LONG);
    EXPECT_EQ(bp_GetExtFileName(ctx(), 5, name, 0), BP_BAD_OFFSET);
    EXPECT_EQ(bp_GetExtFileName(ctx(), 0, name, 0), BP_BAD_OFFSET);
    // With the last argument 1 the number is a byte offset in the section instead of an index. The
    // first name starts at 12, and 11 still lies before the names.
    ASSERT_EQ(bp_GetExtFileName(ctx(), 12, name, 1), KTX_SUCCESS);
    EXPECT_STREQ(name, "chartA");
    EXPECT_EQ(bp_GetExtFileName(ctx(), 11, name, 1), BP_OVERRUN);
    EXPECT_EQ(bp_GetExtFileName(ctx(), 1u << 30, name, 1), BP_OVERRUN);

    BPExternalName result;
    ASSERT_EQ(bp_GetExternFileName(ctx(), 1, 1, &result), BP_MORE);
    EXPECT_STREQ(result.name, "chartA");
    // The last name of a site comes with KTX_SUCCESS, unlike attributes, whose last field still
    // gives BP_MORE.
    ASSERT_EQ(bp_GetExternFileName(ctx(), 1, 0, &result), KTX_SUCCESS);
    EXPECT_STREQ(result.name, "chartB");
    EXPECT_EQ(bp_GetExternFileName(ctx(), 1, 0, &result), BP_END_OF_LIST);
    EXPECT_STREQ(result.name, "");
    EXPECT_EQ(bp_GetExternFileName(ctx(), 2, 1, &result), BP_NO_SERVICES);
    // Site 4 refers to name 3 counting from 0, the one of 128 characters.
    EXPECT_EQ(bp_GetExternFileName(ctx(), 4, 1, &result), BP_NAME_TOO_LONG);
}

TEST_F(DescriptionTest, ObjectsFoundInTheirChartsOneAtATime)
{
    test_SetPoints(10, {{1000, 5, 5}, {1001, 6, 6}, {1002, 500, 500}});
    test_SetPoints(11, {{2000, 7, 7}});
    Psg3Charts charts = {};
    // File names are matched without regard to case, so CHARTA serves the entries that name
    // chartA.
    charts.charts[0] = {10, nullptr, "CHARTA"};
    charts.charts[1] = {11, nullptr, "chartb"};
    charts.port = 3;
    charts.code = 0;
    BPObjectList list;
    Psg3Object object;
    // Site 3 lists 214: 2000, 2001, then 215: 1000-1002.
    ASSERT_EQ(psg3tk_GetXF2ObjectsByPort(ctx(), &charts, 1, &list, &object), BP_MORE);
    EXPECT_EQ(object.feature.x, 7);
    EXPECT_EQ(object.feature.code, 214);
    EXPECT_EQ(object.map.header.slot, 11);
    // Object 2001 has no point in slot 11. The position moves on all the same, so the next call
    // reaches 1000 and a caller can carry on after this code.
    EXPECT_EQ(psg3tk_GetXF2ObjectsByPort(ctx(), &charts, 0, &list, &object), CH2_ID_NOT_FOUND);
    ASSERT_EQ(psg3tk_GetXF2ObjectsByPort(ctx(), &charts, 0, &list, &object), BP_MORE);
    EXPECT_EQ(object.feature.code, 215);
    EXPECT_EQ(object.feature.x, 5);
    ASSERT_EQ(psg3tk_GetXF2ObjectsByPortInView(ctx(), 0, 0, 100, 100, &charts, 0, &list, &object), BP_MORE);
    EXPECT_EQ(object.feature.x, 6);
    // Object 1002 exists at 500, 500 but lies outside the view, which gives the same code as an
    // object that is missing.
    EXPECT_EQ(psg3tk_GetXF2ObjectsByPortInView(ctx(), 0, 0, 100, 100, &charts, 0, &list, &object),
              CH2_ID_NOT_FOUND);
    // All five entries of the site have been used up, and this call reports that as BP_NO_DATA.
    EXPECT_EQ(psg3tk_GetXF2ObjectsByPortInView(ctx(), 0, 0, 100, 100, &charts, 0, &list, &object), BP_NO_DATA);
    // A file name that is not the chart's.
    std::strcpy(charts.charts[1].name, "elsewhere");
    EXPECT_EQ(psg3tk_GetXF2ObjectsByPort(ctx(), &charts, 1, &list, &object), BP_BAD_HEADER);
    charts.port = 6;
    EXPECT_EQ(psg3tk_GetXF2ObjectsByPort(ctx(), &charts, 1, &list, &object), BP_NOT_AVAILABLE);
}

TEST_F(DescriptionTest, ObjectsFoundInBatches)
{
    std::vector<TestPoint> first;
    // Each object stands at x equal to its identifier minus 1000, so the right edge of the view
    // sets how many are found: an edge at 3 takes x 0 to 3, four objects.
    for (uint32_t id = 1000; id < 1012; ++id) {
        first.push_back({id, static_cast<int32_t>(id - 1000), 0});
    }
    test_SetPoints(10, first);
    test_SetPoints(11, {{2000, 1, 1}, {2001, 2, 2}});
    Psg3Charts charts = {};
    charts.charts[0] = {10, nullptr, "chartA"};
    charts.charts[1] = {11, nullptr, "chartB"};
    charts.port = 1;
    BPObjectList list;
    Ch2FoundPoints found;
    struct Case {
        const char* label;
        uint32_t code;
        const char* firstName;
        const char* secondName;
        int32_t right;   // of the view
        // 1 starts a new sequence and 0 takes the next batch.
        int32_t first;
        KtxStatus result;
        int32_t count;
    };
    // The order of the cases matters: the second goes on from where the first stopped. Entries of
    // code 215 are looked up in the first chart and those of 214 in the second.
    const Case cases[] = {
        {"ten of 215, all in view", 215, "chartA", "chartB", 100, 1, BP_OBJECTS_FULL, 10},
        {"the last two", 215, "chartA", "chartB", 100, 0, KTX_SUCCESS, 2},
        {"ten of 215, four in view", 215, "chartA", "chartB", 3, 1, BP_OBJECTS_MISSING, 4},
        {"none in view", 215, "chartA", "chartB", -1, 1, CH2_ID_NOT_FOUND, 0},
        {"214 entries in another chart", 214, "chartA", "other", 100, 1, BP_NOT_IN_SECOND_CHART, 0},
        {"215 entries in another chart", 215, "other", "chartB", 100, 1, BP_NOT_IN_FIRST_CHART, 0},
        {"all codes, 214 found", 0, "other", "chartB", 100, 1, BP_NOT_IN_FIRST_CHART, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        charts.code = c.code;
        std::strcpy(charts.charts[0].name, c.firstName);
        std::strcpy(charts.charts[1].name, c.secondName);
        EXPECT_EQ(psg3tk_GetMultipleXF2ObjectsByPortInView(ctx(), 0, -10, c.right, 10, &charts, c.first, &list,
                                                           &found),
                  c.result);
        EXPECT_EQ(found.count, c.count);
    }
    // Both kinds in charts of other names; then 214 found, 215 elsewhere.
    charts.code = 0;
    std::strcpy(charts.charts[0].name, "other");
    std::strcpy(charts.charts[1].name, "other");
    ASSERT_EQ(psg3tk_GetMultipleXF2ObjectsByPortInView(ctx(), 0, -10, 100, 10, &charts, 1, &list, &found),
              BP_NOT_IN_FIRST_CHART);
    // The second batch holds two entries of each code and neither chart matches, which gives
    // BP_BAD_HEADER. The first batch was all 215 and so blamed only the first chart.
    EXPECT_EQ(psg3tk_GetMultipleXF2ObjectsByPortInView(ctx(), 0, -10, 100, 10, &charts, 0, &list, &found),
              BP_BAD_HEADER);
    std::strcpy(charts.charts[1].name, "CHARTB");
    ASSERT_EQ(psg3tk_GetMultipleXF2ObjectsByPortInView(ctx(), 0, -10, 100, 10, &charts, 1, &list, &found),
              BP_NOT_IN_FIRST_CHART);
    EXPECT_EQ(psg3tk_GetMultipleXF2ObjectsByPortInView(ctx(), 0, -10, 100, 10, &charts, 0, &list, &found),
              BP_NOT_IN_FIRST_CHART);
    // The code reports the 215 entries that could not be looked up, yet 2000 and 2001 were found.
    // A caller has to use the count even when the status is an error.
    EXPECT_EQ(found.count, 2);
}
