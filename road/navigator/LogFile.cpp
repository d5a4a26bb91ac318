// The log generator's course and its log file of RMC-style lines.
#include "platform/host.h"
#include "road/mapreader/MapData.h"
#include "road/navigator/CLogGenerator.h"
#include "road/navigator/NavigatorClock.h"
#include "road/navigator/PositionConversion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// Room for one line with its newline and terminator; snprintf cuts whatever goes beyond it.
constexpr int32_t kLineBytes = 256;

bool samePoint(tagVERTEX a, tagVERTEX b) { return a.x == b.x && a.y == b.y; }

// Whole degrees of a magnitude (0 for one that is none), so that no
// conversion is undefined.
int32_t wholeDegrees(double magnitude)
{
    return std::isfinite(magnitude) ? static_cast<int32_t>(std::clamp(magnitude, 0.0, 999.0)) : 0;
}

// "DDMM.MMMM" (or "DDDMM.MMMM" with three digits) and the hemisphere.
void formatAngle(double degrees, bool longitude, char* field, size_t size, char* hemisphere)
{
    *hemisphere = degrees < 0 ? (longitude ? 'W' : 'S') : (longitude ? 'E' : 'N');
    // The sign is already in the hemisphere letter, so the digits come from the magnitude: a
    // longitude of -8.25 gives 8 whole degrees and 15 minutes, written "00815.0000" with 'W'.
    const double m = std::fabs(degrees);
    const int32_t whole = wholeDegrees(m);
    const double minutes = (m - whole) * 60.0;
    std::snprintf(field, size, longitude ? "%03d%07.4f" : "%02d%07.4f", whole, minutes);
}

}  // namespace

double CLogGenerator::GetCourse(tagVERTEX from, tagVERTEX to)
{
    // Widened before subtracting, so that far apart coordinates cannot overflow 32 bits.
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    // The angle is in radians with 22/7 for pi. The slope gives it for the first quadrant, and the
    // two tests below mirror it into the others. A zero dx is taken apart to avoid the division.
    double a = dx == 0 ? 11.0 / 7.0 : std::atan(std::fabs(dy / dx));
    if (dx < 0) {
        a = 22.0 / 7.0 - a;
    }
    if (dy < 0) {
        a = 44.0 / 7.0 - a;
    }
    // Turns the angle counted from the x axis toward y into one counted from the y axis toward x.
    // Due east comes out as about 90.04 degrees and due north, like two equal points, as about
    // 359.96.
    const double b = a < 11.0 / 7.0 ? 11.0 / 7.0 - a : 7.853975 - a;
    return b * 57.29577951;
}

int32_t CLogGenerator::FormatRmcLine(tagVERTEX point, tagVERTEX next, const char* sentence, const char* trailer,
                                     RVXSTRING* line)
{
    // The line carries the time at which it is formatted, both as the raw clock value and as the
    // local date.
    const std::time_t now = nav_Now();
    std::tm local{};
    localtime_r(&now, &local);

    double latitude = 0.0;
    double longitude = 0.0;
    ConvertToGeographic(&MapProjectionFlag, point.y, point.x, &latitude, &longitude);
    char latitudeField[32];
    char longitudeField[32];
    char north = 'N';
    char east = 'E';
    formatAngle(latitude, false, latitudeField, sizeof latitudeField, &north);
    formatAngle(longitude, true, longitudeField, sizeof longitudeField, &east);
    const float course = static_cast<float>(GetCourse(point, next));
    // Years before 2000 show their last two digits.
    const int year = local.tm_year + 1900 >= 2000 ? local.tm_year + 1900 - 2000 : (local.tm_year + 1900) % 100;

    char text[kLineBytes];
    // A null text is written as an empty field, since %s must not be given a null pointer.
    std::snprintf(text, sizeof text, "%s,%lld,A,%s,%c,%s,%c,%2.2f,%3.2f,%02d%02d%02d,,%s\n",
                  sentence != nullptr ? sentence : "", static_cast<long long>(now), latitudeField, north,
                  longitudeField, east, static_cast<double>(m_fSpeed), static_cast<double>(course), local.tm_mday,
                  local.tm_mon + 1, year, trailer != nullptr ? trailer : "");
    line->Set(text);
    return 1;
}

int32_t CLogGenerator::WritePolyline(std::FILE* file, std::span<const tagVERTEX> points)
{
    if (file == nullptr) {
        return 0;
    }
    const bool written = WalkPolyline(points, [&](const WALKSTEP& step) {
        RVXSTRING line;
        FormatRmcLine(step.current, step.next, m_pszSentence, m_pszTrailer, &line);
        // Printed through "%s" so that a percent sign in the caller's texts is not read as a
        // format. A failed print answers false to the walk.
        return std::fprintf(file, "%s", line.c_str()) >= 0;
    });
    return written ? 1 : 0;
}

int32_t CLogGenerator::WriteLog(const char* path)
{
    // Checked before the file is opened, because "w" empties a log that already exists at the
    // path.
    if (m_pLinkIds == nullptr || m_sLinkCount <= 0 || m_pszNetworkPath == nullptr || path == nullptr) {
        return 0;
    }
    std::FILE* file = std::fopen(host_Path(path).c_str(), "w");
    if (file == nullptr) {
        return 0;
    }
    if (!OpenShapes()) {
        std::fclose(file);
        return 0;
    }
    bool written = true;
    // The point the next link has to touch. Without a start shape it stays at (-1, -1).
    tagVERTEX last{-1, -1};
    if (m_sStartPointCount >= 1 && m_pStartPoints != nullptr) {
        written = WritePolyline(file, {m_pStartPoints, static_cast<size_t>(m_sStartPointCount)}) == 1;
        last = m_pStartPoints[m_sStartPointCount - 1];
    }
    std::vector<tagVERTEX> shape;
    // The first and last links are left out, as their partial shapes stand for them: of 5 links
    // the loop takes 1, 2 and 3, of 2 links none.
    for (int32_t i = 1; written && i + 1 < m_sLinkCount; ++i) {
        shape.clear();
        GetLinkShape(m_pLinkIds[i], &shape);
        if (shape.empty()) {
            written = false;
        } else if (samePoint(shape.front(), last)) {
            last = shape.back();
            written = WritePolyline(file, shape) == 1;
        } else if (samePoint(shape.back(), last)) {
            // Read before the reversal: a link stored from C to B, reached at B, is walked from B
            // to C and leaves C as the last point.
            last = shape.front();
            std::reverse(shape.begin(), shape.end());
            written = WritePolyline(file, shape) == 1;
        } else {
            written = false;  // the route is broken here
        }
    }
    if (written && m_sEndPointCount >= 1 && m_pEndPoints != nullptr) {
        written = WritePolyline(file, {m_pEndPoints, static_cast<size_t>(m_sEndPointCount)}) == 1;
    }
    CloseShapes();
    // A card that is full or gone shows in the stream's error or its close.
    written = written && std::ferror(file) == 0;
    // Closed in a statement of its own, so that an earlier failure cannot skip it through the
    // short-circuit below.
    const bool closed = std::fclose(file) == 0;
    return written && closed ? 1 : 0;
}
