/*
 * Pins down the string and number utilities, above all where they differ from the C library
 * functions of similar name. String tests compare raw bytes or exact differences, and number tests
 * run tables of text and value through a loop. Where a function must leave memory alone, the
 * buffer is first filled with a known character, so a stray write or a missing terminator shows.
 * The tests share no data and need no order.
 */
#include "platform/ut.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(UtStrings, CopiesWriteTheTerminatorAfterNBytes)
{
    // The fill of z shows exactly which bytes were written. With n = 3 there are four, ABC and the
    // terminator, so a destination needs room for n + 1 bytes.
    char buffer[8];
    std::memset(buffer, 'z', sizeof buffer);
    ut_strncpy(buffer, "ABCDE", 3);
    EXPECT_EQ(std::memcmp(buffer, "ABC\0zzzz", 8), 0);

    std::memset(buffer, 'z', sizeof buffer);
    ut_strncpy(buffer, "AB", 5);
    EXPECT_EQ(std::memcmp(buffer, "AB\0zzzzz", 8), 0);  // no zero filling

    std::memset(buffer, 'z', sizeof buffer);
    // With a count of 0 not even a terminator is written at the start.
    ut_strncpy(buffer, "AB", 0);
    EXPECT_EQ(buffer[0], 'z');

    std::strcpy(buffer, "ab");
    ut_strncat(buffer, "cdef", 2);
    EXPECT_STREQ(buffer, "abcd");
    // A negative count appends nothing; taken as an unsigned size it would copy without a useful
    // limit.
    ut_strncat(buffer, "x", -1);
    EXPECT_STREQ(buffer, "abcd");
    ut_strcat(buffer, "e");
    EXPECT_STREQ(ut_strcpy(buffer + 0, buffer), "abcde");
    EXPECT_EQ(ut_strlen(buffer), 5);
    EXPECT_EQ(ut_strlen(""), 0);
}

TEST(UtStrings, ComparisonsAreSignedAndFoldOnlyAtoZ)
{
    // The result is the difference of the first two bytes that differ, not just its sign: "ab"
    // against "abc" gives 0 - 'c' = -99. Folding goes to lower case, since the same pair would
    // otherwise give -'C'. Byte 0xE9 counts as -23, which puts it below 'e' by 124. A count of 0
    // compares nothing and gives 0.
    struct Case {
        const char* a;
        const char* b;
        int n;
        int cmp;
        int ncmp;
        int icmp;
        int nicmp;
    } cases[] = {
        {"abc", "abc", 3, 0, 0, 0, 0},
        {"abc", "abd", 2, -1, 0, -1, 0},
        {"ABC", "abc", 3, 'A' - 'a', 'A' - 'a', 0, 0},
        {"ab", "abc", 5, -'c', -'c', -'c', -'c'},
        {"\xe9", "e", 1, static_cast<signed char>('\xe9') - 'e', static_cast<signed char>('\xe9') - 'e',
         static_cast<signed char>('\xe9') - 'e', static_cast<signed char>('\xe9') - 'e'},
        {"\xc9", "\xe9", 1, -32, -32, -32, -32},  // accented capitals do not fold
        {"x", "y", 0, -1, 0, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ut_strcmp(c.a, c.b), c.cmp) << c.a << " " << c.b;
        EXPECT_EQ(ut_strncmp(c.a, c.b, c.n), c.ncmp) << c.a << " " << c.b;
        EXPECT_EQ(ut_stricmp(c.a, c.b), c.icmp) << c.a << " " << c.b;
        EXPECT_EQ(ut_strnicmp(c.a, c.b, c.n), c.nicmp) << c.a << " " << c.b;
    }
    EXPECT_LT(ut_strcmp("\x80", "a"), 0);  // byte 0x80 is negative
}

TEST(UtStrings, ChrIgnoresAMatchOnTheLastByte)
{
    const char* list = "a,b,";
    // The comma at index 1 is found because more text follows; in "ab," the only comma is the last
    // byte and counts as absent.
    EXPECT_EQ(ut_strchr(list, ','), list + 1);
    EXPECT_EQ(ut_strchr("ab,", ','), nullptr);
    EXPECT_EQ(ut_strchr("abc", 'x'), nullptr);
    const char* low = "a\x41z";
    EXPECT_EQ(ut_strchr(low, 0x141), low + 1);  // low 8 bits
}

TEST(UtNumbers, IntegerToText)
{
    // Only radix 10 writes a minus sign; 2 and 16 show the 32-bit two's complement pattern, so -10
    // is fffffff6. INT32_MIN has no positive int32_t counterpart, so it cannot simply be negated
    // first.
    struct Case {
        int32_t value;
        int radix;
        const char* text;
    } cases[] = {
        {-10, 16, "fffffff6"}, {-10, 10, "-10"}, {0, 10, "0"},     {0, 16, "0"},
        {5, 2, "101"},         {-1, 2, "11111111111111111111111111111111"},
        {255, 16, "ff"},       {INT32_MIN, 10, "-2147483648"},       {2147483647, 10, "2147483647"},
    };
    for (const Case& c : cases) {
        char buffer[40];
        EXPECT_STREQ(ut_itoa(c.value, buffer, c.radix), c.text);
        EXPECT_STREQ(ut_ltoa(c.value, buffer, c.radix), c.text);
    }
    char buffer[40] = "untouched";
    // An unsupported radix returns null and leaves the buffer as it was.
    EXPECT_EQ(ut_itoa(8, buffer, 8), nullptr);
    EXPECT_STREQ(buffer, "untouched");
}

TEST(UtNumbers, TextToInteger)
{
    // One bad character makes the whole result 0, so "12a" is not 12. A plus may follow a minus,
    // but not the other way round.
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"-42", -42}, {"+7", 7}, {"-+7", -7}, {"4 2", 0}, {"12a", 0}, {"", 0},
        {"-", 0},     {"007", 7}, {"+-7", 0}, {"2147483647", 2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ut_atoi(c.text), c.value) << c.text;
        EXPECT_EQ(ut_atol(c.text), c.value) << c.text;
    }
}

TEST(UtNumbers, TextToDouble)
{
    // The character after the mantissa is skipped as the exponent mark even when it is x, and two
    // exponent digits count at most: "3E123" is 3e12. An exponent with no digits leaves the
    // mantissa as it is, while "5E2a" gives 0.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"1.5", 1.5},     {"25E2", 2500.0}, {"25E-2", 0.25},  {"1.5x12", 1.5e12}, {"3E123", 3e12},
        {"-2.25", -2.25}, {"+4", 4.0},      {"-+4.5", -4.5},  {"12.", 12.0},      {"0.125", 0.125},
        {"5E02", 500.0},  {"5E+2", 500.0},  {"5E2a", 0.0},    {"5Ex", 5.0},       {"2e", 2.0},
        {"4807.038", 4807.038},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ut_atof(c.text), c.value) << c.text;
    }
}

TEST(UtNumbers, FormatOneDouble)
{
    // After the percent sign come one fill character, the width, a point and the number of
    // decimals, with no closing letter. The fill goes before the sign, so -5 in width 4 is 00-5. A
    // half rounds up, 2.25 to 2.3, and a carry may lengthen the text beyond the width, as 999.95
    // does.
    struct Case {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {"%03.1", 2.25, "2.3"},      {"%03.1", 2.24, "2.2"},     {"%05.2", 3.14159, "03.14"},
        {"%x4.0", 999.5, "1000"},    {"Alt %03.0", 7.0, "Alt 007"}, {"%01.1", 999.95, "1000.0"},
        {"%02.2", 0.05, "0.05"},     {"%04.0", -5.0, "00-5"},     {"% 6.3", -1.5, "-1.500"},
        {"%08.1", 123456789.04, "123456789.0"}, {"%05.4", 1.23456, "1.2346"},
    };
    for (const Case& c : cases) {
        char buffer[64];
        int written = ut_sprintf(buffer, c.format, c.value);
        EXPECT_STREQ(buffer, c.text) << c.format << " " << c.value;
        EXPECT_EQ(written, static_cast<int>(std::strlen(c.text))) << c.format;
    }
}

TEST(UtNumbers, MalformedFormatsWriteOnlyTheLiteral)
{
    for (const char* format : {"no percent", "v %0x.1", "v %03-1", "v %03.x"}) {
        char buffer[32];
        std::memset(buffer, 'Q', sizeof buffer);
        EXPECT_EQ(ut_sprintf(buffer, format, 1.0), 0) << format;
    }
    char buffer[32];
    std::memset(buffer, 'Q', sizeof buffer);
    ut_sprintf(buffer, "ab%0", 1.0);
    // The three bytes are read by count, because the buffer holds no terminator after the literal.
    EXPECT_EQ(std::string(buffer, 3), "abQ");  // literal, no terminator
}

TEST(UtNumbers, NmeaNumbers)
{
    // A number needs a digit right after the optional minus, and may have one point, even as its
    // last character.
    struct Case {
        const char* text;
        int valid;
    } cases[] = {
        {"12.", 1}, {"12.34", 1}, {"-3", 1}, {"0", 1},  {".5", 0},  {"-", 0},
        {"1.2.3", 0}, {"", 0},    {"1e3", 0}, {"+1", 0}, {"12 ", 0}, {"-0.5", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ut_NMEAValidNum(c.text), c.valid) << c.text;
    }
}

} // namespace
