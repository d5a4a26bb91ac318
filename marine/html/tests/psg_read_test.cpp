/*
 * Checks the file layer that hands out a small table of slots and reads each file through two
 * cached pages of up to 4096 bytes. Each test writes a file whose bytes can be computed from their
 * offsets, opens it into a PilotFile record and compares both the bytes read and the shared tables
 * FileHandles and File_Cache. Those tables are global, so every test starts and ends with
 * Init_Files. A test that expects slot 0 relies on that reset.
 */
#include "marine/html/psg_read.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Files of numbered bytes in a temporary folder; the layer reset around each test.
class PilotFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep test programs that run side by side out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("k5_psg_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        Init_Files();
    }
    void TearDown() override
    {
        // Runs before the folder is removed, so descriptors left open by a test that stopped at a
        // failed ASSERT are closed first.
        Init_Files();
        fs::remove_all(dir_);
    }
    // The i / 256 term makes equal places in different pages differ: byte 0 is 0 while byte 4096
    // is 16, so data taken from the wrong page shows up.
    static uint8_t byteAt(size_t i) { return static_cast<uint8_t>((i * 7 + i / 256) & 0xFF); }
    std::string file(const std::string& name, size_t size)
    {
        std::vector<uint8_t> bytes(size);
        for (size_t i = 0; i < size; ++i) {
            bytes[i] = byteAt(i);
        }
        return file(name, bytes);
    }
    std::string file(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const fs::path path = dir_ / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test opens the path.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    static uint32_t readAt(PilotFile* f, uint32_t p)
    {
        // Seeking is just a write to position; the next read looks up the page for it.
        f->position = p;
        return File_Read_Byte(f);
    }

    fs::path dir_;
};

TEST_F(PilotFiles, OpenTakesTheFirstFreeSlotAndStartsAtZero)
{
    const std::string a = file("a.htm", 10), b = file("b.htm", 10);
    // Filled with nines so that the zeros checked below must come from the open.
    PilotFile fa{9, 9, 9, 9}, fb{9, 9, 9, 9};
    ASSERT_EQ(File_openFile(a.c_str(), &fa), KTX_SUCCESS);
    // The pb_ calls report 1 for success and -1 for failure where the File_ calls return a status.
    ASSERT_EQ(pb_fileopen(b.c_str(), &fb), 1);
    EXPECT_EQ(fa.slot, 0u);
    EXPECT_EQ(fb.slot, 1u);
    EXPECT_EQ(fa.open, 1u);
    EXPECT_EQ(fa.end, 0u);
    EXPECT_EQ(fa.position, 0u);
    EXPECT_EQ(pb_fileclose(&fa), 1);
    EXPECT_EQ(FileHandles[0], -1);
    // The freed slot 0 is taken again before slot 2.
    PilotFile fc{};
    ASSERT_EQ(File_openFile(b.c_str(), &fc), KTX_SUCCESS);
    EXPECT_EQ(fc.slot, 0u);
}

TEST_F(PilotFiles, AMissingFileLeavesTheSlotFreeAndTheRecordAsItWas)
{
    PilotFile f{7, 7, 7, 7};
    EXPECT_EQ(File_openFile((dir_ / "none.htm").c_str(), &f), PSG_FILE_NOT_OPENED);
    EXPECT_EQ(pb_fileopen((dir_ / "none.htm").c_str(), &f), -1);
    EXPECT_EQ(f.slot, 7u);
    EXPECT_EQ(f.position, 7u);
    for (int32_t fd : FileHandles) {
        EXPECT_EQ(fd, -1);
    }
}

TEST_F(PilotFiles, SixOpensTheSixthFailsAndTheFiveStayUsable)
{
    const std::string path = file("p.htm", 100);
    PilotFile files[PSG_FILE_SLOTS];
    for (PilotFile& f : files) {
        ASSERT_EQ(File_openFile(path.c_str(), &f), KTX_SUCCESS);
    }
    PilotFile sixth{};
    EXPECT_EQ(File_openFile(path.c_str(), &sixth), PSG_ERR_NO_SLOT);
    EXPECT_EQ(pb_fileopen(path.c_str(), &sixth), -1);
    for (uint32_t i = 0; i < PSG_FILE_SLOTS; ++i) {
        EXPECT_EQ(files[i].slot, i);
        // One offset per record, 50 to 54, shows that the failed opens disturbed none of the slots
        // in use.
        EXPECT_EQ(readAt(&files[i], 50 + i), byteAt(50 + i));
    }
}

TEST_F(PilotFiles, CloseOfAFreeSlotResetsItsCacheAndOfAnUnknownSlotFails)
{
    const std::string path = file("p.htm", 6000);
    PilotFile f{};
    ASSERT_EQ(File_openFile(path.c_str(), &f), KTX_SUCCESS);
    // Byte 5000 lies in the block that starts at 4096; it goes into page 0 as the first load, and
    // page 1 becomes the next to fill.
    readAt(&f, 5000);
    ASSERT_EQ(File_Cache[0].startAddr[0], 4096u);
    ASSERT_EQ(File_Cache[0].nextPage, 1u);
    ASSERT_EQ(File_CloseFile(&f), KTX_SUCCESS);
    EXPECT_EQ(File_Cache[0].startAddr[0], 0u);
    EXPECT_EQ(File_Cache[0].endAddr[0], 0u);
    EXPECT_EQ(File_Cache[0].nextPage, 0u);
    // Closing a slot that is already free still succeeds.
    EXPECT_EQ(File_CloseFile(&f), KTX_SUCCESS);
    // Slot 5 is the first number past the table. File_CloseFile refuses it, while pb_fileclose
    // answers 1 all the same.
    PilotFile bad{5, 1, 0, 0};
    EXPECT_EQ(File_CloseFile(&bad), PSG_ERR_NO_SLOT);
    EXPECT_EQ(pb_fileclose(&bad), 1);
}

TEST_F(PilotFiles, AFileOf4096BytesEndsAtTheReadOfByte4096)
{
    const std::string path = file("p.htm", 4096);
    PilotFile f{};
    ASSERT_EQ(File_openFile(path.c_str(), &f), KTX_SUCCESS);
    for (uint32_t p = 0; p < 4096; ++p) {
        ASSERT_EQ(File_Read_Byte(&f), byteAt(p)) << p;
    }
    EXPECT_EQ(File_Cache[0].startAddr[0], 0u);
    EXPECT_EQ(File_Cache[0].endAddr[0], 4095u);
    // Reading the last byte does not set end; only the read past it does.
    EXPECT_EQ(f.end, 0u);
    EXPECT_EQ(File_Read_Byte(&f), 0u);
    EXPECT_EQ(f.end, 1u);
    EXPECT_EQ(f.open, 0u);
    // The position moves on even for a read that found nothing.
    EXPECT_EQ(f.position, 4097u);
    // Page 1 was refilled from 4096 and holds nothing.
    EXPECT_EQ(File_Cache[0].startAddr[1], 4096u);
    // An empty page has equal start and end addresses, just as a page holding one byte has.
    EXPECT_EQ(File_Cache[0].endAddr[1], 4096u);
}

TEST_F(PilotFiles, AOneBytePageIsReadAgainOnEveryAccess)
{
    const std::string path = file("p.htm", 4097);
    PilotFile f{};
    ASSERT_EQ(File_openFile(path.c_str(), &f), KTX_SUCCESS);
    EXPECT_EQ(readAt(&f, 0), byteAt(0));
    for (int round = 0; round < 3; ++round) {
        // Remembers which page the next load will fill, so the checks can look at that page and
        // see that a load really took place.
        const uint32_t page = File_Cache[0].nextPage;
        EXPECT_EQ(readAt(&f, 4096), byteAt(4096));
        EXPECT_EQ(File_Cache[0].startAddr[page], 4096u);
        EXPECT_EQ(File_Cache[0].endAddr[page], 4096u);
        EXPECT_NE(File_Cache[0].nextPage, page) << "every read of byte 4096 refills a page";
    }
    EXPECT_EQ(f.end, 0u);
    EXPECT_EQ(readAt(&f, 4097), 0u);
    EXPECT_EQ(f.end, 1u);
}

TEST_F(PilotFiles, PagesAreRefilledInTurnNotByLastUse)
{
    const std::string path = file("p.htm", 10000);
    PilotFile f{};
    ASSERT_EQ(File_openFile(path.c_str(), &f), KTX_SUCCESS);
    const FileCacheEntry& c = File_Cache[0];
    // Only the first round loads pages; the other three are served from the cache and leave
    // nextPage alone.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(readAt(&f, 0), byteAt(0));
        EXPECT_EQ(readAt(&f, 5000), byteAt(5000));
    }
    // Two loads in all: the pages hold 0-4095 and 4096-8191, page 0 is next.
    EXPECT_EQ(c.startAddr[0], 0u);
    EXPECT_EQ(c.startAddr[1], 4096u);
    EXPECT_EQ(c.nextPage, 0u);
    // Position 9000 evicts page 0 although 0 was read more recently than 5000... then page 1, then page 0.
    EXPECT_EQ(readAt(&f, 9000), byteAt(9000));
    EXPECT_EQ(c.startAddr[0], 8192u);
    // The last page ends with the file at 9999, not at the block's end of 12287.
    EXPECT_EQ(c.endAddr[0], 9999u);
    // Offset 0 was just evicted, so it is loaded again into page 1. That pushes out the 4096
    // block, and the read of 5000 has to load it back into page 0.
    EXPECT_EQ(readAt(&f, 0), byteAt(0));
    EXPECT_EQ(c.startAddr[1], 0u);
    EXPECT_EQ(readAt(&f, 5000), byteAt(5000));
    EXPECT_EQ(c.startAddr[0], 4096u);
    EXPECT_EQ(c.nextPage, 1u);
}

TEST_F(PilotFiles, WordsAreBigEndianAndLongsLittleEndian)
{
    const std::string path = file("p.htm", std::vector<uint8_t>{0x12, 0x34, 0x12, 0x34, 0x56, 0x78, 0xAB});
    PilotFile f{};
    ASSERT_EQ(File_openFile(path.c_str(), &f), KTX_SUCCESS);
    EXPECT_EQ(File_Read_Word(&f), 0x1234u);
    EXPECT_EQ(pb_readlong(&f), 0x78563412u);
    EXPECT_EQ(pb_readbyte(&f), 0xABu);
    // The word, the long and the byte used up all 7 bytes (2 + 4 + 1), so this read starts at the
    // end and gives 0.
    EXPECT_EQ(File_Read_Long(&f), 0u);
    EXPECT_EQ(f.end, 1u);
}

TEST_F(PilotFiles, BlockReadsStopAtTheEndAndThenReadNothing)
{
    struct {
        size_t size;
        std::vector<uint32_t> counts;   // what each 512-byte block read gives
    } cases[] = {
        {612, {512, 100, 0}},
        {1024, {512, 512, 0}},    // a multiple of 512: the block after the last full one is empty
        {0, {0}},
    };
    for (const auto& c : cases) {
        const std::string path = file("b" + std::to_string(c.size) + ".htm", c.size);
        PilotFile f{};
        ASSERT_EQ(File_openFile(path.c_str(), &f), KTX_SUCCESS);
        size_t offset = 0;
        // With 612 bytes the second block comes back short at 100 and sets end; with 1024 both
        // blocks are full, and only the empty third one sets it.
        for (size_t i = 0; i < c.counts.size(); ++i) {
            uint8_t block[512] = {};
            // Holds the size asked for on the way in and the number of bytes read on the way out.
            uint32_t count = sizeof block;
            pb_readblock(block, &count, &f);
            EXPECT_EQ(count, c.counts[i]) << c.size << " block " << i;
            for (uint32_t k = 0; k < count; ++k) {
                ASSERT_EQ(block[k], byteAt(offset + k));
            }
            offset += count;
            // The end is seen by the block that reaches it.
            EXPECT_EQ(f.end, count < 512 ? 1u : 0u) << c.size << " block " << i;
        }
        uint32_t none = 0;
        uint8_t unused = 0;
        pb_readblock(&unused, &none, &f);
        EXPECT_EQ(none, 0u);
        File_CloseFile(&f);
    }
}

TEST_F(PilotFiles, ReadsOfAFreeOrUnknownSlotEndTheFile)
{
    // Slot 2 exists but has no file, and slot 77 lies outside the table. Both records claim to be
    // open, yet the read treats them as ended.
    PilotFile free{2, 1, 0, 0};
    EXPECT_EQ(File_Read_Byte(&free), 0u);
    EXPECT_EQ(free.end, 1u);
    EXPECT_EQ(free.open, 0u);
    PilotFile unknown{77, 1, 0, 0};
    EXPECT_EQ(File_Read_Word(&unknown), 0u);
    EXPECT_EQ(unknown.end, 1u);
}

TEST_F(PilotFiles, InitClosesDescriptorsStillOpen)
{
    const std::string path = file("p.htm", 10);
    PilotFile f{};
    ASSERT_EQ(File_openFile(path.c_str(), &f), KTX_SUCCESS);
    // Copied first, because Init_Files overwrites the table entry and the number is still needed
    // for the fcntl check.
    const int fd = FileHandles[f.slot];
    Init_Files();
    EXPECT_EQ(FileHandles[f.slot], -1);
    EXPECT_EQ(fcntl(fd, F_GETFD), -1) << "the descriptor is closed";
}

} // namespace
