// Pixel-by-pixel comparison of a picture with its reference PNG. A mismatch
// writes the picture into `failures` (in the build tree) and fails the test;
// K5_UPDATE_REFERENCES=1 rewrites the reference instead.
#pragma once

#include "ui/screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline void fe_CompareWithReference(const Rgb565Image& actual, const std::string& referenceDir,
                                    const std::string& failures, const std::string& name)
{
    const std::string reference = referenceDir + "/" + name + ".png";
    if (std::getenv("K5_UPDATE_REFERENCES")) {
        ASSERT_TRUE(scr_WritePng(actual, reference));
        return;
    }
    Rgb565Image expected;
    std::string error;
    const bool read = scr_ReadPng(reference, &expected, &error);
    if (!read || expected.width != actual.width || expected.height != actual.height ||
        expected.pixels != actual.pixels) {
        std::filesystem::create_directories(failures);
        const std::string out = failures + "/" + name + ".png";
        scr_WritePng(actual, out);
        ADD_FAILURE() << name << " differs from " << reference << (read ? "" : ": " + error) << "; see "
                      << std::filesystem::absolute(out);
    }
}
