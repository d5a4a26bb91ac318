/*
 * Gives each test a temporary folder of its own, in which maps and presentation files are written
 * and then opened. Load puts a presentation into the sample map and goes through LoadMap, which
 * unloads whatever was open before it writes; Build skips the map and constructs an engine over an
 * INI file that the fixture keeps. Tear-down closes engine and map data before the folder is
 * removed.
 */
#include "road/render/tests/render_fixture.h"

#include "road/core/CIniFile.h"
#include "road/core/core_neighbours.h"
#include "road/core/tests/core_test_support.h"
#include "road/mapreader/MapDataReader.h"
#include "road/render/MAPDE.h"
#include "tools/roadmapwriter/mapfiles.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace rendertest {

int32_t Rgb(int32_t index) { return palette_index_to_rgb565(index); }

roadmapwriter::Presentation MapPresentation() { return roadmapwriter::SamplePresentation(); }

void RenderTest::SetUp()
{
    char pattern[] = "/tmp/k5-render-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    std::fill(std::begin(core_TestSetupAnswers), std::end(core_TestSetupAnswers), 1);
    nPresentation = 0;
    ASSERT_EQ(g_pMapDisplayEngine, nullptr);
}

void RenderTest::TearDown()
{
    UnloadAll();
    files_.clear();
    std::fill(std::begin(core_TestSetupAnswers), std::end(core_TestSetupAnswers), 1);
    std::filesystem::remove_all(folder_);
}

void RenderTest::UnloadAll()
{
    // One unload need not be the last, so the loop runs until the global engine pointer is null.
    while (g_pMapDisplayEngine) {
        MAPDE_Unload();
    }
    g_nMapDisplayEngineRefs = 0;
    while (OpenMapData()) {
        MAPDATAREADER_UnInitialise();
    }
}

CMapDisplayEngine* RenderTest::Load(const roadmapwriter::Presentation& presentation, uint8_t version)
{
    roadmapwriter::MapDirectory directory = roadmapwriter::SamplePresentationMap(version);
    directory.presentation = presentation;
    CMapDisplayEngine* engine = LoadMap(directory);
    EXPECT_TRUE(engine == nullptr || MAPDATAREADER_GetMapDataVersion() == version);
    return engine;
}

CMapDisplayEngine* RenderTest::LoadMap(const roadmapwriter::MapDirectory& directory)
{
    UnloadAll();
    std::string error;
    const std::string map = folder_ + "/map";
    std::filesystem::remove_all(map);
    EXPECT_TRUE(roadmapwriter::WriteMapDirectory(directory, map, &error)) << error;
    return MAPDE_Load(map + "/map.prj.EU") == 1 ? g_pMapDisplayEngine : nullptr;
}

std::unique_ptr<CMapDisplayEngine> RenderTest::Build(const roadmapwriter::Presentation& presentation)
{
    return Build(roadmapwriter::PresentationText(presentation));
}

std::unique_ptr<CMapDisplayEngine> RenderTest::Build(const std::string& text)
{
    // The counter gives each call a new name (presentation1.ini, presentation2.ini), so no earlier
    // engine's file is overwritten.
    const std::string path = folder_ + "/presentation" + std::to_string(++built_) + ".ini";
    // The temporary stream closes at the end of this statement, so the text is written out before
    // CIniFile gets the path.
    std::ofstream(path, std::ios::binary) << text;
    // The fixture owns the file and the engine gets a plain pointer to it.
    files_.push_back(std::make_unique<CIniFile>(path));
    return std::make_unique<CMapDisplayEngine>(files_.back().get());
}

}  // namespace rendertest
