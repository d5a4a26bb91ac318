// Sites' names, positions, codes and ranges; languages and graphic modes;
// tokens and icons of the services.
#include "marine/bp_priv.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The low five bits of a site's flags hold r, from 0 to 31. A site without a range has r at 0;
// otherwise the range is 2^(r - 4).
constexpr uint16_t kRangeMask = 0x1F;
// Subtracted from r before it becomes a power of two, which lets small values of r stand for
// fractions: r = 1 gives 0.125, r = 4 gives 1 and r = 6 gives 4.
constexpr int kRangeBias = 4;
// Byte offset of the 16-bit name offset in a language record. It follows the two-byte code and the
// four-byte offset word that findCoded reads.
constexpr uint32_t kLanguageName = 6;

// A name, position or service query on a site: the sections it needs, the
// site type, the body, then the site filter (the output filled all the same).
template <typename Body>
KtxStatus siteQuery(const BPContext* ctx, PortCode code, const BPSection& needed, Body body)
{
    return bp_Signed(ctx, [&] {
        if (!bp_Present(ctx->headers) || !bp_Present(needed)) {
            return BP_NO_SECTION;
        }
        int32_t qualifier = 0;
        // The qualifier is read before the body runs, so a failure here leaves the caller's output
        // as it was before the query.
        KtxStatus status = bp_ReadQualifier(ctx, code, &qualifier);
        if (status != KTX_SUCCESS) {
            return status;
        }
        BpSite site;
        status = bp_ReadSite(ctx, code, &site);
        if (status == KTX_SUCCESS) {
            status = body(site);
        }
        if (status != KTX_SUCCESS) {
            return status;
        }
        // The filter has the last word: BP_FILTERED is returned only after the body has succeeded,
        // so a caller that gets it may still use the output. Any other failure has already
        // returned above.
        return bp_PassesFilter(ctx, qualifier) ? KTX_SUCCESS : BP_FILTERED;
    });
}

// The descriptor of a token or icon section at base + offset.
KtxStatus readSectionAt(const BPContext* ctx, uint32_t offset, BPSection* section)
{
    // Unsigned addition, because a large base plus offset would be undefined behaviour on signed
    // overflow.
    const uint32_t start = static_cast<uint32_t>(ctx->base) + offset;
    BpCursor cursor(ctx->slot, start);
    // The descriptor is a 32-bit length, four bytes that are skipped, then the 16-bit record size
    // and record count.
    const uint32_t length = cursor.u32();
    cursor.skip(4);
    const uint16_t size = cursor.u16();
    const uint16_t count = cursor.u16();
    if (cursor.failed()) {
        return CH2_READ_FAILED;
    }
    // The sum is taken in 64 bits and capped, so a huge length cannot wrap to an end that lies
    // before the start. With start 0xFFFFFF00 and length 0x200 the sum is 0x100000100, which is
    // stored as 0xFFFFFFFF.
    const uint64_t end = uint64_t{start} + length;
    *section = {static_cast<int32_t>(start), static_cast<int32_t>(std::min<uint64_t>(end, UINT32_MAX)),
                bp_RecordsHeld(length, size, count), size};
    return KTX_SUCCESS;
}

// Finds the record of section 2 or 4 whose code is `code`; its offset word
// follows the code.
KtxStatus findCoded(const BPContext* ctx, const BPSection& section, int32_t code, uint32_t* offset, bool* found)
{
    *found = false;
    BpCursor cursor(ctx->slot, 0);
    for (int32_t i = 0; i < section.count; ++i) {
        cursor.at(bp_Record(section, static_cast<uint32_t>(i)));
        const uint16_t entry = cursor.u16();
        const uint32_t at = cursor.u32();
        if (cursor.failed()) {
            return CH2_READ_FAILED;
        }
        // The 16-bit entry is widened before the comparison, so a negative code or one above 65535
        // matches nothing. When a code occurs twice, the first record wins.
        if (entry == code) {
            *offset = at;
            *found = true;
            return KTX_SUCCESS;
        }
    }
    // Running out of records is not an error here: found stays false and each caller returns its
    // own status for it.
    return KTX_SUCCESS;
}

KtxStatus readIcon(const BPContext* ctx, uint32_t record, BPIcon* icon)
{
    // An icon record is a two-byte code followed by the bitmap. The first test keeps size - 2 from
    // going negative and the second keeps the loop inside icon->bitmap. A size of exactly 2 is
    // accepted and gives an empty bitmap.
    if (ctx->icons.size < 2 || ctx->icons.size - 2 > BP_ICON_BITMAP_BYTES) {
        return BP_OVERRUN;
    }
    BpCursor cursor(ctx->slot, record);
    icon->code = cursor.u16();
    icon->size = ctx->icons.size - 2;
    for (int32_t i = 0; i < icon->size; ++i) {
        icon->bitmap[i] = cursor.u8();
    }
    return cursor.failed() ? CH2_READ_FAILED : KTX_SUCCESS;
}

} // namespace

// Codes count from 1, so code 1 maps to the first header, directly after BP_SECTION_HEADER. With
// headers of 16 bytes, code 3 gives 32 + BP_SECTION_HEADER. Nothing is read from the slot.
KtxStatus bp_GetPortHeaderPos(const BPContext* ctx, PortCode code, int32_t* offset)
{
    if (!bp_Present(ctx->headers)) {
        return BP_NO_SECTION;
    }
    *offset = static_cast<int32_t>(static_cast<uint32_t>(ctx->headers.size) * static_cast<uint32_t>(code - 1) +
                                   BP_SECTION_HEADER);
    return KTX_SUCCESS;
}

KtxStatus bp_CalcPortCode(const BPContext* ctx, int32_t header, PortCode* code, int32_t* qualifier)
{
    if (!bp_Present(ctx->headers)) {
        return BP_NO_SECTION;
    }
    *code = bp_CodeOfHeader(ctx, static_cast<uint32_t>(header));
    // The qualifier is optional. The code is stored before this point, so it stays filled even
    // when reading the qualifier fails.
    if (qualifier == nullptr) {
        return KTX_SUCCESS;
    }
    return bp_Signed(ctx, [&] { return bp_ReadQualifier(ctx, *code, qualifier); });
}

KtxStatus bp_GetPortName(const BPContext* ctx, PortCode code, char* buf, int32_t len)
{
    // The buffer is emptied first, so a query that fails early leaves an empty string rather than
    // old text. With len at 0 the buffer is not touched here.
    if (len > 0) {
        buf[0] = '\0';
    }
    return siteQuery(ctx, code, ctx->nameRecords, [&](const BpSite& site) {
        BpCursor cursor(ctx->slot, site.nameRecord);
        // The name record starts with the text's offset from the start of the name section; the
        // section's end is passed along as the limit for the string.
        const uint32_t name = cursor.u32();
        if (cursor.failed()) {
            return CH2_READ_FAILED;
        }
        return bp_ReadString(ctx->slot, bp_Start(ctx->nameRecords) + name, bp_End(ctx->nameRecords), buf, len);
    });
}

KtxStatus bp_GetPortCoord(const BPContext* ctx, PortCode code, NvMeterPos* position)
{
    return siteQuery(ctx, code, ctx->coordinates, [&](const BpSite& site) {
        BpCursor cursor(ctx->slot, site.coordinate);
        position->x = cursor.i32();
        position->y = cursor.i32();
        return cursor.failed() ? CH2_READ_FAILED : KTX_SUCCESS;
    });
}

KtxStatus bp_GetPortIconCoord(const BPContext* ctx, PortCode code, NvMeterPos* position)
{
    return siteQuery(ctx, code, ctx->coordinates, [&](const BpSite& site) {
        BpCursor cursor(ctx->slot, site.coordinate);
        const int32_t x = cursor.i32();
        const int32_t y = cursor.i32();
        // The icon's shift from the site's position is a pair of signed 16-bit values at bytes 2
        // and 4 of the site block.
        cursor.at(site.block + 2);
        const auto dx = static_cast<int16_t>(cursor.u16());
        const auto dy = static_cast<int16_t>(cursor.u16());
        // Added as unsigned so that overflow wraps instead of being undefined. A stored 0xFFFE
        // becomes dx = -2, and with x = 100 the wrapped sum is 98.
        position->x = static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(dx));
        position->y = static_cast<int32_t>(static_cast<uint32_t>(y) + static_cast<uint32_t>(dy));
        return cursor.failed() ? CH2_READ_FAILED : KTX_SUCCESS;
    });
}

KtxStatus bp_GetMainPort(const BPContext* ctx, PortCode code, PortCode* main)
{
    *main = 0;
    // Kept apart from the body's own status, because siteQuery returns at once when the body fails
    // and would then skip the filter. The result is that BP_FILTERED takes precedence over
    // BP_IS_MAIN_PORT.
    KtxStatus mainStatus = KTX_SUCCESS;
    const KtxStatus status = siteQuery(ctx, code, ctx->nameRecords, [&](const BpSite& site) {
        uint32_t offset = 0;
        const KtxStatus read = bp_ReadMainOffset(ctx, site.nameRecord, &offset);
        // A zero offset marks a site that is itself the main one; *main then stays 0.
        if (read == KTX_SUCCESS && offset == 0) {
            mainStatus = BP_IS_MAIN_PORT;
        } else if (read == KTX_SUCCESS) {
            *main = bp_CodeOfHeader(ctx, offset);
        }
        return read;
    });
    return status == KTX_SUCCESS ? mainStatus : status;
}

KtxStatus bp_GetPortsNumber(const BPContext* ctx, int32_t* count)
{
    *count = 0;
    return bp_Signed(ctx, [&] {
        if (!bp_Present(ctx->headers)) {
            return BP_NOT_BOUND;
        }
        // Codes run from 1 to the header count inclusive. If a site fails to read, the loop stops
        // and *count holds the sites counted so far.
        for (PortCode code = 1; code <= ctx->headers.count; ++code) {
            bool passes = false;
            const KtxStatus status = bp_PassesBoth(ctx, code, &passes);
            if (status != KTX_SUCCESS) {
                return status;
            }
            *count += passes ? 1 : 0;
        }
        return KTX_SUCCESS;
    });
}

KtxStatus bp_GetMaxSiteRange(const BPContext* ctx, double* range, int32_t all)
{
    *range = 0.0;
    return bp_Signed(ctx, [&] {
        if (!bp_Present(ctx->headers)) {
            return BP_NOT_BOUND;
        }
        for (PortCode code = 1; code <= ctx->headers.count; ++code) {
            uint16_t flags = 0;
            const KtxStatus status = bp_ReadFlags(ctx, code, &flags);
            if (status != KTX_SUCCESS) {
                return status;
            }
            // Sites with r at 0 are skipped, so they do not count as having a range of 2^-4.
            const int r = flags & kRangeMask;
            if (r == 0) {
                continue;
            }
            int32_t qualifier = 0;
            // A nonzero all short-circuits this test, so the qualifier is not even converted.
            // Otherwise a site whose flags give no qualifier is passed over like a filtered one,
            // without failing the whole query.
            if (all == 0 && (bp_ConvertSiteQualifier(flags, &qualifier) != KTX_SUCCESS ||
                             !bp_PassesFilter(ctx, qualifier))) {
                continue;
            }
            *range = std::max(*range, std::ldexp(1.0, r - kRangeBias));
        }
        return KTX_SUCCESS;
    });
}

// Passing 0 for all limits the maximum to sites that pass the filter.
KtxStatus bp_GetMaxIconsRange(const BPContext* ctx, double* range) { return bp_GetMaxSiteRange(ctx, range, 0); }

KtxStatus bp_SetLanguage(BPContext* ctx, int32_t language)
{
    return bp_Signed(ctx, [&] {
        if (!bp_Present(ctx->languages)) {
            return BP_NO_SECTION;
        }
        uint32_t offset = 0;
        bool found = false;
        KtxStatus status = findCoded(ctx, ctx->languages, language, &offset, &found);
        if (status != KTX_SUCCESS) {
            return status;
        }
        if (!found) {
            return BP_NO_LANGUAGE;
        }
        // Read into a local and copied to the context only on success, so a failed switch leaves
        // the previous language's tokens in use.
        BPSection tokens;
        status = readSectionAt(ctx, offset, &tokens);
        if (status == KTX_SUCCESS) {
            ctx->tokens = tokens;
        }
        return status;
    });
}

KtxStatus bp_SetGrphMode(BPContext* ctx, int32_t mode)
{
    return bp_Signed(ctx, [&] {
        if (!bp_Present(ctx->modes)) {
            return BP_NO_SECTION;
        }
        uint32_t offset = 0;
        bool found = false;
        KtxStatus status = findCoded(ctx, ctx->modes, mode, &offset, &found);
        if (status != KTX_SUCCESS) {
            return status;
        }
        if (!found) {
            return BP_NO_GRAPHIC_MODE;
        }
        // As with the language, ctx->icons changes only once the new descriptor has been read in
        // full.
        BPSection icons;
        status = readSectionAt(ctx, offset, &icons);
        if (status == KTX_SUCCESS) {
            ctx->icons = icons;
        }
        return status;
    });
}

// list[0] is the number of entries. Each entry is the code, the name with one character per word,
// then a 0. A single language with code 7 and name "EN" gives 1, 7, 69, 78, 0.
// bp_FindListedLanguage walks this same layout.
KtxStatus bp_GetSupportedLanguage(const BPContext* ctx, int32_t* list, int32_t capacity)
{
    list[0] = 0;
    return bp_Signed(ctx, [&] {
        if (!bp_Present(ctx->languages)) {
            return BP_NO_SECTION;
        }
        int32_t word = 1;
        BpCursor cursor(ctx->slot, 0);
        for (int32_t i = 0; i < ctx->languages.count; ++i) {
            // Tested before the next record is read, so BP_MORE means that at least one more
            // language exists and the list holds capacity complete entries. A list that fits
            // exactly returns success.
            if (list[0] == capacity) {
                return BP_MORE;
            }
            const uint32_t record = bp_Record(ctx->languages, static_cast<uint32_t>(i));
            cursor.at(record);
            const uint16_t code = cursor.u16();
            cursor.at(record + kLanguageName);
            const uint16_t name = cursor.u16();
            if (cursor.failed()) {
                return CH2_READ_FAILED;
            }
            char text[BP_LANGUAGE_NAME_CHARS + 1];
            const KtxStatus status = bp_ReadString(ctx->slot, bp_Start(ctx->languages) + name,
                                                   bp_End(ctx->languages), text, sizeof text);
            if (status != KTX_SUCCESS) {
                return status;
            }
            list[word++] = code;
            for (const char* c = text; *c != '\0'; ++c) {
                // Going through unsigned char keeps bytes above 127 positive: 0xE9 is stored as
                // 233, not as -23 where char is signed.
                list[word++] = static_cast<unsigned char>(*c);
            }
            list[word++] = 0;
            // Counted only when the entry is complete, so after a failure list[0] still covers
            // whole entries only.
            ++list[0];
        }
        return KTX_SUCCESS;
    });
}

// Returns the code of the first entry whose name equals name exactly, case included, or -1. Listed
// codes come from 16-bit values, so -1 cannot be mistaken for one.
int32_t bp_FindListedLanguage(const int32_t* list, int32_t capacity, const char* name)
{
    const int32_t words = BP_LanguageListWords(capacity);
    // The stored count is held to the range 0 to capacity, and each step also checks word against
    // words, so a damaged list does not lead the walk past its end.
    const int32_t count = std::clamp(list[0], 0, capacity);
    int32_t word = 1;
    for (int32_t i = 0; i < count && word < words; ++i) {
        const int32_t code = list[word++];
        char listed[BP_LANGUAGE_NAME_CHARS + 1] = "";
        // word moves on even for characters that no longer fit in listed; otherwise the rest of a
        // long name would be taken for the next entry. The zero-filled array keeps the copy
        // terminated.
        for (int c = 0; word < words && list[word] != 0; ++word) {
            if (c < BP_LANGUAGE_NAME_CHARS) {
                listed[c++] = static_cast<char>(list[word]);
            }
        }
        // Steps over the terminating 0 to the next entry's code.
        ++word;
        if (std::strcmp(listed, name) == 0) {
            return code;
        }
    }
    return -1;
}

KtxStatus bp_GetSupportedGrphMode(const BPContext* ctx, int32_t* list, int32_t capacity)
{
    list[0] = 0;
    return bp_Signed(ctx, [&] {
        if (!bp_Present(ctx->modes)) {
            return BP_NO_SECTION;
        }
        BpCursor cursor(ctx->slot, 0);
        for (int32_t i = 0; i < ctx->modes.count; ++i) {
            if (list[0] == capacity) {
                return BP_MORE;
            }
            cursor.at(bp_Record(ctx->modes, static_cast<uint32_t>(i)));
            const uint16_t code = cursor.u16();
            if (cursor.failed()) {
                return CH2_READ_FAILED;
            }
            // The old count picks the slot and is then raised: the first code goes to list[1] and
            // list[0] becomes 1. The list therefore needs capacity + 1 words.
            list[1 + list[0]++] = code;
        }
        return KTX_SUCCESS;
    });
}

KtxStatus bp_GetTokenCode(const BPContext* ctx, int32_t kind, int32_t number, uint16_t* token)
{
    return bp_Signed(ctx, [&] {
        BpService service;
        // On failure the caller gets 0 as the token, a value outside the numbering, which starts
        // at 1.
        const KtxStatus status = bp_ReadService(ctx, kind, number, &service);
        *token = status == KTX_SUCCESS ? service.token : 0;
        return status;
    });
}

KtxStatus bp_GetIconCode(const BPContext* ctx, int32_t kind, int32_t number, uint16_t* icon)
{
    return bp_Signed(ctx, [&] {
        BpService service;
        const KtxStatus status = bp_ReadService(ctx, kind, number, &service);
        *icon = status == KTX_SUCCESS ? service.icon : 0;
        return status;
    });
}

KtxStatus bp_GetTokenStringById(const BPContext* ctx, uint16_t token, char* buf, int32_t len)
{
    if (len > 0) {
        buf[0] = '\0';
    }
    return bp_Signed(ctx, [&] {
        if (!bp_Present(ctx->tokens)) {
            return BP_NO_SECTION;
        }
        // Tokens count from 1, so token 1 is record 0. Each record starts with a 16-bit text
        // offset from the start of the token section, the one bp_SetLanguage selects.
        BpCursor cursor(ctx->slot, bp_Record(ctx->tokens, static_cast<uint32_t>(token) - 1));
        const uint16_t offset = cursor.u16();
        if (cursor.failed()) {
            return CH2_READ_FAILED;
        }
        return bp_ReadString(ctx->slot, bp_Start(ctx->tokens) + offset, bp_End(ctx->tokens), buf, len);
    });
}

KtxStatus bp_GetToken(const BPContext* ctx, int32_t kind, int32_t number, char* buf, int32_t len)
{
    if (len > 0) {
        buf[0] = '\0';
    }
    // All three sections are checked before anything is read, so a missing token table is reported
    // as BP_NO_SECTION even when the service itself does not exist.
    if (!bp_Present(ctx->groups) || !bp_Present(ctx->items) || !bp_Present(ctx->tokens)) {
        return BP_NO_SECTION;
    }
    uint16_t token = 0;
    const KtxStatus status = bp_GetTokenCode(ctx, kind, number, &token);
    // The service gives only a token number; the text comes from a second lookup, so the same
    // service reads differently after bp_SetLanguage.
    return status != KTX_SUCCESS ? status : bp_GetTokenStringById(ctx, token, buf, len);
}

KtxStatus bp_GetIcon(const BPContext* ctx, int32_t kind, int32_t number, BPIcon* icon)
{
    if (!bp_Present(ctx->groups) || !bp_Present(ctx->items) || !bp_Present(ctx->icons)) {
        return BP_NO_SECTION;
    }
    return bp_Signed(ctx, [&] {
        BpService service;
        const KtxStatus status = bp_ReadService(ctx, kind, number, &service);
        if (status != KTX_SUCCESS) {
            return status;
        }
        // The service's icon is a position counted from 1. Refusing 0 keeps icon - 1u from
        // wrapping to a huge index; with 10 icons, 3 selects record 2 and 11 is refused.
        if (service.icon < 1 || service.icon > ctx->icons.count) {
            return BP_NUMBER_RANGE;
        }
        return readIcon(ctx, bp_Record(ctx->icons, service.icon - 1u), icon);
    });
}

// Finds an icon by the code stored in its record, unlike bp_GetIcon, which goes by position. The
// scan is linear and the first match wins.
KtxStatus bp_GetStandardIcon(const BPContext* ctx, int32_t code, BPIcon* icon)
{
    return bp_Signed(ctx, [&] {
        if (!bp_Present(ctx->icons)) {
            return BP_NO_SECTION;
        }
        BpCursor cursor(ctx->slot, 0);
        for (int32_t i = 0; i < ctx->icons.count; ++i) {
            const uint32_t record = bp_Record(ctx->icons, static_cast<uint32_t>(i));
            cursor.at(record);
            const uint16_t entry = cursor.u16();
            if (cursor.failed()) {
                return CH2_READ_FAILED;
            }
            if (entry == code) {
                // readIcon starts again from the beginning of the record, so the code just read is
                // also stored in the result.
                return readIcon(ctx, record, icon);
            }
        }
        return BP_NO_STANDARD_ICON;
    });
}
