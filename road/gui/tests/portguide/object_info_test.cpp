// Window 11's entries, opening decisions and paging, window 12's rows, pages
// and sideways shift.
#include "road/gui/CurrentWindow.h"
#include "road/gui/InstrumentWindows.h"
#include "road/gui/portguide/ObjectInfoWin.h"
#include "road/gui/portguide/PortGuide.h"
#include "road/gui/tests/portguide/portguide_test.h"
#include "road/gui/wm_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The result the tests expect from window calls, whether or not a window opens: a call that only
// raises a message box returns it too. What happened therefore has to be checked through the
// current window, IsShown() or the recorded calls.
constexpr uint32_t kDone = 0x80000000u;
using Calls = std::vector<std::string>;

// The cast is unchecked, so it holds only while wm_ObjectInfoGet() returns a CVirtualObjectInfo.
// The tests need the derived type for Selected(), ViewBottom(), Range() and the end positions.
CVirtualObjectInfo& Win11() { return *static_cast<CVirtualObjectInfo*>(wm_ObjectInfoGet()); }

class ObjectInfo : public PortGuideTest {
protected:
    // The windows come from free getters and not from the fixture, so whatever a test leaves open
    // would still be there for the next one. Windows 11 and 12 are closed through their own key
    // 47, which also drops their content, while 13 and 14 are just hidden. The base class is torn
    // down last, after the windows are gone.
    void TearDown() override
    {
        if (Win11().IsShown()) {
            wm_ObjectInfoProcessKey(47);
        }
        if (wm_Win12Get()->IsShown()) {
            wm_Win12ProcessKey(47);
        }
        wm_Win13Get()->Hide();
        wm_Win14Get()->Hide();
        PortGuideTest::TearDown();
    }
    // Objects whose texts are the lengths given.
    static std::vector<OBJECTINFO> OfLengths(const std::vector<size_t>& lengths)
    {
        std::vector<OBJECTINFO> objects;
        for (size_t i = 0; i < lengths.size(); ++i) {
            // Each text repeats its own letter and each id is 10 plus the index, so {5, 5} gives
            // "AAAAA" with id 10 and "BBBBB" with id 11. Tests that look up details by id rely on
            // this numbering.
            const std::string text(lengths[i], static_cast<char>('A' + i));
            objects.push_back(Object(text, static_cast<int32_t>(10 + i)));
        }
        return objects;
    }
    // A failed ASSERT in a helper leaves only the helper, not the calling test, so after a failed
    // open the test's later checks still run and fail as well.
    static void Open(const std::vector<OBJECTINFO>& objects)
    {
        ASSERT_EQ(wm_ObjectInfoOpen(wm_ObjectInfoGet(), objects), kDone);
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_OBJECT_INFO);
    }
};

TEST_F(ObjectInfo, EntriesJoinTheTextsAndTakeTheirWrappedHeights)
{
    struct Case {
        size_t length;
        uint32_t height;
    };
    // The lengths sit on both sides of each step. Heights change after 48 and after 72 characters,
    // multiples of 24, but passing 24 changes nothing: one and two lines share the height of 45, a
    // third line gives 59 and a fourth 77.
    for (const Case& c : {Case{0, 45}, Case{1, 45}, Case{24, 45}, Case{25, 45}, Case{48, 45}, Case{49, 59},
                          Case{72, 59}, Case{73, 77}}) {
        EXPECT_EQ(objectinfo_EntryHeight(c.length), c.height) << c.length;
    }
    OBJECTINFO full = Object("Peak");
    full.heightText = "2350m";
    full.telephone = "0123";
    full.city = "Town";
    OBJECTINFO sparse = Object("Hut", 7);
    sparse.city = "Village";
    CVirtualObjectInfo& w = Win11();
    // The three records cover a full join, a join with empty fields left out together with their
    // separators, and a text one character past the 48 limit.
    w.SetObjects({full, sparse, Object(std::string(49, 'x'), 8)});
    ASSERT_EQ(w.Objects().size(), 3u);
    EXPECT_EQ(w.Objects()[0].text, "Peak - 2350m - 0123 - Town");
    EXPECT_EQ(w.Objects()[1].text, "Hut - Village");
    EXPECT_EQ(w.Objects()[1].objectId, 7u);
    // Each slot is the entry height plus 2, and the ends add up: 45 + 2 = 47, 47 + 47 = 94, 94 +
    // 59 + 2 = 155. GetObjectHeight() returns the slot, so the last one is 155 - 94 = 61 and not
    // 59.
    EXPECT_EQ(w.EndPositions(), (std::vector<uint32_t>{47, 94, 155}));
    EXPECT_EQ(w.GetObjectHeight(2), 61u);
    EXPECT_EQ(w.GetObjectHeight(3), 0u) << "beyond the last entry";
}

TEST_F(ObjectInfo, TheFirstRecordDecidesTheWindow)
{
    OBJECTINFO port = Object("Port");
    port.htmlPage = "port.htm";
    OBJECTINFO pictured = Object("Pictured");
    pictured.imageNames = {"a.jpg"};
    OBJECTINFO bare = Object("Viewpoint", 1, OBJECTKIND_PHOTO_POINT);
    struct Case {
        const char* what;
        std::vector<OBJECTINFO> objects;
        int32_t current;
        Calls calls;
    };
    // Only the first record counts. A page or a picture there leads to window 13, and a photo
    // point without pictures gives the same message box as an empty list, even with a plain object
    // behind it. The last case has its port second and still gets the list.
    const Case cases[] = {
        {"nothing", {}, WINID_MAP_SCREEN, {"msgbox 290 160 1"}},
        {"a photo point without photos", {bare, Object("Other")}, WINID_MAP_SCREEN, {"msgbox 290 160 1"}},
        {"a pilot book first", {port, Object("Other")}, WINID_PORT_SERVICES, {}},
        {"photos first", {pictured}, WINID_PORT_SERVICES, {}},
        {"a port after the first", {Object("Plain"), port}, WINID_OBJECT_INFO, {"keymap 240 300"}},
    };
    for (const Case& c : cases) {
        // Start each case from the map with an empty call log, or a case that opens nothing would
        // be judged by the window and calls of the case before.
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        Guide().calls.clear();
        ASSERT_EQ(wm_ObjectInfoOpen(wm_ObjectInfoGet(), c.objects), kDone) << c.what;
        EXPECT_EQ(wm_GetCurrentWindow(), c.current) << c.what;
        EXPECT_EQ(Guide().calls, c.calls) << c.what;
        wm_Win13Get()->Hide();
        Win11().Hide();
    }
}

TEST_F(ObjectInfo, AListThatFitsMovesTheSelectionByOneAndNeverScrolls)
{
    // Two entries of 45 and 59 pixels end at 47 and 108, within the 132 of
    // the view.
    Open(OfLengths({10, 49}));
    CVirtualObjectInfo& w = Win11();
    struct Step {
        int32_t key;
        uint32_t selected;
    };
    // Keys 80 and 78 both move down and 74 and 72 both move up. With the whole list in view the
    // paging keys step by one entry too, and the selection stops at 0 and 1 instead of wrapping.
    for (const Step& s : {Step{80, 1}, Step{78, 1}, Step{80, 1}, Step{74, 0}, Step{72, 0}, Step{74, 0}, Step{78, 1},
                          Step{72, 0}}) {
        ASSERT_EQ(wm_ObjectInfoProcessKey(s.key), kDone);
        EXPECT_EQ(w.Selected(), s.selected) << "key " << s.key;
        EXPECT_EQ(w.ViewBottom(), 132u);
    }
    // The bar counts in units of 18 pixels, rounded down: 108 / 18 = 6 units of content against
    // 132 / 18 = 7 visible, so there is nothing to scroll.
    EXPECT_EQ(w.Range().count, 108 / 18);
    EXPECT_EQ(w.Range().visible, 7);
}

TEST_F(ObjectInfo, ALongListPagesAndScrollsItsBar)
{
    // Six slots of 47: ends 47, 94, 141, 188, 235, 282.
    Open(OfLengths({5, 5, 5, 5, 5, 5}));
    CVirtualObjectInfo& w = Win11();
    struct Step {
        int32_t key;
        uint32_t selected;
        uint32_t bottom;
    };
    // The view covers the 132 pixels above its bottom. Entry 2 ends at 141, just below the first
    // view, so the bottom moves to 141. Entry 3 starts at 141, fully outside, so it goes to the
    // top of the view: 141 + 132 = 273. Further down the bottom stops at the content's end, 282.
    // Going back up to entry 3 puts its start at the top again, 273, and entry 2 then lies wholly
    // above, so the bottom returns to 141.
    const Step steps[] = {
        {80, 1, 132}, {80, 2, 141}, {80, 3, 273}, {78, 5, 282}, {78, 5, 282}, {80, 5, 282}, {72, 4, 282},
        {72, 3, 273}, {74, 2, 141}, {74, 0, 132}, {72, 0, 132}, {74, 0, 132},
    };
    for (const Step& s : steps) {
        ASSERT_EQ(wm_ObjectInfoProcessKey(s.key), kDone);
        EXPECT_EQ(w.Selected(), s.selected) << "key " << s.key << " to " << s.selected;
        EXPECT_EQ(w.ViewBottom(), s.bottom) << "key " << s.key << " to " << s.selected;
        const uint32_t end = w.GetObjectEndPosition(w.Selected());
        EXPECT_TRUE(end - w.GetObjectHeight(w.Selected()) >= w.ViewBottom() - 132 && end <= w.ViewBottom())
            << "the selected entry is in view";
        // The bar's first unit is the view's top in steps of 18, capped so that the visible part
        // stays within the count. At bottom 282 the top is 150, and 150 / 18 gives 8. The cast
        // keeps the arithmetic signed and gives std::min two values of one type.
        EXPECT_EQ(w.Range().first, std::min<int32_t>((static_cast<int32_t>(w.ViewBottom()) - 132) / 18,
                                                     w.Range().count - w.Range().visible));
    }
}

TEST_F(ObjectInfo, EnterOpensTheDetailsAndPageCloses)
{
    // The details are keyed by object id, and 11 is the second entry from OfLengths(), which is
    // why the selection moves down once before key 28 opens window 12.
    Guide().details[11] = {{"TEL:", "0123"}};
    Open(OfLengths({5, 5}));
    ASSERT_EQ(wm_ObjectInfoProcessKey(80), kDone);
    ASSERT_EQ(wm_ObjectInfoProcessKey(28), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_OBJECT_DETAILS);
    ASSERT_EQ(wm_Win12ProcessKey(47), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_OBJECT_INFO);
    EXPECT_FALSE(wm_Win12Get()->IsShown());
    // Closing window 12 has to drop its rows as well as hide it; the list below stays open and
    // becomes current again.
    EXPECT_EQ(wm_Win12AttributeCount(), 0u);
    Guide().calls.clear();
    ASSERT_EQ(wm_ObjectInfoProcessKey(83), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    EXPECT_FALSE(Win11().IsShown());
    EXPECT_TRUE(Win11().EndPositions().empty());
    EXPECT_EQ(Guide().calls, Calls{"keymap 60 300"});
}

TEST_F(ObjectInfo, AKindBeyondTheIconTableDrawsIconZero)
{
    // A table of two icons makes kind 5000 fall outside it while kinds 0 and 1 are inside.
    Guide().icons = {0, 3};
    Open({Object("Far kind", 1, 5000), Object("Kind zero", 2, 0), Object("Known", 3, 1)});
    // Moving the selection to the third entry leaves both compared entries unselected, so their
    // icons can be compared pixel by pixel.
    ASSERT_EQ(wm_ObjectInfoProcessKey(80), kDone);
    ASSERT_EQ(wm_ObjectInfoProcessKey(80), kDone);
    ASSERT_EQ(Win11().ViewBottom(), 141u);
    // The view 9 pixels down: the unselected first and second entries' tops
    // at 141 and 94 of the area, their icons 30 below (16 pixels from x 12
    // of the screen).
    const Rgb565Image far = Cut(12, 160 + 5 + 111, 16, 16);
    const Rgb565Image zero = Cut(12, 160 + 5 + 64, 16, 16);
    EXPECT_EQ(far.pixels, zero.pixels);
    // Two empty cuts would also be equal, so at least one of the 256 pixels has to differ from
    // white.
    EXPECT_LT(std::count(zero.pixels.begin(), zero.pixels.end(), kWhite), 16 * 16) << "an icon is drawn";
}

TEST_F(ObjectInfo, ThreeEntriesLookRight)
{
    OBJECTINFO summit = Object("Grand Summit");
    summit.heightText = "2350m";
    summit.city = "Alpville";
    OBJECTINFO cafe = Object("Cafe at the long lakeside promenade");
    cafe.telephone = "+41 27 123 45 67";
    Guide().icons = {0, 1, 2, 3, 4, 5};
    // The joined texts are 31, 7 and 54 characters long, giving slots that end at 47, 94 and 155.
    // The third passes the view's 132 pixels, so the picture also covers an entry cut off at the
    // edge.
    Open({summit, Object("Station", 3, 2), cafe});
    ASSERT_EQ(wm_ObjectInfoProcessKey(80), kDone);
    ExpectReference(Cut(0, 160, 240, 160), "object_info_three");
}

// Deriving from ObjectInfo brings its TearDown along, which closes window 12 and the list beneath
// it.
class ObjectDetails : public ObjectInfo {
protected:
    static std::vector<OBJECT_ATTRIBUTE> Attributes(int32_t count)
    {
        std::vector<OBJECT_ATTRIBUTE> attributes;
        for (int32_t i = 0; i < count; ++i) {
            attributes.push_back({"A" + std::to_string(i) + ":", "value " + std::to_string(i)});
        }
        return attributes;
    }
};

TEST_F(ObjectDetails, AnObjectWithoutAttributesOpensNothing)
{
    Open(OfLengths({5}));
    // Id 10 is the object in the list, but no details were set for it. The call still returns
    // kDone, and the list stays current.
    ASSERT_EQ(wm_Win12Open(wm_Win12Get(), 10), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_OBJECT_INFO);
    EXPECT_FALSE(wm_Win12Get()->IsShown());
}

TEST_F(ObjectDetails, SevenAttributesPageToTheSecondPage)
{
    Guide().details[4] = Attributes(7);
    ASSERT_EQ(wm_Win12Open(wm_Win12Get(), 4), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_OBJECT_DETAILS);
    // A reference to the live rows, so the checks in the loop see each key's effect without
    // fetching it again.
    const PAGELIST& rows = wm_Win12Rows();
    EXPECT_EQ(rows.visibleRows, 6);
    struct Step {
        int32_t key;
        int32_t row;
        int32_t firstItem;
    };
    // Rows count from 1 and items from 0, so the selected item is firstItem + row - 1. Stepping
    // past row 6 turns to a page that starts at item 6. Key 78 then pulls the page back to 7 - 6 =
    // 1, where item 6 sits in row 6.
    const Step steps[] = {{80, 2, 0}, {80, 3, 0}, {80, 4, 0}, {80, 5, 0}, {80, 6, 0}, {80, 1, 6},
                          {78, 6, 1},  // the last pageful, the last attribute still selected
                          {74, 6, 0}, {74, 1, 0}, {72, 1, 0}};
    for (const Step& s : steps) {
        ASSERT_EQ(wm_Win12ProcessKey(s.key), kDone);
        EXPECT_EQ(rows.currentRow, s.row) << "key " << s.key;
        EXPECT_EQ(rows.itemIndex[0], s.firstItem) << "key " << s.key;
    }
}

TEST_F(ObjectDetails, ARowShiftsSidewaysUpToItsLength)
{
    Guide().details[4] = {{"NAM:", std::string(21, 'v')}, {"TEL:", "1"}};
    ASSERT_EQ(wm_Win12Open(wm_Win12Get(), 4), kDone);
    const PAGELIST& rows = wm_Win12Rows();
    // Seven presses against a limit of 5 show the offset stopping: with 21 characters, 16 remain
    // from the last offset on. The second loop starts at 4 because its first press already takes
    // one off, and it runs two presses beyond 0.
    for (int32_t i = 1; i <= 7; ++i) {
        ASSERT_EQ(wm_Win12ProcessKey(77), kDone);
        EXPECT_EQ(rows.textOffset, std::min(i, 5));
    }
    for (int32_t i = 4; i >= -2; --i) {
        ASSERT_EQ(wm_Win12ProcessKey(75), kDone);
        EXPECT_EQ(rows.textOffset, std::max(i, 0));
    }
}

TEST_F(ObjectDetails, TheRowsLookRight)
{
    Guide().details[4] = {{"TEL:", "+41 27 123 45 67"}, {"DSC:", "Cable car station"}, {"ELA:", "2350"}};
    ASSERT_EQ(wm_Win12Open(wm_Win12Get(), 4), kDone);
    // Selecting the second row puts both the selected and the unselected look into the picture.
    ASSERT_EQ(wm_Win12ProcessKey(80), kDone);
    ExpectReference(Cut(0, 0, 240, 160), "object_details");
}

} // namespace
