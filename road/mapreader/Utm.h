// Reference ellipsoids and the UTM conversion in the one zone the map
// configures (the zone is never derived from the longitude).
#pragma once

#include <cstdint>

struct Ellipsoid {
    int32_t id;
    const char* name;
    double equatorialRadius;     // metres
    double eccentricitySquared;  // of the first eccentricity
};

constexpr int32_t ELLIPSOID_COUNT = 24;
constexpr int32_t ELLIPSOID_WGS84 = 23;

// Indexed by ellipsoid index; row 0 is a placeholder with id -1 and no radius.
extern const Ellipsoid ellipsoidTable[ELLIPSOID_COUNT];

// The configured zone, 32 at program start.
extern int32_t utmZoneNumber;
// Zone number and band letter ("32U"); at most 3 characters, empty at start.
// Written by set_utm_zone_text and by every forward conversion given it.
extern char utmZoneText[4];

// Zone number from the text's leading decimal integer (blanks and a sign
// allowed, 0 without one) and the zone text "%d%c" of it and the character
// after its digits. A text longer than 4 characters, or one whose zone text
// would not fit in utmZoneText, empties the zone text and keeps the zone.
void set_utm_zone_text(const char* text);

// The latitude band letter, 'Z' above 84 and below -80.
char utm_band_letter(double latitude);

// Latitude and longitude in degrees to northing and easting in metres in
// the configured zone, the longitude taken from the zone's central
// meridian the short way round (across the date line too); zoneText (null
// or at least 4 bytes) receives the zone number and the band letter, cut
// to 3 characters. An ellipsoid index outside the table writes nothing.
void latlon_to_utm(double latitude, double longitude, double* northing, double* easting, char* zoneText,
                   int32_t ellipsoid);

// Northing and easting to latitude and longitude. With a zone text its zone
// number counts, and a character after the digits below 'N' (the terminator
// too) means the southern hemisphere; without, the configured zone, north.
// The longitude is folded into -180 .. 180. An ellipsoid index outside the
// table writes nothing.
void utm_to_latlon(double northing, double easting, const char* zoneText, double* latitude, double* longitude,
                   int32_t ellipsoid);
