// Drawing pages: what is visible where, the focused link and the search
// highlights, and reference pictures of pages (reference/page_*.png,
// written into html-pages/ of the build tree; K5_UPDATE_REFERENCES=1
// rewrites them).
#include "marine/html/ht_dtd.h"
#include "marine/html/htk_internal.h"
#include "marine/html/tests/page_fixture.h"

#include "cmake/k5_test_output_dir.h"
#include "ui/screenshot.h"
#include "ui/tests/surface.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kNavy = 0x0010;

// Tests load a page through the fixture, draw it into a Surface and then count pixels in boxes.
// Layout items measure y from the page's top to the item's bottom, while pixels count from the
// context's bottom, so expected rows are computed as context height minus the item's y, plus the
// scroll.
class Drawing : public PageTest {
protected:
    // Pixels of colour in the context box x0..x1, y0..y1 (y from the bottom).
    int count(const Surface& s, uint16_t colour, int x0, int x1, int y0, int y1) const
    {
        int n = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                n += s.At(x, y) == colour;
            }
        }
        return n;
    }
    // A null end sets no lower limit on the view. Drawing fills the context with the background
    // first, so a test can draw into the same surface again without old pixels disturbing its
    // counts.
    KtxStatus draw(Surface& s, HtkPoint scroll = {0, 0}, int32_t mode = HTK_DRAW_PLAIN,
                   const HtkPoint* end = nullptr)
    {
        return htk_drawPage(page_.get(), &s.ctx, &scroll, end, mode);
    }
};

TEST_F(Drawing, ItemsStandAtTheirPlacesWithYFromTheBottom)
{
    ASSERT_EQ(load("Hi <u>under</u> <a href=x.htm>link</a>", 240, 100), KTX_SUCCESS);
    Surface s(240, 100, 0x1234);
    ASSERT_EQ(draw(s), KTX_SUCCESS);
    // Item "Hi ": x 10, bottom 18 in the page, so from y = 100 - 18 = 82 up.
    const LayoutItem& hi = page_->items[0];
    ASSERT_EQ(hi.y, 18);
    // Rows 82 to 94 are the 13 rows of the font. A lower bound is enough here, since the exact
    // number of pixels depends on the shapes of the letters.
    EXPECT_GT(count(s, kBlack, 10, 10 + hi.width, 82, 82 + 12), 10);
    EXPECT_EQ(count(s, kBlack, 0, 239, 0, 79), 0) << "nothing below the line";
    EXPECT_EQ(s.At(0, 0), kWhite) << "the whole context filled with the background";
    // Underline and link lines two pixels below the item, its width long.
    const LayoutItem& under = page_->items[1];
    // The box reaches one column past the item, so the equality also shows that the line does not
    // run on to the right.
    EXPECT_EQ(count(s, kBlack, under.x, under.x + under.width, 80, 80), under.width);
    // Counting the whole row shows that nothing else is black there: the link's line shares row 80
    // but is navy.
    EXPECT_EQ(count(s, kBlack, 0, 239, 80, 80), under.width);
    // Item 2 is the space between the underlined word and the link, so the link text is item 3.
    const LayoutItem& link = page_->items[3];
    EXPECT_EQ(count(s, kNavy, link.x, link.x + link.width, 80, 80), link.width);
    EXPECT_GT(count(s, kNavy, link.x, link.x + link.width - 1, 82, 94), 10) << "link text in the link colour";
    EXPECT_TRUE(s.GuardIntact());
}

TEST_F(Drawing, ScrollAndViewEndDecideWhatIsVisible)
{
    ASSERT_EQ(load("first<br>second<br>third", 240, 100), KTX_SUCCESS);
    // Lines with bottoms 18, 34, 50. Scrolled by 20 the first is out.
    Surface s(240, 100);
    ASSERT_EQ(draw(s, {0, 20}), KTX_SUCCESS);
    EXPECT_EQ(count(s, kBlack, 0, 239, 0, 99) > 0, true);
    EXPECT_EQ(count(s, kBlack, 10, 50, 100 - (34 - 20), 99), count(s, kBlack, 10, 50, 86, 99));
    // The second line's bottom is 34 in the page, 14 below the view's top after scrolling by 20,
    // and so row 86 of the context.
    const int secondBottom = 100 - (34 - 20);
    EXPECT_GT(count(s, kBlack, 10, 60, secondBottom, secondBottom + 12), 5);
    // The second line takes rows 86 to 98, which leaves row 99 as the place where a part of the
    // first line would show.
    EXPECT_EQ(count(s, kBlack, 0, 239, secondBottom + 13, 99), 0) << "the first line is scrolled away";
    // A view end at y 30 leaves out the third line.
    const HtkPoint end{240, 30};
    ASSERT_EQ(draw(s, {0, 20}, HTK_DRAW_PLAIN, &end), KTX_SUCCESS);
    // Without the view end the third line would fill rows 70 to 82, its bottom at 100 - (50 - 20).
    // The range stops at 83, short of the second line.
    EXPECT_EQ(count(s, kBlack, 0, 239, 0, secondBottom - 3), 0);
    EXPECT_EQ(draw(s, {-1, 0}), HTK_ERR_ARGUMENT);
    HtkPoint scroll{0, 0};
    EXPECT_EQ(htk_drawPage(page_.get(), nullptr, &scroll, nullptr, 0), HTK_ERR_POINTER);
    HtkPoint pos{};
    htk_getCurrentPos(page_.get(), &pos);
    // The position is the scroll of the last drawing that succeeded. Neither the refused scroll of
    // -1 nor the call without a context, which passed 0, has replaced the 20.
    EXPECT_EQ(pos.y, 20);
}

TEST_F(Drawing, TheFocusedLinkIsBoxedAndHighlightsShowInModeOneOnly)
{
    ASSERT_EQ(load("find <a href=a.htm>this</a> word", 240, 100), KTX_SUCCESS);
    HtkHyperLink out{};
    ASSERT_EQ(htk_activateHyperLink(page_.get(), HTK_FIRST, &out), KTX_SUCCESS);
    Surface s(240, 100);
    ASSERT_EQ(draw(s), KTX_SUCCESS);
    const LayoutItem& link = page_->items[1];
    const int y = 100 - link.y;
    // The box from (x - 1, y - 4), width + 2 by height + 5; its text in the highlight text colour.
    EXPECT_EQ(s.At(link.x - 1, y - 4), kNavy);
    // This is the corner opposite to the one above: x - 1 + (width + 2) - 1 = x + width, and y - 4
    // + (height + 5) - 1 = y + height. The pixel at x - 2 is the first one outside.
    EXPECT_EQ(s.At(link.x + link.width, y + link.height), kNavy);
    EXPECT_EQ(s.At(link.x - 2, y), kWhite);
    EXPECT_GT(count(s, kWhite, link.x, link.x + link.width - 1, y, y + 12), 10);

    // The focus box is navy as well, so the focus is dropped before the navy pixels of the search
    // highlight are counted.
    htk_deactivateHyperLink(page_.get());
    HtkPoint at{};
    ASSERT_EQ(htk_searchString(page_.get(), HTK_FIRST, "wo", &at), KTX_SUCCESS);
    const LayoutItem& word = page_->items[2];
    const int hx = word.x + 7;  // " word": the match starts at its second character
    ASSERT_EQ(draw(s, {0, 0}, HTK_DRAW_PLAIN), KTX_SUCCESS);
    EXPECT_EQ(count(s, kNavy, hx, hx + 13, y, y + 12) < 20, true) << "no highlight in mode 0";
    ASSERT_EQ(draw(s, {0, 0}, HTK_DRAW_HIGHLIGHTS), KTX_SUCCESS);
    // Two characters of 7 x 13 cover 14 x 13 = 182 pixels. Those not taken by the white letters
    // stay navy, which leaves well over 100.
    EXPECT_GT(count(s, kNavy, hx, hx + 13, y, y + 12), 100);
    EXPECT_GT(count(s, kWhite, hx, hx + 13, y, y + 12), 10) << "matched characters in the highlight text colour";
    // Columns hx to hx + 13 hold the match, so the pixels directly beside it on both sides must
    // still be background.
    EXPECT_EQ(s.At(hx - 1, y + 5), kWhite);
    EXPECT_EQ(s.At(hx + 14, y + 5), kWhite);
}

TEST_F(Drawing, ImagesAreNoImageInTheTextAndBackgroundColours)
{
    ASSERT_EQ(load("<img src=x.png>", 240, 100), KTX_SUCCESS);
    // The colour is changed after the layout and still takes effect, because the picture's bytes
    // are turned into colours when the page is drawn.
    htk_setFgColor(page_.get(), 0xF800);
    Surface s(240, 100);
    ASSERT_EQ(draw(s), KTX_SUCCESS);
    const LayoutItem& image = page_->items[0];
    const int bottom = 100 - image.y;
    // The picture's top-left pixel (the cross) and a pixel off both diagonals.
    EXPECT_EQ(s.At(image.x, bottom + 31), 0xF800);
    EXPECT_EQ(s.At(image.x + 31, bottom + 31), 0xF800);
    // Two rows above the bottom is picture row 29, where the diagonals pass near columns 29 and 2.
    // Column 16 is far from both.
    EXPECT_EQ(s.At(image.x + 16, bottom + 2), kWhite);
    int crossBytes = 0;
    for (int i = 0; i < 32 * 32; ++i) {
        crossBytes += htk_getNoImage()[i] == 0x01;
    }
    EXPECT_EQ(count(s, 0xF800, 0, 239, 0, 99), crossBytes) << "one pixel a byte, nothing outside the picture";
}

TEST_F(Drawing, AMissingFileDrawsOnlyTheBackground)
{
    const HtkSize view{240, 100};
    ASSERT_EQ(htk_initHtml_Page_Info(page_.get()), KTX_SUCCESS);
    // The colour is set between initialising and loading, and must survive the load of a file that
    // does not exist.
    htk_setBgColor(page_.get(), 0x07E0);
    ASSERT_EQ(htk_loadPage(&view, (files_.folder() / "none.htm").c_str(), page_.get()), KTX_SUCCESS);
    Surface s(240, 100);
    ASSERT_EQ(draw(s), KTX_SUCCESS);
    EXPECT_EQ(count(s, 0x07E0, 0, 239, 0, 99), 240 * 100);
}

TEST_F(Drawing, AGraphicsFailureEndsTheDrawingWithItsCode)
{
    ASSERT_EQ(load("text", 240, 100), KTX_SUCCESS);
    // The slot is emptied after the load, so the layout still had a font to measure with and the
    // drawing is the first to meet the missing one. Unmarked text takes its font from level index
    // 2, style 0.
    const HtkFontInfo none{60, kZoom1, 0};   // a slot without a font
    htk_AddFontInfo(&none, 2, 0);
    Surface s(240, 100);
    EXPECT_EQ(draw(s), GR_ERR_FONT_INDEX);
}

TEST_F(Drawing, ALongPreformattedLineIsPrintedInBoundedPieces)
{
    // wrap_type is a global that the layout reads. It is put back as soon as the line is laid out,
    // so that later tests get their lines broken again; the drawing works from the finished items.
    wrap_type = HTK_WRAP_NONE;
    ASSERT_EQ(layOutPreformattedEntity(std::string(5000, 'w'), 100), KTX_SUCCESS);
    wrap_type = HTK_WRAP_ALL;
    Surface s(240, 100);
    ASSERT_EQ(draw(s, {3000, 0}), KTX_SUCCESS);
    EXPECT_GT(count(s, kBlack, 0, 239, 0, 99), 500) << "the part at x 3000 is drawn";
    EXPECT_TRUE(s.GuardIntact());
}

// ---- Reference pictures ----

void comparePicture(const Surface& s, const std::string& name)
{
    const std::string folder = std::string(K5_TEST_OUTPUT_DIR) + "/html-pages";
    std::filesystem::create_directories(folder);
    const std::string out = folder + "/" + name + ".png";
    std::string error;
    // A failed ASSERT returns from this function but not from the calling test, which goes on to
    // its next picture. The picture is written before any comparison, so a differing one can be
    // looked at afterwards.
    ASSERT_TRUE(scr_WriteSurfacePng(&s.ctx, out, &error)) << error;
    const std::string reference = std::string(K5_TEST_SOURCE_DIR) + "/reference/page_" + name + ".png";
    // The presence of the variable counts, not its value: even K5_UPDATE_REFERENCES=0 overwrites
    // the references, and nothing is compared in such a run.
    if (std::getenv("K5_UPDATE_REFERENCES")) {
        std::filesystem::copy_file(out, reference, std::filesystem::copy_options::overwrite_existing);
        return;
    }
    Rgb565Image expected, actual;
    ASSERT_TRUE(scr_ReadPng(reference, &expected, &error)) << error;
    // The drawn picture is read back from its file instead of being taken from the surface, so
    // both sides have gone through the same PNG conversion.
    ASSERT_TRUE(scr_ReadPng(out, &actual, &error)) << error;
    EXPECT_TRUE(expected.pixels == actual.pixels)
        << name << " differs from " << reference << "; see " << out;
}

// The pilot book's fonts: levels 1-3 in the 7 x 13 font, 4 in 9 x 15, 5 in
// 11 x 18, 6 in 12 x 21; the fonts have no bold face, so bold text of
// levels 1-3 stands out in the 9 x 15 font.
void pilotBookFonts()
{
    const int32_t fonts[HTK_FONT_LEVELS] = {kFont7, kFont7, kFont7, kFont9, kFont11, kFont12};
    for (int32_t level = 0; level < HTK_FONT_LEVELS; ++level) {
        for (int32_t style = 0; style < HTK_FONT_STYLES; ++style) {
            // Bit 0 of the style is bold. Level index 0 with style 3 therefore gets the 9 x 15
            // font, while indexes 3 to 5 keep their own font in all styles.
            const bool bold = (style & 1) && level < 3;
            const HtkFontInfo font{bold ? kFont9 : fonts[level], kZoom1, 0};
            htk_AddFontInfo(&font, level, style);
        }
    }
}

// The pieces join without line breaks, so the newlines in the page are those written inside the
// PRE block. Changing the text moves the layout and makes new reference pictures necessary.
constexpr const char* kPilotPage =
    "<html><head><title>Porto Santo</title></head><body>"
    "<!-- Porto Santo -->"
    "<h1>Porto Santo</h1>"
    "<h3>Approach</h3>"
    "<p>Enter between the <b>breakwaters</b> on a course of <i>north-east</i>; "
    "the <u>leading lights</u> are <strike>fixed</strike> occulting red.</p>"
    "<p align=center>See <a href=\"plans/harbour.htm\">harbour plan</a> and "
    "<a href=\"tides.htm\">tides</a></p>"
    "<pre>Berths   Depth\nQuay 1   4.5 m\nQuay 2   3.0 m\n</pre>"
    "<p>Fuel and water on the quay; the marina office keeps watch on channel 9.</p>"
    "<!-- END Porto Santo -->"
    "</body></html>";

TEST_F(Drawing, ReferencePagesShowHeadingsStylesLinksAndHighlights)
{
    // The fonts must be in place before the load, because the layout measures the text with them.
    pilotBookFonts();
    ASSERT_EQ(load(kPilotPage, 226, 234), KTX_SUCCESS);
    Surface s(226, 234);
    ASSERT_EQ(draw(s), KTX_SUCCESS);
    comparePicture(s, "pilot");

    HtkHyperLink out{};
    ASSERT_EQ(htk_activateHyperLink(page_.get(), HTK_FIRST, &out), KTX_SUCCESS);
    EXPECT_STREQ(out.target, "plans/harbour.htm");
    HtkPoint at{};
    // The search leaves the focused link alone, so the next picture shows the focus box and the
    // highlight together.
    ASSERT_EQ(htk_searchString(page_.get(), HTK_FIRST, "Quay 2", &at), KTX_SUCCESS);
    ASSERT_EQ(draw(s, {0, 0}, HTK_DRAW_HIGHLIGHTS), KTX_SUCCESS);
    comparePicture(s, "pilot_focus_search");

    // Focus and match are kept from the picture before; the scroll is the one thing that changes.
    ASSERT_EQ(draw(s, {0, 120}, HTK_DRAW_HIGHLIGHTS), KTX_SUCCESS);
    comparePicture(s, "pilot_scrolled");
}

} // namespace
