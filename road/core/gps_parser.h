// The parser of NMEA 0183 sentences into the GPS state. It runs on the GPS
// reader thread for every line with a valid checksum. RMC, GLL, GGA, ZDA and
// VTG are taken only while the acceptance gate is open; GSA (which drives
// the gate from the dilution of precision and the speed) and GSV always.
// Without a course the heading comes from two successive positions 10 to 50
// map units apart.
#pragma once

#include "road/core/gps_state.h"

#include <cstdint>

// The fields of a sentence, field 0 its address ("$GPRMC"); longer fields
// are cut.
constexpr int NMEA_FIELD_COUNT = 32;
constexpr int NMEA_FIELD_SIZE = 20;  // 19 characters and a terminator
typedef char NMEA_FIELDS[NMEA_FIELD_COUNT][NMEA_FIELD_SIZE];

// Heading rule: a position becomes the next one only when it lies above
// GPS_MOVE_MIN and below GPS_MOVE_MAX map units from the previous one.
constexpr float GPS_MOVE_MIN = 10.0f;
constexpr float GPS_MOVE_MAX = 50.0f;
// Speeds (km/h) below GPS_SPEED_MIN, or GPS_SPEED_MAX and more, zero the
// speed and the course of an RMC.
constexpr float GPS_SPEED_MIN = 2.0f;
constexpr float GPS_SPEED_MAX = 1000.0f;
constexpr float KNOTS_TO_KMH = 1.852f;
// The pause after a complete satellite report in playback.
constexpr unsigned int GPS_PLAYBACK_PAUSE_MS = 50;

// Parses one line that passed nmea_checksum_ok (its '$' within the first
// three characters) into the state; 0.
int parse_gps_sentence(const char* line);

// Splits at ',' up to '*' or the end of the text into fields cut to 19
// characters; a field beyond the 32nd is not split.
void split_nmea_fields(const char* line, NMEA_FIELDS fields);

bool parse_rmc(GPSSIGNAL* signal, const NMEA_FIELDS fields);
bool parse_gga(GPSSIGNAL* signal, const NMEA_FIELDS fields);
bool parse_gll(GPSSIGNAL* signal, const NMEA_FIELDS fields);
void parse_vtg(float* speed, int32_t* heading, const NMEA_FIELDS fields);
void parse_gsa(GPSSATELLITE* satellites, const NMEA_FIELDS fields);
void parse_gsv(GPSSATELLITE* satellites, const NMEA_FIELDS fields);
void parse_zda(GPSSATELLITE* satellites, const NMEA_FIELDS fields);

// Heading in degrees clockwise from north of the move from (px, py) to
// (nx, ny); truncated by its callers (north 359, east 89).
double compute_heading(double px, double py, double nx, double ny);

// Stores the motion and the signal, then posts the GPS notice of a fix.
void publish_gps_fix(const GPSMOTION* motion, const GPSSIGNAL* signal);

// The acceptance gate, 1 open or 0; opened by the GPS reader before every
// sentence that comes less than 10 seconds after the previous one.
uint8_t get_acceptance_gate();
void set_acceptance_gate(uint8_t gate);

// Clears the current and the working records and forgets the previous
// position; the GPS reader does it at its start.
void reset_gps_state();
