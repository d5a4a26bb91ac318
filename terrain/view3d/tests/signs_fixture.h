// What the navigation-sign tests share: a sandbox whose card holds a chart
// written by the chart writer around the dataset origin, loaded as the
// front end's family-0 charts and read on the front-end side, the 3D
// environment, the signs started with
// the default cells, and a flat terrain dataset under them.
#pragma once

#include "chart/chart_status.h"
#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/i3d_dataset.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/read_2d.h"
#include "terrain/view3d/tests/signs_chart.h"
#include "terrain/view3d/tests/v3d_fixture.h"
#include "terrain/view3d/tests/view3d_neighbours.h"
#include "tools/sandbox/sandbox_test.h"
#include "tools/terrainwriter/terrainwriter.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

class SignsTest : public SandboxTest, public V3DEnvironment {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        Start();
        cfa_Init();
        cha_CloseChartFile();
        // The signs read on the 3D loop's thread, the front-end task's.
        SetFEthreadID(pthread_self());
        v3dNeighbours = View3DNeighbours{};
        TestFrontEnd() = FrontEndDBase{};
        TestFrontEnd().portServicesContext.filter = 11;
        gI3DDatasetType = 0;
        ASSERT_EQ(InitNavSigns(4096, 0.8f), 0);
        SetNavSignsOrigin(signs::kOriginX, signs::kOriginY);
    }

    void TearDown() override
    {
        if (DamLibIsInitialised()) {
            ShutDownDamLib();
        }
        cha_CloseChartFile();
        ch2_ClearMapDirectory(&QX2MapDirectory);
        Stop();
        SandboxTest::TearDown();
    }

    // Writes the chart onto the card, opens it in its slot and loads its
    // maps as the family-0 directory.
    void OpenChart(const chartwriter::ChartPlan& plan) { OpenBytes(chartwriter::BuildChart(plan)); }

    void OpenBytes(const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(signs::OpenChartBytes(Path(""), bytes));
        // Other charts: the signs start afresh, as at a dataset's opening.
        ResetNavSigns();
    }

    // A flat terrain at 10 m over the 16 km around the origin, one tile;
    // loaded when asked.
    void OpenFlatTerrain(bool load = true)
    {
        ASSERT_EQ(InitDamLib(786432, nullptr, 300, 4096, nullptr), 1);
        terrainwriter::TileOptions options;
        options.gridStepMetres = 512;
        options.x0 = -8192;
        options.y0 = -8192;
        const terrainwriter::TileContent tile = terrainwriter::BuildTile(terrainwriter::Plane(33, 0, 0, 80), options);
        const terrainwriter::Bytes bytes = terrainwriter::WriteTile(tile);
        const std::string folder = Path("/mnt/UPDATE/flat");
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(terrainwriter::WriteFile(folder + "/tile.dam", bytes));
        terrainwriter::DatasetContent d;
        d.originX = signs::kOriginX;
        d.originY = signs::kOriginY;
        d.world = {signs::kOriginX - 8192.0, signs::kOriginY - 8192.0, signs::kOriginX + 8192.0,
                   signs::kOriginY + 8192.0};
        d.formatA = 0x0102;
        d.formatB = 0x0014;
        d.resolution = 512;  // the tile at the dataset's own step
        terrainwriter::DatasetTile t;
        t.name = "tile";
        t.rect = {-8192, -8192, 8192, 8192};
        t.zMin = 10;
        t.zMax = 10;
        t.gridSize = 33;
        t.gridStep = 512;
        t.dataSize = static_cast<int32_t>(bytes.size());
        d.tiles = {t};
        ASSERT_TRUE(terrainwriter::WriteFile(folder + "/flat.dds", terrainwriter::WriteDataset(d)));
        // The library opens device paths.
        ASSERT_EQ(OpenDataset("/mnt/UPDATE/flat/flat.dds"), 1);
        SetDataPath("/mnt/UPDATE/flat/");
        if (load) {
            ASSERT_EQ(LoadTile(0), 1);
        }
    }

    // The signs read as RetrieveData_2d reads them at the origin.
    KtxStatus Read(std::vector<NavSignRecord>* out, int32_t capacity = NAV_SIGNS)
    {
        out->assign(static_cast<size_t>(capacity), NavSignRecord{});
        MapContext& map = gSignsChart.map;
        KtxStatus status = SelectMap_2d(&map, &gSignsChart.resources, signs::kOriginX, signs::kOriginY);
        EXPECT_EQ(status, KTX_SUCCESS);
        SetNavSignsLayers(&map, gSignsMgr.mode);
        int32_t count = capacity;
        status = RetrieveData_2d(&map, &gSignsChart.resources, out->data(), &count);
        out->resize(static_cast<size_t>(count));
        return status;
    }

    // Billboards in use.
    static int InUse() { return NAV_SIGN_BILLBOARDS - gSignsMgr.free; }

    // The point ahead at (east, north) with the terrain in memory 8 km around the origin.
    static int32_t Check(int32_t east, int32_t north)
    {
        return CheckForUpdates(east, north, 8192, -8192, -8192, 8192);
    }
};
