// The search of the places nearest the cursor, the ship or the route's end
// among the charts that offer the chosen service: the three nearest kept,
// shown on the chart with the goto route to the nearest one, the result
// window open (dialog 9).
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/features/fe_feature_calls.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_route.h"
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/gp_places.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_view.h"
#include "frontend/core/fe_windows.h"

#include "chart/cha.h"
#include "chart/dam_icons.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr int32_t kWindowRoom = 106, kWindowRoomWithBar = 131;
constexpr int32_t kResultY = 32, kHelpY = 0;
constexpr int32_t kPanNearest = 3;

// How a service is searched: its database (the tide and current one or the
// port one), the qualifier that restricts the sites (0: none), the icon
// code its results are drawn with (0: the service's own icon).
struct Query {
    bool tides;
    int32_t qualifier;
    int32_t iconCode;
    bool byService;
};

Query queryOf(int32_t code)
{
    if (const fe_gn::BuiltIn* builtIn = fe_gn::builtIn(code)) {
        return {builtIn->tides, builtIn->qualifier, builtIn->iconCode, false};
    }
    return {false, 0, code, true};
}

bool sameName(const char* a, const char* b)
{
    for (int32_t i = 0; i <= GN_RESULT_NAME_CHARS; ++i) {
        if (gp_ToUpper(static_cast<unsigned char>(a[i])) != gp_ToUpper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
        if (a[i] == '\0') {
            return true;
        }
    }
    return true;
}

// The codes of the places a chart gives for the service: the count first.
// false when the chart gives none or its database answers anything else.
// A qualifier set for the query stays until the places are read (their
// names and positions pass the same filter).
bool query(BPContext* ctx, const Query& q, const GnProvider& provider, const NvMeterPos& origin,
           int32_t codes[1 + GN_QUERY_CODES])
{
    codes[0] = 0;
    KtxStatus result = KTX_SUCCESS;
    if (q.byService) {
        result = bp_SmartGetPortCodesByService(ctx, origin.x, origin.y, provider.tokenA, provider.tokenB, codes,
                                               GN_QUERY_CODES);
    } else {
        if (q.qualifier != 0) {
            result = bp_SetFilterQualifier(ctx, q.qualifier);
        }
        if (fe_gn::usable(result)) {
            result = bp_SmartGetClosestPortCodes(ctx, origin.x, origin.y, codes, GN_QUERY_CODES);
        }
    }
    codes[0] = std::clamp(codes[0], 0, GN_QUERY_CODES);
    return fe_gn::usable(result) && codes[0] > 0;
}

// Keeps a place among the three nearest; the duplicates of a kept one (the
// same name without case and the same position) and the places whose
// position the distances refuse are left out.
void consider(const BPContext* ctx, PortCode code, int32_t chart, const NvMeterPos& origin, int32_t* found)
{
    GnResult place{};
    place.code = code;
    place.chart = chart;
    if (!fe_gn::usable(bp_GetPortCoord(ctx, code, &place.position)) ||
        !fe_gn::usable(bp_GetPortName(ctx, code, place.name, GN_RESULT_NAME_CHARS + 1)) ||
        !fe_gn::convertible(place.position)) {
        return;
    }
    NvRngBrg rangeBearing{};
    if (nv_CalcRngBrg(&origin, &place.position, 0.0, &rangeBearing) != KTX_SUCCESS) {
        return;
    }
    place.distance = rangeBearing.range;
    place.index = (*found)++;
    GnSearchCtx& results = GN_SearchCtx;
    for (int32_t k = 0; k < results.count; ++k) {
        const GnResult& kept = results.results[k];
        if (sameName(kept.name, place.name) && kept.position.x == place.position.x &&
            kept.position.y == place.position.y) {
            return;
        }
    }
    int32_t at = 0;
    while (at < results.count && results.results[at].distance < place.distance) {
        ++at;
    }
    if (at >= GN_RESULTS) {
        return;
    }
    for (int32_t k = std::min(results.count, GN_RESULTS - 1); k > at; --k) {
        results.results[k] = results.results[k - 1];
    }
    results.results[at] = place;
    results.count = std::min(results.count + 1, GN_RESULTS);
}

// The icon of a database service: the kept one, else the chart's.
void loadIcon(FrontEndDBase* db, const GnService& service, const GnProvider& provider)
{
    if (GN_SearchCtx.iconLoaded) {
        return;
    }
    const GnIcon* begin = GN_IconList.icons;
    const GnIcon* end = begin + std::clamp(GN_IconList.count, 0, GN_ICONS);
    const GnIcon* kept = std::find_if(begin, end, [&](const GnIcon& i) { return i.code == service.code; });
    if (kept != end) {
        GN_SearchCtx.icon = kept->icon;
        GN_SearchCtx.iconLoaded = 1;
    } else if (fe_gn::usable(bp_GetIcon(&db->portServicesContext, provider.tokenA, provider.tokenB, &GN_SearchCtx.icon))) {
        GN_SearchCtx.iconLoaded = 1;
    }
}

void search(FrontEndDBase* db, const GnService& service, const NvMeterPos& origin)
{
    const fe_gn::ContextGuard guard(db);
    const Query q = queryOf(service.code);
    int32_t found = 0;
    const int32_t providers = std::clamp(service.providers, 0, GN_PROVIDERS);
    for (int32_t p = 0; p < providers; ++p) {
        const GnProvider& provider = service.provider[p];
        if (!fe_gn::bindChart(db, provider.chart)) {
            continue;
        }
        if (q.tides && !(db->tideCurrentStatus == 2 && db->tideCurrentContext.slot == provider.chart % CHA_CHARTS)) {
            continue;
        }
        BPContext* ctx = q.tides ? &db->tideCurrentContext : &db->portServicesContext;
        const int32_t previous = ctx->filter;
        int32_t codes[1 + GN_QUERY_CODES];
        if (query(ctx, q, provider, origin, codes)) {
            if (q.byService) {
                loadIcon(db, service, provider);
            }
            for (int32_t i = 1; i <= codes[0]; ++i) {
                consider(ctx, codes[i], provider.chart, origin, &found);
            }
        }
        if (q.qualifier != 0) {
            bp_SetFilterQualifier(ctx, previous);
        }
    }
}

double distanceFrom(const NvMeterPos& origin, const NvMeterPos& to)
{
    NvRngBrg rangeBearing{};
    return nv_CalcRngBrg(&origin, &to, 0.0, &rangeBearing) == KTX_SUCCESS ? rangeBearing.range
                                                                           : std::numeric_limits<double>::max();
}

int16_t routePoints()
{
    int16_t n = 0;
    return ktx_IsFatal(fe_route::count(&n)) ? 0 : n;
}

} // namespace

KtxStatus fe_GotoNearestSelectOptEvent(FrontEndDBase* db, FeOptEvent* option)
{
    const int32_t status = db->status;
    const int32_t index = option->itemIndex;
    // Outside PLAN and NAV (the menu opens at the start-up too) nothing is
    // searched: there is no chart window to give way.
    if ((status != FE_ST_PLAN && status != FE_ST_NAV) || index < 0 ||
        index >= std::clamp(GN_ServicesList.entries, 0, GN_SERVICES)) {
        return GN_NOTHING_FOUND;
    }
    const GnService& service = GN_ServicesList.services[index];
    const int16_t points = routePoints();
    NvMeterPos origin{db->ship.x, db->ship.y};
    if (status == FE_ST_PLAN) {
        origin = {db->cursor.x, db->cursor.y};
        if (points > 0) {
            KtxStatus read = rtm_SHSI_GetPosition(fe_route::page(), points - 1, &origin);
            if (ktx_IsFatal(read)) {
                return read;
            }
        }
    }
    GN_SearchCtx.count = 0;
    for (GnResult& result : GN_SearchCtx.results) {
        std::strcpy(result.name, " ");
    }
    GN_SearchCtx.iconLoaded = 0;
    search(db, service, origin);
    if (GN_SearchCtx.count == 0) {
        return GN_NOTHING_FOUND;
    }

    // The record: its origin, the results from it nearest first.
    fe_gn::Record record{};
    record.returnStatus = status;
    record.iconCode = queryOf(service.code).iconCode;
    record.origin = origin;
    if (db->previousStatus == FE_ST_PLAN && db->fixStatus != FE_FIX_NONE && points == 0) {
        record.origin = {db->ship.x, db->ship.y};
    }
    GnResult* results = GN_SearchCtx.results;
    const int32_t count = GN_SearchCtx.count;
    for (int32_t i = 0; i < count; ++i) {
        for (int32_t j = i + 1; j < count; ++j) {
            if (distanceFrom(record.origin, results[j].position) < distanceFrom(record.origin, results[i].position)) {
                std::swap(results[i], results[j]);
            }
        }
    }
    record.count = count;
    for (int32_t i = 0; i < count; ++i) {
        record.positions[i] = results[i].position;
        record.codes[i] = results[i].code;
    }
    record.selected = 0;
    fe_gn::publish(db, record);
    fe_gn::setBlinkState(fe_gn::kBlinkOff);

    // Dialog 9 in place of the plan or navigation window.
    KtxStatus result = fe_CloseSpotWindow(db);
    db->spotSearchKind = FE_ITEM_NONE;
    pc_SetInt(db->settings, PC_ROUTE_COPY_KIND, FE_RM_KIND_NEAREST);
    db->previousStatus = status;
    db->status = FE_ST_DIALOG;
    db->optEvent.dialogId = FE_DIALOG_NEAREST_RESULTS;
    const int32_t shownWindow = db->currentWindowId;
    result = fe_Chain([result] { return result; },
                      [db, status] {
                          return status == FE_ST_PLAN ? fe_CloseCurrentPlanWindow(db) : fe_CloseCurrentNavWindow(db);
                      });
    db->previousWindowId = shownWindow;
    db->currentWindowId = FE_WIN_GOTO_NEAREST;
    const bool bar = db->statusBarOpen != 0;
    result = fe_Chain([result] { return result; },
                      [db, bar] { return fe_ShuttleRescaling(db, bar ? kWindowRoomWithBar : kWindowRoom, 0); },
                      [db] { return fe_gn::showSelectedName(db); },
                      [db] { return fe_GNUpdateRouteValueWindow(db, 1); },
                      [bar] { return fe_WD_OpenWin(&GotoNearObjWD, 0, kResultY + (bar ? FE_STATUS_BAR_HEIGHT : 0)); },
                      [bar] { return fe_WD_OpenWin(&GNHelpObjWD, 0, kHelpY + (bar ? FE_STATUS_BAR_HEIGHT : 0)); });
    if (ktx_IsFatal(result)) {
        return result;
    }

    // The goto route to the nearest place.
    result = fe_RouteManagement(db, FE_RM_TAKE_COPY, FE_RM_KIND_NEAREST, nullptr);
    GNRange = db->chartRange;
    if (status == FE_ST_NAV) {
        result = fe_Chain([result] { return result; },
                          [db] { return fe_RouteManagement(db, FE_RM_DELETE, FE_RM_KIND_NEAREST, nullptr); });
    } else {
        GNCursPos = {db->cursor.x, db->cursor.y};
    }
    const NvMeterPos place = results[0].position;
    result = fe_Chain([result] { return result; },
                      [db, &place] { return fe_RouteManagement(db, FE_RM_ADD, FE_RM_KIND_NEAREST, &place); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    const KtxStatus panned = fe_PanScrollRequest(db, kPanNearest, 0);
    if (ktx_IsFatal(panned)) {
        return panned;
    }
    return fe_GNDrawServiceIcons(db);
}
