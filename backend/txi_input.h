// The external input task EXT_IN1: reads the GPS serial port, checks the
// sentences and decodes the configured ones into the NMEA input page.
#pragma once

#include "backend/nmea_page.h"
#include "platform/ktx_status.h"

#include <cstdint>

// Input numbers: the built-in GPS reads serial port 1 into page 0 and
// raises NMEA_EV bit 0x01; input 3 decodes nothing.
constexpr int32_t TXI_INPUT_GPS = 0;
constexpr int32_t TXI_INPUT_NONE = 3;
// The task argument that selects the built-in GPS.
constexpr int TXI_ARGUMENT_GPS = 1;

constexpr int TXI_TABLE_ITEMS = 14;
constexpr int TXI_CONFIGURED_ITEMS = 11;
constexpr int TXI_ECHO_PORTS = 3;
constexpr int TXI_ALTERNATIVES = 3;
constexpr int32_t TXI_NO_ITEM = -1;

// Decode modes.
constexpr int32_t TXI_DECODE_NEVER = 0;
constexpr int32_t TXI_DECODE_ALWAYS = 1;
constexpr int32_t TXI_DECODE_ALONE = 2;  // only while no alternative item is being received

constexpr int32_t TXI_TIMEOUT = 1500;        // ticks without the sentence before it reads as no data
constexpr uint32_t TXI_EVENT_INTERVAL = 50;  // ticks between two new-data events at the least
constexpr uint32_t TXI_READ_LENGTH = 120;
constexpr int TXI_READ_TIMEOUT_MS = 1000;

// One item of the input table.
struct TxiInputItem {
    int32_t sentence;  // sentence number, -1 for a free item
    uint32_t mask;     // 1 << sentence
    int32_t echo;      // 1: copy the raw sentence to the echo ports
    int32_t echoTimeout;
    int32_t echoPortCount;
    int32_t echoPorts[TXI_ECHO_PORTS];
    int32_t decodeMode;
    int32_t timeout;
    int32_t alternatives[TXI_ALTERNATIVES];  // item indexes, -1 none
    uint32_t lastEcho;
    uint32_t lastReception;
    int32_t received;
};
static_assert(sizeof(TxiInputItem) == 16 * 4);

// Masks of the sentences by number: entry n is 1 << n.
extern const uint32_t IoMaskTable[30];

// The task body; the argument's first word selects the input.
void* Task_External_Input(void* argument);

// The task's own state, and its start and one turn of its loop (the body
// runs the start and then the loop for ever).
struct TxiTask {
    int32_t input;
    int port;
    uint32_t eventBit;
    TxiInputItem table[TXI_TABLE_ITEMS];
    bool decoding;
    uint32_t lastEvent;
};
void txi_Start(TxiTask* task, int argument);
void txi_Cycle(TxiTask* task);

KtxStatus txi_InitTable(int32_t input, int32_t portCount, const int32_t* ports, TxiInputItem* table);
KtxStatus txi_InitInputTableItem(TxiInputItem* item, int32_t sentence, uint32_t mask, int32_t echo,
                                 int32_t portCount, const int32_t* ports, int32_t mode, int32_t timeout,
                                 int32_t alternative1, int32_t alternative2, int32_t alternative3, uint32_t tick,
                                 int32_t received);
KtxStatus txi_ResetInputTableItem(TxiInputItem* item);
KtxStatus txi_InitNmeaPool(int32_t input);
KtxStatus txi_InitSensorPoolData(int32_t input);
// nm_MsgCheck, with a sentence without checksum counted as a success.
KtxStatus txi_CheckMessage(const char* sentence, int32_t* number);
int32_t txi_StringIsConfigured(const TxiInputItem* table, int32_t number, int32_t* item);
int32_t txi_StringToBeDecoded(const TxiInputItem* table, int32_t item);
KtxStatus txi_Decoder(int32_t input, int32_t number, const char* sentence);
KtxStatus txi_DecodeGenericString(int32_t input, int32_t number, const char* sentence);
KtxStatus txi_DecodeGSVString(int32_t input, const char* sentence);
KtxStatus txi_MarkReceivedList(int32_t input, TxiInputItem* item, int32_t number, uint32_t now);
KtxStatus txi_MarkEchoedList(int32_t input, TxiInputItem* item, int32_t number, uint32_t now);
KtxStatus txi_ResetPresenceFlags(int32_t input, TxiInputItem* table, uint32_t now);
