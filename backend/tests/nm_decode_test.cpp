/*
 * Runs the sentence decoders against a database and checks what they leave in it. A body is given
 * its ending by Nmea(), decoded into db_, and read back through the getters or straight from the
 * items. An item pairs a value with a status: never received, valid, invalid or no data. The
 * decoder's return value judges the sentence as a whole, so it can be NM_VALID while single items
 * are invalid. Since values outlive a failed update, the status has to be read along with the
 * value, and tables that need a clean start initialise db_ again for each row.
 */
#include "backend/nm_nmea.h"
#include "backend/tests/nmea_sentences.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// GoogleTest builds a new fixture for each test, so nothing decoded in one test reaches another.
// Within a test db_ keeps its contents from one Decode() to the next, which the checks on retained
// values rely on.
class NmeaDecode : public ::testing::Test {
protected:
    void SetUp() override { nm_InitStruct(&db_); }

    // Completes the body and hands it to the given decoder. The temporary string lives until the
    // call returns, so the pointer is good only during decoding.
    KtxStatus Decode(NmDecodeFunction decode, const std::string& body)
    {
        return decode(&db_, Nmea(body).c_str());
    }

    NmeaDatabase db_;
};

// Degrees of a ddmm.mmm field as the test reads it.
double degrees(double ddmm) { return static_cast<int>(ddmm / 100) + (ddmm - static_cast<int>(ddmm / 100) * 100) / 60; }

TEST_F(NmeaDecode, StartsWithEveryItemNeverReceived)
{
    EXPECT_EQ(db_.fixTime.status, NM_NEVER_RECEIVED);
    EXPECT_EQ(db_.position.status, NM_NEVER_RECEIVED);
    EXPECT_EQ(db_.satellitesInView.entries[11].status, NM_NEVER_RECEIVED);
    EXPECT_EQ(db_.satellitesInView.filled, 0);
    EXPECT_EQ(db_.reserved16.status, NM_NEVER_RECEIVED);
    // These items start with a character that a real sentence could also deliver, so the value
    // alone does not tell whether anything was received.
    EXPECT_EQ(db_.gpsQuality.value, '1');
    EXPECT_EQ(db_.fixMode.value, '1');
    EXPECT_EQ(db_.selectionMode.value, 'A');
    EXPECT_EQ(db_.rmcStatus.value, 'A');
    EXPECT_EQ(db_.modeIndicator.value, 'A');
    EXPECT_EQ(Value(db_.maxDepthRange.value), -1.0);
    EXPECT_EQ(db_.targets[19].number.value, -1);
    EXPECT_EQ(db_.targets[19].acquisition.value, 'A');
    EXPECT_EQ(db_.trailer[0], -1);
    EXPECT_EQ(db_.trailer[2], 0);
}

// Three sentences in a row: the first fills the items, the second spoils most of them, the third
// leaves fields empty. Their order matters, because the later checks look for values stored by the
// earlier sentences.
TEST_F(NmeaDecode, GgaItemsAreJudgedOneByOne)
{
    ASSERT_EQ(Decode(nm_DecodeGGA, "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,2.5,0031"),
              NM_VALID);
    UtHmsTime time{};
    EXPECT_EQ(nm_GetFixTime(&db_, &time), NM_VALID);
    EXPECT_EQ(time.hours, 12);
    EXPECT_EQ(time.minutes, 35);
    EXPECT_EQ(time.seconds, 19);
    double lat = 0;
    double lon = 0;
    EXPECT_EQ(nm_GetShipPosition(&db_, &lat, &lon), NM_VALID);
    // 4807.038 is 48 degrees and 7.038 minutes, which makes 48.1173 degrees.
    EXPECT_NEAR(lat, 48 + 7.038 / 60, 1e-12);
    EXPECT_NEAR(lon, 11 + 31.0 / 60, 1e-12);
    char quality = 0;
    EXPECT_EQ(nm_GetGPSQI(&db_, &quality), NM_VALID);
    EXPECT_EQ(quality, '1');
    int32_t satellites = 0;
    EXPECT_EQ(nm_GetNumSat(&db_, &satellites), NM_VALID);
    EXPECT_EQ(satellites, 8);
    double value = 0;
    EXPECT_EQ(nm_GetHDOP(&db_, &value), NM_VALID);
    EXPECT_EQ(value, 0.9);
    EXPECT_EQ(nm_GetAntennaAltitude(&db_, &value), NM_VALID);
    EXPECT_EQ(value, 545.4);
    EXPECT_EQ(Value(db_.differentialAge.value), 2.5);
    // The field "0031" is read as decimal; its leading zeros do not make it octal, which would
    // give 25.
    EXPECT_EQ(db_.differentialStation.value, 31);

    // Each bad field marks its own item and keeps its previous value.
    ASSERT_EQ(Decode(nm_DecodeGGA, "$GPGGA,123520,9000.000,N,01131.000,E,9,13,-1,545.9,F,46.9,M,0,0"), NM_VALID);
    EXPECT_EQ(db_.fixTime.status, NM_VALID);
    EXPECT_EQ(db_.fixTime.value.seconds, 20);
    EXPECT_EQ(nm_GetShipPosition(&db_, &lat, &lon), NM_INVALID);
    EXPECT_NEAR(lat, 48 + 7.038 / 60, 1e-12);
    EXPECT_EQ(db_.gpsQuality.status, NM_INVALID);
    EXPECT_EQ(db_.satellitesInUse.status, NM_INVALID);
    // Read straight from the database, so this shows that the stored count itself survived the
    // refused 13.
    EXPECT_EQ(db_.satellitesInUse.value, 8);
    EXPECT_EQ(db_.hdop.status, NM_INVALID);
    EXPECT_EQ(nm_GetAntennaAltitude(&db_, &value), NM_INVALID);
    EXPECT_EQ(value, 545.4);
    EXPECT_EQ(db_.differentialAge.status, NM_INVALID);
    EXPECT_EQ(db_.differentialStation.status, NM_INVALID);

    // Empty and missing fields read as no data.
    ASSERT_EQ(Decode(nm_DecodeGGA, "$GPGGA,123521,,N,01131.000,E,,08,,545.9,,46.9,M,,"), NM_VALID);
    EXPECT_EQ(db_.position.status, NM_NO_DATA);
    EXPECT_EQ(db_.gpsQuality.status, NM_NO_DATA);
    EXPECT_EQ(db_.hdop.status, NM_NO_DATA);
    EXPECT_EQ(db_.antennaAltitude.status, NM_NO_DATA);
    EXPECT_EQ(db_.differentialAge.status, NM_NO_DATA);

    // Every numeric field empty: all the sentence's items read as no data.
    EXPECT_EQ(Decode(nm_DecodeGGA, "$GPGGA,,,,,,1,,,,,,,,"), NM_FIELD_ERROR);
    for (KtxStatus status : {db_.fixTime.status, db_.position.status, db_.gpsQuality.status,
                             db_.satellitesInUse.status, db_.antennaAltitude.status,
                             db_.differentialStation.status}) {
        EXPECT_EQ(status, NM_NO_DATA);
    }
    // The seconds come from the preceding sentence, 123521: marking an item as no data leaves its
    // value alone.
    EXPECT_EQ(db_.fixTime.value.seconds, 21);
}

// One position item is shared by GGA, GLL, RMC and RMA, but the limits depend on the sentence: a
// longitude of exactly 180 degrees is accepted from RMC and refused from GGA.
TEST_F(NmeaDecode, PositionRules)
{
    // South and west come out negative: 3747.0873,S is 37 + 47.0873 / 60, stored as about
    // -37.78479. Minutes of 60, a sign, a letter among the digits or a wrong hemisphere letter
    // make the position invalid. An empty coordinate or a two-letter hemisphere reads as no data.
    struct Case {
        NmDecodeFunction decode;
        const char* body;
        KtxStatus status;
        double latitude;
        double longitude;
    } cases[] = {
        {nm_DecodeGGA, "$GPGGA,1,3747.0873,S,17518.8938,E,1,08,1.1,59.9,M,,,,", NM_VALID, -degrees(3747.0873),
         degrees(17518.8938)},
        {nm_DecodeGLL, "$GPGLL,4404.13387,N,12118.85628,W,000941.00,A,A", NM_VALID, degrees(4404.13387),
         -degrees(12118.85628)},
        {nm_DecodeRMC, "$GPRMC,1,A,0000.000,N,18000.000,W,,,,,,", NM_VALID, 0, -180},
        {nm_DecodeGGA, "$GPGGA,1,0000.000,N,18000.000,W,1,,,,,,,,", NM_INVALID, 0, 0},
        {nm_DecodeRMC, "$GPRMC,1,A,0000.000,N,18000.001,W,,,,,,", NM_INVALID, 0, 0},
        {nm_DecodeRMA, "$GPRMA,A,8959.999,N,17959.999,E,,,,,,,", NM_VALID, degrees(8959.999), degrees(17959.999)},
        {nm_DecodeGLL, "$GPGLL,4460.000,N,00100.000,E,1,A,A", NM_INVALID, 0, 0},
        {nm_DecodeGLL, "$GPGLL,4400.000,X,00100.000,E,1,A,A", NM_INVALID, 0, 0},
        {nm_DecodeGLL, "$GPGLL,-4400.000,N,00100.000,E,1,A,A", NM_INVALID, 0, 0},
        {nm_DecodeGLL, "$GPGLL,44o0.000,N,00100.000,E,1,A,A", NM_INVALID, 0, 0},
        {nm_DecodeGLL, "$GPGLL,4400.000,NN,00100.000,E,1,A,A", NM_NO_DATA, 0, 0},
        {nm_DecodeGLL, "$GPGLL,4400.000,N,,E,1,A,A", NM_NO_DATA, 0, 0},
    };
    for (const Case& c : cases) {
        // Without a fresh start a refused position would leave the previous row's coordinates, and
        // the expected zeros would not match.
        nm_InitStruct(&db_);
        // The sentence result is not checked here; the status of the position is what the table is
        // about.
        Decode(c.decode, c.body);
        double lat = 0;
        double lon = 0;
        EXPECT_EQ(nm_GetShipPosition(&db_, &lat, &lon), c.status) << c.body;
        EXPECT_NEAR(lat, c.latitude, 1e-12) << c.body;
        EXPECT_NEAR(lon, c.longitude, 1e-12) << c.body;
    }
}

// Follows the items that RMC and RMA share, with valid, refused and missing fields in turn. East
// variation is positive and west negative, and the magnetic course is the true course minus the
// variation.
TEST_F(NmeaDecode, RmcAndRmaCourseSpeedDateAndVariation)
{
    ASSERT_EQ(Decode(nm_DecodeRMC, "$GPRMC,081836,A,3751.65,S,14507.36,E,012.5,010.0,130998,020.0,E,D"), NM_VALID);
    char status = 0;
    EXPECT_EQ(nm_GetRMCStatus(&db_, &status), NM_VALID);
    EXPECT_EQ(status, 'A');
    double knots = 0;
    double kmh = 0;
    EXPECT_EQ(nm_GetSOG(&db_, &knots, &kmh), NM_VALID);
    EXPECT_EQ(knots, 12.5);
    // The float constant matters for this exact comparison: 1.852f widened to double is not the
    // same number as 1.852.
    EXPECT_EQ(kmh, 12.5 * 1.852f);
    double value = 0;
    EXPECT_EQ(nm_GetTrueCOG(&db_, &value), NM_VALID);
    EXPECT_EQ(value, 10.0);
    EXPECT_EQ(nm_GetMagVar(&db_, &value), NM_VALID);
    EXPECT_EQ(value, 20.0);
    // The magnetic course follows, its status word untouched.
    EXPECT_EQ(Value(db_.magCog.value), 350.0);
    EXPECT_EQ(db_.magCog.status, NM_NEVER_RECEIVED);
    UtGpDate date{};
    EXPECT_EQ(nm_GetUTCDate(&db_, &date), NM_VALID);
    EXPECT_EQ(date.day, 13);
    EXPECT_EQ(date.month, 9);
    EXPECT_EQ(date.year, 98);
    EXPECT_EQ(db_.modeIndicator.value, 'D');

    // Out of range here are the status letter, the negative speed, a course of 360 (it must stay
    // below), day 32 of month 13, a variation above 180 and the mode letter. The position is good,
    // and the sentence counts as valid.
    ASSERT_EQ(Decode(nm_DecodeRMC, "$GPRMC,081837,X,3751.65,S,14507.36,E,-1,360.0,321398,181.0,E,Q"), NM_VALID);
    for (KtxStatus s : {db_.rmcStatus.status, db_.sog.status, db_.trueCog.status, db_.utcDate.status,
                        db_.magVariation.status, db_.modeIndicator.status}) {
        EXPECT_EQ(s, NM_INVALID);
    }
    // The refused fields left the values of the first sentence in place.
    EXPECT_EQ(Value(db_.sog.knots), 12.5);
    EXPECT_EQ(db_.utcDate.value.day, 13);
    ASSERT_EQ(Decode(nm_DecodeRMC, "$GPRMC,081837,A,3751.65,S,14507.36,E,0,0,130998,005.0,W,"), NM_VALID);
    EXPECT_EQ(Value(db_.magVariation.value), -5.0);
    // West variation is stored as -5.0, so a true course of 0 gives 0 + 5.0.
    EXPECT_EQ(Value(db_.magCog.value), 5.0);
    EXPECT_EQ(db_.modeIndicator.status, NM_NO_DATA);

    // Letters alone do not make a sentence: the status 'V' is there, but its item still reads as
    // no data.
    EXPECT_EQ(Decode(nm_DecodeRMC, "$GPRMC,,V,,,,,,,,,,N"), NM_FIELD_ERROR);
    EXPECT_EQ(db_.rmcStatus.status, NM_NO_DATA);
    EXPECT_EQ(db_.utcDate.status, NM_NO_DATA);

    // A status of 'V' does not stop the decoder, and the speed, course and variation are taken as
    // usual.
    ASSERT_EQ(Decode(nm_DecodeRMA, "$GPRMA,V,3751.65,S,14507.36,E,,,4.0,90.0,1.5,W,A"), NM_VALID);
    EXPECT_EQ(nm_GetRMAStatus(&db_, &status), NM_VALID);
    EXPECT_EQ(status, 'V');
    EXPECT_EQ(Value(db_.sog.knots), 4.0);
    EXPECT_EQ(Value(db_.trueCog.value), 90.0);
    EXPECT_EQ(Value(db_.magVariation.value), -1.5);
    // The two numbers after the position are not enough to count as content, so the sentence fails
    // like an empty one.
    EXPECT_EQ(Decode(nm_DecodeRMA, "$GPRMA,A,,,,,1,2,,,,,A"), NM_FIELD_ERROR);
    EXPECT_EQ(db_.rmaStatus.status, NM_NO_DATA);
}

TEST_F(NmeaDecode, VtgSpeedUnitsAndVariation)
{
    struct Case {
        const char* body;
        KtxStatus speed;
        double knots;
    } cases[] = {
        {"$GPVTG,10.0,T,350.0,M,5.0,N,9.3,K,A", NM_VALID, 5.0},
        {"$GPVTG,10.0,T,350.0,M,,N,9.26,K,A", NM_VALID, 9.26 / 1.852f},
        {"$GPVTG,10.0,T,350.0,M,-1,N,9.26,K,A", NM_VALID, 9.26 / 1.852f},
        {"$GPVTG,10.0,T,350.0,M,5.0,K,,,A", NM_INVALID, 0},
        {"$GPVTG,10.0,T,350.0,M,-5,N,,,A", NM_INVALID, 0},
        {"$GPVTG,10.0,T,350.0,M,5.0,,9.3,,A", NM_NO_DATA, 0},
    };
    for (const Case& c : cases) {
        nm_InitStruct(&db_);
        ASSERT_EQ(Decode(nm_DecodeVTG, c.body), NM_VALID) << c.body;
        EXPECT_EQ(db_.sog.status, c.speed) << c.body;
        // The knots column means nothing for the rows without a valid speed.
        if (c.speed == NM_VALID) {
            EXPECT_DOUBLE_EQ(Value(db_.sog.knots), c.knots) << c.body;
            EXPECT_DOUBLE_EQ(Value(db_.sog.kmh), c.knots * 1.852f) << c.body;
        }
        EXPECT_EQ(Value(db_.trueCog.value), 10.0);
        EXPECT_EQ(Value(db_.magCog.value), 350.0);
        // 10.0 - 350.0 is -340.0, and adding 360 gives 20.0. Being derived, the variation gets a
        // value but no status.
        EXPECT_EQ(Value(db_.magVariation.value), 20.0);  // true - magnetic, into -180..180
        EXPECT_EQ(db_.magVariation.status, NM_NEVER_RECEIVED);
    }
    // The true course carries the unit 'M' and the magnetic course is 360.0, so both are refused
    // without failing the sentence.
    ASSERT_EQ(Decode(nm_DecodeVTG, "$GPVTG,10.0,M,360.0,M,,,,,A"), NM_VALID);
    EXPECT_EQ(db_.trueCog.status, NM_INVALID);
    EXPECT_EQ(db_.magCog.status, NM_INVALID);
    EXPECT_EQ(Decode(nm_DecodeVTG, "$GPVTG,,T,,M,,N,,K,N"), NM_FIELD_ERROR);
    EXPECT_EQ(db_.sog.status, NM_NO_DATA);
}

// Time and date are judged separately, so either can be good while the other is refused or
// missing.
TEST_F(NmeaDecode, ZdaRoundsSecondsAndChecksTheDate)
{
    // Seconds are rounded without a carry: 59.5 and 59.6 both become 60 and the minute stays 59,
    // so readers must accept 60. The year needs four digits and is stored as its last two, 2015 as
    // 15. The day needs two digits, so "1" is refused although "01" passes.
    struct Case {
        const char* body;
        KtxStatus time;
        int hours, minutes, seconds;
        KtxStatus date;
        int day, month, year;
    } cases[] = {
        {"$GPZDA,235959.6,13,04,2015,,", NM_VALID, 23, 59, 60, NM_VALID, 13, 4, 15},
        {"$GPZDA,235959.5,13,04,2015,,", NM_VALID, 23, 59, 60, NM_VALID, 13, 4, 15},
        {"$GPZDA,120000.49,01,12,2099,00,00", NM_VALID, 12, 0, 0, NM_VALID, 1, 12, 99},
        {"$GPZDA,000941.00,10,01,2017,00,00", NM_VALID, 0, 9, 41, NM_VALID, 10, 1, 17},
        {"$GPZDA,240000,13,04,15,,", NM_INVALID, 0, 0, 0, NM_INVALID, 0, 0, 0},
        {"$GPZDA,120000,32,04,2015,,", NM_VALID, 12, 0, 0, NM_INVALID, 0, 0, 0},
        {"$GPZDA,120000,1,04,2015,,", NM_VALID, 12, 0, 0, NM_INVALID, 0, 0, 0},
        {"$GPZDA,120000,13,,2015,,", NM_VALID, 12, 0, 0, NM_NO_DATA, 0, 0, 0},
        {"$GPZDA,,13,04,2015,,", NM_NO_DATA, 0, 0, 0, NM_VALID, 13, 4, 15},
    };
    for (const Case& c : cases) {
        nm_InitStruct(&db_);
        ASSERT_EQ(Decode(nm_DecodeZDA, c.body), NM_VALID) << c.body;
        // Zeroed for each row, to match the zeros expected where the time or date is not valid.
        UtHmsTime time{};
        UtGpDate date{};
        EXPECT_EQ(nm_GetUTCTime(&db_, &time), c.time) << c.body;
        EXPECT_EQ(nm_GetUTCDate(&db_, &date), c.date) << c.body;
        EXPECT_EQ(time.hours, c.hours) << c.body;
        EXPECT_EQ(time.minutes, c.minutes) << c.body;
        EXPECT_EQ(time.seconds, c.seconds) << c.body;
        EXPECT_EQ(date.day, c.day) << c.body;
        EXPECT_EQ(date.month, c.month) << c.body;
        EXPECT_EQ(date.year, c.year) << c.body;
    }
    EXPECT_EQ(Decode(nm_DecodeZDA, "$GPZDA,,,,,,"), NM_FIELD_ERROR);
    EXPECT_EQ(db_.utcDate.status, NM_NO_DATA);
}

// DBT and DPT both fill the depth below the transducer, and the units not taken from the sentence
// are calculated from the one that was.
TEST_F(NmeaDecode, DepthsInThreeUnits)
{
    // DBT prefers feet, then metres, then fathoms: 32.8 feet gives 9.997 metres although the
    // metres field says 10.0. Only an empty feet field lets the next one in. A wrong unit letter
    // or a negative number there makes the depth invalid, even with good metres beside it.
    struct Case {
        NmDecodeFunction decode;
        const char* body;
        KtxStatus transducer;
        double metres, feet, fathoms;
    } cases[] = {
        {nm_DecodeDBT, "$SDDBT,32.8,f,10.0,M,5.5,F", NM_VALID, 32.8 * 0.3048f, 32.8, 32.8 * 0.3048f / 1.8281f},
        {nm_DecodeDBT, "$SDDBT,,f,10.0,M,5.5,F", NM_VALID, 10.0, 10.0 / 0.3048f, 10.0 / 1.8281f},
        {nm_DecodeDBT, "$SDDBT,,,,,5.5,F", NM_VALID, 5.5 * 1.8281f, 5.5 * 1.8281f / 0.3048f, 5.5},
        {nm_DecodeDBT, "$SDDBT,32.8,M,10.0,M,5.5,F", NM_INVALID, 0, 0, 0},
        {nm_DecodeDBT, "$SDDBT,-1,f,10.0,M,,", NM_INVALID, 0, 0, 0},
        {nm_DecodeDBT, "$SDDBT,32.8,,10.0,,5.5,", NM_NO_DATA, 0, 0, 0},
        {nm_DecodeDPT, "$SDDPT,10.0,0.5,100", NM_VALID, 10.0, 10.0 / 0.3048f, 10.0 / 1.8281f},
        {nm_DecodeDPT, "$SDDPT,-10.0,0.5,", NM_INVALID, 0, 0, 0},
        {nm_DecodeDPT, "$SDDPT,,0.5,", NM_NO_DATA, 0, 0, 0},
    };
    for (const Case& c : cases) {
        nm_InitStruct(&db_);
        ASSERT_EQ(Decode(c.decode, c.body), NM_VALID) << c.body;
        double metres = 0;
        double feet = 0;
        double fathoms = 0;
        EXPECT_EQ(nm_GetDepthsToTrans(&db_, &metres, &feet, &fathoms), c.transducer) << c.body;
        // The expected figures use the same float factors, and the comparison allows for the last
        // bits lost in chained conversions.
        EXPECT_DOUBLE_EQ(metres, c.metres) << c.body;
        EXPECT_DOUBLE_EQ(feet, c.feet) << c.body;
        EXPECT_DOUBLE_EQ(fathoms, c.fathoms) << c.body;
    }
    EXPECT_EQ(Decode(nm_DecodeDBT, "$SDDBT,,f,,M,,F"), NM_FIELD_ERROR);
    EXPECT_EQ(db_.depthBelowTransducer.status, NM_NO_DATA);

    // The offset reaches the surface when positive, the keel when negative.
    struct Offset {
        const char* body;
        KtxStatus keel;
        KtxStatus surface;
    } offsets[] = {
        {"$SDDPT,10.0,0.5,", NM_NEVER_RECEIVED, NM_VALID},
        {"$SDDPT,10.0,-0.3,", NM_VALID, NM_NEVER_RECEIVED},
        {"$SDDPT,10.0,0.0,", NM_NEVER_RECEIVED, NM_NEVER_RECEIVED},
        {"$SDDPT,10.0,,", NM_NEVER_RECEIVED, NM_NEVER_RECEIVED},
    };
    // The offset is added to the depth as it stands: 10.0 + 0.5 is 10.5 to the surface, 10.0 - 0.3
    // is 9.7 to the keel. With a zero or empty offset neither item is touched, while the
    // transducer depth is stored in all four rows.
    for (const Offset& c : offsets) {
        nm_InitStruct(&db_);
        Decode(nm_DecodeDPT, c.body);
        double metres = 0;
        double feet = 0;
        double fathoms = 0;
        EXPECT_EQ(nm_GetDepthsToKeel(&db_, &metres, &feet, &fathoms), c.keel) << c.body;
        if (c.keel == NM_VALID) {
            EXPECT_DOUBLE_EQ(metres, 9.7);
        }
        EXPECT_EQ(nm_GetDepthsToSurf(&db_, &metres, &feet, &fathoms), c.surface) << c.body;
        if (c.surface == NM_VALID) {
            EXPECT_DOUBLE_EQ(metres, 10.5);
        }
        EXPECT_EQ(db_.depthBelowTransducer.status, NM_VALID) << c.body;
        EXPECT_EQ(db_.maxDepthRange.status, NM_NO_DATA) << c.body;
    }
    EXPECT_EQ(Decode(nm_DecodeDPT, "$SDDPT,,,"), NM_FIELD_ERROR);
    EXPECT_EQ(db_.maxDepthRange.status, NM_NO_DATA);
}

// Covers three short sentences, each with a good reading, a refused one and a sentence that fails
// as a whole.
TEST_F(NmeaDecode, HeadingTemperatureAndWind)
{
    // Passed without Decode(), because this line has no checksum: the decoder does not insist on
    // one.
    EXPECT_EQ(nm_DecodeHDM(&db_, "$HCHDM,123.4,M\r\n"), NM_VALID);
    double value = 0;
    EXPECT_EQ(nm_GetMagHeading(&db_, &value), NM_VALID);
    EXPECT_EQ(value, 123.4);
    // A heading must stay below 360. The item is refused, not the sentence.
    EXPECT_EQ(Decode(nm_DecodeHDM, "$HCHDM,360.0,M"), NM_VALID);
    EXPECT_EQ(db_.magHeading.status, NM_INVALID);
    EXPECT_EQ(Decode(nm_DecodeHDM, "$HCHDM,12,"), NM_VALID);
    EXPECT_EQ(db_.magHeading.status, NM_NO_DATA);
    EXPECT_EQ(Decode(nm_DecodeHDM, "$HCHDM,,M"), NM_FIELD_ERROR);

    EXPECT_EQ(Decode(nm_DecodeMTW, "$IIMTW,12.5,C"), NM_VALID);
    EXPECT_EQ(nm_GetWaterTemp(&db_, &value), NM_VALID);
    EXPECT_EQ(value, 12.5);
    // No conversion takes place: 54.5 degrees Fahrenheit equals 12.5 Celsius, so it is the status,
    // not the value, that shows the refusal.
    EXPECT_EQ(Decode(nm_DecodeMTW, "$IIMTW,54.5,F"), NM_VALID);
    EXPECT_EQ(nm_GetWaterTemp(&db_, &value), NM_INVALID);
    EXPECT_EQ(value, 12.5);
    EXPECT_EQ(Decode(nm_DecodeMTW, "$IIMTW,,C"), NM_FIELD_ERROR);

    EXPECT_EQ(Decode(nm_DecodeMWV, "$WIMWV,270.0,R,10.0,N,A"), NM_VALID);
    EXPECT_EQ(nm_GetRelWindAngle(&db_, &value), NM_VALID);
    // Wind angles are folded into a signed range: 270 - 360 is -90.
    EXPECT_EQ(value, -90.0);
    double knots = 0;
    double kmh = 0;
    double ms = 0;
    EXPECT_EQ(nm_GetRelWindSpeed(&db_, &knots, &kmh, &ms), NM_VALID);
    EXPECT_EQ(knots, 10.0);
    EXPECT_DOUBLE_EQ(kmh, 10.0 * 1.852f);
    // Metres per second are reached through km/h: 10 knots is 18.52 km/h, then about 5.144 m/s.
    EXPECT_DOUBLE_EQ(ms, 10.0 * 1.852f * 0.27778f);
    EXPECT_EQ(db_.trueWindAngle.status, NM_NEVER_RECEIVED);

    EXPECT_EQ(Decode(nm_DecodeMWV, "$WIMWV,45.0,T,5.0,M,A"), NM_VALID);
    EXPECT_EQ(nm_GetTrueWindAngle(&db_, &value), NM_VALID);
    EXPECT_EQ(value, 45.0);
    EXPECT_EQ(nm_GetTrueWindSpeed(&db_, &knots, &kmh, &ms), NM_VALID);
    EXPECT_EQ(ms, 5.0);
    EXPECT_DOUBLE_EQ(kmh, 5.0 * 3.6f);
    // From metres per second the path runs the other way: 5 m/s is 18 km/h, then about 9.72 knots.
    EXPECT_DOUBLE_EQ(knots, 5.0 * 3.6f / 1.852f);

    // The letter 'X' names neither wind, so both the true and the relative items are marked, and
    // the old angle of 45.0 stays.
    EXPECT_EQ(Decode(nm_DecodeMWV, "$WIMWV,45.0,X,5.0,M,A"), NM_VALID);
    EXPECT_EQ(db_.trueWindAngle.status, NM_INVALID);
    EXPECT_EQ(db_.relWindSpeed.status, NM_INVALID);
    EXPECT_EQ(Value(db_.trueWindAngle.value), 45.0);
    // Unlike the 'V' of RMA, a 'V' here discards the sentence, for the relative items as well as
    // the true ones.
    EXPECT_EQ(Decode(nm_DecodeMWV, "$WIMWV,45.0,T,5.0,M,V"), NM_FIELD_ERROR);
    EXPECT_EQ(db_.trueWindSpeed.status, NM_NO_DATA);
    EXPECT_EQ(db_.relWindAngle.status, NM_NO_DATA);
}

// The satellite list has twelve places, empty ones included, so the three dilutions stand at fixed
// fields behind it.
TEST_F(NmeaDecode, GsaSatellitesUsedAndDilutions)
{
    ASSERT_EQ(Decode(nm_DecodeGSA, "$GPGSA,A,3,17,28,06,01,30,20,26,13,,,,,1.8,1.1,1.5"), NM_VALID);
    int32_t prn[NM_SATELLITES];
    int32_t count = 0;
    KtxStatus status = 0;
    nm_GetPRNSats(&db_, prn, &count, &status);
    EXPECT_EQ(status, NM_VALID);
    ASSERT_EQ(count, 8);
    EXPECT_EQ(prn[0], 17);
    EXPECT_EQ(prn[7], 13);
    // Places past the count read as 0.
    EXPECT_EQ(prn[8], 0);
    char fix = 0;
    EXPECT_EQ(nm_GetFixMode(&db_, &fix), NM_VALID);
    EXPECT_EQ(fix, '3');
    double value = 0;
    EXPECT_EQ(nm_GetPDOP(&db_, &value), NM_VALID);
    EXPECT_EQ(value, 1.8);
    EXPECT_EQ(nm_GetHDOP(&db_, &value), NM_VALID);
    EXPECT_EQ(value, 1.1);
    EXPECT_EQ(nm_GetVDOP(&db_, &value), NM_VALID);
    EXPECT_EQ(value, 1.5);

    // The last field is missing altogether, and only the item that depends on it reads as no data.
    ASSERT_EQ(Decode(nm_DecodeGSA, "$GPGSA,M,2,05,,,,,,,,,,,,2.0,1.2"), NM_VALID);
    EXPECT_EQ(db_.pdop.status, NM_VALID);
    EXPECT_EQ(db_.hdop.status, NM_VALID);
    EXPECT_EQ(db_.vdop.status, NM_NO_DATA);
    EXPECT_EQ(db_.satellitesUsed.count, 1);
    EXPECT_EQ(db_.selectionMode.value, 'M');

    // A negative satellite number fails the whole sentence, not just the list. PDOP is not reset
    // with the others and stays valid.
    EXPECT_EQ(Decode(nm_DecodeGSA, "$GPGSA,A,3,-3,,,,,,,,,,,,2.0,1.2,1.0"), NM_FIELD_ERROR);
    for (KtxStatus s : {db_.hdop.status, db_.selectionMode.status, db_.fixMode.status, db_.satellitesUsed.status}) {
        EXPECT_EQ(s, NM_NO_DATA);
    }
    EXPECT_EQ(db_.pdop.status, NM_VALID);
    EXPECT_EQ(Value(db_.pdop.value), 2.0);
    EXPECT_EQ(Decode(nm_DecodeGSA, "$GPGSA,A,4,,,,,,,,,,,,,2.0,1.2,1.0"), NM_FIELD_ERROR);
}

// A group is spread over several sentences, and the decoder carries its state in satellitesInView:
// the total, the last number taken and the entries filled. A sentence is accepted only if it fits
// that state.
TEST_F(NmeaDecode, GsvGathersTheSatellitesOfAGroup)
{
    // A reference, so the checks below see what each Decode() changes.
    const NmSatellitesInView& view = db_.satellitesInView;
    ASSERT_EQ(Decode(nm_DecodeGSV, "$GPGSV,2,1,07,17,72,207,32,28,59,095,,06,35,347,25,01,29,132,23"), NM_VALID);
    EXPECT_EQ(view.filled, 4);
    EXPECT_EQ(view.inView, 7);
    EXPECT_EQ(view.sentences, 2);
    EXPECT_EQ(view.lastSentence, 1);
    EXPECT_EQ(view.entries[0].prn, 17);
    EXPECT_EQ(view.entries[0].elevation, 72);
    EXPECT_EQ(view.entries[0].azimuth, 207);
    EXPECT_EQ(view.entries[0].snr, 32);
    EXPECT_EQ(view.entries[1].snr, 0);  // empty ratio
    EXPECT_EQ(view.entries[1].status, NM_VALID);
    // Entries beyond the group's satellites hold none.
    EXPECT_EQ(view.entries[7].status, NM_NO_DATA);

    // A sentence that does not continue the group stores nothing.
    const std::string otherGroup[] = {
        "$GPGSV,3,2,07,30,23,011,29,20,17,069,20,26,09,293,23",
        "$GPGSV,2,2,08,30,23,011,29,20,17,069,20,26,09,293,23",
        "$GPGSV,2,3,07,30,23,011,29,20,17,069,20,26,09,293,23",
    };
    // Against a group of 2 sentences and 7 satellites with number 1 taken, these differ in the
    // total (3), in the satellites in view (8) and in the sequence (3 instead of 2). Entry 4 is
    // still waiting for its sentence, so it must stay never received.
    for (const std::string& body : otherGroup) {
        EXPECT_EQ(Decode(nm_DecodeGSV, body), NM_GSV_NOT_IN_GROUP) << body;
        EXPECT_EQ(view.filled, 4);
        EXPECT_EQ(view.entries[4].status, NM_NEVER_RECEIVED);
    }
    // The last sentence carries in view mod 4 blocks: a missing number is no
    // data, a missing elevation invalid.
    ASSERT_EQ(Decode(nm_DecodeGSV, "$GPGSV,2,2,07,30,23,011,29,,17,069,20,47,,,"), NM_VALID);
    // Seven satellites leave 7 mod 4 = 3 blocks here. The two unusable ones keep their places and
    // are counted as filled.
    EXPECT_EQ(view.filled, 7);
    EXPECT_EQ(view.lastSentence, 2);
    EXPECT_EQ(view.entries[4].prn, 30);
    EXPECT_EQ(view.entries[5].status, NM_NO_DATA);
    EXPECT_EQ(view.entries[6].status, NM_INVALID);

    NmSatellitesInView copy;
    nm_GetSatellites(&db_, &copy);
    // The comparison goes byte by byte, so the getter must deliver an exact copy of the structure.
    EXPECT_EQ(std::memcmp(&copy, &view, sizeof copy), 0);

    // A bad header: every entry reads as no data.
    EXPECT_EQ(Decode(nm_DecodeGSV, "$GPGSV,0,1,07,30,23,011,29"), NM_FIELD_ERROR);
    for (const NmSatellite& entry : view.entries) {
        EXPECT_EQ(entry.status, NM_NO_DATA);
    }
}

// The table holds twelve satellites, so the count in view is cut from 16 to 12 and is already
// reached after the third sentence.
TEST_F(NmeaDecode, GsvKeepsTheFirstTwelveOfMoreInView)
{
    const NmSatellitesInView& view = db_.satellitesInView;
    const char* group[] = {
        "$GPGSV,4,1,16,02,05,307,,03,21,174,29,04,12,038,23,06,07,270,06",
        "$GPGSV,4,2,16,07,46,259,26,08,01,143,28,09,67,312,39,16,47,064,35",
        "$GPGSV,4,3,16,22,08,167,29,23,68,103,28,26,23,045,27,27,12,109,21",
        "$GPGSV,4,4,16,30,12,249,17,46,31,150,,48,38,197,,51,37,160,",
    };
    for (const char* body : group) {
        ASSERT_EQ(Decode(nm_DecodeGSV, body), NM_VALID) << body;
    }
    // Complete with twelve: the last sentence is taken, its satellites are not.
    EXPECT_EQ(view.inView, 12);
    EXPECT_EQ(view.filled, 12);
    // Equal numbers mark a complete group, which is why the fourth sentence must still be
    // accepted.
    EXPECT_EQ(view.lastSentence, view.sentences);
    // Number 27 closes the third sentence; 30, 46, 48 and 51 from the fourth are dropped.
    EXPECT_EQ(view.entries[11].prn, 27);
    for (const NmSatellite& entry : view.entries) {
        EXPECT_EQ(entry.status, NM_VALID);
    }

    // No satellite in view: a complete group of none.
    ASSERT_EQ(Decode(nm_DecodeGSV, "$GPGSV,1,1,00"), NM_VALID);
    EXPECT_EQ(view.filled, 0);
    EXPECT_EQ(view.inView, 0);
    EXPECT_EQ(view.lastSentence, view.sentences);
    EXPECT_EQ(view.entries[0].status, NM_NO_DATA);
}

// Copying and resetting work by sentence type, and an item shared by several types, such as the
// position, is affected through any of them.
TEST_F(NmeaDecode, CopiesAndResetsTakeTheirSentencesItems)
{
    ASSERT_EQ(Decode(nm_DecodeRMC, "$GPRMC,081836,A,3751.65,S,14507.36,E,012.5,010.0,130998,020.0,E,D"), NM_VALID);
    ASSERT_EQ(Decode(nm_DecodeGGA, "$GPGGA,081836,3751.65,S,14507.36,E,2,08,0.9,545.4,M,46.9,M,,"), NM_VALID);
    ASSERT_EQ(Decode(nm_DecodeGSV, "$GPGSV,1,1,01,17,72,207,32"), NM_VALID);
    // Set by hand, because decoding RMC leaves this status at never received and the reset below
    // would otherwise change nothing visible.
    db_.magCog.status = NM_VALID;

    NmeaDatabase other;
    nm_InitStruct(&other);
    // The source comes first and the destination second, as in the other copy calls.
    nm_CopyGGAFields(&db_, &other);
    EXPECT_EQ(other.position.status, NM_VALID);
    EXPECT_EQ(other.gpsQuality.value, '2');
    EXPECT_EQ(Value(other.antennaAltitude.value), 545.4);
    EXPECT_EQ(other.sog.status, NM_NEVER_RECEIVED);  // an RMC item
    nm_CopyRMCFields(&db_, &other);
    EXPECT_EQ(Value(other.sog.knots), 12.5);
    EXPECT_EQ(Value(other.magCog.value), 350.0);
    // The source holds 'D' from the RMC sentence, so the initial 'A' shows that the copy skipped
    // it.
    EXPECT_EQ(other.modeIndicator.value, 'A');  // never copied

    nm_ResetRMCFields(&db_);
    EXPECT_EQ(db_.magCog.status, NM_NEVER_RECEIVED);
    EXPECT_EQ(Value(db_.magCog.value), 0.0);
    EXPECT_EQ(db_.rmcStatus.value, 'A');
    // GGA wrote the position last, but it belongs to RMC too and is reset with it.
    EXPECT_EQ(db_.position.status, NM_NEVER_RECEIVED);
    EXPECT_EQ(db_.gpsQuality.status, NM_VALID);  // a GGA item
    nm_ResetGSVFields(&db_);
    EXPECT_EQ(db_.satellitesInView.filled, 0);
    EXPECT_EQ(db_.satellitesInView.lastSentence, 0);
    EXPECT_EQ(db_.satellitesInView.entries[0].status, NM_NEVER_RECEIVED);

    // The two databases differ at this point, in the position among other items, so equality
    // afterwards comes from the copy.
    nm_CopyData(&other, &db_);
    EXPECT_EQ(std::memcmp(&other, &db_, sizeof db_), 0);
}

} // namespace
