// The keys of the display setups' warnings: which close the warning and
// which make it answer.
#include "frontend/info/fe_displaysetup_internal.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_shutdown.h"

namespace {

KtxStatus dismiss() { return fe_SetAlarmToShow(FE_ALARM_NONE); }

} // namespace

bool fe_display::closeOutdoorWarning(const FeKeyEvent* key, KtxStatus* result)
{
    *result = KTX_SUCCESS;
    // Other key states leave the warning up and report success through result.
    if (key->state != FE_KEY_PRESSED) {
        return false;
    }
    *result = dismiss();
    // ENTER answers only once the warning was dismissed without a fatal code, so the caller's
    // action does not run on a failed dismissal.
    return !ktx_IsFatal(*result) && key->key == FE_KEY_ENTER;
}

bool fe_display::closeSafetyWarning(const FeKeyEvent* key, KtxStatus* result)
{
    *result = KTX_SUCCESS;
    if (key->state != FE_KEY_PRESSED) {
        return false;
    }
    switch (key->key) {
    case FE_KEY_OTHER:
    case FE_KEY_PAGE:
        *result = dismiss();
        // These keys close the warning without an answer; a failed dismissal reaches the caller
        // through result alone.
        return false;
    case FE_KEY_ENTER:
    case FE_KEY_GOTO:
        *result = dismiss();
        return !ktx_IsFatal(*result);
    default:
        // Other keys leave the warning open, unlike in closeOutdoorWarning.
        return false;
    }
}

KtxStatus fe_display::consumedAfter(KtxStatus result) { return ktx_IsFatal(result) ? result : FE_KEY_CONSUMED; }
