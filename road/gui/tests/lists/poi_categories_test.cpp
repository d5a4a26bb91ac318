// Window 0 over a map of 80 (or 40, or no) categories: the category table
// and icons from "categories.ini", the car mode's pages with both wraps,
// the outdoor modes' 19 items, the focus handed back from row 1, sideways
// scrolling, the search found and not found, the help-bar layout, and the
// category lists of the address and name windows.
#include "road/gui/CWinUtil.h"
#include "road/gui/PoiCategoriesWin.h"
#include "road/gui/tests/lists/list_test_support.h"
#include "ui/tests/reference_compare.h"

#include <climits>
#include <set>
#include <vector>

namespace {

using namespace listwin;

constexpr const char* kFolder = "/mnt/SD/Map/";
// Category 2's name is 30 characters long, category 3's 60.
const std::string kLongName = "Restaurants and cafes of town";
const std::string kVeryLongName(60, 'v');

class PoiCategoriesTest : public ListTest {
protected:
    void TearDown() override
    {
        wm_PoiCategoriesOpen(1);
        ListTest::TearDown();
    }
    // A map of n categories named "Category <n>", ids 0x10000 + n.
    static void Map(int32_t count)
    {
        Lists().categoryNames.clear();
        Lists().categoryIds.clear();
        for (int32_t n = 0; n < count; ++n) {
            Lists().categoryNames.push_back(n == 2   ? kLongName + "s"
                                            : n == 3 ? kVeryLongName
                                                     : "Category " + std::to_string(n));
            Lists().categoryIds.push_back(0x10000 + n);
        }
    }
    void Load(int32_t count, const std::string* icons = nullptr)
    {
        Map(count);
        if (icons) {
            WriteCard(std::string(kFolder) + "categories.ini", *icons);
        }
        ASSERT_EQ(wm_PoiCategoriesLoad(kFolder), 1u);
    }
    // Opened by the goto menu, then given the focus with row 1 highlighted.
    void OpenWithFocus()
    {
        ASSERT_EQ(wm_PoiCategoriesOpen(0), KTX_SUCCESS);
        ASSERT_EQ(wm_PoiCategoriesOpen(2), KTX_SUCCESS);
    }
    static const PAGELIST& Page() { return g_SharedPageList; }
    // Whether row i's highlight bar is on the screen (help bars off): the
    // bar's right end, clear of the name.
    static bool Highlighted(int32_t row) { return Fb(215, 20 + 244 - 20 * row + 10) == listwin::kNavy; }
    static uint32_t Key(int32_t key) { return wm_PoiCategoriesProcessKey(key); }
};

// Lines 0-9 of the file give the first ten icons (blanks before the number,
// text after it, a line without a number); the other 70 categories take
// their own index, appended to the icon list.
TEST_F(PoiCategoriesTest, EightyCategoriesWithATenLineIconFile)
{
    const std::string icons = "12\n  7\n\t33 shops\nnone\n-4\n+6\n0\n255\n300\n9";
    Load(80, &icons);
    const std::vector<POICATEGORY>& table = wm_PoiCategoryTable();
    ASSERT_EQ(table.size(), 80u);
    const std::vector<int32_t> fromFile = {12, 7, 33, 0, -4, 6, 0, 255, 300, 9};
    const std::vector<int32_t>& list = wm_CategoryIconList();
    ASSERT_EQ(list.size(), 80u);
    for (int32_t n = 0; n < 80; ++n) {
        const int32_t expected = n < 10 ? fromFile[n] : n;
        EXPECT_EQ(list[n], expected) << n;
        EXPECT_EQ(table[n].iconNumber, expected) << n;
        EXPECT_EQ(table[n].categoryId, 0x10000 + n);
    }
    EXPECT_EQ(std::string(table[3].categoryName), kVeryLongName.substr(0, 49));
    EXPECT_EQ(std::string(table[79].categoryName), "Category 79");
    EXPECT_TRUE(Lists().Called("GetPoiCategoryList -1 pois"));
    EXPECT_EQ(Lists().symbolTheme, "pois");
    EXPECT_EQ(Lists().themeSymbols, list);
    Lists().themeSymbolsResult = 0;
    EXPECT_EQ(wm_PublishCategoryIcons(), 0u);
}

// Card input never overflows: a line of 300 characters counts as one line,
// numbers beyond 32 bits saturate; a missing file gives every category its
// own index; a map without a category list leaves the table empty.
TEST_F(PoiCategoriesTest, DamagedOrMissingIconFiles)
{
    const std::string damaged =
        "5" + std::string(299, ' ') + "8\n99999999999999999999\n-99999999999999999999\n2147483647\n\n17";
    Load(8, &damaged);
    EXPECT_EQ(wm_CategoryIconList(), (std::vector<int32_t>{5, INT_MAX, INT_MIN, INT_MAX, 0, 17, 6, 7}));

    // A NUL inside a line ends its number, not the line.
    const std::string nul("4\0\n9\0 \n1", 8);
    Load(3, &nul);
    EXPECT_EQ(wm_CategoryIconList(), (std::vector<int32_t>{4, 9, 1}));

    std::filesystem::remove(root_ + kFolder + "categories.ini");
    Load(4);
    EXPECT_EQ(wm_CategoryIconList(), (std::vector<int32_t>{0, 1, 2, 3}));

    Map(6);
    Lists().listResult = 0;
    EXPECT_EQ(wm_PoiCategoriesLoad(kFolder), 0u);
    EXPECT_TRUE(wm_PoiCategoryTable().empty());
    EXPECT_EQ(wm_CategoryIconList(), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(wm_CategoryCount(), 0);
    OpenWithFocus();
    EXPECT_EQ(Page().visibleRows, 0);
    EXPECT_EQ(Key(kKeyConfirm), KTX_SUCCESS);
    EXPECT_FALSE(Lists().Called("ShowNearestPOIs 0"));
    EXPECT_EQ(Key(kKeyNextPage), KTX_SUCCESS);
    EXPECT_EQ(Key(kKeyUp), KTX_SUCCESS);
    EXPECT_EQ(Page().visibleRows, 0);
}

// An icon number whose low byte lies past the map symbols (255, 200, -1)
// shows the icon of "other", as icon 0 does, not what lies beyond the table.
TEST_F(PoiCategoriesTest, AnIconPastTheSymbolsShowsTheOtherCategorysIcon)
{
    const std::string icons = "0\n255\n200\n-1\n0\n";
    Load(6, &icons);
    OpenWithFocus();
    // The row of category n (row 0 highlighted) lies between y 264 - 20 n
    // and 284 - 20 n; its icon left of the name.
    const auto iconColumn = [](int32_t category) {
        std::vector<uint16_t> pixels;
        for (int32_t y = 264 - 20 * category; y < 284 - 20 * category; ++y) {
            for (int32_t x = 0; x < 28; ++x) {
                pixels.push_back(Fb(x, y));
            }
        }
        return pixels;
    };
    const std::vector<uint16_t> other = iconColumn(4);
    ASSERT_GT(std::set<uint16_t>(other.begin(), other.end()).size(), 2u);
    for (const int32_t category : {1, 2, 3}) {
        EXPECT_EQ(iconColumn(category), other) << category;
    }
    // Category 5 takes its own index, the anchor.
    EXPECT_NE(iconColumn(5), other);
}

TEST_F(PoiCategoriesTest, CarModePagesWrapBothWays)
{
    Load(80);
    EXPECT_EQ(wm_CategoryCount(), 58);
    OpenWithFocus();
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_POI_CATEGORIES);
    EXPECT_EQ(Rows(Page()), Span(0, 12));
    EXPECT_EQ(Page().currentRow, 1);
    EXPECT_TRUE(Highlighted(0));
    for (const int32_t first : {13, 26, 39, 52}) {
        ASSERT_EQ(Key(kKeyNextPage), KTX_SUCCESS);
        EXPECT_TRUE(Highlighted(0));
        EXPECT_EQ(Rows(Page()), Span(first, std::min(first + 12, 57)));
        EXPECT_EQ(Page().currentRow, 1);
    }
    ASSERT_EQ(Key(kKeyNextPage), KTX_SUCCESS);
    EXPECT_EQ(Rows(Page()), Span(0, 12));
    EXPECT_EQ(Page().currentRow, 1);
    ASSERT_EQ(Key(kKeyPreviousPage), KTX_SUCCESS);
    EXPECT_EQ(Rows(Page()), Span(45, 57));
    EXPECT_EQ(Page().currentRow, 13);
    EXPECT_TRUE(Highlighted(12));
    EXPECT_FALSE(Highlighted(0));

    // Down on the last row of the last page wraps to row 1 of the first;
    // up on row 1 of a later page goes to the previous page's last row.
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    EXPECT_EQ(Rows(Page()), Span(0, 12));
    EXPECT_EQ(Page().currentRow, 1);
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    EXPECT_EQ(Page().currentRow, 2);
    EXPECT_TRUE(Highlighted(1));
    ASSERT_EQ(Key(kKeyNextPage), KTX_SUCCESS);
    ASSERT_EQ(Key(kKeyUp), KTX_SUCCESS);
    EXPECT_EQ(Rows(Page()), Span(0, 12));
    EXPECT_EQ(Page().currentRow, 13);
    // The vertical range follows the first row.
    ASSERT_EQ(Key(kKeyPreviousPage), KTX_SUCCESS);
    EXPECT_EQ(Rows(Page()), Span(45, 57));
}

// The outdoor modes list categories 58-75 and 77 (19 items); other modes
// every category of the table.
TEST_F(PoiCategoriesTest, TheTravelModesChooseTheirCategories)
{
    Load(80);
    struct ModeCase {
        int32_t mode;
        int32_t items;
        int32_t firstCategory;
        int32_t lastCategory;
    };
    for (const ModeCase c : {ModeCase{3, 58, 0, 57}, {4, 58, 0, 57}, {5, 19, 58, 77}, {6, 19, 58, 77}, {7, 19, 58, 77},
                             {9, 80, 0, 79}}) {
        SCOPED_TRACE(c.mode);
        SetMode(c.mode);
        EXPECT_EQ(wm_CategoryCount(), c.items);
        EXPECT_STREQ(wm_PoiCategoryNameAt(0), ("Category " + std::to_string(c.firstCategory)).c_str());
        EXPECT_STREQ(wm_PoiCategoryNameAt(c.items - 1), ("Category " + std::to_string(c.lastCategory)).c_str());
        EXPECT_EQ(wm_PoiCategoryNameAt(c.items), nullptr);
    }
    SetMode(7);
    EXPECT_STREQ(wm_PoiCategoryNameAt(17), "Category 75");
    OpenWithFocus();
    EXPECT_EQ(Rows(Page()), Span(0, 12));
    ASSERT_EQ(Key(kKeyNextPage), KTX_SUCCESS);
    EXPECT_EQ(Rows(Page()), Span(13, 18));
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    ASSERT_EQ(Key(kKeyConfirm), KTX_SUCCESS);
    EXPECT_TRUE(Lists().Called("ShowNearestPOIs 72"));
}

// A map of 40 categories: car mode lists the 40 it has, the outdoor modes
// none (their categories start at 58); nothing is read past the table.
TEST_F(PoiCategoriesTest, AMapWithFewerCategoriesListsWhatItHas)
{
    Load(40);
    EXPECT_EQ(wm_CategoryCount(), 40);
    OpenWithFocus();
    for (const int32_t first : {13, 26, 39}) {
        ASSERT_EQ(Key(kKeyNextPage), KTX_SUCCESS);
        EXPECT_EQ(Rows(Page()), Span(first, std::min(first + 12, 39)));
    }
    ASSERT_EQ(Key(kKeyNextPage), KTX_SUCCESS);
    EXPECT_EQ(Rows(Page()), Span(0, 12));
    ASSERT_EQ(Key(kKeyPreviousPage), KTX_SUCCESS);
    EXPECT_EQ(Rows(Page()), Span(27, 39));
    EXPECT_EQ(wm_PoiCategoryNameAt(40), nullptr);
    wm_PoiCategoriesOpen(1);

    SetMode(5);
    EXPECT_EQ(wm_CategoryCount(), 0);
    OpenWithFocus();
    EXPECT_EQ(Page().visibleRows, 0);
    EXPECT_EQ(Key(kKeyConfirm), KTX_SUCCESS);
    EXPECT_EQ(Key(kKeyRight), KTX_SUCCESS);
    EXPECT_EQ(Page().textOffset, 0);
    EXPECT_TRUE(wm_PoiCategoriesIsOpen());
}

// Opening leaves no row highlighted (the goto menu keeps the focus); up on
// row 1 of the first page hands the focus back and the highlight goes.
TEST_F(PoiCategoriesTest, UpFromTheFirstRowHandsTheFocusBack)
{
    Load(80);
    ASSERT_EQ(wm_Win0Create(), KTX_SUCCESS);
    ASSERT_EQ(wm_PoiCategoriesOpen(0), KTX_SUCCESS);
    EXPECT_EQ(Page().currentRow, 0);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    EXPECT_FALSE(Highlighted(0));
    EXPECT_FALSE(Lists().Called("wm_ListLegendBarShowHide 0"));
    // Opening again changes nothing.
    const std::vector<uint16_t> screen = FbCopy();
    ASSERT_EQ(wm_PoiCategoriesOpen(0), KTX_SUCCESS);
    EXPECT_EQ(FbCopy(), screen);

    ASSERT_EQ(wm_PoiCategoriesOpen(3), KTX_SUCCESS);
    EXPECT_EQ(Page().currentRow, 0);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_POI_CATEGORIES);
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    EXPECT_EQ(Page().currentRow, 1);
    EXPECT_TRUE(Highlighted(0));
    ASSERT_EQ(Key(kKeyUp), KTX_SUCCESS);
    EXPECT_EQ(Page().currentRow, 0);
    EXPECT_TRUE(Lists().Called("wm_GotoMenuReopen"));
    EXPECT_FALSE(Highlighted(0));
    EXPECT_EQ(Rows(Page()), Span(0, 12));

    // Cancel closes the window and the goto menu; closing again does nothing.
    Lists().calls.clear();
    ASSERT_EQ(Key(kKeyCancel), KTX_SUCCESS);
    EXPECT_FALSE(wm_PoiCategoriesIsOpen());
    EXPECT_EQ(Lists().calls, std::vector<std::string>{"wm_GotoMenuClose"});
    ASSERT_EQ(wm_PoiCategoriesOpen(1), KTX_SUCCESS);
    EXPECT_EQ(wm_PoiCategoriesOpen(2), KTX_SUCCESS);
    EXPECT_EQ(wm_PoiCategoriesOpen(7), KTX_SUCCESS);
    EXPECT_FALSE(wm_PoiCategoriesIsOpen());
}

// A name of 30 characters scrolls right until its last 20 fill the row.
TEST_F(PoiCategoriesTest, ALongNameScrollsUntilItsEndFillsTheRow)
{
    Map(80);
    Lists().categoryNames[3] = "Category 3";
    ASSERT_EQ(wm_PoiCategoriesLoad(kFolder), 1u);
    ASSERT_EQ(kLongName.size() + 1, 30u);
    OpenWithFocus();
    EXPECT_EQ(wm_PoiCategoriesLongestName(), 30);
    for (int32_t press = 1; press <= 12; ++press) {
        ASSERT_EQ(Key(kKeyRight), KTX_SUCCESS);
        EXPECT_EQ(Page().textOffset, std::min(press, 10));
    }
    EXPECT_EQ(Page().textOffset, 10);
    ASSERT_EQ(Key(kKeyLeft), KTX_SUCCESS);
    EXPECT_EQ(Page().textOffset, 9);
    // A new page starts at the left again.
    ASSERT_EQ(Key(kKeyNextPage), KTX_SUCCESS);
    EXPECT_EQ(Page().textOffset, 0);
    EXPECT_EQ(Key(kKeyLeft), KTX_SUCCESS);
    EXPECT_EQ(Page().textOffset, 0);
}

// Confirm searches the highlighted category (the low 16 bits of its id)
// from the map screen under the "Searching..." box; nothing found is told
// in two lines.
TEST_F(PoiCategoriesTest, TheSearchFoundAndNotFound)
{
    Load(80);
    for (const bool found : {true, false}) {
        SCOPED_TRACE(found);
        Lists().calls.clear();
        Lists().poisFound = found;
        OpenWithFocus();
        ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
        ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
        ASSERT_EQ(Key(kKeyConfirm), KTX_SUCCESS);
        EXPECT_EQ(wm_PoiCategoriesSelected(), 2);
        EXPECT_FALSE(wm_PoiCategoriesIsOpen());
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
        std::vector<std::string> expected = {"wm_GotoMenuClose", "wm_MsgBoxShowText 107 65 160 120 0",
                                             "ShowNearestPOIs 2", "wm_MsgBoxShowHide 1"};
        if (!found) {
            expected.push_back("wm_MsgBoxShowRequest 106 95 230 1");
        }
        EXPECT_EQ(Lists().calls, expected);
    }
}

// With the help bars the window is 40 pixels shorter at (0, 40), pages of
// 11 rows, the legend bar under it.
TEST_F(PoiCategoriesTest, TheHelpBarsShortenTheList)
{
    HelpBars(1);
    Load(80);
    OpenWithFocus();
    EXPECT_TRUE(Lists().Called("wm_ListLegendBarShowHide 0"));
    EXPECT_EQ(Page().rowsPerPage, 11);
    EXPECT_EQ(Rows(Page()), Span(0, 10));
    EXPECT_EQ(Fb(215, 20 + 40 + 204 + 10), listwin::kNavy);
    ASSERT_EQ(Key(kKeyPreviousPage), KTX_SUCCESS);
    EXPECT_EQ(Rows(Page()), Span(47, 57));
    ASSERT_EQ(wm_PoiCategoriesOpen(1), KTX_SUCCESS);
    EXPECT_TRUE(Lists().Called("wm_ListLegendBarShowHide 1"));
}

// A page with icons and the third row highlighted, looked at.
TEST_F(PoiCategoriesTest, APageWithIconsAndAHighlightedRow)
{
    Load(80);
    OpenWithFocus();
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    scr_CompareWithReference(Cut(0, 0, 240, 290),
                             std::string(K5_TEST_SOURCE_DIR) + "/reference/poi_categories_page.png",
                             "poi_categories_page");
}

// The address and name windows' lists: the travel mode's id range only.
TEST_F(PoiCategoriesTest, TheCategoryListsOfTheSearchWindows)
{
    Lists().categoryNames = {"a", "b", "c", "d", "e"};
    Lists().categoryIds = {3, 57, 58, 77, 78};
    struct ModeCase {
        int32_t mode;
        std::vector<int32_t> ids;
        std::vector<MYSTRING> names;
    };
    for (const ModeCase& c : {ModeCase{3, {3, 57}, {"a", "b"}}, ModeCase{6, {58, 77}, {"c", "d"}},
                              ModeCase{8, {3, 57, 58, 77, 78}, {"a", "b", "c", "d", "e"}}}) {
        SCOPED_TRACE(c.mode);
        SetMode(c.mode);
        std::vector<MYSTRING> names = {"stale"};
        std::vector<int32_t> ids = {-1};
        EXPECT_EQ(wm_PoiCatNamesForList(4, &names, &ids), static_cast<int32_t>(c.ids.size()));
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(names, c.names);
    }
    EXPECT_TRUE(Lists().Called("GetPoiCategoryList 4 pois"));

    Lists().subNames = {"x", "y"};
    Lists().subIds = {10, 11};
    std::vector<MYSTRING> names = {"stale"};
    std::vector<int32_t> ids;
    EXPECT_EQ(wm_PoiCatNamesForNameWin(4, 12, &names, &ids), 2);
    EXPECT_EQ(names, Lists().subNames);
    EXPECT_TRUE(Lists().Called("GetPoiSubCategoryList 4 pois 12"));

    EXPECT_EQ(wm_FindNameId(4, "Inn"), -1);
    Lists().nameIds = {42, 43};
    EXPECT_EQ(wm_FindNameId(4, "Inn"), 42);
    EXPECT_TRUE(Lists().Called("GetIdsForName 4 pois Inn"));
    ASSERT_NE(wm_GetMapVariableText(), nullptr);
    EXPECT_EQ(*wm_GetMapVariableText(), "towns");
    EXPECT_EQ(wm_GetMapVariables(), GuiController().GetMapVariables());
}

} // namespace

namespace {

// The street window's city index: the first id the towns layer gives for
// the name, over the whole map.
TEST_F(PoiCategoriesTest, CityIdLookedUpInTheTownsLayer)
{
    struct Case {
        std::vector<int32_t> ids;
        int32_t city;
    };
    const Case cases[] = {{{7, 9}, 7}, {{-1}, -1}, {{}, -1}};
    for (const Case& c : cases) {
        Lists().nameIds = c.ids;
        EXPECT_EQ(wm_LookupCityId("Bormio"), c.city) << c.ids.size();
    }
    EXPECT_TRUE(Lists().Called("GetIdsForName -1 towns Bormio"));
    // Without the controller's map variables there is no layer to ask.
    Lists().nameIds = {7};
    Gui().noController = true;
    EXPECT_EQ(wm_LookupCityId("Bormio"), -1);
    Gui().noController = false;
}

} // namespace
