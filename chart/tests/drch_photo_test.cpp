// Aerial photos and terrain contours of the chart-draw task: the photos of
// the view placed by the image toolkit (a fake that fills its
// destination), across the 180th meridian, without extent, past the target
// and from a damaged index; the contour interval by the range.
#include "chart/tests/drch_fixture.h"

#include "chart/chart_status.h"

namespace {

using namespace plotting;

// Has to equal the default imageColour of DrawNeighbours, which is what the fake toolkit paints.
constexpr uint16_t kPhotoColour = 0x07E0;

// Opens a chart with land and a coastline before each test; the test then opens its photo index
// and starts the task itself.
class DrawPhotos : public DrawTaskTest {
protected:
    void SetUp() override
    {
        DrawTaskTest::SetUp();
        OpenDrawMap(LandMap());
    }

    // Whether the coastline (the last layer) crosses column 100 of the
    // public picture.
    static bool CoastlineDrawn()
    {
        // The coastline climbs from 400 to 410 between columns 20 and 490, so it passes column 100
        // at about 402. The rows around that leave room for the line's width, and a pixel that is
        // neither photo nor paper must belong to it.
        for (int32_t y = 395; y <= 410; ++y) {
            if (PublicAt(100, y) != kPhotoColour && PublicAt(100, y) != kPaper) {
                return true;
            }
        }
        return false;
    }

    // Draws the view with photos while the first redraw is not done.
    void DrawWithPhotos(double range, uint32_t number = 1)
    {
        DrwData request = Request(DRCH_DRAW_ALL, number, range);
        // Request leaves this field at 1, without photos; 2 turns them on.
        drch_SetRequestField(&request, DrchField::PhotoOverlay, 2);
        DrawView(number, request);
    }
};

} // namespace

TEST_F(DrawPhotos, APhotoIsDrawnOverItsPartOfTheView)
{
    // The photo covers the view's left half and reaches 100 pixels beyond it.
    OpenPhotoIndex({Photo("LEFT.JPG", kOrigin - 100, kOrigin, kOrigin + 256, kOrigin + 512)});
    StartTask();
    DrawWithPhotos(4.0);
    ASSERT_EQ(drawNeighbours.imagePaths.size(), 1u);
    EXPECT_NE(drawNeighbours.imagePaths[0].find("LEFT.JPG"), std::string::npos);
    const itlRect& source = drawNeighbours.sources[0];
    const itlRect& destination = drawNeighbours.destinations[0];
    EXPECT_EQ(destination.x, 0);
    EXPECT_EQ(destination.y, 0);
    // The photo reaches from column -100 to 256. Clipped at column 0 it keeps 257 columns, since
    // both end columns count.
    EXPECT_NEAR(destination.width, 257, 1);
    EXPECT_NEAR(destination.height, 512, 1);
    // The photo's 1000 pixels span 356 stored pixels, of which the first 100 lie left of the view.
    // The source therefore starts at about 280 and is about 719 wide.
    EXPECT_NEAR(source.x, 1000 * 100 / 356, 2) << "the part of the photo in the view";
    EXPECT_NEAR(source.width, 1000 * 256 / 356, 3);
    EXPECT_EQ(PublicAt(200, 300), kPhotoColour);
    EXPECT_EQ(PublicAt(60, 60), kPhotoColour) << "over the land drawn before it";
    EXPECT_TRUE(CoastlineDrawn()) << "the layers after it are drawn over the photo";
    // Column 400 lies right of the photo's edge at 256 and holds no land either.
    EXPECT_EQ(PublicAt(400, 300), kPaper);
}

TEST_F(DrawPhotos, NoPhotoAboveRangeFour)
{
    OpenPhotoIndex({Photo("LEFT.JPG", kOrigin, kOrigin, kOrigin + 256, kOrigin + 512)});
    StartTask();
    // Just past the limit, while the second drawing at 4.0 sits exactly on it.
    DrawWithPhotos(4.01);
    EXPECT_TRUE(drawNeighbours.imagePaths.empty());
    DrawWithPhotos(4.0, 2);
    // The paths are not cleared between the drawings, so the one entry comes from the second.
    EXPECT_EQ(drawNeighbours.imagePaths.size(), 1u);
}

TEST_F(DrawPhotos, PhotosWithoutExtentOrOutsideTheViewAreSkipped)
{
    // FLAT.JPG has equal left and right edges, hence no width; AWAY.JPG starts 2000 pixels from
    // the origin of a view 512 wide.
    OpenPhotoIndex({Photo("GOOD.JPG", kOrigin + 300, kOrigin, kOrigin + 400, kOrigin + 100),
                    Photo("FLAT.JPG", kOrigin + 10, kOrigin + 10, kOrigin + 10, kOrigin + 200),
                    Photo("AWAY.JPG", kOrigin + 2000, kOrigin, kOrigin + 2100, kOrigin + 100)});
    StartTask();
    DrawWithPhotos(1.0);
    EXPECT_EQ(drawNeighbours.imagePaths.size(), 1u) << "only the photo with an extent in the view";
    EXPECT_EQ(PublicAt(350, 50), kPhotoColour);
}

TEST_F(DrawPhotos, AnImageThatCannotBeReadIsReportedAndTheDrawingGoesOn)
{
    OpenPhotoIndex({Photo("BAD.JPG", kOrigin, kOrigin, kOrigin + 256, kOrigin + 512)});
    // Any negative result makes the fake leave the target alone, so the land at (60, 60) must
    // still show its brown at the end.
    drawNeighbours.imageResult = -5;
    StartTask();
    // The message is printed by the task's thread, so the capture has to start before the request
    // is sent. DrawWithPhotos returns only after the finished picture, when the text is complete.
    testing::internal::CaptureStdout();
    DrawWithPhotos(1.0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Image error -5"), std::string::npos);
    EXPECT_EQ(PublicAt(60, 60), __getbrown());
}

TEST_F(DrawPhotos, ADamagedIndexHasNoPhoto)
{
    chartwriter::PhotoIndexPlan plan;
    plan.info.dataLength = 20;  // a chart info too short
    plan.items.push_back({Photo("LEFT.JPG", kOrigin, kOrigin, kOrigin + 256, kOrigin + 512), {}, {}});
    OpenBytes(kSlot + CHA_FAMILY_AERIAL * CHA_CHARTS, chartwriter::BuildPhotoIndex(plan), "PHOTOS");
    TopdownSearchState section{};
    TopdownPhotoList photos{};
    // Called directly to see the status itself, and before the task starts, so that no other
    // thread works on the map at the same time.
    EXPECT_EQ(drch_CheckAerialPhotoForCurrentView(&section, &photos, &QX2MapContext, 1), DRCH_NO_PHOTO);
    StartTask();
    DrawWithPhotos(1.0);
    EXPECT_TRUE(drawNeighbours.imagePaths.empty());
}

TEST_F(DrawPhotos, ATruncatedIndexDrawsItsPhotosOnce)
{
    chartwriter::PhotoIndexPlan plan;
    plan.items.push_back({Photo("ONE.JPG", kOrigin, kOrigin, kOrigin + 100, kOrigin + 100), {}, {}});
    plan.items.push_back({Photo("TWO.JPG", kOrigin + 200, kOrigin, kOrigin + 300, kOrigin + 100), {}, {}});
    // The index is built once in full to learn its size, and the second build then stops 12 bytes
    // short of it.
    plan.truncateAt = chartwriter::BuildPhotoIndex(plan).size() - 12;
    // OpenPhotoIndex takes no truncated plan, so the photo files it would have created are written
    // here.
    for (const char* name : {"ONE.JPG", "TWO.JPG"}) {
        char path[CFA_PATH_CHARS];
        cfa_MakeFullPath(name, "", CFA_DIR_TOPDOWN, path);
        WriteBytes(path, {0});
    }
    OpenBytes(kSlot + CHA_FAMILY_AERIAL * CHA_CHARTS, chartwriter::BuildPhotoIndex(plan), "PHOTOS");
    StartTask();
    DrawWithPhotos(1.0);
    // How many photos survive the cut is left open; more than two would mean that one of them was
    // drawn again.
    EXPECT_GE(drawNeighbours.imagePaths.size(), 1u);
    EXPECT_LE(drawNeighbours.imagePaths.size(), 2u) << "the search does not start again";
}

TEST(DrawPhotoGeometry, PhotoPixelsOfMetres)
{
    TopdownPhotoInfo photo{};
    photo.xMin = 1000;
    photo.yMin = 2000;
    photo.xMax = 3000;
    photo.yMax = 6000;
    photo.width = 200;
    photo.height = 400;
    GrPoint p{};
    // Across, (2000 - 1000) * 200 / 2000 gives 100; upwards, (4000 - 2000) * 400 / 4000 gives 200.
    drch_ImageMeterToPixel(&photo, 2000, 4000, &p);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 200);
    // Across the 180th meridian: x2 below x1.
    photo.xMin = 20000000;
    photo.xMax = -20000000;
    // The edges lie 38300 m on either side of the meridian at 20038300, so the extent is 76600 m
    // and one pixel is one metre. The meridian itself falls on pixel 38300, and a point 1000 m
    // beyond it on 39300.
    photo.width = 76600;
    drch_ImageMeterToPixel(&photo, 20038300, 2000, &p);
    EXPECT_EQ(p.x, 38300);
    drch_ImageMeterToPixel(&photo, -20038300 + 1000, 2000, &p);
    EXPECT_EQ(p.x, 39300);
    // Large photos and extents keep their products in 64 bits.
    photo = TopdownPhotoInfo{};
    photo.xMin = -20000000;
    photo.xMax = 20000000;
    photo.yMax = 1;
    photo.width = 4000000;
    photo.height = 1;
    // The product here is 20000000 * 4000000, far beyond 32 bits; divided by the extent of
    // 40000000 it gives 2000000.
    drch_ImageMeterToPixel(&photo, 0, 0, &p);
    EXPECT_EQ(p.x, 2000000);
}

TEST(DrawPhotoGeometry, RectanglesAreOrderedAndClippedToTheTarget)
{
    struct Case {
        int32_t xa, ya, xb, yb;
        int32_t ok;
        itlRect rect;
    };
    // Corners are inclusive and y points up, while the rectangle counts rows from the top. Corners
    // (10, 20) and (109, 219) therefore give 109 - 10 + 1 = 100 columns and 200 rows, starting at
    // row 512 - 1 - 219 = 292. In the fourth case columns 400 to 700 are cut at 511, which leaves
    // 112.
    const Case cases[] = {
        {10, 20, 109, 219, 1, {10, 512 - 1 - 219, 100, 200}},
        {109, 219, 10, 20, 1, {10, 512 - 1 - 219, 100, 200}},  // corners swapped by a turned area
        {-50, -50, 600, 700, 1, {0, 0, 512, 512}},
        {400, 100, 700, 150, 1, {400, 512 - 1 - 150, 112, 51}},
        {600, 10, 700, 20, 0, {}},
        {10, -40, 20, -1, 0, {}},
        {0, INT32_MIN, 10, INT32_MAX, 1, {0, 0, 11, 512}},  // corners of a damaged index
        {INT32_MIN, 0, INT32_MAX, 10, 1, {0, 512 - 1 - 10, 512, 11}},
    };
    for (const Case& c : cases) {
        itlRect rect{};
        EXPECT_EQ(drch_SetItlRect(&rect, 512, 512, c.xa, c.ya, c.xb, c.yb), c.ok) << c.xa << "," << c.ya;
        // The rectangle is compared only when the call reports one; for a case outside the target
        // its content does not matter.
        if (c.ok) {
            EXPECT_EQ(rect.x, c.rect.x);
            EXPECT_EQ(rect.y, c.rect.y);
            EXPECT_EQ(rect.width, c.rect.width);
            EXPECT_EQ(rect.height, c.rect.height);
        }
    }
    // Rectangles are left, bottom, right, top. a and b share 5 to 10 across and 0 to 5 upwards; c
    // starts at 11, one past the right edge of a.
    const int32_t a[4] = {0, 0, 10, 10}, b[4] = {5, -5, 20, 5}, c[4] = {11, 0, 20, 10};
    int32_t out[4];
    EXPECT_EQ(drch_IntersectOfRectangles(a, b, out), 1);
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 10);
    EXPECT_EQ(out[3], 5);
    EXPECT_EQ(drch_IntersectOfRectangles(a, c, out), 0);
}

// The two conversions are not inverses: each range tested maps to level 0, while the way back
// halves 4096 per level, so level 15 gives 4096 / 32768 = 0.125. Levels outside 0 to 15 give 0.
TEST(DrawZoomLevels, EveryRangeIsLevelZero)
{
    EXPECT_EQ(drch_ConvertZoomRangeToZoomLevel(4096.0), 0);
    EXPECT_EQ(drch_ConvertZoomRangeToZoomLevel(0.03125), 0);
    EXPECT_EQ(drch_ConvertZoomLevelToZoomRange(0), 4096.0);
    EXPECT_EQ(drch_ConvertZoomLevelToZoomRange(15), 0.125);
    EXPECT_EQ(drch_ConvertZoomLevelToZoomRange(16), 0.0);
    EXPECT_EQ(drch_ConvertZoomLevelToZoomRange(-1), 0.0);
}

class DrawContours : public DrawTaskTest {
protected:
    void SetUp() override
    {
        DrawTaskTest::SetUp();
        OpenDrawMap(LandMap());
        // Set after the base SetUp, which replaces drawNeighbours and with it returns the dataset
        // count to 0.
        drawNeighbours.datasets = 1;
    }
};

TEST_F(DrawContours, TheIntervalFollowsTheRange)
{
    struct Case {
        float range;
        KtxStatus result;
        float interval;
    };
    // 8.0 still has contours and 8.5 has none; at the small end the interval stays at 12.5 however
    // far the range drops.
    const Case cases[] = {{8.0F, KTX_SUCCESS, 200.0F},  {4.0F, KTX_SUCCESS, 100.0F}, {1.5F, KTX_SUCCESS, 25.0F},
                          {0.5F, KTX_SUCCESS, 12.5F},   {0.03F, KTX_SUCCESS, 12.5F}, {8.5F, DRCH_NO_CONTOURS, 0}};
    StartTask();
    for (const Case& c : cases) {
        // Cleared for each case, so that the single entry expected below belongs to this call.
        drawNeighbours.intervals.clear();
        EXPECT_EQ(fe_DrawContours(&QX2MapContext, c.range), c.result) << c.range;
        if (c.result == KTX_SUCCESS) {
            ASSERT_EQ(drawNeighbours.intervals.size(), 1u);
            EXPECT_EQ(drawNeighbours.intervals[0], c.interval) << c.range;
        } else {
            EXPECT_TRUE(drawNeighbours.intervals.empty());
        }
    }
    // The view's centre is outside the open dataset and the search for another answers a negative
    // code, so both ways to a dataset are closed.
    drawNeighbours.inDataset = 0;
    drawNeighbours.lookResult = -29;
    EXPECT_EQ(fe_DrawContours(&QX2MapContext, 1.0F), DRCH_NO_CONTOURS) << "no dataset holds the view";
    drawNeighbours.datasets = 0;
    EXPECT_EQ(fe_DrawContours(&QX2MapContext, 1.0F), DRCH_NO_CONTOURS) << "no dataset on the card";
}

TEST_F(DrawContours, TheDrawingDrawsThemOnceIntoTheAreaAsLargeAsItIs)
{
    StartTask();
    DrwData request = Request(DRCH_DRAW_ALL, 1, 8.0);
    // Request asks for the chart's own contour lines; 2 selects those from the terrain data.
    drch_SetRequestField(&request, DrchField::ContourLineSet, 2);
    DrawView(1, request);
    ASSERT_EQ(drawNeighbours.intervals.size(), 1u);
    EXPECT_EQ(drawNeighbours.intervals[0], 200.0F);
    EXPECT_EQ(drawNeighbours.contourTargets[0], std::make_pair(kView, kView));
    // The work image is one pixel larger than the target in both directions.
    EXPECT_EQ(drawNeighbours.contourWork[0], std::make_pair(kView + 1, kView + 1));
    // Large symbols change the size of the drawn area, so the contour target must grow from the
    // view's side to DRCH_AREA_SIDE.
    drch_SetRequestField(&request, DrchField::SymbolSize, PL_SIZE_LARGE);
    DrawView(2, request);
    ASSERT_EQ(drawNeighbours.contourTargets.size(), 2u);
    EXPECT_EQ(drawNeighbours.contourTargets[1], std::make_pair(DRCH_AREA_SIDE, DRCH_AREA_SIDE));
    EXPECT_EQ(drawNeighbours.contourWork[1], std::make_pair(DRCH_AREA_SIDE + 1, DRCH_AREA_SIDE + 1));
    drch_SetRequestField(&request, DrchField::ContourLineSet, PL_CONTOURS_FROM_CHART);
    DrawView(3, request);
    // The record grows over all three requests, so an unchanged 2 shows that the third drew no
    // contours.
    EXPECT_EQ(drawNeighbours.intervals.size(), 2u) << "only contour line set 2 draws them";
}

TEST_F(DrawPhotos, AStopDuringTheDrawingLeavesItToTheNextZoom)
{
    OpenPhotoIndex({Photo("LEFT.JPG", kOrigin, kOrigin, kOrigin + 256, kOrigin + 512)});
    StartTask();
    // The task waits in its first photo while the stop arrives.
    ASSERT_EQ(Obtain_Semaphore(KTX_SEM_FED_SEM, -1), KTX_SUCCESS);
    DrwData request = Request(DRCH_DRAW_ALL, 1, 1.0);
    drch_SetRequestField(&request, DrchField::PhotoOverlay, 2);
    Send(request);
    MergeMsg reply{};
    // Waiting for the partial picture makes sure the task is already inside the drawing when the
    // stop is sent.
    ASSERT_TRUE(NextReply(&reply));
    EXPECT_EQ(reply.code, DRCH_MERGE_PARTIAL);
    // Queued while the semaphore is still held, so the stop is there before the task can finish
    // its photo.
    Send(Request(DRCH_STOP, 2));
    ASSERT_EQ(Release_Semaphore(KTX_SEM_FED_SEM), KTX_SUCCESS);
    // Ends after 50 tries of 10 ms without a reply. Other replies may still come in that time, but
    // not a finished picture.
    while (NextReply(&reply, 50)) {
        EXPECT_NE(reply.code, DRCH_MERGE_DONE);
    }
    // The coastline is the last layer, so its absence shows that the drawing broke off before the
    // end.
    EXPECT_FALSE(CoastlineDrawn());
    Send(Request(DRCH_ZOOM, 3, 1.0));
    RepliesUntilDone(3);
    EXPECT_TRUE(CoastlineDrawn());
    EXPECT_EQ(PublicAt(200, 300), kPhotoColour);
}

// A chart across the 180th meridian: 1080 stored pixels of 256 m from
// x 19900000 eastwards round to -19900000.
class DrawPhotosAcrossTheMeridian : public DrawTaskTest {
protected:
    // From here to the meridian at 20038300 it is 138300 m, and as far again on the other side:
    // 276600 m in all, which fits 1080 pixels of 256 m.
    static constexpr int32_t kWest = 19900000;
    static constexpr int32_t kSouth = 4000000;
    static constexpr int32_t kMetres = 256;
    static constexpr uint32_t kStoredSide = 1080;

    void SetUp() override
    {
        DrawTaskTest::SetUp();
        // The east edge is the negated west edge and so the smaller number, which is how a map
        // across the meridian is given.
        chartwriter::MapPlan map = chartwriter::Map(kWest, kSouth, -kWest, kSouth + int32_t{kStoredSide} * kMetres,
                                                    kStoredSide, kStoredSide);
        // Land west of the view: its layer's picture starts the photos.
        map.layers = {LayerOf(62, {chartwriter::Item(plotting::Area(plotting::Class("LNDARE"),
                                                                    {plotting::Square(100, 100, 20)}))})};
        chartwriter::ChartPlan plan;
        plan.maps.push_back(map);
        cha_CloseChartFile();
        OpenChart(kSlot, plan);
        ch2_ClearMapDirectory(&QX2MapDirectory);
        int32_t count = 0;
        ASSERT_EQ(ch2_LoadMapDirectory(kSlot, &QX2MapDirectory, &count), KTX_SUCCESS);
        ctk2r_InitMapContext(&QX2MapContext, kView, kView);
        ch2_SetMapHeader(&QX2MapContext, &QX2MapDirectory.maps[0]);
        ch2_CalcMapZoom(&QX2MapContext, 14, kView, kView);
        // The middle of the 1080 stored pixels, close to the meridian. The view spans 284 to 796,
        // so the land at 100 to 120 stays outside it.
        const ChPixel centre = {540 << CH2_STORED_PIXEL_SHIFT, 540 << CH2_STORED_PIXEL_SHIFT};
        int32_t centred = 0;
        ch2_CalcMapView(&QX2MapContext, &centre, 0, &centred);
        ch2_CalcChartView(&QX2MapContext);
        NumOfLoadedCharts = 1;
    }
};

TEST_F(DrawPhotosAcrossTheMeridian, APhotoAcrossTheMeridianIsDrawn)
{
    const MapView& view = QX2MapContext.view;
    // Without this the test could pass on a view that never wraps.
    ASSERT_LT(view.rectXMax, view.rectXMin) << "the view crosses the meridian";
    // 76600 m from x 20000000 round to -20000000, over the view's height.
    chartwriter::PhotoPlan photo;
    photo.box[0] = 20000000;
    photo.box[1] = view.rectYMin;
    photo.box[2] = -20000000;
    photo.box[3] = view.rectYMax;
    // 766 pixels over 76600 m are 100 m a pixel.
    photo.width = 766;
    photo.height = 1000;
    photo.name = "ROUND.JPG";
    OpenPhotoIndex({photo});
    StartTask();
    DrwData request = Request(DRCH_DRAW_ALL, 1, 1.0);
    drch_SetRequestField(&request, DrchField::PhotoOverlay, 2);
    DrawView(1, request);
    ASSERT_EQ(drawNeighbours.destinations.size(), 1u);
    const itlRect& d = drawNeighbours.destinations[0];
    // 76600 m of 256 m pixels: about 300 pixels round the view's centre.
    EXPECT_NEAR(d.width, 76600 / kMetres, 2);
    // The bracket comes to 0 because the photo lies evenly about the meridian, so its middle is
    // expected at column 256.
    EXPECT_NEAR(d.x + d.width / 2, 256 - (20038300 - 20000000 - 38300) / kMetres, 2);
    // About 299 columns fit inside the 512 of the view, so nothing is cut off and the source is
    // the photo's full width.
    EXPECT_EQ(drawNeighbours.sources[0].x, 0);
    EXPECT_NEAR(drawNeighbours.sources[0].width, 766, 2);
    EXPECT_EQ(PublicAt(256, 256), kPhotoColour);
}
