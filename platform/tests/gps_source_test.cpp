#include "platform/gps_source.h"
#include "platform/host.h"

#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>

#include <string>

namespace {

class GpsSource : public SandboxTest {
protected:
    // The selector byte the switch would read, or -1 without the memory.
    int SelectorByte()
    {
        const int shm = shmget(host_IpcKey(GPS_SOURCE_SHM_KEY), 0, 0);
        if (shm < 0) {
            return -1;
        }
        void* memory = shmat(shm, nullptr, SHM_RDONLY);
        if (memory == reinterpret_cast<void*>(-1)) {
            return -1;
        }
        const int value = *static_cast<const unsigned char*>(memory);
        shmdt(memory);
        return value;
    }
};

TEST_F(GpsSource, TheSelectorReachesTheSharedByte)
{
    struct Case {
        int selector;
        int byte;
    } cases[] = {{1, 1}, {2, 2}, {0, 0}, {3, 0}, {-1, 0}, {1, 1}, {256, 0}};
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(request_gps_source(c.selector), KTX_SUCCESS) << c.selector;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), " Switching gps ...\n...done...\n");
        EXPECT_EQ(SelectorByte(), c.byte) << c.selector;
    }

    // The semaphore set of one semaphore and the 4-byte memory, both 0600.
    const int sem = semget(host_IpcKey(GPS_SOURCE_SEM_KEY), 0, 0);
    ASSERT_GE(sem, 0);
    semid_ds semStatus{};
    union {
        int value;
        semid_ds* status;
    } argument{};
    argument.status = &semStatus;
    ASSERT_EQ(semctl(sem, 0, IPC_STAT, argument), 0);
    EXPECT_EQ(semStatus.sem_nsems, 1u);
    EXPECT_EQ(semStatus.sem_perm.mode & 0777, 0600u);
    shmid_ds shmStatus{};
    ASSERT_EQ(shmctl(shmget(host_IpcKey(GPS_SOURCE_SHM_KEY), 0, 0), IPC_STAT, &shmStatus), 0);
    EXPECT_EQ(shmStatus.shm_segsz, GPS_SOURCE_SHM_SIZE);
    EXPECT_EQ(shmStatus.shm_perm.mode & 0777, 0600u);

    // The power manager's memory (key 1 of the other kind) is another object.
    ASSERT_EQ(shmctl(shmget(host_IpcKey(1), 0, 0), IPC_STAT, &shmStatus), 0);
    EXPECT_EQ(shmStatus.shm_segsz, 64u);

    // The sandbox's clean-up removes both.
    sandbox_RemoveIpc(root_);
    EXPECT_LT(semget(host_IpcKey(GPS_SOURCE_SEM_KEY), 0, 0), 0);
    EXPECT_LT(shmget(host_IpcKey(GPS_SOURCE_SHM_KEY), 0, 0), 0);
}

TEST_F(GpsSource, AFailedSystemCallIsReported)
{
    // A memory of key 2 too small for the request cannot be got.
    const int small = shmget(host_IpcKey(GPS_SOURCE_SHM_KEY), 1, IPC_CREAT | 0600);
    ASSERT_GE(small, 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(request_gps_source(1), KTX_ERR_GENERAL);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " Switching gps ...\n");
    shmctl(small, IPC_RMID, nullptr);
}

} // namespace
