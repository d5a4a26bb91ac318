// The brightness popup over whatever is on the screen.
#include "frontend/core/fe_lcdset.h"

#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_windows.h"

#include "platform/ktx_task.h"
#include "platform/sys_display.h"
#include "ui/wn_api.h"

namespace {

// Shows the backlight level in a popup with a second, smaller marker window, and lets keys step
// that level. The shared Backlight record holds the open flag, the tick of the last opening or
// change, and the marker's layout. fe_LCDSET_KeyProcess turns keys into opening, changing and
// closing, while fe_LCDSET_Timeout closes an idle popup. The marker opens after the popup and
// closes before it.
constexpr int32_t kBar = 0;

// The marker moves by being closed and opened again at another height: with barY 126 and barStep
// 10, level 3 puts it at y 156.
KtxStatus openBar(int32_t level)
{
    return WN_WinOpen(&BackLightBarWD, Backlight.barX, Backlight.barY + level * Backlight.barStep, &scrfull);
}

} // namespace

BacklightRecord Backlight = {0, 0, 700, 10, 116, 126};

int32_t fe_LCDSET_IsOpen() { return Backlight.open; }

KtxStatus fe_LCDSET_Open()
{
    // An open popup is reported with the same code that closing a closed one gives;
    // fe_LCDSET_KeyProcess reads it here as a wish to close.
    if (Backlight.open) {
        return FE_LCDSET_NOT_OPEN;
    }
    Backlight.open = 1;
    const int32_t level = LCD_GetBackLight();
    // The bar gets its value before the window opens, so the popup comes up with the current
    // level.
    KtxStatus result = WN_PBSetValue(&BackLightWD, kBar, level, nullptr);
    if (!ktx_IsFatal(result)) {
        result = WN_WinOpen(&BackLightWD, FE_LCDSET_WIN_X, FE_LCDSET_WIN_Y, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = openBar(level);
    }
    if (!ktx_IsFatal(result)) {
        Backlight.tick = KTX_Retrieve_Clock();
    }
    return result;
}

KtxStatus fe_LCDSET_Close(FrontEndDBase*)
{
    if (!Backlight.open) {
        return FE_LCDSET_NOT_OPEN;
    }
    Backlight.open = 0;
    const KtxStatus result = WN_WinClose(&BackLightBarWD, -1, -1, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return WN_WinClose(&BackLightWD, -1, -1, &scrfull);
}

KtxStatus fe_LCDSET_Change(int32_t direction, FeKeyInfo*)
{
    if (!Backlight.open) {
        return FE_LCDSET_NOT_OPEN;
    }
    const int32_t level = LCD_GetBackLight();
    // Levels run from 0 to the maximum less one: with a maximum of 8, level 7 cannot go up. At
    // either end the tick is not renewed, so such a key does not prolong the popup.
    if ((direction == FE_LCDSET_BRIGHTER && level + 1 == LCD_GetBackLightMax()) ||
        (direction == FE_LCDSET_DARKER && level == 0)) {
        return KTX_SUCCESS;
    }
    KtxStatus result = WN_WinClose(&BackLightBarWD, -1, -1, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The toolkit's key step hands the new level back through value, which then sets both the
    // backlight and the marker.
    int32_t value = level;
    result = direction == FE_LCDSET_BRIGHTER ? WN_PBKbdUp(&BackLightWD, kBar, &value, &scrfull)
                                             : WN_PBKbdDown(&BackLightWD, kBar, &value, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = LCD_SetBackLight(value);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = openBar(value);
    if (!ktx_IsFatal(result)) {
        Backlight.tick = KTX_Retrieve_Clock();
    }
    return result;
}

KtxStatus fe_LCDSET_Timeout(FrontEndDBase* db)
{
    if (KTX_Retrieve_Clock() - Backlight.tick < Backlight.timeout) {
        return FE_LCDSET_NOT_OPEN;
    }
    // The open flag is not tested here, because closing a closed popup gives the same
    // FE_LCDSET_NOT_OPEN.
    return fe_LCDSET_Close(db);
}

KtxStatus fe_LCDSET_KeyProcess(const FeKeyEvent* key, FeKeyInfo* keys, FrontEndDBase* db, int32_t* event)
{
    *event = EV_NONE;
    // Key states other than pressed are swallowed while the popup is open; FE_KEY_OTHER then also
    // closes it, with the event left at EV_NONE.
    if (key->state != FE_KEY_PRESSED) {
        if (!Backlight.open) {
            return FE_KEY_NOT_CONSUMED;
        }
        return key->key == FE_KEY_OTHER ? fe_LCDSET_Close(db) : KTX_SUCCESS;
    }
    KtxStatus result = KTX_SUCCESS;
    switch (key->key) {
    case FE_KEY_UP:
    case FE_KEY_LEFT_UP:
    case FE_KEY_RIGHT_UP:
        result = fe_LCDSET_Change(FE_LCDSET_BRIGHTER, keys);
        break;
    case FE_KEY_DOWN:
    case FE_KEY_LEFT_DOWN:
    case FE_KEY_RIGHT_DOWN:
        result = fe_LCDSET_Change(FE_LCDSET_DARKER, keys);
        break;
    case FE_KEY_PWR:
        if (key->pressCount == 1) {
            REDRAW_SetCursorMoving(0);
            result = fe_LCDSET_Open();
            if (result == FE_LCDSET_NOT_OPEN) {
                // Already open: the second press closes it.
                result = fe_LCDSET_Close(db);
                *event = EV_TO_PLAN;
            }
            break;
        }
        // A power press with another count is treated like the sideways keys: swallowed while the
        // popup is open, passed on otherwise.
        [[fallthrough]];
    case FE_KEY_OTHER:
    case FE_KEY_LEFT:
    case FE_KEY_RIGHT:
        return Backlight.open ? KTX_SUCCESS : FE_KEY_NOT_CONSUMED;
    default:
        result = fe_LCDSET_Close(db);
        // Only a popup that was open gives the close event.
        if (result != FE_LCDSET_NOT_OPEN) {
            *event = EV_TO_PLAN;
        }
        break;
    }
    // An up or down key with the popup closed ends here as not consumed, so it stays free for
    // other handlers.
    return result == FE_LCDSET_NOT_OPEN ? FE_KEY_NOT_CONSUMED : result;
}
