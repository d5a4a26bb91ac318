// World Magnetic Model 2010 (valid 2010.0 to 2015.0): magnetic declination
// by the model's reference spherical-harmonic synthesis to degree and order
// 12 on the WGS-84 ellipsoid, in single precision. The coefficients are built
// in as the text of the model's coefficient file. The model state is static
// and unprotected: one task at a time.
#pragma once

#include "platform/ktx_status.h"

// The coefficient file's text (93 lines, no final line feed).
extern const char gp_WmmCofText[];

// Copies characters from the text into the destination up to and including
// the terminator, or up to the end of the text; the destination is expected
// zero-filled and large enough for one line. Returns the position of the
// terminator in the text (or of the end).
int ReadCofString(const char* text, char* destination, char terminator);

// Entry 0 initialises the model to the maximum degree *maxDegree; entry 1
// evaluates it (see geomag and geomg1).
KtxStatus E0000(int entry, int* maxDegree, float altitude, float latitude, float longitude, float time,
                float* declination, float* inclination, float* intensity, float* gridVariation);

// Initialises the model from the built-in text; 0x80000000.
KtxStatus geomag(int* maxDegree);

// Evaluates at an altitude (km above the ellipsoid), latitude and longitude
// (degrees) and time (decimal year): declination (east positive),
// inclination (down positive), total intensity (nT) and grid variation.
// The first evaluation after geomag checks the time: WMM_EXPIRED more than
// 5 years after the epoch, WMM_BEFORE_EPOCH before it, without computing.
KtxStatus geomg1(float altitude, float latitude, float longitude, float time, float* declination,
                 float* inclination, float* intensity, float* gridVariation);

// The declination (degrees, east positive) at a position, an altitude in
// metres above the ellipsoid and a decimal year. Not a number where it is
// undefined (horizontal intensity below 100 nT, or within 0.001 degree of a
// pole). WMM_EXPIRED after 2015.0; before 2010.0 WMM_BEFORE_EPOCH with a
// declination that is not a number.
KtxStatus wmm_GetMagVariation(float latitude, float longitude, float altitude, float time, double* declination);
