// World Magnetic Model: coefficients read from the built-in text, Schmidt
// normalisation and the model's reference synthesis, in single precision.
#include "platform/gp_wmm.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Turns a position and a date into the direction of the earth's magnetic field. Initialisation
// parses the coefficient text into one shared model and scales it. Evaluation then converts the
// position to spherical coordinates, sums the harmonics degree by degree and rotates the field
// back to the geodetic frame. The model remembers the last inputs and recomputes just the parts
// that depend on a changed one, so initialisation has to come before the first evaluation and
// calls must not overlap.
constexpr int kMaxOrder = 12;
constexpr int kSize = kMaxOrder + 1;
constexpr int kLineSize = 128;  // longer than any line of the coefficient text

constexpr float kSemiMajor = 6378.137f;
constexpr float kSemiMinor = 6356.7523142f;
constexpr float kReferenceRadius = 6371.2f;
constexpr float kDegreesToRadians = 0.017453292f;
// A negative otime also means that nothing has been evaluated yet, which is what arms the date
// check in evaluate.
constexpr float kUnset = -1000.0f;
constexpr float kValidYears = 5.0f;
constexpr float kMinHorizontalIntensity = 100.0f;  // nT
constexpr float kPoleMargin = 0.001f;              // degrees
constexpr float kGridLatitude = 55.0f;

// The model state shared by all callers.
struct WmmModel {
    float epoch;
    char name[kLineSize];
    int maxOrder;
    float c[kSize][kSize];   // g(n, m) at [m][n], h(n, m) at [n][m - 1]
    float cd[kSize][kSize];  // their yearly changes
    float tc[kSize][kSize];  // time-adjusted coefficients
    float dp[kSize][kSize];  // derivatives of the Legendre functions
    // Factors of the Legendre recursion. They depend on degree and order alone, so they are
    // computed once in initialise.
    float k[kSize][kSize];
    float snorm[kSize * kSize];
    float p[kSize * kSize];  // associated Legendre functions
    float sp[kSize];
    float cp[kSize];
    float fn[kSize];
    float fm[kSize];
    float pp[kSize];
    float ct;
    float st;
    float r;
    float ca;
    float sa;
    // The inputs of the last completed evaluation, compared with the new ones to decide what can
    // be reused.
    float otime;
    float oalt;
    float olat;
    float olon;
};

WmmModel g_model;

// Advances past one line of the text (and its line feed).
const char* readLine(const char* text, char* line)
{
    // ReadCofString adds no zero byte of its own; clearing the line first is what ends the string
    // for sscanf.
    std::memset(line, 0, kLineSize);
    int end = ReadCofString(text, line, '\n');
    // At the end of the text the cursor stays on the zero byte, which ends the loop in initialise.
    return text[end] == '\0' ? text + end : text + end + 1;
}

void initialise(int maxOrder)
{
    WmmModel& w = g_model;
    w = WmmModel{};
    w.maxOrder = maxOrder;
    char line[kLineSize];
    const char* cursor = readLine(gp_WmmCofText, line);
    // The width 127 leaves room for the zero byte in the 128-character name.
    std::sscanf(line, "%f%127s", &w.epoch, w.name);
    while (*cursor != '\0') {
        cursor = readLine(cursor, line);
        if (std::strncmp(line, "9999", 4) == 0) {
            break;
        }
        int n = 0;
        int m = 0;
        float g = 0.0f, h = 0.0f, dg = 0.0f, dh = 0.0f;
        // Lines without six values are skipped, and so are degrees above maxOrder, which is how a
        // smaller model is made from the same text.
        if (std::sscanf(line, "%d%d%f%f%f%f", &n, &m, &g, &h, &dg, &dh) != 6 || n < 1 || n > maxOrder || m < 0 ||
            m > n) {
            continue;
        }
        // Since m <= n, g fills the diagonal and one triangle, and h the other triangle. For n =
        // 2, m = 1, g goes to c[1][2] and h to c[2][0], so the two share one array without
        // colliding.
        w.c[m][n] = g;
        w.cd[m][n] = dg;
        if (m != 0) {
            w.c[n][m - 1] = h;
            w.cd[n][m - 1] = dh;
        }
    }

    // Schmidt normalisation factors, applied to the coefficients.
    w.snorm[0] = 1.0f;
    for (int n = 1; n <= maxOrder; ++n) {
        // The order 0 factor grows from degree to degree: 1, 1.5, 2.5 for n = 1, 2, 3. The higher
        // orders of the same degree are derived from it below.
        w.snorm[n] = w.snorm[n - 1] * static_cast<float>(2 * n - 1) / static_cast<float>(n);
        int j = 2;
        for (int m = 0; m <= n; ++m) {
            w.k[m][n] = static_cast<float>((n - 1) * (n - 1) - m * m) / static_cast<float>((2 * n - 1) * (2 * n - 3));
            if (m > 0) {
                // j is 2 for m = 1 and 1 afterwards. For n = 2 the factor goes from 1.5 to 1.5 *
                // sqrt(4/3) = 1.732 at m = 1, then to 1.732 * sqrt(1/4) = 0.866 at m = 2.
                float flnmj = static_cast<float>((n - m + 1) * j) / static_cast<float>(n + m);
                w.snorm[n + m * kSize] = w.snorm[n + (m - 1) * kSize] * std::sqrt(flnmj);
                j = 1;
                w.c[n][m - 1] *= w.snorm[n + m * kSize];
                w.cd[n][m - 1] *= w.snorm[n + m * kSize];
            }
            w.c[m][n] *= w.snorm[n + m * kSize];
            w.cd[m][n] *= w.snorm[n + m * kSize];
        }
        w.fn[n] = static_cast<float>(n + 1);
        w.fm[n] = static_cast<float>(n);
    }
    w.k[1][1] = 0.0f;
    w.p[0] = 1.0f;
    w.pp[0] = 1.0f;
    w.cp[0] = 1.0f;
    // Values no real position or date matches make the first evaluation compute everything.
    w.otime = kUnset;
    w.oalt = kUnset;
    w.olat = kUnset;
    w.olon = kUnset;
}

// Geodetic position to spherical coordinates on the WGS-84 ellipsoid.
void toSpherical(WmmModel& w, float alt, float srlat, float crlat)
{
    // The axes are in kilometres, so alt must be too. On the equator srlat is 0, which gives ct =
    // 0, st = 1, r = alt + 6378.137 and no rotation (ca = 1, sa = 0).
    const float a2 = kSemiMajor * kSemiMajor;
    const float b2 = kSemiMinor * kSemiMinor;
    const float c2 = a2 - b2;
    const float a4 = a2 * a2;
    const float b4 = b2 * b2;
    const float c4 = a4 - b4;
    float srlat2 = srlat * srlat;
    float crlat2 = crlat * crlat;
    float q = std::sqrt(a2 - c2 * srlat2);
    float q1 = alt * q;
    float q2 = ((q1 + a2) / (q1 + b2)) * ((q1 + a2) / (q1 + b2));
    w.ct = srlat / std::sqrt(q2 * crlat2 + srlat2);
    w.st = std::sqrt(1.0f - w.ct * w.ct);
    float r2 = alt * alt + 2.0f * q1 + (a4 - c4 * srlat2) / (q * q);
    w.r = std::sqrt(r2);
    float d = std::sqrt(a2 * crlat2 + b2 * srlat2);
    w.ca = (alt + d) / w.r;
    w.sa = c2 * crlat * srlat / (w.r * d);
}

// Legendre function and derivative of degree n and order m by recursion.
void legendre(WmmModel& w, int n, int m)
{
    // Each case builds on lower degrees, so the caller must go through n in ascending order, with
    // m from 0 to n inside it. The results stay in the model for later calls at the same altitude
    // and latitude.
    if (n == m) {
        w.p[n + m * kSize] = w.st * w.p[n - 1 + (m - 1) * kSize];
        w.dp[m][n] = w.st * w.dp[m - 1][n - 1] + w.ct * w.p[n - 1 + (m - 1) * kSize];
        return;
    }
    if (n == 1 && m == 0) {
        w.p[n + m * kSize] = w.ct * w.p[n - 1 + m * kSize];
        w.dp[m][n] = w.ct * w.dp[m][n - 1] - w.st * w.p[n - 1 + m * kSize];
        return;
    }
    // Here m is n - 1, so degree n - 2 has no such order; its term is set to zero before the
    // general recursion reads it.
    if (m > n - 2) {
        w.p[n - 2 + m * kSize] = 0.0f;
        w.dp[m][n - 2] = 0.0f;
    }
    w.p[n + m * kSize] = w.ct * w.p[n - 1 + m * kSize] - w.k[m][n] * w.p[n - 2 + m * kSize];
    w.dp[m][n] = w.ct * w.dp[m][n - 1] - w.st * w.p[n - 1 + m * kSize] - w.k[m][n] * w.dp[m][n - 2];
}

KtxStatus evaluate(float alt, float glat, float glon, float time, float* dec, float* dip, float* ti, float* gv)
{
    WmmModel& w = g_model;
    float dt = time - w.epoch;
    // Just the first evaluation after initialise is checked, as otime is no longer negative later.
    // A refusal leaves the outputs and the remembered inputs untouched.
    if (w.otime < 0.0f && (dt < 0.0f || dt > kValidYears)) {
        return dt > kValidYears ? WMM_EXPIRED : WMM_BEFORE_EPOCH;
    }
    float rlon = glon * kDegreesToRadians;
    float rlat = glat * kDegreesToRadians;
    float srlon = std::sin(rlon);
    float srlat = std::sin(rlat);
    float crlon = std::cos(rlon);
    float crlat = std::cos(rlat);
    // Longitude is left out because the Legendre functions do not depend on it.
    bool newPlace = alt != w.oalt || glat != w.olat;
    if (newPlace) {
        toSpherical(w, alt, srlat, crlat);
    }
    if (glon != w.olon) {
        w.sp[1] = srlon;
        w.cp[1] = crlon;
        for (int m = 2; m <= w.maxOrder; ++m) {
            // Sine and cosine of m times the longitude come from the angle addition formulas,
            // using the values for m - 1, without further calls to sin and cos.
            w.sp[m] = w.sp[1] * w.cp[m - 1] + w.cp[1] * w.sp[m - 1];
            w.cp[m] = w.cp[1] * w.cp[m - 1] - w.sp[1] * w.sp[m - 1];
        }
    }
    float aor = kReferenceRadius / w.r;
    float ar = aor * aor;
    float br = 0.0f, bt = 0.0f, bp = 0.0f, bpp = 0.0f;
    for (int n = 1; n <= w.maxOrder; ++n) {
        // ar starts as the square of the radius ratio, so degree 1 uses its third power and degree
        // n the power n + 2.
        ar *= aor;
        for (int m = 0; m <= n; ++m) {
            if (newPlace) {
                legendre(w, n, m);
            }
            if (time != w.otime) {
                // The coefficient moves linearly from the epoch: c plus dt years of yearly change.
                // It must be ready before the sums below read it.
                w.tc[m][n] = w.c[m][n] + dt * w.cd[m][n];
                if (m != 0) {
                    w.tc[n][m - 1] = w.c[n][m - 1] + dt * w.cd[n][m - 1];
                }
            }
            float par = ar * w.p[n + m * kSize];
            float temp1, temp2;
            if (m == 0) {
                temp1 = w.tc[m][n] * w.cp[m];
                temp2 = w.tc[m][n] * w.sp[m];
            } else {
                temp1 = w.tc[m][n] * w.cp[m] + w.tc[n][m - 1] * w.sp[m];
                temp2 = w.tc[m][n] * w.sp[m] - w.tc[n][m - 1] * w.cp[m];
            }
            bt -= ar * temp1 * w.dp[m][n];
            bp += w.fm[m] * temp2 * par;
            br += w.fn[n] * temp1 * par;
            // At a geographic pole the east component comes from pp.
            if (w.st == 0.0f && m == 1) {
                // pp replaces the Legendre value with its sine factor taken out, which stays
                // finite at the pole. Degree 1 is a case of its own because pp[n - 2] would lie
                // before the array.
                w.pp[n] = n == 1 ? w.pp[n - 1] : w.ct * w.pp[n - 1] - w.k[m][n] * w.pp[n - 2];
                bpp += w.fm[m] * temp2 * ar * w.pp[n];
            }
        }
    }
    // The east component needs a division by st, which is zero at a pole, hence the separate sum.
    bp = w.st == 0.0f ? bpp : bp / w.st;

    // Spherical components to north, east and down in the geodetic frame.
    float bx = -bt * w.ca - br * w.sa;
    float by = bp;
    float bz = bt * w.sa - br * w.ca;
    float bh = std::sqrt(bx * bx + by * by);
    *ti = std::sqrt(bh * bh + bz * bz);
    *dec = std::atan2(by, bx) / kDegreesToRadians;
    *dip = std::atan2(bz, bh) / kDegreesToRadians;
    *gv = *dec;
    if (std::fabs(glat) >= kGridLatitude) {
        // Grid north follows the meridian of longitude 0.
        *gv = glat > 0.0f ? *dec - glon : *dec + glon;
        // Brings the angle back into -180 to 180. At latitude 60, longitude 170 and declination
        // -15, the difference -185 becomes 175.
        if (*gv > 180.0f) {
            *gv -= 360.0f;
        }
        if (*gv < -180.0f) {
            *gv += 360.0f;
        }
    }
    w.otime = time;
    w.oalt = alt;
    w.olat = glat;
    w.olon = glon;
    return KTX_SUCCESS;
}

} // namespace

int ReadCofString(const char* text, char* destination, char terminator)
{
    int i = 0;
    while (text[i] != '\0') {
        destination[i] = text[i];
        if (text[i] == terminator) {
            return i;
        }
        ++i;
    }
    return i;
}

KtxStatus E0000(int entry, int* maxDegree, float altitude, float latitude, float longitude, float time,
                float* declination, float* inclination, float* intensity, float* gridVariation)
{
    if (entry == 0) {
        int maxOrder = *maxDegree;
        // A degree outside 1 to 12 selects 12, so the array bounds hold. The caller's variable is
        // not changed.
        initialise(maxOrder < 1 || maxOrder > kMaxOrder ? kMaxOrder : maxOrder);
        return KTX_SUCCESS;
    }
    return evaluate(altitude, latitude, longitude, time, declination, inclination, intensity, gridVariation);
}

KtxStatus geomag(int* maxDegree)
{
    // The null outputs are not touched, since entry 0 returns before evaluating.
    return E0000(0, maxDegree, 0.0f, 0.0f, 0.0f, 0.0f, nullptr, nullptr, nullptr, nullptr);
}

KtxStatus geomg1(float altitude, float latitude, float longitude, float time, float* declination,
                 float* inclination, float* intensity, float* gridVariation)
{
    return E0000(1, nullptr, altitude, latitude, longitude, time, declination, inclination, intensity,
                 gridVariation);
}

KtxStatus wmm_GetMagVariation(float latitude, float longitude, float altitude, float time, double* declination)
{
    int maxDegree = kMaxOrder;
    // Initialising on each call resets otime, so the date check applies to each request, whatever
    // was evaluated before.
    KtxStatus status = geomag(&maxDegree);
    if (status != KTX_SUCCESS) {
        return status;
    }
    float altitudeKm = altitude / 1000.0f;
    float dec = 0.0f, dip = 0.0f, ti = 0.0f, gv = 0.0f;
    status = geomg1(altitudeKm, latitude, longitude, time, &dec, &dip, &ti, &gv);
    // In this case *declination is not written.
    if (status == WMM_EXPIRED) {
        return status;
    }
    if (status == WMM_BEFORE_EPOCH) {
        // The model does not reach back before its epoch: no declination.
        *declination = std::numeric_limits<double>::quiet_NaN();
        return status;
    }
    // One year later: the model's yearly changes, which the program does not
    // show; the result of this evaluation is the one returned.
    float decNext = 0.0f, dipNext = 0.0f, tiNext = 0.0f, gvNext = 0.0f;
    // The date check no longer applies here, so a year past the model's range still evaluates.
    // With the place unchanged, just the time-adjusted coefficients are renewed.
    status = geomg1(altitudeKm, latitude, longitude, time + 1.0f, &decNext, &dipNext, &tiNext, &gvNext);

    // The horizontal part is the total times the cosine of the dip: 50000 nT at 60 degrees gives
    // 25000. Too weak a field yields not a number while the status stays a success.
    float horizontal = ti * std::cos(dip * kDegreesToRadians);
    bool undefined = horizontal < kMinHorizontalIntensity || 90.0f - std::fabs(latitude) <= kPoleMargin;
    *declination = undefined ? std::numeric_limits<double>::quiet_NaN() : static_cast<double>(dec);
    return status;
}
