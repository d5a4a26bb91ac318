// The readers of the marine place list by entry index. List number 0 is
// the list; any other number finds nothing and leaves the outputs as they
// were.
#include "editions/marine/gp_marine.h"
#include "frontend/features/gp_places_internal.h"

#include <cstring>

int32_t gp_getNumberOfPorts(int32_t kind)
{
    return kind == GP_MARINE_PORTS ? gp_places::countOf(gp_MarinePortInfo) : 0;
}

KtxStatus gp_getPortNameAtIndex(int32_t kind, int32_t index, char* text)
{
    if (kind != GP_MARINE_PORTS) {
        return KTX_SUCCESS;
    }
    const PortInfoEntry* entry = gp_places::entryOf(gp_MarinePortInfo, index);
    const int32_t length = entry ? std::min(gp_places::nameLength(*entry), GP_NAME_BYTES - 1) : 0;
    if (entry) {
        std::memcpy(text, entry->name, static_cast<size_t>(length));
    }
    text[length] = '\0';
    return KTX_SUCCESS;
}

KtxStatus gp_getPortCodeAtIndex(int32_t kind, int32_t index, int32_t* code)
{
    if (kind == GP_MARINE_PORTS) {
        const PortInfoEntry* entry = gp_places::entryOf(gp_MarinePortInfo, index);
        *code = entry ? entry->code : -1;
    }
    return KTX_SUCCESS;
}

KtxStatus gp_getPortCoordAtIndex(int32_t kind, int32_t index, int32_t point[2])
{
    if (kind == GP_MARINE_PORTS) {
        const PortInfoEntry* entry = gp_places::entryOf(gp_MarinePortInfo, index);
        point[0] = entry ? entry->x : 0;
        point[1] = entry ? entry->y : 0;
    }
    return KTX_SUCCESS;
}

KtxStatus gp_GetChartIdByIndex(int32_t kind, int32_t index, int32_t* chartId)
{
    *chartId = kind == GP_MARINE_PORTS ? gp_places::chartIdOf(gp_MarinePortInfo, index) : -1;
    return KTX_SUCCESS;
}

// An index at the count is past the last entry and so bad, as for every
// reader.
int32_t fe_Chk_PortIdx(int32_t kind, int32_t index)
{
    if (kind != GP_MARINE_PORTS) {
        return 0;
    }
    return gp_places::entryOf(gp_MarinePortInfo, index) ? 0 : 1;
}
