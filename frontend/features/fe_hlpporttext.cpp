// The hint's text: ENTER shows the place's port services, its tide or
// current prediction, or its resort, hut or park services.
#include "frontend/features/fe_portserv_internal.h"

int32_t fe_ps::hintText(int32_t kind)
{
    switch (kind) {
    case 3: return 253;
    case 4: return 254;
    case 5: return 708;
    case 6: return 709;
    case 7: return 743;
    default: return 94;
    }
}
