// A row of the legs list's first page: the leg's end waypoint, the leg's
// distance and the distance from the start (the marine edition replaces
// this file).
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/core/fe_navplan.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

namespace {

constexpr int32_t kInkSlot = 10;
constexpr int32_t kRowHeight = 17, kTopRowY = 152;
constexpr int32_t kFont = 4;

} // namespace

KtxStatus fe_PrintPage01RowOnRouteCurrentListWin(FrontEndDBase* db, int32_t leg, uint16_t background, uint16_t text)
{
    using fe_routewin::kListArea;
    if (leg < 0 || leg >= fe_routewin::legCount(db)) {
        return KTX_SUCCESS;
    }
    const int32_t n = fe_routewin::rowsOnPage(0);
    const int32_t y = kTopRowY - kRowHeight * (leg % n);
    char partial[16] = {}, total[16] = {};
    fe_SUB_RouteDistanceText(&db->routeInfo.legDistance[leg], partial);
    fe_SUB_RouteDistanceText(&db->routeInfo.totals[leg][0], total);
    WglRect box{0, y, 226, kRowHeight};
    WinColorInput back{kInkSlot, background}, ink{kInkSlot, text};
    WinTransparency transparency{1, 0};
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    auto print = [&](int32_t x, const char* s) {
        return WN_DAPrintString(&RouteCurrentListWD, kListArea, &font, x, y + 1, s, &scrfull);
    };
    return fe_Chain([&] { return WN_DASetColor(&RouteCurrentListWD, kListArea, &back, &scrfull); },
                    [&] { return WN_DADrawRectangle(&RouteCurrentListWD, kListArea, &box, &scrfull); },
                    [&] { return WN_DASetTransparency(&RouteCurrentListWD, kListArea, &transparency); },
                    [&] { return WN_DASetColor(&RouteCurrentListWD, kListArea, &ink, &scrfull); },
                    [&] { return print(5, db->routeInfo.names[leg]); }, [&] { return print(110, partial); },
                    [&] { return print(175, total); });
}
