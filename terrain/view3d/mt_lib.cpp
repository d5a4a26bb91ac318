/*
 * Wraps POSIX threads for the 3D view and writes its debug texts. Creation asks for an explicit
 * policy and priority; when the host answers EPERM it tries again with inherited scheduling.
 * Setting a priority reports the same refusal as success, so callers carry on without real-time
 * rights. Both refusals go through one notice that prints a single time.
 */
#include "terrain/view3d/mt_lib.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <sched.h>

namespace {

std::once_flag gSchedulingNotice;

void NoteSchedulingRefused()
{
    std::call_once(gSchedulingNotice, [] {
        std::fprintf(stderr, "k5: real-time scheduling refused; 3D threads run with default scheduling\n");
    });
}

} // namespace

int32_t mtThread_Create(pthread_t* thread, int32_t policy, int32_t priority, MtThreadFunc function, void* argument)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // Without this the new thread would take its creator's scheduling, and the policy and priority
    // set below would be ignored.
    pthread_attr_setinheritsched(&attributes, PTHREAD_EXPLICIT_SCHED);
    pthread_attr_setschedpolicy(&attributes, policy);
    sched_param parameters{};
    parameters.sched_priority = priority;
    pthread_attr_setschedparam(&attributes, &parameters);
    int err = pthread_create(thread, &attributes, function, argument);
    bool refused = false;
    if (err == EPERM) {
        NoteSchedulingRefused();
        refused = true;
        pthread_attr_setinheritsched(&attributes, PTHREAD_INHERIT_SCHED);
        err = pthread_create(thread, &attributes, function, argument);
    }
    pthread_attr_destroy(&attributes);
    // After a refusal the thread already runs with inherited scheduling, so the priority is not
    // asked for again.
    if (err != 0 || refused) {
        return err;
    }
    return mtThread_SetPriority(*thread, policy, priority);
}

int32_t mtThread_SetPriority(pthread_t thread, int32_t policy, int32_t priority)
{
    int current = 0;
    sched_param parameters{};
    int err = pthread_getschedparam(thread, &current, &parameters);
    if (err != 0) {
        return err;
    }
    parameters.sched_priority = priority;
    err = pthread_setschedparam(thread, policy, &parameters);
    if (err == EPERM) {
        NoteSchedulingRefused();
        return 0;
    }
    return err;
}

int32_t mtThread_GetPriority(pthread_t thread, int32_t* policy, int32_t* priority)
{
    int current = 0;
    sched_param parameters{};
    const int err = pthread_getschedparam(thread, &current, &parameters);
    if (err == 0) {
        *policy = current;
        *priority = parameters.sched_priority;
    }
    return err;
}

pthread_t mtThread_Self() { return pthread_self(); }

int32_t mtThread_Kill(pthread_t thread)
{
    const int err = pthread_cancel(thread);
    if (err != 0) {
        return err;
    }
    // Cancellation is a request: the join lasts until the thread has acted on it and ended, so one
    // that reaches no cancellation point holds the caller here.
    return pthread_join(thread, nullptr);
}

void Win_StrOut(const char* text)
{
    std::fputs(text, stdout);
}

// The formats are the view's own texts with one integer conversion.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void Win_StrOutIdx(const char* format, int32_t value)
{
    std::fprintf(stderr, format, value);
}
#pragma GCC diagnostic pop

void Win_SetTitle(const char*) {}
void Win_MessageBox(const char*, const char*) {}
void Win_NewConsole() {}

void SimpleStringOnScreen(const char* text)
{
    std::fputs(text, stderr);
}
