// The card of the whole-run tests and benchmark under a sandbox root: the
// terrain writer's 3D card around the settings' start-up position, the
// dataset "alps" with its tiles in the 3D folder.
#pragma once

#include "chart/chart_frontend.h"
#include "terrain/view3d/3d_main.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/nav3d.h"
#include "tools/terrainwriter/card3d.h"

#include <gtest/gtest.h>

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

// The camera's pose at a run's first periodic call, which ends the run.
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

// A run of "alps" (the view initialised) that does not follow the boat,
// which sails at the card's centre on a course of 120 degrees: the free
// camera stands where it was asked to, 300 m east and north of the boat,
// looking along the requested 30 degrees at the edition's pitch.
inline void ExpectANamedRunAtTheRequestedPose(FrontEndDBase* db, int32_t pitch)
{
    db->fixStatus = FE_FIX_OK;
    db->ship.x = kCentreX;
    db->ship.y = kCentreY;
    db->courseOverGround = 120.0;
    I3D_SetCameraPose(kCentreX + 300, kCentreY + 300, 30.0f);
    gFirstPose = {};
    I3D_SetPeriodicCallback(RecordPoseAndLeave, 0);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int32_t result = I3D_Go3D("alps");
    testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_EQ(result, 0) << errors;
    ASSERT_TRUE(gFirstPose.seen);
    EXPECT_EQ(gFirstPose.pitch, pitch);
    EXPECT_EQ(gFirstPose.heading, 683) << "30 degrees";
    EXPECT_EQ(gFirstPose.mode, NAV3D_MODE_FREE);
    EXPECT_EQ(gFirstPose.position.x, (kCentreX + 300 - gI3D.originX) * 8);
    EXPECT_EQ(gFirstPose.position.z, (gI3D.originY - kCentreY - 300) * 8);
    EXPECT_EQ(gBarca.position.x, (kCentreX - gI3D.originX) * 8) << "the boat at the fix";
}

} // namespace run3d_test
