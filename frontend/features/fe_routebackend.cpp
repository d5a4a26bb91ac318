// The messages that keep the navigation engine's copy of the route in step
// with the route page: point edits and the active target, on COMMAND.
#include "frontend/features/fe_route_internal.h"

#include "frontend/core/fe_status.h"

#include "backend/ne_messages.h"

#include <cstring>

namespace {

// Packs route changes into zeroed parameter blocks and hands them to fe_SendCommand. Point edits
// read position and name from the route page and go out as an edit command; an activation or
// deactivation first sets the route line's property in the page, then goes out as an active-route
// command. fe_UpdateBackendRoute sends the target alone and leaves that property as it is. A fatal
// status from the page ends the call before anything is sent.
constexpr int32_t kActionInsert = 1;
constexpr int32_t kActionRemove = 2;
constexpr int32_t kActionUpdate = 3;
constexpr int32_t kActionClear = 4;

constexpr uint16_t kLineActive = 1;
constexpr uint16_t kLineInactive = 0;

// The block starts zeroed, so a name shorter than its field is padded with zeros. A name that
// fills the field is cut at NE_EDIT_COMMENT_CHARS and goes out without a terminator. The index is
// narrowed to 16 bits.
KtxStatus sendEdit(int32_t action, int32_t index, const NvMeterPos& at, const char* name)
{
    uint8_t parameters[NE_COMMAND_PARAM_BYTES] = {};
    ne_Write<int32_t>(parameters, NE_EDIT_ACTION, action);
    ne_Write<int16_t>(parameters, NE_EDIT_INDEX, static_cast<int16_t>(index));
    ne_Write<int32_t>(parameters, NE_EDIT_X, at.x);
    ne_Write<int32_t>(parameters, NE_EDIT_Y, at.y);
    std::memcpy(parameters + NE_EDIT_COMMENT, name, strnlen(name, NE_EDIT_COMMENT_CHARS));
    return fe_SendCommand(NE_CMD_EDIT_ROUTE, parameters, sizeof parameters);
}

KtxStatus sendTarget(int32_t index, int32_t direction, int32_t activation)
{
    uint8_t parameters[NE_COMMAND_PARAM_BYTES] = {};
    ne_Write<int16_t>(parameters, NE_ROUTE_TARGET, static_cast<int16_t>(index));
    ne_Write<int32_t>(parameters, NE_ROUTE_DIRECTION, direction);
    ne_Write<int32_t>(parameters, NE_ROUTE_ACTIVATION, activation);
    return fe_SendCommand(NE_CMD_ACTIVE_ROUTE, parameters, sizeof parameters);
}

// The active-route command with the route line's property set first (under
// the page's lock; the send itself may wait).
KtxStatus sendActivation(int32_t index, int32_t direction, int32_t activation)
{
    const uint16_t property = activation ? kLineActive : kLineInactive;
    const KtxStatus result =
        fe_route::write([property](void* page) { return rtm_SetPropertiesOfLine(page, property); });
    // The lock is given back by now. If the send fails, the line keeps the property just set.
    return ktx_IsFatal(result) ? result : sendTarget(index, direction, activation);
}

} // namespace

// Without a handle the position and name stay zero and the index is forced to 0, so a clear or a
// deactivation needs no point. With a handle both reads must succeed before any kind is sent, the
// clear included.
KtxStatus fe_CommunicateRouteEditToBackend(uint32_t handle, int32_t index, int32_t kind)
{
    NvMeterPos at{0, 0};
    char name[NE_EDIT_COMMENT_CHARS + 1] = {};
    if (handle != RTM_NO_HANDLE) {
        KtxStatus result = rtm_SHPH_GetPosition(fe_route::page(), handle, &at);
        if (!ktx_IsFatal(result)) {
            result = rtm_SHPH_GetComment(fe_route::page(), handle, name);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
        name[NE_EDIT_COMMENT_CHARS] = '\0';
    } else {
        index = 0;
    }
    switch (kind) {
    case FE_MSG_INSERT: return sendEdit(kActionInsert, index, at, name);
    case FE_MSG_UPDATE: return sendEdit(kActionUpdate, index, at, name);
    case FE_MSG_REMOVE: return sendEdit(kActionRemove, index, at, name);
    case FE_MSG_ACTIVATE: return sendActivation(index, 0, 1);
    case FE_MSG_ACTIVATE_REVERSED: return sendActivation(index, 1, 1);
    case FE_MSG_DEACTIVATE: return sendActivation(index, 0, 0);
    case FE_MSG_CLEAR: return sendEdit(kActionClear, 0, NvMeterPos{0, 0}, "");
    default: return FE_ERR_ROUTE_OPERATION;
    }
}

// Kind 2 sends the handle's own index with activation 1; kinds 1 and 3 ignore the handle and send
// FE_NEXT_TARGET with activation 0.
KtxStatus fe_UpdateBackendRoute(uint32_t handle, int32_t kind)
{
    if (kind != 1 && kind != 2 && kind != 3) {
        return FE_ERR_BACKEND_KIND;
    }
    // The page is read under its lock; the send, which may wait for room on
    // COMMAND, comes after the lock is given back.
    int32_t index = FE_NEXT_TARGET;
    int32_t activation = 0;
    KtxStatus result = fe_route::write([handle, kind, &index, &activation](void* page) {
        if (kind != 2) {
            return KTX_SUCCESS;
        }
        uint32_t previous = RTM_NO_HANDLE;
        int16_t at = 0;
        KtxStatus read = rtm_SHPH_GetPrev(page, handle, &previous);
        if (!ktx_IsFatal(read)) {
            read = rtm_SHPH_GetSequentialIndex(page, handle, &at);
        }
        if (ktx_IsFatal(read)) {
            return read;
        }
        // The route's first point has no leg leading to it, so it cannot be the target. Index and
        // activation change only past this test.
        if (previous == RTM_NO_HANDLE) {
            return FE_ERR_NO_PREDECESSOR;
        }
        index = at;
        activation = 1;
        return KTX_SUCCESS;
    });
    return ktx_IsFatal(result) ? result : sendTarget(index, 0, activation);
}
