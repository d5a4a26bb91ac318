// Window 26 at the start-up's chart list rectangle: moving through 5 texts
// of 3 rows with both wraps, paging, sideways scrolling past a short text,
// the release swallowed after an opening by the confirm key, building
// again while shown, and closing with the chart list frame.
#include "road/gui/PagedListWin.h"
#include "road/gui/tests/lists/list_test_support.h"
#include "ui/tests/reference_compare.h"

namespace {

using namespace listwin;

constexpr int32_t kReleaseConfirm = kKeyConfirm + kReleaseOffset;
constexpr int32_t kReleaseCancel = kKeyCancel + kReleaseOffset;
constexpr int32_t kReleaseMenu = kKeyMenu + kReleaseOffset;
constexpr uint16_t kYellow = 0xFFE0;

struct Choice {
    int32_t item;
    int32_t key;
    int32_t answer;
    bool operator==(const Choice&) const = default;
};
std::vector<Choice> choices;

uint32_t onChoice(int32_t item, int32_t key, int32_t* answer)
{
    choices.push_back({item, key, *answer});
    return KTX_SUCCESS;
}

class PagedListTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        choices.clear();
        g_nPagedListReleaseGuard = -1;
    }
    void TearDown() override
    {
        wm_Win26Close();
        g_nPagedListReleaseGuard = -1;
        ListTest::TearDown();
    }
    static std::vector<std::string> Texts(int count)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i) {
            texts.push_back("Chart " + std::to_string(i));
        }
        return texts;
    }
    static void Build(const std::vector<std::string>& texts, int32_t rows = 3)
    {
        const WglRect area{0, 230, 240, 90};
        ASSERT_EQ(wm_Win26Build(&area, rows, 26, &texts, onChoice), KTX_SUCCESS);
        ASSERT_TRUE(wm_Win26IsPending());
        ASSERT_EQ(wm_Win26Open(), 1u);
    }
    static uint32_t Key(int32_t key) { return wm_Win26ProcessKey(key); }
    // The item of the highlighted row, as the confirm key's release reports.
    static int32_t Highlighted()
    {
        choices.clear();
        EXPECT_EQ(Key(kReleaseConfirm), KTX_SUCCESS);
        return choices.size() == 1 ? choices[0].item : -100;
    }
    // Yellow pixels of row i's text on the screen (rows of 20 pixels from
    // the list area's top at screen y 315).
    static int YellowIn(int32_t row)
    {
        int count = 0;
        for (int y = 295 - 20 * row; y < 315 - 20 * row; ++y) {
            for (int x = 5; x < 219; ++x) {
                count += Fb(x, y) == kYellow;
            }
        }
        return count;
    }
};

TEST_F(PagedListTest, FiveTextsOfThreeRowsWrapBothWays)
{
    Build(Texts(5));
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_PAGED_LIST);
    EXPECT_EQ(Highlighted(), 0);
    EXPECT_GT(YellowIn(0), 0);
    struct Step {
        int32_t key;
        int32_t item;
    };
    for (const Step s : {Step{kKeyDown, 1}, {kKeyDown, 2}, {kKeyDown, 3}, {kKeyDown, 4}, {kKeyDown, 0}, {kKeyUp, 4},
                         {kKeyUp, 3}, {kKeyUp, 2}, {kKeyUp, 2}, {kKeyUp, 1}, {kKeyUp, 0}, {kKeyUp, 4}}) {
        ASSERT_EQ(Key(s.key), KTX_SUCCESS);
        EXPECT_EQ(Highlighted(), s.item) << s.key;
    }
    // From row 1 of the first page, up shows texts 2-4 with row 3 highlighted.
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    ASSERT_EQ(Key(kKeyUp), KTX_SUCCESS);
    EXPECT_EQ(Highlighted(), 4);
    EXPECT_GT(YellowIn(2), 0);
    EXPECT_EQ(YellowIn(0), 0);
    // The window never closes itself.
    EXPECT_TRUE(wm_Win26IsPending());
}

TEST_F(PagedListTest, PageKeysStopAtTheEnds)
{
    Build(Texts(8));
    struct Step {
        int32_t key;
        int32_t item;
    };
    for (const Step s : {Step{kKeyPreviousPage, 0}, {kKeyNextPage, 3}, {kKeyNextPage, 6}, {kKeyNextPage, 6},
                         {kKeyPreviousPage, 5}, {kKeyPreviousPage, 2}, {kKeyPreviousPage, 2}}) {
        ASSERT_EQ(Key(s.key), KTX_SUCCESS);
        EXPECT_EQ(Highlighted(), s.item) << s.key;
        // The rows stay drawn after the thumb moved.
        EXPECT_GT(YellowIn(s.item % 3), 0) << s.key;
    }
}

// 26 characters a row: a text of 40 scrolls 15 characters; a text shorter
// than the offset shows as an empty row. Each sideways key is reported.
TEST_F(PagedListTest, SidewaysScrollingEmptiesShortRows)
{
    Build({"ab", std::string(40, 'W'), "Chart"});
    for (int press = 1; press <= 17; ++press) {
        ASSERT_EQ(Key(kKeyRight), KTX_SUCCESS);
    }
    ASSERT_EQ(choices.size(), 17u);
    EXPECT_EQ(choices.back(), (Choice{0, kKeyRight, -1}));
    EXPECT_EQ(YellowIn(0), 0);
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    // The first row, no longer highlighted, shows no text.
    int navy = 0;
    for (int y = 295; y < 315; ++y) {
        for (int x = 5; x < 219; ++x) {
            navy += Fb(x, y) == listwin::kNavy;
        }
    }
    EXPECT_EQ(navy, 0);
    choices.clear();
    ASSERT_EQ(Key(kKeyLeft), KTX_SUCCESS);
    EXPECT_EQ(choices, (std::vector<Choice>{{1, kKeyLeft, -1}}));
    for (int press = 0; press < 20; ++press) {
        ASSERT_EQ(Key(kKeyLeft), KTX_SUCCESS);
    }
    ASSERT_EQ(Key(kKeyUp), KTX_SUCCESS);
    EXPECT_GT(YellowIn(0), 0);
}

// The release of the confirm key that opened the window is swallowed while
// the release guard is set; the next is reported, as is every release
// after an opening by another key or with the guard clear.
TEST_F(PagedListTest, TheReleaseOfTheOpeningKeyIsSwallowed)
{
    struct Case {
        int32_t openingKey;
        int32_t guard;
        bool swallowed;
    };
    for (const Case c : {Case{28, -1, true}, {28, 0, false}, {0, -1, false}, {80, 5, false}}) {
        SCOPED_TRACE(std::to_string(c.openingKey) + " " + std::to_string(c.guard));
        g_nPagedListReleaseGuard = c.guard;
        wm_SetDispatchedKey(c.openingKey);
        choices.clear();
        Build(Texts(4));
        wm_SetDispatchedKey(kReleaseConfirm);
        ASSERT_EQ(Key(kReleaseConfirm), KTX_SUCCESS);
        ASSERT_EQ(Key(kReleaseCancel), KTX_SUCCESS);
        ASSERT_EQ(Key(kReleaseMenu), KTX_SUCCESS);
        std::vector<Choice> expected = {{0, 28, -1}, {0, 47, -1}, {0, 83, -1}};
        if (c.swallowed) {
            expected.erase(expected.begin());
        }
        EXPECT_EQ(choices, expected);
        ASSERT_EQ(wm_Win26Close(), KTX_SUCCESS);
    }
}

// Building again while shown replaces the texts and starts at the first page.
TEST_F(PagedListTest, BuildingAgainReplacesTheList)
{
    Build(Texts(5));
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    ASSERT_EQ(Key(kKeyRight), KTX_SUCCESS);
    Build({"North", "South"});
    EXPECT_EQ(Highlighted(), 0);
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    EXPECT_EQ(Highlighted(), 1);
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    EXPECT_EQ(Highlighted(), 0);
    EXPECT_EQ(wm_Win26GetPageMode(), 0);
}

// Closing: the chart list frame it was opened from closes with it (its
// legend with the help bars on); nothing pending, nothing closes.
TEST_F(PagedListTest, ClosingWithTheChartListFrame)
{
    struct Case {
        int32_t opener;
        uint8_t helpBars;
        std::vector<std::string> closed;
    };
    for (const Case& c : {Case{WINID_CHART_LIST, 1, {"wm_ChartListLegendClose", "wm_ChartListFrameClose"}},
                          Case{WINID_CHART_LIST, 0, {"wm_ChartListFrameClose"}}, Case{WINID_OTHER_SETTINGS, 1, {}},
                          Case{WINID_MAP_SCREEN, 0, {}}}) {
        SCOPED_TRACE(c.opener);
        HelpBars(c.helpBars);
        wm_SetCurrentWindow(c.opener);
        Build(Texts(3));
        Lists().calls.clear();
        ASSERT_EQ(wm_Win26Close(), KTX_SUCCESS);
        EXPECT_FALSE(wm_Win26IsPending());
        EXPECT_EQ(Lists().calls, c.closed);
        ASSERT_EQ(wm_Win26Close(), KTX_SUCCESS);
        EXPECT_EQ(Lists().calls, c.closed);
    }
    EXPECT_EQ(wm_Win26Open(), 0u);
    EXPECT_EQ(wm_Win26ProcessKey(kKeyDown), KTX_SUCCESS);
}

// The start-up's chart list, looked at.
TEST_F(PagedListTest, TheChartListPicture)
{
    Build({"AlpsMap", "EuropeMap", "A chart whose name is longer than a row"});
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    scr_CompareWithReference(Cut(0, 230, 240, 90), std::string(K5_TEST_SOURCE_DIR) + "/reference/paged_list_charts.png",
                             "paged_list_charts");
}

} // namespace
