// The guide's service categories: the site's attributes read by name, and
// the categories of the icon row.
#include "frontend/psg/tests/psg_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kDescriptionTable = 300;
constexpr uint8_t kText = 1, kNumber = 2;
constexpr uint8_t kInlineText = 0, kU16 = 1, kTenthsU16 = 0x21;

struct Field {
    std::string name;
    uint8_t type;
    uint8_t kind;
    chartwriter::BpValues value;
};

} // namespace

class PsgInfoTest : public PsgTest {
protected:
    // The row is the guide's state: the other tests open the guide without it.
    void TearDown() override
    {
        IconCount = -1;
        PsgTest::TearDown();
    }

    // The site with these attributes (one description table) and groups of
    // services; the guide's data read as at opening.
    void Site(const std::vector<Field>& fields, const std::vector<std::pair<std::string, std::vector<std::string>>>& groups)
    {
        for (const auto& [name, subs] : groups) {
            Group(name, subs);
        }
        if (!fields.empty()) {
            chartwriter::BpDescriptionPlan table;
            table.id = kDescriptionTable;
            chartwriter::BpValues record;
            for (const Field& f : fields) {
                table.fields.push_back({f.type, f.kind, Token(f.name), {}});
                record.Raw(f.value.bytes());
            }
            table.records = {record};
            plan_.descriptions = {table};
            plan_.items.push_back({0, Token("Description"), 0});
            const auto item = static_cast<uint16_t>(plan_.items.size());
            plan_.itemData.push_back({static_cast<uint16_t>(kDescriptionTable), item});
            site_.services.push_back({item, 0});
        }
        ASSERT_NO_FATAL_FAILURE(Write({}));
        Init_PSG3_Info(db);
        ASSERT_EQ(psg_LoadCategories(db), KTX_SUCCESS);
    }
    static Field Text(const std::string& name, const std::string& value)
    {
        return {name, kText, kInlineText, chartwriter::BpValues().Text(value)};
    }
    static std::vector<int32_t> Row() { return {CatLangs, CatLangs + IconCount + 1}; }
};

TEST_F(PsgInfoTest, CategoriesOfTheRow)
{
    struct Case {
        const char* label;
        std::vector<Field> fields;
        std::vector<std::pair<std::string, std::vector<std::string>>> groups;
        std::vector<int32_t> labels;
        std::vector<int32_t> bitmaps;
    };
    const Case cases[] = {
        {"nothing at all", {}, {}, {}, {}},
        {"attributes only", {Text("Tel.", "+41 24 479 03 00")}, {}, {748}, {10}},
        // "Diesel" under "Repair" raises the repair summary, not fuel.
        {"services without attributes",
         {},
         {{"Repair", {"Diesel"}}, {"Fuel", {"Gasoline"}}, {"Taxi", {"Taxi"}}},
         {510, 511, 502},
         {12, 13, 9}},
        // Power is shown only with its attribute, which is no detail.
        {"a value type without its attribute", {}, {{"Hookups", {"Power"}}}, {}, {}},
        {"a value type with its attribute", {Text("Power", "220 V")}, {{"Hookups", {"Power"}}}, {500}, {8}},
        {"every category",
         {Text("Opening", "all year")},
         {{"Fuel", {"Diesel"}}, {"Repair", {"Sail"}}, {"Utilities", {"Garbage"}}, {"Supplies", {"Ice"}},
          {"Ski Services", {"Ski School"}}, {"Banks", {"Banks"}}},
         {748, 510, 511, 500, 501, 711, 502},
         {10, 12, 13, 8, 11, 14, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Fresh();
        ASSERT_NO_FATAL_FAILURE(Site(c.fields, c.groups));
        EXPECT_EQ(Row(), c.labels);
        EXPECT_EQ(std::vector<int32_t>(InfoBmp, InfoBmp + IconCount + 1), c.bitmaps);
        EXPECT_EQ(psg_IsServicesPresent(), !c.labels.empty());
        EXPECT_EQ(psg_GetIconCount(), static_cast<int32_t>(c.labels.size()) - 1);
    }
}

TEST_F(PsgInfoTest, AttributesAsText)
{
    const std::string information(127, 'i');
    ASSERT_NO_FATAL_FAILURE(Site({Text("Information", information),
                                  {"Transient Berths", kNumber, kU16, chartwriter::BpValues().U16(25)},
                                  {"Max Length", kNumber, kTenthsU16, chartwriter::BpValues().Scaled(kTenthsU16, 40)},
                                  Text("MonitorVhf", "16")},
                                 {}));
    // Directory texts are cut to the 49 characters the fields hold.
    EXPECT_EQ(std::string(DockageInfo[14]), information.substr(0, PSG_INFO_BYTES - 1));
    EXPECT_STREQ(TokenInfo[14], "Information");
    EXPECT_STREQ(DockageInfo[8], "25");
    EXPECT_STREQ(DockageInfo[11], "40.000000");
    EXPECT_STREQ(TokenInfo[11], "Max Length");
    // "MonitorVhf" counts only with "vhf"; a missing attribute stays empty.
    EXPECT_STREQ(DockageInfo[PSG_ATTRIBUTE_MONITOR_VHF], "");
    EXPECT_STREQ(DockageInfo[0], "");
    EXPECT_STREQ(TokenInfo[0], "");

    Fresh();
    ASSERT_NO_FATAL_FAILURE(Site({Text("vhf", "9"), Text("MonitorVhf", "16")}, {}));
    EXPECT_STREQ(DockageInfo[PSG_ATTRIBUTE_VHF], "9");
    EXPECT_STREQ(DockageInfo[PSG_ATTRIBUTE_MONITOR_VHF], "16");
}

TEST_F(PsgInfoTest, LinesOfACategory)
{
    ASSERT_NO_FATAL_FAILURE(Site({Text("Crane", "5 t")}, {{"Lift", {"Crane", "Lift"}}, {"Ramp", {"Ramp"}}}));
    // Crane (31) has its value; Lift (32) lacks it; Ramp (29) needs none.
    EXPECT_EQ(psg_CalcNumOfDisplayable(PSG_CATEGORY_SERVICES), 2);
    EXPECT_STREQ(psg_TypeValue(31), "5 t");
    EXPECT_STREQ(psg_TypeValue(32), "");
    EXPECT_EQ(psg_TypeValue(29), nullptr);
    EXPECT_EQ(psg_CalcNumOfDisplayable(PSG_CATEGORY_DETAILS), 0);
    struct Range {
        int32_t category, first, last;
    };
    for (const Range r : {Range{PSG_CATEGORY_FUEL, 0, 3}, Range{PSG_CATEGORY_REPAIR, 4, 14},
                          Range{PSG_CATEGORY_SERVICES, 15, 34}, Range{PSG_CATEGORY_SUPPLIES, 35, 41},
                          Range{PSG_CATEGORY_SKI, 75, 78}, Range{PSG_CATEGORY_OTHER, 42, 74},
                          Range{PSG_CATEGORY_DETAILS, -1, -1}}) {
        EXPECT_EQ(psg_GiveStartIndex(r.category), r.first) << r.category;
        EXPECT_EQ(psg_GiveEndIndex(r.category), r.last) << r.category;
    }
}
