// The seven System V message queues and the front-end queue set.
//
// Every message is a signed 32-bit type (always 1) followed by the queue's
// fixed body. On the host the kernel's message head is a long; the layer
// translates, so callers always use the 32-bit layout below.
#pragma once

#include "platform/ktx_task.h"

#include <cstddef>
#include <cstdint>

// Body bytes per queue.
constexpr size_t KTX_BODY_COMMAND = 40;
constexpr size_t KTX_BODY_ALARM = 12;
constexpr size_t KTX_BODY_KBD = 4;
constexpr size_t KTX_BODY_ANSWER = 564;
constexpr size_t KTX_BODY_BACKUP = 4;
constexpr size_t KTX_BODY_MERGE = 8;
// The draw request's body is edition data (editions/): 396 bytes in the
// outdoor editions, 392 in the marine edition.
extern const size_t KTX_BODY_DRAWCH;

// Body size of a queue index, 0 for an index outside 0..6.
size_t KTX_QueueBodySize(int index);

// A message of a queue with an N-byte body.
template <size_t N>
struct KtxMessageOf {
    int32_t type;
    uint8_t body[N];
};

// The front-end receive accepts up to a queue's body size plus 4 bytes; its
// buffer holds the largest (the answer's 564 + 4).
constexpr size_t KTX_FEQ_BODY_LIMIT = KTX_BODY_ANSWER + 4;
typedef KtxMessageOf<KTX_FEQ_BODY_LIMIT> KtxFeqBuffer;

// The ALARM message.
struct KtxAlarmMessage {
    int32_t type;
    int32_t code;
    int32_t group;  // code & 0xFF00
    int32_t state;  // 1 on, 0 off
};
static_assert(sizeof(KtxAlarmMessage) == 4 + KTX_BODY_ALARM);

// Queue operations; message points at the type word followed by the body.
KtxStatus Send_To_Queue(int index, const void* message, int32_t count);
KtxStatus Receive_From_Queue(int index, void* buffer, int32_t count);
KtxStatus ReceivedAndFlush_From_Queue(int index, void* buffer);

// Front-end queue set: ALARM, KBD, ANSWER and MERGE with the count of
// semaphore FEQ_REC.
KtxStatus Frontend_Queues_Create();
KtxStatus Frontend_Queues_Check();
KtxStatus Frontend_Queues_Destroy();
KtxStatus Frontend_Queues_Send(int index, const void* message);
KtxStatus Frontend_Queues_Receive(int* queue, KtxFeqBuffer* buffer, int32_t count);
KtxStatus FEQ_ReceiveFromSpecificQueue(int index, void* buffer, int32_t count);
KtxStatus FEQ_ReceivedAndFlush_From_Queue(int index, void* buffer);
uint32_t FEQ_GetNumberOfMessages(int index);
int FEQ_PeekKbMessage();

KtxStatus Send_Alarm(int32_t code, int32_t state);
