// The marine chart-draw task from its start-up over a chart as a card
// brings it: the first byte counts 1 to 6 requests, each two bytes (the
// command 'A', 'Z', 'R' or 'S' and a range of the table below, from the
// fine views with tide and current stations to the start range), and the
// rest is the chart, opened into slot 1 and viewed 512 x 512 with three
// ports of the tests' port database in view. The task's loop runs in this
// thread over the sandbox's queues; after each request it must wait for
// the next within its passes: a task that never waits again is a finding,
// as is a halt.
#include "chart/cfa.h"
#include "chart/ch2_layer.h"
#include "chart/ch2_map.h"
#include "chart/ch2_view.h"
#include "chart/cha.h"
#include "chart/drch.h"
#include "chart/drch_request.h"
#include "chart/drch_state.h"
#include "chart/tests/drch_neighbours.h"
#include "fuzz/chart_card.h"
#include "fuzz/draw_task.h"
#include "fuzz/fuzz_support.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"

#include <vector>

namespace {

constexpr ChartSlot kSlot = 1;
constexpr int32_t kView = 512;
constexpr int kPasses = 10000;
constexpr int kMostRequests = 6;
constexpr char kCommands[] = {DRCH_DRAW_ALL, DRCH_ZOOM, DRCH_REFRESH, DRCH_STOP};
// Up to the stations' limit, just past it, and the program's start range.
constexpr double kRanges[] = {0.5, 2.0, 8.0, 8.0001, 16.0, 512.0, 4752.0};

// The chart's first map around its middle in the front end's family-0
// context; false when the chart has no map.
bool viewChart()
{
    for (MapContext* map : {&QX2MapContext, &PPMapContext, &PSGMapContext}) {
        ctk2r_InitMapContext(map, kView, kView);
    }
    ch2_ClearMapDirectory(&QX2MapDirectory);
    int32_t count = 0;
    if (ch2_LoadMapDirectory(kSlot, &QX2MapDirectory, &count) != KTX_SUCCESS || count < 1) {
        return false;
    }
    MapContext* map = &QX2MapContext;
    const MapHeader& header = QX2MapDirectory.maps[0];
    ch2_SetMapHeader(map, &header);
    if (ktx_IsFatal(ch2_CalcMapZoom(map, header.zoom, kView, kView))) {
        return false;
    }
    const ChPixel middle = {static_cast<int32_t>(header.width / 2), static_cast<int32_t>(header.height / 2)};
    int32_t centred = 0;
    if (ktx_IsFatal(ch2_CalcMapView(map, &middle, 0, &centred))) {
        return false;
    }
    ch2_CalcChartView(map);
    ch2_CountLayers(map);
    return true;
}

// Three ports along the map's diagonal, about its middle.
std::vector<FakePort> portsInView()
{
    const MapHeader& map = QX2MapDirectory.maps[0];
    std::vector<FakePort> ports;
    for (int i = 1; i <= 3; ++i) {
        FakePort port;
        port.code = 100 + i;
        port.icon = {static_cast<int32_t>(map.xMin + (int64_t{map.xMax} - map.xMin) * (2 + i) / 8),
                     static_cast<int32_t>(map.yMin + (int64_t{map.yMax} - map.yMin) * (2 + i) / 8)};
        ports.push_back(port);
    }
    return ports;
}

void send(char command, double range, uint32_t number)
{
    fuzz_SendDrawRequest({command, range, number, PL_SIZE_NORMAL, 1, 150625, 103000});
}

bool idle()
{
    return drch_RequestCommand(&pDrwData) == DRCH_NOTHING && drch.phase == DRCH_PHASE_IDLE && !drch.refreshPending &&
           FEQ_GetNumberOfMessages(KTX_Q_DRAWCH) == 0;
}

// Runs the task's loop until it would wait for the next request.
void serve()
{
    for (int pass = 0; !idle(); ++pass) {
        fuzz_Require(pass < kPasses, "the task never waits again");
        drch_TaskLoopPass();
    }
    MergeMsg reply{};
    while (Receive_From_Queue(KTX_Q_MERGE, &reply, 0) == KTX_SUCCESS) {
        Obtain_Semaphore(KTX_SEM_FEQ_REC, 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    fuzz_MakeDrawTaskObjects();
    FuzzBytes in(data, size);
    const int requests = 1 + in.u8() % kMostRequests;
    std::vector<std::pair<char, double>> script;
    for (int i = 0; i < requests; ++i) {
        const char command = kCommands[in.u8() % std::size(kCommands)];
        script.emplace_back(command, kRanges[in.u8() % std::size(kRanges)]);
    }
    const std::vector<uint8_t> chart = in.take(size);
    fuzz_OpenCardFile(CFA_DIR_CHARTS, "FUZZ.qx2", chart.data(), chart.size(), {kSlot});
    if (!viewChart()) {
        fuzz_CloseCharts();
        return 0;
    }
    NumOfLoadedCharts = 1;
    drawNeighbours = DrawNeighbours{};
    drawNeighbours.ports = portsInView();
    drch_TaskStartUp();
    // The start-up's handshake taken back, as the loader takes it.
    Obtain_Semaphore(KTX_SEM_DRC_INT, 0);
    uint32_t number = 0;
    for (const auto& [command, range] : script) {
        send(command, range, ++number);
        serve();
    }
    NumOfLoadedCharts = 0;
    fuzz_CloseCharts();
    return 0;
}
