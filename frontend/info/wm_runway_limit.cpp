// The cross-track limit the runway view draws the ship against. The outdoor
// settings page holds none: the view takes a tenth of a nautical mile. An
// edition whose settings page holds the limit replaces this file.
#include "frontend/info/wm_runway.h"

double wm_RunwayXtdLimit(const FrontEndDBase*) { return 0.1; }
