// The elements and attributes the HTML reader acts on, by the numbers of its
// own table. Elements libxml2 names otherwise are HT_OTHER.
#pragma once

#include <cstdint>

enum HtElementNumber : int32_t {
    HT_OTHER = -1,
    HTML_A = 0,
    HTML_B,
    HTML_BIG,
    HTML_BR,
    HTML_CENTER,
    HTML_FONT,
    HTML_H1,
    HTML_H2,
    HTML_H3,
    HTML_H4,
    HTML_H5,
    HTML_H6,
    HTML_I,
    HTML_IMG,
    HTML_P,
    HTML_PRE,
    HTML_SMALL,
    HTML_STRIKE,
    HTML_TITLE,
    HTML_U,
    HTML_ELEMENTS
};

// Attributes of A.
constexpr int32_t HTML_A_HREF = 5;
constexpr int32_t HTML_A_NAME = 8;
// Attributes of FONT and P.
constexpr int32_t HTML_FONT_SIZE = 6;
constexpr int32_t HTML_P_ALIGN = 0;
// Attributes of IMG, the alphabetical HTML 4.0 list.
constexpr int32_t HTML_IMG_ALIGN = 0;
constexpr int32_t HTML_IMG_ALT = 1;
constexpr int32_t HTML_IMG_HEIGHT = 5;
constexpr int32_t HTML_IMG_SRC = 11;
constexpr int32_t HTML_IMG_WIDTH = 16;
constexpr int32_t HTML_IMG_ATTRIBUTES = 17;

// The most attributes an element of the table has.
constexpr int32_t HT_MAX_ATTRIBUTES = 17;

// The element of a lower-case tag name, HT_OTHER for one not in the table.
int32_t ht_elementNumber(const char* name);
// The attribute number of a lower-case attribute name for an element, -1
// for one it does not have.
int32_t ht_attributeNumber(int32_t element, const char* name);
// Attributes of the element (0 for one without a table).
int32_t ht_attributeCount(int32_t element);
