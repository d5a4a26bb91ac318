// The general information window's date and time.
#include "frontend/info/wm_generalinfo.h"

double feDateValue = 0.0;
double feTimeValue = 0.0;
