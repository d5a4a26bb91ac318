// The picture viewer: the whole picture fitted, zoomed from the centre and
// scrolled to its edges, a picture smaller than the window, and the states
// before and after an open.
#include "road/mapreader/CPictureView.h"
#include "road/mapreader/tests/charts/chart_side_calls.h"
#include "terrain/image/iit.h"
#include "tools/imagewriter/imagewriter.h"
#include "ui/screenshot.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Decoders may round a sample differently on another processor.
bool Near(uint16_t a, uint16_t b)
{
    // Compared channel by channel, since a difference of the packed values would weigh red far
    // above blue. Red 10 against 12 passes, 10 against 13 does not.
    const auto close = [](int x, int y) { return std::abs(x - y) <= 2; };
    return close(a >> 11, b >> 11) && close((a >> 5) & 0x3F, (b >> 5) & 0x3F) && close(a & 0x1F, b & 0x1F);
}

class PictureView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's final name over the X's, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/k5-pictures-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        const int32_t sizes[] = {256, 128, 64, 32};
        const int32_t counts[] = {8, 16, 32, 64};
        ASSERT_EQ(iitInitToolkit(3 * 1024 * 1024, 4, sizes, counts), 0);
        chart_Calls().Reset(240, 320);
    }
    void TearDown() override
    {
        // Files are closed while the toolkit still runs, and the folder goes last. The view itself
        // is destroyed only after this, with the fixture.
        iitForceFileClose();
        iitShutdown();
        std::filesystem::remove_all(folder);
    }

    std::string Picture(int32_t width, int32_t height)
    {
        // The size is part of the name, so pictures of different sizes in one test do not
        // overwrite each other.
        const std::string path = folder + "/p" + std::to_string(width) + "x" + std::to_string(height) + ".jpg";
        EXPECT_TRUE(imagewriter::WriteFile(path, imagewriter::EncodeJpeg(imagewriter::Harbour(width, height))));
        return path;
    }
    void ExpectWindow(const std::string& name)
    {
        scr_CompareWithReference(scr_SurfaceImage(&chart_Calls().windowContext),
                                 std::string(K5_TEST_SOURCE_DIR) + "/data/references/" + name + ".png", name,
                                 "reference-failures", Near);
    }
    // Rows from the top that hold a pixel other than the first row's last.
    int32_t PaintedRows()
    {
        const GrContext& gc = chart_Calls().windowContext;
        // The bottom right pixel gives the cleared colour, so the count holds only for a picture
        // that leaves that corner free, as 240 x 80 does in a window of 240 x 320.
        const uint16_t cleared = gf_GetPixel(&gc, gc.width - 1, gc.height - 1);
        int32_t rows = 0;
        for (int32_t row = 0; row < gc.height; ++row) {
            for (int32_t x = 0; x < gc.width; ++x) {
                if (gf_GetPixel(&gc, x, row) != cleared) {
                    // Keeps the last painted row plus one, so unpainted rows above or inside the
                    // picture count too.
                    rows = row + 1;
                    break;
                }
            }
        }
        return rows;
    }

    std::string folder;
    CWin window;
    // Declared after the window it points to, so it is built later and destroyed earlier.
    CPictureView view{&window};
};

TEST_F(PictureView, ABigPictureIsFittedThenZoomedFromItsCentreAndScrolledToTheEdge)
{
    // Before an open, scrolling and zooming answer 0 and leave the state at 0.
    EXPECT_EQ(view.GetState(), 0);
    EXPECT_EQ(view.ScrollLeft(), 0);
    EXPECT_EQ(view.ZoomOut(), 0);
    EXPECT_EQ(view.ZoomIn(), 0);
    EXPECT_EQ(view.GetState(), 0);

    MYSTRING path = Picture(480, 640);
    ASSERT_GE(view.Open(path), 0);
    EXPECT_EQ(view.GetState(), 1);
    // The shown size counts picture pixels, not window pixels: the whole 480 are visible although
    // the window is 240 wide.
    EXPECT_EQ(view.GetShownWidth(), 480);
    ExpectWindow("picture_whole");
    EXPECT_EQ(view.ScrollLeft(), 0);   // whole: scrolling does nothing
    EXPECT_EQ(view.ZoomOut(), 0);

    ASSERT_GE(view.ZoomIn(), 0);
    EXPECT_EQ(view.GetState(), 2);
    // The window's size is cut from the middle of the picture: (480 - 240) / 2 = 120 across and
    // (640 - 320) / 2 = 160 down.
    EXPECT_EQ(view.GetXOffset(), 120);
    EXPECT_EQ(view.GetYOffset(), 160);
    EXPECT_EQ(view.GetShownWidth(), 240);
    EXPECT_EQ(view.GetShownHeight(), 320);
    ExpectWindow("picture_zoomed");
    EXPECT_EQ(view.ZoomIn(), 0);
    for (int step = 1; step <= 12; ++step) {
        ASSERT_GE(view.ScrollLeft(), 0) << step;
        EXPECT_EQ(view.GetXOffset(), 120 - 10 * step);
    }
    // Twelve steps of 10 have used up the 120 pixels on the left. At an edge the answer is -1,
    // while the whole view answered 0.
    EXPECT_EQ(view.ScrollLeft(), -1);
    for (int step = 1; step <= 16; ++step) {
        ASSERT_GE(view.ScrollDown(), 0) << step;
    }
    // 160 + 16 * 10 = 320, which is the lowest offset: 640 rows less the 320 shown.
    EXPECT_EQ(view.GetYOffset(), 320);
    EXPECT_EQ(view.ScrollDown(), -1);
    ASSERT_GE(view.ScrollUp(), 0);
    EXPECT_EQ(view.GetYOffset(), 310);

    ASSERT_GE(view.ZoomOut(), 0);
    EXPECT_EQ(view.GetState(), 1);
    EXPECT_EQ(view.GetXOffset(), 0);
}

TEST_F(PictureView, AWidePictureIsFittedToTheWindowsWidth)
{
    MYSTRING path = Picture(300, 100);
    ASSERT_GE(view.Open(path), 0);
    // 300 pixels shrink to 240, a factor of 0.8, so the 100 rows become 80.
    EXPECT_EQ(PaintedRows(), 80);   // 240 x 80
    ExpectWindow("picture_wide");
    // Zoomed, 60 pixels of room across: 30 from the centre, then steps of 10.
    ASSERT_GE(view.ZoomIn(), 0);
    EXPECT_EQ(view.GetXOffset(), 30);
    EXPECT_EQ(view.GetYOffset(), 0);
    for (const int32_t expected : {40, 50, 60}) {
        ASSERT_GE(view.ScrollRight(), 0);
        EXPECT_EQ(view.GetXOffset(), expected);
    }
    EXPECT_EQ(view.ScrollRight(), -1);
    // The picture's 100 rows fit in the window's 320, so there is no room to scroll down.
    EXPECT_EQ(view.ScrollDown(), -1);
}

TEST_F(PictureView, APictureSmallerThanTheWindowIsShownAtItsSizeWithoutScrolling)
{
    MYSTRING path = Picture(100, 80);
    ASSERT_GE(view.Open(path), 0);
    ASSERT_GE(view.ZoomIn(), 0);
    EXPECT_EQ(view.GetXOffset(), 0);
    EXPECT_EQ(view.GetYOffset(), 0);
    EXPECT_EQ(view.GetShownWidth(), 100);
    EXPECT_EQ(view.GetShownHeight(), 80);
    for (auto scroll : {&CPictureView::ScrollLeft, &CPictureView::ScrollRight, &CPictureView::ScrollUp,
                        &CPictureView::ScrollDown}) {
        EXPECT_EQ((view.*scroll)(), -1);
    }
    // The last painted row is the 80th, so the picture lies at the window's top and is not centred
    // down it.
    EXPECT_EQ(PaintedRows(), 80);
    ExpectWindow("picture_small_zoomed");
}

TEST_F(PictureView, APictureTheToolkitCannotReadLeavesTheStateAlone)
{
    const std::string bad = folder + "/bad.jpg";
    ASSERT_TRUE(imagewriter::WriteFile(bad, {1, 2, 3}));
    MYSTRING path = bad;
    EXPECT_LT(view.Open(path), 0);
    EXPECT_EQ(view.GetState(), 0);
    MYSTRING good = Picture(480, 640);
    ASSERT_GE(view.Open(good), 0);
    ASSERT_GE(view.ZoomIn(), 0);
    // A failed open must not disturb the picture already shown: the state stays zoomed.
    EXPECT_LT(view.Open(path), 0);
    EXPECT_EQ(view.GetState(), 2);
}

} // namespace
