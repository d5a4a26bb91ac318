// The HTML document model: one page as a flat list of elements whose flag
// words carry the style in force (bold, italic, underline, strike-through,
// font level, alignment, hyperlink). libxml2's HTML parser reads the page
// from the pilot-book file layer and calls back into this reader for every
// start tag, end tag, text run and comment; nesting survives only as a
// small stack of font levels.
#pragma once

#include "marine/html/ht_dtd.h"

#include <cstdint>

constexpr int HT_URL_CHARS = 256;
constexpr int HT_FORMAT_STACK = 75;

// First allocations of the growing buffers.
constexpr int32_t HT_TEXT_FIRST = 12000;
constexpr int32_t HT_ATTRIBUTES_FIRST = 3000;
constexpr int32_t HT_ELEMENTS_FIRST = 2000;

// The road program's build keeps fixed buffers of these sizes.
constexpr int32_t HT_FIXED_TEXT = 10000;
constexpr int32_t HT_FIXED_ATTRIBUTES = 3000;
constexpr int32_t HT_FIXED_ELEMENTS = 2000;

// ---- Flag words ----

constexpr uint32_t HT_LEVEL_MASK = 0xFFu;
constexpr uint32_t HT_COMMENT = 0x40000u;
constexpr uint32_t HT_STRIKE = 0x80000u;
constexpr uint32_t HT_PREFORMATTED = 0x100000u;
constexpr uint32_t HT_NOT_DISPLAYABLE = 0x200000u;
constexpr uint32_t HT_LINE_BREAK = 0x400000u;
constexpr uint32_t HT_IMAGE = 0x800000u;
constexpr uint32_t HT_BOOKMARK = 0x1000000u;
constexpr uint32_t HT_HYPERLINK = 0x2000000u;
constexpr uint32_t HT_TITLE = 0x4000000u;
constexpr uint32_t HT_UNDERLINE = 0x8000000u;
constexpr uint32_t HT_ITALIC = 0x10000000u;
constexpr uint32_t HT_BOLD = 0x20000000u;
constexpr uint32_t HT_ALIGN_MASK = 0xC0000000u;
constexpr uint32_t HT_ALIGN_NONE = 0u;
constexpr uint32_t HT_ALIGN_RIGHT = 0x40000000u;
constexpr uint32_t HT_ALIGN_LEFT = 0x80000000u;
constexpr uint32_t HT_ALIGN_CENTER = 0xC0000000u;

// Fixed element words.
constexpr uint32_t HT_LINE_BREAK_WORD = 0x600000u;
constexpr uint32_t HT_COMMENT_WORD = 0x240000u;
constexpr uint32_t HT_TITLE_WORD = 0x4200000u;
constexpr uint32_t HT_PRE_LINE_WORD = 93;   // font level 93 (read as 6) and no other bit

// The format at the start of every parse: left alignment, level 3.
constexpr uint32_t HT_START_FORMAT = HT_ALIGN_LEFT | 3u;
constexpr uint32_t HT_BASE_LEVEL = 3;
// A format-stack entry pushed by a heading.
constexpr uint32_t HT_HEADING_ENTRY = 1u << 9;

// Parse flags.
constexpr uint32_t HT_IN_TITLE = 1u << 0;
constexpr uint32_t HT_TITLE_TAKEN = 1u << 1;
constexpr uint32_t HT_IN_PRE = 1u << 2;

// The target of an anchor whose HREF has no value.
constexpr const char* HT_NO_TARGET = "FILE-NOT-FOUND.htm";

// ---- Records ----

// One element. data: text, PRE line: offset in the text buffer; comment:
// offset in the attribute buffer; anchor, title, image: index of the first of
// its (offset, length) pairs in the pair list (image: one pair per attribute
// present, in attribute order); line break: 0. extra: text, PRE line,
// comment: length; anchor: 1 << 5 (HREF) or 1 << 8 (NAME); image: bit i for
// every IMG attribute i present.
struct HtmlElement {
    uint32_t flags;
    uint32_t data;
    uint32_t extra;
};
static_assert(sizeof(HtmlElement) == 12, "an element is three 32-bit words");

struct HtmlAttrPair {
    int32_t offset;     // in the attribute buffer
    int32_t length;
};

struct HtmlBuffer {
    char* data;
    int32_t capacity;
    int32_t length;
};

struct HtmlElementList {
    HtmlElement* data;
    int32_t capacity;
    int32_t count;
    int32_t current;    // counts the elements while a parse runs
};

struct HtmlPairList {
    HtmlAttrPair* data;
    int32_t capacity;
    int32_t count;
};

struct FormatStack {
    uint32_t entries[HT_FORMAT_STACK];
    int32_t count;
};

// The road program's build keeps its buffers here; the outdoor build
// allocates them and leaves this unused.
struct HtmlFixedStore {
    char text[HT_FIXED_TEXT];
    char attributes[HT_FIXED_ATTRIBUTES];
    HtmlElement elements[HT_FIXED_ELEMENTS];
};

struct HtmlDocument {
    char url[HT_URL_CHARS];
    HtmlBuffer text;
    HtmlElementList elements;
    HtmlBuffer attributes;
    FormatStack formatStack;
    uint32_t parseFlags;
    uint32_t format;        // the flag word of the next text element
    HtmlPairList pairs;
    HtmlFixedStore fixed;
};

// ---- Set-up and parse ----

// Readies the parser and registers the reader's callbacks; once, at start-up.
void ht_initHTML();
// Forgets the parser and the callbacks again.
void ht_deleteHTML();
void ht_initHTContext(HtmlDocument* doc);
void ht_resetHTContext(HtmlDocument* doc);
// 1 after a parse (a missing file gives an empty page), 0 when the address
// cannot be parsed (longer than 255 characters, or not a "FILE://" address)
// or the buffers cannot be had.
int32_t ht_parseFile(const char* url, HtmlDocument* doc);

// ---- Navigation ----

int32_t ht_gotoFirstElement(HtmlDocument* doc);
int32_t ht_gotoLastElement(HtmlDocument* doc);
int32_t ht_gotoNextElement(HtmlDocument* doc);
int32_t ht_gotoPrevElement(HtmlDocument* doc);
int32_t ht_getCurrentElementIndex(const HtmlDocument* doc);
uint32_t ht_getCurrentElement(const HtmlDocument* doc);

// ---- The current element ----

// Text, PRE line and comment elements; null and 0 for the others.
const char* ht_getCurrentElementText(const HtmlDocument* doc);
int32_t ht_getCurrentElementTextLen(const HtmlDocument* doc);
const char* ht_getCurrentElementHLink(const HtmlDocument* doc);
int32_t ht_getCurrentElementHLinkLen(const HtmlDocument* doc);
const char* ht_getCurrentElementBMark(const HtmlDocument* doc);
int32_t ht_getCurrentElementBmarkLen(const HtmlDocument* doc);
// The value of attribute n of an anchor or image; null and -1 when absent.
const char* ht_getCurrentElementAttribTxt(const HtmlDocument* doc, int32_t n);
int32_t ht_getCurrentElementAttribTxtLen(const HtmlDocument* doc, int32_t n);
const char* ht_getCurrentImageSrcTxt(const HtmlDocument* doc);
int32_t ht_getCurrentImageSrcTxtLen(const HtmlDocument* doc);
const char* ht_getCurrentImageAltTxt(const HtmlDocument* doc);
int32_t ht_getCurrentImageAltTxtLen(const HtmlDocument* doc);
const char* ht_getCurrentURL(const HtmlDocument* doc);
// WIDTH and HEIGHT as decimal numbers, -1 when absent or empty; one given
// alone stands for both.
void ht_getCurrentImageDim(const HtmlDocument* doc, int32_t* width, int32_t* height);

// ---- Flag words ----

uint32_t ht_getFontLevel(uint32_t flags);   // 1..6
uint32_t ht_getFontAlignment(uint32_t flags);
bool ht_isComment(uint32_t flags);
bool ht_isStrikeThrough(uint32_t flags);
bool ht_isPreFormattedText(uint32_t flags);
bool ht_isDisplayableElement(uint32_t flags);
bool ht_isLineBreak(uint32_t flags);
bool ht_isImageElement(uint32_t flags);
bool ht_isHyperLink(uint32_t flags);
bool ht_isUnderLine(uint32_t flags);
bool ht_isFontItalic(uint32_t flags);
bool ht_isFontBold(uint32_t flags);

// ---- Buffers, format stack and callbacks ----

// Appends text with every run of bytes below 0x20 as one space; *count
// becomes the bytes written. The offset they start at, -1 when they cannot
// be stored.
int32_t ht_addData(HtmlBuffer* buffer, const char* text, int32_t* count);
void ht_PElementTerminator(HtmlDocument* doc);

void ht_initFormatStack(FormatStack* stack);
int32_t ht_formatStackPUSH(FormatStack* stack, uint32_t level, int32_t element);
int32_t ht_formatStackPOP(FormatStack* stack, uint32_t* level, int32_t element);
void ht_formatStackPEEK(const FormatStack* stack, uint32_t* level);
bool ht_isHeader(int32_t element);

// What the parser calls. present and values are indexed by the element's
// attribute numbers (ht_dtd.h); a present attribute without a value has a
// null value.
void beginElement(HtmlDocument* doc, int32_t element, const bool* present, const char* const* values);
void endElement(HtmlDocument* doc, int32_t element);
void addText(HtmlDocument* doc, const char* text, int32_t length);
void unparsedBeginElement(HtmlDocument* doc, const char* text, int32_t length);
void unparsedEndElement(HtmlDocument* doc, const char* text, int32_t length);
void unparsedEntity(HtmlDocument* doc, const char* text, int32_t length);
void foundLink(HtmlDocument* doc, int32_t element);
