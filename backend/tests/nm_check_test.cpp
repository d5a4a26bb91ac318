/*
 * Exercises the text side of the NMEA 0183 helpers: judging a raw line's framing and checksum,
 * finding its sentence type, splitting it into fields, and producing checksums and escaped text.
 * These calls work on plain character buffers, with no database involved. Where many inputs share
 * one check, a table pairs the input with the expected result. Some lines carry their checksum
 * literally, so that wrong digits and endings can be written out; the others get theirs from
 * Nmea().
 */
#include "backend/nm_nmea.h"
#include "backend/tests/nmea_sentences.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";

// A sentence whose '*' stands at the given position (from the '$').
std::string withStarAt(size_t position)
{
    // The prefix is 7 characters long, so position must be at least 7; a smaller one would wrap
    // the unsigned subtraction below.
    std::string body = "$GPHDM,";
    body += std::string(position - body.size(), '1');
    return Nmea(body);
}

// The checksum digits are judged before the line ending: "*7" with nothing after it is a bad
// checksum, while a correct "*47" without CR LF is not a sentence.
TEST(NmeaCheck, ApprovesFramingAndChecksum)
{
    std::string noReturn = "$GPGGA,1," + std::string(74, '2');  // no '*' or CR before position 82
    // The CR may stand at index 80 at the latest. A '*' at 77 puts the digits at 78 and 79 and the
    // CR at 80; a '*' at 78 pushes the CR to 81. Three characters before the '$' are tolerated,
    // four are not.
    struct Case {
        std::string text;
        KtxStatus expected;
    } cases[] = {
        {kGga, NM_VALID},
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", NM_NOT_A_SENTENCE},  // no CR LF
        {"$GPRMC,1,A*3B\r\n", NM_VALID},
        {"$GPRMC,1,A*3C\r\n", NM_BAD_CHECKSUM},
        {"$GPRMC,1,A*G1\r\n", NM_BAD_CHECKSUM},
        {"$GPRMC,1,A*7\r\n", NM_BAD_CHECKSUM},
        {"$GPRMC,1,A*7", NM_BAD_CHECKSUM},
        {"$HCHDM,123.4,M\r\n", NM_NO_CHECKSUM},
        {"$HCHDM,123.4,M\r", NM_NOT_A_SENTENCE},
        {"$HCHDM,123.4,M\n", NM_NOT_A_SENTENCE},
        {"$HCHDM,123.4,M", NM_NOT_A_SENTENCE},
        {withStarAt(77), NM_VALID},
        {withStarAt(78), NM_NOT_A_SENTENCE},
        {noReturn + "\r\n", NM_NOT_A_SENTENCE},
        {"$GPGGA,1," + std::string(71, '2') + "\r\n", NM_NO_CHECKSUM},  // CR at position 80
        {"$GPGGA,1," + std::string(72, '2') + "\r\n", NM_NOT_A_SENTENCE},
        {"xyz" + kGga, NM_VALID},
        {"wxyz" + kGga, NM_NOT_A_SENTENCE},
        {"# comment line\r\n", NM_NOT_A_SENTENCE},
        {"", NM_NOT_A_SENTENCE},
        {"$", NM_NOT_A_SENTENCE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nm_ApprovedSentence(c.text.c_str()), c.expected) << c.text;
    }
    // Checksum digits in lower case (0x2E).
    EXPECT_EQ(nm_ApprovedSentence("$GPHDM,5,M*2e\r\n"), NM_VALID);
}

// A known type is numbered even without a checksum, but not when the checksum is wrong. A
// well-framed line of an unknown type is reported as not a sentence.
TEST(NmeaCheck, NumbersSentencesWithoutLookingAtTheTalker)
{
    struct Case {
        std::string text;
        int32_t number;
        KtxStatus result;
    } cases[] = {
        {kGga, NM_GGA, NM_VALID},
        {Nmea("$GNRMC,1"), NM_RMC, NM_VALID},
        {Nmea("$GLGSV,1,1,00"), NM_GSV, NM_VALID},
        {Nmea("$BDGSA,A,1"), NM_GSA, NM_VALID},
        {Nmea("$IIMTW,12.5,C"), NM_MTW, NM_VALID},
        {Nmea("$WIMWV,10,R,5,N,A"), NM_MWV, NM_VALID},
        {Nmea("$GPTTM,1"), NM_TTM, NM_VALID},
        {"$HCHDM,123.4,M\r\n", NM_HDM, NM_NO_CHECKSUM},
        {Nmea("$GPTXT,01,01,02,u-blox ag"), NM_UNKNOWN_SENTENCE, NM_NOT_A_SENTENCE},
        {Nmea("$GPGG,1"), NM_UNKNOWN_SENTENCE, NM_NOT_A_SENTENCE},
        {"$GPRMC,1,A*00\r\n", NM_UNKNOWN_SENTENCE, NM_BAD_CHECKSUM},
        {"GPRMC,1,A\r\n", NM_UNKNOWN_SENTENCE, NM_NOT_A_SENTENCE},
    };
    for (const Case& c : cases) {
        // Preset so that a call which fails without writing the number is noticed.
        int32_t number = 1234;
        EXPECT_EQ(nm_MsgCheck(c.text.c_str(), &number), c.result) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
    }
}

TEST(NmeaCheck, BreaksFieldsIntoBoundedSlots)
{
    // The same array serves the calls below, so the empty slots expected later also show that old
    // contents are cleared. Slot 0 stays empty because the address is not stored.
    NmFields fields;
    nm_MsgBreak(kGga.c_str(), fields);
    EXPECT_STREQ(fields[0], "");
    EXPECT_STREQ(fields[1], "123519");
    EXPECT_STREQ(fields[3], "N");
    EXPECT_STREQ(fields[14], "");
    EXPECT_STREQ(fields[13], "");
    EXPECT_STREQ(fields[12], "M");
    EXPECT_STREQ(fields[15], "");

    // A field of 60 characters: 50 kept, the 51st dropped, the rest in the
    // next slot.
    std::string digits;
    for (int i = 0; i < 60; ++i) {
        digits += static_cast<char>('0' + i % 10);
    }
    nm_MsgBreak(("$GPZDA," + digits + ",7\r\n").c_str(), fields);
    EXPECT_EQ(std::string(fields[1]), digits.substr(0, 50));
    EXPECT_EQ(std::string(fields[2]), digits.substr(51));
    EXPECT_STREQ(fields[3], "7");

    // Reading stops after position 81, whatever follows.
    std::string longFields = "$GPXTE";
    // The '9' of field n stands at index 5 + 2n, so field 38 is at 81 and field 39 at 83, past the
    // limit.
    for (int i = 0; i < 60; ++i) {
        longFields += ",9";
    }
    nm_MsgBreak((longFields + "\r\n").c_str(), fields);
    EXPECT_STREQ(fields[38], "9");  // position 81
    EXPECT_STREQ(fields[39], "");

    // Fields stop at the '*', and a text shorter than the address holds none.
    nm_MsgBreak("$GPHDM,1*00,2\r\n", fields);
    EXPECT_STREQ(fields[1], "1");
    EXPECT_STREQ(fields[2], "");
    nm_MsgBreak("$GP", fields);
    EXPECT_STREQ(fields[1], "");
}

TEST(NmeaCheck, ChecksumAndPostFix)
{
    char text[NM_SENTENCE_BUFFER] = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
    uint8_t sum = 0;
    char digits[3];
    nm_CkSumMsg(text, &sum, digits);
    EXPECT_EQ(sum, 0x47);
    EXPECT_STREQ(digits, "47");
    // The second argument points at the end of the text, where the '*', the digits and CR LF are
    // to go.
    nm_FillMessagePostFix(text, text + std::strlen(text));
    EXPECT_EQ(std::string(text), kGga);

    // The sum stops at the '*'; a single digit gets its leading zero.
    nm_CkSumMsg("$AB*FF", &sum, digits);
    // The '$' is left out of the sum: 0x41 ^ 0x42 is 0x03.
    EXPECT_EQ(sum, 'A' ^ 'B');
    nm_CkSumMsg("$PQ", &sum, digits);
    EXPECT_STREQ(digits, "01");
}

TEST(NmeaCheck, EscapedTextRoundTripsAndStaysBounded)
{
    struct Case {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"PORT ALPHA", "PORT ALPHA"},
        {"a,b^c*d", "a^2Cb^5Ec^2Ad"},
        {"$!\\~", "^24^21^5C^7E"},
        {"tab\there", "tab^09here"},
        {"\xE9t\xE9", "^E9t^E9"},
    };
    for (const Case& c : cases) {
        // The encoder takes no size, so the buffer must have room for its fixed limit of 49
        // characters and the terminator.
        char escaped[50];
        EXPECT_EQ(nm_AsciiToNMEAText(c.text, escaped), NM_VALID);
        EXPECT_STREQ(escaped, c.escaped);
        char plain[64];
        EXPECT_EQ(nm_NMEAToAsciiText(escaped, plain, sizeof plain), NM_VALID);
        EXPECT_STREQ(plain, c.text);
    }

    // 49 characters fit, a 50th would reach the limit; an escape that would
    // reach it is not begun.
    char escaped[50];
    EXPECT_EQ(nm_AsciiToNMEAText(std::string(49, 'x').c_str(), escaped), NM_VALID);
    EXPECT_EQ(nm_AsciiToNMEAText(std::string(60, 'x').c_str(), escaped), NM_TEXT_TOO_LONG);
    EXPECT_EQ(std::string(escaped), std::string(49, 'x'));
    // The comma becomes three characters, and 47 + 3 would reach 50.
    EXPECT_EQ(nm_AsciiToNMEAText((std::string(47, 'x') + ",").c_str(), escaped), NM_TEXT_TOO_LONG);
    EXPECT_EQ(std::string(escaped), std::string(47, 'x'));

    struct Bad {
        const char* text;
        KtxStatus result;
        const char* kept;
    } bad[] = {
        {"ab^4", NM_BAD_ESCAPE, "ab"},
        {"ab^", NM_BAD_ESCAPE, "ab"},
        {"ab^G1", NM_BAD_ESCAPE, "ab"},
        {"a,b", NM_FIELD_ERROR, "a"},
        {"a*b", NM_FIELD_ERROR, "a"},
    };
    // On failure the text decoded so far stays in the buffer, terminated. A raw ',' or '*' is
    // refused because it would end the field.
    for (const Bad& c : bad) {
        char plain[16];
        EXPECT_EQ(nm_NMEAToAsciiText(c.text, plain, sizeof plain), c.result) << c.text;
        EXPECT_STREQ(plain, c.kept) << c.text;
    }
    char small[4];
    EXPECT_EQ(nm_NMEAToAsciiText("abcdef", small, sizeof small), NM_TEXT_TOO_LONG);
    EXPECT_STREQ(small, "abc");

    // The limit is inclusive: a length equal to it is not too long.
    EXPECT_EQ(nm_IsTooLongText("abc", 3), 0);
    EXPECT_EQ(nm_IsTooLongText("abcd", 3), 1);
}

} // namespace
