// The reader's table of elements and attributes.
#include "marine/html/ht_dtd.h"

#include <cstring>

namespace {

// Turns lower-case tag and attribute names into the numbers the reader's callbacks work with. A
// number is a position: an element's row in kElements, or an attribute's place in that row's list,
// found by a linear, case-sensitive comparison. The rows must therefore keep the order of
// HtElementNumber, and the lists must match the attribute constants of the header. onStart looks
// up the element first and then uses its number to find each attribute.
struct ElementInfo {
    const char* name;
    const char* const* attributes;
    int32_t attributeCount;
};

constexpr const char* kAnchorAttributes[] = {"accesskey", "charset", "class", "coords", "dir", "href",
                                             "hreflang", "id", "name", "rel", "rev", "shape",
                                             "style", "tabindex", "target", "title", "type"};
constexpr const char* kFontAttributes[] = {"class", "color", "dir", "face", "id", "lang", "size", "style", "title"};
constexpr const char* kImageAttributes[] = {"align", "alt", "border", "class", "dir", "height",
                                            "hspace", "id", "ismap", "lang", "longdesc", "src",
                                            "style", "title", "usemap", "vspace", "width"};
constexpr const char* kParagraphAttributes[] = {"align", "class", "dir", "id", "lang", "style", "title"};

static_assert(sizeof kImageAttributes / sizeof *kImageAttributes == HTML_IMG_ATTRIBUTES);
// onStart indexes arrays of HT_MAX_ATTRIBUTES entries by attribute number, so a longer list would
// make it write past their end.
static_assert(sizeof kAnchorAttributes / sizeof *kAnchorAttributes <= HT_MAX_ATTRIBUTES);

template <size_t N>
constexpr ElementInfo with(const char* name, const char* const (&attributes)[N])
{
    return {name, attributes, static_cast<int32_t>(N)};
}

constexpr ElementInfo plain(const char* name) { return {name, nullptr, 0}; }

// A row too few would still compile and leave a null name at the end, which strcmp must not be
// given.
constexpr ElementInfo kElements[HTML_ELEMENTS] = {
    with("a", kAnchorAttributes), plain("b"), plain("big"), plain("br"), plain("center"),
    with("font", kFontAttributes), plain("h1"), plain("h2"), plain("h3"), plain("h4"), plain("h5"), plain("h6"),
    plain("i"), with("img", kImageAttributes), with("p", kParagraphAttributes), plain("pre"), plain("small"),
    plain("strike"), plain("title"), plain("u"),
};

} // namespace

int32_t ht_elementNumber(const char* name)
{
    if (name == nullptr) {
        return HT_OTHER;
    }
    for (int32_t i = 0; i < HTML_ELEMENTS; ++i) {
        if (std::strcmp(kElements[i].name, name) == 0) {
            return i;
        }
    }
    return HT_OTHER;
}

int32_t ht_attributeCount(int32_t element)
{
    return element >= 0 && element < HTML_ELEMENTS ? kElements[element].attributeCount : 0;
}

int32_t ht_attributeNumber(int32_t element, const char* name)
{
    if (name == nullptr) {
        return -1;
    }
    // For HT_OTHER the count is 0, so the table is not read at -1. "src" of HTML_IMG stops at 11,
    // which is HTML_IMG_SRC.
    for (int32_t i = 0; i < ht_attributeCount(element); ++i) {
        if (std::strcmp(kElements[element].attributes[i], name) == 0) {
            return i;
        }
    }
    return -1;
}
