// A benchmark's card of port-services charts: a fresh K5_ROOT sandbox with
// the front end started and `count` charts, each holding the directory
// `directory(chart)` inside it, written to the card's `folder` and opened
// into slots 0 to count - 1 as the chart loading opens them. Closed and
// removed when it goes.
#pragma once

#include "frontend/bench/bench_chart.h"

#include "chart/cfa.h"
#include "chart/cha.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/bluepages.h"
#include "tools/sandbox/sandbox.h"

#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fe_bench {

class DirectoryCharts {
public:
    template <class Directory>
    DirectoryCharts(const std::string& folder, int32_t count, Directory directory) : count_(count)
    {
        std::string pattern = "/tmp/k5-bench-" + folder + "-XXXXXX";
        root_ = mkdtemp(pattern.data());
        sandbox_Create(root_);
        setenv("K5_ROOT", root_.c_str(), 1);
        startUp();
        cfa_Init();
        std::filesystem::create_directories(root_ + "/mnt/UPDATE/" + folder);
        for (int32_t chart = 0; chart < count_; ++chart) {
            const std::string path = "/mnt/UPDATE/" + folder + "/P" + std::to_string(chart) + ".qx2";
            chartwriter::BluePagesPlan plan = directory(chart);
            plan.storage = chartwriter::BpStorage::kChart;
            chartwriter::BluePagesLayout layout;
            chartwriter::WriteFile(root_ + path, chartwriter::BuildBluePagesFile(plan, chartwriter::ChartPlan{}, &layout));
            ChInfo[chart] = po_open(path.c_str(), O_RDONLY, 0);
            drch_cfFile[chart] = po_open(path.c_str(), O_RDONLY, 0);
        }
        NumOfLoadedCharts = count_ - 1;
    }
    ~DirectoryCharts()
    {
        for (int32_t chart = 0; chart < count_; ++chart) {
            po_close(ChInfo[chart]);
            po_close(drch_cfFile[chart]);
            ChInfo[chart] = drch_cfFile[chart] = CHA_CLOSED;
        }
        sandbox_Remove(root_);
    }
    DirectoryCharts(const DirectoryCharts&) = delete;
    DirectoryCharts& operator=(const DirectoryCharts&) = delete;

private:
    std::string root_;
    int32_t count_;
};

} // namespace fe_bench
