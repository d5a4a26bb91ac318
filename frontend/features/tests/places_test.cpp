// The service place lists: adding places to their charts' blocks, the sort
// by name that merges the blocks, the readers by index, the word-start
// searches and the letters that may follow a prefix.
#include "frontend/features/gp_places.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The tests fill the place lists, sort them and read them back through the indexed readers and the
// pattern searches. The lists are globals shared by the whole program, so each test starts from
// the reset in SetUp and then calls Add; the tests of the merge and of the pattern search also
// sort before they look. Helpers turn the raw answers into strings, so an expectation can be
// written as names or letters.
class Places : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(gp_resetPortInfo(), KTX_SUCCESS); }

    // Success is asserted even for places the list does not take: a full list, an unknown kind and
    // a chart too many are all answered with KTX_SUCCESS, so tests must look at the counts. The
    // copy stops one byte short of the array, and the entry starts zeroed, so a long name is cut
    // and stays terminated.
    static void Add(int32_t kind, int32_t chart, int32_t code, const char* name, int32_t x = 0, int32_t y = 0)
    {
        PortInfoEntry entry{code, "", x, y};
        std::strncpy(entry.name, name, GP_NAME_BYTES - 1);
        ASSERT_EQ(gp_DataAddPortToList(&entry, chart, kind), KTX_SUCCESS);
    }
    // The buffer is filled with x and has no terminator of its own, so the reader has to write
    // one, also for an index outside the list, where the name is empty.
    static std::string Name(int32_t kind, int32_t index)
    {
        char text[GP_NAME_BYTES + 8];
        std::memset(text, 'x', sizeof text);
        EXPECT_EQ(gp_getPortNameAtIndex(kind, index, text), KTX_SUCCESS);
        return text;
    }
    // The names a pattern search lists, in its order.
    static std::vector<std::string> Matches(int32_t kind, const char* pattern)
    {
        // The search writes the indexes from element 0 and their number at GP_PATTERN_COUNT. The
        // array is static and overwritten by the next call, so the names are copied out before
        // returning.
        static int32_t indexes[GP_PATTERN_WORDS];
        EXPECT_EQ(gp_getPortNdxsWithPattern(kind, indexes, pattern), KTX_SUCCESS);
        std::vector<std::string> names;
        for (int32_t i = 0; i < indexes[GP_PATTERN_COUNT]; ++i) {
            names.push_back(Name(kind, indexes[i]));
        }
        return names;
    }
    static std::string Letters(int32_t kind, const char* pattern)
    {
        char out[GP_CHARS_BYTES];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(gp_getCharsWithPattern(kind, pattern, out), KTX_SUCCESS);
        return out;
    }
    // The sorted array holds indexes into entries, not the entries themselves. sortedCount may be
    // smaller than count, as nameless and duplicate places are left out.
    static std::vector<std::string> Sorted(const PortInfoList& list)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < list.sortedCount; ++i) {
            names.push_back(list.entries[list.sorted[i]].name);
        }
        return names;
    }
};

TEST_F(Places, EachChartKeepsItsBlockAndLaterBlocksMoveUp)
{
    // Chart 7's block is entries 0 to 1 and chart 9's is 2 to 3 at the end. A2 goes in at index 1
    // and pushes B1 from 1 to 2; the block ends, each one past its last entry, become 2 and 4.
    Add(GP_RESORTS, 7, 1, "A1");
    Add(GP_RESORTS, 9, 2, "B1");
    Add(GP_RESORTS, 7, 3, "A2");   // into the first block: B1 moves up
    Add(GP_RESORTS, 9, 4, "B2");
    const PortInfoList& list = gp_ResortInfo;
    EXPECT_EQ(list.capacity, GP_CAPACITY);
    ASSERT_EQ(list.count, 4);
    EXPECT_EQ(list.chartCount, 2);
    EXPECT_EQ(list.chartEnds[0], 2);
    EXPECT_EQ(list.chartEnds[1], 4);
    EXPECT_EQ(list.chartIds[0], 7);
    EXPECT_EQ(list.chartIds[1], 9);
    const char* order[] = {"A1", "A2", "B1", "B2"};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Name(GP_RESORTS, i), order[i]) << i;
    }
    int32_t chart = 0;
    // Index 2 is not below the first end, 2, but is below the second, 4, so it belongs to chart 9.
    // Index 4 equals the count and belongs to no chart.
    ASSERT_EQ(gp_GetChartIdByIndex(GP_RESORTS, 2, &chart), KTX_SUCCESS);
    EXPECT_EQ(chart, 9);
    ASSERT_EQ(gp_GetChartIdByIndex(GP_RESORTS, 4, &chart), KTX_SUCCESS);
    EXPECT_EQ(chart, -1);
    ASSERT_EQ(gp_GetChartIdByIndex(GP_FIND_FIRST, 0, &chart), KTX_SUCCESS);
    EXPECT_EQ(chart, -1) << "only the loaded lists have charts";
    // A kind outside 0-2 adds nothing; the other lists stay empty.
    Add(GP_FIND_FIRST, 7, 5, "Found");
    Add(6, 7, 6, "Nowhere");
    EXPECT_EQ(gp_getNumberOfPorts(GP_HUTS), 0);
    EXPECT_EQ(gp_getNumberOfPorts(GP_FIND_LAST), 0);
    EXPECT_EQ(gp_getNumberOfPorts(6), 0);
}

TEST_F(Places, ReadersOutsideTheList)
{
    Add(GP_HUTS, 1, 42, "Refuge", 100, 200);
    struct Case {
        int32_t kind;
        int32_t index;
        std::string name;
        int32_t code;
        int32_t x;
        int32_t y;
        int32_t missing;
    };
    // The last column is the answer of fe_Chk_PortIdx. A 0 from it does not mean there is a place
    // to read: kind 7 gets 0, yet its readers give the same empty name, code -1 and zero point as
    // a missing index.
    const Case cases[] = {
        {GP_HUTS, 0, "Refuge", 42, 100, 200, 0},
        {GP_HUTS, 1, "", -1, 0, 0, 1},        // index = count
        {GP_HUTS, -1, "", -1, 0, 0, 1},
        {GP_PARKS, 0, "", -1, 0, 0, 1},
        {7, 0, "", -1, 0, 0, 0},              // no list: the check answers 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << ", " << c.index);
        EXPECT_EQ(Name(c.kind, c.index), c.name);
        int32_t code = 0;
        ASSERT_EQ(gp_getPortCodeAtIndex(c.kind, c.index, &code), KTX_SUCCESS);
        EXPECT_EQ(code, c.code);
        // Starting from 9, 9 shows that the reader writes the zeros itself for a missing place.
        int32_t point[2] = {9, 9};
        ASSERT_EQ(gp_getPortCoordAtIndex(c.kind, c.index, point), KTX_SUCCESS);
        EXPECT_EQ(point[0], c.x);
        EXPECT_EQ(point[1], c.y);
        EXPECT_EQ(fe_Chk_PortIdx(c.kind, c.index), c.missing);
    }
}

TEST_F(Places, AFullListAndAFiftyFirstChartAddNothing)
{
    for (int32_t i = 0; i < GP_CAPACITY; ++i) {
        // A hundred places per chart keeps the number of charts within GP_CHART_BLOCKS, so only
        // the capacity can stop the next place.
        Add(GP_PARKS, i / 100, i, "Park");
    }
    // Chart 0 has its block already, so this place is refused for the full list and not for want
    // of a block.
    Add(GP_PARKS, 0, 5000, "The 5001st");
    EXPECT_EQ(gp_getNumberOfPorts(GP_PARKS), GP_CAPACITY);
    EXPECT_EQ(Name(GP_PARKS, GP_CAPACITY - 1), "Park");
    // Fifty charts in use: a place of a new chart is not kept.
    Add(GP_HUTS, 0, 1, "First");
    for (int32_t chart = 1; chart < GP_CHART_BLOCKS; ++chart) {
        Add(GP_HUTS, chart, 1, "Hut");
    }
    Add(GP_HUTS, 50, 1, "Fifty-first chart");
    // Chart 49 has a block, so it still takes places after chart 50 was turned away. The count is
    // First, 49 times Hut and this one: GP_CHART_BLOCKS + 1.
    Add(GP_HUTS, 49, 2, "Last chart again");
    EXPECT_EQ(gp_HutInfo.chartCount, GP_CHART_BLOCKS);
    EXPECT_EQ(gp_getNumberOfPorts(GP_HUTS), GP_CHART_BLOCKS + 1);
    // The reset empties the lists and keeps the capacity.
    ASSERT_EQ(gp_resetPortInfo(), KTX_SUCCESS);
    EXPECT_EQ(gp_getNumberOfPorts(GP_PARKS), 0);
    EXPECT_EQ(gp_ParkInfo.capacity, GP_CAPACITY);
    EXPECT_EQ(gp_ParkInfo.chartIds[0], -1);
}

TEST_F(Places, TheSortMergesTheChartsWithoutCaseAndDropsDuplicates)
{
    // Block 0 and block 1, each in name order as the databases give them.
    Add(GP_RESORTS, 150, 1, "alpha", 10, 10);
    Add(GP_RESORTS, 150, 2, "Mont", 20, 20);
    Add(GP_RESORTS, 150, 3, "Zeta", 30, 30);
    Add(GP_RESORTS, 151, 4, "ALPHA", 11, 11);   // the same name elsewhere: kept
    Add(GP_RESORTS, 151, 5, "", 0, 0);          // no name: left out
    Add(GP_RESORTS, 151, 6, "MONT", 20, 20);    // the same place on a second chart
    Add(GP_RESORTS, 151, 7, "mont", 20, 20);
    ASSERT_EQ(gp_sortPortLists(), KTX_SUCCESS);
    // Of seven entries the nameless one goes, and MONT and mont fall to Mont at the same (20, 20),
    // one of them even within the same block as the other. Entries 0, 3, 1 and 2 remain, in that
    // order; ALPHA stays because its position differs.
    const std::vector<std::string> expected = {"alpha", "ALPHA", "Mont", "Zeta"};
    EXPECT_EQ(Sorted(gp_ResortInfo), expected) << "the lower block first on equal names";
    EXPECT_EQ(gp_getNumberOfPorts(GP_RESORTS), 7) << "counted twice, listed once";
    // The find results are sorted by the find function, not here.
    gp_SearchInfo.count = 1;
    gp_SearchInfo.chartCount = 1;
    gp_SearchInfo.chartEnds[0] = 1;
    std::strcpy(gp_SearchInfo.entries[0].name, "Found");
    ASSERT_EQ(gp_sortPortLists(), KTX_SUCCESS);
    EXPECT_EQ(gp_SearchInfo.sortedCount, 0);
    ASSERT_EQ(gp_sortPortListByName(4), KTX_SUCCESS);
    EXPECT_EQ(gp_SearchInfo.sortedCount, 1);
}

TEST_F(Places, WordStartMatches)
{
    struct Case {
        const char* name;
        const char* pattern;
        int32_t after;
    };
    // The answer is the index just past the match: "al" in "Col Alto" starts at 4 and ends at 6.
    // An empty pattern matches at 0 unless the name is empty too, and several blanks between words
    // are skipped.
    const Case cases[] = {
        {"Col Alto", "al", 6}, {"Alto Pass", "al", 2}, {"Alto Pass", "PASS", 9}, {"Col Alto", "lto", -1},
        {"Col Alto", "", 0},   {"", "", -1},           {"Col  Alto", "alto", 9}, {"Col Alto", "Col Alto x", -1},
        {"Col Alto ", "x", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gp_getIndexAfterPattern(c.name, c.pattern), c.after) << c.name << " / " << c.pattern;
    }
    EXPECT_EQ(gp_ToUpper('a'), 'A');
    EXPECT_EQ(gp_ToUpper(0xE9), 0xE9) << "ASCII only";
    EXPECT_EQ(gp_ToLower('Q'), 'q');
    // The character right after Z in ASCII, so the upper bound of the range is checked.
    EXPECT_EQ(gp_ToLower('['), '[');
}

TEST_F(Places, PatternSearchListsFirstWordsThenLaterWords)
{
    Add(GP_PARKS, 1, 1, "Col Alto");
    Add(GP_PARKS, 1, 2, "Alto Pass");
    Add(GP_PARKS, 2, 3, "Albergo");
    Add(GP_PARKS, 2, 4, "Val d'Alba");
    Add(GP_PARKS, 2, 5, "Zermatt");
    ASSERT_EQ(gp_sortPortLists(), KTX_SUCCESS);
    // Col Alto was added first but comes last, since its match is in the second word.
    EXPECT_EQ(Matches(GP_PARKS, "al"), (std::vector<std::string>{"Albergo", "Alto Pass", "Col Alto"}))
        << "d'Alba is no word start";
    EXPECT_EQ(Matches(GP_PARKS, "ALTO"), (std::vector<std::string>{"Alto Pass", "Col Alto"}));
    EXPECT_EQ(Matches(GP_PARKS, "").size(), 5u);
    EXPECT_TRUE(Matches(GP_PARKS, "q").empty());
    // A kind without a list still answers success, with a count of zero.
    EXPECT_TRUE(Matches(9, "").empty());
}

TEST_F(Places, TheLettersThatMayFollowAPattern)
{
    Add(GP_HUTS, 1, 1, "Col Alto");
    Add(GP_HUTS, 1, 2, "COLLE");
    Add(GP_HUTS, 1, 3, "colcol");
    Add(GP_HUTS, 1, 4, "zinal");
    // Not sorted: the letters come from every entry.
    EXPECT_EQ(Letters(GP_HUTS, "Col"), " CL") << "a space, C (searched again after colcol's first match) and L";
    // Each word start counts, so Col Alto gives both A and C. The letters come in upper case, in
    // order, and once each, though three names start with C.
    EXPECT_EQ(Letters(GP_HUTS, ""), "ACZ");
    EXPECT_EQ(Letters(GP_HUTS, "zinal"), "") << "a match that ends the name adds nothing";
    EXPECT_EQ(Letters(8, ""), "");
}

} // namespace
