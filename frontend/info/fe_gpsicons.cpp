// The GPS icons of the display setups: the four own-ship styles side by
// side, each on its square, the chosen one recoloured on dark blue.
#include "frontend/info/fe_displaysetup_internal.h"

#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_settings.h"

#include "chart/chart_neighbours.h"
#include "ui/graphics.h"

namespace {

using namespace fe_setup;

// Draws the row of own-ship icons into a drawing area and steps the stored choice through them. A
// full draw paints every icon plain and then the chosen one again, highlighted; a step repaints
// only the old and the new square. Both paths end in drawIcon, which fills the square and lays the
// bitmap over it with its background left out. The highlighted picture is built in one shared work
// image, overwritten by each highlight.
constexpr int32_t kSquare = 22;
// The 24-pixel icon centred on its 22-pixel square.
constexpr int32_t kIconOffset = -1;
// The chosen icon: colour index 11 drawn in 9.
constexpr int32_t kOldIndex = 11, kNewIndex = 9;

// The stored setting may hold a number outside the row; the drawing functions then do nothing and
// report success.
bool known(int32_t icon) { return icon >= 0 && icon < FE_GPS_ICONS; }

const uint8_t* iconOf(int32_t icon) { return Bitmap_24x24CS + (FE_GPS_ICON_FIRST + icon) * FE_SHIP_ICON_BYTES; }

// An icon's background, the colour of its first pixel, is not drawn.
uint16_t backgroundOf(const uint8_t* picture)
{
    // Pixels are packed two to a byte with the first in the high four bits, so a first byte of
    // 0xB3 selects colour 11.
    uint32_t* colours = nullptr;
    gf_GetBmpCorresponceTable4bpp(&colours);
    return static_cast<uint16_t>(colours[picture[0] >> 4]);
}

KtxStatus drawIcon(WD* frame, int32_t area, int32_t icon, uint16_t square, DaBitmap bitmap, const uint8_t* picture)
{
    WinTransparency transparent{1, backgroundOf(picture)};
    WinTransparency opaque{0, 0};
    // Icon 2 has its square at x 44 and its bitmap at x 43.
    const int32_t x = kSquare * icon;
    KtxStatus result = fe_Chain([&] { return fillBox(frame, area, x, 0, kSquare, kSquare, square); },
                                [&] { return WN_DASetTransparency(frame, area, &transparent); },
                                [&] {
                                    return WN_DADrawBitmap(frame, area, x + kIconOffset, kIconOffset, &bitmap,
                                                           &scrfull);
                                });
    // Transparency is a setting of the drawing area and outlasts this call, so it is switched off
    // again even when drawing failed. A fatal drawing error takes precedence over the result of
    // this step.
    const KtxStatus restored = WN_DASetTransparency(frame, area, &opaque);
    return ktx_IsFatal(result) ? result : restored;
}

} // namespace

KtxStatus fe_DrawOwnShipIconOnSetupMainWin(WD* frame, int32_t area, int32_t icon)
{
    if (!known(icon)) {
        return KTX_SUCCESS;
    }
    const DaBitmap bitmap{static_cast<uint8_t>(FE_GPS_ICON_TABLE), static_cast<uint8_t>(FE_GPS_ICON_FIRST + icon), 1,
                          1};
    return drawIcon(frame, area, icon, kWhite, bitmap, iconOf(icon));
}

KtxStatus fe_HilightOwnShipIconOnSetupMainWin(WD* frame, int32_t area, int32_t icon)
{
    if (!known(icon)) {
        return KTX_SUCCESS;
    }
    // A scratch copy: the icon table keeps its colours.
    uint8_t* work = Bitmap_24x24R + FE_GPS_ICON_WORK_IMAGE * FE_ICON24_BYTES;
    const KtxStatus recoloured = COL_ChangeBitmapColor(iconOf(icon), work, FE_SHIP_ICON_BYTES, kNewIndex, kOldIndex);
    if (ktx_IsFatal(recoloured)) {
        return recoloured;
    }
    const DaBitmap bitmap{static_cast<uint8_t>(FE_GPS_ICON_WORK_TABLE), static_cast<uint8_t>(FE_GPS_ICON_WORK_IMAGE),
                          1, 1};
    // The background colour is read from the recoloured copy, so it still matches the drawn
    // picture if the recolouring touched the background.
    return drawIcon(frame, area, icon, kNavy, bitmap, work);
}

KtxStatus fe_display::drawIcons(WD* frame, int32_t area, int32_t chosen)
{
    KtxStatus result = KTX_SUCCESS;
    for (int32_t icon = 0; icon < FE_GPS_ICONS && !ktx_IsFatal(result); ++icon) {
        result = fe_DrawOwnShipIconOnSetupMainWin(frame, area, icon);
    }
    // An unknown choice leaves the whole row plain.
    return ktx_IsFatal(result) ? result : fe_HilightOwnShipIconOnSetupMainWin(frame, area, chosen);
}

KtxStatus fe_display::stepIcon(FrontEndDBase* db, WD* frame, int32_t area, int32_t direction)
{
    const int32_t icon = pc_GetInt(db->settings, PC_OWN_SHIP_ICON);
    // With an unknown stored icon there is nothing to step from: right starts at the first icon,
    // any other direction at the last.
    int32_t next = direction == kRight ? 0 : FE_GPS_ICONS - 1;
    if (known(icon)) {
        // Steps wrap at both ends: with four icons, right from 3 gives 0 and left from 0 gives (0
        // + 3) % 4 = 3.
        next = direction == kRight ? (icon + 1) % FE_GPS_ICONS : (icon + FE_GPS_ICONS - 1) % FE_GPS_ICONS;
    }
    // The order matters: the ship cursor is cancelled while the setting still names the old icon,
    // and placed again only after the new one is stored.
    return markChanged(db, fe_Chain([=] { return fe_DrawOwnShipIconOnSetupMainWin(frame, area, icon); },
                                    [=] { return fe_CancelShipCursor(db); },
                                    [=] {
                                        pc_SetInt(db->settings, PC_OWN_SHIP_ICON, next);
                                        return fe_PlaceShipCursor(db);
                                    },
                                    [=] { return fe_HilightOwnShipIconOnSetupMainWin(frame, area, next); }));
}
