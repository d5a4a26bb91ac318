// System V semaphore sets of one semaphore (the power manager's exchange).
#include "platform/ktx_sync.h"

#include <sys/sem.h>

namespace {

// The caller defines semun (Linux leaves it to the program).
union SemArgument {
    int value;
    semid_ds* status;
    unsigned short* array;
};

int setAll(int semId, unsigned short value)
{
    unsigned short values[1] = {value};
    SemArgument argument;
    argument.array = values;
    return semctl(semId, 0, SETALL, argument);
}

int operate(int semId, short delta, short flags)
{
    sembuf operation{};
    operation.sem_num = 0;
    operation.sem_op = delta;
    operation.sem_flg = flags;
    return semop(semId, &operation, 1);
}

} // namespace

int IPC_SemInit(int semId) { return setAll(semId, 1); }
int IPC_RedSemInit(int semId) { return setAll(semId, 0); }
int IPC_SemWait(int semId) { return operate(semId, -1, SEM_UNDO); }
int IPC_SemPost(int semId) { return operate(semId, 1, SEM_UNDO); }
int IPC_SemPost_NoWait(int semId) { return operate(semId, 1, IPC_NOWAIT); }
