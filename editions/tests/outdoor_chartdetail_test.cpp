// The chart details in both outdoor editions: which trails, roads and
// waters the standard details show, the trail rule's group, and the kinds
// of the chart details window with their standard ticks.
#include "editions/tests/outdoor_edition.h"

#include "chart/plot/pl_layer.h"
#include "chart/plot/pl_line.h"
#include "frontend/info/fe_displaysetup_internal.h"
#include "frontend/info/tests/autolog_fixture.h"

#include <gtest/gtest.h>

namespace autolog_test {
namespace {

// The chart is the activity log's: a trail on the road layer, read from the
// context the log prepares around a fix.
class EditionChartDetail : public AutoLogTest {
protected:
    // Whether a road feature with the attributes is drawn in the
    // chart-details mode with the custom groups.
    int32_t Drawn(chartwriter::NamedValues named, int32_t mode, const int32_t* groups = nullptr)
    {
        EXPECT_NO_FATAL_FAILURE(LoadTrails({Trail{"roaedg", std::move(named), Densified({{0, -300}, {0, 300}}, 20)}}));
        AutoLog_Reset();
        EXPECT_EQ(Step(0, -5, 5.0), KTX_SUCCESS);
        EXPECT_EQ(Step(0, 0, 5.0), KTX_SUCCESS);
        MapContext* map = &gAutoLogObject.working;
        EXPECT_EQ(plt_SetLayerOnOff(map, mode, groups), KTX_SUCCESS);
        LayerInfo layer{};
        FeatureInfo feature{};
        int32_t draw = -1;
        for (KtxStatus got = ch2_GetLayer(map, &layer, 1); got == KTX_SUCCESS; got = ch2_GetLayer(map, &layer, 0)) {
            feature = FeatureInfo{};
            feature.newRecord = 1;
            if (layer.code == AL_ROAD_LAYER && ch2_GetFeature(map, &layer, &feature, CH2_FILTER_VIEW) == KTX_SUCCESS) {
                EXPECT_EQ(pl_ProcessChartDetail(map, &feature, layer.code, &draw), KTX_SUCCESS);
            }
        }
        return draw;
    }
};

TEST_F(EditionChartDetail, TheStandardDetailsShowRoadsAndOtherTrailsInHikingOnly)
{
    const struct {
        const char* name;
        chartwriter::NamedValues named;
        int32_t drawn[2];
    } cases[] = {
        {"road", {{"catroa", "3"}}, {0, 1}},
        {"trail without kinds", {{"catroa", "8"}}, {0, 1}},
        {"trail of kinds 4, 5", {{"catroa", "8"}, {"lvxtrt", "4,5"}}, {0, 1}},
        {"trail of kinds 6, 1", {{"catroa", "8"}, {"lvxtrt", "6,1"}}, {0, 1}},
        {"trail of kinds 1, 6", {{"catroa", "8"}, {"lvxtrt", "1,6"}}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Drawn(c.named, PL_DETAILS_STANDARD), Edition(c.drawn[0], c.drawn[1]));
    }
}

TEST_F(EditionChartDetail, TheFirstKindMetChoosesTheTrailsGroup)
{
    const struct {
        const char* kinds;
        int32_t group[2];
    } cases[] = {
        {"6,1", {PL_GROUP_OTHER_TRAILS, PL_GROUP_HIKING_TRAILS}},
        {"1,6", {PL_GROUP_SKI_TRAILS, PL_GROUP_OTHER_TRAILS}},
        {"4,18,2", {PL_GROUP_OTHER_TRAILS, PL_GROUP_HIKING_TRAILS}},
        {"4,20,3", {PL_GROUP_SKI_TRAILS, PL_GROUP_OTHER_TRAILS}},
        {"4,5", {PL_GROUP_OTHER_TRAILS, PL_GROUP_OTHER_TRAILS}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kinds);
        for (int32_t group : {PL_GROUP_SKI_TRAILS, PL_GROUP_OTHER_TRAILS, PL_GROUP_HIKING_TRAILS}) {
            int32_t groups[PL_GROUPS] = {};
            groups[group] = 1;
            EXPECT_EQ(Drawn({{"catroa", "8"}, {"lvxtrt", c.kinds}}, 3, groups),
                      group == Edition(c.group[0], c.group[1]) ? 1 : 0)
                << group;
        }
    }
    EXPECT_EQ(OpMode, Edition(3, 4)) << "the line rules of the edition";
}

TEST(EditionChartDetailsWindow, RowsTheirGroupsAndStandardTicks)
{
    using fe_display::LvxChartDetails;
    const struct {
        int32_t row;
        int32_t code[2], group[2], standard[2];
    } rows[] = {
        {0, {389, 389}, {21, 21}, {1, 1}},  {4, {671, 763}, {22, 30}, {1, 1}}, {5, {672, 672}, {23, 23}, {0, 1}},
        {6, {673, 764}, {24, 24}, {1, 1}},  {7, {674, 765}, {25, 31}, {1, 1}}, {8, {675, 675}, {26, 26}, {0, 0}},
        {9, {676, 676}, {27, 27}, {0, 1}},  {11, {682, 682}, {29, 29}, {0, 1}}, {12, {493, 493}, {20, 20}, {0, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(LvxChartDetails[r.row].code, Edition(r.code[0], r.code[1]));
        EXPECT_EQ(LvxChartDetails[r.row].index, Edition(r.group[0], r.group[1]));
        EXPECT_EQ(LvxChartDetails[r.row].ski, Edition(r.standard[0], r.standard[1]));
    }
    // The standard table: words 23, 27 and 31 on in hiking; 29 off in both
    // although the window ticks hydrography.
    for (int32_t word : {23, 27, 31}) {
        EXPECT_EQ(StdGroupOn[word], Edition(0, 1)) << word;
    }
    EXPECT_EQ(StdGroupOn[PL_GROUP_HYDROGRAPHY], 0);
}

} // namespace
} // namespace autolog_test
