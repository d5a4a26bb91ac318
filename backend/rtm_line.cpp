// The line of an RTM page: type, point count, properties, name, first and
// last point.
#include "backend/rtm_internal.h"

using namespace rtm_internal;

// Gives access to single fields of the page header. The getters and setters pass on the status of
// the page check, and a null output pointer skips the copy without changing that status. Setters
// change a copy of the header and write it back whole. The two end-of-line getters report an empty
// line through RTM_EMPTY and leave the handle unwritten.
KtxStatus rtm_GetTypeOfLine(void* page, int32_t* type)
{
    KtxStatus result = rtm_SUB_CheckPage(page);
    if (result == KTX_SUCCESS && type) {
        *type = header(page).lineType;
    }
    return result;
}

KtxStatus rtm_GetCountOfLine(void* page, int16_t* count)
{
    KtxStatus result = rtm_SUB_CheckPage(page);
    if (result == KTX_SUCCESS && count) {
        *count = header(page).count;
    }
    return result;
}

KtxStatus rtm_GetPropertiesOfLine(void* page, uint16_t* properties)
{
    KtxStatus result = rtm_SUB_CheckPage(page);
    if (result == KTX_SUCCESS && properties) {
        *properties = header(page).properties;
    }
    return result;
}

KtxStatus rtm_SetPropertiesOfLine(void* page, uint16_t properties)
{
    KtxStatus result = rtm_SUB_CheckPage(page);
    if (result == KTX_SUCCESS) {
        RtmPageHeader h = header(page);
        h.properties = properties;
        putHeader(page, h);
    }
    return result;
}

KtxStatus rtm_GetCommentOfLine(void* page, char* text)
{
    KtxStatus result = rtm_SUB_CheckPage(page);
    if (result == KTX_SUCCESS && text) {
        // The caller's buffer needs room for RTM_LINE_NAME_CHARS characters plus the closing zero.
        getName(text, header(page).name, RTM_LINE_NAME_CHARS);
    }
    return result;
}

KtxStatus rtm_SetCommentOfLine(void* page, const char* text)
{
    KtxStatus result = rtm_SUB_CheckPage(page);
    if (result == KTX_SUCCESS) {
        RtmPageHeader h = header(page);
        // A null text clears the name, because putName zeroes the field before copying.
        putName(h.name, sizeof h.name, text, RTM_LINE_NAME_CHARS);
        putHeader(page, h);
    }
    return result;
}

KtxStatus rtm_GetFirstOfLine(void* page, uint32_t* handle)
{
    RtmPageHeader h;
    // A track is refused here with RTM_ERR_LINE_TYPE, since its first link leads to the track
    // header and not to a point.
    KtxStatus result = rtm_SUB_GetCheckPageContent(page, RTM_LINE_ROUTE, RTM_LINE_MARKERS, &h);
    if (result != KTX_SUCCESS) {
        return result;
    }
    if (h.first == RTM_NO_HANDLE) {
        return RTM_EMPTY;
    }
    if (handle) {
        *handle = h.first;
    }
    return KTX_SUCCESS;
}

// No page check: the last link of whatever the header holds.
KtxStatus rtm_GetLastOfLine(void* page, uint32_t* handle)
{
    if (!page) {
        return RTM_ERR_NO_LINE;
    }
    // The line type is not examined, so on a track this is the newest segment.
    const uint32_t last = header(page).last;
    if (last == RTM_NO_HANDLE) {
        return RTM_EMPTY;
    }
    if (handle) {
        *handle = last;
    }
    return KTX_SUCCESS;
}
