/*
 * Measures and projects points, builds and compares rectangles, filters id lists, shortens tours
 * and reads zlib-packed blocks from network files. Distances are planar or great-circle depending
 * on a geographic flag, and the results stored as whole numbers are truncated to 32 bits. Both
 * readers of packed blocks check their arguments, position the file and hand over to one inflating
 * routine. That routine uses a buffer shared by the whole process without a lock, so blocks must
 * be read one at a time; the readers also move the file's position.
 */
#include "road/router/utilities.h"

#include "mapmatch/mm_geometry.h"
#include "road/router/CBitMask.h"
#include "road/router/NetBytes.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>

namespace {

// Cuts toward zero, so -2.7 becomes -2. Values outside the 32-bit range stop at its limits and NaN
// becomes 0, because converting such a value directly is undefined in C++.
int32_t truncate32(double v)
{
    if (!(v > std::numeric_limits<int32_t>::min())) {
        return v != v ? 0 : std::numeric_limits<int32_t>::min();
    }
    return v >= 2147483647.0 ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(v);
}

double planarDistance(const POINT& a, const POINT& b)
{
    // Widened before subtracting: the difference of two 32-bit coordinates may not fit into 32
    // bits.
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

float distanceOf(const POINT& a, const POINT& b, uint8_t geographic)
{
    return geographic ? GreatCircleDistance(a, b) : static_cast<float>(planarDistance(a, b));
}

}  // namespace

// The matcher's function takes both y values first and then both x values. All are plain numbers,
// so a swapped pair would still compile.
float GreatCircleDistance(const POINT& a, const POINT& b)
{
    // The sum's rounding leaves a point a few centimetres from itself.
    if (SamePoint(a, b)) {
        return 0.0f;
    }
    // The map matcher's distance on the same sphere, over plain millionths
    // of a degree (its arc-cosine argument clamped to -1..1).
    return GetDistanceBetweenPoints(a.y, b.y, a.x, b.x, 1000000.0, tagMAPRECT{0, 0, 0, 0});
}

// Whole units, cut off rather than rounded: (0, 0) to (1, 1) gives 1, and distinct points less
// than one unit apart give 0.
int32_t PointDistance(const POINT& a, const POINT& b, uint8_t geographic)
{
    if (geographic) {
        return truncate32(GreatCircleDistance(a, b));
    }
    return truncate32(planarDistance(a, b));
}

// Looks for the nearest perpendicular foot inside a segment and, separately, for the nearest
// vertex, then splits the shape at the better of the two. The output lists are cleared before the
// shape is copied into them, so neither may be the shape itself. An empty shape leaves the foot
// unwritten, gives zero lengths and empty pieces, and still returns 1.
int32_t ProjectOntoPolyline(const POLYLINE& shape, const POINT& p, uint8_t geographic, POINT* foot,
                            float* lengthBefore, float* lengthAfter, int16_t* index, POLYLINE* before,
                            POLYLINE* after)
{
    constexpr float kFar = 100000000.0f;
    const size_t n = shape.size();
    float bestFoot = kFar;
    int32_t bestEnd = 100000000;
    POINT footPoint = {0, 0};
    float footLength = 0.0f;
    size_t footSegment = 0;
    size_t endIndex = 0;
    float endLength = 0.0f;
    float lengthSoFar = 0.0f;
    float total = 0.0f;

    for (size_t i = 0; i + 1 < n; ++i) {
        const POINT& a = shape[i];
        const POINT& b = shape[i + 1];
        // A segment of no length has no direction and would divide by zero below.
        if (SamePoint(a, b)) {
            continue;
        }
        const double dx = static_cast<double>(b.x) - a.x;
        const double dy = static_cast<double>(b.y) - a.y;
        const float e = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        // Two lengths for one segment: e in coordinate units serves the projection, l adds up to
        // the lengths that are returned.
        const float l = geographic ? GreatCircleDistance(a, b) : e;
        // The foot's position along the segment, 0 at a and 1 at b. For a = (0, 0), b = (100, 0)
        // and p = (30, 40) it is 3000 / 10000 = 0.3, so the foot is (30, 0) at distance 40.
        const double t = (dx * (static_cast<double>(p.x) - a.x) + dy * (static_cast<double>(p.y) - a.y)) /
                         (static_cast<double>(e) * e);
        if (t >= 0.0 && t <= 1.0) {
            const POINT f = {truncate32(a.x + t * dx), truncate32(a.y + t * dy)};
            const float d = distanceOf(p, f, geographic);
            // Strictly nearer, so among equally near feet the first along the shape is kept.
            if (d < bestFoot) {
                bestFoot = d;
                footPoint = f;
                footSegment = i;
                footLength = lengthSoFar + static_cast<float>(t * l);
            }
        } else {
            const float d = distanceOf(p, a, geographic);
            // A segment's first point competes only when the foot falls outside that segment. The
            // best distance is kept as a whole number: 40.7 is stored as 40, and a later vertex
            // has to be nearer than 40 to replace it.
            if (d < static_cast<float>(bestEnd)) {
                bestEnd = truncate32(d);
                endIndex = i;
                endLength = std::trunc(lengthSoFar);
            }
        }
        lengthSoFar += l;
        total += l;
    }
    // The last point starts no segment, so the loop has not measured it.
    if (n > 0) {
        const float d = distanceOf(p, shape[n - 1], geographic);
        if (d < static_cast<float>(bestEnd)) {
            bestEnd = truncate32(d);
            endIndex = n - 1;
            endLength = total;
        }
    }

    before->clear();
    after->clear();
    float length = 0.0f;
    size_t at = 0;
    // The foot wins unless a vertex is strictly nearer; at equal distance the shape is split
    // inside the segment. A best foot still at its starting value means that no segment had one.
    if (bestFoot != kFar && !(static_cast<float>(bestEnd) < bestFoot)) {
        *foot = footPoint;
        length = footLength;
        at = footSegment;
        // The foot ends the first piece and begins the second. If it coincides with a vertex, that
        // point stands twice in a row in one of the pieces.
        before->assign(shape.begin(), shape.begin() + static_cast<ptrdiff_t>(footSegment) + 1);
        before->push_back(footPoint);
        after->push_back(footPoint);
        after->insert(after->end(), shape.begin() + static_cast<ptrdiff_t>(footSegment) + 1, shape.end());
    } else if (n > 0) {
        *foot = shape[endIndex];
        length = endLength;
        at = endIndex;
        // The vertex goes into both pieces. At either end of the shape one piece is then a single
        // point, which has no direction of its own.
        before->assign(shape.begin(), shape.begin() + static_cast<ptrdiff_t>(endIndex) + 1);
        after->assign(shape.begin() + static_cast<ptrdiff_t>(endIndex), shape.end());
    }
    *lengthBefore = length;
    *lengthAfter = total - length;
    *index = static_cast<int16_t>(at);
    return 1;
}

// Added in 64 bits, since the sum of two coordinates may not fit into 32. Halves are cut toward
// zero: 0 and -3 give -1.
POINT Midpoint(const POINT& a, const POINT& b)
{
    return {static_cast<int32_t>((static_cast<int64_t>(a.x) + b.x) / 2),
            static_cast<int32_t>((static_cast<int64_t>(a.y) + b.y) / 2)};
}

// The second argument is half the side. The fields are in the order left, right, top, bottom, and
// top is the larger y.
NETRECT SquareAround(const POINT& p, int32_t a)
{
    return {net_Clamp32(static_cast<int64_t>(p.x) - a), net_Clamp32(static_cast<int64_t>(p.x) + a),
            net_Clamp32(static_cast<int64_t>(p.y) + a), net_Clamp32(static_cast<int64_t>(p.y) - a)};
}

// A square of side 2r around q, shifted toward p: it reaches 3r/2 on p's side and r/2 on the
// other. With r = 1000 and p to the north-east it extends 1500 east and north, 500 west and south.
int32_t DirectedRect(const POINT& q, const POINT& p, int32_t r, NETRECT* rect)
{
    const int64_t near = r / 2;
    const int64_t far = 3 * static_cast<int64_t>(r) / 2;
    const bool north = p.y >= q.y;
    // With equal x the east-west choice follows the north-south one, so p equal to q counts as
    // north-east and p due south as south-west.
    const bool east = p.x > q.x || (p.x == q.x && north);
    rect->left = net_Clamp32(q.x - (east ? near : far));
    rect->right = net_Clamp32(q.x + (east ? far : near));
    rect->bottom = net_Clamp32(q.y - (north ? near : far));
    rect->top = net_Clamp32(q.y + (north ? far : near));
    return 1;
}

// Gives 1 if a lies within b, shared borders included, -1 if they are apart, and 2 for the rest.
// The rest includes rectangles that only touch, and a rectangle a that encloses b.
int32_t RectRelation(const NETRECT& a, const NETRECT& b)
{
    if (a.left >= b.left && a.right <= b.right && a.top <= b.top && a.bottom >= b.bottom) {
        return 1;
    }
    const bool right = a.left > b.right && a.right > b.right;
    const bool left = a.left < b.left && a.right < b.left;
    const bool below = a.top < b.bottom && a.bottom < b.bottom;
    const bool above = a.top > b.top && a.bottom > b.top;
    return right || left || below || above ? -1 : 2;
}

// No points give the rectangle of zeros, which looks the same as that of a single point at the
// origin.
NETRECT BoundingRect(const POINT* points, int32_t count)
{
    if (points == nullptr || count <= 0) {
        return {0, 0, 0, 0};
    }
    NETRECT r = {points[0].x, points[0].x, points[0].y, points[0].y};
    for (int32_t i = 1; i < count; ++i) {
        r.left = std::min(r.left, points[i].x);
        r.right = std::max(r.right, points[i].x);
        r.top = std::max(r.top, points[i].y);
        r.bottom = std::min(r.bottom, points[i].y);
    }
    return r;
}

// Counts the edges crossed by a ray from p toward larger x; an odd count means inside. Starting j
// at the last point adds the closing edge, so the first point need not be repeated at the end.
int32_t PointInPolygon(const POINT* polygon, int32_t count, const POINT& p)
{
    int32_t inside = 0;
    for (int32_t i = 0, j = count - 1; i < count; j = i++) {
        const POINT& a = polygon[i];
        const POINT& b = polygon[j];
        // The lower end of an edge counts and the upper one does not, so a corner between two
        // rising edges is crossed once, not twice. A horizontal edge never passes, which keeps the
        // division below from dividing by zero.
        if ((p.y >= a.y && p.y < b.y) || (p.y >= b.y && p.y < a.y)) {
            const double x = a.x + (static_cast<double>(p.y) - a.y) * (static_cast<double>(b.x) - a.x) /
                                       (static_cast<double>(b.y) - a.y);
            if (p.x < x) {
                inside = !inside;
            }
        }
    }
    return inside;
}

// Writes the four corners of a rectangle centred between a and b and turned to lie along the line
// joining them. For points 200000 units apart k is 200 and both factors are 1.5, so it reaches
// 150000 each way along the line, 50000 past each point. A polygon with room for fewer than four
// points is left untouched.
void calculateAClassNet(POINT* polygon, int32_t count, const POINT& a, const POINT& b)
{
    if (polygon == nullptr || count < 4) {
        return;
    }
    const int32_t d = PointDistance(a, b, 0);
    const POINT m = Midpoint(a, b);
    const int32_t k = d / 1000;
    double widthFactor = 2.0;
    double heightFactor = 2.0;
    // The longer the leg, the smaller the factors. Since k is in whole thousands, a leg of 100999
    // units still has k = 100 and keeps 2.0 for both.
    if (k >= 801) {
        widthFactor = 1.2;
        heightFactor = 0.5;
    } else if (k >= 301) {
        widthFactor = 1.5;
        heightFactor = 1.2;
    } else if (k >= 101) {
        widthFactor = 1.5;
        heightFactor = 1.5;
    }
    const int64_t halfW = static_cast<int64_t>(k * widthFactor * 1000.0) / 2;
    const int64_t halfH = static_cast<int64_t>(k * heightFactor * 1000.0) / 2;
    // The leg's direction and its left normal; east for a leg of no length.
    double ux = 1.0;
    double uy = 0.0;
    const double length = planarDistance(a, b);
    if (length > 0.0) {
        ux = (static_cast<double>(b.x) - a.x) / length;
        uy = (static_cast<double>(b.y) - a.y) / length;
    }
    const double vx = -uy;
    const double vy = ux;
    // Neighbouring corners differ in one sign only, so the points follow the outline; in another
    // order the edges could cross.
    const int along[4] = {1, 1, -1, -1};
    const int across[4] = {1, -1, -1, 1};
    for (int i = 0; i < 4; ++i) {
        const double x = m.x + along[i] * halfW * ux + across[i] * halfH * vx;
        const double y = m.y + along[i] * halfW * uy + across[i] * halfH * vy;
        polygon[i] = {net_Clamp32(std::llround(x)), net_Clamp32(std::llround(y))};
    }
}

// Removes from the first list each tile that is also in the second: {1, 2, 3} and {2} leave {1,
// 3}. Bits are set for the first list, cleared for the second, and entries whose bit is still set
// stay, in their order and with repeats. Tile numbers are bit positions in a mask of the given
// size.
bool TileIntersection(std::vector<int32_t>& a, const std::vector<int32_t>& b, int32_t maxTiles)
{
    std::printf("intersection max_tiles %d\n", maxTiles);
    CBitMask tiles;
    tiles.Resize(maxTiles);
    for (int32_t t : a) {
        tiles.SetBit(t, 1);
    }
    for (int32_t t : b) {
        tiles.SetBit(t, 0);
    }
    a.erase(std::remove_if(a.begin(), a.end(), [&](int32_t t) { return tiles.GetBit(t) == 0; }), a.end());
    return true;
}

// Unlike the tile version this needs no upper limit for the values, but searches the second list
// for each entry. Entries of -1 go even if that list is empty: {5, -1, 7} and {7} leave {5}.
int32_t RemoveListed(std::vector<int32_t>& a, const std::vector<int32_t>& b)
{
    a.erase(std::remove_if(a.begin(), a.end(),
                           [&](int32_t v) { return v == -1 || std::find(b.begin(), b.end(), v) != b.end(); }),
            a.end());
    return 1;
}

// Afterwards no tile is in two lists. The later list keeps it: a tile in all three stays in list2
// only, one in the first two stays in list1.
void SeparateTileLists(std::vector<int32_t>& list0, std::vector<int32_t>& list1, std::vector<int32_t>& list2,
                       int32_t tileCount)
{
    TileIntersection(list1, list2, tileCount);
    TileIntersection(list0, list2, tileCount);
    TileIntersection(list0, list1, tileCount);
}

// Each link has two consecutive edges and link numbers start at 1: edges 0 and 1 belong to link 1,
// edges 2 and 3 to link 2.
int32_t EdgeToLink(int32_t e) { return e / 2 + 1; }

namespace {

// The angle of the vector from the x axis in radians, with the constants
// the headings are made with.
double vectorAngle(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // First the angle to the x axis as if both differences were positive, then mirrored for a
    // negative dx and again for a negative dy: (-1, -1) goes from 45 to 135 to 225 degrees. Two
    // equal points count as pointing straight up, which also avoids dividing by zero.
    double t = dx == 0.0 ? 1.570796325 : std::fabs(std::atan(dy / dx));
    if (dx < 0.0) {
        t = 3.14159265 - t;
    }
    if (dy < 0.0) {
        t = 6.2831853 - t;
    }
    return t;
}

}  // namespace

// Degrees anticlockwise from the x axis: 0 is east and 90 is north.
double LineAngle(double x1, double y1, double x2, double y2) { return vectorAngle(x1, y1, x2, y2) * 57.29577951; }

double LineBearing(double x1, double y1, double x2, double y2)
{
    const double t = vectorAngle(x1, y1, x2, y2);
    // Turns the angle into degrees clockwise from north, so east is 90. The second constant is
    // slightly below five quarters of a turn, so due north comes out as about 359.9996, not 0, and
    // truncates to 359. Other constants would shift such headings by a degree.
    return (t < 1.570796325 ? 1.570796325 - t : 7.853975 - t) * 57.29577951;
}

int16_t LinkHeadingAtPoint(const LocatedPoint& point, uint8_t geographic)
{
    // Within 50 m of the link's end the heading is taken backward, toward
    // the first point, and turned round; a piece without a second point
    // gives way to the other one.
    bool forward = point.distanceToEnd >= 50.0f;
    POLYLINE walk = point.shapeAfter;
    // Reversed so that it starts at the located point, like the piece after it; the walk below can
    // then treat both alike.
    POLYLINE backward(point.shapeBefore.rbegin(), point.shapeBefore.rend());
    if (!forward) {
        walk.swap(backward);
    }
    if (walk.size() < 2) {
        walk.swap(backward);
        forward = !forward;
    }
    // Neither piece has a second point, so there is no direction to take and the heading is 0.
    if (walk.size() < 2) {
        return 0;
    }
    size_t i = 0;
    int64_t sum = 0;
    // Goes on until more than 50 units are covered, so a very short first segment does not decide
    // the heading alone. With segments of 20, 40 and 100 the sum passes 50 in the second, and its
    // end is the target. The loop stops early enough that the target always exists.
    while (i + 2 < walk.size()) {
        sum += PointDistance(walk[i], walk[i + 1], geographic);
        if (sum > 50) {
            break;
        }
        ++i;
    }
    const POINT& target = walk[i + 1];
    int32_t heading = static_cast<int32_t>(LineBearing(point.attachX, point.attachY, target.x, target.y));
    if (!forward) {
        // The walk went against the link's direction, so the heading is turned by half a circle:
        // 300 becomes 480, then 120.
        heading = (heading + 180) % 360;
    }
    return static_cast<int16_t>(heading);
}

// The shorter way round the circle: 350 and 10 differ by 340, so the result is 20. The angles must
// lie within 360 degrees of each other, or the result turns negative.
int16_t AngleDifference(int16_t a, int16_t b)
{
    const int32_t d = std::abs(static_cast<int32_t>(a) - b);
    return static_cast<int16_t>(std::min(d, 360 - d));
}

bool SamePoint(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

// The direction does not matter: a segment equals itself with its ends swapped.
int32_t SameSegment(const POINT& a1, const POINT& a2, const POINT& b1, const POINT& b2)
{
    return (SamePoint(a1, b1) && SamePoint(a2, b2)) || (SamePoint(a1, b2) && SamePoint(a2, b1)) ? 1 : 0;
}

// Compares instead of subtracting, as the difference of two distant values could overflow.
int32_t CompareInts(const int32_t& a, const int32_t& b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Shortens a tour in place by reversing stretches of it. The first and last stops never move, so
// three stops or fewer leave nothing to choose. The table holds n times n distances and the order
// n valid stop numbers. The return value is 0 in each case.
int32_t OrderTour(int16_t n, const int32_t* distances, int16_t* order)
{
    if (n <= 3 || distances == nullptr || order == nullptr) {
        return 0;
    }
    const auto d = [&](int16_t a, int16_t b) -> int64_t { return distances[a + static_cast<int64_t>(n) * b]; };
    // Passes are repeated until one finds nothing to improve, since one reversal can make another
    // worthwhile.
    for (bool changed = true; changed;) {
        changed = false;
        for (int32_t i = 1; i <= n - 3; ++i) {
            for (int32_t j = i + 1; j <= n - 2; ++j) {
                const int16_t u = order[i - 1];
                const int16_t v = order[i];
                const int16_t w = order[j];
                const int16_t z = order[j + 1];
                // Compares only the two legs at the ends of the stretch, which equals the change
                // in length as long as distances are the same both ways. For stops 0 to 3 at
                // positions 0, 2, 1 and 3 on a line, 1 + 1 is less than 2 + 2, so the order
                // becomes 0, 2, 1, 3.
                if (d(u, w) + d(v, z) < d(u, v) + d(w, z)) {
                    std::reverse(order + i, order + j + 1);
                    changed = true;
                }
            }
        }
    }
    return 0;
}

namespace {

// Packed blocks up to this size are read into one fixed buffer.
constexpr uint32_t kPackedBufferSize = 262144;
uint8_t g_packedBuffer[kPackedBufferSize];

bool usable(NETFILEENTRY* entry) { return entry != nullptr && entry->isOpen != 0 && entry->file.IsGood() != 0; }

// Inflates the packed bytes that start at `start` (the file positioned
// there), after the checks that keep a damaged size from reading past the
// file or allocating what no stream of that size can fill.
int32_t inflateBlock(NETFILEENTRY* entry, int64_t start, uint8_t** data, uint32_t capacity, uint32_t unpackedSize,
                     uint32_t packedSize, uint32_t* unpacked, uint32_t* packed, uint8_t allocate)
{
    const int64_t length = entry->file.GetLength();
    if (static_cast<int64_t>(packedSize) > length - start) {
        return 0;
    }
    // Deflate cannot expand beyond roughly 1032 to 1. 100 packed bytes may thus claim at most
    // 104224 unpacked ones; the 64-bit constants keep the product from wrapping.
    if (unpackedSize > 1032ull * packedSize + 1024ull) {
        return 0;
    }
    // Unless allocate is 1 the caller supplies the memory, which must hold the whole unpacked
    // block.
    if (allocate != 1 && (*data == nullptr || unpackedSize > capacity)) {
        return 0;
    }
    // Memory that cannot be had is zlib's memory error, never the end of
    // the program.
    std::unique_ptr<uint8_t[]> large;
    uint8_t* input = g_packedBuffer;
    if (packedSize > kPackedBufferSize) {
        large.reset(new (std::nothrow) uint8_t[static_cast<size_t>(packedSize) + 1]);
        if (!large) {
            return Z_MEM_ERROR;
        }
        input = large.get();
    }
    if (entry->file.Read(input, static_cast<int32_t>(packedSize)) != static_cast<int32_t>(packedSize)) {
        return 0;
    }
    // Memory allocated here passes to the caller on success and has to be released with delete[].
    uint8_t* output = allocate == 1 ? new (std::nothrow) uint8_t[unpackedSize] : *data;
    if (output == nullptr) {
        *data = nullptr;
        return Z_MEM_ERROR;
    }
    // Carries the room available into zlib and the number of bytes written out of it; the caller
    // gets the latter as the unpacked size.
    uLongf produced = unpackedSize;
    const int rc = uncompress(output, &produced, input, packedSize);
    // zlib's error codes are negative and thus distinct from 0 for a refused block and 1 for
    // success; callers should test for 1. Memory allocated here is freed first, while a caller's
    // own buffer remains theirs.
    if (rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_BUF_ERROR) {
        if (allocate == 1) {
            delete[] output;
            *data = nullptr;
        }
        return rc;
    }
    if (allocate == 1) {
        *data = output;
    }
    *unpacked = static_cast<uint32_t>(produced);
    *packed = packedSize;
    return 1;
}

}  // namespace

bool ReadFileBytes(NETFILEENTRY* entry, int64_t at, void* out, int64_t count)
{
    if (!usable(entry) || at < 0 || count < 0 || at + count > entry->file.GetLength()) {
        return false;
    }
    // Reading nothing succeeds without moving the file's position, but only after the checks
    // above.
    if (count == 0) {
        return true;
    }
    entry->file.Seek(static_cast<int32_t>(at), STDFILE_SEEK_BEGIN);
    return entry->file.Read(out, static_cast<int32_t>(count)) == count;
}

// The block begins with two 32-bit numbers, its unpacked and its packed size, and the zlib stream
// follows directly. Both size outputs are written only on success.
int32_t ReadCompressedBlock(NETFILEENTRY* entry, int32_t offset, uint8_t** data, uint32_t capacity,
                            uint32_t* unpacked, uint32_t* packed, uint8_t allocate)
{
    if (!usable(entry) || offset < 0 || data == nullptr || unpacked == nullptr || packed == nullptr) {
        return 0;
    }
    entry->file.Seek(offset, STDFILE_SEEK_BEGIN);
    uint8_t sizes[8];
    if (entry->file.Read(sizes, 8) != 8) {
        return 0;
    }
    const uint32_t unpackedSize = net_ReadU32(sizes);
    const uint32_t packedSize = net_ReadU32(sizes + 4);
    if (unpackedSize == 0 || packedSize == 0) {
        return 0;
    }
    return inflateBlock(entry, static_cast<int64_t>(offset) + 8, data, capacity, unpackedSize, packedSize, unpacked,
                        packed, allocate);
}

// For blocks without sizes in front: the caller passes them in through the two size pointers and
// the stream starts right at the offset. On success the same variables receive the actual sizes,
// so they must be set again before each call.
int32_t ReadCompressedBlockAt(NETFILEENTRY* entry, int32_t offset, uint8_t** data, uint32_t capacity,
                              uint32_t* unpacked, uint32_t* packed, uint8_t allocate)
{
    if (!usable(entry) || offset < 0 || data == nullptr || unpacked == nullptr || packed == nullptr ||
        *unpacked == 0 || *packed == 0) {
        return 0;
    }
    entry->file.Seek(offset, STDFILE_SEEK_BEGIN);
    if (entry->file.IsGood() == 0) {
        return 0;
    }
    return inflateBlock(entry, offset, data, capacity, *unpacked, *packed, unpacked, packed, allocate);
}
