// The select key of the port list: the site shown is only warned about;
// another entry is jumped to.
#include "frontend/psg/psg_internal.h"

#include "frontend/core/fe_alarms.h"

namespace {

constexpr int kAlreadyHere = 69;

} // namespace

KtxStatus psg_GotoRIDUDAPort(FrontEndDBase* db)
{
    const int32_t entry = SubPortsInfo[PSG_PORT_SELECTED];
    if (entry < 0 || entry >= SubPortsInfo[PSG_PORT_COUNT] || entry >= PSG_PORT_ENTRIES) {
        return KTX_SUCCESS;
    }
    const PortCode code = SubPortsInfo[PSG_PORT_CODES + entry];
    if (code == PortInfo.code) {
        return fe_SetAlarmToShow(kAlreadyHere);
    }
    return psg_GotoSelectedPort(db, code);
}
