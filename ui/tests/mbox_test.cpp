// The message box: its size from its lines, and its commands.
#include "ui/wex_mbox.h"
#include "ui/wn_api.h"
#include "toolkit.h"

#include <string>

namespace {

constexpr int32_t kBoxFont = 1;     // 6 x 9

class MessageBoxes : public ToolkitTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first. WinAddFont carries a pointer to boxFont, which is a member
        // so that it outlives SetUp and stays valid for the whole test.
        ToolkitTest::SetUp();
        fnt_INIT_Quillarex06x09(&boxFont);
        WinAddFont font = {kBoxFont, &boxFont};
        ASSERT_EQ(WN_AddFont(&font), KTX_SUCCESS);
        ASSERT_EQ(gr_GetFontWidth(kBoxFont), 6);
        ASSERT_EQ(gr_GetFontHeight(kBoxFont), 9);
        // The largest size, 240 x 150, has to match the pixels buffer: two 16-bit pixels per word
        // make 240 * 150 / 2 = 18000 words.
        config = {WEX_MBOX_HAS_SCREEN | WEX_MBOX_HAS_SIZE | WEX_MBOX_HAS_FONT | WEX_MBOX_HAS_MARGIN,
                  &screen, 240, 150, pixels.data(), kBoxFont, 3, 2};
    }

    static const char* Line(void* context, int32_t line)
    {
        const auto* lines = static_cast<const std::vector<std::string>*>(context);
        // Indexes past the end answer null, which the box takes as an empty line. The pointer
        // refers into the vector, so it holds only until Fill replaces the lines.
        return line < static_cast<int32_t>(lines->size()) ? (*lines)[static_cast<size_t>(line)].c_str() : nullptr;
    }

    // Swaps in the new texts first, because wex_MBoxAddLine gets no text and reads each line
    // through Line. The flag 1 on the first call starts the measuring afresh, 0 adds to it. Stops
    // at the first fatal status.
    KtxStatus Fill(std::vector<std::string> text)
    {
        lines = std::move(text);
        KtxStatus result = KTX_SUCCESS;
        for (size_t i = 0; i < lines.size() && !ktx_IsFatal(result); ++i) {
            result = wex_MBoxAddLine(&box, i == 0 ? 1 : 0);
        }
        return result;
    }

    GrFont boxFont{};
    std::vector<uint32_t> pixels = std::vector<uint32_t>(240 * 150 / 2);
    MBoxConfig config{};
    MessageBox box{};
    std::vector<std::string> lines;
};

TEST_F(MessageBoxes, SizedFromItsLines)
{
    ASSERT_EQ(wex_MBoxInit(&box, &config, Line, &lines), KTX_SUCCESS);
    EXPECT_EQ(box.state, WEX_MBOX_HIDDEN);
    // The width is 31 characters * 6 + 12 = 198 and the height 2 lines * 9 + 12 = 30. The 12 is
    // both sides of 3 outside the rectangle, 2 around the area and 1 around the text.
    ASSERT_EQ(Fill({std::string(20, 'A'), std::string(31, 'B')}), KTX_SUCCESS);
    EXPECT_EQ(box.lineCount, 2);
    EXPECT_EQ(box.longest, 31);
    EXPECT_EQ(box.frame.windowControl.width, 198);
    EXPECT_EQ(box.frame.windowControl.height, 30);
    EXPECT_EQ(box.rectangleControl.core.width, 192) << "inside the margins";
    EXPECT_EQ(box.rectangleControl.core.height, 24);
    EXPECT_EQ(box.areaControl.core.width, 188);
    EXPECT_EQ(box.areaControl.core.height, 20);
    EXPECT_EQ(box.areaControl.core.state, WST_DRAWN);

    // 60 * 6 + 12 = 372 is cut to 240. In height, 16 lines would already need 16 * 9 + 12 = 156,
    // over the 150 allowed.
    ASSERT_EQ(Fill({std::string(60, 'C'), "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}),
              KTX_SUCCESS);
    EXPECT_EQ(box.frame.windowControl.width, 240) << "no wider than its largest size";
    EXPECT_EQ(box.frame.windowControl.height, 150);
    ASSERT_EQ(Fill({"", ""}), KTX_SUCCESS) << "a line the provider does not give is empty";
    EXPECT_EQ(box.frame.windowControl.width, 12);
}

TEST_F(MessageBoxes, Commands)
{
    EXPECT_EQ(wex_MBoxAddLine(&box, 1), WIN_ERR_STATE) << "no lines source yet";
    ASSERT_EQ(wex_MBoxCreate(&box, &config), KTX_SUCCESS);
    EXPECT_EQ(wex_CommandOnMBox(&box, WEX_MBOX_SHOW), WIN_ERR_STATE) << "before its lines source";
    ASSERT_EQ(wex_MBoxInit(&box, &config, Line, &lines), KTX_SUCCESS);
    EXPECT_EQ(wex_CommandOnMBox(&box, WEX_MBOX_SHOW), WIN_UNCHANGED) << "no lines yet";
    ASSERT_EQ(Fill({"TWO", "LINES"}), KTX_SUCCESS);
    FillFb(kBlack);

    struct Step {
        int32_t command;
        KtxStatus result;
        int32_t state;
        bool shown;
    };
    // The rows build on each other, each starting in the state the last one left. WIN_UNCHANGED
    // speaks of the display, not of the state: disabling a hidden box changes box.state but still
    // answers it. Enabling leads to hidden, so a show is needed afterwards.
    const Step steps[] = {
        {WEX_MBOX_DISABLE, WIN_UNCHANGED, WEX_MBOX_DISABLED, false},
        {WEX_MBOX_SHOW, WIN_UNCHANGED, WEX_MBOX_DISABLED, false},
        {WEX_MBOX_ENABLE, WIN_UNCHANGED, WEX_MBOX_HIDDEN, false},
        {WEX_MBOX_HIDE, WIN_UNCHANGED, WEX_MBOX_HIDDEN, false},
        {WEX_MBOX_SHOW, KTX_SUCCESS, WEX_MBOX_SHOWN, true},
        {WEX_MBOX_ENABLE, WIN_UNCHANGED, WEX_MBOX_SHOWN, true},
        {WEX_MBOX_HIDE, KTX_SUCCESS, WEX_MBOX_HIDDEN, false},
        {WEX_MBOX_SHOW, KTX_SUCCESS, WEX_MBOX_SHOWN, true},
        {WEX_MBOX_DISABLE, KTX_SUCCESS, WEX_MBOX_DISABLED, false},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(wex_CommandOnMBox(&box, s.command), s.result) << s.command;
        EXPECT_EQ(box.state, s.state) << s.command;
        EXPECT_EQ(box.frame.windowControl.state == WST_SHOWN_GC, s.shown) << s.command;
    }
    // "LINES" gives 5 * 6 + 12 = 42 columns and two lines give 30 rows. The count comes after the
    // last step has hidden the box, so it relies on the painted pixels staying in the framebuffer.
    int painted = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 42; ++x) {
            painted += Fb(x, y) != kBlack;
        }
    }
    EXPECT_GT(painted, 42 * 30 / 2) << "the box reached the screen";
    EXPECT_EQ(box.frame.windowControl.x, 0) << "hidden at (0, 0)";
}

TEST_F(MessageBoxes, AKindOutsideOneToThreeDoesNothing)
{
    config.kind = 4;
    EXPECT_EQ(wex_MBoxInit(&box, &config, Line, &lines), KTX_SUCCESS);
    // Init answers success here without storing the provider, so the status alone does not tell
    // that the box is usable.
    EXPECT_EQ(box.provider, nullptr);
    EXPECT_EQ(wex_MBoxAddLine(&box, 1), WIN_ERR_STATE);
}

} // namespace
