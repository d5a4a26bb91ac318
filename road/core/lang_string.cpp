/*
 * Finds a text by walking the length-prefixed entries of the current language's table and copies
 * it into one static buffer without a lock, so callers must not overlap.
 */
#include "road/core/lang_string.h"

#include "road/core/core_neighbours.h"
#include "road/core/rvx_langtables.h"

#include <cstring>

namespace {

char textBuffer[LANG_STRING_BUFFER];

} // namespace

char* get_table_string(int count, int n, const uint8_t* table, char* buffer)
{
    if (n < 1 || n > count || !table || !buffer) {
        return buffer;
    }
    const uint8_t* entry = table;
    for (int i = 1; i < n; ++i) {
        // Skips a length byte and its characters: lengths 3 and 5 put text 3 at offset 10.
        entry += 1 + entry[0];
    }
    std::memcpy(buffer, entry + 1, entry[0]);
    buffer[entry[0]] = '\0';
    return buffer;
}

char* get_lang_string(int n)
{
    const int language = wm_Win6GetLanguage();
    if (language < 0 || language >= RVX_LANGUAGES) {
        return textBuffer;
    }
    return get_table_string(RVX_LANG_TEXTS, n, rvx_LanguageTables[language], textBuffer);
}
