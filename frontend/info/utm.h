// Geographic coordinates to Universal Transverse Mercator grid coordinates
// and back, by the truncated Transverse Mercator series (northing to the
// fourth, easting to the third power of the longitude difference; five
// footpoint iterations on the way back). Standard zones only: no Norway or
// Svalbard exceptions. Degrees and metres throughout.
#pragma once

#include <cstdint>

// WGS-84.
constexpr double UTM_WGS84_A = 6378137.0;
constexpr double UTM_WGS84_F = 0.0033528106647474805;

// Zone: trunc(longitude / 6) + 31 east of 0, + 30 otherwise; band letter of
// "CDEFGHJKLMNPQRSTUVWX", '*' outside -80..84. Easting and northing carry an
// added half metre, so that truncating rounds them; a northing of 9999999
// or more is 9999999.
void LatLonToUtm(double a, double f, int32_t* zone, char* band, double* easting, double* northing, double latitude,
                 double longitude);
void LatLonToUtmWGS84(int32_t* zone, char* band, double* easting, double* northing, double latitude,
                      double longitude);

// The band letters C to M (either case) take the northing relative to the
// southern false northing of 10000000; every other letter as northern.
void UtmToLatLon(double a, double f, int32_t zone, char band, double easting, double northing, double* latitude,
                 double* longitude);
void UtmToLatLonWGS84(int32_t zone, char band, double easting, double northing, double* latitude, double* longitude);
