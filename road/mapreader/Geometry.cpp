/*
 * Works out distances, projections, rotations, overlaps and sorted-array lookups on 32-bit map
 * coordinates. Coordinates are widened to 64 bits or double before they are subtracted, because
 * the difference of two of them can need 33 bits, and the helpers at the top bring results back by
 * clamping or truncating. The shape distance runs the segment distance over neighbouring points of
 * each part, and the point-on-segment test rests on the vector projection. A null pointer ends a
 * call early with a failure value or with the output untouched.
 */
#include "road/mapreader/Geometry.h"

#include "road/mapreader/ShapeBlob.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// The table runs on past 359 and repeats the first quarter, so a cosine lookup at i + 90 needs no
// wrap for i up to 359: the last index used is 449. The value 8192 stands for 1.0, so entry 30 is
// 4096 for sin 30 = 0.5.
const int32_t SINE_TABLE_8192[SINE_TABLE_SIZE] = {
    0, 143, 286, 429, 571, 714, 856, 998, 1140, 1282, 1423, 1563, 1703, 1843, 1982,
    2120, 2258, 2395, 2531, 2667, 2802, 2936, 3069, 3201, 3332, 3462, 3591, 3719, 3846, 3972,
    4096, 4219, 4341, 4462, 4581, 4699, 4815, 4930, 5043, 5155, 5266, 5374, 5482, 5587, 5691,
    5793, 5893, 5991, 6088, 6183, 6275, 6366, 6455, 6542, 6627, 6710, 6791, 6870, 6947, 7022,
    7094, 7165, 7233, 7299, 7363, 7424, 7484, 7541, 7595, 7648, 7698, 7746, 7791, 7834, 7875,
    7913, 7949, 7982, 8013, 8041, 8068, 8091, 8112, 8131, 8147, 8161, 8172, 8181, 8187, 8191,
    8192, 8191, 8187, 8181, 8172, 8161, 8147, 8131, 8112, 8091, 8068, 8041, 8013, 7982, 7949,
    7913, 7875, 7834, 7791, 7746, 7698, 7648, 7595, 7541, 7484, 7424, 7363, 7299, 7233, 7165,
    7094, 7022, 6947, 6870, 6791, 6710, 6627, 6542, 6455, 6366, 6275, 6183, 6088, 5991, 5893,
    5793, 5691, 5587, 5482, 5374, 5266, 5155, 5043, 4930, 4815, 4699, 4581, 4462, 4341, 4219,
    4096, 3972, 3846, 3719, 3591, 3462, 3332, 3201, 3069, 2936, 2802, 2667, 2531, 2395, 2258,
    2120, 1982, 1843, 1703, 1563, 1423, 1282, 1140, 998, 856, 714, 571, 429, 286, 143,
    0, -143, -286, -429, -571, -714, -856, -998, -1140, -1282, -1423, -1563, -1703, -1843, -1982,
    -2120, -2258, -2395, -2531, -2667, -2802, -2936, -3069, -3201, -3332, -3462, -3591, -3719, -3846, -3972,
    -4096, -4219, -4341, -4462, -4581, -4699, -4815, -4930, -5043, -5155, -5266, -5374, -5482, -5587, -5691,
    -5793, -5893, -5991, -6088, -6183, -6275, -6366, -6455, -6542, -6627, -6710, -6791, -6870, -6947, -7022,
    -7094, -7165, -7233, -7299, -7363, -7424, -7484, -7541, -7595, -7648, -7698, -7746, -7791, -7834, -7875,
    -7913, -7949, -7982, -8013, -8041, -8068, -8091, -8112, -8131, -8147, -8161, -8172, -8181, -8187, -8191,
    -8192, -8191, -8187, -8181, -8172, -8161, -8147, -8131, -8112, -8091, -8068, -8041, -8013, -7982, -7949,
    -7913, -7875, -7834, -7791, -7746, -7698, -7648, -7595, -7541, -7484, -7424, -7363, -7299, -7233, -7165,
    -7094, -7022, -6947, -6870, -6791, -6710, -6627, -6542, -6455, -6366, -6275, -6183, -6088, -5991, -5893,
    -5793, -5691, -5587, -5482, -5374, -5266, -5155, -5043, -4930, -4815, -4699, -4581, -4462, -4341, -4219,
    -4096, -3972, -3846, -3719, -3591, -3462, -3332, -3201, -3069, -2936, -2802, -2667, -2531, -2395, -2258,
    -2120, -1982, -1843, -1703, -1563, -1423, -1282, -1140, -998, -856, -714, -571, -429, -286, -143,
    0, 143, 286, 429, 571, 714, 856, 998, 1140, 1282, 1423, 1563, 1703, 1843, 1982,
    2120, 2258, 2395, 2531, 2667, 2802, 2936, 3069, 3201, 3332, 3462, 3591, 3719, 3846, 3972,
    4096, 4219, 4341, 4462, 4581, 4699, 4815, 4930, 5043, 5155, 5266, 5374, 5482, 5587, 5691,
    5793, 5893, 5991, 6088, 6183, 6275, 6366, 6455, 6542, 6627, 6710, 6791, 6870, 6947, 7022,
    7094, 7165, 7233, 7299, 7363, 7424, 7484, 7541, 7595, 7648, 7698, 7746, 7791, 7834, 7875,
    7913, 7949, 7982, 8013, 8041, 8068, 8091, 8112, 8131, 8147, 8161, 8172, 8181, 8187, 8191,
};

namespace {

// Pi / 180 (0.0174533) rounded to four decimals.
constexpr double kLatitudeDegToRad = 0.0175;

int32_t clamp_to_int32(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Truncation toward zero, saturated at the 32-bit range (NaN gives 0).
int32_t truncate_to_int32(double v)
{
    // NaN is the one value that differs from itself. It has to go first, since it fails both range
    // tests below and converting it to an integer is undefined.
    if (!(v == v)) {
        return 0;
    }
    // Out-of-range values are caught before the cast, which is undefined for them.
    if (v >= 2147483647.0) {
        return INT32_MAX;
    }
    if (v <= -2147483648.0) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(v);
}

// Length of an integer difference vector: a double square root rounded to
// single precision.
float gap(int64_t dx, int64_t dy)
{
    // Squaring happens in double because the square of a full-range difference, about 1.8e19, does
    // not fit a signed 64-bit integer.
    const double x = static_cast<double>(dx);
    const double y = static_cast<double>(dy);
    return static_cast<float>(std::sqrt(x * x + y * y));
}

// ax * bx + ay * by in single precision: exact in 64 bits where it fits
// there, in doubles otherwise (points billions of units apart).
float dot(int64_t ax, int64_t ay, int64_t bx, int64_t by)
{
    int64_t p = 0;
    int64_t q = 0;
    int64_t sum = 0;
    // Both products and their sum must fit; a single overflow sends the whole expression to the
    // double branch, so a partly wrapped value is not used.
    if (!__builtin_mul_overflow(ax, bx, &p) && !__builtin_mul_overflow(ay, by, &q) &&
        !__builtin_add_overflow(p, q, &sum)) {
        return static_cast<float>(sum);
    }
    return static_cast<float>(static_cast<double>(ax) * static_cast<double>(bx) +
                              static_cast<double>(ay) * static_cast<double>(by));
}

// The ends may come in either order and both count as inside; a NaN value is outside.
bool between(float v, float a, float b)
{
    return std::min(a, b) <= v && v <= std::max(a, b);
}

}  // namespace

int32_t binary_search_long(int32_t key, const int32_t* array, int32_t count)
{
    if (array == nullptr) {
        return -1;
    }
    int32_t lo = 0;
    // A count of 0 or less makes hi negative, so the loop does not run and the result is -1.
    int32_t hi = count - 1;
    while (lo <= hi) {
        // Halving the distance instead of the sum keeps lo + hi from overflowing. With equal
        // elements the hit need not be the first: key 5 in {5, 5, 5} returns index 1.
        const int32_t mid = lo + (hi - lo) / 2;
        if (array[mid] == key) {
            return mid;
        }
        if (array[mid] < key) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return -1;
}

int32_t lower_bound_long(int32_t key, const int32_t* array, int32_t count)
{
    if (array == nullptr || count <= 0) {
        return -1;
    }
    // The array must be ascending. In {10, 20, 30} key 15 gives index 1 and key 20 also gives 1,
    // while key 31 reaches the end and gives -1.
    const int32_t* found = std::lower_bound(array, array + count, key);
    return found == array + count ? -1 : static_cast<int32_t>(found - array);
}

bool points_near(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Each axis is tested alone, so points 5 apart in both x and y are near although they lie
    // about 7.07 units apart.
    return std::llabs(static_cast<int64_t>(x1) - x2) <= 5 && std::llabs(static_cast<int64_t>(y1) - y2) <= 5;
}

void get_points_extent(const tagVERTEX* points, int32_t count, tagMAPRECT* extent)
{
    if (points == nullptr || count <= 0 || extent == nullptr) {
        return;
    }
    // Starting from the first point rather than from zeros keeps the origin out of the result. The
    // extent is written once at the end, so it does not hold a half-finished rectangle.
    tagMAPRECT r = {points[0].x, points[0].y, points[0].x, points[0].y};
    for (int32_t i = 1; i < count; ++i) {
        r.left = std::min(r.left, points[i].x);
        r.right = std::max(r.right, points[i].x);
        r.bottom = std::min(r.bottom, points[i].y);
        r.top = std::max(r.top, points[i].y);
    }
    *extent = r;
}

bool rect_intersects(const tagMAPRECT* a, const tagMAPRECT* b)
{
    if (a == nullptr || b == nullptr) {
        return false;
    }
    // On each axis the larger low edge is held against the smaller high edge. Spans 0..10 and
    // 10..20 give 10 <= 10 and so meet; 0..10 and 11..20 give 11 <= 10 and do not.
    return std::max(a->left, b->left) <= std::min(a->right, b->right) &&
           std::max(a->bottom, b->bottom) <= std::min(a->top, b->top);
}

bool point_in_rect(const tagMAPRECT* rect, const tagVERTEX* point)
{
    if (rect == nullptr || point == nullptr) {
        return false;
    }
    return rect->left <= point->x && point->x <= rect->right && rect->bottom <= point->y && point->y <= rect->top;
}

int32_t clip_outcode(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax, int32_t x, int32_t y)
{
    // The vertical and horizontal bits are chosen independently and then combined: for the
    // rectangle 0..100 in both axes the point (150, -5) gets 4 + 2 = 6.
    int32_t code = 0;
    if (y > yMax) {
        code |= 1;
    } else if (y < yMin) {
        code |= 2;
    }
    if (x > xMax) {
        code |= 4;
    } else if (x < xMin) {
        code |= 8;
    }
    return code;
}

bool rect_around_point(int32_t x, int32_t y, int32_t r, tagMAPRECT* rect)
{
    if (rect == nullptr || r <= 0) {
        return false;
    }
    // Clamping can leave the point off centre: x = 2147483640 with r = 10 has its right edge at
    // 2147483647, only 7 away.
    rect->left = clamp_to_int32(static_cast<int64_t>(x) - r);
    rect->top = clamp_to_int32(static_cast<int64_t>(y) + r);
    rect->right = clamp_to_int32(static_cast<int64_t>(x) + r);
    rect->bottom = clamp_to_int32(static_cast<int64_t>(y) - r);
    return true;
}

int32_t distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    // The diagonal of the full coordinate range is about 6.07e9, hence the saturating conversion.
    // Small results lose their fraction: (0, 0) to (1, 1) is 1.
    return truncate_to_int32(std::sqrt(dx * dx + dy * dy));
}

float point_distance(int32_t x1, int32_t x2, int32_t y1, int32_t y2)
{
    // The arguments are reordered for distance(), which takes them point by point. The result is a
    // whole number, because the truncation happens there.
    return static_cast<float>(distance(x1, y1, x2, y2));
}

int16_t heading_difference(int16_t a, int16_t b)
{
    const auto d = static_cast<int16_t>(static_cast<uint16_t>(std::abs(a - b)));
    // The way round the other side of the circle: 350 and 10 differ by 340 one way and 20 the
    // other, so 20 is returned. Only one turn is folded, so both headings have to be within
    // 0..359.
    const auto other = static_cast<int16_t>(static_cast<uint16_t>(360 - d));
    return std::min(d, other);
}

void rotate_point(tagVERTEX* out, int32_t x, int32_t y, int32_t angle, int32_t centreX, int32_t centreY)
{
    if (out == nullptr) {
        return;
    }
    if (angle == 0) {
        *out = {x, y};
        return;
    }
    // The magnitude is taken in 64 bits because INT32_MIN has no positive 32-bit counterpart.
    const int64_t turn = angle > 0 ? static_cast<int64_t>(angle) : -static_cast<int64_t>(angle);
    const auto i = static_cast<int32_t>(turn % 360);
    // Sine changes sign with the angle and cosine does not, so a negative turn negates only s.
    const int64_t s = angle > 0 ? SINE_TABLE_8192[i] : -SINE_TABLE_8192[i];
    const int64_t c = SINE_TABLE_8192[i + 90];
    const int64_t dx = static_cast<int64_t>(x) - centreX;
    const int64_t dy = static_cast<int64_t>(y) - centreY;
    // Dividing by 8192 removes the table's scale and truncates the offset toward zero before the
    // centre is added back. Turning (10, 0) by 90 degrees about the origin has s = 8192 and c = 0,
    // giving (0, 10).
    out->x = static_cast<int32_t>(centreX + (dx * c - dy * s) / 8192);
    out->y = static_cast<int32_t>(centreY + (dx * s + dy * c) / 8192);
}

// The angle comes from a ratio, so without scaling a line and its reverse give the same value,
// between -pi/2 and pi/2. NO_DISTANCE_F lies far outside that range, so a caller can tell the
// vertical case from a real angle.
double line_angle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t scale)
{
    if (x1 == x2) {
        return NO_DISTANCE_F;
    }
    const double dy = static_cast<double>(y2) - y1;
    double dx = static_cast<double>(x2) - x1;
    if (scale != 0) {
        dx *= std::cos(y2 * kLatitudeDegToRad);
    }
    return std::atan(dy / dx);
}

float segment_distance(const tagVERTEX* p, const tagVERTEX* a, const tagVERTEX* b)
{
    if (p == nullptr || a == nullptr || b == nullptr) {
        return static_cast<float>(NO_DISTANCE_F);
    }
    const int64_t abx = static_cast<int64_t>(b->x) - a->x;
    const int64_t aby = static_cast<int64_t>(b->y) - a->y;
    const int64_t apx = static_cast<int64_t>(p->x) - a->x;
    const int64_t apy = static_cast<int64_t>(p->y) - a->y;
    // With both ends equal the division for t would be 0 / 0, so the distance to that one point is
    // returned instead.
    if (abx == 0 && aby == 0) {
        return gap(apx, apy);
    }
    // t is the position of the perpendicular's foot along a-b, 0 at a and 1 at b. For the segment
    // (0, 0)-(10, 0) the point (5, 4) has t = 50 / 100 = 0.5 and distance 4; the point (13, 4) has
    // t = 1.3, so the nearer end decides, at distance 5.
    const float t = dot(abx, aby, apx, apy) / dot(abx, aby, abx, aby);
    if (t < 0.0f || t > 1.0f) {
        return std::min(gap(apx, apy), gap(static_cast<int64_t>(p->x) - b->x, static_cast<int64_t>(p->y) - b->y));
    }
    // The foot is truncated to whole map units, which shifts the result slightly: for (1, 0)
    // against (0, 0)-(1, 1) the foot (0.5, 0.5) becomes (0, 0) and the distance 1.
    const int32_t qx = truncate_to_int32(static_cast<float>(a->x) + t * static_cast<float>(abx));
    const int32_t qy = truncate_to_int32(static_cast<float>(a->y) + t * static_cast<float>(aby));
    return gap(static_cast<int64_t>(p->x) - qx, static_cast<int64_t>(p->y) - qy);
}

int32_t distance_to_shape(const tagVERTEX* p, const uint8_t* shape)
{
    if (p == nullptr || shape == nullptr) {
        return NO_DISTANCE;
    }
    uint8_t parts = 0;
    int32_t total = 0;
    const int32_t* counts = nullptr;
    const tagVERTEX* points = nullptr;
    decode_shape(shape, &parts, &total, &counts, &points);
    // The start value is also the ceiling: a shape farther away than NO_DISTANCE, or one whose
    // parts have fewer than two points each, returns NO_DISTANCE.
    int32_t nearest = NO_DISTANCE;
    const auto* bytes = reinterpret_cast<const uint8_t*>(points);
    for (uint8_t part = 0; part < parts; ++part) {
        int32_t n = 0;
        // Counts and points are copied out bytewise, so the blob need not be aligned for either
        // type.
        std::memcpy(&n, counts + part, sizeof n);
        if (n <= 0) {
            continue;
        }
        tagVERTEX from = {};
        std::memcpy(&from, bytes, sizeof from);
        for (int32_t j = 1; j < n; ++j) {
            tagVERTEX to = {};
            std::memcpy(&to, bytes + static_cast<size_t>(j) * sizeof to, sizeof to);
            nearest = std::min(nearest, truncate_to_int32(segment_distance(p, &from, &to)));
            from = to;
        }
        // The points of all parts lie back to back, so this steps to the next part's first point.
        // No segment is measured from one part's last point to the next part's first.
        bytes += static_cast<size_t>(n) * sizeof(tagVERTEX);
    }
    return nearest;
}

bool point_along_segment(double x0, double y0, double x1, double y1, double d, double* x, double* y)
{
    if (x == nullptr || y == nullptr) {
        return false;
    }
    // The weights length - d and d blend the two ends: from (0, 0) to (10, 0) with d = 4, x is (6
    // * 0 + 4 * 10) / 10 = 4. With d = 12 the point (12, 0) past the end is still written, but the
    // result is false.
    const double length = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
    *x = ((length - d) * x0 + d * x1) / length;
    *y = ((length - d) * y0 + d * y1) / length;
    return d <= length;
}

bool point_on_segment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x, int32_t y)
{
    // The box test bounds the segment's ends, which the projection below cannot do because it
    // measures against the endless line. The box has no margin, so beside a horizontal segment
    // only points of exactly its y get through.
    if (x < std::min(x1, x2) || x > std::max(x1, x2) || y < std::min(y1, y2) || y > std::max(y1, y2)) {
        return false;
    }
    const float segment[2] = {static_cast<float>(static_cast<int64_t>(x2) - x1),
                              static_cast<float>(static_cast<int64_t>(y2) - y1)};
    const float offset[2] = {static_cast<float>(static_cast<int64_t>(x) - x1),
                             static_cast<float>(static_cast<int64_t>(y) - y1)};
    // Both vectors start at the segment's first end; the rejection is then the point's offset at
    // right angles to the line.
    VECPROJECTION v = {};
    vec_project(offset, segment, &v);
    return v.rejectionLength >= -10.0f && v.rejectionLength <= 10.0f;
}

void vec_project(const float* a, const float* b, VECPROJECTION* out)
{
    if (a == nullptr || b == nullptr || out == nullptr) {
        return;
    }
    // b must not be the zero vector, since its squared length is the divisor. For a = (5, 4) and b
    // = (10, 0), c is 50 / 100 = 0.5, the projection (5, 0) and the rejection (0, 4), with lengths
    // 5 and 4.
    const float c = (a[0] * b[0] + a[1] * b[1]) / (b[0] * b[0] + b[1] * b[1]);
    out->projectionX = c * b[0];
    out->projectionY = c * b[1];
    out->rejectionX = a[0] - out->projectionX;
    out->rejectionY = a[1] - out->projectionY;
    out->projectionLength = static_cast<float>(
        std::sqrt(static_cast<double>(out->projectionX * out->projectionX + out->projectionY * out->projectionY)));
    out->rejectionLength = static_cast<float>(
        std::sqrt(static_cast<double>(out->rejectionX * out->rejectionX + out->rejectionY * out->rejectionY)));
}

bool line_crosses_segment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                          int32_t y4)
{
    const auto f = [](int64_t v) { return static_cast<float>(v); };
    // Each line is put in the form a * x + b * y + c = 0. The determinant is 0 when the lines are
    // parallel or one of the segments has no length.
    const float a1 = f(static_cast<int64_t>(y2) - y1);
    const float b1 = f(static_cast<int64_t>(x1) - x2);
    const float c1 = f(x2) * f(y1) - f(x1) * f(y2);
    const float a2 = f(static_cast<int64_t>(y4) - y3);
    const float b2 = f(static_cast<int64_t>(x3) - x4);
    const float c2 = f(x4) * f(y3) - f(x3) * f(y4);
    const float det = a1 * b2 - a2 * b1;
    if (det != 0.0f) {
        // The intersection already lies on the second line, so one coordinate is enough to place
        // it within the second segment. A vertical segment has no x extent, so there y is tested:
        // (0, 0)-(10, 0) against (5, -5)-(5, 5) has det 100 and y = 0, which is a crossing.
        if (x3 != x4) {
            return between((b1 * c2 - b2 * c1) / det, f(x3), f(x4));
        }
        return between((c1 * a2 - c2 * a1) / det, f(y3), f(y4));
    }
    // For parallel lines an end of the second segment counts when its distances to the first
    // segment's ends add up to that segment's length. The distances are truncated, which leaves
    // some play: (5, 1) beside (0, 0)-(10, 0) gives 5 + 5 = 10 and counts. The sum is 64-bit
    // because both terms may be saturated.
    const int64_t length = distance(x1, y1, x2, y2);
    const auto on_first = [&](int32_t x, int32_t y) {
        return static_cast<int64_t>(distance(x1, y1, x, y)) + distance(x, y, x2, y2) == length;
    };
    return on_first(x3, y3) || on_first(x4, y4);
}
