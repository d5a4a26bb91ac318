// Task creation, suspension and priority.
#include "platform/ktx_task.h"

#include "platform/ktx_sync.h"
#include "platform/ktx_task_internal.h"

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <mutex>

namespace {

// Per-slot start record. It lives in static storage so that a task may read
// its argument after the creating call has returned (the backup task's
// creation returns before the task runs).
struct TaskStart {
    KtxTaskEntry entry;
    int argument;
    int slot;
};
TaskStart taskStarts[KTX_TASK_SLOTS];
bool taskCreated[KTX_TASK_SLOTS];

// Each task's thread gets its own copy, set by taskTrampoline. A thread started any other way
// keeps -1, which makes KTX_Task_Suspend_Point return at once.
thread_local int currentSlot = -1;

// Suspension gate.
std::mutex gateMutex;
std::condition_variable gateChanged;
// Read and written under gateMutex, so that a task cannot miss a resume between testing its flag
// and starting to wait.
bool suspended[KTX_TASK_SLOTS];

std::once_flag schedulingNotice;

void* taskTrampoline(void* param)
{
    auto* start = static_cast<TaskStart*>(param);
    // Stored before the entry runs, so that the task's first suspend point already finds its slot.
    currentSlot = start->slot;
    return start->entry(&start->argument);
}

bool validSlot(int slot) { return slot >= 0 && slot < KTX_TASK_SLOTS; }

void noteSchedulingRefused()
{
    std::call_once(schedulingNotice, [] {
        std::fprintf(stderr, "k5: real-time scheduling refused; tasks run with default scheduling\n");
    });
}

} // namespace

int ktx_CreateRealTimeThread(pthread_t* thread, void* (*entry)(void*), void* argument, int priority)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // Without this the new thread would inherit its creator's scheduling and ignore the policy and
    // priority set below.
    pthread_attr_setinheritsched(&attributes, PTHREAD_EXPLICIT_SCHED);
    pthread_attr_setschedpolicy(&attributes, SCHED_RR);
    sched_param parameters{};
    // A priority of 0x132 is cut to 0x32, that is 50.
    parameters.sched_priority = priority & 0xFF;
    pthread_attr_setschedparam(&attributes, &parameters);

    int err = pthread_create(thread, &attributes, entry, argument);
    // Only a refusal for lack of permission earns a second try, this time with the creator's
    // scheduling; other errors go back to the caller.
    if (err == EPERM) {
        noteSchedulingRefused();
        pthread_attr_setinheritsched(&attributes, PTHREAD_INHERIT_SCHED);
        err = pthread_create(thread, &attributes, entry, argument);
    }
    pthread_attr_destroy(&attributes);
    return err;
}

KtxStatus Create_KTX_Task(int slot, const char* /*name*/, KtxTaskEntry entry, int argument, int /*reserved*/,
                          int /*stackSize*/, int priority, int startupSemaphore)
{
    if (!validSlot(slot) || !entry) {
        return KTX_ERR_THREAD;
    }
    // The record must be complete before the thread is created, because the trampoline may read it
    // immediately.
    TaskStart& start = taskStarts[slot];
    start.entry = entry;
    start.argument = argument;
    start.slot = slot;

    if (ktx_CreateRealTimeThread(&KTX_Task_Table[slot], taskTrampoline, &start, priority) != 0) {
        return KTX_ERR_THREAD;
    }
    {
        std::lock_guard<std::mutex> lock(gateMutex);
        taskCreated[slot] = true;
        // Clears a suspension left behind by an earlier task of the same slot.
        suspended[slot] = false;
    }
    // The result of the wait is the result of the creation, so an error here can be returned while
    // the thread is already running.
    return Obtain_Semaphore(startupSemaphore, -1);
}

KtxStatus Suspend_KTX_Task(int slot)
{
    std::lock_guard<std::mutex> lock(gateMutex);
    if (!validSlot(slot) || !taskCreated[slot]) {
        return KTX_ERR_SUSPEND;
    }
    suspended[slot] = true;
    return KTX_SUCCESS;
}

KtxStatus Resume_KTX_Task(int slot)
{
    {
        std::lock_guard<std::mutex> lock(gateMutex);
        if (!validSlot(slot) || !taskCreated[slot]) {
            return KTX_ERR_RESUME;
        }
        suspended[slot] = false;
    }
    // All waiting tasks share one condition variable. Waking a single waiter could pick a task of
    // another slot, which would go back to sleep and leave the resumed one waiting.
    gateChanged.notify_all();
    return KTX_SUCCESS;
}

void KTX_Task_Suspend_Point()
{
    int slot = currentSlot;
    if (!validSlot(slot)) {
        return;
    }
    std::unique_lock<std::mutex> lock(gateMutex);
    // The wait releases gateMutex, which lets Resume_KTX_Task take it, and tests the flag again
    // after each wake-up, so a resume of another slot does not let this task through.
    gateChanged.wait(lock, [slot] { return !suspended[slot]; });
}

int KTX_Current_Task_Slot() { return currentSlot; }

KtxStatus KTX_Set_Task_Priority(int slot, int priority)
{
    if (!validSlot(slot) || !taskCreated[slot]) {
        return KTX_ERR_RESUME;
    }
    int policy = 0;
    sched_param parameters{};
    if (pthread_getschedparam(KTX_Task_Table[slot], &policy, &parameters) != 0) {
        return KTX_ERR_RESUME;
    }
    parameters.sched_priority = priority;
    int err = pthread_setschedparam(KTX_Task_Table[slot], SCHED_RR, &parameters);
    // A refusal counts as success: the task simply goes on with the scheduling it has.
    if (err == EPERM) {
        noteSchedulingRefused();
        return KTX_SUCCESS;
    }
    return err == 0 ? KTX_SUCCESS : KTX_ERR_RESUME;
}
