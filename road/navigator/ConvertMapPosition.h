// Map positions of the road network back to degrees.
#pragma once

#include <cstdint>

// Form 0 (Mercator metres, truncated to whole metres) or 1 (UTM on WGS-84)
// to latitude and longitude; another form stores nothing. y (northing)
// comes first.
void ConvertMapPosition(const int32_t* form, double y, double x, double* latitude, double* longitude);
