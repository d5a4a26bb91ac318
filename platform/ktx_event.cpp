// Event groups: a flag word under a mutex.
#include "platform/ktx_sync.h"

#include <cstring>

namespace {

bool validGroup(int group) { return group >= 0 && group < KTX_EVENT_GROUPS; }

// With flags 0x5 and mask 0x6, the ANY options hit on bit 0x4 while the ALL options miss, since
// 0x2 is unset. A zero mask always matches ALL and never ANY.
bool matches(uint32_t flags, uint32_t mask, int option)
{
    bool all = option == KTX_EV_ALL || option == KTX_EV_ALL_CLEAR;
    return all ? (flags & mask) == mask : (flags & mask) != 0;
}

bool clears(int option) { return option == KTX_EV_ANY_CLEAR || option == KTX_EV_ALL_CLEAR; }

// One test under the mutex: on a match stores the flag word as it was and
// clears the mask's bits when the option says so.
bool tryRetrieve(KtxEventGroup& group, uint32_t mask, int option, uint32_t* flags)
{
    pthread_mutex_lock(&group.mutex);
    bool hit = matches(group.flags, mask, option);
    if (hit) {
        // Stored before the clearing below, and unmasked, so the caller also sees bits it did not
        // ask for.
        if (flags) {
            *flags = group.flags;
        }
        if (clears(option)) {
            // Clearing under the same lock as the test lets only one of several waiting tasks take
            // an event.
            group.flags &= ~mask;
        }
    }
    pthread_mutex_unlock(&group.mutex);
    return hit;
}

} // namespace

// Must run before any other call on the group, as it sets up the mutex they lock.
KtxStatus Create_KTX_Event_Group(int index, const char* name)
{
    if (!validGroup(index)) {
        return KTX_ERR_GENERAL;
    }
    KtxEventGroup& group = KTX_Event_Groups_Table[index];
    pthread_mutex_init(&group.mutex, nullptr);
    group.flags = 0;
    std::memset(group.name, 0, sizeof group.name);
    if (name) {
        // Copies at most the field's size; a name that fills the field is stored without a
        // terminating zero.
        std::memcpy(group.name, name, strnlen(name, sizeof group.name));
    }
    return KTX_SUCCESS;
}

KtxStatus Set_Event(int group, uint32_t mask)
{
    if (!validGroup(group)) {
        return KTX_ERR_GENERAL;
    }
    KtxEventGroup& g = KTX_Event_Groups_Table[group];
    pthread_mutex_lock(&g.mutex);
    // Wakes nobody: waiting tasks poll, and see the new bits at their next try.
    g.flags |= mask;
    pthread_mutex_unlock(&g.mutex);
    return KTX_SUCCESS;
}

KtxStatus Reset_Events(int group)
{
    if (!validGroup(group)) {
        return KTX_ERR_GENERAL;
    }
    KtxEventGroup& g = KTX_Event_Groups_Table[group];
    pthread_mutex_lock(&g.mutex);
    g.flags = 0;
    pthread_mutex_unlock(&g.mutex);
    return KTX_SUCCESS;
}

KtxStatus Retrieve_Events_WithOption(int group, uint32_t mask, int option, uint32_t* flags, int32_t count)
{
    if (!validGroup(group)) {
        return KTX_ERR_GENERAL;
    }
    KtxEventGroup& g = KTX_Event_Groups_Table[group];
    // Handled apart from the loop, where decrementing a zero count would wrap to 4294967295
    // further tries.
    if (count == 0) {
        return tryRetrieve(g, mask, option, flags) ? KTX_SUCCESS : KTX_NOT_AVAILABLE;
    }
    // A count of -1 read unsigned polls for ever in practice.
    uint32_t tries = static_cast<uint32_t>(count);
    for (;;) {
        if (tryRetrieve(g, mask, option, flags)) {
            return KTX_SUCCESS;
        }
        // Sleeps with the mutex released, so other tasks can set bits meanwhile. A count of 3
        // gives three tries and three sleeps, the last one just before giving up.
        KTX_Sleep(1);
        if (--tries == 0) {
            return KTX_NOT_AVAILABLE;
        }
    }
}

KtxStatus Retrieve_Event(int group, uint32_t mask, uint32_t* flags, int32_t count)
{
    return Retrieve_Events_WithOption(group, mask, KTX_EV_ANY_CLEAR, flags, count);
}
