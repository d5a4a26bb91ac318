// Chart records: presence, chart kind, chart info, the chain walk, and
// damaged files.
#include "chart/tests/chart_fixture.h"

#include "chart/ch2_map.h"
#include "chart/ch2_record.h"

#include <cstring>
#include <memory>

using chartwriter::AppendRecord;
using chartwriter::ChartPlan;
using chartwriter::Image;
using chartwriter::LinkRecord;
using chartwriter::Record;

namespace {

// The slot for tests that need a single chart; those that open several count upwards from 1.
constexpr ChartSlot kSlot = 1;

// A record whose data starts with the presence value at offset 4.
Record presenceRecord(int type, bool valid = true)
{
    Image data;
    data.u32(chartwriter::kPresence);
    Record record;
    record.type = type;
    record.valid = valid;
    // The length field decides where the data begins: with 2 bytes the header is 4 bytes long and
    // the presence value lands at offset 4. A 1-byte length would put it at 3 and the file would
    // not count as present.
    record.lengthSize = 2;
    record.data = data.bytes();
    return record;
}

// Builds a record with the default length field of 1 byte, which makes its header 3 bytes long.
// FindRecordWalksTheChain relies on the same header size when it patches a link.
Record dataRecord(int type, std::vector<uint8_t> data, bool valid = true)
{
    Record record;
    record.type = type;
    record.valid = valid;
    record.data = std::move(data);
    return record;
}

} // namespace

class RecordTest : public ChartTest {};

// An unknown kind byte is reported twice, by the status and by CH2_KIND_UNKNOWN in the output.
// Starting kind at -1 shows that the output is written in that case too.
TEST_F(RecordTest, ChartKindFollowsTheKindByte)
{
    struct Case {
        uint8_t byte;
        int32_t kind;
        KtxStatus result;
    };
    const Case cases[] = {
        {0x00, CH2_KIND_CHART, KTX_SUCCESS},
        {0x20, CH2_KIND_6, KTX_SUCCESS},
        {0x80, CH2_KIND_7, KTX_SUCCESS},
        {0x40, CH2_KIND_UNKNOWN, CH2_UNKNOWN_CHART_KIND},
    };
    ChartSlot slot = 1;
    for (const Case& c : cases) {
        ChartPlan plan;
        plan.info.kind = c.byte;
        OpenChart(slot, plan);
        int32_t kind = -1;
        EXPECT_EQ(ch2_ChartPresence(slot), KTX_SUCCESS);
        EXPECT_EQ(ch2_GetChartType(slot, &kind), c.result) << int(c.byte);
        EXPECT_EQ(kind, c.kind) << int(c.byte);
        // Each case gets a slot of its own, so no chart opened earlier can answer for the next.
        ++slot;
    }
}

TEST_F(RecordTest, ChartInfoReadsEveryFieldInOrder)
{
    ChartPlan plan;
    plan.info.titleTextId = 0x1234;
    plan.info.codeTextId = 0x4321;
    plan.info.prodSpec = 0x8002;
    plan.info.firstDate = "20090307";
    plan.info.secondDate = "20101231";
    plan.info.horizontalDatum = CH2_DATUM_NAD27;
    plan.info.verticalDatumTextId = 77;
    // The seed is added to the 32-bit items, for example 0x10000 + 1300 for item13[0]. As it lies
    // above 16 bits, a field read too short would lose it. The numbers follow from item and index,
    // so a field read out of order shows up as a wrong value.
    plan.info.itemSeed = 0x10000;
    OpenChart(kSlot, plan);

    ChartInfo info = {};
    ASSERT_EQ(ch2_ChartInfo(kSlot, &info), KTX_SUCCESS);
    EXPECT_EQ(info.kind, 0);
    EXPECT_EQ(info.item2, 2);
    EXPECT_EQ(info.item3, 0x10003u);
    EXPECT_EQ(info.titleTextId, 0x1234);
    EXPECT_EQ(info.item7, 7);
    EXPECT_EQ(info.codeTextId, 0x4321);
    EXPECT_EQ(info.prodSpec, 0x8002);
    EXPECT_STREQ(info.firstDate, "20090307");
    EXPECT_STREQ(info.secondDate, "20101231");
    EXPECT_EQ(info.item13[0], 0x10000u + 1300);
    EXPECT_EQ(info.item13[3], 0x10000u + 1303);
    EXPECT_EQ(info.item14, 14);
    EXPECT_EQ(info.item15[9], 1509);
    EXPECT_EQ(info.horizontalDatum, CH2_DATUM_NAD27);
    EXPECT_EQ(info.item18, 18);
    EXPECT_EQ(info.verticalDatumTextId, 77);
    EXPECT_EQ(info.item20, 20);
    EXPECT_EQ(info.item22[6], 0x10000u + 2206);
    EXPECT_EQ(info.item24, 0x10000u + 24);
    EXPECT_EQ(info.item25, 25);

    uint16_t id = 0;
    EXPECT_EQ(ch2_GetProdSpecID(&info, &id), KTX_SUCCESS);
    // The word was 0x8002: the top bit does not belong to the number, which leaves 2.
    EXPECT_EQ(id, 2);
    // Starts at 1 so that the 0 expected below must have been written by the call, although it
    // returns an error status.
    int32_t flag = 1;
    EXPECT_EQ(ch2_GetProdSpecCSPresence(&info, &flag), CH2_NO_PRODSPEC_INFO);
    EXPECT_EQ(flag, 0);
}

TEST_F(RecordTest, ProductSpecificationAboveTwoIsRefused)
{
    ChartInfo info = {};
    uint16_t id = 0;
    // 0x8001 passes because only the part below the top bit, here 1, is compared with the limit of
    // 2.
    for (uint16_t word : {uint16_t{0}, uint16_t{2}, uint16_t{0x8001}}) {
        info.prodSpec = word;
        EXPECT_EQ(ch2_GetProdSpecID(&info, &id), KTX_SUCCESS) << word;
    }
    info.prodSpec = 3;
    EXPECT_EQ(ch2_GetProdSpecID(&info, &id), CH2_NO_CHART_INFO);
    // The number is handed out even when it is refused, so a caller must look at the status before
    // using it.
    EXPECT_EQ(id, 3);
}

TEST_F(RecordTest, DeletedFirstRecordStillYieldsTheChartInfo)
{
    ChartPlan plan;
    // Places a deleted copy of the chart info ahead of the valid one. Both readers have to step
    // over it, and the title and the kind must come from the second record.
    plan.info.deletedCopyFirst = true;
    plan.info.titleTextId = 9;
    plan.info.kind = 0x20;
    OpenChart(kSlot, plan);
    ChartInfo info = {};
    ASSERT_EQ(ch2_ChartInfo(kSlot, &info), KTX_SUCCESS);
    EXPECT_EQ(info.titleTextId, 9);
    int32_t kind = 0;
    EXPECT_EQ(ch2_GetChartType(kSlot, &kind), KTX_SUCCESS);
    EXPECT_EQ(kind, CH2_KIND_6);
}

TEST_F(RecordTest, ShortChartInfoFillsNothing)
{
    ChartPlan plan;
    plan.info.dataLength = CH2_CHART_INFO_MIN_LENGTH - 1;
    OpenChart(kSlot, plan);
    ChartInfo info;
    // Fills the structure with a pattern, so that a single field written before the length is
    // checked would show in the comparison.
    std::memset(&info, 0x5A, sizeof info);
    ChartInfo untouched = info;
    EXPECT_EQ(ch2_ChartInfo(kSlot, &info), CH2_SHORT_CHART_INFO);
    EXPECT_EQ(std::memcmp(&info, &untouched, sizeof info), 0);

    plan.info.dataLength = CH2_CHART_INFO_MIN_LENGTH;
    // The exact minimum length must be accepted, which fixes the limit from both sides. It goes
    // into the next slot because the first still holds the short chart.
    OpenChart(kSlot + 1, plan);
    EXPECT_EQ(ch2_ChartInfo(kSlot + 1, &info), KTX_SUCCESS);
}

// Presence only looks at the value at offset 4 and not at the record's type, so the file counts as
// present while both readers of the first record refuse it.
TEST_F(RecordTest, FirstRecordOfAnotherTypeIsNoChartInfo)
{
    Image image;
    AppendRecord(image, presenceRecord(CH2_REC_LANGUAGE_DIRECTORY));
    AppendRecord(image, LinkRecord(chartwriter::kEndOfChain));
    OpenBytes(kSlot, image.bytes());
    ChartInfo info = {};
    int32_t kind = 0;
    EXPECT_EQ(ch2_ChartPresence(kSlot), KTX_SUCCESS);
    EXPECT_EQ(ch2_ChartInfo(kSlot, &info), CH2_NO_CHART_INFO);
    EXPECT_EQ(ch2_GetChartType(kSlot, &kind), CH2_NO_CHART_KIND_RECORD);
}

TEST_F(RecordTest, FindRecordWalksTheChain)
{
    // 0: a record of type 5; a deleted type 8; a link past a type-8 decoy to
    // a valid type 8; the end of the chain; then a type 6 nobody reaches.
    Image image;
    AppendRecord(image, presenceRecord(CH2_REC_LANGUAGE_DIRECTORY));
    AppendRecord(image, dataRecord(CH2_REC_SOURCE_DIRECTORY, {1, 2, 3, 4}, false));
    const size_t link = image.size();
    // The target is not known until the records behind the link are written, so 0 is put in for
    // now and patched below.
    AppendRecord(image, LinkRecord(0));
    const size_t decoy = AppendRecord(image, dataRecord(CH2_REC_SOURCE_DIRECTORY, {5, 5, 5, 5}));
    const uint32_t target = static_cast<uint32_t>(image.size());
    Record wide = dataRecord(CH2_REC_SOURCE_DIRECTORY, {9, 8, 7, 6});
    wide.lengthSize = 4;
    // A second way of stating a 4-byte length; the cursor must still report lengthSize 4 and find
    // the data in the right place.
    wide.sizeCode3 = true;
    const size_t found = AppendRecord(image, wide);
    AppendRecord(image, LinkRecord(chartwriter::kEndOfChain));
    AppendRecord(image, dataRecord(CH2_REC_PORT_DIRECTORY, {1, 1, 1, 1}));
    // The link's target follows its 3-byte header, hence link + 3. Without the patch the link
    // would point to offset 0 and the walk would start over.
    image.patch32(link + 3, target);
    ASSERT_NE(decoy, found);
    OpenBytes(kSlot, image.bytes());

    RecordContext cursor;
    SetRecordContext(&cursor, kSlot, 0);
    ASSERT_EQ(FindRecord(&cursor, CH2_REC_SOURCE_DIRECTORY), CH2_REC_SOURCE_DIRECTORY);
    // Reaching this offset takes both steps: passing over the deleted record of the same type and
    // following the link beyond the decoy.
    EXPECT_EQ(cursor.offset, found);
    EXPECT_EQ(cursor.lengthSize, 4);
    EXPECT_EQ(cursor.length, 4u);
    EXPECT_TRUE(IsRecordValid(&cursor));
    // The lowest byte comes first, so 9, 8, 7, 6 reads as 0x06070809. Those four bytes are the
    // whole record, and the cursor then stands at its end.
    EXPECT_EQ(ch2_ReadLong(&cursor), 0x06070809u);
    EXPECT_TRUE(IsEndOfRecord(&cursor));

    SetRecordContext(&cursor, kSlot, 0);
    // A type that is not in the chain gives 0 with the status still KTX_SUCCESS. A caller tells
    // "not there" from "could not be read" by cursor.status.
    EXPECT_EQ(FindRecord(&cursor, CH2_REC_PORT_DIRECTORY), 0);
    EXPECT_EQ(cursor.status, KTX_SUCCESS);
}

TEST_F(RecordTest, CursorMovesWithinAndBetweenRecords)
{
    Image image;
    AppendRecord(image, presenceRecord(CH2_REC_LANGUAGE_DIRECTORY));
    // The data starts with a block: the 2-byte length 2, then the bytes 0xAA and 0xBB. Skipping
    // the block moves the cursor by 4 and leaves it on the single byte 0x77.
    AppendRecord(image, dataRecord(CH2_REC_TEXT_BLOCK, {2, 0, 0xAA, 0xBB, 0x77}));
    AppendRecord(image, LinkRecord(chartwriter::kEndOfChain));
    OpenBytes(kSlot, image.bytes());

    RecordContext cursor;
    SetRecordContext(&cursor, kSlot, 0);
    EXPECT_EQ(GetRecordTypeAndLength(&cursor), CH2_REC_LANGUAGE_DIRECTORY);
    EXPECT_EQ(cursor.dataStart, 4u);
    EXPECT_EQ(GetNextRecordTypeAndLength(&cursor), CH2_REC_TEXT_BLOCK);
    EXPECT_EQ(cursor.lengthSize, 1);
    SkipBlockWithinRecord(&cursor);
    EXPECT_TRUE(NotEndOfRecord(&cursor));
    EXPECT_EQ(ch2_ReadByte(&cursor), 0x77);
    EXPECT_TRUE(IsEndOfRecord(&cursor));
    // Moves the cursor only; the header of the new record is read by the call after it.
    NextRecord(&cursor);
    EXPECT_EQ(GetRecordTypeAndLength(&cursor), CH2_REC_LINK);
    EXPECT_FALSE(IsRecordDeleted(&cursor));
}

// Each damaged file gives a non-fatal result at every reader, and no reader
// reads outside a buffer or walks for ever.
TEST_F(RecordTest, DamagedChartsGiveNonFatalResults)
{
    // Gives each case a fresh plan with three maps, so the damage of one case cannot carry over to
    // another.
    auto withMaps = [] {
        ChartPlan plan;
        plan.maps.resize(3, chartwriter::Map(0, 0, 100000, 100000, 64, 64));
        return plan;
    };
    // The size of the undamaged file, from which the cut near the end is measured.
    const size_t full = chartwriter::BuildChart(withMaps()).size();
    struct Case {
        const char* what;
        ChartPlan plan;
        KtxStatus presence;
        KtxStatus info;
        KtxStatus maps;
    };
    std::vector<Case> cases;
    {
        ChartPlan plan = withMaps();
        plan.truncateAt = 3;
        cases.push_back({"cut before the presence value", plan, CH2_NOT_PRESENT, CH2_NOT_PRESENT, CH2_NOT_PRESENT});
    }
    {
        ChartPlan plan = withMaps();
        // The cut lies behind the presence value at offset 4, so the chart still counts as present
        // and the failure comes only when the chart info is read.
        plan.truncateAt = 60;
        cases.push_back({"cut inside the chart info", plan, KTX_SUCCESS, CH2_READ_FAILED, CH2_READ_FAILED});
    }
    {
        ChartPlan plan = withMaps();
        plan.truncateAt = full - 20;
        cases.push_back({"cut inside the last map header", plan, KTX_SUCCESS, KTX_SUCCESS, CH2_READ_FAILED});
    }
    {
        ChartPlan plan = withMaps();
        plan.info.presence = 0x081273AC;
        cases.push_back({"wrong presence value", plan, CH2_NOT_PRESENT, CH2_NOT_PRESENT, CH2_NOT_PRESENT});
    }
    {
        ChartPlan plan = withMaps();
        // Without a map directory the loader has to walk the chain and so runs into the loop. The
        // walk must end with CH2_BAD_CHAIN instead of going round for ever.
        plan.mapDirectory = false;
        plan.loopingChain = true;
        cases.push_back({"chain linking back to its start", plan, KTX_SUCCESS, KTX_SUCCESS, CH2_BAD_CHAIN});
    }
    {
        ChartPlan plan = withMaps();
        plan.mapDirectory = false;
        // The chart info has a 4-byte header and CH2_CHART_INFO_MIN_LENGTH bytes of data, so this
        // is the offset of the next record, which is the link itself.
        plan.topLevel.push_back(LinkRecord(CH2_CHART_INFO_MIN_LENGTH + 4));
        cases.push_back({"link to itself", plan, KTX_SUCCESS, KTX_SUCCESS, CH2_BAD_CHAIN});
    }
    {
        ChartPlan plan = withMaps();
        plan.directoryStatedLength = 4000;
        cases.push_back({"directory length past the end", plan, KTX_SUCCESS, KTX_SUCCESS, CH2_READ_FAILED});
    }
    {
        ChartPlan plan = withMaps();
        // Added to an offset in 32 bits this length wraps round: 0x100 + 0xFFFFFFF0 gives 0xF0, a
        // place before the record. It has to be caught as a bad chain before it is used as a
        // position.
        plan.directoryStatedLength = 0xFFFFFFF0u;
        cases.push_back({"directory length past 4 GiB", plan, KTX_SUCCESS, KTX_SUCCESS, CH2_BAD_CHAIN});
    }
    {
        ChartPlan plan = withMaps();
        Record huge = chartwriter::FillerRecord(CH2_REC_TEXT_BLOCK, 8);
        // 1 GiB still fits in 32 bits, so nothing wraps here. The next record is looked for far
        // behind the end of the file, and the read fails.
        huge.statedLength = 1u << 30;
        plan.topLevel.push_back(huge);
        cases.push_back({"record length past the end", plan, KTX_SUCCESS, KTX_SUCCESS, CH2_READ_FAILED});
    }
    {
        ChartPlan plan = withMaps();
        plan.maps[1].offset = 1u << 20;
        cases.push_back({"map entry past the end", plan, KTX_SUCCESS, KTX_SUCCESS, CH2_READ_FAILED});
    }

    ChartSlot slot = 1;
    for (const Case& c : cases) {
        OpenChart(slot, c.plan);
        ChartInfo info = {};
        int32_t kind = 0;
        auto directory = std::make_unique<MapDirectory>();
        // The directory is cleared before loading, as its memory is passed on to the loader and
        // must start in a defined state.
        ch2_ClearMapDirectory(directory.get());
        int32_t count = -1;
        EXPECT_EQ(ch2_ChartPresence(slot), c.presence) << c.what;
        EXPECT_EQ(ch2_ChartInfo(slot, &info), c.info) << c.what;
        // The exact result for the kind is not part of the table, only that it is not fatal: a
        // damaged chart may fail but must not halt the program.
        const KtxStatus kindResult = ch2_GetChartType(slot, &kind);
        EXPECT_FALSE(ktx_IsFatal(kindResult)) << c.what << std::hex << kindResult;
        EXPECT_EQ(ch2_LoadMapDirectory(slot, directory.get(), &count), c.maps) << c.what;
        // No more maps may be reported than the plan holds, even when loading breaks off halfway.
        EXPECT_LE(count, 3) << c.what;
        ++slot;
    }
}

TEST_F(RecordTest, DirectoryEntryAtAnotherRecordTypeStopsTheLoading)
{
    ChartPlan plan;
    plan.maps.resize(3, chartwriter::Map(0, 0, 100000, 100000, 64, 64));
    plan.maps[1].type = CH2_REC_LAYER;
    OpenChart(kSlot, plan);
    auto directory = std::make_unique<MapDirectory>();
    ch2_ClearMapDirectory(directory.get());
    int32_t count = 0;
    EXPECT_EQ(ch2_LoadMapDirectory(kSlot, directory.get(), &count), CH2_NOT_MAP_HEADER);
    // The count covers the maps loaded before the bad entry: entry 0 is kept, entry 1 stops the
    // loading, and entry 2 is not tried although it is sound.
    EXPECT_EQ(count, 1);
}
