// Decimal text to double, with the system's own exponent rules: any byte
// marks the exponent, which has at most two digits.
#include "platform/ut.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr double kUnits[10] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr double kTens[10] = {1e0, 1e10, 1e20, 1e30, 1e40, 1e50, 1e60, 1e70, 1e80, 1e90};

} // namespace

// Parses in order an optional minus, an optional plus, whole digits, a fraction and an exponent.
// Text that ends after any of these parts is complete.
double ut_atof(const char* string)
{
    const char* p = string;
    double sign = 1.0;
    if (*p == '-') {
        sign = -1.0;
        ++p;
    }
    if (*p == '+') {
        ++p;
    }
    double value = 0.0;
    while (isDigit(*p)) {
        value = value * 10.0 + (*p - '0');
        ++p;
    }
    // Returning here keeps the exponent code from reading beyond the terminator through marker +
    // 1.
    if (*p == '\0') {
        return value * sign;
    }
    double fraction = 0.0;
    if (*p == '.') {
        const char* first = ++p;
        while (isDigit(*p)) {
            ++p;
        }
        // Working from the last digit back gives each digit its weight: "25" goes 0.5, then (0.5 +
        // 2) * 0.1 = 0.25.
        for (const char* d = p; d > first;) {
            --d;
            fraction = (fraction + (*d - '0')) * 0.1;
        }
        if (*p == '\0') {
            return (value + fraction) * sign;
        }
    }
    const char* marker = p;
    const char* digits = marker + 1;
    // Steps over one character that is not 1 to 9, such as a sign or a leading zero, so "e-3" and
    // "e03" both leave "3".
    if (!(*digits >= '1' && *digits <= '9') && *digits != '\0') {
        ++digits;
    }
    int tens = 0;
    int units = 0;
    if (digits[0] == '\0') {
        // A marker with no digits after it: no exponent.
        return (value + fraction) * sign;
    }
    if (digits[1] == '\0') {
        if (!isDigit(digits[0])) {
            return 0.0;
        }
        units = digits[0] - '0';
    } else {
        if (!isDigit(digits[0]) || !isDigit(digits[1])) {
            return 0.0;
        }
        tens = digits[0] - '0';
        units = digits[1] - '0';
    }
    double power = kUnits[units] * kTens[tens];
    // The marker pointer has not moved, so the sign is still found right after it. The tables hold
    // no negative powers, hence the division.
    if (marker[1] == '-') {
        return (value + fraction) * sign / power;
    }
    return power * ((value + fraction) * sign);
}
