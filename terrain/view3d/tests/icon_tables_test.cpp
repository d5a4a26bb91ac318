// The 3D view's pictures: the committed tables are the symbol generator's
// output of their description, and each table laid out upright as a sheet
// matches its reference picture.
#include "terrain/view3d/v3d_icons.h"
#include "tools/symbolgen/symbolgen.h"
#include "ui/screenshot.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The tests' source folder need not exist: the path is taken apart as text.
const std::string kDataDir = (std::filesystem::path(K5_TEST_SOURCE_DIR).parent_path() / "view3d/data").string();

TEST(IconTables, CommittedSourceIsTheGeneratorsOutput)
{
    std::vector<SymOutput> outputs;
    std::string error;
    ASSERT_TRUE(sym_GenerateFolder(kDataDir, "terrain/view3d/data/", &outputs, &error)) << error;
    ASSERT_EQ(outputs.size(), 1u);
    std::ifstream in(kDataDir + "/" + outputs[0].file, std::ios::binary);
    std::ostringstream committed;
    committed << in.rdbuf();
    EXPECT_TRUE(in && committed.str() == outputs[0].content)
        << outputs[0].file << " differs from its description; run k5_symbolgen terrain/view3d/data";
}

struct Sheet {
    const char* name;
    const uint16_t* pixels;
    int width, height, count;
    bool bottomFirst;   // rows stored from the bottom
    uint16_t key;       // shown as grey
};

// The icons side by side, 16 a row with a pixel between them, upright as a
// billboard shows them, the transparent colour grey.
Rgb565Image Lay(const Sheet& s)
{
    constexpr int kAcross = 16;
    const int across = s.count < kAcross ? s.count : kAcross;
    const int down = (s.count + kAcross - 1) / kAcross;
    Rgb565Image image;
    image.width = across * (s.width + 1) + 1;
    image.height = down * (s.height + 1) + 1;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0x001F);
    for (int i = 0; i < s.count; ++i) {
        const uint16_t* icon = s.pixels + static_cast<size_t>(i) * s.width * s.height;
        const int x0 = 1 + (i % kAcross) * (s.width + 1), y0 = 1 + (i / kAcross) * (s.height + 1);
        for (int row = 0; row < s.height; ++row) {
            const int stored = s.bottomFirst ? s.height - 1 - row : row;
            for (int x = 0; x < s.width; ++x) {
                const uint16_t p = icon[stored * s.width + x];
                image.pixels[static_cast<size_t>((y0 + row) * image.width + x0 + x)] = p == s.key ? 0x8410 : p;
            }
        }
    }
    return image;
}

TEST(IconTables, SheetsOfTheTables)
{
    const Sheet sheets[] = {
        {"icons_5_navaids", Icon_Table_Navaids16, 32, 28, 179, true, 0xBDD7},
        {"icons_7_points", Icon_Table_Point16, 29, 33, 54, true, 0xBDD7},
        {"icons_9_lights", Icon_Table_Lights16, 18, 18, 14, true, 0xBDD7},
        {"icons_lt_far_navaids", Icon_Table_SMNavaids16, 24, 15, 156, true, 0xBDD7},
        {"icons_at_far_lights", Icon_Table_Small_Lights16, 21, 33, 12, true, 0xBDD7},
        {"icons_A_new_lights", Icon_Table_New_Lights16, 22, 37, 6, true, 0xBDD7},
        {"icons_B_port_sites", Icon_Table_Bp16, 21, 21, 3, true, 0xBDD7},
        {"icons_F_outdoor", Icon_Table_Lvx16, 15, 15, 11, true, 0xBDD7},
        {"waypoints", WayP16_Table, V3D_WAYPOINT_WIDTH, V3D_WAYPOINT_HEIGHT, V3D_WAYPOINT_ICONS, false, 0},
        {"waypoint_mask", WayP16_Inv_Mask, V3D_WAYPOINT_WIDTH, V3D_WAYPOINT_HEIGHT, 1, false, 0},
        {"boat_arrow", sGps_Arrow, V3D_GPS_ARROW_SIDE, V3D_GPS_ARROW_SIDE, 1, false, 0},
    };
    for (const Sheet& s : sheets) {
        const std::string reference =
            (std::filesystem::path(kDataDir).parent_path() / "tests/reference" / (std::string(s.name) + ".png"))
                .string();
        scr_CompareWithReference(Lay(s), reference, s.name);
    }
}

} // namespace
