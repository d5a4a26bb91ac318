// The preview beside the current row of the setup main window: the settings
// its page holds, one a line (the edition's lines in the edition's frame).
#include "frontend/info/fe_setup_internal.h"
#include "frontend/info/fe_setupmain_edition.h"

#include "frontend/info/fe_info_status.h"

namespace {

using namespace fe_setup;

constexpr int32_t kArea = 0;
constexpr int32_t kTextX = 2;
constexpr int32_t kLineStep = 18;

// The row's lines printed into its preview.
KtxStatus printLines(const SetupMainRow& row)
{
    WD* frame = row.preview;
    KtxStatus result = fe_Chain([&] { return WN_WinRefresh(frame, 0, &scrfull); },
                                [&] { return WN_DAClearAll(frame, kArea, &scrfull); });
    for (int32_t i = 0; i < kPreviewLines && row.lines[i] != 0 && !ktx_IsFatal(result); ++i) {
        char text[64];
        langText(row.lines[i], text, sizeof text);
        result = print(frame, kArea, kFont, kTextX, row.previewTop - kLineStep * (i + 1), text, kNavy);
    }
    const KtxStatus refreshed = WN_WinRefresh(frame, 1, &scrfull);
    return ktx_IsFatal(result) ? result : refreshed;
}

// The lines of the row whose preview is the frame given.
KtxStatus printLinesOf(const WD* frame)
{
    const SetupMainLayout& layout = setupMainLayout();
    for (int32_t row = 0; row < layout.count; ++row) {
        if (layout.rows[row].preview == frame) {
            return printLines(layout.rows[row]);
        }
    }
    return KTX_SUCCESS;
}

} // namespace

KtxStatus fe_PrintOnSetupNavigationPreviewWin() { return printLinesOf(&SetupNavigationPreviewWD); }
KtxStatus fe_PrintOnSetupUnitsLangPreviewWin() { return printLinesOf(&SetupUnitsLangPreviewWD); }
KtxStatus fe_PrintOnSetupWindowsPreviewWin() { return printLinesOf(&SetupWindowsPreviewWD); }

KtxStatus fe_OpenPreviewOnSetupMenuWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const SetupMainRow* preview = setupMainRow(iglCurrSetupMenuItem);
    if (!preview) {
        return KTX_SUCCESS;
    }
    const WnInit* place = preview->previewInfo->windowInit;
    return fe_Chain([&] { return openAt(preview->preview, place->x, place->y); },
                    [&] { return printLines(*preview); });
}

KtxStatus fe_ClosePreviewOnSetupMenuWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const SetupMainRow* preview = setupMainRow(iglCurrSetupMenuItem);
    return preview ? closeIfShown(preview->preview) : KTX_SUCCESS;
}
