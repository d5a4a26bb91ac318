// The daily-log record stored as a log file on the card and recalled from
// one, checked with a reader of the file format written here.
#include "frontend/info/tests/autolog_fixture.h"

#include "chart/cfa.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace autolog_test {
namespace {

// The file format: little-endian words, doubles as two words with the sign,
// exponent and high mantissa first.
uint32_t Word(const std::vector<uint8_t>& b, size_t at)
{
    // The lowest byte comes first: 79 01 00 00 in hex gives 0x179, which is 377. The top byte is
    // cast before its shift so that it cannot run into the sign bit of an int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
double Double(const std::vector<uint8_t>& b, size_t at)
{
    // The word at the lower offset is the upper half: 1.0 is stored as 00 00 F0 3F 00 00 00 00.
    // The bits are then copied into a double without conversion.
    const uint64_t bits = uint64_t{Word(b, at)} << 32 | Word(b, at + 4);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

class AutoLogFilesTest : public AutoLogTest {
protected:
    std::string LogDirectory()
    {
        char directory[CFA_PATH_CHARS] = {};
        cfa_GetPath(CFA_DIR_LOGS, directory);
        return directory;
    }
    std::string FileOf(const std::string& name) { return Path(LogDirectory() + "/" + name + ".dat"); }
    std::vector<uint8_t> Bytes(const std::string& name)
    {
        // A file that cannot be opened gives an empty vector, so the size checks fail before a
        // byte is indexed.
        std::ifstream in(FileOf(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A day: a blue run, standing, the elevations and the times.
    void FillRecord()
    {
        // Clearing first leaves the rows not set below in their initial state, whatever earlier
        // steps booked.
        fe_SUB_InitLogData(Log());
        pc_SetDouble(Log(), DLOG_ROW_BYTES * AL_BLUE + DLOG_ROW_DISTANCE, 1234.5);
        pc_SetInt(Log(), DLOG_ROW_BYTES * AL_BLUE + DLOG_ROW_SECONDS, 377);
        pc_SetDouble(Log(), DLOG_ROW_BYTES * AL_BLUE + DLOG_ROW_TOP_SPEED, 21.25);
        pc_SetInt(Log(), DLOG_ROW_BYTES * AL_STOP + DLOG_ROW_SECONDS, 100);
        pc_SetU16(Log(), DLOG_MAX_ELEVATION, 2345);
        pc_SetU16(Log(), DLOG_MIN_ELEVATION, 1234);
        pc_SetDouble(Log(), DLOG_START_TIME, 93000);
        pc_SetDouble(Log(), DLOG_START_DATE, 181226);
        pc_SetDouble(Log(), DLOG_LAST_TIME, 154500);
        pc_SetDouble(Log(), DLOG_LAST_DATE, 181226);
    }
};

TEST_F(AutoLogFilesTest, AStoredLogIsTheRecordAndItsTrailerReadableByItsOwner)
{
    FillRecord();
    // With the directory gone, the store has to create it as well as the file.
    std::filesystem::remove_all(Path(LogDirectory()));
    ASSERT_EQ(AutoLog_WriteLogData(db, "MONDAY"), KTX_SUCCESS);
    ASSERT_TRUE(std::filesystem::is_directory(Path(LogDirectory())));
    const std::vector<uint8_t> bytes = Bytes("MONDAY");
    ASSERT_EQ(bytes.size(), DLOG_FILE_SIZE);
    EXPECT_EQ(bytes[220], 76);
    // The record is stored byte for byte as it lies in the settings. The fixed offsets below pin
    // the layout without the DLOG constants: in the blue row, distance at 20, seconds at 28 and
    // top speed at 32.
    EXPECT_EQ(std::memcmp(bytes.data(), Log(), DLOG_SIZE), 0);
    EXPECT_EQ(Double(bytes, 20), 1234.5);
    EXPECT_EQ(Word(bytes, 28), 377u);
    EXPECT_EQ(Double(bytes, 32), 21.25);
    EXPECT_EQ(Word(bytes, 148), 100u);
    // Elevations take two bytes, low byte first: 2345 is 0x0929, stored as 29 09.
    EXPECT_EQ(bytes[180] | bytes[181] << 8, 2345);
    EXPECT_EQ(bytes[182] | bytes[183] << 8, 1234);
    EXPECT_EQ(Double(bytes, 184), 93000.0);
    EXPECT_EQ(Double(bytes, 192), 181226.0);
    EXPECT_EQ(Double(bytes, 200), 154500.0);
    EXPECT_EQ(Double(bytes, 208), 181226.0);
    EXPECT_EQ(Word(bytes, 216), 1u);
    struct stat info = {};
    ASSERT_EQ(stat(FileOf("MONDAY").c_str(), &info), 0);
    // The owner must have both read and write permission.
    EXPECT_EQ(info.st_mode & 0600, 0600u);
    // Stored again over itself: still 221 bytes. A long name keeps 11
    // characters.
    ASSERT_EQ(AutoLog_WriteLogData(db, "MONDAY"), KTX_SUCCESS);
    EXPECT_EQ(Bytes("MONDAY").size(), DLOG_FILE_SIZE);
    ASSERT_EQ(AutoLog_WriteLogData(db, "TUESDAYSLOPES"), KTX_SUCCESS);
    EXPECT_EQ(Bytes("TUESDAYSLOP").size(), DLOG_FILE_SIZE);
}

TEST_F(AutoLogFilesTest, ARecallReplacesTheRecordOnlyFromAWholeFile)
{
    FillRecord();
    ASSERT_EQ(AutoLog_WriteLogData(db, "MONDAY"), KTX_SUCCESS);
    // A copy, because Log() points into the live settings, which are cleared next.
    std::vector<uint8_t> stored(Log(), Log() + DLOG_SIZE);

    fe_SUB_InitLogData(Log());
    std::vector<uint8_t> cleared(Log(), Log() + DLOG_SIZE);
    // A size of 1 stands for a file that exists but holds nothing: the write below takes one off,
    // 1 - 1 = 0 bytes. SHORT gets the first 200 bytes of a genuine record.
    const struct {
        const char* name;
        size_t bytes;   // 0: no file
    } refused[] = {{"MISSING", 0}, {"SHORT", 200}, {"EMPTY", 1}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        if (r.bytes > 0) {
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the recall reads it.
            std::ofstream(FileOf(r.name), std::ios::binary).write(reinterpret_cast<const char*>(stored.data()),
                                                                   static_cast<std::streamsize>(r.bytes) - (r.bytes == 1));
        }
        EXPECT_EQ(AutoLog_ReadLogData(db, r.name), AL_FILE_FAILED);
        // Comparing the whole record also catches a recall that copies part of a short file before
        // refusing it.
        EXPECT_EQ(std::vector<uint8_t>(Log(), Log() + DLOG_SIZE), cleared);
    }
    ASSERT_EQ(AutoLog_ReadLogData(db, "MONDAY"), KTX_SUCCESS);
    EXPECT_EQ(std::vector<uint8_t>(Log(), Log() + DLOG_SIZE), stored);
}

TEST_F(AutoLogFilesTest, StepsAfterARecallAddToItsRowsWithTheLogsOwnCounters)
{
    // 63 standing fixes have 62 one-second gaps between them, hence the 62 seconds. They also
    // bring the log to its stopped state.
    for (int fix = 0; fix < 63; ++fix) {
        ASSERT_EQ(Step(0, 0, 0.0), KTX_SUCCESS);
    }
    ASSERT_EQ(Seconds(AL_STOP), 62);
    // Replaces the 62 seconds with 100, so the record and the log's own state now come from
    // different histories.
    FillRecord();
    ASSERT_EQ(AutoLog_WriteLogData(db, "MONDAY"), KTX_SUCCESS);
    fe_SUB_InitLogData(Log());
    ASSERT_EQ(AutoLog_ReadLogData(db, "MONDAY"), KTX_SUCCESS);
    // The recall changes the record but leaves the running state alone.
    EXPECT_EQ(gAutoLogObject.state, AL_STATE_STOPPED);
    ASSERT_EQ(Step(0, 0, 0.0), KTX_SUCCESS);
    // Already stopped, the log books the next fix at once: 100 + 1 = 101. Had the recall reset the
    // state, one fix would not be enough to confirm a stop.
    EXPECT_EQ(Seconds(AL_STOP), 101);
    EXPECT_EQ(Seconds(AL_BLUE), 377);
    // The last time moves to the new fix, 64 seconds after 100000 and so 100104, in place of the
    // stored 154500. The start time stays as recalled.
    EXPECT_EQ(pc_GetDouble(Log(), DLOG_LAST_TIME), db->gpsTime);
    EXPECT_EQ(pc_GetDouble(Log(), DLOG_START_TIME), 93000.0);
}

} // namespace
} // namespace autolog_test
