// Sunrise, sunset, moonrise and moonset: the low-precision solar and lunar
// positions (the Moon topocentric), local mean sidereal time and a secant
// search for the moment the body's altitude reaches -0.83 degrees.
//
// Julian dates are doubles; longitudes in hours are hours west (degrees
// east / -15); right ascension and sidereal time in hours, declination and
// altitude in degrees.
#pragma once

#include "marine/tc_status.h"
#include "platform/ut_date.h"

#include <cstdint>

constexpr int TC_BODY_SUN = 1;
constexpr int TC_BODY_MOON = 2;
// Altitude of the upper limb at the horizon with refraction, degrees.
constexpr double TC_EVENT_ALTITUDE = -0.83;
// The Julian date on failure of the altitude search.
constexpr double TC_NO_JULIAN_DATE = -1.0e10;
// The event search guesses no further than this from its start (days); past
// it the event reported lies that far away, beyond any day the callers ask.
constexpr double TC_EVENT_HORIZON_DAYS = 1.5;

double tc_time_t2julian(int64_t seconds);
int64_t tc_julian2time_t(double julianDate);
double tc_sign(double x);
// The angle of (x, y) in radians, in [0, 2 pi).
double tc_atan_circ(double x, double y);
void tc_lst(double julianDate, double longitudeHours, double* siderealTime);
void tc_altit(double declination, double hourAngle, double latitude, double* altitude);
void tc_lpsun(double julianDate, double* rightAscension, double* declination);
void tc_lpmoon(double julianDate, double latitude, double siderealTime, double* rightAscension,
               double* declination);
void tc_body_altitude(double julianDate, double latitude, double longitudeHours, int body, double* altitude);
// The Julian date near guess at which the body's altitude is target;
// TC_ALTITUDE_NOT_FOUND and TC_NO_JULIAN_DATE when the secant fails.
KtxStatus tc_jd_sun_alt(double target, double guess, double latitude, double longitudeHours, int* rising, int body,
                        double* julianDate);
// The next crossing of -0.83 degrees after (direction 1) or before (-1)
// *julianDate, which it replaces.
KtxStatus tc_find_next_body_event(double* julianDate, double latitude, double longitudeHours, int* rising,
                                  int direction, int body);
// The same on Unix seconds, longitude in degrees east.
KtxStatus tc_next_sun_event(uint32_t* seconds, double latitude, double longitude, int direction, int* rising);
KtxStatus tc_next_moon_event(uint32_t* seconds, double latitude, double longitude, int direction, int* rising);

// Times of day on the clock of offset (seconds) for the local date;
// longitude in degrees east.
KtxStatus tc_GetSunriseSunset(int32_t offset, PackedDate date, double latitude, double longitude, PackedTime* rise,
                              PackedTime* set);
KtxStatus tc_GetMoonriseMoonset(int32_t offset, PackedDate date, double latitude, double longitude,
                                PackedTime* rise, PackedTime* set);
