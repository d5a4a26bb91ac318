// Companion files of a card chart: ".pp" and ".psg" charts, a ".bp3" of
// bytes and an ".ap" photo index.
#include "tools/chartwriter/chartwriter.h"

namespace {

// The base chart's map: the world between about 80 degrees south and north,
// fine enough (512 x 512 stored pixels) to show range 4096 without
// magnifying.
constexpr int32_t kBaseXMin = -20000000;
constexpr int32_t kBaseYMin = -15000000;
constexpr int32_t kBaseXMax = 20000000;
constexpr int32_t kBaseYMax = 15000000;
constexpr uint32_t kBaseWidth = 512;
constexpr uint32_t kBaseHeight = 512;

} // namespace

namespace chartwriter {

ChartPlan CompanionChart(uint8_t objectClass, int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
    constexpr uint32_t kStoredPixels = 16;
    ChartPlan plan;
    MapPlan map = Map(xMin, yMin, xMax, yMax, kStoredPixels, kStoredPixels);
    FeaturePlan point;
    point.type = kPoint;
    point.code = objectClass;
    // The sum is taken in 64 bits because two 32-bit bounds can add up to more than an int32_t
    // holds; the half fits again. Division truncates toward zero, so bounds -3 and 0 give -1.
    point.x = static_cast<int32_t>((int64_t{xMin} + xMax) / 2);
    point.y = static_cast<int32_t>((int64_t{yMin} + yMax) / 2);
    LayerPlan layer;
    layer.code = objectClass;
    // The plans hold one another by value, so each must be complete before it is pushed into its
    // parent: point, then layer, then map, then chart.
    layer.features.push_back(Item(point));
    map.layers.push_back(Item(layer));
    plan.maps.push_back(map);
    return plan;
}

std::vector<uint8_t> PortDatabaseBytes(size_t n)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) {
        // The cast keeps the low byte, so the pattern wraps: index 36 gives 255 and index 37 gives
        // 262, stored as 6. As 7 is odd, a run of 256 bytes holds each value once.
        bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    return bytes;
}

bool WriteCardChart(const std::string& directory, const CardChartPlan& plan)
{
    const std::string base = directory + "/" + plan.name;
    // Files are written one after another and the first failure returns at once, so those already
    // written stay in the directory.
    if (!WriteFile(base + ".qx2", BuildChart(plan.chart))) {
        return false;
    }
    // Companions cover the bounds of the chart's first map only. A chart without maps gets a 1000
    // by 1000 metre box, so companions can still be built.
    const MapPlan first = plan.chart.maps.empty() ? Map(0, 0, 1000, 1000, 1, 1) : plan.chart.maps.front();
    if (plan.panoramic &&
        !WriteFile(base + ".pp", BuildChart(CompanionChart(kClassPanoramicPhoto, first.xMin, first.yMin, first.xMax,
                                                           first.yMax)))) {
        return false;
    }
    if (plan.portGuide &&
        !WriteFile(base + ".psg",
                   BuildChart(CompanionChart(kClassPortGuide, first.xMin, first.yMin, first.xMax, first.yMax)))) {
        return false;
    }
    if (plan.portDatabase && !WriteFile(base + ".bp3", PortDatabaseBytes(512))) {
        return false;
    }
    if (plan.photoIndex) {
        PhotoIndexPlan index;
        PhotoPlan photo;
        photo.box[0] = first.xMin;
        photo.box[1] = first.yMin;
        photo.box[2] = first.xMax;
        photo.box[3] = first.yMax;
        photo.name = "P0001.jp2";
        index.items.push_back({photo, std::nullopt, std::nullopt});
        if (!WriteFile(base + ".ap", BuildPhotoIndex(index))) {
            return false;
        }
    }
    return true;
}

} // namespace chartwriter

namespace chartwriter {

ChartPlan BaseChart()
{
    ChartPlan plan;
    plan.info.firstDate = "20090101";
    plan.info.secondDate = "20090101";
    // The map has no layers, only its bounds. A stored pixel spans 40000000 / 512 = 78125 m in x
    // and 30000000 / 512, about 58594 m, in y.
    plan.maps.push_back(Map(kBaseXMin, kBaseYMin, kBaseXMax, kBaseYMax, kBaseWidth, kBaseHeight));
    return plan;
}

} // namespace chartwriter
