// The marine program's card: a coast east of the settings' start-up
// position, described once by its depth lines, and drawn from it as the
// harbour chart (a ladder of maps from 1024 NM down to 1/8 NM, so that the
// chart engine finds a map of it at every range the zoom keys reach, with
// land, depth areas, contours, soundings, a wreck, an obstruction, a buoy and
// lights, and its port-services directory: ports on the coast, tide and
// current stations at sea) and as the 3D terrain (the sea over its bed at
// the depths the chart gives).
#include "tools/sandbox/marine_card.h"

#include "platform/nv.h"
#include "tools/chartwriter/bluepages.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/chartwriter/class_attributes.h"
#include "tools/chartwriter/station_fixtures.h"
#include "tools/sandbox/region.h"
#include "tools/sandbox/sandbox.h"
#include "tools/terrainwriter/card3d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using chartwriter::FeaturePlan;
using chartwriter::LayerItem;
using chartwriter::MapPlan;
using chartwriter::NamedValues;

constexpr const char* kChartDirectory = "mnt/UPDATE/QUILLARE/CHARTS";
constexpr const char* kChartName = "HARBOUR";
// The outdoor card's charts, which would lie over the coast.
constexpr const char* kOutdoorCharts[] = {"HARBOUR", "COAST", "BAY", "REGION"};
constexpr const char* kCompanions[] = {".qx2", ".pp", ".psg", ".bp3", ".ap"};
constexpr uint16_t kTitleId = 20;
constexpr uint16_t kCodeId = 21;

// A view's range is the ground width at zoom 0 over two nautical miles of
// 3704.54 m; ground distances north-south in degrees of latitude of
// 111136.2 m.
constexpr double kRangeUnit = 3704.54;
constexpr double kMetresPerDegree = 111136.2;

// ---- The coast ----

// A depth line: its depth, its place east of the start-up position
// (Mercator metres) and the size and phase of its own bends.
struct DepthLine {
    double depth;
    double east;
    double bends;
    double phase;
};
// From the coast out to sea; the lines never cross.
constexpr DepthLine kLines[] = {
    {0.0, 900.0, 110.0, 0.0},      {5.0, 350.0, 140.0, 1.3},      {10.0, -1500.0, 300.0, 2.1},
    {20.0, -4000.0, 600.0, 0.4},   {50.0, -12000.0, 1500.0, 3.0}, {200.0, -50000.0, 4000.0, 1.7},
};
constexpr size_t kLineCount = std::size(kLines);
// Land rises inland (metres a metre), the deep sea falls beyond the last line.
constexpr double kLandSlope = 0.15;
constexpr double kDeepSlope = 0.02;
constexpr double kDeepest = 3000.0;

// The bends of the whole coast (a bay that curves west away from the
// start-up position, so that no zoom step shows the coast as a straight
// line), then each line's own.
double coastBend(double north)
{
    return 30000.0 * (std::cos(north / 15000.0) - 1.0) + 4000.0 * std::sin(north / 40000.0) +
           350.0 * std::sin(north / 3100.0 + 0.7);
}

double lineEast(const DepthLine& line, double north)
{
    return line.east + coastBend(north) + line.bends * std::sin(north / 1300.0 + line.phase) +
           line.bends / 3.0 * std::sin(north / 430.0 + 2.0 * line.phase);
}

// The water depth the chart and the terrain give at a place (Mercator
// metres east and north of the start-up position); on land the negative
// height above the water.
double depthAt(double east, double north)
{
    const double coast = lineEast(kLines[0], north);
    if (east >= coast) {
        return -(east - coast) * kLandSlope;
    }
    for (size_t i = 0; i + 1 < kLineCount; ++i) {
        const double near = lineEast(kLines[i], north);
        const double far = lineEast(kLines[i + 1], north);
        if (east >= far) {
            return kLines[i].depth + (kLines[i + 1].depth - kLines[i].depth) * (near - east) / (near - far);
        }
    }
    const double last = lineEast(kLines[kLineCount - 1], north);
    return std::min(kDeepest, kLines[kLineCount - 1].depth + (last - east) * kDeepSlope);
}

// ---- The chart's maps ----

// Layer codes: the class's layer index times 4, plus 2 for areas, 1 for
// lines.
constexpr uint8_t kLandArea = 62, kCoastLine = 61, kDepthArea = 38, kDepthContour = 37, kSoundings = 140,
                  kWreckPoint = 176, kObstructionPoint = 92, kAidPoint = 88;

using Pixels = std::vector<std::pair<int, int>>;

// A map centred on the start-up position whose whole height shows at the
// range (the height in ranges of two nautical miles), in stored pixels of
// the size a side.
MapPlan squareMap(double range, uint32_t size)
{
    const auto latitudeOf = [](double y) {
        const NvMeterPos metres = {0, static_cast<int32_t>(std::lround(y))};
        NvGeoPos geo = {};
        nv_MeterToDegr(&metres, &geo);
        return geo.lat;
    };
    const double degrees = range * kRangeUnit / kMetresPerDegree;
    double low = 0.0, high = 2.0e7;
    for (int i = 0; i < 80; ++i) {
        const double h = (low + high) / 2;
        (latitudeOf(SANDBOX_MARINE_START_Y + h / 2) - latitudeOf(SANDBOX_MARINE_START_Y - h / 2) < degrees ? low
                                                                                                       : high) = h;
    }
    const int32_t side = static_cast<int32_t>(std::lround(low));
    const int32_t xMin = SANDBOX_MARINE_START_X - side / 2;
    const int32_t yMin = SANDBOX_MARINE_START_Y - side / 2;
    return chartwriter::Map(xMin, yMin, xMin + side, yMin + side, size, size);
}

// What a map shows of the coast, in its stored pixels.
class MarineMap {
public:
    explicit MarineMap(MapPlan map)
        : map_(std::move(map)), scale_(static_cast<double>(map_.width) / (int64_t{map_.xMax} - map_.xMin))
    {
    }

    double Side() const { return (int64_t{map_.xMax} - map_.xMin); }
    double East(int32_t x) const { return x - double{SANDBOX_MARINE_START_X}; }

    // The depth line's points from the map's south edge to its north edge,
    // held inside the map.
    Pixels Line(size_t line) const
    {
        Pixels pixels;
        const int steps = 400;
        for (int i = 0; i <= steps; ++i) {
            const double y = map_.yMin + Side() * i / steps;
            const double x = SANDBOX_MARINE_START_X + lineEast(kLines[line], y - SANDBOX_MARINE_START_Y);
            pixels.push_back(Pixel(x, y));
        }
        return pixels;
    }

    std::pair<int, int> Pixel(double x, double y) const
    {
        const int px = static_cast<int>(std::lround((x - map_.xMin) * scale_));
        const int py = static_cast<int>(std::lround((y - map_.yMin) * scale_));
        return {std::clamp(px, 0, Width()), std::clamp(py, 0, Width())};
    }

    int Width() const { return static_cast<int>(map_.width); }

    // The feature into the layer of the code (and of the two depths in
    // decimetres that a depth area layer's header carries), in the order of
    // the layers' first features.
    void Add(uint8_t code, FeaturePlan feature, int32_t value1 = 0, int32_t value2 = 0)
    {
        auto at = std::find_if(layers_.begin(), layers_.end(), [&](const chartwriter::LayerPlan& l) {
            return l.code == code && l.value1 == value1 && l.value2 == value2;
        });
        if (at == layers_.end()) {
            chartwriter::LayerPlan layer;
            layer.code = code;
            layer.value1 = value1;
            layer.value2 = value2;
            layers_.push_back(layer);
            at = layers_.end() - 1;
        }
        at->features.push_back(chartwriter::Item(feature));
    }

    MapPlan Built() const
    {
        MapPlan map = map_;
        for (const chartwriter::LayerPlan& layer : layers_) {
            map.layers.push_back(chartwriter::Item(layer));
        }
        return map;
    }

    const MapPlan& Plan() const { return map_; }

private:
    MapPlan map_;
    double scale_;
    std::vector<chartwriter::LayerPlan> layers_;
};

FeaturePlan shape(int type, const char* cls, const Pixels& pixels, NamedValues named)
{
    FeaturePlan f;
    f.type = type;
    f.code = chartwriter::WriterClassCode(cls);
    f.named = std::move(named);
    chartwriter::SetBox(pixels, &f);
    f.segments.push_back(chartwriter::Segment(pixels));
    return f;
}

// A point object at a place east and north of the start-up position.
FeaturePlan point(const char* cls, double east, double north, NamedValues named)
{
    FeaturePlan f;
    f.type = chartwriter::kPoint;
    f.code = chartwriter::WriterClassCode(cls);
    f.named = std::move(named);
    f.x = static_cast<int32_t>(std::lround(SANDBOX_MARINE_START_X + east));
    f.y = static_cast<int32_t>(std::lround(SANDBOX_MARINE_START_Y + north));
    return f;
}

std::string metresText(double metres)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", metres);
    return text;
}

// The land east of the coast, the bands between the depth lines (the last
// out to the map's west edge), the lines as depth contours and the coast
// line; what does not come onto the map is left out.
void addCoast(MarineMap& m)
{
    const int edge = m.Width();
    const auto west = [](const Pixels& line) {
        return std::all_of(line.begin(), line.end(), [](const std::pair<int, int>& p) { return p.first == 0; });
    };
    const auto east = [edge](const Pixels& line) {
        return std::all_of(line.begin(), line.end(), [edge](const std::pair<int, int>& p) { return p.first == edge; });
    };
    Pixels land = m.Line(0);
    if (!east(land)) {
        land.push_back({edge, edge});
        land.push_back({edge, 0});
        land.push_back(land.front());
        m.Add(kLandArea, shape(chartwriter::kArea, "LNDARE", land, {}));
    }
    for (size_t i = 0; i < kLineCount; ++i) {
        const bool last = i + 1 == kLineCount;
        const Pixels near = m.Line(i);
        const Pixels far = last ? Pixels(near.size(), std::pair<int, int>{0, 0}) : m.Line(i + 1);
        if (west(near) || (!last && east(far))) {
            continue;
        }
        Pixels ring = near;
        if (last) {
            ring.push_back({0, edge});
            ring.push_back({0, 0});
        } else {
            ring.insert(ring.end(), far.rbegin(), far.rend());
        }
        ring.push_back(ring.front());
        const double deeper = last ? kDeepest : kLines[i + 1].depth;
        // Each band a layer of its own: the layer's header carries its
        // depths (decimetres), which choose its colour.
        m.Add(kDepthArea,
              shape(chartwriter::kArea, "DEPARE", ring,
                    {{"DRVAL1", metresText(kLines[i].depth)}, {"DRVAL2", metresText(deeper)}}),
              static_cast<int32_t>(std::lround(kLines[i].depth * 10.0)), static_cast<int32_t>(std::lround(deeper * 10.0)));
    }
    for (size_t i = 0; i < kLineCount; ++i) {
        const Pixels line = m.Line(i);
        if (!west(line) && !east(line)) {
            m.Add(kDepthContour, shape(chartwriter::kLine, "DEPCNT", line, {{"VALDCO", metresText(kLines[i].depth)}}));
            if (i == 0) {
                m.Add(kCoastLine, shape(chartwriter::kLine, "COALNE", line, {}));
            }
        }
    }
}

// Soundings every `spacing` metres over the sea of the map, at the depths
// of the coast.
void addSoundings(MarineMap& m, double spacing)
{
    const MapPlan& map = m.Plan();
    FeaturePlan soundings;
    soundings.type = chartwriter::kSoundings;
    soundings.code = chartwriter::WriterClassCode("SOUNDG");
    soundings.baseX = map.xMin;
    soundings.baseY = map.yMin;
    soundings.width = static_cast<uint16_t>(std::min(65535.0, m.Side()));
    soundings.height = soundings.width;
    // The grid runs through the start-up position: the first offsets from
    // the map's corner that reach a multiple of the spacing.
    const auto firstStep = [spacing](double corner) {
        const double over = std::fmod(corner, spacing);
        return over <= 0.0 ? -over : spacing - over;
    };
    const double firstX = firstStep(m.East(map.xMin));
    const double firstY = firstStep(static_cast<double>(map.yMin) - SANDBOX_MARINE_START_Y);
    for (double dx = firstX; dx < m.Side() && dx < 65535.0; dx += spacing) {
        for (double dy = firstY; dy < m.Side() && dy < 65535.0; dy += spacing) {
            const double depth = depthAt(m.East(map.xMin) + dx, map.yMin + dy - SANDBOX_MARINE_START_Y);
            if (depth <= 0.0 || depth > 6000.0) {
                continue;
            }
            chartwriter::PointPlan p;
            p.valueWord = static_cast<uint16_t>(std::lround(depth * 10.0));  // decimetres
            p.dx = static_cast<uint16_t>(dx);
            p.dy = static_cast<uint16_t>(dy);
            soundings.points.push_back(p);
        }
    }
    if (!soundings.points.empty()) {
        m.Add(kSoundings, soundings);
    }
}

// The dangers and the aids to navigation near the start-up position.
void addObjects(MarineMap& m)
{
    m.Add(kWreckPoint, point("WRECKS", -500.0, -900.0, {{"CATWRK", "2"}, {"VALSOU", "3.4"}}));
    m.Add(kObstructionPoint, point("OBSTRN", 700.0, 1500.0, {{"VALSOU", "1.8"}}));
    m.Add(kAidPoint, point("BOYLAT", 300.0, 120.0, {{"BOYSHP", "2"}, {"CATLAM", "1"}, {"COLOUR", "3"}}));
    const double headland = -300.0;
    m.Add(kAidPoint, point("LIGHTS", lineEast(kLines[0], headland) + 30.0, headland, {{"COLOUR", "1"}, {"LITCHR", "2"}}));
}

// The ladder: each map is shown at its stored pixels from its whole height's
// range down to that range / 8, the finer maps over the coarser one.
struct Rung {
    double range;
    double soundingSpacing;  // 0: no soundings
    bool objects;
};
constexpr Rung kRungs[] = {{1024.0, 0.0, false}, {64.0, 0.0, false}, {4.0, 600.0, true}, {1.0, 150.0, true}};
constexpr uint32_t kMapSize = 4096;

// ---- The port services ----

// A 24 x 24 icon of the port-services directory: one bit a pixel, the
// bottom row first, the leftmost pixel in a byte's high bit; the picture
// where `inside` holds for (x, y) in [-1, 1] (y up), in a frame.
template <typename Inside>
chartwriter::BpIconPlan serviceIcon(uint16_t code, Inside inside)
{
    constexpr int kSide = 24;
    chartwriter::BpIconPlan icon;
    icon.code = code;
    for (int row = 0; row < kSide; ++row) {
        for (int byte = 0; byte < kSide / 8; ++byte) {
            uint8_t bits = 0;
            for (int k = 0; k < 8; ++k) {
                const int column = byte * 8 + k;
                const double x = (column + 0.5) / (kSide / 2.0) - 1.0, y = (row + 0.5) / (kSide / 2.0) - 1.0;
                const bool frame = column == 0 || column == kSide - 1 || row == 0 || row == kSide - 1;
                bits = static_cast<uint8_t>(bits << 1 | (frame || inside(x, y) ? 1 : 0));
            }
            icon.bitmap.push_back(bits);
        }
    }
    return icon;
}

// The ports on the coast (their quays just off it) with their services in
// the guide's groups and types (fuel, utilities, repair), a service icon
// each, and the sound stations of the station fixture at sea.
chartwriter::BluePagesPlan marinePorts()
{
    constexpr uint16_t kStationRangeClass = 5;
    const int32_t x0 = SANDBOX_MARINE_START_X, y0 = SANDBOX_MARINE_START_Y;
    chartwriter::BluePagesPlan plan = chartwriter::StationFixturePlan(x0, y0, x0, y0 + 40000);
    // Where each sound station of the fixture lies, east and north of the
    // start-up position.
    const struct {
        const char* name;
        double east, north;
    } stations[] = {
        {"PORT SEMIDIURNAL", 250.0, 180.0}, {"ROTARY SOUND", -1200.0, 1500.0},
        {"SECONDARY NARROWS", -700.0, -1800.0}, {"DOUBLE HIGH HAVEN", -250.0, 2750.0},
        {"REVERSING PASS", -3000.0, 600.0},
    };
    std::vector<chartwriter::BpSitePlan> kept;
    for (const chartwriter::BpSitePlan& site : plan.sites) {
        for (const auto& s : stations) {
            if (site.name == s.name) {
                kept.push_back(site);
                kept.back().x = static_cast<int32_t>(std::lround(x0 + s.east));
                kept.back().y = static_cast<int32_t>(std::lround(y0 + s.north));
                kept.back().rangeClass = kStationRangeClass;
            }
        }
    }
    // The icons of the graphic mode, by the service codes goto nearest
    // names them by: the fixture's own group (8, other information), fuel
    // (2), other utilities (4) and repair services (5). A record holds the
    // code and the icon's 72 bytes.
    constexpr uint16_t kIconRecord = 2 + 72;
    chartwriter::BpModePlan& mode = plan.modes.front();
    mode.recordSize = kIconRecord;
    mode.icons = {
        serviceIcon(8, [](double x, double y) { return std::hypot(x, y) < 0.5 && std::hypot(x, y) > 0.3; }),
        serviceIcon(2, [](double x, double y) {
            return (x > -0.55 && x < 0.15 && y > -0.7 && y < 0.6) || (x > 0.15 && x < 0.55 && std::fabs(y - 0.3) < 0.1);
        }),
        serviceIcon(4, [](double x, double y) { return std::hypot(x, y + 0.2) < 0.45 || (std::fabs(x) < 0.45 - (y + 0.2) * 0.45 && y > -0.2 && y < 0.75); }),
        serviceIcon(5, [](double x, double y) {
            return std::fabs(x - y) < 0.18 * std::sqrt(2.0) || std::hypot(x - 0.45, y - 0.45) < 0.3;
        }),
    };
    std::vector<std::string>& tokens = plan.languages.front().tokens;
    const auto token = [&tokens](const char* text) {
        tokens.push_back(text);
        return static_cast<uint16_t>(tokens.size());
    };
    // Groups and their types, named by the guide's keys.
    const struct {
        const char* group;
        uint16_t icon;
        std::vector<const char*> types;
    } services[] = {
        {"Fuel", 2, {"Diesel", "Gasoline"}},
        {"Utilities", 3, {"Water", "Showers"}},
        {"Repair", 4, {"Boatyard", "Sail"}},
    };
    // The item numbers of the types, by name.
    std::vector<std::pair<std::string, uint16_t>> items;
    for (const auto& service : services) {
        plan.groups.push_back({service.icon, token(service.group), 0});
        const uint16_t group = static_cast<uint16_t>(plan.groups.size());
        for (const char* type : service.types) {
            plan.items.push_back({service.icon, token(type), group});
            items.push_back({type, static_cast<uint16_t>(plan.items.size())});
        }
    }
    const struct {
        const char* name;
        double north;
        uint16_t rangeClass;
        std::vector<const char*> types;
    } ports[] = {
        {"MARINA CHIARA", 0.0, 5, {"Diesel", "Gasoline", "Water", "Showers", "Boatyard", "Sail"}},
        {"PORTO VECCHIO", 2600.0, 3, {"Water"}},
        {"CALA DEL FARO", -2000.0, 2, {}},
    };
    plan.sites.clear();
    for (const auto& p : ports) {
        chartwriter::BpSitePlan site;
        site.name = p.name;
        site.x = static_cast<int32_t>(std::lround(x0 + lineEast(kLines[0], p.north) - 80.0));
        site.y = static_cast<int32_t>(std::lround(y0 + p.north));
        site.rangeClass = p.rangeClass;
        for (const char* type : p.types) {
            const auto item = std::find_if(items.begin(), items.end(), [type](const auto& i) { return i.first == type; });
            site.services.push_back({item->second, -1, 0});
        }
        plan.sites.push_back(site);
    }
    plan.sites.insert(plan.sites.end(), kept.begin(), kept.end());
    return plan;
}

// ---- The 3D terrain ----

constexpr int32_t kSeaLevel = 40 * 8;  // 1/8 m: the tiles hold no heights below 0

} // namespace

double sandbox_MarineDepth(double east, double north) { return depthAt(east, north); }

std::vector<drivefeed::GeoPoint> sandbox_MarinePassage()
{
    constexpr double kSouth = -1800.0, kNorth = 1800.0, kStep = 200.0;
    std::vector<drivefeed::GeoPoint> path;
    for (double north = kSouth; north <= kNorth; north += kStep) {
        const double east = (lineEast(kLines[0], north) + lineEast(kLines[1], north)) / 2.0;
        const NvMeterPos at = {static_cast<int32_t>(std::lround(SANDBOX_MARINE_START_X + east)),
                               static_cast<int32_t>(std::lround(SANDBOX_MARINE_START_Y + north))};
        NvGeoPos geo = {};
        nv_MeterToDegr(&at, &geo);
        path.push_back({geo.lat, geo.lon});
    }
    return path;
}

std::vector<SandboxPort> sandbox_MarinePorts()
{
    std::vector<SandboxPort> ports;
    for (const chartwriter::BpSitePlan& site : marinePorts().sites) {
        ports.push_back({site.name, site.x, site.y});
    }
    return ports;
}

bool sandbox_IsMarineProgram(char* const* command)
{
    for (; *command != nullptr; ++command) {
        if (std::filesystem::path(*command).filename() == "K5_svx") {
            return true;
        }
    }
    return false;
}

chartwriter::ChartPlan sandbox_MarineChart()
{
    chartwriter::ChartPlan plan;
    plan.info.firstDate = "20091015";
    plan.info.secondDate = "20100301";
    plan.info.horizontalDatum = 2;
    plan.info.titleTextId = kTitleId;
    plan.info.codeTextId = kCodeId;
    for (const Rung& rung : kRungs) {
        MarineMap map(squareMap(rung.range, kMapSize));
        addCoast(map);
        if (rung.soundingSpacing > 0.0) {
            addSoundings(map, rung.soundingSpacing);
        }
        if (rung.objects) {
            addObjects(map);
        }
        plan.maps.push_back(map.Built());
    }
    plan.languages.push_back(chartwriter::Language(
        "EN", 0,
        {chartwriter::Block(kTitleId, kCodeId,
                            {{kTitleId, chartwriter::Bytes("Harbour approaches")},
                             {kCodeId, chartwriter::Bytes("HB01")}})}));
    return plan;
}

std::string sandbox_WriteMarineCard(const std::string& root)
{
    std::error_code error;
    std::filesystem::create_directories(root + "/mnt/NAND", error);
    if (!chartwriter::WriteFile(root + "/mnt/NAND/dedaz.qx2", chartwriter::BuildChart(sandbox_BaseChart()))) {
        return "cannot write mnt/NAND/dedaz.qx2";
    }
    const std::string charts = root + "/" + kChartDirectory;
    std::filesystem::create_directories(charts, error);
    for (const char* name : kOutdoorCharts) {
        for (const char* extension : kCompanions) {
            std::filesystem::remove(charts + "/" + name + extension, error);
        }
    }
    // The port services inside the chart (where the tide and current
    // stations are read) and in its port database, whose presence opens a
    // port's services in the guide.
    const chartwriter::ChartPlan chart = sandbox_MarineChart();
    chartwriter::BluePagesPlan ports = marinePorts();
    chartwriter::BluePagesLayout layout;
    if (!chartwriter::WriteFile(charts + "/" + kChartName + ".qx2", chartwriter::BuildBluePagesFile(ports, chart, &layout))) {
        return std::string("cannot write the card chart ") + kChartName;
    }
    ports.storage = chartwriter::BpStorage::kCompanion;
    if (!chartwriter::WriteFile(charts + "/" + kChartName + ".bp3", chartwriter::BuildBluePagesFile(ports, chart, &layout))) {
        return std::string("cannot write the port database of ") + kChartName;
    }
    // The port guide's companion over the coast.
    const MapPlan finest = squareMap(kRungs[std::size(kRungs) - 1].range, kMapSize);
    if (!chartwriter::WriteFile(charts + "/" + kChartName + ".psg",
                                chartwriter::BuildChart(chartwriter::CompanionChart(
                                    chartwriter::kClassPortGuide, finest.xMin, finest.yMin, finest.xMax, finest.yMax)))) {
        return std::string("cannot write the port guide of ") + kChartName;
    }
    terrainwriter::Card3D card = sandbox_Terrain3DCard(root);
    // The dataset's metres are Mercator metres from its south-west corner.
    card.sea = terrainwriter::Sea{kSeaLevel, [](double east, double north) {
                                      return depthAt(east - terrainwriter::kCard3DTileMetres,
                                                     north - terrainwriter::kCard3DTileMetres);
                                  }};
    const std::string failure = terrainwriter::WriteCard3D(card);
    return failure.empty() ? "" : "cannot write the 3D card's " + failure;
}
