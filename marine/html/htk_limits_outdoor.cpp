// The outdoor build's layout tables.
#include "marine/html/htk.h"

const int32_t HTK_LAYOUT_ITEMS = 12000;
const int32_t HTK_HYPERLINKS = 600;
