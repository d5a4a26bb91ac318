// The guide's header and menu bar, and the port list: layout of the bar,
// the header with and without a telephone, paging and leaving the list,
// and the select key.
#include "frontend/psg/tests/psg_fixture.h"

#include "frontend/core/fe_alarms.h"
#include "ui/cl_lang.h"

#include <cstring>
#include <optional>

namespace {

// Site type used for the resort and its lifts alike.
constexpr uint16_t kResort = kSiteResort;
// Ties the two halves of a description together: the item's data names table 300, and the table
// carries 300 as its id.
constexpr uint32_t kDescriptionTable = 300;
constexpr uint16_t kTextField = 1;

} // namespace

// Builds the guide's windows once per test and offers Resort() to fill the directory. Tests then
// either open single windows in the guide's order or go through psg_OpenRIDUDAMenu, and read the
// result from globals such as SubPortsInfo, MenuLocation and SubMenu.
class PsgMenuTest : public PsgTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PsgTest::SetUp());
        // Each window is paired with its own description here. Statuses that are not fatal are
        // accepted.
        for (WD* window : {&PSG3PortInfoWD, &PSG3MenuWD, &ScrlBarWD}) {
            ASSERT_FALSE(ktx_IsFatal(WN_WinCreate(window, window == &PSG3MenuWD       ? &PSG3MenuInfo
                                                          : window == &ScrlBarWD      ? &ScrlBarInfo
                                                                                      : &PSG3PortInfoInfo)));
        }
        ASSERT_FALSE(ktx_IsFatal(WN_WinInit(&PSG3PortWD, &PSG3PortInfo)));
        // Item 3's windows, as the start-up builds them.
        for (const auto& [window, info] : {std::pair{&PsgMCatBmpsWD, &PsgMCatBmpsInfo},
                                           {&PsgSrvTypeScrllWD, &PsgSrvTypeScrllInfo}, {&MessageWD, &MessageInfo}}) {
            ASSERT_FALSE(ktx_IsFatal(WN_WinCreate(window, info)));
        }
        ASSERT_FALSE(ktx_IsFatal(WN_WinInit(&PsgMCatInfoWD, &PsgMCatInfoInfo)));
        // The current item and the labels are globals, so each test starts from item 0 with known
        // labels. Tests that call the layout without opening the guide rely on these two codes,
        // "Resorts" and "Guides".
        MenuLocation = 0;
        LangIdx[0] = 705;
        LangIdx[2] = 745;
    }

    // The resort (site 1) with a telephone or none, and `secondaries`
    // sites of it named "Lift 01" and on.
    void Resort(int secondaries, const std::string& tel)
    {
        const uint16_t telToken = Token("Tel.");
        // With an empty number no item, table or service is added, so the site has no telephone
        // attribute rather than a blank one.
        if (!tel.empty()) {
            plan_.items.push_back({0, Token("Description"), 0});
            // Items are numbered from 1: the size after the push is the number of the item just
            // added.
            const auto item = static_cast<uint16_t>(plan_.items.size());
            plan_.itemData.push_back({static_cast<uint16_t>(kDescriptionTable), item});
            chartwriter::BpDescriptionPlan table;
            table.id = kDescriptionTable;
            // One text field labelled "Tel." and one record with the number. The list of tables is
            // replaced, not extended.
            table.fields = {{kTextField, 0, telToken, {}}};
            table.records = {chartwriter::BpValues().Text(tel)};
            plan_.descriptions = {table};
            site_.services.push_back({item, 0});
        }
        // The directory spells names in capitals; the header is expected to show "Les Crosets".
        site_.name = "LES CROSETS";
        site_.siteType = kResort;
        for (int i = 0; i < secondaries; ++i) {
            // Lifts are written in reverse, with 10 of them "LIFT 10" first and "LIFT 01" last, so
            // a list in name order proves that it was sorted. The leading zero keeps text order
            // equal to number order.
            const std::string number = std::to_string(secondaries - i);
            chartwriter::BpSitePlan lift = Site("LIFT " + std::string(number.size() < 2 ? "0" : "") + number,
                                                Offset(i), kResort);
            // Links the lift to the resort, which makes it a secondary port in the resort's list.
            lift.main = 0;
            others_.push_back(lift);
        }
        // The order is fixed: write the directory, spot the site, load its header into PortInfo,
        // then collect the port codes into SubPortsInfo. Each step works on what the one before
        // has set.
        ASSERT_NO_FATAL_FAILURE(Write({}));
        ASSERT_NO_FATAL_FAILURE(Spotted(1));
        ASSERT_EQ(fe_RIDUDALoadPortInfo(db), KTX_SUCCESS);
        ASSERT_EQ(psg_GetPortCodes(db, &db->portServicesContext), KTX_SUCCESS);
    }
    // Lifts lie 200 apart along x, starting 200 from the centre, so no two ports share a position
    // and a jump to one can be told from a jump to another.
    static NvMeterPos Offset(int i) { return {Centre().x + 200 * (i + 1), Centre().y}; }

    static std::string Label(int32_t code)
    {
        // The first byte of a language string is not part of its text, hence the + 1; the length
        // comes from the string itself, not from a terminator.
        const uint8_t* text = cl_GetLangString(code);
        return std::string(reinterpret_cast<const char*>(text + 1), cl_LangStringLen(text));
    }

    KtxStatus Key(KtxStatus (*handler)(FrontEndDBase*), int32_t direction)
    {
        // The handlers read the direction from the option event, so it is stored before the call.
        db->optEvent.direction = direction;
        return handler(db);
    }
    // Selection, page, count and port codes share one integer array and are told apart by their
    // slots. The selection counts from 0, the page from 1.
    int32_t Selected() const { return SubPortsInfo[PSG_PORT_SELECTED]; }
    int32_t Page() const { return SubPortsInfo[PSG_PORT_PAGE]; }
};

// Runs the layout with different labels and current items and compares the start of each item, the
// space left over and the length kept for item 1.
TEST_F(PsgMenuTest, BarLaidOutToFit)
{
    // The expected positions depend on the label lengths, 7 and 6 letters, so a changed language
    // table stops the test here instead of showing up as wrong positions.
    ASSERT_EQ(Label(705), "Resorts");
    ASSERT_EQ(Label(745), "Guides");
    struct Case {
        const char* label;
        int32_t current;
        int32_t item3;            // the language code of item 3's label
        int32_t x[4];
        int32_t available;
        // Letters item 1 keeps: 6 when its label stays whole, 4 when the labels are cut.
        int32_t shortest;         // StringMinLen[1] after the layout
    };
    // The starts show 9 per letter plus a gap. In the first case seven letters take 69 (63 + 6)
    // and six take 60; in the second four letters take 39 (36 + 3); in the third five take 55 (45
    // + 10) and six take 64.
    const Case cases[] = {
        // 7 + 6 + 6 + 4 = 23: a = 3, b = 23.
        {"labels summing to 23", 0, 73, {2, 71, 131, 191}, 18, 6},
        // 5 + 6 + 6 + 15 = 32: all cut to 4, a = 2, b = 14.
        {"labels summing past 25", 3, 528, {1, 40, 79, 118}, 11, 4},
        // "Resorts" cut to 5: 5 + 6 + 6 + 4 = 21, a = 5, b = 41.
        {"item 1 current", 1, 73, {5, 60, 124, 188}, 31, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The layout reads the label codes and the current item from these globals, so both are
        // set before the call.
        LangIdx[3] = c.item3;
        MenuLocation = c.current;
        ASSERT_EQ(psg_UpdateRIDUDAMenu(db, -1), KTX_SUCCESS);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(StringPos[i], c.x[i]) << i;
        }
        EXPECT_EQ(AvailSapce, c.available);
        EXPECT_EQ(StringMinLen[1], c.shortest);
    }
    // The fixture's start sets labels 0 and 2 but not 3, so the changed one is put back for later
    // tests.
    LangIdx[3] = 73;
}

// Opens the parts one at a time in the order header, bar, port list, after the layout has been
// computed for the bar.
TEST_F(PsgMenuTest, HeaderWithTelephoneAndPortList)
{
    ASSERT_NO_FATAL_FAILURE(Resort(10, "+41 24 479 03 00"));
    EXPECT_STREQ(PortInfo.name, "Les Crosets");
    EXPECT_EQ(PortInfo.code, 1);
    ASSERT_EQ(psg_UpdateRIDUDAMenu(db, -1), KTX_SUCCESS);
    ASSERT_EQ(fe_WD_OpenWin(&PSG3PortInfoWD, psg::kHeaderX, psg::kHeaderY), KTX_SUCCESS);
    ASSERT_EQ(fe_WD_OpenWin(&PSG3MenuWD, psg::kBarX, psg::kBarY), KTX_SUCCESS);
    ASSERT_EQ(psg_OpenRIDUDAPort(db), KTX_SUCCESS);
    // Ten lifts and the resort itself, which is entry 0.
    EXPECT_EQ(SubPortsInfo[PSG_PORT_COUNT], 11);
    EXPECT_TRUE(Shown(ScrlBarWD));
    // Entering with down highlights the main port.
    ASSERT_EQ(Key(psg_RIDUDAPortProcessEvent, psg::kDown), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, psg::kDialogPorts);
    ASSERT_NO_FATAL_FAILURE(Picture("header_bar_port_list"));
}

TEST_F(PsgMenuTest, HeaderWithoutTelephoneIsLower)
{
    ASSERT_NO_FATAL_FAILURE(Resort(0, ""));
    // A site without secondary ports still lists itself.
    EXPECT_EQ(SubPortsInfo[PSG_PORT_COUNT], 1);
    ASSERT_EQ(psg_UpdateRIDUDAMenu(db, -1), KTX_SUCCESS);
    ASSERT_EQ(fe_WD_OpenWin(&PSG3PortInfoWD, psg::kHeaderX, psg::kHeaderY), KTX_SUCCESS);
    ASSERT_EQ(fe_WD_OpenWin(&PSG3MenuWD, psg::kBarX, psg::kBarY), KTX_SUCCESS);
    ASSERT_EQ(psg_OpenRIDUDAPort(db), KTX_SUCCESS);
    // One row: no scroll bar.
    EXPECT_FALSE(Shown(ScrlBarWD));
    ASSERT_NO_FATAL_FAILURE(Picture("header_no_tel_one_port"));
}

// Moves through eleven entries at five a page: 0 to 4, 5 to 9, and 10 alone on page 3.
TEST_F(PsgMenuTest, PortListPagesAndLeaves)
{
    ASSERT_NO_FATAL_FAILURE(Resort(10, ""));
    ASSERT_EQ(psg_UpdateRIDUDAMenu(db, -1), KTX_SUCCESS);
    ASSERT_EQ(psg_OpenRIDUDAPort(db), KTX_SUCCESS);
    // The secondary sites follow the main port in name order.
    char name[BP_NAME_KEY_CHARS + 1];
    // Entry 0 is the main port, so + 1 is the first lift. The buffer has one character more than
    // the longest name for the terminator.
    ASSERT_EQ(bp_GetPortName(&db->portServicesContext, SubPortsInfo[PSG_PORT_CODES + 1], name, sizeof name),
              KTX_SUCCESS);
    EXPECT_STREQ(name, "LIFT 01");
    struct Step {
        // One handler enters the list from the bar, the other moves inside it; the step picks the
        // one that fits the dialog in focus.
        KtxStatus (*handler)(FrontEndDBase*);
        int32_t direction;
        int32_t selected;
        int32_t page;
        int32_t dialog;
    };
    // Entering with Down selects entry 0, entering with Up the last one. The page keys select the
    // first entry of the new page and wrap at both ends, while Up and Down leave for the bar at
    // the ends. Leaving downwards resets the selection to entry 0 on page 1.
    const Step steps[] = {
        {psg_RIDUDAPortProcessEvent, psg::kDown, 0, 1, psg::kDialogPorts},
        {psg_RIDUDAPortMoveOptEvent, psg::kUp, 0, 1, psg::kDialogBar},       // above entry 0: the bar
        {psg_RIDUDAPortProcessEvent, psg::kUp, 10, 3, psg::kDialogPorts},    // the last entry, page 3
        {psg_RIDUDAPortMoveOptEvent, psg::kUp, 9, 2, psg::kDialogPorts},
        {psg_RIDUDAPortMoveOptEvent, psg::kPageDown, 10, 3, psg::kDialogPorts},
        {psg_RIDUDAPortMoveOptEvent, psg::kPageDown, 0, 1, psg::kDialogPorts},  // wraps
        {psg_RIDUDAPortMoveOptEvent, psg::kPageUp, 10, 3, psg::kDialogPorts},
        {psg_RIDUDAPortMoveOptEvent, psg::kDown, 0, 1, psg::kDialogBar},     // past the last: first page again
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(Key(steps[i].handler, steps[i].direction), KTX_SUCCESS);
        EXPECT_EQ(Selected(), steps[i].selected);
        EXPECT_EQ(Page(), steps[i].page);
        EXPECT_EQ(db->optEvent.dialogId, steps[i].dialog);
    }
}

// Entry 0 is the site the guide already shows, so there is nowhere to jump: the call succeeds,
// raises a warning, and leaves the list open and in focus.
TEST_F(PsgMenuTest, SelectingTheSiteShownOnlyWarns)
{
    ASSERT_NO_FATAL_FAILURE(Resort(3, ""));
    ASSERT_EQ(psg_OpenRIDUDAPort(db), KTX_SUCCESS);
    ASSERT_EQ(Key(psg_RIDUDAPortProcessEvent, psg::kDown), KTX_SUCCESS);
    ASSERT_EQ(psg_GotoRIDUDAPort(db), KTX_SUCCESS);
    const AlarmEntry& warning = AlarmDescr.entries[68];
    // Either state shows that the warning was raised; the test does not depend on whether it has
    // been displayed yet.
    EXPECT_TRUE(warning.state == FE_ALARM_PENDING || warning.state == FE_ALARM_SHOWN);
    EXPECT_TRUE(Shown(PSG3PortWD));
    EXPECT_EQ(db->optEvent.dialogId, psg::kDialogPorts);
}

TEST_F(PsgMenuTest, OpensSwitchesItemsAndLeaves)
{
    ASSERT_NO_FATAL_FAILURE(Resort(10, "+41 24 479 03 00"));
    // A label code other than the expected one, so the check for 705 below proves that opening the
    // guide sets it.
    LangIdx[0] = 494;
    db->optEvent.dialogId = psg::kDialogBar;
    ASSERT_EQ(psg_OpenRIDUDAMenu(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_EQ(LangIdx[0], 705);
    EXPECT_EQ(LangIdx[2], 745);
    EXPECT_TRUE(Shown(PSG3PortInfoWD));
    EXPECT_TRUE(Shown(PSG3MenuWD));
    EXPECT_TRUE(Shown(PSG3PortWD));
    EXPECT_EQ(SubMenu, 1);
    EXPECT_EQ(SubPortsInfo[PSG_PORT_COUNT], 11);
    EXPECT_EQ(Place(PSG3MenuWD).y, psg::kBarY);

    // The port list is shown only while item 0 is current. SubMenu tells whether the item has
    // something to enter: it is 0 at item 1, and Down then stays on the bar.
    struct Step {
        int32_t direction;
        int32_t item;
        int32_t subMenu;
        bool ports;
        int32_t dialog;
    };
    const Step steps[] = {
        {psg::kRight, 1, 0, false, psg::kDialogBar},
        {psg::kDown, 1, 0, false, psg::kDialogBar},   // no photos: nothing to enter
        {psg::kLeft, 0, 1, true, psg::kDialogBar},
        {psg::kLeft, 3, 1, false, psg::kDialogBar},   // wraps to "Info": the site's details
        {psg::kRight, 0, 1, true, psg::kDialogBar},   // and back to the port list
        {psg::kDown, 0, 1, true, psg::kDialogPorts},  // into the list
    };
    // Each step starts from the item the previous one reached, so the first failure ends the walk.
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(Key(psg_RIDUDAMenuMove, steps[i].direction), KTX_SUCCESS);
        EXPECT_EQ(MenuLocation, steps[i].item);
        EXPECT_EQ(SubMenu, steps[i].subMenu);
        EXPECT_EQ(Shown(PSG3PortWD), steps[i].ports);
        EXPECT_EQ(db->optEvent.dialogId, steps[i].dialog);
    }
    EXPECT_EQ(Selected(), 0);

    // Leaving from the list: every window of the guide closes, PLAN again.
    ASSERT_EQ(psg_CloseRIDUDAMenu(db), KTX_SUCCESS);
    EXPECT_FALSE(Shown(PSG3PortInfoWD));
    EXPECT_FALSE(Shown(PSG3MenuWD));
    EXPECT_FALSE(Shown(PSG3PortWD));
    EXPECT_FALSE(Shown(ScrlBarWD));
    // Leaving returns the front end to the plan and puts the bar back on item 0 with no submenu.
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(MenuLocation, 0);
    EXPECT_EQ(SubMenu, 0);
}

TEST_F(PsgMenuTest, DamagedDirectoriesOpenTheGuide)
{
    struct Case {
        const char* label;
        uint16_t siteType;
        // Left empty, the service list is written intact; a value makes it claim more than its
        // section holds.
        std::optional<uint16_t> overrun;
        std::string tel;
    };
    const Case cases[] = {
        {"site type outside the table", 3, {}, ""},
        {"services overrunning their section", kResort, 300, ""},
        {"a 127-character attribute", kResort, {}, std::string(127, '7')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Fresh();
        // Set before Resort(), which writes the plan.
        plan_.overrunServices = c.overrun;
        ASSERT_NO_FATAL_FAILURE(Resort(2, c.tel));
        // Resort() gives the site a valid type and loads it, so the case's own type is put in
        // afterwards. The site list is emptied and the directory written and spotted again to make
        // it count.
        site_.siteType = c.siteType;
        plan_.sites.clear();
        ASSERT_NO_FATAL_FAILURE(Write({}));
        ASSERT_NO_FATAL_FAILURE(Spotted(1));
        db->optEvent.dialogId = psg::kDialogBar;
        ASSERT_EQ(psg_OpenRIDUDAMenu(db, &db->optEvent), KTX_SUCCESS);
        EXPECT_TRUE(Shown(PSG3MenuWD));
        EXPECT_TRUE(Shown(PSG3PortWD));
        // Whatever is damaged, the list keeps at least one entry.
        EXPECT_GE(SubPortsInfo[PSG_PORT_COUNT], 1);
        // Closing the guide here also lets the next case start without open windows.
        ASSERT_EQ(psg_ProcessLeaveRIDUDAMenu(db), KTX_SUCCESS);
        EXPECT_FALSE(Shown(PSG3MenuWD));
    }
}

// The counterpart of selecting the site shown: another entry closes the guide and moves the cursor
// to that port.
TEST_F(PsgMenuTest, SelectingAnotherPortLeavesAndJumpsToIt)
{
    ASSERT_NO_FATAL_FAILURE(Resort(3, ""));
    db->optEvent.dialogId = psg::kDialogBar;
    ASSERT_EQ(psg_OpenRIDUDAMenu(db, &db->optEvent), KTX_SUCCESS);
    // Down from the bar enters the list at entry 0; the next Down reaches the first lift.
    ASSERT_EQ(Key(psg_RIDUDAMenuMove, psg::kDown), KTX_SUCCESS);
    ASSERT_EQ(Key(psg_RIDUDAPortMoveOptEvent, psg::kDown), KTX_SUCCESS);
    ASSERT_EQ(Selected(), 1);
    NvMeterPos lift{};
    // The target position is read from the directory before the jump, to compare the cursor with
    // afterwards.
    ASSERT_EQ(bp_GetPortCoord(&db->portServicesContext, SubPortsInfo[PSG_PORT_CODES + 1], &lift), KTX_SUCCESS);
    ASSERT_EQ(psg_GotoRIDUDAPort(db), KTX_SUCCESS);
    EXPECT_FALSE(Shown(PSG3MenuWD));
    EXPECT_FALSE(Shown(PSG3PortWD));
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(db->cursor.x, lift.x);
    EXPECT_EQ(db->cursor.y, lift.y);
    // The warning for choosing the site already shown must not be raised by a real jump.
    EXPECT_EQ(AlarmDescr.entries[68].state, fe_InitialAlarmDescr.entries[68].state);
}
