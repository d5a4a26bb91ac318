// What the live tide and current icons share: the conditions under which
// they are live, and the conversion of a chosen picture into its slot.
#include "frontend/features/fe_tcicons.h"
#include "frontend/features/fe_tcicons_internal.h"

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_tables.h"

#include <cmath>

namespace {

// Decides whether a station's icon may be live and converts the chosen picture into a bitmap slot,
// at the normal or the magnified size. The plain icon is converted first, and a live one then
// replaces it in the caller's descriptor.
constexpr int32_t kFirstYear = 1;
constexpr int32_t kLastYear = 50;
constexpr uint32_t kKept = 0xBDF7;

} // namespace

bool fe_tc::large(const FrontEndDBase* db) { return pc_GetInt(db->settings, PC_OLD_EYES) == FE_OLD_EYES_MAGNIFIED; }

bool fe_tc::yearWithData(double date)
{
    // The last two digits of the packed date are the year: 150624 gives 24. A date of 0 gives year
    // 0 and is refused.
    const int32_t year = static_cast<int32_t>(std::fmod(std::floor(date), 100.0));
    return year >= kFirstYear && year <= kLastYear;
}

bool fe_tc::live(const FrontEndDBase* db, int32_t kind)
{
    return db->gnSearch.mode == FE_GN_NO_RESULT && TC_FixStat != FE_FIX_NONE && db->chartRange <= TC_LIVE_RANGE &&
           (kind == kRising || kind == kFalling) && yearWithData(db->gpsDate);
}

// Each slot holds one picture, so a later conversion into the same slot overwrites what an earlier
// descriptor shows.
KtxStatus fe_tc::convert(const FrontEndDBase* db, const uint8_t* source, int32_t bytes, uint8_t slot, DaBitmap* icon)
{
    *icon = DaBitmap{slot, 0, 1, 1};
    return COL_XORBitmapColorValue(source, fe_BitmapSlots[slot].data, bytes, fe_PCONST_GetSeaColor(db->settings),
                                   kKept);
}

KtxStatus fe_tc::defaultIcon(const FrontEndDBase* db, int32_t image, DaBitmap* icon)
{
    return large(db) ? convert(db, Bitmap_30x30 + image * FE_STATION30_BYTES, FE_STATION30_BYTES,
                               TC_SLOT_STATION_LARGE, icon)
                     : convert(db, Bitmap_18x18 + image * FE_STATION18_BYTES, FE_STATION18_BYTES, TC_SLOT_STATION,
                               icon);
}
