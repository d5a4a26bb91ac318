// What the tests of the road core's threads share: a clock that moves only
// when the test moves it, on which threads sleep until it has, and waits for
// the messages of the queues that never depend on how fast a thread runs.
#pragma once

#include "road/core/app_threads.h"
#include "road/core/thread_clock.h"
#include "tools/sandbox/sandbox_test.h"

#include <sys/msg.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// A test's clock: Advance moves it; Sleep returns once it has moved far
// enough, or at once after Release.
class FakeThreadClock : public CThreadClock {
public:
    static constexpr time_t kEpoch = 1700000000;

    FakeThreadClock() : previous_(&thread_clock()) { thread_clock_set(this); }
    ~FakeThreadClock() override
    {
        Release();
        thread_clock_set(previous_);
    }

    double Seconds() override
    {
        std::lock_guard<std::mutex> lock(lock_);
        return static_cast<double>(now_) / 1000.0;
    }
    time_t Time() override
    {
        std::lock_guard<std::mutex> lock(lock_);
        return kEpoch + static_cast<time_t>(now_ / 1000);
    }
    uint32_t Ticks() override
    {
        std::lock_guard<std::mutex> lock(lock_);
        return static_cast<uint32_t>(now_ / 10);
    }
    void Sleep(unsigned int milliseconds) override
    {
        std::unique_lock<std::mutex> lock(lock_);
        const uint64_t until = now_ + milliseconds;
        wakeTimes_.push_back(until);
        changed_.notify_all();
        changed_.wait(lock, [&] { return released_ || now_ >= until; });
        wakeTimes_.erase(std::find(wakeTimes_.begin(), wakeTimes_.end(), until));
        changed_.notify_all();
    }

    void Advance(uint64_t milliseconds)
    {
        std::lock_guard<std::mutex> lock(lock_);
        now_ += milliseconds;
        changed_.notify_all();
    }
    // Waits (at most a minute) until `count` threads sleep on a time still
    // to come.
    bool WaitSleeping(size_t count = 1)
    {
        std::unique_lock<std::mutex> lock(lock_);
        return changed_.wait_for(lock, std::chrono::seconds(60), [&] {
            size_t sleeping = 0;
            for (uint64_t until : wakeTimes_) {
                sleeping += until > now_ ? 1 : 0;
            }
            return sleeping >= count;
        });
    }
    // From now on no sleep waits.
    void Release()
    {
        std::lock_guard<std::mutex> lock(lock_);
        released_ = true;
        changed_.notify_all();
    }
    uint64_t Now()
    {
        std::lock_guard<std::mutex> lock(lock_);
        return now_;
    }

private:
    CThreadClock* previous_;
    std::mutex lock_;
    std::condition_variable changed_;
    uint64_t now_ = 0;
    std::vector<uint64_t> wakeTimes_;
    bool released_ = false;
};

// Takes the next message of the type (0: any) without waiting.
inline bool core_TakeMessage(int queue, long type, APP_MESSAGE* message)
{
    return msgrcv(queue, message, APP_MESSAGE_BODY, type, IPC_NOWAIT) >= 0;
}

// Waits (at most a minute) for the next message of the type and takes it.
inline bool core_WaitMessage(int queue, long type, APP_MESSAGE* message)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!core_TakeMessage(queue, type, message)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The codes of every message waiting now.
inline std::vector<int32_t> core_TakeCodes(int queue, long type = 0)
{
    std::vector<int32_t> codes;
    for (APP_MESSAGE message{}; core_TakeMessage(queue, type, &message);) {
        codes.push_back(message.code);
    }
    return codes;
}

inline int core_QueueCount(int queue)
{
    msqid_ds status{};
    return msgctl(queue, IPC_STAT, &status) == 0 ? static_cast<int>(status.msg_qnum) : -1;
}

// A sandbox of its own (the queues' keys are the sandbox's), the queues
// created afresh and the run flag set.
class ThreadTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        g_bRunFlag = 1;
        ASSERT_TRUE(create_message_queues());
    }
    void TearDown() override
    {
        g_bRunFlag = 1;
        SandboxTest::TearDown();
    }
};
