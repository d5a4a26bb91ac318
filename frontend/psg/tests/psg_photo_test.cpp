// Decoding port photos into the photo window: fitted by the smaller ratio,
// a window-sized part from the centre at full size, JPEG and JPEG 2000,
// damaged files and a photo without a size, which keep the previous view.
#include "frontend/psg/tests/psg_fixture.h"

#include "frontend/psg/psg_photo.h"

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
