// The hiking edition's first-boot chart-detail switches (1 shown, 0 hidden):
// other trails, roads, hydrography, hiking trails and outdoor points shown.
#include "frontend/core/fe_settings.h"

const int32_t fe_ChartDetailDefaults[PC_CHART_DETAIL_COUNT] = {
    1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1,
};
