// Chart texts: the language directory, the text-block table of the current
// language and the lookup of a text by id in 8-bit, UTF-16 and UTF-8 form.
#include "chart/ch2_resource.h"

#include "chart/ch2_record.h"
#include "chart/ch2_s57.h"
#include "chart/ch2_text_index.h"
#include "chart/cha_read.h"
#include "chart/chart_status.h"

#include <cstring>

namespace {

// Finds chart texts by id and returns them as 8-bit units, 16-bit units or UTF-8.
// ch2_LoadLanguageDirectory fills the languages of a ResourceContext but not its slot, and
// ch2_SetLanguage picks one and loads its block table for ch2_GetResourceTextFromTable to search.
// ch2_GetResourceText and its Unicode and UTF-8 forms go through lookup, which takes low ids from
// the built-in texts and falls back to the first language when the current one has no match.
// Length arguments carry the room in and the amount written out.
constexpr uint32_t kLanguageEntryBytes = 7;
// The first and last id, two bytes each, that open a text block.
constexpr uint32_t kBlockHeadBytes = 4;
// Caps the characters a single UTF-8 lookup can return.
constexpr int kScratchChars = 1024;

// Copies the text at its offset into the output.
void copyText(int32_t slot, const ChTextEntry& text, bool utf16, int32_t wide, void* out, int32_t* length)
{
    RecordContext cursor;
    SetRecordContext(&cursor, slot, text.offset);
    // The entry counts bytes, so UTF-16 text has half as many units: 10 bytes are 5 units, and
    // with room for 4 the last is dropped. No terminator is written.
    const int32_t units = utf16 ? text.bytes / 2 : text.bytes;
    const int32_t n = units < *length ? units : *length;
    for (int32_t i = 0; i < n; ++i) {
        if (wide) {
            static_cast<uint16_t*>(out)[i] = utf16 ? ch2_ReadWord(&cursor) : ch2_ReadByte(&cursor);
        } else {
            // Only 8-bit text gets here, because both callers refuse UTF-16 text when the output
            // is not wide.
            static_cast<uint8_t*>(out)[i] = ch2_ReadByte(&cursor);
        }
    }
    *length = n;
}

// Walks a language's blocks from the offset up to its type-0 record.
KtxStatus walkBlocks(int32_t slot, uint32_t from, uint16_t id, ChTextEntry* found)
{
    RecordContext cursor;
    SetRecordContext(&cursor, slot, from);
    for (;;) {
        const int type = GetRecordTypeAndLength(&cursor);
        // A failed read also ends the walk when the chart data has no closing link record.
        if (cursor.status != KTX_SUCCESS) {
            return cursor.status;
        }
        if (type == CH2_REC_LINK) {
            return CH2_TEXT_NOT_FOUND;
        }
        if (type == CH2_REC_TEXT_BLOCK && cursor.length >= kBlockHeadBytes) {
            const uint16_t first = ch2_ReadWord(&cursor);
            const uint16_t last = ch2_ReadWord(&cursor);
            // The first block whose range covers the id settles the search; a miss inside it does
            // not lead on to later blocks.
            if (first <= id && id <= last) {
                return ch2_FindTextEntry(slot, cursor.offset, cursor.dataEnd, id, found) ? KTX_SUCCESS
                                                                                    : CH2_TEXT_NOT_FOUND;
            }
        }
        NextRecord(&cursor);
    }
}

bool encodingIsUtf16(const ResourceLanguage& language) { return language.encoding == CH2_ENCODING_UTF16; }

} // namespace

ResourceContext stkResourcesForEchart;

KtxStatus ch2_LoadLanguageDirectory(int32_t slot, ResourceContext* context, int32_t* count)
{
    const KtxStatus presence = ch2_ChartPresence(slot);
    if (presence != KTX_SUCCESS) {
        return presence;
    }
    RecordContext cursor;
    SetRecordContext(&cursor, slot, 0);
    if (FindRecord(&cursor, CH2_REC_LANGUAGE_DIRECTORY) != CH2_REC_LANGUAGE_DIRECTORY) {
        return cursor.status != KTX_SUCCESS ? cursor.status : CH2_NO_LANGUAGE_DIRECTORY;
    }
    int32_t n = 0;
    // The offset is compared before the unsigned subtraction, which would otherwise wrap. An entry
    // takes 7 bytes: two for the code, one for the encoding and four for the offset. A record of
    // 20 bytes yields two entries and its last 6 bytes are ignored.
    while (n < CH2_MAX_LANGUAGES && cursor.offset < cursor.dataEnd &&
           cursor.dataEnd - cursor.offset >= kLanguageEntryBytes) {
        ResourceLanguage& language = context->languages[n];
        language.code[0] = static_cast<char>(ch2_ReadByte(&cursor));
        language.code[1] = static_cast<char>(ch2_ReadByte(&cursor));
        language.encoding = ch2_ReadByte(&cursor);
        language.textOffset = ch2_ReadLong(&cursor);
        // An entry cut short is not counted, while those before it stay usable and the failed
        // status is returned at the end.
        if (cursor.status != KTX_SUCCESS) {
            break;
        }
        ++n;
    }
    context->languageCount = n;
    *count = n;
    // The second presence test catches a chart that went away during the reads. The context and
    // count have been written by then, so callers must go by the status.
    if (ch2_ChartPresence(slot) != KTX_SUCCESS) {
        return CH2_NOT_PRESENT;
    }
    return cursor.status;
}

KtxStatus ch2_LoadTextResourceTable(ResourceContext* context)
{
    // Emptied before anything can fail, so that an early return leaves no blocks of the previous
    // language behind.
    context->blockCount = 0;
    if (context->language >= context->languageCount) {
        return CH2_LANGUAGE_INDEX;
    }
    RecordContext cursor;
    SetRecordContext(&cursor, context->slot, context->languages[context->language].textOffset);
    for (;;) {
        // Taken before the record header is read, so endOffset names the start of the record that
        // stopped the load and a later walk can begin there.
        const uint32_t at = cursor.offset;
        const int type = GetRecordTypeAndLength(&cursor);
        if (cursor.status != KTX_SUCCESS) {
            context->endOffset = at;
            return cursor.status;
        }
        if (type == CH2_REC_LINK) {
            context->endOffset = at;
            return KTX_SUCCESS;
        }
        if (type == CH2_REC_TEXT_BLOCK && cursor.length >= kBlockHeadBytes) {
            // With the table full, endOffset points at the first block left out.
            // ch2_GetResourceTextFromTable walks on from there for higher ids.
            if (context->blockCount == CH2_MAX_TEXT_BLOCKS) {
                context->endOffset = at;
                return CH2_TOO_MANY_TEXT_BLOCKS;
            }
            const int32_t b = context->blockCount++;
            context->firstId[b] = ch2_ReadWord(&cursor);
            context->lastId[b] = ch2_ReadWord(&cursor);
            // Both ids have been read, so this is where the block's entries start, as
            // ch2_FindTextEntry expects.
            context->blockOffset[b] = cursor.offset;
            context->blockEnd[b] = cursor.dataEnd;
        }
        NextRecord(&cursor);
    }
}

KtxStatus ch2_GetLanguage(char code[2], const ResourceContext* context)
{
    if (context->language >= context->languageCount) {
        code[0] = ' ';
        code[1] = ' ';
        return CH2_NO_LANGUAGE;
    }
    // Two characters are copied and no terminator, so the result is not a C string.
    std::memcpy(code, context->languages[context->language].code, 2);
    return KTX_SUCCESS;
}

KtxStatus ch2_SetLanguage(const char code[2], ResourceContext* context)
{
    for (int32_t i = 0; i < context->languageCount; ++i) {
        if (std::memcmp(context->languages[i].code, code, 2) == 0) {
            // Choosing the current language again costs nothing once its table is filled, but an
            // empty table is loaded anew.
            if (context->language != i || context->blockCount == 0) {
                context->language = static_cast<uint16_t>(i);
                // The block table belongs to the current language.
                if (context->slot >= 0) {
                    // The load status does not affect the return value, which only says that the
                    // code was found. With no blocks stored, ch2_GetResourceTextFromTable walks
                    // the chart instead.
                    ch2_LoadTextResourceTable(context);
                }
            }
            return KTX_SUCCESS;
        }
    }
    return CH2_NO_LANGUAGE;
}

// Walks the blocks of the given language straight from the chart, without using or changing the
// block table of the current language. That lets lookup try another language without switching.
KtxStatus GetResourceTextFromLanguage(int32_t slot, uint16_t id, const ResourceLanguage* language, int32_t wide,
                                      void* out, int32_t* length)
{
    const bool utf16 = encodingIsUtf16(*language);
    // UTF-16 text is not narrowed to bytes but reported as missing, before out or length is
    // touched.
    if (utf16 && !wide) {
        return CH2_TEXT_NOT_FOUND;
    }
    ChTextEntry found = {};
    const KtxStatus result = walkBlocks(slot, language->textOffset, id, &found);
    if (result != KTX_SUCCESS) {
        return result;
    }
    copyText(slot, found, utf16, wide, out, length);
    return KTX_SUCCESS;
}

KtxStatus ch2_GetResourceTextFromTable(ResourceContext* context, uint16_t id, int32_t wide, void* out,
                                       int32_t* length)
{
    if (context->language >= context->languageCount) {
        return CH2_TEXT_NOT_FOUND;
    }
    const ResourceLanguage& language = context->languages[context->language];
    const bool utf16 = encodingIsUtf16(language);
    if (utf16 && !wide) {
        return CH2_TEXT_NOT_FOUND;
    }
    ChTextEntry found = {};
    const int32_t blocks = context->blockCount;
    // Ids above the last stored block may sit in blocks that did not fit the table, so the walk
    // resumes at endOffset. With an empty table it starts at the language's first block. This
    // relies on blocks being in ascending id order.
    if (blocks == 0 || id > context->lastId[blocks - 1]) {
        const uint32_t from = blocks == 0 ? language.textOffset : context->endOffset;
        const KtxStatus result = walkBlocks(context->slot, from, id, &found);
        if (result != KTX_SUCCESS) {
            return result;
        }
    } else {
        int32_t low = 0;
        int32_t high = blocks - 1;
        int32_t block = -1;
        while (low <= high) {
            // The search needs ascending ranges that do not overlap. Four blocks start at index 2,
            // and since both branches exclude the middle block, the span shrinks on every pass.
            const int32_t middle = (low + high + 1) / 2;
            if (id < context->firstId[middle]) {
                high = middle - 1;
            } else if (id > context->lastId[middle]) {
                low = middle + 1;
            } else {
                block = middle;
                break;
            }
        }
        if (block < 0) {
            return CH2_TEXT_NOT_FOUND;
        }
        if (!ch2_FindTextEntry(context->slot, context->blockOffset[block], context->blockEnd[block], id, &found)) {
            return CH2_TEXT_NOT_FOUND;
        }
    }
    copyText(context->slot, found, utf16, wide, out, length);
    return KTX_SUCCESS;
}

namespace {

KtxStatus lookup(uint16_t id, ResourceContext* context, int32_t wide, void* out, int32_t* length)
{
    // Low ids never reach the chart. They return CH2_SYSTEM_TEXT instead of KTX_SUCCESS, so
    // callers have to accept both as a found text.
    if (id <= CH2_LAST_SYSTEM_TEXT_ID) {
        const char* text = ch2_GetResourceTextSystem(id);
        const int32_t n = static_cast<int32_t>(std::strlen(text)) < *length ? static_cast<int32_t>(std::strlen(text))
                                                                           : *length;
        for (int32_t i = 0; i < n; ++i) {
            if (wide) {
                static_cast<uint16_t*>(out)[i] = static_cast<uint8_t>(text[i]);
            } else {
                static_cast<uint8_t*>(out)[i] = static_cast<uint8_t>(text[i]);
            }
        }
        *length = n;
        return CH2_SYSTEM_TEXT;
    }
    // The length is also an output, so the full room is kept for the second attempt.
    const int32_t room = *length;
    KtxStatus result = ch2_GetResourceTextFromTable(context, id, wide, out, length);
    // The fallback is pointless when the first language is already current, and it needs at least
    // one loaded language.
    if (result != KTX_SUCCESS && context->language != 0 && context->languageCount > 0) {
        *length = room;
        result = GetResourceTextFromLanguage(context->slot, id, &context->languages[0], wide, out, length);
    }
    if (result != KTX_SUCCESS) {
        *length = 0;
        return CH2_TEXT_NOT_FOUND;
    }
    return KTX_SUCCESS;
}

} // namespace

KtxStatus ch2_GetResourceText(uint16_t id, ResourceContext* context, uint8_t* out, int32_t* length)
{
    return lookup(id, context, 0, out, length);
}

KtxStatus ch2_GetUnicodeResourceText(uint16_t id, ResourceContext* context, uint16_t* out, int32_t* length)
{
    return lookup(id, context, 1, out, length);
}

KtxStatus ch2_GetUTF8ResourceText(uint16_t id, ResourceContext* context, uint8_t* out, int32_t* size)
{
    uint16_t scratch[kScratchChars];
    // A character takes at least one byte in UTF-8, so asking for more characters than there are
    // bytes would gain nothing.
    int32_t chars = *size < kScratchChars ? *size : kScratchChars;
    const KtxStatus result = ch2_GetUnicodeResourceText(id, context, scratch, &chars);
    if (ktx_IsFatal(result) || (result != KTX_SUCCESS && result != CH2_SYSTEM_TEXT)) {
        // A failed lookup leaves an empty string, provided there is room for its terminator.
        if (*size > 0) {
            out[0] = 0;
        }
        *size = 0;
        return result;
    }
    int32_t written = 0;
    for (int32_t i = 0; i < chars; ++i) {
        const uint16_t c = scratch[i];
        const int32_t n = c < 0x80 ? 1 : (c < 0x800 ? 2 : 3);
        // One byte stays reserved for the terminator, and a character that does not fit whole ends
        // the text. With a size of 5 and 2 bytes written, a three-byte character needs 5 but only
        // 4 are open, so it is dropped.
        if (written + n > *size - 1) {
            break;
        }
        if (n == 1) {
            out[written++] = static_cast<uint8_t>(c);
        } else if (n == 2) {
            // The lead byte takes the upper bits and the next byte the low six: 0xE9 becomes 0xC3
            // 0xA9.
            out[written++] = static_cast<uint8_t>(0xC0 | c >> 6);
            out[written++] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        } else {
            out[written++] = static_cast<uint8_t>(0xE0 | c >> 12);
            out[written++] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
            out[written++] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        }
    }
    // The size returned leaves out this terminator.
    if (*size > 0) {
        out[written] = 0;
    }
    *size = written;
    return result;
}
