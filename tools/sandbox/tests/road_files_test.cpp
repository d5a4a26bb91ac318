// The road program's files the sandbox lays out.
#include "road/core/CIniFile.h"
#include "tools/inifiles/inifiles.h"
#include "tools/roaduserfiles/roaduserfiles.h"
#include "tools/sandbox/roadmap.h"
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using RoadFiles = SandboxTest;

// Every file lies in the working directory the road program runs in, as
// the INI writer writes it; a second lay-out over the first writes the same.
TEST_F(RoadFiles, TheProgramsFilesInTheWorkingDirectory)
{
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(sandbox_WriteRoadFiles(root_), "");
        EXPECT_EQ(Read("/mnt/NAND/rvx/rg_configuresettings.ini"), inifiles_Text(inifiles_ConfigureSettings()));
        EXPECT_EQ(Read("/mnt/NAND/rvx/charts.ini"), inifiles_Text(inifiles_ChartsIni()));
        EXPECT_EQ(Read("/mnt/NAND/rvx/rvx.ini"), inifiles_Text(inifiles_RvxIni()));
        EXPECT_NE(Read("/mnt/NAND/rvx/rg_instructions.ini").find("[INSTRUCTIONS]"), std::string::npos);
    }
}

// "charts.ini" names the chart the card holds and the setup file of a
// fresh device in car mode beside it; the chart has its user folders.
TEST_F(RoadFiles, ChartsIniNamesTheCardsChartAndAnExistingSetupFile)
{
    ASSERT_EQ(sandbox_WriteRoadFiles(root_), "");
    ASSERT_EQ(sandbox_WriteRoadMap(root_), "");
    CIniFile charts("/mnt/NAND/rvx/charts.ini");  // through the host's paths
    std::string dataPath, name, setup;
    charts.GetValue("CURRENTCHART", "DataPath", &dataPath);
    charts.GetValue("CURRENTCHART", "Name", &name);
    charts.GetValue("SETUPFILE", "Name", &setup);
    EXPECT_EQ(dataPath + "/" + name, std::string("/") + SANDBOX_ROAD_MAP);
    EXPECT_EQ(setup, SANDBOX_ROAD_SETUP);
    const roaduserfiles::Bytes car = roaduserfiles::Setup(roaduserfiles::SampleSetup(3));
    EXPECT_EQ(Read("/mnt/NAND/rvx/" + setup), std::string(car.begin(), car.end()));
    for (const char* user : {"routes", "avoids", "markers", "autolog"}) {
        EXPECT_TRUE(std::filesystem::is_directory(Path("/" + std::string(SANDBOX_ROAD_MAP) + "/user/" + user))) << user;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(Path("/" + std::string(SANDBOX_ROAD_MAP) + "/map.prj.EU")));
}

// The category names of the chart's points of interest, in the section of
// the theme that holds them.
TEST_F(RoadFiles, TheChartsCategoryNames)
{
    ASSERT_EQ(sandbox_WriteRoadMap(root_), "");
    CIniFile names("/" + std::string(SANDBOX_ROAD_MAP) + "/categorynames.ini");
    for (const SandboxPoi& poi : sandbox_RoadMap().pois) {
        std::string name;
        names.GetValue(SANDBOX_POI_THEME, std::to_string(poi.category), &name);
        EXPECT_FALSE(name.empty()) << int(poi.category);
    }
    std::string fuel;
    names.GetValue(SANDBOX_POI_THEME, "40", &fuel);
    EXPECT_EQ(fuel, "Fuel Station");
}

} // namespace
