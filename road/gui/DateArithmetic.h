// Calendar dates held in one number, day × 10000 + month × 100 + year of the
// century (DDMMYY), in a double.
#pragma once

#include <cstdint>

// Moves the date by days (negative back) over month lengths and leap years;
// returns the new date and stores it back. A month outside 1-12 counts as
// January, a day past its month's length as the 1st.
double date_AddDays(double* date, int32_t days);
// The same forward by days >= 0.
double date_AddDaysForward(double* date, int32_t days);
// 1 when the two-digit year is a leap year (00 is one), else 0.
int32_t date_IsLeapYear(int32_t year);
