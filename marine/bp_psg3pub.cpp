// A site's descriptive attributes, one after the other or by name, and its
// external file names.
#include "marine/bp_priv.h"

#include <cstring>

namespace {

constexpr uint32_t kFieldHead = 4;          // type, kind, name token
// Added to fieldPosition each time a table is entered, so that it points at the first field's
// head.
constexpr uint32_t kDefinitionsSkip = 2;    // the word before a table's fields
constexpr int32_t kNameLanguage = 1;
constexpr uint32_t kNameRecord = 4;

// Moves to the site's next description table; BP_END_OF_LIST when none.
KtxStatus nextTable(const BPContext* ctx, PortCode port, BPAttribute* record)
{
    const KtxStatus status = bp_FillSectionContext(ctx, port, record);
    if (status != KTX_SUCCESS) {
        // The -1 marks the walk as ended: nextField tests for it first and gives BP_END_OF_LIST on
        // every later call.
        record->fieldPosition = -1;
        return status;
    }
    record->fieldPosition += kDefinitionsSkip;
    return KTX_SUCCESS;
}

// Reads the next field's head, moving from table to table; BP_END_OF_LIST
// at the end of the site's tables.
KtxStatus nextField(const BPContext* ctx, PortCode port, BPAttribute* record, uint8_t* type, uint8_t* kind,
                    uint16_t* token)
{
    for (;;) {
        // This must come before the unsigned cast below: -1 would become 4294967295, and adding 4
        // would wrap to 3, which could pass as a place inside the table.
        if (record->fieldPosition < 0) {
            return BP_END_OF_LIST;
        }
        // A head counts only if at least one byte follows it. With fieldsEnd at 100, a head at 95
        // is read (99 < 100), but at 96 the walk moves to the next table.
        if (static_cast<uint32_t>(record->fieldPosition) + kFieldHead < static_cast<uint32_t>(record->fieldsEnd)) {
            BpCursor cursor(ctx->slot, static_cast<uint32_t>(record->fieldPosition));
            *type = cursor.u8();
            *kind = cursor.u8();
            *token = cursor.u16();
            if (cursor.failed()) {
                return CH2_READ_FAILED;
            }
            // The position now stands on the field's value. The caller has to fill or skip that
            // value before it asks for the next head.
            record->fieldPosition += kFieldHead;
            return KTX_SUCCESS;
        }
        // The loop tests the new table afresh, so a table without fields is passed over.
        const KtxStatus status = nextTable(ctx, port, record);
        if (status == BP_END_OF_LIST || status == BP_NO_SECTION) {
            return BP_END_OF_LIST;
        }
        if (status != KTX_SUCCESS) {
            return status;
        }
    }
}

KtxStatus startSite(const BPContext* ctx, PortCode port, BPAttribute* record)
{
    // Clears what an earlier walk left in the record, including a -1 in fieldPosition.
    std::memset(record, 0, sizeof *record);
    return nextTable(ctx, port, record);
}

// Reads a name token in language 1, then restores the current language.
KtxStatus nameInFirstLanguage(BPContext* ctx, uint16_t token, char* name)
{
    const BPSection current = ctx->tokens;
    KtxStatus status = bp_SetLanguage(ctx, kNameLanguage);
    if (status == KTX_SUCCESS) {
        status = bp_GetTokenStringById(ctx, token, name, BP_ATTRIBUTE_CHARS);
    }
    // Restored on failure too, because later token lookups through this context read the current
    // language.
    ctx->tokens = current;
    return status;
}

// A section-16 name at offset, at most 127 characters.
KtxStatus readFileName(const BPContext* ctx, uint32_t offset, char* buf)
{
    BpCursor cursor(ctx->slot, offset);
    for (int i = 0; i < BP_FILE_NAME_CHARS; ++i) {
        // Tested before each read, so no byte at or past the section's end is taken. The part of
        // the name read so far stays in buf, terminated; the other failures leave buf empty.
        if (cursor.pos() >= bp_End(ctx->externalNames)) {
            buf[i] = '\0';
            return BP_OVERRUN;
        }
        buf[i] = static_cast<char>(cursor.u8());
        if (cursor.failed()) {
            buf[0] = '\0';
            return CH2_READ_FAILED;
        }
        if (buf[i] == '\0') {
            return KTX_SUCCESS;
        }
    }
    // No terminator came within BP_FILE_NAME_CHARS bytes, so buf is not a valid string until it is
    // emptied here.
    buf[0] = '\0';
    return BP_NAME_TOO_LONG;
}

} // namespace

// Copies the stored bytes without converting them, so the caller must pick the accessor that fits
// the value's type.
int32_t bp_AttributeInt(const BPAttribute* record, int index)
{
    int32_t value = 0;
    std::memcpy(&value, record->values[index], sizeof value);
    return value;
}

double bp_AttributeDouble(const BPAttribute* record, int index)
{
    double value = 0.0;
    std::memcpy(&value, record->values[index], sizeof value);
    return value;
}

// Gives a pointer to the stored value, not a copy, so text needed after the record is filled again
// must be copied first.
const char* bp_AttributeText(const BPAttribute* record, int index)
{
    return reinterpret_cast<const char*>(record->values[index]);
}

// Continues from the place kept in the record, so the walk must have been started on it. The name
// is read in the current language.
KtxStatus bp_FillOtherDataInfo(BPContext* ctx, PortCode port, BPAttribute* record)
{
    uint8_t type = 0;
    uint8_t kind = 0;
    uint16_t token = 0;
    const KtxStatus status = nextField(ctx, port, record, &type, &kind, &token);
    if (status != KTX_SUCCESS) {
        return status;
    }
    const KtxStatus named = bp_GetTokenStringById(ctx, token, record->name, BP_ATTRIBUTE_CHARS);
    if (named != KTX_SUCCESS) {
        return named;
    }
    return bp_FillAttributeValue(ctx, record, type, kind);
}

// Only first == 1 restarts the walk; with any other value the record must come unchanged from the
// call before.
KtxStatus bp_GetOtherData(BPContext* ctx, PortCode port, int32_t first, BPAttribute* record)
{
    return bp_Signed(ctx, [&] {
        if (first == 1) {
            const KtxStatus status = startSite(ctx, port, record);
            if (status != KTX_SUCCESS) {
                // A site without descriptions is reported as an empty list rather than as an
                // error.
                return status == BP_NO_SECTION ? BP_END_OF_LIST : status;
            }
        }
        return bp_FillOtherDataInfo(ctx, port, record);
    });
}

KtxStatus bp_FillSpecificOtherDataInfo(BPContext* ctx, PortCode port, BPAttribute* record, const char* name)
{
    for (;;) {
        uint8_t type = 0;
        uint8_t kind = 0;
        uint16_t token = 0;
        KtxStatus status = nextField(ctx, port, record, &type, &kind, &token);
        if (status == BP_END_OF_LIST) {
            return BP_NO_DATA;
        }
        if (status != KTX_SUCCESS) {
            return status;
        }
        // Names are compared in language 1, so the caller's key does not depend on the language in
        // use.
        status = nameInFirstLanguage(ctx, token, record->name);
        if (status != KTX_SUCCESS) {
            return status;
        }
        if (std::strcmp(record->name, name) != 0) {
            // The value must be stepped over before the next head can be read.
            status = bp_SkipAttributeValue(ctx, record, type, kind);
            if (status != BP_MORE) {
                return status;
            }
            continue;
        }
        // Replaces the language 1 name used for matching with the one in the current language.
        status = bp_GetTokenStringById(ctx, token, record->name, BP_ATTRIBUTE_CHARS);
        if (status == KTX_SUCCESS) {
            status = bp_FillAttributeValue(ctx, record, type, kind);
        }
        // BP_MORE only says that the walk could go on, which means nothing to a lookup of one
        // attribute.
        return status == BP_MORE ? KTX_SUCCESS : status;
    }
}

// Starts from the site's first table on each call, so of several attributes with the same name the
// first is found.
KtxStatus bp_GetOtherDataByName(BPContext* ctx, PortCode port, const char* name, BPAttribute* record)
{
    return bp_Signed(ctx, [&] {
        const KtxStatus status = startSite(ctx, port, record);
        if (status == BP_END_OF_LIST || status == BP_NO_SECTION) {
            return BP_NO_DATA;
        }
        if (status != KTX_SUCCESS) {
            return status;
        }
        return bp_FillSpecificOtherDataInfo(ctx, port, record, name);
    });
}

// With mode 1, value is a byte offset from the section's start; otherwise it is a record number
// counted from 1. Both lead to a record holding the offset of the name itself.
KtxStatus bp_GetExtFileName(const BPContext* ctx, uint32_t value, char* buf, int32_t mode)
{
    buf[0] = '\0';
    const BPSection& names = ctx->externalNames;
    if (!bp_Present(names)) {
        return BP_NO_SECTION;
    }
    uint64_t record = 0;
    if (mode == 1) {
        // Summed in 64 bits so that a large value fails the end test: in 32 bits, 1000 +
        // 4294967295 would wrap to 999.
        record = uint64_t{bp_Start(names)} + value;
        if (value < BP_SECTION_HEADER || record + kNameRecord > bp_End(names)) {
            return BP_OVERRUN;
        }
    } else {
        if (value < 1 || value > static_cast<uint32_t>(names.count)) {
            return BP_BAD_OFFSET;
        }
        // Records are counted from 0 here, so number 1 is record 0.
        record = bp_Record(names, value - 1);
    }
    BpCursor cursor(ctx->slot, static_cast<uint32_t>(record));
    const uint32_t offset = cursor.u32();
    if (cursor.failed()) {
        return CH2_READ_FAILED;
    }
    return readFileName(ctx, bp_Start(names) + offset, buf);
}

// Gives one name per call and looks ahead for another. With external names at entries 1 and 3, the
// first call gives entry 1 and BP_MORE, the second gives entry 3 and KTX_SUCCESS, and a third
// gives BP_END_OF_LIST.
KtxStatus bp_GetExternFileName(const BPContext* ctx, PortCode port, int32_t first, BPExternalName* result)
{
    if (!bp_Present(ctx->headers)) {
        return BP_NO_SECTION;
    }
    return bp_Signed(ctx, [&] {
        result->name[0] = '\0';
        if (first == 1) {
            int32_t qualifier = 0;
            uint32_t start = 0;
            uint32_t count = 0;
            const KtxStatus status = bp_ReadSiteEntries(ctx, port, &qualifier, &start, &count);
            if (status != KTX_SUCCESS) {
                return status;
            }
            result->start = start;
            result->end = start + count * BP_SERVICE_ENTRY;
            result->next = start;
        }
        bool found = false;
        BpCursor cursor(ctx->slot, 0);
        for (uint32_t entry = result->next; entry + BP_SERVICE_ENTRY <= result->end; entry += BP_SERVICE_ENTRY) {
            cursor.at(entry);
            const uint16_t item = cursor.u16();
            const uint32_t offset = cursor.u32();
            if (cursor.failed()) {
                return CH2_READ_FAILED;
            }
            uint16_t id = 0;
            bool mapped = false;
            const KtxStatus map = bp_DataIdOfItem(ctx, item, &id, &mapped);
            if (map != KTX_SUCCESS) {
                return map;
            }
            if (!mapped || id != BP_DATA_EXTERNAL_NAMES) {
                continue;
            }
            if (found) {
                // The next call starts on this entry, whose name has not been read yet.
                result->next = entry;
                return BP_MORE;
            }
            const KtxStatus status = bp_GetExtFileName(ctx, offset, result->name, 1);
            if (status != KTX_SUCCESS) {
                return status;
            }
            found = true;
        }
        // No further external name was met, so a later call has no entries left to visit.
        result->next = result->end;
        if (!found) {
            // Tells a site that has no external names from a walk that has used them up.
            return first == 1 ? BP_NO_SERVICES : BP_END_OF_LIST;
        }
        return KTX_SUCCESS;
    });
}
