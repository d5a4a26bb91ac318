// What the reader's sources share.
#pragma once

#include "marine/html/htmlr.h"

#include <cstddef>
#include <string>

// Appends an element; false (and nothing appended) when there is no room.
bool ht_appendElement(HtmlDocument* doc, uint32_t flags, uint32_t data, uint32_t extra);
// Stores a value (cut to the build's value length) in the attribute buffer
// as ht_addData does; false when it cannot be stored.
bool ht_storeValue(HtmlDocument* doc, const char* value, int32_t length, HtmlAttrPair* pair);
// Appends pairs to the pair list: the index of the first, -1 when there is
// no room.
int32_t ht_addPairs(HtmlDocument* doc, const HtmlAttrPair* pairs, int32_t count);
// The current element, null when there is none.
const HtmlElement* ht_currentElement(const HtmlDocument* doc);
// Anchors, the title and images keep pairs.
bool ht_hasPairs(const HtmlElement& element);
void ht_releasePairs(HtmlDocument* doc);

// Text from the parser (UTF-8) in the fonts' codes, appended to out: code
// points up to 0xFF as that byte, the other Windows-1252 characters as
// their codes 0x80-0x9F, anything else '?'.
void ht_toFontCodes(const unsigned char* text, int32_t length, std::string* out);
// True when the start of a page declares its encoding (a byte-order mark,
// an XML declaration with an encoding, a META with a charset); pages that
// declare none are read as ISO-8859-1.
bool ht_declaresEncoding(const unsigned char* bytes, size_t length);
// True when the last '<' before position opens a P element.
bool ht_opensParagraph(const unsigned char* bytes, size_t position);
