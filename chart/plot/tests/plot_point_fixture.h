// What the point plotting tests share: point features and layers written
// at stored pixels, the chart texts they name, the point layers drawn
// through the plotter's own calls (also the navaid, light and sounding
// layers the chart-details rules of this edition never let through), and
// ink counts on the chart area.
#pragma once

#include "chart/plot/pl_marks.h"
#include "chart/plot/pl_point.h"
#include "chart/plot/tests/plotting_fixture.h"

#include "chart/chart_status.h"

#include <cmath>
#include <functional>

class PlottingPoints : public PlottingTest {
protected:
    void SetUp() override
    {
        PlottingTest::SetUp();
        presentDrawingIndex = 0;
        pl_InitializePhotoInfoArray(0, PL_DRAWING_INDEXES - 1);
        pl_InitializeNavaidAbbrvInfoArray(0, PL_DRAWING_INDEXES - 1);
    }

    void TearDown() override
    {
        Presentation = 1;
        LightSectorOn = 1;
        OldEyesOn = 1;
        DisplayMode = 1;
        RotAngle = 0.0;
        Catann = 0;
        Pivot_Table_Point = Pivot_Table_Point_PLTK;
        pl_ClearLightGroupData(&wkLGD);
        pl_ClearNavaidGroupData(&wkNGD);
        PlottingTest::TearDown();
    }

    // A point of the class at the stored pixel; more: not the last feature
    // of its position.
    static chartwriter::FeaturePlan At(const char* cls, int x, int y, chartwriter::NamedValues named = {},
                                       bool more = false)
    {
        chartwriter::FeaturePlan f;
        f.type = chartwriter::kPoint;
        f.code = plotting::Class(cls);
        f.x = MetresX(x);
        f.y = MetresY(y);
        f.named = std::move(named);
        f.flags = more ? chartwriter::kFlagFeature : 0;
        return f;
    }

    static chartwriter::LayerItem PointLayer(uint8_t code, const std::vector<chartwriter::FeaturePlan>& features,
                                             uint32_t catann = 0)
    {
        chartwriter::LayerPlan layer;
        layer.code = code;
        layer.catann = catann;
        for (const chartwriter::FeaturePlan& f : features) {
            layer.features.push_back(chartwriter::Item(f));
        }
        return chartwriter::Item(layer);
    }

    // Soundings of value words (the chart's depth encoding) from the stored
    // pixel (x, y), 40 stored pixels apart eastward, one record each; depth
    // unit 0 metres, 1 feet, 2 fathoms.
    static chartwriter::LayerItem SoundingLayer(uint8_t depthUnit, int x, int y, const std::vector<uint16_t>& words)
    {
        chartwriter::LayerPlan layer;
        layer.code = PL_LAYER_SOUNDINGS;
        layer.depthUnit = depthUnit;
        for (size_t i = 0; i < words.size(); ++i) {
            chartwriter::FeaturePlan soundings;
            soundings.type = chartwriter::kSoundings;
            soundings.code = plotting::Class("SOUNDG");
            soundings.baseX = MetresX(x + 40 * static_cast<int>(i));
            soundings.baseY = MetresY(y);
            soundings.width = 1024;
            soundings.height = 1024;
            chartwriter::PointPlan p;
            p.valueWord = words[i];
            soundings.points.push_back(p);
            layer.features.push_back(chartwriter::Item(soundings));
        }
        return chartwriter::Item(layer);
    }

    // The texts the features name.
    static chartwriter::LanguagePlan Texts()
    {
        return chartwriter::Language("EN", 0,
                                     {chartwriter::Block(3000, 3010,
                                                         {{3000, chartwriter::Bytes("Alpes")},
                                                          {3001, chartwriter::Bytes("Abc")},
                                                          {3002, chartwriter::Bytes("A")},
                                                          {3003, chartwriter::Bytes("Ch")},
                                                          {3004, chartwriter::Bytes("VHF 16")},
                                                          {3005, chartwriter::Bytes("Piz Nair")},
                                                          {3006, chartwriter::Bytes("Lac")}})});
    }

    LayerInfo FirstLayer()
    {
        LayerInfo layer{};
        EXPECT_EQ(ch2_GetLayer(&context_, &layer, 1), KTX_SUCCESS);
        return layer;
    }

    // The symbols of the first layer's features as the plotting chooses
    // them (recording and drawing sectors as it does).
    std::vector<IconChoice> Choose(uint8_t layerCode)
    {
        std::vector<IconChoice> icons;
        LayerInfo layer = FirstLayer();
        EXPECT_EQ(pl_StartPointLayer(&settings, &layer), KTX_SUCCESS);
        FeatureInfo feature{};
        feature.newRecord = 1;
        while (ch2_GetFeature(&context_, &layer, &feature, pl_FeatureFilter(&context_)) == KTX_SUCCESS) {
            IconChoice icon{};
            EXPECT_EQ(pl_ProcessPointLayer(&context_, &resources, &feature, layerCode, 0, &icon), KTX_SUCCESS);
            icons.push_back(icon);
        }
        return icons;
    }

    // Every point layer of the map drawn feature by feature through the
    // plotter's calls (no chart-details rule), with an optional call after
    // each feature; only the layer of that code when given.
    void DrawThroughCalls(int only = -1, const std::function<void()>& between = {})
    {
        LayerInfo layer{};
        for (KtxStatus r = ch2_GetLayer(&context_, &layer, 1); r == KTX_SUCCESS;
             r = ch2_GetLayer(&context_, &layer, 0)) {
            if ((layer.code & 3u) != 0 || (only >= 0 && layer.code != only)) {
                continue;
            }
            ASSERT_EQ(pl_StartPointLayer(&settings, &layer), KTX_SUCCESS);
            FeatureInfo feature{};
            feature.newRecord = 1;
            while (ch2_GetFeature(&context_, &layer, &feature, pl_FeatureFilter(&context_)) == KTX_SUCCESS) {
                ASSERT_EQ(pl_DrawPointFeature(&settings, &context_, &resources, &layer, &feature), KTX_SUCCESS);
                if (between) {
                    between();
                }
            }
        }
    }

    // The box of the pixels off the paper.
    struct Ink {
        int x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1;
        bool Empty() const { return x1 < x0; }
    };
    Ink InkBox() const
    {
        Ink box;
        for (int y = 0; y < window.gc.height; ++y) {
            for (int x = 0; x < window.gc.width; ++x) {
                if (window.At(x, y) != plotting::kPaper) {
                    box.x0 = std::min(box.x0, x);
                    box.x1 = std::max(box.x1, x);
                    box.y0 = std::min(box.y0, y);
                    box.y1 = std::max(box.y1, y);
                }
            }
        }
        return box;
    }
    int InkIn(int x1, int y1, int x2, int y2) const
    {
        int n = 0;
        for (int x = x1; x <= x2; ++x) {
            for (int y = y1; y <= y2; ++y) {
                n += window.At(x, y) != plotting::kPaper;
            }
        }
        return n;
    }
    // Degrees between from and to (mathematical angles) where the circle of
    // the radius around the centre, give or take 2 pixels, has the colour.
    int OnCircle(GrPoint centre, int radius, uint16_t colour, int from, int to) const
    {
        int n = 0;
        for (int a = from; a <= to; ++a) {
            bool hit = false;
            for (int dr = -2; dr <= 2 && !hit; ++dr) {
                const int x = centre.x + static_cast<int>(std::lround((radius + dr) * std::cos(a * M_PI / 180)));
                const int y = centre.y + static_cast<int>(std::lround((radius + dr) * std::sin(a * M_PI / 180)));
                hit = window.At(x, y) == colour;
            }
            n += hit;
        }
        return n;
    }
};
