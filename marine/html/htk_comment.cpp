// Comments as section tags: their texts, matching and positions.
#include "marine/html/htk_internal.h"

#include <strings.h>

#include <cstring>

// Turns comments into section tags that a caller can jump between. A search walks the comment
// table in one direction, copies each text without its outer spaces, compares it with the tag and
// converts the first match into a page position. The match is kept in the page's currentComment,
// from which the next or previous search starts; a search that finds nothing leaves it alone.
KtxStatus htk_getCommentText(const Html_Page_Info* page, int32_t index, char* out, int32_t outSize)
{
    if (page == nullptr || out == nullptr) {
        return HTK_ERR_POINTER;
    }
    if (index < 0 || index >= page->commentCount || outSize <= 0) {
        return HTK_ERR_ARGUMENT;
    }
    const CommentInfo& c = page->comments[index];
    int32_t from = 0, to = c.text ? c.length : 0;
    while (from < to && c.text[from] == ' ') {
        ++from;
    }
    while (to > from && c.text[to - 1] == ' ') {
        --to;
    }
    htk_copyCut(out, outSize, c.text ? c.text + from : nullptr, to - from);
    return KTX_SUCCESS;
}

int32_t htk_commentMatching(char* text, const char* tag)
{
    if (text == nullptr || tag == nullptr) {
        return 0;
    }
    const size_t n = std::strlen(tag);
    if (std::strlen(text) < n) {
        return 0;
    }
    // Cutting the text at the tag's length makes this a prefix test that ignores case: "Safety
    // notes" matches the tag "safety". The caller's buffer is changed, so it must be a scratch
    // copy.
    text[n] = '\0';
    return strcasecmp(text, tag) == 0 ? 1 : 0;
}

KtxStatus htk_getCommentPos(Html_Page_Info* page, int32_t how, const char* tag, HtkPoint* out)
{
    if (page == nullptr || tag == nullptr || out == nullptr) {
        return HTK_ERR_POINTER;
    }
    if (how < HTK_FIRST || how > HTK_NEXT) {
        return HTK_ERR_ARGUMENT;
    }
    const int32_t count = page->commentCount;
    int32_t& current = page->settings.currentComment;
    if (count <= 0) {
        return HTK_COMMENT_NOT_FOUND;
    }
    int32_t from = 0, step = 1;
    if (how == HTK_NEXT) {
        if (current >= count - 1) {
            return HTK_AT_LAST_COMMENT;
        }
        from = current + 1;
    } else if (how == HTK_PREVIOUS) {
        if (current <= 0) {
            return HTK_NO_PREVIOUS_COMMENT;
        }
        from = current - 1;
        step = -1;
    }
    char text[HTK_COMMENT_CHARS];
    for (int32_t i = from; i >= 0 && i < count; i += step) {
        htk_getCommentText(page, i, text, sizeof text);
        if (!htk_commentMatching(text, tag)) {
            continue;
        }
        current = i;
        const HtkItemPlace place = htk_itemPlace(page, page->comments[i].firstItem);
        out->x = place.x;
        // An item's y is its bottom edge, counted down the page. With y 50 and height 16, the
        // first search gives the top, 34, the next search 50 and the previous search 66.
        out->y = how == HTK_FIRST ? place.y - place.height : how == HTK_NEXT ? place.y : place.y + place.height;
        return KTX_SUCCESS;
    }
    return HTK_COMMENT_NOT_FOUND;
}
