/*
 * Exercises the message queues and the front-end layer above them. Frontend_Queues_Send pairs a
 * message with one count of the semaphore KTX_SEM_FEQ_REC, and the front-end receives take such a
 * count together with the message. The plain send and receive calls move messages without touching
 * the counts, so mixing both layers on one queue leaves the two out of step. The fixture prepares
 * the sandbox first and then creates the queues the tests use.
 */
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"

#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "platform/tests/timing.h"

namespace {

using k5test::ElapsedMs;

using Clock = std::chrono::steady_clock;

class QueueTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // A fatal failure during set-up keeps the test body from running, so the tests can rely on
        // these queues being there.
        ASSERT_EQ(Create_KTX_Queue(KTX_Q_COMMAND, "COMMAND", 11, 20), KTX_SUCCESS);
        ASSERT_EQ(Frontend_Queues_Create(), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Queue(KTX_Q_DRAWCH, "DRAWCH ", 100, 5), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Queue(KTX_Q_BACKUP, "BACKUP", 2, 15), KTX_SUCCESS);
    }

    static KtxMessageOf<KTX_BODY_KBD> Key(int32_t code)
    {
        // The body is raw bytes, so the code is copied in with the machine's own byte order; the
        // tests read it back the same way.
        KtxMessageOf<KTX_BODY_KBD> message{1, {}};
        std::memcpy(message.body, &code, sizeof code);
        return message;
    }
};

TEST_F(QueueTest, BodiesTravelWithTheirTypeWord)
{
    // The draw request's body is the edition's (these tests link the
    // outdoor editions' 396 bytes).
    ASSERT_EQ(KTX_QueueBodySize(KTX_Q_DRAWCH), 396u);
    KtxMessageOf<KTX_FEQ_BODY_LIMIT> out{1, {}};
    // The pattern wraps at 256 (37 * 7 = 259 is stored as 3) and, as 7 is odd, repeats only after
    // 256 bytes. A body shifted by a few bytes would therefore not compare equal.
    for (size_t i = 0; i < KTX_BODY_DRAWCH; ++i) {
        out.body[i] = static_cast<uint8_t>(i * 7);
    }
    // The buffer has room for the largest front-end body, while the queue number decides how much
    // of it is sent.
    ASSERT_EQ(Send_To_Queue(KTX_Q_DRAWCH, &out, 0), KTX_SUCCESS);
    EXPECT_EQ(FEQ_GetNumberOfMessages(KTX_Q_DRAWCH), 1u);

    // The guard bytes after the body must stay untouched.
    KtxMessageOf<KTX_FEQ_BODY_LIMIT> in;
    std::memset(&in, 0xEE, sizeof in);
    ASSERT_EQ(Receive_From_Queue(KTX_Q_DRAWCH, &in, 0), KTX_SUCCESS);
    EXPECT_EQ(in.type, 1);
    EXPECT_EQ(std::memcmp(in.body, out.body, KTX_BODY_DRAWCH), 0);
    EXPECT_EQ(in.body[KTX_BODY_DRAWCH], 0xEE);
    EXPECT_EQ(FEQ_GetNumberOfMessages(KTX_Q_DRAWCH), 0u);
}

TEST_F(QueueTest, EmptyQueueRetryTimingAndIndexCheck)
{
    KtxMessageOf<KTX_BODY_COMMAND> buffer{};
    EXPECT_TRUE(k5test::NeverSleeps(
        [&buffer] { EXPECT_EQ(Receive_From_Queue(KTX_Q_COMMAND, &buffer, 0), KTX_NOT_AVAILABLE); }));

    auto start = Clock::now();
    EXPECT_EQ(Receive_From_Queue(KTX_Q_COMMAND, &buffer, 3), KTX_NOT_AVAILABLE);
    double elapsed = ElapsedMs(start);
    // Three retries of one 10 ms tick make 30 ms; the bound is 1 ms lower to allow for rounding.
    EXPECT_GE(elapsed, 29);
    EXPECT_LT(elapsed, 300); // room for a loaded machine

    // All three calls refuse 7 as a queue index with the same code, before any message is
    // involved.
    EXPECT_EQ(Send_To_Queue(7, &buffer, 0), KTX_ERR_QUEUE_INDEX);
    EXPECT_EQ(Receive_From_Queue(7, &buffer, 0), KTX_ERR_QUEUE_INDEX);
    EXPECT_EQ(ReceivedAndFlush_From_Queue(7, &buffer), KTX_ERR_QUEUE_INDEX);
}

TEST_F(QueueTest, FlushKeepsTheLastMessage)
{
    KtxMessageOf<KTX_FEQ_BODY_LIMIT> request{1, {}};
    for (uint8_t n = 1; n <= 3; ++n) {
        request.body[0] = n;
        ASSERT_EQ(Send_To_Queue(KTX_Q_DRAWCH, &request, 0), KTX_SUCCESS);
    }
    KtxMessageOf<KTX_FEQ_BODY_LIMIT> last{};
    // The flush takes messages until the queue is empty and hands back the newest: of 1, 2 and 3
    // the first two are dropped. On an empty queue it reports that nothing was available.
    EXPECT_EQ(ReceivedAndFlush_From_Queue(KTX_Q_DRAWCH, &last), KTX_SUCCESS);
    EXPECT_EQ(last.body[0], 3);
    EXPECT_EQ(FEQ_GetNumberOfMessages(KTX_Q_DRAWCH), 0u);
    EXPECT_EQ(ReceivedAndFlush_From_Queue(KTX_Q_DRAWCH, &last), KTX_NOT_AVAILABLE);
}

TEST_F(QueueTest, AnExistingQueueIsReusedWithItsMessages)
{
    KtxMessageOf<KTX_BODY_BACKUP> request{1, {5, 0, 0, 0}};
    ASSERT_EQ(Send_To_Queue(KTX_Q_BACKUP, &request, 0), KTX_SUCCESS);
    int before = KTX_Queues_Table[KTX_Q_BACKUP];
    // Creating a queue that exists must neither replace its identifier nor drop what waits in it,
    // so the request sent above is still counted.
    ASSERT_EQ(Create_KTX_Queue(KTX_Q_BACKUP, "BACKUP", 2, 15), KTX_SUCCESS);
    EXPECT_EQ(KTX_Queues_Table[KTX_Q_BACKUP], before);
    EXPECT_EQ(FEQ_GetNumberOfMessages(KTX_Q_BACKUP), 1u);
}

TEST_F(QueueTest, FrontendReceiveTakesAlarmsBeforeKeys)
{
    auto key = Key(0x42);
    // The key goes in first and the alarm second, yet the alarm comes out first: the order among
    // the queues decides, not the time of sending.
    ASSERT_EQ(Frontend_Queues_Send(KTX_Q_KBD, &key), KTX_SUCCESS);
    ASSERT_EQ(Send_Alarm(0x1234, 1), KTX_SUCCESS);

    KtxFeqBuffer buffer{};
    int queue = -1;
    ASSERT_EQ(Frontend_Queues_Receive(&queue, &buffer, 100), KTX_SUCCESS);
    EXPECT_EQ(queue, KTX_Q_ALARM);
    KtxAlarmMessage alarm;
    // The copy starts at the buffer itself, so it brings the type word along; the key's code
    // further down is copied from the body alone.
    std::memcpy(&alarm, &buffer, sizeof alarm);
    EXPECT_EQ(alarm.type, 1);
    EXPECT_EQ(alarm.code, 0x1234);
    // The expected group is the code with its low byte zero: 0x1234 gives 0x1200.
    EXPECT_EQ(alarm.group, 0x1200);
    EXPECT_EQ(alarm.state, 1);

    ASSERT_EQ(Frontend_Queues_Receive(&queue, &buffer, 100), KTX_SUCCESS);
    EXPECT_EQ(queue, KTX_Q_KBD);
    int32_t code = 0;
    std::memcpy(&code, buffer.body, sizeof code);
    EXPECT_EQ(code, 0x42);

    // No count left: count 0 answers at once without looking at the queues.
    EXPECT_TRUE(k5test::NeverSleeps(
        [&] { EXPECT_EQ(Frontend_Queues_Receive(&queue, &buffer, 0), KTX_NOT_AVAILABLE); }));
}

TEST_F(QueueTest, ACountWithoutAMessageGivesNoMessage)
{
    // A message taken directly leaves its count behind.
    auto key = Key(7);
    ASSERT_EQ(Frontend_Queues_Send(KTX_Q_KBD, &key), KTX_SUCCESS);
    KtxMessageOf<KTX_BODY_KBD> direct{};
    ASSERT_EQ(Receive_From_Queue(KTX_Q_KBD, &direct, 0), KTX_SUCCESS);

    KtxFeqBuffer buffer{};
    int queue = -1;
    // The leftover count lets the receive go on to the queues, where it finds nothing. That has
    // its own result, different from having no count at all, and the queue number stays as the
    // caller set it.
    EXPECT_EQ(Frontend_Queues_Receive(&queue, &buffer, 0), KTX_FEQ_NO_MESSAGE);
    EXPECT_EQ(queue, -1);
}

TEST_F(QueueTest, SpecificAndFlushingReceivesTakeTheirCounts)
{
    KtxMessageOf<KTX_BODY_MERGE> reply{1, {}};
    // Three sends give three messages and three counts. The specific receive takes message 1 with
    // its count, the flush takes 2 and 3 with theirs, and the semaphore ends up empty.
    for (uint8_t n = 1; n <= 3; ++n) {
        reply.body[0] = n;
        ASSERT_EQ(Frontend_Queues_Send(KTX_Q_MERGE, &reply), KTX_SUCCESS);
    }
    KtxMessageOf<KTX_BODY_MERGE> in{};
    ASSERT_EQ(FEQ_ReceiveFromSpecificQueue(KTX_Q_MERGE, &in, 0), KTX_SUCCESS);
    EXPECT_EQ(in.body[0], 1);
    ASSERT_EQ(FEQ_ReceivedAndFlush_From_Queue(KTX_Q_MERGE, &in), KTX_SUCCESS);
    EXPECT_EQ(in.body[0], 3);
    // Every count was taken with its message.
    EXPECT_EQ(Obtain_Semaphore(KTX_SEM_FEQ_REC, 0), KTX_NOT_AVAILABLE);
    EXPECT_EQ(FEQ_ReceivedAndFlush_From_Queue(KTX_Q_MERGE, &in), KTX_NOT_AVAILABLE);
    EXPECT_EQ(FEQ_ReceiveFromSpecificQueue(KTX_Q_MERGE, &in, 0), KTX_NOT_AVAILABLE);
    EXPECT_EQ(FEQ_PeekKbMessage(), 0);
    EXPECT_EQ(Frontend_Queues_Check(), KTX_SUCCESS);
    // Destroying comes last because the calls above still need the queues.
    EXPECT_EQ(Frontend_Queues_Destroy(), KTX_SUCCESS);
}

TEST_F(QueueTest, AFullAnswerQueueFailsWithoutACount)
{
    KtxMessageOf<KTX_BODY_ANSWER> answer{1, {}};
    int sent = 0;
    KtxStatus result = KTX_SUCCESS;
    while ((result = Frontend_Queues_Send(KTX_Q_ANSWER, &answer)) == KTX_SUCCESS) {
        ++sent;
        // Ends the test should the queue never report that it is full.
        ASSERT_LT(sent, 100000);
    }
    EXPECT_EQ(result, KTX_NOT_AVAILABLE);
    EXPECT_GT(sent, 0);
    EXPECT_EQ(FEQ_GetNumberOfMessages(KTX_Q_ANSWER), static_cast<uint32_t>(sent));
    int counts = 0;
    // Draining without waiting gives the number of counts. It must equal the successful sends, so
    // the one refused send added none.
    while (Obtain_Semaphore(KTX_SEM_FEQ_REC, 0) == KTX_SUCCESS) {
        ++counts;
    }
    EXPECT_EQ(counts, sent);
}

TEST_F(QueueTest, FrontendBufferTakesTheLargestAnswer)
{
    KtxMessageOf<KTX_BODY_ANSWER> answer{1, {}};
    std::memset(answer.body, 0x5A, sizeof answer.body);
    ASSERT_EQ(Frontend_Queues_Send(KTX_Q_ANSWER, &answer), KTX_SUCCESS);
    KtxFeqBuffer buffer;
    // Zeroed first, so the pattern compared below can only come from the receive.
    std::memset(&buffer, 0, sizeof buffer);
    int queue = -1;
    ASSERT_EQ(Frontend_Queues_Receive(&queue, &buffer, 0), KTX_SUCCESS);
    EXPECT_EQ(queue, KTX_Q_ANSWER);
    EXPECT_EQ(std::memcmp(buffer.body, answer.body, KTX_BODY_ANSWER), 0);
}

TEST_F(QueueTest, EmptyQueueCountsZero)
{
    EXPECT_EQ(FEQ_GetNumberOfMessages(KTX_Q_KBD), 0u);
    // The error comes back through the same unsigned result as a count, so a caller has to compare
    // with the code before using the number.
    EXPECT_EQ(FEQ_GetNumberOfMessages(9), KTX_ERR_GENERAL);
}

} // namespace
