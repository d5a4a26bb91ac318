// The marine edition's one place list: the ports of every loaded chart's
// port-services directory, read by list number 0 only.
#pragma once

#include "frontend/features/gp_places.h"

constexpr int32_t GP_MARINE_CAPACITY = 20000;
// The list number the marine readers answer for.
constexpr int32_t GP_MARINE_PORTS = 0;

using MarinePortInfoList = PlaceList<GP_MARINE_CAPACITY>;
static_assert(sizeof(MarinePortInfoList) == 1360416);
static_assert(offsetof(MarinePortInfoList, count) == 1280004);
static_assert(offsetof(MarinePortInfoList, chartEnds) == 1280008);
static_assert(offsetof(MarinePortInfoList, chartCount) == 1280408);
static_assert(offsetof(MarinePortInfoList, sorted) == 1280412);

extern MarinePortInfoList gp_MarinePortInfo;
