// The backup blocks in both outdoor editions: each restores and writes only
// its own pair (ski 2 and 3, hiking 4 and 5) and leaves the other
// editions' blocks byte for byte as they were.
#include "editions/tests/outdoor_edition.h"

#include "backend/be_edition.h"
#include "backend/tests/bkm_fixture.h"

namespace bkm_test {
namespace {

TEST_F(BackupTest, AFirstStartWritesTheEditionsOwnBlockAndLeavesTheOthers)
{
    const int own = Edition(2, 4);
    EXPECT_EQ(bkm_BlockA(), own);
    EXPECT_EQ(bkm_BlockB(), own + 1);
    EXPECT_STREQ(be_Edition.userDataFolder, Edition("/TERVIK/DATA_SKI", "/TERVIK/DATA_TRE"));

    // Every other block holds a pattern of its own, the other outdoor pair
    // a backup as written (block A newest, B superseded); the own pair is
    // erased.
    std::vector<std::vector<uint8_t>> before(FLASH_BLOCKS);
    for (int block = 0; block < FLASH_BLOCKS; ++block) {
        std::vector<uint8_t> bytes(FLASH_BLOCK_BYTES, FLASH_ERASED_BYTE);
        if (block != own && block != own + 1) {
            for (size_t i = 0; i < bytes.size(); ++i) {
                bytes[i] = static_cast<uint8_t>(i * 13 + block);
            }
            bytes[0] = bytes[1] = block % 2 == 0 ? 0xAA : 0x00;
            bytes[2] = bytes[3] = 0;
        }
        Put(BlockFile(block), bytes);
        before[static_cast<size_t>(block)] = bytes;
    }
    FillSettings(5);
    ASSERT_EQ(bkm_FlashRestore(BKM_RESTORE_AT_START), KTX_SUCCESS);

    const std::vector<uint8_t> a = Bytes(BlockFile(own));
    ASSERT_EQ(a.size(), FLASH_BLOCK_BYTES);
    EXPECT_EQ(a[0], 0xAA);
    EXPECT_EQ(a[1], 0xAA);
    EXPECT_EQ(a[2], 0x00);
    EXPECT_EQ(a[3], 0x00);
    EXPECT_TRUE(std::equal(settingsPage, settingsPage + kSettingsBytes, a.begin() + 4)) << "the settings item";
    EXPECT_EQ(bkm_GetFlashTag(own + 1), BKM_TAG_SUPERSEDED);
    for (int block = 0; block < FLASH_BLOCKS; ++block) {
        if (block != own && block != own + 1) {
            EXPECT_EQ(Bytes(BlockFile(block)), before[static_cast<size_t>(block)]) << "file " << block + 1;
        }
    }
}

} // namespace
} // namespace bkm_test
