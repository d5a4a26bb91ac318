/*
 * Supplies the destructor and a preparation step that just reports success.
 */
#include "road/router/CTollRoadsRestrictions.h"

CTollRoadsRestrictions::~CTollRoadsRestrictions() = default;

int32_t CTollRoadsRestrictions::Prepare() { return 1; }
