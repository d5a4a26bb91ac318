// The hint's text: ENTER shows the tide or current prediction of a station,
// the port services of anything else.
#include "frontend/features/fe_portserv_internal.h"

int32_t fe_ps::hintText(int32_t kind)
{
    switch (kind) {
    case 3: return 253;
    case 4: return 254;
    default: return 94;
    }
}
