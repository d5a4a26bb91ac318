// The picture of a service in its column cell: the built-in ones recoloured
// for the selection, the database ones expanded from their icons.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"
#include "frontend/features/fe_serviceicons.h"

#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_navplan.h"

#include "chart/chart_neighbours.h"

#include <algorithm>

namespace {

// Turns an entry of the services list into pixels in a shared bitmap buffer, plus the descriptor
// and offset needed to draw them. Built-in services are recoloured into Bitmap_21x21, the others
// expanded into one image of Bitmap_24x24R. Each call overwrites the picture of the previous one
// of its size, so a caller has to draw it before asking for the next.
constexpr uint8_t kSlot21 = 12;
constexpr uint8_t kSlot24 = 7;
constexpr uint8_t kColumnImage24 = 2;
constexpr int32_t kRows24 = 24;
constexpr int32_t kRowBytes24 = 3;
constexpr int32_t kHighlightInk = 11, kHighlightBack = 4, kNormalInk = 4, kNormalBack = 15;

KtxStatus builtInPicture(const fe_gn::BuiltIn& p, bool highlighted, DaBitmap* bitmap, WinPosition* offset)
{
    *bitmap = DaBitmap{kSlot21, 0, 1, 1};
    *offset = p.offset;
    return fe_ChangeBitmapColor(GN_Bitmap21x21 + p.picture * GN_PICTURE21_BYTES, Bitmap_21x21, GN_PICTURE21_BYTES,
                                p.key, p.normal, highlighted ? 1 : 0);
}

const BPIcon* iconOf(int32_t code)
{
    // With premium, only these four codes are looked up in the icon list; code 12, say, gets
    // GN_OtherServiceIcon even if the list has an icon for it. Without premium every code is
    // looked up, and that icon serves only for codes not found.
    const bool own = !fe_gn::premium() || code == 2 || code == 7 || code == 27 || code == 28;
    const GnIcon* begin = GN_IconList.icons;
    const GnIcon* end = begin + std::clamp(GN_IconList.count, 0, GN_ICONS);
    const GnIcon* found = own ? std::find_if(begin, end, [code](const GnIcon& i) { return i.code == code; }) : end;
    return found != end ? &found->icon : &GN_OtherServiceIcon;
}

} // namespace

KtxStatus GN_GetBitMap(int32_t index, int32_t highlighted, DaBitmap* bitmap, WinPosition* offset)
{
    // The bound is entries, not listed, and a bad index leaves bitmap and offset untouched.
    if (index < 0 || index >= std::clamp(GN_ServicesList.entries, 0, GN_SERVICES)) {
        return GN_ERR_STATE;
    }
    const int32_t code = GN_ServicesList.services[index].code;
    if (const fe_gn::BuiltIn* builtIn = fe_gn::builtIn(code)) {
        return builtInPicture(*builtIn, highlighted == 1, bitmap, offset);
    }
    *bitmap = DaBitmap{kSlot24, kColumnImage24, 1, 1};
    *offset = WinPosition{fe_gn::kCellX, 0};
    // Image 2 is the column's own; the chart highlight expands its icon into image 1 of the same
    // buffer.
    return COL_ExpandBitmap(reinterpret_cast<const uint8_t*>(iconOf(code)),
                            Bitmap_24x24R + kColumnImage24 * FE_ICON24_BYTES, highlighted == 1 ? kHighlightInk : kNormalInk,
                            highlighted == 1 ? kHighlightBack : kNormalBack, kRows24, kRowBytes24);
}
