// The front end's tables in the toolkit: languages, code table, fonts,
// pattern and bitmap slots, and the setup list texts.
#include "frontend/core/fe_tables.h"
#include "frontend/core/tests/fe_fixture.h"

#include "frontend/fe_langtables.h"
#include "chart/plot/pl_plot.h"
#include "chart/popup/obj_info.h"
#include "chart/xp/xp_info.h"
#include "chart/xp/xp_mlang.h"
#include "chart/xp/xp_store.h"
#include "frontend/core/fe_init.h"
#include "frontend/tests/reference_compare.h"
#include "ui/cl_lang.h"
#include "ui/fonts.h"
#include "ui/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Adds nothing to the shared fixture and only gives these tests a suite name of their own. The
// DrawnSlots tests further down read constant image bytes and call no setup, so they do without
// it.
class Tables : public FrontEndTest {};

std::string Counted(const uint8_t* text) { return text ? std::string(text + 1, text + 1 + text[0]) : "<none>"; }

TEST_F(Tables, EveryLanguageInstalledAndSelectable)
{
    EXPECT_EQ(cl_GetInstalledLangs(), FE_LANGUAGES);
    for (int language = 0; language < FE_LANGUAGES; ++language) {
        ASSERT_EQ(cl_SetLanguage(static_cast<uint8_t>(language)), KTX_SUCCESS);
        // Text code n is the n-th text of the language's table.
        const uint8_t* table = fe_LanguageTables[language];
        EXPECT_EQ(Counted(cl_GetLangString(1)), Counted(table)) << language;
        const uint8_t* last = table;
        // Texts lie back to back, so the only way to the last one is to step over all before it,
        // each step being the length byte plus the length. With lengths 2 and 5 the offsets run 0,
        // 3, 9. The loop starts at 1 because the pointer is already on text 1, so
        // FE_LANGUAGE_TEXTS - 1 steps reach the last text.
        for (int code = 1; code < FE_LANGUAGE_TEXTS; ++code) {
            last += 1 + last[0];
        }
        EXPECT_EQ(Counted(cl_GetLangString(FE_LANGUAGE_TEXTS)), Counted(last)) << language;
    }
    // The loop leaves the last language selected, so language 0 is put back.
    cl_SetLanguage(0);
}

TEST_F(Tables, CodeTableHoldsSeventyOneTexts)
{
    // A sample that includes both ends of the range, codes 1 and 71. The expected texts are
    // std::string, so the comparison is by content and not by pointer.
    const struct {
        int32_t code;
        std::string text;
    } cases[] = {{1, "N"}, {14, "'"}, {20, "km/h"}, {33, "\x7f"}, {34, "\""}, {35, " "}, {36, "ENTER / PAGE"},
                 {65, "DB Prod."}, {70, "fa"}, {71, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(Counted(cl_GetCodeString(c.code)), c.text) << c.code;
    }
}

TEST_F(Tables, GreekFontsOnlyInSlotsTwoToFiveForLanguageTen)
{
    // An empty slot reads as an empty name, so a font that was not installed fails the comparison
    // rather than dereferencing null.
    auto name = [](int slot) { return std::string(FontsRack[slot] ? FontsRack[slot]->name : ""); };
    // Runs a font's own init function on a local GrFont and copies the name out before that local
    // goes away. The expectations thus follow the font tables and need no name spelled out here.
    auto expected = [](int (*init)(GrFont*)) {
        GrFont font{};
        init(&font);
        return std::string(font.name);
    };
    // Language 10 is the Greek case. Slots 2 and 5 are the ends of the Greek range, while 0, 7, 8
    // and 11 lie outside it and must keep their Latin fonts.
    ASSERT_EQ(fe_InstallAllFonts(10), KTX_SUCCESS);
    EXPECT_EQ(name(2), expected(fnt_INIT_Quillarex06x11_gr));
    EXPECT_EQ(name(5), expected(fnt_INIT_Quillarex11x18_gr));
    EXPECT_EQ(name(8), expected(fnt_INIT_Quillarex06x11)) << "slots 8-11 stay Latin";
    EXPECT_EQ(name(11), expected(fnt_INIT_Quillarex11x18));
    EXPECT_EQ(name(0), expected(fnt_INIT_Quillarex03x05));
    EXPECT_EQ(name(7), expected(fnt_INIT_Quillarex19x25));
    // Without two distinct names the comparisons above could not tell a Greek font from its Latin
    // counterpart.
    EXPECT_NE(expected(fnt_INIT_Quillarex06x11_gr), expected(fnt_INIT_Quillarex06x11));
    // Installing again for another language must replace the Greek fonts left in the slots by the
    // first call.
    ASSERT_EQ(fe_InstallAllFonts(3), KTX_SUCCESS);
    EXPECT_EQ(name(2), expected(fnt_INIT_Quillarex06x11));
    EXPECT_EQ(name(3), expected(fnt_INIT_Quillarex07x13));
}

TEST_F(Tables, BitmapSlotsWithTheirSizesAndDepths)
{
    // The row column is bytes per row and may exceed what the pixels need. Slot 14 has 229 pixels
    // of 4 bits, which is 114.5 bytes, yet its row is 116; 116 x 223 rows gives the 25868 bytes.
    const struct {
        int slot, width, height, bytes, row, depth;
    } cases[] = {
        {0, 8, 8, 32, 4, 4},       {9, 32, 32, 512, 16, 4},     {14, 229, 223, 25868, 116, 4},
        {26, 32, 32, 2048, 64, 16}, {28, 72, 96, 13824, 144, 16}, {29, 20, 30, 360, 12, 4},
        {34, 98, 98, 20384, 208, 16}, {37, 220, 220, 96800, 440, 16}, {42, 32, 16, 256, 16, 4},
        {43, 20, 16, 640, 40, 16},
    };
    for (const auto& c : cases) {
        const GrBitmapInfo& info = BitmapInfo[c.slot];
        EXPECT_NE(info.data, nullptr) << c.slot;
        EXPECT_EQ(info.width, c.width) << c.slot;
        EXPECT_EQ(info.height, c.height) << c.slot;
        EXPECT_EQ(info.bytesPerImage, c.bytes) << c.slot;
        EXPECT_EQ(info.bytesPerRow, c.row) << c.slot;
        EXPECT_EQ(info.colorDepth, c.depth) << c.slot;
    }
    // Every slot's bytes follow from its size and depth.
    for (int slot = 0; slot < FE_BITMAP_SLOTS; ++slot) {
        const FeBitmapSlot& b = fe_BitmapSlots[slot];
        // A slot without data has no picture whose sizes could be checked.
        if (!b.data) {
            continue;
        }
        // The total must match exactly, but a row only has to be long enough, since rows can be
        // padded. The second check counts in bits: slot 29 has 12 x 8 = 96 bits for 20 x 4 = 80.
        EXPECT_EQ(b.bytesPerRow * b.height, b.bytes) << slot;
        EXPECT_GE(b.bytesPerRow * 8, b.width * b.bitsPerPixel) << slot;
    }
    EXPECT_EQ(BitmapInfo[36].colorDepth, 4) << "the battery icons' depth";
}

// ---- The drawn pictures of slots 0 and 10 ----

// The palette index of pixel (x, y) of a 4-bit image, y from the bottom as
// the bitmap rows are stored.
int Pixel(const uint8_t* image, int rowBytes, int x, int y)
{
    // Two pixels share a byte, the even x in the high half and the odd x in the low half. With 4
    // bytes per row, pixel (5, 2) is the low half of byte 2 * 4 + 2 = 10. Nothing is range
    // checked, so callers keep x and y inside the image.
    const uint8_t byte = image[y * rowBytes + x / 2];
    return x % 2 ? byte & 0x0F : byte >> 4;
}

// The indexes an image uses.
std::set<int> Indexes(const uint8_t* image, int width, int height, int rowBytes)
{
    std::set<int> used;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            used.insert(Pixel(image, rowBytes, x, y));
        }
    }
    return used;
}

TEST(DrawnSlots, ScrollArrowsPointTheirWayOnTheBoxesGrey)
{
    // Ink of each row (from the bottom) and column of an arrow: an arrow
    // narrows towards its point.
    auto ink = [](const uint8_t* image, bool rows) {
        std::vector<int> counts(8, 0);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                counts[size_t(rows ? y : x)] += Pixel(image, 4, x, y) != 7;
            }
        }
        return counts;
    };
    auto widest = [](const std::vector<int>& counts) {
        return int(std::max_element(counts.begin(), counts.end()) - counts.begin());
    };
    // Lines without ink are passed over, otherwise the empty margin would win as the narrowest.
    // The first of equal counts is kept, and an image with no ink gives -1.
    auto narrowest = [](const std::vector<int>& counts) {
        int at = -1;
        for (int i = 0; i < 8; ++i) {
            if (counts[size_t(i)] > 0 && (at < 0 || counts[size_t(i)] < counts[size_t(at)])) {
                at = i;
            }
        }
        return at;
    };
    // The order must match that of the images in Bitmap_08x08, because the loop uses one index for
    // both.
    const struct {
        const char* what;
        bool rows;          // the arrow runs along the rows (up, down) or the columns
        bool pointsAhead;   // its point lies at the higher row or column
    } arrows[] = {{"up", true, true}, {"down", true, false}, {"left", false, false}, {"right", false, true}};
    for (int n = 0; n < FE_SCROLL_ARROW_IMAGES; ++n) {
        SCOPED_TRACE(arrows[n].what);
        const uint8_t* image = Bitmap_08x08 + n * FE_SCROLL_ARROW_BYTES;
        EXPECT_GE(Indexes(image, 8, 8, 4).size(), 2u);
        for (int index : Indexes(image, 8, 8, 4)) {
            EXPECT_TRUE(index == 7 || index == 0 || index == 8) << index << ": grey, black or the frame colour";
        }
        EXPECT_EQ(Pixel(image, 4, 0, 7), 7) << "corners transparent";
        const std::vector<int> counts = ink(image, arrows[n].rows);
        // Counts of 0, 6, 4, 2 and then zeros have their widest line at 1 and their narrowest at
        // 3. As 3 > 1, the point lies ahead.
        EXPECT_EQ(narrowest(counts) > widest(counts), arrows[n].pointsAhead);
    }
}

TEST(DrawnSlots, ChartModeIconsAreTwoPicturesInsideTheirFrame)
{
    // The two pictures lie back to back, so the second starts FE_CHART_MODE_BYTES after the first.
    const uint8_t* gps = Bitmap_32x48;
    const uint8_t* car = Bitmap_32x48 + FE_CHART_MODE_BYTES;
    for (const uint8_t* image : {gps, car}) {
        // Together with the edge checks below, which require index 15, this means at least two
        // more indexes are drawn inside the frame.
        EXPECT_GT(Indexes(image, 32, 48, 16).size(), 2u);
        // A background edge: the picture stays inside its 32 x 48 place.
        for (int x = 0; x < 32; ++x) {
            EXPECT_EQ(Pixel(image, 16, x, 0), 15);
            EXPECT_EQ(Pixel(image, 16, x, 47), 15);
        }
        for (int y = 0; y < 48; ++y) {
            EXPECT_EQ(Pixel(image, 16, 0, y), 15);
            EXPECT_EQ(Pixel(image, 16, 31, y), 15);
        }
    }
    EXPECT_NE(std::memcmp(gps, car, FE_CHART_MODE_BYTES), 0) << "each mode its own picture";
}

// The object boxes as the front end builds them, over objects put into the
// store by hand (no chart behind them): their scroll arrows come from slot 0.
class ObjectBoxes : public FrontEndTest {
protected:
    // The base fixture comes first, as the later steps build on it. A failed ASSERT here ends
    // SetUp, and GoogleTest then skips the test body but still runs TearDown.
    void SetUp() override
    {
        FrontEndTest::SetUp();
        ASSERT_EQ(fe_InstallBitmapColours(), KTX_SUCCESS);
        ASSERT_EQ(cl_SetLanguage(0), KTX_SUCCESS);
        xp_SetLanguage(XP_LANG_ENGLISH);
        ASSERT_EQ(fe_OpenBkgndWin(&scrfull), KTX_SUCCESS);
        ASSERT_EQ(ObjInfo_Init(), KTX_SUCCESS);
        ASSERT_EQ(Details_Init(), KTX_SUCCESS);
        xp_reset_objectinfo_list(&ObjectInfoListCtx);
    }
    // WhichTBox and the object list are globals that outlive the fixture. They are reset here too,
    // so a test that stops halfway does not hand its open box or objects to the next one.
    void TearDown() override
    {
        WhichTBox = TBOX_NONE;
        xp_reset_objectinfo_list(&ObjectInfoListCtx);
        FrontEndTest::TearDown();
    }

    // An object of the class, without a symbol in its square.
    ObjectInfoEntry& Object(uint16_t classCode)
    {
        // The entry and its legend are paired by sharing index i, so both must be filled from the
        // same count.
        const int32_t i = ObjectInfoListCtx.count++;
        ObjectInfoEntry& entry = ObjectInfoListCtx.entries[i];
        entry = ObjectInfoEntry{};
        const ObjectAttribute none{};
        xp_store_attributes(&entry, XP_SLOT_OBJECT, classCode, &none);
        ObjectLegend& legend = ObjectInfoListCtx.legends[i];
        // The legend takes the class code in 8 bits, so codes above 255 would be cut. The largest
        // used here is 159.
        legend.slots[0].classCode = static_cast<uint8_t>(classCode);
        legend.slots[0].kind = XP_KIND_POINT;
        legend.slots[0].icon = xp_LegendIcon(0, PL_NO_ICON);
        return entry;
    }
    // The real argument is used only for XP_VALUE_REAL; for other types the word alone carries the
    // value.
    static void Attribute(ObjectInfoEntry& entry, uint16_t code, uint8_t type, int32_t word, double real = 0.0)
    {
        ObjectAttribute value{};
        value.type = type;
        value.word = word;
        if (type == XP_VALUE_REAL) {
            xp_SetAttributeReal(&value, real);
        }
        xp_store_attributes(&entry, XP_SLOT_ATTRIBUTE, code, &value);
    }
};

TEST_F(ObjectBoxes, BothBoxesWithTheirScrollBarsAndArrows)
{
    constexpr uint16_t kBuoy = 14, kLight = 71, kWreck = 159, kBeacon = 7, kFog = 56;
    constexpr uint16_t kShape = 2, kColour = 72, kSounding = 143, kBuried = 4, kRange = 142, kPeriod = 128;
    // Five objects: more than the information box's three rows.
    ObjectInfoEntry& buoy = Object(kBuoy);
    Attribute(buoy, kShape, XP_VALUE_ENUM, 2);
    // Built by hand because Attribute() takes a single word, while this list has two elements in
    // data.
    ObjectAttribute colours{};
    colours.type = XP_VALUE_LIST;
    colours.word = 2;
    colours.data[0] = 3;
    colours.data[1] = 1;
    xp_store_attributes(&buoy, XP_SLOT_ATTRIBUTE, kColour, &colours);
    Attribute(buoy, kSounding, XP_VALUE_REAL, 0, 12.5);
    Attribute(buoy, kBuried, XP_VALUE_REAL, 0, 3.5);
    Attribute(buoy, kRange, XP_VALUE_REAL, 0, 10.0);
    Attribute(buoy, kPeriod, XP_VALUE_REAL, 0, 4.0);
    Object(kLight);
    Object(kWreck);
    Object(kBeacon);
    Object(kFog);

    WhichTBox = TBOX_OBJECT_INFO;
    ObjectInfoTBox.state = DATBOX_HIDDEN;
    ASSERT_EQ(ObjInfo_DisplayOnScreen(0, 0, OBJINFO_SIDE_MARGIN), KTX_SUCCESS);
    EXPECT_EQ(ObjectInfoTBox.vertical.list.barNeeded, 1);
    ASSERT_EQ(ObjInfo_KeyProcess(0, 0, OBJINFO_KEY_SELECT), KTX_SUCCESS);
    // Fatal on purpose: the checks that follow read the details box, which means something only
    // once the select key has opened it.
    ASSERT_EQ(WhichTBox, TBOX_DETAILS);
    EXPECT_EQ(DetailsTBox.vertical.list.barNeeded, 1);
    EXPECT_EQ(DetailsTBox.horizontal.list.barNeeded, 1);
    // The picture is compared while both boxes are up, so it has to come before the closing calls.
    fe_CompareWithReference(FrameBuffer(), CoreReferenceDir(), "boxes-failures", "object_boxes");
    ASSERT_EQ(Details_KeyProcess(OBJINFO_KEY_10 + 90, 0), KTX_SUCCESS);
    ASSERT_EQ(ObjInfo_Close(), KTX_SUCCESS);
}

TEST_F(Tables, SetupListsAndTheSpeedUnit)
{
    const struct {
        int32_t distance, speed;
    } units[] = {{1, 1}, {2, 1}, {3, 2}, {4, 3}};
    // Each pass stores a distance unit, runs the setup and reads back the speed unit it leaves in
    // the same settings. Distances 1 and 2 share speed 1, so 3 gives 2 and 4 gives 3.
    for (const auto& u : units) {
        pc_SetInt(db->settings, PC_DISTANCE_UNIT, u.distance);
        ASSERT_EQ(fd_SetupConfiguration(db), KTX_SUCCESS);
        EXPECT_EQ(pc_GetInt(db->settings, PC_SPEED_UNIT), u.speed) << u.distance;
    }
    // These entries are read after the last pass, when the distance unit is 4.
    EXPECT_EQ(ModeArray[0], 280);
    EXPECT_EQ(ModeArray[1], 311);
    EXPECT_EQ(DepthArray2[1], 393);
    EXPECT_EQ(SafetyArray3[3], 400);
    EXPECT_EQ(SafetyArray1[4], 47);
}

} // namespace
