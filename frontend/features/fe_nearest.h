// Goto nearest: the services of the loaded charts in a column of icons
// beside the main menu (dialog 7), the search of the three places nearest
// the cursor, the ship or the route's end among the charts that offer the
// chosen service, the results on the chart with the nearest one blinking
// (dialog 9), the jump to a confirmed place with its recent-places list,
// and the other services of a premium-line chart (dialog 100). Every
// function takes the front-end record first unless it says otherwise.
#pragma once

#include "chart/chart_frontend.h"
#include "marine/bp.h"
#include "platform/ktx_status.h"
#include "platform/nv.h"
#include "ui/win_drawarea.h"
#include "ui/win_types.h"

#include <cstdint>

// ---- Service codes and the icon codes of the results ----
constexpr int32_t GN_PORT = 1;
constexpr int32_t GN_TIDE = 200;
constexpr int32_t GN_CURRENT = 201;
constexpr int32_t GN_HUT = 202;
constexpr int32_t GN_RESORT = 204;
constexpr int32_t GN_PARK = 205;
constexpr int32_t GN_ICON_PARK = 0x7FF9;
constexpr int32_t GN_ICON_HUT = 0x7FFA;
constexpr int32_t GN_ICON_RESORT = 0x7FFC;
constexpr int32_t GN_ICON_TIDE = 0x7FFD;
constexpr int32_t GN_ICON_CURRENT = 0x7FFE;
constexpr int32_t GN_ICON_PORT = 0x7FFF;

// ---- Dialogs and windows ----
constexpr int32_t FE_DIALOG_GOTO_NEAREST = 7;
constexpr int32_t FE_DIALOG_NEAREST_RESULTS = 9;
constexpr int32_t FE_DIALOG_OTHER_SERVICES = 100;
// The event record's sub-item word after opening the column: 7 shown, 8 the
// "No Services !" line instead.
constexpr int32_t GN_COLUMN_SHOWN = 7;
constexpr int32_t GN_COLUMN_NONE = 8;
// The rows the column shows at once, the edition's; no edition more than
// GN_MAX_VISIBLE_ROWS.
extern const int32_t GN_VISIBLE_ROWS;
constexpr int32_t GN_MAX_VISIBLE_ROWS = 7;
constexpr int32_t GN_ROW_PIXELS = 35;
constexpr int32_t GN_BLINK_TICKS = 100;

// ---- Results ----
constexpr KtxStatus GN_NOTHING_FOUND = 0x10010003u;
// A service index or a status the function cannot act on.
constexpr KtxStatus GN_ERR_STATE = 0x04000012u;

// ---- Services list ----
constexpr int32_t GN_SERVICES = 100;
constexpr int32_t GN_PROVIDERS = 50;
constexpr int32_t GN_NAME_CHARS = 23;
constexpr int32_t GN_ICONS = 20;

// A chart offering a service: the service's two tokens in that chart's
// database (built-in services: 0 and the icon code) and the chart's slot.
struct GnProvider {
    int32_t tokenA;
    int32_t tokenB;
    int32_t chart;
};
struct GnService {
    int32_t code;
    int32_t providers;
    char name[GN_NAME_CHARS + 1];
    GnProvider provider[GN_PROVIDERS];
};
struct GnServicesList {
    int32_t firstVisible;   // the service in the column's top visible row
    int32_t barShown;       // 1 while the selection bar is drawn
    int32_t selected;       // -1 for none
    int32_t listed;         // services shown in the column
    int32_t entries;
    GnService services[GN_SERVICES];
};
struct GnIcon {
    int32_t code;
    BPIcon icon;
};
struct GnIconList {
    int32_t count;
    GnIcon icons[GN_ICONS];
};
extern GnServicesList GN_ServicesList;
extern GnIconList GN_IconList;
// Set when a chart's database does not speak the user's language: the
// names are English.
extern int32_t EnglishOnly;
// The language byte the column's names were last asked in.
extern uint8_t GN_MenuLanguage;

// ---- Search results ----
constexpr int32_t GN_RESULTS = 3;
constexpr int32_t GN_RESULT_NAME_CHARS = 25;
constexpr int32_t GN_QUERY_CODES = 6;
struct GnResult {
    char name[GN_RESULT_NAME_CHARS + 1];
    NvMeterPos position;
    double distance;        // nautical miles from the search origin
    PortCode code;
    int32_t chart;
    int32_t index;          // the place's order among those found
};
struct GnSearchCtx {
    int32_t count;
    GnResult results[GN_RESULTS];
    int32_t iconLoaded;
    BPIcon icon;            // the searched database service's icon
};
extern GnSearchCtx GN_SearchCtx;
// The chart range and the plan cursor as they were when the search started.
extern double GNRange;
extern NvMeterPos GNCursPos;

// ---- Services list and column (built at chart load) ----
KtxStatus GN_InitServicesList();
// Adds the provider to the entry of the code, creating the entry with the
// name; more than GN_SERVICES entries or GN_PROVIDERS providers are not kept.
KtxStatus GN_AddServiceToList(GnServicesList* list, int32_t code, const char* name, const GnProvider& provider);
KtxStatus GN_LoadServicesList(FrontEndDBase* db);
KtxStatus GN_LoadAllServiceNames(FrontEndDBase* db);
KtxStatus GN_AlignServiceList();
KtxStatus GN_CreateGNWindow(FrontEndDBase* db);
// Prepares the picture of service `index` (highlighted or not) in its
// bitmap slot and answers the bitmap and its place in the row's cell.
KtxStatus GN_GetBitMap(int32_t index, int32_t highlighted, DaBitmap* bitmap, WinPosition* offset);
// A built-in 4-bit picture recoloured for the column: its key colour to
// `normal`, or under the selection bar to colour 11 with the white and the
// transparent colour to the bar's; the transparent colour then white.
KtxStatus fe_ChangeBitmapColor(const uint8_t* source, uint8_t* target, int32_t bytes, int32_t key, int32_t normal,
                               int32_t highlighted);
// The language byte of the column's names: the names are read again.
void GN_SetMenuLanguage(uint8_t language);

// ---- The column (dialog 7) ----
// *subItem: GN_COLUMN_SHOWN, or GN_COLUMN_NONE with the message line.
KtxStatus fe_OpenGotoNearestWindow(FrontEndDBase* db, int32_t* subItem);
KtxStatus fe_CloseGotoNearestWindow(FrontEndDBase* db);
KtxStatus fe_OpenGotoNearWindows(FrontEndDBase* db);
KtxStatus fe_GotoNearestMoveOptEvent(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_GotoNearPlaceSelectBar(FrontEndDBase* db);
KtxStatus fe_GotoNearCancelSelectBar(FrontEndDBase* db);
// Draws cell `index` with the bar (on 1) or without.
KtxStatus fe_SUB_GotoNearDrawSelectBar(FrontEndDBase* db, int32_t index, int32_t on);
KtxStatus fe_GotoNearDownSelectBar(FrontEndDBase* db);
KtxStatus fe_GotoNearUpSelectBar(FrontEndDBase* db);
KtxStatus fe_OpenNameServiceWD(FrontEndDBase* db);
// The first service of a code, -1 when none; the number listed (0 without
// a port database).
int32_t fe_GNFirstServiceOfKind(int32_t code);
int32_t fe_GNServicesListed(FrontEndDBase* db);

// ---- The search and its results (dialog 9) ----
// The service is the event record's item index; GN_NOTHING_FOUND when no
// chart gives a place, or outside PLAN and NAV.
KtxStatus fe_GotoNearestSelectOptEvent(FrontEndDBase* db, FeOptEvent* option);
// With newData 1: the distance and time to go to the selected place; in NAV
// the route to it again from the ship.
KtxStatus fe_GNUpdateRouteValueWindow(FrontEndDBase* db, int32_t newData);
KtxStatus fe_GNUpdateRouteInNavStatus(FrontEndDBase* db, int32_t newData);
KtxStatus fe_GNChangeSelectedIcon(FrontEndDBase* db);
KtxStatus fe_GNSelectIconEvent(FrontEndDBase* db);
KtxStatus fe_GNProcessLeaveEvent(FrontEndDBase* db);
KtxStatus fe_SUB_GNCloseAndExit(FrontEndDBase* db);
KtxStatus fe_GNBlinkingIconStart(FrontEndDBase* db);
KtxStatus fe_GNBlinkSelectedIcon(FrontEndDBase* db);
KtxStatus fe_SUB_GNBlinkingIconStop(FrontEndDBase* db);
// The selected place on the chart, highlighted (1) or in its own colours.
KtxStatus fe_SUB_GNDrawHighLitePort(FrontEndDBase* db, int32_t highlighted);
// The blink state: 0 normal, 1 highlighted, 2 not blinking.
int32_t fe_GNBlinkState();

// ---- Other services (dialog 100) ----
// *found 1 (and the event's dialog 100) when the selected entry stands for
// the other services of a premium-line chart.
KtxStatus fe_CheckforOtherServ(FrontEndDBase* unused, FeOptEvent* option, int32_t* found);
KtxStatus fe_OpenOtherService(FrontEndDBase* db);
KtxStatus fe_OtherServMoveOpt(FrontEndDBase* db);
KtxStatus fe_DrawHighlighterString(const char* text, int32_t x, int32_t y);
KtxStatus fe_CloseOtherServ(FrontEndDBase* db, int32_t* closed);
KtxStatus fe_ProcessLeaveToNear(FrontEndDBase* db);
KtxStatus fe_OtherServNoCFEvent(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_CloseOtherServiceforNoFix();
KtxStatus fe_OpenOtherServiceforNoFix();

// ---- Windows ----
extern WD GotoNearMenuObjWD;
extern WinInitInfo GotoNearmenuInfo;
