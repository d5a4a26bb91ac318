// The stored settings of the sandbox tool (the ski program's) and of the
// marine and hiking settings writers: each edition's first-boot page with the 3D window
// on, in the edition's own pair of flash blocks, never over a backup.
#include "tools/sandbox/sandbox_test.h"
#include "tools/sandbox/test_programs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Writer {
    const char* name;
    std::vector<std::string> command;  // the sandbox's root follows
    int blocks[2];                     // the edition's pair, as numbered in the file names
    int otherBlocks[2];                // the other program's pair
    size_t threeDWord;                 // the "3D Window" word in the settings page
    size_t pageBytes;
    size_t detailWord;                 // a first-boot chart detail the editions set apart
    int32_t detail;
};

const Writer kWriters[] = {
    // The outdoor page's chart detail 23, the hiking trails: shown only in
    // the hiking edition.
    {"ski", {K5_SANDBOX_TOOL, "create"}, {3, 4}, {1, 2}, 3816, 4036, 3852 + 23 * 4, 0},
    {"marine", {K5_SANDBOX_MARINE_SETTINGS}, {1, 2}, {3, 4}, 1168, 1388, 1204, 1},
    {"hiking", {K5_SANDBOX_HIKE_SETTINGS}, {5, 6}, {3, 4}, 3816, 4036, 3852 + 23 * 4, 1},
};

constexpr size_t kTagBytes = 4;
constexpr size_t kBlockBytes = 131072;

std::string Block(int number) { return "/mnt/NAND/Backup_block_" + std::to_string(number); }

int32_t WordAt(const std::string& bytes, size_t offset)
{
    int32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, sizeof word);
    return word;
}

// A block as the program leaves it: a backup of its own, distinct for each block.
std::string OwnBackup(int number) { return std::string(kBlockBytes, static_cast<char>(0x10 + number)); }

class SandboxSettings : public SandboxTest {
protected:
    // Runs the writer over the sandbox; its exit status.
    int Run(const Writer& writer)
    {
        std::vector<std::string> command = built(writer.command);
        command.push_back(root_);
        return waitFor(spawn(command), std::chrono::seconds(20));
    }

    bool Exists(int block) const { return std::filesystem::exists(Path(Block(block))); }
};

// A fresh sandbox beside the other program's own backup: the first block of
// the edition's pair holds the newest backup of the edition's first-boot page
// (the start-up position where the card's terrain lies) with the 3D window
// on, and nothing after the page's end; the other program's blocks stay as
// they were.
TEST_F(SandboxSettings, AFreshSandboxGetsTheEditionsPageWithTheThreeDWindowOn)
{
    for (const Writer& writer : kWriters) {
        SetUp();
        SCOPED_TRACE(writer.name);
        for (int other : writer.otherBlocks) {
            ASSERT_TRUE(Write(Block(other), OwnBackup(other)));
        }
        ASSERT_EQ(Run(writer), 0);
        const std::string block = Read(Block(writer.blocks[0]));
        ASSERT_EQ(block.size(), kBlockBytes);
        EXPECT_EQ(block.substr(0, kTagBytes), std::string("\xAA\xAA\x00\x00", kTagBytes));
        EXPECT_EQ(WordAt(block, kTagBytes + writer.threeDWord), 2);
        EXPECT_EQ(WordAt(block, kTagBytes + writer.detailWord), writer.detail);
        EXPECT_EQ(WordAt(block, kTagBytes + 36), 1141227);
        EXPECT_EQ(WordAt(block, kTagBytes + 40), 5416633);
        const size_t end = kTagBytes + writer.pageBytes;
        EXPECT_NE(WordAt(block, end - sizeof(int32_t)), -1) << "the page's last word";
        EXPECT_EQ(block.find_first_not_of('\xFF', end), std::string::npos) << "erased after the page";
        EXPECT_FALSE(Exists(writer.blocks[1]));
        for (int other : writer.otherBlocks) {
            EXPECT_EQ(Read(Block(other)), OwnBackup(other)) << Block(other);
        }
    }
}

// Every program's flash start lays out all six blocks erased: a run of the
// other program before this one leaves the edition's pair erased, which is
// no backup, and the writer stores the page there as on a fresh sandbox.
TEST_F(SandboxSettings, BlocksLaidOutErasedByTheOtherProgramHoldNoBackup)
{
    for (const Writer& writer : kWriters) {
        SetUp();
        SCOPED_TRACE(writer.name);
        for (int number = 1; number <= 6; ++number) {
            ASSERT_TRUE(Write(Block(number), std::string(kBlockBytes, '\xFF')));
        }
        ASSERT_EQ(Run(writer), 0);
        const std::string block = Read(Block(writer.blocks[0]));
        ASSERT_EQ(block.size(), kBlockBytes);
        EXPECT_EQ(block.substr(0, kTagBytes), std::string("\xAA\xAA\x00\x00", kTagBytes));
        EXPECT_EQ(WordAt(block, kTagBytes + writer.threeDWord), 2);
        EXPECT_EQ(Read(Block(writer.blocks[1])), std::string(kBlockBytes, '\xFF'));
    }
}

// Either block of the edition's pair present is the program's own backup:
// it is kept as it is and the other block is not laid out.
TEST_F(SandboxSettings, TheProgramsOwnBackupIsKept)
{
    for (const Writer& writer : kWriters) {
        for (int present : {0, 1}) {
            SetUp();
            SCOPED_TRACE(std::string(writer.name) + ", block " + std::to_string(writer.blocks[present]));
            ASSERT_TRUE(Write(Block(writer.blocks[present]), OwnBackup(writer.blocks[present])));
            ASSERT_EQ(Run(writer), 0);
            EXPECT_EQ(Read(Block(writer.blocks[present])), OwnBackup(writer.blocks[present]));
            EXPECT_FALSE(Exists(writer.blocks[1 - present]));
        }
    }
}

} // namespace
