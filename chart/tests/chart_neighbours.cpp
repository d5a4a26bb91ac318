/*
 * Answers the calls the chart engine makes upward: a test sets the fields an answer is read from,
 * and afterwards reads the counters and lists that the calls left behind. The state sits in three
 * global records whose contents last from one call to the next. The chart fixture renews only the
 * first of them, neighbours, before each test, so a test that counts on the other two must set
 * them itself.
 */
#include "chart/tests/chart_neighbours.h"

#include "chart/chart_neighbours.h"
#include "chart/chart_status.h"
#include "platform/cfapi.h"
#include "platform/neighbours.h"
#include "platform/sys_devices.h"
#include "ui/ui_neighbours.h"

#include <fcntl.h>

#include <cstring>

TestNeighbours neighbours;

KtxStatus fe_SetAlarmToShow(int alarm)
{
    neighbours.alarms.push_back(alarm);
    return KTX_SUCCESS;
}

KtxStatus fe_SetChartCode(const char* text)
{
    neighbours.chartCode = text;
    return KTX_SUCCESS;
}

// The flag comes out reversed, since the caller asks for emptiness: a track in memory gives 0. It
// is written even when pointStoreResult is a failure, and that same field also decides the status
// of the line count below.
KtxStatus fe_CheckTrackPresence(int32_t* empty)
{
    *empty = neighbours.trackInMemory ? 0 : 1;
    return neighbours.pointStoreResult;
}

KtxStatus rtm_GetCountOfLine(void* page, int16_t* count)
{
    neighbours.linePages.push_back(page);
    *count = neighbours.lineInMemory ? 1 : 0;
    return neighbours.pointStoreResult;
}

int iitForceFileClose()
{
    ++neighbours.imageCloses;
    return 0;
}

int32_t fe_GetDepthUnitsFromConstDB() { return neighbours.depthUnit; }

KtxStatus dc_Check_File(const char* path)
{
    // The card is asked for before the file, so a missing card gives CFA_NO_CARD and not
    // CFA_NOT_OPENED.
    if (!sys_Removable_Card_Presence()) {
        return CFA_NO_CARD;
    }
    int fd = po_open(path, O_RDONLY, 0);
    if (fd < 0) {
        return CFA_NOT_OPENED;
    }
    po_close(fd);
    return KTX_SUCCESS;
}

// ---- Chart popups and chart loading ----

LoadingNeighbours loadingNeighbours;
WD ChRotWin;
WD MergedChAreaWD;

int32_t fe_GetSymbolSize() { return loadingNeighbours.symbolSize; }

KtxStatus fe_RefreshAlarmWindow()
{
    ++loadingNeighbours.alarmRefreshes;
    return KTX_SUCCESS;
}

FeBluePagesIndications* fe_GetBluePagesIndications(FrontEndDBase*) { return &loadingNeighbours.indications; }

KtxStatus fe_InitBluePages(FrontEndDBase*, int32_t slot)
{
    LoadingNeighbours& n = loadingNeighbours;
    // Taken before the push, so k numbers this call from 0: with two entries in bluePagesLeft the
    // third call has k = 2 and leaves 1, 1, 1.
    const size_t k = n.bluePagesSlots.size();
    n.bluePagesSlots.push_back(slot);
    const std::array<int32_t, 3> left = k < n.bluePagesLeft.size() ? n.bluePagesLeft[k] : std::array<int32_t, 3>{1, 1, 1};
    n.indications = {left[0], left[1], left[2]};
    return KTX_SUCCESS;
}

KtxStatus GN_InitServicesList()
{
    ++loadingNeighbours.servicesListInits;
    return KTX_SUCCESS;
}

KtxStatus GN_CreateGNWindow(FrontEndDBase*)
{
    ++loadingNeighbours.goToNearestWindows;
    return KTX_SUCCESS;
}

// ---- Object-information boxes ----

InfoNeighbours infoNeighbours;

KtxStatus fe_xp_FillPLTKLayerInfo(uint8_t* info)
{
    // The size comes from the record, so info must have room for 16 bytes.
    std::memcpy(info, infoNeighbours.layerInfo, sizeof infoNeighbours.layerInfo);
    return KTX_SUCCESS;
}

KtxStatus fe_CheckBatteryPresence()
{
    ++infoNeighbours.batteryChecks;
    return KTX_SUCCESS;
}

int32_t fe_GetDispModeFromConstDB() { return infoNeighbours.displayMode; }

KtxStatus fe_SetArrowKeyRate(uint32_t delay, uint32_t rate)
{
    infoNeighbours.arrowRates.emplace_back(delay, rate);
    return KTX_SUCCESS;
}

KtxStatus IsNextRangeAvailable(FrontEndDBase*, int32_t* available)
{
    ++infoNeighbours.nextRangeAsks;
    *available = 0;
    return KTX_SUCCESS;
}

// The front-end record the boxes hand to the range window.
FrontEndDBase* fe_GetFrontendDB();
FrontEndDBase* fe_GetFrontendDB()
{
    static FrontEndDBase frontEnd;
    return &frontEnd;
}
