#include "road/advice/tests/drive_route.h"

#include "road/advice/DistanceText.h"
#include "tools/inifiles/inifiles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <fstream>

namespace drive {

namespace {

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
    return points.front();
}

// The heading of travel from a to b.
int16_t headingOf(POINT a, POINT b)
{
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

RouteSpec EightLinkRoute()
{
    RouteSpec spec;
    spec.links = {
        {"Via Alpha", {{10000, 10000}, {10400, 10000}}},
        {"  Via Beta ", {{10400, 10500}, {10400, 10250}, {10400, 10000}}},
        {"Via Gamma", {{10400, 10500}, {10750, 10500}, {11100, 10500}}},
        {"Via Delta", {{11100, 10500}, {11250, 10500}, {11500, 10500}}},
        {"", {{11500, 10500}, {11800, 10500}}},
        {"Via Zeta", {{11800, 10500}, {12050, 10500}, {12300, 10500}}},
        {"Via Eta", {{12300, 10500}, {12300, 10470}}},
        {"Via Theta", {{12300, 10470}, {12700, 10470}, {13100, 10470}}},
    };
    spec.entries = {{0, false, 0, 400}, {1, true, 0, 500},   {2, false, 0, 700},
                    {3, false, 0, 200}, {3, false, 200, 400}, {4, false, 0, 300},
                    {5, false, 0, 500}, {6, false, 0, 30},   {7, false, 0, 700}};
    spec.records = {
        {0, record(0, 0, 0, 0, 0, "Via Alpha")},   {0, record(0, 1, 0, 3, 900, "Via Gamma")},
        {0, record(2, 3, 16, 1, 900, "Via Delta")}, {1, record(4, 6, 0, 3, 1000, "Via Eta")},
        {1, record(7, 7, 0, 9, 30, "Via Theta")},   {1, record(8, 8, 0, 1, 700, "Via Theta")},
    };
    return spec;
}

RouteSpec LongLegRoute()
{
    RouteSpec spec;
    MapLink first{"Strada Lunga", {}};
    for (int32_t km = 0; km <= 36; ++km) {
        first.points.push_back({km * 1000, 0});
    }
    spec.links = {first, {"Strada Corta", {{36000, 0}, {40000, 0}}}};
    spec.entries = {{0, false, 0, 36000}, {1, false, 0, 4000}};
    spec.records = {{0, record(0, 0, 0, 0, 0, "Strada Lunga")}, {0, record(0, 1, 0, 1, 40000, "Strada Corta")}};
    return spec;
}

Route::Route(const RouteSpec& spec, std::vector<int32_t> ids) : spec_(spec), ids_(std::move(ids))
{
    for (size_t i = 0; i < spec_.entries.size(); ++i) {
        const RouteEntry& e = spec_.entries[i];
        const std::vector<POINT> points = driven(spec_.links[e.link], e.reversed);
        const bool legStarts = i == 0 || spec_.entries[i - 1].link == e.link;
        const bool legEnds = i + 1 == spec_.entries.size() || spec_.entries[i + 1].link == e.link;
        if (legStarts) {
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
    for (size_t leg = 0; leg < startParts_.size(); ++leg) {
        startTable_.push_back(startParts_[leg].data());
        endTable_.push_back(endParts_[leg].data());
        startCounts_.push_back(static_cast<int16_t>(startParts_[leg].size()));
        endCounts_.push_back(static_cast<int16_t>(endParts_[leg].size()));
    }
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
    for (const LegRecord& r : spec_.records) {
        if (r.leg == leg) {
            out.push_back(r.record);
        }
    }
    return out;
}

tagGPSMATCHEDINFO Route::FixAt(int32_t s, float speed, bool againstRoute) const
{
    size_t i = 0;
    int32_t entryStart = 0;
    while (i + 1 < spec_.entries.size() && s >= entryStart + lengths_[i]) {
        entryStart += lengths_[i];
        ++i;
    }
    const RouteEntry& e = spec_.entries[i];
    const std::vector<POINT> points = driven(spec_.links[e.link], e.reversed);
    const int32_t m = e.from + (s - entryStart);
    size_t k = 0;
    const POINT at = pointAlong(points, m, &k);

    tagGPSMATCHEDINFO fix{};
    fix.segmentId = ids_[e.link];
    fix.x = at.x;
    fix.y = at.y;
    const POINT a = againstRoute ? points[k + 1] : points[k];
    const POINT b = againstRoute ? points[k] : points[k + 1];
    fix.start = {a.x, a.y};
    fix.end = {b.x, b.y};
    fix.speed = std::bit_cast<int32_t>(speed);
    fix.heading = headingOf(a, b);
    fix.bearing = fix.heading;
    fix.reversed = e.reversed != againstRoute ? 1 : 0;
    fix.remaining = static_cast<float>(againstRoute ? m : polylineLength(points) - m);
    return fix;
}

SampleGenerator::SampleGenerator()
{
    const std::string path = dir_.Write("rg_configuresettings.ini", inifiles_Text(inifiles_ConfigureSettings()));
    ADVICEGEN_Create(path, kTheme);
}

SampleGenerator::~SampleGenerator()
{
    ADVICEGEN_Destroy();
}

Step Advise(const tagGPSMATCHEDINFO& fix, int32_t s)
{
    ADVICEINFO advice;
    Step step;
    step.s = s;
    step.result = ADVICEGEN_GetDynamicAdvice(&fix, &advice, &step.text, &step.index, &step.kind);
    step.distance = advice.distance;
    step.remainingDistance = advice.remainingDistance;
    step.remainingTime = advice.remainingTime;
    step.code = advice.adviceCode;
    step.roadName = advice.roadName.c_str();
    step.nextRoadName = advice.nextRoadName.c_str();
    step.distanceText = advice.distanceText;
    EXPECT_STREQ(advice.thirdText.c_str(), "") << "at " << s;
    return step;
}

std::vector<Step> DriveEightLinkRoute(Route& route)
{
    std::vector<Step> steps;
    EXPECT_EQ(ADVICEGEN_InitPathPlans(&route.Plan()), 1);
    // One window of the navigator's holds the whole route's records.
    std::vector<ROUTESECTION> records = route.Records(0);
    for (const ROUTESECTION& r : route.Records(1)) {
        records.push_back(r);
    }
    int16_t count = static_cast<int16_t>(records.size());
    EXPECT_EQ(ADVICEGEN_GenerateAdvices(records.data(), &count, 0), 1);
    int located = 0;
    for (int32_t s = 0; s <= route.Length(); s += 10) {
        steps.push_back(Advise(route.FixAt(s, 45.0F), s));
        const int32_t result = steps.back().result;
        if (result == 8 && ++located == 2) {
            records = route.Records(1);
            count = static_cast<int16_t>(records.size());
            EXPECT_EQ(ADVICEGEN_GenerateAdvices(records.data(), &count, 0), 1);
        }
        if (result != 1 && result != 7 && result != 8) {
            break;
        }
    }
    return steps;
}

namespace {

std::string spoken(int32_t metres)
{
    std::string text;
    DistanceToTextIdsMetric(metres, text);
    return text;
}

std::string inBrackets(int32_t metres)
{
    return "<" + spoken(metres) + ">";
}

struct Announcement {
    int32_t s;
    int32_t kind;
    std::string text;
    bool operator==(const Announcement&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Announcement& a)
{
    return out << "{" << a.s << ", kind " << a.kind << ", " << a.text << "}";
}

// The expected road names and code between two distances along the route.
struct Stretch {
    int32_t from;
    int32_t to;
    const char* road;
    const char* next;
    int16_t code;
};

} // namespace

void ExpectEightLinkDrive(const std::vector<Step>& steps)
{
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().s, 3520) << "the destination is reached within one second's travel (12.5 m)";
    EXPECT_EQ(steps.back().result, 6);

    std::vector<Announcement> announced;
    for (const Step& step : steps) {
        if (step.kind != -1) {
            announced.push_back({step.s, step.kind, step.text});
        } else {
            EXPECT_EQ(step.text, "") << "at " << step.s;
        }
    }
    // Band 45 km/h: the middle announcement within 600 m, the final one
    // within 100 m; each once per record. The first record's far one is of
    // kind 0, the destination's of kind 4; the right turn 30 m before a left
    // turn is announced with it.
    const std::vector<Announcement> expected = {
        {0, 0, "1049:1001:" + inBrackets(900) + ":"},
        {300, 2, "1001:" + inBrackets(600) + ":1049:"},
        {800, 3, "1049:"},
        {900, 1, "1065:2000:1001:" + inBrackets(900) + ":"},
        {1200, 2, "1001:" + inBrackets(600) + ":1065:2000:"},
        {1700, 3, "1065:2000:"},
        {1820, 1, "1049:1001:" + inBrackets(980) + ":"},
        {2200, 2, "1001:" + inBrackets(600) + ":1049:1010:1009:1052:"},
        {2700, 3, "1049:1010:1009:1052:"},
        {2800, 3, "1052:"},
        {2830, 4, "1101:1001:" + inBrackets(700) + ":"},
        {2930, 2, "1001:" + inBrackets(600) + ":1101:"},
        {3430, 3, "1046:"},
    };
    EXPECT_EQ(announced, expected);

    const Stretch stretches[] = {
        {0, 400, "Via Alpha", "Via Gamma", 3},   {400, 900, "Via Beta", "Via Gamma", 3},
        {900, 1600, "Via Gamma", "Via Delta", 16}, {1600, 1800, "Via Delta", "Via Delta", 16},
        {1820, 2000, "Via Delta", "Via Eta", 119}, {2000, 2300, "", "Via Eta", 119},
        {2300, 2800, "Via Zeta", "Via Eta", 119},  {2800, 2830, "Via Eta", "Via Theta", 9},
        {2830, 3530, "Via Theta", "", 1},
    };
    for (const Step& step : steps) {
        const int32_t expectedResult = step.s == 1790 ? 7 : step.s == 1800 || step.s == 1810 ? 8 : step.s == 3520 ? 6 : 1;
        EXPECT_EQ(step.result, expectedResult) << "at " << step.s;
        if (step.result == 8) {
            // The next leg's first link, the advice cleared.
            EXPECT_EQ(step.index, 4);
            EXPECT_EQ(step.code, -1);
            EXPECT_EQ(step.distance, 0);
            EXPECT_EQ(step.roadName, "");
            continue;
        }
        if (step.result == 7) {
            // One past the via point's link: the next leg's first.
            EXPECT_EQ(step.index, 4);
        }
        for (const Stretch& stretch : stretches) {
            if (step.s >= stretch.from && step.s < stretch.to) {
                EXPECT_EQ(step.roadName, stretch.road) << "at " << step.s;
                EXPECT_EQ(step.nextRoadName, stretch.next) << "at " << step.s;
                EXPECT_EQ(step.code, stretch.code) << "at " << step.s;
            }
        }
        // Up to 5 % past the end part's inner point (20 m) the segment before
        // it takes the position, which lies beyond that segment's end: the
        // length ahead then counts the overshoot twice.
        const int32_t overshoot = step.s == 3240 ? 20 : step.s == 3250 ? 40 : 0;
        EXPECT_EQ(step.remainingDistance, 3530 - step.s + overshoot) << "at " << step.s;
        EXPECT_EQ(step.distanceText, spoken(step.distance)) << "at " << step.s;
    }

    const auto at = [&](int32_t s) {
        for (const Step& step : steps) {
            if (step.s == s) {
                return step;
            }
        }
        ADD_FAILURE() << "no step at " << s;
        return Step{};
    };
    // The distance to the manoeuvre; the time left: the stored times from the
    // manoeuvre's link on (353 - 90 s) and the links ahead of the position's
    // at trunc(45 / 3.6) = 12 m/s (500 / 12 = 41 s).
    EXPECT_EQ(at(0).distance, 900);
    EXPECT_EQ(at(0).remainingTime, 304);
    EXPECT_EQ(at(450).distance, 450);
    EXPECT_EQ(at(1790).distance, 10);
    EXPECT_EQ(at(2000).distance, 800);
    EXPECT_EQ(at(2000).remainingTime, 353 - 280 + 41);
    EXPECT_EQ(at(2810).distance, 20);
    EXPECT_EQ(at(3510).distance, 20);
    // The new links' paths hand out the record after the current one.
    EXPECT_EQ(at(400).index, 2);
    EXPECT_EQ(at(900).index, 3);
    EXPECT_EQ(at(2000).index, 1);
    EXPECT_EQ(at(2800).index, 2);
    EXPECT_EQ(at(410).index, -1);
}

}  // namespace drive
