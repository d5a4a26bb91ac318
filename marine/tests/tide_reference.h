// Outside references of the tide tests, in double precision and from the
// published formulas only (never from the engine's tables or slots): the
// mean longitudes, Schureman's nodal angles by his Napier-analogy formulas,
// and each constituent's argument, speed, node factor and nodal angle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tide_reference {

// Degrees: T the hour angle of the mean sun, s, h, p, the node N and the
// solar perigee, at t seconds since 2000-01-01 00:00.
struct Longitudes {
    double T;
    double s;
    double h;
    double p;
    double node;
    double solarPerigee;
};
Longitudes longitudesAt(double t);

// Schureman's I, nu, xi (degrees) at a node longitude.
struct NodeAngles {
    double I;
    double nu;
    double xi;
};
NodeAngles nodeAnglesAt(double node);

struct Constituent {
    int row;           // constituent_table row
    const char* name;
    int doodson[5];    // multiples of T, s, h, p, solar perigee
    double constant;   // degrees
};
// The constituents the tests know, with their published speed where the
// constituent table names it.
const std::vector<Constituent>& constituents();
const Constituent* findConstituent(const char* name);

// Speed in degrees an hour from the Doodson numbers.
double speed(const Constituent& c);
// The equilibrium argument V (degrees) at t.
double argument(const Constituent& c, double t);
// Node factor f and nodal angle u (degrees) at t.
void nodal(const Constituent& c, double t, double* f, double* u);

// A station: mean level and constituents (amplitude metres, phase degrees).
struct StationConstituent {
    int row;
    double amplitude;
    double phase;
};
struct Station {
    std::string name;
    double meanLevel;
    std::vector<StationConstituent> constituents;
};
// The test stations of tests/data/tide_stations.txt.
std::vector<Station> loadStations(const char* path);

// h = Z0 + sum f A cos(V0 + w t + u - kappa), metres, at t.
double height(const Station& station, double t);

// The angle (degrees) of 1/65536-turn units, and back.
constexpr double kUnit = 360.0 / 65536.0;
// a - b reduced to -180 .. 180.
double angleDifference(double a, double b);

}  // namespace tide_reference
