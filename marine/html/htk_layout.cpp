// Laying a page out: elements into positioned items, lines broken at
// spaces, line heights, alignment, and the hyperlink and comment tables.
#include "marine/html/htk_internal.h"

#include <algorithm>
#include <limits>

namespace {

// Walks a parsed document once and turns its elements into items with fixed positions, which the
// drawing and the comment search use later. Items collect on an open line from left to right;
// ending the line gives them their y and alignment, because its height is known only then. Links
// and comments take no space and are recorded as indexes into the item table. Positions are
// computed in 64 bits and limited to 32 when stored. Full tables do not stop the walk.
constexpr int32_t kDefaultImageSide = 32;

// Limits a value to the int32 range instead of letting it wrap: 3000000000 becomes 2147483647.
int32_t sat(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Holds the state of one layout. x_ and lineTop_ mark where the next item goes, and the items from
// lineFirst_ on belong to the open line. An object serves a single run, since only the constructor
// sets the starting position.
class Layout {
public:
    // Members are initialised in the order of their declaration, so s_ has to stay declared before
    // right_, x_ and lineTop_, which read it.
    explicit Layout(Html_Page_Info* page)
        : page_(page), s_(page->settings), right_(int64_t{s_.viewWidth} - s_.rightMargin), x_(s_.leftMargin),
          lineTop_(s_.topMargin)
    {
    }

    // The tables are emptied by their counts alone. Scroll, focus and current comment are reset
    // too, since they refer to the previous layout.
    KtxStatus run()
    {
        page_->itemCount = 0;
        page_->linkCount = 0;
        page_->commentCount = 0;
        s_.scrollX = 0;
        s_.scrollY = 0;
        s_.focusedLink = -1;
        s_.currentComment = -1;
        HtmlDocument* doc = &page_->document;
        int32_t images = 0;
        for (bool more = ht_gotoFirstElement(doc) && doc->elements.count > 0; more; more = ht_gotoNextElement(doc)) {
            const uint32_t flags = ht_getCurrentElement(doc);
            if (!ht_isDisplayableElement(flags)) {
                nonDisplayable(doc, flags);
            } else if (ht_isImageElement(flags)) {
                // Images past the records are not laid out.
                if (images < HTK_IMAGES) {
                    image(doc, flags, &page_->images[images++]);
                }
            } else if (ht_isPreFormattedText(flags) && wrap_type == HTK_WRAP_NONE) {
                preformatted(doc, flags);
            } else {
                text(doc, flags);
            }
        }
        endLine(lineHeight_);
        // Leaves room for one more line after the last. With top margin 5, one line of 16, spacing
        // 3 and bottom margin 5, lineTop_ is 24 here and the height becomes 48. htk_itemPlace
        // takes 5 and 3 off again and gets 40, the bottom of that extra line.
        s_.contentHeight = sat(lineTop_ + lineHeight_ + s_.lineSpacing + s_.bottomMargin);
        return result_;
    }

private:
    void nonDisplayable(HtmlDocument* doc, uint32_t flags)
    {
        // The new line starts with this height and grows if something taller follows. Before any
        // text the height is 0.
        if (ht_isLineBreak(flags)) {
            // An empty line is as tall as the text before it.
            endLine(lastTextHeight_);
        } else if (ht_isHyperLink(flags) && ht_getCurrentElementHLink(doc) != nullptr) {
            if (page_->linkCount < HTK_HYPERLINKS) {
                // The link starts at the item that will be added next and with a count of 0;
                // addItem raises the count as the link's text or images arrive.
                page_->links[page_->linkCount++] = {page_->itemCount, ht_getCurrentElementHLink(doc),
                                                    ht_getCurrentElementHLinkLen(doc), 0};
                inLink_ = true;
            } else {
                // Links not recorded count no items into the last recorded one.
                inLink_ = false;
                result_ = HTK_TOO_MANY_LINKS;
            }
        } else if (ht_isComment(flags)) {
            if (page_->commentCount < HTK_COMMENTS) {
                // A comment refers to the first item of the open line, not to the next item, so a
                // jump to it shows the line from its start. On an empty line both are the same
                // index.
                page_->comments[page_->commentCount++] = {ht_getCurrentElementText(doc),
                                                          ht_getCurrentElementTextLen(doc), lineFirst_};
            } else {
                result_ = HTK_TOO_MANY_COMMENTS;
            }
        }
    }

    void image(HtmlDocument* doc, uint32_t flags, HtkImage* record)
    {
        int32_t width = 0, height = 0;
        ht_getCurrentImageDim(doc, &width, &height);
        if (width < 0 && height < 0) {
            width = height = kDefaultImageSide;
        }
        htk_loadImage(doc, record);
        // An image that does not fit moves to a new line but is never scaled or cut. One wider
        // than the line sticks out and widens the content.
        if (x_ + width > right_) {
            endLine(0);
        }
        addItem({flags, width, height, sat(x_), 0, nullptr, 0, record});
        lineHeight_ = std::max<int64_t>(lineHeight_, height);
        x_ += width;
    }

    // Places the text as one item without looking for breaks, so it can run past the right margin.
    // The content width grows with it.
    void preformatted(HtmlDocument* doc, uint32_t flags)
    {
        const HtkCharSize c = htk_charSize(flags);
        const int32_t n = ht_getCurrentElementTextLen(doc);
        lineHeight_ = std::max<int64_t>(lineHeight_, c.height);
        lastTextHeight_ = c.height;
        const int64_t width = int64_t{n} * c.width;
        addItem({flags, sat(width), c.height, sat(x_), 0, ht_getCurrentElementText(doc), n, nullptr});
        x_ += width;
    }

    // Places text that fits as one item; otherwise cuts it into one item per line, preferably at a
    // space. The items point into the document's text, so the document must outlive them.
    void text(HtmlDocument* doc, uint32_t flags)
    {
        const HtkCharSize c = htk_charSize(flags);
        const int64_t cw = c.width;
        lineHeight_ = std::max<int64_t>(lineHeight_, c.height);
        lastTextHeight_ = c.height;
        // Earlier preformatted text or a wide image can leave x_ beyond the margin. Starting a new
        // line first keeps fit below from being negative on a view of normal width.
        if (x_ > right_) {
            endLine(c.height);
        }
        const char* p = ht_getCurrentElementText(doc);
        int64_t n = ht_getCurrentElementTextLen(doc);
        if (p == nullptr) {
            return;
        }
        if (x_ + n * cw <= right_) {
            addTextItem(flags, c, p, n);
            return;
        }
        // Characters on an empty line: with view width 240, margins 20 and 5 and character width
        // 8, it is (235 - 20) / 8 = 26. A fit equal to this means that moving to another line
        // gains nothing.
        const int64_t fullLine = (right_ - s_.leftMargin) / cw;
        while (n > 0) {
            const int64_t fit = (right_ - x_) / cw;
            if (n < fit) {
                addTextItem(flags, c, p, n);
                return;
            }
            int64_t breakAt = 0;
            // Looks backwards for the last space that fits. "hello world" with a fit of 8 breaks
            // at index 5. Index 0 is not tried, because 0 stands for no break found.
            for (int64_t i = std::min(fit, n) - 1; i > 0; --i) {
                if (p[i] == ' ') {
                    breakAt = i;
                    break;
                }
            }
            if (breakAt == 0) {
                // At x_ 180 in the same view only 6 characters fit, not 26, so the word is tried
                // again on a new line. There fit equals fullLine, so this branch is not taken
                // twice in a row and the loop ends.
                if (fit != fullLine) {
                    // The word moves on whole to the next line.
                    addTextItem(flags, c, p, 0);
                    endLine(c.height);
                    continue;
                }
                // A word longer than a line is cut after fit - 1 characters,
                // and after at least one: a line narrower than two
                // characters still moves on.
                breakAt = std::clamp<int64_t>(fit - 1, 1, n);
            }
            addTextItem(flags, c, p, breakAt);
            endLine(c.height);
            p += breakAt;
            n -= breakAt;
            // The spaces at the break are dropped, so the next line starts with a word.
            while (n > 0 && *p == ' ') {
                ++p;
                --n;
            }
        }
    }

    void addTextItem(uint32_t flags, const HtkCharSize& c, const char* p, int64_t n)
    {
        const int64_t width = n * c.width;
        addItem({flags, sat(width), c.height, sat(x_), 0, p, static_cast<int32_t>(n), nullptr});
        x_ += width;
    }

    // Items arrive with y 0 and get their real y when the line ends. Each one also widens the
    // content if it reaches further right than anything before.
    void addItem(const LayoutItem& item)
    {
        // Past the table every item goes into its last slot, which is not counted.
        const int32_t last = HTK_LAYOUT_ITEMS - 1;
        const int32_t slot = std::min(page_->itemCount, last);
        page_->items[slot] = item;
        if (page_->itemCount < last) {
            ++page_->itemCount;
            // inLink_ stays set after a link's text ends, so the item's own flag decides whether
            // it belongs to the link.
            if (inLink_ && ht_isHyperLink(item.flags) && page_->linkCount > 0) {
                ++page_->links[page_->linkCount - 1].itemCount;
            }
        }
        s_.contentWidth = std::max(s_.contentWidth, sat(int64_t{item.x} + item.width + s_.rightMargin));
    }

    // Closes the open line and starts the next one with nextHeight as its least height. Items
    // share the line's bottom edge: with lineTop_ 5 and height 16 each gets y 21, and with spacing
    // 3 the next line starts at 24.
    void endLine(int64_t nextHeight)
    {
        LayoutItem* items = page_->items;
        const int32_t end = page_->itemCount;
        for (int32_t i = lineFirst_; i < end; ++i) {
            items[i].y = sat(lineTop_ + lineHeight_);
        }
        if (end > lineFirst_) {
            // The first item's alignment counts for the whole line, whatever the later items
            // carry.
            const uint32_t align = ht_getFontAlignment(items[lineFirst_].flags);
            if (align != HT_ALIGN_LEFT) {
                const int64_t used = int64_t{items[end - 1].x} + items[end - 1].width - items[lineFirst_].x;
                // With view width 240, margins 20 and 5 and 115 used, 100 is free: centred items
                // move by 50, right-aligned ones by 100. A line that is too long stays at the left
                // margin.
                const int64_t free = int64_t{s_.viewWidth} - s_.leftMargin - s_.rightMargin - used;
                if (free > 0) {
                    const int64_t shift = align == HT_ALIGN_CENTER ? free / 2 : free;
                    for (int32_t i = lineFirst_; i < end; ++i) {
                        items[i].x = sat(items[i].x + shift);
                    }
                }
            }
        }
        // The cap keeps lineTop_ within int32 on very long pages, so lines past the limit pile up
        // there instead of wrapping to negative positions.
        lineTop_ = std::min<int64_t>(lineTop_ + lineHeight_ + s_.lineSpacing, std::numeric_limits<int32_t>::max());
        x_ = s_.leftMargin;
        lineFirst_ = end;
        lineHeight_ = nextHeight;
    }

    Html_Page_Info* page_;
    HtkLayoutSettings& s_;
    const int64_t right_;   // view width - right margin
    int64_t x_;
    int64_t lineTop_;
    int64_t lineHeight_ = 0;
    // Only text sets this; an image does not change the height of a following empty line.
    int64_t lastTextHeight_ = 0;
    // Equals the item count while the open line is empty.
    int32_t lineFirst_ = 0;
    bool inLink_ = false;
    // Keeps the latest limit that was hit; the layout goes on to the end regardless.
    KtxStatus result_ = KTX_SUCCESS;
};

} // namespace

KtxStatus htk_layoutPage(Html_Page_Info* page) { return Layout(page).run(); }

// The fallback covers indexes recorded for an item that never came, such as a link at the very
// end. Its height is 0, so callers that add or subtract the height get the same y.
HtkItemPlace htk_itemPlace(const Html_Page_Info* page, int32_t item)
{
    if (item >= 0 && item < page->itemCount) {
        const LayoutItem& i = page->items[item];
        return {i.x, i.y, i.height};
    }
    const HtkLayoutSettings& s = page->settings;
    return {s.leftMargin, sat(int64_t{s.contentHeight} - s.bottomMargin - s.lineSpacing), 0};
}

void htk_copyCut(char* out, int32_t size, const char* text, int32_t length)
{
    if (size <= 0) {
        return;
    }
    // One byte is kept for the NUL: a field of 5 takes 4 of 7 characters. Null text or a negative
    // length gives an empty string.
    const int32_t n = text ? std::clamp(length, 0, size - 1) : 0;
    for (int32_t i = 0; i < n; ++i) {
        out[i] = text[i];
    }
    out[n] = '\0';
}
