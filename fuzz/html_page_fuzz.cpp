// Pilot-book pages as a card brings them: the input as a page file in the
// card's port-guide folder, loaded through the file layer and libxml2 into
// the page toolkit in both wrap types, drawn at the top, the middle and the
// end, its hyperlinks stepped and hit, its comments and text searched.
#include "fuzz/fuzz_support.h"
#include "marine/html/htk.h"
#include "marine/html/psg_read.h"
#include "ui/fonts.h"
#include "ui/graphics.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Each input makes two passes, one per wrap type, through a Toolkit that lives as long as the
// process. Because the page record, fonts, pixels and graphics context outlast an input, every
// pass sets up the toolkit, its font table and the page record again before loading. A page may be
// refused with a non-fatal code; fatal codes, overfull layout tables, unterminated link targets,
// endless walks and file slots left taken abort through fuzz_Require.
constexpr const char* kPage = "/mnt/UPDATE/QUILLARE/PORTS/FUZZ.htm";
constexpr int32_t kWidth = 226;
constexpr int32_t kHeight = 234;
constexpr long kStepLimit = 1000;

struct Toolkit {
    GrFont small{}, large{};
    std::unique_ptr<Html_Page_Info> page = std::make_unique<Html_Page_Info>();
    // One 32-bit word holds two pixels and an odd width rounds up: 226 pixels take 113 words a
    // row, 26442 words for 234 rows.
    std::vector<uint32_t> pixels = std::vector<uint32_t>(static_cast<size_t>(kHeight) * ((kWidth + 1) / 2));
    GrContext ctx{};

    Toolkit()
    {
        fnt_INIT_Quillarex07x13(&small);
        fnt_INIT_Quillarex11x18(&large);
        gr_AddFont(&small, 8);
        gr_AddFont(&large, 9);
        gr_InitGC(&ctx, kWidth, kHeight, pixels.data());
    }
    // Runs after each htk_initToolKit and before the page load. The numbers 8 and 9 must match
    // those the constructor gives to gr_AddFont: levels 0 to 3 take the small font, the higher
    // ones the large.
    void fonts()
    {
        for (int32_t level = 0; level < HTK_FONT_LEVELS; ++level) {
            const HtkFontInfo font{level < 4 ? 8 : 9, level == 5 ? 0x0201u : 0x0101u, 0};
            for (int32_t style = 0; style < HTK_FONT_STYLES; ++style) {
                htk_AddFontInfo(&font, level, style);
            }
        }
    }
};

void require(KtxStatus status, const char* what) { fuzz_Require(!ktx_IsFatal(status), what); }

void exercise(Toolkit& t)
{
    Html_Page_Info* page = t.page.get();
    require(htk_initHtml_Page_Info(page), "the page record cannot be set up");
    htk_setLMargin(&page->settings, 10);
    htk_setBMargin(&page->settings, 8);
    htk_setBgColor(page, 0xFFFF);
    htk_setHyperLinkColor(page, 0x0010);
    htk_setHighlightBgColor(page, 0x0010);
    htk_setHighlightFgColor(page, 0xFFFF);
    const HtkSize view{kWidth, kHeight};
    require(htk_loadPage(&view, kPage, page), "a page load gives a fatal code");
    // The item count must stay below its table size, while links and comments may fill theirs
    // exactly.
    fuzz_Require(page->itemCount < HTK_LAYOUT_ITEMS && page->linkCount <= HTK_HYPERLINKS &&
                     page->commentCount <= HTK_COMMENTS,
                 "a layout table overflows");
    HtkPoint at{};
    require(htk_searchString(page, HTK_FIRST, "e", &at), "a search gives a fatal code");
    htk_searchString(page, HTK_NEXT, "e", &at);
    htk_searchString(page, HTK_PREVIOUS, "e", &at);
    // Clamped at 0 for a page shorter than the view: a content height of 1000 gives 766 and draws
    // at 0, 383 and 766, a height of 200 draws at 0 three times.
    const int32_t bottom = std::max(page->settings.contentHeight - kHeight, 0);
    for (int32_t y : {0, bottom / 2, bottom}) {
        const HtkPoint scroll{0, y};
        require(htk_drawPage(page, &t.ctx, &scroll, nullptr, HTK_DRAW_HIGHLIGHTS), "drawing gives a fatal code");
    }
    HtkHyperLink link{};
    FuzzSteps steps("the hyperlinks do not end", kStepLimit);
    for (KtxStatus s = htk_activateHyperLink(page, HTK_FIRST, &link); s == KTX_SUCCESS && page->settings.focusedLink >= 0;
         s = htk_activateHyperLink(page, HTK_NEXT, &link)) {
        steps();
        // strnlen gives the full array size when it meets no NUL, so an equal result means a
        // missing terminator.
        fuzz_Require(strnlen(link.target, sizeof link.target) < sizeof link.target, "a link target is not terminated");
    }
    for (int32_t x : {0, 20, 120}) {
        const HtkPoint point{x, kHeight - 10};
        htk_getHyperLinkAtPos(page, &point, &link);
    }
    char text[HTK_COMMENT_CHARS];
    // The first comment's own text serves as the search key, so the walk looks for something the
    // page holds.
    if (page->commentCount > 0) {
        require(htk_getCommentText(page, 0, text, sizeof text), "a comment cannot be read");
        FuzzSteps comments("the comment search does not end", kStepLimit);
        for (KtxStatus s = htk_getCommentPos(page, HTK_FIRST, text, &at); s == KTX_SUCCESS;
             s = htk_getCommentPos(page, HTK_NEXT, text, &at)) {
            comments();
        }
        htk_getCommentPos(page, HTK_PREVIOUS, text, &at);
    }
    // Checked before the release below, so the load itself must have given its slot back.
    for (int32_t fd : FileHandles) {
        fuzz_Require(fd == -1, "a page load keeps its file slot");
    }
    htk_releaseToolKit(&page->document);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    // Built at the first input only, so the fonts are added to the graphics layer once.
    static Toolkit toolkit;
    fuzz_WriteFile(kPage, data, size);
    Init_Files();
    for (int32_t wrap : {HTK_WRAP_ALL, HTK_WRAP_NONE}) {
        htk_initToolKit(wrap);
        toolkit.fonts();
        exercise(toolkit);
    }
    return 0;
}
