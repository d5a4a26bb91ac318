// The tide and current context bound to a chart's blue pages (alone in
// this file, so that another edition's binding takes its place at the link).
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_bluepages_internal.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_settings.h"

#include "chart/cha.h"
#include "chart/ch2_resource.h"
#include "marine/bp.h"
#include "marine/tc_records.h"

using namespace fe_bp;

KtxStatus fe_LoadTCbpContext(FrontEndDBase* db, int32_t chart)
{
    bool bound = false;
    return bindTideContext(db, chart, &bound);
}
