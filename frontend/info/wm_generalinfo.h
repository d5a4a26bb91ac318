// The general information window's state that other windows set: the date
// and time it shows (doubles DDMMYY and HHMMSS; 0.0 while no date is known).
// The set-date window sets them.
#pragma once

extern double feDateValue;
extern double feTimeValue;
