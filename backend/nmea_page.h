// The NMEA database pages: the input page (0), its private copy (3), the
// output database (4) and the back end's database (5) share one layout.
#pragma once

#include "backend/nm_nmea.h"
#include "backend/sb_sensor.h"
#include "platform/ktx_task.h"

#include <cstddef>
#include <cstdint>

struct NmeaDatabasePage {
    uint32_t receivedMask;        // bit n: sentence n is being received
    uint32_t sensorReceivedMask;
    uint32_t echoedMask;
    NmeaDatabase nmea;
    SensorBlock sensor;
};
static_assert(offsetof(NmeaDatabasePage, nmea) == 12);
static_assert(offsetof(NmeaDatabasePage, sensor) == 6132);
static_assert(sizeof(NmeaDatabasePage) == 8156);

// NMEA_EV bits.
constexpr uint32_t NMEA_EV_INPUT1 = 0x01;          // new data on input 1 (the built-in GPS)
constexpr uint32_t NMEA_EV_INPUT2 = 0x02;
constexpr uint32_t NMEA_EV_INPUT3 = 0x04;
constexpr uint32_t NMEA_EV_INPUTS = NMEA_EV_INPUT1 | NMEA_EV_INPUT2 | NMEA_EV_INPUT3;
constexpr uint32_t NMEA_EV_GPS_OFF = 0x08;         // the GPS input was switched off
constexpr uint32_t NMEA_EV_SENSOR_INPUT = 0x100;   // new sensor-board input
constexpr uint32_t NMEA_EV_SENSOR_SEND = 0x200;    // sensor-board sentences to send

// GPS_SRC bits.
constexpr uint32_t GPS_SRC_OFF_DONE = 0x04;  // the input task has switched decoding off
constexpr uint32_t GPS_SRC_ON = 0x20;        // the front end switches the GPS on
constexpr uint32_t GPS_SRC_OFF = 0x40;       // the front end switches the GPS off

extern NmeaDatabasePage KTXPage_NmeaInput1;
extern NmeaDatabasePage KTXPage_PrivateInput1;
extern NmeaDatabasePage KTXPage_NmeaOutput;
extern NmeaDatabasePage KTXPage_NmeaBkendDB;

// The data of a registered database page of KTX_Pages_Table.
NmeaDatabasePage* nmea_PageData(int index);
