// The chart set: 250 slots of open chart files, each opened twice so that
// the front-end thread (side 0) and every other thread (side 1) read through
// a handle and a cache half of their own; the chart names; the contexts of
// the three chart families.
//
// Slot = family * 50 + chart number. Families: 0 chart (".qx2"), 1 panoramic
// photos (".pp"), 2 port guide (".psg"), 3 port database (".bp3"), 4 aerial
// photo index (".ap"). Chart number 0 is the base chart, 1-49 card charts in
// loading order.
#pragma once

#include "chart/ch2_map.h"
#include "chart/ch2_resource.h"
#include "platform/ktx_status.h"

#include <pthread.h>

#include <array>
#include <cstdint>

typedef int32_t ChartSlot;

constexpr int CHA_CHARTS = 50;
constexpr int CHA_FAMILIES = 5;
constexpr int CHA_SLOTS = CHA_CHARTS * CHA_FAMILIES;
constexpr int CHA_FAMILY_CHART = 0;
constexpr int CHA_FAMILY_PANORAMIC = 1;
constexpr int CHA_FAMILY_PORT_GUIDE = 2;
constexpr int CHA_FAMILY_PORT_DATABASE = 3;
constexpr int CHA_FAMILY_AERIAL = 4;
constexpr int CHA_CONTEXT_FAMILIES = 3;   // families with map and resource contexts
constexpr int CHA_NAME_CHARS = 19;
constexpr int CHA_CLOSED = -1;

constexpr const char* CHA_BASE_CHART_PATH = "/mnt/NAND/dedaz.qx2";
constexpr const char* CHA_BASE_CHART_NAME = "Dedaz";
constexpr const char* CHA_FREE_NAME = " ";

// Reader sides.
constexpr int CHA_SIDE_FRONT_END = 0;
constexpr int CHA_SIDE_OTHER = 1;
constexpr int CHA_SIDES = 2;

// Handles per slot: the front end's and the other threads'; -1 when closed.
extern std::array<int, CHA_SLOTS> ChInfo;
extern std::array<int, CHA_SLOTS> drch_cfFile;
extern char ChartNames[CHA_CHARTS][CHA_NAME_CHARS + 1];
extern int32_t NumOfLoadedCharts;   // card charts, also the chart number of the last loaded

// Records the front-end thread; until then every caller is side 1.
void SetFEthreadID(pthread_t thread);
// The calling thread's side.
int cha_ReaderSide();

// Resets every cache, sets the chart code to "DEDAZ", closes both handles of
// every slot and frees every name. The caller holds CF_SEM.
KtxStatus cha_CloseChartFile();
int cha_IsChartLoaded(ChartSlot slot);
int cha_IsVellumaChartLoaded();
// Copies the name of chart number slot % 50 (20 bytes); 0x8104 for a slot
// outside 0-249.
KtxStatus cha_GetChartFileName(ChartSlot slot, char* name);
int fe_GetNumLoadedCharts();
// 1 when the file of that name in the aerial-photo directory opens.
int ap_CheckFile(int ignored, const char* name);

// ---- Contexts of the chart, panoramic-photo and port-guide families ----

extern MapContext QX2MapContext, PPMapContext, PSGMapContext;
extern MapDirectory QX2MapDirectory, PPMapDirectory, PSGMapDirectory;
extern ResourceContext QX2ResourceContext, PPResourceContext, PSGResourceContext;

// For family 0, 1 or 2 store a pointer to its context; other families leave
// the output untouched. Success always.
KtxStatus fe_GetMapContext(MapContext** context, int family);
KtxStatus fe_GetMapDirectory(MapDirectory** directory, int family);
KtxStatus fe_GetResourceContext(ResourceContext** context, int family);
