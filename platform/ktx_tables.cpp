// The global tables of the task layer; the page table is the edition's
// (editions/).
#include "platform/ktx_task.h"

pthread_t KTX_Task_Table[KTX_TASK_SLOTS];
sem_t KTX_Semaphores_Table[KTX_SEMAPHORES];
int KTX_Queues_Table[KTX_QUEUES];
KtxEventGroup KTX_Event_Groups_Table[KTX_EVENT_GROUPS];
