// Schureman's node factors and nodal angles over the mean elements.
#include "tools/tidegen/tidegen.h"

#include <cmath>

const TidegenTableInfo tidegen_Tables[TIDEGEN_TABLES] = {
    {"f73_table", false, 21, 769},        {"f75_table", false, 21, 769},
    {"f76_table", false, 21, 769},        {"f77_table", false, 21, 769},
    {"f78_table", false, 21, 769},        {"f79_table", false, 21, 769},
    {"f149_table", false, 21, 769},       {"f227_table", false, 21, 769},
    {"f235_table", false, 21, 769},       {"xi_table", true, 21, 769},
    {"ni_table", true, 21, 769},          {"minus_ni_1_table", true, 21, 769},
    {"ni_2_table", true, 21, 769},        {"f206_table", false, 19, 3073},
    {"f215_table", false, 19, 3073},      {"minus_ni_q_table", true, 19, 3073},
    {"xi_ni_r_table", true, 19, 3073},
};

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kObliquity = 23.452 * kRad;    // Schureman's omega
constexpr double kInclination = 5.145 * kRad;  // Schureman's i

struct Vector {
    double x;
    double y;
    double z;
};

double dot(Vector a, Vector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector cross(Vector a, Vector b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// An angle in degrees reduced to -180 .. 180.
double centred(double degrees) { return degrees - 360.0 * std::round(degrees / 360.0); }

}  // namespace

TidegenElements tidegen_Elements(double seconds)
{
    const double t = (seconds / TIDEGEN_SECONDS_PER_DAY - 0.5) / 36525.0;  // centuries from J2000.0
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    // Meeus, Astronomical Algorithms, chapters 25 and 47.
    const double moon = 218.3164477 + 481267.88123421 * t - 0.0015786 * t2 + t3 / 538841.0 - t4 / 65194000.0;
    const double anomaly = 134.9633964 + 477198.8675055 * t + 0.0087414 * t2 + t3 / 69699.0 - t4 / 14712000.0;
    const double node = 125.0445479 - 1934.1362891 * t + 0.0020754 * t2 + t3 / 467441.0 - t4 / 60616000.0;
    const double sun = 280.46646 + 36000.76983 * t + 0.0003032 * t2;
    const double perihelion = 102.93735 + 1.71946 * t + 0.00046 * t2;
    return {moon, sun, moon - anomaly, node, perihelion + 180.0};
}

void tidegen_NodalValues(double seconds, double values[TIDEGEN_TABLES])
{
    const TidegenElements e = tidegen_Elements(seconds);
    const double n = e.node * kRad;

    // Poles of the equator and of the Moon's orbit in ecliptic coordinates
    // (x towards the equinox); the orbit crosses the equator northwards at A.
    const Vector equatorPole{0.0, std::sin(kObliquity), std::cos(kObliquity)};
    const Vector orbitPole{std::sin(kInclination) * std::sin(n), -std::sin(kInclination) * std::cos(n),
                           std::cos(kInclination)};
    const Vector nodeDirection{std::cos(n), std::sin(n), 0.0};
    const Vector equatorY{0.0, std::cos(kObliquity), -std::sin(kObliquity)};
    const double cosI = dot(equatorPole, orbitPole);
    const double inclination = std::acos(cosI);
    const Vector a = cross(equatorPole, orbitPole);
    // nu: right ascension of A; xi: N less the arc from A to the node along
    // the orbit.
    const double nu = std::atan2(dot(a, equatorY), a.x) / kRad;
    const double arc = std::atan2(dot(cross(a, nodeDirection), orbitPole), dot(a, nodeDirection)) / kRad;
    const double xi = centred(e.node - arc);

    const double sinI = std::sin(inclination);
    const double sin2I = std::sin(2.0 * inclination);
    const double cosHalf = std::cos(inclination / 2.0);
    const double sinHalf = std::sin(inclination / 2.0);
    const double tanHalf2 = (sinHalf / cosHalf) * (sinHalf / cosHalf);
    const double nuRad = nu * kRad;

    values[TIDEGEN_F73] = (2.0 / 3.0 - sinI * sinI) / 0.5021;
    values[TIDEGEN_F75] = sinI * cosHalf * cosHalf / 0.3800;
    values[TIDEGEN_F76] = sin2I / 0.7214;
    values[TIDEGEN_F77] = sinI * sinHalf * sinHalf / 0.0164;
    values[TIDEGEN_F78] = std::pow(cosHalf, 4) / 0.9154;
    values[TIDEGEN_F79] = sinI * sinI / 0.1565;
    values[TIDEGEN_F149] = std::pow(cosHalf, 6) / 0.8758;
    values[TIDEGEN_F227] = std::sqrt(0.8965 * sin2I * sin2I + 0.6001 * sin2I * std::cos(nuRad) + 0.1006);
    values[TIDEGEN_F235] = std::sqrt(19.0444 * std::pow(sinI, 4) + 2.7702 * sinI * sinI * std::cos(2.0 * nuRad) + 0.0981);
    values[TIDEGEN_XI] = xi;
    values[TIDEGEN_NU] = nu;
    // nu' (K1) and 2nu'' (K2), formulas 224 and 232.
    const double nuPrime = std::atan2(sin2I * std::sin(nuRad), sin2I * std::cos(nuRad) + 0.3347) / kRad;
    values[TIDEGEN_MINUS_NU_PRIME] = 360.0 - nuPrime;
    values[TIDEGEN_TWO_NU_SECOND] =
        std::atan2(sinI * sinI * std::sin(2.0 * nuRad), sinI * sinI * std::cos(2.0 * nuRad) + 0.0727) / kRad;

    // M1: the diurnal terms T - s + h - p and T - s + h + p combine into
    // f(O1) / Qa cos(T - s + h + p - 90 - nu - (P - Q)), P = p - xi,
    // tan Q = (5 cos I - 1) / (7 cos I + 1) tan P.
    const double bigP = (e.p - xi) * kRad;
    const double q = std::atan2((5.0 * cosI - 1.0) / (7.0 * cosI + 1.0) * std::sin(bigP), std::cos(bigP));
    const double qu = centred((bigP - q) / kRad);
    const double inverseQa = std::sqrt(0.25 + 1.5 * cosI / (cosHalf * cosHalf) * std::cos(2.0 * bigP) +
                                       2.25 * cosI * cosI / std::pow(cosHalf, 4));
    values[TIDEGEN_F206] = values[TIDEGEN_F75] * inverseQa;
    values[TIDEGEN_MINUS_NU_Q] = 360.0 - nu - qu;

    // L2: 2T - s + 2h - p + 180 and 2T - s + 2h + p combine into
    // f(M2) / Ra cos(2T - s + 2h - p + 180 + 2 xi - 2 nu - R),
    // tan R = sin 2P / (cot^2(I/2) / 6 - cos 2P).
    const double r = std::atan2(std::sin(2.0 * bigP), 1.0 / (6.0 * tanHalf2) - std::cos(2.0 * bigP)) / kRad;
    const double inverseRa = std::sqrt(1.0 - 12.0 * tanHalf2 * std::cos(2.0 * bigP) + 36.0 * tanHalf2 * tanHalf2);
    values[TIDEGEN_F215] = values[TIDEGEN_F78] * inverseRa;
    values[TIDEGEN_XI_NU_R] = 360.0 + 2.0 * xi - 2.0 * nu - r;
}
