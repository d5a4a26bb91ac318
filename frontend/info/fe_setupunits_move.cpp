// The move key of the units and language page: up and down over the rows
// (the distance-unit text highlighted while its row is current); left and
// right change the time reference, open the distance units, change the
// bearing or switch the interface language.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/features/fe_goto_windows.h"

namespace {

using namespace fe_setup;

WD* page() { return &SetupUnitsLangMainWD; }

// The language number of a list entry.
int32_t numberOf(int32_t entry) { return SetupUnitsLangNumbers[entry >= 0 && entry < kLanguageEntries ? entry : 0]; }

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
    case kUnitsRowBearing: return changeBearing(db);
    case kUnitsRowLanguage: return stepLanguage(db, direction, numberOf);
    default: return KTX_SUCCESS;
    }
}
