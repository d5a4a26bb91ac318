// The page's characters in the fonts' codes, and what the parser is told
// of a page's encoding.
#include "marine/html/ht_internal.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Windows-1252 characters 0x80-0x9F by their code points.
struct Windows1252 {
    uint32_t codePoint;
    uint8_t code;
};
constexpr Windows1252 kWindows1252[] = {
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
};

// Codes up to 0xFF pass unchanged. Above that only the characters in the table have a code: 0x20AC
// becomes 0x80, while 0x4E2D becomes '?'.
char fontCode(uint32_t codePoint)
{
    if (codePoint <= 0xFF) {
        return static_cast<char>(codePoint);
    }
    for (const Windows1252& w : kWindows1252) {
        if (w.codePoint == codePoint) {
            return static_cast<char>(w.code);
        }
    }
    return '?';
}

bool isNameChar(unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == ':' || c == '.'; }

// The first occurrence of a word in bytes, ignoring case, from 'from'.
size_t findNoCase(const unsigned char* bytes, size_t length, const char* word, size_t from)
{
    // A miss returns length, so callers compare the result with the end they passed in.
    const size_t n = std::strlen(word);
    for (size_t i = from; i + n <= length; ++i) {
        if (strncasecmp(reinterpret_cast<const char*>(bytes + i), word, n) == 0) {
            return i;
        }
    }
    return length;
}

} // namespace

// Decodes UTF-8 and appends one byte per character to out, after whatever it already holds.
void ht_toFontCodes(const unsigned char* text, int32_t length, std::string* out)
{
    for (int32_t i = 0; i < length;) {
        const unsigned char lead = text[i];
        int32_t extra = 0;
        uint32_t codePoint = lead;
        if (lead >= 0xF8) {
            out->push_back('?');
            ++i;
            continue;
        }
        if (lead >= 0xF0) {
            extra = 3;
            codePoint = lead & 0x07;
        } else if (lead >= 0xE0) {
            extra = 2;
            codePoint = lead & 0x0F;
        } else if (lead >= 0xC0) {
            extra = 1;
            codePoint = lead & 0x1F;
        } else if (lead >= 0x80) {
            out->push_back('?');    // a stray continuation byte
            ++i;
            continue;
        }
        // k counts the bytes used, the lead included, and reaches extra + 1 only when every
        // continuation byte is there. E2 82 AC builds 0x02, 0x82 and then 0x20AC. With E2 82 41
        // the loop stops at k = 2, one '?' is written, and the 'A' is read next as itself.
        int32_t k = 1;
        for (; k <= extra && i + k < length && (text[i + k] & 0xC0) == 0x80; ++k) {
            codePoint = (codePoint << 6) | (text[i + k] & 0x3F);
        }
        out->push_back(k == extra + 1 ? fontCode(codePoint) : '?');
        i += k;
    }
}

// Tells only that an encoding is declared, not which one.
bool ht_declaresEncoding(const unsigned char* bytes, size_t length)
{
    if ((length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) ||
        (length >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0xFF && bytes[1] == 0xFE)))) {
        return true;
    }
    const size_t xml = findNoCase(bytes, length, "<?xml", 0);
    if (xml < length) {
        const size_t close = findNoCase(bytes, length, "?>", xml);
        // Searching no further than close keeps a word after the declaration from counting.
        // Without a "?>", close is length and the rest of the page is searched.
        if (findNoCase(bytes, close, "encoding", xml) < close) {
            return true;
        }
    }
    for (size_t meta = findNoCase(bytes, length, "<meta", 0); meta < length;
         meta = findNoCase(bytes, length, "<meta", meta + 1)) {
        const size_t close = findNoCase(bytes, length, ">", meta);
        // Bounded by the tag's '>', so "charset" in the text after it does not count.
        if (findNoCase(bytes, close, "charset", meta) < close) {
            return true;
        }
    }
    return false;
}

// Looks back from position to the nearest '<' and tests the name after it, reading nothing at or
// beyond position. "<p align" gives true, "<pre" gives false because the 'r' continues the name,
// and "</p" gives false.
bool ht_opensParagraph(const unsigned char* bytes, size_t position)
{
    size_t i = position;
    while (i > 0 && bytes[i - 1] != '<') {
        --i;
    }
    if (i == 0) {
        return false;
    }
    // bytes[i - 1] is the '<'.
    return i < position && (bytes[i] == 'p' || bytes[i] == 'P') && (i + 1 >= position || !isNameChar(bytes[i + 1]));
}
