// Drive feeds from the router's routes and the log generator's walk.
#include "tools/routefeed/routefeed.h"

#include "platform/nv.h"
#include "tools/drivefeed/drivefeed.h"
#include "road/navigator/LOGGEN.h"
#include "road/router/CRouteOptions.h"
#include "road/router/RouterLib.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace routefeed {

namespace {

constexpr int32_t kCarMode = 3;
constexpr int32_t kRouteLevel = 2;
constexpr double kKmhPerMetrePerSecond = 3.6;
constexpr double kPi = 3.14159265358979323846;
// The log generator's sentence word and trailer (its log lines are not
// used: the fixes are).
constexpr const char* kLogSentence = "$GPRMC";
constexpr const char* kLogTrailer = "*07";
// The log generator's step along the shapes, in map metres, and the walk's
// points a chord of the drive spans.
constexpr int16_t kWalkStep = 2;
constexpr size_t kChordPoints = 16;
// The shortest TXT sentence: "$GPTXT,01,01,02,*hh" and CR LF.
constexpr size_t kShortestText = 21;
// The longest sentence with its CR LF.
constexpr size_t kLongestSentence = 82;

// The receiver's ZDA of the second: UTC time, day, month, four-digit year
// and the zone 00:00. The road program takes its clock's date and time from
// it (RMC and GGA give it neither).
std::string zda(int64_t utcSeconds)
{
    const time_t seconds = static_cast<time_t>(utcSeconds);
    tm utc{};
    gmtime_r(&seconds, &utc);
    // Room for any int the compiler cannot rule out.
    char body[96];
    std::snprintf(body, sizeof body, "GPZDA,%02d%02d%02d.00,%02d,%02d,%04d,00,00", utc.tm_hour, utc.tm_min,
                  utc.tm_sec, utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900);
    return drivefeed::Sentence(body);
}

std::vector<tagVERTEX> vertices(const std::vector<POINT>& points)
{
    std::vector<tagVERTEX> out;
    for (const POINT& p : points) {
        out.push_back({p.x, p.y});
    }
    return out;
}

// The map metres of a degree of northing at the point, over the metres a
// vehicle covers: the Mercator scale.
double mercatorScale(int32_t x, int32_t y)
{
    const NvMeterPos metres{x, y};
    NvGeoPos geo{};
    nv_MeterToDegr(&metres, &geo);
    return 1.0 / std::cos(geo.lat * kPi / 180.0);
}

}  // namespace

Network::Network(const std::string& netPath, int32_t dataVersion) : path_(netPath)
{
    int32_t links = 0;
    int32_t geographic = 0;
    if (ROUTERLIB_Open(netPath.c_str(), &handle_, &links, &geographic, dataVersion) != 1) {
        handle_ = 0;
        return;
    }
    ROUTERLIB_SetTravelMode(handle_, kCarMode);
    ROUTERLIB_SetRouteType(handle_, ROUTETYPE_FASTEST);
    ROUTERLIB_SetRouteLevel(handle_, kRouteLevel);
}

Network::~Network()
{
    if (handle_ != 0) {
        ROUTERLIB_Close(handle_);
    }
}

std::string Network::RouteBetween(POINT from, POINT to, int16_t heading, Route* route) const
{
    *route = Route{};
    const POINT points[2] = {from, to};
    int32_t reserved = 0;
    int32_t count = 0;
    int16_t startCount = 0;
    int16_t endCount = 0;
    const int16_t result = ROUTERLIB_CalculateCombRoute(handle_, points, 2, &route->length, &route->time, &reserved,
                                                        &count, 0, &startCount, &endCount, heading, 0);
    if (result != 1 || count <= 0) {
        return "no route from " + std::to_string(from.x) + "," + std::to_string(from.y) + " to " +
               std::to_string(to.x) + "," + std::to_string(to.y) + " (" + std::to_string(result) + ")";
    }
    const auto n = static_cast<size_t>(count);
    std::vector<int32_t> lengths(n);
    std::vector<int32_t> times(n);
    std::vector<POINT> start(static_cast<size_t>(std::max<int16_t>(startCount, 0)));
    std::vector<POINT> end(static_cast<size_t>(std::max<int16_t>(endCount, 0)));
    POINT* starts[1] = {start.data()};
    POINT* ends[1] = {end.data()};
    route->links.assign(n, 0);
    if (ROUTERLIB_GetCombRouteResult(handle_, route->links.data(), lengths.data(), times.data(), starts, ends,
                                     nullptr, nullptr, nullptr, nullptr, nullptr) != 1) {
        return "the route could not be copied";
    }
    route->start = vertices(start);
    route->end = vertices(end);
    return "";
}

std::string Drive(const Route& route, const std::string& netPath, double kmh, std::vector<Fix>* fixes)
{
    if (route.links.empty() || route.start.empty() || kmh <= 0.0) {
        return "nothing to drive";
    }
    const tagVERTEX first = route.start.front();
    const double perSecond = kmh / 3.6 * mercatorScale(first.x, first.y);
    if (perSecond < 2.0 * kWalkStep || perSecond > 1000.0) {
        return "a speed the walk cannot step";
    }
    // The generator's walk, a few map metres a point.
    const auto clampCount = [](size_t n) { return static_cast<int16_t>(std::min<size_t>(n, INT16_MAX)); };
    LOGGEN_Destroy();
    LOGGEN_InitRoute(route.links.data(), clampCount(route.links.size()), route.start.data(),
                     clampCount(route.start.size()), route.end.data(), clampCount(route.end.size()));
    LOGGEN_SetParameters(kWalkStep, 0, 0, 0, static_cast<int16_t>(kmh), kLogSentence, kLogTrailer, netPath.c_str());
    LOGGEN_SetShapeProvider(nullptr);
    std::vector<tagVERTEX> walk;
    std::string error;
    for (;;) {
        LOGPOSITION p{};
        const int16_t result = LOGGEN_GetNextPosition(&p);
        if (result == LOGGEN_ROUTE_FINISHED) {
            break;
        }
        if (result != 1) {
            error = "the log generator cannot walk the route";
            break;
        }
        walk.push_back({p.x, p.y});
    }
    LOGGEN_Destroy();
    if (!error.empty()) {
        return error;
    }
    // The walk never stands on the route's last point: the destination.
    walk.push_back(route.end.empty() ? route.start.back() : route.end.back());
    // Where the vehicle is each second: the distance of a second further
    // along the walk each time. The walk's points are whole map metres, so
    // the distance is measured over chords of a few points (a chord of
    // neighbours would measure their rounding too) and shared out evenly
    // among the points it spans.
    std::vector<double> along(walk.size(), 0.0);
    for (size_t a = 0; a + 1 < walk.size(); a += kChordPoints) {
        const size_t b = std::min(a + kChordPoints, walk.size() - 1);
        const double chord = std::hypot(walk[b].x - walk[a].x, walk[b].y - walk[a].y);
        for (size_t i = a + 1; i <= b; ++i) {
            along[i] = along[a] + chord * static_cast<double>(i - a) / static_cast<double>(b - a);
        }
    }
    struct Spot {
        double x;
        double y;
    };
    std::vector<Spot> seconds = {{double(walk.front().x), double(walk.front().y)}};
    double due = perSecond;
    for (size_t i = 1; i < walk.size(); ++i) {
        const double piece = along[i] - along[i - 1];
        while (piece > 0.0 && along[i] >= due) {
            const double f = (due - along[i - 1]) / piece;
            seconds.push_back({walk[i - 1].x + (walk[i].x - walk[i - 1].x) * f,
                               walk[i - 1].y + (walk[i].y - walk[i - 1].y) * f});
            due += perSecond;
        }
    }
    const Spot destination{double(walk.back().x), double(walk.back().y)};
    if (std::hypot(seconds.back().x - destination.x, seconds.back().y - destination.y) >= 1.0) {
        seconds.push_back(destination);
    }
    int16_t course = 0;
    for (size_t i = 0; i < seconds.size(); ++i) {
        if (i + 1 < seconds.size()) {
            // Clockwise from north, to the next second's position.
            const double degrees =
                std::atan2(seconds[i + 1].x - seconds[i].x, seconds[i + 1].y - seconds[i].y) * 180.0 / kPi;
            course = static_cast<int16_t>(static_cast<int32_t>(std::lround(degrees + 360.0)) % 360);
        }
        fixes->push_back({static_cast<int32_t>(std::lround(seconds[i].x)), static_cast<int32_t>(std::lround(seconds[i].y)),
                          course, kmh});
    }
    return "";
}

void Stand(std::vector<Fix>* fixes, int32_t seconds, const Fix& at)
{
    Fix standing = fixes->empty() ? at : fixes->back();
    standing.kmh = 0.0;
    // A standing receiver's fix wanders round the spot by a metre, as a
    // real one's does: the program sees its position change.
    constexpr int32_t kWander[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int32_t i = 0; i < seconds; ++i) {
        Fix wandered = standing;
        wandered.x += kWander[i % 4][0];
        wandered.y += kWander[i % 4][1];
        fixes->push_back(wandered);
    }
}

std::vector<std::string> Sentences(const std::vector<Fix>& fixes, int64_t utcSeconds)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < fixes.size(); ++i) {
        const Fix& f = fixes[i];
        const NvMeterPos metres{f.x, f.y};
        NvGeoPos geo{};
        nv_MeterToDegr(&metres, &geo);
        const drivefeed::Fix fix{{geo.lat, geo.lon}, static_cast<double>(f.course), f.kmh / kKmhPerMetrePerSecond};
        std::string second;
        const int64_t at = utcSeconds + static_cast<int64_t>(i);
        for (const std::string& line : drivefeed::Epoch(fix, at, kRoadAltitude)) {
            // ZDA ahead of the satellites, which publish it with their report.
            if (line.rfind("$GPGSA", 0) == 0) {
                second += zda(at);
            }
            second += line;
        }
        // The receiver's text lines fill the second, each as long as a
        // sentence may be at most.
        if (second.size() + kShortestText <= kCharactersPerSecond) {
            const size_t room = kCharactersPerSecond - second.size();
            const size_t lines = (room + kLongestSentence - 1) / kLongestSentence;
            for (size_t line = 0; line < lines; ++line) {
                const size_t size = room / lines + (line < room % lines ? 1 : 0);
                second += drivefeed::Sentence("GPTXT,01,01,02," + std::string(size - kShortestText, '.'));
            }
        }
        out.push_back(second);
    }
    return out;
}

std::string Feed(const Plan& plan, std::vector<Fix>* fixes, std::vector<Route>* routes)
{
    fixes->clear();
    const Network network(plan.netPath, plan.dataVersion);
    if (!network.Opened()) {
        return "cannot open the road network " + plan.netPath;
    }
    const bool leaves = plan.leaveBy.x != -1 || plan.leaveBy.y != -1;
    std::vector<Route> driven(leaves ? 2 : 1);
    std::string error = network.RouteBetween(plan.from, leaves ? plan.leaveBy : plan.to, -1, &driven[0]);
    std::vector<Fix> moving;
    if (error.empty()) {
        error = Drive(driven[0], plan.netPath, plan.kmh, &moving);
    }
    if (error.empty() && leaves) {
        // On from the point off the route in the heading it came with.
        moving.pop_back();
        const int16_t heading = moving.empty() ? int16_t{-1} : moving.back().course;
        error = network.RouteBetween(plan.leaveBy, plan.to, heading, &driven[1]);
        if (error.empty()) {
            error = Drive(driven[1], plan.netPath, plan.kmh, &moving);
        }
    }
    if (!error.empty()) {
        return error;
    }
    if (moving.size() > 1) {
        // Standing at the start, headed as the drive sets off.
        Stand(fixes, plan.waitSeconds, {moving.front().x, moving.front().y, moving.front().course, 0.0});
    }
    fixes->insert(fixes->end(), moving.begin(), moving.end());
    Stand(fixes, plan.staySeconds, {});
    if (routes != nullptr) {
        *routes = std::move(driven);
    }
    return "";
}

}  // namespace routefeed
