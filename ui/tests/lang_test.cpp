// Language and code tables, and the System class's table installation.
#include "toolkit.h"

namespace {

// The tables go in through wfr_ProcessEvent without a frame, which leads to the System class. No
// language is installed beforehand, so each test chooses its own order.
class Languages : public ToolkitTest {
protected:
    KtxStatus Install(const std::vector<uint8_t>& strings, int32_t count)
    {
        WinStringTable table = {strings.data(), count};
        return wfr_ProcessEvent(nullptr, WEV_AddLangTable, &table, nullptr, nullptr);
    }

    // Code 2 is empty in both tables, so finding code 3 means stepping over a zero-length entry.
    // MENU is the same in both; RANGE and ECHELLE tell which language answered.
    const std::vector<uint8_t> english = CountedStrings({"MENU", "", "RANGE"});
    const std::vector<uint8_t> french = CountedStrings({"MENU", "", "ECHELLE"});
};

TEST_F(Languages, StringsAreFoundByTheirCode)
{
    EXPECT_EQ(cl_GetLangString(1), nullptr) << "no language active";
    ASSERT_EQ(Install(english, 3), KTX_SUCCESS);
    // Three strings make codes 1 to 3 valid; 0 and 4 are the nearest values outside.
    EXPECT_EQ(cl_GetLangString(0), nullptr);
    EXPECT_EQ(cl_GetLangString(4), nullptr);
    EXPECT_EQ(cl_GetLangString(-1), nullptr);
    EXPECT_EQ(Text(cl_GetLangString(1)), "MENU");
    EXPECT_EQ(cl_LangStringLen(cl_GetLangString(2)), 0);
    EXPECT_EQ(Text(cl_GetLangString(3)), "RANGE") << "past an empty string";
    const std::vector<uint8_t> codes = CountedStrings({"N", "ENTER", "km/h"});
    WinStringTable table = {codes.data(), 3};
    ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_SetCodeTable, &table, nullptr, nullptr), KTX_SUCCESS);
    EXPECT_EQ(Text(cl_GetCodeString(3)), "km/h");
    EXPECT_EQ(cl_CodeStringLen(cl_GetCodeString(2)), 5);
    EXPECT_EQ(cl_GetCodeString(4), nullptr);
    EXPECT_EQ(cl_GetCodeString(0), nullptr);
}

TEST_F(Languages, TheFirstInstalledLanguageBecomesActive)
{
    ASSERT_EQ(Install(english, 3), KTX_SUCCESS);
    ASSERT_EQ(Install(french, 3), KTX_SUCCESS);
    EXPECT_EQ(cl_GetInstalledLangs(), 2);
    EXPECT_EQ(cl_GetLanguage(), 0);
    EXPECT_EQ(Text(cl_GetLangString(3)), "RANGE");
    ASSERT_EQ(cl_SetLanguage(1), KTX_SUCCESS);
    EXPECT_EQ(Text(cl_GetLangString(3)), "ECHELLE");
    // A number that names no installed table changes nothing.
    EXPECT_EQ(cl_SetLanguage(2), WIN_ERR_RANGE);
    EXPECT_EQ(cl_SetLanguage(200), WIN_ERR_RANGE);
    EXPECT_EQ(cl_GetLanguage(), 1);
    EXPECT_EQ(Text(cl_GetLangString(3)), "ECHELLE");
}

TEST_F(Languages, ASixteenthLanguageHasNoSlot)
{
    // The same table may be installed repeatedly, each time taking a slot of its own. Once the
    // slots are full French is refused, and RANGE for language 14 shows that it did not overwrite
    // that slot.
    for (int i = 0; i < CL_LANGUAGE_SLOTS; ++i) {
        ASSERT_EQ(Install(english, 3), KTX_SUCCESS) << i;
    }
    EXPECT_EQ(Install(french, 3), WIN_ERR_RANGE);
    EXPECT_EQ(cl_GetInstalledLangs(), CL_LANGUAGE_SLOTS);
    ASSERT_EQ(cl_SetLanguage(14), KTX_SUCCESS);
    EXPECT_EQ(Text(cl_GetLangString(3)), "RANGE");
}

TEST_F(Languages, TableIndexesAreOneByteAndMustNameAnEntry)
{
    static const uint8_t data[8] = {};
    struct Case {
        int32_t index;
        KtxStatus result;
        int entry;
    };
    // The index is cut to its low byte before the range check: 0x105 becomes 5, while 0x1FF
    // becomes 255 and is refused. 99 is the last entry and 100 the first value past the table.
    const Case bitmaps[] = {{0x105, KTX_SUCCESS, 5}, {99, KTX_SUCCESS, 99}, {100, GR_ERR_TABLE_INDEX, -1},
                            {0x1FF, GR_ERR_TABLE_INDEX, -1}};
    for (const Case& c : bitmaps) {
        WinAddBitmap add = {c.index, data, 2, 2, 8, 4};
        EXPECT_EQ(wfr_ProcessEvent(nullptr, WEV_AddGBitmapTable, &add, nullptr, nullptr), c.result) << c.index;
        if (c.entry >= 0) {
            EXPECT_EQ(BitmapInfo[c.entry].data, data);
            EXPECT_EQ(BitmapInfo[c.entry].bytesPerRow, 4);
            // BitmapInfo is global, so the entry is cleared to keep this data out of later tests.
            BitmapInfo[c.entry] = {};
        }
    }
    // 0x131 has the low byte 0x31, which is 49, the last pattern entry; 0x132 gives 50 and is
    // refused like a plain 50.
    const Case patterns[] = {{0x131, KTX_SUCCESS, 49}, {50, GR_ERR_TABLE_INDEX, -1}, {0x132, GR_ERR_TABLE_INDEX, -1}};
    for (const Case& c : patterns) {
        WinAddPattern add = {c.index, data, 8, 8, 8};
        EXPECT_EQ(wfr_ProcessEvent(nullptr, WEV_AddPatternTable, &add, nullptr, nullptr), c.result) << c.index;
        if (c.entry >= 0) {
            EXPECT_EQ(PatternInfo[c.entry].data, data);
            PatternInfo[c.entry] = {};
        }
    }
}

TEST_F(Languages, PolygonsAreOnlyBuiltWithoutAFrame)
{
    // The same record goes into each call and the polygon grows inside it, so the reset must come
    // before the first vertex.
    WinPolygonCommand command{};
    command.command = WIN_POLYGON_RESET;
    ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_PolygonOp, &command, nullptr, nullptr), KTX_SUCCESS);
    command.command = WIN_POLYGON_ADD_VERTEX;
    for (GrPoint p : {GrPoint{0, 0}, GrPoint{10, 0}, GrPoint{0, 10}}) {
        command.vertex = p;
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_PolygonOp, &command, nullptr, nullptr), KTX_SUCCESS);
    }
    EXPECT_EQ(command.polygon.count, 3);
    // The triangle has its three vertices by now, so these refusals come from the lack of a frame
    // to draw in.
    for (int32_t drawing : {WIN_POLYGON_FILL, WIN_POLYGON_BORDER, 4}) {
        command.command = drawing;
        EXPECT_EQ(wfr_ProcessEvent(nullptr, WEV_PolygonOp, &command, nullptr, nullptr), WIN_ERR_SYSTEM_POLYGON);
    }
}

} // namespace
