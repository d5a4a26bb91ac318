// Polyline resampling. A segment of length 0 is passed over, so that a
// line of equal points resamples to that point.
#include "terrain/dam/dam_fixed.h"

#include <cmath>
#include <memory>
#include <new>

namespace {

// Fills the ends; true when interior points remain to be placed.
template <typename T>
bool placeEnds(const T x[], const T y[], int32_t n, T outX[], T outY[], int32_t m)
{
    // Returns before either array is touched, so an empty input or output is allowed.
    if (n < 1 || m < 1) {
        return false;
    }
    outX[0] = x[0];
    outY[0] = y[0];
    // With m = 1 this overwrites the first point, so a single output point is the line's end.
    outX[m - 1] = x[n - 1];
    outY[m - 1] = y[n - 1];
    if (n == 1) {
        for (int32_t j = 1; j < m - 1; ++j) {
            outX[j] = x[0];
            outY[j] = y[0];
        }
        return false;
    }
    return m > 2;
}

// Floor of the length of (dx, dy): exact while the squares fit, else
// through doubles (coordinates more than 2^31 apart).
int64_t segmentLength(int64_t dx, int64_t dy)
{
    const uint64_t ax = static_cast<uint64_t>(dx < 0 ? -dx : dx), ay = static_cast<uint64_t>(dy < 0 ? -dy : dy);
    constexpr uint64_t kExact = uint64_t{1} << 31;
    if (ax < kExact && ay < kExact) {
        // Each square is below 2^62, so their sum fits 64 bits.
        return DamFixed_Sqrt(ax * ax + ay * ay);
    }
    return static_cast<int64_t>(std::floor(std::hypot(static_cast<double>(ax), static_cast<double>(ay))));
}

// d x part / whole truncated, part within 0..whole.
int64_t partOf(int64_t d, int64_t part, int64_t whole)
{
    constexpr int64_t kExact = int64_t{1} << 31;
    // Both factors are within 2^31, so the product cannot overflow; larger ones lose some
    // precision in doubles instead.
    if (d > -kExact && d < kExact && part < kExact) {
        return d * part / whole;
    }
    return static_cast<int64_t>(static_cast<double>(d) * (static_cast<double>(part) / static_cast<double>(whole)));
}

} // namespace

// For 10 the first bit is 4: 6 remain and root is 4. Then bit 1 takes 5 of the 6 and root becomes
// 3, the result.
uint32_t DamFixed_Sqrt(uint64_t value)
{
    // Bit pairs from the top, one result bit a round.
    uint64_t root = 0;
    // An even power of two, so that shifting by 2 keeps it a power of four. For value 0 it runs
    // down to 0 and the root stays 0.
    uint64_t bit = uint64_t{1} << 62;
    while (bit > value) {
        bit >>= 2;
    }
    while (bit != 0) {
        if (value >= root + bit) {
            value -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return static_cast<uint32_t>(root);
}

// Builds the running length at each point, then places the interior points at equal shares of the
// total. The targets do not decrease, so the segment index k moves forwards through the line just
// once.
int InterpPolyLine(const double x[], const double y[], int32_t n, double outX[], double outY[], int32_t m)
{
    if (!placeEnds(x, y, n, outX, outY, m)) {
        return 0;
    }
    std::unique_ptr<double[]> lengths(new (std::nothrow) double[static_cast<size_t>(n)]);
    if (lengths == nullptr) {
        return -1;
    }
    double* L = lengths.get();
    L[0] = 0;
    for (int32_t k = 1; k < n; ++k) {
        L[k] = L[k - 1] + std::sqrt((x[k] - x[k - 1]) * (x[k] - x[k - 1]) + (y[k] - y[k - 1]) * (y[k] - y[k - 1]));
    }
    // Rounded to single precision on purpose of the cast, so a target can differ slightly from the
    // exact share; m is at least 3 here.
    const double factor = static_cast<float>(1.0 / (m - 1));
    int32_t k = 0;
    for (int32_t j = 1; j < m - 1; ++j) {
        const double t = j * L[n - 1] * factor;
        // Stopping at n - 2 keeps k + 1 inside the arrays, even when rounding puts t past the
        // total length.
        while (k < n - 2 && (t > L[k + 1] || L[k + 1] == L[k])) {
            ++k;
        }
        const double d = L[k + 1] - L[k];
        // A length of 0 here means that no later segment has any length either, so the point
        // itself is written instead of dividing by 0.
        outX[j] = d > 0 ? x[k] + (t - L[k]) * (x[k + 1] - x[k]) / d : x[k];
        outY[j] = d > 0 ? y[k] + (t - L[k]) * (y[k + 1] - y[k]) / d : y[k];
    }
    return 0;
}

int InterpPolyLine_Fix(const int32_t x[], const int32_t y[], int32_t n, int32_t outX[], int32_t outY[], int32_t m)
{
    if (!placeEnds(x, y, n, outX, outY, m)) {
        return 0;
    }
    std::unique_ptr<int64_t[]> lengths(new (std::nothrow) int64_t[static_cast<size_t>(n)]);
    if (lengths == nullptr) {
        return -1;
    }
    int64_t* L = lengths.get();
    L[0] = 0;
    for (int32_t k = 1; k < n; ++k) {
        // Widened before subtracting, as 32-bit coordinates can lie up to 2^32 apart.
        L[k] = L[k - 1] + segmentLength(int64_t{x[k]} - x[k - 1], int64_t{y[k]} - y[k - 1]);
    }
    int32_t k = 0;
    for (int32_t j = 1; j < m - 1; ++j) {
        // Multiplies before dividing to keep the remainder's share: length 10 and m = 4 give
        // targets 3 and 6. On one segment with dx = 100 these land at 30 and 60.
        const int64_t t = (j * L[n - 1]) / (m - 1);
        while (k < n - 2 && (L[k + 1] < t || L[k + 1] == L[k])) {
            ++k;
        }
        const int64_t d = L[k + 1] - L[k];
        const int64_t dx = int64_t{x[k + 1]} - x[k], dy = int64_t{y[k + 1]} - y[k];
        outX[j] = static_cast<int32_t>(x[k] + (d > 0 ? partOf(dx, t - L[k], d) : 0));
        outY[j] = static_cast<int32_t>(y[k] + (d > 0 ? partOf(dy, t - L[k], d) : 0));
    }
    return 0;
}
