// The recall of a saved track in place of the one in memory: the drawn
// track taken off, the windows closed, the file read into page 10 and the
// track drawn as it then stands (the marine edition replaces this file).
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"
#include "frontend/features/fe_savedfiles.h"

#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/info/fe_gotoconfirm.h"

#include "backend/bkm.h"
#include "chart/cfa.h"

#include <string>

KtxStatus fe_RecallOnTrackOldListWin(FrontEndDBase* db)
{
    using namespace fe_menuwin;
    const std::string file = std::string(fe_SelectedTrackFile()) + ".trk";
    char directory[CFA_PATH_CHARS] = {};
    KtxStatus result = fe_Chain(
        [db] { return fe_DrawTrackRubberBand(db, FE_TRACK_BAND_OFF); }, [db] { return fe_DrawTrack(db); },
        [db] { return fe_CloseGotoConfirmWin(db); }, [db] { return fe_CloseTrackOldListWin(db); },
        [db] { return fe_ShowTrackMenuWin(db); }, [db] { return leaveToChart(db); },
        [&] { return cfa_GetPath(CFA_DIR_TRACKS, directory); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    const KtxStatus recalled = bkm_Recall(BKM_ITEM_TRACK, directory, file.c_str());
    if (ktx_IsFatal(recalled)) {
        return recalled;
    }
    result = recalled == KTX_SUCCESS ? KTX_SUCCESS : fe_savedfiles::warnOf(recalled);
    result = fe_Chain([result] { return result; }, [db] { return fe_DrawTrack(db); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (pc_GetInt(db->settings, PC_TRACKING) == FE_TRACKING_ON) {
        result = fe_Chain([db] { return fe_SUB_ActivateTracking(db); },
                          [db] { return fe_DrawTrackRubberBand(db, FE_TRACK_BAND_DRAWN); });
    } else {
        db->trackBandState = FE_TRACK_BAND_OFF;
    }
    if (REDRAW_GetStatus() < REDRAW_PHASE_TRACK) {
        db->fullRedrawRequest = 1;
    }
    return result;
}
