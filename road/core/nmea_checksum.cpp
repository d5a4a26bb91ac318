// The checksum test of the GPS reader.
#include "road/core/gps_reader.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace {

constexpr int kStartPositions = 3;
constexpr long kLongestBody = 77;

} // namespace

bool nmea_checksum_ok(const char* line)
{
    const char* dollar = nullptr;
    // Up to two stray characters may stand before the dollar sign.
    for (int i = 0; i < kStartPositions && line[i] != '\0'; ++i) {
        if (line[i] == '$') {
            dollar = line + i;
            break;
        }
    }
    if (!dollar) {
        return false;
    }
    uint8_t sum = 0;
    const char* stop = dollar + 1;
    for (; *stop != '\0' && *stop != '*' && *stop != '\r'; ++stop) {
        sum ^= static_cast<uint8_t>(*stop);
    }
    // The distance includes the dollar sign, so at most 76 characters may lie between it and the
    // star.
    if (*stop != '*' || stop - dollar > kLongestBody) {
        return false;
    }
    // The tests run left to right and stop at the first mismatch, so a line that ends early is not
    // read past its terminating zero.
    if (!std::isxdigit(static_cast<unsigned char>(stop[1])) || !std::isxdigit(static_cast<unsigned char>(stop[2])) ||
        stop[3] != '\r' || stop[4] != '\n') {
        return false;
    }
    unsigned int digits = 0;
    std::from_chars(stop + 1, stop + 3, digits, 16);
    return digits == sum;
}
