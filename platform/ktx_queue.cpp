// Send, receive and flush on the System V message queues.
#include "platform/ktx_queue.h"

#include "platform/host.h"
#include "platform/ktx_queue_internal.h"
#include "platform/ktx_retry.h"

#include <sys/ipc.h>
#include <sys/msg.h>

#include <cerrno>
#include <cstring>

namespace {

// The kernel's view of a message: a long type, then the body.
struct HostMessage {
    long type;
    uint8_t body[KTX_FEQ_BODY_LIMIT];
};

// The fixed bodies; DRAWCH's is the edition's.
constexpr size_t kBodySizes[KTX_QUEUES] = {KTX_BODY_COMMAND, KTX_BODY_ALARM, KTX_BODY_KBD, KTX_BODY_ANSWER,
                                           KTX_BODY_BACKUP,  KTX_BODY_MERGE, 0};

// Permission bits of the queues: IPC_CREAT | 0666.
constexpr int kQueueFlags = 950;

} // namespace

size_t KTX_QueueBodySize(int index)
{
    if (index == KTX_Q_DRAWCH) {
        return KTX_BODY_DRAWCH;
    }
    return index >= 0 && index < KTX_QUEUES ? kBodySizes[index] : 0;
}

KtxStatus Create_KTX_Queue(int index, const char* /*name*/, int /*messageSize*/, int /*depth*/)
{
    if (index < 0 || index >= KTX_QUEUES) {
        return KTX_ERR_QUEUE_CREATE;
    }
    int id = msgget(host_IpcKey(index + 1), kQueueFlags);
    if (id < 0) {
        return KTX_ERR_QUEUE_CREATE;
    }
    KTX_Queues_Table[index] = id;
    return KTX_SUCCESS;
}

KtxStatus Send_To_Queue(int index, const void* message, int32_t count)
{
    size_t size = KTX_QueueBodySize(index);
    if (size == 0) {
        return KTX_ERR_QUEUE_INDEX;
    }
    HostMessage out;
    int32_t type = 0;
    std::memcpy(&type, message, sizeof type);
    out.type = type;
    std::memcpy(out.body, static_cast<const uint8_t*>(message) + sizeof type, size);
    int id = KTX_Queues_Table[index];
    return ktx_Retry(count, EAGAIN, KTX_ERR_SEND, [&](bool block) {
        return msgsnd(id, &out, size, block ? 0 : IPC_NOWAIT) == 0 ? 0 : errno;
    });
}

namespace {

// Receives one message of any type with a body of up to limit bytes into the
// 32-bit layout at buffer; gives 0 or the errno.
int receiveOnce(int id, void* buffer, size_t limit, bool block)
{
    HostMessage in;
    ssize_t got = msgrcv(id, &in, limit, 0, block ? 0 : IPC_NOWAIT);
    if (got < 0) {
        return errno;
    }
    int32_t type = static_cast<int32_t>(in.type);
    std::memcpy(buffer, &type, sizeof type);
    std::memcpy(static_cast<uint8_t*>(buffer) + sizeof type, in.body, static_cast<size_t>(got));
    return 0;
}

} // namespace

KtxStatus ktx_ReceiveUpTo(int index, void* buffer, size_t limit, int32_t count, KtxStatus fatal)
{
    int id = KTX_Queues_Table[index];
    return ktx_Retry(count, ENOMSG, fatal, [&](bool block) { return receiveOnce(id, buffer, limit, block); });
}

KtxStatus Receive_From_Queue(int index, void* buffer, int32_t count)
{
    size_t size = KTX_QueueBodySize(index);
    if (size == 0) {
        return KTX_ERR_QUEUE_INDEX;
    }
    return ktx_ReceiveUpTo(index, buffer, size, count, KTX_ERR_RECEIVE);
}

KtxStatus ReceivedAndFlush_From_Queue(int index, void* buffer)
{
    KtxStatus answer = KTX_NOT_AVAILABLE;
    for (;;) {
        KtxStatus result = Receive_From_Queue(index, buffer, 0);
        if (result == KTX_NOT_AVAILABLE) {
            return answer;
        }
        if (result != KTX_SUCCESS) {
            return result;
        }
        answer = KTX_SUCCESS;
    }
}

uint32_t FEQ_GetNumberOfMessages(int index)
{
    msqid_ds status{};
    if (index < 0 || index >= KTX_QUEUES || msgctl(KTX_Queues_Table[index], IPC_STAT, &status) != 0) {
        return KTX_ERR_GENERAL;
    }
    return static_cast<uint32_t>(status.msg_qnum);
}
