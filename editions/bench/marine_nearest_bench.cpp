// The marine goto-nearest search for a service that 50 charts offer: each
// chart's port-services directory inside it holds 100 ports, every one
// offering the fuel service (icon code 2), with 20 tide and 10 current
// stations; the charts' services gathered as the chart loading gathers
// them. Per search (dialog 7's select: every chart asked for its 6 closest
// fuel places, the 3 nearest kept, the result windows and the goto leg) in
// milliseconds; the leave that follows is not timed. The same for the
// ports and for the tide stations. No chart-draw task runs: the final pan's
// redraw request is sent and not answered, so the chart's drawing is not
// in the figure.
#include "frontend/bench/bench_directories.h"
#include "frontend/core/fe_init.h"
#include "frontend/features/fe_nearest.h"
#include "frontend/features/gp_places.h"

#include "chart/cha_read.h"
#include "platform/ktx_queue.h"
#include "tools/chartwriter/bluepages.h"
#include "ui/wn_api.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr int32_t kCharts = 50;
constexpr int32_t kPorts = 100;
constexpr uint16_t kFuel = 2;

chartwriter::BluePagesPlan directory(int32_t chart)
{
    chartwriter::BluePagesPlan plan;
    plan.languages = {{1, "English", {"Services", "Fuel"}}};
    plan.modes = {{1, 74, {{kFuel, std::vector<uint8_t>(72, 0x5A)}}}};
    plan.items = {{1, 2, 0}};
    for (int32_t i = 0; i < kPorts + 30; ++i) {
        chartwriter::BpSitePlan site;
        site.name = "Port " + std::to_string(chart) + " " + std::to_string(i);
        site.x = fe_bench::kXMin + 200 * (i % 20) + 37 * chart;
        site.y = fe_bench::kYMin + 200 * (i / 20) + 23 * chart;
        if (i < kPorts) {
            site.rangeClass = 5;
            site.services.push_back({1, -1, 0});
        } else {
            site.siteType = i < kPorts + 20 ? 17 : 25;
        }
        plan.sites.push_back(site);
    }
    return plan;
}

class Charts {
public:
    Charts() : card_("NEAR", kCharts, directory)
    {
        Create_KTX_Queue(KTX_Q_COMMAND, "COMMAND", 11, 40);
        Create_KTX_Queue(KTX_Q_BACKUP, "BACKUP", 2, 15);
        Create_KTX_Queue(KTX_Q_DRAWCH, "DRAWCH ", 100, 10);
        for (int semaphore : {KTX_SEM_CF_SEM, KTX_SEM_TCL_SEM, KTX_SEM_PLTK_SEM, KTX_SEM_BKP_SEM}) {
            Create_KTX_Semaphore(semaphore, "BENCH", 1);
        }
        fe_InstallBitmapColours();
        WN_WinCreate(&GotoNearObjWD, &GotoNearObjInfo);
        WN_WinCreate(&GNHelpObjWD, &GNHelpObjInfo);
        db_ = fe_GetFrontendDB();
        *db_ = FrontEndDBase{};
        fe_SetConstPageDefaults(KTXPage_ConstPageID);
        db_->settings = KTXPage_ConstPageID;
        db_->gnSearch.mode = FE_GN_NO_RESULT;
        db_->fixStatus = FE_FIX_OK;
        db_->portData = 2;
        gp_resetPortInfo();
        GN_InitServicesList();
        for (int32_t chart = 0; chart < kCharts; ++chart) {
            CACHE_Reset();
            fe_InitBluePages(db_, chart);
        }
        gp_sortPortLists();
        GN_CreateGNWindow(db_);
        db_->cursor.x = fe_bench::kXMin + 2000;
        db_->cursor.y = fe_bench::kYMin + 500;
    }
    FrontEndDBase* db() const { return db_; }

private:
    fe_bench::DirectoryCharts card_;
    FrontEndDBase* db_ = nullptr;
};

Charts& charts()
{
    static Charts instance;
    return instance;
}

// The engine's commands, the backups and the draw requests the search and
// the leave sent.
void drain()
{
    alignas(8) uint8_t message[1024];
    for (int queue : {KTX_Q_COMMAND, KTX_Q_BACKUP, KTX_Q_DRAWCH}) {
        while (Receive_From_Queue(queue, message, 0) == KTX_SUCCESS) {
        }
    }
}

constexpr int32_t kCodes[] = {kFuel, GN_PORT, GN_TIDE};
constexpr const char* kLabels[] = {"fuel", "ports", "tide stations"};

void BM_NearestSearch(benchmark::State& state)
{
    FrontEndDBase* db = charts().db();
    const int32_t index = fe_GNFirstServiceOfKind(kCodes[state.range(0)]);
    if (index < 0 || GN_ServicesList.services[index].providers != kCharts) {
        state.SkipWithError("the service is not offered by every chart");
        return;
    }
    double seconds = 0;
    bool found = true;
    for (auto _ : state) {
        db->status = FE_ST_PLAN;
        db->optEvent.itemIndex = index;
        const auto start = std::chrono::steady_clock::now();
        fe_GotoNearestSelectOptEvent(db, &db->optEvent);
        found = GN_SearchCtx.count == 3 && db->optEvent.dialogId == FE_DIALOG_NEAREST_RESULTS && found;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        fe_GNProcessLeaveEvent(db);
        drain();
    }
    if (!found) {
        state.SkipWithError("a search did not find three places");
        return;
    }
    state.counters["ms"] = 1000.0 * seconds / static_cast<double>(state.iterations());
    state.SetLabel(std::string(kLabels[state.range(0)]) + " of 50 charts, 100 ports, 20 tides, 10 currents each");
}
BENCHMARK(BM_NearestSearch)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
