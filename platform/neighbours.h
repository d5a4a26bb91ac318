// Calls up: what the start-up loader uses of the libraries above the
// platform. Those libraries define these; a program links them, and the
// platform's own tests link small definitions of their own.
#pragma once

#include "platform/ktx_status.h"

// ---- Task entries; each receives the address of its int argument ----

void* Task_Navigation_Engine(void* argument);   // back end, slot 2
void* Task_External_Output(void* argument);     // back end, slot 6
void* Task_External_Input(void* argument);      // back end, slot 3
void* dc_Start_Simulation(void* argument);      // back end, slot 3 when a simulation is flagged
void* Task_Frontend(void* argument);            // front end, slot 7
void* Task_DrawChart(void* argument);           // chart engine, slot 11
void* Task_Keyboard(void* argument);            // front end, slot 8
void* Task_Backup(void* argument);              // back end, slot 10

// ---- The back end's page blocks that the loader registers ----
// Their layouts belong to the back end.

struct NmeaDatabasePage;  // pages 0, 3, 4 and 5
struct RouteBackendPage;  // page 6
struct NavDataPage;       // page 7

extern NmeaDatabasePage KTXPage_NmeaInput1;
extern NmeaDatabasePage KTXPage_PrivateInput1;
extern NmeaDatabasePage KTXPage_NmeaOutput;
extern NmeaDatabasePage KTXPage_NmeaBkendDB;
extern RouteBackendPage KTXPage_RouteBkendDB;
extern NavDataPage KTXPage_NavDataBkendDB;

// ---- Front end ----

// Registers and formats the backup pages: route, markers, track, track
// information and settings (at the edition's indices).
KtxStatus fe_InitBackupMemoryPages();

// ---- Back end: hardware description and simulation files ----

KtxStatus dc_fe_SUB_HwSysDescInit();
// 0x80000000 when a card is present and the file opens; a non-fatal status
// otherwise.
KtxStatus dc_Check_File(const char* path);
// 0x80000000 when removed, 0 when the removal failed, a non-fatal status
// without a card.
KtxStatus dc_Delete_File(const char* path);
// Prepares an acquisition or replay run; 0x80000000 when ready or when
// nothing is to be done.
KtxStatus dc_ScratchNoScratch();
