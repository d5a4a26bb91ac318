// The road program's services to the 3D view: icons and texts as pixel
// blocks (against reference pictures), the frame-ready message, the signs
// forwarded, the answers of the outdoor-only entries and the dataset list.
#include "road/core/app_threads.h"
#include "road/mapreader/ChartFiles.h"
#include "road/mapreader/View3DServices.h"
#include "road/mapreader/tests/charts/chart_side_calls.h"
#include "tools/sandbox/sandbox_test.h"
#include "ui/fonts.h"
#include "ui/graphics.h"
#include "ui/tests/reference_compare.h"
#include "ui/wn_api.h"

#include <gmock/gmock.h>
#include <sys/msg.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;

constexpr int32_t kFont06x11 = 0;
constexpr int32_t kFont07x13 = 1;
constexpr int32_t kFont19x25 = 4;

std::string Reference(const std::string& name) { return std::string(K5_TEST_SOURCE_DIR) + "/data/references/" + name; }

// A picture of width x height pixels, each drawn as a square of `zoom`.
Rgb565Image Picture(const std::vector<uint16_t>& pixels, int32_t width, int32_t height, int32_t zoom = 1)
{
    Rgb565Image image{width * zoom, height * zoom, {}};
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            image.pixels[static_cast<size_t>(y) * image.width + x] = pixels[(y / zoom) * width + x / zoom];
        }
    }
    return image;
}

// The road program's fonts in its slots.
void InstallFonts()
{
    static GrFont fonts[5];
    static bool installed = false;
    if (installed) {
        return;
    }
    fnt_INIT_Quillarex06x11(&fonts[0]);
    fnt_INIT_Quillarex07x13(&fonts[1]);
    fnt_INIT_Quillarex09x15(&fonts[2]);
    fnt_INIT_Quillarex11x18(&fonts[3]);
    fnt_INIT_Quillarex19x25(&fonts[4]);
    for (int32_t slot = 0; slot < 5; ++slot) {
        WinAddFont font{slot, &fonts[slot]};
        ASSERT_FALSE(ktx_IsFatal(WN_AddFont(&font)));
    }
    installed = true;
}

// An icon whose stored rows run bottom first: stored row r holds colour
// (r + column / 2) % 16 in every pixel pair, and the top picture row (stored
// row 15) a white left half.
std::vector<uint8_t> TestIcon()
{
    std::vector<uint8_t> icon(ICON_BYTES);
    for (int row = 0; row < ICON_SIDE; ++row) {
        for (int i = 0; i < ICON_SIDE / 2; ++i) {
            const uint8_t value = static_cast<uint8_t>((row + i) % 16);
            icon[row * 8 + i] = static_cast<uint8_t>(value << 4 | (15 - value));
        }
    }
    for (int i = 0; i < 4; ++i) {
        icon[15 * 8 + i] = 0xFF;
    }
    return icon;
}

class Services : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart_Calls().Reset();
        chart_Calls().icons = std::vector<uint8_t>(ICON_BYTES, 0x00);   // icon 0: black
        const std::vector<uint8_t> icon = TestIcon();
        chart_Calls().icons.insert(chart_Calls().icons.end(), icon.begin(), icon.end());
    }
};

TEST_F(Services, AnIconComesOutTopRowFirstHighNibbleLeft)
{
    std::vector<uint16_t> out(256, 0x1234);
    int32_t width = 0, height = 0;
    icon_to_pixels(0, 1, 0x100, reinterpret_cast<uint8_t*>(out.data()), 256, &width, &height);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
    // Top row: stored row 15, white on its left half; then (15 + i) % 16
    // from the high nibble.
    EXPECT_EQ(out[0], 0xFFFF);
    EXPECT_EQ(out[8], 0xF784);    // byte 4: colour 3 left, 12 right
    EXPECT_EQ(out[9], 0x001F);
    EXPECT_EQ(out[16], 0x39E7);   // the next row is stored row 14
    scr_CompareWithReference(Picture(out, 16, 16, 8), Reference("icon_to_pixels.png"), "icon_to_pixels");
}

TEST_F(Services, TransparentBytesKeepWhatIsThere)
{
    // Icon 0 is black (0x0000): both bytes of every pixel equal 0 and stay.
    std::vector<uint8_t> out(512, 0xAB);
    int32_t width = 0, height = 0;
    icon_to_pixels(0, 0, 0x00, out.data(), 256, &width, &height);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0xAB), 512);
    // 0xFF matches the bytes of white and the high byte of 0xF784 and 0xFFE0.
    icon_to_pixels(0, 1, 0xFF, out.data(), 256, &width, &height);
    EXPECT_EQ(out[0], 0xAB);
    EXPECT_EQ(out[1], 0xAB);
    // A transparent value above 255 matches no byte.
    icon_to_pixels(0, 1, 0x1FF, out.data(), 256, &width, &height);
    EXPECT_EQ(out[0], 0xFF);
}

TEST_F(Services, AnIconTooLargeForTheCapacityIsNotDrawn)
{
    struct Case {
        int32_t start;
        int32_t icon;
        int32_t capacity;
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        {0, 1, 100, 6, 16},     // narrowed, nothing drawn
        {0, 1, 255, 15, 16},
        {1, 1, 256, -1, -1},    // a start row other than 0: nothing at all
        {0, 2, 256, 16, 16},    // no such icon: nothing drawn
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out(512, 0xAB);
        int32_t width = -1, height = -1;
        icon_to_pixels(c.start, c.icon, 0x100, out.data(), c.capacity, &width, &height);
        EXPECT_EQ(width, c.width) << c.capacity;
        EXPECT_EQ(height, c.height) << c.capacity;
        EXPECT_EQ(std::count(out.begin(), out.end(), 0xAB), 512) << c.capacity;
    }
    EXPECT_EQ(icon_pixel_count(3, 4), 256);
}

class Texts : public Services {
protected:
    void SetUp() override
    {
        Services::SetUp();
        InstallFonts();
    }
};

TEST_F(Texts, ATextIsNarrowedToTheCapacity)
{
    const int32_t w = gr_GetFontWidth(kFont07x13);
    const int32_t h = gr_GetFontHeight(kFont07x13);
    ASSERT_GT(h, 0);
    const char* text = "Brunnsee 7";
    const int32_t capacity = 500;
    std::vector<uint16_t> out(static_cast<size_t>(capacity) + 16, 0x1234);
    int32_t width = 0, height = 0;
    text_to_pixels(text, kFont07x13, 0x0000, 0xFFFF, out.data(), capacity, &width, &height);
    EXPECT_EQ(height, 13);
    EXPECT_EQ(width, 38);   // 500 / 13
    EXPECT_EQ(text_pixel_count(text, kFont07x13), 10 * w * h);
    // Exactly width x height pixels written.
    EXPECT_NE(out[static_cast<size_t>(width) * height - 1], 0x1234);
    EXPECT_EQ(out[static_cast<size_t>(width) * height], 0x1234);
    EXPECT_TRUE(std::count(out.begin(), out.begin() + width * height, 0x0000) > 0);
}

TEST_F(Texts, ALabelIsPrintedInItsColoursAndCutToTheArea)
{
    // 20 characters, then 80 in a font whose cells pass the area's width,
    // then a font taller than the area.
    struct Case {
        std::string text;
        int32_t font;
        int32_t width;
        int32_t height;
        const char* reference;
    };
    const std::string long80 = "Hotel am Marktplatz, Bahnhofstrasse 12, 4058 Basel - Zimmer frei, Parkplatz 24h!";
    ASSERT_EQ(long80.size(), 80u);
    const Case cases[] = {
        {"Gasthof zur Traube 3", kFont07x13, 20 * gr_GetFontWidth(kFont07x13), gr_GetFontHeight(kFont07x13),
         "text_to_pixels_label.png"},
        {long80, kFont06x11, TEXT_AREA_WIDTH, gr_GetFontHeight(kFont06x11), "text_to_pixels_long.png"},
    };
    for (const Case& c : cases) {
        std::vector<uint16_t> out(TEXT_AREA_WIDTH * TEXT_AREA_HEIGHT + 1, 0x1234);
        int32_t width = 0, height = 0;
        text_to_pixels(c.text.c_str(), c.font, 0x001F, 0xFFE0, out.data(), 7000, &width, &height);
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
        std::set<uint16_t> colours(out.begin(), out.begin() + width * height);
        EXPECT_EQ(colours, (std::set<uint16_t>{0x001F, 0xFFE0})) << c.text;
        EXPECT_EQ(out[static_cast<size_t>(width) * height], 0x1234) << c.text;
        scr_CompareWithReference(Picture(out, width, height, 2), Reference(c.reference), c.reference);
    }
    // A font taller than the area gives the area's height; the toolkit
    // prints no glyph that does not fit.
    std::vector<uint16_t> out(TEXT_AREA_WIDTH * TEXT_AREA_HEIGHT + 1, 0x1234);
    int32_t width = 0, height = 0;
    text_to_pixels("Tall", kFont19x25, 0x001F, 0xFFE0, out.data(), 7000, &width, &height);
    EXPECT_EQ(width, 4 * gr_GetFontWidth(kFont19x25));
    EXPECT_EQ(height, TEXT_AREA_HEIGHT);
    EXPECT_EQ(std::count(out.begin(), out.begin() + width * height, 0xFFE0), width * height);
    EXPECT_EQ(out[static_cast<size_t>(width) * height], 0x1234);
}

TEST_F(Services, TheOutdoorOnlyEntriesAnswerTheirFirstArgument)
{
    float factor = 0.0f;
    EXPECT_EQ(log_3d_text(5, 1, 0, "text"), 5);
    EXPECT_EQ(get_3d_pause_factor(7, &factor), 7);
    EXPECT_EQ(factor, 0.0f);
    int16_t contours[5] = {1, 2, 3, 4, 5};
    EXPECT_EQ(get_safety_contours(contours), contours);
    EXPECT_THAT(contours, ElementsAre(-1, -1, -1, -1, -1));
}

TEST_F(Services, SignsAreAskedOfTheRoadMapUnchanged)
{
    const tagVERTEX corners[4] = {};
    VERTEX_LIST area{corners, 4};
    NAV_SIGN signs[2];
    int32_t count = 2, more = 0;
    EXPECT_EQ(fill_signs(&area, signs, &count, &more), 7);
    EXPECT_EQ(chart_Calls().signCalls, 1);
    EXPECT_EQ(chart_Calls().signArea, &area);
    EXPECT_EQ(chart_Calls().signArray, signs);
    EXPECT_EQ(chart_Calls().signCount, &count);
    EXPECT_EQ(chart_Calls().signMore, &more);
}

// The 3D view's query: the square's corners go to the road map's fill, its
// signs come back as the view's records, cut to the capacity; a failed fill
// gives none.
TEST_F(Services, TheViewsSignQueryReadsTheRoadMap)
{
    NAV_SIGN icon{};
    icon.kind = NAV_SIGN_SYMBOL;
    icon.x = 1000;
    icon.y = -2000;
    icon.symbol[0] = 'X';
    icon.symbol[1] = 42;
    icon.symbol[2] = 8;
    icon.symbol[3] = 16;
    NAV_SIGN label{};
    label.kind = NAV_SIGN_LABEL;
    label.x = 3000;
    label.y = 4000;
    std::strcpy(label.label.text, "Via Roma");
    label.label.words[2] = -5;
    label.label.words[3] = 7;
    chart_Calls().signResult = 1;
    chart_Calls().signAnswer = {icon, label, icon};

    const NavSignPoint square[4] = {{10, 20}, {30, 20}, {30, 40}, {10, 40}};
    NavSignRecord table[3] = {};
    int32_t count = -1;
    EXPECT_EQ(query_3d_sign_objects(square, table, 2, &count), 1);
    ASSERT_EQ(count, 2) << "cut to the capacity";
    EXPECT_EQ(chart_Calls().signCorners[2].x, 30);
    EXPECT_EQ(chart_Calls().signCorners[2].y, 40);
    EXPECT_EQ(table[0].kind, NAV_SIGN_ICON);
    EXPECT_EQ(table[0].east, 1000);
    EXPECT_EQ(table[0].north, -2000);
    EXPECT_EQ(table[0].icon.index, 42);
    EXPECT_EQ(table[0].icon.anchorY, 16);
    EXPECT_EQ(table[1].kind, NAV_SIGN_TEXT);
    EXPECT_STREQ(table[1].label.text, "Via Roma");
    EXPECT_EQ(table[1].label.display[2], -5);
    EXPECT_EQ(table[1].label.display[3], 7);
    EXPECT_EQ(table[2].kind, 0) << "nothing past the capacity";

    chart_Calls().signResult = 0;
    chart_Calls().signAnswer.clear();
    EXPECT_EQ(query_3d_sign_objects(square, table, 2, &count), 0);
    EXPECT_EQ(count, 0);
}

class Card3D : public SandboxTest {};

TEST_F(Card3D, AFrameReadyOfZeroPostsTheRefresh)
{
    ASSERT_TRUE(create_message_queues());
    frame_ready(1);
    frame_ready(0);
    frame_ready(-1);
    APP_MESSAGE message{};
    ASSERT_GE(msgrcv(app_queue_id(), &message, APP_MESSAGE_BODY, 0, IPC_NOWAIT), 0);
    EXPECT_EQ(message.type, APP_TYPE_WINDOW49);
    EXPECT_EQ(message.code, 423);
    EXPECT_LT(msgrcv(app_queue_id(), &message, APP_MESSAGE_BODY, 0, IPC_NOWAIT), 0);
}

TEST_F(Card3D, TheDatasetListHoldsTheNamesThatFit)
{
    std::filesystem::create_directories(Path("/mnt/SD/Quillare/Charts"));
    for (const std::string name : {"alps", "dolomiti", "x"}) {
        ASSERT_TRUE(Write("/mnt/SD/Quillare/Charts/" + name + ".dds", "d"));
    }
    ASSERT_TRUE(Write("/mnt/SD/Quillare/Charts/other.ap", "a"));
    char buffers[LIST_3D_DATASETS][9];
    char* names[LIST_3D_DATASETS];
    for (int i = 0; i < LIST_3D_DATASETS; ++i) {
        names[i] = buffers[i];
    }
    int32_t count = 0;
    list_3d_datasets(names, &count, 4);
    ASSERT_EQ(count, 2);
    std::set<std::string> listed = {names[0], names[1]};
    EXPECT_EQ(listed, (std::set<std::string>{"alps", "x"}));
    list_3d_datasets(names, &count, 8);
    EXPECT_EQ(count, 3);
}

} // namespace
