/*
 * Checks the flash block calls, which keep each block in a file of the sandbox. Initialisation
 * creates the missing files filled with 0xFF, and the read, write, erase and sync calls then work
 * on them by index, where index n means the file numbered n + 1. The calls are refused until
 * initialisation has run once in the process, so the other tests begin with it, and the refusal
 * itself is checked in a child process.
 */
#include "platform/sys_flash.h"

#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <vector>

namespace {

class FlashBlocks : public SandboxTest {
protected:
    // Takes the number in the file name, which is one more than the index the calls take: index 2
    // is Block(3).
    static std::string Block(int number) { return "/mnt/NAND/Backup_block_" + std::to_string(number); }
    static std::string Erased() { return std::string(FLASH_BLOCK_BYTES, '\xFF'); }
    // Tries all four operations on index 2 and then makes sure that none of them created its file,
    // Block(3). The chain stops at the first operation that is not refused.
    bool AllRefused()
    {
        uint8_t data[4] = {1, 2, 3, 4};
        return sys_ReadFlashBlock(2, data, 0, 4) == KTX_ERR_FLASH_OPEN &&
               sys_WriteFlashBlock(2, data, 0, 4) == KTX_ERR_FLASH_OPEN && sys_EraseFlashBlock(2) == KTX_ERR_FLASH_OPEN &&
               sys_SyncFlashBlock(2) == KTX_ERR_FLASH_OPEN &&
               !std::filesystem::exists(Path(Block(3)));
    }
};

TEST_F(FlashBlocks, BeforeInitialisationNothingIsTouched)
{
    // The initialised flag lives for the process: check in a fresh one.
    if (!UseFreshProcessDeathTests()) {
        // A plain fork would inherit the flag from a test that ran earlier in this process, so
        // without a fresh process the check would mean nothing.
        GTEST_SKIP() << kNotFresh;
    }
    // The argument is evaluated in the child, and its verdict comes back only as the exit status.
    EXPECT_EXIT(ExitChild(AllRefused()), ::testing::ExitedWithCode(0), "");
}

TEST_F(FlashBlocks, MissingBlocksAreCreatedErased)
{
    // Four bytes are far from a full block, yet an existing file is left as it is: initialisation
    // goes by presence, not by length.
    ASSERT_TRUE(Write(Block(1), "kept"));
    ASSERT_TRUE(Write(Block(3), "kept"));
    ASSERT_TRUE(Write(Block(4), "kept"));
    ASSERT_TRUE(Write(Block(6), "kept"));
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(sys_FlashInit(), KTX_SUCCESS);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Backup_block_2 not found. Creating \n\rBackup_block_5 not found. Creating \n\r");
    EXPECT_EQ(Read(Block(2)), Erased());
    EXPECT_EQ(Read(Block(5)), Erased());
    EXPECT_EQ(Read(Block(3)), "kept");
}

TEST_F(FlashBlocks, SyncKeepsTheBytesAndNeedsTheBlockFile)
{
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(sys_FlashInit(), KTX_SUCCESS);
    ::testing::internal::GetCapturedStdout();
    const uint8_t data[3] = {7, 8, 9};
    ASSERT_EQ(sys_WriteFlashBlock(3, data, 10, 3), KTX_SUCCESS);
    EXPECT_EQ(sys_SyncFlashBlock(3), KTX_SUCCESS);
    // Index 3 is Block(4). Only bytes 10 to 12 may differ from the erased image.
    std::string expected = Erased();
    expected.replace(10, 3, "\x07\x08\x09");
    EXPECT_EQ(Read(Block(4)), expected);
    // The index is the argument's low 8 bits.
    EXPECT_EQ(sys_SyncFlashBlock(0x103), KTX_SUCCESS);
    // Block(5) is the file behind index 4. The sync must report it missing.
    std::filesystem::remove(Path(Block(5)));
    EXPECT_EQ(sys_SyncFlashBlock(4), KTX_ERR_FLASH_OPEN);
}

TEST_F(FlashBlocks, ABlockThatCannotBeCreatedFailsTheOthersAreStillDone)
{
    // Block 2's name leads into a folder that does not exist.
    ASSERT_EQ(symlink("/nonexistent-k5/Backup_block_2", Path(Block(2)).c_str()), 0);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(sys_FlashInit(), KTX_ERR_FLASH_CREATE);
    ::testing::internal::GetCapturedStdout();
    // The failure at block 2 is remembered and returned at the end, while the loop over the blocks
    // carries on to 6.
    for (int number : {1, 3, 4, 5, 6}) {
        EXPECT_EQ(Read(Block(number)), Erased()) << number;
    }
}

TEST_F(FlashBlocks, WrittenBytesReadBackAndEraseRestoresTheBlock)
{
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(sys_FlashInit(), KTX_SUCCESS);
    ::testing::internal::GetCapturedStdout();
    // The record holds a 0x00, which would cut short any handling as a string, and a 0xFF, which
    // looks like an erased byte.
    const std::vector<uint8_t> record = {0x12, 0x34, 0x00, 0xFF, 0x56};
    EXPECT_EQ(sys_WriteFlashBlock(0x102, record.data(), 1000, record.size()), KTX_SUCCESS);  // low 8 bits: block 2
    std::vector<uint8_t> back(record.size());
    EXPECT_EQ(sys_ReadFlashBlock(2, back.data(), 1000, back.size()), KTX_SUCCESS);
    EXPECT_EQ(back, record);
    std::string image = Read(Block(3));
    ASSERT_EQ(image.size(), FLASH_BLOCK_BYTES);
    // The window covers bytes 995 to 1009: five erased bytes, the record at 1000 to 1004, and five
    // erased bytes again. The zero is added as a string of its own, because a literal would end at
    // it.
    EXPECT_EQ(image.substr(995, 15), std::string(5, '\xFF') + "\x12\x34" + std::string(1, '\0') + "\xFF\x56" +
                                         std::string(5, '\xFF'));

    EXPECT_EQ(sys_EraseFlashBlock(2), KTX_SUCCESS);
    EXPECT_EQ(Read(Block(3)), Erased());

    // Writing past the end extends the file.
    EXPECT_EQ(sys_WriteFlashBlock(2, record.data(), FLASH_BLOCK_BYTES, record.size()), KTX_SUCCESS);
    EXPECT_EQ(Read(Block(3)).size(), FLASH_BLOCK_BYTES + record.size());
}

TEST_F(FlashBlocks, FailuresPrintTheirMessages)
{
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(sys_FlashInit(), KTX_SUCCESS);
    ::testing::internal::GetCapturedStdout();
    uint8_t buffer[100];
    // The cases depend on their order. The second removes Block(6), the third needs it to be gone,
    // and the fourth puts a folder under its name.
    struct Case {
        const char* name;
        std::function<KtxStatus()> call;
        KtxStatus result;
        const char* printed;
    } cases[] = {
        {"short read, whatever the block", [&] { return sys_ReadFlashBlock(4, buffer, 131000, 100); },
         KTX_ERR_FLASH_IO, "Error in reading from Backup_block_1\n"},
        {"missing block for reading: the index is printed",
         [&] {
             unlink(Path(Block(6)).c_str());
             return sys_ReadFlashBlock(5, buffer, 0, 1);
         },
         KTX_ERR_FLASH_OPEN, "Error in opening file Backup_block_5 for reading\n"},
        {"missing block for writing", [&] { return sys_WriteFlashBlock(5, buffer, 0, 1); }, KTX_ERR_FLASH_OPEN,
         "Error in opening file Backup_block_5 for writing\n"},
        {"erasing a block that cannot be written",
         [&] {
             // A folder cannot be opened for writing by any user, so this also fails when the
             // tests run as root, where taking away permissions would not.
             std::filesystem::create_directory(Path(Block(6)));
             return sys_EraseFlashBlock(5);
         },
         KTX_ERR_FLASH_OPEN, ""},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(c.call(), c.result) << c.name;
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.printed) << c.name;
    }
}

} // namespace
