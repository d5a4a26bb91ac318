// Which features of a switched-on layer the marine chart draws: the
// nautical switch words by layer and object class.
#include "chart/plot/pl_codes.h"
#include "chart/plot/pl_layer.h"

namespace {

// Switch words of the nautical chart details.
constexpr int kDangers = 1;
constexpr int kRiversAndCanals = 2;
constexpr int kFairways = 3;
constexpr int kDryingLine = 4;
constexpr int kCoastline = 5;
constexpr int kStructures = 6;
constexpr int kNavaids = 7;
constexpr int kTracks = 9;
constexpr int kRecommendedTracks = 10;
constexpr int kBoundaries = 11;
constexpr int kAnchorages = 13;
constexpr int kRestrictedAnchorages = 14;
constexpr int kLandmarks = 15;
constexpr int kLand = 17;
constexpr int kAdministrative = 18;
constexpr int kLandRegions = 19;
constexpr int kOther = 20;
constexpr int kSoundings = 0;

// Only the first values of the restriction list are read.
constexpr uint32_t kRestrictionValues = 15;
constexpr uint8_t kAnchoringProhibited = 1;
// Dangers at most this deep count as isolated dangers.
constexpr double kDangerDepth = 50.0;

constexpr int kAlways = -1;
constexpr int kNever = -2;

// An anchorage restricted by value 1 among its first restrictions follows
// its own word; one without restrictions the anchorages'.
KtxStatus anchorageWord(MapContext* map, FeatureInfo* feature, int* word)
{
    *word = kAnchorages;
    if (feature->code != PL_ACHARE) {
        return KTX_SUCCESS;
    }
    AttributeValue list{};
    const KtxStatus result = pl_ReadAttribute(map, feature, PL_ATTR_RESTRN, &list);
    if (result != KTX_SUCCESS) {
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    for (uint32_t i = 0; i < list.number && i < kRestrictionValues && i < CH2_VALUE_BYTES; ++i) {
        if (list.bytes[i] == kAnchoringProhibited) {
            *word = kRestrictedAnchorages;
        }
    }
    return KTX_SUCCESS;
}

// A depth contour without a value is not drawn, the zero line follows the
// drying-line word, every other contour is drawn.
KtxStatus contourWord(MapContext* map, FeatureInfo* feature, int* word)
{
    *word = kAlways;
    if (feature->code != PL_DEPCNT) {
        return KTX_SUCCESS;
    }
    AttributeValue value{};
    const KtxStatus result = pl_ReadAttribute(map, feature, PL_ATTR_VALDCO, &value);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (result != KTX_SUCCESS) {
        *word = kNever;
    } else if (value.kind == CH2_VALUE_REAL && value.real == 0.0) {
        *word = kDryingLine;
    }
    return KTX_SUCCESS;
}

// A danger follows the dangers' word at a sounding of at most 50.0 and when
// its depth is unknown (kept visible with the dangers), the other objects'
// word when deeper.
KtxStatus dangerWord(MapContext* map, FeatureInfo* feature, int* word)
{
    *word = kOther;
    switch (feature->code) {
    case PL_FLODOC:
    case PL_HULKES:
    case PL_PONTON:
        *word = kAlways;
        return KTX_SUCCESS;
    case PL_MARCUL:
    case PL_OBSTRN:
    case PL_UWTROC:
    case PL_WRECKS:
        break;
    default:
        return KTX_SUCCESS;
    }
    AttributeValue value{};
    const KtxStatus result = pl_ReadAttribute(map, feature, PL_ATTR_VALSOU, &value);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (result != KTX_SUCCESS || value.real <= kDangerDepth) {
        *word = kDangers;
    }
    return KTX_SUCCESS;
}

int tracksWord(uint8_t code)
{
    switch (code) {
    case PL_FAIRWY:
        return kFairways;
    case PL_NAVLNE:
        return kOther;
    case PL_RCRTCL:
        return kRecommendedTracks;
    default:
        return kTracks;
    }
}

// The word that decides a feature, or kAlways / kNever.
KtxStatus ruleWord(MapContext* map, FeatureInfo* feature, uint8_t layerCode, int* word)
{
    const uint8_t code = feature->code;
    switch (layerCode) {
    case 9:
    case 10:
        *word = code == PL_ADMARE ? kAdministrative : kOther;
        return KTX_SUCCESS;
    case 12:
    case 13:
    case 14:
        return anchorageWord(map, feature, word);
    case 16:
    case 136:
    case 137:
    case 138:
        *word = kAlways;
        return KTX_SUCCESS;
    case 20:
    case 22:
        *word = kBoundaries;
        return KTX_SUCCESS;
    case 25:
    case 26:
        *word = code == PL_CBLSUB ? kOther : kStructures;
        return KTX_SUCCESS;
    case 32:
    case 33:
    case 34:
        *word = code == PL_PYLONS || code == PL_BRIDGE ? kStructures : kOther;
        return KTX_SUCCESS;
    case 37:
    case 38:
        return contourWord(map, feature, word);
    case 60:
    case 61:
    case 62:
        *word = code == PL_COALNE ? kCoastline : kAlways;
        return KTX_SUCCESS;
    case 80:
    case 82:
        *word = kLand;
        return KTX_SUCCESS;
    case 84:
    case 85:
    case 86:
        *word = kLandRegions;
        return KTX_SUCCESS;
    case 88:
    case 89:
    case 90:
        *word = kNavaids;
        return KTX_SUCCESS;
    case 96:
    case 97:
    case 98:
    case 144:
    case 145:
    case 146:
        *word = kDangers;
        return KTX_SUCCESS;
    case 100:
    case 101:
    case 102:
        *word = kStructures;
        return KTX_SUCCESS;
    case 113:
        *word = kNever;
        return KTX_SUCCESS;
    case 117:
    case 118:
    case 157:
    case 158:
    case 168:
    case 170:
        *word = kLandmarks;
        return KTX_SUCCESS;
    case 140:
        *word = kSoundings;
        return KTX_SUCCESS;
    case 148:
    case 149:
    case 150:
        *word = tracksWord(code);
        return KTX_SUCCESS;
    case 173:
    case 174:
        *word = code == PL_RIVERS || code == PL_CANALS ? kRiversAndCanals : kOther;
        return KTX_SUCCESS;
    case 181:
    case 182:
        *word = kFairways;
        return KTX_SUCCESS;
    default:
        return dangerWord(map, feature, word);
    }
}

} // namespace

KtxStatus pl_ProcessChartDetail(MapContext* map, FeatureInfo* feature, uint8_t layerCode, int32_t* draw)
{
    *draw = 0;
    if (layerCode == 192 || layerCode == 196) {
        return KTX_SUCCESS;
    }
    if (pltChartDetails == PL_DETAILS_FULL) {
        *draw = 1;
        return KTX_SUCCESS;
    }
    int word = kOther;
    const KtxStatus result = ruleWord(map, feature, layerCode, &word);
    if (ktx_IsFatal(result)) {
        return result;
    }
    *draw = word == kAlways ? 1 : word == kNever ? 0 : (pltGroupOn[word] != 0 ? 1 : 0);
    return KTX_SUCCESS;
}
