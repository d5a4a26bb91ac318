// What the point symbol rules share: attribute reads and table choices.
#pragma once

#include "chart/ch2_s57.h"
#include "chart/plot/pl_rules.h"
#include "chart/plot/pl_tables.h"

namespace plrules {

// One attribute of a feature: its read status, whether it is present and
// its first value (the first list byte, else the number).
struct Attr {
    KtxStatus status;
    bool present;
    AttributeValue value;
    uint32_t first() const
    {
        if (value.kind == CH2_VALUE_LIST) {
            return value.number > 0 ? value.bytes[0] : 255;
        }
        return value.number;
    }
    bool contains(uint8_t v) const
    {
        if (value.kind != CH2_VALUE_LIST) {
            return value.number == v;
        }
        for (uint32_t i = 0; i < value.number && i < CH2_VALUE_BYTES; ++i) {
            if (value.bytes[i] == v) {
                return true;
            }
        }
        return false;
    }
    double real() const
    {
        return value.kind == CH2_VALUE_REAL ? value.real : value.kind == CH2_VALUE_INTEGER ? value.integer : value.number;
    }
};

inline Attr Get(MapContext* map, FeatureInfo* feature, uint16_t code)
{
    Attr a{};
    a.status = ch2_GetSpecificAttribute(map, feature, &a.value, code);
    a.present = a.status == KTX_SUCCESS;
    return a;
}

inline bool Large(const PointStatics& s) { return s.oldEyesOn == 2; }
inline uint8_t PointBySize(const PointStatics& s)
{
    return Large(s) ? PL_OE_ICON_TABLE_POINT.id : PL_ICON_TABLE_POINT.id;
}
inline void Choose(const PointStatics& s, IconChoice* icon, uint8_t table, uint8_t index)
{
    pl_ChooseIcon(icon, table, index, s.pointPivots);
}
constexpr uint8_t kPoint = PL_ICON_TABLE_POINT.id;
constexpr uint8_t kOutdoor = PL_LVX_ICON_TABLE_POINT.id;

// Whether the view is near (range at most 2.0); false when it cannot be read.
inline bool Near(const MapContext* map, bool* known)
{
    float range = 0.0f;
    *known = ctk2r_GetViewRange(map, &range) == KTX_SUCCESS;
    return *known && range <= 2.0f;
}

inline KtxStatus Ok(KtxStatus result) { return ktx_IsFatal(result) ? result : KTX_SUCCESS; }

} // namespace plrules
