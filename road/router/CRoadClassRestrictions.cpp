/*
 * Preparing a leg reads neither the class value nor the switch.
 */
#include "road/router/CRoadClassRestrictions.h"

CRoadClassRestrictions::~CRoadClassRestrictions() = default;

int32_t CRoadClassRestrictions::Prepare() { return 1; }
