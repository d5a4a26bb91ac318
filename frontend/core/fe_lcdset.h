// The brightness popup: opened by a short press of the power key, the up and
// down keys change the backlight level, and it closes by itself 700 ticks
// after the last change or with another key.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

struct FeKeyEvent;

// The popup was not open (for the time-out: the time has not run out).
constexpr KtxStatus FE_LCDSET_NOT_OPEN = 0x140000A9u;

struct BacklightRecord {
    int32_t open;
    uint32_t tick;          // of the last opening or change
    uint32_t timeout;
    int32_t barStep;        // pixels per level
    int32_t barX;
    int32_t barY;           // bar marker of level 0
};
extern BacklightRecord Backlight;

constexpr int32_t FE_LCDSET_BRIGHTER = 1;
constexpr int32_t FE_LCDSET_DARKER = 2;
constexpr int32_t FE_LCDSET_WIN_X = 61;
constexpr int32_t FE_LCDSET_WIN_Y = 75;

KtxStatus fe_LCDSET_Open();
KtxStatus fe_LCDSET_Close(FrontEndDBase* db);
KtxStatus fe_LCDSET_Change(int32_t direction, FeKeyInfo* keys);
KtxStatus fe_LCDSET_Timeout(FrontEndDBase* db);
int32_t fe_LCDSET_IsOpen();
KtxStatus fe_LCDSET_KeyProcess(const FeKeyEvent* key, FeKeyInfo* keys, FrontEndDBase* db, int32_t* event);
