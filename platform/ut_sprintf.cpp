// Formats one double as "<text>%<fill><width>.<precision>": rounding half up
// in base-10000 groups, the fill placed before the sign.
#include "platform/ut.h"

#include <cmath>

namespace {

constexpr int kMaxGroups = 100;
constexpr double kGroup = 10000.0;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

int ut_sprintf(char* buffer, const char* format, double value)
{
    char* out = buffer;
    const char* f = format;
    while (*f != '\0' && *f != '%') {
        *out++ = *f++;
    }
    if (*f != '%' || f[1] == '\0' || !isDigit(f[2]) || f[3] != '.' || !isDigit(f[4])) {
        return 0;
    }
    const char fill = f[1];
    const int width = f[2] - '0';
    const int precision = f[4] - '0';

    double scaled = value * std::pow(10.0, precision);
    if (!std::isfinite(scaled)) {
        return 0;
    }
    bool negative = scaled < 0;
    if (negative) {
        scaled = -scaled;
    }

    // Groups of four digits, least significant first, then the rounding of
    // the last digit by what remains below it.
    int groups[kMaxGroups + 1];
    int count = 0;
    double whole = std::floor(scaled);
    double rest = scaled - whole;
    do {
        if (count == kMaxGroups) {
            return 0;
        }
        double group = std::fmod(whole, kGroup);
        groups[count++] = static_cast<int>(group);
        whole = (whole - group) / kGroup;
    } while (whole >= 1.0);
    if (rest * kGroup >= 5000.0) {
        int i = 0;
        for (; i < count && ++groups[i] == 10000; ++i) {
            groups[i] = 0;
        }
        if (i == count) {
            groups[count++] = 1;
        }
    }

    // Decimal digits, most significant first, without leading zeros.
    char digits[4 * (kMaxGroups + 1) + 1];
    int length = 0;
    for (int g = count - 1; g >= 0; --g) {
        for (int divisor = 1000; divisor >= 1; divisor /= 10) {
            int digit = groups[g] / divisor % 10;
            if (length > 0 || digit != 0) {
                digits[length++] = static_cast<char>('0' + digit);
            }
        }
    }
    // At least precision + 1 digits, so a value below 1 gets a leading 0.
    int padding = precision + 1 - length;
    if (padding < 0) {
        padding = 0;
    }

    const int total = (negative ? 1 : 0) + length + padding + (precision > 0 ? 1 : 0);
    for (int i = total; i < width; ++i) {
        *out++ = fill;
    }
    if (negative) {
        *out++ = '-';
    }
    const int shown = length + padding;
    for (int i = 0; i < shown; ++i) {
        if (precision > 0 && i == shown - precision) {
            *out++ = '.';
        }
        *out++ = i < padding ? '0' : digits[i - padding];
    }
    *out = '\0';
    return static_cast<int>(out - buffer);
}
