// The route's drawing primitives in the rotated chart window: one leg with
// its trims, a leg of parallel lines, the rubber band, a waypoint icon with
// its number, the three-point figure around an edited waypoint, and the
// edit figures the cursor moves remove and draw again.
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_tables.h"

#include "chart/ch2_layer.h"
#include "chart/ch2_map.h"
#include "chart/cha.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The machine epsilon of a double, used to keep the trim from dividing by a length of zero.
constexpr double kShortestLeg = 2.220446049250313e-16;
constexpr int32_t kLargeDisplay = 2;

// The icons: table, bytes an image, the 16-bit slot, the point's place in
// the icon, and the images of the start, the active target and the others.
struct IconSet {
    const uint8_t* table;
    int32_t bytes;
    int32_t slot;
    int32_t origin;
    int32_t start, target, other;
};
const IconSet kNormalIcons{Bitmap_24x19, 228, FE_BITMAP_24X19_16, 9, 2, 0, 1};
const IconSet kLargeIcons{Bitmap_32x32, 512, FE_BITMAP_32X32_16, 16, 30, 28, 29};

// The number label relative to the icon origin: font and offset for 1-9 and
// for 10 and up.
struct NumberPlace {
    int32_t dx, dy, font;
};
constexpr NumberPlace kNormalNumber[2] = {{6, 1, 4}, {4, 5, 2}};
constexpr NumberPlace kLargeNumber[2] = {{10, 5, 5}, {7, 7, 4}};

// Until the chart redraw is past the ship phase, the primitives skip their drawing and still
// report success.
bool drawable() { return REDRAW_GetStatus() > REDRAW_PHASE_SHIP; }

uint32_t routeColour(const FrontEndDBase* db)
{
    // XOR with the sea colour makes the line come out in the route colour over sea. With route
    // 0xF800 and sea 0x001F the pen is 0xF81F, which turns sea into 0xF800 and, drawn again, back
    // into 0x001F. Over other colours the line looks different but still cancels.
    return (fe_PCONST_GetRouteColor(db->settings) ^ fe_PCONST_GetSeaColor(db->settings)) & 0xFFFF;
}

KtxStatus setPen(const FrontEndDBase* db)
{
    uint8_t plain[3] = {0, 1, 1};
    KtxStatus result = WN_CHSetLineType(&ChRotWin, plain);
    WinColorInput colour{FE_COLOR_FOREGROUND, static_cast<uint16_t>(routeColour(db))};
    if (!ktx_IsFatal(result)) {
        result = WN_CHSetColor(&ChRotWin, &colour, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_CHSetGMode(&ChRotWin, FE_MODE_XOR, &scrfull);
    }
    return result;
}

// The ends of a segment moved across the 180th meridian as the chart view
// does, on the map context's scale (halved while the large display doubles
// the pixels).
KtxStatus adjustForView(const FrontEndDBase* db, int32_t* x1, int32_t* x2)
{
    MapContext* context = nullptr;
    const KtxStatus found = fe_GetMapContext(&context, 0);
    // Without a map context the ends stay as given, and unless the lookup failed fatally the
    // segment is drawn unadjusted.
    if (ktx_IsFatal(found) || !context) {
        return found;
    }
    if (!fe_RouteLargeDisplay(db)) {
        return ch2_AdjustViewCoordsOnSegment(context, x1, x2);
    }
    // The zoom is halved on a local copy, so the shared map context keeps its value. A factor of 4
    // becomes 2, and a factor that isn't positive counts as 1 and becomes 0.5.
    MapContext halved = *context;
    halved.zoom.zoomFactor = (context->zoom.zoomFactor > 0 ? context->zoom.zoomFactor : 1.0) / 2.0;
    return ch2_AdjustViewCoordsOnSegment(&halved, x1, x2);
}

} // namespace

int32_t fe_RouteLargeDisplay(const FrontEndDBase* db)
{
    return pc_GetInt(db->settings, PC_OLD_EYES) == kLargeDisplay ? 1 : 0;
}
// The trim roughly matches the distance from the icon's origin to its edge, which is 16 for the
// large icons and 9 for the normal ones, so a leg ends where the icon begins.
int32_t fe_RouteTrimLength(const FrontEndDBase* db) { return fe_RouteLargeDisplay(db) ? 16 : 10; }
int32_t fe_RouteThinLines(const FrontEndDBase* db) { return fe_RouteLargeDisplay(db) ? 5 : 1; }
int32_t fe_RouteThickLines(const FrontEndDBase* db) { return fe_RouteLargeDisplay(db) ? 7 : 2; }

void fe_SUB_CalculateTrim(int32_t dx, int32_t dy, int32_t trim, int32_t* tx, int32_t* ty, int32_t* skip)
{
    // The squares are computed as doubles, because the products could overflow 32 bits. For dx 30,
    // dy 40 and trim 10 the length is 50 and the trim 6 and 8. A length of 10.8 is cut to 10, so a
    // trim of 10 skips the leg.
    const double length = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    *tx = *ty = 0;
    *skip = trim >= static_cast<int32_t>(length) ? 1 : 0;
    if (*skip || length < kShortestLeg) {
        return;
    }
    *tx = static_cast<int32_t>(dx * trim / length);
    *ty = static_cast<int32_t>(dy * trim / length);
}

KtxStatus fe_SUB_DrawSegment(FrontEndDBase* db, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t trim)
{
    if (!drawable()) {
        return KTX_SUCCESS;
    }
    // The ends have to be adjusted first, since the length, the direction and the test for an
    // empty segment all depend on the adjusted x values.
    KtxStatus result = adjustForView(db, &x1, &x2);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (x1 == x2 && y1 == y2) {
        return KTX_SUCCESS;
    }
    const int32_t dx = x2 - x1, dy = y2 - y1;
    int32_t tx = 0, ty = 0, skip = 0;
    if (trim != FE_TRIM_NONE) {
        fe_SUB_CalculateTrim(dx, dy, fe_RouteTrimLength(db), &tx, &ty, &skip);
        if (skip) {
            return KTX_SUCCESS;
        }
    }
    // A line is a start point and an extent, not two ends. Trimming the start therefore moves the
    // origin and also shortens the extent. With dx 30, dy 40 and a trim of 6 and 8, both
    // FE_TRIM_START and FE_TRIM_END leave an extent of 24 and 32.
    DaLine line{x1, y1, dx, dy};
    switch (trim) {
    case FE_TRIM_END: line = {x1, y1, dx - tx, dy - ty}; break;
    case FE_TRIM_START: line = {x1 + tx, y1 + ty, dx - tx, dy - ty}; break;
    case FE_TRIM_BOTH: line = {x1 + tx, y1 + ty, dx - 2 * tx, dy - 2 * ty}; break;
    default: break;
    }
    result = setPen(db);
    return ktx_IsFatal(result) ? result : WN_CHDrawLine(&ChRotWin, &line, &scrfull);
}

KtxStatus fe_SUB_DrawSegmentWithTickness(FrontEndDBase* db, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                         int32_t trim, int32_t lines)
{
    const int32_t n = lines > FE_MAX_LINES ? FE_MAX_LINES : lines;
    const int32_t dx = x2 - x1, dy = y2 - y1;
    // The parallel lines are shifted across the main direction of the leg: in x for a steep leg,
    // in y for a flat or exactly diagonal one. Shifted along the leg they would overlap, and in
    // XOR mode overlapping pixels cancel.
    const bool alongX = dx == 0 || std::abs(dx) < std::abs(dy);
    KtxStatus result = KTX_SUCCESS;
    for (int32_t k = 0; k < n && !ktx_IsFatal(result); ++k) {
        // 0, -1, +1, -2, +2, ...
        const int32_t shift = (k + 1) / 2 * (k % 2 ? -1 : 1);
        const int32_t sx = alongX ? shift : 0, sy = alongX ? 0 : shift;
        result = fe_SUB_DrawSegment(db, x1 + sx, y1 + sy, x2 + sx, y2 + sy, trim);
    }
    return result;
}

KtxStatus fe_SUB_DrawHeavySegment(FrontEndDBase* db, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t trim)
{
    return fe_SUB_DrawSegmentWithTickness(db, x1, y1, x2, y2, trim, fe_RouteLargeDisplay(db) ? 4 : 2);
}

KtxStatus fe_SUB_DrawWaypointIcon(FrontEndDBase* db, int32_t x, int32_t y, int32_t icon, int32_t number)
{
    if (!drawable()) {
        return KTX_SUCCESS;
    }
    const bool large = fe_RouteLargeDisplay(db) != 0;
    const IconSet& set = large ? kLargeIcons : kNormalIcons;
    const uint32_t route = fe_PCONST_GetRouteColor(db->settings) & 0xFFFF;
    const uint32_t sea = fe_PCONST_GetSeaColor(db->settings) & 0xFFFF;
    // The 16-bit slot is shared (the north arrow uses slot 26): the icon is
    // expanded into it right before it is drawn.
    KtxStatus result = fe_FilterBitmapWithColorValue(set.table + icon * set.bytes, fe_BitmapSlots[set.slot].data,
                                                     set.bytes, route, sea);
    // The sea colour is made transparent, so the background of the icon lets the chart through. If
    // the route colour is 0 or the sea is 0xFFFF, colour 0 is used instead.
    WinTransparency transparency{1, static_cast<uint16_t>(route != 0 && sea != 0xFFFF ? sea : 0)};
    if (!ktx_IsFatal(result)) {
        result = WN_CHSetTransparency(&ChRotWin, &transparency);
    }
    DaBitmap bitmap{static_cast<uint8_t>(set.slot), 0, 1, 1};
    // The icon is placed so that its own reference point, not its corner, lies on the waypoint. A
    // normal icon at x 100 starts at 91.
    WinPosition origin{x - set.origin, y - set.origin};
    if (!ktx_IsFatal(result)) {
        result = fe_DrawBitmapOnChartArea(&ChRotWin, &scrfull, &bitmap, &origin);
    }
    // A number of 0 or less means an icon without a label.
    if (ktx_IsFatal(result) || number <= 0) {
        return result;
    }
    // Two digits need more room, so from 10 on the label uses the second place, with its own
    // offset and font.
    const NumberPlace& place = (large ? kLargeNumber : kNormalNumber)[number < 10 ? 0 : 1];
    char text[12];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(number));
    FeChartText label{origin.x + place.dx, origin.y + place.dy, text};
    FontSpec font{place.font, 1, 1, {0, 0}, 0};
    return fe_PrintStringOnChartArea(&ChRotWin, &scrfull, &label, &font, routeColour(db));
}

KtxStatus fe_SUB_DrawRubberBand(FrontEndDBase* db)
{
    // An empty route, or a last point without a usable pixel position, draws nothing and isn't an
    // error.
    uint32_t last = RTM_NO_HANDLE;
    KtxStatus result = rtm_GetLastOfLine(fe_route::page(), &last);
    if (ktx_IsFatal(result) || last == RTM_NO_HANDLE) {
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    WinPosition from{};
    bool usable = false;
    result = fe_route::pointPixel(last, &from, &usable);
    if (ktx_IsFatal(result) || !usable) {
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    // Only the start is trimmed, to spare the icon of the last point. The other end reaches the
    // cursor.
    return fe_SUB_DrawSegmentWithTickness(db, from.x, from.y, db->cursor.pixelX, db->cursor.pixelY, FE_TRIM_START,
                                          fe_RouteThinLines(db));
}

KtxStatus fe_SUB_DrawThreePointsSystem(FrontEndDBase* db, uint32_t point)
{
    int16_t n = 0;
    KtxStatus result = fe_route::count(&n);
    // A point that isn't on the route gives -1, and the function then returns without drawing.
    const int32_t k = fe_route::indexOf(point);
    if (ktx_IsFatal(result) || k < 0) {
        return result;
    }
    // The figure is the leg before the point, the leg after it and its icon, and at the ends of
    // the route the missing leg is left out. A leg that leaves point 0 is trimmed at its end only,
    // and later legs at both ends.
    if (n > 1 && k > 0) {
        result = fe_route::drawLeg(db, fe_route::handleAt(k - 1), point, k == 1 ? FE_TRIM_END : FE_TRIM_BOTH);
    }
    if (!ktx_IsFatal(result) && n > 1 && k < n - 1) {
        result = fe_route::drawLeg(db, point, fe_route::handleAt(k + 1), k == 0 ? FE_TRIM_END : FE_TRIM_BOTH);
    }
    return ktx_IsFatal(result) ? result : fe_route::drawIcon(db, point, k);
}

namespace {

// The edit figure of the phase: the rubber band (flag as given) in phase 2
// unless a leg or waypoint is selected, the three-point figure of the
// edited point in phases 3 and 4.
KtxStatus figure(FrontEndDBase* db, int32_t flag)
{
    // The same call removes and draws the figure in the insert and move phases, as XOR drawing
    // toggles it. Calls must therefore come in pairs around a change of position. The flag matters
    // only for the rubber band.
    switch (db->routeEditPhase) {
    case FE_PHASE_APPEND:
        if (db->spotSearchKind == FE_ITEM_LEG || db->spotSearchKind == FE_ITEM_WAYPOINT) {
            return KTX_SUCCESS;
        }
        return fe_DisplayRubberBand(db, 0, flag);
    case FE_PHASE_INSERT:
    case FE_PHASE_MOVE:
        return db->selectedItem == RTM_NO_HANDLE ? KTX_SUCCESS : fe_SUB_DrawThreePointsSystem(db, db->selectedItem);
    default:
        return KTX_SUCCESS;
    }
}

} // namespace

namespace fe_route {

// A leg is drawn only if both ends have a usable pixel position. Otherwise it is left out without
// an error.
KtxStatus drawLeg(FrontEndDBase* db, uint32_t from, uint32_t to, int32_t trim)
{
    WinPosition a{}, b{};
    bool usableA = false, usableB = false;
    KtxStatus result = pointPixel(from, &a, &usableA);
    if (!ktx_IsFatal(result)) {
        result = pointPixel(to, &b, &usableB);
    }
    if (ktx_IsFatal(result) || !usableA || !usableB) {
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    return fe_ChooseSegmentToWaypoint(db, to, a.x, a.y, b.x, b.y, FE_MODE_XOR, trim);
}

KtxStatus drawIcon(FrontEndDBase* db, uint32_t point, int32_t index)
{
    WinPosition at{};
    bool usable = false;
    const KtxStatus result = pointPixel(point, &at, &usable);
    if (ktx_IsFatal(result) || !usable) {
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    return fe_ChooseIconOfWaypoint(db, point, at.x, at.y, index);
}

KtxStatus editFigure(FrontEndDBase* db, int32_t flag) { return figure(db, flag); }

void legStyle(const FrontEndDBase* db, uint32_t end, int32_t trim, int32_t* trimOut, bool* thick)
{
    // A service place of goto nearest has no icon: the legs reach its own
    // symbol untrimmed at that end.
    uint32_t previous = RTM_NO_HANDLE;
    // The result isn't checked. The handle is preset to RTM_NO_HANDLE, which the test below treats
    // as having no previous point.
    rtm_SHPH_GetPrev(page(), end, &previous);
    *trimOut = trim;
    if (previous != RTM_NO_HANDLE && propertiesOf(previous) == FE_WPT_SERVICE) {
        *trimOut = FE_TRIM_END;
    }
    const bool service = propertiesOf(end) == FE_WPT_SERVICE;
    // This comes last and overrides the choice made for the previous point. The leg from point 0
    // needs no trim at either end, and later legs keep the trim at their start.
    if (service) {
        *trimOut = indexOf(end) == 1 ? FE_TRIM_NONE : FE_TRIM_START;
    }
    *thick = service || (end == db->targetPoint && db->navigationMode == FE_TARGET_ACTIVE);
}

} // namespace fe_route

KtxStatus fe_RemoveRouteEditGraphic(FrontEndDBase* db) { return fe_route::editFigure(db, 0); }

// The second argument is ignored. Outside the append phase the call succeeds without drawing, so
// callers must set the phase before it.
KtxStatus fe_ChangeCursorGraphics(FrontEndDBase* db, int32_t, int32_t flag)
{
    return db->routeEditPhase == FE_PHASE_APPEND ? fe_DisplayRubberBand(db, 0, flag) : KTX_SUCCESS;
}

KtxStatus fe_DrawEditingConnections(FrontEndDBase* db)
{
    return db->routeEditPhase == FE_PHASE_APPEND ? fe_DisplayRubberBand(db, 1, 1) : KTX_SUCCESS;
}
