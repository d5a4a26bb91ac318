// Opening the navigation page: the calibration choice from the settings.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_settings.h"

namespace {

using namespace fe_setup;

constexpr int32_t kX = 0, kY = 235;
constexpr int32_t kHelpY = 203;
constexpr int32_t kCalibration = 0;

} // namespace

KtxStatus fe_OpenSetupNavigationMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t choice = choiceOf(pc_GetInt(db->settings, PC_CALIBRATION));
    return fe_Chain([=] { return setChoice(&SetupNavigationMainWD, kCalibration, choice); },
                    [] { return selectRows(&SetupNavigationMainWD, false); },
                    [] { return openAt(&SetupNavigationMainWD, kX, kY); },
                    [] { return fe_OpenSetupHelpMainWin(kX, kHelpY); });
}
