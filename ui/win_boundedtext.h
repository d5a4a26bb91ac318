// A text built character by character into a fixed buffer: what passes
// the capacity is cut, and the buffer stays terminated.
#pragma once

#include "platform/ut.h"

#include <algorithm>
#include <cstddef>

template <std::size_t Capacity>
class WinBoundedText {
public:
    void put(char c)
    {
        if (length_ < Capacity) {
            text_[length_++] = c;
        }
    }
    void put(const char* s, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i) {
            put(s[i]);
        }
    }
    void padTo(std::size_t n, char c)
    {
        while (length_ < n && length_ < Capacity) {
            put(c);
        }
    }
    std::size_t length() const { return length_; }
    const char* data() const { return text_; }

protected:
    char text_[Capacity + 1] = {};
    std::size_t length_ = 0;
};

// One number through the toolkit's formatter (fill, one width digit, one
// precision digit) into scratch; its length, or 0 or less when it cannot
// be written.
inline int win_FormatNumber(char (&scratch)[512], char fill, double value, int width, int precision)
{
    const char format[] = {'%', fill, static_cast<char>('0' + std::clamp(width, 0, 9)), '.',
                           static_cast<char>('0' + std::clamp(precision, 0, 9)), '\0'};
    return ut_sprintf(scratch, format, value);
}
