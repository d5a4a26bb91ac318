#include "terrain/view3d/tests/view3d_neighbours.h"

#include "chart/chart_neighbours.h"
#include "platform/cfapi.h"
#include "platform/neighbours.h"
#include "terrain/view3d/view3d_neighbours.h"
#include "ui/ui_neighbours.h"

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

View3DNeighbours v3dNeighbours;

FrontEndDBase& TestFrontEnd()
{
    // Built on the first call, so a caller running during another file's static initialisation
    // still gets a finished record. Changes made through the reference persist for later callers.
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
    // The context is updated as well as the log, so code that reads the filter back from it sees
    // the new value.
    ctx->filter = filter;
    return KTX_SUCCESS;
}

// The list holds its length first and the codes after it, so it needs count + 1 elements: with
// sites 7, 9, 12 and count 2 it becomes 2, 7, 9. Nothing is sorted by distance; the order is the
// test's.
KtxStatus bp_SmartGetClosestPortCodes(const BPContext*, int32_t, int32_t, int32_t* list, int32_t count)
{
    // Counted before the status check, so refused asks show up too; a refusal leaves the list
    // untouched.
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

// With duplicate codes the first site wins. The pointer goes into the sites vector and holds only
// until that vector changes.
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
    // Room is kept for the terminator: "Genoa" with len 4 becomes "Gen". The check above matters
    // here, since len 0 would turn len - 1 into a huge size.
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
    // Success means only that the path opens for reading; the contents are not looked at.
    const int fd = po_open(path, O_RDONLY, 0);
    if (fd < 0) {
        return 0x10000001u;
    }
    po_close(fd);
    return KTX_SUCCESS;
}

// ---- What a 3D run asks of the front end ----

int32_t fe_PCONST_Get3DTextureMode(const uint8_t*) { return v3dNeighbours.textureMode; }
int32_t fe_PCONST_Get3DDisplayStatus(const uint8_t*, int32_t which) { return v3dNeighbours.displayStatus[which ? 1 : 0]; }

KtxStatus fe_GenerateTrack(FrontEndDBase*)
{
    ++v3dNeighbours.tracks;
    return KTX_SUCCESS;
}

KtxStatus fe_CalcsTripData(FrontEndDBase*)
{
    ++v3dNeighbours.trips;
    return KTX_SUCCESS;
}

KtxStatus fe_UpdateBackendRoute(uint32_t handle, int32_t kind)
{
    v3dNeighbours.backendRoutes.emplace_back(handle, kind);
    if (v3dNeighbours.routeLock) {
        // Probes without blocking, since waiting would hang if the calling thread held the lock
        // itself. A successful probe takes the semaphore, so it is posted back to leave the count
        // unchanged.
        const bool free = sem_trywait(v3dNeighbours.routeLock) == 0;
        if (free) {
            sem_post(v3dNeighbours.routeLock);
        }
        v3dNeighbours.routeLockFree.push_back(free);
    }
    return KTX_SUCCESS;
}

KtxStatus fe_FixStatusBarRefresh(FrontEndDBase*)
{
    v3dNeighbours.windowCalls.emplace_back("status bar");
    return KTX_SUCCESS;
}

KtxStatus wm_GetBottomAreaHeight(FrontEndDBase*, int32_t* total, int32_t* bar)
{
    *total = v3dNeighbours.bottomArea;
    *bar = 0;
    return KTX_SUCCESS;
}

namespace {

// Logs the call before returning, so opens and closes set to fail still appear in the order.
KtxStatus windowCall(const char* call, KtxStatus status)
{
    v3dNeighbours.windowCalls.emplace_back(call);
    return status;
}

} // namespace

KtxStatus wm_OpenNavWptData(FrontEndDBase*) { return windowCall("open waypoint", v3dNeighbours.openStatus); }
KtxStatus wm_CloseNavWptData(FrontEndDBase*) { return windowCall("close waypoint", v3dNeighbours.closeStatus); }
KtxStatus wm_UpdateNavWptData(FrontEndDBase*, int32_t) { return windowCall("update waypoint", KTX_SUCCESS); }
KtxStatus wm_OpenNavGenericData(FrontEndDBase*) { return windowCall("open generic", v3dNeighbours.openStatus); }
KtxStatus wm_CloseNavGenericData(FrontEndDBase*) { return windowCall("close generic", v3dNeighbours.closeStatus); }
KtxStatus wm_UpdateNavGenericData(FrontEndDBase*, int32_t) { return windowCall("update generic", KTX_SUCCESS); }

// The last point is paired with 0 and so succeeds with 0; a handle not listed fails and leaves
// next untouched.
KtxStatus rtm_SHPH_GetNext(void*, uint32_t handle, uint32_t* next)
{
    for (const auto& [point, after] : v3dNeighbours.routeNext) {
        if (point == handle) {
            *next = after;
            return KTX_SUCCESS;
        }
    }
    return 0x04000001u;
}

// The index is the place in routeNext, so a test must list the points in route order: with pairs
// (10, 20), (20, 0), handle 20 gives 1.
KtxStatus rtm_SHPH_GetSequentialIndex(void*, uint32_t handle, int16_t* index)
{
    for (size_t i = 0; i < v3dNeighbours.routeNext.size(); ++i) {
        if (v3dNeighbours.routeNext[i].first == handle) {
            *index = static_cast<int16_t>(i);
            return KTX_SUCCESS;
        }
    }
    return 0x04000001u;
}

KtxStatus I2D_Available3DDatasets(char** names, uint8_t* count, int32_t)
{
    uint8_t n = 0;
    for (const std::string& name : v3dNeighbours.datasets) {
        // Each name buffer must hold 32 bytes; longer names are cut to 31 characters and the
        // terminator.
        std::snprintf(names[n], 32, "%s", name.c_str());
        ++n;
    }
    *count = n;
    return KTX_SUCCESS;
}
