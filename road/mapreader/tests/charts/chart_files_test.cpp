// The road card's chart side: the 3D dataset table and its lookup, the
// aerial-photo chart table read through the photo index's road build, the
// photo drawing step by step, and the road file layer's reads and seeks.
#include "chart/cha.h"
#include "chart/chart_status.h"
#include "platform/cfapi.h"
#include "road/mapreader/AerialPhotos.h"
#include "road/mapreader/ChartFiles.h"
#include "road/mapreader/tests/charts/chart_side_calls.h"
#include "terrain/image/iit.h"
#include "tools/chartwriter/photo_chart.h"
#include "tools/imagewriter/imagewriter.h"
#include "tools/sandbox/sandbox_test.h"

#include <fcntl.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

using chartwriter::PhotoIndexPlan;
using chartwriter::PhotoItem;
using chartwriter::PhotoPlan;
using testing::ElementsAre;
using testing::HasSubstr;

// Runs the chart side against files written into a sandboxed card. A test writes datasets, charts
// or photos first, then scans, since the scans fill the global tables g_3DDatasets and
// g_RoadCharts that the lookups and the photo drawing read. The terrain library is replaced by a
// recorder, chart_Calls(), which decides which datasets are accepted and keeps the order of the
// calls. Tables and recorder outlive a test, so the fixture clears them around each one.
// Rectangles are left, bottom, right, top throughout.
constexpr const char* kCharts = "/mnt/SD/Quillare/Charts/";
constexpr const char* kTopdown = "/mnt/SD/Quillare/Charts/Topdown/";
// The recorder's entry for setting the data path: the word "path" and the tile directory. Tests
// compare it whole.
constexpr const char* kTiles = "path /mnt/SD/Quillare/Charts/3D/";

// Describes a photo for a chart's index but writes no image. The default 64 x 64 matches the
// images PhotoFile writes; a name without such a file stands for a photo missing from the card.
PhotoItem Photo(std::array<int32_t, 4> box, const std::string& name, uint32_t width = 64, uint32_t height = 64)
{
    PhotoPlan photo;
    for (int k = 0; k < 4; ++k) {
        photo.box[k] = box[k];
    }
    photo.width = width;
    photo.height = height;
    photo.name = name;
    return PhotoItem{photo, std::nullopt, std::nullopt};
}

// A photo index and the chart rectangle in its chart information.
struct PhotoChart {
    PhotoIndexPlan plan;
    // Kept apart from the plan because BuildPhotoChart takes it as an argument of its own.
    std::array<int32_t, 4> rect;
};

PhotoChart Index(std::array<int32_t, 4> rect, std::vector<PhotoItem> photos = {})
{
    PhotoChart chart{{}, rect};
    chart.plan.items = std::move(photos);
    return chart;
}

// Fixture with an empty chart directory. Its helpers assert inside void functions, so a failed
// write ends the helper and marks the test failed, but the test body runs on.
class ChartCard : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // Creates Charts as well, the parent directory, into which the dataset and chart helpers
        // write.
        std::filesystem::create_directories(Path(kTopdown));
        chart_Calls().Reset();
        reset_chart_cache();
    }
    void TearDown() override
    {
        // Charts are released while the sandbox still stands; the dataset table has no reset call
        // here, so its count is set to 0 by hand.
        reset_chart_cache();
        g_3DDatasets.count = 0;
        SandboxTest::TearDown();
    }

    void Dataset(const std::string& name, std::array<double, 4> bounds, bool accepted = true)
    {
        // The content does not matter: the recorder accepts a dataset by its full card path. With
        // accepted false the file is on the card, but its open is refused.
        ASSERT_TRUE(Write(kCharts + name + ".dds", "dataset"));
        if (accepted) {
            chart_Calls().accepted[std::string(kCharts) + name + ".dds"] = bounds;
        }
    }
    void Chart(const std::string& name, const PhotoChart& chart)
    {
        ASSERT_TRUE(chartwriter::WriteFile(Path(kCharts + name + ".ap"),
                                           chartwriter::BuildPhotoChart(chart.plan, chart.rect)));
    }
    void PhotoFile(const std::string& name, uint32_t seed)
    {
        ASSERT_TRUE(imagewriter::WriteFile(Path(kTopdown + name),
                                           imagewriter::EncodeJpeg(imagewriter::Aerial(64, 64, seed))));
    }
};

TEST_F(ChartCard, PathsAreTheRootDirectoryNameAndExtensionWhenTheyFit)
{
    char out[ROAD_PATH_CHARS];
    ASSERT_TRUE(make_data_path("P1", ".ap", ROAD_CHARTS_DIR, out));
    EXPECT_STREQ(out, "/mnt/SD/Quillare/Charts/P1.ap");
    build_3d_charts_path(out);
    EXPECT_STREQ(out, "/mnt/SD/Quillare/Charts/3D/");
    // The longest name that fits: the buffer less 1 for the closing zero, 24 for the directory and
    // 3 for ".ap".
    const std::string fits(ROAD_PATH_CHARS - 1 - std::strlen("/mnt/SD/Quillare/Charts/") - 3, 'n');
    EXPECT_TRUE(make_data_path(fits.c_str(), ".ap", ROAD_CHARTS_DIR, out));
    EXPECT_EQ(std::strlen(out), size_t{ROAD_PATH_CHARS - 1});
    // One character more fails, and the buffer is left as an empty string instead of a shortened
    // path that could name another file.
    EXPECT_FALSE(make_data_path((fits + "n").c_str(), ".ap", ROAD_CHARTS_DIR, out));
    EXPECT_STREQ(out, "");
}

TEST_F(ChartCard, DatasetsAreOpenedFromTheirOwnPathsBetweenDataPathSettings)
{
    Dataset("a", {10.5, 20.5, 110.9, 120.2});
    Dataset("b", {200, 300, 400, 500});
    Dataset("c", {0, 0, 1, 1}, false);
    scan_3d_datasets();
    ASSERT_EQ(g_3DDatasets.count, 2);
    std::vector<std::string> paths = {g_3DDatasets.entries[0].path, g_3DDatasets.entries[1].path};
    // The order in which a directory lists its files is not fixed, so the paths are sorted before
    // they are compared.
    std::sort(paths.begin(), paths.end());
    EXPECT_THAT(paths, ElementsAre("/mnt/SD/Quillare/Charts/a.dds", "/mnt/SD/Quillare/Charts/b.dds"));

    // Every accepted open: the data path set, the bounds read, the dataset
    // closed; the path set before the first and after the last.
    const std::vector<std::string>& calls = chart_Calls().calls;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front(), kTiles);
    EXPECT_EQ(calls.back(), kTiles);
    for (size_t i = 0; i < calls.size(); ++i) {
        // The refused "c" is passed over: the sequence checked below holds for accepted opens
        // only.
        if (calls[i].rfind("open ", 0) == 0 && chart_Calls().accepted.count(calls[i].substr(5))) {
            // Keeps the range of three calls below from running past the end of the record.
            ASSERT_LT(i + 3, calls.size());
            EXPECT_THAT(std::vector<std::string>(calls.begin() + i + 1, calls.begin() + i + 4),
                        ElementsAre(kTiles, "extents", "close"));
        }
    }
    // Finds the entry of a.dds, since either dataset may come first. Its bounds are stored as
    // read, with their fractions; truncation belongs to the lookup.
    const int a = std::string(g_3DDatasets.entries[0].path).find("a.dds") != std::string::npos ? 0 : 1;
    EXPECT_EQ(g_3DDatasets.entries[a].bounds[0], 10.5);
    EXPECT_EQ(g_3DDatasets.entries[a].bounds[3], 120.2);
}

TEST_F(ChartCard, ACardWithoutDatasetsLeavesTheLibraryAlone)
{
    // A stale count, which the scan has to clear even when it finds nothing.
    g_3DDatasets.count = 3;
    scan_3d_datasets();
    EXPECT_EQ(g_3DDatasets.count, 0);
    // Not even the data path is set when there is no dataset to open.
    EXPECT_TRUE(chart_Calls().calls.empty());
}

TEST_F(ChartCard, TheTableHoldsTheFirstTwentyAcceptedDatasets)
{
    for (int i = 0; i < 21; ++i) {
        Dataset("d" + std::to_string(i), {0, 0, 1, 1});
    }
    scan_3d_datasets();
    EXPECT_EQ(g_3DDatasets.count, ROAD_MAX_3D_DATASETS);
    int opened = 0;
    for (const std::string& call : chart_Calls().calls) {
        opened += call.rfind("open ", 0) == 0 ? 1 : 0;
    }
    // The scan stops at a full table: the dataset left over is not opened at all, rather than
    // opened and dropped.
    EXPECT_EQ(opened, ROAD_MAX_3D_DATASETS);
}

TEST_F(ChartCard, TheDatasetFoundIsTheFirstWhoseTruncatedBoundsMeetTheArea)
{
    Dataset("a", {100.9, 100.9, 200.9, 200.9});
    scan_3d_datasets();
    ASSERT_EQ(g_3DDatasets.count, 1);
    struct Case {
        std::array<int32_t, 4> area;
        int found;
    };
    // The bounds count as 100, 100, 200, 200, edges included. An area ending at 100 therefore
    // meets the dataset and one ending at 99 does not; one starting at 201 misses although 200.9
    // would round up to it.
    const Case cases[] = {
        {{150, 150, 160, 160}, 1},   // inside
        {{200, 120, 300, 130}, 1},   // touches the right edge (200.9 truncated to 200)
        {{0, 0, 100, 100}, 1},       // touches the corner
        {{201, 120, 300, 130}, 0},   // beyond the truncated edge
        {{0, 0, 99, 99}, 0},
    };
    for (const Case& c : cases) {
        // A lookup that finds nothing must leave the caller's buffer as it was.
        char out[ROAD_PATH_CHARS] = "unchanged";
        EXPECT_EQ(find_3d_dataset(c.area.data(), out), c.found) << c.area[0];
        EXPECT_STREQ(out, c.found ? "/mnt/SD/Quillare/Charts/a.dds" : "unchanged");
    }
}

// Bounds a dataset's header gives past the 32-bit range, or not numbers,
// are held to the range's ends (NaN 0) before they are compared.
TEST_F(ChartCard, DatasetBoundsPastTheRangeAreHeldToIt)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::array<double, 4> bounds;
        std::array<int32_t, 4> area;
        int found;
    };
    // Each edge is held to the 32-bit range before the comparison. 2147483648.0 becomes INT32_MAX,
    // so an area at that very point touches it. NaN becomes 0: as left edge it lies right of an
    // area ending at -1, a miss; as right edge it gives -10 to 0, which covers -5 to -1. With both
    // edges at -1e300 and -1e299 the box shrinks to the point INT32_MIN, which only an area
    // reaching that point meets.
    const Case cases[] = {
        {"beyond both ends", {-1e300, -inf, 1e300, inf}, {150, -150, 160, 160}, 1},
        {"at the ends", {INT32_MIN, INT32_MIN, INT32_MAX, 2147483648.0}, {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}, 1},
        {"one past the ends", {-2147483649.0, 0, 2147483648.0, 1}, {INT32_MIN, 0, INT32_MIN, 0}, 1},
        {"NaN left and bottom", {nan, nan, 10, 10}, {-5, -5, -1, -1}, 0},
        {"NaN right and top", {-10, -10, nan, nan}, {-5, -5, -1, -1}, 1},
        {"negative beyond the range", {-1e300, -1e300, -1e299, -1e299}, {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN}, 1},
        {"negative beyond, area inside", {-1e300, -1e300, -1e299, -1e299}, {0, 0, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_3DDatasets.count = 0;
        chart_Calls().Reset();
        // The same file name in each round, so the card holds one dataset however many cases have
        // run.
        Dataset("far", c.bounds);
        scan_3d_datasets();
        ASSERT_EQ(g_3DDatasets.count, 1);
        char out[ROAD_PATH_CHARS] = "unchanged";
        EXPECT_EQ(find_3d_dataset(c.area.data(), out), c.found);
        EXPECT_STREQ(out, c.found ? "/mnt/SD/Quillare/Charts/far.dds" : "unchanged");
    }
}

TEST_F(ChartCard, ChartsAreReadIntoTheTableWithTheirRectangles)
{
    EXPECT_EQ(scan_aerial_charts(), -1);   // none on the card
    Chart("north", Index({0, 1000, 500, 2000}));
    Chart("south", Index({0, 0, 500, 999}));
    ASSERT_EQ(scan_aerial_charts(), 0);
    ASSERT_EQ(g_RoadCharts.count, 2);
    // Either chart may land in slot 0, so the slot is looked up by name; 1 - north is then the
    // other one.
    const int north = std::string(g_RoadCharts.slots[0].name) == "north" ? 0 : 1;
    EXPECT_STREQ(g_RoadCharts.slots[1 - north].name, "south");
    EXPECT_THAT(g_RoadCharts.slots[north].rect, ElementsAre(0, 1000, 500, 2000));
    EXPECT_THAT(g_RoadCharts.slots[1 - north].rect, ElementsAre(0, 0, 500, 999));

    struct Case {
        std::array<int32_t, 4> area;
        int slot;
    };
    // The rectangles share no point, south ending at 999 and north starting at 1000, so the slot
    // expected does not depend on the scan order. An area starting at 501 is past the right edge
    // of both.
    const Case cases[] = {
        {{10, 1500, 20, 1600}, north},
        {{10, 10, 20, 20}, 1 - north},
        {{500, 2000, 600, 2100}, north},   // the corner touches
        {{501, 0, 600, 100}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find_aerial_chart(c.area.data()), c.slot) << c.area[0] << "," << c.area[1];
    }
    // Slots 0 and 1 are filled, 2 is free, and -1 and 20 lie outside the table; these answer 0 as
    // a free slot does.
    for (const auto& [slot, loaded] : std::vector<std::pair<int32_t, int>>{{0, 1}, {1, 1}, {2, 0}, {-1, 0}, {20, 0}}) {
        EXPECT_EQ(cha_IsChartLoaded(slot), loaded) << slot;
    }
    // Filled with nines to show that a failed call overwrites the rectangle with zeros.
    int32_t rect[4] = {9, 9, 9, 9};
    EXPECT_NE(get_aerial_chart_rect(2, rect), KTX_SUCCESS);
    EXPECT_THAT(rect, ElementsAre(0, 0, 0, 0));
}

// A chart that fails is closed and its slot taken by the next one, whose
// bytes are its own, not the cached pages of the one before.
TEST_F(ChartCard, AFailedChartIsClosedAndItsSlotServesTheNext)
{
    // Several failing charts, because the listing order is not fixed and the good one should have
    // failures read before it.
    for (int i = 0; i < 4; ++i) {
        PhotoChart bad = Index({0, 0, 1, 1});
        bad.plan.info.presence = 0x12345678;
        Chart("bad" + std::to_string(i), bad);
    }
    Chart("good", Index({7, 8, 9, 10}));
    ASSERT_TRUE(Write(std::string(kCharts) + "empty.ap", ""));
    // One chart that loads is enough for success, whatever the others did.
    ASSERT_EQ(scan_aerial_charts(), 0);
    ASSERT_EQ(g_RoadCharts.count, 1);
    EXPECT_STREQ(g_RoadCharts.slots[0].name, "good");
    EXPECT_THAT(g_RoadCharts.slots[0].rect, ElementsAre(7, 8, 9, 10));
    EXPECT_EQ(cha_IsChartLoaded(1), 0);
    reset_chart_cache();
    EXPECT_EQ(g_RoadCharts.count, 0);
    EXPECT_EQ(cha_IsChartLoaded(0), 0);
}

TEST_F(ChartCard, TheChartTableHoldsTwentyAndThenAnswersFull)
{
    for (int i = 0; i < 21; ++i) {
        Chart("c" + std::to_string(i), Index({i, 0, i + 1, 1}));
    }
    // The same answer as for a card without charts; only the count tells a full table from an
    // empty one.
    EXPECT_EQ(scan_aerial_charts(), -1);
    EXPECT_EQ(g_RoadCharts.count, ROAD_CHART_SLOTS);
}

TEST_F(ChartCard, TheAreaSpanIsComparedWithThirtyDegrees)
{
    // The limit lies between these widths, 1,000,000 and 4,000,000. The wide area crosses 0, so
    // its width comes from right less left, not from either edge alone.
    const int32_t narrow[4] = {0, 0, 1000000, 1000};
    const int32_t wide[4] = {-2000000, 0, 2000000, 1000};
    EXPECT_LT(compare_area_span(narrow), 0);
    EXPECT_GT(compare_area_span(wide), 0);
}

// Photos of the west and east half of the area, one more of the area whose
// file is missing, and one outside.
class PhotoDrawing : public ChartCard {
protected:
    void SetUp() override
    {
        ChartCard::SetUp();
        // Parallel arrays: each size goes with the count at the same index, and the 4 passed below
        // is their length.
        const int32_t toolkitSizes[] = {256, 128, 64, 32};
        const int32_t toolkitCounts[] = {8, 16, 32, 64};
        ASSERT_EQ(iitInitToolkit(1024 * 1024, 4, toolkitSizes, toolkitCounts), 0);
        // The order matters to the tests: the last photo selected is drawn first, so east comes
        // before west.
        Chart("photos", Index({0, 0, 10000, 10000}, {Photo({0, 0, 500, 1000}, "west.jpg"),
                                                    Photo({0, 0, 1000, 1000}, "missing.jpg"),
                                                    Photo({500, 0, 1000, 1000}, "east.jpg"),
                                                    Photo({5000, 5000, 6000, 6000}, "far.jpg")}));
        PhotoFile("west.jpg", 1);
        PhotoFile("east.jpg", 2);
        PhotoFile("far.jpg", 3);
        ASSERT_EQ(scan_aerial_charts(), 0);
        // Zero marks a pixel not yet painted, which is what Painted relies on.
        pixels.assign(64 * 64, 0);
        // 64 x 64 pixels of 2 bytes, 8192 in all, in the vector's own storage; resizing pixels
        // after this would leave the pointer dangling.
        output = {pixels.data(), 64, 64, 2, 64 * 64 * 2};
    }
    void TearDown() override
    {
        // The toolkit's open file is closed before the toolkit shuts down, and both come before
        // the base class takes the card away.
        iitForceFileClose();
        iitShutdown();
        ChartCard::TearDown();
    }
    // Counts painted pixels in columns x0 up to but not including x1, over the full height; a full
    // half is 32 * 64 = 2048.
    int Painted(int x0, int x1) const
    {
        int n = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += pixels[y * 64 + x] != 0 ? 1 : 0;
            }
        }
        return n;
    }

    // 1000 units across 64 pixels, so the photos' common edge at 500 falls on column 32.
    const int32_t area[4] = {0, 0, 1000, 1000};
    std::vector<uint16_t> pixels;
    itlImage output{};
    // Carried from step to step: it holds the chart slot and the photos still to draw.
    AerialPhotoSelection selection{};
};

TEST_F(PhotoDrawing, EachStepDrawsOnePhotoOfTheSelection)
{
    ASSERT_EQ(draw_aerial_photos(&selection, &output, area, 100.0, 1), KTX_SUCCESS);
    // The last selected, the east photo, fills the east half.
    EXPECT_EQ(selection.slot, 0);
    // West alone is left. The photo without a file is not counted, and the far one lies outside
    // the area.
    EXPECT_EQ(selection.photos.count, 1);
    EXPECT_EQ(Painted(0, 32), 0);
    EXPECT_EQ(Painted(32, 64), 32 * 64);
    ASSERT_EQ(draw_aerial_photos(&selection, &output, area, 100.0, 0), KTX_SUCCESS);
    EXPECT_EQ(selection.photos.count, 0);
    EXPECT_EQ(Painted(0, 32), 32 * 64);
    // Nothing of the selection left: the search goes on and finds no more.
    EXPECT_EQ(draw_aerial_photos(&selection, &output, area, 100.0, 0), ROAD_PHOTO_NONE);
    // A new first step selects afresh.
    EXPECT_EQ(draw_aerial_photos(&selection, &output, area, 100.0, 1), KTX_SUCCESS);
    EXPECT_EQ(selection.photos.count, 1);
}

TEST_F(PhotoDrawing, AnAreaOutsideEveryChartHasNoPhoto)
{
    // Beyond the chart's own rectangle, which ends at 10000, so no chart is found and no photo is
    // looked for.
    const int32_t away[4] = {20000, 20000, 21000, 21000};
    EXPECT_EQ(draw_aerial_photos(&selection, &output, away, 100.0, 1), ROAD_PHOTO_NONE);
    EXPECT_EQ(Painted(0, 64), 0);
}

TEST_F(PhotoDrawing, APhotoTheToolkitCannotReadIsReported)
{
    // Replaced after the scan: the file exists and is selected, and fails only when it is decoded,
    // unlike the missing photo, which is passed over without a report.
    ASSERT_TRUE(Write(std::string(kTopdown) + "east.jpg", "not a photo"));
    testing::internal::CaptureStdout();
    const KtxStatus drawn = draw_aerial_photos(&selection, &output, area, 100.0, 1);
    const std::string printed = testing::internal::GetCapturedStdout();
    // Compared after the capture has ended, so that a failure message is not swallowed with the
    // captured output.
    EXPECT_EQ(drawn, ROAD_PHOTO_IMAGE_FAILED);
    EXPECT_THAT(printed, HasSubstr("\n\r Image error -"));
    // The next step draws the next photo.
    EXPECT_EQ(draw_aerial_photos(&selection, &output, area, 100.0, 0), KTX_SUCCESS);
    // The failed photo has left the selection, so the step after it goes on to west instead of
    // failing again.
    EXPECT_EQ(Painted(0, 32), 32 * 64);
}

TEST_F(ChartCard, TheRoadFileLayerReportsAnEmptyReadAndAFailedSeekAndAnswersZero)
{
    ASSERT_TRUE(Write("/mnt/SD/file.bin", "abc"));
    const int fd = po_open("/mnt/SD/file.bin", O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    char buffer[8];
    // A short read is no error: 3 of the 8 bytes asked for, and nothing printed.
    EXPECT_EQ(po_read(fd, buffer, sizeof buffer), 3);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(po_read(fd, buffer, sizeof buffer), 0);
    EXPECT_EQ(po_lseek(fd, 100, SEEK_SET), 100);   // past the end: allowed
    EXPECT_EQ(po_read(fd, buffer, sizeof buffer), 0);
    // The system refuses a negative position, and the layer turns its -1 into 0. A caller cannot
    // tell this from a seek to the start; only the printed line shows it.
    EXPECT_EQ(po_lseek(fd, -0x20, SEEK_SET), 0);
    po_close(fd);
    EXPECT_EQ(po_read(fd, buffer, sizeof buffer), 0);   // a closed file: -1 from the system
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    // One line for each failing call, in order: two reads at or past the end, the seek, and the
    // read after closing. The offset -0x20 prints as 32-bit hex, ffffffe0.
    EXPECT_EQ(printed, "\n\r ERROR from read : bytes read 0\n\r"
                       "\n\r ERROR from read : bytes read 0\n\r"
                       "\n\r Seek error -1 at offset ffffffe0 \n\r"
                       "\n\r ERROR from read : bytes read -1\n\r");
    EXPECT_THAT(errors, HasSubstr("po_lseek:: "));
    EXPECT_THAT(errors, HasSubstr("po_read: "));
}

} // namespace
