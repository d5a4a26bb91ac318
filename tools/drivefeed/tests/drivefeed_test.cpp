// The generated receiver: its walk along a path and back, and the
// sentences of an epoch as a reader takes them apart.
#include "tools/drivefeed/drivefeed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using drivefeed::Drive;
using drivefeed::Fix;
using drivefeed::GeoPoint;

// Checks the walk, the text of one epoch and the feed that joins them. Sentences are split at
// their commas into fields, with the talker and type at index 0, and coordinates are turned back
// into signed degrees, so the checks compare values with the input fix. Positions are compared by
// ground distance, with a tolerance in metres.
std::vector<std::string> fieldsOf(const std::string& sentence)
{
    std::vector<std::string> fields;
    // The count is one less than the star's index because the copy starts after the dollar sign;
    // the checksum and line end are left out.
    std::stringstream body(sentence.substr(1, sentence.find('*') - 1));
    for (std::string field; std::getline(body, field, ',');) {
        fields.push_back(field);
    }
    if (sentence.back() == ',') {
        fields.emplace_back();
    }
    return fields;
}

// ddmm.mmmm and its hemisphere as degrees.
double degreesOf(const std::string& value, const std::string& hemisphere, int degreeDigits)
{
    // The degree digits are split off by width, two for latitude and three for longitude:
    // 3352.5900 is 33 + 52.59 / 60 = 33.8765, negated for S.
    const double degrees = std::stod(value.substr(0, degreeDigits)) + std::stod(value.substr(degreeDigits)) / 60.0;
    return hemisphere == "S" || hemisphere == "W" ? -degrees : degrees;
}

TEST(DriveFeed, TheWalkGoesToTheEndAndBackAtItsSpeed)
{
    const std::vector<GeoPoint> path = {{45.50, 10.25}, {45.51, 10.25}, {45.51, 10.27}};
    const Drive drive(path, 2.0);
    // 0.01 degrees north is 1113.2 m; 0.02 degrees east shrinks by the cosine of 45.51 degrees to
    // about 1560 m.
    EXPECT_NEAR(drive.Length(), 1113.2 + 1559.6, 2.0);
    // Seconds to walk one way at 2 m/s, about 1337; there and back takes twice this.
    const double lap = drive.Length() / 2.0;
    const struct {
        double seconds;
        GeoPoint at;
        double course;
    } cases[] = {
        {0.0, path[0], 0.0},
        {1113.2 / 4.0, {45.505, 10.25}, 0.0},          // half way up the first leg
        {lap - 1.0, {45.51, 10.27}, 90.0},              // at the end, going east
        {lap + 1.0, {45.51, 10.27}, 270.0},             // and back west
        {2.0 * lap - 100.0, {45.5018, 10.25}, 180.0},   // 200 m from the start, going south
        {2.0 * lap, path[0], 0.0},                      // the next lap
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const Fix fix = drive.At(c.seconds);
        EXPECT_LT(drivefeed::Distance(fix.position, c.at), 5.0);
        // Wraps the difference into -180 to 180, so that 359.5 against 0 counts as -0.5 and not as
        // 359.5.
        EXPECT_NEAR(std::fmod(fix.courseDegrees - c.course + 540.0, 360.0) - 180.0, 0.0, 1.0);
        EXPECT_DOUBLE_EQ(fix.metresPerSecond, 2.0);
    }
    // A second apart the receiver is its speed further, turns aside.
    for (double t = 10.0; t < 2.0 * lap; t += 97.0) {
        // Only an upper bound holds: across a corner or the turnaround the straight line is
        // shorter than the 2 m walked.
        const double step = drivefeed::Distance(drive.At(t).position, drive.At(t + 1.0).position);
        EXPECT_LE(step, 2.0 + 1e-6) << t;
    }
}

TEST(DriveFeed, AnEpochIsAThreeDFixInEverySentence)
{
    Fix fix;
    // South and west, so that both signs must become hemisphere letters and the longitude needs a
    // leading zero.
    fix.position = {-33.8765, -70.65};
    fix.courseDegrees = 123.4;
    fix.metresPerSecond = 5.0;
    // 2021-02-28 12:34:56 UTC.
    const std::vector<std::string> epoch = drivefeed::Epoch(fix, 1614515696, 540.0);
    // Eight satellites take two GSV sentences, which makes six in all. The fixed indexes below
    // need this to hold, hence ASSERT.
    ASSERT_EQ(epoch.size(), 6u);
    const char* kinds[] = {"$GPRMC", "$GPGGA", "$GPGSA", "$GPGSV", "$GPGSV", "$GPVTG"};
    for (size_t i = 0; i < epoch.size(); ++i) {
        const std::string& line = epoch[i];
        SCOPED_TRACE(line);
        EXPECT_EQ(line.rfind(kinds[i], 0), 0u);
        ASSERT_GE(line.size(), 6u);
        EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
        const size_t star = line.find('*');
        // Going on without a star would run the checksum loop past the end of the line.
        ASSERT_NE(star, std::string::npos);
        unsigned sum = 0;
        for (size_t at = 1; at < star; ++at) {
            sum ^= static_cast<unsigned char>(line[at]);
        }
        EXPECT_EQ(std::strtoul(line.substr(star + 1, 2).c_str(), nullptr, 16), sum);
        EXPECT_LE(line.size(), 82u) << "an NMEA sentence's longest";
    }
    const std::vector<std::string> rmc = fieldsOf(epoch[0]);
    EXPECT_EQ(rmc[1], "123456.00");
    EXPECT_EQ(rmc[2], "A");
    EXPECT_NEAR(degreesOf(rmc[3], rmc[4], 2), -33.8765, 1e-6);
    EXPECT_NEAR(degreesOf(rmc[5], rmc[6], 3), -70.65, 1e-6);
    EXPECT_NEAR(std::stod(rmc[7]), 9.7, 0.05);  // knots
    EXPECT_EQ(rmc[8], "123.4");
    EXPECT_EQ(rmc[9], "280221");
    EXPECT_EQ(rmc[10], "3.0") << "the variation the receiver reports";
    EXPECT_EQ(rmc[11], "E");
    const std::vector<std::string> gga = fieldsOf(epoch[1]);
    EXPECT_EQ(gga[6], "1");
    EXPECT_EQ(gga[7], "08");
    EXPECT_EQ(gga[8], "1.2");
    EXPECT_EQ(gga[9], "540.0");
    const std::vector<std::string> gsa = fieldsOf(epoch[2]);
    EXPECT_EQ(gsa[2], "3");
    int used = 0;
    // Fields 3 to 14 are the twelve satellite slots; the empty ones survive the split because the
    // dilutions follow them.
    for (int i = 3; i < 15; ++i) {
        used += !gsa[static_cast<size_t>(i)].empty();
    }
    EXPECT_EQ(used, drivefeed::kSatellites);
    const std::vector<std::string> gsv = fieldsOf(epoch[3]);
    EXPECT_EQ(gsv[1], "2");
    EXPECT_EQ(gsv[3], "08");
    const std::vector<std::string> vtg = fieldsOf(epoch[5]);
    EXPECT_EQ(vtg[1], "123.4");
    EXPECT_EQ(vtg[7], "18.0");  // km/h
}

TEST(DriveFeed, AFeedsEpochsFollowTheDriveASecondApart)
{
    drivefeed::Feed feed(Drive({{45.5, 10.25}, {45.6, 10.25}}, 10.0), 0.0);
    for (int second = 0; second < 3; ++second) {
        // Upcoming has to be read before Next, which moves the counter on. At 10 m/s the walk is
        // still on its way north, 0, 10 and 20 m from the start.
        EXPECT_LT(drivefeed::Distance(feed.Upcoming().position, {45.5 + second * 10.0 / 111319.49, 10.25}), 0.5);
        const std::vector<std::string> rmc = fieldsOf(feed.Next(1614515696 + second).front());
        EXPECT_EQ(rmc[1], "12345" + std::to_string(6 + second) + ".00");
    }
}

} // namespace
