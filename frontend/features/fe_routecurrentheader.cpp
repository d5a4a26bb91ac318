// The legs list's header: a line across, "Wpt" over "Names", and on page 0
// "Distance" over "Partial" and "Total" with the distance unit, on page 1
// "Position" (the marine edition's four pages replace this file).
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/core/fe_dialog.h"

#include "ui/cl_lang.h"

#include <string>

namespace {

constexpr int32_t kInkSlot = 10;
constexpr int32_t kTextWpt = 214, kTextNames = 117, kTextDistance = 175, kTextPartial = 620, kTextTotal = 388,
                  kTextPosition = 164;
constexpr int32_t kUnitFont = 8;

std::string counted(const uint8_t* text)
{
    return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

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
    const bool distances = fe_routewin::legsPage() == 0;
    KtxStatus result =
        fe_Chain([] { return WN_DAClearAll(&RouteCurrentListWD, kHeaderArea, &scrfull); },
                 [&] { return WN_DASetColor(&RouteCurrentListWD, kHeaderArea, &ink, &scrfull); },
                 [&] { return WN_DASetTransparency(&RouteCurrentListWD, kHeaderArea, &transparency); },
                 [&] { return WN_DADrawLine(&RouteCurrentListWD, kHeaderArea, &rule, &scrfull); },
                 [] { return print(5, 16, 4, counted(cl_GetLangString(kTextWpt))); },
                 [] { return print(5, 2, 4, counted(cl_GetLangString(kTextNames))); });
    if (distances) {
        result = fe_Chain([result] { return result; },
                          [] { return print(120, 16, 4, counted(cl_GetLangString(kTextDistance))); },
                          [] { return print(110, 2, 3, counted(cl_GetLangString(kTextPartial))); },
                          [] { return print(175, 2, 3, counted(cl_GetLangString(kTextTotal))); },
                          [db] {
                              return print(195, 16, kUnitFont,
                                           counted(cl_GetCodeString(unitCode(fe_GetCurrentDistUnit(db)))));
                          });
    } else {
        result = fe_Chain([result] { return result; },
                          [] { return print(120, 2, 4, counted(cl_GetLangString(kTextPosition))); });
    }
    return fe_Chain([result] { return result; },
                    [] { return WN_WinRefresh(&RouteCurrentListWD, 1, &scrfull); });
}
