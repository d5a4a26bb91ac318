// The load-chart list (dialogs 50 and 51): the card's charts five to a
// page with the chart in use marked; its confirmation rebuilds the chart
// tables. From a row the chart information page (dialog 87) shows the
// chart's name and product and pages through its source charts.
#pragma once

#include "chart/ch2_search.h"
#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/wex_sbar.h"

#include <cstdint>

// Results.
constexpr KtxStatus LDCHA_ALREADY_OPEN = 0x140000A9u;   // also: not open, for the close
constexpr KtxStatus LDCHA_NO_CARD = 0x18000102u;
constexpr KtxStatus LDCHA_NO_CHARTS = 0x1800011Fu;

constexpr int32_t FE_DIALOG_LOAD_CHART_INFO = 87;

// ---- The list ----

constexpr int32_t LDCHA_ROWS = 5;
constexpr int32_t LDCHA_SCROLL_STEPS = 5;      // NrScroll 0-5
constexpr int32_t LDCHA_SCROLL_CHARS = 8;      // characters a step
constexpr int32_t LDCHA_HORZ_RANGE = 66;
constexpr int32_t LDCHA_HORZ_STEP = 11;
constexpr uint32_t LDCHA_CHECK_PERIOD = 1000;  // ticks
// Columns of the row text.
constexpr int32_t LDCHA_CODE_COLUMN = 24;
constexpr int32_t LDCHA_EDITION_COLUMN = 34;
constexpr int32_t LDCHA_CURRENT_COLUMN = 45;
constexpr int32_t LDCHA_DATUM_COLUMN = 56;
constexpr int32_t LDCHA_TEXT_CHARS = 64;

struct LoadContextRecord {
    int32_t pages;
    int32_t page;
    int32_t rows;        // rows of the current page
};
struct LoadChartWindow {
    int32_t open;
    int32_t status;      // 1 while opened from the setup
    int32_t autoConfirm; // never set in this program
    uint32_t lastCheck;
    uint32_t period;
};

extern LoadContextRecord LoadContext;
extern int32_t NrScroll;
extern LoadChartWindow wm_LDCHA_Window;
extern ScrollBar ChartListVertSB;
extern ScrollBar ChartListHorzSB;
extern SbListState ChartListVertInfo;
extern SbListState ChartListHorzInfo;
extern char ChartFileText[LDCHA_TEXT_CHARS + 1];

KtxStatus wm_LDCHA_Open(FrontEndDBase* db);
KtxStatus wm_LDCHA_OpenNoSetup(FrontEndDBase* db);
KtxStatus wm_LDCHA_Close(FrontEndDBase* db);
KtxStatus wm_LDCHA_Confirm(FrontEndDBase* db);
KtxStatus wm_LDCHA_ExitOnConfirm(FrontEndDBase* db);
KtxStatus wm_LDCHA_Hide(FrontEndDBase* db);
KtxStatus wm_LDCHA_Show(FrontEndDBase* db);
KtxStatus wm_LDCHA_CloseTemp(FrontEndDBase* db);
KtxStatus wm_LDCHA_ReOpenTemp(FrontEndDBase* db);
int32_t wm_LDCHA_GetStatus();
void wm_LDCHA_SetStatus(int32_t value);
void wm_LDCHA_SetAutoConfirm(int32_t value);
// The row selected on the current page, 0-4.
int32_t wm_LDCHA_GetSelectedRow();

// Keys of dialogs 50 and 51 (and the move key of 87).
KtxStatus wm_LDCHA_MoveOptEvent(FrontEndDBase* db);
KtxStatus wm_LDCHA_SelectOptEvent(FrontEndDBase* db);
KtxStatus wm_LDCHA_GotoOptEvent(FrontEndDBase* db);
KtxStatus wm_LDCHA_ProcessLeaveEvent(FrontEndDBase* db);

// Drawing and paging steps.
KtxStatus wm_LDCHA_InitContext(int32_t count);
KtxStatus wm_LDCHA_ResetPage();
KtxStatus wm_LDCHA_PrintPage();
KtxStatus wm_LDCHA_DrawPageTitle();
KtxStatus wm_DrawSelectBar(int32_t row, int32_t focused);
// To page `page` with row `row` selected.
KtxStatus wm_LDCHA_ChangePage(int32_t page, int32_t row);
// The row text of chart `index` of the list, shown from NrScroll.
void Fe_CopyChartDetailsToText(int32_t index, char* text);

// ---- Chart information ----

constexpr int32_t CHINFO_LINE_CHARS = 25;
constexpr int32_t CHINFO_ID_LINES = 5;
constexpr int32_t CHINFO_AUTHORITY_LINES = 5;
constexpr int32_t CHINFO_EDITION_LINES = 2;
constexpr int32_t CHINFO_PAGE_ENTRIES = 2;
constexpr int32_t CHINFO_PAGE_LINES = 8;
constexpr int32_t CHINFO_MAX_PAGES = 200;
constexpr int32_t CHINFO_ID_CHARS = 99;
constexpr int32_t CHINFO_AUTHORITY_CHARS = 99;
constexpr int32_t CHINFO_EDITION_CHARS = 19;

struct SourceLines {
    int32_t count;
    char lines[CHINFO_ID_LINES][CHINFO_LINE_CHARS + 1];
};
struct SourceEntryLines {
    SourceLines identifier;
    SourceLines authority;
    SourceLines edition;    // at most CHINFO_EDITION_LINES used
};
struct CurrPageInfoRecord {
    int32_t half;           // 1 first, 2 second, 0 none yet
    int32_t twoHalves;      // the page has more than eight lines
};
struct SourceDataCtxInfoRecord {
    SourceDataCtx cursors[CHINFO_MAX_PAGES];
    int32_t page;
    int32_t lastPage;
};

extern int32_t LoadChartInfoOpen;
extern int32_t SelChrtIndex;
extern CurrPageInfoRecord CurrPageInfo;
extern SourceDataCtxInfoRecord SourceDataCtxInfo;
// The entries of the page shown, and how many.
extern SourceEntryLines ChartInfoEntries[CHINFO_PAGE_ENTRIES];
extern int32_t ChartInfoEntryCount;

KtxStatus fe_OpenLoadChartInfo(FrontEndDBase* db, int32_t chart);
KtxStatus fe_CloseLoadChartInfo(FrontEndDBase* db);
int32_t fe_GetLoadChartInfoStatus();
// direction: 0 reset, 1 down, 2 up.
KtxStatus fe_LoadChartInfoMoveOptEvent(FrontEndDBase* db, int32_t direction);
KtxStatus fe_UpdateLoadChartInfo(int32_t direction, int32_t entries);
// Reads the page's entries from the saved cursor of the current page (reload
// 1) or on from where the last page stopped; *wrapped 1 when the source data
// ran out before the first entry, *entries the entries read.
KtxStatus fe_LoadSourceDataInfo(int32_t reload, int32_t* wrapped, int32_t* entries);
// Cuts text into lines of at most `width` characters at blanks (a word
// longer than a line is cut hard); at most `room` lines are kept, the others
// dropped; the number kept.
int32_t fe_SplitInWord(const char* text, int32_t width, char lines[][CHINFO_LINE_CHARS + 1], int32_t room);
