// Service data blocks and common data.
#include "marine/tests/bp_fixture.h"

using namespace bptest;

namespace {

// Byte i is (i * 7 + 1) mod 256, so neighbouring bytes differ and a copy that starts at the wrong
// place shows up. Byte 0 is 1, byte 25 is 176 and byte 30 is 211. The pattern repeats after 256
// bytes.
std::vector<uint8_t> counting(size_t n)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    }
    return bytes;
}

// Starts from HarbourPlan and replaces its item map, data tables, sites and common blocks. The
// record numbers and site positions set here return in the tests as fixed offsets and port
// numbers, so reordering a list changes what they expect.
chartwriter::BluePagesPlan tidePlan()
{
    chartwriter::BluePagesPlan plan = HarbourPlan();
    plan.itemData = {{BP_DATA_CURRENTS, 7}, {BP_DATA_TIDES, kItemTides}, {40, kItemRepairs}};
    // The map's header states 8-byte records; the reader steps 4 bytes.
    plan.itemDataRecordSize = 8;
    // The three tide records sit at offsets 12, 18 and 24 of their table. Their blocks are 40,
    // 2448 and 0 bytes long, which gives a short, a largest and an empty case.
    plan.dataTables = {{BP_DATA_TIDES,
                        {{3, 0x21, 0x12345678, counting(40)}, {9, 0x4, 77, counting(2448)}, {0, 1, 2, {}}}}};
    // A site's place in this list is its port number, from 1. Tide A names record 1 (offset 18),
    // Tide B record 0 (offset 12), and the third lists the tide item with no record.
    plan.sites = {Site("Tide A", 0, 0, {{kItemWater}, {kItemTides, 1}}, 17),
                  Site("Tide B", 5, 5, {{kItemTides, 0}}, 17), Site("Listed empty", 9, 9, {{kItemTides, -1, 0}}, 17),
                  Site("Port", 7, 7, {{kItemWater}})};
    plan.common = {{0, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}}, {5, counting(30)}};
    return plan;
}

} // namespace

TEST_F(BluePagesTest, ATideStationsDataInTheTideCodesOrder)
{
    ASSERT_EQ(Bind(tidePlan()), KTX_SUCCESS);
    int32_t item = 0;
    ASSERT_EQ(bp_GetItemId(ctx(), BP_DATA_TIDES, &item), KTX_SUCCESS);
    EXPECT_EQ(item, kItemTides);
    ASSERT_EQ(bp_SetFilterQualifier(ctx(), 5), KTX_SUCCESS);
    uint32_t offset = 0;
    // Port 1 names record 1, and with 12 bytes ahead of the records and 6 bytes for each, that is
    // 12 + 6 = 18. The offset found here is then the key for both the info call and the data call.
    ASSERT_EQ(bp_CheckPortDataService(ctx(), 1, item, &offset), KTX_SUCCESS);
    EXPECT_EQ(offset, 12u + 6u);
    uint16_t kind = 0;
    uint16_t length = 0;
    uint16_t first = 0;
    uint32_t second = 0;
    ASSERT_EQ(bp_GetPortServiceDataInfo(ctx(), item, offset, &kind, &length, &first, &second), KTX_SUCCESS);
    EXPECT_EQ(kind, 9);
    EXPECT_EQ(length, 2448);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 77u);
    // The largest station record fits the context's buffer.
    int32_t got = 0;
    ASSERT_EQ(bp_GetPortServiceData(ctx(), item, offset, &got, &ctx()->tide.serviceData,
                                    static_cast<int32_t>(sizeof ctx()->tide.serviceData.bytes)),
              KTX_SUCCESS);
    EXPECT_EQ(got, 2448);
    EXPECT_EQ(ctx()->tide.serviceData.count, 2448);
    EXPECT_EQ(std::vector<uint8_t>(ctx()->tide.serviceData.bytes, ctx()->tide.serviceData.bytes + 2448),
              counting(2448));

    // Offset 12 is the first record; one past the last is refused.
    ASSERT_EQ(bp_GetPortServiceDataInfo(ctx(), item, 12, &kind, &length, &first, &second), KTX_SUCCESS);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(second, 0x12345678u);
    // 0 and 11 fall before the first record and 30 is just past the third. The last value lies so
    // close to 2^32 that adding 16 to it would wrap to 0 and could pass a careless range check.
    for (uint32_t bad : {0u, 11u, 12u + 6u * 3u, 0xFFFFFFF0u}) {
        EXPECT_EQ(bp_GetPortServiceDataInfo(ctx(), item, bad, &kind, &length, &first, &second), BP_BAD_OFFSET) << bad;
    }
    BPServiceBuffer buffer;
    EXPECT_EQ(bp_GetPortServiceData(ctx(), item, 12u + 18u, &got, &buffer, 10), BP_BAD_OFFSET);
    // A refused offset must also leave the count at 0, so that a caller who reads the buffer
    // anyway finds no bytes in it.
    EXPECT_EQ(buffer.count, 0);
}

// Reads the blocks at offsets 12, 18 and 24 with capacities below and above their lengths. The
// count in the buffer tells how much was copied, while the length tells how much there is, and the
// two differ whenever the capacity is short.
TEST_F(BluePagesTest, PartialCopiesOfADataBlock)
{
    ASSERT_EQ(Bind(tidePlan()), KTX_SUCCESS);
    BPServiceBuffer buffer;
    int32_t length = 0;
    // A short capacity copies exactly that and still reports L.
    ASSERT_EQ(bp_GetPortServiceData(ctx(), kItemTides, 12, &length, &buffer, 16), KTX_SUCCESS);
    EXPECT_EQ(length, 40);
    EXPECT_EQ(buffer.count, 16);
    const std::vector<uint8_t> data = counting(40);
    EXPECT_EQ(std::vector<uint8_t>(buffer.bytes, buffer.bytes + 16), std::vector<uint8_t>(data.begin(), data.begin() + 16));
    // The position goes in as the first byte wanted and comes back as the next one to read. From
    // 30 in a 40-byte block only 10 bytes remain of the 100 asked for, so it returns as 40.
    int32_t position = 30;
    ASSERT_EQ(bp_GetPortServiceDataOffset(ctx(), kItemTides, 12, &position, &buffer, 100), KTX_SUCCESS);
    EXPECT_EQ(position, 40);
    EXPECT_EQ(buffer.count, 10);
    EXPECT_EQ(buffer.bytes[0], counting(40)[30]);
    // Reading from the very end succeeds with no bytes, so a loop that reads piece by piece can
    // stop on a count of 0 instead of an error.
    position = 40;
    ASSERT_EQ(bp_GetPortServiceDataOffset(ctx(), kItemTides, 12, &position, &buffer, 100), KTX_SUCCESS);
    EXPECT_EQ(buffer.count, 0);
    // An empty block; a capacity past the buffer is held to it.
    ASSERT_EQ(bp_GetPortServiceData(ctx(), kItemTides, 24, &length, &buffer, 10), KTX_SUCCESS);
    EXPECT_EQ(length, 0);
    // The block at 18 is 2448 bytes long, so this equality fails if BP_SERVICE_DATA_BYTES grows
    // beyond that, while the first test needs room for all 2448.
    ASSERT_EQ(bp_GetPortServiceData(ctx(), kItemTides, 18, &length, &buffer, 1 << 20), KTX_SUCCESS);
    EXPECT_EQ(buffer.count, BP_SERVICE_DATA_BYTES);
}

TEST_F(BluePagesTest, ServiceEntriesAndTheItemToDataMap)
{
    ASSERT_EQ(Bind(tidePlan()), KTX_SUCCESS);
    ASSERT_EQ(bp_SetFilterQualifier(ctx(), 5), KTX_SUCCESS);
    // 99 is an offset that no case expects, so the first case proves that the call writes it. The
    // second case then has to bring 12 back to 0.
    uint32_t offset = 99;
    struct Case {
        PortCode port;
        KtxStatus result;
        uint32_t offset;
    };
    const Case cases[] = {
        {2, KTX_SUCCESS, 12},        // lists the tide item, first record
        {3, BP_NO_DATA, 0},          // lists it with offset 0
        {4, BP_FILTERED, 0},         // a port of type 0 under the tide filter
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bp_CheckPortDataService(ctx(), c.port, kItemTides, &offset), c.result) << c.port;
        EXPECT_EQ(offset, c.offset) << c.port;
    }
    bp_SetFilterQualifier(ctx(), BP_FILTER_ALL);
    // A port that passes the filter but does not list the item gives success with offset 0, unlike
    // port 3, which lists it and gives BP_NO_DATA. Callers must test the offset as well as the
    // status.
    EXPECT_EQ(bp_CheckPortDataService(ctx(), 4, kItemTides, &offset), KTX_SUCCESS);  // not listed
    EXPECT_EQ(offset, 0u);
    // The filter test comes after the offset is set.
    bp_SetFilterQualifier(ctx(), 1);
    EXPECT_EQ(bp_CheckPortDataService(ctx(), 2, kItemTides, &offset), BP_FILTERED);
    EXPECT_EQ(offset, 12u);

    int32_t item = 0;
    EXPECT_EQ(bp_GetItemId(ctx(), BP_DATA_CURRENTS, &item), KTX_SUCCESS);
    EXPECT_EQ(item, 7);
    EXPECT_EQ(bp_GetItemId(ctx(), 99, &item), BP_NO_DATA_ID);
    int32_t table = 0;
    EXPECT_EQ(bp_GetServiceTableAddr(ctx(), kItemTides, &table), KTX_SUCCESS);
    EXPECT_EQ(static_cast<uint32_t>(table), layout_.SectionStart(BP_DATA_TIDES));
    // The two failures are distinct. Water has no entry in the item map at all, whereas item 7 and
    // repairs are mapped to codes for which the plan builds no table.
    EXPECT_EQ(bp_GetServiceTableAddr(ctx(), kItemWater, &table), BP_NOT_MAPPED);
    EXPECT_EQ(bp_GetServiceTableAddr(ctx(), 7, &table), BP_NO_SECTION);    // no current table
    EXPECT_EQ(bp_GetServiceTableAddr(ctx(), kItemRepairs, &table), BP_NO_SECTION);

    // Binds a second plan that differs only in having no item map. The common data fails with the
    // same status although plan.common is still filled, so that lookup depends on the map too.
    chartwriter::BluePagesPlan plan = tidePlan();
    plan.withItemData = false;
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    EXPECT_EQ(bp_GetItemId(ctx(), BP_DATA_TIDES, &item), BP_NO_ITEM_DATA_MAP);
    BPServiceBuffer buffer;
    EXPECT_EQ(bp_GetCommonData(ctx(), 0, &buffer, 12), BP_NO_ITEM_DATA_MAP);
}

// Common blocks are found by their id, here 0 and 5, and not by position, so id 6 is not mapped.
// The count is the smallest of the capacity and what is left of the block.
TEST_F(BluePagesTest, CommonData)
{
    ASSERT_EQ(Bind(tidePlan()), KTX_SUCCESS);
    BPServiceBuffer buffer;
    ASSERT_EQ(bp_GetCommonData(ctx(), 0, &buffer, 100), KTX_SUCCESS);
    EXPECT_EQ(buffer.count, 12);
    EXPECT_EQ(buffer.bytes[8], 3);
    ASSERT_EQ(bp_GetCommonData(ctx(), 5, &buffer, 4), KTX_SUCCESS);
    EXPECT_EQ(buffer.count, 4);
    // Starting at byte 25 of 30 leaves 5 bytes, the first being 25 * 7 + 1 = 176.
    ASSERT_EQ(bp_GetnCommonData(ctx(), 5, 25, 100, &buffer), KTX_SUCCESS);
    EXPECT_EQ(buffer.count, 5);
    EXPECT_EQ(buffer.bytes[0], counting(30)[25]);
    // A start past the end, 31 in a 30-byte block, must give 0 bytes with success and not a
    // negative remainder.
    ASSERT_EQ(bp_GetnCommonData(ctx(), 5, 31, 100, &buffer), KTX_SUCCESS);
    EXPECT_EQ(buffer.count, 0);
    EXPECT_EQ(bp_GetCommonData(ctx(), 6, &buffer, 4), BP_NOT_MAPPED);
}
