/*
 * Builds the starting inputs for two fuzz targets and hands each to the caller's sink as a name
 * and its bytes. Nothing is written here; what becomes of a seed is up to the sink. The charts
 * share one text table, and the settings files come from the terrain writer's helpers.
 */
#include "fuzz/view3d_seeds.h"

#include "terrain/view3d/tests/signs_chart.h"
#include "tools/terrainwriter/conf3d.h"

void view3dSignSeeds(const View3DSeedSink& add)
{
    using signs::Chart;
    using signs::Label;
    using signs::Layer;
    using signs::Peak;
    // Labels and peaks name these texts by number, written as a string: "3001" picks the text of
    // 100 letters.
    const std::vector<std::pair<uint16_t, std::string>> texts = {
        {3000, "Piz Nair"}, {3001, std::string(100, 'L')}, {3002, "Muottas Muragl"}};
    add("lights_labels.qx2",
        chartwriter::BuildChart(Chart({Layer(112, {Peak(100, 200), Peak(-2000, 1500, "3000")}),
                                       Layer(16, {Label(300, -400, "3000", "4,0,12,0"),
                                                  Label(-500, 500, "3001", "3,512,-5,0;4,0,1,0", 2, 3),
                                                  Label(0, 0, "3002", "4,0,0,0", 14, 15)})},
                                      texts)));
    add("no_display_control.qx2",
        chartwriter::BuildChart(Chart({Layer(16, {Label(0, 0, "3000", "4,0,0,0"), Label(10, 0, "3002", nullptr)}),
                                       Layer(112, {Peak(0, 0)})},
                                      texts)));
    std::vector<chartwriter::FeaturePlan> peaks;
    for (int i = 0; i < 40; ++i) {
        // Every third peak, from i = 0 to 39, carries a text, so 14 of the 40 are named.
        peaks.push_back(Peak(100 * i, -50 * i, i % 3 ? nullptr : "3000"));
    }
    add("many_lights.qx2", chartwriter::BuildChart(Chart({Layer(112, peaks), Layer(88, {Peak(5, 5)})}, texts)));
    add("navaids.qx2",
        chartwriter::BuildChart(Chart({Layer(16, {Label(0, 0, "3000", "4,0,0,0")}),
                                       Layer(88, {signs::Point("BOYLAT", 50, 50), signs::Point("BOYCAR", -70, 20),
                                                  signs::Point("BCNLAT", 10, -30)})},
                                      texts)));
}

void view3dConfigSeeds(const View3DSeedSink& add)
{
    using namespace terrainwriter;
    const auto text = [&add](const std::string& name, const std::string& bytes) {
        add(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    };
    text("sound.txt", Conf3DText(Conf3DSound()));
    std::vector<Conf3DLine> odd;
    // Each key appears four times in a row in a single file, so this seed also exercises repeated
    // keys.
    for (const std::string& key : Conf3DKeys()) {
        odd.push_back({key, "-1"});
        odd.push_back({key, ""});
        odd.push_back({key, "x"});
        odd.push_back({key, "99999"});
    }
    text("odd_values.txt", Conf3DText(odd));
    text("required.txt", Conf3DText({{"TEXTURELEVELS", "3"}, {"DYNAMICMAP", "1"}, {"RES1", "A"}, {"RES2", ""}}));
    // The two heights are set close together, only 5 apart.
    text("speed_heights.txt", Conf3DText({{"MIN_SPEED_HEIGHT", "200"}, {"2X_SPEED_HEIGHT", "205"}}));
    text("repeats.txt", Conf3DRepeats(90));
    // The overlong line comes first, so the RANGE line counts only for a reader that gets past it.
    text("long_line.txt", Conf3DLongLine("RES2", 2100) + Conf3DText({{"RANGE", "nan"}}));
    text("binary.bin", Conf3DBinary(7, 700));
}
