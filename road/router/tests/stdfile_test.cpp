// The binary file class: reads by position on a 10-byte and a 1,234-byte
// file, a failed stream that stays failed, the open codes, and card paths
// through the sandbox in any case.
#include "road/router/CStdFile.h"
#include "road/router/tests/router_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <numeric>

namespace {

std::vector<uint8_t> bytes(size_t n)
{
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        out[i] = static_cast<uint8_t>(i * 7 + 1);
    }
    return out;
}

class StdFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        router_WriteFile(dir_ / "ten.bin", bytes(10));
        router_WriteFile(dir_ / "long.bin", bytes(1234));
    }
    std::string Path(const std::string& name) const { return dir_ / name; }

    RouterTempDir dir_;
};

TEST_F(StdFile, ReadsByPosition)
{
    struct Case {
        const char* file;
        int16_t origin;
        int32_t offset;
        int32_t count;
        int32_t read;       // bytes delivered
        int32_t firstByte;  // index of the first byte delivered
        int32_t good;       // IsGood afterwards
        int32_t position;   // GetPosition afterwards
    } cases[] = {
        {"ten.bin", STDFILE_SEEK_BEGIN, 4, 8, 6, 4, 0, 0},     // meets the end: short and failed
        {"ten.bin", STDFILE_SEEK_BEGIN, 0, 10, 10, 0, 1, 10},  // exactly to the end: still good
        {"ten.bin", STDFILE_SEEK_BEGIN, 3, 0, 0, 0, 1, 3},     // nothing asked: good
        {"ten.bin", STDFILE_SEEK_END, -3, 2, 2, 7, 1, 9},
        {"ten.bin", STDFILE_SEEK_BEGIN, -1, 2, 0, 0, 0, 0},     // a seek before the start fails
        {"long.bin", STDFILE_SEEK_BEGIN, 1200, 100, 34, 1200, 0, 0},
        {"long.bin", STDFILE_SEEK_END, -234, 50, 50, 1000, 1, 1050},
        {"long.bin", 7, 10, 4, 4, 0, 1, 4},  // no such origin: the seek does nothing
        {"long.bin", 2, 10, 4, 4, 0, 1, 4},  // an open mode is no origin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " origin " << c.origin << " offset " << c.offset);
        CStdFile file;
        ASSERT_TRUE(file.Open(Path(c.file).c_str(), STDFILE_READ));
        EXPECT_EQ(file.Seek(c.offset, c.origin), 0);
        std::vector<uint8_t> buffer(static_cast<size_t>(std::max(c.count, 1)), 0xEE);
        EXPECT_EQ(file.Read(buffer.data(), c.count), c.read);
        const std::vector<uint8_t> all = bytes(1234);
        for (int32_t i = 0; i < c.read; ++i) {
            EXPECT_EQ(buffer[static_cast<size_t>(i)], all[static_cast<size_t>(c.firstByte + i)]);
        }
        EXPECT_EQ(file.IsGood(), c.good);
        EXPECT_EQ(file.GetPosition(), c.position);
    }
}

TEST_F(StdFile, SeeksFromEveryOriginAndMeasures)
{
    CStdFile file;
    ASSERT_TRUE(file.Open(Path("long.bin").c_str(), STDFILE_READ));
    file.Seek(100, STDFILE_SEEK_BEGIN);
    EXPECT_EQ(file.GetLength(), 1234);
    EXPECT_EQ(file.GetPosition(), 100);
    file.Seek(20, STDFILE_SEEK_CURRENT);
    EXPECT_EQ(file.GetPosition(), 120);
    file.Seek(-4, STDFILE_SEEK_CURRENT);
    EXPECT_EQ(file.GetPosition(), 116);
    EXPECT_EQ(file.SeekToEnd(), 0);
    EXPECT_EQ(file.GetPosition(), 1234);
    file.SeekToBegin();
    EXPECT_EQ(file.GetPosition(), 0);
    EXPECT_EQ(file.IsGood(), 1);
}

// The length of a file opened for reading is measured once while it stays
// open; a file written or read-written is measured at every call, and a
// reopened file anew.
TEST_F(StdFile, AReadOnlyFileKeepsItsLengthWhileOpen)
{
    CStdFile reading;
    ASSERT_TRUE(reading.Open(Path("ten.bin").c_str(), STDFILE_READ));
    reading.Seek(3, STDFILE_SEEK_BEGIN);
    EXPECT_EQ(reading.GetLength(), 10);
    router_WriteFile(dir_ / "ten.bin", bytes(25));
    EXPECT_EQ(reading.GetLength(), 10);
    EXPECT_EQ(reading.GetPosition(), 3);
    reading.Close();
    CStdFile reopened;
    ASSERT_TRUE(reopened.Open(Path("ten.bin").c_str(), STDFILE_READ));
    EXPECT_EQ(reopened.GetLength(), 25);

    CStdFile both;
    ASSERT_TRUE(both.Open(Path("long.bin").c_str(), STDFILE_READWRITE));
    EXPECT_EQ(both.GetLength(), 1234);
    both.SeekToEnd();
    const std::vector<uint8_t> more = bytes(6);
    both.Write(more.data(), 6);
    both.Flush();
    EXPECT_EQ(both.GetLength(), 1240);
}

TEST_F(StdFile, AFailedStreamStaysFailed)
{
    CStdFile fresh;
    EXPECT_EQ(fresh.IsGood(), 1);  // never opened

    CStdFile file;
    EXPECT_FALSE(file.Open(Path("missing.bin").c_str(), STDFILE_READ));
    uint8_t buffer[4] = {};
    EXPECT_EQ(file.Read(buffer, 4), 0);
    EXPECT_EQ(file.IsGood(), 0);
    // A later open finds the file, but the stream reads nothing.
    EXPECT_TRUE(file.Open(Path("ten.bin").c_str(), STDFILE_READ));
    EXPECT_EQ(file.IsGood(), 0);
    EXPECT_EQ(file.Read(buffer, 4), 0);
    EXPECT_EQ(file.GetLength(), 0);
    EXPECT_EQ(file.GetPosition(), 0);
    file.Seek(2, STDFILE_SEEK_BEGIN);
    EXPECT_EQ(file.IsGood(), 0);

    CStdFile shortRead;
    ASSERT_TRUE(shortRead.Open(Path("ten.bin").c_str(), STDFILE_READ));
    uint8_t all[16] = {};
    EXPECT_EQ(shortRead.Read(all, 16), 10);
    shortRead.SeekToBegin();
    EXPECT_EQ(shortRead.Read(all, 1), 0);

    CStdFile closeUnopened;
    closeUnopened.Close();
    EXPECT_EQ(closeUnopened.IsGood(), 0);
}

TEST_F(StdFile, OpenCodes)
{
    for (int16_t code : {STDFILE_SEEK_BEGIN, STDFILE_SEEK_CURRENT, STDFILE_SEEK_END, int16_t{9}}) {
        CStdFile file;
        EXPECT_FALSE(file.Open(Path("new.bin").c_str(), code)) << code;
        EXPECT_EQ(file.IsGood(), 1) << code;
    }
    EXPECT_FALSE(std::filesystem::exists(Path("new.bin")));

    CStdFile missing;
    EXPECT_FALSE(missing.Open(Path("new.bin").c_str(), STDFILE_READWRITE));  // an existing file only

    {
        CStdFile write;
        ASSERT_TRUE(write.Open(Path("new.bin").c_str(), STDFILE_WRITE));
        write.Write("abcdef", 6);
        write.Flush();
    }
    {
        CStdFile update;
        ASSERT_TRUE(update.Open(Path("new.bin").c_str(), STDFILE_READWRITE));
        EXPECT_EQ(update.GetLength(), 6);  // kept
        update.Seek(2, STDFILE_SEEK_BEGIN);
        update.Write("XY", 2);
        update.Close();
        EXPECT_EQ(update.IsGood(), 1);
    }
    {
        CStdFile read;
        ASSERT_TRUE(read.Open(Path("new.bin").c_str(), STDFILE_READ));
        char text[7] = {};
        EXPECT_EQ(read.Read(text, 6), 6);
        EXPECT_STREQ(text, "abXYef");
    }
    CStdFile fresh;
    ASSERT_TRUE(fresh.Open(Path("new.bin").c_str(), STDFILE_READWRITE_NEW));
    EXPECT_EQ(fresh.GetLength(), 0);  // truncated
}

// "/mnt/SD/..." resolves in the sandbox, a name matching in any case, as on
// the card's FAT file system; the probing class reads the same way.
TEST_F(StdFile, CardPathsResolveInTheSandbox)
{
    router_WriteFile(dir_ / "mnt/SD/NetworkData/EUROPE.SXT", bytes(10));
    setenv("K5_ROOT", dir_.path().c_str(), 1);
    CStdFileFind find;
    const bool opened = find.Open("/mnt/SD/networkdata/europe.sxt", STDFILE_READ);
    const int32_t length = find.GetLength();
    unsetenv("K5_ROOT");
    EXPECT_TRUE(opened);
    EXPECT_EQ(length, 10);
}

}  // namespace
