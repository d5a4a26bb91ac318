// RTM pages: formatting, the line set-up, scratching and the page checks.
#include "backend/rtm_internal.h"

using namespace rtm_internal;

namespace {

// Takes a page through its states: formatting writes a fresh header, the line set-up turns a
// formatted page into a line of one type, and scratching spoils the magic so that later checks
// refuse the page. The checks build on one another, from the bare page to its line type, and hand
// back a header copy that callers go on working with. The name and byte helpers at the end serve
// both the page header and the point records.
bool magicIs(const RtmPageHeader& header, char byte)
{
    for (char c : header.magic) {
        // Both sides are char, so 0xFF matches whether char is signed or not.
        if (c != byte) {
            return false;
        }
    }
    return true;
}

} // namespace

KtxStatus rtm_SUB_CheckPage(void* page)
{
    if (!page) {
        return RTM_ERR_NO_LINE;
    }
    const RtmPageHeader h = header(page);
    // The magic comes before the state, because the state word means nothing on a page that was
    // never formatted.
    if (std::memcmp(h.magic, RTM_MAGIC, sizeof h.magic) != 0) {
        return RTM_ERR_NO_LINE;
    }
    if (h.state == RTM_STATE_UNFORMATTED) {
        return RTM_ERR_NOT_FORMATTED;
    }
    // A page that is formatted but has no line yet also ends here, with RTM_ERR_NO_LINE.
    return h.state == RTM_STATE_LINE ? KTX_SUCCESS : RTM_ERR_NO_LINE;
}

KtxStatus rtm_SUB_CheckLineType(int32_t type, int32_t allowed, int32_t other)
{
    // RTM_LINE_NONE marks an unused slot, so a line type of RTM_LINE_NONE cannot match it by
    // accident.
    bool ok = (allowed != RTM_LINE_NONE && type == allowed) || (other != RTM_LINE_NONE && type == other);
    return ok ? KTX_SUCCESS : RTM_ERR_LINE_TYPE;
}

// The header copy is filled in even when the type check then fails; it stays untouched when the
// page check fails.
KtxStatus rtm_SUB_GetCheckPageContent(void* page, int32_t allowed, int32_t other, RtmPageHeader* content)
{
    KtxStatus result = rtm_SUB_CheckPage(page);
    if (result != KTX_SUCCESS) {
        return result;
    }
    *content = header(page);
    return rtm_SUB_CheckLineType(content->lineType, allowed, other);
}

KtxStatus rtm_SUB_CheckLinksAccordance(const RtmPageHeader& h)
{
    // Both ends must be set or both be 0: first 60 with last 0 gives RTM_ERR_LINKS.
    return (h.first == RTM_NO_HANDLE) == (h.last == RTM_NO_HANDLE) ? KTX_SUCCESS : RTM_ERR_LINKS;
}

KtxStatus rtm_InitPage(void* page, int32_t size)
{
    if (!page) {
        return RTM_ERR_NO_LINE;
    }
    // At least one byte must remain after the header, which also keeps the freeBytes subtraction
    // below from wrapping.
    if (size <= RTM_HEADER_BYTES) {
        return RTM_ERR_NO_ROOM;
    }
    RtmPageHeader h = {};
    h.size = static_cast<uint32_t>(size);
    h.freeBytes = h.size - RTM_HEADER_BYTES;
    std::memcpy(h.magic, RTM_MAGIC, sizeof h.magic);
    h.state = RTM_STATE_FORMATTED;
    h.lineType = RTM_LINE_NONE;
    putHeader(page, h);
    return KTX_SUCCESS;
}

KtxStatus rtm_InitLine(void* page, int32_t type)
{
    if (!page) {
        return RTM_ERR_NO_LINE;
    }
    RtmPageHeader h = header(page);
    if (std::memcmp(h.magic, RTM_MAGIC, sizeof h.magic) != 0) {
        return RTM_ERR_NO_LINE;
    }
    // A page takes one line; to set up another, it must go through rtm_InitPage again.
    if (h.state != RTM_STATE_FORMATTED) {
        return RTM_ERR_LINE_EXISTS;
    }
    const bool points = type == RTM_LINE_ROUTE || type == RTM_LINE_MARKERS;
    const bool track = type == RTM_LINE_TRACK || type == RTM_LINE_FIFO_TRACK;
    if (!points && !track) {
        return RTM_ERR_LINE_TYPE;
    }
    // The least a line can start with: one point record, or a track header with one segment.
    const uint32_t needed = points ? RTM_POINT_BYTES : RTM_TRACK_HEADER_BYTES + RTM_SEGMENT_BYTES;
    if (h.freeBytes < needed) {
        return RTM_ERR_NO_ROOM;
    }
    h.state = RTM_STATE_LINE;
    h.lineType = type;
    h.properties = 0;
    std::memset(h.name, 0, sizeof h.name);
    h.first = h.last = RTM_NO_HANDLE;
    h.count = 0;
    h.freePointer = RTM_HEADER_BYTES;
    if (points) {
        // Thread the free list through every whole record, cleared.
        const uint32_t records = h.freeBytes / RTM_POINT_BYTES;
        for (uint32_t i = 0; i < records; ++i) {
            RtmPoint record = {};
            const uint32_t offset = RTM_HEADER_BYTES + i * RTM_POINT_BYTES;
            // With a 60-byte header, 44-byte records and 100 free bytes there are two records: the
            // one at 60 links to 104, the one at 104 ends the list with 0, and 12 bytes stay
            // unused.
            record.freeLink = i + 1 < records ? offset + RTM_POINT_BYTES : RTM_NO_HANDLE;
            store(page, offset, record);
        }
    }
    putHeader(page, h);
    return KTX_SUCCESS;
}

KtxStatus rtm_ScratchPage(void* page)
{
    if (page) {
        RtmPageHeader h = header(page);
        // Just the magic is overwritten; the rest of the header and the records keep their bytes.
        std::memset(h.magic, 0xFF, sizeof h.magic);
        putHeader(page, h);
    }
    return KTX_SUCCESS;
}

// A null page counts as scratched, and so does one whose magic is all zeros, such as a cleared
// page not yet formatted.
KtxStatus rtm_IsPageScratched(void* page, int32_t* scratched)
{
    if (scratched) {
        *scratched = !page || magicIs(header(page), 0) || magicIs(header(page), static_cast<char>(0xFF)) ? 1 : 0;
    }
    return KTX_SUCCESS;
}

// Zeroing the whole field first pads short names and clears the field for a null text. The closing
// zero survives as long as chars is less than fieldBytes.
void rtm_internal::putName(char* field, size_t fieldBytes, const char* text, int chars)
{
    std::memset(field, 0, fieldBytes);
    for (int i = 0; text && i < chars && text[i] != '\0'; ++i) {
        field[i] = text[i];
    }
}

void rtm_internal::getName(char* text, const char* field, int chars)
{
    int i = 0;
    // The limit ends the copy even if the stored field has no zero.
    for (; i < chars && field[i] != '\0'; ++i) {
        text[i] = field[i];
    }
    text[i] = '\0';
}

// Lowest byte first, top byte dropped: 0x2D1E0C is stored as 12, 30, 45.
void rtm_internal::putBytes3(uint8_t* field, uint32_t packed)
{
    field[0] = static_cast<uint8_t>(packed);
    field[1] = static_cast<uint8_t>(packed >> 8);
    field[2] = static_cast<uint8_t>(packed >> 16);
}
