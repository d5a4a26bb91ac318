// Charts with one map of 4096 x 4096 stored pixels, one stored pixel 1024
// metres, and a map context with a 240 x 320 view on it.
#pragma once

#include "chart/tests/chart_fixture.h"

#include "chart/ch2_layer.h"
#include "chart/ch2_view.h"

#include <memory>

class LayerTest : public ChartTest {
public:
    static constexpr int32_t kX0 = 1000000;
    static constexpr int32_t kY0 = 4000000;
    static constexpr int32_t kStored = 1024;       // metres a stored pixel
    static constexpr uint32_t kSide = 4096;        // stored pixels
    static constexpr int32_t kCentre = 1000;       // stored pixel of the view centre
    static constexpr ChartSlot kSlot = 1;

    static int32_t MetresX(int32_t stored) { return kX0 + stored * kStored; }
    static int32_t MetresY(int32_t stored) { return kY0 + stored * kStored; }

protected:
    static chartwriter::MapPlan MapWith(const std::vector<chartwriter::LayerItem>& layers)
    {
        chartwriter::MapPlan map = chartwriter::Map(kX0, kY0, kX0 + int32_t{kSide} * kStored,
                                                    kY0 + int32_t{kSide} * kStored, kSide, kSide);
        map.layers = layers;
        return map;
    }

    // Writes the chart and puts its map into the context at the zoom, the
    // view centred on the stored pixel (kCentre, kCentre).
    void OpenMap(const chartwriter::MapPlan& map, int32_t zoom = 14)
    {
        chartwriter::ChartPlan plan;
        plan.maps.push_back(map);
        cha_CloseChartFile();
        OpenChart(kSlot, plan);
        OpenContext(zoom);
    }

    void OpenContext(int32_t zoom)
    {
        auto directory = std::make_unique<MapDirectory>();
        ch2_ClearMapDirectory(directory.get());
        int32_t count = 0;
        ASSERT_EQ(ch2_LoadMapDirectory(kSlot, directory.get(), &count), KTX_SUCCESS);
        ctk2r_InitMapContext(&context_, 240, 320);
        ch2_SetMapHeader(&context_, &directory->maps[0]);
        ch2_CalcMapZoom(&context_, zoom, 240, 320);
        const ChPixel centre = {kCentre << CH2_STORED_PIXEL_SHIFT, kCentre << CH2_STORED_PIXEL_SHIFT};
        int32_t centred = 0;
        ch2_CalcMapView(&context_, &centre, 0, &centred);
        ch2_CalcChartView(&context_);
    }

    // A layer of one code holding the features.
    static chartwriter::LayerItem LayerOf(uint8_t code, const std::vector<chartwriter::FeatureItem>& features)
    {
        chartwriter::LayerPlan layer;
        layer.code = code;
        layer.features = features;
        return chartwriter::Item(layer);
    }

    // Walks every feature of every layer with the flags; at most `limit`
    // calls, so that a walk that never ends fails the test.
    KtxStatus Walk(int32_t flags, std::vector<FeatureInfo>* features, int limit = 1000)
    {
        LayerInfo layer = {};
        KtxStatus result = ch2_GetLayer(&context_, &layer, 1);
        while (result == KTX_SUCCESS && limit-- > 0) {
            FeatureInfo feature = {};
            feature.newRecord = 1;
            while ((result = ch2_GetFeature(&context_, &layer, &feature, flags)) == KTX_SUCCESS && limit-- > 0) {
                features->push_back(feature);
                if (HasSegments(feature.recordType)) {
                    const KtxStatus decoded = Decode(&layer, &feature, nullptr, limit);
                    if (decoded != KTX_SUCCESS) {
                        return decoded;
                    }
                }
            }
            if (result != CH2_NO_MORE_FEATURES) {
                return result;
            }
            result = ch2_GetLayer(&context_, &layer, 0);
        }
        EXPECT_GT(limit, 0) << "the walk does not end";
        return result;
    }

    static bool HasSegments(int type)
    {
        return (type >= CH2_REC_AREA && type <= CH2_REC_AREAS) || (type >= CH2_REC_LINE && type <= CH2_REC_LINES);
    }

    // Decodes every segment of the feature into points (when given): at
    // most `limit` buffers.
    KtxStatus Decode(LayerInfo* layer, FeatureInfo* feature, std::vector<ChPixel>* points, int limit = 100000)
    {
        VectorState state = {};
        VectorBuffer buffer = {};
        while (limit-- > 0) {
            const KtxStatus result = ch2_GetVector(&context_, layer, feature, &state, &buffer);
            for (int i = 0; points && i + 1 < buffer.count; i += 2) {
                points->push_back(ChPixel{buffer.values[i], buffer.values[i + 1]});
            }
            if (result != KTX_SUCCESS && result != CH2_MORE && result != CH2_RING_CONTINUES) {
                return result;
            }
            if (layer->state == CH2_STATE_COORDINATES_READ) {
                return result;
            }
        }
        ADD_FAILURE() << "the coordinates do not end";
        return KTX_SUCCESS;
    }

    MapContext context_ = {};
};
