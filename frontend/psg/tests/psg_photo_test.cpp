// Decoding port photos into the photo window: fitted by the smaller ratio,
// a window-sized part from the centre at full size, JPEG and JPEG 2000,
// damaged files and a photo without a size, which keep the previous view;
// the site's photos collected from the panoramic companion, and the strip
// of photo numbers.
#include "frontend/psg/tests/psg_fixture.h"

#include "frontend/psg/psg_photo.h"

#include "frontend/core/fe_dialog_calls.h"

#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "terrain/image/itl.h"
#include "tools/imagewriter/imagewriter.h"

#include <cstring>
#include <string>

namespace {

constexpr uint16_t kBlack = 0x0000;

} // namespace

class PsgPhotoTest : public PsgTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PsgTest::SetUp());
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_FED_SEM, "FED_SEM", 1), KTX_SUCCESS);
        ASSERT_EQ(InitializeIIToolkit(), KTX_SUCCESS);
        ASSERT_FALSE(ktx_IsFatal(WN_WinInit(&psgPhotoWN, &psgPhotoInfo)));
        ImageData = PsgImageData{};
        imgRect = itlRect{};
        imgInfo = iitImageInfo{};
    }
    void TearDown() override
    {
        ShutdownIIT();
        PsgTest::TearDown();
    }
    // A card file made of the bytes; its path.
    std::string Photo(const std::string& name, const imagewriter::Bytes& bytes)
    {
        const std::string path = "/mnt/UPDATE/PHOTOS/" + name;
        std::filesystem::create_directories(Path("/mnt/UPDATE/PHOTOS"));
        EXPECT_TRUE(chartwriter::WriteFile(Path(path), bytes));
        return Path(path);
    }
    static uint16_t At(int32_t x, int32_t row) { return gf_GetPixel(psgPhotoWN.windowControl.context, x, row); }
    // Rows `from`..`to` (from the top) that hold nothing but black.
    static bool Black(int32_t from, int32_t to)
    {
        for (int32_t row = from; row <= to; ++row) {
            for (int32_t x = 0; x < PSG_PHOTO_WIDTH; ++x) {
                if (At(x, row) != kBlack) {
                    return false;
                }
            }
        }
        return true;
    }
};

TEST_F(PsgPhotoTest, FittedByTheSmallerRatioAndFullSizeFromTheCentre)
{
    // A baseline JPEG is decoded whole in the toolkit's 3 MB work area:
    // 1024 x 768 fits, fitted like the 1600 x 1200 JPEG 2000 photo.
    struct Case {
        std::string path;
        int32_t width, height;
    };
    const Case cases[] = {
        {Photo("H1.jpg", imagewriter::EncodeJpeg(imagewriter::Harbour(1024, 768))), 1024, 768},
        {Photo("H1.jp2", imagewriter::EncodeJp2(imagewriter::Harbour(1600, 1200))), 1600, 1200},
    };
    for (const Case& c : cases) {
        const std::string& path = c.path;
        SCOPED_TRACE(path);
        ImageData = PsgImageData{};
        ASSERT_EQ(psg_OpenPanoramicPhoto(PSG_PHOTO_FITTED, path.c_str()), KTX_SUCCESS);
        EXPECT_EQ(imgInfo.width, c.width);
        EXPECT_EQ(imgInfo.height, c.height);
        EXPECT_EQ(ImageData.mode, PSG_PHOTO_FITTED);
        EXPECT_EQ(std::string(ImageData.path), path);
        // The width's ratio is the smaller: 240 x 180 of photo, the rest black.
        EXPECT_FALSE(Black(0, 179));
        EXPECT_TRUE(Black(181, PSG_PHOTO_HEIGHT - 1));

        ASSERT_EQ(psg_OpenPanoramicPhoto(PSG_PHOTO_FULL_SIZE, path.c_str()), KTX_SUCCESS);
        EXPECT_EQ(imgRect.x, (c.width - 240) / 2);
        EXPECT_EQ(imgRect.y, (c.height - 255) / 2);
        EXPECT_EQ(imgRect.width, 240);
        EXPECT_EQ(imgRect.height, 255);
        EXPECT_FALSE(Black(PSG_PHOTO_HEIGHT - 10, PSG_PHOTO_HEIGHT - 1)) << "the window filled";
    }

    // The same photo again shows the part asked for: the top left corner
    // of the full-size photo is the sky of the fitted one's top left.
    imgRect.x = imgRect.y = 0;
    const std::string jpeg = Path("/mnt/UPDATE/PHOTOS/H1.jpg");
    ASSERT_EQ(psg_OpenPanoramicPhoto(PSG_PHOTO_FULL_SIZE, jpeg.c_str()), KTX_SUCCESS);
    ASSERT_EQ(psg_OpenPanoramicPhoto(PSG_PHOTO_FULL_SIZE, jpeg.c_str()), KTX_SUCCESS);
    EXPECT_EQ(imgRect.x, (1024 - 240) / 2) << "another photo starts from the centre";
    imgRect.x = imgRect.y = 0;
    const uint16_t centre = At(0, 0);
    ASSERT_EQ(psg_OpenPanoramicPhoto(PSG_PHOTO_FULL_SIZE, jpeg.c_str()), KTX_SUCCESS);
    EXPECT_EQ(imgRect.x, 0);
    EXPECT_NE(At(0, 0), centre);
}

TEST_F(PsgPhotoTest, UnreadablePhotosKeepThePreviousView)
{
    const imagewriter::Picture harbour = imagewriter::Harbour(320, 240);
    const std::string good = Photo("GOOD.jpg", imagewriter::EncodeJpeg(harbour));
    ASSERT_EQ(psg_OpenPanoramicPhoto(PSG_PHOTO_FITTED, good.c_str()), KTX_SUCCESS);
    const uint16_t shown = At(120, 100);

    imagewriter::Bytes damaged = imagewriter::EncodeJpeg(harbour);
    damaged.resize(100);
    imagewriter::Bytes sizeless = imagewriter::EncodeJpeg(harbour);
    // The frame header's height and width set to 0.
    for (size_t i = 0; i + 8 < sizeless.size(); ++i) {
        if (sizeless[i] == 0xFF && sizeless[i + 1] == 0xC0) {
            std::memset(&sizeless[i + 5], 0, 4);
            break;
        }
    }
    // A JPEG too large for the toolkit's work area fails like a damaged one.
    const std::string cases[] = {Photo("CUT.jpg", damaged), Photo("ZERO.jpg", sizeless), Path("/mnt/UPDATE/NONE.jpg"),
                                 Photo("TEXT.jp2", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}),
                                 Photo("BIG.jpg", imagewriter::EncodeJpeg(imagewriter::Harbour(1600, 1200)))};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(psg_OpenPanoramicPhoto(PSG_PHOTO_FITTED, path.c_str()), PSG_IMAGE_ERROR);
        EXPECT_EQ(std::string(ImageData.path), good);
        EXPECT_EQ(imgInfo.width, 320);
        EXPECT_EQ(At(120, 100), shown);
    }

    // Fitting a photo without a size is an image error, not a division.
    ImageData.mode = PSG_PHOTO_FITTED;
    imgInfo = iitImageInfo{};
    uint16_t pixels[4] = {};
    PsgImageData data{};
    std::snprintf(data.path, sizeof data.path, "%s", good.c_str());
    data.width = data.height = 2;
    data.mode = PSG_PHOTO_FITTED;
    data.pixels = pixels;
    const itlRect part{0, 0, 0, 0};
    EXPECT_EQ(Open_Image(&data, &part), PSG_IMAGE_ERROR);
}

// The site's photos in the panoramic companion, and the photo index.
class PsgPhotoIndexTest : public PsgTest {
protected:
    static constexpr int32_t kPanoramicSlot = CHA_FAMILY_PANORAMIC * CHA_CHARTS + kChart;
    static constexpr uint8_t kPanoramicLayer = 184;  // the companion's point layer
    struct PhotoPlan {
        uint32_t id;
        std::string directory;   // "" none
        int number;              // -1 none
        std::string bearing;
    };

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PsgTest::SetUp());
        for (const auto& [window, info] : {std::pair{&psgPhIdxsWN, &psgPhIdxsInfo}, {&MessageWD, &MessageInfo},
                                           {&PSG3MenuWD, &PSG3MenuInfo}}) {
            ASSERT_FALSE(ktx_IsFatal(WN_WinCreate(window, info)));
        }
        MenuLocation = 1;
    }

    // The directory lists the photos of the site; the companion holds them
    // with their directory texts.
    void WritePhotos(const std::vector<PhotoPlan>& photos)
    {
        plan_.externalNames = {"NEAR2.PSG", "NEAR2.PP"};
        chartwriter::BpObjectGroupPlan group;
        group.code = 215;
        for (const PhotoPlan& p : photos) {
            group.objects.emplace_back(2, p.id);
        }
        plan_.objectLists = {{group}};
        plan_.sites = {site_};
        ASSERT_NO_FATAL_FAILURE(Chart(kChart, plan_));
        std::snprintf(ChartNames[kChart], sizeof ChartNames[kChart], "near2");

        const NvMeterPos c = Centre();
        chartwriter::ChartPlan pp = chartwriter::CompanionChart(chartwriter::kClassPanoramicPhoto, c.x - 100000,
                                                                c.y - 100000, c.x + 100000, c.y + 100000);
        std::vector<std::pair<uint16_t, std::vector<uint8_t>>> texts;
        pp.maps[0].layers[0].layer->code = kPanoramicLayer;
        auto& features = pp.maps[0].layers[0].layer->features;
        features.clear();
        for (const PhotoPlan& p : photos) {
            chartwriter::FeaturePlan point;
            point.type = chartwriter::kPoint;
            point.code = chartwriter::kClassPanoramicPhoto;
            point.x = c.x + static_cast<int32_t>(p.id);
            point.y = c.y;
            point.named = {{"uniqid", std::to_string(p.id)}};
            if (!p.directory.empty()) {
                const auto text = static_cast<uint16_t>(3000 + texts.size());
                texts.emplace_back(text, chartwriter::Bytes(p.directory));
                point.named.push_back({"flpath", std::to_string(text)});
            }
            if (p.number >= 0) {
                point.named.push_back({"imgfil", std::to_string(p.number)});
            }
            if (!p.bearing.empty()) {
                point.named.push_back({"ORIENT", p.bearing});
            }
            features.push_back(chartwriter::Item(point));
        }
        pp.languages = {chartwriter::Language("EN", 0, {chartwriter::Block(3000, 3200, texts)})};
        const std::string name = "/mnt/UPDATE/near2.pp";
        ASSERT_TRUE(chartwriter::WriteFile(Path(name), chartwriter::BuildChart(pp)));
        OpenSlot(kPanoramicSlot, name);
        ASSERT_EQ(cdt_loadMapDir(kPanoramicSlot), KTX_SUCCESS);
        PortInfo = PsgPortInfo{};
        PortInfo.code = 1;
        Spotted(1);
        ASSERT_EQ(Init_PSG3_Photo_Menu(db), KTX_SUCCESS);
    }
    // n photos listed directly.
    static void Listed(int n)
    {
        PPInfo.count = static_cast<uint8_t>(n);
        for (int i = 0; i < n; ++i) {
            std::snprintf(PPInfo.names[i], sizeof PPInfo.names[i], "PHOTOS/P%d", i + 1);
        }
    }
    KtxStatus Key(KtxStatus (*handler)(FrontEndDBase*), int32_t direction)
    {
        db->optEvent.direction = direction;
        return handler(db);
    }
    // Text pixels of the strip at x0..x1 in the colour.
    static int Ink(int x0, int x1, uint16_t colour)
    {
        int n = 0;
        for (int row = 3; row < 21; ++row) {
            for (int x = x0; x <= x1; ++x) {
                n += gf_GetPixel(psgPhIdxsWN.windowControl.context, x, row) == colour;
            }
        }
        return n;
    }
};

TEST_F(PsgPhotoIndexTest, PhotosOfTheSiteFromTheCompanion)
{
    ASSERT_NO_FATAL_FAILURE(WritePhotos({{11, "photos\\harbour\\view_", 3, "90"},
                                         {12, "PHOTOS/HARBOUR/VIEW_", 3, "180"},   // the same name again
                                         {13, "photos/quay_", 7, ""},
                                         {14, "", 8, "10"},                          // no directory: no photo
                                         {15, "photos/", -1, "10"},                  // no number
                                         {16, std::string(126, 'd'), 12345, "10"}})); // too long for its slot
    ASSERT_EQ(PPInfo.count, 2);
    EXPECT_STREQ(PPInfo.names[0], "PHOTOS/HARBOUR/VIEW_3");
    EXPECT_STREQ(PPInfo.names[1], "PHOTOS/QUAY_7");
    EXPECT_DOUBLE_EQ(psg_PhotoBearing(0), 90.0);
    EXPECT_TRUE(psg_IsPhotosExist());

    // A site type outside the directory's table: no photo, no halt.
    Fresh();
    site_.siteType = 3;
    ASSERT_NO_FATAL_FAILURE(WritePhotos({{11, "photos/a_", 1, "0"}}));
    EXPECT_EQ(PPInfo.count, 0);
    EXPECT_FALSE(psg_IsPhotosExist());
}

TEST_F(PsgPhotoIndexTest, StripPagesWrapsAndReturnsToTheMenu)
{
    Listed(12);
    ASSERT_EQ(psg_OpenPhIdxMenu(db), KTX_SUCCESS);
    EXPECT_TRUE(Shown(psgPhIdxsWN));
    EXPECT_EQ(CurPHIndex, 0);
    // 1 to 9 take 18 pixels each from x 5, 10 and 11 take 27: 12 would pass
    // 212 - 18, so ">" stands at 221.
    EXPECT_EQ(Ink(3, 20, psg::kNavy) > 0, true);
    EXPECT_GT(Ink(3 + 221, 3 + 229, psg::kNavy), 0) << ">";
    EXPECT_EQ(Ink(3, 234, psg::kYellow), 0) << "nothing chosen";

    db->optEvent.dialogId = psg::kDialogBar;
    ASSERT_EQ(Key(psg_SetFocusOnPHIdxsMenu, psg::kDown), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, PSG_DIALOG_PHOTO_INDEX);
    EXPECT_EQ(CurPHIndex, 1);
    EXPECT_GT(Ink(3 + 5, 3 + 13, psg::kYellow), 0);

    const struct {
        int32_t direction;
        int32_t chosen;
        bool before;   // "<" shown
    } steps[] = {
        {psg::kLeft, 12, true}, {psg::kRight, 1, false}, {psg::kPageDown, 12, true}, {psg::kPageUp, 1, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.direction);
        ASSERT_EQ(Key(psg_PPhIdxsMoveEvent, s.direction), KTX_SUCCESS);
        EXPECT_EQ(CurPHIndex, s.chosen);
        EXPECT_EQ(Ink(3 + 5, 3 + 13, psg::kNavy) > 0 && CurPHIndex != 1, s.before);
        EXPECT_GT(Ink(3, 234, psg::kYellow), 0);
    }
    for (int i = 0; i < 11; ++i) {
        ASSERT_EQ(Key(psg_PPhIdxsMoveEvent, psg::kRight), KTX_SUCCESS);
    }
    EXPECT_EQ(CurPHIndex, 12);
    ASSERT_EQ(Key(psg_PPhIdxsMoveEvent, psg::kRight), KTX_SUCCESS);
    EXPECT_EQ(CurPHIndex, 1) << "right from 12 wraps to 1";

    ASSERT_EQ(Key(psg_PPhIdxsMoveEvent, psg::kUp), KTX_SUCCESS);
    EXPECT_EQ(CurPHIndex, 0);
    EXPECT_EQ(db->optEvent.dialogId, psg::kDialogBar);
    EXPECT_EQ(Ink(3, 234, psg::kYellow), 0);
    ASSERT_EQ(psg_ClosePhIdxMenu(), KTX_SUCCESS);
    EXPECT_FALSE(Shown(psgPhIdxsWN));

    // One photo: left and right do nothing; none: the message.
    Listed(1);
    ASSERT_EQ(psg_OpenPhIdxMenu(db), KTX_SUCCESS);
    ASSERT_EQ(Key(psg_SetFocusOnPHIdxsMenu, psg::kUp), KTX_SUCCESS);
    ASSERT_EQ(Key(psg_PPhIdxsMoveEvent, psg::kRight), KTX_SUCCESS);
    EXPECT_EQ(CurPHIndex, 1);
    ASSERT_EQ(psg_ClosePhIdxMenu(), KTX_SUCCESS);
    Listed(0);
    ASSERT_EQ(psg_OpenPhIdxMenu(db), KTX_SUCCESS);
    EXPECT_TRUE(Shown(MessageWD));
    EXPECT_FALSE(Shown(psgPhIdxsWN));
    ASSERT_EQ(psg_ClosePhIdxMenu(), KTX_SUCCESS);
    EXPECT_FALSE(Shown(MessageWD));
}
