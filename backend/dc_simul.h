// Test modes of the card: the simulator that replaces the NMEA input task,
// the key log and its replay, the arming of a mode at power-on and the
// preparation of a run. Everything is driven by files in the card's log
// folder; a short or garbled file gives defaults or ends what it feeds,
// and nothing that comes from a card file halts the device.
#pragma once

#include "backend/be_status.h"
#include "backend/nm_nmea.h"
#include "platform/ut_date.h"

#include <cstddef>
#include <cstdint>

// ---- Files ----

constexpr const char* DC_CONFIG_FILE = "/mnt/UPDATE/log/simul.cnf";
constexpr const char* DC_SIMULATION_FLAG = "/mnt/UPDATE/log/simul.flg";
constexpr const char* DC_ACQUIRE_FLAG = "/mnt/UPDATE/log/acquire.flg";
constexpr const char* DC_REPLAY_FLAG = "/mnt/UPDATE/log/replay.flg";
constexpr const char* DC_KEY_LOG = "/mnt/UPDATE/log/keyboard.log";
constexpr const char* DC_REPMODE_FILE = "/mnt/UPDATE/log/repmode";
constexpr const char* DC_SENTENCE_LOG = "/log/nmeastr.txt";
constexpr const char* DC_CARD_ROOT = "/mnt/UPDATE";

// A keypad read at start-up failed (fatal).
constexpr KtxStatus DC_ERR_KEYPAD = 0x04000032u;

// ---- File functions (0x18000102 without card, 0x18000105 when a file
// cannot be opened or made) ----

KtxStatus dc_Create_File(const char* path);
// Appends text and CR LF.
KtxStatus dc_Arm_Debugger(const char* path, const char* text);
// Reads from fd up to the delimiter or a line end (both consumed), at most
// size - 1 characters kept (the rest of a longer token is skipped), CR
// dropped; *lineEnd is set when the token ended the line or the file.
// Returns the bytes consumed, 0 at the end of the file.
int dc_Read_File_Till(int fd, char* buffer, int size, char delimiter, bool* lineEnd);
KtxStatus dc_Copy_File(const char* from, const char* to);
// Counts the slashes of a path.
int dc_Count_Dirs(const char* path);
KtxStatus dc_Copy_Directory(const char* from, const char* to);
// The simulated fix's date and time set from the clock of the host.
struct DcFix;
KtxStatus dc_InitDateTime(DcFix* fix);

// ---- Key log and replay ----

// A key event: the key code (a release is the press code + 128), press 1
// or release 2 (0 for neither), and the time in ticks.
constexpr int32_t DC_PRESS = 1;
constexpr int32_t DC_RELEASE = 2;
struct DcKeyEvent {
    int32_t code;
    int32_t kind;
    uint32_t time;
};

constexpr int DC_LOG_LINE = 32;
constexpr int DC_LOG_LINES = 16;
constexpr int DC_LOG_BLOCK = DC_LOG_LINE * DC_LOG_LINES;
constexpr uint32_t DC_PWR_STOP_TICKS = 199;  // a second PWR press later than this stops the log

// The key names of the log by press code; null for a code not logged.
const char* dc_KeyName(int32_t pressCode);

KtxStatus dc_Write_Log_File(const DcKeyEvent* key);
// The next logged event; code 0 with kind 0 at the end of the log.
KtxStatus dc_Read_Replay_Key(DcKeyEvent* key);
// Forget the log writer's and replay reader's state (a new program start).
void dc_ResetKeyLog();

// repmode: words[0] 1 for "Scratch", words[1] 1 for "Cyclic".
KtxStatus dc_Read_Repmode_File(int32_t words[2]);
// Writes "One-shot Scratch" (the pair GOTO and PAGE) or "One-shot
// No-Scratch" (ENTER and PAGE).
KtxStatus dc_Write_Repmode_File(int32_t key1, int32_t key2);

// ---- Start-up ----

constexpr int32_t DC_MODE_NORMAL = 0;
constexpr int32_t DC_MODE_ACQUIRE = 1;
constexpr int32_t DC_MODE_REPLAY = 2;
constexpr int32_t DC_MODE_SIMULATION = 3;

// The keyboard task's mode at start (0, 1 or 2); a flag used is deleted.
// Arming a new mode by holding two keys ends in a restart.
KtxStatus dc_Startup(int32_t* mode);
// After the two keys: 3 s without another key arm a mode; otherwise the
// three events go to the front end. The mode armed, or -1 when none was.
int32_t dc_KeyCheck3sec(const uint8_t keys[2]);
// The files of the mode a key pair arms; the mode.
int32_t dc_File_Mngt(const uint8_t keys[2]);
// Erases the running edition's backup block pair.
KtxStatus dc_FlashReset();

// ---- Message box ----

KtxStatus dc_OpenDisplayMsgWindow(int32_t mode);
KtxStatus dc_CloseDisplayMsgWindow();
const char* dc_MessageBoxTextPtr(void* context, int32_t line);

// ---- The simulator ----

// A value with its wave: amplitude in percent, period in seconds.
struct DcWave {
    uint16_t amplitude;
    uint16_t period;
};

struct DcParameters {
    double depth;
    DcWave depthWave;
    double temperature;
    DcWave temperatureWave;
    double windDirection;
    DcWave windDirectionWave;
    double windSpeed;
    DcWave windSpeedWave;
    int16_t heading;
    double speed;
    double variation;
    char variationLetter;
    DcWave variationWave;
    int32_t duration;  // seconds
    int32_t continueFlag;
    int32_t restartFlag;
};

struct DcFix {
    int16_t latDegrees;
    double latMinutes;
    char latHemisphere;  // N or S
    int16_t lonDegrees;
    double lonMinutes;
    char lonHemisphere;  // E or W
    uint16_t day;
    uint16_t month;
    uint16_t year;  // two digits
    uint16_t hours;
    uint16_t minutes;
    uint16_t seconds;
};

// The sentences the configuration switches, in its order.
enum DcSentence : int {
    DC_GLL = 0, DC_VTG, DC_GGA, DC_RMC, DC_ZDA, DC_DPT, DC_MTW, DC_MWV,
};
constexpr int DC_SENTENCES = 8;

// The parameter reader: the start of the file and its blocks.
struct DcConfig {
    int32_t logOn;
    int32_t sentences[DC_SENTENCES];
    DcFix start;
    uint32_t firstBlock;  // file offset of the first parameter block
    uint32_t nextBlock;   // file offset of the next block to read
};

constexpr int DC_TOKEN_CHARS = 40;

// Reads the header lines, the start position and time and the first
// parameter block; false when the file is missing or ends before its first
// block.
bool dc_ReadConfig(DcConfig* config, DcParameters* parameters);
// Reads the block at config->nextBlock into the parameters (values not in
// the block are kept); a RESTART block reads the first block again.
void dc_ReadBlock(DcConfig* config, DcParameters* parameters);

// The waved value at t seconds; not a number when the period is 0.
double dc_Waved(double value, DcWave wave, double t);
// One second of travel with the heading and speed.
void dc_Get_Latitude(DcFix* fix, double heading, double knots);
void dc_Get_Longitude(DcFix* fix, double heading, double knots);
// One second more (none on the very first call of a run).
void dc_Get_UTC_Time(DcFix* fix, bool first);
// The date of the day after, at exactly 24:00:00.
void dc_Get_Date(DcFix* fix);
// The wind over the moving ship: speed and angle.
void dc_Get_WindData(const DcParameters* parameters, double t, double* speed, double* angle);

double dc_Latitude(const DcFix* fix);
double dc_Longitude(const DcFix* fix);

// Sentence builders: the sentence with checksum, CR and LF into text
// (NM_SENTENCE_BUFFER bytes).
KtxStatus dc_BuildSentence(int sentence, DcFix* fix, const DcParameters* parameters, double t, char* text);
KtxStatus dc_EncodeDPT(char* text, double depth);
KtxStatus dc_EncodeMTW(char* text, double temperature);
KtxStatus dc_EncodeMWV(char* text, double angle, double speed);
// Appends '*', the checksum of the characters after the first, CR and LF.
void dc_CkSumMsg(char* text);

// The simulator task's state; the body runs dc_SimStart and then
// dc_SimSecond for ever.
struct DcSimulator {
    DcConfig config;
    DcParameters parameters;
    DcFix fix;
    int32_t remaining;  // seconds of the block still to run
    uint32_t step;      // seconds since the simulation began
    bool pace;          // sleep a second between steps (off in tests)
};
// Reads the configuration and prepares page 0 and its private copy; false
// when the first block has no CONTINUE (no simulation).
bool dc_SimStart(DcSimulator* sim);
// One second of the run: position, date, sentences into page 0, time.
void dc_SimSecond(DcSimulator* sim);

void* dc_Start_Simulation(void* argument);
