// Goto latitude/longitude: the window opened with the start position to the
// right of the main menu.
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_internal.h"

namespace {
constexpr int32_t kX = 60, kY = 163, kHelpY = 131;
} // namespace

KtxStatus fe_OpenGotoLatLonWindow(FrontEndDBase* db, int32_t* next)
{
    return fe_goto::openLatLon(db, next, kX, kY, kHelpY);
}
