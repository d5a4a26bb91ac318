// The GPS reader thread of slot 2: NMEA 0183 lines from the receiver on
// serial port 1, or with PLAYLOG on from the recorded file "log.txt" of the
// PLAYLOG folder, checked and parsed into the GPS state. The GPS input mode
// chooses the built-in receiver or an external one through the system's GPS
// source switch, the reader suspending itself while the external one is in
// use. New fixes and satellite reports reach the GUI thread as GPS notices,
// at most one waiting.
#pragma once

#include <cstdint>
#include <ctime>

constexpr int GPS_LINE_SIZE = 256;
// Lines arriving less than this many seconds apart open the acceptance gate.
constexpr double GPS_GATE_SECONDS = 10.0;
// Playback: the pause before the first line and before every line.
constexpr unsigned int GPS_PLAYBACK_START_MS = 10000;
constexpr unsigned int GPS_PLAYBACK_LINE_MS = 50;

// GPS input modes.
constexpr int16_t GPS_MODE_INTERNAL = 0;
constexpr int16_t GPS_MODE_EXTERNAL = 1;

void* gps_reader_thread(void* argument);

// Reads one line into the buffer (cleared by the caller), terminated: 1 when
// it may be processed, 0 when nothing was read (playback only).
int read_gps_sentence(char* buffer, int size);

// True for a complete sentence: '$' at position 0, 1 or 2; the XOR of the
// characters after it up to the first '*' or carriage return equal to the
// two hexadecimal digits after a '*' that lies at most 77 characters after
// the '$'; carriage return and line feed after the digits.
bool nmea_checksum_ok(const char* line);

// Switches the GPS input: the source switch's result (of the last request)
// or KTX_SUCCESS for a mode other than 0 and 1.
uint32_t set_gps_mode(int16_t mode);
// Sets up the GPS input mode's and the reader's locks; start_threads does it
// before the threads start.
void init_gps_mode_locks();

// Posts a GPS notice (type 3) when the GUI thread has acknowledged the
// previous one, and sets the satellite flag: 0, or 1 when nothing was posted.
int post_gps_notice(int32_t code);
// The GUI thread has handled the notice: the next one may be posted.
void acknowledge_gps_notice();

// The time of the last line with a valid checksum.
void get_last_sentence_time(time_t* time);

// The port of the GPS signal reader (slot 12), which this program never
// opens: -1.
int close_gps_port();
