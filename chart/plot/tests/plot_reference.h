// Pictures of the plotting tests compared pixel by pixel with the references
// in chart/plot/tests/reference/.
#pragma once

#include "chart/plot/pl_plot.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <string>

// One way of plotting a reference chart.
struct PlotVariant {
    const char* name;
    double degrees;
    int32_t size;
    int32_t palette;
    int32_t lightSectors = 2;
};

// Upright and turned by 37 degrees, normal and large, day and night.
inline const PlotVariant kPlotVariants[] = {
    {"upright", 0.0, PL_SIZE_NORMAL, 1},
    {"turned", 37.0, PL_SIZE_NORMAL, 1},
    {"upright_large", 0.0, PL_SIZE_LARGE, 1},
    {"turned_large", 37.0, PL_SIZE_LARGE, 1},
    {"upright_night", 0.0, PL_SIZE_NORMAL, PL_DARK_PALETTE},
    {"turned_night", 37.0, PL_SIZE_NORMAL, PL_DARK_PALETTE},
    {"upright_large_night", 0.0, PL_SIZE_LARGE, PL_DARK_PALETTE},
    {"turned_large_night", 37.0, PL_SIZE_LARGE, PL_DARK_PALETTE},
};

inline std::string plot_VariantName(const ::testing::TestParamInfo<PlotVariant>& info) { return info.param.name; }

// Writes the reference picture (K5_UPDATE_REFERENCES set), or compares with
// it and leaves the actual one in reference-failures/ when they differ.
inline void plot_CompareWithReference(const Rgb565Image& actual, const std::string& name)
{
    const std::string dir = std::string(K5_TEST_SOURCE_DIR) + "/../plot/tests/reference";
    const std::string expected = dir + "/" + name + ".png";
    scr_CompareWithReference(actual, expected, name);
}
