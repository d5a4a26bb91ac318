// The battery state, its warnings and the charging animation.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

// BatteryStatus.
constexpr int32_t FE_BATTERY_EXTERNAL = 0;    // external power, charged or not charging
constexpr int32_t FE_BATTERY_CHARGING = 1;
constexpr int32_t FE_BATTERY_ON_BATTERY = 2;  // level shown
constexpr int32_t FE_BATTERY_EXHAUSTED = 3;
// BatteryEvent.
constexpr int32_t FE_BATTERY_NO_EVENT = 0;
constexpr int32_t FE_BATTERY_CHARGED = 1;     // charging ended
constexpr int32_t FE_BATTERY_LOW = 2;
// NewBatteryLevel when the driver reported a power state.
constexpr int32_t FE_BATTERY_NO_LEVEL = -1;

// The modal warnings of the two events.
constexpr int FE_WARNING_CHARGED = 61;
constexpr int FE_WARNING_BATTERY_LOW = 62;

// Ticks between two battery checks and two animation frames.
constexpr uint32_t FE_BATTERY_PERIOD = 100;
constexpr int32_t FE_BATTERY_FRAMES = 6;

extern int32_t BatteryStatus;
extern int32_t NewBatteryLevel;
extern int32_t BatteryEvent;

// Reads the battery driver into the state above; a driver error answers
// its code OR 0x08000200.
KtxStatus fe_BatteryStatus();
// On every turn of the front-end loop: the battery check every second, its
// warnings, the icon, the low-battery halt, and the charging animation.
KtxStatus fe_BatteryManagement(FrontEndDBase* db);
