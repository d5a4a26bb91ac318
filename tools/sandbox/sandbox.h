// A PC sandbox root: the directory tree, device stand-ins and IPC objects the
// programs expect, under the directory that K5_ROOT names.
#pragma once

#include "tools/terrainwriter/card3d.h"

#include <string>

// Screen geometry of the frame-buffer file.
constexpr int SANDBOX_SCREEN_WIDTH = 240;
constexpr int SANDBOX_SCREEN_HEIGHT = 320;

// Lays out root (which should be an absolute path) and creates the IPC objects
// that the device's other processes would own (the power manager's semaphore
// set, key 3, and its shared memory, key 1), keyed for that root. Sets K5_ROOT
// in this process's environment. Returns an empty string or what failed.
std::string sandbox_Create(const std::string& root);

// The GPS serial port's path in the sandbox.
constexpr const char* SANDBOX_GPS_PORT = "dev/ttySAC1";

// Creates a pseudo-terminal and links its terminal side as the GPS serial
// port of the sandbox, replacing any earlier link. Returns the other side
// (the master), which the caller holds for as long as the program may read
// the port, or -1.
int sandbox_OpenSerialPort(const std::string& root);

// Removes every System V object the programs may have created under the
// sandbox's keys (queues, semaphore sets, shared memory).
void sandbox_RemoveIpc(const std::string& root);

// The file of the sandbox that a run holds locked for its whole life.
constexpr const char* SANDBOX_RUN_LOCK = "run.lock";

// The program's console output in a quiet run.
constexpr const char* SANDBOX_CONSOLE_LOG = "console.log";

// Takes the exclusive lock of a run on the sandbox without waiting: stores
// the descriptor that holds it (the lock goes when it is closed, in this
// process and every child that inherited it) and returns an empty string,
// or returns what failed ("another run holds the sandbox ROOT").
std::string sandbox_LockRun(const std::string& root, int* lock);

// Removes the IPC objects and the directory tree.
void sandbox_Remove(const std::string& root);

// Small file helpers for tests and tools.
bool sandbox_WriteFile(const std::string& path, const std::string& contents);
std::string sandbox_ReadFile(const std::string& path);

// ---- Charts ----

// Writes the generated base chart "mnt/NAND/dedaz.qx2" (sandbox_BaseChart(),
// coarse continents) and into the card's chart directory
// "mnt/UPDATE/QUILLARE/CHARTS" three small empty card charts with
// companions (HARBOUR with ".pp", ".psg", ".bp3" and ".ap", COAST with ".pp"
// and ".psg", BAY with ".bp3" and ".ap") and the region chart "REGION"
// (sandbox_RegionChart(), no companions) with a map for every range below
// the base chart's. HARBOUR and REGION carry one port-services directory
// inside the chart: three ports, the sound tide and current stations of
// the station fixture, and a ski resort and a hut near the start-up
// position (sandbox_OutdoorSites, region.h). Returns an empty string or
// what failed.
std::string sandbox_WriteCharts(const std::string& root);
// The 3D view's card beside the charts: conf3D.txt and the dataset "alps"
// (2 x 2 tiles of 2048 m around the settings' start-up position) in the
// chart directory, its tiles and hmap.raw in CHARTS/3D, top-down textures
// in CHARTS/TOPDOWN. "" or what failed.
std::string sandbox_WriteTerrain3D(const std::string& root);
// The 3D terrain card of a sandbox card: 2 x 2 tiles around the start-up
// position, in the folders above; no water.
terrainwriter::Card3D sandbox_Terrain3DCard(const std::string& root);

// ---- The road program ----

// The road program's folder on the flash, the working directory it runs
// in, the setup file its "charts.ini" names, and the card's audio folder.
constexpr const char* SANDBOX_ROAD_FOLDER = "mnt/NAND/rvx";
constexpr const char* SANDBOX_ROAD_SETUP = "setup.dat";
constexpr const char* SANDBOX_ROAD_AUDIO = "mnt/SD/Audio";

// Writes the road program's files into SANDBOX_ROAD_FOLDER: the INI
// writer's "charts.ini" (data path /mnt/SD, chart EuropeMap, setup file
// SANDBOX_ROAD_SETUP, the log folders in /mnt/SD/LogFiles, the audio folder
// SANDBOX_ROAD_AUDIO with lower-case wave folders),
// "rvx.ini" with every section the program reads, the prompt parts' texts
// "rg_instructions.ini" (a section per language),
// the road user-file writer's setup file of a fresh device in car mode and
// the instruction settings "rg_configuresettings.ini" (the INI writer's
// sample: distances, driving side and the phrase templates of every
// manoeuvre kind); and on the card the chart's empty user folders
// ("user/routes", "user/avoids", "user/markers", "user/autolog") and the
// audio folder: "SpeechEngine.ini" and the wave prompts of every language
// ("<code>/wave/<id>.wav", tools/voiceprompts). A file already in the
// program's folder is its own (it saves its settings there) and is left as
// it is, unless fresh. The chart itself is sandbox_WriteRoadMap's
// (roadmap.h). Returns an empty string or what failed.
std::string sandbox_WriteRoadFiles(const std::string& root, bool fresh = false);
