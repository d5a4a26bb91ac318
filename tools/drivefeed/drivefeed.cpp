// The generated receiver's positions and sentences.
#include "tools/drivefeed/drivefeed.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

namespace drivefeed {

namespace {

// Turns seconds into a moving position, and that position into checksummed NMEA text. Drive
// measures its path once, when built; At then folds the distance walked into that length and
// interpolates on the leg it lands on. Epoch formats a Fix with angle and number, and Sentence
// frames each body. Feed joins the two: its epoch counter picks the position, while the caller's
// utcSeconds dates the text.
constexpr double kPi = 3.14159265358979323846;
constexpr double kMetresPerDegree = 111319.49;
constexpr double kKnotsPerMetrePerSecond = 3600.0 / 1852.0;
constexpr double kKilometresPerHourPerMetrePerSecond = 3.6;
constexpr double kGeoidSeparation = 46.9;

// The satellites in view: PRN, elevation and azimuth in degrees, and the
// signal in dB-Hz.
struct Satellite {
    int prn;
    int elevation;
    int azimuth;
    int snr;
};
constexpr Satellite kInView[kSatellites] = {
    {2, 71, 112, 44}, {5, 48, 287, 41}, {12, 35, 49, 39}, {15, 62, 201, 43},
    {18, 22, 318, 35}, {21, 28, 145, 37}, {25, 55, 22, 42}, {29, 14, 243, 33},
};

// ddmm.mmmm,N or dddmm.mmmm,E.
std::string angle(double degrees, int degreeDigits, char positive, char negative)
{
    const double magnitude = std::fabs(degrees);
    int whole = static_cast<int>(magnitude);
    double minutes = (magnitude - whole) * 60.0;
    // Minutes that would round to 60.0000 carry into the degrees: 45.9999999 has 59.999994 minutes
    // and prints as 4600.0000, not 4560.0000.
    if (std::lround(minutes * 10000.0) >= 600000) {
        ++whole;
        minutes = 0.0;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%0*d%07.4f,%c", degreeDigits, whole, minutes, degrees < 0 ? negative : positive);
    return text;
}

std::string number(const char* format, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

double Distance(GeoPoint a, GeoPoint b)
{
    const double north = (b.lat - a.lat) * kMetresPerDegree;
    const double east = (b.lon - a.lon) * kMetresPerDegree * std::cos((a.lat + b.lat) / 2.0 * kPi / 180.0);
    return std::hypot(north, east);
}

Drive::Drive(std::vector<GeoPoint> path, double metresPerSecond) : path_(std::move(path)), speed_(metresPerSecond)
{
    // Starting at 0 and adding one running total per further point pairs along_[i] with path_[i],
    // which At relies on.
    along_.push_back(0.0);
    for (size_t i = 1; i < path_.size(); ++i) {
        length_ += Distance(path_[i - 1], path_[i]);
        along_.push_back(length_);
    }
}

Fix Drive::At(double seconds) const
{
    Fix fix;
    // With no length to walk, the fix stays at the first point, or at 0,0 for an empty path, with
    // course and speed 0. This also keeps a zero divisor out of fmod.
    if (path_.size() < 2 || length_ <= 0.0) {
        fix.position = path_.empty() ? GeoPoint{} : path_.front();
        return fix;
    }
    // There and back: a lap is twice the length.
    double d = std::fmod(seconds * speed_, 2.0 * length_);
    const bool back = d > length_;
    if (back) {
        // The way back mirrors the way out: 130 m walked on a 100 m path is 70 m from the start.
        d = 2.0 * length_ - d;
    }
    size_t leg = 1;
    // Stopping at the last leg keeps path_[leg] in range. A distance exactly on a later point
    // picks the leg that ends there.
    while (leg + 1 < path_.size() && along_[leg] < d) {
        ++leg;
    }
    const GeoPoint a = path_[leg - 1], b = path_[leg];
    const double legLength = along_[leg] - along_[leg - 1];
    // A path that opens with a repeated point has a zero-length first leg, picked at d = 0; it
    // must not be divided by.
    const double t = legLength > 0.0 ? (d - along_[leg - 1]) / legLength : 0.0;
    fix.position = {a.lat + (b.lat - a.lat) * t, a.lon + (b.lon - a.lon) * t};
    const double north = b.lat - a.lat;
    const double east = (b.lon - a.lon) * std::cos(a.lat * kPi / 180.0);
    double course = std::atan2(east, north) * 180.0 / kPi + (back ? 180.0 : 0.0);
    // The course is between -180 and 360 here, so adding 360 keeps it from going negative: a leg
    // at -90 walked back gives 90, then 450, then 90.
    course = std::fmod(course + 360.0, 360.0);
    fix.courseDegrees = course;
    fix.metresPerSecond = speed_;
    return fix;
}

std::string Sentence(const std::string& body)
{
    unsigned sum = 0;
    for (const char c : body) {
        // Without the cast a negative char would set high bits in sum, and %02X would print more
        // than two digits.
        sum ^= static_cast<unsigned char>(c);
    }
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + body + tail;
}

std::vector<std::string> Epoch(const Fix& fix, int64_t utcSeconds, double altitudeMetres)
{
    const time_t seconds = static_cast<time_t>(utcSeconds);
    tm utc{};
    gmtime_r(&seconds, &utc);
    // Room for any int the compiler cannot rule out.
    char time[48];
    char date[40];
    std::snprintf(time, sizeof time, "%02d%02d%02d.00", utc.tm_hour, utc.tm_min, utc.tm_sec);
    std::snprintf(date, sizeof date, "%02d%02d%02d", utc.tm_mday, utc.tm_mon + 1, utc.tm_year % 100);
    const std::string position =
        angle(fix.position.lat, 2, 'N', 'S') + "," + angle(fix.position.lon, 3, 'E', 'W');
    const std::string course = number("%.1f", fix.courseDegrees);
    const std::string knots = number("%.1f", fix.metresPerSecond * kKnotsPerMetrePerSecond);

    std::vector<std::string> lines;
    lines.push_back(Sentence(std::string("GPRMC,") + time + ",A," + position + "," + knots + "," + course + "," +
                             date + number(",%.1f,E,A", kVariationEast)));
    lines.push_back(Sentence(std::string("GPGGA,") + time + "," + position + ",1," + number("%02.0f", kSatellites) +
                             number(",%.1f", kHdop) + number(",%.1f,M", altitudeMetres) +
                             number(",%.1f,M,,", kGeoidSeparation)));
    std::string gsa = "GPGSA,A,3";
    // Twelve satellite fields are written whatever the count; an unused one is a bare comma, so
    // the dilutions keep their place.
    for (int i = 0; i < 12; ++i) {
        char prn[8] = ",";
        if (i < kSatellites) {
            std::snprintf(prn, sizeof prn, ",%02d", kInView[i].prn);
        }
        gsa += prn;
    }
    lines.push_back(Sentence(gsa + number(",%.1f", kPdop) + number(",%.1f", kHdop) + number(",%.1f", kVdop)));
    // Four satellites to a message, rounded up: 8 gives 11 / 4 = 2.
    const int messages = (kSatellites + 3) / 4;
    for (int m = 0; m < messages; ++m) {
        std::string gsv = "GPGSV," + std::to_string(messages) + "," + std::to_string(m + 1) + "," +
                          number("%02.0f", kSatellites);
        for (int i = 4 * m; i < 4 * m + 4 && i < kSatellites; ++i) {
            char satellite[32];
            std::snprintf(satellite, sizeof satellite, ",%02d,%02d,%03d,%02d", kInView[i].prn, kInView[i].elevation,
                          kInView[i].azimuth, kInView[i].snr);
            gsv += satellite;
        }
        lines.push_back(Sentence(gsv));
    }
    lines.push_back(Sentence("GPVTG," + course + ",T,,M," + knots + ",N," +
                             number("%.1f", fix.metresPerSecond * kKilometresPerHourPerMetrePerSecond) + ",K,A"));
    return lines;
}

std::vector<std::string> Feed::Next(int64_t utcSeconds)
{
    // The position follows the number of calls, not utcSeconds: a repeated or skipped date still
    // moves the walk on by one second.
    const Fix fix = drive_.At(static_cast<double>(epoch_));
    ++epoch_;
    return Epoch(fix, utcSeconds, altitude_);
}

} // namespace drivefeed
