// Constants of the projection and limits shared by the navigation maths.
#pragma once

#include <cstdint>

namespace nv_internal {

constexpr double kEarthRadius = 6378388.0;
constexpr double kDegreesPerRadian = 57.29577951308;
constexpr double kLatitudeFactor = 1.0067642927;
constexpr double kPi = 3.14159265358979323846;
constexpr double kEpsilon = 2.220446049250313e-16;
constexpr int64_t kCircumference = 40076600;
constexpr int32_t kMaxX = 20038300;
constexpr int32_t kMaxYInverse = 15433198;  // metre-to-degree conversion
constexpr int32_t kMaxY = 15433199;         // route angle, steering, placement, square
constexpr double kMaxLatitude = 80.0;
constexpr double kMetersPerNauticalMile = 1852.2700032;
constexpr double kMilesPerDegree = 60.0;
constexpr double kMaxRange = 21600.0;

constexpr double radians(double degrees) { return degrees / kDegreesPerRadian; }

// An x difference taken the shorter way round the globe.
constexpr double shortDx(int32_t from, int32_t to)
{
    int64_t dx = static_cast<int64_t>(to) - from;
    if (dx > kMaxX) {
        dx -= kCircumference;
    } else if (dx < -kMaxX) {
        dx += kCircumference;
    }
    return static_cast<double>(dx);
}

constexpr bool withinY(const int32_t y, int32_t limit) { return y >= -limit && y <= limit; }

} // namespace nv_internal
