// Test definitions of the loader's calls up. Each task records when it
// starts and when it posts its start-up semaphore (after a short pause, so
// that a creation that did not wait for the post shows in the record), then
// waits until loader_ShutDown.
#pragma once

#include "platform/ktx_status.h"

#include <atomic>
#include <string>
#include <vector>

// "start 2", "post 2", ...; the input slot records "start 3 input" or
// "start 3 simulator".
std::vector<std::string> loader_Log();
void loader_ClearLog();

// Waits until the log holds count entries; false after five seconds.
bool loader_WaitForLog(size_t count);

// Requests shutdown and waits until every test task has ended.
void loader_ShutDown();

// What the test definitions answer, and how often they were called.
extern std::atomic<KtxStatus> loader_ScratchResult;
extern std::atomic<int> loader_ScratchCalls;
extern std::atomic<KtxStatus> loader_BackupPagesResult;
