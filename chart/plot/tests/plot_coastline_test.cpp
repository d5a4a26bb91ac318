// Real coastlines plotted, to be looked at: a shoreline dump of GMT
// ("gmt coast -R6/12.5/40.5/44.6 -Dl -W -M > coast.txt", Debian's gmt and
// gmt-gshhg-low) named by K5_COASTLINES is written as a chart of land areas
// and coastline lines and plotted upright and turned into
// coastlines_upright.png and coastlines_turned.png in the test's build folder.
// Skipped without the variable; not a CI test.
#include "chart/plot/tests/plotting_fixture.h"

#include "chart/chart_status.h"
#include "cmake/k5_test_output_dir.h"
#include "platform/nv.h"

#include <fstream>
#include <sstream>

namespace {

using namespace plotting;

class PlottingCoastlines : public PlottingTest {};

TEST_F(PlottingCoastlines, ADumpOfRealShoresLooksLikeTheCoast)
{
    const char* file = std::getenv("K5_COASTLINES");
    if (!file) {
        GTEST_SKIP() << "K5_COASTLINES names no shoreline dump";
    }
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::vector<std::vector<NvMeterPos>> shores;
    NvMeterPos low{INT32_MAX, INT32_MAX}, high{INT32_MIN, INT32_MIN};
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '>') {
            shores.emplace_back();
            continue;
        }
        std::istringstream fields(line);
        NvGeoPos geo{};
        fields >> geo.lon >> geo.lat;
        NvMeterPos m{};
        nv_DegrToMeter(&geo, &m);
        if (shores.empty()) {
            shores.emplace_back();
        }
        shores.back().push_back(m);
        low = {std::min(low.x, m.x), std::min(low.y, m.y)};
        high = {std::max(high.x, m.x), std::max(high.y, m.y)};
    }
    // The shores fill the 512 x 512 view at zoom 14 around the stored pixel
    // kCentre: one stored pixel is this many metres.
    const int32_t span = std::max(high.x - low.x, high.y - low.y);
    const int32_t metres = span / 500 + 1;
    const int32_t x0 = low.x - (kOrigin + 6) * metres, y0 = low.y - (kOrigin + 6) * metres;
    auto stored = [&](const NvMeterPos& m) {
        return std::pair<int, int>{(m.x - x0) / metres, (m.y - y0) / metres};
    };
    chartwriter::LayerPlan land, coast;
    land.code = 62;
    coast.code = 61;
    for (const std::vector<NvMeterPos>& shore : shores) {
        if (shore.size() < 3) {
            continue;
        }
        Points points;
        for (const NvMeterPos& m : shore) {
            points.push_back(stored(m));
        }
        land.features.push_back(chartwriter::Item(Area(Class("LNDARE"), {points})));
        coast.features.push_back(chartwriter::Item(Line(Class("COALNE"), points)));
    }
    chartwriter::MapPlan map = chartwriter::Map(x0, y0, x0 + int32_t{kSide} * metres, y0 + int32_t{kSide} * metres,
                                                kSide, kSide);
    map.layers = {chartwriter::Item(land), chartwriter::Item(coast)};
    for (const auto& [name, degrees] : {std::pair<const char*, double>{"upright", 0.0}, {"turned", 37.0}}) {
        OpenPlotMap(map);
        StartDrawing(PL_SIZE_NORMAL, degrees);
        EXPECT_EQ(DrawAll(), CH2_NO_MORE_LAYERS);
        scr_WritePng(scr_SurfaceImage(&window.gc), std::string(K5_TEST_OUTPUT_DIR) + "/coastlines_" + name + ".png");
    }
}

} // namespace
