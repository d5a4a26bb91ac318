// The palette, the colour schemes, the transparent colour and line colours.
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_settings.h"

#include "backend/rtm.h"
#include "platform/sys_display.h"

// The position is the meaning: bitmap nibbles and the colour bits of a line hold indices into this
// table, so a new order would recolour them. The 16 values differ, so fe_GetColorIndex finds each
// one's own index.
const uint16_t Col_16[16] = {
    0x0000, 0x8000, 0x5488, 0xF782, 0x0010, 0x8010, 0x351E, 0xBDF7,
    0x8410, 0xE041, 0x0F45, 0xFFE0, 0x001F, 0xEA1F, 0x771E, 0xFFFF,
};

namespace {

uint16_t transpColor = 0xFFFE;
uint32_t transpColor4Byte = 0xFFFEFFFEu;

// The first four colours go to the settings page, the other four to the ChartColor globals.
struct Scheme {
    uint16_t coast, sea, geoNames, route, brown, green, cyan, lightCyan;
};

constexpr Scheme kDayInter{0x0000, 0xFFFE, 0x0000, 0x0010, 0xE506, 0x7588, 0x759E, 0xD79A};
constexpr Scheme kDayUs{0x0000, 0xFFFE, 0x0000, 0x0010, 0xE60A, 0xA50A, 0xA616, 0xD79E};
constexpr Scheme kNight{0xFFE0, 0xFFFE, 0xFFFF, 0x0F45, 0x7300, 0xA506, 0x1218, 0x100E};
constexpr Scheme kBright{0x0000, 0xFFFE, 0x0000, 0x0010, 0xF784, 0x5488, 0x351E, 0x971E};

constexpr uint16_t kIconColor = 0x0010;
constexpr int kPropertyShift = 12;
constexpr uint16_t kPropertyLowBits = 0x0FFF;

} // namespace

void fe_SetTransparentColor(uint32_t color)
{
    transpColor = static_cast<uint16_t>(color);
    // The same pixel twice, for work on two pixels at a time: 0xFFFE gives 0xFFFEFFFE. Both forms
    // are set here so that they agree.
    transpColor4Byte = uint32_t(transpColor) << 16 | transpColor;
}

uint16_t fe_GetTransparentColor() { return transpColor; }

uint32_t fe_GetTransparentColor4Byte() { return transpColor4Byte; }

KtxStatus fe_ResetObjectsColorConfig(uint8_t* page)
{
    fe_PCONST_SetCoastColor(page, 0x0000);
    fe_PCONST_SetSeaColor(page, 0xFFFE);
    fe_PCONST_SetGeoNamesColor(page, 0x0000);
    fe_PCONST_SetItemToColor(page, 0);
    fe_PCONST_SetManCursColor(page, 0xE041);
    fe_PCONST_SetShipCursColor(page, 0xE041);
    fe_PCONST_SetHighwaysColor(page, 0xE041);
    // Taken from the global as it is now, so the result depends on the scheme last set by
    // COL_SetObjectsColorConfig.
    fe_PCONST_SetOtherRoadsColor(page, ChartColorGreen);
    fe_PCONST_SetMapContColor(page, 0x8000);
    fe_PCONST_SetRouteColor(page, 0x0010);
    fe_PCONST_SetTrackColor(page, 0xEA1F);
    fe_PCONST_SetDefaultTrackColor(page, 0xEA1F);
    fe_PCONST_SetMarkerColor(page, 0xEA1F);
    fe_PCONST_SetMarineIconColor(page, kIconColor);
    fe_PCONST_SetPortServIconColor(page, kIconColor);
    // Read back from the page, so this has to follow the setting of the sea colour for the two to
    // match.
    fe_SetTransparentColor(fe_PCONST_GetSeaColor(page));
    return KTX_SUCCESS;
}

KtxStatus COL_SetObjectsColorConfig(uint8_t* page)
{
    const int32_t mode = pc_GetInt(page, PC_DISPLAY_MODE);
    // The presentation counts only in mode 1; any mode other than 1 and 2 gets the bright scheme.
    const Scheme& s = mode == 1 ? (pc_GetInt(page, PC_PRESENTATION) == 2 ? kDayInter : kDayUs)
                      : mode == 2 ? kNight
                                  : kBright;
    fe_PCONST_SetCoastColor(page, s.coast);
    fe_PCONST_SetSeaColor(page, s.sea);
    fe_PCONST_SetGeoNamesColor(page, s.geoNames);
    fe_PCONST_SetRouteColor(page, s.route);
    ChartColorBrown = s.brown;
    ChartColorGreen = s.green;
    ChartColorCyan = s.cyan;
    ChartColorLightCyan = s.lightCyan;
    fe_PCONST_SetMarineIconColor(page, kIconColor);
    fe_PCONST_SetPortServIconColor(page, kIconColor);
    fe_SetTransparentColor(fe_PCONST_GetSeaColor(page));
    return KTX_SUCCESS;
}

int32_t fe_GetColorIndex(uint32_t value)
{
    const uint16_t colour = static_cast<uint16_t>(value);
    for (int32_t i = 0; i < 16; ++i) {
        if (Col_16[i] == colour) {
            return i;
        }
    }
    // A colour outside the table gives 0, the same answer as for black; 0xFFFE is one such colour.
    return 0;
}

uint16_t fe_GetColorvalue(uint32_t index) { return Col_16[index % 16]; }

uint16_t COL_ComposeXoredColors(uint32_t a, uint32_t b)
{
    // The indices are combined, not the colours: 0x001F (12) and 0x8000 (1) give index 13, which
    // is 0xEA1F.
    return Col_16[fe_GetColorIndex(a) ^ fe_GetColorIndex(b)];
}

KtxStatus fe_SetColorOfLine(void* linePage, uint32_t color)
{
    uint16_t properties = 0;
    const KtxStatus result = rtm_GetPropertiesOfLine(linePage, &properties);
    if (result != KTX_SUCCESS) {
        return result;
    }
    // The index goes into bits 12 to 15 and the low twelve bits are kept: properties 0x0003 with
    // colour 0xEA1F (index 13) become 0xD003.
    properties = static_cast<uint16_t>((properties & kPropertyLowBits) | fe_GetColorIndex(color) << kPropertyShift);
    return rtm_SetPropertiesOfLine(linePage, properties);
}

KtxStatus fe_GetColorOfLine(void* linePage, uint32_t* out)
{
    // The caller gets the palette index, 0 to 15, not a 16-bit colour; fe_GetColorvalue turns it
    // into one. It starts at zero because the output is written even when the call below fails.
    uint16_t properties = 0;
    const KtxStatus result = rtm_GetPropertiesOfLine(linePage, &properties);
    *out = properties >> kPropertyShift;
    return result;
}
