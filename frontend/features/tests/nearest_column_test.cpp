// The goto-nearest column (dialog 7) beside the main menu: its geometry for
// three and six services, the selection bar and the label, the scroll of a
// long column, the way back to the main menu, the keys from the GOTO key to
// the search, "No Services !"; the other services of a premium-line chart
// (dialog 100) with and without their scroll bar; and their pictures.
#include "frontend/features/tests/nearest_fixture.h"

#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_windows.h"
#include "frontend/info/fe_mainmenu.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_windows.h"

#include "ui/win_label.h"

#include <string>

namespace {

// Builds lists of nearest services on a sandbox chart and checks what the column code does with
// them. Services() writes the chart, registers the extra services and loads the names; Enter()
// then opens the column with the focus in it, and Move() sends one direction at a time. The
// outcome is read back from shared globals: GN_ServicesList for selection and scroll, db->optEvent
// for the dialog in charge, and the window frames for geometry. OtherServices goes one dialog
// deeper from the column's fourth row, and the picture tests compare the composed screen with
// stored references.
class NearestColumn : public NearestTest {
protected:
    // A 24 x 24 icon of stripes, n pixels wide.
    static std::vector<uint8_t> Stripes(int32_t n)
    {
        // 24 rows of 3 bytes, the leftmost pixel in the high bit. With n = 2, column 4 gives 4 / 2
        // = 2, which is even, so mask 0x80 >> 4 = 0x08 is set in the row's first byte. A border of
        // three pixels stays clear, and n must not be 0.
        std::vector<uint8_t> bits(72);
        for (int32_t r = 0; r < 24; ++r) {
            for (int32_t c = 0; c < 24; ++c) {
                if ((c / n) % 2 == 0 && r > 2 && r < 21 && c > 2 && c < 21) {
                    bits[static_cast<size_t>(r * 3 + c / 8)] |= static_cast<uint8_t>(0x80 >> (c % 8));
                }
            }
        }
        return bits;
    }
    // Chart 2 with resorts, huts and parks and, as items, the database
    // services of the codes given, named "Service <code>".
    void Services(const std::vector<int32_t>& codes, bool companion = false)
    {
        chartwriter::BluePagesPlan plan = Plan({Site("Resort", At(130, 160), kSiteResort),
                                                Site("Hut", At(120, 200), kSiteHut),
                                                Site("Park", At(120, 100), kSitePark)});
        // Drops the icon Plan() put in, so that the mode holds exactly one icon for each code, in
        // the order of the codes.
        plan.modes[0].icons.clear();
        for (size_t i = 0; i < codes.size(); ++i) {
            // Plan() already has the token "Services", so the name added for i = 0 is the second
            // one; that is why the item below carries i + 2 = 2 for it.
            plan.languages[0].tokens.push_back("Service " + std::to_string(codes[i]));
            plan.modes[0].icons.push_back({static_cast<uint16_t>(codes[i]), Stripes(1 + static_cast<int32_t>(i))});
            plan.items.push_back({static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + 2), 0});
        }
        ASSERT_NO_FATAL_FAILURE(Chart(2, plan, companion));
        // Read only after Chart() has attached the directory, since the providers below must name
        // the slot of that chart.
        const int32_t slot = db->portServicesContext.slot;
        for (size_t i = 0; i < codes.size(); ++i) {
            // Registered with an empty name; the provider's i + 1 matches the order in which the
            // items were pushed above. GN_LoadAllServiceNames can fill in the names only once
            // these entries exist, and Loaded() builds the column last, from the complete list.
            GN_AddServiceToList(&GN_ServicesList, codes[i], "", GnProvider{BP_KIND_ITEM, static_cast<int32_t>(i + 1), slot});
        }
        ASSERT_NO_FATAL_FAILURE(GN_LoadAllServiceNames(db));
        ASSERT_NO_FATAL_FAILURE(Loaded());
    }
};

TEST_F(NearestColumn, ThreeServicesUpAndDownAndBackToTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(Services({}));
    ASSERT_EQ(GN_ServicesList.listed, 3);
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_EQ(Place(GotoNearMenuObjWD).x, 52);
    // 148, and with the height of 115 the far edge lies at 263. The six-service column keeps that
    // edge: 113 + 150 = 263.
    EXPECT_EQ(Place(GotoNearMenuObjWD).y, 253 - 105);
    EXPECT_EQ(Size(GotoNearMenuObjWD).width, 48);
    EXPECT_EQ(Size(GotoNearMenuObjWD).height, 115);
    EXPECT_EQ(GN_ServicesList.selected, 0);
    EXPECT_EQ(Place(LabGotoNearWD).y, 226);
    ASSERT_NO_FATAL_FAILURE(Move(2));
    EXPECT_EQ(GN_ServicesList.selected, 1);
    EXPECT_EQ(db->optEvent.itemIndex, 1);
    EXPECT_EQ(Place(LabGotoNearWD).y, 191);
    ASSERT_NO_FATAL_FAILURE(Move(3));
    EXPECT_EQ(GN_ServicesList.selected, 1) << "only up and down act";
    // From service 1 the first step reaches 2, the last of the three; the second one leaves the
    // column, which clears the selection, hides the label and hands the dialog back to the menu.
    ASSERT_NO_FATAL_FAILURE(Move(2));
    ASSERT_NO_FATAL_FAILURE(Move(2));
    EXPECT_EQ(GN_ServicesList.selected, -1) << "down from the last service";
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
    EXPECT_FALSE(Shown(LabGotoNearWD));
    // In again; up from the first service leaves the column too.
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_NO_FATAL_FAILURE(Move(1));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
    EXPECT_EQ(GN_ServicesList.barShown, 0);
}

TEST_F(NearestColumn, SixServicesScrollTheColumn)
{
    ASSERT_NO_FATAL_FAILURE(Services({2, 3, 7}));
    // The three place kinds come first, then the database services in the order they were added,
    // so code 2 sits at index 3.
    EXPECT_EQ(Codes(), (std::vector<int32_t>{GN_RESORT, GN_HUT, GN_PARK, 2, 3, 7}));
    EXPECT_STREQ(GN_ServicesList.services[3].name, "Service 2") << "the database's name";
    // Six services but three icons: only the database services have an entry in this list.
    EXPECT_EQ(GN_IconList.count, 3);
    EXPECT_EQ(GN_IconList.icons[0].code, 2);
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_EQ(Place(GotoNearMenuObjWD).x, 38);
    EXPECT_EQ(Place(GotoNearMenuObjWD).y, 113);
    EXPECT_EQ(Size(GotoNearMenuObjWD).width, 63);
    // One row of 35 more than the 115 of three services, so four rows show at once and
    // firstVisible goes no higher than 6 - 4 = 2.
    EXPECT_EQ(Size(GotoNearMenuObjWD).height, 150);
    const struct {
        int32_t direction;
        int32_t selected;
        int32_t first;
        int32_t labelY;
    } moves[] = {
        {2, 1, 0, 191}, {2, 2, 0, 156}, {2, 3, 1, 156},  // from the third visible row the column scrolls
        {2, 4, 2, 156}, {2, 5, 2, 121},                  // until the last rows show
        {1, 4, 2, 156}, {1, 3, 2, 191}, {1, 2, 1, 191},  // up from the second visible row it scrolls back
        {1, 1, 0, 191}, {1, 0, 0, 226},
    };
    // The label follows the visible row, not the service: y = 226 - 35 * (selected -
    // firstVisible). Service 3 with firstVisible 1 gives 226 - 70 = 156, the same place as service
    // 2 before the scroll.
    for (const auto& m : moves) {
        ASSERT_NO_FATAL_FAILURE(Move(m.direction));
        EXPECT_EQ(GN_ServicesList.selected, m.selected) << m.direction;
        EXPECT_EQ(GN_ServicesList.firstVisible, m.first);
        EXPECT_EQ(Place(LabGotoNearWD).y, m.labelY);
    }
    ASSERT_NO_FATAL_FAILURE(Move(1));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU) << "up from the first service";
    // Down from the last service after a scroll: back to the top and to
    // the menu.
    ASSERT_NO_FATAL_FAILURE(Enter());
    // Five steps go from service 0 to 5, the last; the sixth, below, leaves the column and must
    // also reset the scroll.
    for (int32_t i = 0; i < 5; ++i) {
        ASSERT_NO_FATAL_FAILURE(Move(2));
    }
    ASSERT_EQ(GN_ServicesList.firstVisible, 2);
    ASSERT_NO_FATAL_FAILURE(Move(2));
    EXPECT_EQ(GN_ServicesList.firstVisible, 0);
    EXPECT_EQ(GN_ServicesList.selected, -1);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
}

TEST_F(NearestColumn, TheLabelsOfTheServices)
{
    ASSERT_NO_FATAL_FAILURE(Services({2, 4, 27, 40}));
    const struct {
        int32_t code;
        const char* label;
    } cases[] = {{GN_RESORT, "Resort"}, {GN_HUT, "Hut"},          {GN_PARK, "Park"},
                 {2, "Fuel"},           {4, "Other Utilities"}, {27, "Repair Services"},
                 {40, "Service 40"}};
    // Codes 2, 4 and 27 get a fixed label although the database names them "Service 2" and so on;
    // code 40 has none and falls back to its database name. serviceLabel takes a list index, hence
    // the lookup by code.
    for (const auto& c : cases) {
        char text[24] = "";
        fe_gn::serviceLabel(fe_GNFirstServiceOfKind(c.code), text);
        EXPECT_STREQ(text, c.label) << c.code;
    }
    // A long database name is cut to 19 characters in title case.
    std::strcpy(GN_ServicesList.services[6].name, "VERY LONG SERVICE NAME");
    char text[24] = "";
    fe_gn::serviceLabel(6, text);
    EXPECT_STREQ(text, "Very Long Service N");
}

TEST_F(NearestColumn, TheKeysFromTheGotoKeyToTheResults)
{
    ASSERT_NO_FATAL_FAILURE(Services({}));
    ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
    // Reaching the menu item shows the column, but the focus stays in the menu; only the down key
    // below moves it into the column and brings up the label.
    ASSERT_NO_FATAL_FAILURE(Press(kUpKey));
    ASSERT_EQ(fe_GetCurrMainMenuItem(), FE_MENU_NEAREST);
    EXPECT_TRUE(Shown(GotoNearMenuObjWD));
    EXPECT_EQ(db->optEvent.itemKind, GN_COLUMN_SHOWN);
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_NEAREST);
    EXPECT_TRUE(Shown(LabGotoNearWD));
    // The focus enters on the first service, so ENTER searches for resorts and finds the one
    // resort of the chart.
    ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NEAREST_RESULTS);
    EXPECT_EQ(Found(), (std::vector<std::string>{"Resort"}));
    EXPECT_FALSE(Shown(MainMenuWD));
    EXPECT_FALSE(Shown(GotoNearMenuObjWD));
    EXPECT_FALSE(Shown(LabGotoNearWD));
    // PAGE leaves the results: PLAN again.
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(db->gnSearch.mode, FE_GN_NO_RESULT);
    EXPECT_FALSE(Shown(GotoNearObjWD));
}

TEST_F(NearestColumn, WithoutServicesTheMessageLine)
{
    // Set by hand because Enter() insists on GN_COLUMN_SHOWN. SetUp() has initialised the services
    // list and no chart adds to it here.
    db->status = FE_ST_DIALOG;
    db->optEvent.dialogId = FE_DIALOG_GOTO_MENU;
    int32_t sub = 0;
    ASSERT_EQ(fe_OpenGotoNearestWindow(db, &sub), KTX_SUCCESS);
    EXPECT_EQ(sub, GN_COLUMN_NONE);
    EXPECT_TRUE(Shown(MessageWD));
    EXPECT_EQ(Place(MessageWD).y, 239);
    // The message is checked through the code of the window's first label control, not through its
    // text.
    const auto* label = static_cast<const LabelControl*>(MessageWD.widgetArrays[win_PositionOf(WK_LANG_LABEL)][0].control);
    EXPECT_EQ(label->code, 140);
    ASSERT_EQ(fe_CloseGotoNearestWindow(db), KTX_SUCCESS);
    EXPECT_FALSE(Shown(MessageWD));
}

class OtherServices : public NearestColumn {
protected:
    // A premium-line chart with `others` services besides the resorts,
    // huts and parks.
    void Premium(int32_t others)
    {
        std::vector<int32_t> codes;
        for (int32_t i = 0; i < others; ++i) {
            codes.push_back(40 + i);
        }
        // The companion file makes the chart a premium-line one, which folds the database services
        // into a single row of the column.
        ASSERT_NO_FATAL_FAILURE(Services(codes, true));
        ASSERT_TRUE(fe_gn::premium());
        ASSERT_EQ(GN_ServicesList.listed, 4) << "the three kinds and one entry for the others";
        ASSERT_NO_FATAL_FAILURE(Enter());
        // Three steps down from row 0 reach row 3, the entry standing for the others.
        // fe_CheckforOtherServ must see that selection to switch the dialog before the list is
        // opened.
        for (int32_t i = 0; i < 3; ++i) {
            ASSERT_NO_FATAL_FAILURE(Move(2));
        }
        ASSERT_EQ(GN_ServicesList.selected, 3);
        int32_t found = 0;
        ASSERT_EQ(fe_CheckforOtherServ(db, &db->optEvent, &found), KTX_SUCCESS);
        ASSERT_EQ(found, 1);
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_OTHER_SERVICES);
        ASSERT_EQ(fe_OpenOtherService(db), KTX_SUCCESS);
    }
    void Step(int32_t direction)
    {
        db->optEvent.direction = direction;
        ASSERT_EQ(fe_OtherServMoveOpt(db), KTX_SUCCESS);
    }
    static int32_t Selected() { return GN_ServicesList.selected; }
};

TEST_F(OtherServices, FourteenFitOnOnePage)
{
    ASSERT_NO_FATAL_FAILURE(Premium(14));
    EXPECT_TRUE(Shown(PLServWD));
    EXPECT_FALSE(Shown(OthServSBarWD));
    EXPECT_FALSE(Shown(GotoNearMenuObjWD));
    EXPECT_EQ(Selected(), 3);
    const struct {
        int32_t direction;
        int32_t selected;
    } steps[] = {{2, 4}, {1, 3}, {1, 16}, {2, 3}, {5, 3}, {6, 16}, {6, 16}, {3, 16}};
    // The 14 services take indices 3 to 16. Single steps wrap inside that range and never reach
    // the place kinds at 0 to 2; with one page, direction 6 goes to the last service and stays
    // there, and direction 3 does nothing.
    for (const auto& s : steps) {
        ASSERT_NO_FATAL_FAILURE(Step(s.direction));
        EXPECT_EQ(Selected(), s.selected) << s.direction;
        EXPECT_EQ(db->optEvent.itemIndex, s.selected);
    }
    // Leave: back to the column on the entry of the others.
    ASSERT_EQ(fe_ProcessLeaveToNear(db), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_NEAREST);
    EXPECT_FALSE(Shown(PLServWD));
    EXPECT_TRUE(Shown(GotoNearMenuObjWD));
    EXPECT_EQ(Selected(), 3);
}

TEST_F(OtherServices, FifteenPageWithTheirScrollBar)
{
    ASSERT_NO_FATAL_FAILURE(Premium(15));
    EXPECT_TRUE(Shown(OthServSBarWD));
    EXPECT_EQ(Place(OthServSBarWD).x, 225);
    const struct {
        int32_t direction;
        int32_t selected;
    } steps[] = {{5, 17}, {5, 3}, {1, 17}, {2, 3}, {6, 17}, {6, 3}, {6, 17}, {1, 16}};
    // Indices 3 to 17 now make two pages, 3 to 16 and 17 alone, so directions 5 and 6 both swap
    // between 3 and 17. The last step leaves 16 selected for the checks below.
    for (const auto& s : steps) {
        ASSERT_NO_FATAL_FAILURE(Step(s.direction));
        EXPECT_EQ(Selected(), s.selected) << s.direction;
    }
    // A choice: the list and the menu close and the status is back.
    int32_t closed = 0;
    ASSERT_EQ(fe_CloseOtherServ(db, &closed), KTX_SUCCESS);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(db->status, FE_ST_PLAN);
    // Enter() had set the dialog status with PLAN as the previous one; closing exchanges the two.
    EXPECT_EQ(db->previousStatus, FE_ST_DIALOG);
    EXPECT_FALSE(Shown(PLServWD));
    EXPECT_FALSE(Shown(OthServSBarWD));
    EXPECT_EQ(db->optEvent.itemIndex, 16) << "the service the search takes";
}

TEST_F(OtherServices, TheCardGoingAwayReturnsToTheColumn)
{
    ASSERT_NO_FATAL_FAILURE(Premium(15));
    // A value set here just to be recognised: the handler must hand the dialog back to whatever
    // previousId holds.
    db->optEvent.previousId = 101;
    ASSERT_EQ(fe_OtherServNoCFEvent(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, 101);
    EXPECT_FALSE(Shown(PLServWD));
    EXPECT_FALSE(Shown(OthServSBarWD));
    EXPECT_TRUE(Shown(GotoNearMenuObjWD));
}

// ---- Pictures ----

class NearestColumnPictures : public NearestColumn {};

TEST_F(NearestColumnPictures, ColumnOfThreeServices)
{
    ASSERT_NO_FATAL_FAILURE(Services({}));
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_NO_FATAL_FAILURE(Move(2));
    ASSERT_NO_FATAL_FAILURE(Picture("nearest_column_three", {&GotoNearMenuObjWD, &LabGotoNearWD}));
}

TEST_F(NearestColumnPictures, ColumnOfSixServices)
{
    ASSERT_NO_FATAL_FAILURE(Services({2, 3, 7}));
    ASSERT_NO_FATAL_FAILURE(Enter());
    // Three steps select service 3 and scroll the column by one row, so the picture shows a
    // scrolled column.
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_NO_FATAL_FAILURE(Move(2));
    }
    ASSERT_NO_FATAL_FAILURE(Picture("nearest_column_six", {&GotoNearMenuObjWD, &LabGotoNearWD}));
}

TEST_F(NearestColumnPictures, OtherServicesWithTheirScrollBar)
{
    std::vector<int32_t> codes;
    // Sixteen services exceed the 14 of one page, so the scroll bar is in the picture.
    for (int32_t i = 0; i < 16; ++i) {
        codes.push_back(40 + i);
    }
    ASSERT_NO_FATAL_FAILURE(Services(codes, true));
    ASSERT_NO_FATAL_FAILURE(Enter());
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_NO_FATAL_FAILURE(Move(2));
    }
    int32_t found = 0;
    ASSERT_EQ(fe_CheckforOtherServ(db, &db->optEvent, &found), KTX_SUCCESS);
    ASSERT_EQ(fe_OpenOtherService(db), KTX_SUCCESS);
    // One step moves the selection from the first service, 3, to 4, so the bar is drawn off its
    // starting row.
    db->optEvent.direction = 2;
    ASSERT_EQ(fe_OtherServMoveOpt(db), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("nearest_other_services", {&PLServWD, &OthServSBarWD}));
}

} // namespace
