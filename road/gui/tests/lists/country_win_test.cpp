// The country window on the real toolkit: thirteen countries on pages of
// twelve rows, the row cursor across page ends and the wrap, choosing and
// reopening, sideways scrolling of long names, cancel, and the help bar's
// shorter page.
#include "road/gui/CCountryWin.h"
#include "road/gui/tests/lists/list_test_support.h"
#include "road/userdata/CAddressSearch.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>

namespace {

using namespace listwin;

// Window 57 at (0, 0); its list area at (5, 20), 240 pixels high.
constexpr int32_t kAreaX = 5;
constexpr int32_t kAreaY = 20;
constexpr int32_t kAreaHeight = 240;

const std::vector<MYSTRING> kCountries = {
    "Andorra",     "Belgium",       "Bosnia and Herzegovina Federation", "Denmark", "Estonia",
    "France",      "Germany",       "Hungary",                          "Ireland", "Italy",
    "Liechtenstein", "Luxembourg",  "Netherlands",
};

class CountryWindow : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        Lists().countryNames = kCountries;
        win = wm_CountryWinGet();
        ASSERT_EQ(wm_CountryListLoad(), 13);
        win->SelectCountry("");
    }
    void TearDown() override
    {
        win->Hide();
        ListTest::TearDown();
    }
    // Opened as the address window opens it: the window, then one down key.
    void Open()
    {
        ASSERT_EQ(wm_CountryWinOpen(), 0x80000000u);
        Key(kKeyDown);
    }
    static void Key(int32_t key) { ASSERT_EQ(wm_CountryWinProcessKey(key), 0x80000000u); }
    static void Keys(int32_t key, int32_t times)
    {
        for (int32_t i = 0; i < times; ++i) {
            Key(key);
        }
    }
    // The colour of row s (from 1) at the right end of its bar, away from
    // the text.
    // The window rises by the help bar as its list area shrinks, so rows
    // keep their places on the screen.
    static uint16_t RowColour(int32_t row) { return Fb(kAreaX + 200, kAreaY + kAreaHeight - 20 * row + 10); }
    // Pixels of row s (from 1) other than white over its text band.
    static int32_t Ink(int32_t row)
    {
        int32_t ink = 0;
        for (int32_t y = kAreaHeight - 20 * row + 2; y < kAreaHeight - 20 * row + 18; ++y) {
            for (int32_t x = 0; x < 200; ++x) {
                ink += Fb(kAreaX + x, kAreaY + y) != listwin::kWhite;
            }
        }
        return ink;
    }
    std::vector<int32_t> Shown() const { return Rows(win->Page()); }

    CCountryWin* win = nullptr;
};

TEST_F(CountryWindow, PagesOfTwelveWrapAtTheEnd)
{
    EXPECT_TRUE(Lists().Called("BuildCountries"));
    EXPECT_EQ(win->GetCount(), 13);
    Open();
    EXPECT_TRUE(win->IsShown());
    EXPECT_EQ(Shown(), Span(0, 11));
    EXPECT_EQ(win->Page().currentRow, 0);      // no current country: no row
    Keys(kKeyDown, 12);
    EXPECT_EQ(win->Page().currentRow, 12);
    EXPECT_EQ(RowColour(12), listwin::kNavy);
    EXPECT_EQ(RowColour(11), listwin::kWhite);

    Key(kKeyDown);                              // past the last row: next page
    EXPECT_EQ(Shown(), Span(12, 12));
    EXPECT_EQ(win->Page().currentRow, 1);
    EXPECT_EQ(RowColour(1), listwin::kNavy);
    EXPECT_EQ(Ink(2), 0);

    Key(kKeyNextPage);                          // at the end: wraps to the first page
    EXPECT_EQ(Shown(), Span(0, 11));
    EXPECT_EQ(win->Page().currentRow, 1);

    Key(kKeyPreviousPage);                      // on the first page: nothing
    EXPECT_EQ(Shown(), Span(0, 11));
    EXPECT_EQ(win->Page().currentRow, 1);
    Key(kKeyUp);
    EXPECT_EQ(win->Page().currentRow, 1);

    Key(kKeyNextPage);
    Key(kKeyPreviousPage);                      // back: the last row selected
    EXPECT_EQ(Shown(), Span(0, 11));
    EXPECT_EQ(win->Page().currentRow, 12);
    EXPECT_EQ(RowColour(12), listwin::kNavy);
    Key(kKeyUp);
    EXPECT_EQ(win->Page().currentRow, 11);
    EXPECT_EQ(RowColour(11), listwin::kNavy);
    EXPECT_EQ(RowColour(12), listwin::kWhite);
}

TEST_F(CountryWindow, ChoosingAndReopening)
{
    // Enter right after opening, no row selected: the first country.
    Open();
    Key(kKeyConfirm);
    EXPECT_EQ(win->m_chosenIndex, 0);
    EXPECT_EQ(win->m_chosenName, "Andorra");
    EXPECT_EQ(wm_GetCurrentAddress()->country, "Andorra");
    EXPECT_TRUE(Lists().Called("wm_CityWinOpen"));
    EXPECT_FALSE(win->IsShown());

    // Chosen with the down key from the row the window opens on, reopened:
    // the country's row when it is on the first page, else row 1.
    const struct {
        int32_t position;
        int32_t rowOnReopen;
    } cases[] = {{4, 5}, {11, 12}, {12, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        Open();
        Keys(kKeyDown, c.position - win->Page().currentRow + 1);
        Key(kKeyConfirm);
        EXPECT_EQ(win->m_chosenIndex, c.position);
        EXPECT_EQ(win->m_chosenName, kCountries[c.position]);
        Open();
        EXPECT_EQ(Shown(), Span(0, 11));
        EXPECT_EQ(win->Page().currentRow, c.rowOnReopen);
        EXPECT_EQ(RowColour(c.rowOnReopen), listwin::kNavy);
        win->Hide();
    }
}

TEST_F(CountryWindow, SidewaysScrollStopsAtTheLongestName)
{
    Open();
    Key(kKeyLeft);                              // no row selected: nothing
    EXPECT_EQ(win->Page().textOffset, 0);
    const int32_t italyInk = Ink(10);
    EXPECT_GT(italyInk, 0);

    EXPECT_EQ(win->LongestVisibleName(), 33);
    Keys(kKeyRight, 20);
    EXPECT_EQ(win->Page().textOffset, 33 - 22);
    EXPECT_EQ(Ink(10), 0);                      // "Italy" is shorter than the offset
    EXPECT_GT(Ink(3), 0);

    Keys(kKeyDown, 2);
    Keys(kKeyLeft, 20);
    EXPECT_EQ(win->Page().textOffset, 0);
    EXPECT_EQ(Ink(10), italyInk);
    scr_CompareWithReference(Cut(0, 0, 240, 320), std::string(K5_TEST_SOURCE_DIR) + "/reference/country_list.png",
                             "country_list");
}

TEST_F(CountryWindow, CancelBringsTheAddressWindowBack)
{
    wm_SetCurrentWindow(WINID_COUNTRY_LIST);
    Open();
    Key(kKeyCancel);
    EXPECT_TRUE(Lists().Called("wm_AddressSearchRun 0"));
    EXPECT_FALSE(win->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_GOTO_ADDRESS);
    EXPECT_EQ(win->m_chosenIndex, -1);

    // The address window failing: its result, the window left as it was.
    Open();
    Lists().addressRunResult = 0x00000005u;
    EXPECT_EQ(wm_CountryWinProcessKey(kKeyCancel), 0x00000005u);
    EXPECT_TRUE(win->IsShown());
}

TEST_F(CountryWindow, HelpBarGivesTenRows)
{
    HelpBars(1);
    Open();
    EXPECT_TRUE(Lists().Called("wm_ListLegendBarShowHide 0"));
    EXPECT_EQ(Shown(), Span(0, 9));
    Keys(kKeyDown, 10);
    EXPECT_EQ(RowColour(10), listwin::kNavy);
    Key(kKeyDown);
    EXPECT_EQ(Shown(), Span(10, 12));
    Key(kKeyConfirm);
    EXPECT_EQ(win->m_chosenName, "Liechtenstein");
    EXPECT_TRUE(Lists().Called("wm_ListLegendBarShowHide 1"));
}

} // namespace
