// Pixel-by-pixel comparison of a picture with its reference PNG. A mismatch
// writes the picture into `failures` (in the build tree) and fails the test;
// K5_UPDATE_REFERENCES=1 rewrites the reference instead.
#pragma once

#include "ui/tests/reference_compare.h"

#include <string>

inline void fe_CompareWithReference(const Rgb565Image& actual, const std::string& referenceDir,
                                    const std::string& failures, const std::string& name)
{
    scr_CompareWithReference(actual, referenceDir + "/" + name + ".png", name, failures);
}
