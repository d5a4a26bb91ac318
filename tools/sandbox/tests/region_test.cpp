// The sandbox card read back through the chart engine: the range ladder from
// the first view down to the finest map's range finds a map shown at its stored
// pixels, with features and land in their places, at both positions the
// runs start at.
#include "tools/sandbox/region.h"
#include "tools/sandbox/drive.h"
#include "tools/sandbox/tests/card_fixture.h"

#include "chart/ch2_layer.h"
#include "chart/ch2_search.h"
#include "chart/plot/pl_codes.h"
#include "chart/plot/pl_layer.h"
#include "platform/nv.h"
#include "tools/chartwriter/class_attributes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kFirstRange = 4096.0;
constexpr double kFinestRange = 0.125;

NvMeterPos metresOf(double lat, double lon)
{
    const NvGeoPos geo = {lat, lon};
    NvMeterPos metres = {};
    nv_DegrToMeter(&geo, &metres);
    return metres;
}

// The settings' start-up position on the coast and the test feeds'
// 45.5 N 10.25 E inland; a place in Germany and one in the Ionian Sea.
const NvMeterPos kPositions[] = {{1141227, 5416633}, metresOf(45.5, 10.25)};
const NvMeterPos kInland = metresOf(50.0, 10.0);
const NvMeterPos kSea = metresOf(36.0, 18.0);

class SandboxCard : public CardTest {
protected:
    void SetUp() override
    {
        CardTest::SetUp();
        ASSERT_EQ(sandbox_WriteCharts(root_), "");
        Load({"BAY", "COAST", "HARBOUR", "REGION"});
    }

    // The base chart and the card charts named, the others closed.
    void Load(const std::vector<const char*>& charts)
    {
        ASSERT_NO_FATAL_FAILURE(OpenBaseChart());
        // The card's charts after the base chart, as the start-up opens them.
        for (const char* name : charts) {
            ASSERT_FALSE(ktx_IsFatal(cha_OpenChartFile(name, 1))) << name;
            if (std::string(name) == "REGION") {
                region_ = NumOfLoadedCharts;
            }
        }
    }

    // The filter the plotting walks the view's features with: the view, and
    // the range levels on a map shown at its stored pixels.
    static int32_t PlottingFilter()
    {
        const MapContext* map = View();
        return map->zoom.zoom < map->header.storedPixelShift ? CH2_FILTER_VIEW : CH2_FILTER_VIEW | CH2_FILTER_ZOOM;
    }

    static int FeaturesInView(int32_t filter = PlottingFilter())
    {
        MapContext* map = View();
        int count = 0;
        LayerInfo layer = {};
        for (KtxStatus read = ch2_GetLayer(map, &layer, 1); read == KTX_SUCCESS; read = ch2_GetLayer(map, &layer, 0)) {
            FeatureInfo feature = {};
            feature.newRecord = 1;
            while (ch2_GetFeature(map, &layer, &feature, filter) == KTX_SUCCESS) {
                ++count;
            }
        }
        return count;
    }

    // Whether a land area of the view contains the position, as the
    // engine's area search finds it.
    static bool OnLand(NvMeterPos position) { return InArea(position, "LNDARE"); }

    // Whether an area of the class in the view contains the position.
    static bool InArea(NvMeterPos position, const char* cls)
    {
        auto state = std::make_unique<NearestSearch>();
        *state = NearestSearch{};
        state->x = position.x;
        state->y = position.y;
        state->filter.code = chartwriter::WriterClassCode(cls);
        FeatureInfo feature = {};
        return ch2_FindAreaExtended(View(), 0, &feature, state.get(), 1, 1, 0, 1, CH2_MODE_CONTAINS) == KTX_SUCCESS;
    }

    int32_t region_ = -1;
};

TEST_F(SandboxCard, EveryRangeOfTheLadderHasAMapWithFeaturesAtBothPositions)
{
    for (const NvMeterPos& position : kPositions) {
        SCOPED_TRACE(testing::Message() << "at " << position.x << ", " << position.y);
        // The first view is the base chart's.
        int32_t centred = 0;
        ASSERT_EQ(ctk2r_ChooseView(View(), &QX2MapDirectory, &position, 1, kFirstRange, CH2_PREFER_WHOLE_MAP, 0,
                                   &centred),
                  KTX_SUCCESS);
        EXPECT_EQ(View()->header.slot, 0);
        EXPECT_NEAR(View()->view.range, 4752.0, 1.0);
        EXPECT_GT(FeaturesInView(), 0) << "the continents";
        EXPECT_TRUE(OnLand(kInland));
        EXPECT_FALSE(OnLand(kSea));

        // Each zoom in halves the range down to the finest map's 0.125 NM, at
        // which every feature's range levels can still be reached; a zoom
        // below it finds no map, and the zoom keys show the end of the
        // ladder. Zooming out climbs back through the same maps.
        struct Step {
            int32_t map;
            double range;
        };
        std::vector<Step> in;
        double range = View()->view.range;
        while (range > 1.5 * kFinestRange) {
            const double wanted = range / 2;
            SCOPED_TRACE(testing::Message() << "zooming in to " << wanted);
            ASSERT_EQ(Choose(position, wanted, 0), KTX_SUCCESS) << "a map at its stored pixels";
            const MapContext& view = *View();
            EXPECT_EQ(view.header.slot, region_);
            EXPECT_NEAR(view.view.range / std::exp2(std::round(std::log2(wanted))), 1.0, 0.01);
            EXPECT_TRUE(view.view.rectXMin <= position.x && position.x <= view.view.rectXMax &&
                        view.view.rectYMin <= position.y && position.y <= view.view.rectYMax);
            EXPECT_GE(view.chartView.rangeLevel, 0);
            EXPECT_GT(FeaturesInView(PlottingFilter()), 0);
            EXPECT_TRUE(OnLand(position));
            if (wanted == 2048.0) {
                EXPECT_TRUE(OnLand(kInland));
                EXPECT_FALSE(OnLand(kSea));
            }
            in.push_back({view.header.mapIndex, view.view.range});
            range = view.view.range;
        }
        EXPECT_NEAR(range, kFinestRange, 1e-4);
        EXPECT_NE(Choose(position, kFinestRange / 2, 0), KTX_SUCCESS) << "no map below the finest range";
        for (size_t i = in.size() - 1; i-- > 0;) {
            SCOPED_TRACE(testing::Message() << "zooming out to " << in[i].range);
            ASSERT_EQ(Choose(position, std::max(in[i + 1].range * 2, CH2_SMALLEST_RANGE), 1), KTX_SUCCESS);
            EXPECT_EQ(View()->header.mapIndex, in[i].map);
            EXPECT_DOUBLE_EQ(View()->view.range, in[i].range);
        }
    }
}

// The chart details a first start sets: standard, no contours.
TEST_F(SandboxCard, RoadsPathsAndWoodsDrawAtStandardDetailsAndContoursStayOff)
{
    const uint8_t roads = chartwriter::WriterClassCode("roaedg");
    const uint8_t paths = chartwriter::WriterClassCode("RECTRC");
    const uint8_t regions = chartwriter::WriterClassCode("LNDRGN");
    const uint8_t labels = chartwriter::WriterClassCode("annota");
    // The vegetation of wooded land regions, which the land layer fills as woods.
    constexpr uint8_t kWoods = 74;
    ASSERT_EQ(pl_SetElevationContourLineSet(0), KTX_SUCCESS);
    // Ranges, and whether woods are in the view there.
    const std::pair<double, bool> ranges[] = {{4.0, true}, {1.0, true}, {0.25, false}};
    for (const auto& [range, woods] : ranges) {
        SCOPED_TRACE(testing::Message() << "range " << range);
        ASSERT_EQ(Choose(kPositions[1], range, 0), KTX_SUCCESS);
        MapContext* map = View();
        ASSERT_EQ(map->header.slot, region_);
        ASSERT_EQ(plt_SetLayerOnOff(map, PL_DETAILS_STANDARD, nullptr), KTX_SUCCESS);
        // Features drawn by class; contour lines and woods drawn.
        std::map<uint8_t, int> drawn;
        int contours = 0, woodsDrawn = 0;
        LayerInfo layer = {};
        for (KtxStatus read = ch2_GetLayer(map, &layer, 1); read == KTX_SUCCESS; read = ch2_GetLayer(map, &layer, 0)) {
            if (!ch2_IsLayerOn(map, layer.code)) {
                continue;
            }
            FeatureInfo feature = {};
            feature.newRecord = 1;
            while (ch2_GetFeature(map, &layer, &feature, PlottingFilter()) == KTX_SUCCESS) {
                int32_t draw = 0;
                ASSERT_EQ(pl_ProcessChartDetail(map, &feature, layer.code, &draw), KTX_SUCCESS);
                if (draw) {
                    ++drawn[feature.code];
                    contours += layer.code == PL_LAYER_CONTOURS;
                    AttributeValue vegetation = {};
                    woodsDrawn += feature.code == regions &&
                                  pl_ReadAttribute(map, &feature, PL_ATTR_CATVEG, &vegetation) == KTX_SUCCESS &&
                                  pl_ListHolds(vegetation, kWoods);
                }
            }
        }
        EXPECT_GT(drawn[roads], 0);
        EXPECT_GT(drawn[paths], 0);
        if (woods) {
            EXPECT_GT(woodsDrawn, 0);
        }
        EXPECT_GT(drawn[labels], 0);
        EXPECT_EQ(contours, 0);
    }
    ASSERT_EQ(plt_SetLayerOnOff(View(), PL_DETAILS_FULL, nullptr), KTX_SUCCESS);
}

// The generated feeds over the card, a position a second over a whole lap
// there and back: the outdoor programs' walk on the region chart's land and
// out of its lakes (the marine passage: marine_card_test.cpp).
TEST_F(SandboxCard, TheWalkingFeedStaysOnTheRegionsLand)
{
    const auto positions = [](SandboxDriveKind kind) {
        const SandboxDrive drive = sandbox_DriveOf(kind);
        const drivefeed::Drive walk(drive.path, drive.metresPerSecond);
        std::vector<NvMeterPos> metres;
        for (double t = 0; t <= 2 * walk.Length() / drive.metresPerSecond; t += 1.0) {
            const drivefeed::Fix fix = walk.At(t);
            metres.push_back(metresOf(fix.position.lat, fix.position.lon));
        }
        return metres;
    };
    const std::vector<NvMeterPos> walk = positions(SandboxDriveKind::Hike);
    ASSERT_GT(walk.size(), 1500u);
    for (size_t i = 0; i < walk.size(); i += 7) {
        SCOPED_TRACE(testing::Message() << "at " << walk[i].x << ", " << walk[i].y);
        ASSERT_EQ(Choose(walk[i], 8.0, 0), KTX_SUCCESS);
        EXPECT_TRUE(OnLand(walk[i]));
        EXPECT_FALSE(InArea(walk[i], "LAKARE"));
    }
}

TEST(RegionChart, EveryNamedValueIsOneItsClassCarries)
{
    // The writer leaves out what it cannot resolve; the chart keeps all.
    chartwriter::ChartPlan plan = sandbox_RegionChart();
    for (const chartwriter::ChartPlan& other : {sandbox_BaseChart(), sandbox_HarbourChart()}) {
        plan.maps.push_back(other.maps.front());
    }
    for (chartwriter::MapPlan& map : plan.maps) {
        std::string error;
        EXPECT_TRUE(chartwriter::ResolveNamedAttributes(&map.layers, &error)) << error;
    }
}

} // namespace
