// A row of the legs list's second page: the leg's end waypoint with its
// latitude over its longitude (the marine edition replaces this file).
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/core/fe_navplan.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

namespace {

constexpr int32_t kInkSlot = 10;
constexpr int32_t kRowHeight = 35, kTopRowY = 136;
constexpr int32_t kFont = 4;

} // namespace

KtxStatus fe_PrintPage02RowOnRouteCurrentListWin(FrontEndDBase* db, int32_t leg, uint16_t background, uint16_t text)
{
    using fe_routewin::kListArea;
    if (leg < 0 || leg >= fe_routewin::legCount(db)) {
        return KTX_SUCCESS;
    }
    const int32_t n = fe_routewin::rowsOnPage(1);
    const int32_t y = kTopRowY - kRowHeight * (leg % n);
    char latitude[24] = {}, longitude[24] = {};
    fe_SUB_RoutePositionText(db->routeInfo.positions[leg][0], true, latitude);
    fe_SUB_RoutePositionText(db->routeInfo.positions[leg][1], false, longitude);
    WglRect box{0, y, 226, kRowHeight};
    WinColorInput back{kInkSlot, background}, ink{kInkSlot, text};
    WinTransparency transparency{1, 0};
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    auto print = [&](int32_t x, int32_t at, const char* s) {
        return WN_DAPrintString(&RouteCurrentListWD, kListArea, &font, x, at, s, &scrfull);
    };
    return fe_Chain([&] { return WN_DASetColor(&RouteCurrentListWD, kListArea, &back, &scrfull); },
                    [&] { return WN_DADrawRectangle(&RouteCurrentListWD, kListArea, &box, &scrfull); },
                    [&] { return WN_DASetTransparency(&RouteCurrentListWD, kListArea, &transparency); },
                    [&] { return WN_DASetColor(&RouteCurrentListWD, kListArea, &ink, &scrfull); },
                    [&] { return print(5, y + 18, db->routeInfo.names[leg]); },
                    [&] { return print(110, y + 18, latitude); }, [&] { return print(110, y + 1, longitude); });
}
