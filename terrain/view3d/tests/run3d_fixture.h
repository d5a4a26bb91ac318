// The card of the whole-run tests and benchmark under a sandbox root: the
// terrain writer's 3D card around the settings' start-up position, the
// dataset "alps" with its tiles in the 3D folder.
#pragma once

#include "terrain/view3d/nav3d.h"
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

// The camera's pose at a run's first periodic call, which ends the run
// (RecordPoseAndLeave as the periodic callback).
struct FirstPose {
    int32_t pitch = 0;
    int32_t heading = 0;
    int32_t mode = 0;
    TreVertex position{};
    bool seen = false;
};
inline FirstPose gFirstPose;

inline int32_t RecordPoseAndLeave(uint32_t, uint32_t, uint32_t*)
{
    gFirstPose = {gNav3D.pitch, gNav3D.heading, gNav3D.mode, gNav3D.position, true};
    return 1;
}

} // namespace run3d_test
