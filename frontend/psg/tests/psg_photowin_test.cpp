// The photo window: opened from the index and from the chart's photo icon
// with one to three port names, the ring of photos, the full-size view and
// its pans, the suffixes tried, photos that cannot be shown, leaving, the
// viewing direction and the screens.
#include "frontend/psg/tests/psg_fixture.h"

#include "frontend/psg/psg_photo.h"

#include "chart/plot/pl_marks.h"
#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_navplan_calls.h"
#include "frontend/core/fe_status.h"

#include "ui/graphics.h"

#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "tools/imagewriter/imagewriter.h"

#include <cstring>
#include <string>

// Drives the photo window's handlers by direct calls. A test writes encoded pictures below
// /mnt/UPDATE/PHOTOS, fills either the PPInfo list or one pl_PhotoInfoArray entry, sets the dialog
// ids and direction in db->optEvent, then calls the open, key or leave handler. Results are read
// back from the globals the handlers share (CurPHIndex, CurPhotoMode, ImageData, imgRect,
// AlarmDescr) and from which windows are shown and how large they are. Those globals outlive a
// test, so the set-up resets several of them, and a photo must be opened before keys are sent to
// it.
class PsgPhotoWinTest : public PsgTest {
protected:
    void SetUp() override
    {
        // A fatal assertion in the base set-up only returns from that function; the wrapper makes
        // this one stop as well.
        ASSERT_NO_FATAL_FAILURE(PsgTest::SetUp());
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_FED_SEM, "FED_SEM", 1), KTX_SUCCESS);
        ASSERT_EQ(InitializeIIToolkit(), KTX_SUCCESS);
        // Only the first element names std::pair: it fixes the element type of the list, and the
        // braced elements after it convert to that type.
        for (const auto& [window, info] :
             {std::pair{&PSG3PortInfoWD, &PSG3PortInfoInfo}, {&PSG3MenuWD, &PSG3MenuInfo},
              {&psgPhIdxsWN, &psgPhIdxsInfo}, {&MessageWD, &MessageInfo}, {&psgPhhelpWN, &psgPhhelpInfo}}) {
            ASSERT_FALSE(ktx_IsFatal(WN_WinCreate(window, info)));
        }
        ASSERT_FALSE(ktx_IsFatal(WN_WinInit(&psgPhotoWN, &psgPhotoInfo)));
        ImageData = PsgImageData{};
        CurPhotoMode = PSG_PHOTO_NONE;
        // Back to the initial alarms, so that a pending warning 75 can only come from the test
        // itself.
        AlarmDescr = fe_InitialAlarmDescr;
        MenuLocation = 1;
        PortInfo = PsgPortInfo{};
        PortInfo.code = 1;
        std::snprintf(PortInfo.name, sizeof PortInfo.name, "GRAND HOTEL-DU LAC");
    }
    void TearDown() override
    {
        // The toolkit goes down before the base fixture, the reverse of the order in SetUp.
        ShutdownIIT();
        PsgTest::TearDown();
    }
    // The assertion inside only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    // The file is written through Path(), while the tests expect ImageData.path to hold the plain
    // "/mnt/UPDATE/PHOTOS/..." name.
    void Photo(const std::string& file, const imagewriter::Bytes& bytes)
    {
        std::filesystem::create_directories(Path("/mnt/UPDATE/PHOTOS"));
        ASSERT_TRUE(chartwriter::WriteFile(Path("/mnt/UPDATE/PHOTOS/" + file), bytes));
    }
    // The index lists the names with their bearings.
    static void Listed(const std::vector<std::pair<std::string, double>>& photos)
    {
        // The count is narrowed to uint8_t and the loop does not compare it with the room in
        // PPInfo.names, so callers keep the list short. A name longer than its slot is cut by
        // snprintf.
        PPInfo.count = static_cast<uint8_t>(photos.size());
        for (size_t i = 0; i < photos.size(); ++i) {
            std::snprintf(PPInfo.names[i], sizeof PPInfo.names[i], "%s", photos[i].first.c_str());
            // Bearings are indexed from 0 like the names, whereas CurPHIndex counts photos from 1.
            psg_SetPhotoBearing(static_cast<int32_t>(i), photos[i].second);
        }
    }
    // The guide's bar with the strip, photo `n` chosen.
    void OnIndex(int32_t n)
    {
        // The windows are opened only when the bar is not up yet, so this can be called again
        // after a failed open or after a return to the guide.
        if (!PsgTest::Shown(PSG3MenuWD)) {
            ASSERT_EQ(fe_WD_OpenWin(&PSG3PortInfoWD, psg::kHeaderX, psg::kHeaderY), KTX_SUCCESS);
            ASSERT_EQ(fe_WD_OpenWin(&PSG3MenuWD, psg::kBarX, psg::kBarY), KTX_SUCCESS);
            ASSERT_EQ(psg_OpenPhIdxMenu(db), KTX_SUCCESS);
        }
        // Set after the strip is opened, because opening it leaves CurPHIndex at 0, nothing
        // chosen.
        CurPHIndex = n;
        db->optEvent.dialogId = PSG_DIALOG_PHOTO_INDEX;
        db->optEvent.previousId = psg::kDialogBar;
    }
    KtxStatus Key(int32_t direction)
    {
        // Only the direction changes; the dialog ids stay as the last open left them.
        db->optEvent.direction = direction;
        return psg_ProcessEventOnPhotoWin(db);
    }
    // Warnings are numbered from 1 and the entries from 0, so warning 75 is entries[74].
    static bool Warned() { return AlarmDescr.entries[75 - 1].state == FE_ALARM_PENDING; }
    // Hides the base class's Shown(window), which is why the tests write PsgTest::Shown for
    // windows.
    static std::string Shown() { return ImageData.path; }
    static WinDimension Size(WD* window)
    {
        WinDimension size{};
        // EXPECT, since a fatal assertion cannot be used in a function that returns a value; a
        // failed call is reported and the test goes on.
        EXPECT_EQ(WN_WinGetDim(window, &size), KTX_SUCCESS);
        return size;
    }
    static int32_t Top(WD* window)
    {
        int32_t x = 0, y = 0;
        EXPECT_EQ(WN_WinGetPos(window, &x, &y, &scrfull), KTX_SUCCESS);
        return y;
    }
    void Screen(const std::string& name)
    {
        // The chart is refreshed first and the three windows after it, so the frame buffer is
        // redrawn before it is compared with the reference picture.
        ASSERT_EQ(fe_RefreshChartLayoutWin(&scrfull), KTX_SUCCESS);
        for (WD* window : {&PSG3PortInfoWD, &psgPhotoWN, &psgPhhelpWN}) {
            ASSERT_EQ(fe_RefreshWindow(window), KTX_SUCCESS);
        }
        const std::string references = std::string(K5_TEST_SOURCE_DIR) + "/../psg/tests/reference";
        fe_CompareWithReference(FrameBuffer(), references, "psg-picture-failures", name);
    }
};

TEST_F(PsgPhotoWinTest, FromTheIndexRingFullSizePansAndBack)
{
    // The second photo has only its ".g2" file; the third has none.
    ASSERT_NO_FATAL_FAILURE(Photo("P1.jpg", imagewriter::EncodeJpeg(imagewriter::Harbour(1024, 768))));
    ASSERT_NO_FATAL_FAILURE(Photo("P2.g2", imagewriter::EncodeJp2(imagewriter::Harbour(1600, 1200))));
    Listed({{"PHOTOS/P1", 22.5}, {"PHOTOS/P2", 200.0}, {"PHOTOS/P3", 0.0}});
    ASSERT_NO_FATAL_FAILURE(OnIndex(1));

    ASSERT_EQ(psg_OpenPhotoInMode(db, &db->optEvent, PSG_PHOTO_FITTED), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, PSG_DIALOG_PHOTO);
    EXPECT_EQ(db->optEvent.previousId, PSG_DIALOG_PHOTO_INDEX);
    EXPECT_EQ(CurPhotoMode, PSG_PHOTO_FITTED);
    EXPECT_EQ(Shown(), "/mnt/UPDATE/PHOTOS/P1.jpg");
    EXPECT_FALSE(PsgTest::Shown(PSG3MenuWD));
    EXPECT_FALSE(PsgTest::Shown(psgPhIdxsWN));
    for (WD* window : {&psgPhotoWN, &psgPhhelpWN, &PSG3PortInfoWD}) {
        EXPECT_TRUE(PsgTest::Shown(*window));
    }
    EXPECT_EQ(Size(&psgPhotoWN).height, 255);
    EXPECT_EQ(Top(&PSG3PortInfoWD), 285);
    ASSERT_NO_FATAL_FAILURE(Screen("photo_fitted"));

    // Right to the ".g2" photo, then to one that cannot be opened: the
    // choice and the view stay, with warning 75.
    ASSERT_EQ(Key(psg::kRight), KTX_SUCCESS);
    EXPECT_EQ(CurPHIndex, 2);
    EXPECT_EQ(Shown(), "/mnt/UPDATE/PHOTOS/P2.g2");
    EXPECT_FALSE(Warned());
    // Down steps forward through the ring like Right while the photo is fitted; in full size the
    // same key pans.
    EXPECT_EQ(Key(psg::kDown), PSG_IMAGE_ERROR);
    EXPECT_EQ(CurPHIndex, 2);
    EXPECT_EQ(Shown(), "/mnt/UPDATE/PHOTOS/P2.g2");
    EXPECT_TRUE(Warned());
    EXPECT_EQ(CurPhotoMode, PSG_PHOTO_FITTED);

    // Full size from the centre; pans of 10 stop at the edges.
    ASSERT_EQ(Key(psg::kPageDown), KTX_SUCCESS);
    EXPECT_EQ(CurPhotoMode, PSG_PHOTO_FULL_SIZE);
    // (1600 - 240) / 2 = 680 and (1200 - 255) / 2 = 472, the half pixel dropped by integer
    // division.
    EXPECT_EQ(imgRect.x, (1600 - 240) / 2);
    EXPECT_EQ(imgRect.y, (1200 - 255) / 2);
    ASSERT_NO_FATAL_FAILURE(Screen("photo_full_size"));
    // The largest offsets at which a 240 x 255 part still lies inside the photo: 1360 and 945.
    const int32_t right = 1600 - 240, bottom = 1200 - 255;
    const struct {
        int32_t fromX, fromY, direction, x, y;
    } pans[] = {
        {5, 100, psg::kLeft, 0, 100},       {0, 100, psg::kLeft, 0, 100},        {100, 100, psg::kLeft, 90, 100},
        {right - 5, 100, psg::kRight, right, 100}, {100, 5, psg::kUp, 100, 0},   {100, bottom - 3, psg::kDown, 100, bottom},
        {100, 100, psg::kDown, 100, 110},
    };
    for (const auto& p : pans) {
        SCOPED_TRACE(testing::Message() << p.fromX << "," << p.fromY << " direction " << p.direction);
        // Each case sets its own start, so none depends on the pan before it. From x 1355, Right
        // would reach 1365 and is held at 1360; from y 942, Down is held at 945.
        imgRect.x = p.fromX;
        imgRect.y = p.fromY;
        ASSERT_EQ(Key(p.direction), KTX_SUCCESS);
        EXPECT_EQ(imgRect.x, p.x);
        EXPECT_EQ(imgRect.y, p.y);
    }
    // A pan redraws the window with the part moved to.
    imgRect.x = 0;
    imgRect.y = 0;
    ASSERT_EQ(Key(psg::kRight), KTX_SUCCESS);
    // Window row 250 shows photo row 250 here and row 945 + 250 = 1195 after the next pan. x is 10
    // both times, so only the vertical move can change the pixel.
    const uint16_t before = gf_GetPixel(psgPhotoWN.windowControl.context, 0, 250);
    imgRect.y = bottom - 10;
    ASSERT_EQ(Key(psg::kDown), KTX_SUCCESS);
    EXPECT_NE(gf_GetPixel(psgPhotoWN.windowControl.context, 0, 250), before) << "sky above, water below";
    ASSERT_EQ(Key(psg::kPageUp), KTX_SUCCESS);
    EXPECT_EQ(CurPhotoMode, PSG_PHOTO_FITTED);
    // The pans left x at 10, so 0 shows that returning to the fitted view resets the part.
    EXPECT_EQ(imgRect.x, 0);

    // Goes back one level only: the photo windows close, the guide's bar and strip return, and no
    // photo is chosen.
    ASSERT_EQ(psg_GotoRIDUDAMainMenu(db), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, psg::kDialogBar);
    EXPECT_EQ(CurPhotoMode, PSG_PHOTO_NONE);
    EXPECT_EQ(CurPHIndex, 0);
    EXPECT_FALSE(PsgTest::Shown(psgPhotoWN));
    EXPECT_FALSE(PsgTest::Shown(psgPhhelpWN));
    for (WD* window : {&PSG3MenuWD, &psgPhIdxsWN, &PSG3PortInfoWD}) {
        EXPECT_TRUE(PsgTest::Shown(*window));
    }
    EXPECT_EQ(Size(&PSG3PortInfoWD).height, 35);

    // A chart event on a photo of the index leaves the guide as well.
    ASSERT_NO_FATAL_FAILURE(OnIndex(1));
    ASSERT_EQ(psg_OpenPhotoInMode(db, &db->optEvent, PSG_PHOTO_FITTED), KTX_SUCCESS);
    ASSERT_EQ(psg_ProcLeaveEvOnPhoto(db), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
    EXPECT_EQ(MenuLocation, 0);
    for (WD* window : {&psgPhotoWN, &psgPhhelpWN, &PSG3PortInfoWD, &PSG3MenuWD, &psgPhIdxsWN}) {
        EXPECT_FALSE(PsgTest::Shown(*window));
    }
}

TEST_F(PsgPhotoWinTest, DamagedPhotoWarnsAndOpensNothing)
{
    imagewriter::Bytes damaged = imagewriter::EncodeJpeg(imagewriter::Harbour(320, 240));
    damaged.resize(200);
    ASSERT_NO_FATAL_FAILURE(Photo("CUT.jpg", damaged));
    // Three ways to fail, a file cut to 200 bytes, a name that climbs out of the photo directory
    // and a 240-character name, all with the same status and warning.
    const std::vector<std::pair<std::string, double>> photos = {
        {"PHOTOS/CUT", 0.0}, {"../../etc/passwd", 0.0}, {std::string(240, 'x'), 0.0}};
    Listed(photos);
    for (int32_t n = 1; n <= 3; ++n) {
        SCOPED_TRACE(photos[static_cast<size_t>(n - 1)].first);
        // Without this reset the warning of an earlier pass would satisfy Warned() in the next
        // one.
        AlarmDescr = fe_InitialAlarmDescr;
        ASSERT_NO_FATAL_FAILURE(OnIndex(n));
        testing::internal::CaptureStdout();
        EXPECT_EQ(psg_OpenPhotoInMode(db, &db->optEvent, PSG_PHOTO_FITTED), PSG_IMAGE_ERROR);
        const std::string console = testing::internal::GetCapturedStdout();
        // The console message is expected only for the file that exists but cannot be decoded.
        if (n == 1) {
            EXPECT_NE(console.find("\n\r Image error "), std::string::npos);
        }
        EXPECT_TRUE(Warned());
        EXPECT_EQ(db->optEvent.dialogId, PSG_DIALOG_PHOTO_INDEX);
        EXPECT_EQ(CurPhotoMode, PSG_PHOTO_NONE);
        EXPECT_FALSE(PsgTest::Shown(psgPhotoWN));
        EXPECT_TRUE(PsgTest::Shown(PSG3MenuWD));
        EXPECT_TRUE(PsgTest::Shown(psgPhIdxsWN));
    }
}

TEST_F(PsgPhotoWinTest, FromTheChartWithOneTwoAndThreeNames)
{
    ASSERT_NO_FATAL_FAILURE(Photo("P1.jp2", imagewriter::EncodeJp2(imagewriter::Harbour(640, 480))));
    Listed({{"PHOTOS/P1", 0.0}, {"PHOTOS/P1", 0.0}});
    // In each row the port window's top is the photo height + 30 and its bottom is 320, so extra
    // names take their room from the photo: for two names 247 + 30 = 277 and 277 + 43 = 320.
    const struct {
        int names, photoHeight, portTop, portHeight;
    } cases[] = {{1, 255, 285, 35}, {2, 247, 277, 43}, {3, 235, 265, 55}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names);
        // Entry 4 must match db->selectedPhoto below. Clearing it leaves the unused names empty,
        // and the number of names is all that differs between passes.
        PhotoInfo& icon = pl_PhotoInfoArray[presentDrawingIndex][4];
        icon = PhotoInfo{};
        std::snprintf(icon.path, sizeof icon.path, "PHOTOS/P1");
        const char* names[] = {"PORT DE L'ESTACA", "SAINT-JEAN", "QUAI NORD"};
        for (int i = 0; i < c.names; ++i) {
            std::snprintf(icon.names[i], sizeof icon.names[i], "%s", names[i]);
        }
        icon.direction = 100.0;
        db->selectedPhoto = 4;
        db->status = FE_ST_DIALOG;
        // The state of a photo picked on the chart: the photo dialog is already current and has no
        // previous dialog, where the index route records PSG_DIALOG_PHOTO_INDEX.
        db->optEvent.dialogId = PSG_DIALOG_PHOTO;
        db->optEvent.previousId = FE_DIALOG_NONE;
        ASSERT_EQ(psg_OpenPhotoInMode(db, &db->optEvent, PSG_PHOTO_FITTED), KTX_SUCCESS);
        EXPECT_EQ(db->optEvent.previousId, FE_DIALOG_NONE);
        EXPECT_EQ(Size(&psgPhotoWN).height, c.photoHeight);
        EXPECT_EQ(Size(&PSG3PortInfoWD).height, c.portHeight);
        EXPECT_EQ(Top(&PSG3PortInfoWD), c.portTop);
        if (c.names == 3) {
            ASSERT_NO_FATAL_FAILURE(Screen("photo_chart_three_names"));
        }
        // The photo of the chart has no ring.
        ASSERT_EQ(Key(psg::kRight), KTX_SUCCESS);
        EXPECT_EQ(Shown(), "/mnt/UPDATE/PHOTOS/P1.jp2");
        EXPECT_EQ(CurPhotoMode, PSG_PHOTO_FITTED);

        ASSERT_EQ(psg_ProcLeaveEvOnPhoto(db), KTX_SUCCESS);
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
        // Leaving a chart photo also takes the status from FE_ST_DIALOG back to FE_ST_PLAN.
        EXPECT_EQ(db->status, FE_ST_PLAN);
        EXPECT_EQ(CurPhotoMode, PSG_PHOTO_NONE);
        for (WD* window : {&psgPhotoWN, &psgPhhelpWN, &PSG3PortInfoWD}) {
            EXPECT_FALSE(PsgTest::Shown(*window));
        }
    }
}

TEST(PsgLookingFrom, SectorsIncludeTheirLowerBounds)
{
    // The text names the side looked from, opposite to the bearing: 0 degrees gives "S". Sectors
    // are 45 degrees wide around multiples of 45, so 22.4 is still "S" and 22.5 is "SW". "S" spans
    // the wrap, from 337.5 through 360 and from 0 up to 22.5; 400 and -0.1 give an empty text.
    const struct {
        double degrees;
        const char* text;
    } cases[] = {{0.0, "S"},     {22.4, "S"},   {22.5, "SW"},  {67.5, "W"},   {112.5, "NW"}, {157.5, "N"},
                 {202.5, "NE"}, {247.5, "E"},  {292.5, "SE"}, {337.4, "SE"}, {337.5, "S"},  {360.0, "S"},
                 {400.0, ""},   {-0.1, ""}};
    for (const auto& c : cases) {
        EXPECT_STREQ(psg_LookingFrom(c.degrees), c.text) << c.degrees;
    }
}
