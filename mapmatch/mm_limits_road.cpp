// Course-difference limits of the road program's build.
#include "mapmatch/mm_limits.h"

const int16_t MM_HEADING_LIMIT = 45;
const int16_t MM_ROUTE_SUCCESSOR_LIMIT = 44;
