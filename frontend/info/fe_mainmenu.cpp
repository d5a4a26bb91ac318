// The main menu: opening and closing it, its drawing, item 1's label by the
// front-end status, the focus handed back by the sub-windows and the
// redraw after a language change.
#include "frontend/info/fe_mainmenu.h"
#include "frontend/info/fe_mainmenu_internal.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_infowin.h"
#include "frontend/info/fe_menu_calls.h"
#include "frontend/info/fe_rangewin.h"

#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_status.h"

#include "ui/cl_lang.h"
#include "ui/graphics.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

using namespace fe_mainmenu;

// Draws the main menu as two rows of four labels and keeps track of the current item. The column
// and the row flag place the highlight, while iglCurrentMenuItem also tells which sub-window to
// open or close. Opening resets all three, sets item 1's label, draws the bar and then opens the
// sub-window; closing starts with the sub-window and resets the item last. A fatal status stops
// the drawing, but not the refresh call that ends it.
int32_t fe_mainmenu::iglCurrentMenuItem = FE_MENU_INFO;
// The highlighted column of the active row, not an item number.
int32_t fe_mainmenu::iglPrivateMenuItem = 1;
// 1 puts items 0 to 3 in the active top row, another value items 4 to 7.
int32_t fe_mainmenu::bglIsPortFirstRow = 1;

namespace {

constexpr int32_t kArea = 0;
constexpr int32_t kFont = 5;
constexpr int32_t kColumns = 4;
// The box of 23 fills y 0 to 22 and the rules take 24 and 25, so the other row starts at 26.
constexpr int32_t kActiveRowY = 0, kOtherRowY = 26;
constexpr int32_t kRowWidth = 232;
constexpr int32_t kFitWidth = 231;
constexpr int32_t kBoxHeight = 23;
// The text sits in the middle of its box.
constexpr int32_t kTextRise = 2;
constexpr int32_t kRuleLength = 234;
constexpr uint16_t kNavy = 0x0010, kGrey = 0x8410, kWhite = 0xFFFF, kYellow = 0xFFE0;
constexpr int32_t kTextInfo = 73, kTextWpt = 214;
constexpr int32_t kColourInk = 10;

KtxStatus inkColour(uint16_t colour)
{
    WinColorInput ink{kColourInk, colour};
    return WN_DASetColor(&MainMenuWD, kArea, &ink, &scrfull);
}

std::string textOf(int32_t code)
{
    const uint8_t* counted = cl_GetLangString(code);
    // The first byte is the length, so a text holds at most 255 bytes; a missing string becomes an
    // empty label.
    return counted ? std::string(reinterpret_cast<const char*>(counted + 1), counted[0]) : std::string();
}

KtxStatus rule(int32_t y, uint16_t colour)
{
    DaLine line{0, y, kRuleLength, 0};
    const KtxStatus result = inkColour(colour);
    return ktx_IsFatal(result) ? result : WN_DADrawLine(&MainMenuWD, kArea, &line, &scrfull);
}

// One row of four labels; highlighted is the column in its long label, -1
// for none.
KtxStatus drawRow(int32_t firstItem, int32_t y, int32_t highlighted, bool focused)
{
    const int32_t w = gr_GetFontWidth(kFont);
    std::array<std::string, kColumns> texts;
    for (int32_t c = 0; c < kColumns; ++c) {
        const int32_t item = firstItem + c;
        // The long labels lie kLongLabels entries after the short ones in the same table; a
        // highlighted of -1 matches no column.
        texts[c] = textOf(MainMenuItemStrs[c == highlighted ? item + kLongLabels : item]);
    }
    const RowLayout row = layoutRow(texts, highlighted, w);
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    for (int32_t c = 0; c < kColumns; ++c) {
        const int32_t width = static_cast<int32_t>(row.labels[c].size()) * w;
        KtxStatus result = KTX_SUCCESS;
        if (c == highlighted) {
            // The box reaches 3 pixels past the text on both sides and has to be drawn before it,
            // or it would cover the label.
            WglRect box{row.x[c] - 3, y, width + 6, kBoxHeight};
            result = inkColour(focused ? kNavy : kGrey);
            if (!ktx_IsFatal(result)) {
                result = WN_DADrawRectangle(&MainMenuWD, kArea, &box, &scrfull);
            }
            if (!ktx_IsFatal(result)) {
                result = inkColour(focused ? kYellow : kWhite);
            }
        } else {
            result = inkColour(kNavy);
        }
        if (!ktx_IsFatal(result)) {
            result = WN_DAPrintString(&MainMenuWD, kArea, &font, row.x[c], y + kTextRise, row.labels[c].c_str(),
                                      &scrfull);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return KTX_SUCCESS;
}

bool isShown(const WD& frame)
{
    return frame.windowControl.state == WST_SHOWN || frame.windowControl.state == WST_SHOWN_GC;
}

} // namespace

fe_mainmenu::RowLayout fe_mainmenu::layoutRow(std::array<std::string, 4> labels, int32_t highlighted, int32_t w)
{
    RowLayout row{std::move(labels), {}};
    int32_t e = 0;
    for (const std::string& label : row.labels) {
        e += static_cast<int32_t>(label.size());
    }
    // A row that does not fit loses one character of its longest label that
    // is not highlighted, the first of equal ones; once.
    if (w * (e + 1) > kFitWidth) {
        // The search starts at the first column that is not highlighted. With w = 8 and 28
        // characters, 8 * 29 = 232 is over 231, so one goes and 27 remain.
        int32_t candidate = highlighted == 0 ? 1 : 0;
        for (int32_t c = candidate + 1; c < kColumns; ++c) {
            if (c != highlighted && row.labels[c].size() > row.labels[candidate].size()) {
                candidate = c;
            }
        }
        // pop_back on an empty string is undefined.
        if (!row.labels[candidate].empty()) {
            row.labels[candidate].pop_back();
            --e;
        }
    }
    const int32_t r = kRowWidth - w * e;
    // An even split has five equal gaps: 24 characters of width 8 leave r = 40, so gap and x are
    // both 8.
    int32_t gap = r / 5;
    int32_t x = r / 5;
    if (r % 5 != 0) {
        // Otherwise the three inner gaps get r / 4 and the edges share the rest, the left one
        // rounded up. With 25 characters of width 8, r = 32 gives gap 8 and x = (0 + 8 - 1) / 2 +
        // 1 = 4, leaving 4 on the right.
        gap = r / 4;
        x = (r % 4 + r / 4 - 1) / 2 + 1;
    }
    for (int32_t c = 0; c < kColumns; ++c) {
        row.x[c] = x;
        x += static_cast<int32_t>(row.labels[c].size()) * w + gap;
    }
    return row;
}

void fe_UpdateCurrMenuItemOnMenuWin()
{
    // Column 2 with the second row active gives 2 + 4 = 6, the route item.
    iglCurrentMenuItem = bglIsPortFirstRow == 1 ? iglPrivateMenuItem : iglPrivateMenuItem + kColumns;
}

void fe_SetInfoWptItemOnMenuWin(const FrontEndDBase* db)
{
    // A dialog hides the status it was opened from, so previousStatus stands in for it; with
    // another status the label stays as it was.
    const bool dialog = db->status == FE_ST_DIALOG;
    int32_t code = 0;
    if (db->status == FE_ST_NAV || (dialog && db->previousStatus == FE_ST_NAV)) {
        code = kTextWpt;
    } else if (db->status == FE_ST_PLAN || (dialog && db->previousStatus == FE_ST_PLAN)) {
        code = kTextInfo;
    } else {
        return;
    }
    MainMenuItemStrs[FE_MENU_INFO] = MainMenuItemStrs[FE_MENU_INFO + kLongLabels] = code;
}

KtxStatus fe_UpdateMainMenuWin(int32_t firstRow, int32_t focused)
{
    WinTransparency transparent{1, 0};
    KtxStatus result = WN_WinRefresh(&MainMenuWD, 0, &scrfull);
    if (!ktx_IsFatal(result)) {
        result = WN_DAClearAll(&MainMenuWD, kArea, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_DASetTransparency(&MainMenuWD, kArea, &transparent);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_DASetGMode(&MainMenuWD, kArea, GR_MODE_REPLACE, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = rule(25, kGrey);
    }
    if (!ktx_IsFatal(result)) {
        result = rule(24, kWhite);
    }
    const int32_t active = firstRow == 1 ? 0 : kColumns;
    const int32_t other = firstRow == 1 ? kColumns : 0;
    if (!ktx_IsFatal(result)) {
        result = drawRow(active, kActiveRowY, iglPrivateMenuItem, focused == 1);
    }
    if (!ktx_IsFatal(result)) {
        result = drawRow(other, kOtherRowY, -1, false);
    }
    // Runs even after a failed step, so the refresh call with 0 is matched by one with 1; a fatal
    // drawing status is still the one returned.
    const KtxStatus refreshed = WN_WinRefresh(&MainMenuWD, 1, &scrfull);
    return ktx_IsFatal(result) ? result : refreshed;
}

KtxStatus fe_OpenMainMenuWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    iglCurrentMenuItem = FE_MENU_INFO;
    iglPrivateMenuItem = 1;
    bglIsPortFirstRow = 1;
    fe_SetInfoWptItemOnMenuWin(db);
    KtxStatus result = fe_WD_OpenWin(&MainMenuWD, 0, FE_MAIN_MENU_Y);
    if (!ktx_IsFatal(result)) {
        result = fe_UpdateMainMenuWin(bglIsPortFirstRow, 1);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_OpenSubWinOnMainMenuWin(db);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_CloseRangeOvzEasyViewWin(db);
    }
    // A keypad that refuses the rate keeps its old one: the menu works on,
    // as the object information does.
    if (!ktx_IsFatal(result)) {
        fe_SetArrowKeyRate(FE_MENU_KEY_DELAY, FE_MENU_KEY_PERIOD);
    }
    return result;
}

KtxStatus fe_CloseMainMenuWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // The sub-window is found from iglCurrentMenuItem, so the item must keep its value until this
    // is done.
    KtxStatus result = fe_CloseSubWinOnMainMenuWin(db);
    if (!ktx_IsFatal(result) && isShown(MainMenuWD)) {
        result = fe_WD_CloseWin(&MainMenuWD, -1, -1);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_OpenRangeOvzEasyViewWin(db);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->optEvent.dialogId = FE_DIALOG_NONE;
    result = fe_EnableCoordsWindows(db);
    // Stricter than the checks above: a status that is neither success nor fatal also keeps the
    // menu's key rate and current item.
    if (result == KTX_SUCCESS) {
        fe_SetArrowKeyRate(FE_MENU_KEY_DELAY, FE_CHART_KEY_PERIOD);
        iglCurrentMenuItem = FE_MENU_INFO;
    }
    return result;
}

KtxStatus fe_FocusBackToMainMenuWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->optEvent.dialogId = FE_DIALOG_GOTO_MENU;
    return fe_UpdateMainMenuWin(bglIsPortFirstRow, 1);
}

KtxStatus fe_UpdateMainMenuList(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Drawn without the focus colours, so the highlight box is grey.
    KtxStatus result = fe_UpdateMainMenuWin(bglIsPortFirstRow, 0);
    fe_UpdateCurrMenuItemOnMenuWin();
    if (!ktx_IsFatal(result)) {
        result = fe_PrintUnitStingOnSetupUnitsLangMainWin(db);
    }
    return result;
}

int32_t fe_GetCurrMainMenuItem() { return iglCurrentMenuItem; }

// Sets only the item: row and column stay, and the next fe_UpdateCurrMenuItemOnMenuWin computes it
// anew from them.
void fe_SetSubWinOnMainMenuNdx(int32_t item) { iglCurrentMenuItem = item; }
