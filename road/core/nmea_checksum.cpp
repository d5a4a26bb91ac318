// The checksum test of the GPS reader.
#include "road/core/gps_reader.h"

#include <cstdint>

namespace {

constexpr int kStartPositions = 3;
constexpr long kLongestBody = 77;

int hexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

bool nmea_checksum_ok(const char* line)
{
    const char* dollar = nullptr;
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
    if (*stop != '*' || stop - dollar > kLongestBody) {
        return false;
    }
    const int high = hexValue(stop[1]);
    const int low = high < 0 ? -1 : hexValue(stop[2]);
    if (low < 0 || stop[3] != '\r' || stop[4] != '\n') {
        return false;
    }
    return high * 16 + low == sum;
}
