// Opening the window layout page: the satellite, trip and 3D window choices
// from the settings ("Off" only for a word of 1).
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_settings.h"

namespace {

using namespace fe_setup;

constexpr int32_t kX = 0, kY = 199;
constexpr int32_t kHelpY = 167;
const size_t kWords[] = {PC_SATELLITE_WINDOW, PC_TRIP_WINDOW, PC_3D_WINDOW};

} // namespace

KtxStatus fe_OpenSetupWindowsMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    KtxStatus result = KTX_SUCCESS;
    for (int32_t row = 0; row < static_cast<int32_t>(std::size(kWords)) && !ktx_IsFatal(result); ++row) {
        const int32_t word = pc_GetInt(db->settings, kWords[row]);
        result = setChoice(&SetupWindowsMainWD, row, word == PCONST_OFF ? kChoiceOff : kChoiceOn);
    }
    return fe_Chain([&] { return result; }, [] { return selectRows(&SetupWindowsMainWD, false); },
                    [] { return openAt(&SetupWindowsMainWD, kX, kY); },
                    [] { return fe_OpenSetupHelpMainWin(kX, kHelpY); });
}
