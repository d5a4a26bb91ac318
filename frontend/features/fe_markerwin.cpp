// The marker window and its key-help strip: opening beside the cursor,
// closing, the symbol box with its focus frame and the arrow keys' repeat
// while the window is open.
#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_marker_internal.h"
#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_tables.h"
#include "frontend/core/fe_windows.h"

#include "platform/sys_input.h"
#include "ui/wn_api.h"

namespace {

constexpr int32_t kSymbolBox = 0;
constexpr int32_t kStripHeight = 32;
constexpr uint8_t kScratch24Slot = 7;
constexpr int32_t kArrowKeys[] = {77, 75, 72, 80};
constexpr unsigned kRepeatDelay = 300;
constexpr unsigned kOpenRate = 200;
constexpr unsigned kClosedRate = 60;

void arrowRepeat(unsigned rate)
{
    for (int key : kArrowKeys) {
        sys_KB_SingleKeySetup(key, kRepeatDelay, rate);
    }
}

} // namespace

KtxStatus fe_SUB_DrawMarkerSymbolBox(int32_t symbol, bool frame)
{
    WD* w = &MarkerWD;
    const int32_t ink = fe_GetColorIndex(0xEA1F);
    DaBitmap bitmap{kScratch24Slot, 0, 1, 1};
    WinColorInput colour{10, frame ? static_cast<uint16_t>(0x0000) : static_cast<uint16_t>(0xFFFF)};
    // The frame's outline, 25 x 27 from (2, 2); draw-area rectangles fill.
    DaLine sides[] = {{2, 2, 24, 0}, {2, 28, 24, 0}, {2, 2, 0, 26}, {26, 2, 0, 26}};
    // The picture's background (index 0) leaves the box's own.
    WinTransparency transparency{1, 0x0000};
    return fe_Chain([w] { return WN_DAClearAll(w, kSymbolBox, &scrfull); },
                    [&] { return WN_DASetTransparency(w, kSymbolBox, &transparency); },
                    [&] { return fe_SUB_MarkerPicture(symbol, true, ink, fe_BitmapSlots[kScratch24Slot].data); },
                    [&] { return WN_DADrawBitmap(w, kSymbolBox, 3, 3, &bitmap, &scrfull); },
                    [&] { return WN_DASetColor(w, kSymbolBox, &colour, &scrfull); },
                    [&] {
                        KtxStatus drawn = KTX_SUCCESS;
                        for (DaLine& side : sides) {
                            drawn = WN_DADrawLine(w, kSymbolBox, &side, &scrfull);
                            if (ktx_IsFatal(drawn)) {
                                break;
                            }
                        }
                        return drawn;
                    });
}

KtxStatus fe_OpenMarkerWindow(FrontEndDBase* db)
{
    // In a dialog the window sits by the cursor of the status it came from.
    const int32_t status = db->status == FE_ST_DIALOG ? db->previousStatus : db->status;
    WinPosition at{};
    KtxStatus result = fe_GetSpotWindowPosition(db, &MarkerWD, kStripHeight, status, &at);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Opened again (over a status bar that appeared) it moves.
    result = fe_Chain([] { return fe_marker::closeIfShown(&MarkerWD); },
                      [] { return fe_marker::closeIfShown(&HelpSetMarkWinWD); },
                      [&] { return fe_WD_OpenWin(&HelpSetMarkWinWD, at.x, at.y); },
                      [&] { return fe_WD_OpenWin(&MarkerWD, at.x, at.y + kStripHeight); });
    if (!ktx_IsFatal(result)) {
        arrowRepeat(kOpenRate);
    }
    return result;
}

KtxStatus fe_SUB_CloseMarkerWindow(FrontEndDBase* db)
{
    KtxStatus result = fe_Chain([] { return fe_marker::closeIfShown(&MarkerWD); },
                                [] { return fe_marker::closeIfShown(&HelpSetMarkWinWD); });
    // Drawn as it reopens: the frame on the focused control, the symbol,
    // the name field selected only with its own focus.
    const bool onSymbol = db->optEvent.itemKind != FE_MARKER_NAME_FIELD;
    const int32_t symbol = fe_markerinfo::symbol(fe_markerinfo::of(db));
    result = fe_Chain([result] { return result; }, [=] { return fe_SUB_DrawMarkerSymbolBox(symbol, onSymbol); },
                      [=] { return WN_TFSelect(&MarkerWD, fe_marker::kNameField, onSymbol ? 0 : 1, &scrfull); });
    db->spotSearchKind = FE_ITEM_NONE;
    arrowRepeat(kClosedRate);
    return result;
}
