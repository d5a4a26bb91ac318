// The texts of the marine legs list's times, fuel and bearing pages.
#pragma once

#include "platform/ktx_status.h"

// A leg or total time (hours * 10000 + minutes * 100 + seconds), "----"
// for 0.
KtxStatus fe_SUB_RouteTimeText(double packed, char* text);
// The fuel used from the start, "% 4.0f", held (and stored back) at 9999,
// "----" for 0.
KtxStatus fe_SUB_RouteFuelText(double* value, char* text);
// A bearing in whole degrees ("% 3.0f", 360 shown as 0) with the degree
// sign.
KtxStatus fe_SUB_RouteBearingText(double bearing, char* text);
