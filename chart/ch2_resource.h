// The chart texts of one chart as a reader holds them: the chart's
// languages and the table of its text blocks.
#pragma once

#include <cstdint>

constexpr int CH2_MAX_LANGUAGES = 10;
constexpr int CH2_MAX_TEXT_BLOCKS = 4500;
constexpr uint8_t CH2_ENCODING_UTF16 = 1;  // any other value: 8-bit texts

struct ResourceLanguage {
    char code[2];         // two-letter language code
    uint8_t encoding;
    uint32_t textOffset;  // where the language's text blocks start
};

struct ResourceContext {
    int32_t slot = -1;        // -1 when none is loaded
    uint16_t language;        // current language index
    int32_t languageCount;
    ResourceLanguage languages[CH2_MAX_LANGUAGES];
    int32_t blockCount;
    uint32_t endOffset;       // the offset after the last block
    uint32_t blockOffset[CH2_MAX_TEXT_BLOCKS];  // offset of each block's first entry
    uint16_t firstId[CH2_MAX_TEXT_BLOCKS];
    uint16_t lastId[CH2_MAX_TEXT_BLOCKS];
};
