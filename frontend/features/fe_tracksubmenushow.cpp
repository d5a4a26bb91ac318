// The track sub-menu shown again at its place after it was hidden.
#include "frontend/features/fe_track.h"

#include "frontend/features/fe_markermenu_internal.h"

KtxStatus fe_ShowTrackSubMenuWin(FrontEndDBase*) { return fe_menuwin::show(&TrackSubMenuWD); }
