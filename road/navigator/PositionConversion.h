// The navigator's position conversions between geographic degrees and the
// road map's coordinate forms: form 0 projected Mercator metres, form 1 UTM
// on WGS-84 in the map's zone. Both conversions share one zone text.
#pragma once

#include <cstdint>

// The zone text of the last UTM conversion ("32T"), empty at start.
extern char g_gpsZoneText[4];

// ConvertGpsPosition, the GPS input's conversion, is declared with the road
// core's calls up (road/core/core_neighbours.h): degrees (first latitude,
// second longitude) to the form *form: form 0 stores the northing in out1
// and the easting in out2 as whole metres, form 1 UTM (out1 northing, out2
// easting, the zone into g_gpsZoneText); other forms leave both outputs.
// The navigation maths' range errors are not passed on: the success status.

// The inverse: form 0 takes whole metres (first northing, second easting),
// form 1 UTM in the zone of g_gpsZoneText; out1 latitude, out2 longitude.
// Other forms leave both outputs. The success status.
uint32_t ConvertToGeographic(const int32_t* form, double first, double second, double* out1, double* out2);
