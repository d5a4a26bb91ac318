// The log menu (dialog 108): the start and stop line of the activity log
// over the list "Current", "Old...", whose rows preview the log sub-menu
// and the saved logs.
#include "frontend/features/fe_logwin.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_settings.h"
#include "frontend/info/autolog.h"
#include "frontend/info/fe_mainmenu.h"

#include "ui/cl_lang.h"

#include <string>

namespace {

using namespace fe_menuwin;

// Runs a menu with two places for the focus: a line that starts or stops the activity log, and a
// two-row list whose highlighted row has its window opened as a preview. Two flags tell which
// place has the focus, and the row number tells which preview belongs to the list. The menu opens
// with both flags clear; getting into it puts the focus on the line, and moving down from there
// reaches the list. Selecting acts on the place the flags name.
constexpr int32_t kLineArea = 0, kList = 0;
constexpr int32_t kFont = 4;
constexpr int32_t kInkSlot = 10;
constexpr int32_t kTextStart = 302, kTextStop = 80;
constexpr int32_t kRowWidth = 93, kRowHeight = 20;
constexpr KtxStatus kNoDatabase = 0x04000010u;

// The focus: on the start and stop line, or on the list at its row.
bool bglLogMenuDaFlag = false;
// Not set together with bglLogMenuDaFlag. While it is set, the window of iglLogMenuRow is the one
// to close before the row changes.
bool bglLogMenuTxFlag = false;
int32_t iglLogMenuRow = 0;

// Asks the stored setting and not the logger, so the setting has to be written before the line is
// printed.
bool logging(const FrontEndDBase* db) { return pc_GetInt(db->settings, PC_AUTO_ACTIVITY_LOG) == AL_SWITCH_ON; }

KtxStatus openRow(FrontEndDBase* db, int32_t row)
{
    if (row == 0) {
        return fe_OpenLogSubMenuWin(db);
    }
    // The saved logs are files on the card, so without a card a warning takes the place of the
    // preview.
    return cardPresent() ? fe_OpenLogOldListWin(db) : fe_SetAlarmToShow(FE_WARNING_NO_CARD);
}

KtxStatus closeRow(FrontEndDBase* db, int32_t row)
{
    return row == 0 ? fe_CloseLogSubMenuWin(db) : fe_CloseLogOldListWin(db);
}

// Passes the focus on to the row's window. Row 0 is first recoloured as a parent row; for row 1
// the callee deselects the list itself, once its dialog has taken over.
KtxStatus enterRow(FrontEndDBase* db)
{
    if (iglLogMenuRow == 1) {
        return fe_GetIntoLogOldListWin(db);
    }
    return fe_Chain([db] { return fe_ChageHilightOnLogMenuWin(db, FE_ROW_PARENT_BACK, FE_ROW_PARENT_TEXT); },
                    [db] { return fe_GetIntoLogSubMenuWin(db); });
}

} // namespace

int32_t fe_LogMenuRow() { return iglLogMenuRow; }

KtxStatus fe_PrintStingOnLogMenuWin(FrontEndDBase* db, uint16_t background, uint16_t text)
{
    if (!db) {
        return kNoDatabase;
    }
    // The label names what selecting the line would do, so a running log shows the stop text.
    const uint8_t* counted = cl_GetLangString(logging(db) ? kTextStop : kTextStart);
    // The string is counted: byte 0 is the length and the characters follow, so a 5 and five
    // letters give a label of five. A null pointer gives an empty label.
    const std::string label = counted ? std::string(reinterpret_cast<const char*>(counted + 1), counted[0]) : "";
    WglRect box{0, 0, kRowWidth, kRowHeight};
    WinColorInput back{kInkSlot, background}, ink{kInkSlot, text};
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    WinTransparency transparency{1, 0};
    // One colour slot serves both fill and text, so it is set twice. The fill covers the whole 93
    // by 20 area first, which removes the former label before the new one is printed.
    return fe_Chain([&] { return WN_DASetColor(&LogMenuWD, kLineArea, &back, &scrfull); },
                    [&] { return WN_DADrawRectangle(&LogMenuWD, kLineArea, &box, &scrfull); },
                    [&] { return WN_DASetTransparency(&LogMenuWD, kLineArea, &transparency); },
                    [&] { return WN_DASetColor(&LogMenuWD, kLineArea, &ink, &scrfull); },
                    [&] { return WN_DAPrintString(&LogMenuWD, kLineArea, &font, 4, 1, label.c_str(), &scrfull); },
                    [] { return WN_WinRefresh(&LogMenuWD, 1, &scrfull); });
}

KtxStatus fe_OpenLogMenuWin(FrontEndDBase* db)
{
    if (!db) {
        return kNoDatabase;
    }
    bglLogMenuDaFlag = bglLogMenuTxFlag = false;
    iglLogMenuRow = 0;
    // The list is put on row 0 without a selection before the window appears, and a menu still
    // shown is closed before it is opened again.
    return fe_Chain([] { return setRow(&LogMenuWD, kList, 0); }, [] { return select(&LogMenuWD, kList, false); },
                    [] { return closeIfShown(&LogMenuWD); },
                    [] { return openAtItsPlace(&LogMenuWD, LogMenuInfo); },
                    [db] { return fe_PrintStingOnLogMenuWin(db, FE_ROW_BACK, FE_ROW_TEXT); });
}

KtxStatus fe_CloseLogMenuWin(FrontEndDBase*)
{
    bglLogMenuDaFlag = bglLogMenuTxFlag = false;
    // Entering row 0 leaves the parent colours on the list, so the focus colours are put back for
    // the next opening.
    return fe_Chain([] { return highlight(&LogMenuWD, kList, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); },
                    [] { return select(&LogMenuWD, kList, false); }, [] { return closeIfShown(&LogMenuWD); });
}

KtxStatus fe_ShowLogMenuWin(FrontEndDBase*) { return show(&LogMenuWD); }
KtxStatus fe_HideLogMenuWin(FrontEndDBase*) { return hide(&LogMenuWD); }

KtxStatus fe_GetIntoLogMenuWin(FrontEndDBase* db)
{
    if (!db) {
        return kNoDatabase;
    }
    db->optEvent.dialogId = FE_DIALOG_LOG_MENU;
    bglLogMenuDaFlag = true;
    bglLogMenuTxFlag = false;
    iglLogMenuRow = 0;
    // The list stays unselected while the line has the focus, so the two are not highlighted
    // together.
    return fe_Chain([] { return setRow(&LogMenuWD, kList, 0); }, [] { return select(&LogMenuWD, kList, false); },
                    [db] { return fe_PrintStingOnLogMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); });
}

KtxStatus fe_OpenSubWinsOnLogMenuWin(FrontEndDBase* db) { return openRow(db, iglLogMenuRow); }
KtxStatus fe_CloseSubWinsOnLogMenuWin(FrontEndDBase* db) { return closeRow(db, iglLogMenuRow); }

KtxStatus fe_ChageHilightOnLogMenuWin(FrontEndDBase*, uint16_t background, uint16_t text)
{
    return highlight(&LogMenuWD, kList, background, text);
}

KtxStatus fe_SelectOptOnLogMenuWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return kNoDatabase;
    }
    if (bglLogMenuDaFlag) {
        const bool on = logging(db);
        // The label is read from this setting, so it changes before the line is printed again. The
        // former value is kept in "on" to choose between stopping and starting.
        pc_SetInt(db->settings, PC_AUTO_ACTIVITY_LOG, on ? AL_SWITCH_OFF : AL_SWITCH_ON);
        return fe_Chain([on] { return on ? AutoLog_Stop() : AutoLog_Start(); },
                        [db] { return fe_PrintStingOnLogMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); });
    }
    return bglLogMenuTxFlag ? enterRow(db) : KTX_SUCCESS;
}

KtxStatus fe_MoveOptOnLogMenuWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return kNoDatabase;
    }
    const int32_t direction = option->direction;
    if (bglLogMenuDaFlag) {
        if (direction != kUp && direction != kDown) {
            return KTX_SUCCESS;
        }
        bglLogMenuDaFlag = false;
        const KtxStatus result = fe_PrintStingOnLogMenuWin(db, FE_ROW_BACK, FE_ROW_TEXT);
        // Up goes back to the main menu with both flags clear; down goes on to the list.
        if (ktx_IsFatal(result) || direction == kUp) {
            return ktx_IsFatal(result) ? result : fe_FocusBackToMainMenuWin(db);
        }
        bglLogMenuTxFlag = true;
        iglLogMenuRow = 0;
        // The list takes the focus on row 0, and the preview of that row opens last.
        return fe_Chain([db] { return fe_ChageHilightOnLogMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); },
                        [] { return setRow(&LogMenuWD, kList, 0); }, [] { return select(&LogMenuWD, kList, true); },
                        [db] { return openRow(db, 0); });
    }
    switch (direction) {
    case kUp:
        // Up from the first row returns to the line, and the preview closes because the line has
        // none.
        if (iglLogMenuRow == 0) {
            bglLogMenuTxFlag = false;
            bglLogMenuDaFlag = true;
            return fe_Chain([] { return select(&LogMenuWD, kList, false); }, [db] { return closeRow(db, 0); },
                            [db] { return fe_PrintStingOnLogMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); });
        }
        break;
    case kDown:
        // The list does not wrap, so down on the last row changes nothing.
        if (iglLogMenuRow == 1) {
            return KTX_SUCCESS;
        }
        break;
    case kLeft:
    case kRight: return enterRow(db);
    default: return KTX_SUCCESS;
    }
    // Closing needs the row whose preview is still open, while opening needs the new one. Down
    // from row 0 closes the sub-menu, sets row 1 and opens the saved logs.
    const int32_t old = iglLogMenuRow;
    iglLogMenuRow = direction == kUp ? 0 : 1;
    return fe_Chain([db, old] { return closeRow(db, old); }, [] { return setRow(&LogMenuWD, kList, iglLogMenuRow); },
                    [db] { return openRow(db, iglLogMenuRow); });
}

KtxStatus fe_LeaveOptOnLogMenuWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return kNoDatabase;
    }
    if (!shown(LogMenuWD)) {
        return KTX_SUCCESS;
    }
    // A preview belongs to the list only, so with the focus on the line there is nothing to close
    // before the main menu.
    return fe_Chain([db] { return bglLogMenuTxFlag ? closeRow(db, iglLogMenuRow) : KTX_SUCCESS; },
                    [db] { return fe_CloseMainMenuWin(db); });
}
