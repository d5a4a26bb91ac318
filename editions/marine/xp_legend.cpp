// The legend of a stored object in the marine edition: a line's legend is
// its style alone, without icons.
#include "chart/xp/xp_info.h"

#include "chart/xp/xp_parts.h"

namespace {

KtxStatus styleOnly(MapContext*, ObjectInfoList*, ObjectLegend* legend)
{
    legend->symbolFlag = 0;
    return KTX_SUCCESS;
}

} // namespace

KtxStatus xp_store_legends_info(MapContext* map, ObjectInfoList* list, int32_t kind)
{
    return xp_StoreLegend(map, list, kind, styleOnly);
}
