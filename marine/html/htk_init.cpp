// The page record: its set-up, settings and the load.
#include "marine/html/htk_internal.h"

#include <string>

namespace {

// Prepares a page record, changes its settings and loads a document into it. A record is
// initialised first, which also puts the margins and line spacing back to their defaults, so the
// setters come after it. The load stores the view size, parses the document and lays it out at
// once. Margins and spacing therefore take effect at the next layout, while colours are read at
// each drawing.
constexpr int32_t kLeftMargin = 20;
constexpr int32_t kTopMargin = 5;
constexpr int32_t kRightMargin = 5;
constexpr int32_t kBottomMargin = 5;
constexpr int32_t kLineSpacing = 3;

// Shared body of the setters: the null test stands here once, and field is a function that returns
// a reference to the member to be written. Values are stored as given, without a range test.
template <typename Record, typename Field, typename Value>
KtxStatus set(Record* record, Field field, Value value)
{
    if (record == nullptr) {
        return HTK_ERR_POINTER;
    }
    field(*record) = value;
    return KTX_SUCCESS;
}

} // namespace

KtxStatus htk_initHtml_Page_Info(Html_Page_Info* page)
{
    if (page == nullptr) {
        return HTK_ERR_POINTER;
    }
    // The marker tells a record in use, whose document is reset, from a new one, whose document is
    // set up for the first time. A new record's memory must therefore not hold the marker by
    // chance.
    if (page->initialised == HTK_INITIALISED) {
        ht_resetHTContext(&page->document);
    } else {
        ht_initHTContext(&page->document);
        page->initialised = HTK_INITIALISED;
    }
    HtkLayoutSettings& s = page->settings;
    s.leftMargin = kLeftMargin;
    s.topMargin = kTopMargin;
    s.rightMargin = kRightMargin;
    s.bottomMargin = kBottomMargin;
    s.lineSpacing = kLineSpacing;
    s.scrollX = 0;
    s.scrollY = 0;
    // Old highlights refer to items by index, and those indexes mean nothing for another document.
    page->highlightCount = 0;
    page->searchPos = {0, -1, 0, 0};
    return KTX_SUCCESS;
}

KtxStatus htk_setLMargin(HtkLayoutSettings* s, int32_t v)
{
    return set(s, [](HtkLayoutSettings& r) -> int32_t& { return r.leftMargin; }, v);
}
KtxStatus htk_setRMargin(HtkLayoutSettings* s, int32_t v)
{
    return set(s, [](HtkLayoutSettings& r) -> int32_t& { return r.rightMargin; }, v);
}
KtxStatus htk_setTMargin(HtkLayoutSettings* s, int32_t v)
{
    return set(s, [](HtkLayoutSettings& r) -> int32_t& { return r.topMargin; }, v);
}
KtxStatus htk_setBMargin(HtkLayoutSettings* s, int32_t v)
{
    return set(s, [](HtkLayoutSettings& r) -> int32_t& { return r.bottomMargin; }, v);
}
KtxStatus htk_setLineSpace(Html_Page_Info* p, int32_t v)
{
    return set(p, [](Html_Page_Info& r) -> int32_t& { return r.settings.lineSpacing; }, v);
}
KtxStatus htk_setFgColor(Html_Page_Info* p, uint32_t c)
{
    return set(p, [](Html_Page_Info& r) -> uint32_t& { return r.settings.textColor; }, c);
}
KtxStatus htk_setBgColor(Html_Page_Info* p, uint32_t c)
{
    return set(p, [](Html_Page_Info& r) -> uint32_t& { return r.settings.backgroundColor; }, c);
}
KtxStatus htk_setHyperLinkColor(Html_Page_Info* p, uint32_t c)
{
    return set(p, [](Html_Page_Info& r) -> uint32_t& { return r.settings.linkColor; }, c);
}
KtxStatus htk_setHighlightFgColor(Html_Page_Info* p, uint32_t c)
{
    return set(p, [](Html_Page_Info& r) -> uint32_t& { return r.settings.highlightTextColor; }, c);
}
KtxStatus htk_setHighlightBgColor(Html_Page_Info* p, uint32_t c)
{
    return set(p, [](Html_Page_Info& r) -> uint32_t& { return r.settings.highlightBackgroundColor; }, c);
}

// Returns the layout's result, so a code for too many links or comments can come back with a page
// that is laid out and can be drawn. The page must have been initialised, because the parse works
// on its document.
KtxStatus htk_loadPage(const HtkSize* view, const char* path, Html_Page_Info* page)
{
    if (view == nullptr || path == nullptr || page == nullptr) {
        return HTK_ERR_POINTER;
    }
    if (view->width < 0 || view->height < 0) {
        return HTK_ERR_ARGUMENT;
    }
    HtkLayoutSettings& s = page->settings;
    page->cleared = 0;
    s.viewWidth = view->width;
    s.viewHeight = view->height;
    // The layout only ever widens contentWidth, so it has to start at the view width here;
    // otherwise a narrow page would keep the width of a wider one loaded before.
    s.contentWidth = view->width;
    s.contentHeight = view->height;
    // An address that does not fit is left empty, which the parse refuses: an empty page.
    const size_t room = std::char_traits<char>::length(path) + 16;
    std::string address(room, '\0');
    htk_convertToLibWWW(path, address.data(), static_cast<int32_t>(room));
    ht_parseFile(address.c_str(), &page->document);
    return htk_layoutPage(page);
}

// Gives the scroll position of the latest drawing, or 0, 0 if the page has been initialised or
// laid out since.
KtxStatus htk_getCurrentPos(const Html_Page_Info* page, HtkPoint* out)
{
    if (page == nullptr || out == nullptr) {
        return HTK_ERR_POINTER;
    }
    *out = {page->settings.scrollX, page->settings.scrollY};
    return KTX_SUCCESS;
}

// Gives the view size set by the load, not the size of the content, which can be larger.
KtxStatus htk_getDimension(const Html_Page_Info* page, HtkSize* out)
{
    if (page == nullptr || out == nullptr) {
        return HTK_ERR_POINTER;
    }
    *out = {page->settings.viewWidth, page->settings.viewHeight};
    return KTX_SUCCESS;
}
