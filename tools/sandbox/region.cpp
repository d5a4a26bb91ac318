// The sandbox's made-up landscape: coarse continents on the base chart, and a
// region chart whose maps carry one landscape at their own detail. Shapes are
// authored in degrees and refined by midpoint displacement seeded by the
// feature and the place in the subdivision, only where a map needs them, so
// a finer map shows the same coast, lake or river as a coarser one with more
// of its bends. Contour lines are traced on each map from one height field.
#include "tools/sandbox/region.h"

#include "platform/nv.h"
#include "tools/chartwriter/class_attributes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using chartwriter::FeaturePlan;
using chartwriter::LayerItem;
using chartwriter::MapPlan;
using chartwriter::NamedValues;

// A view's range is the ground width at zoom 0 over two nautical miles of
// 3704.54 m, the ground width counted in degrees of latitude of 111136.2 m.
constexpr double kRangeUnit = 3704.54;
constexpr double kMetresPerDegree = 111136.2;
constexpr double kPi = 3.14159265358979323846;

constexpr uint16_t kTitleId = 20;
constexpr uint16_t kCodeId = 21;

// Layers, in the order they are drawn. The land areas, land lines and
// names draw at every chart-details setting; the other layers' features
// only at full details (or their custom group).
constexpr uint8_t kLandLayer = 62;
constexpr uint8_t kVegetationLayer = 166;
constexpr uint8_t kLakeLayer = 58;
constexpr uint8_t kBuiltUpLayer = 34;
constexpr uint8_t kBuildingLayer = 22;
constexpr uint8_t kContourLayer = 113;
constexpr uint8_t kRiverLayer = 173;
constexpr uint8_t kLandLineLayer = 61;
constexpr uint8_t kRoadLayer = 121;   // trails and cableways, as the activity log reads them
constexpr uint8_t kCulturalPointLayer = 32;
constexpr uint8_t kPeakLayer = 112;
constexpr uint8_t kAnnotationLayer = 16;
// Layers() walks this list to write out what was collected, so a new layer constant must be added
// here too; features put on a code missing from it would stay in the builder.
constexpr uint8_t kLayerOrder[] = {kLandLayer,     kVegetationLayer, kLakeLayer,          kBuiltUpLayer,
                                   kBuildingLayer, kContourLayer,    kRiverLayer,         kLandLineLayer,
                                   kRoadLayer,     kCulturalPointLayer, kPeakLayer,       kAnnotationLayer};

// Range levels (round(log2(range)) + 3) of the feature filter.
struct Levels {
    // Both ends count as shown. The level grows with the range: 0.125 NM gives -3 + 3 = 0, 8 NM
    // gives 3 + 3 = 6 and 128 NM gives 7 + 3 = 10.
    uint8_t lowest = 0;
    uint8_t highest = 15;
};
constexpr Levels kAll{};
// Leaves the near end open, so a feature that disappears when zooming out still shows at the
// finest ranges: upTo(5) keeps it from level 0 to about 4 NM.
constexpr Levels upTo(int rangeLevel) { return Levels{0, static_cast<uint8_t>(rangeLevel)}; }

// Mercator metres.
struct Pt {
    double x;
    double y;
};

// Takes the latitude first, while the outline tables hold the longitude first; fromDegrees() does
// the swap. Hand-written calls must keep this order.
Pt at(double lat, double lon)
{
    const NvGeoPos geo = {lat, lon};
    NvMeterPos metres = {};
    nv_DegrToMeter(&geo, &metres);
    return Pt{static_cast<double>(metres.x), static_cast<double>(metres.y)};
}

double latitudeOf(double y)
{
    // In Mercator the latitude follows from y alone, so the longitude side can be zero. y is
    // rounded to whole metres and has to fit 32 bits.
    const NvMeterPos metres = {0, static_cast<int32_t>(std::lround(y))};
    NvGeoPos geo = {};
    nv_MeterToDegr(&metres, &geo);
    return geo.lat;
}

// Mercator metres per ground metre at the point.
double stretchAt(Pt p) { return 1.0 / std::cos(latitudeOf(p.y) * kPi / 180.0); }

// The point east and north of p by ground metres.
Pt moved(Pt p, double east, double north)
{
    // The scale is taken once, at p, so this suits moves over which the latitude hardly changes.
    // At 45.5 N it is 1 / cos(45.5) = 1.427, so 100 ground metres become about 143 Mercator
    // metres.
    const double k = stretchAt(p);
    return Pt{p.x + east * k, p.y + north * k};
}

std::vector<Pt> fromDegrees(const std::vector<std::pair<double, double>>& lonLat)
{
    std::vector<Pt> points;
    for (const auto& [lon, lat] : lonLat) {
        points.push_back(at(lat, lon));
    }
    return points;
}

// An ellipse of ground radii around the centre, turned by the angle
// (degrees), n corners.
std::vector<Pt> ellipse(Pt centre, double rx, double ry, double angle = 0.0, int n = 12)
{
    std::vector<Pt> ring;
    const double a = angle * kPi / 180.0;
    for (int i = 0; i < n; ++i) {
        // Twelve corners stand 30 degrees apart. Corner n would fall on corner 0 again and is left
        // out: the ring is handed on open, and Refined() with closed set, or Area(), joins its end
        // to its start.
        const double t = 2.0 * kPi * i / n;
        const double u = rx * std::cos(t), v = ry * std::sin(t);
        ring.push_back(moved(centre, u * std::cos(a) - v * std::sin(a), u * std::sin(a) + v * std::cos(a)));
    }
    return ring;
}

// The SplitMix64 step, in which unsigned overflow is intended. The noise, the bends of coasts and
// roads and the choice of houses all draw from it, so changing a constant reshapes the whole
// landscape.
uint64_t mix(uint64_t v)
{
    v += 0x9E3779B97F4A7C15ull;
    v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
    v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
    return v ^ (v >> 31);
}

// A value in [-1, 1) fixed by the two keys.
double signedUnit(uint64_t a, uint64_t b)
{
    // The shift keeps 53 bits, which a double holds exactly. Dividing by 2^52 gives [0, 2) and the
    // subtraction moves that to [-1, 1). The first key is multiplied and the second mixed before
    // they meet, so swapping the two gives another value.
    return static_cast<double>(mix(a * 0x100000001B3ull ^ mix(b)) >> 11) / 4503599627370496.0 - 1.0;
}

// How a shape is bent: the sideways move of a midpoint as a share of its
// segment's length, shrinking by the decay at each halving.
struct Bend {
    double roughness;
    double decay;
};
// The share at depth d is roughness times decay to the power d. A coast starts at up to 11 percent
// of the segment and still has 4.8 percent at depth 10, so it stays ragged at small scale. A road
// starts at 5 percent and is down to 0.5 percent at depth 3, so it runs almost straight between
// its authored points.
constexpr Bend kCoast{0.11, 0.92};
constexpr Bend kShore{0.2, 0.85};
constexpr Bend kRiver{0.16, 0.88};
constexpr Bend kRoad{0.05, 0.45};

// ---- The height field ----

struct Lake {
    const char* name;   // nullptr: a pond without a name
    double lat;
    double lon;
    double rx;          // ground metres
    double ry;
    double angle;
    // Compared with the builder's tier as "at least", so a lake that has appeared stays on the
    // finer maps as well.
    int tier;           // the first map tier that shows it
    int labelTier;      // and its name
};
// A lake's shore is seeded by its place in this table (6001 for the first row), so a row put in
// between gives the lakes after it other shores. Appending leaves the present ones as they are.
const Lake kLakes[] = {
    {"Lago Verde", 44.950, 10.445, 2900.0, 14500.0, 4.0, 0, 0},
    {"Lago Lungo", 45.250, 10.150, 900.0, 3800.0, 25.0, 1, 1},
    {"Lago di Sorano", 44.345, 10.050, 1400.0, 900.0, 0.0, 1, 1},
    {"Lago Piccolo", 45.5125, 10.2330, 420.0, 250.0, 20.0, 1, 2},
    {"Lago Scuro", 45.5560, 10.3180, 230.0, 160.0, 0.0, 2, 2},
    {nullptr, 43.8703, 10.2610, 90.0, 60.0, 30.0, 2, 2},
    {nullptr, 45.4972, 10.2536, 45.0, 30.0, 60.0, 3, 3},
};

struct Hill {
    double lat;
    double lon;
    double height;   // metres above the ground around
    // This is no foot of the hill: at this distance it still has exp(-1), or 37 percent, of its
    // height. The first hill, 2050 m high, adds about 754 m at 5200 m across its ridge and the
    // same at 5200 * 1.8 = 9360 m along it.
    double radius;   // ground metres across the ridge
    double stretch;  // the ridge's length over its width
    double angle;    // of the ridge, degrees from east
};

// The hills and mountains; kPeaks below names their tops.
const Hill kHills[] = {
    {45.630, 10.120, 2050.0, 5200.0, 1.8, 35.0},  {45.545, 10.300, 1720.0, 3600.0, 1.6, -20.0},
    {45.590, 10.430, 1790.0, 4200.0, 1.9, 60.0},  {45.472, 10.190, 1380.0, 2800.0, 1.5, 10.0},
    {45.380, 10.520, 1250.0, 5000.0, 2.2, -45.0}, {45.200, 10.050, 900.0, 7000.0, 1.7, 80.0},
    {44.200, 10.650, 650.0, 7000.0, 2.0, 30.0},   {43.911, 10.300, 380.0, 2200.0, 1.6, -35.0},
    {43.846, 10.205, 270.0, 1600.0, 1.4, 50.0},
};

// Blends the values of the four whole-numbered corners around the place. The result stays between
// the corner values, hence within -1 and 1, and callers divide by a wavelength first, so that one
// cell is one wavelength wide.
double valueNoise(double x, double y, uint64_t seed)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const double tx = x - fx, ty = y - fy;
    const auto corner = [&](double dx, double dy) {
        // The corner goes through a signed integer because places west of Greenwich or south of
        // the equator are negative, and converting a negative double straight to an unsigned type
        // is undefined. Neighbouring cells compute the same key for a shared corner, which keeps
        // the noise continuous.
        return signedUnit(seed, static_cast<uint64_t>(static_cast<int64_t>(fx + dx) * 73856093 ^
                                                      static_cast<int64_t>(fy + dy) * 19349663));
    };
    // These weights have zero slope at both ends of a cell; plain linear weights would leave
    // creases along the cell borders, and contours would show them as kinks.
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const double bottom = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * sx;
    const double top = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * sx;
    return bottom + (top - bottom) * sy;
}

// The edges may be given in falling order, as the lakes do: with 1.75 and 1.3, a v of 1.75 gives
// 0, 1.525 gives 0.5 and 1.3 or less gives 1. Equal edges would divide by zero.
double smoothStep(double edge0, double edge1, double v)
{
    const double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Heights in metres over Mercator metres: a plain rising to the north,
// ridges, noise, the whole field bent sideways so that contours wander, and
// flat water in the lakes.
class HeightField {
public:
    HeightField() : south_(at(43.5, 10.25).y), north_(at(45.7, 10.25).y)
    {
        // The hills have to be in place before the lakes, because a lake's water level is read
        // from land(), which sums hills_ and uses south_ and north_.
        for (const Hill& h : kHills) {
            const Pt c = at(h.lat, h.lon);
            const double k = stretchAt(c), a = h.angle * kPi / 180.0;
            // The scales are stored as reciprocals in Mercator metres, with the stretch taken once
            // at the centre, so distance() only multiplies for each height asked.
            hills_.push_back({c, std::cos(a), std::sin(a), h.height, 1.0 / (h.radius * h.stretch * k),
                              1.0 / (h.radius * k)});
        }
        for (const Lake& l : kLakes) {
            const Pt c = at(l.lat, l.lon);
            const double k = stretchAt(c), a = l.angle * kPi / 180.0;
            lakes_.push_back({c, std::cos(a), std::sin(a), 0.0, 1.0 / (l.rx * k), 1.0 / (l.ry * k)});
            // The water lies 3 m below what the ground would be at the lake's centre. The height
            // is filled in after the shape is stored, replacing the 0.0 given above.
            lakes_.back().height = land(c) - 3.0;
        }
    }

    // Starts from the bare ground and pulls it towards each lake's level. Up to 1.3 times the
    // lake's ellipse the ground is flat at water level, and from there to 1.75 it rises back to
    // the land. The flat rim reaches past the ellipse because the drawn shore is bent and would
    // otherwise be crossed by contours.
    double operator()(Pt p) const
    {
        double h = land(p);
        for (const Shape& lake : lakes_) {
            const double inside = smoothStep(1.75, 1.3, lake.distance(p));
            h += (lake.height - h) * inside;
        }
        return h;
    }

    // The highest point near a hill's centre.
    Pt Top(int hill) const
    {
        // A climb by trial from the hill's centre. The noise and the sideways bend of the field
        // move the real summit away from the centre, so the table's place alone would miss it. The
        // index must be one of kHills; it is not checked.
        Pt best = hills_[static_cast<size_t>(hill)].centre;
        double high = land(best);
        // Steps run 600, 300, 150 and so on down to 1.17 Mercator metres, ten sizes in all; the
        // next half falls below 1 and ends the search. The large steps cross small bumps, the
        // small ones settle the place.
        for (double step = 600.0; step >= 1.0; step /= 2) {
            for (bool moving = true; moving;) {
                moving = false;
                for (const auto& [dx, dy] :
                     {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}) {
                    const Pt q = {best.x + dx * step, best.y + dy * step};
                    // Only a strictly higher place is taken, so the climb cannot circle on level
                    // ground and ends. The remaining directions of the same round already start
                    // from the new place.
                    if (const double v = land(q); v > high) {
                        best = q, high = v, moving = true;
                    }
                }
            }
        }
        return best;
    }

private:
    // An ellipse: distance() is 1 on its rim.
    struct Shape {
        Pt centre;
        double cos;
        double sin;
        double height;
        double alongScale;
        double acrossScale;

        double distance(Pt p) const
        {
            const double dx = p.x - centre.x, dy = p.y - centre.y;
            // Turns the offset into the ellipse's own axes and divides by its radii, so a plain
            // circle test remains. A hill uses the result as its fall-off, a lake as the measure
            // of its flat rim.
            const double u = (dx * cos + dy * sin) * alongScale, v = (dy * cos - dx * sin) * acrossScale;
            return std::sqrt(u * u + v * v);
        }
    };

    // Height without the lakes. The steps are a sideways bend of the place, the plain at the bent
    // place, the hills on top and last the noise. Top() and the lake levels use this, while
    // contours and the printed peak heights go through operator().
    double land(Pt p) const
    {
        // Bend the field: a large slow swing, then smaller wobbles.
        constexpr double kBends[][2] = {{12000, 3500}, {3000, 800}, {600, 150}};
        uint64_t seed = 31;
        for (const auto& [length, amplitude] : kBends) {
            // Both moves read the same p, which changes only after the pair, so x and y are bent
            // alike; the next, shorter bend then starts from the place already moved. Seeds 31 to
            // 36 serve the bends and 11 to 16 the waves, so that none of them repeats another's
            // pattern.
            const double dx = amplitude * valueNoise(p.x / length, p.y / length, seed++);
            const double dy = amplitude * valueNoise(p.x / length, p.y / length, seed++);
            p = {p.x + dx, p.y + dy};
        }
        // t runs from 0 at 43.5 N to 1 at 45.7 N and is held there beyond. The plain thus rises
        // from 30 m to 410 m, with 30 + 380 * 0.5 = 220 m half way.
        const double t = std::clamp((p.y - south_) / (north_ - south_), 0.0, 1.0);
        double h = 30.0 + 380.0 * t * t * (3 - 2 * t);
        for (const Shape& hill : hills_) {
            const double d = hill.distance(p);
            h += hill.height * std::exp(-d * d);
        }
        // Rougher towards the mountains.
        constexpr double kWaves[][2] = {{24000, 140}, {8000, 60}, {2500, 22}, {700, 6}, {200, 2}, {60, 0.6}};
        double n = 0.0;
        seed = 11;
        for (const auto& [length, amplitude] : kWaves) {
            n += amplitude * valueNoise(p.x / length, p.y / length, seed++);
        }
        // The noise counts 30 percent in the south and fully in the north. Its amplitudes sum to
        // 230.6 m, so the south can dip by up to 69 m from a plain of 30 m; the floor of 1 m keeps
        // the land above zero there.
        return std::max(h + (0.3 + 0.7 * t) * n, 1.0);
    }

    double south_;
    double north_;
    std::vector<Shape> hills_;
    std::vector<Shape> lakes_;
};

// Contour lines of the field at the level over a square grid of n cells a
// side from the origin: polylines, closed ones ending where they start.
std::vector<std::vector<Pt>> traceContours(const std::vector<double>& values, int n, Pt origin, double step,
                                           double level)
{
    // The values are (n + 1) * (n + 1) grid corners, the southern row first and each row from west
    // to east. addContours() fills them in this order, and the two must change together.
    const auto value = [&](int i, int j) { return values[static_cast<size_t>(j) * (n + 1) + i]; };
    // Edges: 2 * (j * (n + 1) + i) runs east from corner (i, j), + 1 north.
    const auto crossing = [&](int64_t edge) {
        const int64_t corner = edge / 2;
        const int i = static_cast<int>(corner % (n + 1)), j = static_cast<int>(corner / (n + 1));
        const bool east = edge % 2 == 0;
        const double a = value(i, j), b = east ? value(i + 1, j) : value(i, j + 1);
        // A segment only ends on an edge with one corner at or above the level and the other
        // below, so a and b differ and the division holds. With corners of 40 and 60 and a level
        // of 50 the crossing lies half way along the edge.
        const double t = std::clamp((level - a) / (b - a), 0.0, 1.0);
        return Pt{origin.x + (i + (east ? t : 0.0)) * step, origin.y + (j + (east ? 0.0 : t)) * step};
    };
    std::vector<std::pair<int64_t, int64_t>> segments;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const double a = value(i, j), b = value(i + 1, j), c = value(i + 1, j + 1), d = value(i, j + 1);
            // Bit 0 is the south-west corner, then south-east, north-east and north-west. A corner
            // exactly at the level counts as above in each cell that shares it, so neighbours
            // agree on where the line passes. Codes 0 and 15 have no crossing and fall through to
            // the default.
            const int code = (a >= level) | (b >= level) << 1 | (c >= level) << 2 | (d >= level) << 3;
            // South, east, north, west. Two cells that share an edge compute the same number for
            // it, and this is how their segments are joined later: with n = 160 the east edge of
            // cell (0, 0) is 2 * 1 + 1 = 3, and so is the west edge of cell (1, 0).
            const int64_t edge[4] = {2 * (int64_t{j} * (n + 1) + i), 2 * (int64_t{j} * (n + 1) + i + 1) + 1,
                                     2 * (int64_t{j + 1} * (n + 1) + i), 2 * (int64_t{j} * (n + 1) + i) + 1};
            const auto add = [&](int e, int f) { segments.emplace_back(edge[e], edge[f]); };
            // Settles the saddles, codes 5 and 10, where opposite corners are high and two
            // pairings fit. If the mean is at or above the level, the high corners are taken as
            // connected and the two low ones are cut off; otherwise the high corners are cut off.
            // Either way the two segments do not cross.
            const bool centreAbove = (a + b + c + d) / 4 >= level;
            switch (code) {
            case 1: case 14: add(3, 0); break;
            case 2: case 13: add(0, 1); break;
            case 3: case 12: add(3, 1); break;
            case 4: case 11: add(1, 2); break;
            case 6: case 9: add(0, 2); break;
            case 7: case 8: add(3, 2); break;
            case 5:
                if (centreAbove) { add(0, 1); add(2, 3); } else { add(3, 0); add(1, 2); }
                break;
            case 10:
                if (centreAbove) { add(3, 0); add(1, 2); } else { add(0, 1); add(2, 3); }
                break;
            default: break;
            }
        }
    }
    // An edge gathers at most two segments, one from the cell on each side. One entry therefore
    // means that the line stops there, at the rim of the grid.
    std::unordered_map<int64_t, std::vector<size_t>> byEdge;
    for (size_t s = 0; s < segments.size(); ++s) {
        byEdge[segments[s].first].push_back(s);
        byEdge[segments[s].second].push_back(s);
    }
    std::vector<bool> used(segments.size(), false);
    std::vector<std::vector<Pt>> lines;
    // Follows one line from the given edge, marking segments as used, until no unused segment
    // leaves the edge it has reached. The segment passed in must touch that edge, or the first
    // step would go the wrong way.
    const auto walk = [&](size_t first, int64_t from) {
        std::vector<Pt> line = {crossing(from)};
        size_t s = first;
        int64_t edge = from;
        for (;;) {
            used[s] = true;
            edge = segments[s].first == edge ? segments[s].second : segments[s].first;
            line.push_back(crossing(edge));
            size_t next = segments.size();
            // At most one unused candidate is left here, as the segment just walked is already
            // marked. None left means the rim of the grid or, for a ring, the return to the
            // starting edge. The ring's last point is then computed from the same edge as its
            // first and equals it exactly, which smoothed() relies on.
            for (size_t candidate : byEdge[edge]) {
                next = used[candidate] ? next : candidate;
            }
            if (next == segments.size()) {
                break;
            }
            s = next;
        }
        lines.push_back(std::move(line));
    };
    // Open lines from their ends first, then the rings.
    for (size_t s = 0; s < segments.size(); ++s) {
        for (int64_t end : {segments[s].first, segments[s].second}) {
            // The used test is repeated for each end, because walking from the first end marks the
            // segment itself. Starting the rings earlier could begin in the middle of an open line
            // and break it into two.
            if (!used[s] && byEdge[end].size() == 1) {
                walk(s, end);
            }
        }
    }
    for (size_t s = 0; s < segments.size(); ++s) {
        // What is left has no free end, so it is a ring and any of its segments may start it.
        if (!used[s]) {
            walk(s, segments[s].first);
        }
    }
    return lines;
}

// One pass of corner cutting, the ends of an open line kept.
std::vector<Pt> smoothed(const std::vector<Pt>& line)
{
    // Two points have no corner to cut, and an empty line has no front to look at.
    if (line.size() < 3) {
        return line;
    }
    // An exact comparison is enough: traceContours() gives a ring the same coordinates at both
    // ends, and this function repeats its own first point below.
    const bool closed = line.front().x == line.back().x && line.front().y == line.back().y;
    std::vector<Pt> out;
    if (!closed) {
        out.push_back(line.front());
    }
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Pt a = line[i], b = line[i + 1];
        // Each piece is replaced by its points at a quarter and at three quarters, so the old
        // corners drop out. An open line of 3 points becomes 1 + 2 * 2 + 1 = 6.
        out.push_back({0.75 * a.x + 0.25 * b.x, 0.75 * a.y + 0.25 * b.y});
        out.push_back({0.25 * a.x + 0.75 * b.x, 0.25 * a.y + 0.75 * b.y});
    }
    // Repeating the new first point keeps a ring recognisable as closed, so that a second pass
    // smooths it across its start as well.
    out.push_back(closed ? out.front() : line.back());
    return out;
}

// ---- One map's features ----

class MapBuilder {
public:
    // tier: 0 the overview, 1 the region, 2 to 4 the finer squares.
    MapBuilder(const MapPlan& map, int tier, Pt focus)
        : map_(map), tier_(tier), focus_(focus), width_(map.width), height_(map.height),
          metresPerPixel_(static_cast<double>(int64_t{map.xMax} - map.xMin) / map.width),
          metresPerPixelY_(static_cast<double>(int64_t{map.yMax} - map.yMin) / map.height)
    {
    }

    int tier() const { return tier_; }
    const MapPlan& map() const { return map_; }

    bool Holds(Pt p, double margin = 0.0) const
    {
        return p.x >= map_.xMin - margin && p.x <= map_.xMax + margin && p.y >= map_.yMin - margin &&
               p.y <= map_.yMax + margin;
    }

    // The shape with its segments halved until they are shorter than
    // `pixels` stored pixels wherever they may come onto the map; on the
    // overview further from the region the pieces stay longer.
    std::vector<Pt> Refined(const std::vector<Pt>& points, bool closed, Bend bend, uint64_t seed,
                            double pixels = 6.0) const
    {
        std::vector<Pt> out;
        if (points.empty()) {
            return out;
        }
        // Only the start is written here; each call of halve() then adds the end of its pieces.
        // Joints between segments therefore appear once, and the authored points stay exactly
        // where they were given.
        out.push_back(points.front());
        // A closed ring has one more segment, from the last point back to the first, so its result
        // ends with a copy of its first point. Area() takes that copy off again.
        const size_t n = closed ? points.size() : points.size() - 1;
        for (size_t i = 0; i < n; ++i) {
            // Each authored segment gets its own seed from its index. Nothing about the map goes
            // into it, which is why one coast matches on all maps. Inserting a point renumbers the
            // segments behind it and changes their bends.
            halve(points[i], points[(i + 1) % points.size()], mix(seed * 977 + i), 1, 0, bend, pixels, &out);
        }
        return out;
    }

    void Area(uint8_t layer, const char* cls, const std::vector<Pt>& ring, NamedValues named, Levels levels = kAll)
    {
        // Clips in fractional pixels first and rounds afterwards, so the cut edges lie on the
        // map's border. What shrinks to fewer than three distinct pixels, or lies off the map,
        // leaves no feature.
        std::vector<std::pair<int, int>> pixels = rounded(clipRing(toPixels(ring)));
        while (pixels.size() > 1 && pixels.front() == pixels.back()) {
            pixels.pop_back();
        }
        if (pixels.size() < 3) {
            return;
        }
        // The stored outline ends on its first pixel. The loop above removes any such repeat
        // first, so that the count of corners is honest and the closing one is added just once.
        pixels.push_back(pixels.front());
        FeaturePlan f = feature(chartwriter::kArea, cls, std::move(named), levels);
        chartwriter::SetBox(pixels, &f);
        f.segments.push_back(chartwriter::Segment(pixels));
        layers_[layer].push_back(std::move(f));
    }

    void Line(uint8_t layer, const char* cls, const std::vector<Pt>& line, NamedValues named, Levels levels = kAll)
    {
        std::vector<std::pair<int, int>> all;
        std::vector<chartwriter::SegmentPlan> segments;
        // A line that leaves the map and comes back stays one feature with one segment per visible
        // run, and its box spans all of them. A run that rounds to a single pixel is left out,
        // since it has no length to draw.
        for (const std::vector<Pixel>& run : clipLine(toPixels(line))) {
            std::vector<std::pair<int, int>> pixels = rounded(run);
            if (pixels.size() < 2) {
                continue;
            }
            all.insert(all.end(), pixels.begin(), pixels.end());
            segments.push_back(chartwriter::Segment(pixels));
        }
        if (segments.empty()) {
            return;
        }
        FeaturePlan f = feature(chartwriter::kLine, cls, std::move(named), levels);
        chartwriter::SetBox(all, &f);
        f.segments = std::move(segments);
        layers_[layer].push_back(std::move(f));
    }

    void Point(uint8_t layer, const char* cls, Pt p, NamedValues named, Levels levels = kAll)
    {
        // Points on the border are kept. Unlike areas and lines, which are stored in the map's
        // pixels, a point keeps its position in whole Mercator metres.
        if (!Holds(p)) {
            return;
        }
        FeaturePlan f = feature(chartwriter::kPoint, cls, std::move(named), levels);
        f.x = static_cast<int32_t>(std::lround(p.x));
        f.y = static_cast<int32_t>(std::lround(p.y));
        layers_[layer].push_back(std::move(f));
    }

    std::vector<LayerItem> Layers() const
    {
        std::vector<LayerItem> layers;
        // Features of a layer keep the order in which they were added, so within one layer the
        // calls in addRegion() decide it; between layers only this list does. Layers without
        // features are not written.
        for (uint8_t code : kLayerOrder) {
            const auto found = layers_.find(code);
            if (found == layers_.end()) {
                continue;
            }
            chartwriter::LayerPlan layer;
            layer.code = code;
            for (const FeaturePlan& f : found->second) {
                layer.features.push_back(chartwriter::Item(f));
            }
            layers.push_back(chartwriter::Item(layer));
        }
        return layers;
    }

private:
    struct Pixel {
        double x;
        double y;
    };

    static FeaturePlan feature(int type, const char* cls, NamedValues named, Levels levels)
    {
        FeaturePlan f;
        f.type = type;
        f.code = chartwriter::WriterClassCode(cls);
        f.named = std::move(named);
        f.lowest = levels.lowest;
        f.highest = levels.highest;
        return f;
    }

    // Midpoint displacement. A piece that is too long is split at a shifted middle and both halves
    // go through the same test; one that passes adds its end point only. The shift depends on the
    // end points, the seed, the path and the depth, so two maps that both split a piece move its
    // middle to the same place.
    void halve(Pt a, Pt b, uint64_t seed, uint64_t path, int depth, Bend bend, double pixels,
               std::vector<Pt>* out) const
    {
        // The path starts at 1 and doubles at each level, so 40 levels keep it below 2^41 and two
        // pieces of a segment cannot share a number.
        constexpr int kDeepest = 40;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        const Pt middle = {(a.x + b.x) / 2, (a.y + b.y) / 2};
        double limit = pixels * metresPerPixel_;
        if (tier_ == 0) {
            // Pieces may be 3 percent as long as their distance from the focus: at 1000 km they
            // stop at 30 km. This keeps a map that spans continents from spending its points on
            // far coasts.
            limit = std::max(limit, 0.03 * std::hypot(middle.x - focus_.x, middle.y - focus_.y));
        }
        // The box of the piece is widened by its own length on each side, because its bends may
        // reach onto the map although the straight piece does not. Pieces further off stay whole,
        // which keeps a fine map from refining an entire continent.
        const bool near = std::min(a.x, b.x) - length <= map_.xMax && std::max(a.x, b.x) + length >= map_.xMin &&
                          std::min(a.y, b.y) - length <= map_.yMax && std::max(a.y, b.y) + length >= map_.yMin;
        if (depth < kDeepest && length > limit && near) {
            const double side = bend.roughness * std::pow(bend.decay, depth) * signedUnit(seed, path);
            // Moves the middle at right angles to the piece, to its left for a positive side. dx
            // and dy already carry the length, so side is a plain share: 0.11 on a 10 km piece
            // moves it 1.1 km.
            const Pt m = {middle.x - dy * side, middle.y + dx * side};
            // The first half takes path 2p and the second 2p + 1, like the children in a binary
            // tree. The order of the two calls keeps the points in sequence.
            halve(a, m, seed, 2 * path, depth + 1, bend, pixels, out);
            halve(m, b, seed, 2 * path + 1, depth + 1, bend, pixels, out);
            return;
        }
        out->push_back(b);
    }

    std::vector<Pixel> toPixels(const std::vector<Pt>& points) const
    {
        std::vector<Pixel> pixels;
        for (const Pt& p : points) {
            // Pixel 0 is the western and the southern edge and y grows to the north, so nothing is
            // flipped. Each axis has its own scale.
            pixels.push_back({(p.x - map_.xMin) / metresPerPixel_, (p.y - map_.yMin) / metresPerPixelY_});
        }
        return pixels;
    }

    // Sutherland-Hodgman against the map's rectangle.
    std::vector<Pixel> clipRing(std::vector<Pixel> ring) const
    {
        const double width = width_, height = height_;
        // One pass cuts the ring at one side of the map and leaves the result in ring for the next
        // pass. A ring that has vanished stays empty, as the loop then does not run.
        const auto clipAgainst = [&](auto inside, auto cut) {
            std::vector<Pixel> out;
            for (size_t i = 0; i < ring.size(); ++i) {
                const Pixel a = ring[i], b = ring[(i + 1) % ring.size()];
                if (inside(b)) {
                    if (!inside(a)) {
                        out.push_back(cut(a, b));
                    }
                    out.push_back(b);
                } else if (inside(a)) {
                    out.push_back(cut(a, b));
                }
            }
            ring = std::move(out);
        };
        const auto atX = [](double x) {
            // Only called for a and b on opposite sides of the edge, so their x differs. The
            // edge's own value is written rather than computed, which puts the cut exactly on the
            // border.
            return [x](Pixel a, Pixel b) { return Pixel{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
        };
        const auto atY = [](double y) {
            return [y](Pixel a, Pixel b) { return Pixel{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
        };
        // The order of the four sides does not matter, but each has to work on the previous
        // result. An area that leaves the map and returns comes out as one ring, its parts joined
        // along the border.
        clipAgainst([](Pixel p) { return p.x >= 0; }, atX(0));
        clipAgainst([width](Pixel p) { return p.x <= width; }, atX(width));
        clipAgainst([](Pixel p) { return p.y >= 0; }, atY(0));
        clipAgainst([height](Pixel p) { return p.y <= height; }, atY(height));
        return ring;
    }

    // Liang-Barsky, segment by segment: the runs of the line on the map.
    std::vector<std::vector<Pixel>> clipLine(const std::vector<Pixel>& line) const
    {
        std::vector<std::vector<Pixel>> runs;
        bool open = false;
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const Pixel a = line[i], b = line[i + 1];
            double t0 = 0.0, t1 = 1.0;
            const double dx = b.x - a.x, dy = b.y - a.y;
            bool visible = true;
            // For each side p tells the direction and q the distance to it: a negative p enters
            // there and raises t0, a positive one leaves and lowers t1. A zero p runs parallel to
            // the side and is visible only if it starts within it.
            for (const auto& [p, q] : {std::pair{-dx, a.x}, std::pair{dx, width_ - a.x}, std::pair{-dy, a.y},
                                       std::pair{dy, height_ - a.y}}) {
                if (p == 0.0) {
                    visible = visible && q >= 0.0;
                } else if (p < 0.0) {
                    t0 = std::max(t0, q / p);
                } else {
                    t1 = std::min(t1, q / p);
                }
            }
            if (!visible || t0 > t1) {
                open = false;
                continue;
            }
            // A run begins when the previous piece broke off or this one enters from outside.
            // Otherwise the start is already in the run as the end of the last piece and must not
            // be added again.
            if (!open || t0 > 0.0) {
                runs.push_back({Pixel{a.x + t0 * dx, a.y + t0 * dy}});
            }
            runs.back().push_back(Pixel{a.x + t1 * dx, a.y + t1 * dy});
            // The exact comparison works because t1 keeps its initial 1.0 unless a side cuts the
            // piece. On a map 4096 wide a piece from x = 4000 to 4192 gets t1 = 96 / 192 = 0.5,
            // ends at 4096 and closes the run.
            open = t1 == 1.0;
        }
        return runs;
    }

    // Whole stored pixels on the map, without repeats (a zero move ends a
    // coordinate stream).
    std::vector<std::pair<int, int>> rounded(const std::vector<Pixel>& pixels) const
    {
        std::vector<std::pair<int, int>> out;
        const long right = static_cast<long>(width_), top = static_cast<long>(height_);
        for (const Pixel& p : pixels) {
            // The far edge itself is allowed, so a map 4096 wide has columns 0 to 4096. The clamp
            // catches what the arithmetic of a cut may put a hair outside.
            const std::pair<int, int> q = {static_cast<int>(std::clamp(std::lround(p.x), 0L, right)),
                                           static_cast<int>(std::clamp(std::lround(p.y), 0L, top))};
            if (out.empty() || out.back() != q) {
                out.push_back(q);
            }
        }
        return out;
    }

    // A copy of the map handed in. The features gathered here do not reach it, so the caller has
    // to set the layers from Layers() when it is done.
    MapPlan map_;
    int tier_;
    Pt focus_;
    // Stored pixels; the base chart's are not square.
    uint32_t width_;
    uint32_t height_;
    double metresPerPixel_;   // across
    double metresPerPixelY_;
    std::map<uint8_t, std::vector<FeaturePlan>> layers_;
};

// ---- The continents ----

// Longitude, latitude.
using Outline = std::vector<std::pair<double, double>>;

const Outline kEurasia = {
    {-9.5, 38.7},  {-8.9, 37.0},  {-6.3, 36.5},  {-5.6, 36.0},  {-2.1, 36.7},  {-0.5, 38.3},  {0.2, 39.5},
    {3.2, 41.9},   {3.1, 43.1},   {4.8, 43.4},   {6.5, 43.1},   {7.7, 43.8},   {8.8, 44.4},   {9.5, 44.1},
    {9.8, 43.85},  {10.0, 43.6},  {10.2, 43.25}, {10.45, 42.95}, {11.1, 42.4}, {12.5, 41.5},  {14.2, 40.8},
    {15.7, 40.0},  {15.6, 38.0},  {16.1, 37.95}, {17.1, 38.9},  {17.2, 39.4},  {16.5, 39.7},  {17.3, 40.4},
    {18.5, 40.1},  {18.1, 40.6},  {16.0, 41.9},  {14.2, 42.5},  {12.4, 44.2},  {12.3, 45.3},  {13.6, 45.7},
    {13.8, 44.9},  {15.2, 44.2},  {17.4, 43.0},  {19.4, 41.9},  {19.4, 40.5},  {21.1, 38.3},  {22.0, 36.5},
    {23.2, 36.4},  {22.9, 37.8},  {24.0, 38.3},  {22.6, 40.5},  {26.3, 40.9},  {26.2, 39.5},  {27.2, 37.9},
    {28.1, 36.6},  {30.6, 36.8},  {32.6, 36.1},  {35.9, 36.7},  {35.6, 35.2},  {34.9, 32.7},  {34.3, 31.3},
    {34.9, 29.5},  {36.6, 25.8},  {39.2, 21.5},  {42.8, 16.5},  {43.5, 12.6},  {45.0, 12.9},  {52.2, 15.6},
    {55.5, 17.7},  {57.8, 18.9},  {59.8, 22.5},  {56.4, 26.4},  {56.0, 24.3},  {51.6, 24.2},  {50.2, 26.6},
    {48.5, 29.9},  {51.0, 28.5},  {54.0, 26.7},  {57.3, 25.8},  {61.6, 25.2},  {66.6, 25.4},  {68.8, 23.2},
    {72.8, 21.1},  {73.5, 16.0},  {76.3, 9.5},   {77.5, 8.1},   {80.2, 13.0},  {82.2, 16.6},  {86.9, 19.9},
    {89.0, 21.9},  {91.8, 22.3},  {94.3, 18.2},  {97.6, 16.5},  {98.7, 10.5},  {100.2, 6.5},  {103.3, 1.4},
    {103.4, 4.8},  {100.3, 13.5}, {105.0, 8.6},  {109.2, 11.7}, {106.5, 18.3}, {107.9, 21.5}, {113.9, 22.5},
    {119.6, 25.8}, {121.9, 30.9}, {119.1, 35.0}, {122.5, 36.9}, {117.8, 38.6}, {121.1, 40.9}, {125.3, 39.5},
    {126.3, 34.4}, {129.3, 35.2}, {129.7, 41.0}, {135.5, 43.9}, {140.5, 50.0}, {141.4, 53.3}, {135.1, 54.6},
    {143.0, 59.3}, {155.0, 59.3}, {163.5, 62.6}, {156.0, 56.0}, {156.5, 51.0}, {163.3, 57.7}, {178.0, 62.5},
    {179.9, 64.6}, {179.9, 69.0}, {160.0, 69.7}, {140.0, 72.5}, {128.0, 72.5}, {113.0, 73.8}, {104.0, 77.7},
    {90.0, 75.5},  {80.0, 73.5},  {69.0, 72.8},  {66.0, 69.0},  {55.0, 68.4},  {44.0, 68.5},  {41.0, 67.0},
    {36.0, 66.3},  {40.0, 65.0},  {37.0, 63.9},  {32.5, 67.0},  {41.0, 67.7},  {33.0, 69.4},  {28.0, 71.0},
    {17.0, 69.5},  {12.5, 66.0},  {5.3, 62.0},   {5.6, 58.8},   {8.2, 58.1},   {10.5, 59.4},  {11.8, 58.1},
    {12.6, 56.6},  {14.0, 55.5},  {16.5, 57.8},  {18.5, 60.3},  {17.5, 62.5},  {21.0, 64.5},  {22.5, 65.8},
    {25.4, 65.1},  {21.4, 60.8},  {23.0, 59.9},  {29.0, 59.9},  {24.0, 59.3},  {24.3, 57.2},  {21.5, 57.3},
    {21.2, 55.2},  {18.5, 54.8},  {14.2, 53.9},  {10.9, 54.4},  {10.0, 55.0},  {10.5, 57.7},  {8.1, 55.5},
    {8.9, 54.0},   {5.0, 53.4},   {3.2, 51.3},   {1.6, 50.9},   {0.2, 49.7},   {-1.9, 48.7},  {-4.7, 48.4},
    {-2.2, 47.1},  {-1.1, 46.1},  {-1.5, 43.4},  {-8.0, 43.7},  {-9.3, 43.0},  {-8.7, 40.5},
};
const Outline kAfrica = {
    {-5.9, 35.8},  {-2.0, 35.1},  {3.0, 36.8},   {10.2, 37.2},  {11.1, 35.2},  {10.1, 34.0},  {11.5, 33.2},
    {15.2, 32.3},  {19.9, 30.9},  {20.1, 32.2},  {25.0, 31.6},  {29.0, 30.9},  {32.3, 31.3},  {33.5, 28.0},
    {35.6, 23.9},  {37.3, 21.0},  {39.3, 15.9},  {43.3, 12.7},  {51.2, 11.9},  {50.9, 9.0},   {48.0, 4.9},
    {42.0, -1.0},  {39.4, -6.0},  {40.5, -11.0}, {40.8, -15.0}, {35.5, -22.0}, {32.9, -25.9}, {32.4, -28.6},
    {30.0, -31.3}, {25.6, -34.0}, {20.0, -34.8}, {18.4, -34.0}, {17.0, -29.0}, {14.5, -22.9}, {11.8, -17.5},
    {13.8, -11.0}, {12.2, -5.9},  {9.0, -0.8},   {9.6, 3.9},    {5.9, 4.3},    {1.0, 5.9},    {-4.0, 5.2},
    {-7.5, 4.4},   {-13.0, 8.0},  {-16.8, 12.4}, {-17.2, 14.7}, {-16.0, 19.0}, {-17.0, 21.0}, {-13.0, 27.5},
    {-9.8, 29.8},  {-9.7, 32.5},  {-6.8, 34.1},
};
const Outline kNorthAmerica = {
    {-168.0, 65.6}, {-162.0, 66.0}, {-156.5, 71.3}, {-141.0, 69.6}, {-128.0, 70.2}, {-115.0, 68.0},
    {-95.0, 69.0},  {-85.0, 69.5},  {-82.0, 66.0},  {-87.0, 64.0},  {-94.0, 60.0},  {-93.0, 57.0},
    {-86.0, 55.5},  {-80.0, 51.5},  {-78.5, 56.0},  {-77.0, 60.5},  {-71.0, 61.0},  {-64.5, 60.3},
    {-61.0, 56.0},  {-55.7, 52.0},  {-59.0, 47.5},  {-64.5, 46.3},  {-66.0, 44.5},  {-70.0, 43.6},
    {-70.5, 41.7},  {-74.0, 40.5},  {-75.5, 35.2},  {-81.0, 31.5},  {-80.1, 26.0},  {-81.0, 25.2},
    {-82.7, 28.0},  {-84.0, 30.0},  {-89.5, 30.1},  {-94.0, 29.6},  {-97.4, 27.5},  {-97.7, 21.9},
    {-95.9, 18.8},  {-91.0, 19.0},  {-90.4, 21.0},  {-87.0, 21.5},  {-88.2, 15.9},  {-83.2, 15.0},
    {-83.7, 11.0},  {-79.0, 9.5},   {-77.4, 8.6},   {-78.4, 7.4},   {-80.6, 7.2},   {-85.7, 10.0},
    {-87.8, 13.2},  {-94.5, 16.2},  {-105.5, 20.0}, {-105.7, 22.6}, {-112.0, 28.8}, {-114.8, 31.6},
    {-114.1, 27.9}, {-109.5, 23.0}, {-112.2, 24.7}, {-117.1, 32.5}, {-120.6, 34.6}, {-124.4, 40.4},
    {-124.7, 48.4}, {-130.0, 54.5}, {-136.5, 58.2}, {-146.0, 60.5}, {-152.0, 59.0}, {-158.0, 56.5},
    {-162.5, 55.0}, {-157.5, 58.7}, {-162.0, 60.0}, {-165.5, 62.5},
};
const Outline kSouthAmerica = {
    {-77.4, 8.6},  {-75.5, 10.6}, {-71.7, 12.4}, {-66.0, 10.6}, {-61.0, 10.6}, {-57.0, 6.0},  {-51.5, 4.3},
    {-50.0, 0.0},  {-44.0, -2.5}, {-35.3, -5.2}, {-34.8, -7.9}, {-39.0, -13.0}, {-40.9, -22.0}, {-48.5, -26.0},
    {-53.4, -33.7}, {-58.3, -34.6}, {-57.5, -38.1}, {-62.2, -38.8}, {-65.0, -42.0}, {-67.6, -46.4},
    {-69.0, -51.6}, {-68.6, -54.9}, {-73.5, -52.9}, {-75.5, -46.0}, {-73.5, -37.0}, {-71.4, -30.0},
    {-70.3, -18.4}, {-76.2, -13.9}, {-81.2, -6.0},  {-80.0, -1.0},  {-78.6, 1.8},
};
const Outline kAustralia = {
    {113.5, -22.0}, {114.0, -26.5}, {115.0, -34.2}, {118.0, -35.1}, {123.5, -33.9}, {131.0, -31.5},
    {135.8, -34.8}, {138.0, -34.5}, {140.5, -38.0}, {146.3, -39.1}, {150.0, -37.5}, {153.6, -28.5},
    {153.0, -25.0}, {146.3, -19.0}, {142.5, -10.7}, {141.6, -15.0}, {136.0, -15.9}, {136.9, -12.2},
    {130.3, -11.3}, {126.0, -14.2}, {122.2, -17.9},
};
const Outline kGreenland = {
    {-73.0, 78.2}, {-60.0, 79.8}, {-30.0, 79.8}, {-18.5, 77.0}, {-22.0, 70.5}, {-32.0, 68.0},
    {-40.0, 65.0}, {-43.5, 60.0}, {-48.5, 61.0}, {-53.5, 66.5}, {-51.0, 70.0}, {-58.0, 75.0},
};
const Outline kGreatBritain = {
    {-5.7, 50.1}, {-1.0, 50.7}, {1.4, 51.2},  {1.7, 52.7},  {0.2, 53.4},  {-0.4, 54.5}, {-1.6, 55.6},
    {-2.0, 57.6}, {-3.0, 58.6}, {-5.0, 58.6}, {-6.2, 56.8}, {-5.0, 55.0}, {-3.0, 54.0}, {-4.4, 53.3},
    {-4.7, 52.0}, {-5.2, 51.7}, {-3.0, 51.5},
};
const Outline kIreland = {{-6.0, 52.2}, {-6.0, 54.0}, {-6.2, 55.2}, {-8.2, 55.1}, {-10.0, 54.2},
                          {-10.3, 52.0}, {-8.5, 51.6}};
const Outline kIceland = {{-22.0, 64.0}, {-24.0, 65.5}, {-22.0, 66.4}, {-16.0, 66.5}, {-13.6, 65.2},
                          {-15.0, 64.3}, {-18.7, 63.4}};
const Outline kJapan = {{130.2, 31.4}, {132.0, 33.9}, {135.1, 33.8}, {139.8, 35.0}, {141.0, 38.3},
                        {141.5, 41.4}, {145.3, 43.3}, {141.8, 45.4}, {139.9, 42.6}, {140.0, 40.0},
                        {136.8, 37.2}, {132.6, 35.4}, {129.6, 33.2}};
const Outline kMadagascar = {{49.3, -12.0}, {50.5, -15.5}, {47.2, -25.0}, {45.0, -25.5}, {43.3, -22.0},
                             {44.4, -16.2}};
const Outline kCorsica = {{9.45, 43.0}, {9.55, 42.1}, {9.2, 41.4}, {8.6, 41.9}, {8.6, 42.6}};
const Outline kSardinia = {{9.2, 41.2}, {9.8, 40.6}, {9.6, 39.1}, {8.5, 38.9}, {8.4, 40.0}, {8.2, 40.9}};
const Outline kSicily = {{12.4, 38.1}, {15.6, 38.3}, {15.1, 36.7}, {12.4, 37.6}};
// The ring stays within 179.9 degrees on both sides and closes along 79.9 S. Going to the pole is
// not possible, because Mercator's y grows without bound there.
const Outline kAntarctica = {{-179.9, -79.9}, {-179.9, -77.0}, {-150.0, -76.0}, {-120.0, -73.5},
                             {-90.0, -72.5},  {-65.0, -65.0},  {-60.0, -64.0},  {-50.0, -77.0},
                             {-20.0, -74.0},  {0.0, -70.0},    {30.0, -69.5},   {60.0, -67.0},
                             {90.0, -66.0},   {120.0, -66.5},  {150.0, -68.5},  {170.0, -72.0},
                             {179.9, -77.0},  {179.9, -79.9}};

// The place in this list is the seed (1000 for the first), so new outlines belong at the end; one
// put in between would give the coasts behind it new bends.
const Outline* const kContinents[] = {&kEurasia,   &kAfrica,  &kNorthAmerica, &kSouthAmerica, &kAustralia,
                                      &kGreenland, &kGreatBritain, &kIreland, &kIceland,      &kJapan,
                                      &kMadagascar, &kCorsica, &kSardinia, &kSicily,          &kAntarctica};

void addContinents(MapBuilder& b)
{
    uint64_t seed = 1000;
    for (const Outline* outline : kContinents) {
        // The base chart and the region chart both draw their coasts through this call with the
        // same seeds, so their shared authored points and bends agree.
        b.Area(kLandLayer, "LNDARE", b.Refined(fromDegrees(*outline), true, kCoast, seed++), {});
    }
}

// ---- The region ----

// The chart texts of the names, numbered from 100 as they are first used.
class Names {
public:
    static constexpr uint16_t kFirst = 100;

    // Gives the number as text, ready for an attribute. A text met before keeps its number, so one
    // name used on several maps is stored once: the third new text gets "102" and asking again
    // gives "102" too.
    std::string Id(const std::string& text)
    {
        const auto found = std::find(texts_.begin(), texts_.end(), text);
        if (found != texts_.end()) {
            return std::to_string(kFirst + (found - texts_.begin()));
        }
        texts_.push_back(text);
        return std::to_string(kFirst + texts_.size() - 1);
    }
    const std::vector<std::string>& texts() const { return texts_; }

private:
    std::vector<std::string> texts_;
};

// Where a name of the annotation layer stands: its display control's
// placement (columns left, centre, right of the anchor; rows below, centred)
// and the move of the anchor in pixels.
struct Placement {
    int control;
    int dx;
    int dy;
};
constexpr Placement kCentred{4, 0, 0};
constexpr Placement kAbove{1, 0, -7};
constexpr Placement kRightOf{3, 5, 0};

void label(MapBuilder& b, Names& names, Pt p, const std::string& text, Placement placement, Levels levels = kAll,
           bool large = false)
{
    // The display control goes out as one comma-separated text of placement, this word and the two
    // moves: kAbove for a small name gives "1,0,0,-7".
    const std::string word = large ? "512" : "0";
    b.Point(kAnnotationLayer, "annota", p,
            {{"OBJNAM", names.Id(text)},
             {"dspcnt", std::to_string(placement.control) + "," + word + "," + std::to_string(placement.dx) + "," +
                            std::to_string(placement.dy)}},
            levels);
}

struct Village {
    const char* name;
    double lat;
    double lon;
    // Above 1000 the place counts as a town in addRegion(), and only towns are shown on the
    // overview; Castelmare with 1300 is the one in the table. The streets reach to 85 percent of
    // this radius.
    double radius;   // ground metres of the built-up area
    double angle;    // of the streets, degrees
};
const Village kVillages[] = {
    {"Valdora", 45.5015, 10.2475, 460.0, 18.0},   {"Pontebello", 43.8813, 10.2450, 520.0, -12.0},
    {"Castelmare", 44.8300, 10.3980, 1300.0, 5.0}, {"Sorano", 44.3000, 10.1200, 420.0, 30.0},
    {"Rivalta", 45.0600, 10.0500, 380.0, -25.0},  {"Montecchio", 44.5500, 10.8500, 430.0, 10.0},
    {"Borgonuovo", 45.3000, 10.6200, 360.0, 40.0}, {"Lavena", 44.0200, 10.5500, 390.0, -5.0},
    {"Cerreto", 45.6200, 10.3000, 260.0, 0.0},
};

struct Peak {
    const char* name;
    // An index, so reordering kHills moves the names to other mountains. Hill 0 is also the one
    // peak that addRegion() keeps on the overview.
    int hill;        // of kHills
};
const Peak kPeaks[] = {{"Monte Sorbo", 0},  {"Pizzo Ravena", 1}, {"Corno Bianco", 2}, {"Cima Lunga", 3},
                       {"Monte Alto", 4},   {"Poggio Alto", 7},  {"Colle Verde", 8}};

struct Patch {
    const char* cls;    // VEGATN or LNDRGN
    // Written as CATVEG for a VEGATN patch and as CATLND for an LNDRGN one, so the same number
    // means different things in the two groups of rows.
    const char* category;
    double lat;
    double lon;
    double rx;
    double ry;
    int tier;
};
// The land category and vegetation of woods.
constexpr const char* kWoodedLand = "9";
// Added as a second attribute to land regions of the category above; the other land regions go out
// with their category alone.
constexpr const char* kWoods = "74";
const Patch kPatches[] = {
    // Woods on the mountains and hills: wooded land regions of the land layer.
    {"LNDRGN", "9", 45.535, 10.262, 2300.0, 1700.0, 1}, {"LNDRGN", "9", 45.600, 10.200, 4000.0, 3000.0, 1},
    {"LNDRGN", "9", 45.520, 10.360, 3500.0, 4200.0, 1}, {"LNDRGN", "9", 45.450, 10.140, 3000.0, 2400.0, 1},
    {"LNDRGN", "9", 45.620, 10.380, 3000.0, 2000.0, 1}, {"LNDRGN", "9", 45.300, 10.500, 6000.0, 5000.0, 1},
    {"LNDRGN", "9", 45.400, 10.700, 5000.0, 4000.0, 1}, {"LNDRGN", "9", 44.700, 10.200, 9000.0, 7000.0, 1},
    {"LNDRGN", "9", 44.400, 10.620, 8000.0, 6000.0, 1}, {"LNDRGN", "9", 44.100, 10.050, 7000.0, 5000.0, 1},
    {"LNDRGN", "9", 43.917, 10.308, 2200.0, 1800.0, 1}, {"LNDRGN", "9", 43.851, 10.200, 1400.0, 1100.0, 1},
    {"LNDRGN", "9", 44.900, 10.800, 6000.0, 4000.0, 1}, {"LNDRGN", "9", 45.150, 10.100, 7000.0, 5000.0, 1},
    {"LNDRGN", "9", 45.4935, 10.2440, 260.0, 190.0, 2}, {"LNDRGN", "9", 43.8718, 10.2470, 300.0, 200.0, 2},
    // Meadows above the trees, fields in the plain.
    {"VEGATN", "1", 45.630, 10.120, 2000.0, 1600.0, 1}, {"VEGATN", "1", 45.545, 10.300, 1200.0, 1000.0, 1},
    {"VEGATN", "1", 45.590, 10.430, 1600.0, 1300.0, 1}, {"VEGATN", "10", 44.450, 10.300, 5000.0, 3000.0, 1},
    {"VEGATN", "10", 44.000, 10.400, 4000.0, 3000.0, 1}, {"VEGATN", "10", 43.8898, 10.2230, 800.0, 500.0, 2},
    {"VEGATN", "10", 45.4955, 10.2320, 500.0, 350.0, 2}, {"VEGATN", "1", 45.5075, 10.2560, 300.0, 220.0, 2},
    // Marshes where the river meets the big lake, around a pond.
    {"LNDRGN", "2", 45.088, 10.432, 1600.0, 1000.0, 1}, {"LNDRGN", "2", 44.805, 10.470, 1000.0, 600.0, 1},
    {"LNDRGN", "2", 43.8703, 10.2610, 160.0, 120.0, 2},  {"LNDRGN", "2", 45.5140, 10.2275, 250.0, 150.0, 2},
};

// Roads: category, the first tier that shows them, points.
struct Road {
    int category;
    int tier;
    // Longitude first, as in the continents' outlines. The line passes exactly through these
    // points and bends only between them, so roads that share a point still meet on each map.
    Outline points;
};
const Road kRoads[] = {
    {1, 0,
     {{8.50, 44.45}, {9.30, 44.40}, {9.90, 44.36}, {10.40, 44.32}, {10.90, 44.35}, {11.50, 44.40}, {12.20, 44.35}}},
    {2, 0, {{10.230, 43.50}, {10.238, 43.70}, {10.2520, 43.8748}, {10.2550, 43.911}, {10.275, 43.98}, {10.288, 44.05},
            {10.305, 44.18}, {10.330, 44.32}, {10.370, 44.58}, {10.3980, 44.83}, {10.405, 45.00}, {10.370, 45.15},
            {10.300, 45.32},
            {10.265, 45.44}, {10.2507, 45.4996}, {10.225, 45.56}, {10.190, 45.63}, {10.170, 45.70}}},
    {3, 1, {{10.2507, 45.4996}, {10.300, 45.49}, {10.360, 45.47}, {10.420, 45.43}, {10.620, 45.30}}},
    {3, 1, {{10.2450, 43.8813}, {10.150, 43.89}, {10.050, 43.92}, {9.950, 43.94}}},
    {3, 1, {{10.3980, 44.83}, {10.600, 44.75}, {10.850, 44.55}, {11.300, 44.50}}},
    {3, 1, {{10.330, 44.32}, {10.120, 44.30}, {9.900, 44.25}}},
    {3, 1, {{10.370, 45.15}, {10.050, 45.06}, {9.800, 45.10}}},
    {3, 1, {{10.288, 44.05}, {10.550, 44.02}, {10.900, 43.95}}},
    {3, 1, {{10.225, 45.56}, {10.300, 45.62}, {10.330, 45.68}}},
    // Farm roads near the two positions.
    {5, 2, {{10.2507, 45.4996}, {10.2380, 45.4950}, {10.2250, 45.4930}, {10.2120, 45.4880}}},
    {5, 2, {{10.2520, 43.8748}, {10.2600, 43.8808}, {10.2700, 43.8868}, {10.2850, 43.8898}}},
};

// Footpaths near the two positions; the second is the generated drive's.
constexpr size_t kDrivenPath = 3;
// sandbox_RegionFootpath() reads the entry at index kDrivenPath, counted from zero: the one that
// starts at 10.2507, 45.4996. A path inserted ahead of it would change the route, and would also
// shift the bends of the paths behind it.
const Outline kPaths[] = {
    {{10.2460, 45.5010}, {10.2420, 45.5050}, {10.2360, 45.5100}, {10.2338, 45.5118}},
    {{10.2530, 45.5020}, {10.2600, 45.5080}, {10.2700, 45.5150}, {10.2830, 45.5260}, {10.2930, 45.5380},
     {10.2995, 45.5445}},
    {{10.2830, 45.5260}, {10.3050, 45.5400}, {10.3170, 45.5555}},
    {{10.2507, 45.4996}, {10.2530, 45.4985}, {10.2560, 45.4975}, {10.2545, 45.4958}, {10.2500, 45.4972}},
    {{10.2460, 43.8813}, {10.2650, 43.8908}, {10.2850, 43.9008}, {10.2995, 43.9103}},
    {{10.2522, 43.8753}, {10.2570, 43.8733}, {10.2605, 43.8708}},
    {{10.2410, 43.8788}, {10.2250, 43.8708}, {10.2100, 43.8558}, {10.2050, 43.8460}},
};

// Trails and a cableway south and east of Valdora, near the test feeds'
// position: hiking trails (kind 6) of each difficulty, a trekking trail
// (18), a trail of kind 3, trails of other kinds and of none, and a
// cableway of category 5, on the road layer.
struct Trail {
    const char* name;   // nullptr: none
    // A comma-separated list that goes into the attribute as it stands, as do the difficulties.
    // With nullptr the attribute is left out rather than written empty.
    const char* kinds;  // nullptr: no kinds
    const char* difficulties;
    Outline points;
};
const Trail kTrails[] = {
    {"Sentiero del Lago", "6", "1", {{10.2511, 45.4984}, {10.2568, 45.4964}, {10.2630, 45.4956}}},
    {"Sentiero dei Faggi", "6", "2", {{10.2562, 45.5004}, {10.2590, 45.5032}, {10.2624, 45.5056}}},
    {"Via delle Creste", "6", "3", {{10.2517, 45.4944}, {10.2573, 45.4937}, {10.2630, 45.4921}}},
    {"Via Ferrata", "4,6", "2,4", {{10.2573, 45.4937}, {10.2590, 45.4913}, {10.2607, 45.4898}}},
    {"Alta Via", "18", "3", {{10.2387, 45.4933}, {10.2444, 45.4925}, {10.2517, 45.4944}}},
    {nullptr, "3", nullptr, {{10.2432, 45.4905}, {10.2477, 45.4910}, {10.2511, 45.4901}}},
    {nullptr, "4,5", nullptr, {{10.2534, 45.4913}, {10.2551, 45.4905}, {10.2562, 45.4895}}},
    {nullptr, nullptr, nullptr, {{10.2579, 45.5071}, {10.2630, 45.5079}}},
};
const Outline kCableway = {{10.2596, 45.4984}, {10.2633, 45.5020}};

struct River {
    const char* name;
    int tier;
    Outline points;
};
// Fiume Chiaro has two rows because Lago Verde lies between them: the upper part ends at 45.088 N
// and the lower begins at 44.807 N. Both use the same name and so share one chart text.
const River kRivers[] = {
    {"Fiume Chiaro", 0, {{10.08, 45.70}, {10.12, 45.66}, {10.18, 45.60}, {10.235, 45.545}, {10.2520, 45.5150},
                         {10.2565, 45.5040}, {10.2580, 45.4950}, {10.262, 45.470}, {10.29, 45.40}, {10.33, 45.30},
                         {10.385, 45.20}, {10.425, 45.10}, {10.432, 45.088}}},
    {"Fiume Chiaro", 0, {{10.468, 44.807}, {10.47, 44.75}, {10.43, 44.60}, {10.38, 44.45}, {10.36, 44.30},
                         {10.31, 44.10}, {10.285, 44.00}, {10.268, 43.93}, {10.2560, 43.8808}, {10.2555, 43.8768},
                         {10.250, 43.83}, {10.22, 43.75}, {10.16, 43.65}, {10.10, 43.55}, {10.04, 43.46}}},
    {"Rio Freddo", 1, {{10.45, 45.60}, {10.40, 45.55}, {10.36, 45.50}, {10.32, 45.44}, {10.29, 45.40}}},
    {"Rio delle Lame", 2, {{10.2365, 45.5105}, {10.2450, 45.5060}, {10.2535, 45.5020}, {10.2568, 45.5002}}},
    {"Torrente Lame", 1, {{10.19, 45.472}, {10.17, 45.40}, {10.15, 45.30}, {10.150, 45.267}}},
};

using Segments = std::vector<std::pair<Pt, Pt>>;

// The pieces of the lines that come within the distance of the point.
Segments segmentsNear(const std::vector<std::vector<Pt>>& lines, Pt p, double distance)
{
    Segments near;
    for (const std::vector<Pt>& line : lines) {
        for (size_t i = 1; i < line.size(); ++i) {
            const Pt a = line[i - 1], b = line[i];
            // Compares boxes rather than true distances, so it may keep a few pieces too many but
            // drops none within reach. distanceTo() then measures exactly. Lines left empty for a
            // coarse map add nothing.
            if (std::min(a.x, b.x) - distance <= p.x && p.x <= std::max(a.x, b.x) + distance &&
                std::min(a.y, b.y) - distance <= p.y && p.y <= std::max(a.y, b.y) + distance) {
                near.emplace_back(a, b);
            }
        }
    }
    return near;
}

// Mercator metres from the point to the nearest of the segments.
double distanceTo(const Segments& segments, Pt p)
{
    // With no segments the answer is 1e15 metres, which the callers' limit takes as far away, so a
    // village without a road or river nearby needs no special case.
    double nearest2 = 1e30;
    for (const auto& [a, b] : segments) {
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        // The place of the nearest point along the segment, held between its ends. A segment of no
        // length would divide by zero and is treated as its start point.
        const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
        const double ex = p.x - a.x - t * dx, ey = p.y - a.y - t * dy;
        nearest2 = std::min(nearest2, ex * ex + ey * ey);
    }
    return std::sqrt(nearest2);
}

// The street grid and the houses of a village, inside its built-up area;
// no house stands on the roads or rivers passing through.
void addVillageStreets(MapBuilder& b, const Village& v, uint64_t seed, const std::vector<std::vector<Pt>>& through)
{
    const Pt centre = at(v.lat, v.lon);
    const double a = v.angle * kPi / 180.0;
    const auto place = [&](double u, double w) {
        return moved(centre, u * std::cos(a) - w * std::sin(a), u * std::sin(a) + w * std::cos(a));
    };
    const double r = v.radius * 0.85;
    // Twice the radius reaches past the outermost houses and their 20 m clearance, so the check at
    // each house runs over a few pieces instead of whole rivers. The distance is in Mercator
    // metres, hence the stretch.
    const Segments near = segmentsNear(through, centre, 2 * v.radius * stretchAt(centre));
    constexpr double kAlong = 150.0, kAcross = 110.0, kHouseStep = 26.0;
    int street = 0;
    for (int direction = 0; direction < 2; ++direction) {
        const double spacing = direction == 0 ? kAcross : kAlong;
        // The offsets are multiples of the spacing, so one street goes through the centre. For
        // Valdora r is 391 m: floor(391 / 110) = 3 gives seven streets from -330 to 330 one way,
        // and five from -300 to 300 the other.
        for (double offset = -std::floor(r / spacing) * spacing; offset <= r; offset += spacing) {
            // Half the chord of the circle at this offset, so that the streets end on it; the
            // outermost Valdora streets, at 330, get 210 m each way. The inner max keeps rounding
            // from passing a negative number to the root.
            const double half = std::sqrt(std::max(r * r - offset * offset, 0.0));
            if (half < 60.0) {
                continue;
            }
            // Lets the rest of the loop speak of a place along the street and a distance beside
            // it, whichever way the street runs.
            const auto along = [&](double s, double side) {
                return direction == 0 ? place(s, offset + side) : place(offset + side, s);
            };
            // The street count goes into the seed and rises before the tier test below. The skip
            // of short streets does not depend on the map, so a street has the same number, and so
            // the same bend, at each tier.
            b.Line(kLandLineLayer, "roaedg",
                   b.Refined({along(-half, 0), along(half, 0)}, false, kRoad, seed + street++), {{"catroa", "5"}},
                   upTo(4));
            if (b.tier() < 3) {
                continue;
            }
            // Houses on both sides, clear of the crossing streets.
            int house = 0;
            for (double s = -half + 18.0; s < half - 18.0; s += kHouseStep) {
                const double crossing = direction == 0 ? kAlong : kAcross;
                // The signed distance to the nearest crossing street, whose offsets are multiples
                // of the same spacing from the centre: with crossings every 150 m, s = 140 gives
                // -10, which is too near.
                const double fromCrossing = std::fabs(std::remainder(s, crossing));
                if (fromCrossing < 16.0) {
                    continue;
                }
                for (double side : {-1.0, 1.0}) {
                    // The house count rises before the tests that may skip the plot, so turning
                    // one plot into a garden leaves the size and place of its neighbours alone.
                    const uint64_t key = seed * 131 + street * 1009 + house++;
                    // The value is spread evenly over [-1, 1), so about one plot in five stays
                    // empty.
                    if (signedUnit(key, 7) < -0.6) {
                        continue;   // a garden
                    }
                    // Widths come out between 6 and 12 m and depths between 6 and 10 m. With plots
                    // 26 m apart and a shift of at most 3 m each way, two houses in a row keep at
                    // least 26 - 6 - 12 = 8 m between them.
                    const double width = 9.0 + 3.0 * signedUnit(key, 1), depth = 8.0 + 2.0 * signedUnit(key, 2);
                    // Half the depth is added so that the front wall, not the middle, stands 6 to
                    // 10 m from the straight line of the street.
                    const double middle = side * (6.0 + depth / 2 + 2.0 * (1 + signedUnit(key, 3)));
                    const double c = s + 3.0 * signedUnit(key, 4);
                    // Measured from the middle of the house. The limit is 20 ground metres,
                    // stretched because the distance is in Mercator metres.
                    if (distanceTo(near, along(c, middle)) < 20.0 * stretchAt(centre)) {
                        continue;
                    }
                    b.Area(kBuildingLayer, "builds",
                           {along(c - width / 2, middle - depth / 2), along(c + width / 2, middle - depth / 2),
                            along(c + width / 2, middle + depth / 2), along(c - width / 2, middle + depth / 2)},
                           {}, upTo(3));
                }
            }
        }
    }
}

void addContours(MapBuilder& b, const HeightField& height)
{
    struct Interval {
        double step;
        double major;      // multiples shown one range level further out
        int majorLevel;
    };
    const Interval intervals[] = {{0, 0, 0}, {200, 400, 8}, {50, 200, 6}, {10, 50, 3}, {2, 10, 1}};
    // The tier picks the row, so it has to lie between 0 and 4. The zero step of the overview's
    // row means no contours, and returning on it also keeps it away from the divisions below.
    const Interval& interval = intervals[b.tier()];
    if (interval.step == 0) {
        return;
    }
    constexpr int kCells = 160;
    const MapPlan& map = b.map();
    const Pt origin = {static_cast<double>(map.xMin), static_cast<double>(map.yMin)};
    // The cell size comes from the width alone and is used in both directions, which fits the
    // square maps that squareMap() makes.
    const double step = static_cast<double>(int64_t{map.xMax} - map.xMin) / kCells;
    std::vector<double> values;
    double low = 1e9, high = -1e9;
    for (int j = 0; j <= kCells; ++j) {
        for (int i = 0; i <= kCells; ++i) {
            // The heights come from the absolute position, so overlapping maps sample one
            // landscape. The low and high found here limit the levels that need tracing.
            values.push_back(height({origin.x + i * step, origin.y + j * step}));
            low = std::min(low, values.back());
            high = std::max(high, values.back());
        }
    }
    // Starts at the first multiple of the step not below the lowest corner: a low of 137 m with a
    // step of 50 begins at 150. The levels stay whole numbers, so adding the step builds up no
    // error and the fmod test below can compare with zero.
    for (double level = std::ceil(low / interval.step) * interval.step; level <= high; level += interval.step) {
        const bool major = std::fmod(level, interval.major) == 0.0;
        for (const std::vector<Pt>& line : traceContours(values, kCells, origin, step, level)) {
            if (line.size() < 3) {
                continue;
            }
            // Smoothed twice to hide the grid's corners. The fewer major lines last one range
            // level longer: at tier 2 multiples of 200 m show up to level 6, about 8 NM, and the
            // other 50 m lines up to level 5.
            b.Line(kContourLayer, "LNDELV", smoothed(smoothed(line)),
                   {{"ELEVAT", std::to_string(static_cast<int>(level))}},
                   upTo(major ? interval.majorLevel : interval.majorLevel - 1));
        }
    }
}

void addRegion(MapBuilder& b, Names& names, const HeightField& height)
{
    const int tier = b.tier();
    uint64_t seed = 5000;
    for (const Patch& p : kPatches) {
        // Counted before the tier test, here and in the loops below, so a feature has the same
        // seed and shape whether or not the rows ahead of it are on this map. Each kind has its
        // own base so that the seeds do not meet.
        ++seed;
        if (tier < p.tier) {
            continue;
        }
        const std::vector<Pt> ring =
            b.Refined(ellipse(at(p.lat, p.lon), p.rx, p.ry, seed * 37 % 180), true, kShore, seed);
        const bool vegetation = std::string(p.cls) == "VEGATN";
        NamedValues named = {{vegetation ? "CATVEG" : "CATLND", p.category}};
        if (!vegetation && std::string(p.category) == kWoodedLand) {
            named.push_back({"CATVEG", kWoods});
        }
        b.Area(vegetation ? kVegetationLayer : kLandLayer, p.cls, ring, named);
    }
    seed = 6000;
    for (const Lake& l : kLakes) {
        ++seed;
        if (tier < l.tier) {
            continue;
        }
        const Pt centre = at(l.lat, l.lon);
        NamedValues named;
        if (l.name) {
            named.push_back({"OBJNAM", names.Id(l.name)});
        }
        // The ellipse here has the same centre, radii and angle as the height field's lake, so the
        // water lies on the flat ground made for it.
        b.Area(kLakeLayer, "LAKARE", b.Refined(ellipse(centre, l.rx, l.ry, l.angle, 10), true, kShore, seed), named);
        if (l.name && tier >= l.labelTier) {
            label(b, names, moved(centre, l.rx, 0), l.name, kRightOf, tier == 0 ? upTo(10) : kAll, l.tier == 0);
        }
    }
    // Rivers and roads are bent before the villages are built, because the houses have to keep
    // clear of them. They are added as features further down, from these same points.
    std::vector<std::vector<Pt>> rivers, roads;
    seed = 8000;
    for (const River& r : kRivers) {
        ++seed;
        // A river not on this map leaves an empty entry instead of none, so index i still matches
        // kRivers[i] when the names are added; the roads do the same for their categories.
        rivers.push_back(tier >= r.tier ? b.Refined(fromDegrees(r.points), false, kRiver, seed) : std::vector<Pt>{});
    }
    seed = 9000;
    for (const Road& r : kRoads) {
        ++seed;
        roads.push_back(tier >= r.tier ? b.Refined(fromDegrees(r.points), false, kRoad, seed) : std::vector<Pt>{});
    }
    std::vector<std::vector<Pt>> through = rivers;
    through.insert(through.end(), roads.begin(), roads.end());
    seed = 7000;
    for (const Village& v : kVillages) {
        ++seed;
        const Pt centre = at(v.lat, v.lon);
        const bool town = v.radius > 1000.0;
        if (tier == 0 && !town) {
            continue;
        }
        if (tier <= 1) {
            b.Point(kCulturalPointLayer, "BUAARE", centre, {{"CATBUA", town ? "3" : "4"}, {"OBJNAM", names.Id(v.name)}},
                    tier == 0 ? upTo(10) : kAll);
        } else {
            b.Area(kBuiltUpLayer, "BUAARE",
                   b.Refined(ellipse(centre, v.radius, v.radius * 0.8, v.angle), true, kShore, seed),
                   {{"CATBUA", town ? "3" : "4"}, {"OBJNAM", names.Id(v.name)}});
            // Times 100 leaves each village a block of seeds for its streets. The largest,
            // Castelmare, uses at most 21 + 15 = 36 of them, so two villages do not share a bend.
            addVillageStreets(b, v, seed * 100, through);
        }
        label(b, names, centre, v.name, tier <= 1 ? kAbove : kCentred, tier == 0 ? upTo(10) : kAll, town);
    }
    for (size_t i = 0; i < rivers.size(); ++i) {
        if (!rivers[i].empty()) {
            b.Line(kRiverLayer, "RIVERS", rivers[i], {{"OBJNAM", names.Id(kRivers[i].name)}},
                   tier == 0 ? upTo(10) : kAll);
        }
    }
    if (tier >= 2) {
        seed = 9500;
        for (const Outline& path : kPaths) {
            b.Line(kLandLineLayer, "RECTRC", b.Refined(fromDegrees(path), false, kRoad, ++seed), {{"CATTRK", "2"}},
                   upTo(5));
        }
    }
    if (tier >= 2) {
        seed = 9700;
        for (const Trail& trail : kTrails) {
            NamedValues named = {{"catroa", "8"}};
            if (trail.kinds) {
                named.push_back({"lvxtrt", trail.kinds});
            }
            if (trail.difficulties) {
                named.push_back({"lvxtry", trail.difficulties});
            }
            if (trail.name) {
                named.push_back({"lvxtrn", names.Id(trail.name)});
            }
            b.Line(kRoadLayer, "roaedg", b.Refined(fromDegrees(trail.points), false, kRoad, ++seed), named, upTo(5));
        }
        // Not refined: a cable hangs straight between its two stations, while the trails around it
        // are bent.
        b.Line(kRoadLayer, "CONVYR", fromDegrees(kCableway), {{"CATCON", "5"}}, upTo(5));
    }
    for (size_t i = 0; i < roads.size(); ++i) {
        if (!roads[i].empty()) {
            // On the overview category 1 lasts to level 11, about 256 NM, and the others to level
            // 9, about 64 NM; from tier 1 on there is no limit.
            const int category = kRoads[i].category;
            b.Line(kLandLineLayer, "roaedg", roads[i], {{"catroa", std::to_string(category)}},
                   tier == 0 ? upTo(category == 1 ? 11 : 9) : kAll);
        }
    }
    for (const Peak& p : kPeaks) {
        const Pt top = height.Top(p.hill);
        if (tier == 0 && p.hill != 0) {
            continue;
        }
        // Read through the full field with its lakes, the one that the contours use. The height
        // becomes part of the name, so a change to the landscape changes the chart text too.
        const int metres = static_cast<int>(std::lround(height(top)));
        const std::string name = std::string(p.name) + " " + std::to_string(metres);
        b.Point(kPeakLayer, "LNDELV", top, {{"OBJNAM", names.Id(name)}, {"ELEVAT", std::to_string(metres)}},
                tier == 0 ? upTo(9) : kAll);
        if (tier >= 1) {
            // On the region map only the highest peak is named at its coarsest range.
            label(b, names, top, name, kAbove, tier == 1 && p.hill != 0 ? upTo(7) : kAll);
        }
    }
    addContours(b, height);
}

// A square map of the stored size centred on the point whose whole height
// shows at the range.
MapPlan squareMap(Pt centre, double range, uint32_t size, uint32_t level)
{
    // Turns the range into degrees of latitude: 3704.54 / 111136.2 is one thirtieth, so 64 NM
    // spans about 2.13 degrees and 8 NM about 0.27.
    const double degrees = range * kRangeUnit / kMetresPerDegree;
    double low = 0.0, high = 2.0e7;
    // Finds the side by halving, since in Mercator the same span of degrees needs more metres
    // further north. The latitude span grows with the side, so the search closes in on one answer;
    // low stays on the near side of it.
    for (int i = 0; i < 80; ++i) {
        const double h = (low + high) / 2;
        (latitudeOf(centre.y + h / 2) - latitudeOf(centre.y - h / 2) < degrees ? low : high) = h;
    }
    const int32_t side = static_cast<int32_t>(std::lround(low));
    const int32_t xMin = static_cast<int32_t>(std::lround(centre.x - side / 2.0));
    const int32_t yMin = static_cast<int32_t>(std::lround(centre.y - side / 2.0));
    // The far corner is the near one plus the side, not rounded on its own, so the map stays
    // exactly square.
    MapPlan map = chartwriter::Map(xMin, yMin, xMin + side, yMin + side, size, size);
    map.level1 = level;
    map.level2 = level;
    return map;
}

} // namespace

// Takes the writer's base chart and replaces the layers of its first map with the continents. Tier
// 0 makes their coasts coarser with the distance from the focus, the same point that the region
// chart is centred on.
chartwriter::ChartPlan sandbox_BaseChart()
{
    chartwriter::ChartPlan plan = chartwriter::BaseChart();
    MapBuilder builder(plan.maps.front(), 0, at(44.6, 10.25));
    addContinents(builder);
    plan.maps.front().layers = builder.Layers();
    return plan;
}

chartwriter::ChartPlan sandbox_RegionChart()
{
    // The settings' start-up position and the test feeds' 45.5 N 10.25 E.
    const Pt positions[] = {{1141227.0, 5416633.0}, at(45.5, 10.25)};
    const Pt centre = at(44.6, 10.25);
    struct Rung {
        double range;     // the whole map's height at its coarsest zoom
        uint32_t size;
        int tier;
    };
    // Each rung serves from range / 2^(log2(size / 512)) up to the finest
    // range of the rung before it.
    const Rung overview = {2048.0, 16384, 0}, region = {64.0, 4096, 1};
    const Rung squares[] = {{8.0, 4096, 2}, {1.0, 4096, 3}};
    // Shared by all the maps, so that a name found on several of them gets one number. The texts
    // may only be written out after the last map has been added.
    Names names;
    const HeightField height;
    chartwriter::ChartPlan plan;
    plan.info.firstDate = "20100601";
    plan.info.secondDate = "20110115";
    plan.info.horizontalDatum = 2;
    plan.info.titleTextId = kTitleId;
    plan.info.codeTextId = kCodeId;
    const auto add = [&](Pt at, const Rung& rung) {
        MapBuilder builder(squareMap(at, rung.range, rung.size, static_cast<uint32_t>(rung.tier + 2)), rung.tier,
                           centre);
        // The continents go first because the woods share the land layer with them, and a layer
        // keeps the order of adding.
        addContinents(builder);
        addRegion(builder, names, height);
        MapPlan map = builder.map();
        map.layers = builder.Layers();
        plan.maps.push_back(std::move(map));
    };
    add(centre, overview);
    add(centre, region);
    // Both positions get their 8 NM map before either gets its 1 NM map, so the plan runs from
    // coarse to fine.
    for (const Rung& rung : squares) {
        for (const Pt& p : positions) {
            add(p, rung);
        }
    }
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> texts;
    // The numbers follow the order of first use, as Names::Id() gave them out, so position i here
    // must stay kFirst + i.
    for (size_t i = 0; i < names.texts().size(); ++i) {
        texts.emplace_back(static_cast<uint16_t>(Names::kFirst + i), chartwriter::Bytes(names.texts()[i]));
    }
    // The title texts and the names are separate blocks because their numbers do not adjoin. A
    // block states its first and last number, the last one included, hence the - 1.
    plan.languages.push_back(chartwriter::Language(
        "EN", 0,
        {chartwriter::Block(kTitleId, kCodeId,
                            {{kTitleId, chartwriter::Bytes("Valleys of the Chiaro")},
                             {kCodeId, chartwriter::Bytes("RG04")}}),
         chartwriter::Block(Names::kFirst, static_cast<uint16_t>(Names::kFirst + texts.size() - 1), texts)}));
    return plan;
}

// Returns the authored points as they are. The chart draws the same path bent between them, so the
// route meets the drawn line at these points and runs straight in between.
std::vector<drivefeed::GeoPoint> sandbox_RegionFootpath()
{
    std::vector<drivefeed::GeoPoint> path;
    for (const auto& [lon, lat] : kPaths[kDrivenPath]) {
        path.push_back({lat, lon});
    }
    return path;
}
