/*
 * Exercises the sensor sentence layer from text to stored values and back to text. Lines are
 * classified and checksummed, split into fields, then decoded into a SensorBlock, where values
 * carry a status that the getters return beside the number. The tests pin the limits on the way:
 * field length, scaling by 100, record indexes and text buffers that fill up. Decoding tests reuse
 * one block, so the order of calls within them matters; configuration values take the opposite
 * path, through setters, copies, resets and encoders.
 */
#include "backend/nm_nmea.h"
#include "backend/sb_sensor.h"
#include "backend/tests/nmea_sentences.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

// GoogleTest builds a new fixture object for each test and runs SetUp before its body, so no
// decoded state leaks from one test into another.
class SensorBlockTest : public ::testing::Test {
protected:
    void SetUp() override { sb_InitStruct(&block_); }
    SensorBlock block_;
};

TEST(SensorCheck, RecognisesSentencesAndTextLines)
{
    // A missing checksum still yields the sentence number, while a wrong or malformed one yields
    // SB_UNKNOWN_SENTENCE. For the two length cases, "$PQRXHPA," takes 9 characters, so 86 digits
    // put the '*' at index 95, which passes, and 90 put it at index 99.
    struct Case {
        std::string text;
        int32_t number;
        KtxStatus result;
    } cases[] = {
        {Nmea("$PQRXCIP,P"), SB_CIP, KTX_SUCCESS},
        {Nmea("$PQRXHPA,1,2,3,4"), SB_HPA, KTX_SUCCESS},
        {"  $PQRXBDA,1,2,SUN\r\n", SB_BDA, SB_NO_CHECKSUM},
        {"$PQRXBDA,1,2,SUN*00\r\n", SB_UNKNOWN_SENTENCE, SB_BAD_CHECKSUM},
        {"$PQRXBDA,1,2,SUN*0G\r\n", SB_UNKNOWN_SENTENCE, SB_BAD_CHECKSUM},
        {Nmea("$PQRXXYZ,1"), SB_UNKNOWN_SENTENCE, SB_NOT_RECOGNISED},
        {Nmea("$PQRXSRA,"), SB_SRA, KTX_SUCCESS},
        {"TEST RAM ........ OK\r\n", SB_TEST_LINE, KTX_SUCCESS},
        {"| #####    #    ### #     |\r\n", SB_TEST_LINE, KTX_SUCCESS},
        {"Temperature: 21.5 C\r\n", SB_INFO_LINE, KTX_SUCCESS},
        {"Altitude 1200 m\r\n", SB_INFO_LINE, KTX_SUCCESS},
        {"no keyword here\r\n", SB_UNKNOWN_SENTENCE, SB_NOT_RECOGNISED},
        // The '*' beyond position 95: no sentence, and no keyword either.
        {Nmea("$PQRXHPA," + std::string(90, '1')), SB_UNKNOWN_SENTENCE, SB_NOT_RECOGNISED},
        {Nmea("$PQRXHPA," + std::string(86, '1')), SB_HPA, KTX_SUCCESS},
        // A '$' beyond the first five characters: read as a text line.
        {"12345$PQRXCIP,P TEST FLASH\r\n", SB_TEST_LINE, KTX_SUCCESS},
    };
    for (const Case& c : cases) {
        // Starting from 99 shows that sb_MsgCheck writes the number on refusal too.
        int32_t number = 99;
        EXPECT_EQ(sb_MsgCheck(c.text.c_str(), &number), c.result) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
    }
}

TEST(SensorCheck, SentencesThatEndBeforeTheirFormatterHaveNone)
{
    // The framing lets CR LF straight after the '$' through as a sentence
    // without checksum; the formatter, five characters on, is not there.
    // Each text sits in a block of its own size, so that a read past its
    // end shows under the address sanitizer.
    for (const std::string text : {"$\r\n", "$X\r\n", "$PQ\r\n", "$PQRX\r\n", "  $\r\n"}) {
        // The extra byte holds the terminating null, which the checkers need to find the end of
        // the text.
        auto exact = std::make_unique<char[]>(text.size() + 1);
        std::memcpy(exact.get(), text.c_str(), text.size() + 1);
        int32_t number = 99;
        EXPECT_EQ(sb_MsgCheck(exact.get(), &number), SB_NOT_RECOGNISED) << text;
        EXPECT_EQ(number, SB_UNKNOWN_SENTENCE) << text;
        EXPECT_EQ(nm_MsgCheck(exact.get(), &number), NM_NOT_A_SENTENCE) << text;
        EXPECT_EQ(number, NM_UNKNOWN_SENTENCE) << text;
    }
}

TEST(SensorCheck, BreaksFieldsCutAfter49Characters)
{
    SbFields fields;
    std::string digits;
    // Letters that run through the alphabet show exactly where the cut falls; one repeated
    // character would not.
    for (int i = 0; i < 55; ++i) {
        digits += static_cast<char>('a' + i % 26);
    }
    sb_MsgBreak(("$PQRXBDL," + digits + ",2\r\n").c_str(), fields);
    EXPECT_EQ(std::string(fields[1]), digits.substr(0, 49));
    // The character at index 49, an 'x', is lost and the rest, "yzabc", becomes the next field. An
    // overlong field therefore moves the later ones up by one, and the "2" lands in fields[3].
    EXPECT_EQ(std::string(fields[2]), digits.substr(50));
    EXPECT_STREQ(fields[3], "2");
    sb_MsgBreak("$PQRXBDL,1,2*00,3\r\n", fields);
    EXPECT_STREQ(fields[2], "2");
    // The '*' ends the fields, so the 3 after it is not stored. The "2" from the previous call
    // must be gone as well, since the array is reused.
    EXPECT_STREQ(fields[3], "");
}

TEST_F(SensorBlockTest, StartsNeverReceived)
{
    EXPECT_EQ(block_.altitude.status, SB_NEVER_RECEIVED);
    // Index 104 is the last of the 105 log records, so initialisation has to reach the end of the
    // array.
    EXPECT_EQ(block_.logRecordStatus[104], SB_NEVER_RECEIVED);
    EXPECT_EQ(block_.logTime.status, SB_NEVER_RECEIVED);
    EXPECT_STREQ(block_.reservedText, "--.--.---");
    EXPECT_EQ(block_.reservedWords[1].value, 1);
    EXPECT_EQ(block_.reservedPairs[6].status, SB_NEVER_RECEIVED);
    EXPECT_EQ(block_.testLength, 0);
    EXPECT_STREQ(block_.infoText, "");
}

TEST_F(SensorBlockTest, DecodesScaledValues)
{
    // Values are stored times 100 and cut towards zero: 1234.567 becomes 123456, and -1.239
    // becomes -123. An empty field and the unreadable "x" both end as SB_MISSING, without spoiling
    // the usable fields beside them.
    EXPECT_EQ(sb_DecodeHPA(&block_, Nmea("$PQRXHPA,1234.567,,x,-1.239").c_str()), KTX_SUCCESS);
    int32_t value = 0;
    EXPECT_EQ(sb_GetAltitude(&block_, &value), KTX_SUCCESS);
    EXPECT_EQ(value, 123456);
    EXPECT_EQ(block_.hpaValues[0].status, SB_MISSING);
    EXPECT_EQ(block_.hpaValues[1].status, SB_MISSING);
    EXPECT_EQ(block_.hpaValues[2].value, -123);
    EXPECT_EQ(sb_DecodeHPA(&block_, Nmea("$PQRXHPA,,,,").c_str()), SB_NOTHING_USABLE);
    // An empty field replaces the earlier success status, yet the caller still sees the last good
    // number, so the status must be checked before the value is used.
    EXPECT_EQ(sb_GetAltitude(&block_, &value), SB_MISSING);
    EXPECT_EQ(value, 123456);
    // The number does not fit in 32 bits even before scaling, and counts as unusable.
    EXPECT_EQ(sb_DecodeHPA(&block_, Nmea("$PQRXHPA,99999999999").c_str()), SB_NOTHING_USABLE);

    EXPECT_EQ(sb_DecodePRA(&block_, Nmea("$PQRXPRA,-12.5,3.04").c_str()), KTX_SUCCESS);
    EXPECT_EQ(sb_GetPitchData(&block_, &value), KTX_SUCCESS);
    EXPECT_EQ(value, -1250);
    EXPECT_EQ(sb_GetRollData(&block_, &value), KTX_SUCCESS);
    EXPECT_EQ(value, 304);
    EXPECT_EQ(sb_DecodePRA(&block_, Nmea("$PQRXPRA,,").c_str()), SB_NOTHING_USABLE);

    struct Weather {
        const char* body;
        KtxStatus result;
        int32_t weather;
        KtxStatus weatherStatus;
        KtxStatus pressureStatus;
    } weathers[] = {
        {"$PQRXBDA,1200.5,1013.25,RAN", KTX_SUCCESS, 2, KTX_SUCCESS, KTX_SUCCESS},
        {"$PQRXBDA,,,SUN", KTX_SUCCESS, 5, KTX_SUCCESS, SB_MISSING},
        {"$PQRXBDA,,1013.25,FOG", KTX_SUCCESS, 0, SB_MISSING, KTX_SUCCESS},
        {"$PQRXBDA,,,FOG", SB_NOTHING_USABLE, 0, SB_MISSING, SB_MISSING},
    };
    // The rows run in order on one block. Pressure sent empty keeps the 101325 of an earlier row
    // under SB_MISSING, whereas an unknown weather word such as FOG sets the condition back to 0.
    for (const Weather& c : weathers) {
        EXPECT_EQ(sb_DecodeBDA(&block_, Nmea(c.body).c_str()), c.result) << c.body;
        EXPECT_EQ(sb_GetWeatherCondition(&block_, &value), c.weatherStatus) << c.body;
        EXPECT_EQ(value, c.weather) << c.body;
        EXPECT_EQ(sb_GetPressureData(&block_, &value), c.pressureStatus) << c.body;
        EXPECT_EQ(value, 101325) << c.body;
    }

    EXPECT_EQ(sb_DecodeCIP(&block_, Nmea("$PQRXCIP,E").c_str()), KTX_SUCCESS);
    EXPECT_EQ(sb_GetCompassCalibStatus(&block_, &value), KTX_SUCCESS);
    EXPECT_EQ(value, 2);
    // The code must be the whole field: E alone is accepted, PE is not.
    EXPECT_EQ(sb_DecodeCIP(&block_, Nmea("$PQRXCIP,PE").c_str()), SB_NOTHING_USABLE);
    EXPECT_EQ(sb_GetCompassCalibStatus(&block_, &value), SB_MISSING);
    EXPECT_EQ(value, 2);
}

TEST_F(SensorBlockTest, BarometerLogStrings)
{
    // The fields are the string total, the string number, time, date and seven pressures. String n
    // fills records from (n - 1) * 7, so string 2 fills 7 to 13.
    ASSERT_EQ(sb_DecodeBDL(&block_, Nmea("$PQRXBDL,15,2,123456,311215,1,2,3,4,5,6,7.5").c_str()), KTX_SUCCESS);
    int32_t value = 0;
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(sb_GetLogPressRec(&block_, 7 + k, &value), KTX_SUCCESS);
        EXPECT_EQ(value, k < 6 ? (k + 1) * 100 : 750);
    }
    EXPECT_EQ(sb_GetLogPressRec(&block_, 0, &value), SB_NEVER_RECEIVED);
    EXPECT_EQ(sb_GetLogTotalNumberOfStrings(&block_, &value), KTX_SUCCESS);
    EXPECT_EQ(value, 15);
    UtHmsTime time{};
    EXPECT_EQ(sb_GetLogAcqTime(&block_, &time), KTX_SUCCESS);
    EXPECT_EQ(time.hours, 12);
    EXPECT_EQ(time.minutes, 34);
    EXPECT_EQ(time.seconds, 56);
    // The date is read as day, month, year in pairs of digits, and the year stays 15 with no
    // century added.
    UtGpDate date{};
    EXPECT_EQ(sb_GetLogAcqDate(&block_, &date), KTX_SUCCESS);
    EXPECT_EQ(date.day, 31);
    EXPECT_EQ(date.year, 15);

    // A later string without time keeps it; string 1 starts a new log.
    ASSERT_EQ(sb_DecodeBDL(&block_, Nmea("$PQRXBDL,15,3,,,1,2,,4,5,6,7").c_str()), KTX_SUCCESS);
    EXPECT_EQ(block_.logTime.status, KTX_SUCCESS);
    // String 3 starts at record 14, so its empty third pressure belongs to record 16.
    EXPECT_EQ(block_.logRecordStatus[16], SB_MISSING);
    ASSERT_EQ(sb_DecodeBDL(&block_, Nmea("$PQRXBDL,15,1,,,9,9,9,9,9,9,9").c_str()), KTX_SUCCESS);
    // Record 7 came from string 2 of the previous log; the restart clears both its status and its
    // value.
    EXPECT_EQ(block_.logRecordStatus[7], SB_NEVER_RECEIVED);
    EXPECT_EQ(block_.logRecords[7], 0);
    EXPECT_EQ(block_.logRecords[6], 900);
    // String 1 drops the old time and brings none itself, hence SB_MISSING rather than
    // SB_NEVER_RECEIVED.
    EXPECT_EQ(block_.logTime.status, SB_MISSING);

    // String numbers beyond the 105 records store none; a missing one is refused.
    ASSERT_EQ(sb_DecodeBDL(&block_, Nmea("$PQRXBDL,16,16,,,1,1,1,1,1,1,1").c_str()), KTX_SUCCESS);
    // String 16 would start at record 105, one past the end. It still decodes with success, and
    // record 104 stays untouched.
    EXPECT_EQ(sb_GetLogPressRec(&block_, 104, &value), SB_NEVER_RECEIVED);
    EXPECT_EQ(sb_GetLogPressRec(&block_, 105, &value), SB_NOTHING_USABLE);
    EXPECT_EQ(sb_DecodeBDL(&block_, Nmea("$PQRXBDL,16,,,").c_str()), SB_NOTHING_USABLE);
    EXPECT_EQ(sb_GetLogStringID(&block_, &value), SB_MISSING);
}

TEST_F(SensorBlockTest, TextLinesStayWithinTheirBuffers)
{
    sb_DecodeTESTASCII(&block_, "garbage before\r\n");
    sb_DecodeTESTASCII(&block_, "MSPCB - Quillarex Systems - TEST MODE\r\n");
    sb_DecodeTESTASCII(&block_, "TEST RAM OK\r\n");
    // Nothing received before the MSPCB heading may remain in the text.
    EXPECT_STREQ(block_.testText, "MSPCB - Quillarex Systems - TEST MODE\r\nTEST RAM OK\r\n");
    EXPECT_EQ(block_.testLength, static_cast<int32_t>(std::strlen(block_.testText)));

    const std::string line = std::string(58, '#') + "\r\n";
    // Twenty lines of 60 characters follow the 52 already stored, 1252 in all. A SB_TEST_TEXT
    // above 1253 would need more rounds to fill the buffer.
    for (int i = 0; i < 20; ++i) {
        sb_DecodeTESTASCII(&block_, line.c_str());
    }
    EXPECT_EQ(block_.testLength, SB_TEST_TEXT - 1);
    EXPECT_EQ(std::strlen(block_.testText), static_cast<size_t>(SB_TEST_TEXT - 1));

    sb_DecodeINFOASCII(&block_, "Altitude 1200 m\r\n");
    sb_DecodeINFOASCII(&block_, "Temperature 21.5 C\r\n");
    sb_DecodeINFOASCII(&block_, "Altitude 1200 m\r\n");
    // The Temperature line starts the text afresh, so the first Altitude line is gone and the
    // later one is appended.
    EXPECT_STREQ(block_.infoText, "Temperature 21.5 C\r\nAltitude 1200 m\r\n");
    for (int i = 0; i < 10; ++i) {
        sb_DecodeINFOASCII(&block_, "Altitude 1200 m\r\n");
    }
    EXPECT_EQ(block_.infoLength, SB_INFO_TEXT - 1);
    EXPECT_EQ(block_.infoText[SB_INFO_TEXT - 1], '\0');

    SensorBlock copy;
    sb_InitStruct(&copy);
    sb_CopyTESTASCIIBuffer(&block_, &copy);
    sb_CopyINFOASCIIBuffer(&block_, &copy);
    EXPECT_EQ(copy.testLength, block_.testLength);
    EXPECT_STREQ(copy.infoText, block_.infoText);
}

TEST_F(SensorBlockTest, ConfigurationAndRequestFields)
{
    EXPECT_EQ(sb_SetSesorFrequency(&block_, 2, 500), KTX_SUCCESS);
    EXPECT_EQ(sb_SetSesorFrequency(&block_, 4, 500), SB_NOTHING_USABLE);
    EXPECT_EQ(sb_SetSesorFrequency(&block_, -1, 500), SB_NOTHING_USABLE);
    EXPECT_EQ(sb_SetSensorRequest(&block_, 16), KTX_SUCCESS);
    EXPECT_EQ(sb_SetSensorRequest(&block_, 17), SB_NOTHING_USABLE);
    EXPECT_EQ(sb_SetHDAFields(&block_, 1500, 0), KTX_SUCCESS);

    SensorBlock other;
    sb_InitStruct(&other);
    sb_CopySesorInitStruct(&block_, &other);
    sb_CopySensorRequestStruct(&block_, &other);
    sb_CopyHDAFields(&block_, &other);
    EXPECT_EQ(other.frequencies[2].value, 500);
    EXPECT_EQ(other.frequencies[2].send, 1);
    EXPECT_EQ(other.requests[16], 1);
    EXPECT_EQ(other.altimeterSetting.value, 1500);
    EXPECT_EQ(other.altimeterSetting.send, 1);

    sb_ResetSensorInitStruct(&other);
    sb_ResetSensorRequestStruct(&other);
    sb_ResetHDAFields(&other);
    EXPECT_EQ(other.frequencies[2].send, 0);
    // Resetting a frequency clears its send flag but keeps the value, while the altimeter setting
    // below loses both.
    EXPECT_EQ(other.frequencies[2].value, 500);
    EXPECT_EQ(other.requests[16], 0);
    EXPECT_EQ(other.altimeterSetting.value, 0);
    EXPECT_EQ(other.altimeterSetting.send, 0);
}

TEST(SensorEncode, ConfigurationAndRequestSentences)
{
    // Frequencies come in hundredths and are written with one decimal, 1234 as 12.3; the altimeter
    // setting comes in whole units. Unknown channel, unit and COC codes give an empty field with
    // success. An unknown MDR mode returns SB_ERR_MODE and leaves a prefix without checksum, so
    // callers must look at the status before sending.
    struct Case {
        std::function<KtxStatus(char*)> encode;
        KtxStatus result;
        std::string expected;
    } cases[] = {
        {[](char* t) { return sb_EncodeHDF(t, 0, 1234); }, KTX_SUCCESS, Nmea("$PQRXHDF,C,12.3")},
        {[](char* t) { return sb_EncodeHDF(t, 3, 0); }, KTX_SUCCESS, Nmea("$PQRXHDF,S,0.0")},
        {[](char* t) { return sb_EncodeHDF(t, 4, 50); }, KTX_SUCCESS, Nmea("$PQRXHDF,,0.5")},
        {[](char* t) { return sb_EncodeHDA(t, 1500, 0); }, KTX_SUCCESS, Nmea("$PQRXHDA,1500.0,M")},
        {[](char* t) { return sb_EncodeHDA(t, -5, 1); }, KTX_SUCCESS, Nmea("$PQRXHDA,-5.0,")},
        {[](char* t) { return sb_EncodeMDR(t, 0); }, KTX_SUCCESS, Nmea("$PQRXMDR,B")},
        {[](char* t) { return sb_EncodeMDR(t, 1); }, KTX_SUCCESS, Nmea("$PQRXMDR,L")},
        {[](char* t) { return sb_EncodeMDR(t, 2); }, SB_ERR_MODE, "$PQRXMDR,"},
        {[](char* t) { return sb_EncodeCOC(t, 0); }, KTX_SUCCESS, Nmea("$PQRXCOC,S")},
        {[](char* t) { return sb_EncodeCOC(t, 1); }, KTX_SUCCESS, Nmea("$PQRXCOC,Z")},
        {[](char* t) { return sb_EncodeCOC(t, 2); }, KTX_SUCCESS, Nmea("$PQRXCOC,A")},
        {[](char* t) { return sb_EncodeCOC(t, 3); }, KTX_SUCCESS, Nmea("$PQRXCOC,")},
    };
    for (const Case& c : cases) {
        // The buffer is not initialised, so each encoder has to terminate its text itself, on the
        // error path too.
        char text[SB_SENTENCE_BUFFER];
        EXPECT_EQ(c.encode(text), c.result) << c.expected;
        EXPECT_EQ(std::string(text), c.expected);
    }
}

} // namespace
