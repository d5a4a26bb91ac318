// The marine card read back through the chart engine: at the start-up
// position every range from 512 NM down to 1/8 NM is drawn from the harbour
// chart at its stored pixels, at sea in the depth area the coast's
// description gives, and the outdoor card's charts are gone.
#include "tools/sandbox/marine_card.h"
#include "tools/sandbox/drive.h"
#include "tools/sandbox/sandbox.h"
#include "tools/sandbox/tests/card_fixture.h"

#include "chart/ch2_layer.h"
#include "chart/ch2_search.h"
#include "chart/plot/pl_layer.h"
#include "tools/chartwriter/class_attributes.h"
#include "tools/terrainwriter/card3d.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr NvMeterPos kStart = {SANDBOX_MARINE_START_X, SANDBOX_MARINE_START_Y};
// The ground a range of 1 shows: two nautical miles.
constexpr double kRangeMetres = 3704.54;

class MarineCard : public CardTest {
protected:
    void SetUp() override
    {
        CardTest::SetUp();
        // An outdoor card before: the marine card takes its place.
        ASSERT_EQ(sandbox_WriteCharts(root_), "");
        ASSERT_EQ(sandbox_WriteMarineCard(root_), "");
        ASSERT_NO_FATAL_FAILURE(OpenBaseChart());
        ASSERT_FALSE(ktx_IsFatal(cha_OpenChartFile("HARBOUR", 1)));
        harbour_ = NumOfLoadedCharts;
    }

    // The area of the class that contains the place (the start-up position
    // unless given), as the engine's area search finds it; false when none
    // does.
    static bool AreaAtStart(const char* cls, FeatureInfo* feature, NvMeterPos at = kStart)
    {
        auto state = std::make_unique<NearestSearch>();
        *state = NearestSearch{};
        state->x = at.x;
        state->y = at.y;
        state->filter.code = chartwriter::WriterClassCode(cls);
        return ch2_FindAreaExtended(View(), 0, feature, state.get(), 1, 1, 0, 1, CH2_MODE_CONTAINS) == KTX_SUCCESS;
    }

    int32_t harbour_ = -1;
};

TEST_F(MarineCard, EveryRangeAtTheStartIsTheHarboursSeaAtItsDepth)
{
    const std::string charts = root_ + "/mnt/UPDATE/QUILLARE/CHARTS/";
    for (const char* outdoor : {"REGION.qx2", "COAST.qx2", "COAST.pp", "BAY.qx2", "BAY.bp3", "HARBOUR.ap"}) {
        EXPECT_FALSE(std::filesystem::exists(charts + outdoor)) << outdoor;
    }
    EXPECT_TRUE(std::filesystem::exists(charts + "conf3D.txt")) << "the 3D terrain";
    EXPECT_TRUE(cha_IsChartLoaded(CHA_FAMILY_PORT_DATABASE * CHA_CHARTS + harbour_)) << "the port database";
    const double depth = sandbox_MarineDepth(0.0, 0.0);
    ASSERT_GT(depth, 5.0) << "the start-up position lies in the 5-10 m band";
    ASSERT_LT(depth, 10.0);
    for (double range = 512.0; range >= 0.125; range /= 2) {
        SCOPED_TRACE(testing::Message() << "range " << range);
        ASSERT_EQ(Choose(kStart, range), KTX_SUCCESS) << "a map at its stored pixels";
        const MapContext& view = *View();
        EXPECT_EQ(view.header.slot, harbour_);
        EXPECT_NEAR(view.view.range / range, 1.0, 0.01);
        FeatureInfo feature = {};
        EXPECT_FALSE(AreaAtStart("LNDARE", &feature)) << "at sea";
        ASSERT_TRUE(AreaAtStart("DEPARE", &feature));
        AttributeValue shallow = {}, deep = {};
        ASSERT_EQ(pl_ReadAttribute(View(), &feature, chartwriter::FindWriterAttribute("DRVAL1")->code, &shallow),
                  KTX_SUCCESS);
        ASSERT_EQ(pl_ReadAttribute(View(), &feature, chartwriter::FindWriterAttribute("DRVAL2")->code, &deep),
                  KTX_SUCCESS);
        // The band of the start, within two stored pixels of the map
        // shown (its side the range of the coarsest map that shows it).
        double mapRange = 1.0;
        for (const double side : {1.0, 4.0, 64.0, 1024.0}) {
            mapRange = range <= side && mapRange < range ? side : mapRange;
        }
        const double pixel = mapRange * kRangeMetres / 4096.0;
        const double shallower = std::max(0.0, sandbox_MarineDepth(2 * pixel, 0.0));
        const double deeper = sandbox_MarineDepth(-2 * pixel, 0.0);
        if (pixel < 100.0) {
            EXPECT_DOUBLE_EQ(shallow.real, 5.0);
            EXPECT_DOUBLE_EQ(deep.real, 10.0);
        } else {
            EXPECT_LE(shallow.real, deeper);
            EXPECT_GE(deep.real, shallower);
        }
    }
}

// The generated passage, a position a second over a whole lap there and
// back: in the harbour chart's water and inside the 3D terrain, within
// 1.5 km of each of its ports and of the tide station by the start.
TEST_F(MarineCard, TheSailingFeedStaysInTheWaterByThePorts)
{
    const SandboxDrive drive = sandbox_DriveOf(SandboxDriveKind::Sail);
    const drivefeed::Drive sail(drive.path, drive.metresPerSecond);
    const std::vector<SandboxPort> ports = sandbox_MarinePorts();
    std::vector<double> nearest(ports.size(), 1e9);
    int positions = 0;
    for (double t = 0; t <= 2 * sail.Length() / drive.metresPerSecond; t += 1.0, ++positions) {
        const drivefeed::Fix fix = sail.At(t);
        const NvGeoPos geo = {fix.position.lat, fix.position.lon};
        NvMeterPos at = {};
        nv_DegrToMeter(&geo, &at);
        SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.y);
        ASSERT_EQ(Choose(at, 0.5), KTX_SUCCESS);
        ASSERT_EQ(View()->header.slot, harbour_);
        EXPECT_LT(std::abs(at.x - kStart.x), terrainwriter::kCard3DTileMetres) << "in the 3D terrain";
        EXPECT_LT(std::abs(at.y - kStart.y), terrainwriter::kCard3DTileMetres);
        FeatureInfo feature = {};
        EXPECT_TRUE(AreaAtStart("DEPARE", &feature, at));
        EXPECT_FALSE(AreaAtStart("LNDARE", &feature, at));
        for (size_t p = 0; p < nearest.size(); ++p) {
            nearest[p] = std::min(nearest[p], std::hypot(static_cast<double>(at.x) - ports[p].x,
                                                         static_cast<double>(at.y) - ports[p].y));
        }
    }
    EXPECT_GT(positions, 1000) << "a lap of about 2.6 km each way";
    for (size_t p = 0; p < nearest.size(); ++p) {
        const std::string& name = ports[p].name;
        if (name == "MARINA CHIARA" || name == "PORTO VECCHIO" || name == "CALA DEL FARO" ||
            name == "PORT SEMIDIURNAL") {
            EXPECT_LT(nearest[p], 1500.0) << name;
        }
    }
}

} // namespace
