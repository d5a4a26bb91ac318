// Task layer: the five global tables, tasks, the time base.
#pragma once

#include "platform/ktx_status.h"

#include <pthread.h>
#include <semaphore.h>

#include <cstddef>
#include <cstdint>

// ---- Table sizes and the indices every subsystem uses ----

constexpr int KTX_TASK_SLOTS = 12;
constexpr int KTX_SEMAPHORES = 26;
constexpr int KTX_QUEUES = 7;
constexpr int KTX_EVENT_GROUPS = 3;

// Task slots.
constexpr int KTX_SLOT_LOADER = 0;
constexpr int KTX_SLOT_NAV_ENG = 2;
constexpr int KTX_SLOT_EXT_IN1 = 3;
constexpr int KTX_SLOT_EXT_OUT = 6;
constexpr int KTX_SLOT_FR_END = 7;
constexpr int KTX_SLOT_KBD_MGR = 8;
constexpr int KTX_SLOT_FL_BKP = 10;
constexpr int KTX_SLOT_DRAWCH = 11;

// Semaphore indices (15 and 18 are never created).
constexpr int KTX_SEM_NE_INIT = 0;
constexpr int KTX_SEM_EO_INIT = 1;
constexpr int KTX_SEM_EI1_INT = 2;
// The locks of the route, marker, track and track-information pages.
constexpr int KTX_SEM_RTM_ROUTE = 3;
constexpr int KTX_SEM_RTM_MARKER = 4;
constexpr int KTX_SEM_RTM_TRACK = 9;
constexpr int KTX_SEM_RTM_TRACK_INFO = 10;
constexpr int KTX_SEM_FE_INT = 5;
constexpr int KTX_SEM_KBD_INT = 6;
constexpr int KTX_SEM_DGN_END = 7;
constexpr int KTX_SEM_NMEA_1 = 8;
constexpr int KTX_SEM_NMEA_DB = 11;
constexpr int KTX_SEM_RTE_DB = 12;
constexpr int KTX_SEM_NAV_DB = 13;
constexpr int KTX_SEM_FEQ_REC = 14;
constexpr int KTX_SEM_BKP_INT = 16;
constexpr int KTX_SEM_BKP_SEM = 17;
constexpr int KTX_SEM_DRC_INT = 19;
constexpr int KTX_SEM_PCAS_FL = 20;
constexpr int KTX_SEM_FZ_STR = 21;
constexpr int KTX_SEM_CF_SEM = 22;
constexpr int KTX_SEM_TCL_SEM = 23;
constexpr int KTX_SEM_FED_SEM = 24;
constexpr int KTX_SEM_PLTK_SEM = 25;

// Queue indices (System V key = index + 1 on the device).
constexpr int KTX_Q_COMMAND = 0;
constexpr int KTX_Q_ALARM = 1;
constexpr int KTX_Q_KBD = 2;
constexpr int KTX_Q_ANSWER = 3;
constexpr int KTX_Q_BACKUP = 4;
constexpr int KTX_Q_MERGE = 5;
constexpr int KTX_Q_DRAWCH = 6;

// Event groups.
constexpr int KTX_EV_NMEA = 0;
constexpr int KTX_EV_SHUT_MGT = 1;
constexpr int KTX_EV_GPS_SRC = 2;

// Shared pages (1 and 2 are never registered). Pages 0 to 10 are the same
// in every edition; the table's size and the indices of the settings,
// track-information and extra backup item pages are edition data, defined
// by the source of each program's edition (editions/).
constexpr int KTX_PAGE_NMEA_INPUT1 = 0;
constexpr int KTX_PAGE_PRIVATE_INPUT1 = 3;
constexpr int KTX_PAGE_NMEA_OUTPUT = 4;
constexpr int KTX_PAGE_NMEA_BKEND_DB = 5;
constexpr int KTX_PAGE_ROUTE_BKEND_DB = 6;
constexpr int KTX_PAGE_NAVDATA_BKEND_DB = 7;
constexpr int KTX_PAGE_RTM_ROUTE = 8;
constexpr int KTX_PAGE_RTM_MARKER = 9;
constexpr int KTX_PAGE_RTM_TRACK = 10;
// An edition's page index for a page it does not keep.
constexpr int KTX_NO_PAGE = -1;

extern const int KTX_PAGES;                // records of KTX_Pages_Table
extern const int KTX_PAGE_RTM_TRACK_INFO;  // the altitude of each track point, or KTX_NO_PAGE
extern const int KTX_PAGE_CONST;           // the settings page
extern const int KTX_PAGE_EXTRA;           // the extra backup item page (not registered: an empty item)

// ---- Records ----

// One record of the page table.
struct KtxPage {
    int32_t lockable;   // 1 when set up with a semaphore
    sem_t* semaphore;   // into KTX_Semaphores_Table, or null
    void* data;
    int32_t size;       // bytes, -1 when not given
    int32_t count;      // items, 0 when not given
};

// One record of the event-group table. The name is a label of up to 8
// characters with no terminator when it has 8.
struct KtxEventGroup {
    pthread_mutex_t mutex;
    uint32_t flags;
    char name[8];
};

// A task entry takes the address of its int argument.
typedef void* (*KtxTaskEntry)(void*);

// ---- The tables (static storage, filled at start-up) ----

extern pthread_t KTX_Task_Table[KTX_TASK_SLOTS];
extern sem_t KTX_Semaphores_Table[KTX_SEMAPHORES];
extern int KTX_Queues_Table[KTX_QUEUES];
extern KtxEventGroup KTX_Event_Groups_Table[KTX_EVENT_GROUPS];
// KTX_PAGES records, defined with the edition data.
extern KtxPage KTX_Pages_Table[];

// ---- Tasks ----

// Creates the task of a slot and waits until it posts its start-up semaphore.
// Only the low 8 bits of the priority are used; reserved and stackSize are
// not used (threads get the default stack).
KtxStatus Create_KTX_Task(int slot, const char* name, KtxTaskEntry entry, int argument, int reserved,
                          int stackSize, int priority, int startupSemaphore);

// Suspension of one task. A suspended task stops at its next
// KTX_Task_Suspend_Point, which its own loop passes through.
KtxStatus Suspend_KTX_Task(int slot);
KtxStatus Resume_KTX_Task(int slot);
void KTX_Task_Suspend_Point();

// The slot of the calling task, or -1 for a thread that is not a task.
int KTX_Current_Task_Slot();

KtxStatus KTX_Set_Task_Priority(int slot, int priority);

KtxStatus Create_KTX_Semaphore(int index, const char* label, unsigned int initialValue);
KtxStatus Create_KTX_Queue(int index, const char* name, int messageSize, int depth);
KtxStatus Create_KTX_Event_Group(int index, const char* name);

// ---- Time base: one tick is 10 ms ----

void KTX_Sleep(uint32_t ticks);
uint32_t KTX_Retrieve_Clock();
