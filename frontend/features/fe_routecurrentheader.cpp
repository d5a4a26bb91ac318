// The legs list's header: a line across, "Wpt" over "Names", and the texts
// of the edition's current page: language texts, the distance unit, the
// fuel unit and the bearing reference.
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_settings.h"

#include "ui/cl_lang.h"

#include <string>

namespace {

using fe_routewin::HeaderText;
using fe_routewin::LegsHeaderText;

// Redraws the header area of the legs list from scratch: it clears the area, sets ink and
// transparency, draws the line and the two fixed texts, then adds the texts listed in the current
// page's layout. Each entry is either a language text or a unit or bearing text looked up from the
// settings at that moment, so a changed setting shows at the next print. The list's opening, its
// leaving from another page and its left and right keys call it.
constexpr int32_t kInkSlot = 10;
constexpr int32_t kTextWpt = 214, kTextNames = 117;
constexpr int32_t kTextGallons = 386, kTextLiters = 387, kTextMagnetic = 145, kTextTrue = 31;
constexpr int32_t kFuelGallons = 2, kBearingMagnetic = 1;

// The language strings carry their length in the first byte and the characters after it, so {2,
// 'N', 'M'} becomes "NM". A null pointer gives an empty string.
std::string counted(const uint8_t* text)
{
    return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

// Units 1 and 2 share one text, and an unknown unit falls back to the code of the default case.
int32_t unitCode(int32_t unit)
{
    switch (unit) {
    case 1:
    case 2: return 16;  // "NM"
    case 3: return 18;  // "Mi"
    case 4: return 17;  // "km"
    default: return 1;  // "N"
    }
}

} // namespace

// The settings are compared with one value each: anything but kFuelGallons reads as liters, and
// anything but kBearingMagnetic as true. An entry of kind Language leaves the switch and uses its
// own text code.
std::string fe_routewin::headerText(FrontEndDBase* db, const LegsHeaderText& entry)
{
    switch (entry.kind) {
    case HeaderText::DistanceUnit: return counted(cl_GetCodeString(unitCode(fe_GetCurrentDistUnit(db))));
    case HeaderText::FuelUnit:
        return counted(
            cl_GetLangString(pc_GetInt(db->settings, PC_FUEL_UNIT) == kFuelGallons ? kTextGallons : kTextLiters));
    case HeaderText::BearingReference:
        return counted(
            cl_GetLangString(pc_GetInt(db->settings, PC_MAGVAR) == kBearingMagnetic ? kTextMagnetic : kTextTrue));
    case HeaderText::Language: break;
    }
    return counted(cl_GetLangString(entry.code));
}

namespace {

KtxStatus print(int32_t x, int32_t y, int32_t font, const std::string& text)
{
    FontSpec face{font, 1, 1, {0, 0}, 0};
    return WN_DAPrintString(&RouteCurrentListWD, fe_routewin::kHeaderArea, &face, x, y, text.c_str(), &scrfull);
}

} // namespace

KtxStatus fe_PrintHeaderOnRouteCurrentListWin(FrontEndDBase* db)
{
    using fe_routewin::kHeaderArea;
    WinColorInput ink{kInkSlot, 0x0000};
    WinTransparency transparency{1, 0};
    DaLine rule{1, 1, 224, 0};
    // Clearing comes first, since the previous page's texts may stand at other places. Ink and
    // transparency must be set before the line and texts that use them.
    KtxStatus result =
        fe_Chain([] { return WN_DAClearAll(&RouteCurrentListWD, kHeaderArea, &scrfull); },
                 [&] { return WN_DASetColor(&RouteCurrentListWD, kHeaderArea, &ink, &scrfull); },
                 [&] { return WN_DASetTransparency(&RouteCurrentListWD, kHeaderArea, &transparency); },
                 [&] { return WN_DADrawLine(&RouteCurrentListWD, kHeaderArea, &rule, &scrfull); },
                 [] { return print(5, 16, 4, counted(cl_GetLangString(kTextWpt))); },
                 [] { return print(5, 2, 4, counted(cl_GetLangString(kTextNames))); });
    const fe_routewin::LegsPage& page = fe_routewin::legsPageLayout(fe_routewin::legsPage());
    // Stops at the first text that fails, and the refresh below is then skipped too.
    for (int32_t i = 0; i < page.headerTexts && !ktx_IsFatal(result); ++i) {
        const fe_routewin::LegsHeaderText& entry = page.header[i];
        result = print(entry.x, entry.y, entry.font, headerText(db, entry));
    }
    return fe_Chain([result] { return result; },
                    [] { return WN_WinRefresh(&RouteCurrentListWD, 1, &scrfull); });
}
