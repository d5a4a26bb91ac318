// The description language and the walks through its counted-string tables.
#include "chart/xp/xp_mlang.h"

namespace {

struct LanguageSet {
    const XpStringTable* words;
    const XpStringTable* attributes;
    const XpStringTable* systemTexts;
    const PhraseConstructor* constructors;
};

// The row number is the language code, so the rows must stay in the order of the XP_LANG_ values.
// A new language needs its row here and a higher limit in xp_SetLanguage.
const LanguageSet kSets[] = {
    {&xp_EnglishTable, &xp_EnglishAttributeTable, &xp_EnglishSystemTextResourcesTable, Eng_PhraseConstr},
    {&xp_FrenchTable, &xp_FrenchAttributeTable, &xp_FrenchSystemTextResourcesTable, Fre_PhraseConstr},
    {&xp_SpanishTable, &xp_SpanishAttributeTable, &xp_SpanishSystemTextResourcesTable, Spa_PhraseConstr},
    {&xp_GermanTable, &xp_GermanAttributeTable, &xp_GermanSystemTextResourcesTable, Ger_PhraseConstr},
    {&xp_ItalianTable, &xp_ItalianAttributeTable, &xp_ItalianSystemTextResourcesTable, Ita_PhraseConstr},
};

} // namespace

// English is in force until xp_SetLanguage is called. The pointers are atomic, so a reader on
// another thread gets either the old table or the new one.
std::atomic<const XpStringTable*> xp_CurrentTable{&xp_EnglishTable};
std::atomic<const XpStringTable*> xp_CurrentAttributeTable{&xp_EnglishAttributeTable};
std::atomic<const XpStringTable*> xp_CurrentSystemTextResourcesTable{&xp_EnglishSystemTextResourcesTable};
std::atomic<const PhraseConstructor*> pfPhraseConstr{Eng_PhraseConstr};

KtxStatus xp_SetLngTable(const XpStringTable* table)
{
    xp_CurrentTable.store(table);
    return KTX_SUCCESS;
}

KtxStatus xp_SetLngAttributeTable(const XpStringTable* table)
{
    xp_CurrentAttributeTable.store(table);
    return KTX_SUCCESS;
}

KtxStatus xp_SetLngSystemTextResourcesTable(const XpStringTable* table)
{
    xp_CurrentSystemTextResourcesTable.store(table);
    return KTX_SUCCESS;
}

KtxStatus xp_SetLanguage(int32_t language)
{
    // Only the low byte counts: -1 becomes 255 and selects English as out of range, while 258
    // becomes 2 and selects the third row.
    const uint8_t code = static_cast<uint8_t>(language);
    const LanguageSet& set = code <= XP_LANG_ITALIAN ? kSets[code] : kSets[XP_LANG_ENGLISH];
    xp_SetLngTable(set.words);
    xp_SetLngAttributeTable(set.attributes);
    xp_SetLngSystemTextResourcesTable(set.systemTexts);
    pfPhraseConstr.store(set.constructors);
    return KTX_SUCCESS;
}

// Finds string n, counted from 1, by walking from the start, so the cost grows with n. The result
// points at the length byte, with the text after it, and is null for a missing table or a number
// out of range.
const uint8_t* xp_TableString(const XpStringTable* table, int32_t n)
{
    if (table == nullptr || n < 1 || n > table->count) {
        return nullptr;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(table->strings);
    uint32_t offset = 0;
    for (int32_t i = 1; i < n; ++i) {
        // The extra 1 skips the length byte itself. With lengths 3 and 2 at the start, string 2 is
        // at offset 4 and string 3 at offset 7.
        offset += bytes[offset] + 1u;
    }
    // Guards against a count larger than the strings present: an offset at or beyond the table's
    // size gives null.
    return offset < table->size ? bytes + offset : nullptr;
}

// The table is loaded once per call, so a language change during the walk does not affect it. The
// pointer returned stays in the table of the earlier language.
const uint8_t* xp_GetLangString(int32_t n) { return xp_TableString(xp_CurrentTable.load(), n); }

const uint8_t* xp_GetLangAttributeString(int32_t n) { return xp_TableString(xp_CurrentAttributeTable.load(), n); }

const uint8_t* xp_GetLangSystemTextResourcesString(int32_t n)
{
    return xp_TableString(xp_CurrentSystemTextResourcesTable.load(), n);
}
