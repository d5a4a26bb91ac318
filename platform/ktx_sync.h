// Counting semaphores, event groups, shared pages and System V semaphores.
#pragma once

#include "platform/ktx_task.h"

#include <cstdint>

// Semaphores of KTX_Semaphores_Table with the retry count of the task layer.
KtxStatus Obtain_Semaphore(int index, int32_t count);
KtxStatus Release_Semaphore(int index);

// Event groups (flag words under the group's mutex).
KtxStatus Set_Event(int group, uint32_t mask);
KtxStatus Reset_Events(int group);
KtxStatus Retrieve_Event(int group, uint32_t mask, uint32_t* flags, int32_t count);

// Options of Retrieve_Events_WithOption.
constexpr int KTX_EV_ANY = 0;
constexpr int KTX_EV_ANY_CLEAR = 1;
constexpr int KTX_EV_ALL = 2;
constexpr int KTX_EV_ALL_CLEAR = 3;
KtxStatus Retrieve_Events_WithOption(int group, uint32_t mask, int option, uint32_t* flags, int32_t count);

// Shared pages.
KtxStatus ktx_InitPage(KtxPage* page, sem_t* semaphore, void* data, int32_t size, int32_t count);
KtxStatus ktx_LockPage(KtxPage* page);
KtxStatus ktx_LockAndGetPage(KtxPage* page, void** data);
KtxStatus ktx_UnlockPage(KtxPage* page);

// System V semaphore sets of one semaphore; each returns the system call's
// result (0 or -1).
int IPC_SemInit(int semId);
int IPC_RedSemInit(int semId);
int IPC_SemWait(int semId);
int IPC_SemPost(int semId);
int IPC_SemPost_NoWait(int semId);
