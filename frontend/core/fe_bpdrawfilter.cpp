// The ski and hiking editions' site filter of the draw context: resorts
// (alone in this file, so that another edition's filter takes its place at
// the link).
#include "frontend/core/fe_bluepages_internal.h"

extern const int32_t fe_BPDrawFilter = 9;
