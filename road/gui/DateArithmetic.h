// Calendar dates held in one number, day × 10000 + month × 100 + year of the
// century (DDMMYY), in a double.
#pragma once

#include <cstdint>

// Moves the date by days (negative back) over month lengths and leap years;
// returns the new date and stores it back.
double date_AddDays(double* date, int32_t days);
