// The port icons of a port stage: the ports closest to the view's reference
// point, each drawn with an arrow from its icon to its own position.
#include "chart/dam_icons.h"

#include "chart/dam_edition.h"

#include "chart/cha.h"
#include "chart/ch2_map.h"
#include "chart/chart_status.h"
#include "chart/chart_neighbours.h"
#include "chart/popup/chart_popups.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cmath>

int32_t bPortsFlag = 0;

namespace {

constexpr int32_t kCentreLarge = 17;
constexpr int32_t kCentre = 10;
constexpr int32_t kHeadLength = 4;
constexpr int32_t kHeadWidth = 4;
constexpr int32_t kArrowShaftAndHead = 1;
constexpr uint16_t kLevelMask = 0x1F;
constexpr double kRangeMargin = 0.0005;

// The view's reference point: the ship in navigation status and in a dialog
// entered from any status but plan, else the cursor.
NvMeterPos referencePoint(const FrontEndDBase* db)
{
    const bool ship = db->status == FE_ST_NAV || (db->status == FE_ST_DIALOG && db->previousStatus != FE_ST_PLAN);
    const FePointingDevice& device = ship ? db->ship : db->cursor;
    return NvMeterPos{device.x, device.y};
}

// Shown at the range: below 2^(n - 4) + 0.0005 for display level n, below
// 0.0005 for level 0.
bool shownAt(double range, uint16_t flags)
{
    const int level = flags & kLevelMask;
    const double limit = level == 0 ? kRangeMargin : std::ldexp(1.0, level - 4) + kRangeMargin;
    return range < limit;
}

} // namespace

KtxStatus fe_SUB_DrawPorts(WD* window, DaBitmap* icon, BPContext* ports, FePortIconList* list)
{
    KtxStatus result = dam_BeginIcons(window, 0);
    if (ktx_IsFatal(result)) {
        return result;
    }
    list->count = 0;

    // The port database answers fatal codes when the chart's tables cannot
    // be read: that ends the stage, not the program.
    auto unreadable = [&]() {
        const KtxStatus off = dam_EndIcons(window);
        return ktx_IsFatal(off) ? off : DAM_PORTS_UNREADABLE;
    };

    MapContext* map = nullptr;
    result = fe_GetMapContext(&map, 0);
    if (ktx_IsFatal(result)) {
        return result;
    }
    float viewRange = 0.0f;
    result = ctk2r_GetViewRange(map, &viewRange);
    if (result == CH2_NO_MAP) {
        // No map chosen for the view: no port is shown.
        return dam_EndIcons(window);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    const double range = fe_RoundActualRange(viewRange);

    const NvMeterPos reference = referencePoint(fe_GetFrontendDB());
    int32_t codes[1 + DAM_CLOSEST_PORTS] = {};
    result = bp_SmartGetClosestPortCodes(ports, reference.x, reference.y, codes, DAM_CLOSEST_PORTS);
    if (ktx_IsFatal(result)) {
        return unreadable();
    }
    const int32_t count = std::clamp(codes[0], 0, DAM_CLOSEST_PORTS);
    const int32_t centre = icon->table == DAM_TABLE_MARK_LARGE ? kCentreLarge : kCentre;

    for (int32_t i = 0; i < count; ++i) {
        const int32_t code = codes[1 + i];
        uint16_t flags = 0;
        NvMeterPos port{}, iconAt{};
        if (ktx_IsFatal(bp_GetPortFlag(ports, code, &flags)) || ktx_IsFatal(bp_GetPortCoord(ports, code, &port)) ||
            ktx_IsFatal(bp_GetPortIconCoord(ports, code, &iconAt))) {
            return unreadable();
        }
        int32_t portInView = 0, iconInView = 0;
        result = fe_IsInsideCurrentView(&port, &portInView);
        if (!ktx_IsFatal(result)) {
            result = fe_IsInsideCurrentView(&iconAt, &iconInView);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
        // The ports come closest first: the first one not shown ends the stage.
        if (!shownAt(range, flags) || (!portInView && !iconInView)) {
            break;
        }

        WinPosition portPoint{}, iconPoint{};
        result = fe_MercMeterToViewPixel(port.x, port.y, &portPoint);
        if (!ktx_IsFatal(result)) {
            result = fe_MercMeterToViewPixel(iconAt.x, iconAt.y, &iconPoint);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
        portPoint.x += dam_EditionIcons.iconShift;
        portPoint.y += dam_EditionIcons.iconShift;
        if (iconAt.x == port.x && iconAt.y == port.y) {
            iconPoint = portPoint;
        }
        if (iconPoint.x != portPoint.x || iconPoint.y != portPoint.y) {
            WinColorInput colour{DAM_COLOR_SLOT, DAM_ARROW_COLOR};
            DaArrow arrow{iconPoint.x + centre, iconPoint.y + centre, portPoint.x, portPoint.y,
                          kHeadLength,         kHeadWidth,          kArrowShaftAndHead};
            result = WN_CHSetColor(window, &colour, &scrfull);
            if (!ktx_IsFatal(result)) {
                result = WN_CHDrawArrow(window, &arrow, &scrfull);
            }
            if (ktx_IsFatal(result)) {
                return result;
            }
        }
        result = WN_CHSetGMode(window, 0, &scrfull);
        if (!ktx_IsFatal(result)) {
            result = WN_CHDrawBitmap(window, iconPoint.x, iconPoint.y, icon, &scrfull);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
        list->icons[list->count++] = FePortIcon{code, iconPoint.x, iconPoint.y};
        if (bPortsFlag) {
            char name[DAM_PORT_NAME_BYTES + 1] = {};
            if (ktx_IsFatal(bp_GetPortName(ports, code, name, DAM_PORT_NAME_BYTES))) {
                return unreadable();
            }
            Ports_PopUpWinCollect(iconPoint.x, iconPoint.y, name);
        }
        if (list->count >= FE_PORT_ICONS) {
            break;
        }
    }
    return dam_EndIcons(window);
}
