// Seeds of the 3D view's sign target, from the chart writer: charts of
// lights and chart labels with display-control lists, long texts, a label
// without display control and a table's worth of lights.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using View3DSeedSink = std::function<void(const std::string& name, const std::vector<uint8_t>& bytes)>;

void view3dSignSeeds(const View3DSeedSink& add);

// Seeds of the 3D view's settings target, from the settings writer: a sound
// file, each key with values out of range, missing and not numbers, the
// required rules, repeats, an overlong line and binary bytes.
void view3dConfigSeeds(const View3DSeedSink& add);
