// Charts for the navigation signs, written by the chart writer: one map
// 64 km square around the dataset origin, its layers of peaks (the light
// layer's object 75) and chart labels with their display control, and the
// texts they name.
#pragma once

#include "chart/cfa.h"
#include "chart/cha.h"
#include "chart/cha_read.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/chartwriter/class_attributes.h"

#include <fcntl.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace signs {

// The dataset origin, Mercator metres.
constexpr int32_t kOriginX = 1000000;
constexpr int32_t kOriginY = 5000000;
// The chart's map: 64 km square around the origin, 16 m a stored pixel.
constexpr int32_t kHalfMap = 32768;
constexpr ChartSlot kSlot = 1;

inline chartwriter::FeaturePlan Point(const char* cls, int32_t east, int32_t north, chartwriter::NamedValues named = {})
{
    chartwriter::FeaturePlan f;
    f.type = chartwriter::kPoint;
    f.code = chartwriter::WriterClassCode(cls);
    f.x = kOriginX + east;
    f.y = kOriginY + north;
    f.named = std::move(named);
    return f;
}

// A peak (the light layer's object 75), named with a text id or not.
inline chartwriter::FeaturePlan Peak(int32_t east, int32_t north, const char* name = nullptr)
{
    chartwriter::NamedValues named;
    if (name) {
        named.push_back({"OBJNAM", name});
    }
    return Point("LNDELV", east, north, named);
}

// A chart label of the text id with its display control records.
inline chartwriter::FeaturePlan Label(int32_t east, int32_t north, const char* name, const char* dspcnt,
                                      uint8_t lowest = 0, uint8_t highest = 15)
{
    chartwriter::NamedValues named = {{"OBJNAM", name}};
    if (dspcnt) {
        named.push_back({"dspcnt", dspcnt});
    }
    chartwriter::FeaturePlan f = Point("annota", east, north, named);
    f.lowest = lowest;
    f.highest = highest;
    return f;
}

inline chartwriter::LayerItem Layer(uint8_t code, const std::vector<chartwriter::FeaturePlan>& features)
{
    chartwriter::LayerPlan layer;
    layer.code = code;
    for (const chartwriter::FeaturePlan& f : features) {
        layer.features.push_back(chartwriter::Item(f));
    }
    return chartwriter::Item(layer);
}

inline chartwriter::ChartPlan Chart(const std::vector<chartwriter::LayerItem>& layers,
                                    const std::vector<std::pair<uint16_t, std::string>>& texts = {})
{
    chartwriter::ChartPlan plan;
    chartwriter::MapPlan map = chartwriter::Map(kOriginX - kHalfMap, kOriginY - kHalfMap, kOriginX + kHalfMap,
                                                kOriginY + kHalfMap, 4096, 4096);
    map.layers = layers;
    plan.maps.push_back(map);
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> entries;
    for (const auto& [id, text] : texts) {
        entries.push_back({id, chartwriter::Bytes(text)});
    }
    if (!entries.empty()) {
        plan.languages = {chartwriter::Language("EN", 0, {chartwriter::Block(3000, 3100, entries)})};
    }
    return plan;
}

// Writes the chart onto the card of the sandbox at root, opens it in its
// slot and loads its maps as the family-0 directory: false when it could
// not be written or opened.
inline bool OpenChartBytes(const std::string& root, const std::vector<uint8_t>& bytes)
{
    cha_CloseChartFile();
    char path[CFA_PATH_CHARS];
    cfa_MakeFullPath("SIGNS", ".qx2", CFA_DIR_CHARTS, path);
    const std::filesystem::path host = root + path;
    std::filesystem::create_directories(host.parent_path());
    if (!chartwriter::WriteFile(host.string(), bytes)) {
        return false;
    }
    ChInfo[kSlot] = po_open(path, O_RDONLY, 0);
    drch_cfFile[kSlot] = po_open(path, O_RDONLY, 0);
    ch2_ClearMapDirectory(&QX2MapDirectory);
    int32_t count = 0;
    return ChInfo[kSlot] >= 0 && ch2_LoadMapDirectory(kSlot, &QX2MapDirectory, &count) == KTX_SUCCESS;
}

} // namespace signs
