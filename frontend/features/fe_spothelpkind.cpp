// The help line of a spotted place: kinds 7, 8, 9 (port, tide, current) and
// 13, 15, 16 (resort, park, hut) take the help kinds 2 to 7.
#include "frontend/features/fe_spot.h"

int32_t fe_SUB_SpotHelpKind(int32_t kind)
{
    switch (kind) {
    case FE_SPOT_PORT:
    case FE_SPOT_TIDE:
    case FE_SPOT_CURRENT: return kind - FE_SPOT_PORT + 2;
    case FE_SPOT_ICONS_1: return 5;
    case FE_SPOT_ICONS_2:
    case FE_SPOT_ICONS_3: return kind - FE_SPOT_ICONS_2 + 6;
    default: return 0;
    }
}
