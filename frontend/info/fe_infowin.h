// The frames and descriptors of the main menu, the goto and delete
// confirmation, the range label, the over-zoom indicator, the navigation
// data boxes and the trip page.
#pragma once

#include "frontend/core/fe_windows.h"

#include "ui/win_types.h"

#include <cstdint>

constexpr int32_t FE_MAIN_MENU_Y = 263;
// The waypoint picture of the waypoint box: the waypoint icon of the chart's
// waypoint table.
constexpr uint8_t FE_WAYPOINT_PICTURE_TABLE = 4;
constexpr uint8_t FE_WAYPOINT_PICTURE_IMAGE = 1;
constexpr int32_t FE_WAYPOINT_PICTURE_WIDTH = 24;
constexpr int32_t FE_WAYPOINT_PICTURE_HEIGHT = 19;

// Created by the open operations of the navigation data windows.
extern const WinInitInfo VmgSogInfo;
extern const WinInitInfo WindWptInfo;
extern const WinInitInfo WindendInfo;
extern const WinInitInfo slWindAltitInfo;
extern const WinInitInfo WindtimeInfo;
extern WD TripWD;
extern const WinInitInfo TripInfo;
