// The marine 3D view's signs: the chart layers "Names" and "Navaids" read,
// no port-service sites, labels in the small font.
#include "chart/chart_frontend.h"
#include "chart/chart_status.h"
#include "frontend/core/fe_settings.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/read_2d.h"
#include "terrain/view3d/tests/signs_chart.h"
#include "terrain/view3d/tests/v3d_fixture.h"
#include "terrain/view3d/view3d_status.h"
#include "tools/sandbox/sandbox_test.h"

#include <pthread.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Fixture for reading signs from a small chart built in memory. Front-end settings, the
// port-service flag and the map directory live outside the fixture, so SetUp prepares them and
// TearDown puts them back or clears them for the next test.
class MarineSignsTest : public SandboxTest, public V3DEnvironment {
protected:
    void SetUp() override
    {
        // The sandbox comes up first and goes down last, with the 3D environment started and
        // stopped inside it.
        SandboxTest::SetUp();
        Start();
        cfa_Init();
        cha_CloseChartFile();
        SetFEthreadID(pthread_self());
        // Saved before the pointer is replaced and before the first assertion: a fatal failure
        // below skips the test body but still runs TearDown, which writes this value back.
        settings_ = fe_GetFrontendDB()->settings;
        fe_GetFrontendDB()->settings = KTXPage_ConstPageID;
        ASSERT_FALSE(ktx_IsFatal(Create3DFontWindow()));
        ASSERT_EQ(InitNavSigns(4096, 0.8f), 0);
        SetNavSignsOrigin(signs::kOriginX, signs::kOriginY);
    }

    void TearDown() override
    {
        // Two tests leave this at 2 when their loops end, so it is cleared here for whatever runs
        // next.
        fe_GetFrontendDB()->portData = 0;
        fe_GetFrontendDB()->settings = settings_;
        cha_CloseChartFile();
        ch2_ClearMapDirectory(&QX2MapDirectory);
        Stop();
        SandboxTest::TearDown();
    }

    // The kinds of the signs read at the origin in the sign mode, in the
    // chart's layer order: an icon's table letter ('?' no table), 'T' a text.
    std::string Read(int32_t mode)
    {
        SetVisibleNavSigns(mode);
        std::vector<NavSignRecord> table(NAV_SIGNS);
        MapContext& map = gSignsChart.map;
        EXPECT_EQ(SelectMap_2d(&map, &gSignsChart.resources, signs::kOriginX, signs::kOriginY), KTX_SUCCESS);
        SetNavSignsLayers(&map, mode);
        // In and out: the call takes the table's capacity here and leaves the number of records
        // filled.
        int32_t count = NAV_SIGNS;
        // Running out of layers is the normal end of a read; a table that fills up first gives
        // V3D_SIGNS_TABLE_FULL instead.
        EXPECT_EQ(RetrieveData_2d(&map, &gSignsChart.resources, table.data(), &count), CH2_NO_MORE_LAYERS);
        std::string kinds;
        for (int32_t i = 0; i < count; ++i) {
            const NavSignRecord& r = table[static_cast<size_t>(i)];
            // The text kind is tested first, so a label's icon field is not looked at. An icon's
            // table number is itself the character code of its letter, so it is appended as it
            // stands.
            kinds += r.kind == NAV_SIGN_TEXT ? 'T' : r.icon.table > 0 ? static_cast<char>(r.icon.table) : '?';
        }
        return kinds;
    }

    uint8_t* settings_ = nullptr;
};

TEST_F(MarineSignsTest, NamesAndNavaidsChooseTheLayersAndNoPortsAreAdded)
{
    // The label in layer 16 names its text by this number, 3000.
    const auto texts = std::vector<std::pair<uint16_t, std::string>>{{3000, "Porto Vecchio"}};
    ASSERT_TRUE(signs::OpenChartBytes(
        Path(""), chartwriter::BuildChart(signs::Chart(
                      {signs::Layer(112, {signs::Peak(10, 10)}),
                       signs::Layer(16, {signs::Label(300, -400, "3000", "4,0,12,0")}),
                       signs::Layer(88, {signs::Point("BOYLAT", 50, 50), signs::Point("BOYCAR", -70, 20)})},
                      texts))));
    ResetNavSigns();
    // The light (layer 112, no symbol of the marine rules), the label, the
    // two buoys (navigation-aid table '5').
    struct Case {
        int32_t mode;
        // Mode 1 yields the icons, mode 2 the text, and mode 3 both. In mode 3 the label stands
        // between the light and the buoys because the layers are read in the order 112, 16, 88,
        // not grouped by kind.
        const char* kinds;
    } cases[] = {{0, ""}, {1, "?55"}, {2, "T"}, {3, "?T55"}};
    // The charts' port services change nothing.
    for (int32_t portData : {0, 2}) {
        fe_GetFrontendDB()->portData = portData;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << c.mode << " ports " << portData);
            EXPECT_EQ(Read(c.mode), c.kinds);
        }
    }
}

TEST_F(MarineSignsTest, LabelsSixPixelsACharacterUpTo128)
{
    std::vector<uint16_t> pixels(NAV_SIGN_TEXT_BYTES * 64);
    TreTexture texture{0, 0, 0, 0, pixels.data(), nullptr};
    struct Case {
        size_t length;
        // Six pixels a character: 21 characters give 126, while 22 would give 132 and are held at
        // 128. At 11 rows, the widest label takes 128 x 11 = 1408 pixels, exactly the 2816 / 2
        // passed as the capacity.
        int32_t width;
    } cases[] = {{1, 6}, {21, 126}, {22, 128}, {60, 128}};
    for (const Case& c : cases) {
        const std::string text(c.length, 'W');
        ASSERT_FALSE(ktx_IsFatal(TextureFromString(text.c_str(), &texture, 0xFEC2, 1, 2816 / 2)));
        EXPECT_EQ(texture.width, c.width) << c.length;
        EXPECT_EQ(texture.height, 11);
    }
    BillBoard billboard{};
    billboard.texture = &texture;
    EXPECT_EQ(TextureFromNavTable('B', 0, &billboard), NAV_SIGNS_NO_ICON) << "no port-service icons";
    EXPECT_EQ(TextureFromNavTable('5', 0, &billboard), 0);
    // The offsets are half the icon's size, with y negated: table '5' has 32 x 28 icons, hence 16
    // and -14.
    EXPECT_EQ(billboard.offsetX, 16);
    EXPECT_EQ(billboard.offsetY, -14);
}

// The seven icon tables by their last icon and the one past it; the port
// services' table 'B' is not there and says so.
TEST_F(MarineSignsTest, TheSevenIconTablesWithoutThePortServices)
{
    // One label slot's worth, 1408 pixels, also holds the largest icon below, 29 x 33 = 957
    // pixels.
    std::vector<uint16_t> pixels(2816 / 2);
    TreTexture texture{0, 0, 0, 0, pixels.data(), nullptr};
    BillBoard billboard{};
    billboard.texture = &texture;
    struct Case {
        char letter;
        // Icons count from 0, so icons - 1 is the last valid index and icons the first one
        // refused.
        int32_t icons;
        int32_t width;
        int32_t height;
    } cases[] = {{'5', 179, 32, 28}, {'7', 54, 29, 33}, {'9', 14, 18, 18}, {'<', 156, 24, 15},
                 {'@', 12, 21, 33},  {'A', 6, 22, 37},  {'F', 11, 15, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        // Output is captured to tell the two refusals apart: an index past a table's end is
        // silent, while an absent table prints a message. Both return NAV_SIGNS_NO_ICON.
        testing::internal::CaptureStdout();
        EXPECT_EQ(TextureFromNavTable(c.letter, c.icons - 1, &billboard), 0);
        EXPECT_EQ(texture.width, c.width);
        EXPECT_EQ(texture.height, c.height);
        EXPECT_EQ(billboard.offsetX, c.width / 2);
        // The height is halved before the sign is applied, so odd sizes round toward zero: table
        // 'A', 22 x 37, gives 11 and -18.
        EXPECT_EQ(billboard.offsetY, -(c.height / 2));
        EXPECT_EQ(TextureFromNavTable(c.letter, c.icons, &billboard), NAV_SIGNS_NO_ICON);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(TextureFromNavTable('B', 0, &billboard), NAV_SIGNS_NO_ICON);
    // 66 is the character code of 'B'.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Requesting image from a not converted table 66 (Read2D error?)\n");
}

// A table smaller than the chart's signs: filled to its capacity and
// answered as full, with or without the charts' port services.
TEST_F(MarineSignsTest, AFullTableIsAnsweredAsFull)
{
    ASSERT_TRUE(signs::OpenChartBytes(
        Path(""), chartwriter::BuildChart(signs::Chart(
                      {signs::Layer(88, {signs::Point("BOYLAT", 50, 50), signs::Point("BOYCAR", -70, 20),
                                         signs::Point("BOYLAT", 10, -30)})},
                      {{3000, "Porto Vecchio"}}))));
    ResetNavSigns();
    SetVisibleNavSigns(1);
    struct Case {
        int32_t capacity;
        KtxStatus result;
        // The chart has three signs. A capacity of 3 takes them all and is still answered as full;
        // one spare record, capacity 4, is needed for the read to end with the layers.
        int32_t count;
    } cases[] = {{1, V3D_SIGNS_TABLE_FULL, 1}, {3, V3D_SIGNS_TABLE_FULL, 3}, {4, CH2_NO_MORE_LAYERS, 3}};
    for (int32_t portData : {0, 2}) {
        fe_GetFrontendDB()->portData = portData;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << " ports " << portData);
            // Sized to exactly the capacity under test, so a record written beyond it would fall
            // outside the vector.
            std::vector<NavSignRecord> table(static_cast<size_t>(c.capacity));
            MapContext& map = gSignsChart.map;
            ASSERT_EQ(SelectMap_2d(&map, &gSignsChart.resources, signs::kOriginX, signs::kOriginY), KTX_SUCCESS);
            SetNavSignsLayers(&map, 1);
            int32_t count = c.capacity;
            EXPECT_EQ(RetrieveData_2d(&map, &gSignsChart.resources, table.data(), &count), c.result);
            EXPECT_EQ(count, c.count);
        }
    }
}

// The label slots lie one after the other, 2816 bytes each; a label holds
// every pixel of its printed text.
TEST_F(MarineSignsTest, LabelSlotsAndTheWholeTextInALabel)
{
    ResetNavSigns();
    for (int i = 1; i < 200; ++i) {
        // Compared as byte pointers, since the pixels are 16 bits wide and a plain pointer
        // difference would count pixels, giving 1408.
        ASSERT_EQ(reinterpret_cast<const uint8_t*>(gNavSignTextures[i].pixels) -
                      reinterpret_cast<const uint8_t*>(gNavSignTextures[i - 1].pixels),
                  2816)
            << i;
    }
    constexpr uint16_t kInk = 0x07E0;
    std::vector<uint16_t> pixels(2816 / 2);
    TreTexture texture{0, 0, 0, 0, pixels.data(), nullptr};
    // Chosen for their extremes: descenders, wide letters, and bars and brackets that reach high
    // and low, where a label cut too small would lose ink.
    for (const char* text : {"Wg", "Capo Testa jq", "|_[]{}"}) {
        SCOPED_TRACE(text);
        ASSERT_FALSE(ktx_IsFatal(TextureFromString(text, &texture, kInk, 1, 2816 / 2)));
        // The text is printed in the font window's buffer, so its ink is counted there after the
        // call and compared with the ink in the label. The count spans the whole window, so ink
        // left over from the previous text would also break the equality.
        const auto* area = reinterpret_cast<const uint16_t*>(gFontDABuffer);
        const auto printed = std::count(area, area + FONT_WINDOW_WIDTH * FONT_WINDOW_HEIGHT, kInk);
        const auto shown = std::count(texture.pixels, texture.pixels + texture.width * texture.height, kInk);
        // Without this, a text that printed nothing would pass as 0 equal to 0.
        EXPECT_GT(printed, 0);
        EXPECT_EQ(shown, printed);
    }
}

} // namespace
