// The sandbox's charts: the base chart of the flash and a few card charts
// with companions, made with the chart writer.
#include "tools/sandbox/sandbox.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/sandbox/region.h"

#include <filesystem>

namespace {

constexpr const char* kBaseChart = "mnt/NAND/dedaz.qx2";
constexpr const char* kChartDirectory = "mnt/UPDATE/QUILLARE/CHARTS";
constexpr uint16_t kTitleId = 20;
constexpr uint16_t kCodeId = 21;

// A chart of one map of about 10 km around (x, y), near the first view.
chartwriter::ChartPlan cardChart(int32_t x, int32_t y, const std::string& title, const std::string& code)
{
    constexpr int32_t kHalf = 5000;
    chartwriter::ChartPlan plan;
    plan.info.firstDate = "20091015";
    plan.info.secondDate = "20100301";
    plan.info.horizontalDatum = 2;
    plan.info.titleTextId = kTitleId;
    plan.info.codeTextId = kCodeId;
    plan.maps.push_back(chartwriter::Map(x - kHalf, y - kHalf, x + kHalf, y + kHalf, 64, 64));
    plan.languages.push_back(chartwriter::Language(
        "EN", 0,
        {chartwriter::Block(kTitleId, kCodeId,
                            {{kTitleId, chartwriter::Bytes(title)}, {kCodeId, chartwriter::Bytes(code)}})}));
    return plan;
}

} // namespace

std::string sandbox_WriteCharts(const std::string& root)
{
    std::error_code error;
    std::filesystem::create_directories(root + "/mnt/NAND", error);
    if (!chartwriter::WriteFile(root + "/" + kBaseChart, chartwriter::BuildChart(sandbox_BaseChart()))) {
        return std::string("cannot write ") + kBaseChart;
    }
    const std::string charts = root + "/" + kChartDirectory;
    std::filesystem::create_directories(charts, error);
    const chartwriter::CardChartPlan plans[] = {
        {"HARBOUR", cardChart(1141227, 5416633, "Harbour approaches", "HB01"), true, true, true, true},
        {"COAST", cardChart(1161227, 5416633, "Coast east", "CE02"), true, true, false, false},
        {"BAY", cardChart(1141227, 5436633, "Bay north", "BN03"), false, false, true, true},
        {"REGION", sandbox_RegionChart(), false, false, false, false},
    };
    for (const chartwriter::CardChartPlan& plan : plans) {
        if (!chartwriter::WriteCardChart(charts, plan)) {
            return "cannot write the card chart " + plan.name;
        }
    }
    return "";
}
