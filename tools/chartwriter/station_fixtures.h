// A port-services directory of tide and current stations for the tests and
// benchmarks of the tide and current windows: ports 1 to 8 in this order, a
// semidiurnal tide, a rotary current, a secondary reversing current, a tide
// site without its data, a tide station whose record is damaged (151
// constituent pairs), the semidiurnal tide again far north, a tide with
// double high waters, and the reversing current the secondary refers to.
#pragma once

#include "tools/chartwriter/bluepages.h"

#include <cstdint>

namespace chartwriter {

enum StationFixturePort : int32_t {
    kFixtureSemidiurnal = 1,
    kFixtureRotary = 2,
    kFixtureSecondaryReversing = 3,
    kFixtureNoData = 4,
    kFixtureDamaged = 5,
    kFixturePolar = 6,
    kFixtureDoubleHigh = 7,
    kFixtureReversing = 8,
};

// Site types of tide and current stations (qualifiers 5 and 6).
constexpr uint16_t kTideSiteType = 17;
constexpr uint16_t kCurrentSiteType = 25;

// The sites at (x, y), the polar one at (polarX, polarY), Mercator metres;
// the stations an hour (offsetMinutes) ahead of UTC.
BluePagesPlan StationFixturePlan(int32_t x, int32_t y, int32_t polarX, int32_t polarY, int16_t offsetMinutes = 60);

}  // namespace chartwriter
