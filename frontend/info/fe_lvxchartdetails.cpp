// The outdoor chart details window (dialog 64): the preset list ("Ski",
// "User", "All") over a table of thirteen kinds of detail with a tick
// column per preset; opening, closing and the drawing of the table.
#include "frontend/info/fe_displaysetup_internal.h"

#include "frontend/info/fe_info_status.h"

namespace fe_display {

// Shows which kinds of chart detail each preset includes and repaints single cells of the User
// column as the row highlight moves. Opening resets the focus and current row and loads the user's
// ticks from the database into LvxChartDetails; the rows and the highlight are then drawn from
// that table, so the window must be opened before a row is highlighted. Everything in the table
// goes into one drawing area, each tick as two strokes.
int32_t FocusObj = kFocusPresets;
int32_t CurrRowIndex = 0;

} // namespace fe_display

using namespace fe_display;

namespace {

constexpr int32_t kX = 0, kY = 0;
constexpr int32_t kPresetList = 0;
constexpr int32_t kTable = 0;
constexpr int32_t kTopText = 206;
constexpr int32_t kTextX = 3, kTextFont = 3;
constexpr int32_t kTableWidth = 230;
constexpr int32_t kColumnSki = 140, kColumnUser = kLvxUserColumn, kColumnAll = 210;
constexpr int32_t kCell = kLvxCell;
constexpr int32_t kRowStep = kLvxCell;

WD* window() { return &LVXChartDetailsWD; }

int32_t cellY(int32_t row) { return lvxCellY(row); }

KtxStatus line(int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    DaLine stroke{x, y, dx, dy};
    return WN_DADrawLine(window(), kTable, &stroke, &scrfull);
}

KtxStatus drawRow(int32_t row)
{
    const LvxChartDetail& detail = LvxChartDetails[row];
    char text[64];
    langText(detail.code, text, sizeof text);
    const int32_t y = cellY(row);
    // Only even rows are filled, so odd rows show the cleared area behind them. The fill must come
    // before the text and ticks, which it would otherwise cover.
    KtxStatus result = fe_Chain(
        [&] { return row % 2 == 0 ? fillBox(window(), kTable, 0, y, kTableWidth, kCell, kWhite) : KTX_SUCCESS; },
        [&] { return print(window(), kTable, kTextFont, kTextX, kTopText - kRowStep * row, text, kBlack); });
    const int32_t columns[][2] = {{kColumnSki, detail.ski}, {kColumnUser, detail.user}, {kColumnAll, detail.all}};
    for (const auto& [x, ticked] : columns) {
        // After a fatal error the remaining ticks are skipped and that error is returned.
        if (ticked && !ktx_IsFatal(result)) {
            result = fe_DrawTickMarkOnLVXChartDetailsWin(x, y, kBlack);
        }
    }
    return result;
}

} // namespace

KtxStatus fe_DrawTickMarkOnLVXChartDetailsWin(int32_t x, int32_t y, uint16_t colour)
{
    // The ink is set first, as both strokes use it. The long stroke runs from (x + 7, y + 3) by 4
    // and 9, the short one from (x + 6, y + 3) by -3 and 3.
    return fe_Chain([=] { return ink(window(), kTable, colour); }, [=] { return line(x + 7, y + 3, 4, 9); },
                    [=] { return line(x + 6, y + 3, -3, 3); });
}

KtxStatus fe_LVXChartDetailsHilightRow(int32_t row)
{
    // A row outside the table leaves CurrRowIndex and the drawing unchanged.
    if (row < 0 || row >= kLvxDetailRows) {
        return KTX_SUCCESS;
    }
    CurrRowIndex = row;
    const int32_t y = cellY(row);
    // The fill wipes the cell's tick, so it is drawn again in yellow to show on navy. The previous
    // row keeps its highlight until fe_RemoveHilightOnLVXChartDetailsWin repaints it.
    return fe_Chain([=] { return fillBox(window(), kTable, kColumnUser, y, kCell, kCell, kNavy); },
                    [=] { return LvxChartDetails[row].user ? fe_DrawTickMarkOnLVXChartDetailsWin(kColumnUser, y, kYellow)
                                                           : KTX_SUCCESS; });
}

// The caller passes the background because rows alternate: white for even ones, the area's own
// colour for odd ones. CurrRowIndex is not changed.
KtxStatus fe_RemoveHilightOnLVXChartDetailsWin(int32_t x, int32_t y, uint16_t background, int32_t ticked)
{
    return fe_Chain([=] { return fillBox(window(), kTable, x, y, kCell, kCell, background); },
                    [=] { return ticked ? fe_DrawTickMarkOnLVXChartDetailsWin(x, y, kBlack) : KTX_SUCCESS; });
}

KtxStatus fe_OpenLVXChartDetailsWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->optEvent.dialogId = FE_DIALOG_CHART_DETAILS;
    FocusObj = kFocusPresets;
    CurrRowIndex = 0;
    // The ticks must be loaded before the rows are drawn, since drawRow reads them from this
    // table.
    for (LvxChartDetail& detail : LvxChartDetails) {
        detail.user = userTick(db, detail.index);
    }
    // A preset outside the list (a damaged page) leaves it without one.
    const int32_t preset = storedPreset(db);
    KtxStatus result = fe_Chain([] { return openAt(window(), kX, kY); },
                                [=] { return preset < 0 ? KTX_SUCCESS : WN_TXSetElem(window(), kPresetList, preset, &scrfull); },
                                [=] { return WN_TXSelect(window(), kPresetList, preset < 0 ? 0 : 1, &scrfull); },
                                [] { return WN_WinRefresh(window(), 0, &scrfull); },
                                [] { return WN_DAClearAll(window(), kTable, &scrfull); });
    for (int32_t row = 0; row < kLvxDetailRows && !ktx_IsFatal(result); ++row) {
        result = drawRow(row);
    }
    // Pairs with the refresh call with 0 above and runs even after a failed step; the earlier
    // fatal error is still the one returned.
    const KtxStatus refreshed = WN_WinRefresh(window(), 1, &scrfull);
    return ktx_IsFatal(result) ? result : refreshed;
}

KtxStatus fe_CloseLVXChartDetailsWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // The dialog number in the event record is left for the caller to change.
    return closeIfShown(window());
}
