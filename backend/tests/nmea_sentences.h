// Sentence helpers of the back end's tests, written apart from the library.
#pragma once

#include <cstdio>
#include <string>

// body ("$GPGGA,...") with its checksum, CR and LF.
inline std::string Nmea(const std::string& body)
{
    unsigned sum = 0;
    for (size_t i = 1; i < body.size(); ++i) {
        sum ^= static_cast<unsigned char>(body[i]);
    }
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return body + tail;
}

// The database's doubles lie at four-byte offsets, so they are read by value:
// the checks take their arguments by reference, which a double there does
// not allow.
inline double Value(double value) { return value; }
