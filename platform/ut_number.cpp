// Integer conversions and the NMEA number check.
#include "platform/ut.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digits come out lowest first and are then copied in reverse. The loop runs at least once, so
// 0 gives "0". The local array has room for the 32 digits of radix 2.
char* toText(uint32_t value, bool negative, char* buffer, unsigned radix)
{
    char digits[33];
    int count = 0;
    do {
        digits[count++] = "0123456789abcdef"[value % radix];
        value /= radix;
    } while (value != 0);
    char* out = buffer;
    if (negative) {
        *out++ = '-';
    }
    while (count > 0) {
        *out++ = digits[--count];
    }
    *out = '\0';
    return buffer;
}

int32_t parseInteger(const char* string)
{
    const char* p = string;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    if (*p == '+') {
        ++p;
    }
    // Unsigned arithmetic makes an overflow wrap instead of being undefined: "4294967295" returns
    // -1.
    uint32_t value = 0;
    while (isDigit(*p)) {
        value = value * 10u + static_cast<uint32_t>(*p - '0');
        ++p;
    }
    // Anything after the digits voids the whole number: "12x" gives 0, not 12.
    if (*p != '\0') {
        return 0;
    }
    return static_cast<int32_t>(negative ? 0u - value : value);
}

} // namespace

char* ut_itoa(int32_t value, char* buffer, int radix)
{
    switch (radix) {
    case 10:
        // Negating as unsigned also gives the right magnitude for the most negative value.
        return value < 0 ? toText(0u - static_cast<uint32_t>(value), true, buffer, 10)
                         : toText(static_cast<uint32_t>(value), false, buffer, 10);
    case 2:
    case 16:
        // These radixes show the bit pattern without a sign: -1 in radix 16 is "ffffffff".
        return toText(static_cast<uint32_t>(value), false, buffer, static_cast<unsigned>(radix));
    default:
        return nullptr;
    }
}

char* ut_ltoa(int32_t value, char* buffer, int radix) { return ut_itoa(value, buffer, radix); }

int32_t ut_atoi(const char* string) { return parseInteger(string); }

int32_t ut_atol(const char* string) { return parseInteger(string); }

// Needs a digit before the point but none after it: "-5." passes, ".5" and "+5" do not.
int ut_NMEAValidNum(const char* string)
{
    const char* p = string;
    if (*p == '-') {
        ++p;
    }
    if (!isDigit(*p)) {
        return 0;
    }
    while (isDigit(*p)) {
        ++p;
    }
    if (*p == '.') {
        ++p;
        while (isDigit(*p)) {
            ++p;
        }
    }
    return *p == '\0' ? 1 : 0;
}
