// Chart points in Mercator metres placed in the chart area, in single or
// doubled pixels.
#include "chart/tests/chart_fixture.h"

#include "chart/ch2_view.h"
#include "chart/xp/xp_utils.h"

#include <memory>

namespace {

// The south-west corner of the map. Points are given as offsets from it, so the expected pixels
// follow from the offset alone.
constexpr int32_t kXMin = 1000000;
constexpr int32_t kYMin = 2000000;

} // namespace

class XpChartPoints : public ChartTest {
protected:
    // One map of 2^20 metres and pixels, the view at (50, 100) with zoom 1.
    void SetUp() override
    {
        ChartTest::SetUp();
        chartwriter::ChartPlan plan;
        plan.maps.push_back(chartwriter::Map(kXMin, kYMin, kXMin + (1 << 20), kYMin + (1 << 20), 64, 64));
        OpenChart(1, plan);
        auto directory = std::make_unique<MapDirectory>();
        ch2_ClearMapDirectory(directory.get());
        int32_t count = 0;
        // A failed ASSERT in SetUp also keeps the test body from running, so no test works on a
        // context without a map header.
        ASSERT_EQ(ch2_LoadMapDirectory(1, directory.get(), &count), KTX_SUCCESS);
        ctk2r_InitMapContext(&context_, 240, 320);
        ch2_SetMapHeader(&context_, &directory->maps[0]);
        ch2_CalcMapZoom(&context_, 0, 240, 320);
        // Zoom and origin are set after ch2_CalcMapZoom, so that the values the tests count with
        // are not replaced by calculated ones.
        context_.zoom.zoom = 1;
        context_.view.originX = 50;
        context_.view.originY = 100;
    }

    // Each test gets a new fixture object, so a view changed in one test does not reach the next.
    MapContext context_ = {};
};

TEST_F(XpChartPoints, RelativePixelsDoubledForTheDoubledChartArea)
{
    // The view origin is taken off first and the rest halved for zoom 1: (100 - 50) / 2 = 25 and
    // (200 - 100) / 2 = 50.
    const NvMeterPos metres = {kXMin + 100, kYMin + 200};
    for (int32_t dimension : {1, 2, 3}) {
        ChPixel relative{};
        XpPoint out{};
        EXPECT_EQ(xp_convertMercMeterPointToRelPoint(&context_, dimension, &metres, &relative, &out), KTX_SUCCESS);
        EXPECT_EQ(relative.x, 25);
        EXPECT_EQ(relative.y, 50);
        // Dimension 2 doubles the output point; 1 and 3 leave it in single pixels. The relative
        // pixel is the same for all three.
        const int32_t factor = dimension == 2 ? 2 : 1;
        EXPECT_EQ(out.x, 25 * factor) << dimension;
        EXPECT_EQ(out.y, 50 * factor) << dimension;
    }
    // A point beyond the Mercator limits gives the conversion's failure.
    const NvMeterPos beyond = {kXMin, CH2_MAX_Y + 1};
    ChPixel relative{};
    XpPoint out{};
    EXPECT_EQ(xp_convertMercMeterPointToRelPoint(&context_, 1, &beyond, &relative, &out), CH2_LATITUDE_RANGE);
}

TEST_F(XpChartPoints, DoubledPixelsStayWithinThirtyTwoBits)
{
    // At zoom 0 a metre is a pixel, so x is 1000 + 2000000000 = 2000001000, which still fits.
    // Doubled it would be 4000002000, beyond 32 bits, and the result is held at INT32_MAX instead
    // of wrapping to a negative number.
    context_.view.originX = -2000000000;
    context_.zoom.zoom = 0;
    const NvMeterPos metres = {kXMin + 1000, kYMin};
    ChPixel relative{};
    XpPoint out{};
    xp_convertMercMeterPointToRelPoint(&context_, 2, &metres, &relative, &out);
    EXPECT_EQ(relative.x, 2000001000);
    EXPECT_EQ(out.x, INT32_MAX);
}
