// A benchmark's card chart: a fresh K5_ROOT sandbox with the front end
// started, a chart written from a plan onto the card and opened into slot 1
// with its map directory loaded. Closed and removed when it goes.
#pragma once

#include "frontend/bench/bench_chart.h"

#include "chart/ch2_choose.h"
#include "chart/cfa.h"
#include "chart/drch.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/sandbox/sandbox.h"

#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fe_bench {

class CardChart {
public:
    static constexpr ChartSlot kSlot = 1;

    CardChart(const std::string& name, const chartwriter::ChartPlan& plan)
    {
        std::string pattern = "/tmp/k5-bench-" + name + "-XXXXXX";
        root_ = mkdtemp(pattern.data());
        sandbox_Create(root_);
        setenv("K5_ROOT", root_.c_str(), 1);
        startUp();
        cfa_Init();
        const std::string path = "/mnt/UPDATE/QUILLARE/CHARTS/" + name + ".qx2";
        std::filesystem::create_directories(root_ + "/mnt/UPDATE/QUILLARE/CHARTS");
        chartwriter::WriteFile(root_ + path, chartwriter::BuildChart(plan));
        ChInfo[kSlot] = po_open(path.c_str(), O_RDONLY, 0);
        drch_cfFile[kSlot] = po_open(path.c_str(), O_RDONLY, 0);
        cdt_initMapdir(0);
        cdt_loadMapDir(kSlot);
    }
    ~CardChart()
    {
        po_close(ChInfo[kSlot]);
        po_close(drch_cfFile[kSlot]);
        sandbox_Remove(root_);
    }
    CardChart(const CardChart&) = delete;
    CardChart& operator=(const CardChart&) = delete;

private:
    std::string root_;
};

} // namespace fe_bench
