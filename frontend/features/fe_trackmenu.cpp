// The track menu (dialog 81): the tracking row ("Start" or "Stop"), the list
// "Current", "Old..." whose rows preview the track sub-menu and the saved
// tracks, and the share of track memory in use.
#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_settings.h"
#include "frontend/info/fe_mainmenu.h"

#include "backend/rtm.h"
#include "platform/ktx_task.h"
#include "ui/cl_lang.h"

#include <string>

// Tells that the tracking row has the focus; the next flag says the same for the list. The code
// here never sets both at once, and both are false when the menu is opened or closed. A move tests
// only this one and otherwise treats the key as a list move.
bool fe_menuwin::bglTrackMenuDaFlag = false;
bool fe_menuwin::bglTrackMenuTxFlag = false;
// The selected list row, 0 or 1. It also tells which preview to close, so a move must keep the old
// value until that preview is closed.
int32_t fe_menuwin::iglTrackMenuRow = 0;

namespace {

using namespace fe_menuwin;

constexpr int32_t kRowArea = 0, kUsedArea = 1;
constexpr int32_t kList = 0, kPercent = 0;
constexpr int32_t kFont = 4;
constexpr int32_t kInkSlot = 10;
constexpr int32_t kTextStart = 302, kTextStop = 80;
// The two tracking states in which the row offers the stop text; any other state gives the start
// text.
constexpr int32_t kRecording = 2, kRecordingAgain = 4;
constexpr int32_t kRowWidth = 93, kRowHeight = 20;

// Row 0 previews the track sub-menu and any other row the saved tracks. closeRow must keep the
// same mapping, or a preview would stay open.
KtxStatus openRow(FrontEndDBase* db, int32_t row)
{
    return row == 0 ? fe_OpenTrackSubMenuWin(db) : fe_OpenTrackOldListWin(db);
}

KtxStatus closeRow(FrontEndDBase* db, int32_t row)
{
    return row == 0 ? fe_CloseTrackSubMenuWin(db) : fe_CloseTrackOldListWin(db);
}

// Draws only the fixed caption. The number beside it is a separate field, so it can be updated
// without repainting this area.
KtxStatus printUsed()
{
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    WinColorInput navy{kInkSlot, FE_ROW_TEXT};
    WinTransparency transparency{1, 0};
    return fe_Chain([] { return WN_DAClearAll(&TrackMenuWD, kUsedArea, &scrfull); },
                    [&] { return WN_DASetColor(&TrackMenuWD, kUsedArea, &navy, &scrfull); },
                    [&] { return WN_DASetTransparency(&TrackMenuWD, kUsedArea, &transparency); },
                    [&] { return WN_DAPrintString(&TrackMenuWD, kUsedArea, &font, 0, 1, "Used", &scrfull); });
}

} // namespace

KtxStatus fe_PrintStingOnTrackMenuWin(FrontEndDBase* db, uint16_t background, uint16_t text)
{
    const int32_t state = pc_GetInt(db->settings, PC_TRACKING);
    // The string carries its length in its first byte, with the text after it: a 5 followed by
    // "Start" gives a label of five characters. A null pointer gives an empty label.
    const uint8_t* counted = cl_GetLangString(state == kRecording || state == kRecordingAgain ? kTextStop : kTextStart);
    const std::string label = counted ? std::string(reinterpret_cast<const char*>(counted + 1), counted[0]) : "";
    WglRect box{0, 0, kRowWidth, kRowHeight};
    WinColorInput back{kInkSlot, background}, ink{kInkSlot, text};
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    WinTransparency transparency{1, 0};
    // Both colours go through the same ink slot, so the rectangle must be filled before the slot
    // is set to the text colour. The fill also wipes the previous label, which may have been
    // longer.
    return fe_Chain([&] { return WN_DASetColor(&TrackMenuWD, kRowArea, &back, &scrfull); },
                    [&] { return WN_DADrawRectangle(&TrackMenuWD, kRowArea, &box, &scrfull); },
                    [&] { return WN_DASetTransparency(&TrackMenuWD, kRowArea, &transparency); },
                    [&] { return WN_DASetColor(&TrackMenuWD, kRowArea, &ink, &scrfull); },
                    [&] { return WN_DAPrintString(&TrackMenuWD, kRowArea, &font, 4, 1, label.c_str(), &scrfull); },
                    [] { return WN_WinRefresh(&TrackMenuWD, 1, &scrfull); });
}

KtxStatus fe_UpdatePercentOnTrackMenuWin(FrontEndDBase*)
{
    // Starts at zero, so without a track the field shows 0 and the store is not asked.
    WinValue value{};
    if (trackPresent()) {
        const KtxStatus result = rtm_TRAK_GetPercentUsed(KTX_Pages_Table[KTX_PAGE_RTM_TRACK].data, &value.integer);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return WN_UFUpdate(&TrackMenuWD, kPercent, &value, &scrfull);
}

// The list is reset to row 0, unselected, and a window still on screen is closed before the new
// one opens. The texts and the percentage come last because they are drawn into the opened window.
// No preview is opened here; that waits for the focus or a separate call.
KtxStatus fe_OpenTrackMenuWin(FrontEndDBase* db)
{
    bglTrackMenuDaFlag = bglTrackMenuTxFlag = false;
    iglTrackMenuRow = 0;
    return fe_Chain([] { return setRow(&TrackMenuWD, kList, 0); }, [] { return select(&TrackMenuWD, kList, false); },
                    [] { return closeIfShown(&TrackMenuWD); },
                    [] { return openAtItsPlace(&TrackMenuWD, TrackMenuInfo); },
                    [db] { return fe_PrintStingOnTrackMenuWin(db, FE_ROW_BACK, FE_ROW_TEXT); },
                    [] { return printUsed(); }, [db] { return fe_UpdatePercentOnTrackMenuWin(db); });
}

KtxStatus fe_CloseTrackMenuWin(FrontEndDBase*)
{
    bglTrackMenuDaFlag = bglTrackMenuTxFlag = false;
    // Entering the sub-menu leaves the list in the parent colours, so the focus colours are put
    // back for the next opening.
    return fe_Chain([] { return highlight(&TrackMenuWD, kList, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); },
                    [] { return select(&TrackMenuWD, kList, false); }, [] { return closeIfShown(&TrackMenuWD); });
}

KtxStatus fe_ShowTrackMenuWin(FrontEndDBase*) { return show(&TrackMenuWD); }
KtxStatus fe_HideTrackMenuWin(FrontEndDBase*) { return hide(&TrackMenuWD); }

// Takes the focus onto the tracking row, not the list. The list stays unselected and no preview
// opens until a move down.
KtxStatus fe_GetIntoTrackMenuWin(FrontEndDBase* db)
{
    db->optEvent.dialogId = FE_DIALOG_TRACK_MENU;
    bglTrackMenuDaFlag = true;
    bglTrackMenuTxFlag = false;
    iglTrackMenuRow = 0;
    return fe_Chain([] { return setRow(&TrackMenuWD, kList, 0); }, [] { return select(&TrackMenuWD, kList, false); },
                    [db] { return fe_PrintStingOnTrackMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); });
}

KtxStatus fe_OpenSubWinsOnTrackMenuWin(FrontEndDBase* db) { return openRow(db, iglTrackMenuRow); }
KtxStatus fe_CloseSubWinsOnTrackMenuWin(FrontEndDBase* db) { return closeRow(db, iglTrackMenuRow); }

KtxStatus fe_ChageHilightOnTrackMenuWin(FrontEndDBase*, uint16_t background, uint16_t text)
{
    return highlight(&TrackMenuWD, kList, background, text);
}

// The saved tracks can be entered without a current track, but row 0 needs one. Without it only
// the warning is raised, and the focus and highlight stay as they are. With it the list turns to
// the parent colours before the focus goes on.
KtxStatus fe_menuwin::enterTrackMenuRow(FrontEndDBase* db)
{
    if (iglTrackMenuRow == 1) {
        return fe_GetIntoTrackOldListWin(db);
    }
    if (!trackPresent()) {
        return fe_SetAlarmToShow(FE_WARNING_NO_TRACK);
    }
    return fe_Chain([db] { return fe_ChageHilightOnTrackMenuWin(db, FE_ROW_PARENT_BACK, FE_ROW_PARENT_TEXT); },
                    [db] { return fe_GetIntoTrackSubMenuWin(db); });
}

// Moves the focus through three places from top to bottom: tracking row, list row 0 and list row
// 1. Up from the top returns to the main menu, and down from the bottom does nothing. While the
// list has the focus, the preview of its selected row is kept open.
KtxStatus fe_MoveOptOnTrackMenuWin(FrontEndDBase* db, FeOptEvent* option)
{
    const int32_t direction = option->direction;
    if (bglTrackMenuDaFlag) {
        // Left, right and other directions do nothing on the tracking row, which therefore keeps
        // its flag and highlight.
        if (direction != kUp && direction != kDown) {
            return KTX_SUCCESS;
        }
        bglTrackMenuDaFlag = false;
        KtxStatus result = fe_PrintStingOnTrackMenuWin(db, FE_ROW_BACK, FE_ROW_TEXT);
        // The row is already back in its plain colours here, so up only has to hand the focus to
        // the main menu, with both flags false. Down goes on into the list.
        if (ktx_IsFatal(result) || direction == kUp) {
            return ktx_IsFatal(result) ? result : fe_FocusBackToMainMenuWin(db);
        }
        bglTrackMenuTxFlag = true;
        iglTrackMenuRow = 0;
        return fe_Chain([db] { return fe_ChageHilightOnTrackMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); },
                        [] { return setRow(&TrackMenuWD, kList, 0); },
                        [] { return select(&TrackMenuWD, kList, true); }, [db] { return openRow(db, 0); });
    }
    switch (direction) {
    case kUp:
        // From the first list row the focus returns to the tracking row, and the preview closes
        // with it. From row 1 the code falls out to the common row change below.
        if (iglTrackMenuRow == 0) {
            bglTrackMenuTxFlag = false;
            bglTrackMenuDaFlag = true;
            return fe_Chain([] { return select(&TrackMenuWD, kList, false); }, [db] { return closeRow(db, 0); },
                            [db] { return fe_PrintStingOnTrackMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); });
        }
        break;
    case kDown:
        if (iglTrackMenuRow == 1) {
            return KTX_SUCCESS;
        }
        break;
    case kLeft:
    // Left and right both enter the selected row.
    case kRight: return enterTrackMenuRow(db);
    default: return KTX_SUCCESS;
    }
    const int32_t old = iglTrackMenuRow;
    // The cases above have already handled up on row 0 and down on row 1, so this is always a real
    // change between the two rows. The old row is saved first because its preview is closed after
    // the index has changed.
    iglTrackMenuRow = direction == kUp ? 0 : 1;
    return fe_Chain([db, old] { return closeRow(db, old); },
                    [] { return setRow(&TrackMenuWD, kList, iglTrackMenuRow); },
                    [db] { return openRow(db, iglTrackMenuRow); });
}

KtxStatus fe_LeaveOptOnTrackMenuWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!shown(TrackMenuWD)) {
        return KTX_SUCCESS;
    }
    // A preview is open only while the list has the focus, so only then is one closed here, ahead
    // of the main menu.
    return fe_Chain([db] { return bglTrackMenuTxFlag ? closeRow(db, iglTrackMenuRow) : KTX_SUCCESS; },
                    [db] { return fe_CloseMainMenuWin(db); });
}
