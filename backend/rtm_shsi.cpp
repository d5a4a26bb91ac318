// Points of routes and marker groups by sequential index: the handle at the
// index, then the handle's operation.
#include "backend/rtm_internal.h"

using namespace rtm_internal;

// Lets callers address points by position in the line. The index is first turned into a handle by
// walking from the first point, and byIndex then runs the matching handle operation. That
// operation checks the page and walks the line again, so an access by index makes two walks.
KtxStatus rtm_SHSI_GetPointHandle(void* page, int32_t index, uint32_t* handle)
{
    RtmPageHeader h;
    KtxStatus result = pointLine(page, &h);
    if (result != KTX_SUCCESS) {
        return result;
    }
    // Indexes start at 0, so a count of 3 accepts 0 to 2. An empty line, an index out of range and
    // a broken link all end in RTM_ERR_INDEX, whereas the handle operations report an empty line
    // as RTM_ERR_EMPTY_LINE.
    const uint32_t at = pointAt(page, h, index);
    if (at == RTM_NO_HANDLE) {
        return RTM_ERR_INDEX;
    }
    if (handle) {
        *handle = at;
    }
    return KTX_SUCCESS;
}

namespace {

template <class Operation>
KtxStatus byIndex(void* page, int32_t index, Operation operation)
{
    uint32_t handle = RTM_NO_HANDLE;
    KtxStatus result = rtm_SHSI_GetPointHandle(page, index, &handle);
    // A failed lookup returns its own status and the operation does not run, so outputs stay
    // unwritten.
    return result == KTX_SUCCESS ? operation(handle) : result;
}

} // namespace

KtxStatus rtm_SHSI_GetPosition(void* page, int32_t index, NvMeterPos* position)
{
    return byIndex(page, index, [&](uint32_t handle) { return rtm_SHPH_GetPosition(page, handle, position); });
}

KtxStatus rtm_SHSI_SetPosition(void* page, int32_t index, int32_t x, int32_t y)
{
    return byIndex(page, index, [&](uint32_t handle) { return rtm_SHPH_SetPosition(page, handle, x, y); });
}

KtxStatus rtm_SHSI_GetProperties(void* page, int32_t index, uint8_t* kind, uint16_t* attributes)
{
    return byIndex(page, index,
                   [&](uint32_t handle) { return rtm_SHPH_GetProperties(page, handle, kind, attributes); });
}

KtxStatus rtm_SHSI_SetProperties(void* page, int32_t index, uint8_t kind, uint16_t attributes)
{
    return byIndex(page, index,
                   [&](uint32_t handle) { return rtm_SHPH_SetProperties(page, handle, kind, attributes); });
}

KtxStatus rtm_SHSI_GetComment(void* page, int32_t index, char* name)
{
    return byIndex(page, index, [&](uint32_t handle) { return rtm_SHPH_GetComment(page, handle, name); });
}

KtxStatus rtm_SHSI_SetComment(void* page, int32_t index, const char* name)
{
    return byIndex(page, index, [&](uint32_t handle) { return rtm_SHPH_SetComment(page, handle, name); });
}
