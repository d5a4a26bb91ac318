// The tooltip view and its panel over the real toolkit: the lines of each
// kind of object, the selectable road's split of its texts, the lines kept
// while the tooltip is open.
#include "road/core/lang_string.h"
#include "road/gui/MapSubViewPanels.h"
#include "road/gui/MapSubViews.h"
#include "road/gui/tests/subviews/subview_test.h"
#include "road/gui/wm_windows.h"

namespace {

// Heights of the three lines, 20 pixels apart. The screen's y counts upwards, so the first line
// has the largest value.
constexpr int32_t kLine1 = 42;
constexpr int32_t kLine2 = 22;
constexpr int32_t kLine3 = 2;

// Runs a CToolTipView on the shared navigator and controller, with the panel created in the
// toolkit. A test sets texts and flags, switches the view on and calls Update; the recorded prints
// then show which lines were written.
class ToolTip : public SubViewTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because it adds the fonts and resets the model; the panel
        // must exist before a test switches the view on.
        SubViewTest::SetUp();
        ASSERT_EQ(wm_ToolTipPanelCreate(), KTX_SUCCESS);
        view_.Initialise(&Navigator(), &GuiController());
    }
    void TearDown() override
    {
        // Switching off hides a panel that a test left open, before the base fixture's own
        // tear-down runs.
        view_.SetActiveStatus(false);
        PanelTest::TearDown();
    }
    static void Texts(const char* t1, const char* t2, const char* t3, const char* t4)
    {
        CToolTipInfo& tip = Navigator().toolTip;
        tip.m_themeName = t1;
        tip.m_detailText = t2;
        tip.m_furtherText = t3;
        tip.m_name = t4;
    }
    // The lines go into area 0 at x 5 in font 2; the smaller third line of a road is expected with
    // font 1.
    static Print Line(int32_t y, const std::string& text, int32_t font = 2) { return Print{0, font, 5, y, text}; }
    static std::string Lang(int n) { return get_lang_string(n); }

    CToolTipView view_;
};

// Covers the choice of lines by theme name, map data version and selection flags. A selectable
// road's first text is split at hyphens and empty parts are skipped: "A--B-" gives "A" and "B",
// and of "Blue-Red-Green" the third part is dropped. A favourite keeps "Blue-Red" whole, and with
// map version 3 a selectable road gets the lines of an ordinary one.
TEST_F(ToolTip, EachKindOfObjectHasItsLines)
{
    // The expected texts are looked up while the table is built, which is after ResetModel has
    // loaded the language texts.
    const struct {
        const char* name;
        const char* t1;
        const char* t2;
        const char* t3;
        const char* t4;
        uint8_t version;
        bool selectable;
        bool poiSelection;
        bool favourite;
        Prints lines;
    } rows[] = {
        {"contour", "dcont", "Hill", "", "850", 4, false, false, false,
         {Line(kLine1, Lang(315)), Line(kLine2, "Hill"), Line(kLine3, "850 m")}},
        {"depth contour", "bcont_layer", "Lake", "", "20", 4, false, false, false,
         {Line(kLine1, Lang(315)), Line(kLine2, "Lake"), Line(kLine3, "20 m")}},
        {"road not selectable", "roads", "Via Roma", "SS 1_r", "Unnamed Road", 4, false, false, false,
         {Line(kLine1, "SS 1"), Line(kLine2, "Unnamed Road"), Line(kLine3, "Via Roma", 1)}},
        {"point of interest", "poi", "Restaurant", "Da Mario_x", "Unnamed Road", 4, false, false, false,
         {Line(kLine1, "Da Mario"), Line(kLine2, "Restaurant"), Line(kLine3, Lang(69))}},
        {"railway", "rails", "Station", "Line 2", "Turin_m", 4, false, false, false,
         {Line(kLine1, "Line 2"), Line(kLine2, "Station"), Line(kLine3, "Turin")}},
        {"other", "towns", "Paris", "x", "Centre", 4, false, false, false,
         {Line(kLine1, "towns"), Line(kLine2, "Paris"), Line(kLine3, "Centre")}},
        {"selectable trail", "roads", "Blue-Red", "", "Unnamed Road", 4, true, true, false,
         {Line(kLine1, Lang(313)), Line(kLine2, "Blue"), Line(kLine3, "Red", 1)}},
        {"selectable road", "roads", "Blue-Red-Green", "", "Unnamed Road", 4, true, false, false,
         {Line(kLine1, Lang(314)), Line(kLine2, "Blue"), Line(kLine3, "Red", 1)}},
        {"leading hyphen", "roads", "-Red", "", "Corso", 4, true, false, false,
         {Line(kLine1, "Corso"), Line(kLine2, "Red")}},
        {"hyphen runs", "roads", "A--B-", "", "Corso", 4, true, false, false,
         {Line(kLine1, "Corso"), Line(kLine2, "A"), Line(kLine3, "B", 1)}},
        {"no hyphen", "roads", "Blue Red", "", "Corso", 4, true, false, false,
         {Line(kLine1, "Corso"), Line(kLine2, "Blue Red")}},
        {"empty", "roads", "", "", "Corso", 4, true, false, false, {Line(kLine1, "Corso")}},
        {"favourite", "roads", "Blue-Red", "", "Home", 4, true, false, true,
         {Line(kLine1, "Home"), Line(kLine2, "Blue-Red")}},
        {"version 3", "roads", "Via Roma", "SS 1", "Corso", 3, true, false, false,
         {Line(kLine1, "SS 1"), Line(kLine2, "Corso"), Line(kLine3, "Via Roma", 1)}},
    };
    for (const auto& row : rows) {
        Texts(row.t1, row.t2, row.t3, row.t4);
        Model().mapVersion = row.version;
        Model().selectable = row.selectable;
        Model().poiSelection = row.poiSelection;
        Model().favouriteSelection = row.favourite;
        // Cleared for each row, so the comparison covers this opening alone and also catches an
        // extra or missing line.
        Model().prints.clear();
        view_.SetActiveStatus(true);
        EXPECT_EQ(view_.Update(TOOLTIP_READY), 0x80000000u) << row.name;
        EXPECT_EQ(Model().prints, row.lines) << row.name;
        // Closing the tooltip is what lets the next row write its lines; an open one would keep
        // those of this row.
        view_.SetActiveStatus(false);
        EXPECT_FALSE(wm_ToolTipPanelIsShown()) << row.name;
    }
}

// The lines are written once per opening. New texts alone change nothing until the view has been
// switched off and on again.
TEST_F(ToolTip, TheLinesStayWhileTheTooltipIsOpen)
{
    Texts("towns", "Paris", "", "Centre");
    EXPECT_EQ(view_.Update(TOOLTIP_READY), 0u) << "off: nothing";
    EXPECT_TRUE(Model().prints.empty());
    view_.SetActiveStatus(true);
    EXPECT_TRUE(Model().prints.empty()) << "switching on draws nothing";
    view_.Update(TOOLTIP_READY);
    // The panel is 70 pixels high, so its top row is 250 + 70 - 1 = 319.
    EXPECT_EQ(Fb(120, 319), 0x8410) << "opened at (0, 250): its top border on the screen's top row";
    EXPECT_EQ(Model().prints.size(), 3u);
    ExpectReference(Cut(0, 250, 240, 70), "tooltip_three_lines");

    Texts("poi", "Bar", "Luna", "");
    Model().prints.clear();
    // The update still reports success although it prints nothing.
    EXPECT_EQ(view_.Update(TOOLTIP_READY), 0x80000000u);
    EXPECT_TRUE(Model().prints.empty());
    // Switched off and on again, the next update writes the new texts.
    view_.SetActiveStatus(false);
    view_.SetActiveStatus(true);
    // A different event from the earlier updates: the first update after switching on writes the
    // lines, not only TOOLTIP_READY.
    view_.Update(POSITION_UPDATED);
    EXPECT_EQ(Model().prints.front(), Line(kLine1, "Luna"));
}

TEST_F(ToolTip, AToolkitFailureEndsTheLines)
{
    Texts("towns", "Paris", "", "Centre");
    // Refuses the first line. The size of 1 below proves that the other two were not tried, since
    // a refused print is recorded as well.
    Model().refusedPrint = 0;
    view_.SetActiveStatus(true);
    EXPECT_EQ(view_.Update(TOOLTIP_READY), kRefused);
    EXPECT_EQ(Model().prints.size(), 1u);
    EXPECT_TRUE(wm_ToolTipPanelIsShown()) << "written once per opening, even a failed one";
}

TEST_F(ToolTip, ATwoLineTooltip)
{
    Texts("roads", "Torino", "", "Corso Francia");
    // The other two flags stay false and the map version stays 4 from ResetModel, so "Torino" is
    // taken as a selectable road's text. It has no hyphen and fills the second line, which leaves
    // the third one unprinted.
    Model().selectable = true;
    view_.SetActiveStatus(true);
    view_.Update(TOOLTIP_READY);
    EXPECT_EQ(Model().prints, (Prints{Line(kLine1, "Corso Francia"), Line(kLine2, "Torino")}));
    ExpectReference(Cut(0, 250, 240, 70), "tooltip_two_lines");
}

} // namespace
