#include "terrain/view3d/tests/view3d_neighbours.h"

#include "chart/chart_neighbours.h"
#include "platform/cfapi.h"
#include "platform/neighbours.h"
#include "terrain/view3d/view3d_neighbours.h"
#include "ui/ui_neighbours.h"

#include <fcntl.h>

#include <algorithm>
#include <cstring>
#include <memory>

View3DNeighbours v3dNeighbours;

FrontEndDBase& TestFrontEnd()
{
    static std::unique_ptr<FrontEndDBase> db = std::make_unique<FrontEndDBase>();
    return *db;
}

FrontEndDBase* fe_GetFrontendDB() { return &TestFrontEnd(); }

int32_t fe_GetPresentationModeFromConstDB() { return v3dNeighbours.presentation; }
int32_t fe_GetDispModeFromConstDB() { return v3dNeighbours.displayMode; }
int32_t fe_GetLightSectorsFromConstDB() { return v3dNeighbours.lightSectors; }
int32_t fe_GetDepthUnitFromConstDB() { return v3dNeighbours.depthUnit; }
int32_t fe_GetSafetyDepthFromConstDB() { return v3dNeighbours.safetyDepth; }

KtxStatus fe_EventCoding(int source, KtxFeqBuffer*, FrontEndDBase*, int32_t)
{
    v3dNeighbours.codedQueues.push_back(source);
    return KTX_SUCCESS;
}

KtxStatus bp_SetFilterQualifier(BPContext* ctx, int32_t filter)
{
    v3dNeighbours.filters.push_back(filter);
    ctx->filter = filter;
    return KTX_SUCCESS;
}

KtxStatus bp_SmartGetClosestPortCodes(const BPContext*, int32_t, int32_t, int32_t* list, int32_t count)
{
    ++v3dNeighbours.closestAsks;
    if (v3dNeighbours.portStatus != KTX_SUCCESS) {
        return v3dNeighbours.portStatus;
    }
    const int32_t n = std::min<int32_t>(count, static_cast<int32_t>(v3dNeighbours.sites.size()));
    list[0] = n;
    for (int32_t i = 0; i < n; ++i) {
        list[1 + i] = v3dNeighbours.sites[static_cast<size_t>(i)].code;
    }
    return n ? KTX_SUCCESS : 0x10010003u;
}

namespace {

const PortSite* Site(int32_t code)
{
    for (const PortSite& s : v3dNeighbours.sites) {
        if (s.code == code) {
            return &s;
        }
    }
    return nullptr;
}

} // namespace

KtxStatus bp_GetPortCoord(const BPContext*, int32_t code, NvMeterPos* position)
{
    const PortSite* s = Site(code);
    if (!s) {
        return 0x10010003u;
    }
    *position = s->position;
    return KTX_SUCCESS;
}

KtxStatus bp_GetPortName(const BPContext*, int32_t code, char* buf, int32_t len)
{
    const PortSite* s = Site(code);
    if (!s || len < 1) {
        return 0x10010003u;
    }
    const size_t n = std::min<size_t>(s->name.size(), static_cast<size_t>(len - 1));
    std::memcpy(buf, s->name.data(), n);
    buf[n] = '\0';
    return KTX_SUCCESS;
}

// ---- What the chart engine and the toolkit call up, as the charts are read ----

WD ChRotWin;
WD MergedChAreaWD;

KtxStatus fe_SetAlarmToShow(int) { return KTX_SUCCESS; }
KtxStatus fe_SetChartCode(const char*) { return KTX_SUCCESS; }
int32_t fe_GetDepthUnitsFromConstDB() { return 1; }
int32_t fe_GetSymbolSize() { return 1; }
KtxStatus fe_RefreshAlarmWindow() { return KTX_SUCCESS; }
KtxStatus fe_xp_FillPLTKLayerInfo(uint8_t*) { return KTX_SUCCESS; }
KtxStatus fe_CheckBatteryPresence() { return KTX_SUCCESS; }
KtxStatus fe_SetArrowKeyRate(uint32_t, uint32_t) { return KTX_SUCCESS; }
KtxStatus IsNextRangeAvailable(FrontEndDBase*, int32_t* available)
{
    *available = 0;
    return KTX_SUCCESS;
}

KtxStatus dc_Check_File(const char* path)
{
    const int fd = po_open(path, O_RDONLY, 0);
    if (fd < 0) {
        return 0x10000001u;
    }
    po_close(fd);
    return KTX_SUCCESS;
}
