// What the load-chart list's sources share.
#pragma once

#include "frontend/info/wm_ldcha.h"

namespace wm_ldcha {

// The record the list was opened with (its settings name the chart in use).
extern FrontEndDBase* Database;
// The row selected on the current page.
extern int32_t SelectedRow;
// The new-chart flag the confirmation raises.
extern int32_t NewChartFlag;

// Charts in the list, within its capacity.
int32_t chartCount();
// The bar moved to a row of the current page (the old row drawn normally).
KtxStatus selectRow(int32_t row);
// The horizontal scroll and its thumb at a position 0-5.
KtxStatus scrollTo(int32_t steps);
// The list has the keys (no chart information over it).
inline int32_t focused() { return LoadChartInfoOpen ? 0 : 1; }

} // namespace wm_ldcha
