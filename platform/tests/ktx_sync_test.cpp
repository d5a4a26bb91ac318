/*
 * Checks event groups, lockable pages and the wrappers around System V semaphores. An event group
 * is a set of bits in KTX_Event_Groups_Table: setters add bits, and a retrieval waits until one or
 * all bits of a mask are present and may clear them. A page ties a data block to an optional
 * semaphore that locks it. The tables belong to the whole process, so a test creates its group or
 * semaphore anew before using it.
 */
#include "platform/ktx_sync.h"

#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <sys/sem.h>
#include <sys/shm.h>

#include <atomic>
#include <chrono>
#include <cstring>

#include "platform/tests/timing.h"
#include <thread>

#include "platform/host.h"

namespace {

using k5test::ElapsedMs;

TEST(EventGroups, RetrieveWithEveryOption)
{
    // On success the stored value is the whole set of flags, not only the masked part: 0x007 with
    // mask 0x005 stores 0x007. The clearing options then remove the mask, leaving 0x002. A
    // retrieval that fails leaves both the flags and the caller's 0xDEAD alone.
    struct Case {
        uint32_t flags;
        uint32_t mask;
        int option;
        KtxStatus result;
        uint32_t stored;
        uint32_t left;
    } cases[] = {
        {0x208, 0x30F, KTX_EV_ANY_CLEAR, KTX_SUCCESS, 0x208, 0x000},
        {0x001, 0x005, KTX_EV_ALL, KTX_NOT_AVAILABLE, 0xDEAD, 0x001},
        {0x007, 0x005, KTX_EV_ALL, KTX_SUCCESS, 0x007, 0x007},
        {0x007, 0x005, KTX_EV_ALL_CLEAR, KTX_SUCCESS, 0x007, 0x002},
        {0x004, 0x005, KTX_EV_ANY, KTX_SUCCESS, 0x004, 0x004},
        {0x080, 0x060, KTX_EV_ANY_CLEAR, KTX_NOT_AVAILABLE, 0xDEAD, 0x080},
    };
    for (const Case& c : cases) {
        // Creating the group again has to empty it: the fourth row leaves 0x002, which would turn
        // the 0x004 of the fifth into 0x006.
        ASSERT_EQ(Create_KTX_Event_Group(KTX_EV_NMEA, "NMEA_EV"), KTX_SUCCESS);
        ASSERT_EQ(Set_Event(KTX_EV_NMEA, c.flags), KTX_SUCCESS);
        uint32_t stored = 0xDEAD;
        EXPECT_EQ(Retrieve_Events_WithOption(KTX_EV_NMEA, c.mask, c.option, &stored, 0), c.result)
            << std::hex << c.flags << " " << c.mask << " " << c.option;
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(KTX_Event_Groups_Table[KTX_EV_NMEA].flags, c.left);
    }
}

TEST(EventGroups, RetrieveEventClearsOnlyTheMask)
{
    ASSERT_EQ(Create_KTX_Event_Group(KTX_EV_NMEA, "NMEA_EV"), KTX_SUCCESS);
    Set_Event(KTX_EV_NMEA, 0x1208);
    uint32_t stored = 0;
    // One bit of the mask is enough: 0x1208 shares 0x208 with 0x30F. Clearing the mask leaves
    // 0x1000, the bit outside it.
    EXPECT_EQ(Retrieve_Event(KTX_EV_NMEA, 0x30F, &stored, 100), KTX_SUCCESS);
    EXPECT_EQ(stored, 0x1208u);
    EXPECT_EQ(KTX_Event_Groups_Table[KTX_EV_NMEA].flags, 0x1000u);
    EXPECT_EQ(Reset_Events(KTX_EV_NMEA), KTX_SUCCESS);
    EXPECT_EQ(KTX_Event_Groups_Table[KTX_EV_NMEA].flags, 0u);
}

TEST(EventGroups, AnEightCharacterNameHasNoTerminator)
{
    // The field is filled first, so the comparison passes only if the creation writes all eight
    // bytes.
    std::memset(KTX_Event_Groups_Table[KTX_EV_SHUT_MGT].name, 'x', 8);
    ASSERT_EQ(Create_KTX_Event_Group(KTX_EV_SHUT_MGT, "SHUT_MGT"), KTX_SUCCESS);
    EXPECT_EQ(std::memcmp(KTX_Event_Groups_Table[KTX_EV_SHUT_MGT].name, "SHUT_MGT", 8), 0);
    ASSERT_EQ(Create_KTX_Event_Group(KTX_EV_GPS_SRC, "GPS_SRC"), KTX_SUCCESS);
    EXPECT_STREQ(KTX_Event_Groups_Table[KTX_EV_GPS_SRC].name, "GPS_SRC");
}

TEST(EventGroups, ACountedWaitSeesBitsSetLaterAndTimesOut)
{
    ASSERT_EQ(Create_KTX_Event_Group(KTX_EV_SHUT_MGT, "SHUT_MGT"), KTX_SUCCESS);
    // The two bits come about three ticks apart. The first alone does not satisfy the wait for all
    // of 0x5, so the waiter has to go on until 0x4 arrives as well.
    std::thread setter([] {
        KTX_Sleep(3);
        Set_Event(KTX_EV_SHUT_MGT, 0x1);
        KTX_Sleep(3);
        Set_Event(KTX_EV_SHUT_MGT, 0x4);
    });
    uint32_t stored = 0;
    EXPECT_EQ(Retrieve_Events_WithOption(KTX_EV_SHUT_MGT, 0x5, KTX_EV_ALL, &stored, 1000), KTX_SUCCESS);
    EXPECT_EQ(stored, 0x5u);
    setter.join();

    auto start = std::chrono::steady_clock::now();
    // Bit 0x8 is never set, so the wait runs out after two ticks, about 20 ms.
    EXPECT_EQ(Retrieve_Events_WithOption(KTX_EV_SHUT_MGT, 0x8, KTX_EV_ANY, &stored, 2), KTX_NOT_AVAILABLE);
    EXPECT_GE(ElapsedMs(start), 19);
}

TEST(EventGroups, NoBitIsLostBetweenSetterAndRetriever)
{
    ASSERT_EQ(Create_KTX_Event_Group(KTX_EV_NMEA, "NMEA_EV"), KTX_SUCCESS);
    constexpr int kRounds = 20000;
    std::atomic<bool> done{false};
    // Each of the eight low bits is set 2500 times while the test thread keeps retrieving and
    // clearing them.
    std::thread setter([&] {
        for (int i = 0; i < kRounds; ++i) {
            Set_Event(KTX_EV_NMEA, 1u << (i % 8));
        }
        done = true;
    });
    uint32_t seen = 0;
    auto take = [&seen] {
        uint32_t stored = 0;
        if (Retrieve_Event(KTX_EV_NMEA, 0xFF, &stored, 0) == KTX_SUCCESS) {
            seen |= stored;
        }
    };
    while (!done) {
        take();
    }
    setter.join();
    // Takes what was set after the loop's last retrieval; without it those bits would be missing
    // from the sum.
    take();
    EXPECT_EQ(seen, 0xFFu);
}

TEST(Pages, InitLockAndUnlock)
{
    KtxPage page{};
    static int block[4];
    // A page without data is refused and its fields stay zero.
    EXPECT_EQ(ktx_InitPage(&page, nullptr, nullptr, -1, 0), KTX_ERR_NULL);
    EXPECT_EQ(page.data, nullptr);
    EXPECT_EQ(page.lockable, 0);
    EXPECT_EQ(ktx_InitPage(nullptr, nullptr, block, -1, 0), KTX_ERR_NULL);

    // Without a semaphore a page counts as locked at once.
    ASSERT_EQ(ktx_InitPage(&page, nullptr, block, 16000, 1), KTX_SUCCESS);
    EXPECT_EQ(page.lockable, 0);
    EXPECT_EQ(page.size, 16000);
    EXPECT_EQ(page.count, 1);
    EXPECT_EQ(ktx_LockPage(&page), KTX_SUCCESS);
    EXPECT_EQ(ktx_LockPage(&page), KTX_SUCCESS);
    EXPECT_EQ(ktx_UnlockPage(&page), KTX_SUCCESS);

    ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_NMEA_1, "NMEA_1 ", 1), KTX_SUCCESS);
    ASSERT_EQ(ktx_InitPage(&page, &KTX_Semaphores_Table[KTX_SEM_NMEA_1], block, -1, 0), KTX_SUCCESS);
    EXPECT_EQ(page.lockable, 1);
    void* data = nullptr;
    EXPECT_EQ(ktx_LockAndGetPage(&page, &data), KTX_SUCCESS);
    // The caller gets the block itself, not a copy, so the data may be used only while the page is
    // locked.
    EXPECT_EQ(data, block);
    // Held: the semaphore is taken.
    EXPECT_EQ(Obtain_Semaphore(KTX_SEM_NMEA_1, 0), KTX_NOT_AVAILABLE);
    EXPECT_EQ(ktx_UnlockPage(&page), KTX_SUCCESS);
    EXPECT_EQ(Obtain_Semaphore(KTX_SEM_NMEA_1, 0), KTX_SUCCESS);
    Release_Semaphore(KTX_SEM_NMEA_1);

    EXPECT_EQ(ktx_LockPage(nullptr), KTX_ERR_NULL);
    EXPECT_EQ(ktx_UnlockPage(nullptr), KTX_ERR_NULL);
    EXPECT_EQ(ktx_LockAndGetPage(&page, nullptr), KTX_ERR_NULL);
}

class SystemVSemaphores : public SandboxTest {};

TEST_F(SystemVSemaphores, PowerManagerSetIsOpenedNotCreated)
{
    // The sandbox plays the power manager: its set of key 3 exists.
    int id = semget(host_IpcKey(3), 1, 0600);
    // Without IPC_CREAT semget only opens, so a valid identifier shows that the set was there
    // already.
    ASSERT_GE(id, 0);
    EXPECT_EQ(IPC_SemInit(id), 0);
    // The value goes from 1 to 0 with the wait, to 2 with the two posts, and back to 0 with the
    // last initialisation.
    EXPECT_EQ(semctl(id, 0, GETVAL), 1);
    EXPECT_EQ(IPC_SemWait(id), 0);
    EXPECT_EQ(semctl(id, 0, GETVAL), 0);
    EXPECT_EQ(IPC_SemPost(id), 0);
    EXPECT_EQ(IPC_SemPost_NoWait(id), 0);
    EXPECT_EQ(semctl(id, 0, GETVAL), 2);
    EXPECT_EQ(IPC_RedSemInit(id), 0);
    EXPECT_EQ(semctl(id, 0, GETVAL), 0);
    EXPECT_EQ(IPC_SemInit(-1), -1);

    int shm = shmget(host_IpcKey(1), 20, 0600);
    EXPECT_GE(shm, 0);
}

} // namespace
