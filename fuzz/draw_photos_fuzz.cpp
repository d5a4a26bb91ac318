// A chart's aerial-photo index (".ap") drawn by the chart-draw task: the
// input opened as the index of a sound chart, whose view is drawn with
// photos ('A' at range 1.0, photos from the first redraw) and shown again
// with its stations ('Z'), the task's loop run in this thread over the
// sandbox's queues. The image toolkit is the tests' fake, which fills the
// destination it is given: a rectangle outside the chart area or a source
// outside the photo is a finding, as is a halt or a drawing that never
// ends.
#include "chart/cfa.h"
#include "chart/ch2_layer.h"
#include "chart/ch2_view.h"
#include "chart/cha.h"
#include "chart/drch.h"
#include "chart/drch_request.h"
#include "chart/drch_state.h"
#include "chart/tests/drch_neighbours.h"
#include "fuzz/chart_card.h"
#include "fuzz/draw_task.h"
#include "fuzz/fuzz_support.h"
#include "platform/cfapi.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/chartwriter/class_attributes.h"

#include <fcntl.h>

namespace {

constexpr ChartSlot kSlot = 1;
constexpr ChartSlot kIndex = kSlot + CHA_FAMILY_AERIAL * CHA_CHARTS;
constexpr int32_t kX0 = 1000000;
constexpr int32_t kY0 = 4000000;
constexpr int32_t kStored = 1024;
constexpr uint32_t kSide = 4096;
constexpr int kCentre = 1000;
constexpr int32_t kView = 512;
constexpr int kPasses = 10000;

// The photo files the seeds name (the index lists only photos on the card).
const char* const kPhotoFiles[] = {"P1.JPG", "P2.JPG", "P3.JPG", "P4.JPG", "P5.JPG"};

std::vector<uint8_t> soundChart()
{
    chartwriter::MapPlan map =
        chartwriter::Map(kX0, kY0, kX0 + int32_t{kSide} * kStored, kY0 + int32_t{kSide} * kStored, kSide, kSide);
    chartwriter::LayerPlan land;
    land.code = 62;
    chartwriter::FeaturePlan area;
    area.type = chartwriter::kArea;
    area.code = chartwriter::WriterClassCode("LNDARE");
    const std::vector<std::pair<int, int>> ring = {{800, 800}, {1100, 800}, {1100, 1100}, {800, 1100}, {800, 800}};
    area.segments.push_back(chartwriter::Segment(ring));
    chartwriter::SetBox(ring, &area);
    land.features.push_back(chartwriter::Item(area));
    map.layers.push_back(chartwriter::Item(land));
    chartwriter::ChartPlan plan;
    plan.maps = {map};
    return chartwriter::BuildChart(plan);
}

void setUpOnce()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    fuzz_MakeDrawTaskObjects();
    cfa_Init();
    for (const char* name : kPhotoFiles) {
        char path[CFA_PATH_CHARS];
        cfa_MakeFullPath(name, "", CFA_DIR_TOPDOWN, path);
        fuzz_WriteText(path, "photo");
    }
    for (MapContext* map : {&QX2MapContext, &PPMapContext, &PSGMapContext}) {
        ctk2r_InitMapContext(map, kView, kView);
    }
    drch_TaskStartUp();
}

void viewChart()
{
    ch2_ClearMapDirectory(&QX2MapDirectory);
    int32_t count = 0;
    ch2_LoadMapDirectory(kSlot, &QX2MapDirectory, &count);
    fuzz_Require(count == 1, "the sound chart has no map");
    ctk2r_InitMapContext(&QX2MapContext, kView, kView);
    ch2_SetMapHeader(&QX2MapContext, &QX2MapDirectory.maps[0]);
    ch2_CalcMapZoom(&QX2MapContext, 14, kView, kView);
    const ChPixel centre = {kCentre << CH2_STORED_PIXEL_SHIFT, kCentre << CH2_STORED_PIXEL_SHIFT};
    int32_t centred = 0;
    ch2_CalcMapView(&QX2MapContext, &centre, 0, &centred);
    ch2_CalcChartView(&QX2MapContext);
    ch2_CountLayers(&QX2MapContext);
}

void send(char command, int32_t symbolSize)
{
    fuzz_SendDrawRequest({command, 1.0, 0, symbolSize, 2, 170326, 120000});
}

// Runs the task's loop until the request is served and the task is idle.
void serve()
{
    for (int pass = 0;; ++pass) {
        fuzz_Require(pass < kPasses, "the drawing does not end");
        drch_TaskLoopPass();
        if (drch.phase == DRCH_PHASE_IDLE && !drch.refreshPending && FEQ_GetNumberOfMessages(KTX_Q_DRAWCH) == 0) {
            break;
        }
    }
    MergeMsg reply{};
    FEQ_ReceivedAndFlush_From_Queue(KTX_Q_MERGE, &reply);
}

void checkImages()
{
    const DrawNeighbours& n = drawNeighbours;
    for (size_t i = 0; i < n.destinations.size(); ++i) {
        const itlRect& d = n.destinations[i];
        fuzz_Require(d.x >= 0 && d.y >= 0 && d.width > 0 && d.height > 0 && d.x + d.width <= PrivateChartAreaGC.width &&
                         d.y + d.height <= PrivateChartAreaGC.height,
                     "a photo's destination leaves the chart area");
        const itlRect& s = n.sources[i];
        fuzz_Require(s.x >= 0 && s.y >= 0 && s.width > 0 && s.height > 0, "a photo's source rectangle is empty");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    setUpOnce();
    static const std::vector<uint8_t> chart = soundChart();
    fuzz_OpenCardFile(CFA_DIR_CHARTS, "FUZZ.qx2", chart.data(), chart.size(), {kSlot});
    char path[CFA_PATH_CHARS];
    cfa_MakeFullPath("FUZZ.ap", "", CFA_DIR_CHARTS, path);
    fuzz_WriteFile(path, data, size);
    ChInfo[kIndex] = po_open(path, O_RDONLY, 0);
    drch_cfFile[kIndex] = po_open(path, O_RDONLY, 0);
    viewChart();
    drawNeighbours = DrawNeighbours{};
    for (int32_t symbolSize : {PL_SIZE_NORMAL, PL_SIZE_LARGE}) {
        send(DRCH_DRAW_ALL, symbolSize);
        serve();
        checkImages();
    }
    send(DRCH_ZOOM, PL_SIZE_LARGE);
    serve();
    fuzz_CloseCharts();
    return 0;
}
