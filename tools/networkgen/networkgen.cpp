// Road and trail networks and GPS traces for the map matcher's tests.
#include "tools/networkgen/networkgen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>

namespace networkgen {

namespace {

constexpr int64_t kCell = 200;             // grid index cell, units
constexpr double kKnotsPerUnit = 1.943844;  // a unit a second is a metre a second
constexpr double kFixtureRotation = 30.0;
constexpr int kGridColumns = 5;
constexpr int kGridRows = 4;
constexpr double kBlock = 200.0;
constexpr double kStreetStep = 20.0;

// Division rounded down, not toward zero, so that cells are equally wide on both sides of the
// origin: 199 is in cell 0, -1 and -200 in cell -1, -201 in cell -2. Plain division would put -199
// to 199 into one cell.
int64_t CellOf(int64_t value) { return value >= 0 ? value / kCell : -((-value + kCell - 1) / kCell); }

// Gaussian noise from a fixed seed, the same on every platform: the
// Mersenne twister's words through Box-Muller.
class Noise {
public:
    explicit Noise(uint32_t seed) : rng_(seed) {}
    double Gaussian(double sigma)
    {
        // Each call takes two words from the generator, even for a sigma of 0, so the number and
        // order of calls decide what a seed yields. Separate statements fix which word becomes u1.
        const double u1 = Uniform();
        const double u2 = Uniform();
        return sigma * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    }

private:
    // The added half keeps the result strictly between 0 and 1; a 0 would make the logarithm in
    // Gaussian infinite.
    double Uniform() { return (static_cast<double>(rng_()) + 0.5) / 4294967296.0; }
    std::mt19937 rng_;
};

// A straight street from (u0, v0) to (u1, v1) with a vertex every `step`.
std::vector<Vertex> Line(const Frame& frame, double u0, double v0, double u1, double v1, double step)
{
    const double length = std::hypot(u1 - u0, v1 - v0);
    // The step is a wish: the length is split into a whole number of equal pieces, at least one.
    // 200 units at a step of 20 give 10 pieces and 11 vertices.
    const int pieces = std::max(1, static_cast<int>(std::lround(length / step)));
    std::vector<Vertex> vertices;
    for (int i = 0; i <= pieces; ++i) {
        const double t = static_cast<double>(i) / pieces;
        // The last vertex comes from the end point itself, not from the interpolation, so that
        // streets meeting at a node round to the same vertex.
        vertices.push_back(i == pieces ? frame.Place(u1, v1) : frame.Place(u0 + t * (u1 - u0), v0 + t * (v1 - v0)));
    }
    return vertices;
}

// Heading of a to b in degrees 0..360, clockwise from north.
double HeadingOf(const Vertex& a, const Vertex& b)
{
    // x goes in as the first argument, which makes north 0 and east 90. atan2 gives -180 to 180,
    // so west comes out as -90 and becomes 270.
    const double h = std::atan2(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y) * 180.0 / std::numbers::pi;
    return h < 0.0 ? h + 360.0 : h;
}

double Distance(const Vertex& a, const Vertex& b)
{
    // Converted before subtracting, since the difference of two int32 coordinates can overflow
    // int32.
    return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// The path as travelled: consecutive pieces with the leg each belongs to.
struct Piece {
    Vertex a;
    Vertex b;
    // Index into the path, not a segment id; a segment travelled there and back has two legs.
    size_t leg;
    double length;
};

// Flattens the path in travel order. A leg whose segment is not in the network has an empty shape
// and adds no pieces, so the walk goes straight on to the next leg.
std::vector<Piece> Pieces(const Network& network, const Path& path)
{
    std::vector<Piece> pieces;
    for (size_t leg = 0; leg < path.size(); ++leg) {
        const std::vector<Vertex> shape = TravelShape(network, path[leg]);
        for (size_t k = 0; k + 1 < shape.size(); ++k) {
            const double length = Distance(shape[k], shape[k + 1]);
            // Repeated vertices are dropped because MakeTrace divides by the piece's length.
            if (length > 0.0) {
                pieces.push_back(Piece{shape[k], shape[k + 1], leg, length});
            }
        }
    }
    return pieces;
}

} // namespace

int32_t Network::Add(std::vector<Vertex> vertices, uint8_t roadClass, int16_t oneWay)
{
    // Ids count from 1 in the order of adding, and segment and box both sit at index id - 1. Find,
    // Near and GridSerpentine rest on this, so nothing may be removed or reordered.
    const int32_t id = static_cast<int32_t>(segments_.size()) + 1;
    // Starts inside out, so that the first vertex sets all four sides.
    Box box{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (const Vertex& v : vertices) {
        box.left = std::min<int64_t>(box.left, v.x);
        box.right = std::max<int64_t>(box.right, v.x);
        box.bottom = std::min<int64_t>(box.bottom, v.y);
        box.top = std::max<int64_t>(box.top, v.y);
    }
    boxes_.push_back(box);
    // The id goes into each cell the bounding box touches, even those the line itself misses. A
    // box from x 190 to 410 spans columns 0, 1 and 2.
    for (int64_t cx = CellOf(box.left); cx <= CellOf(box.right); ++cx) {
        for (int64_t cy = CellOf(box.bottom); cy <= CellOf(box.top); ++cy) {
            cells_[CellKey(cx, cy)].push_back(id);
        }
    }
    segments_.push_back(Segment{id, std::move(vertices), roadClass, oneWay});
    return id;
}

const Segment* Network::Find(int32_t id) const
{
    // Ids outside 1 to the number of segments, 0 included, give null.
    if (id < 1 || static_cast<size_t>(id) > segments_.size()) {
        return nullptr;
    }
    return &segments_[static_cast<size_t>(id) - 1];
}

// Collects ids from the grid cells around the point, then keeps those whose bounding box, widened
// by the radius, holds it. The test is on boxes, so a slanting segment can be returned although
// its line is farther away than the radius.
std::vector<int32_t> Network::Near(int32_t x, int32_t y, int32_t radius, size_t capacity) const
{
    std::vector<int32_t> ids;
    // A negative radius counts as 0. The 64-bit type also keeps x - r and x + r from overflowing
    // near the int32 limits.
    const int64_t r = std::max<int64_t>(radius, 0);
    for (int64_t cx = CellOf(x - r); cx <= CellOf(x + r); ++cx) {
        for (int64_t cy = CellOf(y - r); cy <= CellOf(y + r); ++cy) {
            const auto cell = cells_.find(CellKey(cx, cy));
            if (cell != cells_.end()) {
                ids.insert(ids.end(), cell->second.begin(), cell->second.end());
            }
        }
    }
    // A segment is listed in several cells, and unique removes only neighbouring duplicates, so
    // the sort has to come first.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::erase_if(ids, [&](int32_t id) {
        const Box& box = boxes_[static_cast<size_t>(id) - 1];
        return x < box.left - r || x > box.right + r || y < box.bottom - r || y > box.top + r;
    });
    // The cut keeps the lowest ids, not the nearest segments.
    if (ids.size() > capacity) {
        ids.resize(capacity);
    }
    return ids;
}

// Turns the local axes clockwise by the rotation and moves them to the origin, so a local heading
// gains the rotation. At 30 degrees, 200 units along v become 100 east and 173 north after
// rounding to whole units.
Vertex Frame::Place(double u, double v) const
{
    const double a = rotation * std::numbers::pi / 180.0;
    const double x = originX + u * std::cos(a) + v * std::sin(a);
    const double y = originY - u * std::sin(a) + v * std::cos(a);
    return Vertex{static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
}

std::vector<Vertex> TravelShape(const Network& network, const Leg& leg)
{
    const Segment* segment = network.Find(leg.segment);
    if (segment == nullptr) {
        return {};
    }
    // A copy, so reversing it leaves the network's own vertices as digitised.
    std::vector<Vertex> shape = segment->vertices;
    if (leg.reversed) {
        std::reverse(shape.begin(), shape.end());
    }
    return shape;
}

// Ids follow from the order of the Add calls: the grid takes 1 to 31 and the dead end 32. A road
// added in between shifts the ids of those after it.
TestNetwork MakeTestNetwork(bool negative)
{
    TestNetwork fixture;
    // The negative origin puts the whole fixture below zero on both axes, where CellOf has to
    // round down.
    fixture.frame = negative ? Frame{-1000000.0, -5800000.0, kFixtureRotation}
                             : Frame{1000000.0, 5800000.0, kFixtureRotation};
    const Frame& f = fixture.frame;
    Network& n = fixture.network;

    // The grid: streets digitised east or north where i + j is even, west
    // or south where it is odd, so that paths travel both ways.
    int32_t h[kGridColumns - 1][kGridRows];
    // h[i][j] joins node (i, j) to (i + 1, j), and v[i][j] joins it to (i, j + 1). Five by four
    // nodes make 16 and 15 streets.
    int32_t v[kGridColumns][kGridRows - 1];
    for (int j = 0; j < kGridRows; ++j) {
        for (int i = 0; i + 1 < kGridColumns; ++i) {
            const double u0 = kBlock * i;
            const double u1 = kBlock * (i + 1);
            const double y = kBlock * j;
            h[i][j] = (i + j) % 2 == 0 ? n.Add(Line(f, u0, y, u1, y, kStreetStep))
                                       : n.Add(Line(f, u1, y, u0, y, kStreetStep));
        }
    }
    for (int j = 0; j + 1 < kGridRows; ++j) {
        for (int i = 0; i < kGridColumns; ++i) {
            const double x = kBlock * i;
            const double v0 = kBlock * j;
            const double v1 = kBlock * (j + 1);
            v[i][j] = (i + j) % 2 == 0 ? n.Add(Line(f, x, v0, x, v1, kStreetStep))
                                       : n.Add(Line(f, x, v1, x, v0, kStreetStep));
        }
    }
    // The indices name the street's west or south node, whichever way it is travelled: west(3, 3)
    // starts at column 4 and ends at column 3. The flag is set where travel runs against the
    // digitising, so these parities must match the ones used in the loops above.
    const auto east = [&](int i, int j) { return Leg{h[i][j], (i + j) % 2 != 0}; };
    const auto west = [&](int i, int j) { return Leg{h[i][j], (i + j) % 2 == 0}; };
    const auto north = [&](int i, int j) { return Leg{v[i][j], (i + j) % 2 != 0}; };
    const auto south = [&](int i, int j) { return Leg{v[i][j], (i + j) % 2 == 0}; };

    // The dead end: a spur east from the grid's east side.
    fixture.deadEnd = n.Add(Line(f, 800.0, 400.0, 1100.0, 400.0, kStreetStep));

    // Curved roads: a sine wave east from the grid's south-east corner, in
    // two segments, and a quarter circle from its north-west corner.
    const auto sine = [&](double u0, double u1) {
        std::vector<Vertex> vertices;
        // One full wave of 400 units, 60 to either side, with a vertex every 10. The small margin
        // keeps the loop from adding the end point, which follows separately.
        for (double u = u0; u < u1 - 1e-9; u += 10.0) {
            vertices.push_back(f.Place(u, 60.0 * std::sin(2.0 * std::numbers::pi * (u - 800.0) / 400.0)));
        }
        // Both ends are set on the axis itself, as the computed sine of a whole turn is not
        // exactly 0. The two curves thus share a vertex at 1200, and the first one starts on the
        // grid's corner node.
        vertices.push_back(f.Place(u1, 0.0));
        vertices.front() = f.Place(u0, 0.0);
        return vertices;
    };
    const int32_t curve1 = n.Add(sine(800.0, 1200.0));
    const int32_t curve2 = n.Add(sine(1200.0, 1600.0));
    std::vector<Vertex> arc;
    // The circle's centre is (300, 600). The angle runs from its west point to its north point, so
    // the road leaves the corner going local north and ends going local east.
    for (int degrees = 0; degrees <= 90; degrees += 5) {
        const double a = degrees * std::numbers::pi / 180.0;
        arc.push_back(f.Place(300.0 - 300.0 * std::cos(a), 600.0 + 300.0 * std::sin(a)));
    }
    // Exact end points again, so that the arc joins the grid at its corner node.
    arc.front() = f.Place(0.0, 600.0);
    arc.back() = f.Place(300.0, 900.0);
    const int32_t quarter = n.Add(arc);

    // Two parallel roads 40 units apart south of the grid.
    const int32_t near1 = n.Add(Line(f, 0.0, -300.0, 400.0, -300.0, kStreetStep));
    const int32_t near2 = n.Add(Line(f, 400.0, -300.0, 800.0, -300.0, kStreetStep));
    const int32_t far1 = n.Add(Line(f, 0.0, -340.0, 400.0, -340.0, kStreetStep));
    const int32_t far2 = n.Add(Line(f, 400.0, -340.0, 800.0, -340.0, kStreetStep));

    // A highway-class road north of the grid.
    Path highway;
    for (int k = 0; k < 4; ++k) {
        // Four segments of 500 units, end to end from -400 to 1600.
        const double u0 = -400.0 + 500.0 * k;
        highway.push_back(Leg{n.Add(Line(f, u0, 1300.0, u0 + 500.0, 1300.0, 50.0), kHighwayClass), false});
    }

    // A road heading due north (local heading 330) from the grid's first node.
    const double a = 330.0 * std::numbers::pi / 180.0;
    // 330 plus the frame's 30 is a full turn, so noisy headings along this road fall on both sides
    // of 0 and have to wrap.
    fixture.north = n.Add(Line(f, 0.0, 0.0, 400.0 * std::sin(a), 400.0 * std::cos(a), kStreetStep));

    // Every leg must start where the one before it ends. MakeTrace does not check this, and a gap
    // would show up as a jump in the trace. The tour runs up the dead end and back, which makes it
    // turn round on one segment.
    fixture.paths["tour"] = Path{east(0, 0),
                                 east(1, 0),
                                 north(2, 0),
                                 north(2, 1),
                                 east(2, 2),
                                 east(3, 2),
                                 Leg{fixture.deadEnd, false},
                                 Leg{fixture.deadEnd, true},
                                 north(4, 2),
                                 west(3, 3),
                                 west(2, 3),
                                 west(1, 3),
                                 south(1, 2),
                                 south(1, 1),
                                 west(0, 1),
                                 north(0, 1),
                                 north(0, 2),
                                 Leg{quarter, false}};
    fixture.paths["curve"] = Path{east(3, 0), Leg{curve1, false}, Leg{curve2, false}};
    fixture.paths["parallel_near"] = Path{Leg{near1, false}, Leg{near2, false}};
    // Travelled west, from 800 back to 0, while the near road is travelled east.
    fixture.paths["parallel_far"] = Path{Leg{far2, true}, Leg{far1, true}};
    fixture.paths["highway"] = highway;
    fixture.paths["north"] = Path{Leg{fixture.north, false}};
    return fixture;
}

// Adds the horizontal streets row by row and then the vertical ones, all digitised east or north.
// GridSerpentine computes ids from exactly this order.
Network MakeGrid(const Frame& frame, int columns, int rows, int block, int vertices)
{
    Network network;
    // The step that gives about the wanted number of vertices a street: a block of 200 with 5
    // vertices has a step of 50. Counts below 2 still give both end points.
    const double step = static_cast<double>(block) / std::max(1, vertices - 1);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i + 1 < columns; ++i) {
            network.Add(Line(frame, block * i, block * j, block * (i + 1), block * j, step));
        }
    }
    for (int j = 0; j + 1 < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            network.Add(Line(frame, block * i, block * j, block * i, block * (j + 1), step));
        }
    }
    return network;
}

// Goes east along the first row, up one street, west along the next, and so on. It holds only for
// a network made by MakeGrid with the same columns and rows. Fewer legs than asked come back when
// the grid runs out: 5 by 4 nodes allow 19.
Path GridSerpentine(int columns, int rows, size_t legs)
{
    // With 5 columns and 4 rows, horizontal(0, 1) is 1 + 4 = 5, and vertical(4, 0) is 1 + 16 + 4 =
    // 21.
    const auto horizontal = [&](int i, int j) { return 1 + j * (columns - 1) + i; };
    const auto vertical = [&](int i, int j) { return 1 + rows * (columns - 1) + j * columns + i; };
    Path path;
    for (int j = 0; j < rows && path.size() < legs; ++j) {
        const bool eastward = j % 2 == 0;
        for (int k = 0; k + 1 < columns && path.size() < legs; ++k) {
            const int i = eastward ? k : columns - 2 - k;
            path.push_back(Leg{horizontal(i, j), !eastward});
        }
        if (j + 1 < rows && path.size() < legs) {
            // Climbs at the column where the row ended. Vertical streets are digitised north, so
            // the leg is not reversed.
            path.push_back(Leg{vertical(eastward ? columns - 1 : 0, j), false});
        }
    }
    return path;
}

// Walks the path in steps of one second's travel and makes a fix at each. Leg, segment, direction
// and true position come from the walk, and noise goes only into the reported position and
// heading, so a matcher's answer can be compared with the truth.
std::vector<Fix> MakeTrace(const Network& network, const Path& path, const TraceOptions& options)
{
    const std::vector<Piece> pieces = Pieces(network, path);
    std::vector<Fix> fixes;
    // A speed of 0 or less would never reach the end of the path.
    if (pieces.empty() || options.speed <= 0.0) {
        return fixes;
    }
    Noise noise(options.seed);
    size_t piece = 0;
    double pieceStart = 0.0;
    // Where each leg ends along the path.
    std::vector<double> legEnds(path.size(), 0.0);
    double walked = 0.0;
    for (const Piece& p : pieces) {
        walked += p.length;
        // Each piece overwrites its leg's entry, so the last piece leaves the distance at which
        // the leg ends.
        legEnds[p.leg] = walked;
    }
    size_t currentLeg = pieces.front().leg;
    int32_t legFirstFix = 0;
    for (double s = options.start;; s += options.speed) {
        // One step can pass several pieces. With pieces of 20 and s at 50, two are passed,
        // pieceStart is 40 and t below is 0.5. A point exactly on a joint stays on the earlier
        // piece, so the path's very end can still get a fix.
        while (piece < pieces.size() && s > pieceStart + pieces[piece].length) {
            pieceStart += pieces[piece].length;
            ++piece;
        }
        if (piece == pieces.size()) {
            break;
        }
        const Piece& p = pieces[piece];
        // A leg shorter than a step may be passed without any fix; the count then restarts at the
        // next leg that gets one.
        if (p.leg != currentLeg) {
            currentLeg = p.leg;
            legFirstFix = static_cast<int32_t>(fixes.size());
        }
        const double t = (s - pieceStart) / p.length;
        Fix fix;
        fix.trueX = p.a.x + t * (static_cast<double>(p.b.x) - p.a.x);
        fix.trueY = p.a.y + t * (static_cast<double>(p.b.y) - p.a.y);
        // The draws go x, y, heading. Another order would change every trace made from a given
        // seed with noise.
        fix.x = static_cast<int32_t>(std::lround(fix.trueX + noise.Gaussian(options.positionSigma)));
        fix.y = static_cast<int32_t>(std::lround(fix.trueY + noise.Gaussian(options.positionSigma)));
        const long heading = std::lround(HeadingOf(p.a, p.b) + noise.Gaussian(options.headingSigma));
        // The remainder keeps its sign in C++, hence the second one: -3 becomes 357, and 362
        // becomes 2.
        fix.heading = static_cast<int32_t>(((heading % 360) + 360) % 360);
        // Cut to whole knots, not rounded: 15 units a second are 29.16 knots and give 29.
        fix.speed = static_cast<int32_t>(options.speed * kKnotsPerUnit);
        fix.leg = p.leg;
        fix.segment = path[p.leg].segment;
        fix.reversed = path[p.leg].reversed;
        fix.sinceLeg = static_cast<int32_t>(fixes.size()) - legFirstFix;
        // Measured along the path from the true position, not from the noisy one.
        fix.toLegEnd = legEnds[p.leg] - s;
        fixes.push_back(fix);
    }
    return fixes;
}

// The first leg's shape from `start` units along it to its end; later legs are not included. With
// vertices every 20 units and a start of 30, the result is the point at 30 followed by the
// vertices from 40 on.
std::vector<Vertex> UsedPart(const Network& network, const Path& path, double start)
{
    if (path.empty()) {
        return {};
    }
    const std::vector<Vertex> shape = TravelShape(network, path.front());
    double walked = 0.0;
    for (size_t k = 0; k + 1 < shape.size(); ++k) {
        const double length = Distance(shape[k], shape[k + 1]);
        // The length test skips repeated vertices, which would divide by zero.
        if (walked + length >= start && length > 0.0) {
            const double t = (start - walked) / length;
            std::vector<Vertex> used{Vertex{
                static_cast<int32_t>(std::lround(shape[k].x + t * (static_cast<double>(shape[k + 1].x) - shape[k].x))),
                static_cast<int32_t>(std::lround(shape[k].y + t * (static_cast<double>(shape[k + 1].y) - shape[k].y)))}};
            used.insert(used.end(), shape.begin() + static_cast<std::ptrdiff_t>(k) + 1, shape.end());
            return used;
        }
        walked += length;
    }
    // The start lies beyond the first leg, so only its last vertex is left. The leg's segment must
    // be in the network, as this needs a vertex to return.
    return {shape.back()};
}

std::string NetworkText(const Network& network)
{
    std::ostringstream out;
    for (const Segment& segment : network.Segments()) {
        // roadClass is a byte and would print as a character without the conversion to int.
        out << segment.id << ' ' << int{segment.roadClass} << ' ' << segment.oneWay;
        for (const Vertex& v : segment.vertices) {
            out << ' ' << v.x << ',' << v.y;
        }
        out << '\n';
    }
    return out.str();
}

// The true position and the leg distances are left out; of the truth, only the segment and
// direction are written.
std::string TraceText(const std::vector<Fix>& fixes)
{
    std::ostringstream out;
    for (const Fix& fix : fixes) {
        out << fix.x << ' ' << fix.y << ' ' << fix.heading << ' ' << fix.speed << ' ' << fix.segment << ' '
            << (fix.reversed ? 1 : 0) << '\n';
    }
    return out.str();
}

} // namespace networkgen
