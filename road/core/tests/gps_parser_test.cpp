/*
 * Feeds handwritten NMEA sentences to the parser and compares what it leaves in the signal, motion
 * and satellite records, the acceptance gate and the posted notices. Parser state lives on between
 * Parse calls, so the order of sentences within a test is part of the test, and tables that need a
 * blank start call reset_gps_state per row. Expected map positions go through gps_Degrees and
 * gps_MapPoint, apart from the parser. The expectations need Notices() to take the posted codes
 * and clear the way for the next notice. Heading and field splitting are also tested directly,
 * without the fixture.
 */
#include "road/core/tests/gps_test_support.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace {

class GpsParser : public GpsTest {};

// Degrees are fixed at 45. Padding to seven characters keeps two digits before the point, so
// 0.0115 becomes 4500.0115. Minutes must lie from 0 to below 60, and steps finer than four
// decimals are rounded away.
std::string latitudeText(double minutes)
{
    char text[16];
    std::snprintf(text, sizeof text, "45%07.4f", minutes);
    return text;
}

// Longitude carries three degree digits where latitude has two: 0.0162 becomes 01000.0162.
std::string longitudeText(double minutes)
{
    char text[16];
    std::snprintf(text, sizeof text, "010%07.4f", minutes);
    return text;
}

// The first + already yields a std::string, so ns and ew are appended as characters instead of
// being added to a pointer as integers.
std::string gll(double latMinutes, char ns, double lonMinutes, char ew)
{
    return "$GPGLL," + latitudeText(latMinutes) + "," + ns + "," + longitudeText(lonMinutes) + "," + ew +
           ",225444,A,A";
}

// Goes through the same texts as gll(), so rounding to four decimals affects the expected point
// and the sentence alike. The flag passed to gps_Degrees is true for longitude.
NvMeterPos mapPoint(double latMinutes, char ns, double lonMinutes, char ew)
{
    return gps_MapPoint(gps_Degrees(latitudeText(latMinutes), false, ns),
                        gps_Degrees(longitudeText(lonMinutes), true, ew));
}

TEST_F(GpsParser, RmcFixesTheirSpeedsAndVariation)
{
    // Speeds are knots times 1.852: 1.5 gives 2.778 and is kept, 1.0 gives 1.852 and is zeroed
    // together with the course, as is 1000.08. A variation of 180.0 is still valid, while 200.0,
    // -1.0 or a missing direction are not. West turns the sign of a valid value; 200.0 W stays
    // positive.
    struct Case {
        const char* speedKnots;
        const char* variation;
        const char* direction;
        float speed;
        float course;
        float storedVariation;
        int32_t valid;
    } cases[] = {
        {"1.5", "003.1", "W", 2.778f, 84.4f, -3.1f, 1},
        {"1.0", "003.1", "E", 0.0f, 0.0f, 3.1f, 1},      // 1.852 km/h: too slow for a course
        {"022.4", "200.0", "W", 41.4848f, 84.4f, 200.0f, 0},
        {"540.0", "180.0", "W", 0.0f, 0.0f, -180.0f, 1},  // 1000.08 km/h
        {"539.9", "003.1", "", 999.8948f, 84.4f, 3.1f, 0},
        {"", "-1.0", "E", 0.0f, 0.0f, -1.0f, 0},
    };
    for (const Case& c : cases) {
        // Without the reset a row could pass on values left by the row before it.
        reset_gps_state();
        Parse(std::string("$GPRMC,123519.00,A,4807.038,N,01131.000,E,") + c.speedKnots + ",084.4,230394," +
              c.variation + "," + c.direction + ",A");
        EXPECT_EQ(Notices(), std::vector<int32_t>{APP_CODE_GPS_FIX}) << c.speedKnots;
        const GPSSIGNAL signal = Signal();
        EXPECT_NEAR(signal.speed, c.speed, 1e-3) << c.speedKnots;
        EXPECT_NEAR(signal.course, c.course, 1e-4) << c.speedKnots;
        EXPECT_NEAR(signal.variation, c.storedVariation, 1e-4) << c.variation;
        EXPECT_EQ(signal.variationValid, c.valid) << c.variation;
        // For the row with an empty direction this expects the terminating NUL.
        EXPECT_EQ(signal.variationDirection, c.direction[0]) << c.variation;
        const GPSMOTION motion = Motion();
        // The heading is the integer part of the course: 84.4 gives 84, and a course zeroed for
        // its speed gives 0.
        EXPECT_EQ(motion.heading, static_cast<int32_t>(c.course)) << c.speedKnots;
        // Compared exactly, because the motion record has to give back the very float held by the
        // signal.
        EXPECT_EQ(motion_speed(motion), signal.speed) << c.speedKnots;
    }

    // The fix's texts, degrees and map coordinates.
    const GPSSIGNAL signal = Signal();
    // The last row's state serves here, since the rows share time, date and position. The sentence
    // said 123519.00; six characters are kept.
    EXPECT_STREQ(signal.utcTime, "123519");
    EXPECT_EQ(signal.fixStatus, 'A');
    // Six characters are taken by length, so the check does not depend on a terminator in the date
    // field.
    EXPECT_EQ(std::string(signal.date, 6), "230394");
    EXPECT_STREQ(signal.latitudeText, "4807.038");
    EXPECT_STREQ(signal.longitudeText, "01131.000");
    EXPECT_EQ(signal.latitudeHemisphere, 'N');
    EXPECT_EQ(signal.longitudeHemisphere, 'E');
    // Minutes are divided by 60: 48 + 7.038 / 60 = 48.1173, and 11 + 31 / 60 = 11.516667.
    EXPECT_NEAR(signal.latitude, 48.1173, 1e-4);
    EXPECT_NEAR(signal.longitude, 11.516667, 1e-4);
    const NvMeterPos point = gps_MapPoint(48.1173, 11.516667);
    const GPSMOTION motion = Motion();
    EXPECT_NEAR(motion.x, point.x, 2);
    EXPECT_NEAR(motion.y, point.y, 2);
    EXPECT_EQ(static_cast<int32_t>(signal.easting), motion.x);
    EXPECT_EQ(static_cast<int32_t>(signal.northing), motion.y);

    // Refused: a void fix, a missing position; the state stays.
    for (const char* body : {"$GPRMC,123600,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W",
                             "$GPRMC,123600,A,,N,01131.000,E,022.4,084.4,230394,003.1,W",
                             "$GPRMC,123600,A,4807.038,N,,E,022.4,084.4,230394,003.1,W"}) {
        // These sentences carry the time 123600, so even a refusal that came after storing the
        // time would show up in the byte comparison.
        Parse(body);
        EXPECT_TRUE(Notices().empty()) << body;
        EXPECT_EQ(gps_SameBytes(signal, Signal()), true) << body;
    }

    // The map coordinates come in the form the map data's projection names.
    MapProjectionFlag = 1;
    Parse("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
    // A tolerance of 10000 is enough to tell one coordinate form from the other; it does not test
    // the accuracy of the projection.
    EXPECT_NEAR(Signal().northing, 5330000.0f, 10000.0f);
    EXPECT_NEAR(Signal().easting, 690000.0f, 10000.0f);
}

TEST_F(GpsParser, SuccessivePositionsGiveTheHeadingInEveryQuarter)
{
    // The steps are magnitudes in minutes, so with S or W they lead south or west. Latitude and
    // longitude steps differ so that both come to about 30 units on the map. Headings sit one
    // below the axis, such as 89 for due east, because they are truncated.
    struct Case {
        char ns;
        char ew;
        double latStep;
        double lonStep;
        int32_t heading;
    } cases[] = {
        {'N', 'E', 0.0, 0.0162, 89}, {'N', 'E', 0.0115, 0.0, 359}, {'S', 'W', 0.0, 0.0162, 269},
        {'S', 'W', 0.0115, 0.0, 179}, {'N', 'W', 0.0115, 0.0162, 314}, {'S', 'E', 0.0115, 0.0162, 134},
    };
    for (const Case& c : cases) {
        reset_gps_state();
        const NvMeterPos from = mapPoint(0.0, c.ns, 0.0, c.ew);
        const NvMeterPos to = mapPoint(c.latStep, c.ns, c.lonStep, c.ew);
        const double moved = std::hypot(to.x - from.x, to.y - from.y);
        // Checks the test's own premise before the parser is involved. Two steps of 30 at right
        // angles make about 42.4, still under 45, while a jump of 60 is refused further down.
        ASSERT_GT(moved, 15.0);
        ASSERT_LT(moved, 45.0);

        // The first fix only sets the position, wherever it lies.
        Parse(gll(0.0, c.ns, 0.0, c.ew));
        EXPECT_TRUE(Notices().empty()) << c.ns << c.ew;
        // The position is remembered inside the parser, but the motion record stays blank until a
        // second fix gives a direction.
        EXPECT_EQ(Motion().x, 0);
        Parse(gll(c.latStep, c.ns, c.lonStep, c.ew));
        EXPECT_EQ(Notices(), std::vector<int32_t>{APP_CODE_GPS_FIX}) << c.ns << c.ew;
        const GPSMOTION motion = Motion();
        EXPECT_EQ(motion.heading, c.heading) << c.ns << c.ew << " " << c.latStep;
        EXPECT_NEAR(motion.x, to.x, 1);
        EXPECT_NEAR(motion.y, to.y, 1);
        EXPECT_STREQ(Signal().utcTime, "225444");
        EXPECT_NEAR(Signal().latitude, gps_Degrees(latitudeText(c.latStep), false, c.ns), 1e-5);
    }

    // From a position: 60 units change nothing, and the next fix is measured
    // from the old position (90 units from it, 30 from the one passed over).
    const GPSMOTION at = Motion();
    const GPSSIGNAL signal = Signal();
    // The table's last case left the position at 0.0162 E. The first step lands at 0.0485, which
    // is 0.0323 away; the second lands at 0.0647, which is 0.0485 away. Had the refused fix become
    // the reference, the second would be a 30 unit move and would publish.
    for (double step : {0.0323 + 0.0162, 0.0485 + 0.0162}) {
        Parse(gll(0.0115, 'S', step, 'E'));
        EXPECT_TRUE(Notices().empty()) << step;
        EXPECT_EQ(gps_SameBytes(at, Motion()), true) << step;
        EXPECT_EQ(gps_SameBytes(signal, Signal()), true) << step;
    }
    // 0.0324 lies 0.0162 from the kept position, an ordinary 30 unit step, so publishing resumes
    // after the jumps.
    Parse(gll(0.0115, 'S', 0.0162 + 0.0162, 'E'));
    EXPECT_EQ(Notices(), std::vector<int32_t>{APP_CODE_GPS_FIX});
    EXPECT_EQ(Motion().heading, 89);

    // A void GLL is refused.
    Parse("$GPGLL,4500.0000,N,01000.0000,E,225444,V,N");
    EXPECT_TRUE(Notices().empty());
}

TEST_F(GpsParser, GgaKeepsAltitudeAndQualityAndMovesLikeGll)
{
    Parse("$GPGGA,123519,4500.0000,N,01000.0000,E,1,08,0.9,545.4,M,46.9,M,,");
    // Without a previous position nothing is published, but the signal takes it.
    EXPECT_TRUE(Notices().empty());
    GPSSIGNAL signal = Signal();
    // The altitude is stored as an integer: 545.4 becomes 545.
    EXPECT_EQ(signal.altitude, 545);
    EXPECT_EQ(signal.altitudeValid, 1);
    EXPECT_EQ(signal.fixQuality, 1);
    EXPECT_STREQ(signal.utcTime, "123519");
    EXPECT_NEAR(signal.latitude, 45.0, 1e-6);
    EXPECT_EQ(signal.latitudeText[0], '\0');  // only RMC keeps the texts
    EXPECT_EQ(Motion().x, 0);

    // With a unit other than M the altitude is marked invalid and the old number stays, while the
    // quality is still taken from the sentence.
    Parse("$GPGGA,123520,4500.0000,N,01000.0000,E,2,08,0.9,-12.8,F,46.9,M,,");
    signal = Signal();
    EXPECT_EQ(signal.altitudeValid, 0);
    EXPECT_EQ(signal.altitude, 545);
    EXPECT_EQ(signal.fixQuality, 2);
    // Refused without a position.
    Parse("$GPGGA,123521,,N,01000.0000,E,0,00,,,M,,M,,");
    // The refused sentence carries quality 0, so a 2 here shows that nothing of it was stored.
    EXPECT_EQ(Signal().fixQuality, 2);

    // After an RMC the GGA's move of 30 units is published with its heading;
    // the speed stays the RMC's.
    Parse("$GPRMC,123522,A,4500.0000,N,01000.0000,E,5.0,045.0,230394,,,A");
    // An RMC publishes even though the position has not moved; a GGA needs a move.
    EXPECT_EQ(Notices(), std::vector<int32_t>{APP_CODE_GPS_FIX});
    Parse("$GPGGA,123523,4500.0115,N,01000.0000,E,1,08,0.9,546.0,M,46.9,M,,");
    EXPECT_EQ(Notices(), std::vector<int32_t>{APP_CODE_GPS_FIX});
    // The move is due north, so its truncated heading replaces the RMC's course of 45.
    EXPECT_EQ(Motion().heading, 359);
    // 5.0 knots times 1.852.
    EXPECT_NEAR(motion_speed(Motion()), 9.26f, 1e-4);
    EXPECT_EQ(Signal().altitude, 546);
}

TEST_F(GpsParser, GsaDrivesTheGateFromPrecisionAndSpeed)
{
    // In mode 3 PDOP decides: 3.5 passes at speed 1.0, 3.6 fails at 1.9, 4.0 passes at 2.5 and 6.6
    // fails even at 99. In mode 2 HDOP decides: 2.1 fails at rest, 3.4 passes at 2.0, 3.5 fails at
    // 2.5 and 4.0 passes at 3.0. In mode 1 the gate keeps its value. Where the gate should move,
    // before is the opposite of after, so an untouched gate fails the row.
    struct Case {
        char previousFix;
        char fix;
        const char* pdop;
        const char* hdop;
        float speed;
        uint8_t before;
        uint8_t after;
    } cases[] = {
        {'3', '3', "4.0", "1.0", 1.5f, 1, 0}, {'3', '3', "4.0", "1.0", 2.5f, 0, 1},
        {'3', '3', "3.0", "9.9", 0.0f, 0, 1}, {'3', '3', "3.5", "9.9", 1.0f, 0, 1},
        {'3', '3', "3.6", "1.0", 1.9f, 1, 0}, {'3', '3', "6.5", "9.9", 3.0f, 0, 1},
        {'3', '3', "6.6", "1.0", 99.0f, 1, 0}, {'2', '2', "9.9", "2.0", 0.0f, 0, 1},
        {'2', '2', "1.0", "2.1", 0.0f, 1, 0}, {'2', '2', "9.9", "4.0", 3.0f, 0, 1},
        {'2', '2', "9.9", "3.4", 2.0f, 0, 1}, {'2', '2', "1.0", "3.5", 2.5f, 1, 0},
        {'3', '2', "99", "99", 0.0f, 0, 1},  // a new fix mode opens it whatever the precision
        {'2', '3', "99", "99", 0.0f, 0, 1},  {'1', '1', "1.0", "1.0", 9.0f, 0, 0},
        {'1', '1', "99", "99", 0.0f, 1, 1},
    };
    for (const Case& c : cases) {
        char text[96];
        // This first GSA serves to set the previous fix mode; what it does to the gate is
        // overwritten below.
        std::snprintf(text, sizeof text, "$GPGSA,A,%c,04,05,,09,12,,,24,,,,,1.0,1.0,1.0", c.previousFix);
        Parse(text);
        GPSSIGNAL signal{};
        // Speed and gate are set after the first GSA and before the second, because the second
        // judges the precision by the stored speed and the first may itself move the gate.
        signal.speed = c.speed;
        set_gps_signal(&signal);
        set_acceptance_gate(c.before);
        std::snprintf(text, sizeof text, "$GPGSA,M,%c,04,05,,09,12,,,24,,,,,%s,%s,2.1", c.fix, c.pdop, c.hdop);
        Parse(text);
        EXPECT_EQ(get_acceptance_gate(), c.after)
            << c.previousFix << " " << c.fix << " " << c.pdop << " " << c.hdop << " " << c.speed;
    }
}

TEST_F(GpsParser, TheGateKeepsFixesOutButNotTheSatellites)
{
    // Mode 3 is recorded first, so that the mode 2 sentence at the end counts as a change.
    Parse("$GPGSA,A,3,04,05,,09,12,,,24,,,,,1.0,1.0,1.0");
    set_acceptance_gate(0);
    const GPSSIGNAL signal = Signal();
    for (const char* body : {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W",
                             "$GPGLL,4807.038,N,01131.000,E,225444,A", "$GPGLL,4807.050,N,01131.000,E,225445,A",
                             "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
                             "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K", "$GPZDA,201530.00,04,07,2002,00,00"}) {
        // The two GLL positions are 0.012 minutes apart, close to the 0.0115 step that publishes
        // elsewhere, so an open gate would let the move through.
        Parse(body);
        EXPECT_EQ(gps_SameBytes(signal, Signal()), true) << body;
    }
    EXPECT_TRUE(Notices().empty());
    Parse("$GPGSV,1,1,01,07,40,083,46");
    EXPECT_EQ(Notices(), std::vector<int32_t>{APP_CODE_GPS_SATELLITES});
    const GPSSATELLITE satellites = Satellites();
    EXPECT_EQ(satellites.numbers[0], 7);
    EXPECT_EQ(satellites.utcTime[0], '\0');  // the ZDA was kept out
    // A new fix mode opens the gate again.
    Parse("$GPGSA,A,2,04,05,,09,12,,,24,,,,,9.0,9.0,9.0");
    // Precision 9.0 would fail in an unchanged mode 2; the change from 3 to 2 is what opens the
    // gate.
    EXPECT_EQ(get_acceptance_gate(), 1);
}

TEST_F(GpsParser, GsvMessagesMakeOneReport)
{
    // A report gathers three sources: selection, used satellites and precision from GSA, time and
    // date from ZDA, and the satellites in view from the GSV set. The notice waits for the set's
    // last message.
    Parse("$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1");
    Parse("$GPZDA,201530.00,04,07,2002,00,00");
    Parse("$GPGSV,3,1,11,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45");
    Parse("$GPGSV,3,2,11,15,40,083,,16,17,308,41,17,07,344,39,18,22,228,45");
    EXPECT_TRUE(Notices().empty());
    Parse("$GPGSV,3,3,11,19,40,083,46,20,17,308,41,21,07,344,39");
    EXPECT_EQ(Notices(), std::vector<int32_t>{APP_CODE_GPS_SATELLITES});
    GPSSATELLITE satellites = Satellites();
    EXPECT_EQ(satellites.selectionMode, 'A');
    EXPECT_EQ(satellites.fixMode, '3');
    // Empty fields count as 0 and keep their place, so the satellite after a gap is not moved up.
    const int32_t used[GPS_USED_SATELLITES] = {4, 5, 0, 9, 12, 0, 0, 24, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(satellites.used, used, sizeof used), 0);
    EXPECT_STREQ(satellites.pdop, "2.5");
    EXPECT_STREQ(satellites.hdop, "1.3");
    EXPECT_STREQ(satellites.vdop, "2.1");
    // Message total and number are kept as characters, whereas inView is a number.
    EXPECT_EQ(satellites.messageTotal, '3');
    EXPECT_EQ(satellites.messageNumber, '3');
    EXPECT_EQ(satellites.inView, 11);
    // The entries not listed are 0, so the comparison also covers the unused end of the array.
    const int32_t numbers[GPS_VIEW_SATELLITES] = {1, 2, 12, 14, 15, 16, 17, 18, 19, 20, 21};
    EXPECT_EQ(std::memcmp(satellites.numbers, numbers, sizeof numbers), 0);
    EXPECT_EQ(satellites.elevations[2], 7);
    EXPECT_EQ(satellites.azimuths[3], 228);
    // The fifth satellite was sent without a signal strength, which reads as 0.
    EXPECT_EQ(satellites.snr[4], 0);
    EXPECT_EQ(satellites.snr[10], 39);
    EXPECT_STREQ(satellites.utcTime, "201530.00");
    // Day, month and the last two digits of the year are joined: 04, 07, 2002.
    EXPECT_STREQ(satellites.date, "040702");

    // Satellites beyond the sixteenth are not stored.
    for (int n = 1; n <= 5; ++n) {
        char text[96];
        // Message n starts at satellite 4 * (n - 1) + 1, so message 5 carries 17 to 20, past the
        // sixteen places.
        const int first = 4 * (n - 1) + 1;
        std::snprintf(text, sizeof text, "$GPGSV,5,%d,20,%02d,10,100,30,%02d,11,101,31,%02d,12,102,32,%02d,13,103,33",
                      n, first, first + 1, first + 2, first + 3);
        Parse(text);
    }
    EXPECT_EQ(Notices(), std::vector<int32_t>{APP_CODE_GPS_SATELLITES});
    satellites = Satellites();
    // The count keeps the sentence's 20 even though sixteen are stored.
    EXPECT_EQ(satellites.inView, 20);
    EXPECT_EQ(satellites.numbers[15], 16);
    EXPECT_EQ(satellites.snr[15], 33);
    EXPECT_STREQ(satellites.utcTime, "201530.00");
    EXPECT_STREQ(satellites.vdop, "2.1");

    // With the satellite flag at 0 nothing is parsed.
    set_gps_status_byte(0);
    Parse("$GPGSV,1,1,01,07,40,083,46");
    EXPECT_TRUE(Notices().empty());
    // Still satellite 1 from the five-message set; the ignored sentence carried 7.
    EXPECT_EQ(Satellites().numbers[0], 1);
    EXPECT_EQ(get_gps_status_byte(), 0);
    // A notice sets it again.
    set_gps_status_byte(1);
    Parse("$GPGSV,1,1,01,07,40,083,46");
    EXPECT_EQ(Satellites().numbers[0], 7);
}

TEST_F(GpsParser, GsvMessageNumbersBelowOneStoreNothing)
{
    // Subtracting '0' from these gives 0, -1 and -16. At four satellites a message their first
    // places would be -4, -8 and -68, all in front of the arrays.
    for (char number : {'0', '/', ' '}) {
        reset_gps_state();
        Parse("$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1");
        Parse("$GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45");
        // Its satellites, 31 to 34, and their values occur in neither neighbour, so a stray store
        // would stand out.
        Parse(std::string("$GPGSV,2,") + number + ",08,31,41,051,47,32,42,052,48,33,43,053,49,34,44,054,50");
        Parse("$GPGSV,2,2,08,15,40,083,46,16,17,308,41,17,07,344,39,18,22,228,45");
        const GPSSATELLITE satellites = Satellites();
        // The precision texts are checked as well, because a store in front of an array would land
        // in other data.
        EXPECT_STREQ(satellites.vdop, "2.1") << number;
        EXPECT_STREQ(satellites.hdop, "1.3") << number;
        EXPECT_EQ(satellites.messageTotal, '2') << number;
        EXPECT_EQ(satellites.inView, 8) << number;
        const int32_t numbers[GPS_VIEW_SATELLITES] = {1, 2, 12, 14, 15, 16, 17, 18};
        EXPECT_EQ(std::memcmp(satellites.numbers, numbers, sizeof numbers), 0) << number;
        for (int i = 8; i < GPS_VIEW_SATELLITES; ++i) {
            // The OR is 0 just when all three values are 0.
            EXPECT_EQ(satellites.elevations[i] | satellites.azimuths[i] | satellites.snr[i], 0) << number << i;
        }
    }
}

TEST_F(GpsParser, VtgSetsTheMotionWithoutPublishing)
{
    Parse("$GPGLL,4500.0000,N,01000.0000,E,225444,A,A");
    Parse("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K");
    EXPECT_TRUE(Notices().empty());
    // The VTG's course of 054.7 has not reached the motion record.
    EXPECT_EQ(Motion().heading, 0);
    // The next published move carries the VTG's speed and its own heading.
    Parse("$GPGLL,4500.0000,N,01000.0162,E,225445,A,A");
    EXPECT_EQ(Notices(), std::vector<int32_t>{APP_CODE_GPS_FIX});
    // 5.5 knots times 1.852 gives 10.186; the sentence's own 010.2 km/h is not what is used.
    EXPECT_NEAR(motion_speed(Motion()), 10.186f, 1e-4);
    EXPECT_EQ(Motion().heading, 89);
}

TEST_F(GpsParser, OneNoticeWaitsUntilTheGuiThreadHasHandledIt)
{
    const std::string rmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";
    set_gps_status_byte(0);
    Parse(rmc);
    EXPECT_EQ(get_gps_status_byte(), 1);  // a notice sets the satellite flag
    Parse(rmc);
    Parse("$GPGSV,1,1,01,07,40,083,46");
    // Codes are taken here without acknowledging, which Notices() could not show. The second RMC
    // and the GSV found the first notice still waiting and posted nothing.
    EXPECT_EQ(core_TakeCodes(app_queue_id(), APP_TYPE_GPS), std::vector<int32_t>{APP_CODE_GPS_FIX});
    // Taking the message from the queue does not free the slot: posting returns 1, refused, until
    // the notice is acknowledged.
    EXPECT_EQ(post_gps_notice(APP_CODE_GPS_FIX), 1);
    acknowledge_gps_notice();
    Parse("$GPGSV,1,1,01,07,40,083,46");
    Parse(rmc);
    // After the acknowledgement whoever comes first gets the slot, so this time the RMC's notice
    // is dropped.
    EXPECT_EQ(core_TakeCodes(app_queue_id(), APP_TYPE_GPS), std::vector<int32_t>{APP_CODE_GPS_SATELLITES});
    acknowledge_gps_notice();
    EXPECT_EQ(post_gps_notice(APP_CODE_GPS_FIX), 0);
    EXPECT_EQ(core_TakeCodes(app_queue_id(), APP_TYPE_GPS), std::vector<int32_t>{APP_CODE_GPS_FIX});
}

// Due north comes out just below 360 instead of as 0, and no move at all gives the same 359. Code
// that compares headings has to expect 359 and 89 on the axes.
TEST(GpsHeading, MovesAlongTheAxesTruncate)
{
    struct Case {
        double dx;
        double dy;
        int32_t heading;
    } cases[] = {{0, 30, 359}, {30, 0, 89}, {0, -30, 179}, {-30, 0, 269}, {0, 0, 359}, {-30, 30, 314}};
    for (const Case& c : cases) {
        // The start lies off the origin with a negative y, so a result that used positions instead
        // of differences would show.
        EXPECT_EQ(static_cast<int32_t>(compute_heading(100, -200, 100 + c.dx, -200 + c.dy)), c.heading)
            << c.dx << " " << c.dy;
    }
    EXPECT_NEAR(compute_heading(0, 0, 0, 1), 359.9996, 1e-4);
    EXPECT_NEAR(compute_heading(0, 0, 1, 0), 89.99999989, 1e-7);
}

TEST(GpsFields, LongFieldsAndManyFieldsAreCut)
{
    std::string line = "$GPGSV";
    for (int i = 0; i < 40; ++i) {
        // The letter tells the field's position, so a shifted or merged field is noticed.
        line += "," + std::string(30, static_cast<char>('a' + i % 26));
    }
    line += "*00\r\n";
    NMEA_FIELDS fields;
    split_nmea_fields(line.c_str(), fields);
    EXPECT_STREQ(fields[0], "$GPGSV");
    for (int i = 1; i < NMEA_FIELD_COUNT; ++i) {
        // Fields hold 19 characters plus the terminator. Field 0 is the address, hence i - 1 for
        // the letter; fields past the array are dropped.
        EXPECT_EQ(std::string(fields[i]), std::string(19, static_cast<char>('a' + (i - 1) % 26))) << i;
    }

    split_nmea_fields("$GPGLL,1,,3*7F,5,6", fields);
    EXPECT_STREQ(fields[1], "1");
    EXPECT_STREQ(fields[2], "");
    EXPECT_STREQ(fields[3], "3");
    // The '*' ends the split, so 5 and 6 are not fields. This entry held text from the split above
    // and must have been cleared.
    EXPECT_STREQ(fields[4], "");
    split_nmea_fields("$GPGLL,unterminated", fields);
    // Without a '*' the end of the string closes the last field.
    EXPECT_STREQ(fields[1], "unterminated");
}

TEST_F(GpsParser, OverlongSentencesAndNoiseChangeNothingUnsafely)
{
    // Forty fields of thirty characters, in every sentence kind.
    for (const char* kind : {"RMC", "GGA", "GLL", "VTG", "GSA", "GSV", "ZDA"}) {
        std::string body = std::string("$GP") + kind;
        for (int i = 0; i < 40; ++i) {
            // Odd fields after the address hold letters and even ones hold nines, which gives both
            // unreadable numbers and numbers far too large.
            body += "," + std::string(30, i % 2 ? '9' : 'A');
        }
        Parse(body);
    }
    // The texts kept are cut to their records.
    Parse("$GPGSV,1,1,00");
    const GPSSATELLITE satellites = Satellites();
    // The field was already cut to 19 characters and is cut again to what the record holds: 12 for
    // the date, 10 for the time and the precision.
    EXPECT_EQ(std::string(satellites.date), std::string(12, '9'));
    EXPECT_EQ(std::string(satellites.utcTime), std::string(10, 'A'));
    EXPECT_EQ(std::string(satellites.vdop), std::string(10, 'A'));
    // Nineteen nines do not fit an int32_t; the value stops at the maximum instead of wrapping.
    EXPECT_EQ(satellites.used[1], std::numeric_limits<int32_t>::max());

    // Two characters of noise before the '$' are no part of the address.
    Parse("$GPGSA,A,3,04,05,,09,12,,,24,,,,,1.0,1.0,1.0");
    // Drops what the overlong sentences posted, so that the next check sees the RMC's notice
    // alone. The good GSA before it has put the gate into a known state.
    Notices();
    parse_gps_sentence(("xy" + Nmea("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W")).c_str());
    EXPECT_EQ(Notices(), std::vector<int32_t>{APP_CODE_GPS_FIX});
}

} // namespace
