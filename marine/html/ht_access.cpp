// Walking the element list and reading the current element.
#include "marine/html/ht_internal.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Lets a caller step a cursor through a parsed page and read the element it stands on. The goto
// functions move doc->elements.current, and the readers of the current element go through
// ht_currentElement, which answers a missing document or a cursor outside the list with nullptr.
// An element holds no bytes itself: its data and extra words are either an offset and length into
// a buffer, or a first pair index and a mask of the attributes present. The functions at the end
// need no document and only test a flag word.
constexpr int kDimensionChars = 50;     // WIDTH and HEIGHT are read from their first 49 characters
constexpr int32_t kDimensionLimit = 0x7FFF;

bool hasArray(const HtmlDocument* doc) { return doc != nullptr && doc->elements.data != nullptr; }

bool isComment(const HtmlElement& e) { return e.flags == HT_COMMENT_WORD; }

bool isText(const HtmlElement& e)
{
    return e.flags == HT_PRE_LINE_WORD || (ht_isDisplayableElement(e.flags) && !ht_isImageElement(e.flags));
}

// The pairs of an element lie packed in attribute order, so attribute n is found by counting the
// mask bits below it. With data 10 and mask 0b1101, attribute 3 has two lower bits set and is pair
// 12, while attribute 1 is absent and gives nullptr.
const HtmlAttrPair* attributePair(const HtmlDocument* doc, int32_t n)
{
    const HtmlElement* e = ht_currentElement(doc);
    if (e == nullptr || !ht_hasPairs(*e) || n < 0 || n >= 32 || !(e->extra & (1u << n))) {
        return nullptr;
    }
    const uint32_t k = static_cast<uint32_t>(std::popcount(e->extra & ((1u << n) - 1)));
    const uint64_t index = uint64_t{e->data} + k;
    if (index >= static_cast<uint64_t>(doc->pairs.count)) {
        return nullptr;
    }
    const HtmlAttrPair* pair = &doc->pairs.data[index];
    if (pair->offset < 0 || pair->length < 0 || int64_t{pair->offset} + pair->length > doc->attributes.length) {
        return nullptr;
    }
    return pair;
}

// A missing or empty attribute gives -1, but a value without leading digits gives 0: "640px" is
// 640 and "abc" is 0.
int32_t dimension(const HtmlDocument* doc, int32_t attribute)
{
    const HtmlAttrPair* pair = attributePair(doc, attribute);
    if (pair == nullptr || pair->length == 0) {
        return -1;
    }
    char value[kDimensionChars];
    const int32_t n = std::min(pair->length, kDimensionChars - 1);
    std::memcpy(value, doc->attributes.data + pair->offset, static_cast<size_t>(n));
    value[n] = '\0';
    const char* p = value;
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    int32_t result = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Capping at every digit keeps the next multiplication within int32_t: "70000" becomes
        // 32767 at its last digit, and further digits leave it there.
        result = std::min(result * 10 + (*p - '0'), kDimensionLimit);
    }
    return result;
}

} // namespace

const HtmlElement* ht_currentElement(const HtmlDocument* doc)
{
    if (!hasArray(doc) || doc->elements.current < 0 || doc->elements.current >= doc->elements.count) {
        return nullptr;
    }
    return &doc->elements.data[doc->elements.current];
}

bool ht_hasPairs(const HtmlElement& e)
{
    // Must come first, since the next test turns away any word with an HT_TITLE bit.
    if (e.flags == HT_TITLE_WORD) {
        return true;
    }
    if (e.flags & (HT_COMMENT | HT_LINE_BREAK | HT_TITLE)) {
        return false;
    }
    if (e.flags & HT_NOT_DISPLAYABLE) {
        return (e.flags & (HT_HYPERLINK | HT_BOOKMARK)) != 0;
    }
    return ht_isImageElement(e.flags);
}

// ---- Navigation ----

int32_t ht_gotoFirstElement(HtmlDocument* doc)
{
    if (!hasArray(doc)) {
        return 0;
    }
    doc->elements.current = 0;
    return 1;
}

// On an empty list the cursor becomes -1 and the result is still 1, so a 1 does not promise a
// current element; ht_currentElement then returns nullptr.
int32_t ht_gotoLastElement(HtmlDocument* doc)
{
    if (!hasArray(doc)) {
        return 0;
    }
    doc->elements.current = doc->elements.count - 1;
    return 1;
}

int32_t ht_gotoNextElement(HtmlDocument* doc)
{
    if (!hasArray(doc) || doc->elements.current + 1 > doc->elements.count - 1) {
        return 0;
    }
    ++doc->elements.current;
    return 1;
}

int32_t ht_gotoPrevElement(HtmlDocument* doc)
{
    if (!hasArray(doc) || doc->elements.current - 1 < 0) {
        return 0;
    }
    --doc->elements.current;
    return 1;
}

int32_t ht_getCurrentElementIndex(const HtmlDocument* doc)
{
    return ht_currentElement(doc) ? doc->elements.current : -1;
}

uint32_t ht_getCurrentElement(const HtmlDocument* doc)
{
    const HtmlElement* e = ht_currentElement(doc);
    return e ? e->flags : 0;
}

// ---- The current element ----

const char* ht_getCurrentElementText(const HtmlDocument* doc)
{
    const HtmlElement* e = ht_currentElement(doc);
    if (e == nullptr) {
        return nullptr;
    }
    // Comments are kept in the attribute buffer, together with the attribute values, and text in a
    // buffer of its own.
    const HtmlBuffer* buffer = isComment(*e) ? &doc->attributes : isText(*e) ? &doc->text : nullptr;
    if (buffer == nullptr || uint64_t{e->data} + e->extra > static_cast<uint64_t>(buffer->length)) {
        return nullptr;
    }
    // The bytes have no terminator, as ht_addData writes none; the caller must stop at the length
    // from ht_getCurrentElementTextLen.
    return buffer->data + e->data;
}

int32_t ht_getCurrentElementTextLen(const HtmlDocument* doc)
{
    return ht_getCurrentElementText(doc) ? static_cast<int32_t>(ht_currentElement(doc)->extra) : 0;
}

const char* ht_getCurrentElementAttribTxt(const HtmlDocument* doc, int32_t n)
{
    const HtmlAttrPair* pair = attributePair(doc, n);
    return pair ? doc->attributes.data + pair->offset : nullptr;
}

// Here -1 sets a missing attribute apart from one with an empty value, which has length 0. The
// link and bookmark lengths give 0 for both.
int32_t ht_getCurrentElementAttribTxtLen(const HtmlDocument* doc, int32_t n)
{
    const HtmlAttrPair* pair = attributePair(doc, n);
    return pair ? pair->length : -1;
}

// Images are refused because attribute numbers are counted per tag: on an image, the number of
// HREF could pick one of the image's own attributes.
const char* ht_getCurrentElementHLink(const HtmlDocument* doc)
{
    const HtmlElement* e = ht_currentElement(doc);
    return e && !ht_isImageElement(e->flags) ? ht_getCurrentElementAttribTxt(doc, HTML_A_HREF) : nullptr;
}

int32_t ht_getCurrentElementHLinkLen(const HtmlDocument* doc)
{
    return ht_getCurrentElementHLink(doc) ? ht_getCurrentElementAttribTxtLen(doc, HTML_A_HREF) : 0;
}

const char* ht_getCurrentElementBMark(const HtmlDocument* doc)
{
    const HtmlElement* e = ht_currentElement(doc);
    return e && !ht_isImageElement(e->flags) ? ht_getCurrentElementAttribTxt(doc, HTML_A_NAME) : nullptr;
}

int32_t ht_getCurrentElementBmarkLen(const HtmlDocument* doc)
{
    return ht_getCurrentElementBMark(doc) ? ht_getCurrentElementAttribTxtLen(doc, HTML_A_NAME) : 0;
}

const char* ht_getCurrentImageSrcTxt(const HtmlDocument* doc)
{
    return ht_getCurrentElementAttribTxt(doc, HTML_IMG_SRC);
}

int32_t ht_getCurrentImageSrcTxtLen(const HtmlDocument* doc)
{
    return ht_getCurrentElementAttribTxtLen(doc, HTML_IMG_SRC);
}

const char* ht_getCurrentImageAltTxt(const HtmlDocument* doc)
{
    return ht_getCurrentElementAttribTxt(doc, HTML_IMG_ALT);
}

int32_t ht_getCurrentImageAltTxtLen(const HtmlDocument* doc)
{
    return ht_getCurrentElementAttribTxtLen(doc, HTML_IMG_ALT);
}

const char* ht_getCurrentURL(const HtmlDocument* doc) { return doc ? doc->url : nullptr; }

void ht_getCurrentImageDim(const HtmlDocument* doc, int32_t* width, int32_t* height)
{
    *width = dimension(doc, HTML_IMG_WIDTH);
    *height = dimension(doc, HTML_IMG_HEIGHT);
    // A single given side is used for both: WIDTH 40 without HEIGHT gives 40 by 40. With neither,
    // both stay -1.
    if (*width < 0 && *height >= 0) {
        *width = *height;
    } else if (*height < 0 && *width >= 0) {
        *height = *width;
    }
}

// ---- Flag words ----

uint32_t ht_getFontLevel(uint32_t flags)
{
    // Level 0 reads as 1 and anything above 6 as 6; the flag word itself is not changed.
    const uint32_t level = flags & HT_LEVEL_MASK;
    return level == 0 ? 1 : std::min<uint32_t>(level, 6);
}

uint32_t ht_getFontAlignment(uint32_t flags) { return flags & HT_ALIGN_MASK; }
bool ht_isComment(uint32_t flags) { return (flags & HT_COMMENT) != 0; }
bool ht_isStrikeThrough(uint32_t flags) { return (flags & HT_STRIKE) != 0; }
bool ht_isPreFormattedText(uint32_t flags) { return (flags & HT_PREFORMATTED) != 0; }
bool ht_isDisplayableElement(uint32_t flags) { return flags != 0 && !(flags & HT_NOT_DISPLAYABLE); }
bool ht_isLineBreak(uint32_t flags) { return (flags & HT_LINE_BREAK) != 0; }
bool ht_isImageElement(uint32_t flags) { return (flags & HT_IMAGE) != 0; }
bool ht_isHyperLink(uint32_t flags) { return (flags & HT_HYPERLINK) != 0; }
bool ht_isUnderLine(uint32_t flags) { return (flags & HT_UNDERLINE) != 0; }
bool ht_isFontItalic(uint32_t flags) { return (flags & HT_ITALIC) != 0; }
bool ht_isFontBold(uint32_t flags) { return (flags & HT_BOLD) != 0; }
