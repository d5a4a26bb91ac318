// The popup menu base on the real toolkit: the selection, the keys and the
// row texts centred for the 9-pixel font.
#include "road/gui/CPopupMenuWin.h"
#include "road/gui/tests/dialogs/dialog_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t kDone = 0x80000000u;

// A popup that answers as the list popups do and records it.
class AnsweringPopup : public CPopupMenuWin {
public:
    // Records the row that is selected when the base class hands over the confirm key, so a test
    // can check both that the call arrived and which row it meant.
    uint32_t OnConfirm() override
    {
        Model().calls.push_back("confirm " + std::to_string(m_nSelected));
        return kDone;
    }
    // Records the call, then closes the popup and passes on the status of Hide, so a cancelled
    // popup is no longer shown.
    uint32_t OnCancel() override
    {
        Model().calls.push_back("cancel");
        return Hide();
    }
};

class PopupMenu : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Only popup_ gets texts here. A test that needs a text in plain_ sets it itself.
        popup_.m_nRowText[0] = 331;
        popup_.m_nRowText[1] = 332;
    }
    void TearDown() override
    {
        popup_.Hide();
        plain_.Hide();
        DialogTest::TearDown();
    }
    // The row texts printed by the last drawing, row 0 first.
    static std::vector<Print> RowPrints()
    {
        // Takes the last two prints, so at least two texts must have been printed before the call.
        // Earlier drawings stay in the list and are skipped.
        const std::vector<Print> all = PrintsIn(0);
        return std::vector<Print>(all.end() - 2, all.end());
    }

    AnsweringPopup popup_;
    CPopupMenuWin plain_;
};

} // namespace

TEST_F(PopupMenu, OpeningAlwaysStartsOnTheFirstRow)
{
    // Starting from row 1 shows that Open itself puts the selection back to 0.
    popup_.m_nSelected = 1;
    ASSERT_EQ(popup_.Open(), kDone);
    EXPECT_EQ(popup_.m_nSelected, 0);
    EXPECT_TRUE(popup_.IsShown());
    ExpectReference(Cut(25, 113, 190, 43), "popup_menu");
    // With 9 pixels a character in a width of 180, the 11 characters of the first text give (180 -
    // 99) / 2 = 40 and the 13 of the second (180 - 117) / 2 = 31, both rounded down.
    EXPECT_EQ(RowPrints(), (std::vector<Print>{{0, 2, 40, 18, "GOTO MARKER"}, {0, 2, 31, 0, "DELETE MARKER"}}));
    EXPECT_EQ(Model().inks.back().second, 0x0010) << "the plain row in dark blue";
    EXPECT_EQ(Model().inks[Model().inks.size() - 2].second, 0xFFE0) << "the selected row in yellow";
}

TEST_F(PopupMenu, UpAndDownWrapOverTheTwoRows)
{
    // With two rows both keys lead to the other row. The starting row is written directly, so no
    // case depends on the one before.
    const struct {
        int16_t from;
        int32_t key;
        int16_t to;
    } cases[] = {{0, 72, 1}, {1, 72, 0}, {0, 80, 1}, {1, 80, 0}};
    ASSERT_EQ(popup_.Open(), kDone);
    for (const auto& c : cases) {
        popup_.m_nSelected = c.from;
        EXPECT_EQ(popup_.ProcessKey(c.key), kDone);
        EXPECT_EQ(popup_.m_nSelected, c.to) << c.from << " " << c.key;
    }
}

TEST_F(PopupMenu, EnterAndPageGoToTheSubclassOtherKeysOnlyRefresh)
{
    ASSERT_EQ(popup_.Open(), kDone);
    // Moves to row 1, so that the later "confirm 1" proves the selection was kept and not reset.
    // The lists are cleared after it, leaving only what the next keys cause.
    popup_.ProcessKey(80);
    Model().calls.clear();
    Dialogs().refreshes.clear();
    EXPECT_EQ(popup_.ProcessKey(75), kDone);
    EXPECT_EQ(popup_.m_nSelected, 1);
    EXPECT_EQ(Dialogs().refreshes, (std::vector<int32_t>{0, 1})) << "one screen update";
    EXPECT_EQ(popup_.ProcessKey(28), kDone);
    EXPECT_EQ(popup_.ProcessKey(47), kDone);
    EXPECT_EQ(Model().calls, (std::vector<std::string>{"confirm 1", "cancel"}));
    EXPECT_FALSE(popup_.IsShown());

    ASSERT_EQ(plain_.Open(), kDone);
    EXPECT_EQ(plain_.ProcessKey(28), kDone);
    EXPECT_EQ(plain_.ProcessKey(47), kDone);
    EXPECT_TRUE(plain_.IsShown()) << "the base answers nothing";
}

TEST_F(PopupMenu, RowTextsAreCentredAndALongOneStartsAtTheLeftCut)
{
    // Twenty characters of 9 pixels fill the whole width of 180, so those texts start at 0, while
    // the 11 characters of text 331 leave 81 pixels and start at 40.
    const struct {
        int32_t text;
        int32_t x;
        const char* printed;
    } cases[] = {
        {169, 90, ""},
        {137, 0, "zoom level available"},
        {113, 0, "Operation in progres"},
        {331, 40, "GOTO MARKER"},
    };
    for (const auto& c : cases) {
        plain_.m_nRowText[1] = c.text;
        ASSERT_EQ(plain_.Draw(), kDone);
        EXPECT_EQ(RowPrints()[1], (Print{0, 2, c.x, 0, c.printed})) << c.text;
    }
}
