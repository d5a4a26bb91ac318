// Layout, hyperlinks, comments and paths of the page toolkit.
#include "marine/html/ht_dtd.h"
#include "marine/html/htk_internal.h"
#include "marine/html/tests/page_fixture.h"

#include <string>

namespace {

// 7 x 13 characters in a view of 240 with margins 10 and 5: a full line is 32 characters.
constexpr int32_t kCw = 7;
// With the line spacing of 3 a line advances by 16. From the top margin of 5 the bottoms of the
// first lines are 18, 34 and 50, the numbers used throughout these tests.
constexpr int32_t kCh = 13;

using Layout = PageTest;

TEST_F(Layout, AWordLongerThanALineIsCutIntoPiecesOfOneCharacterLess)
{
    ASSERT_EQ(load(std::string(80, 'x')), KTX_SUCCESS);
    ASSERT_EQ(page_->itemCount, 3);
    // The view has 240 - 10 - 5 = 225 pixels for text, enough for 32 characters of 7. A cut word
    // still gets 31 to a line, so 80 characters become 31 + 31 + 18.
    const int32_t lengths[] = {31, 31, 18}, bottoms[] = {18, 34, 50};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(page_->items[i].length, lengths[i]);
        EXPECT_EQ(page_->items[i].x, 10);
        EXPECT_EQ(page_->items[i].y, bottoms[i]);
        EXPECT_EQ(page_->items[i].width, lengths[i] * kCw);
    }
}

TEST_F(Layout, LinesBreakAtTheLastSpaceThatFits)
{
    // 20 + 3 + 20 characters: the break is the last space among the 32 that
    // fit; the spaces after it are skipped.
    ASSERT_EQ(load(std::string(20, 'a') + "   " + std::string(20, 'b')), KTX_SUCCESS);
    ASSERT_EQ(page_->itemCount, 2);
    // The third space, at index 22, is the break. It belongs to neither item, so the first keeps
    // 20 letters and two spaces.
    EXPECT_EQ(itemText(0), std::string(20, 'a') + "  ");
    EXPECT_EQ(itemText(1), std::string(20, 'b'));
    EXPECT_EQ(page_->items[1].x, 10);
    // A word that does not fit after other text: an empty item, and the word whole on the next line.
    ASSERT_EQ(load("<b>" + std::string(30, 'a') + "</b>" + std::string(10, 'c')), KTX_SUCCESS);
    ASSERT_EQ(page_->itemCount, 3);
    // The bold text takes 210 of the 225 pixels, which leaves room for two characters. The empty
    // item stays in the list at the place where the word did not fit, so code that walks the items
    // must accept a length of 0.
    EXPECT_EQ(page_->items[1].length, 0);
    EXPECT_EQ(page_->items[1].x, 10 + 30 * kCw);
    EXPECT_EQ(itemText(2), std::string(10, 'c'));
    EXPECT_EQ(page_->items[2].y, page_->items[0].y + kCh + 3);
}

TEST_F(Layout, AlignmentSharesTheFreeWidth)
{
    // CENTER: (240 - 10 - 5 - 28) / 2 = 98, rounded towards zero.
    ASSERT_EQ(load("<center>abcd</center>"), KTX_SUCCESS);
    ASSERT_EQ(page_->itemCount, 1);
    EXPECT_EQ(page_->items[0].x, 10 + 98);
    ASSERT_EQ(load("<p align=right>abcd</p>"), KTX_SUCCESS);
    // Right alignment shifts by the whole free width: 240 - 10 - 5 - 28 = 197.
    EXPECT_EQ(page_->items[0].x, 10 + 197);
    // PRE lines carry no alignment bits: right-aligned, in level 6's 9 x 15 font.
    ASSERT_EQ(load("<pre>ab\n</pre>"), KTX_SUCCESS);
    ASSERT_EQ(page_->itemCount, 1);
    EXPECT_EQ(page_->items[0].width, 18);
    EXPECT_EQ(page_->items[0].height, 15);
    EXPECT_EQ(page_->items[0].x, 10 + (240 - 15 - 18));
    // A free width of 1: half of it rounds to nothing.
    ASSERT_EQ(load("<center>" + std::string(32, 'w') + "</center>"), KTX_SUCCESS);
    EXPECT_EQ(page_->items[0].x, 10);
}

TEST_F(Layout, AnEmptyLineIsAsTallAsTheTextBeforeIt)
{
    ASSERT_EQ(load("a<br><br>b"), KTX_SUCCESS);
    // The empty line makes no item of its own; it shows in the y of the item after it.
    ASSERT_EQ(page_->itemCount, 2);
    EXPECT_EQ(page_->items[0].y, 5 + kCh);
    EXPECT_EQ(page_->items[1].y, 5 + kCh + 3 + kCh + 3 + kCh);
    // Content height: the last line's top and height, the spacing and the bottom margin.
    EXPECT_EQ(page_->settings.contentHeight, (5 + 3 * (kCh + 3)) + kCh + 3 + 5);
    // Text narrower than the view leaves the content as wide as the view. An unwrapped line that
    // is longer widens it.
    EXPECT_EQ(page_->settings.contentWidth, 240);
}

TEST_F(Layout, ImagesTakeTheirAttributesOr32By32AndShowNoImage)
{
    ASSERT_EQ(load("<img src=a.png alt=Quay><img src=b.png width=50>"), KTX_SUCCESS);
    ASSERT_EQ(page_->itemCount, 2);
    EXPECT_EQ(page_->items[0].width, 32);
    EXPECT_EQ(page_->items[0].height, 32);
    // A single given dimension serves for both, so width=50 makes a square of 50. With neither
    // given the size is 32 by 32.
    EXPECT_EQ(page_->items[1].width, 50);
    EXPECT_EQ(page_->items[1].height, 50);
    EXPECT_EQ(page_->items[1].x, 10 + 32);
    // Images on a line share their bottom edge, so the smaller one also stands at 5 + 50 although
    // its own height is 32.
    EXPECT_EQ(page_->items[0].y, 5 + 50) << "the line is as tall as its tallest image";
    const HtkImage* image = page_->items[1].image;
    // The item points into the page's image table and owns nothing. Its width is the place taken
    // on the page, 50, while the record keeps the size of the picture to be drawn, 32.
    ASSERT_EQ(image, &page_->images[1]);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    // The source and the alternative text are read by their lengths, not as NUL-terminated
    // strings.
    EXPECT_EQ(std::string(image->src, image->srcLength), "b.png");
    EXPECT_EQ(std::string(page_->images[0].alt, page_->images[0].altLength), "Quay");
    EXPECT_EQ(image->picture, htk_getNoImage());
    const uint8_t* p = htk_getNoImage();
    // A 0x01 byte belongs to the cross and 0xFF to the background. The arms are several pixels
    // thick: in the top row column 3 is still set and column 4 is not.
    EXPECT_EQ(p[0], 0x01);
    EXPECT_EQ(p[3], 0x01);
    EXPECT_EQ(p[4], 0xFF);
    EXPECT_EQ(p[31], 0x01);
    EXPECT_EQ(p[16 * 32 + 15], 0x01);
    EXPECT_EQ(p[16 * 32 + 2], 0xFF);
    // Images past the 100 records are not laid out.
    std::string many;
    for (int i = 0; i < HTK_IMAGES + 5; ++i) {
        // At one pixel each the 105 images would fit on a single line, so the table and not the
        // space limits their number.
        many += "<img src=i.png width=1>";
    }
    ASSERT_EQ(load(many), KTX_SUCCESS);
    EXPECT_EQ(page_->itemCount, HTK_IMAGES);
}

TEST_F(Layout, AMissingFileGivesAnEmptyPage)
{
    const HtkSize view{240, 320};
    ASSERT_EQ(htk_initHtml_Page_Info(page_.get()), KTX_SUCCESS);
    // A file that cannot be found is no error to the caller, who gets success and a page without
    // items or links. A negative view size and a null pointer are refused, with different codes.
    EXPECT_EQ(htk_loadPage(&view, (files_.folder() / "none.htm").c_str(), page_.get()), KTX_SUCCESS);
    EXPECT_EQ(page_->itemCount, 0);
    EXPECT_EQ(page_->linkCount, 0);
    const HtkSize bad{-1, 320};
    EXPECT_EQ(htk_loadPage(&bad, "x.htm", page_.get()), HTK_ERR_ARGUMENT);
    EXPECT_EQ(htk_loadPage(nullptr, "x.htm", page_.get()), HTK_ERR_POINTER);
}

TEST_F(Layout, TheItemTableStopsAtItsLastSlot)
{
    // A view a character wide: every character is an item (and the layout ends).
    const int chars = HTK_LAYOUT_ITEMS == HT_FIXED_TEXT ? HT_FIXED_TEXT : HTK_LAYOUT_ITEMS + 100;
    ASSERT_EQ(load(std::string(static_cast<size_t>(chars - 1), 'x') + "<b>y</b>", 10 + 5 + kCw), KTX_SUCCESS);
    // The count stops one short of the table, so a walk over itemCount items does not reach the
    // last slot. That slot is overwritten by each further item, and the bold y, coming last, is
    // what remains there.
    EXPECT_EQ(page_->itemCount, HTK_LAYOUT_ITEMS - 1);
    EXPECT_EQ(itemText(HTK_LAYOUT_ITEMS - 1), "y") << "later items are written into the last slot";
    EXPECT_EQ(page_->items[HTK_LAYOUT_ITEMS - 2].length, 1);
    // Narrower still: no room for one character, each still gets its line.
    ASSERT_EQ(load("abc", 12), KTX_SUCCESS);
    EXPECT_EQ(page_->itemCount, 3);
}

TEST_F(Layout, PreformattedTextStaysOnOneLineWithoutWrapping)
{
    wrap_type = HTK_WRAP_NONE;
    ASSERT_EQ(layOutPreformattedEntity(std::string(100, 'p')), KTX_SUCCESS);
    ASSERT_EQ(page_->itemCount, 1);
    EXPECT_EQ(page_->items[0].length, 100);
    EXPECT_EQ(page_->items[0].width, 100 * kCw);
    // The content grows with the unbroken line: 10 + 700 + 5 = 715, far beyond the view's 240.
    EXPECT_EQ(page_->settings.contentWidth, 10 + 100 * kCw + 5);
    wrap_type = HTK_WRAP_ALL;
    // A changed wrap type takes effect at the next layout, which starts over from the loaded text.
    // The 100 characters then become pieces of 31, 31, 31 and 7.
    ASSERT_EQ(htk_layoutPage(page_.get()), KTX_SUCCESS);
    EXPECT_EQ(page_->itemCount, 4) << "wrap type 1 breaks it";
}

// ---- Hyperlinks ----

TEST_F(Layout, HyperlinksAreSteppedFromTheFirstToTheLast)
{
    HtkHyperLink out{};
    ASSERT_EQ(load("no links"), KTX_SUCCESS);
    // Asking for the first link of a page without links succeeds, so callers have to look at
    // focusedLink, which stays -1, to know whether there is one.
    EXPECT_EQ(htk_activateHyperLink(page_.get(), HTK_FIRST, &out), KTX_SUCCESS);
    EXPECT_EQ(page_->settings.focusedLink, -1);
    EXPECT_EQ(htk_activateHyperLink(page_.get(), 3, &out), HTK_ERR_ARGUMENT);

    ASSERT_EQ(load("<a href=one.htm>one</a> and <a href=\"two.htm\">two words</a>"), KTX_SUCCESS);
    ASSERT_EQ(page_->linkCount, 2);
    EXPECT_EQ(page_->links[1].itemCount, 1);
    EXPECT_EQ(htk_activateHyperLink(page_.get(), HTK_PREVIOUS, &out), HTK_NO_PREVIOUS_LINK);
    EXPECT_EQ(htk_activateHyperLink(page_.get(), HTK_NEXT, &out), KTX_SUCCESS) << "next from none is the first";
    EXPECT_STREQ(out.target, "one.htm");
    // The point given for a link lies 3 pixels left of its item and at the item's top: 18 - 13 =
    // 5.
    EXPECT_EQ(out.x, 10 - 3);
    EXPECT_EQ(out.y, 5);
    EXPECT_EQ(htk_activateHyperLink(page_.get(), HTK_NEXT, &out), KTX_SUCCESS);
    EXPECT_STREQ(out.target, "two.htm");
    // The eight characters of "one and " come before the second link.
    EXPECT_EQ(out.x, 10 + 8 * kCw - 3);
    // A step past the end fails and leaves the focus on the last link, so a step back then reaches
    // the first.
    EXPECT_EQ(htk_activateHyperLink(page_.get(), HTK_NEXT, &out), HTK_NO_NEXT_LINK);
    EXPECT_EQ(page_->settings.focusedLink, 1);
    EXPECT_EQ(htk_activateHyperLink(page_.get(), HTK_PREVIOUS, &out), KTX_SUCCESS);
    EXPECT_EQ(page_->settings.focusedLink, 0);
    EXPECT_EQ(htk_deactivateHyperLink(page_.get()), KTX_SUCCESS);
    EXPECT_EQ(page_->settings.focusedLink, -1);
}

TEST_F(Layout, MoreHyperlinksThanTheTableHoldsLoadWithAStatus)
{
    std::string html;
    // The loop includes HTK_HYPERLINKS, so the page has exactly one link more than the table.
    for (int i = 0; i <= HTK_HYPERLINKS; ++i) {
        html += "<a href=t" + std::to_string(i) + ".htm>L</a> ";
    }
    EXPECT_EQ(load(html), HTK_TOO_MANY_LINKS);
    ASSERT_EQ(page_->linkCount, HTK_HYPERLINKS);
    // The text of the surplus link must not be added to the last stored one, or its focus box and
    // hit area would cover a foreign item.
    EXPECT_EQ(page_->links[HTK_HYPERLINKS - 1].itemCount, 1) << "the last link keeps only its own item";
    HtkHyperLink out{};
    // Sets the focus directly to the last link but one, which saves stepping through the whole
    // table.
    page_->settings.focusedLink = HTK_HYPERLINKS - 2;
    EXPECT_EQ(htk_activateHyperLink(page_.get(), HTK_NEXT, &out), KTX_SUCCESS);
    EXPECT_EQ(std::string(out.target), "t" + std::to_string(HTK_HYPERLINKS - 1) + ".htm");
    EXPECT_EQ(htk_activateHyperLink(page_.get(), HTK_NEXT, &out), HTK_NO_NEXT_LINK);
}

TEST_F(Layout, APointOnAnItemsEdgeHitsItsLink)
{
    ASSERT_EQ(load("<a href=quay.htm>link</a>"), KTX_SUCCESS);
    // The item: x 10..38, y 5..18 in the page; the view counts y from its bottom (320).
    HtkHyperLink out{};
    const struct {
        HtkPoint point;
        KtxStatus result;
    } cases[] = {
        {{38, 320 - 5}, KTX_SUCCESS},      // right and top edges
        {{10, 320 - 18}, KTX_SUCCESS},     // left and bottom edges
        {{39, 310}, HTK_NO_LINK_AT_POINT},
        {{20, 320 - 19}, HTK_NO_LINK_AT_POINT},
        {{-1, 310}, HTK_ERR_ARGUMENT},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(htk_getHyperLinkAtPos(page_.get(), &c.point, &out), c.result) << c.point.x << "," << c.point.y;
    }
    // The lookups that failed after the last hit have left the target in out as it was.
    EXPECT_STREQ(out.target, "quay.htm");
    page_->settings.scrollY = 5;
    // The top of the view now shows page row 5, so y 320 is 320 - 320 + 5 = 5 in the page, the
    // item's top edge.
    const HtkPoint scrolled{38, 320};
    EXPECT_EQ(htk_getHyperLinkAtPos(page_.get(), &scrolled, &out), KTX_SUCCESS);
}

TEST_F(Layout, LinkTargetsAreCutAt511Characters)
{
    const std::string target(700, 'h');
    ASSERT_EQ(load("<a href=" + target + ">x</a>"), KTX_SUCCESS);
    HtkHyperLink out{};
    ASSERT_EQ(htk_activateHyperLink(page_.get(), HTK_FIRST, &out), KTX_SUCCESS);
    // How much of the target was stored depends on the build: one with fixed buffers has already
    // cut it to 256 characters, so 511 is the limit just where more was kept.
    const size_t stored = static_cast<size_t>(page_->links[0].length);
    EXPECT_EQ(std::string(out.target), target.substr(0, std::min<size_t>(stored, 511)));
    EXPECT_LE(std::string(out.target).size(), 511u);
}

// ---- Comments ----

TEST_F(Layout, CommentsAreFoundAsSectionTags)
{
    ASSERT_EQ(load("<p>Porto</p><!-- Porto --><p>quay text</p><!--   END of Porto  --><p>x</p><!-- Porto --><p>y</p>"),
              KTX_SUCCESS);
    ASSERT_EQ(page_->commentCount, 3);
    char text[HTK_COMMENT_CHARS];
    ASSERT_EQ(htk_getCommentText(page_.get(), 1, text, sizeof text), KTX_SUCCESS);
    // The blanks around the comment's text are gone, and its case is kept.
    EXPECT_STREQ(text, "END of Porto");
    EXPECT_EQ(htk_getCommentText(page_.get(), -1, text, sizeof text), HTK_ERR_ARGUMENT);
    char small[5];
    ASSERT_EQ(htk_getCommentText(page_.get(), 1, small, sizeof small), KTX_SUCCESS);
    // A buffer that is too small gets what fits and a closing NUL: four characters in five bytes.
    EXPECT_STREQ(small, "END ");

    // htk_commentMatching compares without regard to case and cuts its first argument to the
    // length of the second, so it must be given a writable array and not a literal.
    char matching[] = "END of Porto";
    EXPECT_EQ(htk_commentMatching(matching, "End "), 1);
    EXPECT_STREQ(matching, "END ");
    char shorter[] = "EN";
    EXPECT_EQ(htk_commentMatching(shorter, "End "), 0);

    HtkPoint at{};
    // The search text has to match the beginning of a comment, so "porto" finds comment 0 and
    // passes over "END of Porto".
    ASSERT_EQ(htk_getCommentPos(page_.get(), HTK_FIRST, "porto", &at), KTX_SUCCESS);
    EXPECT_EQ(page_->settings.currentComment, 0);
    const LayoutItem& line = page_->items[page_->comments[0].firstItem];
    EXPECT_EQ(at.x, line.x);
    EXPECT_EQ(at.y, line.y - line.height) << "the first search gives the line's top";
    ASSERT_EQ(htk_getCommentPos(page_.get(), HTK_NEXT, "End ", &at), KTX_SUCCESS);
    EXPECT_EQ(page_->settings.currentComment, 1);
    EXPECT_EQ(at.y, page_->items[page_->comments[1].firstItem].y) << "a next search gives the line's bottom";
    ASSERT_EQ(htk_getCommentPos(page_.get(), HTK_NEXT, "Porto", &at), KTX_SUCCESS);
    EXPECT_EQ(page_->settings.currentComment, 2);
    EXPECT_EQ(htk_getCommentPos(page_.get(), HTK_NEXT, "Porto", &at), HTK_AT_LAST_COMMENT);
    // The failed search has left the current comment at 2. Going back skips comment 1, which
    // begins with END, and arrives at 0.
    ASSERT_EQ(htk_getCommentPos(page_.get(), HTK_PREVIOUS, "porto", &at), KTX_SUCCESS);
    EXPECT_EQ(page_->settings.currentComment, 0);
    const LayoutItem& first = page_->items[page_->comments[0].firstItem];
    // The three directions give three heights for a line: its top for the first search, its bottom
    // for a next one, and one line height below its bottom for a previous one.
    EXPECT_EQ(at.y, first.y + first.height);
    EXPECT_EQ(htk_getCommentPos(page_.get(), HTK_PREVIOUS, "porto", &at), HTK_NO_PREVIOUS_COMMENT);
    EXPECT_EQ(htk_getCommentPos(page_.get(), HTK_FIRST, "Lisboa", &at), HTK_COMMENT_NOT_FOUND);

    ASSERT_EQ(load("no comments"), KTX_SUCCESS);
    EXPECT_EQ(htk_getCommentPos(page_.get(), HTK_FIRST, "x", &at), HTK_COMMENT_NOT_FOUND);
}

TEST_F(Layout, ACommentAtThePagesEndStandsBelowTheLastLine)
{
    ASSERT_EQ(load("text<br><!-- END x -->"), KTX_SUCCESS);
    HtkPoint at{};
    ASSERT_EQ(htk_getCommentPos(page_.get(), HTK_FIRST, "END", &at), KTX_SUCCESS);
    EXPECT_EQ(at.x, 10);
    // No item follows this comment, so its place comes from the end of the layout: at the left
    // margin, below the last text but still within the content.
    EXPECT_GT(at.y, page_->items[0].y);
    EXPECT_LE(at.y, page_->settings.contentHeight);
}

TEST_F(Layout, MoreThanAHundredCommentsLoadWithAStatus)
{
    std::string html;
    // One comment more than the table holds. The load reports it with a status, and the comments
    // that fit are kept.
    for (int i = 0; i <= HTK_COMMENTS; ++i) {
        html += "<!-- c" + std::to_string(i) + " -->";
    }
    EXPECT_EQ(load(html), HTK_TOO_MANY_COMMENTS);
    EXPECT_EQ(page_->commentCount, HTK_COMMENTS);
}

// ---- Set-up, fonts and paths ----

TEST_F(Layout, FontsAndSettings)
{
    EXPECT_EQ(htk_initToolKit(2), HTK_ERR_ARGUMENT);
    // The zoom holds the height factor in its high byte and the width factor in its low byte.
    // 0x0201 turns the 11 x 18 font into 11 x 36.
    const HtkFontInfo font{kFont11, 0x0201, 0};
    EXPECT_EQ(htk_AddFontInfo(&font, 6, 0), HTK_ERR_ARGUMENT);
    EXPECT_EQ(htk_AddFontInfo(&font, 0, 4), HTK_ERR_ARGUMENT);
    ASSERT_EQ(htk_AddFontInfo(&font, 2, 3), KTX_SUCCESS);
    EXPECT_EQ(font_details[2][3].charWidth, 11);
    EXPECT_EQ(font_details[2][3].charHeight, 36);
    HtkFontInfo back{};
    ASSERT_EQ(htk_getFont(&back, 2, 3), KTX_SUCCESS);
    EXPECT_EQ(back.font, kFont11);
    EXPECT_EQ(back.zoom, 0x0201u);
    int32_t w = 0, h = 0;
    // Levels count from 1 here but from 0 in htk_AddFontInfo, so level 3 with bold and italic
    // reads the entry stored above at index 2, style 3.
    ASSERT_EQ(htk_getFontWidth(3 | HT_BOLD | HT_ITALIC, &w, &h), KTX_SUCCESS);
    EXPECT_EQ(w, 11);
    EXPECT_EQ(h, 36);
    ASSERT_EQ(htk_getFontWidth(0, &w, &h), KTX_SUCCESS) << "level 0 reads as 1";
    EXPECT_EQ(w, kCw);
    EXPECT_EQ(htk_setFgColor(nullptr, 0), HTK_ERR_POINTER);
    EXPECT_EQ(htk_setLMargin(nullptr, 0), HTK_ERR_POINTER);

    ASSERT_EQ(htk_initHtml_Page_Info(page_.get()), KTX_SUCCESS);
    EXPECT_EQ(page_->initialised, HTK_INITIALISED);
    EXPECT_EQ(page_->settings.leftMargin, 20);
    EXPECT_EQ(page_->settings.lineSpacing, 3);
    // Item 0 is a valid match, so -1 stands for no match yet.
    EXPECT_EQ(page_->searchPos.lastMatchItem, -1);
    ASSERT_EQ(load("text"), KTX_SUCCESS);
    HtkSize size{};
    HtkPoint pos{};
    ASSERT_EQ(htk_getDimension(page_.get(), &size), KTX_SUCCESS);
    EXPECT_EQ(size.width, 240);
    EXPECT_EQ(size.height, 320);
    ASSERT_EQ(htk_getCurrentPos(page_.get(), &pos), KTX_SUCCESS);
    EXPECT_EQ(pos.x, 0);
    EXPECT_EQ(htk_releaseToolKit(&page_->document), KTX_SUCCESS);
    // The release clears the pointer in the page's document, so no reference to freed elements is
    // left behind.
    EXPECT_EQ(page_->document.elements.data, nullptr);
}

TEST(PagePaths, ProtocolsAndSeparators)
{
    char out[64];
    struct {
        KtxStatus (*convert)(const char*, char*, int32_t);
        const char* in;
        const char* out;
    } cases[] = {
        {htk_addProtocol, "/mnt/UPDATE/a.htm", "FILE:////mnt/UPDATE/a.htm"},
        {htk_addProtocol, "file:///x.htm", "file:///x.htm"},
        {htk_convertToLibWWW, "\\PB\\a.htm", "FILE:////PB/a.htm"},
        {htk_removeProtocol, "FILE:///mnt/a.htm", "mnt/a.htm"},
        {htk_removeProtocol, "FIL", ""},
        {htk_convertToWindows, "FILE:///mnt/PB/a.htm", "mnt\\PB\\a.htm"},
        {htk_getFileName, "/mnt/PB\\page2.htm", "page2.htm"},
        {htk_getFileName, "index.htm", "index.htm"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.convert(c.in, out, sizeof out), KTX_SUCCESS) << c.in;
        EXPECT_STREQ(out, c.out) << c.in;
    }
    char tiny[8];
    // The path with its protocol needs 19 bytes, counting the NUL, and gets 8. The call must fail
    // and still leave a valid, empty string.
    EXPECT_EQ(htk_addProtocol("/mnt/a.htm", tiny, sizeof tiny), HTK_ERR_ARGUMENT);
    EXPECT_STREQ(tiny, "") << "a path that does not fit is never cut";
    EXPECT_EQ(htk_getFileName(nullptr, out, sizeof out), HTK_ERR_POINTER);
}

TEST(ImageMemory, HandsOutTheStaticBufferUntilFull)
{
    // The buffer is static and shared by the whole program, so the test starts from an empty one
    // and leaves it empty at its end.
    htk_resetImageBuffer();
    uint8_t* a = htk_getImageMemory(1024, 1024);
    ASSERT_NE(a, nullptr);
    // Together the two blocks take 1048576 + 1047552 = 2096128 bytes. Another 1024 would make
    // 2097152, one more than the limit.
    uint8_t* b = htk_getImageMemory(1024, 1023);
    EXPECT_EQ(b, a + 1024 * 1024);
    EXPECT_EQ(htk_getImageMemory(1024, 1), nullptr) << "the total would pass 2097151";
    htk_resetImageBuffer();
    // After a reset the same memory is handed out again, so pointers obtained earlier must no
    // longer be used.
    EXPECT_EQ(htk_getImageMemory(1, 1), a);
    htk_resetImageBuffer();
}

} // namespace
