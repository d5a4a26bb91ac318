// What the map display engine's tests share: a map written by the road-map
// writer with a presentation of the test's own, opened through MAPDE_Load,
// and engines built straight over a presentation file.
//
// The map: the writer's sample presentation map, a routing theme "roads"
// (lines of the codes 1, 65, 3, 35 and 10: in version 4 data road classes
// 1, 1, 3, 3, 10 with the sub-types 0, 2, 0, 1, 0; in version 3 data classes
// 0, 60, 0, 30, 10 with the sub-types 1, 5, 3, 5, 0), a point-of-interest
// theme "pois" (58, 59, 62) and an area theme "areas" (40), over 240000 x
// 320000 map units.
#pragma once

#include "road/core/CIniFile.h"
#include "road/render/CMapDisplayEngine.h"
#include "tools/roadmapwriter/mapfiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rendertest {

inline const std::vector<uint8_t> kRoadCodes = {1, 65, 3, 35, 10};

// The RGB565 number of a palette index, as the engine converts it.
int32_t Rgb(int32_t index);

// The map's presentation: the sample presentation of the writer.
roadmapwriter::Presentation MapPresentation();

// Every test starts and ends with no engine and the map data closed, and
// the setup answers and presentation of the core's test calls up reset.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the map of the data version with the presentation and loads the
    // engine over it; null when MAPDE_Load refuses.
    CMapDisplayEngine* Load(const roadmapwriter::Presentation& presentation, uint8_t version = 4);
    // Writes the map directory and loads the engine over it.
    CMapDisplayEngine* LoadMap(const roadmapwriter::MapDirectory& map);
    // An engine over a presentation file of its own (with the map data, when
    // it is open, for the themes' layer codes).
    std::unique_ptr<CMapDisplayEngine> Build(const roadmapwriter::Presentation& presentation);
    // The same over INI text.
    std::unique_ptr<CMapDisplayEngine> Build(const std::string& text);
    // Unloads every load and closes the map data.
    void UnloadAll();

    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    std::vector<std::unique_ptr<CIniFile>> files_;
    int built_ = 0;
};

}  // namespace rendertest
