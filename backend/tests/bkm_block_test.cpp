// The flash blocks: layout, tags, passes alternating between the blocks,
// the restore at start-up, torn blocks and damaged items.
#include "backend/mtf.h"
#include "backend/tests/bkm_fixture.h"

#include <gtest/gtest.h>

namespace bkm_test {
namespace {

uint32_t word(const std::vector<uint8_t>& b, size_t off)
{
    return b[off] | (b[off + 1] << 8) | (b[off + 2] << 16) | (static_cast<uint32_t>(b[off + 3]) << 24);
}

using BackupBlocks = BackupTest;

TEST_F(BackupBlocks, ItemsSitAtTheOffsetsOfTheEditionsCapacities)
{
    const struct {
        int32_t item;
        uint32_t offset;
        uint32_t length;
    } items[] = {{BKM_ITEM_SETTINGS, 4, 4036},      {BKM_ITEM_ROUTE, 4040, 36 + 48 * 21},
                 {BKM_ITEM_MARKERS, 5084, 120 + 48 * 99}, {BKM_ITEM_TRACK, 9956, 124 + 28 * 4000},
                 {BKM_ITEM_EXTRA, 122080, 0},         {3, 0, 0}, {0, 0, 0}, {32, 0, 0}};
    for (const auto& i : items) {
        uint32_t offset = 99;
        uint32_t length = 99;
        bkm_GetItemDetails(i.item, &offset, &length);
        EXPECT_EQ(offset, i.offset) << i.item;
        EXPECT_EQ(length, i.length) << i.item;
    }
    EXPECT_LE(122080u, FLASH_BLOCK_BYTES);
    EXPECT_EQ(bkm_BlockA(), 2);
    EXPECT_EQ(bkm_BlockB(), 3);
}

TEST_F(BackupBlocks, TagsReadAsStringsOfFourCharacters)
{
    const struct {
        std::vector<uint8_t> bytes;
        int32_t tag;
    } cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF}, BKM_TAG_ERASED},     {{0xAA, 0xAA, 0x00, 0x00}, BKM_TAG_NEWEST},
        {{0xAA, 0xAA, 0x00, 0x37}, BKM_TAG_NEWEST},     {{0x00, 0x00, 0x00, 0x00}, BKM_TAG_SUPERSEDED},
        {{0x00, 0xAA, 0x00, 0x00}, BKM_TAG_SUPERSEDED}, {{0xAA, 0xAA, 0xFF, 0xFF}, BKM_TAG_UNRECOGNISED},
        {{0xAA, 0xFF, 0xFF, 0xFF}, BKM_TAG_UNRECOGNISED}, {{0xFF, 0xFF}, BKM_TAG_UNREADABLE},
        {{}, BKM_TAG_UNREADABLE},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> block = c.bytes;
        Put(BlockFile(2), block);
        EXPECT_EQ(bkm_GetFlashTag(2), c.tag) << int{c.bytes.empty() ? -1 : c.bytes[0]};
    }
    std::filesystem::remove(BlockFile(2));
    EXPECT_EQ(bkm_GetFlashTag(2), BKM_TAG_UNREADABLE);
    EXPECT_EQ(bkm_EraseFlash(2, 0, 0), 0);
    EXPECT_EQ(Bytes(BlockFile(2)).size(), FLASH_BLOCK_BYTES);
    ASSERT_EQ(bkm_SetFlashTag(2, BKM_TAG_NEWEST), KTX_SUCCESS);
    EXPECT_EQ(bkm_GetFlashTag(2), BKM_TAG_NEWEST);
    // Only mode 0, or mode and confirm both 1, erase.
    EXPECT_EQ(bkm_EraseFlash(2, 1, 0), 0);
    EXPECT_EQ(bkm_EraseFlash(2, 2, 1), 0);
    EXPECT_EQ(bkm_GetFlashTag(2), BKM_TAG_NEWEST);
    EXPECT_EQ(bkm_EraseFlash(2, 1, 1), 0);
    EXPECT_EQ(bkm_GetFlashTag(2), BKM_TAG_ERASED);
}

TEST_F(BackupBlocks, FirstStartFillsBlockAWithTheDefaultsAndSupersedesB)
{
    const Content defaults = Pages();
    ASSERT_EQ(bkm_FlashRestore(BKM_RESTORE_AT_START), KTX_SUCCESS);
    EXPECT_EQ(bkm_GetFlashTag(2), BKM_TAG_NEWEST);
    EXPECT_EQ(bkm_GetFlashTag(3), BKM_TAG_SUPERSEDED);
    EXPECT_EQ(Pages(), defaults);
    EXPECT_EQ(Item(2, BKM_INDEX_SETTINGS), defaults[BKM_INDEX_SETTINGS]);
    EXPECT_EQ(Restart(), defaults);
}

TEST_F(BackupBlocks, PassesAlternateBetweenTheBlocksAndRestoreTheNewest)
{
    ASSERT_EQ(bkm_FlashRestore(BKM_RESTORE_AT_START), KTX_SUCCESS);
    FillAll(1);
    const Content first = Pages();
    ASSERT_EQ(FullPass(), KTX_SUCCESS);
    EXPECT_EQ(bkm_GetFlashTag(3), BKM_TAG_NEWEST);
    EXPECT_EQ(bkm_GetFlashTag(2), BKM_TAG_SUPERSEDED);
    const std::vector<uint8_t> b = Bytes(BlockFile(3));
    EXPECT_EQ(word(b, 0), 0x0000AAAAu);
    EXPECT_EQ(word(b, 4040), 9u | (1u << 16));                      // route header
    EXPECT_EQ(word(b, 4040 + 8), 21u);
    EXPECT_EQ(word(b, 5084), 9u | (2u << 16));                      // marker header
    EXPECT_EQ(word(b, 5084 + 36 + 48 * 99), 20u | (13u << 16));     // marker group record
    EXPECT_EQ(word(b, 9956), 6u | (5u << 16));                      // track header
    EXPECT_EQ(word(b, 9956 + 8), 15u | (3998u << 16));
    EXPECT_EQ(word(b, 9956 + 24 + 44) & 0xFFFF, 0xD000u);           // first segment's properties
    EXPECT_EQ(word(b, 9956 + 84 + 12), 101u);                       // the pen-down's page-11 word
    EXPECT_EQ(word(b, 9956 + 84 + 28 * 3998), 9u | (12u << 16));    // track group record

    FillAll(2, 5, 7, 300);
    const Content second = Pages();
    ASSERT_NE(first, second);
    ASSERT_EQ(FullPass(), KTX_SUCCESS);
    EXPECT_EQ(bkm_GetFlashTag(2), BKM_TAG_NEWEST);
    EXPECT_EQ(bkm_GetFlashTag(3), BKM_TAG_SUPERSEDED);
    EXPECT_EQ(Restart(), second);

    // A pass of the route alone takes the other items from the newest block.
    FillAll(3, 4, 4, 40);
    Content expected = second;
    expected[BKM_INDEX_ROUTE] = Pages()[BKM_INDEX_ROUTE];
    ASSERT_EQ(PassOf({BKM_INDEX_ROUTE}), KTX_SUCCESS);
    EXPECT_EQ(bkm_GetFlashTag(3), BKM_TAG_NEWEST);
    EXPECT_EQ(Item(3, BKM_INDEX_TRACK), Item(2, BKM_INDEX_TRACK));
    EXPECT_EQ(Restart(), expected);
}

TEST_F(BackupBlocks, RestoreKeepsPointCountsAndPageElevenWords)
{
    ASSERT_EQ(bkm_FlashRestore(BKM_RESTORE_AT_START), KTX_SUCCESS);
    FillAll(4);
    const Content full = Pages();
    ASSERT_EQ(FullPass(), KTX_SUCCESS);
    Restart();
    int16_t count = 0;
    rtm_GetCountOfLine(trackPage, &count);
    EXPECT_EQ(count, 3998);
    for (int i = 0; i < 3998; ++i) {
        ASSERT_EQ(infoPage[i], static_cast<uint32_t>(104 + i)) << i;
    }
    rtm_GetCountOfLine(routePage, &count);
    EXPECT_EQ(count, 21);
    rtm_GetCountOfLine(markerPage, &count);
    EXPECT_EQ(count, 99);
    // A second pass and restart change nothing.
    ASSERT_EQ(FullPass(), KTX_SUCCESS);
    EXPECT_EQ(Restart(), full);
}

TEST_F(BackupBlocks, ARouteOfOnePointIsStoredWithItButRestoredEmpty)
{
    ASSERT_EQ(bkm_FlashRestore(BKM_RESTORE_AT_START), KTX_SUCCESS);
    FillRoute(1, 5);
    ASSERT_EQ(PassOf({BKM_INDEX_ROUTE}), KTX_SUCCESS);
    const std::vector<uint8_t> item = Item(3, BKM_INDEX_ROUTE);
    EXPECT_EQ(word(item, 8), 1u);
    EXPECT_NE(word(item, 36), 0xFFFFFFFFu);  // the point record is there
    Restart();
    int16_t count = -1;
    rtm_GetCountOfLine(routePage, &count);
    EXPECT_EQ(count, 0);
    // Nor its name and properties: over another route the restore leaves
    // an empty route with none.
    FillRoute(3, 9);
    ASSERT_EQ(bkm_FlashRestore(BKM_ITEM_ROUTE), KTX_SUCCESS);
    rtm_GetCountOfLine(routePage, &count);
    EXPECT_EQ(count, 0);
    char name[RTM_LINE_NAME_CHARS + 1] = {'?'};
    uint16_t properties = 1;
    rtm_GetCommentOfLine(routePage, name);
    rtm_GetPropertiesOfLine(routePage, &properties);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(properties, 0);
}

// A cut erase leaves a block too short for its tag (-1), a cut tag write an
// unrecognised tag (-2): the block is not newest, and the next pass writes it.
TEST_F(BackupBlocks, TornBlocksAreWrittenByTheNextPass)
{
    const struct {
        std::vector<uint8_t> torn;
        int32_t tag;
    } cases[] = {{{0xFF, 0xFF}, BKM_TAG_UNREADABLE}, {{0xAA, 0xAA, 0xFF, 0xFF}, BKM_TAG_UNRECOGNISED}};
    for (const auto& c : cases) {
        for (int tornBlock : {2, 3}) {
            ASSERT_EQ(bkm_EraseFlash(2, 0, 0), 0);
            ASSERT_EQ(bkm_EraseFlash(3, 0, 0), 0);
            DefaultPages();
            ASSERT_EQ(bkm_FlashRestore(BKM_RESTORE_AT_START), KTX_SUCCESS);
            FillAll(6, 3, 3, 10);
            ASSERT_EQ(FullPass(), KTX_SUCCESS);  // block 3 newest
            ASSERT_EQ(FullPass(), KTX_SUCCESS);  // block 2 newest
            const Content good = Pages();
            const int newest = tornBlock == 2 ? 3 : 2;
            if (newest == 3) {
                ASSERT_EQ(FullPass(), KTX_SUCCESS);
            }
            ASSERT_EQ(bkm_GetFlashTag(newest), BKM_TAG_NEWEST);
            std::vector<uint8_t> torn = c.torn;
            if (c.tag == BKM_TAG_UNRECOGNISED) {
                torn = Bytes(BlockFile(tornBlock));
                std::copy(c.torn.begin(), c.torn.end(), torn.begin());
            }
            Put(BlockFile(tornBlock), torn);
            ASSERT_EQ(bkm_GetFlashTag(tornBlock), c.tag);
            EXPECT_EQ(Restart(), good) << tornBlock;
            int target = -1;
            ASSERT_EQ(bkm_GetFlashBlockAvailable(&target), KTX_SUCCESS);
            EXPECT_EQ(target, tornBlock);
            FillAll(7, 2, 2, 5);
            const Content next = Pages();
            ASSERT_EQ(FullPass(), KTX_SUCCESS);
            EXPECT_EQ(bkm_GetFlashTag(tornBlock), BKM_TAG_NEWEST);
            EXPECT_EQ(bkm_GetFlashTag(newest), BKM_TAG_SUPERSEDED);
            EXPECT_EQ(Restart(), next) << tornBlock;
        }
    }
}

// The newest block's route is damaged (a point beyond the Mercator bounds):
// it comes from the older block, the rest from the newest, neither block is
// touched, and the next pass writes every item from the pages.
TEST_F(BackupBlocks, ADamagedNewestItemIsRestoredFromTheOtherBlock)
{
    ASSERT_EQ(bkm_FlashRestore(BKM_RESTORE_AT_START), KTX_SUCCESS);
    FillAll(8, 6, 6, 60);
    const Content older = Pages();
    ASSERT_EQ(FullPass(), KTX_SUCCESS);  // block 3
    FillAll(9, 8, 8, 80);
    const Content newer = Pages();
    ASSERT_EQ(FullPass(), KTX_SUCCESS);  // block 2 newest
    std::vector<uint8_t> b2 = Bytes(BlockFile(2));
    const uint32_t y = 15433199;
    std::memcpy(&b2[4040 + 36 + 48 * 3 + 4], &y, 4);
    Put(BlockFile(2), b2);
    const std::vector<uint8_t> b3 = Bytes(BlockFile(3));

    Content expected = newer;
    expected[BKM_INDEX_ROUTE] = older[BKM_INDEX_ROUTE];
    EXPECT_EQ(Restart(), expected);
    EXPECT_EQ(Bytes(BlockFile(2)), b2);
    EXPECT_EQ(Bytes(BlockFile(3)), b3);

    // The next pass (of the track alone) takes every item from the pages.
    ASSERT_EQ(PassOf({BKM_INDEX_TRACK}), KTX_SUCCESS);
    EXPECT_EQ(bkm_GetFlashTag(3), BKM_TAG_NEWEST);
    EXPECT_EQ(Restart(), expected);
    // From then on items are copied again.
    ASSERT_EQ(PassOf({BKM_INDEX_TRACK}), KTX_SUCCESS);
    EXPECT_EQ(Item(2, BKM_INDEX_ROUTE), Item(3, BKM_INDEX_ROUTE));
}

TEST_F(BackupBlocks, ADamagedItemWithoutAnOlderBackupKeepsItsPage)
{
    ASSERT_EQ(bkm_FlashRestore(BKM_RESTORE_AT_START), KTX_SUCCESS);
    FillAll(10, 6, 6, 60);
    const Content full = Pages();
    ASSERT_EQ(FullPass(), KTX_SUCCESS);  // block 3 newest
    ASSERT_EQ(bkm_EraseFlash(2, 0, 0), 0);
    std::vector<uint8_t> b3 = Bytes(BlockFile(3));
    b3[9956 + 2] = 9;  // the track header's type
    Put(BlockFile(3), b3);
    DefaultPages();
    const Content defaults = Pages();
    Content expected = full;
    expected[BKM_INDEX_TRACK] = defaults[BKM_INDEX_TRACK];
    EXPECT_EQ(Restart(), expected);
    EXPECT_EQ(Bytes(BlockFile(3)), b3);
}

}  // namespace
}  // namespace bkm_test
