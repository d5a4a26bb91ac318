// The program's orderly end with a hand-over code: the launcher outside the
// program starts the program the code names.
#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_shutdown.h"

#include "platform/host.h"

KtxStatus fe_ExitApplication(FrontEndDBase*, int exitCode)
{
    KtxStatus result = fe_SUB_FormatShortRoute();
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = fe_SUB_WaitFinalStore();
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = Stop_Processes();
    if (ktx_IsFatal(result)) {
        return result;
    }
    host_EndProcess(exitCode);
}
