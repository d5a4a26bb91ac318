// Deleting the track: erased from the chart, the pages emptied, the filter
// and the drawing records set up again; while recording a new track starts
// at the ship (with the date, time and altitude word where the edition
// keeps them). The chart is redrawn and the empty track backed up.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"

using namespace fe_track;

KtxStatus fe_track::deleteTrack(FrontEndDBase* db, bool pointWords)
{
    refreshColours(db);
    KtxStatus result = fe_Chain([db] { return fe_DrawTrackRubberBand(db, FE_TRACK_BAND_OFF); },
                                [db] { return fe_DrawTrack(db); },
                                [] { return underTrackLock([] { return fe_RTMInitializeTrack(page()); }); },
                                [] { return fe_InitializeTrack(); }, [db] { return fe_InitializeTrackVolatile(db); });
    if (!ktx_IsFatal(result) && pc_GetInt(db->settings, PC_TRACKING) == FE_TRACKING_ON) {
        result = underTrackLock([db, pointWords] {
            KtxStatus stored = RTM_EMPTY;
            int16_t index = -1;
            return fe_Chain([&] { return startAtShip(db, &stored, pointWords ? &index : nullptr, pointWords); },
                            [&] { return pointWords ? fe_SUB_StoreTrackAltitude(db, stored, index, 0) : KTX_SUCCESS; });
        });
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->fullRedrawRequest = 1;
    return fd_FlashBackup(kBackupTrack);
}
