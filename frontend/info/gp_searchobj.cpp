// The object search of the find menu's items 3-5: the named point features
// of an object code around the reference position, in the order the chart
// engine leaves them, copied into the find results.
#include "frontend/info/fe_findmenu.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/features/gp_places.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status.h"

#include "chart/ch2_search.h"
#include "chart/ch2_view.h"
#include "chart/cha.h"
#include "chart/chart_status.h"
#include "chart/popup/chart_popups.h"
#include "platform/nv.h"

#include <cstring>

namespace {

constexpr int32_t kObjects = 4500;
constexpr int32_t kNameBytes = 225000;
// Half the diagonal of the squares of about 10 and 100 km a side.
constexpr double kHalfDiagonal[] = {0.0, 5.398780945933315, 53.98780945933315};
constexpr double kSouthWest = 225.0;
constexpr double kNorthEast = 45.0;

OrderedFeatureItem ObjBuffer[kObjects];
char ObjNamesBuffer[kNameBytes];
OrderedFeatureList ObjList;

// The search area around the reference position; false when it cannot be
// formed (a corner past the projection's latitude limit).
bool searchArea(FrontEndDBase* db, int32_t range, NvMeterPos* lowerLeft, NvMeterPos* upperRight)
{
    if (range == FE_RANGE_IN_VIEW) {
        MapContext* context = nullptr;
        MapView view{};
        if (ktx_IsFatal(fe_GetMapContext(&context, CHA_FAMILY_CHART)) || !context ||
            ktx_IsFatal(ch2_GetMapView(context, &view))) {
            return false;
        }
        *lowerLeft = {view.rectXMin, view.rectYMin};
        *upperRight = {view.rectXMax, view.rectYMax};
        return true;
    }
    const double halfDiagonal = kHalfDiagonal[range == FE_RANGE_10_KM ? 1 : 2];
    const FePointingDevice& at = db->previousStatus == FE_ST_NAV ? db->ship : db->cursor;
    const NvMeterPos centre{at.x, at.y};
    return !ktx_IsFatal(nv_PolarToGeographic(&centre, halfDiagonal, kSouthWest, lowerLeft)) &&
           !ktx_IsFatal(nv_PolarToGeographic(&centre, halfDiagonal, kNorthEast, upperRight));
}

void fillFindResults(const OrderedFeatureList& found)
{
    PortInfoList& list = gp_SearchInfo;
    const int32_t count = found.count < GP_CAPACITY ? found.count : GP_CAPACITY;
    for (int32_t i = 0; i < count; ++i) {
        const OrderedFeatureItem& item = found.items[i];
        PortInfoEntry& entry = list.entries[i];
        entry = PortInfoEntry{};
        if (item.name) {
            std::strncpy(entry.name, item.name, GP_NAME_BYTES - 1);
        }
        entry.x = item.x;
        entry.y = item.y;
        list.sorted[i] = i;
    }
    list.count = count;
    list.sortedCount = count;
}

} // namespace

KtxStatus gp_SearchObjFillPortInfoList(FrontEndDBase* db, int32_t objectCode, int32_t nameAttribute,
                                       int32_t filterAttribute, int32_t filterValue, int32_t range)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const KtxStatus opened = OperationInProgress_OpenInCenter();
    if (ktx_IsFatal(opened)) {
        return opened;
    }
    gp_ResetSinglePortList(&gp_SearchInfo);
    NvMeterPos lowerLeft{}, upperRight{};
    MapDirectory* directory = nullptr;
    KtxStatus result = fe_GetMapDirectory(&directory, CHA_FAMILY_CHART);
    if (!ktx_IsFatal(result) && directory && searchArea(db, range, &lowerLeft, &upperRight)) {
        ObjList = OrderedFeatureList{ObjNamesBuffer, kNameBytes, ObjNamesBuffer, ObjBuffer, kObjects, 0};
        const KtxStatus found = ch2_GetOrderedFeaturesInArea(
            directory, static_cast<uint8_t>(objectCode), static_cast<uint16_t>(nameAttribute),
            static_cast<uint16_t>(filterAttribute), static_cast<uint8_t>(filterValue), &lowerLeft, &upperRight,
            &ObjList);
        if (found == CH2_ORDERED_ITEMS_FULL || found == CH2_ORDERED_POOL_FULL) {
            result = found;
        } else if (!ktx_IsFatal(found)) {
            fillFindResults(ObjList);
        }
        // A chart the engine cannot read leaves the results empty.
    }
    const KtxStatus closed = OperationInProgress_Close();
    if (ktx_IsFatal(closed)) {
        return closed;
    }
    const bool full = result == CH2_ORDERED_ITEMS_FULL || result == CH2_ORDERED_POOL_FULL;
    return ktx_IsFatal(result) || full ? result : KTX_SUCCESS;
}
