// Terrain contours (dyncnt): elevation contour lines of the card's 3D
// terrain datasets drawn into the private chart picture, at an interval
// chosen by the view range.
#include "chart/drch_state.h"

#include "chart/chart_neighbours.h"

#include <cstdint>

namespace {

struct ContourInterval {
    float range;      // threshold
    float interval;   // metres
};

constexpr ContourInterval interValues[] = {{8.0F, 200.0F},  {4.0F, 100.0F},  {2.0F, 50.0F},    {1.0F, 25.0F},
                                           {0.5F, 12.5F},   {0.25F, 12.5F},  {0.125F, 12.5F},  {0.0625F, 12.5F}};
constexpr int kIntervals = sizeof interValues / sizeof interValues[0];
constexpr uint16_t interColors = 0xBD0C;

constexpr int32_t kMaxDatasets = 31;
constexpr int32_t kMeshVertices = 0xFFFF;
// The work image is one pixel wider and higher than the target.
constexpr int32_t kWorkSide = DRCH_AREA_SIDE + 1;
constexpr int32_t kBytesPerPixel = 2;
constexpr int kDatasetNameChars = 32;

// Vertices of three words: x, y, z.
int32_t vertexArray[kMeshVertices * 3];
uint16_t auxPixels[kWorkSide * kWorkSide];

float intervalOf(float range)
{
    for (const ContourInterval& entry : interValues) {
        if (entry.range <= range) {
            return entry.interval;
        }
    }
    return interValues[kIntervals - 1].interval;
}

} // namespace

KtxStatus fe_DrawContours(const MapContext* map, float range)
{
    const MapView& view = map->view;
    DcViewRect rect{double(view.rectXMin), double(view.rectYMin), double(view.rectXMax), double(view.rectYMax)};
    uint8_t count = 0;
    I2D_Available3DDatasets(GetDdsnameList(), &count, kMaxDatasets);
    int32_t error = UpdateDdsRects(count);
    if (count == 0) {
        return error == 0 ? KTX_SUCCESS : DRCH_NO_CONTOURS;
    }
    const double x = (rect.x1 + rect.x2) * 0.5;
    const double y = (rect.y1 + rect.y2) * 0.5;
    if (!I3D_IsInDataset(x, y)) {
        char name[kDatasetNameChars] = {};
        error = LookForValidDds(x, y, name);
    }
    if (error != 0 || range > interValues[0].range) {
        return DRCH_NO_CONTOURS;
    }
    const float interval = intervalOf(range);
    // The private area as it is now: its size follows the symbol size.
    DamImage dstImage{0, PrivateChartAreaGC.width, PrivateChartAreaGC.height,
                      reinterpret_cast<uint8_t*>(PrivateChartAreaVS), kBytesPerPixel};
    DamImage auxImage{0, dstImage.width + 1, dstImage.height + 1, reinterpret_cast<uint8_t*>(auxPixels),
                      kBytesPerPixel};
    error = GetContourLines(&rect, &dstImage, 1, &interval, &interColors, vertexArray, kMeshVertices, &auxImage);
    return error == 0 ? KTX_SUCCESS : DRCH_NO_CONTOURS;
}
