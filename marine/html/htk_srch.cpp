// Text search over the laid-out items: forwards from the top or after the
// last match, backwards before it. A match may run on from one item into
// the next; each piece of it is one highlight.
#include "marine/html/htk_internal.h"

#include <algorithm>
#include <cstring>

namespace {

struct Position {
    int32_t item;
    int32_t offset;
};

struct Match {
    Position start;     // first character, in page order
    Position end;       // last character
    HighlightSearchDetail pieces[HTK_HIGHLIGHTS];
    int32_t pieceCount;
};

bool searchable(const LayoutItem& item)
{
    return !ht_isImageElement(item.flags) && item.text != nullptr && item.length > 0;
}

// Adds character (item, offset) to the pieces; forwards it extends the
// last piece, backwards it grows the last piece at its front.
void addPiece(Match* m, int32_t item, int32_t offset, bool backwards)
{
    if (m->pieceCount > 0) {
        HighlightSearchDetail& last = m->pieces[m->pieceCount - 1];
        if (last.item == item) {
            ++last.count;
            if (backwards) {
                last.first = offset;
            }
            return;
        }
    }
    if (m->pieceCount < HTK_HIGHLIGHTS) {
        m->pieces[m->pieceCount++] = {item, offset, 1};
    }
}

// Compares character after character; after a mismatch the comparison
// starts again with the next character (the mismatching one is not tried
// as the start of a match).
bool forward(const Html_Page_Info* page, Position from, const char* text, int32_t n, Match* m)
{
    int32_t j = 0;
    for (int32_t i = std::max(from.item, 0); i < page->itemCount; ++i) {
        const LayoutItem& item = page->items[i];
        if (!searchable(item)) {
            continue;
        }
        for (int32_t k = i == from.item ? std::max(from.offset, 0) : 0; k < item.length; ++k) {
            if (item.text[k] != text[j]) {
                j = 0;
                continue;
            }
            if (j == 0) {
                m->start = {i, k};
                m->pieceCount = 0;
            }
            addPiece(m, i, k, false);
            if (++j == n) {
                m->end = {i, k};
                return true;
            }
        }
    }
    return false;
}

bool backward(const Html_Page_Info* page, Position from, const char* text, int32_t n, Match* m)
{
    int32_t j = 0;
    for (int32_t i = std::min(from.item, page->itemCount - 1); i >= 0; --i) {
        const LayoutItem& item = page->items[i];
        if (!searchable(item)) {
            continue;
        }
        for (int32_t k = i == from.item ? std::min(from.offset, item.length) - 1 : item.length - 1; k >= 0; --k) {
            if (item.text[k] != text[n - 1 - j]) {
                j = 0;
                continue;
            }
            if (j == 0) {
                m->end = {i, k};
                m->pieceCount = 0;
            }
            addPiece(m, i, k, true);
            if (++j == n) {
                m->start = {i, k};
                std::reverse(m->pieces, m->pieces + m->pieceCount);
                return true;
            }
        }
    }
    return false;
}

} // namespace

KtxStatus htk_searchString(Html_Page_Info* page, int32_t how, const char* text, HtkPoint* out)
{
    if (page == nullptr || text == nullptr || out == nullptr) {
        return HTK_ERR_POINTER;
    }
    if (how < HTK_FIRST || how > HTK_NEXT) {
        return HTK_ERR_ARGUMENT;
    }
    CurrentSearchPosDetail& pos = page->searchPos;
    if (how == HTK_FIRST) {
        page->highlightCount = 0;
        pos = {0, -1, 0, 0};
    }
    const int32_t n = static_cast<int32_t>(std::min<size_t>(std::strlen(text), INT32_MAX));
    Match m{};
    bool found = false;
    if (n > 0) {
        if (how == HTK_PREVIOUS) {
            const Position from = pos.lastMatchItem >= 0 ? Position{pos.lastMatchItem, pos.backwardOffset}
                                                         : Position{page->itemCount - 1, INT32_MAX};
            found = backward(page, from, text, n, &m);
        } else {
            found = forward(page, {pos.forwardItem, pos.forwardOffset}, text, n, &m);
        }
    }
    if (!found) {
        return HTK_TEXT_NOT_FOUND;
    }
    std::copy(m.pieces, m.pieces + m.pieceCount, page->highlights);
    page->highlightCount = m.pieceCount;
    pos = {m.start.offset, m.start.item, m.end.offset + 1, m.end.item};
    const LayoutItem& start = page->items[m.start.item];
    out->x = start.x;
    out->y = start.y - htk_charSize(start.flags).height;
    return KTX_SUCCESS;
}
