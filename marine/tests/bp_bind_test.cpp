// Binding a port-services context and reading its sites.
#include "marine/tests/bp_fixture.h"

#include <cstring>
#include <memory>

using namespace bptest;
using chartwriter::BpStorage;

namespace {

// Plan order gives the port codes 1 to 3, which is not the order the names sort in. Range class,
// icon offset and type differ between the sites, so a value taken from the wrong record shows up.
chartwriter::BluePagesPlan threeSites()
{
    chartwriter::BluePagesPlan plan = HarbourPlan();
    plan.sites = {Site("North Harbour", 1000, 2000, {{kItemWater}, {kItemDiesel}}),
                  Site("Bay Marina", -5000, 7000, {{kItemRepairs}}), Site("Tide Point", 300, -400, {}, 17)};
    plan.sites[0].rangeClass = 5;
    plan.sites[0].dx = -7;
    plan.sites[0].dy = 12;
    plan.sites[1].rangeClass = 6;
    plan.sites[2].rangeClass = 4;
    return plan;
}

} // namespace

TEST_F(BluePagesTest, BindsInEveryStorageAndReadsTheSites)
{
    for (const Storage& storage : kStorages) {
        SCOPED_TRACE(storage.label);
        const chartwriter::BluePagesPlan plan = threeSites();
        ASSERT_EQ(Bind(plan, storage), KTX_SUCCESS);
        // A fresh bind leaves filter 1 in force, so a test that reads every site has to widen it
        // afterwards.
        EXPECT_EQ(ctx()->filter, 1);
        EXPECT_EQ(static_cast<uint32_t>(ctx()->base), layout_.base);
        EXPECT_EQ(static_cast<uint32_t>(ctx()->headers.start), layout_.SectionStart(chartwriter::kBpHeaders));
        EXPECT_EQ(ctx()->headers.count, 3);
        EXPECT_EQ(ctx()->tokens.start, 0);  // no language chosen yet
        EXPECT_EQ(ctx()->itemData.count, 1);
        EXPECT_EQ(ctx()->objects.start, 0);
        // Site 3 has qualifier 5. Under filter 1 its name would come with BP_FILTERED and the
        // status check in the loop would fail.
        ASSERT_EQ(bp_SetFilterQualifier(ctx(), BP_FILTER_ALL), KTX_SUCCESS);
        for (PortCode code = 1; code <= 3; ++code) {
            const chartwriter::BpSitePlan& site = plan.sites[static_cast<size_t>(code - 1)];
            KtxStatus status = 0;
            EXPECT_EQ(Name(code, &status), site.name);
            EXPECT_EQ(status, KTX_SUCCESS);
            NvMeterPos position = {};
            EXPECT_EQ(bp_GetPortCoord(ctx(), code, &position), KTX_SUCCESS);
            EXPECT_EQ(position.x, site.x);
            EXPECT_EQ(position.y, site.y);
            // The icon stands at the site's position plus its signed offset: for site 1, 1000 - 7
            // = 993 and 2000 + 12 = 2012.
            EXPECT_EQ(bp_GetPortIconCoord(ctx(), code, &position), KTX_SUCCESS);
            EXPECT_EQ(position.x, site.x + site.dx);
            EXPECT_EQ(position.y, site.y + site.dy);
        }
        // Starting at -1.0 tells an answer from an output left untouched. The classes are 5, 6 and
        // 4, and the highest, 6, reads as 4.0.
        double range = -1.0;
        EXPECT_EQ(bp_GetMaxSiteRange(ctx(), &range, 1), KTX_SUCCESS);
        EXPECT_EQ(range, 4.0);
        // The qualifier is not the site type itself: type 17 gives qualifier 5.
        int32_t qualifier = 0;
        EXPECT_EQ(bp_GetSiteQualifier(ctx(), 3, &qualifier), KTX_SUCCESS);
        EXPECT_EQ(qualifier, 5);
    }
}

TEST_F(BluePagesTest, SectionTableNeedsNineEntriesAndTypesTwoToTen)
{
    chartwriter::BluePagesPlan minimal = HarbourPlan();
    // One language, one mode and no item data leave a single section for each type from 2 to 10,
    // which is nine. Taking out any one of them brings the table below the minimum.
    minimal.languages.resize(1);
    minimal.modes.resize(1);
    minimal.withItemData = false;
    minimal.sites = {Site("Only", 1, 1)};
    struct Case {
        const char* label;
        // When empty, the file states the number of sections it holds. A value replaces that
        // number and leaves the sections in place.
        std::optional<uint16_t> stated;
        // Section types left out of the file, which also lowers the entry count from nine to
        // eight.
        std::vector<uint16_t> omit;
        KtxStatus result;
    };
    const Case cases[] = {
        {"nine entries holding types 2-10", std::nullopt, {}, KTX_SUCCESS},
        {"eight entries", 8, {}, BP_BAD_TABLE},
        {"no section 5", std::nullopt, {chartwriter::kBpIcons}, BP_BAD_TABLE},
        {"no section 3", std::nullopt, {chartwriter::kBpTokens}, BP_BAD_TABLE},
        {"no section 10", std::nullopt, {chartwriter::kBpHeaders}, BP_BAD_TABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        chartwriter::BluePagesPlan plan = minimal;
        plan.statedSections = c.stated;
        plan.omitTypes = c.omit;
        // The first two have exactly nine sections with no type 5 twice.
        EXPECT_EQ(Bind(plan), c.result);
        if (c.result != KTX_SUCCESS) {
            // A failed bind keeps the attempt's base and slot, descriptors cleared.
            EXPECT_EQ(ctx()->slot, kChartSlot);
            EXPECT_EQ(static_cast<uint32_t>(ctx()->base), layout_.base);
            EXPECT_EQ(ctx()->headers.start, 0);
            EXPECT_EQ(ctx()->languages.start, 0);
            // None of the cases omits section 9, so this lookup fails because the table is short
            // of nine entries, not because the section was left out.
            int32_t start = 0;
            // Each damaged table has eight entries.
            EXPECT_EQ(bp_GetTableAddr(ctx(), chartwriter::kBpNames, &start, ctx()->slot), BP_NO_SECTION);
            EXPECT_EQ(Name(1), "");
        }
    }
    EXPECT_EQ(bytes_.empty(), false);
}

// Each step binds a good file, damages one byte in a copy of it, opens the copy in the same slot
// and reads the table address again.
TEST_F(BluePagesTest, SignaturesAndFileHeaders)
{
    // A chart without the presence value, a format-1 file without its
    // signature or with a bad header.
    chartwriter::BluePagesPlan plan = threeSites();
    ASSERT_EQ(Bind(plan, kStorages[5]), KTX_SUCCESS);
    std::vector<uint8_t> bad = bytes_;
    bad[0] = 57;
    OpenBytes(kFileSlot, bad, "BADLEN");
    // The slot number is unchanged, so without the reset the next read could be served from cached
    // bytes of the file opened before.
    CACHE_Reset();
    EXPECT_EQ(bp_ReadBPTableAddr(ctx(), kFileSlot), BP_BAD_HEADER);
    bad = bytes_;
    bad[54] = 57;
    OpenBytes(kFileSlot, bad, "BADBASE");
    CACHE_Reset();
    EXPECT_EQ(bp_ReadBPTableAddr(ctx(), kFileSlot), BP_BAD_HEADER);
    bad = bytes_;
    // Losing byte 6 gives BP_NO_SIGNATURE, a different answer from the BP_BAD_HEADER that damage
    // to bytes 0 and 54 gives.
    bad[6] = 0;
    OpenBytes(kFileSlot, bad, "NOSIGN");
    CACHE_Reset();
    EXPECT_EQ(bp_ReadBPTableAddr(ctx(), kFileSlot), BP_NO_SIGNATURE);
    EXPECT_EQ(bp_ChartPresence(ctx(), kFileSlot), BP_NO_SIGNATURE);

    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    bad = bytes_;
    // Flipping all eight bits makes the byte differ from the good one whatever its value was.
    bad[4] ^= 0xFF;
    OpenBytes(kChartSlot, bad, "NOPRES");
    CACHE_Reset();
    EXPECT_EQ(bp_ReadBPTableAddr(ctx(), kChartSlot), BP_NO_SIGNATURE);
    // Every reading operation tests it again: the bound context now fails.
    EXPECT_EQ(Name(1), "");
    KtxStatus status = 0;
    Name(1, &status);
    EXPECT_EQ(status, BP_NO_SIGNATURE);

    // An unbound context.
    bp_ResetBPTable(ctx());
    // After a reset the slot is -1, every site is selected and the format reads as that of a
    // chart.
    EXPECT_EQ(ctx()->slot, -1);
    EXPECT_EQ(ctx()->selection, BP_SELECT_ALL);
    EXPECT_EQ(bp_GetChartFormat(ctx()), BP_FORMAT_CHART);
    int32_t count = 0;
    // An unbound context is reported by two codes: the count gives BP_NO_SIGNATURE, the search for
    // the closest ports BP_NOT_BOUND. A caller has to expect both.
    EXPECT_EQ(bp_GetPortsNumber(ctx(), &count), BP_NO_SIGNATURE);
    int32_t list[8];
    EXPECT_EQ(bp_SmartGetClosestPortCodes(ctx(), 0, 0, list, 2), BP_NOT_BOUND);
}

TEST_F(BluePagesTest, SiteTypeOutsideTheTableFailsItsQueries)
{
    chartwriter::BluePagesPlan plan = threeSites();
    plan.sites[1].siteType = 3;
    // The bind does not look at site types, so a bad one comes to light only when a query reaches
    // that site.
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    bp_SetFilterQualifier(ctx(), BP_FILTER_ALL);
    KtxStatus status = 0;
    Name(2, &status);
    EXPECT_EQ(status, BP_BAD_SITE_TYPE);
    NvMeterPos position;
    EXPECT_EQ(bp_GetPortCoord(ctx(), 2, &position), BP_BAD_SITE_TYPE);
    EXPECT_EQ(bp_GetPortIconCoord(ctx(), 2, &position), BP_BAD_SITE_TYPE);
    PortCode main = 0;
    EXPECT_EQ(bp_GetMainPort(ctx(), 2, &main), BP_BAD_SITE_TYPE);
    int32_t qualifier = -1;
    // Offset 24 is the 12-byte section header plus one 12-byte site header, hence site 2. The code
    // and a qualifier of 0 are written although the call fails, so the outputs alone do not show
    // success.
    EXPECT_EQ(bp_CalcPortCode(ctx(), 12 + 12, &main, &qualifier), BP_BAD_SITE_TYPE);
    EXPECT_EQ(main, 2);
    EXPECT_EQ(qualifier, 0);
    int32_t list[8];
    EXPECT_EQ(bp_SmartGetClosestPortCodes(ctx(), 0, 0, list, 2), BP_BAD_SITE_TYPE);
    // The point asked for is site 1's own position and one code would do, yet the bad site still
    // fails the whole search.
    EXPECT_EQ(bp_SmartGetClosestPortCodes(ctx(), 1000, 2000, list, 1), BP_BAD_SITE_TYPE) << "asked again";
    // The other sites answer.
    EXPECT_EQ(Name(1, &status), "North Harbour");
    EXPECT_EQ(status, KTX_SUCCESS);
}

TEST_F(BluePagesTest, FiltersOfFlagsNamesAndCounts)
{
    chartwriter::BluePagesPlan plan = threeSites();
    plan.sites.push_back(Site("Type One", 10, 10, {}, 1));
    plan.sites.push_back(Site("Type Two", 20, 20, {}, 2));
    plan.sites.push_back(Site("Hut", 30, 30, {}, 33));
    // This makes the hut the only secondary site, which the count of 1 under BP_SELECT_SECONDARY
    // relies on.
    plan.sites.back().main = 0;
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);

    // bp_GetPortFlag tests only filters 1, 2 and 4.
    struct Case {
        int32_t filter;
        PortCode code;
        // Result of bp_GetPortFlag, which can differ from that of the name: filter 7 lets the flag
        // of site 1 through but reports its name as BP_FILTERED.
        KtxStatus flag;
        KtxStatus name;
    };
    const Case cases[] = {
        {5, 1, KTX_SUCCESS, BP_FILTERED},   {1, 1, KTX_SUCCESS, KTX_SUCCESS}, {1, 4, BP_FILTERED, BP_FILTERED},
        {2, 4, KTX_SUCCESS, KTX_SUCCESS},   {2, 1, BP_FILTERED, BP_FILTERED}, {4, 5, KTX_SUCCESS, KTX_SUCCESS},
        {4, 1, BP_FILTERED, BP_FILTERED},   {7, 6, KTX_SUCCESS, KTX_SUCCESS}, {7, 1, KTX_SUCCESS, BP_FILTERED},
        {11, 6, KTX_SUCCESS, KTX_SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "filter " << c.filter << " site " << c.code);
        ASSERT_EQ(bp_SetFilterQualifier(ctx(), c.filter), KTX_SUCCESS);
        uint16_t flags = 0;
        EXPECT_EQ(bp_GetPortFlag(ctx(), c.code, &flags), c.flag);
        // The site type fills the bits from 5 upwards, so type 33 adds 33 * 32 = 1056 to the word.
        // The flags are filled for filtered sites too.
        EXPECT_EQ(flags >> 5, plan.sites[static_cast<size_t>(c.code - 1)].siteType);
        KtxStatus status = 0;
        // The name is filled all the same.
        EXPECT_EQ(Name(c.code, &status), plan.sites[static_cast<size_t>(c.code - 1)].name);
        EXPECT_EQ(status, c.name);
    }

    int32_t count = 0;
    bp_SetSiteFilters(ctx(), BP_FILTER_ALL, BP_SELECT_ALL, nullptr);
    EXPECT_EQ(bp_GetPortsNumber(ctx(), &count), KTX_SUCCESS);
    EXPECT_EQ(count, 6);
    bp_SetSiteFilters(ctx(), BP_FILTER_ALL, BP_SELECT_SECONDARY, nullptr);
    EXPECT_EQ(bp_GetPortsNumber(ctx(), &count), KTX_SUCCESS);
    EXPECT_EQ(count, 1);
    // Filter 1 rejects sites 3 and 4 among others, and the hut is not a main site, so sites 1 and
    // 2 remain.
    bp_SetSiteFilters(ctx(), 1, BP_SELECT_MAIN, nullptr);
    EXPECT_EQ(bp_GetPortsNumber(ctx(), &count), KTX_SUCCESS);
    EXPECT_EQ(count, 2);

    // The largest range over all sites, or over those passing filter 1.
    double range = 0.0;
    // Filter 1 is still set from the count above. Site 2 passes it with class 6, which gives 4.0.
    EXPECT_EQ(bp_GetMaxIconsRange(ctx(), &range), KTX_SUCCESS);
    EXPECT_EQ(range, 4.0);
    // Filter 5 admits site 3, whose class 4 reads as 1.0, and shuts out the larger classes of
    // sites 1 and 2.
    bp_SetFilterQualifier(ctx(), 5);
    EXPECT_EQ(bp_GetMaxIconsRange(ctx(), &range), KTX_SUCCESS);
    EXPECT_EQ(range, 1.0);
    bp_SetFilterQualifier(ctx(), 7);
    EXPECT_EQ(bp_GetMaxSiteRange(ctx(), &range, 0), KTX_SUCCESS);
    EXPECT_EQ(range, 0.0);
    EXPECT_EQ(bp_ItemToDataPresence(ctx()), KTX_SUCCESS);
}

TEST_F(BluePagesTest, PortCodesHeadersAndTables)
{
    chartwriter::BluePagesPlan plan = threeSites();
    // Class 0 stands for a range of exactly 0.0, and the -1.0 below shows that this zero was
    // really written.
    plan.sites[0].rangeClass = 0;
    plan.sites[1].rangeClass = 0;
    plan.sites[2].rangeClass = 0;
    // Item data is optional: the bind succeeds without it, and only the query for the map reports
    // that it is missing.
    plan.withItemData = false;
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    double range = -1.0;
    EXPECT_EQ(bp_GetMaxSiteRange(ctx(), &range, 1), KTX_SUCCESS);
    EXPECT_EQ(range, 0.0);
    EXPECT_EQ(bp_ItemToDataPresence(ctx()), BP_NO_ITEM_DATA_MAP);
    for (PortCode code = 1; code <= 3; ++code) {
        int32_t offset = 0;
        ASSERT_EQ(bp_GetPortHeaderPos(ctx(), code, &offset), KTX_SUCCESS);
        // Site headers are 12 bytes each after a 12-byte section header, so codes 1, 2 and 3 lie
        // at 12, 24 and 36. The call below turns the offset back into the code.
        EXPECT_EQ(offset, 12 + 12 * (code - 1));
        PortCode back = 0;
        EXPECT_EQ(bp_CalcPortCode(ctx(), offset, &back, nullptr), KTX_SUCCESS);
        EXPECT_EQ(back, code);
    }
    int32_t start = 0;
    EXPECT_EQ(bp_GetTableAddr(ctx(), chartwriter::kBpIcons, &start, ctx()->slot), KTX_SUCCESS);
    EXPECT_EQ(static_cast<uint32_t>(start), layout_.SectionStart(chartwriter::kBpIcons));
    // The table is whole here, so BP_NO_SECTION comes from the type asked for and not from a short
    // table.
    EXPECT_EQ(bp_GetTableAddr(ctx(), 300, &start, ctx()->slot), BP_NO_SECTION);
}

TEST_F(BluePagesTest, DamagedDirectoriesGiveCodesNotCrashes)
{
    chartwriter::BluePagesPlan plan = threeSites();
    // The last name runs to the end of section 9 without its terminator.
    plan.unterminatedLastName = true;
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    bp_SetFilterQualifier(ctx(), BP_FILTER_ALL);
    // Names sort as Bay Marina, North Harbour, Tide Point.
    KtxStatus status = 0;
    // The text found before the section ends is returned together with the error code, so a name
    // that looks right still needs its status checked.
    EXPECT_EQ(Name(3, &status), "Tide Point");
    EXPECT_EQ(status, BP_OVERRUN);

    // A file cut inside a section: a query reads what is there or ends with
    // a code.
    plan = threeSites();
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    const uint32_t names = layout_.SectionStart(chartwriter::kBpNames);
    // The first cut falls 8 bytes into the first name record (20 - 12), the second 6 bytes into
    // the header of site 2 (30 - 24), and the third just before the item data.
    const uint32_t cuts[] = {names + 20, layout_.SectionStart(chartwriter::kBpHeaders) + 30,
                             layout_.SectionStart(chartwriter::kBpItemData) - 3};
    for (uint32_t cut : cuts) {
        SCOPED_TRACE(cut);
        plan.truncateAt = cut;
        const KtxStatus bound = Bind(plan);
        if (bound != KTX_SUCCESS) {
            EXPECT_TRUE(bound == CH2_READ_FAILED || bound == BP_BAD_TABLE) << std::hex << bound;
            continue;
        }
        bp_SetFilterQualifier(ctx(), BP_FILTER_ALL);
        int failures = 0;
        for (PortCode code = 1; code <= 3; ++code) {
            const std::string name = Name(code, &status);
            // A short file may fail a query, but a query that reports success must give the full
            // name.
            if (status == KTX_SUCCESS) {
                EXPECT_EQ(name, plan.sites[static_cast<size_t>(code - 1)].name);
            } else {
                ++failures;
            }
            NvMeterPos position;
            failures += bp_GetPortIconCoord(ctx(), code, &position) != KTX_SUCCESS ? 1 : 0;
        }
        int32_t list[8];
        status = bp_SmartGetClosestPortCodes(ctx(), 0, 0, list, 4);
        failures += status != KTX_SUCCESS ? 1 : 0;
        EXPECT_GT(failures, 0);
    }
    // Service entries past the end of section 10.
    plan = threeSites();
    plan.overrunServices = 40;
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    bool found = true;
    int32_t header = 0;
    // The position returned counts from the start of section 10, so the section's own start is
    // added before the header is used. Starting found at true shows that the failing call clears
    // it.
    bp_GetPortHeaderPos(ctx(), 3, &header);
    EXPECT_EQ(bp_PortSupportItem(ctx(), ctx()->headers.start + header, kItemWater, &found), BP_OVERRUN);
    EXPECT_FALSE(found);
}

TEST_F(BluePagesTest, RecordCountsAreHeldToTheirSection)
{
    chartwriter::BluePagesPlan plan = threeSites();
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    // Section 9 states 65535 records of 12 bytes, or records of 0 bytes.
    const uint32_t names = layout_.SectionStart(chartwriter::kBpNames);
    for (const auto& [at, value] : {std::pair{names + 10, uint16_t{0xFFFF}}, std::pair{names + 8, uint16_t{0}}}) {
        std::vector<uint8_t> bad = bytes_;
        // Words are stored low byte first, so both bytes are replaced.
        bad[at] = static_cast<uint8_t>(value);
        bad[at + 1] = static_cast<uint8_t>(value >> 8);
        CACHE_Reset();
        OpenBytes(kChartSlot, bad, "COUNT" + std::to_string(at));
        // The bind accepts the section and lowers the count instead of refusing the file.
        ASSERT_EQ(bp_ReadBPTableAddr(ctx(), kChartSlot), KTX_SUCCESS);
        // The limit is the number of whole records that fit after the 12-byte header: a length of
        // 120 would give (120 - 12) / 12 = 9. A record size of 0 gives a count of 0.
        const uint32_t length = bad[names] | bad[names + 1] << 8;
        EXPECT_EQ(ctx()->nameRecords.count, at == names + 10 ? static_cast<int32_t>((length - 12) / 12) : 0);
        // Element 0 holds the number of codes, so a request for 7 needs room for 8.
        int32_t list[8];
        bp_SetSiteFilters(ctx(), BP_FILTER_ALL, BP_SELECT_ALL, nullptr);
        bp_GetSiteCodesByNameIdx(ctx(), 0, list, 7);
        EXPECT_LE(list[0], ctx()->nameRecords.count);
    }
}

TEST_F(BluePagesTest, DirectoriesFromTheWritersDescription)
{
    const std::string text = R"(# a companion directory
bluepages storage=companion unequal=1
language code=1 name=English tokens=Services,Water,Tides
mode code=1 size=6 icons=7,9
group icon=1 token=1 parent=0
item icon=2 token=2 parent=1
item icon=1 token=3 parent=0
site name=North_Harbour x=100 y=200 type=0 range=5 items=1
site name=Tide_Gauge x=-50 y=20 type=17 main=0
map id=13 item=2
tide item=2 site=1 kind=4 first=1 second=2 data=0A0B0C
)";
    chartwriter::BluePagesPlan plan;
    std::string error;
    ASSERT_TRUE(chartwriter::ParseBluePagesPlan(text, &plan, &error)) << error;
    ASSERT_TRUE(chartwriter::IsBluePagesDescription(text));
    // The failed parse is given the same plan that is bound below, so it must leave the plan from
    // the good text intact. Underscores in that text become spaces in the names.
    EXPECT_FALSE(chartwriter::ParseBluePagesPlan("site x=abc\n", &plan, &error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
    ASSERT_EQ(Bind(plan, kStorages[2]), KTX_SUCCESS);
    bp_SetFilterQualifier(ctx(), BP_FILTER_ALL);
    EXPECT_EQ(Name(1), "North Harbour");
    EXPECT_EQ(Name(2), "Tide Gauge");
    bp_SetFilterQualifier(ctx(), 5);
    uint32_t offset = 0;
    // The offset found here is what the next call needs to fetch the data, so the two go in this
    // order. The tide line carries three bytes, 0A0B0C, hence the length of 3.
    ASSERT_EQ(bp_CheckPortDataService(ctx(), 2, 2, &offset), KTX_SUCCESS);
    BPServiceBuffer buffer;
    int32_t length = 0;
    ASSERT_EQ(bp_GetPortServiceData(ctx(), 2, offset, &length, &buffer, 8), KTX_SUCCESS);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(buffer.bytes[2], 0x0C);
    // No token table is attached until a language is chosen, so this must come before the token is
    // read.
    ASSERT_EQ(bp_SetLanguage(ctx(), 1), KTX_SUCCESS);
    char token[16];
    ASSERT_EQ(bp_GetToken(ctx(), BP_KIND_ITEM, 2, token, sizeof token), KTX_SUCCESS);
    EXPECT_STREQ(token, "Tides");
}

TEST_F(BluePagesTest, TheWritersSampleDirectoryReadsInEveryStorage)
{
    const chartwriter::BluePagesPlan sample = chartwriter::SampleBluePagesPlan(40, 1000, 2000, 3);
    for (const Storage& storage : kStorages) {
        SCOPED_TRACE(storage.label);
        ASSERT_EQ(Bind(sample, storage), KTX_SUCCESS);
        ASSERT_EQ(bp_SetSiteFilters(ctx(), BP_FILTER_ALL, BP_SELECT_ALL, nullptr), KTX_SUCCESS);
        int32_t count = 0;
        ASSERT_EQ(bp_GetPortsNumber(ctx(), &count), KTX_SUCCESS);
        EXPECT_EQ(count, 40);
        // Code 40 is the last site, so reading it covers the far end of the directory as well as
        // the count.
        EXPECT_EQ(Name(40), sample.sites[39].name);
        ASSERT_EQ(bp_SetLanguage(ctx(), 1), KTX_SUCCESS);
        auto record = std::make_unique<BPAttribute>();
        ASSERT_EQ(bp_GetOtherDataByName(ctx(), 1, "Tel.", record.get()), KTX_SUCCESS);
        EXPECT_STREQ(bp_AttributeText(record.get(), 0), "+33 1 23");
    }
}
