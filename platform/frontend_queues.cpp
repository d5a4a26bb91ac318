// The front-end queue set: ALARM, KBD, ANSWER and MERGE, counted by FEQ_REC.
#include "platform/ktx_queue.h"
#include "platform/ktx_queue_internal.h"
#include "platform/ktx_sync.h"

#include <sys/msg.h>

#include <cerrno>

namespace {

// Poll order of the front-end receive.
constexpr int kPollOrder[] = {KTX_Q_ALARM, KTX_Q_KBD, KTX_Q_ANSWER, KTX_Q_MERGE};

} // namespace

// Each step runs unless the one before gave a fatal code, so a non-fatal result does not stop the
// chain. The first fatal code is returned, and the queues created before it stay in place.
KtxStatus Frontend_Queues_Create()
{
    KtxStatus result = Create_KTX_Queue(KTX_Q_ALARM, "ALARM  ", 4, 20);
    if (!ktx_IsFatal(result)) {
        result = Create_KTX_Queue(KTX_Q_KBD, "KBD    ", 2, 20);
    }
    if (!ktx_IsFatal(result)) {
        result = Create_KTX_Queue(KTX_Q_MERGE, "MERGE  ", 3, 5);
    }
    if (!ktx_IsFatal(result)) {
        result = Create_KTX_Queue(KTX_Q_ANSWER, "ANSWER ", 142, 10);
    }
    if (!ktx_IsFatal(result)) {
        result = Create_KTX_Semaphore(KTX_SEM_FEQ_REC, "FEQ_REC", 0);
    }
    return result;
}

KtxStatus Frontend_Queues_Check() { return KTX_SUCCESS; }

KtxStatus Frontend_Queues_Destroy() { return KTX_SUCCESS; }

// The message goes in before its count is released, so a task waiting on FEQ_REC wakes to a
// message already queued. A failed send releases no count.
KtxStatus Frontend_Queues_Send(int index, const void* message)
{
    KtxStatus result = Send_To_Queue(index, message, index == KTX_Q_ANSWER ? 0 : -1);
    if (result != KTX_SUCCESS) {
        return result;
    }
    return Release_Semaphore(KTX_SEM_FEQ_REC);
}

// One count is taken first, then the queues are polled without a wait. With both an alarm and a
// key press pending, the alarm is delivered and the key press keeps its own count.
KtxStatus Frontend_Queues_Receive(int* queue, KtxFeqBuffer* buffer, int32_t count)
{
    KtxStatus result = Obtain_Semaphore(KTX_SEM_FEQ_REC, count);
    if (result != KTX_SUCCESS) {
        return result;
    }
    bool lastEmpty = true;
    for (int index : kPollOrder) {
        size_t limit = KTX_QueueBodySize(index) + 4;
        KtxStatus got = ktx_ReceiveUpTo(index, buffer, limit, 0, KTX_ERR_GENERAL);
        if (got == KTX_SUCCESS) {
            if (queue) {
                *queue = index;
            }
            return KTX_SUCCESS;
        }
        lastEmpty = got == KTX_NOT_AVAILABLE;
    }
    return lastEmpty ? KTX_FEQ_NO_MESSAGE : KTX_ERR_GENERAL;
}

// The message is taken first and its count afterwards, to keep FEQ_REC in step with the queues.
// When the count is not obtained, the buffer already holds the message.
KtxStatus FEQ_ReceiveFromSpecificQueue(int index, void* buffer, int32_t count)
{
    KtxStatus result = Receive_From_Queue(index, buffer, count);
    if (result != KTX_SUCCESS) {
        return result;
    }
    return Obtain_Semaphore(KTX_SEM_FEQ_REC, 0);
}

// Each pass overwrites the buffer, so after three messages it holds the third and three counts are
// gone. A queue found empty at once gives KTX_NOT_AVAILABLE.
KtxStatus FEQ_ReceivedAndFlush_From_Queue(int index, void* buffer)
{
    KtxStatus answer = KTX_NOT_AVAILABLE;
    for (;;) {
        KtxStatus result = Receive_From_Queue(index, buffer, 0);
        if (result == KTX_NOT_AVAILABLE) {
            return answer;
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
        KtxStatus counted = Obtain_Semaphore(KTX_SEM_FEQ_REC, 0);
        if (ktx_IsFatal(counted)) {
            return counted;
        }
        answer = KTX_SUCCESS;
        if (counted != KTX_SUCCESS) {
            return answer;
        }
    }
}

int FEQ_PeekKbMessage() { return 0; }

KtxStatus Send_Alarm(int32_t code, int32_t state)
{
    // The mask keeps the second byte of the code: 0x1234 gives 0x1200.
    KtxAlarmMessage message{1, code, code & 0xFF00, state};
    return Frontend_Queues_Send(KTX_Q_ALARM, &message);
}
