// The bitmap tables the start-up registers: every image a window or the map
// draws is a picture of its own inside its table, the manoeuvre icons of
// every advice code lie inside theirs, and the 3D view's sign icons are the
// map's restaurant, hotel and mountain hut. Each table's images are drawn
// through the graphics library into a contact sheet in the build folder
// (bitmap-tables/slotNN.png) to be looked at.
#include "cmake/k5_test_output_dir.h"
#include "road/core/app/road_bitmaps.h"
#include "road/core/app/road_startup.h"
#include "road/gui/panels/PanelText.h"
#include "road/mapreader/mapreader_neighbours.h"
#include "road/render/render_neighbours.h"
#include "tools/sandbox/sandbox_test.h"
#include "ui/graphics.h"
#include "ui/screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

class BitmapTablesTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_EQ(init_window_libraries(), 0x80000000u);
    }

    // The bytes of one image as registered; reading them all lets the
    // address sanitizer catch an image past the slot's data.
    static std::vector<uint8_t> Image(int slot, int image)
    {
        const GrBitmapInfo& b = BitmapInfo[slot];
        const uint8_t* at = b.data + static_cast<size_t>(image) * static_cast<size_t>(b.bytesPerImage);
        return std::vector<uint8_t>(at, at + b.bytesPerImage);
    }

    // The number of colours an image shows.
    static size_t Colours(int slot, int image)
    {
        const GrBitmapInfo& b = BitmapInfo[slot];
        const std::vector<uint8_t> bytes = Image(slot, image);
        std::set<uint32_t> seen;
        for (int32_t y = 0; y < b.height; ++y) {
            for (int32_t x = 0; x < b.width; ++x) {
                const uint8_t* row = bytes.data() + y * b.bytesPerRow;
                seen.insert(b.colorDepth == 4 ? (x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4)
                                              : uint32_t{row[x * 2]} << 8 | row[x * 2 + 1]);
            }
        }
        return seen.size();
    }
};

// The images the callers draw, by table; each holds a picture (not a plain
// fill) and, where the callers tell them apart, no two are the same.
struct Drawn {
    uint8_t slot;
    std::vector<int> images;
    bool distinct;
};
std::vector<int> Range(int first, int count)
{
    std::vector<int> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        out[static_cast<size_t>(i)] = first + i;
    }
    return out;
}

TEST_F(BitmapTablesTest, EveryImageTheCallersDrawIsAPictureInsideItsTable)
{
    using namespace rvxbmp;
    std::vector<int> flags = {kStartFlag, kDestinationFlag, kMarkedPosition, kMarkerBox, kMarkerBoxSelected};
    for (int i = 0; i < kWaitPieces; ++i) {
        flags.push_back(kWaitFirstPiece + i);
    }
    const Drawn kDrawn[] = {
        {kSymbolTable, Range(0, 65), true},  // the categories' icons and the places
        {kSymbolTable, {kLineMarkSymbol, 65, 66, 69}, false},
        {kKeyTable, {kKeySymbolStep, kKeyLeftRight, kKeyEnter, kKeyExit, kKeyZoomIn, kKeyZoomOut}, true},
        {kKeyTable, {kKeyUpDown}, false},
        {kFlagTable, flags, true},
        {kArrowTable, Range(0, kArrowCount), true},
        {kFavouriteTable, Range(0, kFavouriteCount), true},
        {kTurnTable, Range(0, kTurnCount), true},
        {kBatteryTable, Range(0, kBatteryCount), true},
        {kFocusTable, Range(0, kFocusCount), true},
        {kViaTable, Range(0, kViaCount), true},
        {kNorthTable, Range(0, kNorthCount), true},
        {kDialTable, {0}, false},
        {kForecastTable, Range(0, kForecastCount), true},
        {kLogTable, Range(0, kLogCount), true},
        {kCalibrationTable, {0}, false},
    };
    for (const Drawn& d : kDrawn) {
        std::set<std::vector<uint8_t>> pictures;
        for (const int image : d.images) {
            ASSERT_TRUE(Holds(d.slot, image)) << int(d.slot) << " " << image;
            EXPECT_GE(Colours(d.slot, image), 2u) << "slot " << int(d.slot) << " image " << image;
            EXPECT_TRUE(pictures.insert(Image(d.slot, image)).second || !d.distinct)
                << "slot " << int(d.slot) << " image " << image << " repeats another";
        }
    }
}

// What the map and the windows are told of a table's size is its own.
TEST_F(BitmapTablesTest, EachTableTellsItsImages)
{
    for (int slot = 0; slot < rvxbmp::kSlots; ++slot) {
        EXPECT_EQ(map_symbol_count(static_cast<uint8_t>(slot)), rvxbmp::Count(slot)) << slot;
        ASSERT_EQ(BitmapInfo[slot].data, rvx_Bitmap(slot).data) << slot;
        // The last image is read whole.
        EXPECT_EQ(Image(slot, rvxbmp::Count(slot) - 1).size(), static_cast<size_t>(rvx_Bitmap(slot).bytes));
    }
    EXPECT_EQ(map_symbol_count(20), 0);
    EXPECT_EQ(map_symbol_count(99), 0);
}

// Every icon code the guidance panels draw lies inside its table.
TEST_F(BitmapTablesTest, TheManoeuvreIconsOfEveryCodeLieInsideTheirTables)
{
    int drawn = 0;
    for (int32_t code = -5; code <= 300; ++code) {
        PanelIcon icon{};
        if (!panel_ManoeuvreIcon(code, &icon)) {
            continue;
        }
        ++drawn;
        ASSERT_TRUE(icon.group == rvxbmp::kFlagTable || icon.group == rvxbmp::kTurnTable) << code;
        EXPECT_TRUE(rvxbmp::Holds(icon.group, icon.index)) << code;
    }
    EXPECT_EQ(drawn, 21 + 35);
}

// The 3D view's icon table (16 x 16, 4 bits) is the map's symbols; the sign
// of a layer takes icon layer + 7: the restaurant, the hotel and the
// mountain hut.
TEST_F(BitmapTablesTest, TheSignIconsOfThe3DViewAreTheMapsPointsOfInterest)
{
    ASSERT_EQ(road_IconData(), rvx_Bitmap(rvxbmp::kSymbolTable).data);
    for (const int layer : {58, 59, 62}) {
        const int icon = layer + 7;
        ASSERT_LT(icon, road_IconCount());
        EXPECT_EQ(Image(rvxbmp::kSymbolTable, icon), Image(rvxbmp::kSymbolTable, layer)) << layer;
    }
}

// Contact sheets: the images of each table in rows of ten on magenta, each
// drawn by the graphics library as the windows draw them.
TEST_F(BitmapTablesTest, ContactSheets)
{
    const std::string folder = std::string(K5_TEST_OUTPUT_DIR) + "/bitmap-tables";
    std::filesystem::create_directories(folder);
    for (int slot = 0; slot < rvxbmp::kSlots; ++slot) {
        const GrBitmapInfo& b = BitmapInfo[slot];
        const int count = rvxbmp::Count(slot);
        const int columns = std::min(count, 10);
        const int rows = (count + 9) / 10;
        // Rows of whole words.
        const int32_t width = (columns * (b.width + 2) + 3) / 2 * 2;
        const int32_t height = rows * (b.height + 2) + 2;
        std::vector<uint32_t> words(static_cast<size_t>(width / 2 * height));
        GrContext gc{};
        ASSERT_EQ(gr_InitGC(&gc, width, height, words.data()), KTX_SUCCESS);
        for (uint32_t& w : words) {
            w = 0xF81FF81Fu;
        }
        gr_SetGMode(&gc, 0);
        gr_SetTranspAttr(&gc, 0, 0);
        gr_SetBitmapZoom(&gc, 1, 1);
        gr_SetBitmapDirection(&gc, 0);
        for (int image = 0; image < count; ++image) {
            const int column = image % 10;
            const int row = image / 10;
            // y counts from the bottom: the first row of images at the top.
            gr_SetAbsPenPos(&gc, 2 + column * (b.width + 2), height - (row + 1) * (b.height + 2));
            ASSERT_EQ(gr_PrintBitmapWithType(&gc, slot, image), KTX_SUCCESS) << slot << " " << image;
        }
        char name[32];
        std::snprintf(name, sizeof name, "/slot%02d.png", slot);
        ASSERT_TRUE(scr_WriteSurfacePng(&gc, folder + name)) << name;
    }
}

} // namespace
