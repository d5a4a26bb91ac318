// What the object-information store's tests share: a written chart whose
// map is the charts' family map, its texts (ids 10-20) bound, the plotting
// semaphore, full chart details, and the store itself.
#pragma once

#include "chart/cha.h"
#include "chart/ch2_s57.h"
#include "chart/plot/pl_layer.h"
#include "chart/popup/obj_info.h"
#include "chart/tests/layer_fixture.h"
#include "chart/xp/tests/xp_fixture.h"
#include "chart/xp/xp_info.h"
#include "chart/xp/xp_mlang.h"
#include "chart/xp/xp_priv.h"
#include "chart/xp/xp_utils.h"
#include "platform/ktx_task.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace xpstore {

inline uint8_t Code(const char* acronym) { return GetS57CodeNumberFromText(acronym); }

// A linked feature is tied to the one after it in the layer. In a group every feature but the last
// is linked, as in BuoyGroup.
inline chartwriter::FeaturePlan Point(const char* acronym, int32_t x, int32_t y, chartwriter::NamedValues named,
                                      bool linked = false)
{
    chartwriter::FeaturePlan f;
    f.type = chartwriter::kPoint;
    f.code = Code(acronym);
    f.x = x;
    f.y = y;
    f.named = std::move(named);
    f.flags = linked ? chartwriter::kFlagFeature : 0;
    return f;
}

// The features keep the order given, which is what the links between them rely on.
inline chartwriter::LayerItem Layer(uint8_t code, const std::vector<chartwriter::FeaturePlan>& features)
{
    chartwriter::LayerPlan layer;
    layer.code = code;
    for (const auto& f : features) {
        layer.features.push_back(chartwriter::Item(f));
    }
    return chartwriter::Item(layer);
}

} // namespace xpstore

// A test first calls OpenStoreMap or LoadGroup, then searches or reads list_. The store works on
// global contexts and settings, so SetUp and TearDown both put these into a known state.
class StoreTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_PLTK_SEM, "PLTK_SEM", 1), KTX_SUCCESS);
        pltChartDetails = PL_DETAILS_FULL;
        xp_SetLanguage(XP_LANG_ENGLISH);
        list_ = std::make_unique<ObjectInfoList>();
        xp_reset_objectinfo_list(list_.get());
        ObjectInfoTBox.horizontal.list.visible = 26;
        // Globals outlive a test, so neighbours left by an earlier one are cleared here.
        infoNeighbours = InfoNeighbours{};
        ctk2r_InitResourceContext(&QX2ResourceContext);
    }

    void TearDown() override
    {
        // OpenStoreMap makes QX2MapContext a copy of context_, so the global contexts are reset
        // before the base class tears down.
        ctk2r_InitResourceContext(&QX2ResourceContext);
        ctk2r_InitMapContext(&QX2MapContext, 240, 320);
        // A test that walks the five languages leaves the last one set.
        xp_SetLanguage(XP_LANG_ENGLISH);
        LayerTest::TearDown();
    }

    // The texts of ids 10-20.
    static std::vector<std::pair<uint16_t, std::string>> Texts()
    {
        // A feature names a text by its id, so OBJNAM "10" reads as "North". Ids 15 to 20 lie in
        // the block's range but have no entry.
        return {{10, "North"}, {11, "Fl.R.4s"}, {12, "Mean sea level"}, {13, "Harbour Road"}, {14, "Lift"}};
    }

    // Writes the chart and makes its map the charts' family map.
    void OpenStoreMap(const std::vector<chartwriter::LayerItem>& layers, chartwriter::ChartInfoPlan info = {})
    {
        chartwriter::ChartPlan plan;
        plan.info = info;
        plan.maps.push_back(MapWith(layers));
        chartwriter::TextBlockPlan block;
        block.first = 10;
        block.last = 20;
        for (const auto& [id, text] : Texts()) {
            block.entries.push_back({id, chartwriter::Bytes(text)});
        }
        plan.languages = {chartwriter::Language("EN", 0, {block})};
        // A test may open a second map, as the vertical datum test does, so the chart file is
        // closed before the new one is opened.
        cha_CloseChartFile();
        OpenChart(kSlot, plan);
        OpenContext(14);
        ch2_SetAllLayersOn(&context_);
        // Layer 78 holds the metadata areas. It starts switched off, and the tests check that a
        // search leaves it off again.
        ch2_SetLayerOff(&context_, 78);
        ch2_CountLayers(&context_);
        // Copied last, so that the global map has the layer switches and the count. Later switches
        // have to be made on QX2MapContext, as the tests do.
        QX2MapContext = context_;
        int32_t count = 0;
        // A failed assertion returns from this helper only; the calling function carries on.
        ASSERT_EQ(ctk2r_LoadResourceContext(&QX2ResourceContext, kSlot, &count), KTX_SUCCESS);
    }

    // Stores every feature of the map in file order, as points.
    void LoadGroup(const std::vector<chartwriter::LayerItem>& layers)
    {
        OpenStoreMap(layers);
        MapContext* map = &QX2MapContext;
        LayerInfo layer = {};
        // The last argument is 1 to start at the first layer and 0 to go on to the next; any
        // status but success ends the walk.
        for (KtxStatus r = ch2_GetLayer(map, &layer, 1); r == KTX_SUCCESS; r = ch2_GetLayer(map, &layer, 0)) {
            FeatureInfo f = {};
            // Marks the start of a layer. The same record is then passed to each call, which moves
            // on from it to the next feature.
            f.newRecord = 1;
            while (ch2_GetFeature(map, &layer, &f, 0) == KTX_SUCCESS) {
                // The loader is given no feature of its own: it takes the one placed in the list.
                list_->feature = f;
                ASSERT_EQ(xp_load_object_info(map, list_.get(), XP_KIND_POINT), KTX_SUCCESS);
            }
        }
    }

    // A red lateral buoy "North" with a light, a topmark and a second light.
    std::vector<chartwriter::LayerItem> BuoyGroup() const
    {
        using xpstore::Point;
        // All four features share one position. The first three are linked, so the last, unlinked
        // one closes the group; being a second light, it is dropped from the entry, which ends
        // with two slaves.
        const int32_t x = MetresX(1000), y = MetresY(1000);
        return {xpstore::Layer(88, {Point("BOYLAT", x, y, {{"BOYSHP", "2"}, {"COLOUR", "3"}, {"OBJNAM", "10"}}, true),
                                    Point("LIGHTS", x, y, {{"COLOUR", "3"}, {"LITCHR", "2"}, {"SIGPER", "4"}}, true),
                                    Point("TOPMAR", x, y, {{"COLOUR", "3"}, {"TOPSHP", "3"}}, true),
                                    Point("LIGHTS", x, y, {{"COLOUR", "1"}, {"LITCHR", "1"}})})};
    }

    std::unique_ptr<ObjectInfoList> list_;
};
