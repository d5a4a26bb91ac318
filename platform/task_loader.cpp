// The start-up loader.
#include "platform/task_loader.h"

#include "platform/cfapi.h"
#include "platform/handle_error.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/ktx_task_internal.h"
#include "platform/neighbours.h"
#include "platform/sys_devices.h"
#include "platform/sys_display.h"
#include "platform/sys_flash.h"
#include "platform/sys_input.h"
#include "platform/sys_serial.h"

#include <cstdint>
#include <cstdio>

namespace {

// One semaphore to create. An initial count of 0 makes the first wait block until a post; 1 lets
// one waiter through at once.
struct SemaphoreRow {
    int index;
    const char* label;
    unsigned int initial;
};
// Of the start-up semaphores named in createTasks, BKP_INT is the one that starts at 1; the other
// six start at 0.
constexpr SemaphoreRow kSemaphores[] = {
    {KTX_SEM_NE_INIT, "NE_INIT", 0},   {KTX_SEM_EO_INIT, "EO_INIT", 0},   {KTX_SEM_EI1_INT, "EI1_INT", 0},
    {KTX_SEM_FE_INT, "FE_INT ", 0},    {KTX_SEM_KBD_INT, "KBD_INT", 0},   {KTX_SEM_DRC_INT, "DRC_INT", 0},
    {KTX_SEM_BKP_INT, "BKP_INT", 1},   {KTX_SEM_BKP_SEM, "BKP_SEM", 1},   {KTX_SEM_DGN_END, "DGN_END", 0},
    {KTX_SEM_NMEA_1, "NMEA_1 ", 1},    {KTX_SEM_NMEA_DB, "NMEA_DB", 1},   {KTX_SEM_RTE_DB, "RTE_DB ", 1},
    {KTX_SEM_NAV_DB, "NAV_DB ", 1},    {KTX_SEM_PCAS_FL, "PCAS_FL", 1},   {KTX_SEM_FZ_STR, "FZ_STR ", 1},
    {KTX_SEM_CF_SEM, "CF_SEM ", 1},    {KTX_SEM_TCL_SEM, "TCL_SEM", 1},   {KTX_SEM_FED_SEM, "FED_SEM", 1},
    {KTX_SEM_PLTK_SEM, "PLTK_SEM", 1}, {KTX_SEM_RTM_ROUTE, "RTM_RTE", 1}, {KTX_SEM_RTM_MARKER, "RTM_MRK", 1},
    {KTX_SEM_RTM_TRACK, "RTM_TRK", 1}, {KTX_SEM_RTM_TRACK_INFO, "RTM_TKI", 1},
};

struct EventGroupRow {
    int index;
    const char* name;
};
constexpr EventGroupRow kEventGroups[] = {
    {KTX_EV_NMEA, "NMEA_EV"}, {KTX_EV_SHUT_MGT, "SHUT_MGT"}, {KTX_EV_GPS_SRC, "GPS_SRC"}};

// One shared page: its place in KTX_Pages_Table, the semaphore that goes with it and the address
// of its data.
struct PageRow {
    int index;
    int semaphore;  // -1: none
    void* data;
};

constexpr int kNoSemaphore = -1;
constexpr int32_t kSizeNotGiven = -1;

// One task to create. A null entry means that the function is chosen when the task is created, as
// for EXT_IN1.
struct TaskRow {
    int slot;
    const char* name;
    KtxTaskEntry entry;
    int priority;
    int stackSize;
    int startupSemaphore;
};

// Shared by the check and the clean-up, so that both cover the same three files.
constexpr const char* kSimulationFlags[] = {LOADER_SIMULATION_FLAG, LOADER_REPLAY_FLAG, LOADER_ACQUIRE_FLAG};

// Runs each step until the first fatal result, which it returns; else the
// last step's result.
template <class Range, class Step>
KtxStatus untilFatal(const Range& steps, Step step)
{
    // An empty range counts as success. A result that is not fatal is replaced by the next step's,
    // so an early warning followed by a success returns success.
    KtxStatus result = KTX_SUCCESS;
    for (const auto& each : steps) {
        result = step(each);
        if (ktx_IsFatal(result)) {
            break;
        }
    }
    return result;
}

bool simulationFlagged()
{
    // The configuration is required: without it the flags are not even looked at.
    if (dc_Check_File(LOADER_SIMULATION_CONFIG) != KTX_SUCCESS) {
        return false;
    }
    for (const char* flag : kSimulationFlags) {
        if (dc_Check_File(flag) == KTX_SUCCESS) {
            return true;
        }
    }
    return false;
}

void prepareSimulation()
{
    // The order matters: the simulation files lie on the card, so it must be present and
    // initialised before they can be checked.
    if (!sys_Removable_Card_Presence() || !pc_system_init(0) || !simulationFlagged()) {
        return;
    }
    // When this step fails the flags are deleted, so the later check in createTasks finds no
    // simulation and starts the ordinary input task.
    if (dc_ScratchNoScratch() != KTX_SUCCESS) {
        for (const char* flag : kSimulationFlags) {
            dc_Delete_File(flag);
        }
    }
}

// Creates the queues one after another and stops at the first fatal result, which it returns;
// results that are not fatal let the chain go on.
KtxStatus createQueues()
{
    KtxStatus result = Create_KTX_Queue(KTX_Q_COMMAND, "COMMAND", 11, 20);
    if (!ktx_IsFatal(result)) {
        result = Frontend_Queues_Create();
    }
    // A body of 36 bytes, for example, gives (4 + 36) / 4 = 10 words. The division drops a
    // remainder, so the body has to be a multiple of 4 bytes.
    if (!ktx_IsFatal(result)) {
        // The size in 4-byte words of the whole message, type word included.
        const int words = static_cast<int>((sizeof(int32_t) + KTX_QueueBodySize(KTX_Q_DRAWCH)) / 4);
        result = Create_KTX_Queue(KTX_Q_DRAWCH, "DRAWCH ", words, 5);
    }
    if (!ktx_IsFatal(result)) {
        result = Create_KTX_Queue(KTX_Q_BACKUP, "BACKUP", 2, 15);
    }
    return result;
}

// Needs the semaphores to exist already, since it hands their addresses to the pages.
KtxStatus registerPages()
{
    const PageRow pages[] = {
        {KTX_PAGE_NMEA_INPUT1, KTX_SEM_NMEA_1, &KTXPage_NmeaInput1},
        {KTX_PAGE_PRIVATE_INPUT1, kNoSemaphore, &KTXPage_PrivateInput1},
        {KTX_PAGE_NMEA_OUTPUT, kNoSemaphore, &KTXPage_NmeaOutput},
        {KTX_PAGE_NMEA_BKEND_DB, KTX_SEM_NMEA_DB, &KTXPage_NmeaBkendDB},
        {KTX_PAGE_ROUTE_BKEND_DB, KTX_SEM_RTE_DB, &KTXPage_RouteBkendDB},
        {KTX_PAGE_NAVDATA_BKEND_DB, KTX_SEM_NAV_DB, &KTXPage_NavDataBkendDB},
    };
    return untilFatal(pages, [](const PageRow& page) {
        // kNoSemaphore must be caught before the lookup, as it would index the table at -1.
        sem_t* semaphore = page.semaphore == kNoSemaphore ? nullptr : &KTX_Semaphores_Table[page.semaphore];
        return ktx_InitPage(&KTX_Pages_Table[page.index], semaphore, page.data, kSizeNotGiven, 0);
    });
}

// The serial port (opened twice: the serial layer's set-up, then again),
// the keypad and the console, each only after the one before.
KtxStatus openDevices()
{
    // Any result other than success becomes the one set-up error, and no device is opened after
    // it.
    if (SD_Initialize() != KTX_SUCCESS) {
        return KTX_ERR_SERIAL_SETUP;
    }
    KtxStatus result = ktx_DriverStatus(sys_SD_Open(SD_GPS_PORT, SD_GPS_PARAMETERS));
    // Stricter than the queue chain: here every result but success ends the sequence, not just a
    // fatal one.
    if (result == KTX_SUCCESS) {
        result = ktx_DriverStatus(sys_KB_Open());
    }
    if (result == KTX_SUCCESS) {
        result = ktx_DriverStatus(sys_Set_LCD_mode(SYS_LCD_MODE_GRAPHICS));
    }
    return result;
}

// Starts the seven tasks in table order until one fails fatally. Everything they share must have
// been created by then.
KtxStatus createTasks()
{
    const TaskRow tasks[] = {
        {KTX_SLOT_NAV_ENG, "NAV_ENG", Task_Navigation_Engine, 50, 8192, KTX_SEM_NE_INIT},
        {KTX_SLOT_EXT_OUT, "EXT_OUT", Task_External_Output, 60, 4096, KTX_SEM_EO_INIT},
        {KTX_SLOT_EXT_IN1, "EXT_IN1", nullptr, 70, 4096, KTX_SEM_EI1_INT},
        {KTX_SLOT_FR_END, "FR_END ", Task_Frontend, 50, 65536, KTX_SEM_FE_INT},
        {KTX_SLOT_DRAWCH, "DRAWCH", Task_DrawChart, 45, 16384, KTX_SEM_DRC_INT},
        {KTX_SLOT_KBD_MGR, "KBD_MGR", Task_Keyboard, 50, 16384, KTX_SEM_KBD_INT},
        {KTX_SLOT_FL_BKP, "FL_BKP", Task_Backup, 45, 65536, KTX_SEM_BKP_INT},
    };
    return untilFatal(tasks, [](const TaskRow& task) {
        KtxTaskEntry entry = task.entry;
        if (task.slot == KTX_SLOT_EXT_IN1) {
            // Looked up now and not in the table, so it sees the flags as prepareSimulation left
            // them.
            entry = simulationFlagged() ? dc_Start_Simulation : Task_External_Input;
        }
        // The stack size goes before the priority here, the reverse of their order in TaskRow.
        return Create_KTX_Task(task.slot, task.name, entry, LOADER_TASK_ARGUMENT, 0, task.stackSize,
                               task.priority, task.startupSemaphore);
    });
}

} // namespace

// The order carries the dependencies: the simulation files are settled before createTasks asks for
// them, the semaphores exist before the pages that point at them, and the tasks come last because
// they use everything built above.
void* Task_Loader(void* /*ignored*/)
{
    Handle_Error(sys_FlashInit());
    Handle_Error(dc_fe_SUB_HwSysDescInit());
    prepareSimulation();
    Handle_Error(untilFatal(kSemaphores, [](const SemaphoreRow& semaphore) {
        return Create_KTX_Semaphore(semaphore.index, semaphore.label, semaphore.initial);
    }));
    Handle_Error(createQueues());
    Handle_Error(untilFatal(kEventGroups, [](const EventGroupRow& group) {
        return Create_KTX_Event_Group(group.index, group.name);
    }));
    Handle_Error(registerPages());
    Handle_Error(fe_InitBackupMemoryPages());
    Handle_Error(openDevices());
    Handle_Error(createTasks());
    return nullptr;
}

KtxStatus Task_Loader_Creation()
{
    // A reference into the task table, so creating the thread records its identifier in the
    // loader's slot.
    pthread_t& loader = KTX_Task_Table[KTX_SLOT_LOADER];
    if (ktx_CreateRealTimeThread(&loader, Task_Loader, nullptr, LOADER_PRIORITY) != 0) {
        return KTX_ERR_THREAD;
    }
    // The loader has to finish first: createTasks runs inside it, and the front end's slot read
    // below is valid only after that.
    if (pthread_join(loader, nullptr) != 0) {
        std::printf("Task Loader join exited\n");
        return KTX_ERR_THREAD;
    }
    // Blocks for as long as the front end runs, so the message below is printed after the front
    // end has ended.
    if (pthread_join(KTX_Task_Table[KTX_SLOT_FR_END], nullptr) != 0) {
        return KTX_ERR_THREAD;
    }
    // The thread identifier is cut to its low 32 bits to fit the %d.
    std::printf("task[%d] with ID=%d created succesfully\n", KTX_SLOT_LOADER,
                static_cast<int>(static_cast<uint32_t>(loader)));
    return KTX_SUCCESS;
}
