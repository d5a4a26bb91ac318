// The card of the whole-run tests and benchmark under a sandbox root: the
// terrain writer's 3D card around the settings' start-up position, the
// dataset "alps" with its tiles in the 3D folder.
#pragma once

#include "tools/terrainwriter/card3d.h"

#include <cstdint>
#include <string>

namespace run3d_test {

constexpr const char* kBase = "/mnt/UPDATE/Quillare/Charts/3D";
constexpr const char* kTopDown = "/mnt/UPDATE/Quillare/Charts/topdown";
constexpr int32_t kCentreX = 1141227;
constexpr int32_t kCentreY = 5416633;

// "" or what could not be written.
inline std::string WriteCard(const std::string& root)
{
    terrainwriter::Card3D card;
    card.centreX = kCentreX;
    card.centreY = kCentreY;
    card.baseFolder = root + kBase;
    card.damFolder = root + kBase;
    card.topdownFolder = root + kTopDown;
    card.damPath = kBase;
    card.topdownPath = kTopDown;
    return terrainwriter::WriteCard3D(card);
}

} // namespace run3d_test
