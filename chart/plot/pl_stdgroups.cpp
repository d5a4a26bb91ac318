// The ski edition's standard chart-details groups (alone in this file, so
// that another edition's table takes its place at the link).
#include "chart/plot/pl_layer.h"

int32_t StdGroupOn[PL_GROUPS] = {0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1,
                                 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 1, 0};
