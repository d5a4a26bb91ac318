// Text and language labels: alignment, colours, strings from the code and
// language tables, and language changes.
#include "ui/wn_api.h"
#include "toolkit.h"

namespace {

constexpr int32_t kX = 10, kY = 10, kW = 60, kH = 14;

// The string vectors are const members filled when the fixture object is constructed, before SetUp
// takes their data pointers. Codes count from 1: code 1 is NORTH, NORD or km/h, depending on the
// table asked.
class Labels : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        WinStringTable english = {englishStrings.data(), 2}, french = {frenchStrings.data(), 2};
        WinStringTable codes = {codeStrings.data(), 2};
        // English goes in before French, which makes it language 0 and the active one at first;
        // cl_SetLanguage(1) then selects French.
        ASSERT_EQ(WN_AddLangTable(&english), KTX_SUCCESS);
        ASSERT_EQ(WN_AddLangTable(&french), KTX_SUCCESS);
        ASSERT_EQ(WN_SetCodeTable(&codes), KTX_SUCCESS);
    }

    // Measures without a window: a throwaway context on a single pixel is enough to ask for the
    // small font's dimensions.
    static int32_t TextWidth(const char* text)
    {
        GrContext ctx{};
        uint32_t pixel = 0;
        gr_InitGC(&ctx, 1, 1, &pixel);
        gr_SetFontType(&ctx, kSmallFont);
        int32_t size[2] = {};
        gr_StringPixelDim(&ctx, text, size);
        return size[0];
    }

    // Columns of the label that hold text-coloured pixels: first and last.
    static std::pair<int, int> InkColumns(const TestWindow& w, uint16_t ink)
    {
        // Both ends stay at -1 when no pixel has the colour, which the tests use as the sign that
        // no text was drawn. Columns are visited from left to right, so the first hit is kept and
        // the last is overwritten.
        int first = -1, last = -1;
        for (int x = kX; x < kX + kW; ++x) {
            for (int y = kY; y < kY + kH; ++y) {
                if (w.At(x, y) == ink) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            }
        }
        return {first, last};
    }

    const std::vector<uint8_t> englishStrings = CountedStrings({"NORTH", "SOUTH"});
    const std::vector<uint8_t> frenchStrings = CountedStrings({"NORD", "SUD"});
    const std::vector<uint8_t> codeStrings = CountedStrings({"km/h", "NM"});
};

TEST_F(Labels, AlignmentOffsets)
{
    // As many Ms as fit in the label; a font width of 6, for instance, would give 60 / 6 = 10. The
    // division truncates, so the next assertion is needed to prove that the string fills the label
    // to the pixel.
    const std::string exact(static_cast<size_t>(kW / gr_GetFontWidth(kSmallFont)), 'M');
    ASSERT_EQ(TextWidth(exact.c_str()), kW) << "the font's M fills its cell";
    const int32_t narrow = TextWidth("NORTH");
    struct Case {
        const char* name;
        uint32_t alignment;
        int32_t code;
        int expectedFirst;
    };
    // Replaces the code table from SetUp: code 1 is now exactly as wide as the label and code 2 is
    // two Ms wider.
    const std::vector<uint8_t> wide = CountedStrings({exact, exact + "MM"});
    WinStringTable table = {wide.data(), 2};
    ASSERT_EQ(WN_SetCodeTable(&table), KTX_SUCCESS);
    // With no spare width the right and centre offsets are both 0. For the wider string the spare
    // width is negative, and the text must still begin at kX.
    const Case cases[] = {
        {"left", 0, 1, kX},
        {"left, the other value", 0x200000, 1, kX},
        {"right, as wide", WGL_ALIGN_RIGHT, 1, kX},
        {"centre, as wide", WGL_ALIGN_CENTER, 1, kX},
        {"right, wider", WGL_ALIGN_RIGHT, 2, kX},
        {"centre, wider", WGL_ALIGN_CENTER, 2, kX},
    };
    for (const Case& c : cases) {
        TestWindow w(Window(0, 0, 100, 40));
        w.textLabels.inits.push_back(Label(Head(kX, kY, kW, kH, c.alignment, kWhite, kBlack), kSmallFont, c.code));
        ASSERT_EQ(w.Create(), KTX_SUCCESS) << c.name;
        EXPECT_EQ(w.At(kX, kY), kWhite) << c.name;
        EXPECT_EQ(InkColumns(w, kBlack).first, c.expectedFirst) << c.name;
    }
    // A narrower language string moves right or to the middle.
    for (auto [alignment, offset] : {std::pair{WGL_ALIGN_RIGHT, kW - narrow}, {WGL_ALIGN_CENTER, (kW - narrow) / 2}}) {
        TestWindow w(Window(0, 0, 100, 40));
        w.langLabels.inits.push_back(Label(Head(kX, kY, kW, kH, alignment, kWhite, kBlack), kSmallFont, 1));
        ASSERT_EQ(w.Create(), KTX_SUCCESS);
        // A left-aligned twin is the reference. The first letter may not begin in the first column
        // of its cell, and comparing two drawings of the same string cancels that gap. If NORTH
        // were 30 wide, the shift would be 30 for right and 15 for centre.
        TestWindow left(Window(0, 0, 100, 40));
        left.langLabels.inits.push_back(Label(Head(kX, kY, kW, kH, 0, kWhite, kBlack), kSmallFont, 1));
        ASSERT_EQ(left.Create(), KTX_SUCCESS);
        EXPECT_EQ(InkColumns(w, kBlack).first, InkColumns(left, kBlack).first + offset) << alignment;
    }
}

TEST_F(Labels, InverseColoursAndColourSlots)
{
    TestWindow w(Window(0, 0, 100, 40));
    w.textLabels.inits.push_back(Label(Head(kX, kY, kW, kH, WGL_COLORS_INVERSE, kWhite, kBlue), kSmallFont, 1));
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    EXPECT_EQ(w.At(kX + kW - 1, kY), kBlue) << "the background in colour 2";
    EXPECT_GE(InkColumns(w, kWhite).first, kX) << "the text in colour 1";
    WinColorInput red = {0, kRed}, third = {2, kRed};
    EXPECT_EQ(WN_TLSetColor(&w.frame, 0, &red, nullptr), KTX_SUCCESS);
    EXPECT_EQ(WN_TLSetColor(&w.frame, 0, &third, nullptr), WIN_ERR_COLOR_SLOT);
    EXPECT_EQ(InkColumns(w, kRed).first, -1) << "a colour waits for the next drawing";
    ASSERT_EQ(WN_TLDraw(&w.frame, 0, nullptr), KTX_SUCCESS);
    EXPECT_EQ(w.At(kX + kW - 1, kY), kBlue);
    // The redraw has to cover the old text completely: one white pixel left over would give a
    // column other than -1.
    EXPECT_EQ(InkColumns(w, kWhite).first, -1);
    EXPECT_GE(InkColumns(w, kRed).first, kX) << "the text now in the new colour 1";
}

TEST_F(Labels, StringsFromTheirTables)
{
    TestWindow w(Window(0, 0, 100, 40));
    w.textLabels.inits.push_back(Label(Head(kX, kY, kW, kH, 0, kWhite, kBlack), kSmallFont, 2));
    w.langLabels.inits.push_back(Label(Head(kX, kY + 20, kW, kH, 0, kWhite, kBlack), kSmallFont, 2));
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    EXPECT_EQ(Text(w.textLabels.controls[0].string), "NM");
    EXPECT_EQ(Text(w.langLabels.controls[0].string), "SOUTH");
    // A code with no string shows the background alone.
    ASSERT_EQ(WN_TLSetTextCode(&w.frame, 0, 3, nullptr), KTX_SUCCESS);
    EXPECT_EQ(w.textLabels.controls[0].string, nullptr);
    // InkColumns scans rows 10 to 23, so the black text of the language label, which lies from row
    // 30 on, does not count here.
    EXPECT_EQ(InkColumns(w, kBlack).first, -1);
    ASSERT_EQ(WN_LLSetLangCode(&w.frame, 0, 1, nullptr), KTX_SUCCESS);
    EXPECT_EQ(Text(w.langLabels.controls[0].string), "NORTH");
    // The window's language change reaches the language label, not the text label.
    ASSERT_EQ(cl_SetLanguage(1), KTX_SUCCESS);
    ASSERT_EQ(WN_WinLangChange(&w.frame, nullptr), KTX_SUCCESS);
    EXPECT_EQ(Text(w.langLabels.controls[0].string), "NORD");
    EXPECT_EQ(w.textLabels.controls[0].string, nullptr);
    // A window created in French is the reference for the label's pixels. The comparison would
    // show remains of NORTH, which is a letter longer than NORD.
    TestWindow nord(Window(0, 0, 100, 40));
    nord.langLabels.inits.push_back(Label(Head(kX, kY + 20, kW, kH, 0, kWhite, kBlack), kSmallFont, 1));
    ASSERT_EQ(nord.Create(), KTX_SUCCESS);
    for (int x = kX; x < kX + kW; ++x) {
        for (int y = kY + 20; y < kY + 20 + kH; ++y) {
            ASSERT_EQ(w.At(x, y), nord.At(x, y)) << x << "," << y;
        }
    }
}

TEST_F(Labels, AFailedPrintIsMarkedByTheTextLabelOnly)
{
    TestWindow w(Window(0, 0, 100, 40));
    w.textLabels.inits.push_back(Label(Head(kX, kY, kW, kH, 0, kWhite, kBlack), kSmallFont, 1));
    w.langLabels.inits.push_back(Label(Head(kX, kY + 20, kW, kH, 0, kWhite, kBlack), kSmallFont, 1));
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    int32_t marked = 0;
    ASSERT_EQ(w.SendWindow(WEV_SetRefreshMode, &marked), KTX_SUCCESS);
    // The fonts are changed after Create, which has to succeed, so that the failure comes from the
    // code changes below. Both labels return the same error, but the text label alone raises its
    // refresh request.
    w.textLabels.controls[0].font.font = 7;   // an empty slot of the rack
    w.langLabels.controls[0].font.font = 7;
    EXPECT_EQ(WN_TLSetTextCode(&w.frame, 0, 2, nullptr), GR_ERR_STRING_KIND);
    EXPECT_EQ(WN_LLSetLangCode(&w.frame, 0, 2, nullptr), GR_ERR_STRING_KIND);
    EXPECT_EQ(w.textLabels.controls[0].core.refreshRequest, 1);
    EXPECT_EQ(w.langLabels.controls[0].core.refreshRequest, 0);
    EXPECT_EQ(Text(w.langLabels.controls[0].string), "SOUTH") << "the fields keep their new values";
}

TEST_F(Labels, ResetAndMaskedAttributes)
{
    TestWindow w(Window(0, 0, 100, 40));
    // 0x80 | 2 is 0x82; bit 0x80 is dropped while the control is built and 2 remains.
    w.langLabels.inits.push_back(Label(Head(kX, kY, kW, kH, 0x80 | 2, kWhite, kBlack), kSmallFont, 1));
    EXPECT_EQ(w.Build(), KTX_SUCCESS) << "the init does not pass the dropped bits on";
    EXPECT_EQ(w.langLabels.controls[0].core.attributes, 2u);
    ASSERT_EQ(w.Send(WK_LANG_LABEL, 0, WEV_ResetAttrib), KTX_SUCCESS);
    EXPECT_EQ(w.langLabels.controls[0].core.attributes, WIN_LABEL_DEFAULT_ATTRIB);
}

} // namespace
