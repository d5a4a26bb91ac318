// Resampling of a polyline at equal steps along its length, in doubles
// and in 32-bit integers.
#pragma once

#include <cstdint>

// Writes m points of the n-point line, the first and last its own ends;
// 0, or -1 when the work array cannot be had.
int InterpPolyLine(const double x[], const double y[], int32_t n, double outX[], double outY[], int32_t m);
int InterpPolyLine_Fix(const int32_t x[], const int32_t y[], int32_t n, int32_t outX[], int32_t outY[], int32_t m);

// Floor of the square root.
uint32_t DamFixed_Sqrt(uint64_t value);
