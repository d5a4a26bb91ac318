// The move key of the marine units and language page: up and down over the
// five rows (the distance-unit text highlighted while its row is current);
// left and right change the time reference, open the distance units, step
// the depth unit (the contours applied again in it), change the bearing or
// switch to one of eleven languages.
#include "editions/marine/fe_setupmarine.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_setup_internal.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_goto_windows.h"

namespace {

using namespace fe_setup;

WD* page() { return &SetupUnitsLangMainWD; }

// The depth unit one step right ((index + 1) mod 3) or left (0 to 2): the
// word is index + 1; the over-zoom window and both contours follow it.
KtxStatus changeDepthUnit(FrontEndDBase* db, int32_t direction)
{
    const int32_t current = choiceAt(page(), kDepthChoice);
    const int32_t index = direction == kRight ? (current + 1) % kDepthUnits : (current + kDepthUnits - 1) % kDepthUnits;
    const KtxStatus result =
        fe_Chain([=] { return setChoice(page(), kDepthChoice, index); },
                 [=] {
                     pc_SetInt(db->settings, PC_DEPTH_UNIT, index + 1);
                     return fe_UpdateOverZoomWin(db);
                 },
                 [=] { return fe_SetSafetyContour(db, db->settings[PC_SAFETY_POSITION]); },
                 [=] { return fe_SetDepthContour(db, db->settings[PC_DEPTH_CONTOUR_POSITION]); });
    if (!ktx_IsFatal(result)) {
        db->chartSettingsChanged = 1;
    }
    return result;
}

// A list entry's language number is the entry.
int32_t numberOf(int32_t entry) { return entry >= 0 && entry < kMarineLanguages ? entry : 0; }

} // namespace

KtxStatus fe_MoveOptOnSetupUnitsLangMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t direction = option->direction;
    if (direction == kUp || direction == kDown) {
        return moveUnitsRow(db, direction);
    }
    if (direction != kLeft && direction != kRight) {
        return KTX_SUCCESS;
    }
    switch (currentRow(page())) {
    case kUnitsRowTime: return changeTimeRef(db);
    case kUnitsRowDistance: return fe_OpenDistanceUnitsWin(db);
    case kMarineUnitsRowDepth: return changeDepthUnit(db, direction);
    case kMarineUnitsRowBearing: return changeBearing(db);
    case kMarineUnitsRowLanguage: return stepLanguage(db, direction, numberOf);
    default: return KTX_SUCCESS;
    }
}
