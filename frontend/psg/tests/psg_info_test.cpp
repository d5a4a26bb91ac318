// The guide's service categories: the site's attributes read by name, and
// the categories of the icon row.
#include "frontend/psg/tests/psg_fixture.h"

#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_settings.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using Field = PsgField;

// Shared fixture of the category tests. A test describes a site, Site() writes it and loads the
// guide's data, and the test then reads the globals that loading left behind: IconCount, CatLangs
// and InfoBmp for the row, DockageInfo and TokenInfo for the attributes.
class PsgInfoTest : public PsgTest {
protected:
    // The row is the guide's state: the other tests open the guide without it.
    void TearDown() override
    {
        // IconCount is the index of the last category, so -1 stands for an empty row and 0 would
        // mean one category. It is a global and outlives the test.
        IconCount = -1;
        PsgTest::TearDown();
    }

    // The site with these attributes (one description table) and groups of
    // services; the guide's data read as at opening.
    void Site(const std::vector<Field>& fields, const std::vector<std::pair<std::string, std::vector<std::string>>>& groups)
    {
        // Groups and attributes must be in the plan before Write(), which puts the plan into the
        // directory that the guide's data is read from.
        for (const auto& [name, subs] : groups) {
            Group(name, subs);
        }
        // Without fields the site gets no description table at all, rather than an empty one.
        if (!fields.empty()) {
            Describe(fields);
        }
        // A fatal assertion in a helper returns from that helper alone, so the check has to be
        // repeated at each level; callers wrap Site() the same way. The empty list means no chart
        // objects near the site.
        ASSERT_NO_FATAL_FAILURE(Write({}));
        // The order matters: the service types are matched from the site's tree first, and the
        // categories of the row follow from the types found.
        Init_PSG3_Info(db);
        ASSERT_EQ(psg_LoadCategories(db), KTX_SUCCESS);
    }
    // The end pointer is one past the last index: IconCount -1 gives an empty range, and 2 gives
    // three labels.
    static std::vector<int32_t> Row() { return {CatLangs, CatLangs + IconCount + 1}; }
};

// Builds one site per case and compares the row's labels and pictures, then checks that the two
// query functions agree with the same row.
TEST_F(PsgInfoTest, CategoriesOfTheRow)
{
    struct Case {
        const char* label;
        std::vector<Field> fields;
        std::vector<std::pair<std::string, std::vector<std::string>>> groups;
        // Labels and bitmaps run in parallel: entry i of both belongs to the same category, as 510
        // goes with bitmap 12 and 511 with 13.
        std::vector<int32_t> labels;
        std::vector<int32_t> bitmaps;
    };
    // The row has a fixed order that does not follow the tree. The third case lists Repair before
    // Fuel, yet expects 510 (fuel) before 511 (repair); the last case puts the details, 748, in
    // front of the services.
    const Case cases[] = {
        {"nothing at all", {}, {}, {}, {}},
        {"attributes only", {Text("Tel.", "+41 24 479 03 00")}, {}, {748}, {10}},
        // "Diesel" under "Repair" raises the repair summary, not fuel.
        {"services without attributes",
         {},
         {{"Repair", {"Diesel"}}, {"Fuel", {"Gasoline"}}, {"Taxi", {"Taxi"}}},
         {510, 511, 502},
         {12, 13, 9}},
        // Power is shown only with its attribute, which is no detail.
        {"a value type without its attribute", {}, {{"Hookups", {"Power"}}}, {}, {}},
        {"a value type with its attribute", {Text("Power", "220 V")}, {{"Hookups", {"Power"}}}, {500}, {8}},
        {"every category",
         {Text("Opening", "all year")},
         {{"Fuel", {"Diesel"}}, {"Repair", {"Sail"}}, {"Utilities", {"Garbage"}}, {"Supplies", {"Ice"}},
          {"Ski Services", {"Ski School"}}, {"Banks", {"Banks"}}},
         {748, 510, 511, 500, 501, 711, 502},
         {10, 12, 13, 8, 11, 14, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // State must not carry over between cases: the case before "services without attributes"
        // has a telephone, and a leftover would add 748 to the expected 510, 511, 502.
        Fresh();
        ASSERT_NO_FATAL_FAILURE(Site(c.fields, c.groups));
        EXPECT_EQ(Row(), c.labels);
        EXPECT_EQ(std::vector<int32_t>(InfoBmp, InfoBmp + IconCount + 1), c.bitmaps);
        EXPECT_EQ(psg_IsServicesPresent(), !c.labels.empty());
        // The size is cast to signed before 1 is taken off, so an empty row compares as -1 instead
        // of wrapping to a huge unsigned number.
        EXPECT_EQ(psg_GetIconCount(), static_cast<int32_t>(c.labels.size()) - 1);
    }
}

// Attributes are found by name and stored as text at fixed indices, whatever order the site lists
// them in. DockageInfo holds the value and TokenInfo the directory's own word at the same index.
TEST_F(PsgInfoTest, AttributesAsText)
{
    // At 127 characters the text is well beyond the field size, so the copy has to cut it and
    // still end the string.
    const std::string information(127, 'i');
    ASSERT_NO_FATAL_FAILURE(Site({Text("Information", information),
                                  {"Transient Berths", kNumber, kU16, chartwriter::BpValues().U16(25)},
                                  {"Max Length", kNumber, kTenthsU16, chartwriter::BpValues().Scaled(kTenthsU16, 40)},
                                  Text("MonitorVhf", "16")},
                                 {}));
    // Directory texts are cut to the 49 characters the fields hold.
    EXPECT_EQ(std::string(DockageInfo[14]), information.substr(0, PSG_INFO_BYTES - 1));
    EXPECT_STREQ(TokenInfo[14], "Information");
    // A plain 16-bit number is written as an integer, while the scaled number below gets six
    // decimals: 40 becomes "40.000000".
    EXPECT_STREQ(DockageInfo[8], "25");
    EXPECT_STREQ(DockageInfo[11], "40.000000");
    EXPECT_STREQ(TokenInfo[11], "Max Length");
    // "MonitorVhf" counts only with "vhf"; a missing attribute stays empty.
    EXPECT_STREQ(DockageInfo[PSG_ATTRIBUTE_MONITOR_VHF], "");
    // Index 0 has no attribute in this site, so both its value and its word are empty strings.
    EXPECT_STREQ(DockageInfo[0], "");
    EXPECT_STREQ(TokenInfo[0], "");

    // The second site differs in having "vhf" too; now the monitored channel is taken, where the
    // first site left it empty.
    Fresh();
    ASSERT_NO_FATAL_FAILURE(Site({Text("vhf", "9"), Text("MonitorVhf", "16")}, {}));
    EXPECT_STREQ(DockageInfo[PSG_ATTRIBUTE_VHF], "9");
    EXPECT_STREQ(DockageInfo[PSG_ATTRIBUTE_MONITOR_VHF], "16");
}

// Checks which service types count as lines of a category, what value belongs to a type, and which
// range of type numbers each category covers.
TEST_F(PsgInfoTest, LinesOfACategory)
{
    ASSERT_NO_FATAL_FAILURE(Site({Text("Crane", "5 t")}, {{"Lift", {"Crane", "Lift"}}, {"Ramp", {"Ramp"}}}));
    // Crane (31) has its value; Lift (32) lacks it; Ramp (29) needs none.
    EXPECT_EQ(psg_CalcNumOfDisplayable(PSG_CATEGORY_SERVICES), 2);
    // psg_TypeValue has three outcomes: the text, an empty string for a value type whose attribute
    // is missing, and a null pointer for a type that needs no value. Callers must tell null from
    // empty, since the first still gives a line and the second does not.
    EXPECT_STREQ(psg_TypeValue(31), "5 t");
    EXPECT_STREQ(psg_TypeValue(32), "");
    EXPECT_EQ(psg_TypeValue(29), nullptr);
    // The details category owns no service types, so it counts 0 although the site has an
    // attribute.
    EXPECT_EQ(psg_CalcNumOfDisplayable(PSG_CATEGORY_DETAILS), 0);
    struct Range {
        int32_t category, first, last;
    };
    // Both ends are inclusive, and the ranges together cover types 0 to 78 without a gap. The ski
    // types, 75 to 78, come after the other services in number although the row shows them before.
    // Details answers -1 for both ends.
    for (const Range r : {Range{PSG_CATEGORY_FUEL, 0, 3}, Range{PSG_CATEGORY_REPAIR, 4, 14},
                          Range{PSG_CATEGORY_SERVICES, 15, 34}, Range{PSG_CATEGORY_SUPPLIES, 35, 41},
                          Range{PSG_CATEGORY_SKI, 75, 78}, Range{PSG_CATEGORY_OTHER, 42, 74},
                          Range{PSG_CATEGORY_DETAILS, -1, -1}}) {
        EXPECT_EQ(psg_GiveStartIndex(r.category), r.first) << r.category;
        EXPECT_EQ(psg_GiveEndIndex(r.category), r.last) << r.category;
    }
}

// Drives the icon row and the type list by key. The tests call a dialog's handler directly, and
// Expect() then compares where the focus ended up.
class PsgInfoWindowsTest : public PsgInfoTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PsgInfoTest::SetUp());
        // The port list of an earlier test is no part of these pictures.
        ASSERT_NO_FATAL_FAILURE(GuideWindows());
        // Item 3 of the menu bar is "Info", the item these windows belong to.
        MenuLocation = 3;
    }
    void TearDown() override
    {
        // Closing must also succeed when a test has closed the windows itself. EXPECT rather than
        // ASSERT lets the base class clean up even after a failure here.
        EXPECT_EQ(psg_CloseInfoWindows(), KTX_SUCCESS);
        PsgInfoTest::TearDown();
    }

    KtxStatus Key(KtxStatus (*handler)(FrontEndDBase*), int32_t direction)
    {
        // Handlers take the key from the option event, not from an argument, so it has to be
        // stored before the call.
        db->optEvent.direction = direction;
        return handler(db);
    }
    // Where the keys left the list: dialog, category, page, line.
    void Expect(int32_t dialog, int32_t category, int32_t page, int32_t line)
    {
        EXPECT_EQ(db->optEvent.dialogId, dialog);
        EXPECT_EQ(CatValue, category);
        EXPECT_EQ(CurrentPage, page);
        // The line is -1 while the focus is on the icon row, and counts from 0 through the whole
        // category, not per page, once it is in the list.
        EXPECT_EQ(LineNum, line);
    }
};

// Walks two categories, one of three lines and one of thirteen, to cover entering, leaving, paging
// and wrapping. The steps build on each other's position, so their order cannot be changed.
TEST_F(PsgInfoWindowsTest, IconRowAndTypeListKeys)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> groups = {
        {"Utilities", {"Garbage", "Laundry", "Showers"}}};
    // Eleven other services, each its own group.
    for (const char* other : {"First Aid", "Restaurants-Bars", "Taxi", "Airport", "Banks", "Campsites", "Hotels",
                              "Museums", "Police", "Post Office", "Yacht Clubs"}) {
        // Each service stands under a group of its own name, which is how these types are matched.
        groups.push_back({other, {other}});
    }
    ASSERT_NO_FATAL_FAILURE(Site({}, groups));
    // The laundry has chart objects to list: it leads the services.
    // Hospital and tennis make thirteen other lines (no directory text).
    Services_buff[21].state = PSG_TYPE_LISTABLE;
    // The states are set by hand after Site(), because reading the site replaces whatever the
    // table held. With the eleven groups above, types 43 and 63 bring the other services to 13.
    Services_buff[43].state = Services_buff[63].state = PSG_TYPE_OFFERED;
    ASSERT_EQ(psg_OpenInfoWindows(db), KTX_SUCCESS);
    EXPECT_EQ(Row(), (std::vector<int32_t>{500, 502}));
    EXPECT_TRUE(Shown(PsgMCatBmpsWD));
    EXPECT_TRUE(Shown(PsgMCatInfoWD));
    EXPECT_FALSE(Shown(MessageWD));

    ASSERT_EQ(Key(psg_InfoProcessEnterEvent, psg::kDown), KTX_SUCCESS);
    Expect(PSG_DIALOG_ICONS, 0, 0, -1);
    int32_t lines[PSG_SERVICE_TYPES];
    // A listable type is moved to the front, the rest stay in number order: 21 comes before 20,
    // then 25.
    ASSERT_EQ(psg_CategoryLines(PSG_CATEGORY_SERVICES, lines), 3);
    EXPECT_EQ(std::vector<int32_t>(lines, lines + 3), (std::vector<int32_t>{21, 20, 25}));
    EXPECT_EQ(OnlyInfoCount, 1);
    // Separators: after the last of 20-27; the listed laundry stands apart.
    for (const auto& [type, separated] : {std::pair{25, true}, {20, false}, {21, false}}) {
        // Type 25 is separated because 26 and 27 are not shown here, which makes it the last line
        // of its run; 20 still has 25 after it.
        EXPECT_EQ(psg_FindLinePos(PSG_CATEGORY_SERVICES, type), separated) << type;
    }
    for (const auto& [type, separated] : {std::pair{42, true}, {43, false}, {45, true}, {46, true}, {47, false}}) {
        // Types 45 and 46 are both separated, so neighbouring numbers need not belong to the same
        // run.
        EXPECT_EQ(psg_FindLinePos(PSG_CATEGORY_OTHER, type), separated) << type;
    }
    ASSERT_NO_FATAL_FAILURE(Picture("info_icons_focused"));

    ASSERT_EQ(Key(psg_EventsOnServiceBmps, psg::kDown), KTX_SUCCESS);
    Expect(PSG_DIALOG_TYPES, 0, 0, 0);
    EXPECT_EQ(LastPos, 21);
    ASSERT_EQ(Key(psg_EventsOnServiceTypes, psg::kDown), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("info_list_focused"));
    ASSERT_EQ(Key(psg_EventsOnServiceTypes, psg::kUp), KTX_SUCCESS);
    ASSERT_EQ(Key(psg_EventsOnServiceTypes, psg::kUp), KTX_SUCCESS);
    Expect(PSG_DIALOG_ICONS, 0, 0, -1);

    // Thirteen lines: two pages and the scroll bar.
    struct Step {
        // The handler has to match the dialog the previous step left in focus, as the test does no
        // dispatching of its own.
        KtxStatus (*handler)(FrontEndDBase*);
        // The key is pressed this many times, and the position is compared after the last press.
        int32_t direction, repeat;
        int32_t dialog, category, page, line;
        bool bar;
    };
    const Step steps[] = {
        {psg_EventsOnServiceBmps, psg::kRight, 1, PSG_DIALOG_ICONS, 1, 0, -1, true},
        {psg_EventsOnServiceBmps, psg::kRight, 1, PSG_DIALOG_ICONS, 0, 0, -1, false},   // wraps
        {psg_EventsOnServiceBmps, psg::kLeft, 1, PSG_DIALOG_ICONS, 1, 0, -1, true},     // wraps back
        {psg_EventsOnServiceBmps, psg::kDown, 1, PSG_DIALOG_TYPES, 1, 0, 0, true},
        {psg_EventsOnServiceTypes, psg::kDown, 11, PSG_DIALOG_TYPES, 1, 0, 11, true},
        {psg_EventsOnServiceTypes, psg::kDown, 1, PSG_DIALOG_TYPES, 1, 1, 12, true},    // the second page
        {psg_EventsOnServiceTypes, psg::kDown, 1, PSG_DIALOG_ICONS, 1, 0, -1, true},    // past the last
        {psg_EventsOnServiceBmps, psg::kDown, 1, PSG_DIALOG_TYPES, 1, 0, 0, true},
        {psg_EventsOnServiceTypes, psg::kPageDown, 1, PSG_DIALOG_TYPES, 1, 1, 12, true},
        {psg_EventsOnServiceTypes, psg::kPageDown, 1, PSG_DIALOG_TYPES, 1, 0, 0, true}, // wraps
        {psg_EventsOnServiceTypes, psg::kPageUp, 1, PSG_DIALOG_TYPES, 1, 1, 12, true},
        {psg_EventsOnServiceTypes, psg::kUp, 1, PSG_DIALOG_TYPES, 1, 0, 11, true},      // the page before
        {psg_EventsOnServiceTypes, psg::kLeft, 1, PSG_DIALOG_TYPES, 1, 0, 11, true},    // ignored
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        for (int32_t r = 0; r < steps[i].repeat; ++r) {
            ASSERT_EQ(Key(steps[i].handler, steps[i].direction), KTX_SUCCESS);
        }
        Expect(steps[i].dialog, steps[i].category, steps[i].page, steps[i].line);
        EXPECT_EQ(Shown(PsgSrvTypeScrllWD), steps[i].bar);
    }
    EXPECT_EQ(TotalPages, 2);
    EXPECT_EQ(SrvIndexPos[0], 42);
    EXPECT_EQ(SrvIndexPos[1], 74);   // Yacht Clubs

    // Up from the first line to the row, and from the row to the bar.
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(Key(psg_EventsOnServiceTypes, psg::kUp), KTX_SUCCESS);
    }
    Expect(PSG_DIALOG_ICONS, 1, 0, -1);
    ASSERT_EQ(Key(psg_EventsOnServiceBmps, psg::kUp), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, psg::kDialogBar);
    // Returning to the bar also hides the scroll bar and clears the line count.
    EXPECT_FALSE(Shown(PsgSrvTypeScrllWD));
    EXPECT_EQ(NumOfDisplayable, 0);
}

TEST_F(PsgInfoWindowsTest, DetailsPageAndNoServices)
{
    // The two units differ on purpose of the check: Max Length follows the depth unit and comes
    // out in metres, Elevation follows the distance unit and comes out in feet.
    pc_SetInt(db->settings, PC_DEPTH_UNIT, 1);       // metres
    pc_SetInt(db->settings, PC_DISTANCE_UNIT, 1);    // statute miles and feet
    ASSERT_NO_FATAL_FAILURE(Site({Text("Tel.", "+41 24 479 03 00"), Text("Address", "Yes"),
                                  Text("Street name", "  Route des Crosets 12"), Text("City name", "Val-d'Illiez"),
                                  Text("State", "VS"), Text("Zipcode", "1873"), Text("vhf", "9"),
                                  Text("MonitorVhf", "16"),
                                  {"Max Length", kNumber, kTenthsU16, chartwriter::BpValues().Scaled(kTenthsU16, 40)},
                                  {"Elevation", kNumber, kU16, chartwriter::BpValues().U16(1668)},
                                  Text("Opening", "December to April")},
                                 {}));
    // Eleven attributes give eight lines: "Address" is only a switch, state and zip code share a
    // line, and so do the two radio channels. Lines follow the guide's order, not the site's, so
    // the opening time precedes the length although it is listed last. Leading blanks of the
    // street are dropped.
    PsgDetailLine lines[PSG_ATTRIBUTES];
    const int32_t count = psg_DetailLines(db, lines);
    std::vector<std::pair<int32_t, std::string>> shown;
    for (int32_t i = 0; i < count; ++i) {
        shown.emplace_back(lines[i].x, lines[i].text);
    }
    // 40 feet are 12.2 m; 1668 m are 5472 ft.
    EXPECT_EQ(shown, (std::vector<std::pair<int32_t, std::string>>{{2, "Tel: +41 24 479 03 00"},
                                                                   {2, "Route des Crosets 12"},
                                                                   {10, "Val-d'Illiez"},
                                                                   {10, "VS ,1873"},
                                                                   {2, "vhf: 9-16"},
                                                                   {2, "December to April"},
                                                                   {2, "Max Length: 12.2m"},
                                                                   {2, "Elevation: 5472ft"}}));
    ASSERT_EQ(psg_OpenInfoWindows(db), KTX_SUCCESS);
    EXPECT_EQ(Row(), (std::vector<int32_t>{748}));
    ASSERT_EQ(Key(psg_InfoProcessEnterEvent, psg::kDown), KTX_SUCCESS);
    EXPECT_FALSE(Shown(PsgSrvTypeScrllWD));
    ASSERT_NO_FATAL_FAILURE(Picture("info_details"));
    // Down on the details goes back to the bar.
    ASSERT_EQ(Key(psg_EventsOnServiceBmps, psg::kDown), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, psg::kDialogBar);

    // Without address "Yes" the address lines stay away; without anything
    // the message opens alone.
    std::snprintf(DockageInfo[1], PSG_INFO_BYTES, "No");
    // Three of the eight lines go: street, city, and state with zip code. The text was changed in
    // DockageInfo alone, so the lines are built from the loaded attributes and not read again from
    // the directory.
    EXPECT_EQ(psg_DetailLines(db, lines), 5);
    // The windows of the first site are closed before the site is replaced.
    ASSERT_EQ(psg_CloseInfoWindows(), KTX_SUCCESS);
    Fresh();
    ASSERT_NO_FATAL_FAILURE(Site({}, {}));
    ASSERT_EQ(psg_OpenInfoWindows(db), KTX_SUCCESS);
    EXPECT_TRUE(Shown(MessageWD));
    EXPECT_FALSE(Shown(PsgMCatBmpsWD));
    EXPECT_FALSE(Shown(PsgMCatInfoWD));
    ASSERT_EQ(psg_CloseInfoWindows(), KTX_SUCCESS);
    EXPECT_FALSE(Shown(MessageWD));
}
