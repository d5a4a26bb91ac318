// The description language: which of the five sets of word, attribute-name
// and system-text tables (and phrase constructors) the lookups use, and the
// walks that find a counted string in the current tables.
//
// The front-end task sets the language; the chart-draw task reads the
// current system-text table too (texts by id 0-8), so the pointers are
// atomic. Until the first xp_SetLanguage they hold the English set.
#pragma once

#include "chart/xp/xp_phrase.h"
#include "chart/xp/xp_tables.h"
#include "platform/ktx_status.h"

#include <atomic>
#include <cstdint>

// Language codes (the low byte counts; any other value is English).
constexpr uint8_t XP_LANG_ENGLISH = 0;
constexpr uint8_t XP_LANG_FRENCH = 1;
constexpr uint8_t XP_LANG_SPANISH = 2;
constexpr uint8_t XP_LANG_GERMAN = 3;
constexpr uint8_t XP_LANG_ITALIAN = 4;

extern std::atomic<const XpStringTable*> xp_CurrentTable;
extern std::atomic<const XpStringTable*> xp_CurrentAttributeTable;
extern std::atomic<const XpStringTable*> xp_CurrentSystemTextResourcesTable;
extern std::atomic<const PhraseConstructor*> pfPhraseConstr;

KtxStatus xp_SetLngTable(const XpStringTable* table);
KtxStatus xp_SetLngAttributeTable(const XpStringTable* table);
KtxStatus xp_SetLngSystemTextResourcesTable(const XpStringTable* table);
// Installs the three tables and the constructors of the language; success.
KtxStatus xp_SetLanguage(int32_t language);

// Counted string n (from 1) of the current word, attribute-name or
// system-text table; none (null) for n below 1 or past the table.
const uint8_t* xp_GetLangString(int32_t n);
const uint8_t* xp_GetLangAttributeString(int32_t n);
const uint8_t* xp_GetLangSystemTextResourcesString(int32_t n);
// The same in a given table.
const uint8_t* xp_TableString(const XpStringTable* table, int32_t n);
