// Threads of the 3D view: created with an explicit policy and priority
// (policy 2 is SCHED_RR). Where the host refuses real-time scheduling the
// threads run with default scheduling after one notice, and priority
// changes report success.
#pragma once

#include <pthread.h>

#include <cstdint>

using MtThreadFunc = void* (*)(void*);

// Creates the thread and sets its policy and priority again once it runs;
// the first non-zero error of the two steps, else 0.
int32_t mtThread_Create(pthread_t* thread, int32_t policy, int32_t priority, MtThreadFunc function, void* argument);
int32_t mtThread_SetPriority(pthread_t thread, int32_t policy, int32_t priority);
int32_t mtThread_GetPriority(pthread_t thread, int32_t* policy, int32_t* priority);
pthread_t mtThread_Self();
// Cancels that thread alone and waits for its end.
int32_t mtThread_Kill(pthread_t thread);

// Debug output of the 3D view.
void Win_StrOut(const char* text);                   // standard output
void Win_StrOutIdx(const char* format, int32_t value);  // error output
void Win_SetTitle(const char* title);
void Win_MessageBox(const char* title, const char* text);
void Win_NewConsole();
void SimpleStringOnScreen(const char* text);          // error output
