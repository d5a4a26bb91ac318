// The chart slots, their names and the contexts of the chart families.
#include "chart/tests/chart_fixture.h"

#include <cstring>

class ChartSetTest : public ChartTest {};

TEST_F(ChartSetTest, ClosingFreesEverySlotAndName)
{
    const std::string chart = ChartPath("A");
    // One byte is enough: OpenSlot only opens the file, and nothing in this test reads a chart
    // header.
    WriteBytes(chart, {0});
    OpenSlot(0, chart);
    OpenSlot(153, chart);
    std::strcpy(ChartNames[0], CHA_BASE_CHART_NAME);
    std::strcpy(ChartNames[3], "ALPS");
    // Set by hand, because OpenSlot fills the handles of a slot but leaves the count and the names
    // alone.
    NumOfLoadedCharts = 3;
    EXPECT_EQ(cha_IsChartLoaded(0), 1);
    EXPECT_EQ(cha_IsChartLoaded(153), 1);
    EXPECT_EQ(cha_IsChartLoaded(154), 0);
    EXPECT_EQ(cha_IsChartLoaded(250), 0);
    EXPECT_EQ(cha_IsChartLoaded(-1), 0);
    EXPECT_EQ(cha_IsVellumaChartLoaded(), 1);
    EXPECT_EQ(fe_GetNumLoadedCharts(), 3);

    EXPECT_EQ(cha_CloseChartFile(), KTX_SUCCESS);
    // SetUp renews the record after its own close, so this code can only come from the close just
    // above.
    EXPECT_EQ(neighbours.chartCode, "DEDAZ");
    EXPECT_EQ(ChInfo[153], CHA_CLOSED);
    EXPECT_EQ(drch_cfFile[0], CHA_CLOSED);
    EXPECT_EQ(cha_IsVellumaChartLoaded(), 0);
    EXPECT_EQ(fe_GetNumLoadedCharts(), 0);
    // A freed name is a single space, so code that looks for a free entry must not test for a zero
    // length.
    for (const auto& name : ChartNames) {
        EXPECT_STREQ(name, " ");
    }
}

TEST_F(ChartSetTest, PortDatabaseSlotsCountUpToTheLastLoadedChart)
{
    const std::string chart = ChartPath("B");
    WriteBytes(chart, {0});
    OpenSlot(155, chart);
    // Slot 155 is chart 5 of the slots that start at 150. With a count of 4 the search ends at 154
    // and misses it; with 5 it reaches 155.
    NumOfLoadedCharts = 4;
    EXPECT_EQ(cha_IsVellumaChartLoaded(), 0);
    NumOfLoadedCharts = 5;
    EXPECT_EQ(cha_IsVellumaChartLoaded(), 1);
}

TEST_F(ChartSetTest, ChartNamesByChartNumber)
{
    std::strcpy(ChartNames[7], "COAST");
    char name[CHA_NAME_CHARS + 1] = {};
    // Slots 50 apart share a chart number and so a name: 207 - 4 * 50 = 7.
    for (ChartSlot slot : {7, 57, 107, 157, 207}) {
        EXPECT_EQ(cha_GetChartFileName(slot, name), KTX_SUCCESS);
        EXPECT_STREQ(name, "COAST");
    }
    EXPECT_EQ(cha_GetChartFileName(250, name), CHA_BAD_SLOT);
    EXPECT_EQ(cha_GetChartFileName(-1, name), CHA_BAD_SLOT);
}

TEST_F(ChartSetTest, FamilyContexts)
{
    MapContext* context = nullptr;
    MapDirectory* directory = nullptr;
    ResourceContext* resources = nullptr;
    const struct {
        int family;
        MapContext* context;
        MapDirectory* directory;
        ResourceContext* resources;
    } cases[] = {
        {CHA_FAMILY_CHART, &QX2MapContext, &QX2MapDirectory, &QX2ResourceContext},
        {CHA_FAMILY_PANORAMIC, &PPMapContext, &PPMapDirectory, &PPResourceContext},
        {CHA_FAMILY_PORT_GUIDE, &PSGMapContext, &PSGMapDirectory, &PSGResourceContext},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fe_GetMapContext(&context, c.family), KTX_SUCCESS);
        EXPECT_EQ(fe_GetMapDirectory(&directory, c.family), KTX_SUCCESS);
        EXPECT_EQ(fe_GetResourceContext(&resources, c.family), KTX_SUCCESS);
        EXPECT_EQ(context, c.context);
        EXPECT_EQ(directory, c.directory);
        EXPECT_EQ(resources, c.resources);
        EXPECT_EQ(resources->slot, -1);
    }
    // The port database family and the number -1 both get the port guide's structures, with
    // success, so the caller still ends up with a usable pointer.
    EXPECT_EQ(fe_GetMapContext(&context, CHA_FAMILY_PORT_DATABASE), KTX_SUCCESS);
    EXPECT_EQ(fe_GetMapDirectory(&directory, -1), KTX_SUCCESS);
    EXPECT_EQ(context, &PSGMapContext);
    EXPECT_EQ(directory, &PSGMapDirectory);
}

TEST_F(ChartSetTest, PhotoFilesAreLookedForInTheAerialPhotoDirectory)
{
    char path[CFA_PATH_CHARS];
    cfa_MakeFullPath("P0001.jp2", "", CFA_DIR_TOPDOWN, path);
    WriteBytes(path, {1});
    EXPECT_EQ(ap_CheckFile(0, "P0001.jp2"), 1);
    EXPECT_EQ(ap_CheckFile(0, "P0002.jp2"), 0);
    // Without the card's id file the card counts as absent, and the photo is no longer found
    // although its file is still in place.
    std::filesystem::remove(Path("/sys/block/mmcblk0/device/cid"));
    EXPECT_EQ(ap_CheckFile(0, "P0001.jp2"), 0);
}
