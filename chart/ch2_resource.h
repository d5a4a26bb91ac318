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
    uint32_t blockEnd[CH2_MAX_TEXT_BLOCKS];     // where each block's record ends
};

#include "platform/ktx_status.h"

// Ids 0-8 are the English system texts, in every language.
constexpr uint16_t CH2_LAST_SYSTEM_TEXT_ID = 8;

extern ResourceContext stkResourcesForEchart;

// Slot -1, language 0, no languages, no blocks.
KtxStatus ctk2r_InitResourceContext(ResourceContext* context);
KtxStatus ctk2_InitResourceContext();
// Loads the language directory and the current language's text blocks of
// the slot, unless the context holds that slot already. A current language
// the chart does not have falls back to its first language.
KtxStatus ctk2r_LoadResourceContext(ResourceContext* context, int32_t slot, int32_t* count);
KtxStatus ctk2_LoadResourceContext(int32_t slot, int32_t* count);

KtxStatus ch2_LoadLanguageDirectory(int32_t slot, ResourceContext* context, int32_t* count);
KtxStatus ch2_LoadTextResourceTable(ResourceContext* context);
KtxStatus ch2_GetLanguage(char code[2], const ResourceContext* context);
KtxStatus ch2_SetLanguage(const char code[2], ResourceContext* context);

// Texts by id: the length is the room of the output in units (bytes or
// 16-bit characters) and becomes the count copied. No terminator is added.
KtxStatus ch2_GetResourceText(uint16_t id, ResourceContext* context, uint8_t* out, int32_t* length);
KtxStatus ch2_GetUnicodeResourceText(uint16_t id, ResourceContext* context, uint16_t* out, int32_t* length);
// UTF-8, NUL-terminated: the size is the room of the output in bytes and
// becomes the bytes written before the terminator.
KtxStatus ch2_GetUTF8ResourceText(uint16_t id, ResourceContext* context, uint8_t* out, int32_t* size);
// The lookups behind them: the blocks of one language walked from its
// offset, and the current language's block table. out is uint8_t* when
// wide is 0, uint16_t* otherwise.
KtxStatus GetResourceTextFromLanguage(int32_t slot, uint16_t id, const ResourceLanguage* language, int32_t wide,
                                      void* out, int32_t* length);
KtxStatus ch2_GetResourceTextFromTable(ResourceContext* context, uint16_t id, int32_t wide, void* out,
                                       int32_t* length);

// The port-services tables of a chart.
struct BluePagesDir {
    int32_t slot;
    uint32_t first;     // offsets; 0xFFFFFFFF for none
    uint32_t end;
    uint32_t current;
};
KtxStatus ch2_LoadBluePagesDirectory(int32_t slot, BluePagesDir* directory);
KtxStatus ch2_GetBluePagesAddress(BluePagesDir* directory, uint32_t* offset, int32_t restart);
