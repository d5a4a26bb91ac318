// The services list the charts' principal services fill (no more than its
// services and providers), the marine place list (one list of the ports of every chart, read by list
// number 0 only, its pattern searches bounded by the caller's array), the
// port spot under the cursor (the 23-pixel box over the on-screen port
// list, the full search with and without a port directory) and the help
// line over a spotted port or station.
#include "editions/marine/gp_marine.h"
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_portserv.h"
#include "frontend/features/tests/spot_fixture.h"
#include "ui/win_label.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the marine place list, the services list and the port spot search through their own calls
// and compares the results with literal values. Ports go in one at a time through Add. Names then
// reads them back in list order, which groups them by chart and is not the sorted order. The place
// list is one global, so its fixture empties it before and after each test. The pattern searches
// here run after a sort. The spot tests put icons straight into the database, set the cursor,
// search, and read the found kind and the help window.
PortInfoEntry Place(int32_t code, const std::string& name, int32_t x = 0, int32_t y = 0)
{
    PortInfoEntry entry{code, {}, x, y};
    std::snprintf(entry.name, sizeof entry.name, "%s", name.c_str());
    return entry;
}

// The position is derived from the code, so code 11 lies at 110, 220, and the reader test relies
// on that. Success does not mean the port was listed: a port with an unlisted kind, or one that
// finds no room, is dropped and the call still succeeds. Callers therefore check the count or the
// names. A failed assertion here leaves this helper alone, so a caller that must stop wraps it in
// ASSERT_NO_FATAL_FAILURE.
void Add(int32_t code, const std::string& name, int32_t chart, int32_t kind = 0)
{
    const PortInfoEntry entry = Place(code, name, code * 10, code * 20);
    ASSERT_EQ(gp_DataAddPortToList(&entry, chart, kind), KTX_SUCCESS);
}

std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < gp_getNumberOfPorts(GP_MARINE_PORTS); ++i) {
        char name[GP_NAME_BYTES] = {};
        EXPECT_EQ(gp_getPortNameAtIndex(GP_MARINE_PORTS, i, name), KTX_SUCCESS);
        names.emplace_back(name);
    }
    return names;
}

class MarinePlaces : public ::testing::Test {
protected:
    // The reset clears gp_MarinePortInfo, which would otherwise carry the ports of one test into
    // the next.
    void SetUp() override { ASSERT_EQ(gp_resetPortInfo(), KTX_SUCCESS); }
    void TearDown() override { gp_resetPortInfo(); }
};

TEST_F(MarinePlaces, ChartsAddedAlternatelyKeepTheirBlocks)
{
    EXPECT_EQ(gp_MarinePortInfo.capacity, GP_MARINE_CAPACITY);
    Add(1, "Alpha", 7);
    Add(2, "Bravo", 9);
    Add(3, "Charlie", 7);
    Add(4, "Delta", 9, 1);
    Add(5, "Echo", 7, 1);
    Add(6, "Kind two", 7, 2);
    Add(7, "Kind minus one", 9, -1);
    // Chart 7 came first, so its three ports stand before those of chart 9 although they were
    // added in turns. Kinds 0 and 1 share the list, while the ports of kinds 2 and -1 are left out
    // without an error.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Charlie", "Echo", "Bravo", "Delta"}));
    EXPECT_EQ(gp_MarinePortInfo.chartCount, 2);
    // Each end is one past the block's last entry, counted from the start of the list: 3 ports on
    // chart 7 give 3, and 2 more on chart 9 give 5.
    EXPECT_EQ(gp_MarinePortInfo.chartEnds[0], 3);
    EXPECT_EQ(gp_MarinePortInfo.chartEnds[1], 5);
    EXPECT_EQ(gp_MarinePortInfo.chartIds[0], 7);
    EXPECT_EQ(gp_MarinePortInfo.chartIds[1], 9);
    // Index 2 is below the first end, 3, and belongs to chart 7; index 3 starts chart 9. Index 5
    // equals the last end and has no chart. A list other than 0 gives -1 even for an index that
    // list 0 holds.
    const struct {
        int32_t list, index, chart;
    } charts[] = {{0, 0, 7}, {0, 2, 7}, {0, 3, 9}, {0, 4, 9}, {0, 5, -1}, {0, -1, -1}, {1, 0, -1}, {4, 3, -1}};
    for (const auto& c : charts) {
        // Preset to a value no case expects, so that the -1 must have been written by the call.
        int32_t chart = 123;
        ASSERT_EQ(gp_GetChartIdByIndex(c.list, c.index, &chart), KTX_SUCCESS);
        EXPECT_EQ(chart, c.chart) << "list " << c.list << " index " << c.index;
    }
    // The sort merges the blocks by name whatever list it is asked for.
    ASSERT_EQ(gp_sortPortListByName(3), KTX_SUCCESS);
    ASSERT_EQ(gp_MarinePortInfo.sortedCount, 5);
    // The sorted array holds list indexes, not ports. The list is Alpha 0, Charlie 1, Echo 2,
    // Bravo 3, Delta 4, so the order by name reads 0, 3, 1, 4, 2.
    const int32_t order[] = {0, 3, 1, 4, 2};
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(gp_MarinePortInfo.sorted[i], order[i]) << i;
    }
    ASSERT_EQ(gp_resetPortInfo(), KTX_SUCCESS);
    EXPECT_EQ(gp_getNumberOfPorts(GP_MARINE_PORTS), 0);
    EXPECT_EQ(gp_MarinePortInfo.chartCount, 0);
    // The sorted count has to fall with the list, or its indexes would name ports that are gone.
    EXPECT_EQ(gp_MarinePortInfo.sortedCount, 0);
}

TEST_F(MarinePlaces, TheFiftyFirstChartAndAFullListAddNothing)
{
    // One port on each chart uses up the chart blocks before the list is full. The ids run from
    // 100 to 149 with 50 blocks, and the 149 further down has to stay within that run.
    for (int32_t chart = 0; chart < GP_CHART_BLOCKS; ++chart) {
        ASSERT_NO_FATAL_FAILURE(Add(chart, "Port " + std::to_string(chart), 100 + chart));
    }
    // Chart 500 would need a new block, so neither the port count nor the chart count moves.
    ASSERT_NO_FATAL_FAILURE(Add(99, "Fifty-first", 500));
    EXPECT_EQ(gp_getNumberOfPorts(GP_MARINE_PORTS), GP_CHART_BLOCKS);
    EXPECT_EQ(gp_MarinePortInfo.chartCount, GP_CHART_BLOCKS);
    ASSERT_NO_FATAL_FAILURE(Add(98, "Listed chart", 149));
    EXPECT_EQ(gp_getNumberOfPorts(GP_MARINE_PORTS), GP_CHART_BLOCKS + 1) << "a listed chart still takes ports";

    ASSERT_EQ(gp_resetPortInfo(), KTX_SUCCESS);
    const PortInfoEntry entry = Place(1, "Harbour");
    // The same entry is added each time: duplicates are kept, and each one takes a place.
    for (int32_t i = 0; i < GP_MARINE_CAPACITY; ++i) {
        ASSERT_EQ(gp_DataAddPortToList(&entry, 1, 0), KTX_SUCCESS);
    }
    const PortInfoEntry last = Place(2, "One too many");
    // Chart 2 is new here, so the chart count below also shows that a port refused by a full list
    // leaves no empty block behind.
    ASSERT_EQ(gp_DataAddPortToList(&last, 2, 0), KTX_SUCCESS);
    EXPECT_EQ(gp_getNumberOfPorts(GP_MARINE_PORTS), GP_MARINE_CAPACITY);
    EXPECT_EQ(gp_MarinePortInfo.chartCount, 1);
    int32_t chart = 0;
    ASSERT_EQ(gp_GetChartIdByIndex(0, GP_MARINE_CAPACITY - 1, &chart), KTX_SUCCESS);
    EXPECT_EQ(chart, 1);
}

TEST_F(MarinePlaces, ReadersAnswerListZeroOnly)
{
    Add(11, "North Quay", 3);
    Add(12, "South Quay", 3);
    ASSERT_EQ(gp_sortPortLists(), KTX_SUCCESS);
    // Three outcomes are told apart. A valid index gives the port, and a bad index in list 0 gives
    // an empty name, code -1 and position 0, 0. Any other list tried leaves the caller's values as
    // they were, and the index check reports 0 for it, not 1.
    const struct {
        int32_t list, index;
        const char* name;
        int32_t code, x, y, bad;
    } cases[] = {
        {0, 0, "North Quay", 11, 110, 220, 0},
        {0, 1, "South Quay", 12, 120, 240, 0},
        {0, 2, "", -1, 0, 0, 1},  // at the count: one past the last entry
        {0, -1, "", -1, 0, 0, 1},
        {1, 0, "unchanged", 77, 5, 6, 0},
        {2, 1, "unchanged", 77, 5, 6, 0},
        {-1, 0, "unchanged", 77, 5, 6, 0},
    };
    for (const auto& c : cases) {
        // The three outputs are set again for each case to values no listed port has, so that an
        // untouched output differs from a cleared one.
        char name[GP_NAME_BYTES] = "unchanged";
        int32_t code = 77;
        int32_t point[2] = {5, 6};
        ASSERT_EQ(gp_getPortNameAtIndex(c.list, c.index, name), KTX_SUCCESS);
        ASSERT_EQ(gp_getPortCodeAtIndex(c.list, c.index, &code), KTX_SUCCESS);
        ASSERT_EQ(gp_getPortCoordAtIndex(c.list, c.index, point), KTX_SUCCESS);
        EXPECT_STREQ(name, c.name) << "list " << c.list << " index " << c.index;
        EXPECT_EQ(code, c.code) << "list " << c.list << " index " << c.index;
        EXPECT_EQ(point[0], c.x) << "list " << c.list << " index " << c.index;
        EXPECT_EQ(point[1], c.y) << "list " << c.list << " index " << c.index;
        EXPECT_EQ(fe_Chk_PortIdx(c.list, c.index), c.bad) << "list " << c.list << " index " << c.index;
    }
    EXPECT_EQ(gp_getNumberOfPorts(0), 2);
    EXPECT_EQ(gp_getNumberOfPorts(1), 0) << "ports listed, list 1 empty";
    // The name searches take the one list whatever number they are given.
    for (int32_t list : {0, 1, 7}) {
        // The indexes come first and the number of matches stands in the word at GP_PATTERN_COUNT.
        // Filling with -5 shows whether that word was written.
        std::vector<int32_t> indexes(GP_PATTERN_WORDS, -5);
        ASSERT_EQ(gp_getPortNdxsWithPattern(list, indexes.data(), "qu"), KTX_SUCCESS);
        // The pattern matches the start of a later word and ignores case, so "qu" finds both North
        // Quay and South Quay.
        EXPECT_EQ(indexes[GP_PATTERN_COUNT], 2) << list;
        char characters[GP_CHARS_BYTES] = {};
        ASSERT_EQ(gp_getCharsWithPattern(list, "", characters), KTX_SUCCESS);
        // An empty pattern gives the first letters of all words, each once and in order: N and S
        // from the first words, Q from Quay.
        EXPECT_STREQ(characters, "NQS") << list;
    }
}

TEST_F(MarinePlaces, MoreMatchesThanTheResultArrayHoldsFillItInOrder)
{
    // 3000 names with a later word on "A", then 3000 whose first word is
    // on "A", all on one chart; 6000 match "a".
    for (int32_t i = 0; i < 3000; ++i) {
        // The four padded digits make the order by name the same as the order by number, which the
        // row checks below depend on.
        char later[GP_NAME_BYTES], first[GP_NAME_BYTES];
        std::snprintf(later, sizeof later, "Bay Anchorage %04d", i);
        std::snprintf(first, sizeof first, "Anse %04d", i);
        ASSERT_NO_FATAL_FAILURE(Add(i, later, 1));
        ASSERT_NO_FATAL_FAILURE(Add(3000 + i, first, 1));
    }
    ASSERT_EQ(gp_sortPortLists(), KTX_SUCCESS);
    std::vector<int32_t> indexes(GP_PATTERN_WORDS + 1, -5);  // one word beyond the array
    ASSERT_EQ(gp_getPortNdxsWithPattern(0, indexes.data(), "a"), KTX_SUCCESS);
    // The stored count is what fits in the array, not the 6000 ports that match.
    EXPECT_EQ(indexes[GP_PATTERN_COUNT], GP_PATTERN_COUNT);
    EXPECT_EQ(indexes[GP_PATTERN_WORDS], -5) << "nothing written behind the count";
    char name[GP_NAME_BYTES] = {};
    // The 3000 "Anse" names take rows 0 to 2999, so "Bay Anchorage 0000" is at 3000 and row 4999
    // holds number 4999 - 3000 = 1999.
    const struct {
        int32_t at;
        const char* name;
    } rows[] = {{0, "Anse 0000"}, {2999, "Anse 2999"}, {3000, "Bay Anchorage 0000"}, {4999, "Bay Anchorage 1999"}};
    for (const auto& r : rows) {
        ASSERT_EQ(gp_getPortNameAtIndex(0, indexes[r.at], name), KTX_SUCCESS);
        EXPECT_STREQ(name, r.name) << r.at;
    }
    char characters[GP_CHARS_BYTES] = {};
    ASSERT_EQ(gp_getCharsWithPattern(0, "an", characters), KTX_SUCCESS);
    // These are the letters that can follow "an" in a matching word: C from Anchorage and S from
    // Anse.
    EXPECT_STREQ(characters, "CS");
}

TEST(MarineServicesList, FiftyOneChartsOfManyServicesStayWithinTheList)
{
    // 120 principal services on each of 51 charts: the first 100 services
    // are listed, each with the first 50 charts; the word behind stays.
    struct Guarded {
        // The guard stands directly after the list, so a write past the last service would change
        // it.
        GnServicesList list;
        int32_t guard;
    };
    // make_unique value-initialises the structure, so the list starts with no entries before the
    // first service is added.
    auto guarded = std::make_unique<Guarded>();
    guarded->guard = 0x5A5A5A5A;
    GnServicesList& list = guarded->list;
    // The bound is inclusive, which makes 51 charts numbered 0 to 50. Each chart brings the same
    // 120 codes, so from the second chart on a listed code gains a provider and not a new entry.
    for (int32_t chart = 0; chart <= GP_CHART_BLOCKS; ++chart) {
        for (int32_t code = 1; code <= 120; ++code) {
            // Services and providers that find no room are dropped, and the call still reports
            // success.
            ASSERT_EQ(GN_AddServiceToList(&list, code, "Service", GnProvider{1, code, chart}), KTX_SUCCESS);
        }
    }
    EXPECT_EQ(list.entries, GN_SERVICES);
    EXPECT_EQ(list.services[GN_SERVICES - 1].code, GN_SERVICES);
    for (const GnService& service : list.services) {
        EXPECT_EQ(service.providers, GN_PROVIDERS) << service.code;
        // The providers keep the order of the charts: the 50th is chart 49, and chart 50 was
        // dropped.
        EXPECT_EQ(service.provider[GN_PROVIDERS - 1].chart, GN_PROVIDERS - 1) << service.code;
    }
    EXPECT_EQ(guarded->guard, 0x5A5A5A5A);
}

class MarinePortSpot : public SpotTest {
protected:
    void Icon(int32_t x, int32_t y, int32_t code)
    {
        // Icons are appended without a check of the list's room. The index an icon gets is the one
        // the search later reports as the selected item.
        FePortIconList& list = db->portIcons[0];
        list.icons[list.count++] = {code, x, y};
    }
    static int32_t HelpText()
    {
        // The text shown is identified by the code of the window's first label control.
        const auto* label = static_cast<const LabelControl*>(HlpPortWD.widgetArrays[win_PositionOf(WK_LANG_LABEL)][0].control);
        return label->code;
    }
};

TEST_F(MarinePortSpot, TheIconBoxIsTwentyThreePixels)
{
    // The offsets are from the icon's position at 100, 100. Both axes run from 1 to 23 inclusive,
    // so a cursor on the position itself in either axis misses, and so does 24.
    const struct {
        int32_t dx, dy;
        bool hit;
    } cases[] = {{23, 23, true}, {1, 1, true}, {24, 1, false}, {1, 24, false}, {0, 5, false}, {5, 0, false}, {-3, 4, false}};
    for (const auto& c : cases) {
        for (const int32_t phase : {FE_PHASE_NONE, FE_PHASE_APPEND, 0}) {
            // The case expects its icon at index 0, and Icon only appends, so the icons of the
            // case before have to be gone.
            ASSERT_NO_FATAL_FAILURE(Reset());
            db->routeEditPhase = phase;
            Icon(100, 100, 41);
            db->portIconSelected[0] = -1;
            Cursor(100 + c.dx, 100 + c.dy);
            int32_t found = -1;
            ASSERT_EQ(fe_SearchingForPort(db, &found), KTX_SUCCESS);
            EXPECT_EQ(found, c.hit ? 1 : 0) << c.dx << ", " << c.dy;
            EXPECT_EQ(db->portIconSelected[0], c.hit ? 0 : -1);
            // The port is found and selected in every phase tried, but it becomes the current spot
            // only in phases 1 and 2. With phase 0 a hit leaves the spot kind at none.
            const bool spotMode = phase == 1 || phase == 2;
            EXPECT_EQ(db->spotSearchKind, spotMode && c.hit ? FE_SPOT_PORT : FE_SPOT_NONE) << c.dx << ", " << c.dy;
        }
    }
}

TEST_F(MarinePortSpot, TheFullSearchFindsTheLastDrawnPortBeforeTheStations)
{
    // Two overlapping icons over a tide station; without a port directory
    // the icons are not searched and the tide is found.
    const struct {
        int32_t portData;
        int32_t kind;
        uint32_t item;
        int32_t help;
    } cases[] = {{2, FE_SPOT_PORT, 1, 94}, {1, FE_SPOT_TIDE, 0, 253}};
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Reset());
        db->chartMode = 2;
        db->portData = c.portData;
        db->routeEditPhase = FE_PHASE_NONE;
        db->chartRange = 2.0;
        Icon(100, 100, 41);
        Icon(110, 105, 42);
        Tide(100, 100);
        // The cursor is 15, 10 from the first icon and 5, 5 from the second, inside both boxes.
        // The second icon wins with index 1.
        Cursor(115, 110);
        ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
        EXPECT_EQ(db->spotSearchKind, c.kind) << c.portData;
        EXPECT_EQ(db->selectedItem, c.item) << "the icon drawn last";
        EXPECT_EQ(HlpPortShowed(), 1);
        EXPECT_EQ(HelpText(), c.help) << c.portData;
        // Closed in each round so that the next case has to open the help window itself.
        ASSERT_EQ(fe_CloseSpotWindow(db), KTX_SUCCESS);
    }
}

TEST_F(MarinePortSpot, TheHelpLineHasPortTideAndCurrentTextsOnly)
{
    // Only the kinds 3 and 4 have texts of their own, 253 and 254. The other kinds tried, 0 among
    // them, fall back to the port text 94.
    const struct {
        int32_t kind, code;
    } cases[] = {{2, 94}, {3, 253}, {4, 254}, {5, 94}, {6, 94}, {7, 94}, {0, 94}};
    for (const auto& c : cases) {
        ASSERT_EQ(fe_OpenHlpPortServWindow(db, c.kind), KTX_SUCCESS);
        EXPECT_EQ(HlpPortShowed(), 1);
        EXPECT_EQ(HelpText(), c.code) << c.kind;
        ASSERT_EQ(fe_CloseHlpPortServWindow(db, 1), KTX_SUCCESS);
    }
    // The outdoor place kinds never open a window here.
    for (const int32_t kind : {FE_SPOT_ICONS_1, FE_SPOT_ICONS_2, FE_SPOT_ICONS_3}) {
        db->spotSearchKind = kind;
        // The call succeeds although nothing opens, so the window state is what has to be checked.
        ASSERT_EQ(fe_SUB_OpenSpotWindow(db), KTX_SUCCESS);
        EXPECT_EQ(HlpPortShowed(), 0) << kind;
    }
    db->spotSearchKind = FE_SPOT_NONE;
}

} // namespace
