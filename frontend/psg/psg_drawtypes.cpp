// A page of the type list: the lines of the highlighted category with the
// separators of its groups, or the site's details.
#include "frontend/psg/psg_internal.h"

#include "frontend/core/fe_navplan.h"

#include "ui/graphics.h"
#include "ui/wgl_screen.h"

#include <algorithm>

namespace {

// Paints one page of the type list, or the site's details, into PsgMCatInfoWD. CatValue picks the
// category through InfoCategory; the details category goes to drawDetails, while the others are
// turned into a list of type indices of which one page is printed. Each line is printed first and
// then followed by a rule when separated says so, and a fatal status ends the page early and is
// returned.
constexpr int32_t kFont = 10;
constexpr int32_t kTopLine = 203, kLineStep = 18, kTextX = 4;
constexpr int32_t kRuleLeft = 2, kRuleRight = 234;
constexpr uint16_t kBlue = 0x001F;

KtxStatus rule(int32_t y)
{
    DaLine line{kRuleLeft, y, kRuleRight - kRuleLeft, 0};
    WinColorInput ink{psg::kInk, psg::kNavy};
    WN_DASetPixelSize(&PsgMCatInfoWD, psg::kArea, 1);
    return fe_Chain([] { return WN_DASetGMode(&PsgMCatInfoWD, psg::kArea, GR_MODE_REPLACE, &scrfull); },
                    [&] { return WN_DASetColor(&PsgMCatInfoWD, psg::kArea, &ink, &scrfull); },
                    [&] { return WN_DADrawLine(&PsgMCatInfoWD, psg::kArea, &line, &scrfull); });
}

// A separator follows line `k` of the category's lines.
bool separated(int32_t category, const int32_t* types, int32_t k)
{
    // The last of the first OnlyInfoCount lines closes a block of its own, whatever
    // psg_FindLinePos says: with OnlyInfoCount 3 the rule follows k == 2.
    if (category == PSG_CATEGORY_SERVICES && OnlyInfoCount > 0 && k == OnlyInfoCount - 1) {
        return true;
    }
    // Listable types of the services category get no separator here; psg_FindLinePos decides for
    // the other states and for the other categories.
    return Services_buff[types[k]].state != PSG_TYPE_LISTABLE || category != PSG_CATEGORY_SERVICES
               ? psg_FindLinePos(category, types[k])
               : false;
}

KtxStatus drawDetails(FrontEndDBase* db)
{
    PsgDetailLine lines[PSG_ATTRIBUTES];
    const int32_t count = psg_DetailLines(db, lines);
    KtxStatus result = KTX_SUCCESS;
    for (int32_t i = 0; i < count && !ktx_IsFatal(result); ++i) {
        result = psg::print(&PsgMCatInfoWD, kFont, lines[i].x, kTopLine - kLineStep * i, psg::kNavy, lines[i].text);
    }
    return result;
}

} // namespace

KtxStatus psg_DrawServiceTypes(FrontEndDBase* db, int32_t page)
{
    KtxStatus result = WN_DAClearAll(&PsgMCatInfoWD, psg::kArea, &scrfull);
    // The area is cleared before this test, so a category index out of range leaves it empty
    // instead of keeping the previous lines.
    if (ktx_IsFatal(result) || CatValue < 0 || CatValue > IconCount) {
        return result;
    }
    const int32_t category = InfoCategory[CatValue];
    if (category == PSG_CATEGORY_DETAILS) {
        return drawDetails(db);
    }
    int32_t types[PSG_SERVICE_TYPES];
    const int32_t count = psg_CategoryLines(category, types);
    // A page out of range is clamped, and a page past the last line gives first >= count, so the
    // loop prints nothing.
    const int32_t first = std::clamp(page, 0, PSG_TYPE_PAGES - 1) * PSG_TYPE_LINES;
    for (int32_t k = first; k < std::min(count, first + PSG_TYPE_LINES) && !ktx_IsFatal(result); ++k) {
        // Rows count from the page's own first line: k == first is at 203, the next at 185, and a
        // rule sits 3 below its line, at 200 for the first.
        const int32_t y = kTopLine - kLineStep * (k - first);
        const uint16_t colour = Services_buff[types[k]].state == PSG_TYPE_LISTABLE ? kBlue : psg::kNavy;
        result = fe_Chain([&] { return psg_PrintToken(db, types[k], kTextX, y, colour); },
                          [&] { return separated(category, types, k) ? rule(y - 3) : KTX_SUCCESS; });
    }
    return result;
}
