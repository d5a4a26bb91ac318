// Program start-up of the outdoor and marine programs: the loader thread
// builds the task layer's objects, opens the devices and starts the tasks.
#pragma once

#include "platform/ktx_status.h"

// The simulation files on the card. A simulation is flagged when the
// configuration and at least one of the three flags exist.
constexpr const char* LOADER_SIMULATION_CONFIG = "/mnt/UPDATE/log/simul.cnf";
constexpr const char* LOADER_SIMULATION_FLAG = "/mnt/UPDATE/log/simul.flg";
constexpr const char* LOADER_REPLAY_FLAG = "/mnt/UPDATE/log/replay.flg";
constexpr const char* LOADER_ACQUIRE_FLAG = "/mnt/UPDATE/log/acquire.flg";

constexpr int LOADER_PRIORITY = 45;
// Every task receives this argument (the input task takes it as its port).
constexpr int LOADER_TASK_ARGUMENT = 1;

// Starts the loader thread in slot 0, waits for it and then for the front
// end. 0x80000000, or 0x0400000B when a thread cannot be created or joined.
KtxStatus Task_Loader_Creation();

// The loader thread. Every step's result goes through Handle_Error, so a
// fatal code ends in the halt screen.
void* Task_Loader(void* ignored);
