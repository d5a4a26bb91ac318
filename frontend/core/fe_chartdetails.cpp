// The ski edition's first-boot chart-detail switches (1 shown, 0 hidden).
#include "frontend/core/fe_settings.h"

const int32_t fe_ChartDetailDefaults[PC_CHART_DETAIL_COUNT] = {
    1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0,
};
