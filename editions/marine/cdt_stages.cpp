// The marine redraw stages: one port stage 5 ahead of the tide and current
// stages, and the later stages four lower than the outdoor editions'.
#include "chart/cdt_stages.h"

extern const CdtRedrawStages cdt_Stages = {
    .ports = 5,
    .tides = 6,
    .currents = 7,
    .northArrow = 12,
    .route = 13,
    .markers = 14,
    .track = 18,
    .northArrowAbove = 10,
    .keysAbove = 11,
};
