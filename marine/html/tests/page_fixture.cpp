/*
 * Gives the HTML tests a ready page. Fonts, file layer and toolkit are set up before each test,
 * and a load formats the record afresh, writes the given bytes to a file and has the toolkit read
 * that file. The record belongs to the fixture, so tests can inspect its items and document after
 * the load.
 */
#include "marine/html/tests/page_fixture.h"

#include "marine/html/ht_dtd.h"
#include "marine/html/htk_internal.h"
#include "marine/html/psg_read.h"
#include "ui/fonts.h"
#include "ui/graphics.h"

void installTestFonts()
{
    // Built on the first call only; the registration below runs on every call with these same
    // records.
    static GrFont f7, f9, f11, f12, f12b;
    static bool done = false;
    if (!done) {
        fnt_INIT_Quillarex07x13(&f7);
        fnt_INIT_Quillarex09x15(&f9);
        fnt_INIT_Quillarex11x18(&f11);
        fnt_INIT_Quillarex12x21_OldEy(&f12);
        fnt_INIT_Quillarex12x17_OldEy(&f12b);
        done = true;
    }
    gr_AddFont(&f7, kFont7);
    gr_AddFont(&f9, kFont9);
    gr_AddFont(&f11, kFont11);
    gr_AddFont(&f12, kFont12);
    gr_AddFont(&f12b, kFont12Bold);
}

void PageDeleter::operator()(Html_Page_Info* page) const
{
    // The document lives inside the page, so its context has to be reset before the page is
    // deleted.
    ht_resetHTContext(&page->document);
    delete page;
}

void PageTest::SetUp()
{
    installTestFonts();
    Init_Files();
    ASSERT_EQ(htk_initToolKit(HTK_WRAP_ALL), KTX_SUCCESS);
    for (int32_t level = 0; level < HTK_FONT_LEVELS; ++level) {
        const HtkFontInfo font{level == HTK_FONT_LEVELS - 1 ? kFont9 : kFont7, kZoom1, 0};
        for (int32_t style = 0; style < HTK_FONT_STYLES; ++style) {
            ASSERT_EQ(htk_AddFontInfo(&font, level, style), KTX_SUCCESS);
        }
    }
    page_.reset(new Html_Page_Info());
}

void PageTest::TearDown()
{
    // The page still exists here, so a slot must have been freed by the load itself, not by the
    // page's deletion.
    for (int32_t fd : FileHandles) {
        EXPECT_EQ(fd, -1) << "every load gives its slot back";
    }
}

KtxStatus PageTest::load(const std::string& html, int32_t width, int32_t height)
{
    Html_Page_Info* p = page_.get();
    EXPECT_EQ(htk_initHtml_Page_Info(p), KTX_SUCCESS);
    htk_setLMargin(&p->settings, 10);
    htk_setRMargin(&p->settings, 5);
    htk_setTMargin(&p->settings, 5);
    htk_setBMargin(&p->settings, 5);
    htk_setFgColor(p, 0x0000);
    htk_setBgColor(p, 0xFFFF);
    htk_setHyperLinkColor(p, 0x0010);
    htk_setHighlightFgColor(p, 0xFFFF);
    htk_setHighlightBgColor(p, 0x0010);
    // Static, so file names keep counting up across tests in one run.
    static int n = 0;
    const std::string path = files_.write("page" + std::to_string(++n) + ".htm", html);
    const HtkSize view{width, height};
    return htk_loadPage(&view, path.c_str(), p);
}

KtxStatus PageTest::layOutPreformattedEntity(const std::string& text, int32_t height)
{
    EXPECT_EQ(load("", 240, height), KTX_SUCCESS);
    HtmlDocument* doc = &page_->document;
    bool present[HT_MAX_ATTRIBUTES] = {};
    const char* values[HT_MAX_ATTRIBUTES] = {};
    beginElement(doc, HTML_PRE, present, values);
    unparsedEntity(doc, text.c_str(), static_cast<int32_t>(text.size()));
    // The element was added by direct calls after the load had finished, so the count is set by
    // hand before the layout.
    doc->elements.count = doc->elements.current;
    return htk_layoutPage(page_.get());
}
