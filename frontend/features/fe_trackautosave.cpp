// The automatic save of a nearly full track: the question when tracking
// starts leads to the name window (dialog 85) of the base name, and the
// save takes the first free name of base and number that the card's lists
// can tell apart.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"
#include "frontend/features/fe_savedfiles.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_settings.h"

#include "chart/cfa.h"
#include "chart/chart_status.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

bool bwkTrackAutoSaveNameDownKey = false;

namespace {

using namespace fe_menuwin;

// The settings slot is read and written as one block of this size, so storedBase and storeBase
// must both use it.
constexpr size_t kBaseBytes = 8;

fe_savedfiles::SaveWindow nameWindow{&TrackAutoSaveNameWD, &TrackAutoSaveNameInfo, &TrackSaveHelpWD,
                                     &TrackSaveHelpInfo, CFA_KIND_TRACKS, FE_AUTOSAVE_BASE_CHARS, bwkTrackAutoSaveNameDownKey};

// The buffer is one byte longer than the slot and zeroed, so a name that fills all 8 bytes still
// ends in a zero. strnlen then cuts it to the characters a base may have.
std::string storedBase(const FrontEndDBase* db)
{
    char base[kBaseBytes + 1] = {};
    std::memcpy(base, db->settings + PC_AUTOSAVE_NAME, kBaseBytes);
    return std::string(base, strnlen(base, FE_AUTOSAVE_BASE_CHARS));
}

// The whole slot is rewritten from a zeroed buffer, so a short base leaves no tail of a longer one
// behind it. FE_AUTOSAVE_BASE_CHARS must not exceed kBaseBytes, or the copy would run past the
// buffer.
void storeBase(FrontEndDBase* db, const std::string& base)
{
    char bytes[kBaseBytes] = {};
    std::memcpy(bytes, base.data(), std::min(base.size(), static_cast<size_t>(FE_AUTOSAVE_BASE_CHARS)));
    std::memcpy(db->settings + PC_AUTOSAVE_NAME, bytes, kBaseBytes);
}

} // namespace

bool bglIsTrackAutoSaveNameWinOpen() { return fe_savedfiles::isOpen(nameWindow); }

const char* fe_TrackAutoSaveName() { return nameWindow.name; }

KtxStatus fe_OpenTrackAutoSaveNameWin(FrontEndDBase* db)
{
    if (!cardPresent()) {
        return fe_SetAlarmToShow(FE_WARNING_NO_CARD);
    }
    return fe_savedfiles::openWith(nameWindow, storedBase(db).c_str());
}

KtxStatus fe_CloseTrackAutoSaveNameWin(FrontEndDBase*) { return fe_savedfiles::close(nameWindow); }

KtxStatus fe_GetIntoTrackAutoSaveNameWin(FrontEndDBase* db)
{
    if (!bglIsTrackAutoSaveNameWinOpen()) {
        return KTX_SUCCESS;
    }
    db->optEvent.dialogId = FE_DIALOG_TRACK_AUTOSAVE_NAME;
    return fe_Chain([db] { return fe_PrintStingOnTrackMenuWin(db, FE_ROW_PARENT_BACK, FE_ROW_PARENT_TEXT); },
                    [] { return fe_savedfiles::getInto(nameWindow); });
}

KtxStatus fe_MoveOptOnTrackAutoSaveNameWin(FrontEndDBase*, FeOptEvent* option)
{
    return fe_savedfiles::move(nameWindow, option->direction);
}

KtxStatus fe_SelectOptOnTrackAutoSaveNameWin(FrontEndDBase* db, FeOptEvent*)
{
    const std::string base = fe_savedfiles::nameOf(nameWindow);
    // An empty name leaves both the stored base and the automatic save setting as they were; the
    // window closes all the same.
    if (!base.empty()) {
        storeBase(db, base);
        pc_SetInt(db->settings, PC_TRACK_AUTOSAVE, FE_AUTOSAVE_ON);
    }
    return fe_Chain([db] { return fe_CloseTrackAutoSaveNameWin(db); }, [db] { return leaveToChart(db); });
}

KtxStatus fe_LeaveOptOnTrackAutoSaveNameWin(FrontEndDBase* db, FeOptEvent*)
{
    // Leaving without a name switches the automatic save off, and the focus goes back to the track
    // menu before its row is painted as the focused one.
    db->optEvent.dialogId = FE_DIALOG_TRACK_MENU;
    pc_SetInt(db->settings, PC_TRACK_AUTOSAVE, FE_AUTOSAVE_OFF);
    return fe_Chain([db] { return fe_PrintStingOnTrackMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_PARENT_TEXT); },
                    [db] { return fe_CloseTrackAutoSaveNameWin(db); });
}

KtxStatus fe_GetTrackAutoSaveName(const char* base, char* name)
{
    const KtxStatus listed = cfa_GetDataListFile(CFA_KIND_TRACKS);
    // CFA_NO_FILE is no obstacle here: with no track on the card the first candidate is already
    // free.
    if (ktx_IsFatal(listed) || (listed != KTX_SUCCESS && listed != CFA_NO_FILE)) {
        return listed;
    }
    // The lists hold names of at most 8 characters: a longer candidate
    // could never be told apart from the files.
    for (int32_t n = 1; n <= CFA_MAX_FILES; ++n) {
        char candidate[32];
        // The number has at least two digits and grows when needed: base SKI gives SKI01, SKI02
        // and later SKI100. Higher numbers never make the name shorter, so the first candidate
        // that is too long ends the search.
        std::snprintf(candidate, sizeof candidate, "%.*s%02.0f", FE_AUTOSAVE_BASE_CHARS, base, static_cast<double>(n));
        if (std::strlen(candidate) > static_cast<size_t>(CFA_NAME_CHARS)) {
            break;
        }
        if (!fe_savedfiles::listed(candidate)) {
            // The caller's buffer must hold CFA_NAME_CHARS characters and the closing zero.
            std::strcpy(name, candidate);
            return KTX_SUCCESS;
        }
    }
    return CFA_TOO_MANY_FILES;
}

KtxStatus fe_TrackAutoSave(FrontEndDBase* db)
{
    char name[CFA_NAME_BYTES] = {};
    const std::string base = storedBase(db);
    const KtxStatus named = fe_GetTrackAutoSaveName(base.c_str(), name);
    if (ktx_IsFatal(named)) {
        return named;
    }
    // With no free name or no readable list the setting goes from on to suspended.
    // fe_GenerateTrack saves only while it is on, so the alarm does not come back with every new
    // position. A fatal status has already returned above with the setting unchanged.
    if (named != KTX_SUCCESS) {
        pc_SetInt(db->settings, PC_TRACK_AUTOSAVE, FE_AUTOSAVE_SUSPENDED);
        return fe_SetAlarmToShow(named == CFA_NO_CARD ? FE_WARNING_NO_CARD : FE_WARNING_CARD_FILE_FAILURE);
    }
    return fe_ProcessTrackStore(db, name);
}
