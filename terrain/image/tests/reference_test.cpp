// Photos drawn by the toolkit compared with reference PNGs: a port photo as
// the port guide shows it, JPEG 2000 and TPG aerials at two scales as the
// chart shows them. Decoders may round a sample differently from one
// processor to another, so a pixel may differ by one step of a channel.
// A mismatch writes the actual picture to reference-failures/ in the
// test's build folder; K5_UPDATE_REFERENCES=1 rewrites the references.
#include "terrain/image/tests/photo_fixture.h"
#include "ui/screenshot.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace imagewriter;

namespace {

constexpr uint16_t kBackground = 0x8410;

bool close(uint16_t a, uint16_t b)
{
    return std::abs((a >> 11) - (b >> 11)) <= 1 && std::abs(((a >> 5) & 0x3F) - ((b >> 5) & 0x3F)) <= 1 &&
           std::abs((a & 0x1F) - (b & 0x1F)) <= 1;
}

void compare(const Screen565& screen, const std::string& name)
{
    // The library's tests folder is terrain/tests; the references sit beside
    // these tests.
    const std::string expected =
        (std::filesystem::path(K5_TEST_SOURCE_DIR).parent_path() / "image/tests/reference" / (name + ".png")).string();
    scr_CompareWithReference(Rgb565Image{screen.image.width, screen.image.height, screen.pixels}, expected, name,
                             "reference-failures", close);
}

class PhotoReference : public ToolkitTest {
protected:
    void draw(const std::string& path, const itlRect& source, const itlRect& destination, const std::string& name)
    {
        Screen565 screen(240, 320, kBackground);
        ASSERT_EQ(iitReadImage(path.c_str(), &screen.image, &source, &destination), 0);
        compare(screen, name);
    }
};

TEST_F(PhotoReference, PortPhoto)
{
    // The port guide's photo area: 240 x 255 under a 65-pixel title.
    const std::string path = folder_.Write("port.jpg", EncodeJpeg(Harbour(640, 480), 90));
    draw(path, {0, 0, 640, 480}, {0, 65, 240, 255}, "port_photo");
}

TEST_F(PhotoReference, Jpeg2000AerialAtTwoScales)
{
    Jp2Options options;
    options.tileSize = 256;
    const std::string path = folder_.Write("aerial.jp2", EncodeJp2(Aerial(1024, 1024, 21), options));
    draw(path, {300, 200, 240, 320}, {0, 0, 240, 320}, "jp2_aerial_full");
    draw(path, {0, 0, 1024, 1024}, {0, 40, 240, 240}, "jp2_aerial_quarter");
}

TEST_F(PhotoReference, TpgAerialAtTwoScales)
{
    TpgOptions options;
    options.tileSize = 256;
    const std::string path = folder_.Write("aerial.tpg", WriteTpg(Aerial(2048, 2048, 22), options));
    draw(path, {900, 700, 480, 640}, {0, 0, 240, 320}, "tpg_aerial_half");
    draw(path, {0, 0, 2048, 2048}, {0, 40, 240, 240}, "tpg_aerial_eighth");
}

} // namespace
