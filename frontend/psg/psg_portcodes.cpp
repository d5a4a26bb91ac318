// The port list's entries: the site's main port, then its secondary sites
// in name order.
#include "frontend/psg/psg_internal.h"

#include <algorithm>

KtxStatus psg_GetPortCodes(FrontEndDBase*, BPContext* ctx)
{
    static int32_t secondary[PSG_PORT_ENTRIES];
    SubPortsInfo[PSG_PORT_SELECTED] = 0;
    SubPortsInfo[PSG_PORT_PAGE] = 1;
    SubPortsInfo[PSG_PORT_COUNT] = 1;
    PortCode main = 0;
    const KtxStatus asked = bp_GetMainPort(ctx, PortInfo.code, &main);
    SubPortsInfo[PSG_PORT_CODES] = asked == KTX_SUCCESS && main > 0 ? main : PortInfo.code;
    BPRange range{};
    const KtxStatus result = bp_GetSecondaryPortCodesByMainPortCode(ctx, SubPortsInfo[PSG_PORT_CODES], &range, 1,
                                                                    secondary, PSG_PORT_ENTRIES - 1);
    if (result != KTX_SUCCESS && result != BP_MORE && result != BP_LIST_TOO_SMALL) {
        // No secondary sites (or none readable): the main port alone.
        return result == BP_NO_SITE ? KTX_SUCCESS : result;
    }
    const int32_t n = std::clamp(secondary[0], 0, PSG_PORT_ENTRIES - 1);
    for (int32_t i = 0; i < n; ++i) {
        SubPortsInfo[PSG_PORT_CODES + 1 + i] = secondary[1 + i];
    }
    SubPortsInfo[PSG_PORT_COUNT] = 1 + n;
    return KTX_SUCCESS;
}
