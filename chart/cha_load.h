// Opening the charts into the chart slots: the base chart with the first
// view at start-up, and the card's charts with their companion files; the
// list of loaded charts the front end shows; unloading the card's charts.
//
// A companion of chart n opens at family * 50 + n: ".pp" 50 + n, ".psg"
// 100 + n, ".bp3" 150 + n, ".ap" 200 + n. The caller of cha_OpenChartFile,
// fe_LoadAllCharts and fe_UnLoadAllCharts holds CF_SEM; cha_InitView takes
// it itself.
//
// A card chart that the reader finds damaged (no chart-kind record or map
// directory, an unknown kind byte, a short chart info, a directory entry off
// a map header, a map without size) is refused like a chart of the wrong
// kind: its maps and its companions' are released, their handles closed, a
// console line names the file and the code, and loading goes on with the
// next file. Chart files need names of at most 8 characters before ".qx2".
#pragma once

#include "chart/chart_neighbours.h"
#include "platform/cfapi.h"
#include "platform/ktx_status.h"

#include <cstdint>

constexpr int CHA_MAX_CARD_CHARTS = 49;
constexpr int CFA_CHART_LIST_ENTRIES = 64;
constexpr int CFA_CHART_NAME_CHARS = 8;
constexpr int CFA_CHART_DATE_CHARS = 8;     // DD/MM/YY
constexpr int CFA_CHART_TITLE_CHARS = 20;
constexpr int CFA_CHART_CODE_CHARS = 9;

// The first view: x 1141227, y 5416633 (Mercator metres) at range 4096.
constexpr int32_t CHA_FIRST_VIEW_X = 1141227;
constexpr int32_t CHA_FIRST_VIEW_Y = 5416633;
constexpr double CHA_FIRST_VIEW_RANGE = 4096.0;

constexpr const char* CHA_CHART_EXTENSION = ".qx2";
constexpr const char* CHA_COMPANION_EXTENSIONS[] = {".pp", ".psg", ".bp3", ".ap"};   // families 1-4

struct CartInfo {
    char name[CFA_CHART_NAME_CHARS + 1];
    char firstDate[CFA_CHART_DATE_CHARS + 1];
    char title[CFA_CHART_TITLE_CHARS + 1];
    char secondDate[CFA_CHART_DATE_CHARS + 1];
    uint32_t horizontalDatum;
    char code[CFA_CHART_CODE_CHARS + 1];
    int32_t slot;
};

// Kept sorted by name.
struct CartInfoList {
    int32_t count;
    CartInfo entries[CFA_CHART_LIST_ENTRIES];
};
extern CartInfoList CartInfoArray;

// Opens the base chart and chooses the first view; range gets its range.
KtxStatus cha_InitView(int32_t width, int32_t height, float* range);
KtxStatus cha_OpenChartFile(const char* name, int32_t cardCheck);
KtxStatus cha_InitMapTable();
KtxStatus fe_LoadAllCharts(FrontEndDBase* frontEnd);
KtxStatus fe_UnLoadAllCharts(FrontEndDBase* frontEnd);

// Directory searches of the chart directory since the last reset.
int32_t cha_GetDirectorySearches();
void cha_ResetDirectorySearches();

// ---- Shared by the opening and the loading ----

// One name found in the chart directory, in the file layer's 8.3 form: a
// name of 9 or more characters before its dot fills the 9-character field
// unterminated, and reads on into the 3 characters after it.
struct ChaFoundName {
    char name[PC_NAME_CHARS + PC_EXTENSION_CHARS + 1];   // as the device reads it
    char stem[PC_NAME_CHARS + 1];                        // the name field alone
    char extension[PC_EXTENSION_CHARS + 1];
};
// Calls visit with each entry of the chart directory whose name holds the
// extension, until visit answers false; the number of entries seen.
int32_t cha_SearchChartDirectory(const char* extension, bool (*visit)(const ChaFoundName& found, void* context),
                                 void* context);
// 1 when the chart directory holds name + extension.
int cha_ChartDirectoryHolds(const char* name, const char* extension);
// Closes both handles of a slot and drops its cached pages.
void cha_CloseSlot(int32_t slot);
// Forgets card chart n and its companions: their maps released, their
// handles closed, the chart's name freed, the chart no longer counted.
void cha_ForgetChart(int32_t chart);
