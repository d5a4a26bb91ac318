// The external output task EXT_OUT: copies the changed sentences of the
// input page into the output database (page 4) and that into the back
// end's database (page 5), watches each input group for silence and sends
// the sensor board's configuration and request sentences.
#pragma once

#include "backend/nmea_page.h"
#include "platform/ktx_status.h"

#include <cstdint>

constexpr int TXO_WATCH_RECORDS = 4;
// Watch records.
constexpr int TXO_WATCH_GPS = 0;
constexpr int TXO_WATCH_HEADING = 1;
constexpr int TXO_WATCH_DEPTH = 2;
constexpr int TXO_WATCH_WATER_TEMPERATURE = 3;

// Group states.
constexpr int32_t TXO_LOST = 0;
constexpr int32_t TXO_STALE = 1;
constexpr int32_t TXO_ARRIVING = 2;

// Sentence masks of the groups.
constexpr uint32_t TXO_GPS_SENTENCES = 0x20000E0F;  // RMA, RMC, GGA, GLL, VTG, ZDA, GSV, GSA
constexpr uint32_t TXO_HEADING_SENTENCES = 0x40000;  // HDM
constexpr uint32_t TXO_DEPTH_SENTENCES = 0xF0;       // sentences 4-7, DBT and DPT among them
constexpr uint32_t TXO_WATER_TEMPERATURE_SENTENCES = 0x100;  // MTW

// Alarm codes of the groups' loss.
constexpr int32_t TXO_ALARM_GPS = 0x1000;
constexpr int32_t TXO_ALARM_HEADING = 0x8009;
constexpr int32_t TXO_ALARM_DEPTH = 0x1001;
constexpr int32_t TXO_ALARM_WATER_TEMPERATURE = 0x1003;

constexpr int32_t TXO_STALE_TIMEOUT = 1500;  // ticks without data before a group reads as no data
constexpr int32_t TXO_LOST_TIMEOUT = 3000;   // ticks without data before its loss alarm
constexpr uint32_t TXO_EVENT_MASK = 0x30F;   // the NMEA_EV bits the task takes
constexpr int32_t TXO_EVENT_TRIES = 100;

// The sensor board's serial port.
constexpr int TXO_SENSOR_PORT = 2;

// One record of the input watch table.
struct TxoWatchRecord {
    uint32_t mask;
    int32_t unused;
    int32_t alarm;
    int32_t staleTimeout;
    int32_t lostTimeout;
    uint32_t eventBits;
    int32_t state;
    uint32_t lastData;
    int32_t reported;
};

// One record of the periodic output schedule, set up at start and read by
// nothing: no sentence is sent periodically.
struct TxoOutTableItem {
    int32_t sentence;
    int32_t period;
    uint32_t lastSent;
};
constexpr int TXO_OUT_ITEMS = 7;
constexpr int TXO_SENSOR_OUT_ITEMS = 2;

// The task body.
void* Task_External_Output(void* argument);

// The task's own state, its start and one turn of its loop.
struct TxoTask {
    TxoWatchRecord watch[TXO_WATCH_RECORDS];
    TxoOutTableItem out[TXO_OUT_ITEMS];
    TxoOutTableItem sensorOut[TXO_SENSOR_OUT_ITEMS];
};
void txo_Start(TxoTask* task);
void txo_Cycle(TxoTask* task);

KtxStatus txo_InitNmeaPool(int page);
KtxStatus txo_GetNewSourceData(int32_t* isNew, uint32_t events, uint32_t mask, int page);
KtxStatus txo_ResetSourceData(int page, uint32_t mask);
KtxStatus txo_CopySensorInitInfo();
KtxStatus txo_SendSensorInitInfo();
KtxStatus txo_SendSensorRequests();
KtxStatus txo_InitInputStatusItem(TxoWatchRecord* record, uint32_t mask, int32_t alarm, int32_t staleTimeout,
                                  int32_t lostTimeout, uint32_t eventBits, int32_t state, uint32_t tick,
                                  int32_t reported);
KtxStatus txo_SetOutTableItem(TxoOutTableItem* item, int32_t sentence, int32_t period);
KtxStatus txo_SetSensorOutTableItem(TxoOutTableItem* item, int32_t sentence, int32_t period);

// Writes a sentence to the sensor board's port, which the task-level serial
// layer does not serve: through the serial driver when the port opens as a
// serial line, else appended to the port's path as to a file (the PC
// sandbox's "dev/ttySAC2"). Without either the sentence is dropped with
// SB_PORT_ABSENT; no result is fatal.
KtxStatus txo_WriteSensorPort(const char* sentence);
