// The pilot book: loading an object's sections, numbered pages with their
// index, following links inside the books, and the Index / Next / Previous
// bar; hostile books and paths.
#include "road/gui/CurrentWindow.h"
#include "road/gui/InstrumentWindows.h"
#include "road/gui/portguide/PortGuide.h"
#include "road/gui/tests/portguide/portguide_test.h"
#include "road/gui/wm_windows.h"
#include "tools/pilotpages/pilotpages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kDone = 0x80000000u;

// Writes real page files below a test folder and then drives the pilot book through the strip, the
// bar or direct calls.
class PilotBook : public PortGuideTest {
protected:
    // The pilot book is hidden first, then the strip it belongs to, so that a page left open by
    // one test is not still showing in the next.
    void TearDown() override
    {
        wm_PilotBookHide();
        wm_Win13Get()->Hide();
        wm_Win14Get()->Hide();
        PortGuideTest::TearDown();
    }
    // root_ goes in front only where the test writes files. The paths the pilot book reports do
    // not contain it, as the full path expected in the index test shows. The relative name is
    // appended directly, so the book root has to end in a slash.
    std::string Root() const { return root_ + wm_PilotBookRoot(Guide().dataPath); }
    // The relative name may climb with "..", which lets tests put files beside or above the book's
    // own folder. Missing folders are created on the way.
    void Page(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path path = Root() + relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream is closed at the end of this statement, so the page is complete on
        // disk before the book reads it. Binary mode keeps the bytes unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A book of pages 1 to 5 and an index in one folder.
    void Book(const std::string& folder) const
    {
        for (int n = 1; n <= 5; ++n) {
            Page(folder + std::to_string(n) + ".htm", pilotpages::numberedPage(n, 5));
        }
        Page(folder + "index.htm", pilotpages::indexPage(5));
    }
    // Every section gets the same port and text, so tests can expect equal heights and a count
    // equal to the number asked for.
    static std::vector<pilotpages::Section> Sections(const std::string& port, int count)
    {
        const pilotpages::Section alike{port, {"Approach: keep the light on the bow.", "Berths on the quay, 4 m."}};
        return std::vector<pilotpages::Section>(static_cast<size_t>(count), alike);
    }
    // The strip opens on its first tab, and key 77 moves on to the second, where the pilot book is
    // shown.
    void Open(const OBJECTINFO& object)
    {
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        ASSERT_EQ(wm_PortServicesOpen(&object), kDone);
        ASSERT_EQ(wm_Win13ProcessKey(77), kDone) << "the Info tab";
    }
    static OBJECTINFO Port(const std::string& name, const std::string& page)
    {
        OBJECTINFO object = Object(name);
        object.htmlPage = page;
        return object;
    }
};

TEST_F(PilotBook, SectionsOfThePortAreCountedAndShownOneByOne)
{
    std::vector<pilotpages::Section> sections = Sections("Funchal", 3);
    // The foreign section goes to second place, giving Funchal, Porto Santo, Funchal, Funchal. The
    // count must skip it, and stepping must jump over it.
    sections.insert(sections.begin() + 1, {"Porto Santo", {"Other port."}});
    Page("madeira.htm", pilotpages::sectionedPage("Madeira", sections));
    const OBJECTINFO port = Port("Funchal", "madeira.htm");
    Open(port);
    const PILOTBOOKSTATE& s = wm_PilotBookState();
    EXPECT_EQ(s.sectionCount, 3);
    EXPECT_EQ(s.displayMode, 1);
    EXPECT_EQ(s.currentSection, 0);
    EXPECT_TRUE(wm_PilotBookHasContent());
    EXPECT_TRUE(wm_PilotBookGet()->IsShown());
    const uint16_t* heights = wm_PilotBookSectionHeights();
    EXPECT_GT(heights[0], 0);
    // The heights cover only the port's own sections. The total never falls below 228, even when
    // the sections together are shorter.
    EXPECT_EQ(s.totalSectionHeight, std::max(heights[0] + heights[1] + heights[2], 228));
    const int32_t first = s.offset;
    ASSERT_EQ(wm_PilotBookNext(), kDone);
    EXPECT_EQ(s.currentSection, 1);
    // Without the other port's section in between, the second one would start right after the
    // first, at about first + heights[0].
    EXPECT_GT(s.offset, first + heights[0]) << "past the other port's section";
    ASSERT_EQ(wm_PilotBookPrevious(), kDone);
    EXPECT_EQ(s.currentSection, 0);
    EXPECT_LT(s.offset, first + heights[0]) << "back on the first section";
}

TEST_F(PilotBook, TwentyFiveSectionsAreCountedAndTwentyHeightsKept)
{
    Page("many.htm", pilotpages::sectionedPage("Many", Sections("Horta", 25)));
    const OBJECTINFO port = Port("Horta", "many.htm");
    // Loading directly is enough here, because the state and the heights are filled without any
    // window being shown.
    ASSERT_EQ(wm_PilotBookLoad(&port), kDone);
    const PILOTBOOKSTATE& s = wm_PilotBookState();
    EXPECT_EQ(s.sectionCount, 25);
    const uint16_t* heights = wm_PilotBookSectionHeights();
    int32_t kept = 0;
    // The table keeps 20 heights, so the loop stops there even though 25 sections were counted.
    for (int i = 0; i < 20; ++i) {
        EXPECT_GT(heights[i], 0) << i;
        // The first section may differ in height, so the comparison uses the second one as its
        // model.
        if (i > 1) {
            EXPECT_EQ(heights[i], heights[1]) << "sections after the first are alike";
        }
        kept += heights[i];
    }
    // Five more sections add about five heights. Asking for more than four leaves room for small
    // differences but still fails if the extra sections were dropped.
    EXPECT_GT(s.totalSectionHeight, kept + 4 * heights[1]) << "the five sections beyond the table counted too";
}

TEST_F(PilotBook, ANumberedBookStartsOnItsIndexAndTheBarStepsToTheLastPage)
{
    Book("Azores/");
    // No section belongs to "Nowhere", so the book is read as numbered pages, mode 2. The name
    // 3.htm tells which folder and extension to use, but the book opens on the index.
    const OBJECTINFO port = Port("Nowhere", "Azores/3.htm");
    Open(port);
    const PILOTBOOKSTATE& s = wm_PilotBookState();
    EXPECT_EQ(s.displayMode, 2);
    // Five pages and the index make 6. The index counts as page -1, which is why that is both the
    // lowest page and the current one.
    EXPECT_EQ(s.pageCount, 6);
    EXPECT_EQ(s.lowestPage, -1);
    EXPECT_EQ(s.highestPage, 5);
    EXPECT_TRUE(s.indexPresent);
    EXPECT_EQ(s.extension, ".htm");
    EXPECT_EQ(s.currentPage, -1);
    ASSERT_EQ(wm_PilotBookUpdateButtons(true), kDone);
    // Nothing comes before the index, so Previous stays disabled.
    EXPECT_EQ(wm_PilotBarEnabled(), PILOTBAR_INDEX | PILOTBAR_NEXT);
    wm_SetCurrentWindow(WINID_PORT_SERVICES);
    ASSERT_EQ(wm_PilotBarEnter(), kDone);
    // The bar is entered on Index, position 0, and one press to the right puts the focus on Next.
    ASSERT_EQ(wm_Win15ProcessKey(77), kDone);
    ASSERT_EQ(wm_PilotBarFocus(), 1);
    for (int page = 1; page <= 5; ++page) {
        ASSERT_EQ(wm_Win15ProcessKey(28), kDone);
        EXPECT_EQ(s.currentPage, page) << "page 0 is skipped";
        // The last six characters are the slash, one digit and ".htm", so this checks the file
        // really opened and not just the page number.
        EXPECT_EQ(s.currentPagePath.substr(s.currentPagePath.size() - 6), "/" + std::to_string(page) + ".htm");
    }
    EXPECT_EQ(wm_PilotBarFocus(), 2) << "on the last page the focus moves to Previous";
    EXPECT_EQ(wm_PilotBarEnabled() & PILOTBAR_NEXT, 0);
    ExpectReference(Cut(0, 0, 240, 320), "pilot_book_last_page");
    // The focus has already moved to Previous, so the same key now steps back from 5 to 4.
    ASSERT_EQ(wm_Win15ProcessKey(28), kDone);
    EXPECT_EQ(s.currentPage, 4);
}

TEST_F(PilotBook, LinksAreFollowedInsideTheBooksOnly)
{
    // The links cover three cases: a page in the neighbouring chapter, a page that exists only as
    // 3.pbp although the link says 3.htm, and a file outside the books.
    Page("7.htm", "<html><body><p><a href=\"../CHP12/2.htm\">next chapter</a> "
                      "<a href=\"../CHP12/3.htm\">pbp page</a> "
                      "<a href=\"../../../Image/x.htm\">outside</a></p></body></html>");
    Page("../CHP12/2.htm", pilotpages::numberedPage(2, 3));
    Page("../CHP12/1.htm", pilotpages::numberedPage(1, 3));
    Page("../CHP12/3.pbp", pilotpages::numberedPage(3, 3));
    // The outside page really exists, in the Image folder beside PB, so the link must fail because
    // of where it leads and not because the file is missing.
    Page("../../../Image/x.htm", pilotpages::numberedPage(1, 1));
    const OBJECTINFO port = Port("Nowhere", "7.htm");
    struct Case {
        int rights;
        bool opened;
        const char* extension;
        int16_t page;
    };
    // The first link already has the focus, so the number of right presses picks the link. The
    // extension and page are compared only when a link opens.
    for (const Case& c : {Case{0, true, ".htm", 2}, Case{1, true, ".pbp", 3}, Case{2, false, "", 0}}) {
        Open(port);
        ASSERT_EQ(wm_PilotBookFocusPage(), kDone);
        for (int i = 0; i < c.rights; ++i) {
            ASSERT_EQ(wm_PilotBookProcessKey(77), kDone);
        }
        ASSERT_EQ(wm_PilotBookProcessKey(28), kDone);
        const PILOTBOOKSTATE& s = wm_PilotBookState();
        EXPECT_EQ(s.hasPages, c.opened) << c.rights;
        if (c.opened) {
            EXPECT_EQ(s.extension, c.extension);
            EXPECT_EQ(s.currentPage, c.page);
            EXPECT_NE(s.pageFolder.find("/CHP12/"), std::string::npos) << s.pageFolder;
        } else {
            EXPECT_EQ(s.pageFolder.find("Image"), std::string::npos) << "never read above the books";
        }
        // Hide both windows so that each case starts again from 7.htm and its first link.
        wm_PilotBookHide();
        wm_Win13Get()->Hide();
    }
}

TEST_F(PilotBook, IndexShowsTheIndexAboveTheFolderButNeverAboveTheBooks)
{
    // The book has its own index in Azores/, and a second one lies in the folder above. Since the
    // book already opens on its own, asking for the index again must climb one folder.
    Book("Azores/");
    Page("index.htm", pilotpages::indexPage(5));
    // This file lands in PB, the top folder of the books, and the link in Other/7.htm climbs three
    // levels to reach it.
    Page("../../2.htm", pilotpages::numberedPage(2, 2));
    Page("Other/7.htm", "<html><body><a href=\"../../../2.htm\">top</a></body></html>");
    const OBJECTINFO port = Port("Nowhere", "Azores/3.htm");
    Open(port);
    const PILOTBOOKSTATE& s = wm_PilotBookState();
    ASSERT_EQ(wm_PilotBookShowIndex(), kDone);
    EXPECT_EQ(s.currentPagePath, "/mnt/SD/Maps/Quillare/Charts/PB/Book4/CHP11/index.htm")
        << "the folder above the book's";
    EXPECT_EQ(s.displayMode, 2);
    wm_PilotBookHide();
    wm_Win13Get()->Hide();

    // A link up to the books' own folder is followed; the index above it
    // would be outside the books.
    const OBJECTINFO top = Port("Nowhere", "Other/7.htm");
    Open(top);
    ASSERT_EQ(wm_PilotBookProcessKey(28), kDone);
    ASSERT_TRUE(s.hasPages);
    EXPECT_EQ(s.currentPage, 2);
    // From PB the next index up would lie in Charts, outside the books. The request still returns
    // kDone, but no page is left open.
    ASSERT_EQ(wm_PilotBookShowIndex(), kDone);
    EXPECT_FALSE(s.hasPages) << "Unable to Open file";
}

TEST_F(PilotBook, ScrollingStopsAtTheEndsOfTheContent)
{
    std::string page = "<html><body>";
    // Sixty paragraphs make a page far taller than one view, so that scrolling has a real end to
    // reach.
    for (int i = 0; i < 60; ++i) {
        page += "<p>Line " + std::to_string(i) + " of the sailing directions.</p>\n";
    }
    Page("Long/1.htm", page + "</body></html>");
    const OBJECTINFO port = Port("Nowhere", "Long/1.htm");
    Open(port);
    ASSERT_EQ(wm_PilotBookFocusPage(), kDone);
    const PILOTBOOKSTATE& s = wm_PilotBookState();
    ASSERT_EQ(s.displayMode, 2);
    int32_t last = -1;
    // The loop ends once a press no longer changes the offset. Starting last at -1 lets the first
    // press happen, and the limit of 200 stops the test from hanging if scrolling never settles.
    for (int i = 0; i < 200 && s.offset != last; ++i) {
        last = s.offset;
        ASSERT_EQ(wm_PilotBookProcessKey(80), kDone);
    }
    EXPECT_GT(last, 228) << "the page scrolled down";
    ASSERT_EQ(wm_PilotBookProcessKey(80), kDone);
    EXPECT_EQ(s.offset, last) << "DOWN at the end";
    ASSERT_EQ(wm_PilotBookProcessKey(78), kDone);
    EXPECT_EQ(s.offset, last) << "ZOOM+ at the end";
    for (int i = 0; i < 200 && s.offset > 1; ++i) {
        // Alternates the two upward keys so that both are used on the way back.
        ASSERT_EQ(wm_PilotBookProcessKey(i % 2 ? 72 : 74), kDone);
    }
    const int32_t top = s.offset;
    // The start may be offset 0 or 1, so the test takes the value it reached and only requires
    // that another press leaves it there.
    EXPECT_LE(top, 1);
    ASSERT_EQ(wm_PilotBookProcessKey(72), kDone);
    EXPECT_EQ(s.offset, top) << "UP at the start";
}

TEST_F(PilotBook, AMissingOrOverlongPageLeavesTheInfoTabEmpty)
{
    Page("../../../Image/3.htm", pilotpages::numberedPage(3, 3));
    // Four ways to have no page: a file that does not exist, a name of 304 characters, an empty
    // name, and an existing file outside the books. Load and show still return kDone, so only the
    // content flag and the window tell that nothing came of it.
    for (const std::string& page : {std::string("absent.htm"), std::string(300, 'a') + ".htm", std::string(),
                                    std::string("../../../Image/3.htm")}) {
        const OBJECTINFO port = Port("Nowhere", page);
        ASSERT_EQ(wm_PilotBookLoad(&port), kDone);
        EXPECT_FALSE(wm_PilotBookHasContent()) << page.size();
        EXPECT_EQ(wm_PilotBookShow(), kDone);
        EXPECT_FALSE(wm_PilotBookGet()->IsShown());
    }
}

TEST_F(PilotBook, TheBarKeepsItsFocusOnEnabledButtonsAndPageClosesTheGuide)
{
    Page("madeira.htm", pilotpages::sectionedPage("Madeira", Sections("Funchal", 1)));
    const OBJECTINFO port = Port("Funchal", "madeira.htm");
    Open(port);
    ASSERT_EQ(wm_Win13ProcessKey(80), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_PORT_INDEX);
    EXPECT_EQ(wm_PilotBarFocus(), 0);
    // A single section has nothing before or after it, so both arrows have no other enabled button
    // to move to.
    for (int key : {77, 75, 77}) {
        ASSERT_EQ(wm_Win15ProcessKey(key), kDone);
        EXPECT_EQ(wm_PilotBarFocus(), 0) << "only Index is enabled";
    }
    ASSERT_EQ(wm_Win15ProcessKey(80), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_PILOT_BOOK);
    // On the page, key 47 only goes back to the bar. The same key on the bar closes the whole
    // guide, as the end of this test checks.
    ASSERT_EQ(wm_PilotBookProcessKey(47), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_PORT_INDEX);
    // With Index and Next disabled the bar finds no button to start on, reports focus -1 and hands
    // control to the page.
    ASSERT_EQ(wm_PilotBarSetButtons(PILOTBAR_PREVIOUS), kDone);
    wm_SetCurrentWindow(WINID_PORT_SERVICES);
    ASSERT_EQ(wm_PilotBarEnter(), kDone);
    EXPECT_EQ(wm_PilotBarFocus(), -1);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_PILOT_BOOK) << "only Previous: the page takes the focus";
    // The page is current at this point, so the bar is made current by hand before it gets the
    // closing key.
    wm_SetCurrentWindow(WINID_PORT_INDEX);
    ASSERT_EQ(wm_Win15ProcessKey(47), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    for (CWin* w : {wm_Win15Get(), wm_PilotBookGet(), wm_Win13Get(), wm_ObjectInfoGet()}) {
        EXPECT_FALSE(w->IsShown());
    }
}

TEST_F(PilotBook, ASectionWithTheBarLooksRight)
{
    // Two sections give the bar something to step to. Key 80 then moves the focus onto the bar, so
    // the picture shows the section together with a focused button.
    Page("madeira.htm", pilotpages::sectionedPage("Madeira", Sections("Funchal", 2)));
    const OBJECTINFO port = Port("Funchal", "madeira.htm");
    Open(port);
    ASSERT_EQ(wm_Win13ProcessKey(80), kDone);
    ExpectReference(Cut(0, 0, 240, 320), "pilot_book_section");
}

} // namespace
