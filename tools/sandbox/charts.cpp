// The sandbox's charts: the base chart of the flash and a few card charts
// with companions, made with the chart writer. The harbour chart at the
// first view carries the sea: depth areas, contours and soundings, a wreck,
// an obstruction, a buoy and a light on a coast, and a port-services
// directory with ports, tide and current stations and the outdoor sites (a
// ski resort and a hut). The region chart lists the same sites in a
// directory of its own, as a coastal chart
// does for the harbours on it: its maps are the ones drawn by the harbour
// from the ranges where ports show down, and the stations drawn are those
// of the chart drawn.
#include "tools/sandbox/sandbox.h"
#include "tools/chartwriter/bluepages.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/chartwriter/class_attributes.h"
#include "tools/chartwriter/station_fixtures.h"
#include "tools/sandbox/region.h"

#include "platform/nv.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

constexpr const char* kBaseChart = "mnt/NAND/dedaz.qx2";
constexpr const char* kChartDirectory = "mnt/UPDATE/QUILLARE/CHARTS";
constexpr uint16_t kTitleId = 20;
constexpr uint16_t kCodeId = 21;
// The harbour chart's centre: the settings' start-up position.
constexpr int32_t kHarbourX = 1141227;
constexpr int32_t kHarbourY = 5416633;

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

using Pixels = std::vector<std::pair<int, int>>;

// Layer codes: the class's layer index times 4, plus 2 for areas, 1 for
// lines.
constexpr uint8_t kLandArea = 62, kCoastLine = 61, kDepthArea = 38, kDepthContour = 37, kSoundings = 140,
                  kWreckPoint = 176, kObstructionPoint = 92, kAidPoint = 88;

chartwriter::FeaturePlan shape(int type, const char* cls, const Pixels& pixels, chartwriter::NamedValues named)
{
    chartwriter::FeaturePlan f;
    f.type = type;
    f.code = chartwriter::WriterClassCode(cls);
    f.named = std::move(named);
    chartwriter::SetBox(pixels, &f);
    f.segments.push_back(chartwriter::Segment(pixels));
    return f;
}

chartwriter::FeaturePlan point(const char* cls, int32_t x, int32_t y, chartwriter::NamedValues named)
{
    chartwriter::FeaturePlan f;
    f.type = chartwriter::kPoint;
    f.code = chartwriter::WriterClassCode(cls);
    f.named = std::move(named);
    f.x = x;
    f.y = y;
    return f;
}

chartwriter::LayerItem layer(uint8_t code, std::vector<chartwriter::FeaturePlan> features)
{
    chartwriter::LayerPlan plan;
    plan.code = code;
    for (const chartwriter::FeaturePlan& f : features) {
        plan.features.push_back(chartwriter::Item(f));
    }
    return chartwriter::Item(plan);
}

// The harbour chart's sea on its 64 x 64 pixel map (x pixels from the
// west): the sea to the west, falling to 20 m in bands of 0-5, 5-10 and
// 10-20 m, and land east of a coast at about pixel column 44, as the region
// chart's coast lies there.
const Pixels kHarbourCoast = {{44, 0}, {42, 16}, {46, 30}, {41, 44}, {44, 64}};
const Pixels kFiveMetres = {{32, 0}, {30, 20}, {34, 36}, {29, 50}, {31, 64}};

std::vector<chartwriter::LayerItem> harbourSea(const chartwriter::MapPlan& map)
{
    using chartwriter::kArea;
    using chartwriter::kLine;
    const Pixels& coast = kHarbourCoast;
    Pixels land = {{64, 0}};
    land.insert(land.end(), coast.begin(), coast.end());
    land.push_back({64, 64});
    land.push_back({64, 0});
    // The band from one contour to the next (or the map's west edge).
    const auto band = [&](const Pixels& east, const Pixels& west) {
        Pixels ring(east.begin(), east.end());
        ring.insert(ring.end(), west.rbegin(), west.rend());
        ring.push_back(ring.front());
        return ring;
    };
    const Pixels& five = kFiveMetres;
    const Pixels ten = {{18, 0}, {17, 24}, {20, 40}, {16, 64}};
    const Pixels edge = {{0, 0}, {0, 64}};
    const double metres = static_cast<double>(int64_t{map.xMax} - map.xMin) / map.width;
    const auto at = [&](int px, int py) {
        return std::pair<int32_t, int32_t>{static_cast<int32_t>(map.xMin + px * metres),
                                           static_cast<int32_t>(map.yMin + py * metres)};
    };
    chartwriter::FeaturePlan soundings;
    soundings.type = chartwriter::kSoundings;
    soundings.code = chartwriter::WriterClassCode("SOUNDG");
    const auto [baseX, baseY] = at(2, 4);
    soundings.baseX = baseX;
    soundings.baseY = baseY;
    soundings.width = static_cast<uint16_t>(38 * metres);
    soundings.height = static_cast<uint16_t>(56 * metres);
    // Depths in decimetres (value words of scale 0.1).
    const struct {
        int px, py;
        uint16_t decimetres;
    } depths[] = {{40, 6, 21}, {36, 28, 38}, {26, 10, 64}, {24, 40, 82}, {12, 14, 137}, {6, 52, 176}};
    for (const auto& d : depths) {
        chartwriter::PointPlan p;
        p.valueWord = d.decimetres;
        p.dx = static_cast<uint16_t>((d.px - 2) * metres);
        p.dy = static_cast<uint16_t>((d.py - 4) * metres);
        soundings.points.push_back(p);
    }
    const auto [wreckX, wreckY] = at(28, 24);
    const auto [rockX, rockY] = at(37, 46);
    const auto [buoyX, buoyY] = at(33, 33);
    const auto [lightX, lightY] = at(43, 30);
    return {
        layer(kLandArea, {shape(kArea, "LNDARE", land, {})}),
        layer(kDepthArea, {shape(kArea, "DEPARE", band(coast, five), {{"DRVAL1", "0"}, {"DRVAL2", "5"}}),
                           shape(kArea, "DEPARE", band(five, ten), {{"DRVAL1", "5"}, {"DRVAL2", "10"}}),
                           shape(kArea, "DEPARE", band(ten, edge), {{"DRVAL1", "10"}, {"DRVAL2", "20"}})}),
        layer(kDepthContour, {shape(kLine, "DEPCNT", coast, {{"VALDCO", "0"}}),
                              shape(kLine, "DEPCNT", five, {{"VALDCO", "5"}}),
                              shape(kLine, "DEPCNT", ten, {{"VALDCO", "10"}})}),
        layer(kCoastLine, {shape(kLine, "COALNE", coast, {})}),
        layer(kSoundings, {soundings}),
        layer(kWreckPoint, {point("WRECKS", wreckX, wreckY, {{"CATWRK", "2"}, {"VALSOU", "3.4"}})}),
        layer(kObstructionPoint, {point("OBSTRN", rockX, rockY, {{"VALSOU", "1.8"}})}),
        layer(kAidPoint, {point("BOYLAT", buoyX, buoyY, {{"BOYSHP", "2"}, {"CATLAM", "1"}, {"COLOUR", "3"}}),
                          point("LIGHTS", lightX, lightY, {{"COLOUR", "1"}, {"LITCHR", "2"}})}),
    };
}

// Where the outdoor card's sound stations and its outdoor sites lie, east
// and north of the start-up position: the stations the fixture's, the
// sites a ski resort and a mountain hut, each with the guide's services.
struct OutdoorSite {
    const char* name;
    int32_t east, north;
    uint16_t siteType;  // 0: a station of the fixture, kept with its own
    std::vector<const char*> services;
};
constexpr uint16_t kHutSiteType = 33, kResortSiteType = 49;
const OutdoorSite kOutdoorSites[] = {
    {"PORT SEMIDIURNAL", 250, 180, 0, {}},
    {"ROTARY SOUND", -600, 400, 0, {}},
    {"SECONDARY NARROWS", 6000, -2000, 0, {}},
    {"DOUBLE HIGH HAVEN", 9000, 6000, 0, {}},
    {"REVERSING PASS", -9000, 1000, 0, {}},
    {"PIAN DEL SOLE", -900, -700, kResortSiteType, {"Chair Lift", "Ski Lift", "Restaurants-Bars"}},
    {"RIFUGIO LAGO NERO", 700, -600, kHutSiteType, {"Restaurants-Bars", "Mountain Rescue Service"}},
};

// The harbour chart's port services: ports along the coast with display
// flags, names and service items, the tide and current stations with their
// records (the station fixture's sound ones) and the outdoor sites, shown
// on the chart from 2 NM down as the largest port is.
chartwriter::BluePagesPlan harbourPorts(int32_t x, int32_t y)
{
    constexpr uint16_t kSiteRangeClass = 5;
    const chartwriter::BluePagesPlan fixture = chartwriter::StationFixturePlan(x, y, x, y + 40000);
    chartwriter::BluePagesPlan plan = fixture;
    std::vector<std::string>& tokens = plan.languages.front().tokens;
    const auto token = [&tokens](const char* text) {
        tokens.push_back(text);
        return static_cast<uint16_t>(tokens.size());
    };
    const uint16_t fuel = static_cast<uint16_t>(tokens.size() + 1);
    tokens.insert(tokens.end(), {"Fuel", "Water", "Moorings"});
    const uint16_t firstItem = static_cast<uint16_t>(plan.items.size() + 1);
    for (uint16_t i = 0; i < 3; ++i) {
        plan.items.push_back({1, static_cast<uint16_t>(fuel + i), 1});
    }
    // The outdoor services in the guide's groups and types, by name.
    const struct {
        const char* group;
        std::vector<const char*> types;
    } groups[] = {
        {"Ski Transportation", {"Chair Lift", "Ski Lift"}},
        {"Restaurants-Bars", {"Restaurants-Bars"}},
        {"First Aid", {"Mountain Rescue Service"}},
    };
    std::vector<std::pair<std::string, uint16_t>> items;
    for (const auto& g : groups) {
        plan.groups.push_back({1, token(g.group), 0});
        const uint16_t group = static_cast<uint16_t>(plan.groups.size());
        for (const char* type : g.types) {
            plan.items.push_back({1, token(type), group});
            items.push_back({type, static_cast<uint16_t>(plan.items.size())});
        }
    }
    const struct {
        const char* name;
        int32_t dx, dy;
        uint16_t rangeClass;
        std::vector<uint16_t> items;
    } ports[] = {
        {"MARINA CHIARA", 1700, 0, 5, {0, 1, 2}},
        {"PORTO VECCHIO", 1400, 2600, 3, {1}},
        {"CALA DEL FARO", 1900, -2000, 2, {}},
    };
    plan.sites.clear();
    for (const auto& p : ports) {
        chartwriter::BpSitePlan site;
        site.name = p.name;
        site.x = x + p.dx;
        site.y = y + p.dy;
        site.rangeClass = p.rangeClass;
        for (const uint16_t item : p.items) {
            site.services.push_back({static_cast<uint16_t>(firstItem + item), -1, 0});
        }
        plan.sites.push_back(site);
    }
    for (const OutdoorSite& o : kOutdoorSites) {
        chartwriter::BpSitePlan site;
        const auto station = std::find_if(fixture.sites.begin(), fixture.sites.end(),
                                          [&o](const chartwriter::BpSitePlan& s) { return s.name == o.name; });
        if (station != fixture.sites.end()) {
            site = *station;
        } else {
            site.name = o.name;
            site.siteType = o.siteType;
        }
        site.x = x + o.east;
        site.y = y + o.north;
        site.rangeClass = kSiteRangeClass;
        for (const char* type : o.services) {
            const auto item = std::find_if(items.begin(), items.end(), [type](const auto& i) { return i.first == type; });
            site.services.push_back({item->second, -1, 0});
        }
        plan.sites.push_back(site);
    }
    return plan;
}

} // namespace

chartwriter::ChartPlan sandbox_HarbourChart()
{
    chartwriter::ChartPlan harbour = cardChart(kHarbourX, kHarbourY, "Harbour approaches", "HB01");
    harbour.maps.front().layers = harbourSea(harbour.maps.front());
    return harbour;
}

std::string sandbox_WriteCharts(const std::string& root)
{
    std::error_code error;
    std::filesystem::create_directories(root + "/mnt/NAND", error);
    if (!chartwriter::WriteFile(root + "/" + kBaseChart, chartwriter::BuildChart(sandbox_BaseChart()))) {
        return std::string("cannot write ") + kBaseChart;
    }
    const std::string charts = root + "/" + kChartDirectory;
    std::filesystem::create_directories(charts, error);
    const chartwriter::ChartPlan harbour = sandbox_HarbourChart();
    const chartwriter::ChartPlan region = sandbox_RegionChart();
    const chartwriter::CardChartPlan plans[] = {
        {"HARBOUR", harbour, true, true, true, true},
        {"COAST", cardChart(1161227, 5416633, "Coast east", "CE02"), true, true, false, false},
        {"BAY", cardChart(1141227, 5436633, "Bay north", "BN03"), false, false, true, true},
        {"REGION", region, false, false, false, false},
    };
    for (const chartwriter::CardChartPlan& plan : plans) {
        if (!chartwriter::WriteCardChart(charts, plan)) {
            return "cannot write the card chart " + plan.name;
        }
    }
    // The harbour and region charts again, with their port services inside.
    const chartwriter::BluePagesPlan ports = harbourPorts(kHarbourX, kHarbourY);
    const std::pair<const char*, const chartwriter::ChartPlan*> withPorts[] = {{"HARBOUR", &harbour},
                                                                               {"REGION", &region}};
    for (const auto& [name, chart] : withPorts) {
        chartwriter::BluePagesLayout layout;
        if (!chartwriter::WriteFile(charts + "/" + name + ".qx2",
                                    chartwriter::BuildBluePagesFile(ports, *chart, &layout))) {
            return std::string("cannot write the card chart ") + name;
        }
    }
    return "";
}

std::vector<SandboxPort> sandbox_OutdoorSites()
{
    std::vector<SandboxPort> sites;
    for (const OutdoorSite& o : kOutdoorSites) {
        sites.push_back({o.name, kHarbourX + o.east, kHarbourY + o.north});
    }
    return sites;
}
