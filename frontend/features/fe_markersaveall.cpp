// Save all (dialog 80): the name of a new marker group edited in place, a
// name already on the card asked about, and the store of the current
// markers as that group's ".mrk" file, which empties the marker line.
#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_marker_internal.h"
#include "frontend/features/fe_route.h"
#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_hardware.h"

#include "backend/bkm.h"
#include "chart/cfa.h"
#include "chart/chart_status.h"
#include "platform/ut.h"
#include "ui/win_textfield.h"

#include <cstring>
#include <string>

// Read as pairs of characters, each pair being the first and last of a range, up to the closing
// zero. fe_SUB_RotateNameChar relies on this form, and the text field is given the same set.
const char* const FileNameCharSet = Dos_CharSet;

namespace {

using namespace fe_menuwin;

constexpr int32_t kField = 0;
constexpr const char* kExtension = ".mrk";
// Both the fallback when no default name can be proposed and the text the first up or down key
// starts from.
constexpr const char* kFirstKeyName = "A       ";

// Open while its frame is shown.
bool bglMarkerSaveAllWinOpen() { return shown(MarkerSaveAllWD); }
// Set on entering the window and cleared by the first up or down key, which starts a fresh name
// instead of turning a character of the proposed one.
bool bwkMarkerSaveAllDownKey = false;
// Filled up with spaces to its full length, so that each cursor position has a character to turn.
// It outlives the window, which the overwrite path depends on.
char name[FE_SAVE_ALL_NAME_CHARS + 1] = "A       ";
int32_t cursor = 0;

KtxStatus showName()
{
    return fe_Chain([] { return WN_TFSetTextString(&MarkerSaveAllWD, kField, name, &scrfull); },
                    [] { return WN_TFSetElem(&MarkerSaveAllWD, kField, cursor, &scrfull); });
}

// Longer texts are cut and shorter ones padded: "AB" is stored as AB followed by spaces.
void setName(const char* text)
{
    std::memset(name, ' ', FE_SAVE_ALL_NAME_CHARS);
    const size_t n = std::min(std::strlen(text), static_cast<size_t>(FE_SAVE_ALL_NAME_CHARS));
    std::memcpy(name, text, n);
    name[FE_SAVE_ALL_NAME_CHARS] = '\0';
}

// The group's name: the field's text up to its first space.
std::string groupName()
{
    // A space ends the name, so "AB C" gives the group AB, and a name that begins with a space
    // gives an empty group, which callers treat as nothing to save.
    const char* space = std::strchr(name, ' ');
    return space ? std::string(name, static_cast<size_t>(space - name)) : std::string(name);
}

// Refreshes the card's list of marker files and compares without regard to case, so "ab" and "AB"
// are the same group.
KtxStatus groupExists(const std::string& group, bool* exists)
{
    *exists = false;
    const KtxStatus listed = cfa_GetDataListFile(CFA_KIND_MARKERS);
    if (ktx_IsFatal(listed)) {
        return listed;
    }
    for (int32_t i = 0; i < CF_FileList.count && !*exists; ++i) {
        *exists = ut_stricmp(CF_FileList.entries[i].name, group.c_str()) == 0;
    }
    return KTX_SUCCESS;
}

KtxStatus closeAndLeave(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_CloseMarkerSaveAllWin(db); }, [db] { return fe_CloseMarkerSubMenuWin(db); },
                    [db] { return fe_CloseMarkerCurrentListWin(db); }, [db] { return leaveToChart(db); });
}

} // namespace

// Turns a character one step through the allowed set, with wrap-around. If the ranges were A to Z
// and 0 to 9, up from Z would give 0, up from 9 would give A and down from A would give 9. A
// character outside the set goes to the first one on up and to the last one on down. The set needs
// at least one range.
char fe_SUB_RotateNameChar(char c, bool up)
{
    std::string set;
    for (const char* pair = FileNameCharSet; pair[0] && pair[1]; pair += 2) {
        for (char k = pair[0]; k <= pair[1]; ++k) {
            set += k;
        }
    }
    const size_t at = set.find(c);
    if (at == std::string::npos) {
        return up ? set.front() : set.back();
    }
    return up ? set[(at + 1) % set.size()] : set[(at + set.size() - 1) % set.size()];
}

const char* fe_MarkerSaveAllName() { return name; }
int32_t fe_MarkerSaveAllCursor() { return cursor; }

KtxStatus fe_OpenMarkerSaveAllWin(FrontEndDBase*)
{
    if (bglMarkerSaveAllWinOpen()) {
        return KTX_SUCCESS;
    }
    char proposed[CFA_NAME_BYTES] = {};
    // A missing card is treated like a status of the name call, so both go through the same checks
    // below.
    const KtxStatus named = cardPresent() ? cfa_GetDefaultName(proposed, CFA_KIND_MARKERS) : CFA_NO_CARD;
    if (ktx_IsFatal(named)) {
        return named;
    }
    // Too many files only means that no name can be proposed, so the window still opens with the
    // fallback. Other non-fatal answers raise the card alarm and leave it closed.
    if (named == CFA_TOO_MANY_FILES) {
        std::strcpy(proposed, kFirstKeyName);
    } else if (named != KTX_SUCCESS) {
        return fe_SetAlarmToShow(FE_WARNING_NO_CARD);
    }
    setName(proposed);
    cursor = 0;
    const KtxStatus result =
        fe_Chain([] { return WN_TFSetCharSet(&MarkerSaveAllWD, kField, FileNameCharSet, &scrfull); },
                 [] { return WN_TFSelect(&MarkerSaveAllWD, kField, 0, &scrfull); }, [] { return showName(); },
                 [] { return openAtItsPlace(&MarkerSaveAllWD, MarkerSaveAllInfo); },
                 [] { return openAtItsPlace(&MarkerSaveAllHelpWD, MarkerSaveAllHelpInfo); });
    return result;
}

KtxStatus fe_CloseMarkerSaveAllWin(FrontEndDBase*)
{
    if (!bglMarkerSaveAllWinOpen()) {
        return KTX_SUCCESS;
    }
    return fe_Chain([] { return closeIfShown(&MarkerSaveAllHelpWD); }, [] { return closeIfShown(&MarkerSaveAllWD); });
}

// Moves the focus from the sub menu into the name field of a window that is already open. The
// proposed name is kept until the first up or down key.
KtxStatus fe_GetIntoMarkerSaveAllWin(FrontEndDBase* db)
{
    if (!cardPresent() || !bglMarkerSaveAllWinOpen()) {
        return fe_SetAlarmToShow(FE_WARNING_NO_CARD);
    }
    db->optEvent.dialogId = FE_DIALOG_MARKER_SAVE_ALL;
    cursor = 0;
    bwkMarkerSaveAllDownKey = true;
    return fe_Chain([db] { return fe_ChageHilightOnMarkerSubMenuWin(db, FE_ROW_PARENT_BACK, FE_ROW_PARENT_TEXT); },
                    [] { return WN_TFSelect(&MarkerSaveAllWD, kField, 1, &scrfull); }, [] { return showName(); });
}

KtxStatus fe_MoveOptOnMarkerSaveAllWin(FrontEndDBase*, FeOptEvent* option)
{
    const int32_t direction = option->direction;
    if (direction == kUp || direction == kDown) {
        if (bwkMarkerSaveAllDownKey) {
            bwkMarkerSaveAllDownKey = false;
            setName(kFirstKeyName);
            return showName();
        }
        const bool up = direction == kUp;
        char& c = name[cursor];
        // The first character stops at Z going up and at A going down, while the others run round
        // the whole set.
        if (cursor == 0 && ((up && c == 'Z') || (!up && c == 'A'))) {
            return KTX_SUCCESS;
        }
        c = fe_SUB_RotateNameChar(c, up);
        return showName();
    }
    if (direction == kLeft) {
        if (cursor == 0) {
            return KTX_SUCCESS;
        }
        --cursor;
        return showName();
    }
    if (direction == kRight) {
        // The cursor can't move past a space, since characters behind it would not belong to the
        // group's name. A character has to be chosen here before the next can be reached.
        if (name[cursor] == ' ' || cursor >= FE_SAVE_ALL_NAME_CHARS - 1) {
            return KTX_SUCCESS;
        }
        ++cursor;
        return showName();
    }
    return KTX_SUCCESS;
}

// Stores at once only under a name that is new on the card. For an existing one it raises the
// question and leaves the window open; fe_OverWriteAlarmOnMarkerSaveAllWin then does the storing.
KtxStatus fe_SelectOptOnMarkerSaveAllWin(FrontEndDBase* db, FeOptEvent*)
{
    const std::string group = groupName();
    if (group.empty()) {
        return KTX_SUCCESS;
    }
    bool exists = false;
    const KtxStatus checked = groupExists(group, &exists);
    if (ktx_IsFatal(checked)) {
        return checked;
    }
    if (exists) {
        return fe_SetAlarmToShow(FE_QUESTION_OVERWRITE_GROUP);
    }
    return fe_Chain([db] { return fe_StoreMarkersOnSaveAllWin(db); }, [db] { return closeAndLeave(db); });
}

KtxStatus fe_OverWriteAlarmOnMarkerSaveAllWin(FrontEndDBase* db)
{
    if (groupName().empty()) {
        return KTX_SUCCESS;
    }
    // The windows are closed before the store here, the reverse of the direct path. The store
    // still finds the group's name because it reads the static text and not the field.
    return fe_Chain([db] { return closeAndLeave(db); }, [db] { return fe_StoreMarkersOnSaveAllWin(db); });
}

KtxStatus fe_LeaveOptOnMarkerSaveAllWin(FrontEndDBase* db, FeOptEvent*)
{
    db->optEvent.dialogId = FE_DIALOG_MARKER_SUB_MENU;
    if (!bglMarkerSaveAllWinOpen()) {
        return KTX_SUCCESS;
    }
    return fe_Chain([] { return WN_TFSelect(&MarkerSaveAllWD, kField, 0, &scrfull); },
                    [db] { return fe_ChageHilightOnMarkerSubMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); });
}

KtxStatus fe_StoreMarkersOnSaveAllWin(FrontEndDBase* db)
{
    if (!cardPresent()) {
        return fe_SetAlarmToShow(FE_WARNING_NO_CARD);
    }
    // The name GROUP1 gives the file GROUP1.mrk.
    const std::string file = groupName() + kExtension;
    char directory[CFA_PATH_CHARS] = {};
    // The markers are drawn while the page still holds them, because a successful store empties
    // the line.
    KtxStatus result = fe_Chain([db] { return drawMarkers(db); },
                                [&] { return cfa_GetPath(CFA_DIR_MARKERS, directory); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    const KtxStatus stored = bkm_Store(BKM_ITEM_MARKERS, directory, file.c_str(), 1);
    if (ktx_IsFatal(stored)) {
        return stored;
    }
    if (stored == KTX_SUCCESS) {
        // A marker selected on the chart no longer exists after the store, so its selection is
        // dropped. MarkerInfo is then reset, as its home and recent handles belonged to the
        // emptied line.
        if (db->spotSearchKind == FE_SPOT_MARKER) {
            result = fe_DisableItemSelection(db);
        }
        fe_MarkerInfoInit(fe_markerinfo::of(db));
        result = fe_Chain([result] { return result; }, [] { return fe_SetAlarmToShow(FE_WARNING_GROUP_SAVED); },
                          [db] { return fe_RedrawRouteOnMarkerCurrentListWin(db); });
    } else {
        // A store that failed kept the markers (or emptied the page after a
        // complete file): whatever the page holds is drawn again.
        int32_t warning = 0, flag = 0;
        const KtxStatus mapped = fe_StoreRecallWarningManager(stored, &warning, &flag);
        // Only a fatal mapping stops the chain; other statuses are turned into success so that the
        // warning is shown and the markers are drawn again.
        result = fe_Chain([mapped] { return ktx_IsFatal(mapped) ? mapped : KTX_SUCCESS; },
                          [warning] { return fe_SetAlarmToShow(warning); }, [db] { return drawMarkers(db); });
    }
    return fe_Chain([result] { return result; }, [] { return fd_FlashBackup(fe_marker::kBackupSettings); });
}
