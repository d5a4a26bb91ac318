// What the navigation-sign tests share: a sandbox whose card holds a chart
// written by the chart writer around the dataset origin, loaded as the
// front end's family-0 charts and read on the front-end side, the 3D
// environment, the signs started with
// the default cells, and a flat terrain dataset under them.
#pragma once

#include "chart/cfa.h"
#include "chart/cha.h"
#include "chart/cha_read.h"
#include "chart/chart_status.h"
#include "platform/cfapi.h"
#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/i3d_dataset.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/read_2d.h"
#include "terrain/view3d/tests/v3d_fixture.h"
#include "terrain/view3d/tests/view3d_neighbours.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/chartwriter/class_attributes.h"
#include "tools/sandbox/sandbox_test.h"
#include "tools/terrainwriter/terrainwriter.h"

#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace signs {

// The dataset origin, Mercator metres.
constexpr int32_t kOriginX = 1000000;
constexpr int32_t kOriginY = 5000000;
// The chart's map: 64 km square around the origin, 16 m a stored pixel.
constexpr int32_t kHalfMap = 32768;
constexpr ChartSlot kSlot = 1;

inline chartwriter::FeaturePlan Point(const char* cls, int32_t east, int32_t north, chartwriter::NamedValues named = {})
{
    chartwriter::FeaturePlan f;
    f.type = chartwriter::kPoint;
    f.code = chartwriter::WriterClassCode(cls);
    f.x = kOriginX + east;
    f.y = kOriginY + north;
    f.named = std::move(named);
    return f;
}

// A peak (the light layer's object 75), named with a text id or not.
inline chartwriter::FeaturePlan Peak(int32_t east, int32_t north, const char* name = nullptr)
{
    chartwriter::NamedValues named;
    if (name) {
        named.push_back({"OBJNAM", name});
    }
    return Point("LNDELV", east, north, named);
}

// A chart label of the text id with its display control records.
inline chartwriter::FeaturePlan Label(int32_t east, int32_t north, const char* name, const char* dspcnt,
                                      uint8_t lowest = 0, uint8_t highest = 15)
{
    chartwriter::NamedValues named = {{"OBJNAM", name}};
    if (dspcnt) {
        named.push_back({"dspcnt", dspcnt});
    }
    chartwriter::FeaturePlan f = Point("annota", east, north, named);
    f.lowest = lowest;
    f.highest = highest;
    return f;
}

inline chartwriter::LayerItem Layer(uint8_t code, const std::vector<chartwriter::FeaturePlan>& features)
{
    chartwriter::LayerPlan layer;
    layer.code = code;
    for (const chartwriter::FeaturePlan& f : features) {
        layer.features.push_back(chartwriter::Item(f));
    }
    return chartwriter::Item(layer);
}

inline chartwriter::ChartPlan Chart(const std::vector<chartwriter::LayerItem>& layers,
                                    const std::vector<std::pair<uint16_t, std::string>>& texts = {})
{
    chartwriter::ChartPlan plan;
    chartwriter::MapPlan map = chartwriter::Map(kOriginX - kHalfMap, kOriginY - kHalfMap, kOriginX + kHalfMap,
                                                kOriginY + kHalfMap, 4096, 4096);
    map.layers = layers;
    plan.maps.push_back(map);
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> entries;
    for (const auto& [id, text] : texts) {
        entries.push_back({id, chartwriter::Bytes(text)});
    }
    if (!entries.empty()) {
        plan.languages = {chartwriter::Language("EN", 0, {chartwriter::Block(3000, 3100, entries)})};
    }
    return plan;
}

} // namespace signs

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
        cha_CloseChartFile();
        char path[CFA_PATH_CHARS];
        cfa_MakeFullPath("SIGNS", ".qx2", CFA_DIR_CHARTS, path);
        std::filesystem::create_directories(std::filesystem::path(Path(path)).parent_path());
        ASSERT_TRUE(chartwriter::WriteFile(Path(path), bytes));
        ChInfo[signs::kSlot] = po_open(path, O_RDONLY, 0);
        drch_cfFile[signs::kSlot] = po_open(path, O_RDONLY, 0);
        ASSERT_GE(ChInfo[signs::kSlot], 0);
        ch2_ClearMapDirectory(&QX2MapDirectory);
        int32_t count = 0;
        ASSERT_EQ(ch2_LoadMapDirectory(signs::kSlot, &QX2MapDirectory, &count), KTX_SUCCESS);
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
        MapContext& map = gSignsMgr.map;
        KtxStatus status = SelectMap_2d(&map, &gSignsMgr.resources, signs::kOriginX, signs::kOriginY);
        EXPECT_EQ(status, KTX_SUCCESS);
        SetNavSignsLayers(&map, gSignsMgr.mode);
        int32_t count = capacity;
        status = RetrieveData_2d(&map, &gSignsMgr.resources, out->data(), &count);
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
