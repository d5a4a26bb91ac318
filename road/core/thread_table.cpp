// The thread table, the message queues and their poster, and the start and
// stop of the start-up threads.
#include "road/core/app_threads.h"

#include "platform/host.h"
#include "road/core/core_neighbours.h"
#include "road/core/gps_reader.h"
#include "road/core/keypad_thread.h"

#include <pthread.h>
#include <sys/ipc.h>
#include <sys/msg.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

std::atomic<uint8_t> g_bRunFlag{1};

namespace {

// The flag is needed because pthread_t has no portable value that means "no thread".
struct Slot {
    pthread_t handle{};
    bool used = false;
};

std::mutex tableLock;
Slot slots[THREAD_SLOTS];

bool validSlot(int slot) { return slot >= 0 && slot < THREAD_SLOTS; }

// The handle of a used slot.
bool handleOf(int slot, pthread_t* handle)
{
    if (!validSlot(slot)) {
        return false;
    }
    // The handle is copied out so that callers can cancel or join without the lock; a join under
    // it would hang if the thread being joined needed the table.
    std::lock_guard<std::mutex> lock(tableLock);
    *handle = slots[slot].handle;
    return slots[slot].used;
}

std::atomic<int> appQueue{-1};
std::atomic<int> keyboardQueue{-1};

// Gets the queue of the key, removes it and gets it again; -1 on failure.
int freshQueue(key_t deviceKey)
{
    const key_t key = host_IpcKey(deviceKey);
    int id = msgget(key, IPC_CREAT | 0777);
    if (id < 0) {
        return -1;
    }
    // System V queues outlive the process, so the removal discards messages left from an earlier
    // run.
    msgctl(id, IPC_RMID, nullptr);
    return msgget(key, IPC_CREAT | 0777);
}

// Held from filling postBuffer until it is sent, since the posting threads share that one buffer.
std::mutex postLock;
APP_MESSAGE postBuffer;

} // namespace

int create_thread_in_slot(int slot, int /*priority*/, THREAD_ENTRY entry, void* argument)
{
    if (!validSlot(slot) || !entry) {
        return EINVAL;
    }
    // Held across pthread_create, so that a new thread looking up its own slot waits until the
    // handle is stored.
    std::lock_guard<std::mutex> lock(tableLock);
    pthread_t handle{};
    const int result = pthread_create(&handle, nullptr, entry, argument);
    if (result == 0) {
        slots[slot].handle = handle;
        slots[slot].used = true;
    }
    return result;
}

void cancel_thread_in_slot(int slot)
{
    pthread_t handle{};
    if (!handleOf(slot, &handle)) {
        return;
    }
    pthread_cancel(handle);
    pthread_join(handle, nullptr);
    std::lock_guard<std::mutex> lock(tableLock);
    // The lock was free during the join, so the slot may hold a newer thread by now; it is cleared
    // only if the handle is still the joined one.
    if (slots[slot].used && pthread_equal(slots[slot].handle, handle)) {
        slots[slot] = Slot();
    }
}

void detach_thread_in_slot(int slot)
{
    pthread_t handle{};
    if (handleOf(slot, &handle)) {
        pthread_detach(handle);
    }
}

void join_thread_in_slot(int slot)
{
    pthread_t handle{};
    if (handleOf(slot, &handle)) {
        pthread_join(handle, nullptr);
    }
}

// A slot outside the table counts as empty. One whose thread has ended stays in use until
// cancel_thread_in_slot or start_threads clears it.
bool thread_slot_empty(int slot)
{
    pthread_t handle{};
    return !handleOf(slot, &handle);
}

bool create_message_queues()
{
    appQueue = freshQueue(APP_QUEUE_KEY);
    keyboardQueue = freshQueue(KEYBOARD_QUEUE_KEY);
    if (appQueue < 0) {
        std::printf("Failed creating message queue\n");
        return false;
    }
    if (keyboardQueue < 0) {
        std::printf("Failed creating keyboard queue\n");
        return false;
    }
    return true;
}

int app_queue_id() { return appQueue; }

int keyboard_queue_id() { return keyboardQueue; }

int post_app_message(long type, int32_t code)
{
    std::lock_guard<std::mutex> lock(postLock);
    postBuffer.type = type;
    postBuffer.code = code;
    int result;
    do {
        // With flags 0 this waits while the queue is full, and other posters wait on postLock
        // meanwhile. A signal restarts the send.
        result = msgsnd(appQueue, &postBuffer, APP_MESSAGE_BODY, 0);
    } while (result != 0 && errno == EINTR);
    wake_gui_thread();
    return result;
}

// On success this returns after the four threads have ended, so true means a completed run, not a
// running program.
bool start_threads()
{
    // The result is checked later, so that the network load and the GPS locks are set up even when
    // a queue is missing.
    const bool queues = create_message_queues();
    init_network_load();
    init_gps_mode_locks();
    if (!queues) {
        return false;
    }
    {
        // The lock must be released before the loop below, because create_thread_in_slot takes the
        // same non-recursive mutex.
        std::lock_guard<std::mutex> lock(tableLock);
        for (Slot& slot : slots) {
            slot = Slot();
        }
    }

    struct Start {
        int slot;
        int priority;
        THREAD_ENTRY entry;
        // Null selects the message on stderr, which includes the error text.
        const char* failure;
    };
    const Start starts[] = {
        {SLOT_KEYBOARD, PRIORITY_KEYBOARD, keyboard_thread, "Error creating keyboard thread"},
        {SLOT_GPS_READER, PRIORITY_GPS_READER, gps_reader_thread, "Error creating Gps reader thread"},
        {SLOT_GUI, PRIORITY_GUI, gui_thread, nullptr},
        {SLOT_IDLE_TIMER, PRIORITY_IDLE_TIMER, idle_timer_thread, "Error creating idle timer thread"},
    };
    for (const Start& start : starts) {
        const int result = create_thread_in_slot(start.slot, start.priority, start.entry, nullptr);
        if (result == 0) {
            continue;
        }
        if (start.failure) {
            std::printf("%s\n", start.failure);
        } else {
            std::fprintf(stderr, "Error creating Gui Manager thread: %s\n", std::strerror(result));
        }
        return false;
    }
    for (int slot : {SLOT_KEYBOARD, SLOT_GUI, SLOT_GPS_READER, SLOT_IDLE_TIMER}) {
        join_thread_in_slot(slot);
    }
    return true;
}

int stop_threads()
{
    // Cleared before the queue goes, so that a thread woken by the removal can already see the 0.
    g_bRunFlag = 0;
    msgctl(appQueue, IPC_RMID, nullptr);
    close_gps_port();
    return 0;
}
