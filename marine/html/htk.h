// The HTML page toolkit: one page parsed into the document model, laid out
// into positioned items for a view width, and drawn into a graphics context
// at a scroll position with the focused hyperlink and the search matches
// highlighted; hyperlinks stepped and found under a point, comments found as
// section tags, text searched. Fonts are fixed-pitch: a run of n characters
// is n character widths wide.
#pragma once

#include "marine/html/htk_status.h"
#include "marine/html/htmlr.h"

#include <cstdint>

struct GrContext;

constexpr int HTK_FONT_LEVELS = 6;
constexpr int HTK_FONT_STYLES = 4;      // 0 normal, 1 bold, 2 italic, 3 bold italic
constexpr int HTK_IMAGES = 100;
constexpr int HTK_ITEM_SLOTS = 12000;   // the outdoor build's table; the road build uses 10000 of them
constexpr int HTK_LINK_SLOTS = 600;     // the outdoor build's table; the road build uses 250
constexpr int HTK_COMMENTS = 100;
constexpr int HTK_HIGHLIGHTS = 20;
constexpr int32_t HTK_INITIALISED = 123456;
constexpr int HTK_LINK_TARGET_CHARS = 512;
constexpr int HTK_COMMENT_CHARS = 256;
constexpr int HTK_NO_IMAGE_SIDE = 32;

// The build's table sizes (htk_limits_outdoor.cpp, htk_limits_road.cpp).
extern const int32_t HTK_LAYOUT_ITEMS;  // 12000, road 10000
extern const int32_t HTK_HYPERLINKS;    // 600, road 250

// wrap_type: 0 keeps preformatted text on one line, 1 breaks it like other text.
constexpr int32_t HTK_WRAP_NONE = 0;
constexpr int32_t HTK_WRAP_ALL = 1;

// Hyperlink moves and searches.
constexpr int32_t HTK_FIRST = 0;
constexpr int32_t HTK_PREVIOUS = 1;
constexpr int32_t HTK_NEXT = 2;

// Drawing modes: 1 draws the search highlights.
constexpr int32_t HTK_DRAW_PLAIN = 0;
constexpr int32_t HTK_DRAW_HIGHLIGHTS = 1;

// One font entry as a caller gives it.
struct HtkFontInfo {
    int32_t font;       // graphics-library font number
    uint32_t zoom;      // byte 0 horizontal zoom, byte 1 vertical zoom
    int32_t spare;      // 0
};

struct HtkFontDetail {
    int32_t font;
    uint32_t zoom;
    int32_t spare;
    int32_t charWidth;  // font width x horizontal zoom
    int32_t charHeight; // font height x vertical zoom
};

extern HtkFontDetail font_details[HTK_FONT_LEVELS][HTK_FONT_STYLES];
extern int32_t wrap_type;

struct HtkImage {
    int32_t width;      // of the picture
    int32_t height;
    const char* src;
    int32_t srcLength;
    const char* alt;
    int32_t altLength;
    int32_t spare;
    const uint8_t* picture;     // one byte a pixel, rows from the top
};

// x is the left edge and y the bottom of the item, in page pixels from the
// page's top-left corner, y growing downwards.
struct LayoutItem {
    uint32_t flags;
    int32_t width;
    int32_t height;
    int32_t x;
    int32_t y;
    const char* text;           // null for an image
    int32_t length;
    const HtkImage* image;      // an image item's record
};

struct HyperLinkInfo {
    int32_t firstItem;
    const char* target;
    int32_t length;
    int32_t itemCount;
};

struct CommentInfo {
    const char* text;
    int32_t length;
    int32_t firstItem;          // the first item of the comment's line
};

struct HtkLayoutSettings {
    int32_t leftMargin;
    int32_t topMargin;
    int32_t rightMargin;
    int32_t bottomMargin;
    int32_t lineSpacing;
    int32_t scrollX;
    int32_t scrollY;
    int32_t viewWidth;
    int32_t viewHeight;
    int32_t contentWidth;
    int32_t contentHeight;
    uint32_t textColor;         // RGB565
    uint32_t backgroundColor;
    uint32_t linkColor;
    uint32_t highlightTextColor;
    uint32_t highlightBackgroundColor;
    int32_t focusedLink;        // -1 none
    int32_t currentComment;     // -1 none
};

struct HighlightSearchDetail {
    int32_t item;
    int32_t first;
    int32_t count;
};

struct CurrentSearchPosDetail {
    int32_t backwardOffset;     // a backward search resumes before this character of the last match's item
    int32_t lastMatchItem;      // -1 none
    int32_t forwardOffset;      // a forward search resumes at this character of its start item
    int32_t forwardItem;
};

struct Html_Page_Info {
    HtmlDocument document;
    int32_t cleared;            // cleared at every load
    HtkImage images[HTK_IMAGES];
    int32_t itemCount;
    LayoutItem items[HTK_ITEM_SLOTS];
    int32_t linkCount;
    HyperLinkInfo links[HTK_LINK_SLOTS];
    int32_t commentCount;
    CommentInfo comments[HTK_COMMENTS];
    HtkLayoutSettings settings;
    HighlightSearchDetail highlights[HTK_HIGHLIGHTS];
    int32_t highlightCount;
    CurrentSearchPosDetail searchPos;
    int32_t initialised;        // HTK_INITIALISED once the document has been initialised
};

struct HtkSize {
    int32_t width;
    int32_t height;
};

struct HtkPoint {
    int32_t x;
    int32_t y;
};

struct HtkHyperLink {
    char target[HTK_LINK_TARGET_CHARS];     // cut at 511 characters
    int32_t x;                              // the link's first item x - 3
    int32_t y;                              // that item's top
};

// ---- Set-up and fonts ----

KtxStatus htk_initToolKit(int32_t type);
KtxStatus htk_AddFontInfo(const HtkFontInfo* font, int32_t level, int32_t style);
KtxStatus htk_getFont(HtkFontInfo* out, int32_t level, int32_t style);
// The character size of a flag word's level and style.
KtxStatus htk_getFontWidth(uint32_t flags, int32_t* width, int32_t* height);
// The current element's text length x character width, and the height.
KtxStatus htk_getNormalTextDim(uint32_t flags, const HtmlDocument* doc, HtkSize* out);
KtxStatus htk_releaseToolKit(HtmlDocument* doc);

// ---- The page ----

KtxStatus htk_initHtml_Page_Info(Html_Page_Info* page);
KtxStatus htk_setLMargin(HtkLayoutSettings* settings, int32_t value);
KtxStatus htk_setRMargin(HtkLayoutSettings* settings, int32_t value);
KtxStatus htk_setTMargin(HtkLayoutSettings* settings, int32_t value);
KtxStatus htk_setBMargin(HtkLayoutSettings* settings, int32_t value);
KtxStatus htk_setLineSpace(Html_Page_Info* page, int32_t value);
KtxStatus htk_setFgColor(Html_Page_Info* page, uint32_t color);
KtxStatus htk_setBgColor(Html_Page_Info* page, uint32_t color);
KtxStatus htk_setHyperLinkColor(Html_Page_Info* page, uint32_t color);
KtxStatus htk_setHighlightFgColor(Html_Page_Info* page, uint32_t color);
KtxStatus htk_setHighlightBgColor(Html_Page_Info* page, uint32_t color);

// Parses the page file and lays it out for the view: success, or the
// non-fatal 0x10400008 (more than 100 comments) or 0x10400009 (more
// hyperlinks than the table holds); a missing file gives an empty page.
KtxStatus htk_loadPage(const HtkSize* view, const char* path, Html_Page_Info* page);
// Draws the visible part from the scroll position; viewEnd (or null for
// scroll + view size) bounds it. Mode 1 draws the search highlights.
KtxStatus htk_drawPage(Html_Page_Info* page, GrContext* ctx, const HtkPoint* scroll, const HtkPoint* viewEnd,
                       int32_t mode);
KtxStatus htk_getCurrentPos(const Html_Page_Info* page, HtkPoint* out);
KtxStatus htk_getDimension(const Html_Page_Info* page, HtkSize* out);

// ---- Hyperlinks ----

KtxStatus htk_activateHyperLink(Html_Page_Info* page, int32_t how, HtkHyperLink* out);
KtxStatus htk_deactivateHyperLink(Html_Page_Info* page);
// point in view coordinates, y from the bottom of the view.
KtxStatus htk_getHyperLinkAtPos(const Html_Page_Info* page, const HtkPoint* point, HtkHyperLink* out);

// ---- Comments ----

// The comment without its leading and trailing spaces, cut to fit out.
KtxStatus htk_getCommentText(const Html_Page_Info* page, int32_t index, char* out, int32_t outSize);
// 1 when text starts with tag, ignoring case; text is cut to the tag's length.
int32_t htk_commentMatching(char* text, const char* tag);
KtxStatus htk_getCommentPos(Html_Page_Info* page, int32_t how, const char* tag, HtkPoint* out);

// ---- Search ----

KtxStatus htk_searchString(Html_Page_Info* page, int32_t how, const char* text, HtkPoint* out);

// ---- Paths and images ----
// The path functions write at most outSize bytes with the terminator; a
// result that does not fit leaves out empty and answers 0x400001.

KtxStatus htk_addProtocol(const char* path, char* out, int32_t outSize);
KtxStatus htk_convertToLibWWW(const char* path, char* out, int32_t outSize);
KtxStatus htk_removeProtocol(const char* address, char* out, int32_t outSize);
KtxStatus htk_convertToWindows(const char* address, char* out, int32_t outSize);
KtxStatus htk_getFileName(const char* path, char* out, int32_t outSize);
KtxStatus htk_loadImage(const HtmlDocument* doc, HtkImage* image);
const uint8_t* htk_getNoImage();
uint8_t* htk_getImageMemory(int32_t width, int32_t height);
void htk_resetImageBuffer();
