// Scripted drives along routes of the dynamic advice's tests: the map links
// of a route (names and shapes, every segment running north, south, east or
// west), the route's plan and way-description records, the matched position
// at any distance along it, and a drive of fixes handed to
// ADVICEGEN_GetDynamicAdvice. The same routes run over a fake of the map
// data reader and over a generated map read by the real one.
#pragma once

#include "road/advice/ADVICEGEN.h"
#include "road/advice/tests/advice_test_support.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

inline bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

inline void PrintTo(const POINT& p, std::ostream* out)
{
    *out << "(" << p.x << ", " << p.y << ")";
}

namespace drive {

// The routing theme of the drives' maps.
constexpr const char* kTheme = "roads";

// A road of the map: its stored name and points in stored order.
struct MapLink {
    std::string name;
    std::vector<POINT> points;
};

// A route link: a map link driven (against its stored order when reversed)
// from `from` to `to` metres along it.
struct RouteEntry {
    size_t link;
    bool reversed;
    int32_t from;
    int32_t to;
};

// A way-description record and the leg whose records it is handed over
// with.
struct LegRecord {
    int leg;
    ROUTESECTION record;
};

struct RouteLayout {
    std::vector<MapLink> links;
    std::vector<RouteEntry> entries;  // a via point: one map link in two entries in a row
    std::vector<LegRecord> records;
};

// Eight links with a via point on the fourth, 3,530 m in all: a right turn
// after 900 m (the first manoeuvre), the via point at 1,800 m, a right turn
// at 2,800 m 30 m before a left turn (combined), the destination at 3,530 m.
// The second link is stored against the driving direction, the fifth has no
// name and the second's is stored with blanks around it.
RouteLayout EightLinkRoute();
// One leg of 40 km: a first link of 36 km and a second of 4 km, eastwards.
RouteLayout LongLegRoute();

// The route of a layout on the map's link ids (one per layout link), as the
// navigator hands it over: the plan's arrays (travel times of a tenth of a
// second per metre) and the legs' start and end parts.
class Route {
public:
    Route(const RouteLayout& layout, std::vector<int32_t> ids);
    Route(const Route&) = delete;
    Route& operator=(const Route&) = delete;

    const PATHPLAN& Plan() const { return plan_; }
    int32_t Length() const { return length_; }
    int32_t LinkId(size_t link) const { return ids_[link]; }
    // The records handed over with a leg.
    std::vector<ROUTESECTION> Records(int leg) const;
    // The matched position `s` metres along the route, travelled forwards
    // at the speed (km/h) or, with againstRoute, backwards.
    tagGPSMATCHEDINFO FixAt(int32_t s, float speed, bool againstRoute = false) const;

private:
    RouteLayout layout_;
    std::vector<int32_t> ids_;
    std::vector<int32_t> linkIds_;
    std::vector<int32_t> lengths_;
    std::vector<int32_t> times_;
    std::vector<std::vector<POINT>> startParts_;
    std::vector<std::vector<POINT>> endParts_;
    std::vector<const POINT*> startTable_;
    std::vector<const POINT*> endTable_;
    std::vector<int16_t> startCounts_;
    std::vector<int16_t> endCounts_;
    PATHPLAN plan_{};
    int32_t length_ = 0;
};

// The generator over the sample settings file (bands: 45 km/h has 600 m for
// the middle and 100 m for the final announcement), made and destroyed with
// the object.
class SampleGenerator {
public:
    SampleGenerator();
    ~SampleGenerator();
    SampleGenerator(const SampleGenerator&) = delete;
    SampleGenerator& operator=(const SampleGenerator&) = delete;
    CAdviceGenerator& operator*() const { return *g_adviceGenerator; }
    CAdviceGenerator* operator->() const { return g_adviceGenerator; }

private:
    AdviceTempDir dir_;
};

// What one call of ADVICEGEN_GetDynamicAdvice gave.
struct Step {
    int32_t s = 0;
    int32_t result = 0;
    int16_t index = -1;  // -1: not written
    int32_t kind = -1;   // -1: no announcement
    std::string text;    // the phrase of an announcement, else empty
    int32_t distance = 0;
    int32_t remainingDistance = 0;
    int32_t remainingTime = 0;
    int16_t code = -1;
    std::string roadName;
    std::string nextRoadName;
    std::string distanceText;
    std::string thirdText;
};

// One fix handed to the generator.
Step Advise(const tagGPSMATCHEDINFO& fix, int32_t s);

// The two below use the test framework (drive_checks.cpp).

// Drives the eight-link route at 45 km/h with a fix every 10 m: the records
// of the whole route handed over first, those of the second leg again after
// the second result 8 past the via point; the drive ends at the first
// result other than 1, 7 and 8.
std::vector<Step> DriveEightLinkRoute(Route& route);
// Checks the drive's announcements, results, codes, names and distances.
void ExpectEightLinkDrive(const std::vector<Step>& steps);

}  // namespace drive
