// Writer of the daily-log files (LOG/NAME.dat), laid out from the file's
// table: nine rows of 20 bytes (distance double, seconds int32, top speed
// double), the elevations as u16, the start and last times and dates as
// doubles, the changed word, then the trailer byte 76. Words are little
// endian; a double is two words, the one with the sign and exponent first.
// Damaged forms for the error tests and the fuzz seeds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using LfBytes = std::vector<uint8_t>;

constexpr size_t LF_RECORD_BYTES = 220;
constexpr size_t LF_FILE_BYTES = 221;
constexpr uint8_t LF_TRAILER = 76;
constexpr int LF_ROWS = 9;   // green, blue, red, black, lift, road, off the network, standing, no fix

struct LfRow {
    double metres = 0.0;
    int32_t seconds = 0;
    double topKnots = 0.0;
};

struct LfLog {
    std::array<LfRow, LF_ROWS> rows{};
    uint16_t maxElevation = 0;
    uint16_t minElevation = 10000;  // none known
    double startTime = 0.0;         // packed hhmmss
    double startDate = 0.0;         // packed ddmmyy, 0: no log started
    double lastTime = 0.0;
    double lastDate = 0.0;
    int32_t changed = 1;
};

// The 221 bytes of a log file.
LfBytes logfiles_File(const LfLog& log);
// A cleared record, and a day on the runs and lifts.
LfLog logfiles_Cleared();
LfLog logfiles_SampleDay();

struct LfNamed {
    std::string name;
    LfBytes bytes;
};
// Files a reader meets on a card: cut short, without or with a wrong
// trailer, longer than a record, doubles that are not numbers, counts and
// dates out of every range, the words of each double in the wrong order.
std::vector<LfNamed> logfiles_Damaged();
