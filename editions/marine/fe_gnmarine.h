// The marine goto-nearest leave steps the marine select shares: the goto
// leg removed and the view restored, and the results closed for a tide or
// current window.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

// The temporary goto leg removed, no result shown; PLAN back at the cursor
// where the search started, NAV with the route of the settings page; any
// other status only the zoom back and the spot search's flag.
KtxStatus fe_SUB_GotoNearAbort(FrontEndDBase* db);
// The result windows closed and the blinking stopped with status, previous
// status and dialog id left as they are, then fe_SUB_GotoNearAbort.
KtxStatus fe_GNCloseExitForTideCurrent(FrontEndDBase* db);
