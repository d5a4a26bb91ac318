// The polygon-fill engine: even-odd scan conversion of any number of edges
// into a one-bit mask, then painting the mask onto a context.
#include "ui/gr_internal.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr int32_t kUnset = -1;
constexpr int64_t kOne = 1024;      // 22.10 fixed point

void unsetDirty(PolyFillContext* m) { m->dirtyLeft = m->dirtyBottom = m->dirtyRight = m->dirtyTop = kUnset; }

bool dirtySet(const PolyFillContext* m)
{
    return !(m->dirtyLeft == kUnset && m->dirtyBottom == kUnset && m->dirtyRight == kUnset && m->dirtyTop == kUnset);
}

void swapEdges(PolyFillContext* m, int32_t a, int32_t b)
{
    std::swap(m->edgeTop[a], m->edgeTop[b]);
    std::swap(m->edgeBottom[a], m->edgeBottom[b]);
    std::swap(m->edgeX[a], m->edgeX[b]);
    std::swap(m->edgeSlope[a], m->edgeSlope[b]);
}

// Edge `from` copied over edge `to` (whose values are no longer needed).
void moveEdge(PolyFillContext* m, int32_t to, int32_t from)
{
    m->edgeTop[to] = m->edgeTop[from];
    m->edgeBottom[to] = m->edgeBottom[from];
    m->edgeX[to] = m->edgeX[from];
    m->edgeSlope[to] = m->edgeSlope[from];
}

// Heap sort of edges [0, n) by a key, all four arrays moving together.
template <typename Key>
void heapSort(PolyFillContext* m, int32_t n, Key key)
{
    // Build a max-heap by sifting each new element up.
    for (int32_t i = 1; i < n; ++i) {
        for (int32_t child = i; child > 0;) {
            const int32_t parent = (child - 1) / 2;
            if (key(m, parent) >= key(m, child)) {
                break;
            }
            swapEdges(m, parent, child);
            child = parent;
        }
    }
    for (int32_t end = n - 1; end > 0; --end) {
        swapEdges(m, 0, end);
        for (int32_t parent = 0;;) {
            int32_t child = 2 * parent + 1;
            if (child >= end) {
                break;
            }
            if (child + 1 < end && key(m, child + 1) > key(m, child)) {
                ++child;
            }
            if (key(m, parent) >= key(m, child)) {
                break;
            }
            swapEdges(m, parent, child);
            parent = child;
        }
    }
}

// Orders the edges by top y. The spans depend only on which edges are
// active at a row, so the order among equal tops is free: a table of a few
// rings sorts packed (top, index) keys and gathers the edges once, a larger
// one sorts in place.
void sortByTop(PolyFillContext* m, int32_t n)
{
    constexpr int32_t kGathered = 256;
    if (n > kGathered) {
        heapSort(m, n, [](const PolyFillContext* p, int32_t i) { return int64_t{p->edgeTop[i]}; });
        return;
    }
    uint64_t keys[kGathered];
    for (int32_t i = 0; i < n; ++i) {
        keys[i] = uint64_t{static_cast<uint32_t>(m->edgeTop[i]) ^ 0x80000000u} << 32 | static_cast<uint32_t>(i);
    }
    std::sort(keys, keys + n);
    int32_t bottom[kGathered];
    int64_t x[kGathered], slope[kGathered];
    for (int32_t i = 0; i < n; ++i) {
        const auto from = static_cast<int32_t>(keys[i] & 0xFFFFFFFFu);
        bottom[i] = m->edgeBottom[from];
        x[i] = m->edgeX[from];
        slope[i] = m->edgeSlope[from];
    }
    for (int32_t i = 0; i < n; ++i) {
        m->edgeTop[i] = static_cast<int32_t>(static_cast<uint32_t>(keys[i] >> 32) ^ 0x80000000u);
        m->edgeBottom[i] = bottom[i];
        m->edgeX[i] = x[i];
        m->edgeSlope[i] = slope[i];
    }
}

// Orders the active edges by their current x. From one row to the next the
// order changes little, so an insertion sort does in linear time what a heap
// sort would redo from scratch; the spans come out the same.
void sortActiveByX(PolyFillContext* m, int32_t n)
{
    for (int32_t i = 1; i < n; ++i) {
        if (m->edgeX[i - 1] <= m->edgeX[i]) {
            continue;
        }
        const int32_t top = m->edgeTop[i], bottom = m->edgeBottom[i];
        const int64_t x = m->edgeX[i], slope = m->edgeSlope[i];
        int32_t j = i;
        for (; j > 0 && m->edgeX[j - 1] > x; --j) {
            m->edgeTop[j] = m->edgeTop[j - 1];
            m->edgeBottom[j] = m->edgeBottom[j - 1];
            m->edgeX[j] = m->edgeX[j - 1];
            m->edgeSlope[j] = m->edgeSlope[j - 1];
        }
        m->edgeTop[j] = top;
        m->edgeBottom[j] = bottom;
        m->edgeX[j] = x;
        m->edgeSlope[j] = slope;
    }
}

// Toggles bits a .. b - 1 (a < b) of one mask row. Within one word the head
// and the tail toggle all but the span, which the extra inversion turns
// into the span.
void toggle(uint32_t* row, int32_t a, int32_t b)
{
    const int32_t first = a >> 5, last = (b - 1) >> 5;
    const uint32_t head = ~uint32_t{0} << (a & 31);
    const uint32_t tail = ~uint32_t{0} >> (31 - ((b - 1) & 31));
    row[first] ^= head ^ (first == last ? ~uint32_t{0} : 0u);
    for (int32_t k = first + 1; k < last; ++k) {
        row[k] = ~row[k];
    }
    row[last] ^= tail;
}

// The dirty box while a pass scans, written back at its end.
struct Dirty {
    int32_t left;
    int32_t bottom;
    int32_t right;
    int32_t top;
};

void spans(const PolyFillContext* m, int32_t y, int32_t active, Dirty* dirty)
{
    if (y < m->boxBottom || y > m->boxTop) {
        return;
    }
    if (dirty->left == kUnset && dirty->bottom == kUnset && dirty->right == kUnset && dirty->top == kUnset) {
        *dirty = Dirty{m->boxRight, m->boxTop, m->boxLeft, m->boxBottom};
    }
    uint32_t* row = m->bits + static_cast<int64_t>(m->boxTop - y) * m->wordsPerRow;
    // Spans never reach past the mask; clipped ones stop short of its last column.
    const int64_t rightLimit = m->scanMode == 1 ? int64_t{m->boxRight} + 1 : m->boxRight;
    // The edges are in x order, so the first span that sets bits starts
    // leftmost and the last one ends rightmost.
    bool any = false;
    int32_t left = 0, right = 0;
    for (int32_t i = 0; i + 1 < active; i += 2) {
        const int64_t a = std::max<int64_t>((m->edgeX[i] + kOne / 2) / kOne, m->boxLeft);
        const int64_t b = std::min<int64_t>((m->edgeX[i + 1] + kOne / 2) / kOne, rightLimit);
        if (a >= b) {
            continue;
        }
        toggle(row, static_cast<int32_t>(a), static_cast<int32_t>(b));
        if (!any) {
            left = static_cast<int32_t>(a);
            any = true;
        }
        right = static_cast<int32_t>(std::min<int64_t>(b, m->boxRight));
    }
    // Keep the dirty box over every bit set, whatever box the caller gave.
    if (any) {
        dirty->left = std::min(dirty->left, left);
        dirty->right = std::max(dirty->right, right);
        dirty->bottom = std::min(dirty->bottom, y);
        dirty->top = std::max(dirty->top, y);
    }
}

} // namespace

KtxStatus gr_PolyFillInit(PolyFillContext* mask, int32_t width, int32_t height, uint32_t* bits)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    mask->bits = bits;
    mask->bitsPerWord = 32;
    mask->wordsPerRow = (width + 31) / 32;
    mask->height = height;
    mask->size = height * mask->wordsPerRow * 4;
    mask->boxLeft = 0;
    mask->boxBottom = 0;
    mask->boxRight = width - 1;
    mask->boxTop = height - 1;
    mask->dirtyLeft = 0;
    mask->dirtyBottom = 0;
    mask->dirtyRight = width - 1;
    mask->dirtyTop = height - 1;
    const KtxStatus result = gr_PolyFillClearContext(mask);
    mask->scanMode = 0;
    gr_PolyFillReset(mask);
    return result;
}

KtxStatus gr_PolyFillClearContext(PolyFillContext* mask)
{
    if (!dirtySet(mask)) {
        return GR_WARN_MASK_EMPTY;
    }
    const int32_t top = std::min(mask->dirtyTop, mask->boxTop), bottom = std::max(mask->dirtyBottom, mask->boxBottom);
    const int32_t first = std::max(mask->dirtyLeft, 0) >> 5;
    const int32_t last = std::min(mask->dirtyRight >> 5, mask->wordsPerRow - 1);
    for (int32_t y = bottom; y <= top && first <= last; ++y) {
        uint32_t* row = mask->bits + static_cast<int64_t>(mask->boxTop - y) * mask->wordsPerRow;
        std::memset(row + first, 0, static_cast<size_t>(last - first + 1) * 4);
    }
    unsetDirty(mask);
    return KTX_SUCCESS;
}

KtxStatus gr_PolyFillReset(PolyFillContext* mask)
{
    mask->edgeCount = 0;
    mask->nextEdge = 0;
    mask->activeCount = 0;
    return KTX_SUCCESS;
}

int32_t gr_CompOutCode(const PolyFillContext* mask, int32_t x, int32_t y)
{
    int32_t code = 0;
    if (y > mask->boxTop) {
        code |= 1;
    } else if (y < mask->boxBottom) {
        code |= 2;
    }
    if (x > mask->boxRight) {
        code |= 4;
    } else if (x < mask->boxLeft) {
        code |= 8;
    }
    return code;
}

KtxStatus gr_PolyFillStart(PolyFillContext* mask, const GrBox* box, int32_t clear)
{
    if (clear == 1) {
        const KtxStatus result = gr_PolyFillClearContext(mask);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    gr_PolyFillReset(mask);
    if (!box) {
        mask->scanMode = 3;
        mask->dirtyLeft = mask->boxRight;
        mask->dirtyRight = mask->boxLeft;
        mask->dirtyBottom = mask->boxTop;
        mask->dirtyTop = mask->boxBottom;
        return KTX_SUCCESS;
    }
    const int32_t low = gr_CompOutCode(mask, box->left, box->bottom);
    const int32_t high = gr_CompOutCode(mask, box->right, box->top);
    if (low == 0 && high == 0) {
        mask->scanMode = 1;
        mask->dirtyLeft = box->left;
        mask->dirtyBottom = box->bottom;
        mask->dirtyRight = box->right;
        mask->dirtyTop = box->top;
    } else if (low & high) {
        mask->scanMode = 0;
        unsetDirty(mask);
    } else {
        mask->scanMode = 2;
        mask->dirtyLeft = std::clamp(box->left, mask->boxLeft, mask->boxRight);
        mask->dirtyBottom = std::clamp(box->bottom, mask->boxBottom, mask->boxTop);
        mask->dirtyRight = std::clamp(box->right, mask->boxLeft, mask->boxRight);
        mask->dirtyTop = std::clamp(box->top, mask->boxBottom, mask->boxTop);
    }
    return KTX_SUCCESS;
}

KtxStatus gr_PolyFillAddVertices(PolyFillContext* mask, const GrPoint* points, int32_t n)
{
    if (int64_t{n} + mask->edgeCount > GR_POLYFILL_MAX_ENTRIES) {
        return GR_ERR_TOO_MANY_EDGES;
    }
    if (n < 2 || mask->scanMode == 0) {
        return KTX_SUCCESS;
    }
    for (int32_t i = 0; i + 1 < n; ++i) {
        GrPoint a = points[i], b = points[i + 1];
        if (a.y == b.y) {
            continue;
        }
        if (a.y > b.y) {
            std::swap(a, b);
        }
        // Rows outside the mask are never scanned: start the edge at the
        // mask's first row, or leave it out when it lies wholly outside.
        if (b.y <= mask->boxBottom || a.y > mask->boxTop) {
            continue;
        }
        const int64_t slope = (int64_t{b.x} - a.x) * kOne / (int64_t{b.y} - a.y);
        const int32_t i0 = mask->edgeCount++;
        int64_t top = a.y;
        int64_t x = int64_t{a.x} * kOne;
        if (top < mask->boxBottom) {
            x += slope * (mask->boxBottom - top);
            top = mask->boxBottom;
        }
        mask->edgeTop[i0] = static_cast<int32_t>(top);
        mask->edgeBottom[i0] = static_cast<int32_t>(std::min<int64_t>(b.y, int64_t{mask->boxTop} + 1));
        mask->edgeX[i0] = x;
        mask->edgeSlope[i0] = slope;
    }
    return KTX_SUCCESS;
}

namespace {

// The scan row by row over the active edges in x order, toggling the spans
// between pairs of them (an odd last one left out).
void scanByActiveEdges(PolyFillContext* mask)
{
    const int32_t count = mask->edgeCount;
    sortByTop(mask, count);
    mask->nextEdge = 0;
    mask->activeCount = 0;
    int32_t y = mask->edgeTop[0];
    int32_t nextBottom = INT32_MAX;  // the smallest bottom y of the active edges
    Dirty dirty{mask->dirtyLeft, mask->dirtyBottom, mask->dirtyRight, mask->dirtyTop};
    // Every row of the polygon's extent is scanned, also after rows that
    // hold no edge, so that every ring of the area is filled.
    while (mask->activeCount > 0 || mask->nextEdge < count) {
        if (mask->activeCount == 0) {
            y = std::max(y, mask->edgeTop[mask->nextEdge]);
        }
        // The active edges sit at the front; activated ones move up to
        // join them over the places of dropped ones.
        while (mask->nextEdge < count && mask->edgeTop[mask->nextEdge] == y) {
            nextBottom = std::min(nextBottom, mask->edgeBottom[mask->nextEdge]);
            moveEdge(mask, mask->activeCount++, mask->nextEdge++);
        }
        if (nextBottom == y) {
            int32_t kept = 0;
            nextBottom = INT32_MAX;
            for (int32_t i = 0; i < mask->activeCount; ++i) {
                if (mask->edgeBottom[i] != y) {
                    nextBottom = std::min(nextBottom, mask->edgeBottom[i]);
                    if (kept != i) {
                        moveEdge(mask, kept, i);
                    }
                    ++kept;
                }
            }
            mask->activeCount = kept;
        }
        const int32_t active = mask->activeCount;
        sortActiveByX(mask, active);
        spans(mask, y, active, &dirty);
        for (int32_t i = 0; i < active; ++i) {
            mask->edgeX[i] += mask->edgeSlope[i];
        }
        ++y;
    }
    mask->dirtyLeft = dirty.left;
    mask->dirtyBottom = dirty.bottom;
    mask->dirtyRight = dirty.right;
    mask->dirtyTop = dirty.top;
}

// Columns c of 32 with an odd count of flags at or left of c.
uint32_t prefixParity(uint32_t flags)
{
    flags ^= flags << 1;
    flags ^= flags << 2;
    flags ^= flags << 4;
    flags ^= flags << 8;
    flags ^= flags << 16;
    return flags;
}

// The flags of one pass: one word row per scanned row over the pass's
// words, kept for the thread and all zero between passes.
thread_local std::vector<uint32_t> passFlags;

// The same spans by edge flags, where every scanned row holds an even count
// of edges: in x order the pairs' spans [p0, p1), [p2, p3) ... (p the
// rounded x held to the mask's columns) are apart, so a column lies in one
// exactly when an odd count of the p lie at or left of it. Each edge flips
// one flag bit a row, a sweep of each row turns the flags into the spans;
// no edge is sorted by x. False (nothing done) when a row holds an odd
// count.
bool scanByFlags(PolyFillContext* mask)
{
    const int32_t count = mask->edgeCount;
    int32_t low = INT32_MAX, high = INT32_MIN;
    for (int32_t i = 0; i < count; ++i) {
        low = std::min(low, mask->edgeTop[i]);
        high = std::max(high, mask->edgeBottom[i]);
    }
    const int32_t rows = high - low;
    // The count of edges at each row, by its changes from row to row.
    thread_local std::vector<int32_t> changes;
    changes.assign(static_cast<size_t>(rows) + 1, 0);
    for (int32_t i = 0; i < count; ++i) {
        ++changes[static_cast<size_t>(mask->edgeTop[i] - low)];
        --changes[static_cast<size_t>(mask->edgeBottom[i] - low)];
    }
    int32_t edges = 0;
    for (int32_t r = 0; r < rows; ++r) {
        edges += changes[static_cast<size_t>(r)];
        if (edges & 1) {
            return false;
        }
    }
    if (mask->dirtyLeft == kUnset && mask->dirtyBottom == kUnset && mask->dirtyRight == kUnset &&
        mask->dirtyTop == kUnset) {
        mask->dirtyLeft = mask->boxRight;
        mask->dirtyBottom = mask->boxTop;
        mask->dirtyRight = mask->boxLeft;
        mask->dirtyTop = mask->boxBottom;
    }
    const int64_t left = mask->boxLeft;
    // Spans never reach past the mask; clipped ones stop short of its last column.
    const int64_t rightLimit = mask->scanMode == 1 ? int64_t{mask->boxRight} + 1 : mask->boxRight;
    if (rightLimit <= left) {
        return true;   // no column to set
    }
    const auto column = [left, rightLimit](int64_t x) {
        return std::clamp<int64_t>((x + kOne / 2) / kOne, left, rightLimit);
    };
    // The columns the flags can take: x moves linearly along an edge.
    int64_t lowColumn = rightLimit, highColumn = left;
    for (int32_t i = 0; i < count; ++i) {
        const int64_t a = column(mask->edgeX[i]);
        const int64_t b = column(mask->edgeX[i] + mask->edgeSlope[i] * (mask->edgeBottom[i] - 1 - mask->edgeTop[i]));
        lowColumn = std::min({lowColumn, a, b});
        highColumn = std::max({highColumn, a, b});
    }
    // A flag at rightLimit changes no column of the mask.
    highColumn = std::min(highColumn, rightLimit - 1);
    if (lowColumn > highColumn) {
        return true;   // every span empty
    }
    const int32_t firstWord = static_cast<int32_t>(lowColumn >> 5);
    const int32_t words = static_cast<int32_t>(highColumn >> 5) - firstWord + 1;
    const size_t size = static_cast<size_t>(rows) * static_cast<size_t>(words);
    if (passFlags.size() < size) {
        passFlags.resize(size);
    }
    uint32_t* flags = passFlags.data();
    for (int32_t i = 0; i < count; ++i) {
        int64_t x = mask->edgeX[i];
        const int64_t slope = mask->edgeSlope[i];
        const int32_t n = mask->edgeBottom[i] - mask->edgeTop[i];
        uint32_t* row = flags + static_cast<size_t>(mask->edgeTop[i] - low) * static_cast<size_t>(words);
        const int64_t end = x + slope * (n - 1);
        if (std::min(x, end) >= std::max<int64_t>(left, 0) * kOne && std::max(x, end) + kOne / 2 < rightLimit * kOne) {
            // Every flag of the edge inside the columns, x never negative.
            for (int32_t r = 0; r < n; ++r, x += slope, row += words) {
                const auto c = static_cast<int32_t>((x + kOne / 2) >> 10);
                row[(c >> 5) - firstWord] ^= uint32_t{1} << (c & 31);
            }
            continue;
        }
        for (int32_t r = 0; r < n; ++r, x += slope, row += words) {
            const int64_t c = column(x);
            if (c < rightLimit) {
                row[(c >> 5) - firstWord] ^= uint32_t{1} << (c & 31);
            }
        }
    }
    // Columns from rightLimit on are left as they are.
    const bool lastWordEnds = (highColumn >> 5) == ((rightLimit - 1) >> 5);
    const uint32_t lastBits =
        lastWordEnds ? gr_BitRange(0, static_cast<int32_t>((rightLimit - 1) & 31)) : ~uint32_t{0};
    Dirty dirty{mask->dirtyLeft, mask->dirtyBottom, mask->dirtyRight, mask->dirtyTop};
    for (int32_t r = 0; r < rows; ++r) {
        uint32_t* row = flags + static_cast<size_t>(r) * static_cast<size_t>(words);
        const int32_t y = low + r;
        uint32_t* bits = mask->bits + static_cast<int64_t>(mask->boxTop - y) * mask->wordsPerRow + firstWord;
        uint32_t carry = 0;
        int32_t first = -1, last = -1;
        for (int32_t k = 0; k < words; ++k) {
            uint32_t spans = prefixParity(row[k]) ^ carry;
            carry = 0u - (spans >> 31);
            row[k] = 0;
            if (k == words - 1) {
                spans &= lastBits;
            }
            if (spans != 0) {
                bits[k] ^= spans;
                first = first < 0 ? k * 32 + std::countr_zero(spans) : first;
                last = k * 32 + 31 - std::countl_zero(spans);
            }
        }
        if (first >= 0) {
            dirty.left = std::min(dirty.left, firstWord * 32 + first);
            dirty.right = std::max(dirty.right, std::min(firstWord * 32 + last + 1, mask->boxRight));
            dirty.bottom = std::min(dirty.bottom, y);
            dirty.top = std::max(dirty.top, y);
        }
    }
    mask->dirtyLeft = dirty.left;
    mask->dirtyBottom = dirty.bottom;
    mask->dirtyRight = dirty.right;
    mask->dirtyTop = dirty.top;
    return true;
}

} // namespace

KtxStatus gr_PolyFillProcess(PolyFillContext* mask)
{
    if (mask->edgeCount == 0) {
        return GR_WARN_MASK_EMPTY;
    }
    if (mask->scanMode != 0 && !scanByFlags(mask)) {
        scanByActiveEdges(mask);
    }
    gr_PolyFillReset(mask);
    return KTX_SUCCESS;
}

KtxStatus gr_PolyFillDraw(PolyFillContext* mask, GrContext* ctx, uint16_t color)
{
    if (mask->scanMode == 0 || !dirtySet(mask) ||
        (mask->scanMode == 3 && (mask->dirtyLeft > mask->dirtyRight || mask->dirtyBottom > mask->dirtyTop))) {
        return GR_WARN_MASK_EMPTY;
    }
    // Mask row i is surface row i.
    const int32_t firstRow = std::max({mask->boxTop - mask->dirtyTop, ctx->clipTop, 0});
    const int32_t lastRow =
        std::min({mask->boxTop - mask->dirtyBottom, ctx->clipBottom, mask->height - 1, ctx->height - 1});
    const int32_t firstWord = std::max({mask->dirtyLeft, ctx->clipLeft, 0}) >> 5;
    const int32_t lastWord = std::min(std::min(mask->dirtyRight, ctx->clipRight) >> 5, mask->wordsPerRow - 1);
    const int32_t endColumn = (lastWord + 1) * 32;
    // The set bits are painted 32 columns at a time, through the fill
    // pattern when it is on. A run whose first clear column is the
    // surface's last column (width - 1) takes that column too.
    const int32_t last = ctx->width - 1;
    const int32_t lastBlock = last >> 5;
    const bool lastJoins = last >= 1 && last - 1 >= firstWord * 32 && last - 1 < endColumn;
    const uint32_t both = uint32_t{color} | uint32_t{color} << 16;
    const uint8_t mode = ctx->rasterMode;
    bool anyRun = false;
    std::optional<GrPatternRows> patterns;
    if (ctx->patternOn) {
        patterns.emplace(ctx);
    }
    const bool patterned = patterns && !patterns->Solid();
    // The pattern row of the first row, the pattern column of the first
    // block and the step from one block to the next, without a division
    // for each row or block.
    const int32_t patternWidth = gf_PatternWidth(ctx);
    int32_t patternRow = patterned ? firstRow % patterns->Height() : 0;
    const int32_t firstPhase = firstWord * 32 % patternWidth, blockStep = 32 % patternWidth;
    const auto nextPhase = [&](int32_t phase) {
        phase += blockStep;
        return phase >= patternWidth ? phase - patternWidth : phase;
    };
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        const uint32_t* bits = mask->bits + static_cast<int64_t>(row) * mask->wordsPerRow;
        uint32_t* rowWords = ctx->pixels + static_cast<int64_t>(row) * ctx->wordsPerRow;
        const GrPatternRow* pattern = patterned ? &patterns->Row(patternRow) : nullptr;
        if (patterned && ++patternRow == patterns->Height()) {
            patternRow = 0;
        }
        const auto paint = [&](int32_t block, uint32_t columns) {
            if (pattern) {
                columns &= gr_PatternColumns(ctx, *pattern, block * 32);
            }
            gr_PaintColumns(rowWords + block * 16, columns, both, mode);
        };
        // The words from the first to the last holding a set bit; in replace
        // mode those before the surface's last block painted without a
        // branch on their bits.
        int32_t first = firstWord, end = lastWord + 1;
        while (first < end && bits[first] == 0) {
            ++first;
        }
        while (end > first && bits[end - 1] == 0) {
            --end;
        }
        anyRun = anyRun || first < end;
        if (row < lastRow && first < end) {
            // The next row's words, which the next pass most likely paints.
            for (int32_t w = first * 16; w < end * 16; w += 16) {
                __builtin_prefetch(rowWords + ctx->wordsPerRow + w, 1);
            }
        }
        int32_t k = first;
        if (mode == GR_MODE_REPLACE) {
            int32_t phase = firstPhase;
            for (int32_t j = firstWord; j < first; ++j) {
                phase = nextPhase(phase);
            }
            for (const int32_t whole = std::min(end, lastBlock); k < whole; ++k, phase = nextPhase(phase)) {
                uint32_t word = bits[k];
                if (pattern) {
                    word &= pattern->wide ? gr_PatternColumns(ctx, *pattern, k * 32) : gr_PatternColumnsAt(*pattern, phase);
                }
                gr_ReplaceWholeColumns(rowWords + k * 16, word, both);
            }
        }
        for (; k < end && k <= lastBlock; ++k) {
            paint(k, k == lastBlock ? bits[k] & gr_BitRange(0, last & 31) : bits[k]);
        }
        if (lastJoins) {
            const bool before = (bits[(last - 1) >> 5] >> ((last - 1) & 31)) & 1;
            const bool own = last < endColumn && ((bits[last >> 5] >> (last & 31)) & 1);
            if (before && !own) {
                paint(lastBlock, uint32_t{1} << (last & 31));
            }
        }
    }
    if (anyRun && ctx->patternOn) {
        gf_ResetPattern(ctx);  // as each patterned span leaves it
    }
    return KTX_SUCCESS;
}
