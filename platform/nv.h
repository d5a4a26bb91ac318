// Navigation maths: geographic degrees and the integer Mercator metres of the
// charts, route angles, distances, ranges and bearings, times to go, speed
// components, cross-track steering data, placement by range and bearing, and
// unit conversions. Distances are nautical miles, angles degrees, speeds
// knots; everything is computed in double precision.
//
// The projection maps the latitude through atan(tan(lat) / 1.0067642927)
// onto a sphere of radius 6378388 m; x stays within +-20038300, and latitudes
// are limited to +-80 degrees (y within +-15433198 on the way back).
#pragma once

#include "platform/ktx_status.h"
#include "platform/ut_date.h"

#include <cstdint>

// Latitude and longitude in degrees, north and east positive.
struct NvGeoPos {
    double lat;
    double lon;
};

// Mercator metres: easting x, northing y.
struct NvMeterPos {
    int32_t x;
    int32_t y;
};

// Degrees, minutes and seconds; minutes and seconds carry the sign of the value.
struct NvDmsPos {
    double latDeg;
    double latMin;
    double latSec;
    double lonDeg;
    double lonMin;
    double lonSec;
};

struct NvRngBrg {
    double range;    // nautical miles
    double bearing;  // degrees
};

typedef UtHmsTime NvTimeToGo;

// Projection and conversion.
KtxStatus nv_DegrToMeter(const NvGeoPos* geo, NvMeterPos* meters);
KtxStatus nv_MeterToDegr(const NvMeterPos* meters, NvGeoPos* geo);
KtxStatus nv_MetersToGeographic(const NvMeterPos* meters, NvDmsPos* dms);
KtxStatus nv_GeographicToMeters(NvMeterPos* meters, const NvDmsPos* dms);
KtxStatus nv_SessToDecm(int32_t degrees, int32_t minutes, int32_t seconds, double* value);
KtxStatus nv_MiddlePosition(const NvGeoPos* a, const NvGeoPos* b, NvGeoPos* middle);
KtxStatus nv_MiddleMMPosition(const NvMeterPos* a, const NvMeterPos* b, NvMeterPos* middle);

// Angles.
double nv_RoundTo360(double angle);   // into [0, 360)
double nv_Coangle(double angle);      // into [-180, 180]
int32_t nv_AllAround(int32_t x);      // into 0 .. 40076600
double nv_MagHead(double trueHeading, double variation);
double nv_TrueHead(double magneticHeading, double variation);
KtxStatus nv_RouteAngle(const NvMeterPos* from, const NvMeterPos* to, double* angle);
KtxStatus nv_GeoRouteAngle(const NvGeoPos* from, const NvGeoPos* to, double* angle);

// Distances and times.
KtxStatus nv_CalcDistance(const NvGeoPos* from, const NvGeoPos* to, double course, double* distance);
KtxStatus nv_CalcRngBrg(const NvMeterPos* from, const NvMeterPos* to, double variation, NvRngBrg* rangeBearing);
KtxStatus nv_CalcTimeToGo(double distance, double speed, NvTimeToGo* timeToGo);
KtxStatus nv_DistCorrection(double latitude, double* factor);
KtxStatus nv_ExpOfTwo(int32_t n, int32_t* exponent);
KtxStatus nv_DieselConsumption(double distance, double speed, double rate, double* consumption);

// Speed, steering and placement.
KtxStatus nv_GetComponentsOfSOG(double firstBearing, double secondBearing, double course, double speed,
                                double* firstComponent, double* secondComponent);
KtxStatus nv_CalcSteeringData(const NvMeterPos* origin, const NvMeterPos* destination, const NvMeterPos* position,
                              double scale, double* crossTrackError, double* distanceToGo, int32_t* passed);
KtxStatus nv_PolarToGeographic(const NvMeterPos* centre, double range, double bearing, NvMeterPos* point);
KtxStatus nv_CenteredSquare(const NvMeterPos* centre, double halfSide, NvMeterPos* lower, NvMeterPos* upper);

// Unit conversions: multiply by the factor when the flag is 0, else divide.
double nv_FeetMeters(double value, int flag);          // metres * 3.280839895 = feet
double nv_FathomsMeters(double value, int flag);       // metres * 0.54701999 = fathoms
double nv_NMilesKilometers(double value, int flag);    // nautical miles * 1.8522700032 = km
double nv_NMilesTMiles(double value, int flag);        // nautical miles * 1.1511900425 = statute miles
double nv_LitersGallons(double value, int flag);       // factor 3.78501
