// Chart files (".qx2") read as the 3D view reads its navigation signs: the
// input put on the card as the family-0 charts, the map around the middle
// of each of its first maps chosen, and its lights, navigation aids, chart
// labels and one port-service site inside it read into a sign table of 7000 and of 3
// records. A reading that halts, writes past the table, reports more
// signs than its room or leaves a label's text unterminated is a finding.
#include "chart/cfa.h"
#include "chart/ch2_layer.h"
#include "chart/ch2_map.h"
#include "chart/cha.h"
#include "chart/chart_frontend.h"
#include "fuzz/chart_card.h"
#include "fuzz/fuzz_support.h"
#include "platform/neighbours.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/read_2d.h"
#include "terrain/view3d/tests/view3d_neighbours.h"

#include <pthread.h>

#include <cstring>
#include <memory>

namespace {

constexpr ChartSlot kSlot = 1;
constexpr int32_t kMapsRead = 2;
constexpr int32_t kRooms[] = {NAV_SIGNS, 3};

void readAround(int32_t x, int32_t y, NavSignRecord* table)
{
    auto map = std::make_unique<MapContext>();
    auto resources = std::make_unique<ResourceContext>();
    ctk2r_InitMapContext(map.get(), 512, 512);
    ctk2r_InitResourceContext(resources.get());
    ctk2r_InitResourceContext(&ResourceCtx);
    if (SelectMap_2d(map.get(), resources.get(), x, y) != KTX_SUCCESS) {
        return;
    }
    SetNavSignsLayers(map.get(), NAV_SIGNS_LABELS);
    ch2_SetLayerOn(map.get(), READ2D_NAVAID_LAYER);
    for (int32_t room : kRooms) {
        int32_t count = room;
        RetrieveData_2d(map.get(), resources.get(), table, &count);
        fuzz_Require(count >= 0 && count <= room, "the reading reports more signs than its room");
        for (int32_t i = 0; i < count; ++i) {
            const NavSignRecord& sign = table[i];
            fuzz_Require(sign.kind == NAV_SIGN_ICON || sign.kind == NAV_SIGN_TEXT, "a sign of no kind");
            fuzz_Require(sign.kind != NAV_SIGN_TEXT || strnlen(sign.label.text, NAV_SIGN_TEXT_BYTES) < NAV_SIGN_TEXT_BYTES,
                         "a label's text is not terminated");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    static NavSignRecord* table = new NavSignRecord[NAV_SIGNS];
    fuzz_OpenCardFile(CFA_DIR_CHARTS, "FUZZ.qx2", data, size, {kSlot});
    // The signs are read on the front-end task, through its handles.
    SetFEthreadID(pthread_self());
    ch2_ClearMapDirectory(&QX2MapDirectory);
    int32_t count = 0;
    ch2_LoadMapDirectory(kSlot, &QX2MapDirectory, &count);
    const int32_t maps = QX2MapDirectory.count < kMapsRead ? QX2MapDirectory.count : kMapsRead;
    for (int32_t m = 0; m < maps; ++m) {
        const MapHeader& h = QX2MapDirectory.maps[m];
        const int32_t x = static_cast<int32_t>((int64_t{h.xMin} + h.xMax) / 2);
        const int32_t y = static_cast<int32_t>((int64_t{h.yMin} + h.yMax) / 2);
        TestFrontEnd().portData = 2;
        v3dNeighbours.sites = {{1, {x, y}, "Site"}};
        readAround(x, y, table);
    }
    ch2_ClearMapDirectory(&QX2MapDirectory);
    fuzz_CloseCharts();
    return 0;
}
