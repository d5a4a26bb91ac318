// Star rings and the seeded dense maps of the benchmarks.
#include "tools/chartwriter/chartwriter.h"
#include "tools/chartwriter/class_attributes.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace chartwriter {

// Walks n equal angles and then repeats the first point, giving n + 1 points; n must be at least
// 1. With centre (100, 100), radius 40 and n 4 the ring is (140,100), (100,120), (60,100),
// (100,80), (140,100). An odd n puts two full-radius points side by side where the ring closes.
std::vector<std::pair<int, int>> StarRing(int cx, int cy, int radius, int n)
{
    std::vector<std::pair<int, int>> ring;
    const double step = 2 * 3.14159265358979 / n;
    for (int i = 0; i < n; ++i) {
        const double r = i % 2 ? radius / 2.0 : radius;
        // Stored pixels are 16-bit, so a star near the edge of that range is flattened against it
        // instead of wrapping to the other side.
        ring.push_back({std::clamp(static_cast<int>(std::lround(cx + r * std::cos(i * step))), 0, 65535),
                        std::clamp(static_cast<int>(std::lround(cy + r * std::sin(i * step))), 0, 65535)});
    }
    ring.push_back(ring.front());
    return ring;
}

void SetBox(const std::vector<std::pair<int, int>>& points, FeaturePlan* feature)
{
    // The box starts inside out, so the first point sets all four bounds. An empty list leaves it
    // that way, and coordinates must lie in 0..65535 to survive the casts.
    uint16_t box[4] = {65535, 65535, 0, 0};
    for (const auto& [x, y] : points) {
        box[0] = std::min<uint16_t>(box[0], static_cast<uint16_t>(x));
        box[1] = std::min<uint16_t>(box[1], static_cast<uint16_t>(y));
        box[2] = std::max<uint16_t>(box[2], static_cast<uint16_t>(x));
        box[3] = std::max<uint16_t>(box[3], static_cast<uint16_t>(y));
    }
    std::copy_n(box, 4, feature->box);
}

namespace {

// One row makes one layer, whose features all share the geometry type, class and attribute values.
struct Kind {
    int type;               // kArea, kLine, kPoint
    uint8_t layer;
    const char* cls;
    NamedValues named;
};

// Layers of every plotter, with the attributes of their rules.
const std::vector<Kind>& kinds()
{
    // Order matters, as layers are taken from the front: 16 area rows, 16 line rows, then 8 point
    // rows. A map of 10 layers therefore has areas only, and 40 layers use each row once.
    static const std::vector<Kind> k = {
        {kArea, 62, "LNDARE", {}},
        {kArea, 62, "LNDRGN", {{"CATLND", "2"}}},
        {kArea, 166, "VEGATN", {{"CATVEG", "4"}}},
        {kArea, 58, "LAKARE", {}},
        {kArea, 174, "RIVERS", {{"STATUS", "5"}}},
        {kArea, 118, "RESARE", {{"RESTRN", "7,3"}, {"CATREA", "9"}}},
        {kArea, 82, "MIPARE", {{"CATMPA", "4"}}},
        {kArea, 34, "BUAARE", {{"CATBUA", "11"}}},
        {kArea, 10, "ADMARE", {}},
        {kArea, 150, "TSEZNE", {}},
        {kArea, 162, "ICEARE", {{"CATICE", "5"}}},
        {kArea, 22, "BUISGL", {}},
        {kArea, 106, "PONTON", {}},
        {kArea, 178, "WRECKS", {}},
        {kArea, 86, "SBDARE", {}},
        {kArea, 38, "DEPARE", {}},
        {kLine, 121, "roaedg", {{"catroa", "8"}, {"lvxtrt", "1"}, {"lvxtry", "7"}}},
        {kLine, 121, "roaedg", {{"catroa", "3"}}},
        {kLine, 113, "LNDELV", {{"ELEVAT", "400"}}},
        {kLine, 173, "RIVERS", {}},
        {kLine, 165, "VEGATN", {}},
        {kLine, 9, "ADMARE", {}},
        {kLine, 25, "CONVYR", {{"CATCON", "4"}}},
        {kLine, 37, "DEPCNT", {{"VALDCO", "10"}}},
        {kLine, 61, "COALNE", {}},
        {kLine, 149, "RCRTCL", {{"lvxtrt", "6"}}},
        {kLine, 109, "RAILWY", {}},
        {kLine, 45, "FERYRT", {}},
        {kLine, 85, "SBDARE", {}},
        {kLine, 117, "RESARE", {}},
        {kLine, 101, "PIPSOL", {}},
        {kLine, 33, "BRIDGE", {}},
        {kPoint, 16, "annota", {}},
        {kPoint, 60, "LNDRGN", {{"CATLND", "2"}}},
        {kPoint, 112, "LNDELV", {}},
        {kPoint, 132, "setlmt", {}},
        {kPoint, 164, "VEGATN", {}},
        {kPoint, 148, "RCRTCL", {}},
        {kPoint, 184, "panpho", {}},
        {kPoint, 124, "UWTROC", {}},
    };
    return k;
}

} // namespace

std::vector<LayerItem> DenseLayers(uint32_t seed, const DenseMapSize& size, int x, int y, int side, int32_t mapX0,
                                   int32_t mapY0, int32_t metresPerPixel)
{
    // One generator feeds every draw in sequence, so an added, removed or reordered draw changes
    // all features after it for the same seed.
    std::mt19937 random(seed);
    auto uniform = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const std::vector<Kind>& all = kinds();
    std::vector<Kind> used;
    for (int i = 0; i < size.layers; ++i) {
        // More layers than rows start again at the first row.
        used.push_back(all[static_cast<size_t>(i) % all.size()]);
    }
    const auto count = [&](int type) {
        // At least 1, because the counts are divisors below even when no layer of a type is used.
        return std::max<int>(1, static_cast<int>(std::count_if(used.begin(), used.end(),
                                                               [type](const Kind& k) { return k.type == type; })));
    };
    const int areaLayers = count(kArea), lineLayers = count(kLine), pointLayers = count(kPoint);
    // Vertices shared by areas and lines in proportion to their numbers.
    const int64_t features = int64_t{size.areas} + size.lines;
    // The default sizes give 1000000 / 30000 = 33 vertices per feature.
    const int perFeature = std::max<int>(4, static_cast<int>(size.vertices / std::max<int64_t>(features, 1)));
    std::vector<LayerItem> layers;
    for (const Kind& kind : used) {
        LayerPlan layer;
        layer.code = kind.layer;
        // Each layer of a type gets an equal share and the remainder is dropped: 20000 areas over
        // 16 layers give 1250 each, but 100 would give 6 each, 96 in all.
        const int n = kind.type == kArea ? size.areas / areaLayers
                      : kind.type == kLine ? size.lines / lineLayers
                                           : size.points / pointLayers;
        for (int i = 0; i < n; ++i) {
            FeaturePlan f;
            f.type = kind.type;
            f.code = WriterClassCode(kind.cls);
            // Values stay as text here; AppendLayers resolves them into attribute bytes and layer
            // masks when the chart is built.
            f.named = kind.named;
            const int cx = x + uniform(0, side - 1), cy = y + uniform(0, side - 1);
            std::vector<std::pair<int, int>> points;
            if (kind.type == kArea) {
                // The point count varies around the average: 33 draws from 16 to 49, before the
                // closing point.
                points = StarRing(cx, cy, uniform(4, 40), std::max(4, uniform(perFeature / 2, perFeature * 3 / 2)));
            } else if (kind.type == kLine) {
                int px = cx, py = cy;
                // A random walk from the drawn position. Steps of at most 6 keep both deltas
                // within the -7..7 that a single code byte can hold, and clamping only shortens a
                // step.
                for (int k = std::max(2, uniform(perFeature / 2, perFeature * 3 / 2)); k > 0; --k) {
                    points.push_back({px, py});
                    px = std::clamp(px + uniform(-6, 6), 0, 65535);
                    py = std::clamp(py + uniform(-6, 6), 0, 65535);
                }
            } else {
                // Points carry metres, not stored pixels: origin 1000, pixel 200 and 5 metres per
                // pixel give 2000. Their list stays empty, so they get neither box nor segment
                // below.
                f.x = mapX0 + cx * metresPerPixel;
                f.y = mapY0 + cy * metresPerPixel;
            }
            if (!points.empty()) {
                SetBox(points, &f);
                f.segments.push_back(Segment(points));
            }
            layer.features.push_back(Item(f));
        }
        // The two values belong to the layer, so all the DEPARE areas in it share them.
        if (kind.layer == 38) {
            layer.value1 = 20;
            layer.value2 = 50;
        }
        layers.push_back(Item(layer));
    }
    return layers;
}

} // namespace chartwriter
