// Ports and moorings (layer 104): mooring facilities by category, buoy
// shape and colour; the pivot always from the small-navaid pivot table.
#include "chart/plot/pl_rules.h"
#include "chart/plot/pl_rules_priv.h"

#include <initializer_list>

using namespace plrules;

namespace {

// Picks the symbol for ports and mooring facilities. The simple presentation needs only the class,
// while the detailed one combines category, buoy shape and colour into a base index, which is then
// moved to the larger bitmaps when the view is near or the symbols are large. The result is
// written straight into the icon, because table and pivot come from different places.
constexpr uint8_t kMorfac = 94;
constexpr uint16_t kCatmor = 39, kBoyshp = 2, kColour = 72;

// Far index by buoy shape 6, 7, 2 and first colour 2, 3, 4, 6, 7, 8 (column
// B); column A adds 4.
int32_t MooringFar(uint32_t category, uint32_t shape, uint32_t colour)
{
    if (category != 7) {
        return 134;
    }
    static const uint32_t kColours[6] = {2, 3, 4, 6, 7, 8};
    int32_t k = -1;
    for (int32_t i = 0; i < 6; ++i) {
        if (kColours[i] == colour) {
            k = i;
        }
    }
    if (k < 0) {
        return 134;
    }
    static const int32_t barrel[6] = {30, 27, 28, 29, 32, 31};
    static const int32_t super[6] = {134, 131, 132, 133, 136, 135};
    static const int32_t can[6] = {53, 50, 51, 52, 55, 54};
    switch (shape) {
    case 6: return barrel[k];
    case 7: return super[k];
    case 2: return can[k];
    default: return 134;
    }
}

} // namespace

KtxStatus pl_DrawPorts(const PointStatics& s, MapContext* map, ResourceContext*, FeatureInfo* feature, IconChoice* icon)
{
    const Attr category = Get(map, feature, kCatmor);
    const Attr shape = Get(map, feature, kBoyshp);
    const Attr colour = Get(map, feature, kColour);
    // All three are checked before the presentation is looked at, so a fatal read is reported even
    // where the values would not be used.
    for (const Attr* a : {&category, &shape, &colour}) {
        if (ktx_IsFatal(a->status)) {
            return a->status;
        }
    }
    const bool mooring = feature->code == kMorfac;
    if (s.presentation == 1) {
        Choose(s, icon, PointBySize(s), mooring ? 26 : 10);
        return KTX_SUCCESS;
    }
    if (s.presentation != 2) {
        return KTX_SUCCESS;
    }
    if (!mooring) {
        Choose(s, icon, PointBySize(s), 10);
        return KTX_SUCCESS;
    }
    bool known = false;
    const bool near = Near(map, &known);
    const int32_t far = MooringFar(category.present ? category.first() : 0, shape.present ? shape.first() : 0,
                                   colour.present ? colour.first() : 0);
    int32_t index = far;
    uint8_t table = PL_ICON_TABLE_SMNAVAIDS.id;
    // Far index 27 becomes 31 here. The large navaid table needs both near and the large size; one
    // of them alone takes the normal navaid table.
    if (near || Large(s)) {
        index = far + 4;
        table = near && Large(s) ? PL_OE_ICON_TABLE_NAVAIDS.id : PL_ICON_TABLE_NAVAIDS.id;
    }
    icon->table = table;
    icon->index = static_cast<uint8_t>(index);
    icon->zoomX = 1;
    icon->zoomY = 1;
    icon->pivotX = Pivot_Table_SMNavaids[index].x;
    icon->pivotY = Pivot_Table_SMNavaids[index].y;
    return KTX_SUCCESS;
}
