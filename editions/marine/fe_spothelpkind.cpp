// The marine help line of a spotted place: port, tide and current (kinds 7,
// 8, 9) take the help kinds 2, 3, 4; no other kind has one.
#include "frontend/features/fe_spot.h"

int32_t fe_SUB_SpotHelpKind(int32_t kind)
{
    return kind >= FE_SPOT_PORT && kind <= FE_SPOT_CURRENT ? kind - FE_SPOT_PORT + 2 : 0;
}
