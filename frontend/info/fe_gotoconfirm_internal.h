// The confirmation's state, shared by its sources.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

namespace fe_gotoconfirm {

// The opening list (0 while closed) and the selected choice.
extern int32_t CurrWin;
extern int32_t SelectedItem;

// Closes this window and the current markers list, leaves the main menu
// and the dialog (the closing of choices 0 and 1 of the markers list).
KtxStatus leaveFromMarkers(FrontEndDBase* db, bool toPlan);

// The chosen answer of lists 1-5 (any other list: nothing); toPlan makes
// the goto from the markers list leave the menu into PLAN.
KtxStatus answer(FrontEndDBase* db, bool toPlan);

} // namespace fe_gotoconfirm
