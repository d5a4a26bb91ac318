// The sandbox's 3D card read back as the 3D view reads it: its settings
// from the chart directory, the dataset there holding the start-up
// position on a tile, and that tile loaded from the settings' tile folder.
#include "tools/sandbox/sandbox.h"
#include "tools/sandbox/sandbox_test.h"

#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/3d_config.h"

#include <gtest/gtest.h>

#include <string>

class Terrain3DCard : public SandboxTest {};

TEST_F(Terrain3DCard, TheViewFindsItsSettingsDatasetAndTilesWhereItLooks)
{
    ASSERT_EQ(sandbox_WriteTerrain3D(root_), "");
    const std::string charts = "/mnt/UPDATE/QUILLARE/CHARTS";
    char error[CONF3D_TEXT_SIZE] = "";
    char warnings[CONF3D_TEXT_SIZE] = "";
    ASSERT_EQ(ReadConfigFile((charts + "/conf3D.txt").c_str(), error, warnings), 0) << error;
    EXPECT_STREQ(warnings, "");
    EXPECT_EQ(std::string(gConfigData[CONF3D_DAMDATAPATH].stringValue), charts + "/3D");
    EXPECT_EQ(Read(charts + "/3D/" + gConfigData[CONF3D_DYNAMICMAPFILE].stringValue).size(), 768u);

    ASSERT_EQ(InitDamLib(0xC0000, nullptr, 300, 4096, nullptr), 1);
    ASSERT_EQ(OpenDataset((charts + "/alps.dds").c_str()), 1);
    SetDataPath((std::string(gConfigData[CONF3D_DAMDATAPATH].stringValue) + "/").c_str());
    const double at[4] = {1141227 + 300.0, 5416633 + 300.0, 1141228 + 300.0, 5416634 + 300.0};
    int32_t tile = -1;
    ASSERT_EQ(GetTilesInRect(at, 0, &tile, 1), 1);
    EXPECT_EQ(LoadTile(tile), 1);
    float height = 0.0f;
    float depth = 0.0f;
    EXPECT_EQ(GetZValue(at[0], at[1], 0, &height, &depth, &tile), 1);
    EXPECT_GT(height, 0.0f);
    CloseDataset();
    ShutDownDamLib();
}
