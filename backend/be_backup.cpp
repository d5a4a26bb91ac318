// The backup task's requests: BACKUP actions, the cyclic backups on the task
// clock and the passes they ask for.
#include "backend/bkm_internal.h"

#include "platform/handle_error.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"

#include <cstring>

// Turns BACKUP messages and elapsed periods into request words, and request words into a pass over
// a flash block. A turn clears the words, waits for one message, sets the word its action names
// and runs the pass under semaphore 17. When no message comes, the two cyclic clocks alone decide
// whether a pass runs. A shutdown request ends the turn with one more pass that takes every item
// from its page.
int32_t BackupAction[BKM_REQUEST_WORDS];
BkmCyclicStatus TrackCyclicBackupStatus = {0, 0};
BkmCyclicStatus GpsCyclicBackupStatus = {0, 0};

namespace {

void request(int index) { BackupAction[index] = 1; }

void start(BkmCyclicStatus& status)
{
    status.on = 1;
    status.last = KTX_Retrieve_Clock();
}

// The track and extra-page requests whose periods ran out.
bool addCyclicRequests()
{
    // Both checks run before the results are combined: a check renews its own tick, and a
    // short-circuited || would skip the second one whenever the first is due.
    const bool track = be_SUB_CheckCyclicBackup(&TrackCyclicBackupStatus) != 0;
    const bool extra = be_SUB_CheckCyclicBackup(&GpsCyclicBackupStatus) != 0;
    if (track) {
        request(BKM_INDEX_TRACK);
    }
    if (extra) {
        request(BKM_INDEX_EXTRA);
    }
    return track || extra;
}

}  // namespace

KtxStatus be_SUB_SetBackupAction(int32_t action)
{
    switch (action) {
    case BKM_ACTION_SETTINGS:
        request(BKM_INDEX_SETTINGS);
        break;
    case BKM_ACTION_ROUTE:
        request(BKM_INDEX_ROUTE);
        break;
    case BKM_ACTION_MARKERS:
        request(BKM_INDEX_MARKERS);
        break;
    case BKM_ACTION_TRACK:
        request(BKM_INDEX_TRACK);
        // The pass stores the track now, so its cyclic period starts afresh.
        TrackCyclicBackupStatus.last = KTX_Retrieve_Clock();
        break;
    case BKM_ACTION_EXTRA:
        request(BKM_INDEX_EXTRA);
        GpsCyclicBackupStatus.last = KTX_Retrieve_Clock();
        break;
    case BKM_ACTION_TRACK_CYCLIC_ON:
        // Only the clock starts here; the first cyclic store comes when the period has run out.
        start(TrackCyclicBackupStatus);
        break;
    case BKM_ACTION_TRACK_CYCLIC_OFF:
        request(BKM_INDEX_TRACK);
        TrackCyclicBackupStatus.on = 0;
        break;
    case BKM_ACTION_EXTRA_CYCLIC_ON:
        start(GpsCyclicBackupStatus);
        break;
    case BKM_ACTION_EXTRA_CYCLIC_OFF:
        request(BKM_INDEX_EXTRA);
        GpsCyclicBackupStatus.on = 0;
        break;
    default:
        return KTX_ERR_GENERAL;
    }
    return KTX_SUCCESS;
}

int32_t be_SUB_CheckCyclicBackup(BkmCyclicStatus* status)
{
    const uint32_t now = KTX_Retrieve_Clock();
    // Unsigned subtraction survives a wrap of the clock: last 0xFFFFFF00 and now 0x100 give 512
    // ticks. At exactly 90000 the backup is not yet due.
    if (status->on == 0 || now - status->last <= BKM_CYCLIC_PERIOD) {
        return 0;
    }
    status->last = now;
    return 1;
}

KtxStatus be_SUB_FlashStore()
{
    const KtxStatus locked = bkm_Lock();
    if (ktx_IsFatal(locked)) {
        return locked;
    }
    // Cyclic backups that have fallen due join a pass asked for by a message, which saves a second
    // erase.
    addCyclicRequests();
    return bkm_Unlock(bkm_Pass(BackupAction));
}

int32_t be_SUB_BackupTurn(KtxStatus* result)
{
    std::memset(BackupAction, 0, sizeof BackupAction);
    KtxMessageOf<KTX_BODY_BACKUP> message{};
    KtxStatus status = Receive_From_Queue(KTX_Q_BACKUP, &message, BKM_MESSAGE_TRIES);
    if (status == KTX_SUCCESS) {
        int32_t action = 0;
        std::memcpy(&action, message.body, sizeof action);
        // Switching a cycle on sets no request word, so a pass would only rewrite what is already
        // stored.
        const bool cyclicOn = action == BKM_ACTION_TRACK_CYCLIC_ON || action == BKM_ACTION_EXTRA_CYCLIC_ON;
        // An action outside the table asks for nothing.
        if (be_SUB_SetBackupAction(action) == KTX_SUCCESS && !cyclicOn) {
            status = be_SUB_FlashStore();
        }
    } else if (status == KTX_NOT_AVAILABLE) {
        status = addCyclicRequests() ? be_SUB_FlashStore() : KTX_SUCCESS;
    }
    *result = Handle_Error(status);
    uint32_t flags = 0;
    if (Retrieve_Events_WithOption(KTX_EV_SHUT_MGT, BKM_SHUTDOWN_REQUESTED, KTX_EV_ANY, &flags, 0) != KTX_SUCCESS) {
        return 0;
    }
    for (int32_t& word : BackupAction) {
        word = 1;
    }
    *result = Handle_Error(be_SUB_FlashStore());
    Handle_Error(Set_Event(KTX_EV_SHUT_MGT, BKM_FINAL_STORE_DONE));
    return 1;
}
