// The outdoor demo's arrival: the next flight starts at once.
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_edition.h"

#include "platform/ktx_task.h"

KtxStatus fe_DemoArrival(FrontEndDBase* db)
{
    db->demo.stepTime = KTX_Retrieve_Clock();
    return fe_SUB_GlobalView(db);
}
