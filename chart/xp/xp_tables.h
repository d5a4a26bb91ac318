// The object descriptions' text tables in five languages (English, French,
// Spanish, German, Italian): words of the phrase constructors, attribute
// names and system texts, generated into data/ by tools/xplang from the
// keyed sources beside them.
//
// A table is one block of counted strings (a length byte, then that many
// Latin-1 characters, no terminator), numbered from 1 in storage order and
// ended by one empty string that the count includes.
#pragma once

#include "chart/ch2_s57.h"

#include <cstdint>

struct XpStringTable {
    const char* strings;
    uint32_t size;   // bytes of the block
    int32_t count;   // strings, the final empty one included
};

// Rows of the tables (without the final empty string).
constexpr int XP_WORD_ROWS = 198;
constexpr int XP_ATTRIBUTE_STRINGS = 261;

extern const XpStringTable xp_EnglishTable, xp_FrenchTable, xp_SpanishTable, xp_GermanTable, xp_ItalianTable;
extern const XpStringTable xp_EnglishAttributeTable, xp_FrenchAttributeTable, xp_SpanishAttributeTable,
    xp_GermanAttributeTable, xp_ItalianAttributeTable;
extern const XpStringTable xp_EnglishSystemTextResourcesTable, xp_FrenchSystemTextResourcesTable,
    xp_SpanishSystemTextResourcesTable, xp_GermanSystemTextResourcesTable, xp_ItalianSystemTextResourcesTable;

// The string number of each system-text index (the chart format's indices),
// shared by the five system-text tables.
constexpr int XP_SYSTEM_TEXT_INDICES = CH2_SYSTEM_TEXTS;
extern const uint32_t xp_SystemTextResourcesLL[XP_SYSTEM_TEXT_INDICES];

// The attribute-name string of each attribute code; codes past the encoding
// table name the final empty string.
constexpr int XP_ATTRIBUTE_CODES = 261;
extern const uint32_t LLextendS57AttributeEncodingTextTable[XP_ATTRIBUTE_CODES];

// The chart reader's attribute encoding table (259 rows) and two empty rows.
extern const AttributeEncoding xp_sglAttributeEncodingTable[XP_ATTRIBUTE_CODES];
