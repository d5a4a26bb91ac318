// Thread creation shared by the task layer and the start-up (internal).
#pragma once

#include <pthread.h>

// Creates a thread under SCHED_RR at the low 8 bits of the priority
// (explicit scheduling). Where real-time scheduling is refused the thread
// gets default scheduling, and the program says so once on stderr.
// Returns 0 or the pthread error.
int ktx_CreateRealTimeThread(pthread_t* thread, void* (*entry)(void*), void* argument, int priority);
