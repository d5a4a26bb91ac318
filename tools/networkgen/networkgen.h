// Road and trail networks and GPS traces along them, for the map matcher's
// tests and benchmarks: segments as polylines of integer map units with a
// grid index that answers "segments near a point", the test fixture (a
// grid of streets with curved roads, T-junctions, two parallel roads 40
// units apart, a highway-class road, a dead end and a road heading due
// north), and traces of one fix a second along known paths with Gaussian
// noise on position and heading from fixed seeds.
//
// The generator knows nothing of the matcher; the truth it records with
// each fix (segment, direction, true position) is what the tests check the
// matcher against.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace networkgen {

struct Vertex {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Vertex&) const = default;
};

// Road classes as a route hands them to the matcher (0 and 10 are highways).
constexpr uint8_t kStreetClass = 5;
constexpr uint8_t kHighwayClass = 10;

// Travel restrictions: both ways, only in the digitised direction, only
// against it, none.
constexpr int16_t kBothWays = 0;
constexpr int16_t kForwardOnly = 1;
constexpr int16_t kBackwardOnly = 2;
constexpr int16_t kClosed = 3;

struct Segment {
    int32_t id = 0;
    std::vector<Vertex> vertices;  // digitised order
    uint8_t roadClass = kStreetClass;
    int16_t oneWay = kBothWays;
};

class Network {
public:
    // Adds a segment under the next id (1, 2, ...) and answers the id.
    int32_t Add(std::vector<Vertex> vertices, uint8_t roadClass = kStreetClass, int16_t oneWay = kBothWays);
    const Segment* Find(int32_t id) const;
    const std::vector<Segment>& Segments() const { return segments_; }
    // The ids, in id order and at most `capacity` of them, of the segments
    // whose bounding box widened by `radius` holds the point.
    std::vector<int32_t> Near(int32_t x, int32_t y, int32_t radius, size_t capacity) const;

private:
    static int64_t CellKey(int64_t cx, int64_t cy) { return cx * 4000037 + cy; }
    struct Box {
        int64_t left, bottom, right, top;
    };

    std::vector<Segment> segments_;
    std::vector<Box> boxes_;
    std::unordered_map<int64_t, std::vector<int32_t>> cells_;
};

// Local coordinates (u east, v north) placed at an origin and turned
// clockwise: a local heading h becomes h + rotation.
struct Frame {
    double originX = 0.0;
    double originY = 0.0;
    double rotation = 0.0;  // degrees
    Vertex Place(double u, double v) const;
};

// One leg of a path: a segment travelled along or against its digitisation.
struct Leg {
    int32_t segment = 0;
    bool reversed = false;
};
using Path = std::vector<Leg>;

// The segment's vertices in the leg's travel order.
std::vector<Vertex> TravelShape(const Network& network, const Leg& leg);

// The test fixture. Streets of the grid are 200 units long with a vertex
// every 20; the grid is turned by 30 degrees so that no street runs near
// north (headings 30, 120, 210, 300).
struct TestNetwork {
    Network network;
    Frame frame;
    std::map<std::string, Path> paths;  // "tour", "curve", "parallel_near", "parallel_far", "highway", "north"
    int32_t deadEnd = 0;                // the spur the tour turns on
    int32_t north = 0;                  // the road heading due north
};
// Around the activity log's coordinates (origin x 10^6, y 5.8 * 10^6), or at
// negative ones (-10^6, -5.8 * 10^6).
TestNetwork MakeTestNetwork(bool negative);

// A grid of `columns` x `rows` nodes `block` units apart, streets between
// neighbouring nodes with `vertices` vertices each, turned by 30 degrees.
Network MakeGrid(const Frame& frame, int columns, int rows, int block, int vertices);
// A path of `legs` legs winding row by row through that grid from its
// first node.
Path GridSerpentine(int columns, int rows, size_t legs);

struct TraceOptions {
    double speed = 10.0;          // units a second
    double positionSigma = 0.0;   // units
    double headingSigma = 0.0;    // degrees
    uint32_t seed = 1;
    double start = 5.0;           // units along the path of the first fix
};

// One fix as the host passes it, with the truth behind it.
struct Fix {
    int32_t x = 0;
    int32_t y = 0;
    int32_t heading = 0;  // degrees 0..359
    int32_t speed = 0;    // knots, truncated
    double trueX = 0.0;
    double trueY = 0.0;
    size_t leg = 0;       // index in the path
    int32_t segment = 0;
    bool reversed = false;
    int32_t sinceLeg = 0;  // fixes since the path entered this leg (0: the first on it)
    double toLegEnd = 0.0;  // true distance left on this leg
};

// One fix a second along the path from `start` to its end.
std::vector<Fix> MakeTrace(const Network& network, const Path& path, const TraceOptions& options);
// The part of the path's first segment that a trace from `start` uses: the
// start point and the following vertices in travel order.
std::vector<Vertex> UsedPart(const Network& network, const Path& path, double start);

// Text forms for the command: a segment a line ("id class oneway x,y ..."),
// a fix a line ("x y heading speed segment reversed").
std::string NetworkText(const Network& network);
std::string TraceText(const std::vector<Fix>& fixes);

} // namespace networkgen
