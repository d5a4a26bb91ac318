// The preview beside the current row of the setup main window: the settings
// its page holds, one a line.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include <array>

namespace {

using namespace fe_setup;

constexpr int32_t kArea = 0;
constexpr int32_t kTextX = 2;
constexpr int32_t kLineStep = 18;
constexpr int32_t kLines = 6;

struct Preview {
    WD* frame;
    const WinInitInfo* info;
    int32_t top;        // line i (from 1) at top - 18 i
    std::array<int32_t, kLines> lines;   // language codes, 0 after the last
};

const Preview kPreviews[] = {
    {&SetupModePreviewWD, &SetupModePreviewInfo, 74, {353, 354, 702, 355}},
    {&SetupDisplayPreviewWD, &SetupDisplayPreviewInfo, 108, {700, 572, 205, 543, 160, 749}},
    {&SetupNavigationPreviewWD, &SetupNavigationPreviewInfo, 18, {180}},
    {&SetupUnitsLangPreviewWD, &SetupUnitsLangPreviewInfo, 78, {294, 175, 143, 62}},
    {&SetupWindowsPreviewWD, &SetupWindowsPreviewInfo, 54, {456, 484, 529}},
    {&SetupOthersPreviewWD, &SetupOthersPreviewInfo, 36, {255, 471}},
};

const Preview* currentPreview()
{
    const int32_t row = iglCurrSetupMenuItem;
    return row >= 0 && row < static_cast<int32_t>(std::size(kPreviews)) ? &kPreviews[row] : nullptr;
}

} // namespace

KtxStatus fe_OpenPreviewOnSetupMenuWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const Preview* preview = currentPreview();
    if (!preview) {
        return KTX_SUCCESS;
    }
    WD* frame = preview->frame;
    KtxStatus result = fe_Chain([&] { return openAt(frame, preview->info->windowInit->x, preview->info->windowInit->y); },
                                [&] { return WN_WinRefresh(frame, 0, &scrfull); },
                                [&] { return WN_DAClearAll(frame, kArea, &scrfull); });
    for (int32_t i = 0; i < kLines && preview->lines[i] != 0 && !ktx_IsFatal(result); ++i) {
        char text[64];
        langText(preview->lines[i], text, sizeof text);
        result = print(frame, kArea, kFont, kTextX, preview->top - kLineStep * (i + 1), text, kNavy);
    }
    const KtxStatus refreshed = WN_WinRefresh(frame, 1, &scrfull);
    return ktx_IsFatal(result) ? result : refreshed;
}

KtxStatus fe_ClosePreviewOnSetupMenuWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const Preview* preview = currentPreview();
    return preview ? closeIfShown(preview->frame) : KTX_SUCCESS;
}
