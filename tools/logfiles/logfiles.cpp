/*
 * Builds daily-log files in memory, both well-formed ones and ones broken in a known way.
 * logfiles_File starts from zeroed bytes, lets the put helpers place the record's fields at fixed
 * offsets and sets the trailer last. Most of the damaged set starts from the sample day: some
 * entries cut, lengthen or patch its finished bytes, others change the record first and lay it out
 * as usual, so that only values are wrong. Nothing here touches the disk; callers get bytes paired
 * with a file name.
 */
#include "tools/logfiles/logfiles.h"

#include <cstring>
#include <limits>

namespace {

void putWord(LfBytes& out, size_t at, uint32_t word)
{
    // Shifting puts the lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03
    // 02 01.
    for (int i = 0; i < 4; ++i) {
        out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(word >> (8 * i));
    }
}

void putDouble(LfBytes& out, size_t at, double value)
{
    // memcpy takes the bit pattern without breaking the aliasing rules. 1.0 is 0x3FF0000000000000,
    // so the file holds 00 00 F0 3F and then four zero bytes.
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    putWord(out, at, static_cast<uint32_t>(bits >> 32));
    putWord(out, at + 4, static_cast<uint32_t>(bits));
}

void putHalf(LfBytes& out, size_t at, uint16_t half)
{
    out[at] = static_cast<uint8_t>(half);
    out[at + 1] = static_cast<uint8_t>(half >> 8);
}

// The offsets of the file's table.
constexpr size_t kRowBytes = 20, kRowSeconds = 8, kRowTop = 12;
// Nine rows of 20 bytes end at 180. The changed word at 216 is the last field and ends at 220, the
// trailer's index.
constexpr size_t kMaxElevation = 180, kMinElevation = 182;
constexpr size_t kStartTime = 184, kStartDate = 192, kLastTime = 200, kLastDate = 208, kChanged = 216;

// Every double of a file with its two words exchanged.
LfBytes wordsSwapped(const LfLog& log)
{
    LfBytes bytes = logfiles_File(log);
    // Only the 22 doubles are touched, two a row and the four times and dates; seconds,
    // elevations, changed word and trailer stay readable.
    std::vector<size_t> doubles;
    for (size_t row = 0; row < LF_ROWS; ++row) {
        doubles.push_back(row * kRowBytes);
        doubles.push_back(row * kRowBytes + kRowTop);
    }
    for (size_t at : {kStartTime, kStartDate, kLastTime, kLastDate}) {
        doubles.push_back(at);
    }
    for (size_t at : doubles) {
        for (size_t i = 0; i < 4; ++i) {
            std::swap(bytes[at + i], bytes[at + 4 + i]);
        }
    }
    return bytes;
}

} // namespace

LfBytes logfiles_File(const LfLog& log)
{
    LfBytes out(LF_FILE_BYTES, 0);
    for (size_t row = 0; row < LF_ROWS; ++row) {
        const LfRow& r = log.rows[row];
        putDouble(out, row * kRowBytes, r.metres);
        putWord(out, row * kRowBytes + kRowSeconds, static_cast<uint32_t>(r.seconds));
        putDouble(out, row * kRowBytes + kRowTop, r.topKnots);
    }
    putHalf(out, kMaxElevation, log.maxElevation);
    putHalf(out, kMinElevation, log.minElevation);
    putDouble(out, kStartTime, log.startTime);
    putDouble(out, kStartDate, log.startDate);
    putDouble(out, kLastTime, log.lastTime);
    putDouble(out, kLastDate, log.lastDate);
    putWord(out, kChanged, static_cast<uint32_t>(log.changed));
    out[LF_RECORD_BYTES] = LF_TRAILER;
    return out;
}

// The member initialisers are the cleared state, so changing a default in LfLog changes this file
// too: minElevation is 10000 and changed is 1, not zero.
LfLog logfiles_Cleared() { return LfLog{}; }

LfLog logfiles_SampleDay()
{
    LfLog log;
    log.rows = {{{1850.7, 540, 14.2}, {6240.2, 1260, 22.8}, {4410.9, 780, 27.5}, {1320.4, 300, 31.0},
                 {9800.0, 3900, 9.6}, {0.0, 0, 0.0}, {2200.3, 1500, 8.1}, {0.0, 4980, 0.0}, {0.0, 615, 0.0}}};
    log.maxElevation = 2843;
    log.minElevation = 1512;
    log.startTime = 91200;
    log.startDate = 181226;
    log.lastTime = 164700;
    log.lastDate = 181226;
    log.changed = 0;
    return log;
}

std::vector<LfNamed> logfiles_Damaged()
{
    const LfLog day = logfiles_SampleDay();
    const LfBytes whole = logfiles_File(day);
    std::vector<LfNamed> files;
    files.push_back({"empty.dat", {}});
    files.push_back({"one-byte.dat", {LF_TRAILER}});
    // Ends two bytes into the third row's seconds: 2 * 20 + 8 + 2 = 50.
    files.push_back({"cut-in-a-row.dat", LfBytes(whole.begin(), whole.begin() + 50)});
    // 200 is kLastTime, so the start time and start date survive and the last pair is gone.
    files.push_back({"cut-before-the-dates.dat", LfBytes(whole.begin(), whole.begin() + 200)});
    files.push_back({"one-byte-short.dat", LfBytes(whole.begin(), whole.begin() + LF_RECORD_BYTES - 1)});
    files.push_back({"no-trailer.dat", LfBytes(whole.begin(), whole.begin() + LF_RECORD_BYTES)});
    LfBytes trailer = whole;
    trailer[LF_RECORD_BYTES] = 'X';
    files.push_back({"wrong-trailer.dat", trailer});
    LfBytes longer = whole;
    longer.insert(longer.end(), 300, 0xA5);
    files.push_back({"longer.dat", longer});
    files.push_back({"all-ones.dat", LfBytes(LF_FILE_BYTES, 0xFF)});
    files.push_back({"words-swapped.dat", wordsSwapped(day)});

    // The records from here on keep the right length and trailer, so a reader gets as far as the
    // values themselves.
    LfLog numbers = day;
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    numbers.rows[0] = {kNaN, 100, kInf};
    numbers.rows[1] = {-kInf, 200, kNaN};
    numbers.rows[2] = {std::numeric_limits<double>::denorm_min(), 300, -0.0};
    numbers.startTime = kNaN;
    numbers.lastDate = kInf;
    files.push_back({"not-numbers.dat", logfiles_File(numbers)});

    LfLog huge = day;
    huge.rows[0] = {1e308, std::numeric_limits<int32_t>::max(), 1e308};
    huge.rows[1] = {-1e308, std::numeric_limits<int32_t>::min(), -1e308};
    huge.rows[4] = {4.0e12, std::numeric_limits<int32_t>::max(), 9999.0};
    huge.rows[7] = {0.0, -1, 0.0};
    huge.maxElevation = 65535;
    huge.minElevation = 0;
    huge.changed = -7;
    files.push_back({"out-of-range-counts.dat", logfiles_File(huge)});

    LfLog dates = day;
    dates.startTime = 246199;   // minutes and seconds past 59, hours past 23
    dates.startDate = 999999;   // day 99 of month 99
    dates.lastTime = -120000;
    dates.lastDate = 1e12;
    files.push_back({"dates-out-of-range.dat", logfiles_File(dates)});

    LfLog midnight = day;
    midnight.startTime = 235959;
    midnight.startDate = 311269;
    // One second after the start, yet both numbers are smaller: 235959 becomes 0, and 10170 is
    // 010170 without its leading zero.
    midnight.lastTime = 0;
    midnight.lastDate = 10170;
    files.push_back({"across-the-year.dat", logfiles_File(midnight)});

    LfLog unstarted = day;
    unstarted.startDate = 0.0;   // rows without a start: the placeholders
    files.push_back({"rows-without-a-start.dat", logfiles_File(unstarted)});
    return files;
}
