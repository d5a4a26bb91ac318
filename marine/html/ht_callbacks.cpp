// The reader's callbacks: start and end tags, text, comments and entities
// become elements whose flag words carry the format in force.
#include "marine/html/ht_internal.h"
#include "marine/html/ht_store.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

// Turns the parser's events into the document's element list. Tags that change the appearance set
// or clear bits in doc->format, and ordinary text, entities, images and anchors take their flags
// from that word when they are appended, so a later tag does not alter them. doc->parseFlags
// decides where addText sends its bytes: to the title, to the line splitter for PRE, or to an
// ordinary text element. FONT and heading tags also use doc->formatStack for their levels. Bytes
// and pairs are stored before the element that refers to them is appended.
constexpr uint32_t kMaxLevel = 6;
constexpr uint32_t kMinLevel = 1;
constexpr const char kCommentOpening[] = "!--";
constexpr int32_t kCommentMarks = 6;    // "!--" and "-->"

uint32_t level(const HtmlDocument* doc) { return doc->format & HT_LEVEL_MASK; }

void setLevel(HtmlDocument* doc, uint32_t value)
{
    doc->format = (doc->format & ~HT_LEVEL_MASK) | (value & HT_LEVEL_MASK);
}

void setAlignment(HtmlDocument* doc, uint32_t alignment)
{
    doc->format = (doc->format & ~HT_ALIGN_MASK) | alignment;
}

void lineBreak(HtmlDocument* doc) { ht_appendElement(doc, HT_LINE_BREAK_WORD, 0, 0); }

int32_t length(const char* value) { return value ? static_cast<int32_t>(std::strlen(value)) : 0; }

// FONT SIZE: an unsigned decimal number; false when the value holds none.
bool fontSize(const char* value, uint32_t* size)
{
    if (value == nullptr) {
        return false;
    }
    while (*value == ' ' || *value == '\t') {
        ++value;
    }
    if (*value < '0' || *value > '9') {
        return false;
    }
    uint32_t n = 0;
    for (; *value >= '0' && *value <= '9'; ++value) {
        // The cap of 1000 keeps a long digit string from wrapping round to a small number. The
        // clamp then turns "12" into 6 and "0" into 1.
        n = std::min<uint32_t>(n * 10 + static_cast<uint32_t>(*value - '0'), 1000);
    }
    *size = std::clamp(n, kMinLevel, kMaxLevel);
    return true;
}

// HREF wins over NAME when both are present, and a tag with neither adds nothing. The format bit
// is set before the value is stored, so the text that follows is marked even when storing fails.
void beginAnchor(HtmlDocument* doc, const bool* present, const char* const* values)
{
    int32_t attribute = -1;
    if (present[HTML_A_HREF]) {
        attribute = HTML_A_HREF;
        doc->format |= HT_HYPERLINK;
    } else if (present[HTML_A_NAME]) {
        attribute = HTML_A_NAME;
        doc->format |= HT_BOOKMARK;
    } else {
        return;
    }
    const char* value = values[attribute] ? values[attribute] : HT_NO_TARGET;
    HtmlAttrPair pair;
    if (!ht_storeValue(doc, value, length(value), &pair)) {
        return;
    }
    const int32_t first = ht_addPairs(doc, &pair, 1);
    if (first >= 0) {
        // The mask has a single bit, so attributePair counts no lower bits and finds the pair at
        // data itself. The hyperlink or bookmark bit makes ht_hasPairs accept a word marked
        // HT_NOT_DISPLAYABLE.
        ht_appendElement(doc, doc->format | HT_NOT_DISPLAYABLE, static_cast<uint32_t>(first), 1u << attribute);
    }
}

// With attributes 0, 2 and 3 present, three pairs are added in a row and the mask is 0b1101, the
// layout attributePair counts on. A value that cannot be stored gives up the whole image, while an
// IMG without attributes still gets an element, with mask 0.
void beginImage(HtmlDocument* doc, const bool* present, const char* const* values)
{
    HtmlAttrPair pairs[HTML_IMG_ATTRIBUTES];
    int32_t count = 0;
    uint32_t mask = 0;
    for (int32_t i = 0; i < HTML_IMG_ATTRIBUTES; ++i) {
        if (!present[i]) {
            continue;
        }
        if (!ht_storeValue(doc, values[i] ? values[i] : "", length(values[i]), &pairs[count])) {
            return;
        }
        ++count;
        mask |= 1u << i;
    }
    const int32_t first = ht_addPairs(doc, pairs, count);
    if (first >= 0) {
        ht_appendElement(doc, doc->format | HT_IMAGE, static_cast<uint32_t>(first), mask);
    }
}

// JUSTIFY is treated as LEFT. Without ALIGN, or with an unknown value, the alignment in force
// stays.
void beginParagraph(HtmlDocument* doc, const bool* present, const char* const* values)
{
    if (present[HTML_P_ALIGN] && values[HTML_P_ALIGN]) {
        const char* align = values[HTML_P_ALIGN];
        if (strcasecmp(align, "CENTER") == 0) {
            setAlignment(doc, HT_ALIGN_CENTER);
        } else if (strcasecmp(align, "LEFT") == 0 || strcasecmp(align, "JUSTIFY") == 0) {
            setAlignment(doc, HT_ALIGN_LEFT);
        } else if (strcasecmp(align, "RIGHT") == 0) {
            setAlignment(doc, HT_ALIGN_RIGHT);
        }
    }
    ht_PElementTerminator(doc);
}

// PRE text: every line ended by a line feed, without its bytes below 0x20,
// then a line break. What follows the last line feed is not kept.
void addPreformatted(HtmlDocument* doc, const char* text, int32_t n)
{
    // The text "ab\r\n\ncd" gives a line "ab" and two breaks, and "cd" is dropped. The second line
    // is empty, so it gets a break but no line element.
    int32_t from = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (text[i] != '\n') {
            continue;
        }
        if (i > from) {
            char line[256];
            int32_t offset = -1, stored = 0;
            bool lost = false;
            // The line in pieces without the control bytes, stored back to back.
            for (int32_t k = from; k < i;) {
                int32_t used = 0;
                for (; k < i && used < static_cast<int32_t>(sizeof line); ++k) {
                    if (static_cast<uint8_t>(text[k]) >= 0x20) {
                        line[used++] = text[k];
                    }
                }
                int32_t count = used;
                // The pieces hold no control bytes, so ht_addData stores them unchanged. Nothing
                // else writes to the text buffer in between, so the first offset and the summed
                // counts describe the whole line.
                const int32_t at = ht_addData(&doc->text, line, &count);
                if (at < 0) {
                    lost = true;
                    break;
                }
                if (offset < 0) {
                    offset = at;
                }
                stored += count;
            }
            if (!lost) {
                ht_appendElement(doc, HT_PRE_LINE_WORD, static_cast<uint32_t>(offset < 0 ? doc->text.length : offset),
                                 static_cast<uint32_t>(stored));
            }
        }
        lineBreak(doc);
        from = i + 1;
    }
}

} // namespace

void beginElement(HtmlDocument* doc, int32_t element, const bool* present, const char* const* values)
{
    uint32_t size = 0;
    switch (element) {
    case HTML_A:
        beginAnchor(doc, present, values);
        break;
    case HTML_B:
        doc->format |= HT_BOLD;
        break;
    case HTML_BIG:
        setLevel(doc, std::min(level(doc) + 1, kMaxLevel));
        break;
    case HTML_BR:
        lineBreak(doc);
        break;
    case HTML_CENTER:
        lineBreak(doc);
        setAlignment(doc, HT_ALIGN_CENTER);
        break;
    case HTML_FONT:
        if (!present[HTML_FONT_SIZE]) {
            break;
        }
        // An unreadable size pushes the level in force, so this tag too leaves an entry for its
        // closing tag.
        if (!fontSize(values[HTML_FONT_SIZE], &size)) {
            size = level(doc);
        }
        ht_formatStackPUSH(&doc->formatStack, size, element);
        setLevel(doc, size);
        break;
    case HTML_H1:
    case HTML_H2:
    case HTML_H3:
    case HTML_H4:
    case HTML_H5:
    case HTML_H6:
        lineBreak(doc);
        // H1 gives 7 - 1 = 6, the highest level, and H6 gives 7 - 6 = 1. This relies on HTML_H1 to
        // HTML_H6 being consecutive.
        size = static_cast<uint32_t>(7 - (element - HTML_H1 + 1));
        ht_formatStackPUSH(&doc->formatStack, size, element);
        setLevel(doc, size);
        break;
    case HTML_I:
        doc->format |= HT_ITALIC;
        break;
    case HTML_IMG:
        beginImage(doc, present, values);
        break;
    case HTML_P:
        beginParagraph(doc, present, values);
        break;
    case HTML_PRE:
        // The format bit marks other elements appended inside PRE, such as images. The parse flag
        // sends text to addPreformatted, whose lines use a fixed word instead.
        doc->format |= HT_PREFORMATTED;
        doc->parseFlags |= HT_IN_PRE;
        break;
    case HTML_SMALL:
        // The level is raised to at least 2 before the subtraction, so 0 and 1 both give 1 and the
        // unsigned value cannot wrap below zero.
        setLevel(doc, std::max(level(doc), kMinLevel + 1) - 1);
        break;
    case HTML_STRIKE:
        doc->format |= HT_STRIKE;
        break;
    case HTML_TITLE:
        doc->parseFlags |= HT_IN_TITLE;
        break;
    case HTML_U:
        doc->format |= HT_UNDERLINE;
        break;
    default:
        break;
    }
}

void endElement(HtmlDocument* doc, int32_t element)
{
    uint32_t size = 0;
    switch (element) {
    case HTML_A:
        doc->format &= ~(HT_BOOKMARK | HT_HYPERLINK);
        break;
    case HTML_B:
        doc->format &= ~HT_BOLD;
        break;
    case HTML_I:
        doc->format &= ~HT_ITALIC;
        break;
    case HTML_U:
        doc->format &= ~HT_UNDERLINE;
        break;
    case HTML_STRIKE:
        doc->format &= ~HT_STRIKE;
        break;
    case HTML_BIG:
        // Level 0 stays 0.
        setLevel(doc, level(doc) > 0 ? level(doc) - 1 : 0);
        break;
    case HTML_BR:
        lineBreak(doc);
        break;
    case HTML_CENTER:
        lineBreak(doc);
        setAlignment(doc, HT_ALIGN_LEFT);
        break;
    case HTML_FONT:
        if (!ht_formatStackPOP(&doc->formatStack, &size, element)) {
            size = HT_BASE_LEVEL;
        }
        setLevel(doc, size);
        break;
    case HTML_H1:
    case HTML_H2:
    case HTML_H3:
    case HTML_H4:
    case HTML_H5:
    case HTML_H6:
        lineBreak(doc);
        // Both calls write to size, so their order matters: a level read by the peek replaces the
        // heading's own.
        ht_formatStackPOP(&doc->formatStack, &size, element);
        ht_formatStackPEEK(&doc->formatStack, &size);
        setLevel(doc, size);
        break;
    case HTML_P:
        setAlignment(doc, HT_ALIGN_LEFT);
        ht_PElementTerminator(doc);
        break;
    case HTML_PRE:
        doc->format &= ~HT_PREFORMATTED;
        doc->parseFlags &= ~HT_IN_PRE;
        break;
    case HTML_SMALL:
        // Level 255 stays 255: the level never spills into the other bits.
        setLevel(doc, level(doc) < HT_LEVEL_MASK ? level(doc) + 1 : HT_LEVEL_MASK);
        break;
    case HTML_TITLE:
        doc->parseFlags &= ~HT_IN_TITLE;
        break;
    default:
        break;
    }
}

void addText(HtmlDocument* doc, const char* text, int32_t length)
{
    if (text == nullptr || length < 0) {
        return;
    }
    if (doc->parseFlags & HT_IN_TITLE) {
        // Only the first run of title text is kept. The flag is set before storing and endElement
        // does not clear it, so a second run or a second TITLE adds nothing.
        if (doc->parseFlags & HT_TITLE_TAKEN) {
            return;
        }
        doc->parseFlags |= HT_TITLE_TAKEN;
        HtmlAttrPair pair;
        if (ht_storeValue(doc, text, length, &pair)) {
            const int32_t first = ht_addPairs(doc, &pair, 1);
            if (first >= 0) {
                ht_appendElement(doc, HT_TITLE_WORD, static_cast<uint32_t>(first), 0);
            }
        }
        return;
    }
    if (doc->parseFlags & HT_IN_PRE) {
        addPreformatted(doc, text, length);
        return;
    }
    // A lone control byte, such as the line feed between two tags, adds nothing. Two of them do
    // pass, and are stored as one space.
    if (length == 0 || (length == 1 && static_cast<uint8_t>(text[0]) < 0x20)) {
        return;
    }
    // ht_addData lowers count to the bytes it wrote, and the element needs that length: "a\r\nb"
    // is 4 bytes but is stored as 3.
    int32_t count = length;
    const int32_t offset = ht_addData(&doc->text, text, &count);
    if (offset >= 0) {
        ht_appendElement(doc, doc->format, static_cast<uint32_t>(offset), static_cast<uint32_t>(count));
    }
}

// The length is taken to include both marks: "!--x-->" has 7 bytes, of which 7 - 6 = 1 is stored.
// An empty comment has exactly 6 and adds nothing.
void unparsedBeginElement(HtmlDocument* doc, const char* text, int32_t length)
{
    if (text == nullptr || length <= kCommentMarks || std::strncmp(text, kCommentOpening, 3) != 0) {
        return;
    }
    HtmlAttrPair pair;
    if (ht_storeValue(doc, text + 3, length - kCommentMarks, &pair)) {
        ht_appendElement(doc, HT_COMMENT_WORD, static_cast<uint32_t>(pair.offset), static_cast<uint32_t>(pair.length));
    }
}

void unparsedEndElement(HtmlDocument* /*doc*/, const char* /*text*/, int32_t /*length*/) {}

// The "&" and the text are appended one after the other, so one element covers both. The last byte
// of the text is left out: "xyz;" is stored as "&xyz" with length 1 + 3 = 4. A null text or a
// failed second append leaves just the "&".
void unparsedEntity(HtmlDocument* doc, const char* text, int32_t length)
{
    int32_t amp = 1;
    const int32_t offset = ht_addData(&doc->text, "&", &amp);
    if (offset < 0) {
        return;
    }
    int32_t rest = text ? std::max(length - 1, 0) : 0;
    if (rest > 0 && ht_addData(&doc->text, text, &rest) < 0) {
        rest = 0;
    }
    ht_appendElement(doc, doc->format, static_cast<uint32_t>(offset), static_cast<uint32_t>(amp + rest));
}

void foundLink(HtmlDocument* doc, int32_t element)
{
    // The main link of the anchor is resolved and its address discarded:
    // nothing of the document changes.
    if (doc->elements.data == nullptr || element < 0 || element >= doc->elements.current) {
        return;
    }
    const HtmlElement& anchor = doc->elements.data[element];
    if (ht_hasPairs(anchor) && (anchor.extra & (1u << HTML_A_HREF)) && anchor.data < static_cast<uint32_t>(doc->pairs.count)) {
        [[maybe_unused]] const HtmlAttrPair target = doc->pairs.data[anchor.data];
    }
}
