// A generated GPS receiver on the move: positions along a path, walked
// there and back at a steady speed, and the NMEA sentences a receiver with
// a 3D fix sends for them each second (RMC, GGA, GSA, GSV, VTG).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace drivefeed {

struct GeoPoint {
    double lat = 0.0;  // degrees, north positive
    double lon = 0.0;  // degrees, east positive
};

// Where the receiver is and how it moves.
struct Fix {
    GeoPoint position;
    double courseDegrees = 0.0;  // true, 0 to 360
    double metresPerSecond = 0.0;
};

// A path of at least two points walked from its first point to its last and
// back, over and over.
class Drive {
public:
    Drive(std::vector<GeoPoint> path, double metresPerSecond);

    // The path's length in metres.
    double Length() const { return length_; }
    // The fix after the seconds since the start.
    Fix At(double seconds) const;

private:
    std::vector<GeoPoint> path_;
    std::vector<double> along_;  // metres from the first point to each point
    double length_ = 0.0;
    double speed_;
};

// Ground metres between two points (a local flat earth: the paths' legs are
// short).
double Distance(GeoPoint a, GeoPoint b);

// "$BODY*CS" and CR LF, the checksum the XOR of the body's characters.
std::string Sentence(const std::string& body);

// The satellites the receiver tracks and the dilutions it reports: a 3D
// fix whose HDOP (above 1.01, within 2.4) the outdoor track recorder takes
// at walking speed.
constexpr int kSatellites = 8;
constexpr double kHdop = 1.2;
// The magnetic variation the receiver reports in RMC (degrees east), as a
// receiver does from its own model: the program's model may have expired
// at the PC's date.
constexpr double kVariationEast = 3.0;
constexpr double kPdop = 2.0;
constexpr double kVdop = 1.6;

// One second of sentences at the fix: RMC, GGA, GSA, the GSV group and VTG,
// at the UTC time in seconds since 1970.
std::vector<std::string> Epoch(const Fix& fix, int64_t utcSeconds, double altitudeMetres);

// A feed: the epochs of a drive, from its start at one a second.
class Feed {
public:
    Feed(Drive drive, double altitudeMetres) : drive_(std::move(drive)), altitude_(altitudeMetres) {}
    // The next epoch's sentences, dated utcSeconds.
    std::vector<std::string> Next(int64_t utcSeconds);
    // The fix of the epoch that Next gives next.
    Fix Upcoming() const { return drive_.At(static_cast<double>(epoch_)); }

private:
    Drive drive_;
    double altitude_;
    int64_t epoch_ = 0;
};

} // namespace drivefeed
