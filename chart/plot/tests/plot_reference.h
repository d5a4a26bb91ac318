// Pictures of the plotting tests compared pixel by pixel with the references
// in chart/plot/tests/reference/.
#pragma once

#include "ui/screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Writes the reference picture (K5_UPDATE_REFERENCES set), or compares with
// it and leaves the actual one in reference-failures/ when they differ.
inline void plot_CompareWithReference(const Rgb565Image& actual, const std::string& name)
{
    const std::string dir = std::string(K5_TEST_SOURCE_DIR) + "/../plot/tests/reference";
    const std::string expected = dir + "/" + name + ".png";
    if (std::getenv("K5_UPDATE_REFERENCES")) {
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(scr_WritePng(actual, expected));
        return;
    }
    Rgb565Image reference;
    std::string error;
    const bool read = scr_ReadPng(expected, &reference, &error);
    if (!read || reference.width != actual.width || reference.height != actual.height ||
        reference.pixels != actual.pixels) {
        std::filesystem::create_directories("reference-failures");
        const std::string out = "reference-failures/" + name + ".actual.png";
        scr_WritePng(actual, out);
        ADD_FAILURE() << name << " differs from " << expected << " (" << (read ? "pixels" : error)
                      << "); the actual picture is " << std::filesystem::absolute(out);
    }
}
