// Drive feeds: the GPS sentences of a receiver in a vehicle that drives a
// route of a road network, made by the road program's own simulation. The
// route comes from the router (the network's own shapes, car mode,
// quickest), the positions from the NMEA log generator's walk along the
// route's road geometry, one a second of driving, and each second becomes the
// sentences a 4800-baud receiver sends in it (RMC, GGA, ZDA, GSA, GSV, VTG
// and TXT lines that fill the second to 480 characters, so that a feed sent
// back to back at 4800 baud keeps time).
//
// A drive may leave its route: it drives the route to a point off it and
// from there the route the router gives to the destination, leaving in the
// heading it came with, as the road program's re-route does.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/router/RouterTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace routefeed {

// A route as the log generator takes it: the link ids in driving order,
// the piece of the first link from the start position to its end and the
// piece of the last link from its beginning to the destination.
struct Route {
    std::vector<int32_t> links;
    std::vector<tagVERTEX> start;
    std::vector<tagVERTEX> end;
    int32_t length = 0;  // metres
    int32_t time = 0;    // seconds
};

// The network opened through the router interface (one router a process)
// in car mode, quickest routes; closed with the object.
class Network {
public:
    Network(const std::string& netPath, int32_t dataVersion);
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    bool Opened() const { return handle_ != 0; }
    const std::string& Path() const { return path_; }
    // The route between two points leaving in the heading (degrees, -1
    // none): "" or why there is none.
    std::string RouteBetween(POINT from, POINT to, int16_t heading, Route* route) const;

private:
    std::string path_;
    int32_t handle_ = 0;
};

// One second of the drive: the position (map metres), the course in whole
// degrees and the speed.
struct Fix {
    int32_t x = 0;
    int32_t y = 0;
    int16_t course = 0;
    double kmh = 0.0;
};

// The fixes of the route driven at the speed, one a second: where the
// vehicle is each second along the log generator's walk of the route's
// shapes (read from the network's ".pts"), the destination last, each
// headed to the next: "" or why the walk failed.
std::string Drive(const Route& route, const std::string& netPath, double kmh, std::vector<Fix>* fixes);

// The vehicle standing where the fixes end (or at the position), for the
// seconds, its fix wandering within a metre of the spot.
void Stand(std::vector<Fix>* fixes, int32_t seconds, const Fix& at);

// The first second of a feed file: 2021-06-19 12:00:00 UTC.
constexpr int64_t kFirstSecond = 1624104000;
// The receiver's altitude over the card's roads, in metres.
constexpr double kRoadAltitude = 150.0;

// Characters a 4800-baud receiver sends in a second (8N1 framing).
constexpr size_t kCharactersPerSecond = 480;

// The sentences of each second (the generated receiver's epoch dated from
// `utcSeconds` on with its ZDA before GSA, and TXT lines that fill the
// second), CR LF ended,
// kCharactersPerSecond in all.
std::vector<std::string> Sentences(const std::vector<Fix>& fixes, int64_t utcSeconds);

// What a feed drives: the network, the start and the destination, the
// point off the route it leaves by (none when both are -1), the speed and
// the seconds it stands before it sets off and after it has arrived.
struct Plan {
    std::string netPath;
    int32_t dataVersion = 3;
    POINT from{0, 0};
    POINT to{0, 0};
    POINT leaveBy{-1, -1};
    double kmh = 72.0;
    int32_t waitSeconds = 0;
    int32_t staySeconds = 0;
};

// The fixes of the plan, with the routes it drove: "" or what failed.
std::string Feed(const Plan& plan, std::vector<Fix>* fixes, std::vector<Route>* routes = nullptr);

// A place of the sandbox's card (places.cpp): "X,Y" in map metres, a
// town's name (its centre) or "ROAD@TOWN:METRES", the point that many map
// metres along the town's road from its first point (its last point when
// the road is shorter). False for a place the card does not have.
bool SandboxPlace(const std::string& text, POINT* point);

}  // namespace routefeed
