// The navigation signs: reading the charts, the table, its cells and
// zones, billboards and their textures, damaged charts.
#include "terrain/view3d/tests/signs_fixture.h"
#include "terrain/view3d/v3d_icons.h"
#include "terrain/view3d/view3d_status.h"

#include <cstring>

namespace {

using signs::Chart;
using signs::Label;
using signs::Layer;
using signs::Peak;

const std::vector<std::pair<uint16_t, std::string>> kTexts = {
    {3000, "Piz Nair"}, {3001, "Lej da Staz"}, {3002, "Muottas Muragl"},
    {3003, std::string(100, 'L')}};

TEST_F(SignsTest, LightsAndLabelsOfTheChart)
{
    OpenChart(Chart({Layer(112, {Peak(100, 200), Peak(-2000, 1500, "3000")}),
                     Layer(16, {Label(300, -400, "3001", "4,0,12,0"), Label(-500, 500, "3003", "3,512,-5,0")}),
                     Layer(88, {signs::Point("BOYLAT", 50, 50)})},
                    kTexts));
    std::vector<NavSignRecord> read;
    // Mode 1: the lights only, read through the front end's handle and cache half.
    SetVisibleNavSigns(1);
    cha_ResetCacheCounts();
    EXPECT_EQ(Read(&read), CH2_NO_MORE_LAYERS);
    EXPECT_GT(cha_GetCacheCounts(CHA_SIDE_FRONT_END).byteReads, 0u);
    EXPECT_EQ(cha_GetCacheCounts(CHA_SIDE_OTHER).byteReads, 0u);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].kind, NAV_SIGN_ICON);
    EXPECT_EQ(read[0].east, signs::kOriginX + 100);
    EXPECT_EQ(read[0].north, signs::kOriginY + 200);
    EXPECT_EQ(read[0].icon.table, '7');  // an unnamed peak: point symbol 10
    EXPECT_EQ(read[0].icon.index, 10);
    EXPECT_EQ(read[0].icon.anchorY, 10);
    EXPECT_EQ(read[1].icon.table, 'F');  // a named one: outdoor symbol 72
    EXPECT_EQ(read[1].icon.index, 72);
    // Modes 2 and 3 read the labels too: text, placement, font kind, x offset.
    SetVisibleNavSigns(3);
    EXPECT_EQ(Read(&read), CH2_NO_MORE_LAYERS);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[2].kind, NAV_SIGN_TEXT);
    EXPECT_STREQ(read[2].label.text, "Lej da Staz");
    EXPECT_EQ(read[2].label.display[0], 4);
    EXPECT_EQ(read[2].label.display[1], 0);
    EXPECT_EQ(read[2].label.display[2], 12);
    EXPECT_EQ(read[2].label.display[3], 0);
    // A text over 79 characters is cut to 79.
    EXPECT_EQ(std::string(read[3].label.text), std::string(79, 'L'));
    EXPECT_EQ(read[3].label.display[1], 1);
    EXPECT_EQ(read[3].label.display[2], -5);
    EXPECT_EQ(gSignsChart.map.layerMask[16 / 32] & (1u << 16), 1u << 16);
}

} // namespace

namespace {

TEST_F(SignsTest, ALabelIsReadAtTheViewsLevelOnly)
{
    OpenChart(Chart({Layer(16, {Label(0, 0, "3000", "4,0,0,0")})}, kTexts));
    SetVisibleNavSigns(2);
    std::vector<NavSignRecord> read;
    Read(&read);
    const int32_t level = gSignsChart.map.chartView.rangeLevel;
    ASSERT_GT(level, 0);
    ASSERT_LT(level, 15);
    const std::string two = "4,0,1,0;4,0,2,0";
    OpenChart(Chart({Layer(16, {Label(0, 0, "3000", "4,0,1,0", 0, static_cast<uint8_t>(level - 1)),
                                Label(10, 0, "3001", two.c_str(), static_cast<uint8_t>(level - 1),
                                      static_cast<uint8_t>(level)),
                                Label(20, 0, "3002", "4,0,3,0", static_cast<uint8_t>(level + 1),
                                      static_cast<uint8_t>(level + 1))})},
                    kTexts));
    EXPECT_EQ(Read(&read), CH2_NO_MORE_LAYERS);
    // Only the second: its level less the view's is 0, and its list runs
    // from its lowest level, so that it takes the first record.
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].east, signs::kOriginX + 10) << level;
    EXPECT_STREQ(read[0].label.text, "Lej da Staz");
    EXPECT_EQ(read[0].label.display[2], 1);
}

TEST_F(SignsTest, AReadingEndsWhereALabelHasNoDisplayControlOrTheTableFills)
{
    // The second label's layer has no display control at all.
    OpenChart(Chart({Layer(112, {Peak(0, 0), Peak(10, 0)}), Layer(16, {Label(0, 0, "3000", "4,0,0,0")}),
                     Layer(16, {Label(10, 0, "3001", nullptr)}), Layer(16, {Label(20, 0, "3002", "4,0,0,0")})},
                    kTexts));
    SetVisibleNavSigns(3);
    std::vector<NavSignRecord> read;
    EXPECT_EQ(Read(&read), V3D_SIGNS_TABLE_FULL);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_STREQ(read[2].label.text, "Piz Nair");
    EXPECT_EQ(Read(&read, 2), V3D_SIGNS_TABLE_FULL);
    EXPECT_EQ(read.size(), 2u);
}

TEST_F(SignsTest, PortSitesInTheViewWhenTheChartsCarryPortServices)
{
    OpenChart(Chart({Layer(112, {Peak(0, 0)})}, kTexts));
    v3dNeighbours.sites = {{11, {signs::kOriginX + 200, signs::kOriginY + 300}, std::string(40, 'P')},
                           {12, {signs::kOriginX + 30000, signs::kOriginY + 30000}, "Far"},
                           {13, {signs::kOriginX - 500, signs::kOriginY}, "Marina"}};
    SetVisibleNavSigns(1);
    std::vector<NavSignRecord> read;
    Read(&read);
    EXPECT_EQ(read.size(), 1u) << "no port services in the charts";
    EXPECT_EQ(v3dNeighbours.closestAsks, 0);
    TestFrontEnd().portData = 2;
    Read(&read);
    ASSERT_EQ(read.size(), 5u);
    // The filter 7 while asking, then the one before.
    EXPECT_EQ(v3dNeighbours.filters, (std::vector<int32_t>{7, 11}));
    EXPECT_EQ(TestFrontEnd().portServicesContext.filter, 11);
    EXPECT_EQ(read[1].kind, NAV_SIGN_ICON);
    EXPECT_EQ(read[1].icon.table, 'B');
    EXPECT_EQ(read[1].icon.index, 0);
    EXPECT_EQ(read[1].icon.anchorX, 10);
    EXPECT_EQ(read[1].icon.anchorY, 10);
    EXPECT_EQ(read[1].east, signs::kOriginX + 200);
    EXPECT_EQ(read[2].kind, NAV_SIGN_TEXT);
    EXPECT_EQ(std::string(read[2].label.text), std::string(27, 'P'));
    EXPECT_EQ(read[2].label.display[0], 7);
    EXPECT_EQ(read[2].label.display[3], -6);
    EXPECT_STREQ(read[4].label.text, "Marina");
    // Two records while two fit: room for 4 takes the light and one site.
    EXPECT_EQ(Read(&read, 4), KTX_SUCCESS);
    EXPECT_EQ(read.size(), 3u);
    // A failing directory leaves the chart's signs.
    v3dNeighbours.portStatus = 0x10010001u;
    Read(&read);
    EXPECT_EQ(read.size(), 1u);
}

TEST_F(SignsTest, DamagedChartContentEndsTheReadingWithoutAHalt)
{
    std::vector<chartwriter::FeaturePlan> peaks;
    for (int i = 0; i < 40; ++i) {
        peaks.push_back(Peak(100 * i, 0));
    }
    chartwriter::ChartPlan plan = Chart({Layer(112, peaks)}, kTexts);
    chartwriter::ChartLayout layout;
    const std::vector<uint8_t> whole = chartwriter::BuildChart(plan, &layout);
    SetVisibleNavSigns(1);
    std::vector<NavSignRecord> read;
    OpenBytes(whole);
    Read(&read);
    ASSERT_EQ(read.size(), 40u);
    // Bytes of the layer's features overwritten: every reading ends without
    // a halt, with the signs before the damage.
    int shorter = 0;
    for (size_t at = layout.layerOffsets[0]; at < layout.layerOffsets[0] + 400; at += 23) {
        std::vector<uint8_t> damaged = whole;
        std::fill(damaged.begin() + static_cast<std::ptrdiff_t>(at), damaged.begin() + static_cast<std::ptrdiff_t>(at + 6),
                  0xFF);
        OpenBytes(damaged);
        EXPECT_EQ(Check(0, 0), 0) << at;
        EXPECT_LE(gSignsMgr.count, 40) << at;
        shorter += gSignsMgr.count < 40;
    }
    EXPECT_GT(shorter, 5);
    // A chart cut before its texts gives no map to read.
    OpenBytes(std::vector<uint8_t>(whole.begin(), whole.end() - 200));
    EXPECT_EQ(Check(0, 0), 0);
    EXPECT_EQ(gSignsMgr.count, 0);
    // A failing port directory too.
    OpenBytes(whole);
    TestFrontEnd().portData = 2;
    v3dNeighbours.portStatus = 0x08000200u;
    ResetNavSigns();
    EXPECT_EQ(Check(0, 0), 0);
    EXPECT_EQ(gSignsMgr.count, 40);
    EXPECT_EQ(TestFrontEnd().portServicesContext.filter, 11);
}

} // namespace

namespace {

// Refills print "FillSignsTable".
int Refills(const std::string& output)
{
    int n = 0;
    for (size_t at = output.find("FillSignsTable "); at != std::string::npos;
         at = output.find("FillSignsTable ", at + 1)) {
        ++n;
    }
    return n;
}

TEST_F(SignsTest, TheTableIsReadAgainAbout13KilometresAhead)
{
    OpenChart(Chart({Layer(112, {Peak(100, 200)})}, kTexts));
    EXPECT_EQ(Check(0, 0), 0) << "off: nothing";
    EXPECT_EQ(gSignsMgr.count, 0);
    SetVisibleNavSigns(1);
    EXPECT_EQ(GetNavSignsRangeMeter(), 3276);
    struct Step {
        int32_t east, north;
        int refills;
    } steps[] = {{0, 0, 1},         {13108, 0, 0},      {13109, 0, 1}, {13109, 13108, 0}, {13109, 13109, 1},
                 {-1, 13109, 1},     {-13109, 13109, 0}, {-1, 0, 1},    {-1, -1, 0}};
    for (const Step& s : steps) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(CheckForUpdates(s.east, s.north, 30000, -30000, -30000, 30000), 0);
        EXPECT_EQ(Refills(testing::internal::GetCapturedStdout()), s.refills) << s.east << "," << s.north;
    }
    // Another presentation mode reads the table again.
    v3dNeighbours.presentation = 1;
    testing::internal::CaptureStdout();
    Check(-1, 0);
    EXPECT_EQ(Refills(testing::internal::GetCapturedStdout()), 1);
}

TEST_F(SignsTest, BillboardsOfTheZoneStandOnTheTerrainOnceItLoads)
{
    const std::string long29(29, 'M'), long28(28, 'N');
    OpenChart(Chart({Layer(112, {Peak(100, 200), Peak(3000, 0), Peak(5000, 0), Peak(-200, 0, "3000")}),
                     Layer(16, {Label(-100, -100, "3000", "4,0,0,0"), Label(0, 1000, "3010", "4,0,0,0"),
                                Label(0, -1000, "3011", "4,0,0,0")})},
                    {{3000, "Piz Nair"}, {3010, long29}, {3011, long28}}));
    SetVisibleNavSigns(3);
    testing::internal::CaptureStdout();
    ASSERT_EQ(Check(0, 0), 0);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("UpdateSignsZones\n"), std::string::npos);
    ASSERT_EQ(gSignsMgr.count, 7);
    // The named peak's outdoor symbol 72 lies beyond the 11 icons of 'F'.
    // Inside the zone: two peaks and three labels; the far peak waits.
    EXPECT_EQ(InUse(), 5);
    EXPECT_EQ(gSignsMgr.unplaced, 5);
    const NavSignCell* cell = nullptr;
    int placed = 0;
    for (auto& row : gSignsMgr.cells) {
        for (NavSignCell& c : row) {
            for (int i = 0; i < c.count; ++i) {
                const BillBoard* b = c.billboards[i];
                const NavSignRecord& sign = gSignsMgr.signs[c.signs[i]];
                if (!b) {
                    continue;
                }
                ++placed;
                EXPECT_EQ(b->x, sign.east * 8);
                EXPECT_EQ(b->z, -sign.north * 8);
                EXPECT_EQ(b->y, BILLBOARD_NO_HEIGHT);
                if (sign.kind == NAV_SIGN_TEXT) {
                    EXPECT_EQ(b->key, 0);
                    EXPECT_EQ(b->texture->height, 13);
                    const int expected = sign.label.text[0] == 'M' ? 200 : sign.label.text[0] == 'N' ? 196 : 56;
                    EXPECT_EQ(b->texture->width, expected) << sign.label.text;
                    EXPECT_EQ(b->offsetY, -(13 / 2) - 6);
                } else {
                    cell = &c;
                    EXPECT_EQ(b->key, 0xBDD7);
                    EXPECT_EQ(b->texture->width, 29);
                    EXPECT_EQ(b->offsetX, 29 / 2 - sign.icon.anchorX);
                    EXPECT_EQ(b->offsetY, -(33 / 2) + 10 - 4);
                }
            }
        }
    }
    EXPECT_EQ(placed, 5);
    EXPECT_NE(cell, nullptr);
    // No terrain, or terrain not loaded yet: nothing is drawn.
    DrawNavSigns();
    EXPECT_EQ(Count(0), kWidth * kHeight);
    OpenFlatTerrain(false);
    Check(0, 0);
    EXPECT_EQ(gSignsMgr.unplaced, 5);
    ASSERT_EQ(LoadTile(0), 1);
    Check(0, 0);
    EXPECT_EQ(gSignsMgr.unplaced, 0);
    // On the flat terrain at 10 m: y = 80. Seen from 300 m south, they draw.
    const TreVertex eye = {0, 800, 2400};
    Tre_SetCameraPosition(&eye);
    Tre_SetCameraRotation(0, 0);
    DrawNavSigns();
    EXPECT_GT(Count(0xFEC2), 50);
    // Ahead by 4 km the zone takes the far peak and lets the others go; the
    // terrain there is loaded, so it stands at once.
    Check(4000, 0);
    EXPECT_EQ(InUse(), 2);
    EXPECT_EQ(gSignsMgr.unplaced, 0);
}

TEST_F(SignsTest, TwoHundredBillboardsAtMostTakenLastInFirstOut)
{
    std::vector<chartwriter::FeaturePlan> peaks;
    for (int i = 0; i < 250; ++i) {
        peaks.push_back(Peak(-3000 + 24 * i, 0));
    }
    OpenChart(Chart({Layer(112, peaks)}, kTexts));
    SetVisibleNavSigns(1);
    Check(0, 0);
    ASSERT_EQ(gSignsMgr.count, 250);
    EXPECT_EQ(InUse(), NAV_SIGN_BILLBOARDS);
    EXPECT_EQ(gSignsMgr.unplaced, NAV_SIGN_BILLBOARDS);
    // The zone moves 2 km east: the 72 westernmost (east below -1276) give
    // theirs back in walk order, and the 50 easternmost take them, the last
    // returned first.
    const auto held = [] {
        std::vector<const BillBoard*> byPeak(250, nullptr);
        for (const auto& row : gSignsMgr.cells) {
            for (const NavSignCell& c : row) {
                for (int i = 0; i < c.count; ++i) {
                    byPeak[static_cast<size_t>((gSignsMgr.signs[c.signs[i]].east + 3000) / 24)] = c.billboards[i];
                }
            }
        }
        return byPeak;
    };
    const std::vector<const BillBoard*> before = held();
    for (int i = 0; i < 250; ++i) {
        EXPECT_EQ(before[static_cast<size_t>(i)] != nullptr, i < 200) << i;
    }
    Check(2000, 0);
    EXPECT_EQ(InUse(), 200 - 72 + 50);
    const std::vector<const BillBoard*> after = held();
    for (int k = 0; k < 72; ++k) {
        EXPECT_EQ(after[static_cast<size_t>(k)], nullptr) << k;
    }
    for (int k = 0; k < 50; ++k) {
        EXPECT_EQ(after[static_cast<size_t>(200 + k)], before[static_cast<size_t>(71 - k)]) << k;
    }
    // Turning the signs off empties everything; on again rebuilds it.
    SetVisibleNavSigns(0);
    EXPECT_EQ(gSignsMgr.count, 0);
    EXPECT_EQ(InUse(), 0);
    EXPECT_EQ(Check(0, 0), 0);
    EXPECT_EQ(gSignsMgr.count, 0);
    SetVisibleNavSigns(1);
    Check(0, 0);
    EXPECT_EQ(gSignsMgr.count, 250);
    EXPECT_EQ(InUse(), NAV_SIGN_BILLBOARDS);
}

TEST_F(SignsTest, IconTexturesStandUpright)
{
    BillBoard b{};
    TreTexture t{};
    std::vector<uint16_t> pixels(NAV_SIGN_TEXTURE_PIXELS);
    t.pixels = pixels.data();
    b.texture = &t;
    ASSERT_EQ(TextureFromNavTable('7', 10, &b), 0);
    EXPECT_EQ(t.width, 29);
    EXPECT_EQ(t.height, 33);
    EXPECT_EQ(b.offsetX, 14);
    EXPECT_EQ(b.offsetY, -16);
    // The table's rows run from the bottom: the texture's first row is the
    // icon's last stored row.
    const uint16_t* icon = Icon_Table_Point16 + 10 * 29 * 33;
    EXPECT_EQ(std::memcmp(t.pixels, icon + 32 * 29, 29 * sizeof(uint16_t)), 0);
    EXPECT_EQ(std::memcmp(t.pixels + 32 * 29, icon, 29 * sizeof(uint16_t)), 0);
    struct Case {
        int32_t letter, index;
        bool message;
    } refused[] = {{'Z', 0, true}, {'K', 0, true}, {'7', 54, false}, {'F', 11, false}, {'B', -1, false}};
    for (const Case& c : refused) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(TextureFromNavTable(c.letter, c.index, &b), NAV_SIGNS_NO_ICON);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, c.message ? "Requesting image from a not converted table " + std::to_string(c.letter) +
                                       " (Read2D error?)\n"
                                 : "")
            << c.letter;
    }
    for (const int32_t letter : {'5', '9', '<', '@', 'A', 'B', 'F'}) {
        EXPECT_EQ(TextureFromNavTable(letter, 0, &b), 0) << static_cast<char>(letter);
    }
}

TEST_F(SignsTest, CellSettings)
{
    EXPECT_EQ(SetSignsTilesPerSide(1), NAV_SIGNS_FAILED);
    EXPECT_EQ(SetSignsTilesPerSide(40), NAV_SIGNS_FAILED);
    EXPECT_EQ(SetSignsTilesPerSide(39), 0);
    EXPECT_EQ(gSignsMgr.cellsPerSide, 8);
    EXPECT_EQ(SetSignsTilesDim(100), NAV_SIGNS_FAILED);
    EXPECT_EQ(SetSignsTilesDim(1000000), NAV_SIGNS_FAILED);
    // Small cells: the grid and the range follow them, and every sign of
    // the grid lands in a cell.
    ASSERT_EQ(SetSignsTilesDim(101), 0);
    EXPECT_EQ(gSignsMgr.gridWidth, 808);
    EXPECT_EQ(GetNavSignsRangeMeter(), 80);
    std::vector<chartwriter::FeaturePlan> peaks;
    for (int i = -20; i <= 20; ++i) {
        peaks.push_back(Peak(20 * i, 30 * i));
    }
    OpenChart(Chart({Layer(112, peaks)}, kTexts));
    SetVisibleNavSigns(1);
    EXPECT_EQ(Check(0, 0), 0);
    int inCells = 0;
    for (const auto& row : gSignsMgr.cells) {
        for (const NavSignCell& c : row) {
            inCells += c.count;
        }
    }
    EXPECT_EQ(inCells, 27);  // |30 i| < 404
}

TEST_F(SignsTest, PictureOfUprightSignsAndLabelsOnTheTerrain)
{
    OpenChart(Chart({Layer(112, {Peak(-300, 300), Peak(200, 100), Peak(600, 400)}),
                     Layer(16, {Label(-300, 300, "3000", "4,0,36,0"), Label(200, 100, "3001", "4,0,-40,0"),
                                Label(-100, -200, "3002", "4,0,0,0")})},
                    kTexts));
    // A port-service site: its anchor shows which way is up.
    v3dNeighbours.sites = {{11, {signs::kOriginX + 100, signs::kOriginY - 100}, "Marina"}};
    TestFrontEnd().portData = 2;
    OpenFlatTerrain();
    SetVisibleNavSigns(3);
    ASSERT_EQ(Check(0, 0), 0);
    ASSERT_EQ(gSignsMgr.count, 8);
    ASSERT_EQ(gSignsMgr.unplaced, 0);
    ViewSettings();
    const TreVertex eye = {800, 4000, 7000};
    const TreVertex ahead = {800, 80, -400};
    Tre_SetCameraPosition(&eye);
    Tre_CameraPointAt(&ahead);
    Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
    DrawGround(80);
    DrawNavSigns();
    Compare("signs");
}

} // namespace
