// Icons over the chart picture in the front end's rotated chart window: the
// ports near the view with their arrows, the tide and current stations with
// their predicted values, and the goto-nearest search results. They run in
// the front-end thread, as stages of the chart view redraw.
#pragma once

#include "chart/bp_context.h"
#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_drawarea.h"
#include "ui/win_types.h"

#include <cstdint>

// The transparent colour of all icon drawing.
constexpr uint16_t DAM_TRANSPARENT = 0xBDF7;
// The colour slot of arrows and labels, the arrow and label colours.
constexpr int32_t DAM_COLOR_SLOT = 10;
constexpr uint16_t DAM_ARROW_COLOR = 0xEA1F;
constexpr uint16_t DAM_LABEL_COLOR = 0xFFFF;
// Ports asked for a stage.
constexpr int32_t DAM_CLOSEST_PORTS = 30;
constexpr int32_t DAM_PORT_NAME_BYTES = 50;
// Bitmap tables of the icons.
constexpr uint8_t DAM_TABLE_SERVICE = 7;     // 24 x 24
constexpr uint8_t DAM_TABLE_MARK = 12;       // 21 x 21
constexpr uint8_t DAM_TABLE_MARK_LARGE = 13; // 34 x 34
constexpr uint8_t DAM_TABLE_STATION = 16;    // 18 x 18
constexpr uint8_t DAM_TABLE_STATION_LARGE = 18; // 30 x 30

// Search kinds of the goto-nearest search other than services.
constexpr int32_t DAM_SEARCH_KIND_A = 32761;
constexpr int32_t DAM_SEARCH_KIND_B = 32762;
constexpr int32_t DAM_SEARCH_KIND_C = 32764;
constexpr int32_t DAM_SEARCH_TIDES = 32765;
constexpr int32_t DAM_SEARCH_CURRENTS = 32766;
constexpr int32_t DAM_SEARCH_PORTS = 32767;

// A null argument; a unit setting other than 1, 2 or 3.
constexpr KtxStatus DAM_NULL_ARGUMENT = 0x04000010u;
constexpr KtxStatus DAM_BAD_UNIT = 0x04000012u;
// The port table of the chart could not be read: the stage ended there and
// the redraw goes on.
constexpr KtxStatus DAM_PORTS_UNREADABLE = 0x10010011u;

// Set while the redraw collects the names of the icons it places for the
// ports popup.
extern int32_t bPortsFlag;

// The ports closest to the view's reference point, closest first, each with
// an arrow from its icon to its position, recorded in the icon list.
KtxStatus fe_SUB_DrawPorts(WD* window, DaBitmap* icon, BPContext* ports, FePortIconList* list);

// The stations of the front end's tide (current) list with their labels;
// search: the goto-nearest search shown.
KtxStatus fe_DisplayTideIcons(FrontEndDBase* db, WD* window, FeGNSearch* search);
KtxStatus fe_DisplayCurrIcons(FrontEndDBase* db, WD* window, FeGNSearch* search);

// The goto-nearest search results, by search kind.
KtxStatus fe_GNDrawServiceIcons(FrontEndDBase* db);

// The chart view drawing's removal and placing of the ship and the manual
// cursor around a stage.
KtxStatus REDRAW_CancelShipAndCursor(FrontEndDBase* db);
KtxStatus REDRAW_PlaceShipAndCursor(FrontEndDBase* db);

// ---- Shared by the icon routines ----

// Graphics mode and transparency (colour DAM_TRANSPARENT) of the window.
KtxStatus dam_BeginIcons(WD* window, int32_t mode);
KtxStatus dam_EndIcons(WD* window);

// The source pictures of the search marks: 4-bit, the fill in colour index
// `marker`, the outline black, the rest the transparent colour.
constexpr int32_t DAM_MARK_BYTES = 252;
constexpr int32_t DAM_MARK_LARGE_BYTES = 680;
const uint8_t* dam_MarkSource(int32_t marker);
const uint8_t* dam_LargeMarkSource(int32_t marker);
