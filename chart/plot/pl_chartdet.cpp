// Which features of a switched-on layer are drawn: the chart-details groups
// by layer and object class.
#include "chart/plot/pl_codes.h"
#include "chart/plot/pl_layer.h"

namespace {

// Route markers of these kinds qualify by these attributes' values.
constexpr uint32_t kMarkerByTrailType = 1;
constexpr uint32_t kMarkerByItinerary = 3;
constexpr uint32_t kRoadTrail = 8;

// Both ends of the range are included, and an empty list holds nothing. For the range 2 to 18, a
// list of 1, 20, 5 passes on its third value.
bool holds(const AttributeValue& list, uint32_t low, uint32_t high)
{
    for (uint32_t i = 0; i < list.number; ++i) {
        if (list.bytes[i] >= low && list.bytes[i] <= high) {
            return true;
        }
    }
    return false;
}

// The edition's trail group when the first trail-type value that names a
// ski or a hiking kind is one of the edition's own; other trails otherwise.
KtxStatus trailGroup(MapContext* map, FeatureInfo* feature, int* group)
{
    AttributeValue types{};
    const KtxStatus result = pl_ReadAttribute(map, feature, PL_ATTR_LVXTRT, &types);
    if (ktx_IsFatal(result)) {
        return result;
    }
    *group = PL_GROUP_OTHER_TRAILS;
    // A feature without the attribute gives a non-fatal code, so the loop is skipped, the trail
    // stays with the other trails and the caller still sees success.
    for (uint32_t i = 0; result == KTX_SUCCESS && i < types.number; ++i) {
        const uint8_t t = types.bytes[i];
        // Only these six kinds decide, and the first one met ends the scan whether or not it is
        // the edition's own. For 5, 3, 1 the 5 is passed over and the 3 decides, so the 1 is not
        // looked at.
        if (t == 1 || t == 2 || t == 20 || t == 3 || t == 6 || t == 18) {
            for (uint8_t own : plTrailGroup.kinds) {
                if (t == own) {
                    *group = plTrailGroup.group;
                }
            }
            break;
        }
    }
    return KTX_SUCCESS;
}

// Step 3: a route marker qualifies by its trail types or its itinerary.
KtxStatus markerQualifies(MapContext* map, FeatureInfo* feature, bool* qualifies)
{
    *qualifies = false;
    if (feature->code != PL_RUTMRK) {
        return KTX_SUCCESS;
    }
    AttributeValue value{};
    KtxStatus result = pl_ReadAttribute(map, feature, PL_ATTR_CATMRK, &value);
    // A marker without a category does not qualify, which is an answer and not an error; only a
    // fatal code goes back to the caller.
    if (result != KTX_SUCCESS) {
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    // The kind is copied out because value is reused for the second attribute read.
    const uint32_t kind = value.number;
    if (kind == kMarkerByTrailType) {
        result = pl_ReadAttribute(map, feature, PL_ATTR_LVXTRT, &value);
        *qualifies = result == KTX_SUCCESS && holds(value, 2, 18);
    } else if (kind == kMarkerByItinerary) {
        result = pl_ReadAttribute(map, feature, PL_ATTR_LVXTRI, &value);
        *qualifies = result == KTX_SUCCESS && value.number >= 1 && value.number <= 17;
    }
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

} // namespace

// draw is 0 from the start and stays so on a refusal or a fatal return. The refusals come first
// and hold even with full details; the groups are consulted last.
KtxStatus pl_ProcessChartDetail(MapContext* map, FeatureInfo* feature, uint8_t layerCode, int32_t* draw)
{
    *draw = 0;
    if ((layerCode >= 12 && layerCode <= 14) || (layerCode >= 88 && layerCode <= 90) || layerCode == 140) {
        return KTX_SUCCESS;
    }
    // The set is the one pl_StartLineLayer stores from the settings, so it has to be stored before
    // contours are tested here.
    if (layerCode == PL_LAYER_CONTOURS && pl_GetElevationContourLineSet() != PL_CONTOURS_FROM_CHART) {
        return KTX_SUCCESS;
    }
    if (layerCode == PL_LAYER_ROUTE_MARKERS) {
        bool qualifies = false;
        const KtxStatus result = markerQualifies(map, feature, &qualifies);
        // A marker that does not qualify leaves with success and draw still 0. One that does goes
        // on through the tests below, and with reduced details it falls to the other group, as its
        // layer has no case.
        if (ktx_IsFatal(result) || !qualifies) {
            return result;
        }
    }
    // Tested before the full-details shortcut, so this class stays undrawn at full details too.
    if (feature->code == PL_DISMAR) {
        return KTX_SUCCESS;
    }
    if (pltChartDetails == PL_DETAILS_FULL) {
        *draw = 1;
        return KTX_SUCCESS;
    }
    int group = PL_GROUP_OTHER;
    switch (layerCode) {
    // These layers are drawn whatever the groups say. Layer 113 gets here only when the contour
    // set is the chart's own.
    case 16:
    case 60:
    case 61:
    case 62:
    case 113:
    case 132:
        *draw = 1;
        return KTX_SUCCESS;
    case 9:
    case 10:
        group = feature->code == PL_ADMARE ? PL_GROUP_INTERN_BOUNDARIES : PL_GROUP_OTHER;
        break;
    case 25:
    case 26:
        group = feature->code == PL_CONVYR ? PL_GROUP_SKI_LIFTS : PL_GROUP_OTHER;
        break;
    case 58:
    case 172:
    case 173:
    case 174:
        group = PL_GROUP_HYDROGRAPHY;
        break;
    case 80:
    case 82:
    case 84:
    case 85:
    case 86:
    case 117:
    case 124:
    case 164:
    case 165:
    case 166:
    case 181:
    case 182:
        group = PL_GROUP_LAND_COVERAGE;
        break;
    case 112:
        group = PL_GROUP_PEAKS;
        break;
    case PL_LAYER_ROAD: {
        AttributeValue category{};
        const KtxStatus result = pl_ReadAttribute(map, feature, PL_ATTR_CATROA, &category);
        if (ktx_IsFatal(result)) {
            return result;
        }
        group = PL_GROUP_ROADS;
        // A feature without the category stays in the roads group; only category 8 hands the
        // choice to trailGroup.
        if (result == KTX_SUCCESS && category.number == kRoadTrail) {
            const KtxStatus trail = trailGroup(map, feature, &group);
            if (ktx_IsFatal(trail)) {
                return trail;
            }
        }
        break;
    }
    case 148:
    case 149:
    case 150:
        // Other classes on these layers keep the group set before the switch.
        if (feature->code == PL_FAIRWY) {
            group = PL_GROUP_BOUNDARIES;
        } else if (feature->code == PL_RCRTCL) {
            const KtxStatus trail = trailGroup(map, feature, &group);
            if (ktx_IsFatal(trail)) {
                return trail;
            }
        }
        break;
    default:
        break;
    }
    *draw = pltGroupOn[group] != 0 ? 1 : 0;
    return KTX_SUCCESS;
}
