// The marine track sub-menu's select: "Delete" asks, or says that there is
// no track; "Save All" is entered by its side keys.
#include "editions/marine/fe_tracksubmenu_marine.h"
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/core/fe_alarms.h"

KtxStatus fe_SelectOptOnTrackSubMenuWin(FrontEndDBase*, FeOptEvent*)
{
    if (fe_track::iglTrackSubMenuRow != fe_track_marine::kRowDelete) {
        return KTX_SUCCESS;
    }
    return fe_SetAlarmToShow(fe_menuwin::trackPresent() ? FE_WARNING_DELETE_TRACK : FE_WARNING_NO_TRACK);
}
