// The outdoor editions' redraw stages: three port stages 9, 10 and 11 after
// the tide and current stages. The marine edition links its own.
#include "chart/cdt_stages.h"

extern const CdtRedrawStages cdt_Stages = {
    .ports = 9,
    .tides = 6,
    .currents = 7,
    .northArrow = 16,
    .route = 17,
    .markers = 18,
    .track = 22,
    .northArrowAbove = 14,
    .keysAbove = 15,
};
