// Pixel-by-pixel comparison of a picture with its reference PNG, for every
// library's tests. A mismatch writes the actual picture into `failures`, a
// folder in the test program's build folder, and fails the test with the
// number of differing pixels; K5_UPDATE_REFERENCES=1 rewrites the reference
// instead. `same` compares two pixels where decoders may round
// a sample differently (exact equality when null).
#pragma once

#include "cmake/k5_test_output_dir.h"
#include "ui/screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

inline void scr_CompareWithReference(const Rgb565Image& actual, const std::string& reference, const std::string& name,
                                     const std::string& failures = "reference-failures",
                                     bool (*same)(uint16_t, uint16_t) = nullptr)
{
    if (std::getenv("K5_UPDATE_REFERENCES")) {
        std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
        ASSERT_TRUE(scr_WritePng(actual, reference));
        return;
    }
    Rgb565Image expected;
    std::string error;
    const bool read = scr_ReadPng(reference, &expected, &error);
    const bool sized = read && expected.width == actual.width && expected.height == actual.height &&
                       expected.pixels.size() == actual.pixels.size();
    size_t differing = 0;
    for (size_t i = 0; sized && i < actual.pixels.size(); ++i) {
        differing += same ? !same(expected.pixels[i], actual.pixels[i]) : expected.pixels[i] != actual.pixels[i];
    }
    if (sized && differing == 0) {
        return;
    }
    const std::string folder = std::string(K5_TEST_OUTPUT_DIR) + "/" + failures;
    std::filesystem::create_directories(folder);
    const std::string out = folder + "/" + name + ".actual.png";
    scr_WritePng(actual, out);
    const std::string what = !read ? error : !sized ? "another size" : std::to_string(differing) + " pixels differ";
    ADD_FAILURE() << name << ": " << what << "; the actual picture is " << out
                  << ", the reference " << reference;
}
