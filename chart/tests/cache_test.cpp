// The page caches: one half and one handle per reader side, replacement,
// failed reads, and the decoders of stored values.
#include "chart/tests/chart_fixture.h"

#include "chart/ch2_record.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <thread>

namespace {

// Drives the page caches from outside: a test puts a file of computed bytes on a slot, reads
// through a record cursor, and checks the byte against the formula and the number of page loads
// against an exact count. The byte shows that the right page was served, the count whether it came
// from the cache. Those counts are absolute, so a read added in the middle of a test shifts the
// figures after it. Tests that name a front-end thread run in a child process, because that choice
// is process-wide. The last two tests need no file and decode bytes in memory.
constexpr uint32_t kBlock = 4096;

// A file whose byte at offset i is pattern(i, seed).
uint8_t pattern(uint32_t offset, uint8_t seed) { return static_cast<uint8_t>((offset * 13 + (offset >> 12) + seed) & 0xFF); }

std::vector<uint8_t> patternFile(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = pattern(static_cast<uint32_t>(i), seed);
    }
    return bytes;
}

// Sets up a new cursor for each read, so a failure kept in one cursor can't spoil the next. The
// status is dropped: a failed read just returns 0 here.
uint8_t readAt(ChartSlot slot, uint32_t offset, int32_t kind = CH2_READ_PLAIN)
{
    RecordContext cursor;
    SetRecordContext(&cursor, slot, offset);
    SetRecordReadingType(&cursor, kind);
    return ch2_ReadByte(&cursor);
}

// The default side fits tests that never call SetFEthreadID: until then the calling thread counts
// as CHA_SIDE_OTHER.
uint64_t loads(int side = CHA_SIDE_OTHER) { return cha_GetCacheCounts(side).pageLoads; }

} // namespace

class CacheTest : public ChartTest {
protected:
    void OpenPattern(ChartSlot slot, size_t size, uint8_t seed = 0) { OpenBytes(slot, patternFile(size, seed)); }
};

TEST_F(CacheTest, ReaderSideIsOneUntilTheFrontEndThreadIsKnown)
{
    if (!UseFreshProcessDeathTests()) {
        GTEST_SKIP() << kNotFresh;
    }
    // The statement runs in a child process, where a failed EXPECT would not reach the parent.
    // Results are therefore gathered in ok and leave as the exit code.
    EXPECT_EXIT(
        {
            bool ok = cha_ReaderSide() == CHA_SIDE_OTHER;
            SetFEthreadID(pthread_self());
            ok = ok && cha_ReaderSide() == CHA_SIDE_FRONT_END;
            std::thread other([&] { ok = ok && cha_ReaderSide() == CHA_SIDE_OTHER; });
            other.join();
            ExitChild(ok);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(CacheTest, EachSideReadsThroughItsOwnHandleAndCacheHalf)
{
    if (!UseFreshProcessDeathTests()) {
        GTEST_SKIP() << kNotFresh;
    }
    // The front end's handle reads one file, the other threads' another:
    // were the halves shared, the second reader would be served the first
    // reader's page.
    const std::string frontEnd = ChartPath("FRONT");
    const std::string other = ChartPath("OTHER");
    WriteBytes(frontEnd, patternFile(3 * kBlock, 1));
    WriteBytes(other, patternFile(3 * kBlock, 2));
    EXPECT_EXIT(
        {
            ChInfo[3] = po_open(frontEnd.c_str(), O_RDONLY, 0);
            drch_cfFile[3] = po_open(other.c_str(), O_RDONLY, 0);
            SetFEthreadID(pthread_self());
            bool ok = readAt(3, 5000) == pattern(5000, 1);
            uint8_t drawn = 0;
            std::thread draw([&] { drawn = readAt(3, 5000); });
            draw.join();
            ok = ok && drawn == pattern(5000, 2) && readAt(3, 5001) == pattern(5001, 1);
            ok = ok && loads(CHA_SIDE_FRONT_END) == 1 && loads(CHA_SIDE_OTHER) == 1;
            // Both sides at once, over more pages than a group holds.
            std::atomic<int> wrong{0};
            auto sweep = [&](uint8_t seed) {
                for (uint32_t i = 0; i < 20000; ++i) {
                    // 7919 shares no factor with 12288, so 20000 steps touch every offset of the
                    // three blocks while hopping between them: 0, 7919, 3550, 11469. The largest
                    // product, about 158 million, fits in 32 bits.
                    const uint32_t offset = (i * 7919u) % (3 * kBlock);
                    if (readAt(3, offset, static_cast<int32_t>(i % 5)) != pattern(offset, seed)) {
                        ++wrong;
                    }
                }
            };
            std::thread drawing(sweep, 2);
            sweep(1);
            drawing.join();
            ExitChild(ok && wrong == 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(CacheTest, PagesAreReplacedCyclically)
{
    OpenPattern(2, 16 * 2048);
    for (uint32_t page = 0; page < 8; ++page) {
        EXPECT_EQ(readAt(2, page * 2048 + 7), pattern(page * 2048 + 7, 0));
    }
    EXPECT_EQ(loads(), 8u);
    for (uint32_t page = 0; page < 8; ++page) {
        readAt(2, page * 2048 + 100);
    }
    EXPECT_EQ(loads(), 8u);
    // Eight pages of 2048 bytes are held, so the ninth needs a victim. Page 1 is then still a hit
    // at 9 loads, while page 0 has to be loaded again as the tenth.
    EXPECT_EQ(readAt(2, 8 * 2048), pattern(8 * 2048, 0));  // replaces page 0
    EXPECT_EQ(loads(), 9u);
    readAt(2, 2048);
    EXPECT_EQ(loads(), 9u);
    readAt(2, 0);
    EXPECT_EQ(loads(), 10u);
}

TEST_F(CacheTest, ReadingKindsUseTheirOwnCaches)
{
    OpenPattern(1, 4 * kBlock);
    OpenPattern(60, 4 * kBlock, 5);
    // The same offset is read four times and costs four loads, since a page cached for one kind
    // doesn't serve another.
    for (int32_t kind : {CH2_READ_PLAIN, CH2_READ_LAYER, CH2_READ_FEATURE, CH2_READ_VECTOR}) {
        EXPECT_EQ(readAt(1, 9000, kind), pattern(9000, 0));
    }
    EXPECT_EQ(loads(), 4u);
    // Coordinates of a companion go through the general cache, which holds
    // no page of it yet; the group of family 1 is its own.
    EXPECT_EQ(readAt(60, 9000, CH2_READ_VECTOR), pattern(9000, 5));
    EXPECT_EQ(readAt(60, 9001, CH2_READ_PLAIN), pattern(9001, 5));
    EXPECT_EQ(loads(), 5u);
}

TEST_F(CacheTest, VectorPagesAreFoundThroughTheLookupTable)
{
    // Blocks 0 and 64 share a class: both stay cached and both are found.
    OpenPattern(0, 66 * kBlock);
    EXPECT_EQ(readAt(0, 10, CH2_READ_VECTOR), pattern(10, 0));
    EXPECT_EQ(readAt(0, 64 * kBlock + 10, CH2_READ_VECTOR), pattern(64 * kBlock + 10, 0));
    EXPECT_EQ(readAt(0, 11, CH2_READ_VECTOR), pattern(11, 0));
    EXPECT_EQ(readAt(0, 64 * kBlock + 11, CH2_READ_VECTOR), pattern(64 * kBlock + 11, 0));
    EXPECT_EQ(loads(), 2u);
    // 64 more blocks replace every page, block 0's first.
    for (uint32_t block = 1; block <= 64; ++block) {
        EXPECT_EQ(readAt(0, block * kBlock + 3, CH2_READ_VECTOR), pattern(block * kBlock + 3, 0));
    }
    EXPECT_EQ(loads(), 65u);  // block 64 was still cached
    EXPECT_EQ(readAt(0, 12, CH2_READ_VECTOR), pattern(12, 0));
    EXPECT_EQ(loads(), 66u);
    EXPECT_EQ(readAt(0, 65 * kBlock, CH2_READ_VECTOR), pattern(65 * kBlock, 0));
    EXPECT_EQ(loads(), 67u);
}

TEST_F(CacheTest, DroppedSlotsAndResetsLoadAgain)
{
    OpenPattern(1, 2 * kBlock);
    OpenPattern(2, 2 * kBlock, 3);
    readAt(1, 100);
    readAt(2, 100);
    ResetChartIDBuff(1);
    // Still a hit: dropping slot 1 leaves the pages of slot 2 alone.
    readAt(2, 101);
    EXPECT_EQ(loads(), 2u);
    EXPECT_EQ(readAt(1, 101), pattern(101, 0));
    EXPECT_EQ(loads(), 3u);
    // Empties the cache but not the load counter, which goes on from 3 to 4.
    CACHE_Reset();
    readAt(2, 102);
    EXPECT_EQ(loads(), 4u);
}

TEST_F(CacheTest, UnservableReadsFailInTheCursor)
{
    OpenPattern(1, 100);
    // Slot 150 is open and has bytes at offset 0, so its case fails because of the slot number and
    // not for want of a file.
    OpenPattern(150, 100);
    struct Case {
        const char* what;
        ChartSlot slot;
        uint32_t offset;
    };
    const Case cases[] = {
        {"past the end, inside the loaded page", 1, 500},
        {"past the end, another page", 1, 5000},
        {"closed slot", 4, 0},
        {"negative slot", -1, 0},
        {"slot beyond the chart families", 150, 0},
    };
    // Must come before the cases: it loads the page that the first case, offset 500, falls into.
    // The file ends at 100, so a cached page alone doesn't make an offset readable.
    EXPECT_EQ(readAt(1, 99), pattern(99, 0));
    for (const Case& c : cases) {
        RecordContext cursor;
        SetRecordContext(&cursor, c.slot, c.offset);
        EXPECT_EQ(ch2_ReadLong(&cursor), 0u) << c.what;
        EXPECT_EQ(cursor.status, CH2_READ_FAILED) << c.what;
        // A failed read still advances the cursor by the size of the value, so offset 500 becomes
        // 504.
        EXPECT_EQ(cursor.offset, c.offset + 4) << c.what;
    }
    // The failure sticks until the cursor is set again.
    RecordContext cursor;
    SetRecordContext(&cursor, 1, 500);
    ch2_ReadByte(&cursor);
    // Offset 10 is readable and holds 130, so the 0 that follows shows that moving the pointer
    // doesn't clear the failure.
    SetRecordPointer(&cursor, 10);
    EXPECT_EQ(ch2_ReadByte(&cursor), 0);
    EXPECT_EQ(cursor.status, CH2_READ_FAILED);
    SetRecordContext(&cursor, 1, 10);
    EXPECT_EQ(ch2_ReadByte(&cursor), pattern(10, 0));
    EXPECT_EQ(cursor.status, KTX_SUCCESS);
}

TEST_F(CacheTest, PortDatabaseAndPhotoIndexReaders)
{
    chartwriter::Image image;
    image.u8(0x7F);
    image.u16(0xBEEF);
    image.u32(0xFFFFFFFE);
    image.u32(0x40490FDB);  // pi as a single
    // Pads up to a total of 6000 bytes, not by 6000, so the last value lies at 6000 to 6003 and
    // the file ends at 6004.
    image.bytes().resize(6000, 0xEE);
    image.u32(0x01020304);
    OpenBytes(150, image.bytes());
    OpenBytes(210, image.bytes());

    RecordContext cursor;
    SetRecordContext(&cursor, 150, 0);
    EXPECT_EQ(ch_ReadByte(&cursor), 0x7F);
    EXPECT_EQ(ch_ReadWord(&cursor), 0xBEEF);
    SetRecordContext(&cursor, 150, 3);
    EXPECT_EQ(ch_GetChUDblWord(&cursor), 0xFFFFFFFEu);
    SetRecordContext(&cursor, 150, 3);
    EXPECT_EQ(ch_GetChSDblWord(&cursor), -2);
    // Carries on at offset 7, where the four bytes read from offset 3 left the cursor.
    EXPECT_DOUBLE_EQ(ch_ReadFloat(&cursor), static_cast<double>(3.14159274f));
    SetRecordContext(&cursor, 150, 6000);
    EXPECT_EQ(ch_GetChUDblWord(&cursor), 0x01020304u);
    EXPECT_EQ(cursor.status, KTX_SUCCESS);
    ch_ReadByte(&cursor);
    EXPECT_EQ(cursor.status, CH2_READ_FAILED);

    SetRecordContext(&cursor, 210, 1);
    EXPECT_EQ(ap_ReadWord(&cursor), 0xBEEF);
    EXPECT_EQ(ap_ReadLong(&cursor), 0xFFFFFFFEu);
    SetRecordContext(&cursor, 210, 6003);
    // Values are stored low byte first, so the last byte of 0x01020304, at 6003, is 0x01.
    EXPECT_EQ(ap_ReadByte(&cursor), 0x01);
    EXPECT_EQ(cursor.status, KTX_SUCCESS);
    SetRecordContext(&cursor, 211, 0);
    ap_ReadByte(&cursor);
    EXPECT_EQ(cursor.status, CH2_READ_FAILED);
}

TEST(StoredValues, FloatsDecodeByTheirExponentRule)
{
    // With all bits set this is a NaN, which never equals itself; the checks below therefore
    // compare bit patterns instead of doubles.
    const double allOnes = std::bit_cast<double>(~uint64_t{0});
    struct Case {
        uint8_t bytes[4];
        double value;
    };
    // The cases pin both ends of the accepted range: 2^-31 and 2^31 decode, while 2^-32 and 2^32
    // give the all-ones value. An exponent field of 0 gives 0.0 even with a mantissa bit set.
    const Case cases[] = {
        {{0x00, 0x00, 0x80, 0x3F}, 1.0},
        {{0x00, 0x00, 0x20, 0xC0}, -2.5},
        {{0xCD, 0xCC, 0xCC, 0x3D}, static_cast<double>(0.1f)},
        {{0x01, 0x00, 0x00, 0x00}, 0.0},                       // exponent field 0
        {{0x00, 0x00, 0x00, 0x4F}, 2147483648.0},              // 2^31
        {{0x00, 0x00, 0x80, 0x4F}, allOnes},                   // 2^32
        {{0x00, 0x00, 0x00, 0x30}, std::ldexp(1.0, -31)},
        {{0x00, 0x00, 0x80, 0x2F}, allOnes},                   // 2^-32
        {{0x00, 0x00, 0x80, 0x7F}, allOnes},                   // infinity
    };
    for (const Case& c : cases) {
        const double decoded = ch_DecodeFloat(c.bytes);
        EXPECT_EQ(std::bit_cast<uint64_t>(decoded), std::bit_cast<uint64_t>(c.value)) << c.value;
        const uint8_t* pointer = c.bytes;
        EXPECT_EQ(std::bit_cast<uint64_t>(ch_ReadFloatCache(&pointer)), std::bit_cast<uint64_t>(c.value));
        // The pointer moves on by four even when the value is refused, so a caller stays in step
        // with the record.
        EXPECT_EQ(pointer, c.bytes + 4);
    }
}

TEST(StoredValues, MemoryReadersAdvanceThePointer)
{
    const uint8_t bytes[] = {0x12, 0x34, 0x56, 0xF8, 0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x03, 0x80};
    const uint8_t* p = bytes;
    EXPECT_EQ(ch_ReadByteCache(&p), 0x12);
    EXPECT_EQ(ch_ReadWordCache(&p), 0x5634);
    EXPECT_EQ(ch_GetChSDblWordCache(&p), -8);
    // The top bit is set, so a reader that treated the value as signed would show up here.
    EXPECT_EQ(ch_GetChUDblWordCache(&p), 0x80030201u);
    EXPECT_EQ(p, bytes + 11);
}
