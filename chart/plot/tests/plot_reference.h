// Pictures of the plotting tests compared pixel by pixel with the references
// in chart/plot/tests/reference/.
#pragma once

#include "ui/tests/reference_compare.h"

#include <string>

// Writes the reference picture (K5_UPDATE_REFERENCES set), or compares with
// it and leaves the actual one in reference-failures/ when they differ.
inline void plot_CompareWithReference(const Rgb565Image& actual, const std::string& name)
{
    const std::string dir = std::string(K5_TEST_SOURCE_DIR) + "/../plot/tests/reference";
    const std::string expected = dir + "/" + name + ".png";
    scr_CompareWithReference(actual, expected, name);
}
