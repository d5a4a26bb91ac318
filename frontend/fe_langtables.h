// The front end's language tables: counted texts (a length byte, then the
// characters, no terminator), text code n being the n-th text. Their order
// gives the language codes of the settings page; the Latin tables are in
// Windows-1252, the Greek one (language 10, in the table named
// PortugueseTable) in the code page of the Greek fonts.
#pragma once

#include <cstdint>

constexpr int32_t FE_LANG_TEXTS = 765;
constexpr int FE_LANGUAGES = 11;

extern const uint8_t EnglishTable[];
extern const uint8_t FrenchTable[];
extern const uint8_t SpanishTable[];
extern const uint8_t GermanTable[];
extern const uint8_t ItalianTable[];
extern const uint8_t DanishTable[];
extern const uint8_t DutchTable[];
extern const uint8_t NorwegianTable[];
extern const uint8_t FinnishTable[];
extern const uint8_t SwedishTable[];
extern const uint8_t PortugueseTable[];

// The tables by language code, and their sizes in bytes.
extern const uint8_t* const fe_LanguageTables[FE_LANGUAGES];
extern const uint32_t fe_LanguageTableBytes[FE_LANGUAGES];
