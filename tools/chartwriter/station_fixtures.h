// Port-services directories of tide and current stations for the tests and
// benchmarks of the tide windows and the general information page. The
// tide and current windows' fixture: ports 1 to 8 in this order, a
// semidiurnal tide, a rotary current, a secondary reversing current, a tide
// site without its data, a tide station whose record is damaged (151
// constituent pairs), the semidiurnal tide again far north, a tide with
// double high waters, and the reversing current the secondary refers to.
#pragma once

#include "tools/chartwriter/bluepages.h"

#include <cstdint>
#include <string>
#include <vector>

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

// A harmonic tide station of a directory of tide stations alone.
struct TideSiteFixture {
    std::string name;
    int32_t x = 0;               // Mercator metres
    int32_t y = 0;
    float scale = 1.0f;          // of the amplitudes
    float mean = 2.4f;           // metres
    int32_t constituents = 0;    // 0: the semidiurnal set of the fixture; else rows 0 to n - 1
    bool damaged = false;        // 151 constituent pairs: the record is refused
};

// Tide sites (qualifier 5) with a record each, in the order given (port
// codes from 1), the stations offsetMinutes ahead of UTC.
BluePagesPlan TideStationsPlan(const std::vector<TideSiteFixture>& sites, int16_t offsetMinutes = 60);

}  // namespace chartwriter
