// The sensor link: the exchange with the sensor board on serial port 2. The
// sensor thread sends the board the commands queued as SENSOR_MESSAGE
// records on the sensor queue, decodes the board's sentences into the
// readings record and the heading record, and tells the GUI thread with
// sensor notices (type 5, codes 424-429). The program's start-up starts no
// sensor thread and opens no port 2: until something does, the queue does
// not exist and every post fails at once.
#pragma once

#include "backend/sb_sensor.h"

#include <sys/types.h>

#include <cstdint>

constexpr key_t SENSOR_QUEUE_KEY = 103;
constexpr int SENSOR_PORT = 2;
constexpr int SENSOR_LINE_SIZE = 256;

// A message of the sensor queue: the type (always 1), then the body of the
// kind and its value.
struct SENSOR_MESSAGE {
    long type;
    int32_t kind;
    int32_t value;
};
constexpr size_t SENSOR_MESSAGE_BODY = 2 * sizeof(int32_t);

// Kinds, as sent to the board.
constexpr int32_t SENSOR_SET_MODE = 1;         // HDA with the sensor mode
constexpr int32_t SENSOR_LOG_REQUEST_0 = 2;    // MDR 0
constexpr int32_t SENSOR_LOG_REQUEST_1 = 4;    // MDR 1
constexpr int32_t SENSOR_STORED_FIRST = 5;     // the first stored sentence text
constexpr int32_t SENSOR_STORED_SECOND = 6;    // the second stored sentence text
constexpr int32_t SENSOR_CALIBRATION_1 = 8;    // COC 0
constexpr int32_t SENSOR_CALIBRATION_2 = 9;    // COC 1
constexpr int32_t SENSOR_CALIBRATION_END = 10; // COC 2

// Reading kinds of get_sensor_reading.
constexpr int SENSOR_READING_HPA = 1;
constexpr int SENSOR_READING_BDA = 2;
constexpr int SENSOR_READING_PRA = 3;
constexpr int SENSOR_READING_BDL = 4;
constexpr int SENSOR_READING_CIP = 7;

// The compass heading of the board's heading sentences.
struct SENSOR_HEADING {
    float heading;  // degrees
    uint8_t valid;
};

// Sets the type to 1 and sends the message to the sensor queue, waiting
// while it is full; the send's result (-1 at once without the queue).
int post_sensor_message(SENSOR_MESSAGE* message);
// Copies the fields of one reading kind out of the readings record; other
// kinds copy nothing. The library's result or KTX_SUCCESS.
KtxStatus get_sensor_reading(SensorBlock* reading, int kind);
void get_sensor_heading(SENSOR_HEADING* heading);
KtxStatus init_sensor_readings(SensorBlock* readings);

void* sensor_thread(void* argument);

// A heading sentence ("$HCHDM,238.5,M*hh"): the fields after its first seven
// characters, the heading valid when the first is a number from 0 up to 360
// and the second is "M". KTX_SUCCESS when valid, NM_FIELD_ERROR when not.
KtxStatus decode_heading_sentence(const char* sentence, SENSOR_HEADING* heading);
