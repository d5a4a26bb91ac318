// The hyperlink focus and the hyperlink under a point.
#include "marine/html/htk_internal.h"

#include <algorithm>

namespace {

constexpr int32_t kFocusOffset = 3;

// The index is used unchecked, so the caller must already have brought link into 0..linkCount-1.
void fill(const Html_Page_Info* page, int32_t link, HtkHyperLink* out)
{
    const HyperLinkInfo& l = page->links[link];
    htk_copyCut(out->target, HTK_LINK_TARGET_CHARS, l.target, l.length);
    const HtkItemPlace place = htk_itemPlace(page, l.firstItem);
    out->x = place.x - kFocusOffset;
    out->y = place.y - place.height;
}

} // namespace

// The focus moves only when a link is found in that direction; at either end both the focus and
// out stay as they were. A page without links clears the focus and still succeeds, with out
// unwritten.
KtxStatus htk_activateHyperLink(Html_Page_Info* page, int32_t how, HtkHyperLink* out)
{
    if (page == nullptr || out == nullptr) {
        return HTK_ERR_POINTER;
    }
    if (how < HTK_FIRST || how > HTK_NEXT) {
        return HTK_ERR_ARGUMENT;
    }
    int32_t& focus = page->settings.focusedLink;
    if (page->linkCount <= 0) {
        focus = -1;
        return KTX_SUCCESS;
    }
    int32_t next = 0;
    if (how == HTK_PREVIOUS) {
        // An unset focus of -1 also ends here, so going back never wraps to the last link.
        if (focus <= 0) {
            return HTK_NO_PREVIOUS_LINK;
        }
        next = focus - 1;
    } else if (how == HTK_NEXT) {
        if (focus >= page->linkCount - 1) {
            return HTK_NO_NEXT_LINK;
        }
        // With no focus yet, -1 + 1 gives 0, the first link.
        next = std::max(focus + 1, 0);
    }
    focus = next;
    fill(page, focus, out);
    return KTX_SUCCESS;
}

KtxStatus htk_deactivateHyperLink(Html_Page_Info* page)
{
    if (page == nullptr) {
        return HTK_ERR_POINTER;
    }
    page->settings.focusedLink = -1;
    return KTX_SUCCESS;
}

KtxStatus htk_getHyperLinkAtPos(const Html_Page_Info* page, const HtkPoint* point, HtkHyperLink* out)
{
    if (page == nullptr || point == nullptr || out == nullptr) {
        return HTK_ERR_POINTER;
    }
    if (point->x < 0 || point->y < 0) {
        return HTK_ERR_ARGUMENT;
    }
    const HtkLayoutSettings& s = page->settings;
    const int64_t px = int64_t{point->x} + s.scrollX;
    // The point's y counts up from the bottom of the view, while items count down the page: height
    // 400, y 100 and scroll 50 give 350.
    const int64_t py = int64_t{s.viewHeight} - point->y + s.scrollY;
    for (int32_t k = 0; k < page->linkCount; ++k) {
        const HyperLinkInfo& link = page->links[k];
        const int64_t end = std::min<int64_t>(int64_t{link.firstItem} + link.itemCount, page->itemCount);
        for (int64_t i = std::max(link.firstItem, 0); i < end; ++i) {
            const LayoutItem& item = page->items[i];
            // An item's y is its lower edge: y 120 with height 20 covers 100 to 120, both edges
            // included.
            if (px >= item.x && px <= int64_t{item.x} + item.width && py >= int64_t{item.y} - item.height &&
                py <= item.y) {
                // Only the target is filled in here; x and y of out keep their values.
                htk_copyCut(out->target, HTK_LINK_TARGET_CHARS, link.target, link.length);
                return KTX_SUCCESS;
            }
        }
    }
    return HTK_NO_LINK_AT_POINT;
}
