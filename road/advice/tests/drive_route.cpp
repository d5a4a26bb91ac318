/*
 * Turns a route layout into the arrays of a path plan, computes matched positions along it and
 * hands them to the dynamic advice call. The Route constructor cuts the start and end part of each
 * leg, fills the per-link arrays and last points the plan at them, so the plan is usable only
 * while its Route lives. A distance along the route is turned into an entry, then into metres
 * along that entry's map link, and then into a point and its segment. Advise needs a generator,
 * which SampleGenerator creates and destroys.
 */
#include "road/advice/tests/drive_route.h"

#include "tools/inifiles/inifiles.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <fstream>

namespace drive {

namespace {

// The sum of both differences is the true length only because every segment runs along one axis.
int32_t segmentLength(POINT a, POINT b)
{
    return std::abs(b.x - a.x) + std::abs(b.y - a.y);
}

int32_t polylineLength(const std::vector<POINT>& points)
{
    int32_t length = 0;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        length += segmentLength(points[k], points[k + 1]);
    }
    return length;
}

// The point m metres along a polyline of north-south and east-west
// segments, and the segment holding it (the one it starts, but at the end).
POINT pointAlong(const std::vector<POINT>& points, int32_t m, size_t* segment)
{
    // A distance on an inner point belongs to the segment that starts there: with points at 0, 350
    // and 700 m, 350 gives segment 1 and 0 m into it. The last segment takes whatever is left, so
    // 700 gives its end point and a larger distance runs on past it.
    int32_t at = 0;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        const int32_t length = segmentLength(points[k], points[k + 1]);
        if (m < at + length || k + 2 == points.size()) {
            const int32_t into = m - at;
            const POINT a = points[k];
            const POINT b = points[k + 1];
            *segment = k;
            return {a.x + (b.x > a.x ? into : b.x < a.x ? -into : 0), a.y + (b.y > a.y ? into : b.y < a.y ? -into : 0)};
        }
        at += length;
    }
    *segment = 0;
    // Reached only when there is no segment; at least one point is needed.
    return points.front();
}

// The heading of travel from a to b.
int16_t headingOf(POINT a, POINT b)
{
    // East and west are decided first, so the last line sees north-south segments; y grows
    // northwards.
    if (b.x > a.x) {
        return 90;
    }
    if (b.x < a.x) {
        return 270;
    }
    return b.y > a.y ? 0 : 180;
}

std::vector<POINT> driven(const MapLink& link, bool reversed)
{
    std::vector<POINT> points = link.points;
    if (reversed) {
        std::reverse(points.begin(), points.end());
    }
    return points;
}

// The part of the polyline from `from` to `to` metres.
std::vector<POINT> partOf(const std::vector<POINT>& points, int32_t from, int32_t to)
{
    // Inner points are kept only strictly between the two ends, so that an end falling on a point
    // is not doubled. For Via Delta, with points at 0, 150 and 400 m, the part from 0 to 200 has
    // three points and the part from 200 to 400 has two.
    size_t segment = 0;
    std::vector<POINT> part{pointAlong(points, from, &segment)};
    int32_t at = 0;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        at += segmentLength(points[k], points[k + 1]);
        if (at > from && at < to) {
            part.push_back(points[k + 1]);
        }
    }
    part.push_back(pointAlong(points, to, &segment));
    return part;
}

ROUTESECTION record(uint16_t first, int16_t last, uint8_t manoeuvre, uint8_t direction, int32_t length,
                    const char* name)
{
    ROUTESECTION r = advice_Section(manoeuvre, 0, direction, name, "", length);
    r.firstLinkIndex = first;
    r.lastLinkIndex = last;
    return r;
}

} // namespace

RouteLayout EightLinkRoute()
{
    RouteLayout layout;
    layout.links = {
        {"Via Alpha", {{10000, 10000}, {10400, 10000}}},
        {"  Via Beta ", {{10400, 10500}, {10400, 10250}, {10400, 10000}}},
        {"Via Gamma", {{10400, 10500}, {10750, 10500}, {11100, 10500}}},
        {"Via Delta", {{11100, 10500}, {11250, 10500}, {11500, 10500}}},
        {"", {{11500, 10500}, {11800, 10500}}},
        {"Via Zeta", {{11800, 10500}, {12050, 10500}, {12300, 10500}}},
        {"Via Eta", {{12300, 10500}, {12300, 10470}}},
        {"Via Theta", {{12300, 10470}, {12700, 10470}, {13100, 10470}}},
    };
    // The via point lies 200 m along map link 3, which is therefore split into entries 3 and 4:
    // 400 + 500 + 700 + 200 = 1800 m. From there on entry numbers are one ahead of map link
    // numbers.
    layout.entries = {{0, false, 0, 400}, {1, true, 0, 500},   {2, false, 0, 700},
                    {3, false, 0, 200}, {3, false, 200, 400}, {4, false, 0, 300},
                    {5, false, 0, 500}, {6, false, 0, 30},   {7, false, 0, 700}};
    // The link indices count entries of the whole route and do not restart with the second leg.
    // Each length after the first record's 0 is the sum of its entries: 4 to 6 give 200 + 300 +
    // 500 = 1000.
    layout.records = {
        {0, record(0, 0, 0, 0, 0, "Via Alpha")},   {0, record(0, 1, 0, 3, 900, "Via Gamma")},
        {0, record(2, 3, 16, 1, 900, "Via Delta")}, {1, record(4, 6, 0, 3, 1000, "Via Eta")},
        {1, record(7, 7, 0, 9, 30, "Via Theta")},   {1, record(8, 8, 0, 1, 700, "Via Theta")},
    };
    return layout;
}

RouteLayout LongLegRoute()
{
    RouteLayout layout;
    MapLink first{"Strada Lunga", {}};
    // A point every kilometre gives the first link 37 points.
    for (int32_t km = 0; km <= 36; ++km) {
        first.points.push_back({km * 1000, 0});
    }
    layout.links = {first, {"Strada Corta", {{36000, 0}, {40000, 0}}}};
    layout.entries = {{0, false, 0, 36000}, {1, false, 0, 4000}};
    layout.records = {{0, record(0, 0, 0, 0, 0, "Strada Lunga")}, {0, record(0, 1, 0, 1, 40000, "Strada Corta")}};
    return layout;
}

Route::Route(const RouteLayout& layout, std::vector<int32_t> ids) : layout_(layout), ids_(std::move(ids))
{
    for (size_t i = 0; i < layout_.entries.size(); ++i) {
        const RouteEntry& e = layout_.entries[i];
        const std::vector<POINT> points = driven(layout_.links[e.link], e.reversed);
        // The same map link in two successive entries marks a via point: the first entry ends a
        // leg, the second starts the next. In the eight-link route, entries 0 and 4 start legs, 3
        // and 8 end them.
        const bool legStarts = i == 0 || layout_.entries[i - 1].link == e.link;
        const bool legEnds = i + 1 == layout_.entries.size() || layout_.entries[i + 1].link == e.link;
        if (legStarts) {
            // The start part runs on to the end of the map link, whatever the entry's own end; the
            // end part likewise begins at the link's first driven point.
            startParts_.push_back(partOf(points, e.from, polylineLength(points)));
        }
        if (legEnds) {
            endParts_.push_back(partOf(points, 0, e.to));
        }
        linkIds_.push_back(ids_[e.link]);
        lengths_.push_back(e.to - e.from);
        times_.push_back((e.to - e.from) / 10);
        length_ += e.to - e.from;
    }
    // Each leg adds one start and one end part, so one index serves both lists.
    for (size_t leg = 0; leg < startParts_.size(); ++leg) {
        startTable_.push_back(startParts_[leg].data());
        endTable_.push_back(endParts_[leg].data());
        startCounts_.push_back(static_cast<int16_t>(startParts_[leg].size()));
        endCounts_.push_back(static_cast<int16_t>(endParts_[leg].size()));
    }
    // The pointers are taken after the last push_back, since a growing vector may move its
    // elements. A change to these vectors later on would leave the plan pointing at old storage.
    plan_.linkIds = linkIds_.data();
    plan_.startShapes = startTable_.data();
    plan_.endShapes = endTable_.data();
    plan_.linkLengths = lengths_.data();
    plan_.linkTravelTimes = times_.data();
    plan_.linkCount = static_cast<int32_t>(linkIds_.size());
    plan_.startShapeCounts = startCounts_.data();
    plan_.endShapeCounts = endCounts_.data();
    plan_.routePointCount = static_cast<int16_t>(startParts_.size() + 1);
}

std::vector<ROUTESECTION> Route::Records(int leg) const
{
    std::vector<ROUTESECTION> out;
    for (const LegRecord& r : layout_.records) {
        if (r.leg == leg) {
            out.push_back(r.record);
        }
    }
    return out;
}

tagGPSMATCHEDINFO Route::FixAt(int32_t s, float speed, bool againstRoute) const
{
    // A distance on a border belongs to the entry that starts there, so 1800 gives entry 4. The
    // last entry also takes the route's end and anything beyond.
    size_t i = 0;
    int32_t entryStart = 0;
    while (i + 1 < layout_.entries.size() && s >= entryStart + lengths_[i]) {
        entryStart += lengths_[i];
        ++i;
    }
    const RouteEntry& e = layout_.entries[i];
    const std::vector<POINT> points = driven(layout_.links[e.link], e.reversed);
    // Metres count from the start of the map link as driven, not of the entry: 1810 is 10 m into
    // entry 4, which starts at 200, so m is 210.
    const int32_t m = e.from + (s - entryStart);
    size_t k = 0;
    const POINT at = pointAlong(points, m, &k);

    tagGPSMATCHEDINFO fix{};
    fix.segmentId = ids_[e.link];
    fix.x = at.x;
    fix.y = at.y;
    // Against the route the same segment is taken with its ends swapped, which also turns the
    // heading round.
    const POINT a = againstRoute ? points[k + 1] : points[k];
    const POINT b = againstRoute ? points[k] : points[k + 1];
    fix.start = {a.x, a.y};
    fix.end = {b.x, b.y};
    // The integer field carries the bit pattern of the float; a plain conversion would store a
    // different value.
    fix.speed = std::bit_cast<int32_t>(speed);
    fix.heading = headingOf(a, b);
    fix.bearing = fix.heading;
    // Driving backwards along a link that the route itself takes against its stored order is
    // travel in stored order, hence 0.
    fix.reversed = e.reversed != againstRoute ? 1 : 0;
    // What remains is measured to the end of the map link, not of the entry: at 1790 m it is 400 -
    // 190 = 210, though the via point is 10 m ahead.
    fix.remaining = static_cast<float>(againstRoute ? m : polylineLength(points) - m);
    return fix;
}

SampleGenerator::SampleGenerator()
{
    const std::string path = dir_.Write("rg_configuresettings.ini", inifiles_Text(inifiles_ConfigureSettings()));
    ADVICEGEN_Create(path, kTheme);
}

// The body runs before the members are destroyed, so the generator is gone before dir_ is.
SampleGenerator::~SampleGenerator()
{
    ADVICEGEN_Destroy();
}

Step Advise(const tagGPSMATCHEDINFO& fix, int32_t s)
{
    ADVICEINFO advice;
    Step step;
    step.s = s;
    // The index and kind go in as -1, so a value the call leaves alone can be told from one it
    // wrote.
    step.result = ADVICEGEN_GetDynamicAdvice(&fix, &advice, &step.text, &step.index, &step.kind);
    step.distance = advice.distance;
    step.remainingDistance = advice.remainingDistance;
    step.remainingTime = advice.remainingTime;
    step.code = advice.adviceCode;
    step.roadName = advice.roadName.c_str();
    step.nextRoadName = advice.nextRoadName.c_str();
    step.distanceText = advice.distanceText;
    step.thirdText = advice.thirdText.c_str();
    return step;
}

}  // namespace drive
