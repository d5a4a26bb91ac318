// The saved-file lists and save windows of routes, tracks and logs, and the
// date and time texts of their rows.
#include "frontend/features/fe_savedfiles.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"
#include "frontend/features/fe_route.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/info/fe_gotoconfirm.h"

#include "backend/bkm.h"
#include "chart/chart_status.h"
#include "platform/ut.h"
#include "platform/ut_date.h"
#include "ui/cl_lang.h"
#include "ui/win_textfield.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

using namespace fe_menuwin;

// Formats packed dates and times as row text, and runs two kinds of window whose state lives in
// structs the caller owns. A SavedList is filled by open, takes the focus in getInto, follows keys
// in move and gives the focus back in leave; its item and mode decide how the highlighted row is
// coloured at each redraw. A SaveWindow goes from openProposed or openWith through getInto and
// move to nameOf, which reads the blank-padded name those steps edit. Opening an open window or
// closing a closed one does nothing.
constexpr int32_t kFirstMonthCode = 17;  // + month 1-12: "Jan" is text 18
// Both values hold 78 in each field, one as decimal pairs and one as bytes, so a missing value is
// recognised in either packing.
constexpr uint32_t kMissingBytes = 787878, kMissingPacked = 0x4E4E4E;
constexpr int32_t kArea = 0, kField = 0;
constexpr int32_t kFont = 3;
// Rows run down from y 199 in steps of 18, so row 0 sits at 199 and row 11, the twelfth, at 1.
constexpr int32_t kRowWidth = 226, kRowHeight = 18, kTopRowY = 199;
constexpr int32_t kInkSlot = 10;

bool missing(uint32_t value) { return value == kMissingBytes || value == kMissingPacked; }

// Language strings are counted: the first byte is the length and the text follows it. Month 1
// reads text 18, cut to three letters; a month outside 1 to 12, or a null string, gives "---".
std::string monthName(uint32_t month)
{
    const uint8_t* counted = month >= 1 && month <= 12 ? cl_GetLangString(kFirstMonthCode + static_cast<int32_t>(month))
                                                       : nullptr;
    return counted ? std::string(reinterpret_cast<const char*>(counted + 1), counted[0]).substr(0, 3) : "---";
}

} // namespace

KtxStatus fe_GetDateStrGivenDate(uint32_t date, char* text)
{
    if (missing(date)) {
        std::strcpy(text, "-------");
        return KTX_SUCCESS;
    }
    // Day, month and year are decimal pairs: 50107 splits into 5, 1 and 7 and prints as "05Jan07".
    std::snprintf(text, 16, "%02u%.3s%02u", date / 10000 % 100, monthName(date / 100 % 100).c_str(), date % 100);
    return KTX_SUCCESS;
}

KtxStatus fe_GetTimeStrGivenTime(uint32_t time, char* text)
{
    if (missing(time)) {
        std::strcpy(text, "--:--:--");
        return KTX_SUCCESS;
    }
    // 93005 splits into 9, 30 and 5 and prints as "09:30:05".
    std::snprintf(text, 16, "%02u:%02u:%02u", time / 10000 % 100, time / 100 % 100, time % 100);
    return KTX_SUCCESS;
}

namespace fe_savedfiles {

std::string rowText(const CFFileInfo& file)
{
    PackedDate date = kMissingBytes;
    PackedTime time = kMissingBytes;
    if (file.time == 0 || ut_time2date(file.time, &date, &time, 0) != 0) {
        // Both are reset together, so a failed conversion cannot leave half a result in the row.
        date = time = kMissingBytes;
    }
    char name[kNameChars + 1] = {}, dateText[16] = {}, timeText[16] = {};
    // Pads a short name and cuts a long one to 8 characters, so the date starts at the same
    // character in each row.
    std::snprintf(name, sizeof name, "%-8.8s", file.name);
    fe_GetDateStrGivenDate(date, dateText);
    fe_GetTimeStrGivenTime(time, timeText);
    return std::string(name) + " " + dateText + " " + timeText;
}

// ---- Saved-file lists ----

namespace {

KtxStatus ink(SavedList& list, uint16_t colour)
{
    WinColorInput input{kInkSlot, colour};
    return WN_DASetColor(list.frame, kArea, &input, &scrfull);
}

KtxStatus printRow(SavedList& list, int32_t r, int32_t mode)
{
    // Mode 1 takes the focus colours, 2 the parent colours of a row with a confirmation over it,
    // and anything else the plain ones.
    const uint16_t back = mode == 1 ? FE_ROW_FOCUS_BACK : mode == 2 ? FE_ROW_PARENT_BACK : FE_ROW_BACK;
    const uint16_t text = mode == 1 ? FE_ROW_FOCUS_TEXT : mode == 2 ? FE_ROW_PARENT_TEXT : FE_ROW_TEXT;
    return printRowIn(list, r, back, text);
}

} // namespace

KtxStatus printRowIn(SavedList& list, int32_t r, uint16_t back, uint16_t text)
{
    // A row outside the page is skipped, which also covers redrawing the highlighted row of an
    // empty page.
    if (r < 0 || r >= list.names.count) {
        return KTX_SUCCESS;
    }
    const std::string line = (list.text ? list.text : rowText)(list.names.entries[r]);
    const int32_t y = kTopRowY - kRowHeight * r;
    WglRect box{0, y, kRowWidth, kRowHeight};
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    WinTransparency transparency{1, 0};
    // Background and text colour go through the same ink slot, so the box must be drawn before the
    // slot is loaded with the text colour.
    return fe_Chain([&] { return ink(list, back); },
                    [&] { return WN_DADrawRectangle(list.frame, kArea, &box, &scrfull); },
                    [&] { return WN_DASetTransparency(list.frame, kArea, &transparency); },
                    [&] { return ink(list, text); },
                    [&] { return WN_DAPrintString(list.frame, kArea, &font, 2, y + 1, line.c_str(), &scrfull); });
}

KtxStatus printPage(SavedList& list)
{
    KtxStatus result = WN_DAClearAll(list.frame, kArea, &scrfull);
    for (int32_t r = 0; r < list.names.count && !ktx_IsFatal(result); ++r) {
        result = printRow(list, r, r == list.item ? list.mode : 0);
    }
    // The loop's result enters as the first step so that a fatal print is not lost; one refresh
    // then serves the whole page.
    return fe_Chain([result] { return result; }, [&list] { return WN_WinRefresh(list.frame, 1, &scrfull); });
}

namespace {

KtxStatus redrawItem(SavedList& list, int32_t mode)
{
    // The mode is stored even when the window is closed; only the drawing is skipped.
    list.mode = mode;
    if (!isOpen(list)) {
        return KTX_SUCCESS;
    }
    return fe_Chain([&] { return printRow(list, list.item, mode); },
                    [&] { return WN_WinRefresh(list.frame, 1, &scrfull); });
}

KtxStatus turnPage(SavedList& list, int32_t direction, bool lastItem)
{
    const KtxStatus result = cfa_GetSeqObjects(&list.names, &list.walk, direction);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Going back lands on the last row and going forward on the first, so the highlight moves on
    // without a jump. An empty page gives row 0, not -1.
    list.item = lastItem && list.names.count > 0 ? list.names.count - 1 : 0;
    return printPage(list);
}

} // namespace

bool isOpen(const SavedList& list) { return shown(*list.frame); }

KtxStatus open(SavedList& list, FrontEndDBase* db)
{
    if (isOpen(list) || !cardPresent()) {
        return KTX_SUCCESS;
    }
    const KtxStatus listed = cfa_GetIniObjects(&list.names, &list.walk, CFA_FORWARD, 0, list.kind, 1, 1);
    if (ktx_IsFatal(listed)) {
        return listed;
    }
    if (list.names.count == 0) {
        return KTX_SUCCESS;
    }
    // Set before the page is printed, so row 0 appears plain until getInto gives it the focus.
    list.item = list.mode = 0;
    return fe_Chain([&] { return list.hideMenu(db); }, [&] { return openAtItsPlace(list.frame, *list.info); },
                    [] { return openAtItsPlace(&RTMOldListHelpWD, RTMOldListHelpInfo); },
                    [&] { return list.showMenu(db); }, [&] { return printPage(list); });
}

KtxStatus close(SavedList& list)
{
    if (!isOpen(list)) {
        return KTX_SUCCESS;
    }
    // Only the mode is cleared: item and the page of names stay, so selected still answers after
    // the window has closed.
    list.mode = 0;
    return fe_Chain([] { return closeIfShown(&RTMOldListHelpWD); }, [&] { return closeIfShown(list.frame); });
}

KtxStatus getInto(SavedList& list, FrontEndDBase* db, bool hideOnEntry)
{
    if (!cardPresent()) {
        return fe_SetAlarmToShow(FE_WARNING_NO_CARD);
    }
    // open leaves the window closed when there are no files, so a closed window is treated here
    // like an empty list.
    if (!isOpen(list) || list.names.count == 0) {
        return fe_SetAlarmToShow(list.noFilesWarning);
    }
    // Reached only past both checks, so a warning leaves the current dialog as it was.
    db->optEvent.dialogId = list.dialogId;
    list.item = 0;
    return fe_Chain([&] { return hideOnEntry ? list.hideMenu(db) : KTX_SUCCESS; },
                    [&] { return redrawItem(list, 1); });
}

KtxStatus move(SavedList& list, int32_t direction)
{
    switch (direction) {
    case kUp:
        // Up from row 0 and down from the last row turn the page; elsewhere the highlight moves
        // within it.
        if (list.item == 0) {
            return turnPage(list, CFA_BACKWARD_2, true);
        }
        break;
    case kDown:
        if (list.item >= list.names.count - 1) {
            return turnPage(list, CFA_FORWARD_2, false);
        }
        break;
    // The zoom keys turn a page from any row and land on row 0.
    case kZoomIn: return turnPage(list, CFA_FORWARD_2, false);
    case kZoomOut: return turnPage(list, CFA_BACKWARD_2, false);
    default: return KTX_SUCCESS;
    }
    const int32_t old = list.item;
    list.item += direction == kUp ? -1 : 1;
    // The old row is printed plain without a refresh; the refresh in redrawItem then shows both
    // rows changed at once.
    return fe_Chain([&] { return printRow(list, old, 0); }, [&] { return redrawItem(list, 1); });
}

KtxStatus select(SavedList& list, FrontEndDBase* db)
{
    return fe_Chain([&] { return redrawItem(list, 2); }, [&] { return fe_OpenGotoConfirmWin(db, list.confirmKind); });
}

KtxStatus leave(SavedList& list, FrontEndDBase* db)
{
    // The dialog goes back to the menu even when the list window is already closed.
    db->optEvent.dialogId = list.menuDialogId;
    if (!isOpen(list)) {
        return KTX_SUCCESS;
    }
    return fe_Chain([&] { return redrawItem(list, 0); }, [&] { return list.showMenu(db); });
}

// The pointer leads into the list's own page of names, so copy the text before turning the page.
const char* selected(const SavedList& list)
{
    return list.item >= 0 && list.item < list.names.count ? list.names.entries[list.item].name : "";
}

std::string fileOf(const SavedList& list) { return std::string(selected(list)) + list.extension; }

KtxStatus askDelete(const SavedList& list, int32_t question)
{
    // The comparison is exact, trailing blank included. This method only raises the question;
    // deleteSelected does the deleting.
    if (std::strcmp(selected(list), CFA_CURRENT_NAME) == 0) {
        return KTX_SUCCESS;
    }
    return fe_SetAlarmToShow(cardPresent() ? question : FE_WARNING_NO_CARD);
}

KtxStatus deleteSelected(const SavedList& list)
{
    const std::string file = fileOf(list);
    char directory[CFA_PATH_CHARS] = {};
    const KtxStatus found = cfa_GetPath(list.directory, directory);
    if (ktx_IsFatal(found)) {
        return found;
    }
    // A fatal result goes straight back to the caller, while a milder failure becomes a warning
    // through warnOf before the alarm manager runs.
    const KtxStatus deleted = bkm_Delete(0, directory, file.c_str());
    if (ktx_IsFatal(deleted)) {
        return deleted;
    }
    return fe_Chain([deleted] { return deleted == KTX_SUCCESS ? KTX_SUCCESS : warnOf(deleted); },
                    [] { return fe_AlarmManager(); });
}

// ---- Save windows ----

namespace {

KtxStatus showName(SaveWindow& window)
{
    return fe_Chain([&] { return WN_TFSetTextString(window.frame, kField, window.name, &scrfull); },
                    [&] { return WN_TFSetElem(window.frame, kField, window.cursor, &scrfull); });
}

// Keeps the name exactly chars long, blank-padded and terminated: with chars 8, "A1" becomes "A1"
// and six blanks, and a longer text is cut. The clamp to 1 to 8 keeps the terminator inside the
// array.
void setName(SaveWindow& window, const char* text)
{
    const auto chars = static_cast<size_t>(std::clamp(window.chars, 1, kNameChars));
    std::memset(window.name, ' ', chars);
    std::memcpy(window.name, text, std::min(std::strlen(text), chars));
    window.name[chars] = '\0';
}

} // namespace

bool isOpen(const SaveWindow& window) { return shown(*window.frame); }

KtxStatus openProposed(SaveWindow& window)
{
    if (isOpen(window)) {
        return KTX_SUCCESS;
    }
    char proposed[CFA_NAME_BYTES] = {};
    const KtxStatus named = cardPresent() ? cfa_GetDefaultName(proposed, window.kind) : CFA_NO_CARD;
    if (ktx_IsFatal(named)) {
        return named;
    }
    // Running out of default names is no reason to refuse: the window still opens, and the user
    // edits the name from "A".
    if (named == CFA_TOO_MANY_FILES) {
        std::strcpy(proposed, kFirstKeyName);
    } else if (named != KTX_SUCCESS) {
        return fe_SetAlarmToShow(FE_WARNING_NO_CARD);
    }
    return openWith(window, proposed);
}

KtxStatus openWith(SaveWindow& window, const char* proposal)
{
    if (isOpen(window)) {
        return KTX_SUCCESS;
    }
    setName(window, proposal);
    window.cursor = 0;
    // The window opens unselected with the flag off; getInto selects the field and arms the flag.
    window.firstKey = false;
    // The field gets its character set and text before the window is opened. The help strip is
    // optional and is skipped when null.
    return fe_Chain([&] { return WN_TFSetCharSet(window.frame, kField, FileNameCharSet, &scrfull); },
                    [&] { return WN_TFSelect(window.frame, kField, 0, &scrfull); }, [&] { return showName(window); },
                    [&] { return openAtItsPlace(window.frame, *window.info); },
                    [&] { return window.help ? openAtItsPlace(window.help, *window.helpInfo) : KTX_SUCCESS; });
}

KtxStatus close(SaveWindow& window)
{
    if (!isOpen(window)) {
        return KTX_SUCCESS;
    }
    return fe_Chain([&] { return window.help ? closeIfShown(window.help) : KTX_SUCCESS; },
                    [&] { return closeIfShown(window.frame); });
}

KtxStatus getInto(SaveWindow& window)
{
    window.cursor = 0;
    window.firstKey = true;
    return fe_Chain([&] { return WN_TFSelect(window.frame, kField, 1, &scrfull); }, [&] { return showName(window); });
}

KtxStatus deselect(SaveWindow& window)
{
    // Cleared even if the window is closed, so the flag cannot outlast the editing.
    window.firstKey = false;
    return isOpen(window) ? WN_TFSelect(window.frame, kField, 0, &scrfull) : KTX_SUCCESS;
}

KtxStatus move(SaveWindow& window, int32_t direction)
{
    if (direction == kUp || direction == kDown) {
        // The first up or down key only swaps the proposal for "A" and blanks; rotating starts
        // with the next key.
        if (window.firstKey) {
            window.firstKey = false;
            setName(window, kFirstKeyName);
            return showName(window);
        }
        const bool up = direction == kUp;
        char& c = window.name[window.cursor];
        // The first character stops at Z going up and at A going down instead of rotating further.
        if (window.cursor == 0 && ((up && c == 'Z') || (!up && c == 'A'))) {
            return KTX_SUCCESS;
        }
        c = fe_SUB_RotateNameChar(c, up);
        return showName(window);
    }
    // Any other key ends the first-key state, even if the cursor cannot move, so pressing left or
    // right first keeps the proposal for editing.
    window.firstKey = false;
    if (direction == kLeft) {
        if (window.cursor == 0) {
            return KTX_SUCCESS;
        }
        --window.cursor;
        return showName(window);
    }
    if (direction == kRight) {
        // The cursor does not pass a blank, since nameOf would drop whatever was typed after it.
        // With chars 8 it stops at position 7.
        if (window.name[window.cursor] == ' ' || window.cursor >= window.chars - 1) {
            return KTX_SUCCESS;
        }
        ++window.cursor;
        return showName(window);
    }
    return KTX_SUCCESS;
}

std::string nameOf(const SaveWindow& window)
{
    // "A1" padded with blanks gives "A1"; a name that fills the field has no blank and is returned
    // whole.
    const char* space = std::strchr(window.name, ' ');
    return space ? std::string(window.name, static_cast<size_t>(space - window.name)) : std::string(window.name);
}

KtxStatus exists(int32_t kind, const std::string& name, bool* exists)
{
    *exists = false;
    // Reads the list for this kind first, because listed searches whatever list was read last. On
    // a fatal result *exists stays false.
    const KtxStatus read = cfa_GetDataListFile(kind);
    if (ktx_IsFatal(read)) {
        return read;
    }
    *exists = fe_savedfiles::listed(name.c_str());
    return KTX_SUCCESS;
}

bool listed(const char* name)
{
    for (int32_t i = 0; i < CF_FileList.count; ++i) {
        if (ut_stricmp(CF_FileList.entries[i].name, name) == 0) {
            return true;
        }
    }
    return false;
}

KtxStatus warnOf(KtxStatus failure)
{
    int32_t warning = 0, flag = 0;
    // The alarm is raised even when the mapping fails fatally, but the mapping's status is then
    // the one returned.
    const KtxStatus mapped = fe_StoreRecallWarningManager(failure, &warning, &flag);
    const KtxStatus raised = fe_SetAlarmToShow(warning);
    return ktx_IsFatal(mapped) ? mapped : raised;
}

} // namespace fe_savedfiles
