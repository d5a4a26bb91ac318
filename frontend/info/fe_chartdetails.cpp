// The chart details window with light sectors (dialog 64): the presets
// "Std", "User" and "All" over 21 kinds of detail of a nautical chart,
// nine of them fixed, the light sectors off, on or automatic; opening,
// closing and the drawing of its cells and labels.
#include "frontend/info/fe_displaysetup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_settings.h"

namespace fe_display {

int32_t bglChartDetailsHorzMoveFlag = 1;
int32_t iglChartDetailsUpDownNdx = 0;

} // namespace fe_display

using namespace fe_display;

namespace {

constexpr int32_t kX = 0, kY = 0;
constexpr int32_t kTable = 3;
constexpr int32_t kPresetTexts[] = {615, 616, 332};   // "Std", "User", "All"
constexpr int32_t kPresetWidths[] = {23, 38, 27};
constexpr int32_t kPresetHeight = 13;
constexpr int32_t kAutoText = 617;
// "(depth<=50)" beside row 1: the table's area covers the window's label
// there, so the row prints it again at the label's place.
constexpr int32_t kDepthNoteText = 622;
constexpr int32_t kDepthNoteRow = 1, kDepthNoteX = 100;
constexpr int32_t kLabelFont = 2;

struct DetailRow {
    int32_t code;
    bool fixed;
};
constexpr DetailRow kRows[kDetailRows] = {
    {331, false}, {460, true},  {461, false}, {462, true},  {463, false}, {464, true},  {465, true},
    {466, true},  {330, false}, {473, true},  {474, false}, {475, false}, {258, false}, {477, false},
    {478, true},  {479, true},  {480, false}, {481, true},  {482, false}, {483, false}, {493, false},
};

// The table's draw area starts at window pixel (6, 5): row i at window y
// 225 - 11 i, its label at x 10, the cells of the columns at x 160, 190
// and 220, the light-sector user cell 26 wide at x 185.
constexpr int32_t kRowStep = 11, kTopRow = 220;
constexpr int32_t kBandWidth = 230;
constexpr int32_t kLabelX = 4;
constexpr int32_t kColumns[] = {154, 184, 214};
constexpr int32_t kCell = 11;
constexpr int32_t kLightX = 179, kLightWidth = 26;
constexpr int32_t kStateOff = 1, kStateOn = 2, kStateAuto = 3;

WD* window() { return &ChartDetailsWD; }

int32_t rowY(int32_t row) { return kTopRow - kRowStep * row; }

KtxStatus line(int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    DaLine stroke{x, y, dx, dy};
    return WN_DADrawLine(window(), kTable, &stroke, &scrfull);
}

// The two strokes of a tick from the cell's corner, the first at dx.
KtxStatus tick(int32_t x, int32_t y, int32_t dx, uint16_t colour)
{
    return fe_Chain([=] { return ink(window(), kTable, colour); }, [=] { return line(x + dx, y + 2, 3, 7); },
                    [=] { return line(x + dx - 1, y + 2, -2, 2); });
}

// The light-sector cell in its colours: a tick at dx, or "Auto".
KtxStatus lightCell(int32_t state, uint16_t background, uint16_t text, int32_t dx)
{
    const int32_t y = rowY(kLightSectorRow);
    KtxStatus result = fillBox(window(), kTable, kLightX, y, kLightWidth, kCell, background);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (state == kStateOn) {
        return tick(kLightX, y, dx, text);
    }
    if (state == kStateAuto) {
        char label[16];
        langText(kAutoText, label, sizeof label);
        return print(window(), kTable, kLabelFont, kLightX + 1, y, label, text);
    }
    return result;
}

KtxStatus drawRow(FrontEndDBase* db, int32_t row)
{
    char text[64];
    langText(kRows[row].code, text, sizeof text);
    const int32_t y = rowY(row);
    KtxStatus result = fe_Chain(
        [&] { return row % 2 == 0 ? fillBox(window(), kTable, 0, y, kBandWidth, kCell, kWhite) : KTX_SUCCESS; },
        [&] { return print(window(), kTable, kLabelFont, kLabelX, y, text, kBlack); },
        [&] {
            if (row != kDepthNoteRow) {
                return KTX_SUCCESS;
            }
            char note[32];
            langText(kDepthNoteText, note, sizeof note);
            return print(window(), kTable, kLabelFont, kDepthNoteX, y, note, kBlack);
        },
        [&] { return kRows[row].fixed ? fe_DrawTickMarkOnChartDetailsWin(row, 0, 1) : KTX_SUCCESS; },
        [&] { return fe_DrawTickMarkOnChartDetailsWin(row, 2, 1); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (row == kLightSectorRow) {
        return fe_UnHilightLightSectorsOnChartDetailsWin(pc_GetInt(db->settings, PC_LIGHT_SECTOR_DETAIL));
    }
    return fe_DrawTickMarkOnChartDetailsWin(row, 1, userTick(db, row));
}

} // namespace

bool fe_display::fixedDetailRow(int32_t row) { return row >= 0 && row < kDetailRows && kRows[row].fixed; }

KtxStatus fe_DrawTickMarkOnChartDetailsWin(int32_t row, int32_t column, int32_t ticked)
{
    if (row < 0 || row >= kDetailRows || column < 0 || column > 2) {
        return KTX_SUCCESS;
    }
    const int32_t x = kColumns[column], y = rowY(row);
    return fe_Chain([=] { return fillBox(window(), kTable, x, y, kCell, kCell, bandOf(row)); },
                    [=] { return ticked ? tick(x, y, 4, kBlack) : KTX_SUCCESS; });
}

KtxStatus fe_HilightTickMarkOnChartDetailsWin(int32_t row, int32_t ticked)
{
    if (row < 0 || row >= kDetailRows) {
        return KTX_SUCCESS;
    }
    const int32_t x = kColumns[1], y = rowY(row);
    return fe_Chain([=] { return fillBox(window(), kTable, x, y, kCell, kCell, kBlack); },
                    [=] { return ticked ? tick(x, y, 4, kYellow) : KTX_SUCCESS; });
}

KtxStatus fe_PrintStingOnChartDetailsWin(int32_t preset, int32_t highlighted)
{
    if (preset < 0 || preset >= static_cast<int32_t>(std::size(kPresetTexts))) {
        return KTX_SUCCESS;
    }
    char text[16];
    langText(kPresetTexts[preset], text, sizeof text);
    const uint16_t background = highlighted ? kBlack : kLight;
    return fe_Chain([=] { return fillBox(window(), preset, 0, 0, kPresetWidths[preset], kPresetHeight, background); },
                    [&] { return print(window(), preset, kLabelFont, 1, 1, text, highlighted ? kYellow : kBlack); });
}

KtxStatus fe_HilightLightSectorsOnChartDetailsWin(int32_t state)
{
    return lightCell(state, kBlack, kYellow, 10);
}

KtxStatus fe_UnHilightLightSectorsOnChartDetailsWin(int32_t state)
{
    return lightCell(state, kWhite, kBlack, 8);
}

KtxStatus fe_OpenChartDetailsWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    bglChartDetailsHorzMoveFlag = 1;
    iglChartDetailsUpDownNdx = 0;
    db->optEvent.dialogId = FE_DIALOG_CHART_DETAILS;
    KtxStatus result = fe_Chain([] { return openAt(window(), kX, kY); },
                                [] { return WN_WinRefresh(window(), 0, &scrfull); },
                                [] { return WN_DAClearAll(window(), kTable, &scrfull); });
    for (int32_t row = 0; row < kDetailRows && !ktx_IsFatal(result); ++row) {
        result = drawRow(db, row);
    }
    result = fe_Chain([&] { return result; }, [] { return WN_WinRefresh(window(), 1, &scrfull); });
    const int32_t preset = storedPreset(db);
    for (int32_t label = 0; label < 3 && !ktx_IsFatal(result); ++label) {
        result = fe_PrintStingOnChartDetailsWin(label, label == preset);
    }
    return result;
}

KtxStatus fe_CloseChartDetailsWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return closeIfShown(window());
}
