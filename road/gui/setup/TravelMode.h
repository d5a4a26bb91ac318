// The travel mode of the road program and the route settings it selects in
// the router.
#pragma once

#include <cstdint>

constexpr int32_t TRAVEL_MODE_CAR = 3;
constexpr int32_t TRAVEL_MODE_WALKING = 4;
constexpr int32_t TRAVEL_MODE_HIKING = 5;
constexpr int32_t TRAVEL_MODE_SKI = 6;
constexpr int32_t TRAVEL_MODE_CYCLING = 7;

// The travel mode (g_nTravelMode).
int32_t wm_GetSetupMode();
// Makes the value the travel mode; a value outside 3-7 (a damaged setup
// file) becomes car mode.
void wm_SetSetupMode(int32_t mode);
// Sends the route type and route level of the travel mode, taken from the
// working setup values (g_SetupValues), to the router of the handle;
// nothing in a mode outside 3-7.
void wm_ApplySetupMode(int32_t routerHandle);
// Sends a set travel mode to the router of the controller's road network;
// 0x80000000.
uint32_t wm_ApplyTravelMode(int32_t ignored);
