// The ski edition's trail rules; the hiking and marine editions link their
// own value in place of this file.
#include "chart/plot/pl_line.h"

const int32_t OpMode = 3;
