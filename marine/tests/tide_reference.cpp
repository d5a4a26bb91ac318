/*
 * Turns a station's amplitudes and phases into a tide height by summing cosines, one for each
 * known constituent. One static table gives each constituent its Doodson multiples and the kind of
 * its nodal correction. Loading a station resolves names to table rows; the height then matches
 * those rows again and asks for argument, speed, node factor and nodal angle. The nodal path runs
 * from time to mean longitudes, from the node to the orbit angles, and then by kind to a formula.
 * Angles pass between functions in degrees and may span many turns, because they end in a cosine
 * or in angleDifference.
 */
#include "tide_reference.h"

#include <cmath>
#include <complex>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace tide_reference {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kOmega = 23.452;      // obliquity of the ecliptic (Schureman)
constexpr double kInclination = 5.145;  // inclination of the lunar orbit
constexpr double kEccentricity = 0.054900489;
// Divides the rates per century in speed() to give degrees an hour.
constexpr double kHoursPerCentury = 36525.0 * 24.0;

double sind(double d) { return std::sin(d * kRad); }
double cosd(double d) { return std::cos(d * kRad); }

// Rates in degrees a Julian century (Meeus, chapters 25 and 47).
constexpr double kMoonRate = 481267.88123421;
constexpr double kSunRate = 36000.76983;
// The perigee moves at the rate of the moon's mean longitude less that of its mean anomaly, about
// 4069.01 degrees a century.
constexpr double kPerigeeRate = 481267.88123421 - 477198.8675055;
constexpr double kSolarPerigeeRate = 1.71946;

// Selects the branch of nodal(); each remark gives the factor's formula, then the angle u.
enum Kind {
    SOLAR,        // f 1, u 0
    SEMIDIURNAL,  // f78, 2 xi - 2 nu, times a multiple below
    LUNAR_O1,     // f75, 2 xi - nu
    LUNAR_J1,     // f76, -nu
    LUNAR_K1,     // f227, -nu'
    LUNAR_K2,     // f235, -2 nu''
    LUNAR_OO1,    // f77, -2 xi - nu
    LUNAR_MM,     // f73, 0
    LUNAR_MF,     // sin^2 I / 0.1578, -2 xi
    LUNAR_M3,     // f149, 3 xi - 3 nu
    COMPOUND_MK3, // f78 f227, 2 xi - 2 nu - nu'
    COMPOUND_2MK3,  // f78^2 f227, 4 xi - 4 nu + nu'
    LUNAR_L2,     // the two elliptic terms summed
    LUNAR_M1,     // the two diurnal terms summed
};

struct Entry {
    Constituent c;
    Kind kind;
    int power;  // of M2's factor (SEMIDIURNAL; negative: the angle reversed)
};

// Built on the first call and constant afterwards. Rows must stay unique, because entryOf and
// height find constituents by row and not by position.
const std::vector<Entry>& entries()
{
    static const std::vector<Entry> list = {
        {{0, "M2", {2, -2, 2, 0, 0}, 0}, SEMIDIURNAL, 1},
        {{1, "S2", {2, 0, 0, 0, 0}, 0}, SOLAR, 0},
        {{2, "K1", {1, 0, 1, 0, 0}, -90}, LUNAR_K1, 0},
        {{3, "O1", {1, -2, 1, 0, 0}, 90}, LUNAR_O1, 0},
        {{4, "Sa", {0, 0, 1, 0, 0}, 0}, SOLAR, 0},
        {{5, "Ssa", {0, 0, 2, 0, 0}, 0}, SOLAR, 0},
        {{6, "Mm", {0, 1, 0, -1, 0}, 0}, LUNAR_MM, 0},
        {{7, "MSf", {0, 2, -2, 0, 0}, 0}, SEMIDIURNAL, -1},
        {{8, "Mf", {0, 2, 0, 0, 0}, 0}, LUNAR_MF, 0},
        {{9, "S1", {1, 0, 0, 0, 0}, 0}, SOLAR, 0},
        {{10, "Q1", {1, -3, 1, 1, 0}, 90}, LUNAR_O1, 0},
        {{11, "P1", {1, 0, -1, 0, 0}, 90}, SOLAR, 0},
        {{12, "N2", {2, -3, 2, 1, 0}, 0}, SEMIDIURNAL, 1},
        {{13, "nu2", {2, -3, 4, -1, 0}, 0}, SEMIDIURNAL, 1},
        {{14, "K2", {2, 0, 2, 0, 0}, 0}, LUNAR_K2, 0},
        {{15, "L2", {2, -1, 2, -1, 0}, 180}, LUNAR_L2, 0},
        {{16, "2N2", {2, -4, 2, 2, 0}, 0}, SEMIDIURNAL, 1},
        {{17, "mu2", {2, -4, 4, 0, 0}, 0}, SEMIDIURNAL, 1},
        {{18, "T2", {2, 0, -1, 0, 1}, 0}, SOLAR, 0},
        {{19, "M4", {4, -4, 4, 0, 0}, 0}, SEMIDIURNAL, 2},
        {{20, "MS4", {4, -2, 2, 0, 0}, 0}, SEMIDIURNAL, 1},
        {{21, "2MS6", {6, -4, 4, 0, 0}, 0}, SEMIDIURNAL, 2},
        {{22, "J1", {1, 1, 1, -1, 0}, -90}, LUNAR_J1, 0},
        {{23, "M1", {1, -1, 1, 1, 0}, -90}, LUNAR_M1, 0},
        {{24, "M3", {3, -3, 3, 0, 0}, 0}, LUNAR_M3, 0},
        {{25, "M6", {6, -6, 6, 0, 0}, 0}, SEMIDIURNAL, 3},
        {{26, "M8", {8, -8, 8, 0, 0}, 0}, SEMIDIURNAL, 4},
        {{27, "OO1", {1, 2, 1, 0, 0}, -90}, LUNAR_OO1, 0},
        {{28, "2Q1", {1, -4, 1, 2, 0}, 90}, LUNAR_O1, 0},
        {{29, "R2", {2, 0, 1, 0, -1}, 180}, SOLAR, 0},
        {{30, "S4", {4, 0, 0, 0, 0}, 0}, SOLAR, 0},
        {{31, "S6", {6, 0, 0, 0, 0}, 0}, SOLAR, 0},
        {{32, "lambda2", {2, -1, 0, 1, 0}, 180}, SEMIDIURNAL, 1},
        {{33, "rho1", {1, -3, 3, -1, 0}, 90}, LUNAR_O1, 0},
        {{34, "MK3", {3, -2, 3, 0, 0}, -90}, COMPOUND_MK3, 0},
        {{35, "2MK3", {3, -4, 3, 0, 0}, 90}, COMPOUND_2MK3, 0},
        {{36, "MN4", {4, -5, 4, 1, 0}, 0}, SEMIDIURNAL, 2},
        {{37, "2SM2", {2, 2, -2, 0, 0}, 0}, SEMIDIURNAL, -1},
        {{38, "sigma1", {1, -4, 3, 0, 0}, 90}, LUNAR_O1, 0},
        {{39, "chi1", {1, -1, 3, -1, 0}, -90}, LUNAR_J1, 0},
        {{40, "pi1", {1, 0, -2, 0, 1}, 90}, SOLAR, 0},
        {{41, "psi1", {1, 0, 2, 0, -1}, -90}, SOLAR, 0},
        {{42, "phi1", {1, 0, 3, 0, 0}, -90}, SOLAR, 0},
        {{43, "theta1", {1, 1, -1, 1, 0}, -90}, LUNAR_J1, 0},
    };
    return list;
}

// A row that is not in the table falls back to the first entry, M2.
const Entry& entryOf(const Constituent& c)
{
    for (const Entry& e : entries()) {
        if (e.c.row == c.row) {
            return e;
        }
    }
    return entries().front();
}

// The sum is not reduced to one turn; callers take its cosine or pass it through angleDifference.
double argumentOf(const int doodson[5], double constant, const Longitudes& l)
{
    return doodson[0] * l.T + doodson[1] * l.s + doodson[2] * l.h + doodson[3] * l.p + doodson[4] * l.solarPerigee +
           constant;
}

}  // namespace

Longitudes longitudesAt(double t)
{
    // The polynomials count from noon of 2000-01-01 while t counts from midnight, hence the half
    // day: t = 0 gives c = -0.5 / 36525.
    const double c = (t / 86400.0 - 0.5) / 36525.0;
    const double c2 = c * c;
    const double c3 = c2 * c;
    const double c4 = c3 * c;
    Longitudes l{};
    // Midnight is 180 degrees and 06:00 is 270. Dropping whole days is harmless because T is only
    // multiplied by integers. For negative t, fmod keeps the sign: -3600 s gives 165, the same
    // direction as 23:00.
    l.T = 180.0 + 15.0 * std::fmod(t / 3600.0, 24.0);
    l.s = 218.3164477 + kMoonRate * c - 0.0015786 * c2 + c3 / 538841.0 - c4 / 65194000.0;
    l.h = 280.46646 + kSunRate * c + 0.0003032 * c2;
    l.p = 83.3532465 + kPerigeeRate * c - 0.0103200 * c2 - c3 / 80053.0 + c4 / 18999000.0;
    // The node moves backwards, so its linear term is negative.
    l.node = 125.0445479 - 1934.1362891 * c + 0.0020754 * c2 + c3 / 467441.0 - c4 / 60616000.0;
    l.solarPerigee = 282.93735 + kSolarPerigeeRate * c + 0.00046 * c2;
    return l;
}

NodeAngles nodeAnglesAt(double node)
{
    // tan (N - xi + nu)/2 = cos((w - i)/2) / cos((w + i)/2) tan N/2,
    // tan (N - xi - nu)/2 = sin((w - i)/2) / sin((w + i)/2) tan N/2.
    const double half = node / 2.0 * kRad;
    const double k1 = cosd((kOmega - kInclination) / 2.0) / cosd((kOmega + kInclination) / 2.0);
    const double k2 = sind((kOmega - kInclination) / 2.0) / sind((kOmega + kInclination) / 2.0);
    // atan2 on the scaled sine and the cosine avoids the pole of tan N/2 at N = 180 and keeps the
    // quadrant. As k1 and k2 are both positive, sum and difference wrap at the same place, so nu
    // carries no stray turn.
    const double sum = std::atan2(k1 * std::sin(half), std::cos(half)) / kRad;
    const double difference = std::atan2(k2 * std::sin(half), std::cos(half)) / kRad;
    NodeAngles a{};
    a.I = std::acos(cosd(kInclination) * cosd(kOmega) - sind(kInclination) * sind(kOmega) * cosd(node)) / kRad;
    a.nu = sum - difference;
    // Adding the two half-angle equations gives N - xi. The node may be many turns away from the
    // atan2 results, so xi has to be reduced.
    a.xi = angleDifference(node - sum - difference, 0.0);
    return a;
}

const std::vector<Constituent>& constituents()
{
    // A separate static copy, so the pointers that findConstituent returns stay valid until the
    // program ends.
    static const std::vector<Constituent> list = [] {
        std::vector<Constituent> out;
        for (const Entry& e : entries()) {
            out.push_back(e.c);
        }
        return out;
    }();
    return list;
}

// The match is exact, including case; an unknown name gives nullptr.
const Constituent* findConstituent(const char* name)
{
    for (const Constituent& c : constituents()) {
        if (std::strcmp(c.name, name) == 0) {
            return &c;
        }
    }
    return nullptr;
}

double speed(const Constituent& c)
{
    // Same order as the Doodson numbers: T, s, h, p, solar perigee. M2 is 2 * 15 - 2 * 0.549017 +
    // 2 * 0.041069, about 28.98410 degrees an hour.
    const double rates[5] = {15.0, kMoonRate / kHoursPerCentury, kSunRate / kHoursPerCentury,
                             kPerigeeRate / kHoursPerCentury, kSolarPerigeeRate / kHoursPerCentury};
    double w = 0;
    for (int i = 0; i < 5; ++i) {
        w += c.doodson[i] * rates[i];
    }
    return w;
}

double argument(const Constituent& c, double t)
{
    return argumentOf(c.doodson, c.constant, longitudesAt(t));
}

// Both outputs are written for every kind, so f and u must point to valid doubles. The node is
// taken at t itself, not at the start of a year or a series.
void nodal(const Constituent& c, double t, double* f, double* u)
{
    const Longitudes l = longitudesAt(t);
    const NodeAngles a = nodeAnglesAt(l.node);
    const double sinI = sind(a.I);
    const double sin2I = sind(2.0 * a.I);
    const double cosHalf = cosd(a.I / 2.0);
    const double f78 = std::pow(cosHalf, 4) / 0.9154;
    const double f227 = std::sqrt(0.8965 * sin2I * sin2I + 0.6001 * sin2I * cosd(a.nu) + 0.1006);
    const double nuPrime = std::atan2(sin2I * sind(a.nu), sin2I * cosd(a.nu) + 0.3347) / kRad;
    const Entry& e = entryOf(c);
    switch (e.kind) {
    case SOLAR:
        *f = 1.0;
        *u = 0.0;
        return;
    // The sign of power acts on the angle only. M6 with 3 cubes the factor and triples u; MSf with
    // -1 keeps M2's factor and negates u.
    case SEMIDIURNAL:
        *f = std::pow(f78, std::abs(e.power));
        *u = e.power * (2.0 * a.xi - 2.0 * a.nu);
        return;
    case LUNAR_O1:
        *f = sinI * cosHalf * cosHalf / 0.3800;
        *u = 2.0 * a.xi - a.nu;
        return;
    case LUNAR_J1:
        *f = sin2I / 0.7214;
        *u = -a.nu;
        return;
    case LUNAR_K1:
        *f = f227;
        *u = -nuPrime;
        return;
    case LUNAR_K2:
        *f = std::sqrt(19.0444 * std::pow(sinI, 4) + 2.7702 * sinI * sinI * cosd(2.0 * a.nu) + 0.0981);
        *u = -std::atan2(sinI * sinI * sind(2.0 * a.nu), sinI * sinI * cosd(2.0 * a.nu) + 0.0727) / kRad;
        return;
    case LUNAR_OO1:
        *f = sinI * std::pow(sind(a.I / 2.0), 2) / 0.0164;
        *u = -2.0 * a.xi - a.nu;
        return;
    case LUNAR_MM:
        *f = (2.0 / 3.0 - sinI * sinI) / 0.5021;
        *u = 0.0;
        return;
    case LUNAR_MF:
        *f = sinI * sinI / 0.1578;
        *u = -2.0 * a.xi;
        return;
    case LUNAR_M3:
        *f = std::pow(cosHalf, 6) / 0.8758;
        *u = 3.0 * a.xi - 3.0 * a.nu;
        return;
    case COMPOUND_MK3:
        *f = f78 * f227;
        *u = 2.0 * a.xi - 2.0 * a.nu - nuPrime;
        return;
    // The argument is twice M2's less K1's, as the table's multiples and its +90 show. K1's -nu'
    // is therefore subtracted and appears as +nu', while the factors still multiply.
    case COMPOUND_2MK3:
        *f = f78 * f78 * f227;
        *u = 4.0 * a.xi - 4.0 * a.nu + nuPrime;
        return;
    case LUNAR_L2:
    case LUNAR_M1: {
        // The elliptic terms of the potential that make the constituent,
        // each with its own argument: L2 from the M2 term's
        // 2T - s + 2h - p + 180 and the lunar K2 term's 2T - s + 2h + p,
        // M1 from the O1 term's T - s + h - p - 90 and the lunar K1 term's
        // T - s + h + p - 90.
        std::complex<double> z;
        double mean = 0;
        if (e.kind == LUNAR_L2) {
            const int first[5] = {2, -1, 2, -1, 0};
            const int second[5] = {2, -1, 2, 1, 0};
            z = std::polar(0.5 * kEccentricity * std::pow(cosHalf, 4),
                           (argumentOf(first, 180.0, l) + 2.0 * a.xi - 2.0 * a.nu) * kRad) +
                std::polar(0.75 * kEccentricity * sinI * sinI, (argumentOf(second, 0.0, l) - 2.0 * a.nu) * kRad);
            // Reference amplitude that scales f, with the same 0.9154 that divides f78.
            mean = 0.5 * kEccentricity * 0.9154;
        } else {
            const int first[5] = {1, -1, 1, -1, 0};
            const int second[5] = {1, -1, 1, 1, 0};
            z = std::polar(0.5 * kEccentricity * sinI * cosHalf * cosHalf,
                           (argumentOf(first, -90.0, l) + 2.0 * a.xi - a.nu) * kRad) +
                std::polar(1.5 * kEccentricity * sinI * cosd(a.I), (argumentOf(second, -90.0, l) - a.nu) * kRad);
            mean = kEccentricity * 0.3800;
        }
        *f = std::abs(z) / mean;
        *u = angleDifference(std::arg(z) / kRad, argumentOf(c.doodson, c.constant, l));
        return;
    }
    }
}

// Each "station" line opens a station with a one-word name and a mean level; the lines after it
// add a constituent name, amplitude and phase to that station. Blank lines, # lines and
// constituents before the first station are skipped. A file that cannot be opened gives an empty
// list.
std::vector<Station> loadStations(const char* path)
{
    std::vector<Station> stations;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#') {
            continue;
        }
        if (word == "station") {
            std::string name;
            double mean = 0;
            words >> name >> mean;
            stations.push_back({name, mean, {}});
        } else if (!stations.empty()) {
            // An unknown name drops the line without an error; numbers missing from a known one
            // stay 0.
            const Constituent* c = findConstituent(word.c_str());
            double amplitude = 0;
            double phase = 0;
            words >> amplitude >> phase;
            if (c != nullptr) {
                stations.back().constituents.push_back({c->row, amplitude, phase});
            }
        }
    }
    return stations;
}

// Rows that the table does not hold add nothing to the mean level.
double height(const Station& station, double t)
{
    double h = station.meanLevel;
    for (const StationConstituent& sc : station.constituents) {
        for (const Constituent& c : constituents()) {
            if (c.row == sc.row) {
                double f = 0;
                double u = 0;
                nodal(c, t, &f, &u);
                // The argument at t = 0 is advanced by the constant speed, while u belongs to t.
                // For S2 with phase 0 the start is 360 degrees; three hours add 90, so the cosine
                // falls from 1 to 0.
                const double angle = argument(c, 0.0) + speed(c) * t / 3600.0 + u - sc.phase;
                h += f * sc.amplitude * cosd(angle);
            }
        }
    }
    return h;
}

double angleDifference(double a, double b)
{
    // fmod leaves less than a full turn either way, so one correction is enough: 350 - 10 gives
    // 340, then -20. Exactly 180 and -180 both stay as they are.
    const double d = std::fmod(a - b, 360.0);
    return d > 180.0 ? d - 360.0 : d < -180.0 ? d + 360.0 : d;
}

}  // namespace tide_reference
