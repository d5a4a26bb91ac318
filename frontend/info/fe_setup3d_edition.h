// The edition's 3D display setup: the settings words of its on/off rows
// (the photo-texture row follows them), the labels of all rows and the
// preview's top value (fe_setup3d_data.cpp, replaced by an edition's own
// file at the link). The page's and the preview's frames are the
// edition's descriptors.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fe_display {

constexpr int32_t k3DMaxRows = 4;

struct Setup3DLayout {
    const size_t* const* words;   // settings words of the switches: 2 on, 1 off
    int32_t switchCount;
    int32_t labels[k3DMaxRows];   // language texts of the rows, the photo row last
    int32_t previewTop;           // preview line i (from 1) at top - 18 i
};

const Setup3DLayout& setup3DLayout();

} // namespace fe_display
