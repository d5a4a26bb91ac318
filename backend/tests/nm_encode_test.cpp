/*
 * Checks the sentence encoders against exact text and exact status codes, then feeds encoded
 * sentences to the matching decoders. The first three tests compare the written characters with
 * hand-written bodies, to which Nmea adds checksum and line end. They also pin which failure is
 * returned when several fields are refused at once. The last test decodes into a single database,
 * sentence after sentence, so its checks depend on the order of the calls.
 */
#include "backend/nm_nmea.h"
#include "backend/tests/nmea_sentences.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UtHmsTime kTime{12, 35, 19};
constexpr UtGpDate kDate{13, 9, 98};
// Degrees plus minutes over 60, so the minutes can be read straight off the expected text: 48
// degrees and 7.038 minutes become 4807.038.
const double kLatitude = 48 + 7.038 / 60;
const double kLongitude = 11 + 31.0 / 60;

// Hands back the text and, through result, the status. The text is read after a refusal too, so
// the tests rely on the encoder leaving a terminated sentence in every case.
std::string Gga(double latitude, double longitude, UtHmsTime time, char quality, int32_t satellites, double hdop,
                double altitude, double separation, double age, uint32_t station, KtxStatus* result)
{
    char text[NM_SENTENCE_BUFFER];
    *result = nm_EncodeGGA(text, latitude, longitude, time, quality, satellites, hdop, altitude, separation, age,
                           station);
    return text;
}

TEST(NmeaEncode, WritesTheFiveSentences)
{
    char text[NM_SENTENCE_BUFFER];
    KtxStatus result = 0;
    // Numbers are padded to a fixed width: 8 satellites give 08, an HDOP of 0.9 gives 000.9 and
    // station 7 gives 0007.
    EXPECT_EQ(Gga(kLatitude, kLongitude, kTime, '1', 8, 0.9, 545.4, 46.9, 1.5, 7, &result),
              Nmea("$ECGGA,123519,4807.038,N,01131.000,E,1,08,000.9,545.4,M,046.9,M,001.5,0007"));
    EXPECT_EQ(result, NM_VALID);

    EXPECT_EQ(nm_EncodeGLL(text, -kLatitude, -kLongitude, kTime, 'V', 'D'), NM_VALID);
    EXPECT_EQ(std::string(text), Nmea("$ECGLL,4807.038,S,01131.000,W,123519,V,D"));

    // A speed of 1234.5 is not refused but written as 999.0, and the status stays NM_VALID.
    EXPECT_EQ(nm_EncodeRMC(text, UtHmsTime{8, 18, 36}, 'A', -(37 + 51.65 / 60), 145 + 7.36 / 60, 1234.5, 54.7, kDate,
                           11.3, 'A'),
              NM_VALID);
    EXPECT_EQ(std::string(text), Nmea("$ECRMC,081836,A,3751.650,S,14507.360,E,999.0,054.7,130998,011.3,E,A"));

    // The km/h field has the same ceiling as the knots: 1010.2 comes out as 999.0.
    EXPECT_EQ(nm_EncodeVTG(text, 54.7, 43.4, 5.5, 1010.2, 'A'), NM_VALID);
    EXPECT_EQ(std::string(text), Nmea("$ECVTG,054.7,T,043.4,M,005.5,N,999.0,K,A"));

    // The two-digit year 15 is written as 2015, and the sign of the zone hours stands before two
    // padded digits.
    EXPECT_EQ(nm_EncodeZDA(text, UtHmsTime{20, 26, 40}, UtGpDate{13, 4, 15}, -5, 0), NM_VALID);
    EXPECT_EQ(std::string(text), Nmea("$ECZDA,202640,13,04,2015,-05,00"));
    EXPECT_EQ(nm_EncodeZDA(text, UtHmsTime{20, 26, 40}, UtGpDate{13, 4, 15}, 13, 45), NM_VALID);
    EXPECT_EQ(std::string(text), Nmea("$ECZDA,202640,13,04,2015,13,45"));
}

TEST(NmeaEncode, PositionFields)
{
    // The first case rounds 59.9995 minutes up to 60.000, which has to carry into the degrees:
    // 4600.000, not 4560.000. A longitude of 180 is still written while a latitude of 90 is not,
    // and one refused coordinate empties all four fields, leaving three commas.
    struct Case {
        double latitude;
        double longitude;
        const char* text;
        int written;
    } cases[] = {
        {45 + 59.9995 / 60, 0, "4600.000,N,00000.000,E", 1},
        {-(5 + 0.5 / 60), 179.5, "0500.500,S,17930.000,E", 1},
        {0, -180, "0000.000,N,18000.000,W", 1},
        {90, 10, ",,,", 0},
        {-90.5, 10, ",,,", 0},
        {10, 181, ",,,", 0},
    };
    for (const Case& c : cases) {
        char text[64];
        // Starts at a value the encoder is not expected to give, so a call that leaves it unset
        // fails both kinds of case.
        int written = -1;
        char* end = nm_FIELD_EncodeLatLon(text, c.latitude, c.longitude, &written);
        EXPECT_STREQ(text, c.text);
        // The returned pointer must stand on the terminator, where the next field would be
        // appended.
        EXPECT_EQ(end, text + std::string(c.text).size());
        EXPECT_EQ(written, c.written);
    }
    char text[64];
    int written = 0;
    // Here the latitude is expected in minutes alone, 1.5 * 60 = 90, while the longitude of 2.5
    // keeps degrees and minutes, 2 and 30.
    nm_FIELD_EncodeLatLonMinutes(text, 1 + 30.0 / 60, 2.5, &written);
    EXPECT_STREQ(text, "0090.000,N,00230.000,E");
    EXPECT_EQ(written, 1);
}

TEST(NmeaEncode, LeavesUnwritableFieldsEmptyAndNamesTheFirst)
{
    KtxStatus result = 0;
    // GGA: the position replaces a time failure, the quality only counts
    // alone, the others replace whatever came before.
    EXPECT_EQ(Gga(90, 0, UtHmsTime{24, 0, 0}, '1', 8, 0.9, 1, 1, 1, 1, &result),
              Nmea("$ECGGA,,,,,,1,08,000.9,001.0,M,001.0,M,001.0,0001"));
    EXPECT_EQ(result, NM_ENC_POSITION);
    Gga(0, 0, UtHmsTime{-1, 0, 0}, 'X', 8, 0.9, 1, 1, 1, 1, &result);
    EXPECT_EQ(result, NM_ENC_TIME);
    Gga(0, 0, kTime, 'X', 8, 0.9, 1, 1, 1, 1, &result);
    EXPECT_EQ(result, NM_FIELD_ERROR);
    // Each value lies just outside its range or at a refused bound: 13 satellites, HDOP 0,
    // negative heights and age, station 1024. The unit letters M go with their values, and the
    // later failures replace the position's status.
    EXPECT_EQ(Gga(90, 0, kTime, '1', 13, 0, -1, -1, -1, 1024, &result), Nmea("$ECGGA,123519,,,,,1,,,,,,,,"));
    EXPECT_EQ(result, NM_FIELD_ERROR);
    // A value too long for the sentence is left out like a refused one.
    EXPECT_EQ(Gga(kLatitude, kLongitude, kTime, '1', 8, 1e30, 123456.7, 1, 1, 1, &result),
              Nmea("$ECGGA,123519,4807.038,N,01131.000,E,1,08,,,,001.0,M,001.0,0001"));
    EXPECT_EQ(result, NM_FIELD_ERROR);

    char text[NM_SENTENCE_BUFFER];
    EXPECT_EQ(nm_EncodeGLL(text, 90, 0, kTime, 'A', 'A'), NM_ENC_POSITION);
    EXPECT_EQ(std::string(text), Nmea("$ECGLL,,,,,123519,A,A"));
    // Within a sentence the calls mostly mend one fault at a time, so the next one in line has to
    // be reported: VTG goes from true course to magnetic course, knots, km/h and mode. All calls
    // write to the same text while the array is built, so only their statuses are kept.
    struct Case {
        KtxStatus result;
        KtxStatus expected;
    } cases[] = {
        {nm_EncodeGLL(text, 0, 0, UtHmsTime{1, 60, 0}, 'X', 'Q'), NM_ENC_TIME},
        {nm_EncodeGLL(text, 0, 0, kTime, 'X', 'Q'), NM_ENC_GLL_STATUS},
        {nm_EncodeGLL(text, 0, 0, kTime, 'A', 'Q'), NM_ENC_MODE},
        {nm_EncodeRMC(text, kTime, 'X', 0, 0, -1, 360, UtGpDate{32, 1, 1}, 181, 'Q'), NM_ENC_RMC_STATUS},
        {nm_EncodeRMC(text, UtHmsTime{0, 0, 60}, 'A', 95, 0, -1, 0, kDate, 0, 'A'), NM_ENC_POSITION},
        {nm_EncodeRMC(text, kTime, 'A', 0, 0, -1, 360, kDate, 0, 'A'), NM_ENC_SPEED_KNOTS},
        {nm_EncodeRMC(text, kTime, 'A', 0, 0, 1, 360, kDate, 0, 'A'), NM_ENC_TRUE_COURSE},
        {nm_EncodeRMC(text, kTime, 'A', 0, 0, 1, 0, UtGpDate{1, 13, 1}, 181, 'A'), NM_ENC_DATE},
        {nm_EncodeRMC(text, kTime, 'A', 0, 0, 1, 0, kDate, -181, 'A'), NM_ENC_VARIATION},
        {nm_EncodeRMC(text, kTime, 'A', 0, 0, 1, 0, kDate, 0, 'Z'), NM_ENC_MODE},
        {nm_EncodeVTG(text, -1, 360, -1, -1, 'Z'), NM_ENC_TRUE_COURSE},
        {nm_EncodeVTG(text, 0, 360, -1, -1, 'Z'), NM_ENC_MAG_COURSE},
        {nm_EncodeVTG(text, 0, 0, -1, -1, 'Z'), NM_ENC_SPEED_KNOTS},
        {nm_EncodeVTG(text, 0, 0, 0, -1, 'Z'), NM_ENC_SPEED_KMH},
        {nm_EncodeVTG(text, 0, 0, 0, 0, 'Z'), NM_ENC_MODE},
        {nm_EncodeZDA(text, UtHmsTime{25, 0, 0}, kDate, 0, 0), NM_ENC_TIME},
        {nm_EncodeZDA(text, UtHmsTime{25, 0, 0}, UtGpDate{0, 1, 1}, 0, 0), NM_INVALID},
        {nm_EncodeZDA(text, kTime, UtGpDate{1, 1, 0}, 0, 0), NM_INVALID},
        {nm_EncodeZDA(text, kTime, kDate, -14, 0), NM_INVALID},
        {nm_EncodeZDA(text, kTime, kDate, 0, 60), NM_INVALID},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].result, cases[i].expected) << "case " << i;
    }
    // The refused variation takes its E or W letter with it, and the mode after it is still
    // written.
    nm_EncodeRMC(text, kTime, 'A', 0, 0, 1, 0, kDate, -200, 'A');
    EXPECT_EQ(std::string(text), Nmea("$ECRMC,123519,A,0000.000,N,00000.000,E,001.0,000.0,130998,,,A"));
    // Day, month, year and zone hours are refused, yet the zone minutes of 0 are valid and stay as
    // 00.
    nm_EncodeZDA(text, kTime, UtGpDate{0, 13, 0}, 20, 0);
    EXPECT_EQ(std::string(text), Nmea("$ECZDA,123519,,,,,00"));
}

TEST(NmeaEncode, EncodedSentencesDecodeToTheirValues)
{
    NmeaDatabase db;
    nm_InitStruct(&db);
    char text[NM_SENTENCE_BUFFER];
    // The minutes have three decimals, as many as the encoder writes, so the text loses nothing
    // and 1e-9 is enough tolerance.
    const double latitude = -(37 + 51.654 / 60);
    const double longitude = 145 + 7.362 / 60;
    nm_EncodeRMC(text, UtHmsTime{8, 18, 36}, 'A', latitude, longitude, 12.3, 54.7, kDate, -11.3, 'D');
    int32_t number = -1;
    ASSERT_EQ(nm_MsgCheck(text, &number), NM_VALID);
    ASSERT_EQ(number, NM_RMC);
    ASSERT_EQ(nm_DecodeRMC(&db, text), NM_VALID);
    EXPECT_NEAR(Value(db.position.latitude), latitude, 1e-9);
    EXPECT_NEAR(Value(db.position.longitude), longitude, 1e-9);
    EXPECT_EQ(Value(db.sog.knots), 12.3);
    EXPECT_EQ(Value(db.trueCog.value), 54.7);
    EXPECT_EQ(Value(db.magVariation.value), -11.3);
    EXPECT_EQ(db.utcDate.value.month, 9);
    EXPECT_EQ(db.modeIndicator.value, 'D');

    // Time and quality differ from what the RMC left in the database, so a decoder that stored
    // nothing would be noticed.
    nm_EncodeGGA(text, latitude, longitude, kTime, '2', 11, 1.3, 1127.7, 19.6, 3.5, 1023);
    ASSERT_EQ(nm_MsgCheck(text, &number), NM_VALID);
    ASSERT_EQ(nm_DecodeGGA(&db, text), NM_VALID);
    EXPECT_EQ(db.fixTime.value.seconds, 19);
    EXPECT_EQ(db.gpsQuality.value, '2');
    EXPECT_EQ(db.satellitesInUse.value, 11);
    EXPECT_EQ(Value(db.hdop.value), 1.3);
    EXPECT_EQ(Value(db.antennaAltitude.value), 1127.7);
    EXPECT_EQ(Value(db.differentialAge.value), 3.5);
    EXPECT_EQ(db.differentialStation.value, 1023);

    // Both signs are turned round, so the N and E letters are decoded as well as S and W.
    nm_EncodeGLL(text, -latitude, -longitude, UtHmsTime{23, 59, 59}, 'A', 'A');
    ASSERT_EQ(nm_DecodeGLL(&db, text), NM_VALID);
    EXPECT_NEAR(Value(db.position.latitude), -latitude, 1e-9);
    EXPECT_EQ(db.fixTime.value.hours, 23);

    nm_EncodeVTG(text, 354.7, 5.2, 12.5, 23.2, 'E');
    ASSERT_EQ(nm_DecodeVTG(&db, text), NM_VALID);
    EXPECT_EQ(Value(db.trueCog.value), 354.7);
    EXPECT_EQ(Value(db.magCog.value), 5.2);
    EXPECT_EQ(Value(db.sog.knots), 12.5);
    // The variation is derived from the two courses: 354.7 - 5.2 = 349.5, brought into the half
    // circle as 349.5 - 360 = -10.5.
    EXPECT_NEAR(Value(db.magVariation.value), -10.5, 1e-9);

    // A leap day, written with the year 2024 and read back as the two-digit 24.
    nm_EncodeZDA(text, UtHmsTime{0, 0, 1}, UtGpDate{29, 2, 24}, 1, 0);
    ASSERT_EQ(nm_DecodeZDA(&db, text), NM_VALID);
    EXPECT_EQ(db.utcTime.value.seconds, 1);
    EXPECT_EQ(db.utcDate.value.day, 29);
    EXPECT_EQ(db.utcDate.value.year, 24);
}

} // namespace
