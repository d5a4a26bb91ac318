// The external input task: serial port 1 into the NMEA input page.
#include "backend/txi_input.h"

#include "backend/nm_nmea.h"
#include "backend/nmea_page.h"
#include "platform/handle_error.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/sys_serial.h"

#include <cstdio>
#include <cstring>

namespace {

// Reads one sentence at a time from the GPS serial port and turns it into decoded fields on a
// shared page. txi_Start sets up the pages and the item table, then txi_Cycle repeats: take a
// source event, read the port, check the sentence, find its item, sweep timed-out items, decode,
// mark as received and signal. The received flags and ticks in the table decide both which
// sentences are decoded and which fields are cleared. GSV groups are gathered in a private copy
// first, so the shared page takes them over complete.
constexpr int kSentenceTable = 30;

// Decoders and field resetters by sentence number; HDM has no resetter here.
const NmDecodeFunction DecodeFuncTable[kSentenceTable] = {
    nm_DecodeRMA, nm_DecodeRMC, nm_DecodeGGA, nm_DecodeGLL, nullptr,      nullptr,      nm_DecodeDBT, nm_DecodeDPT,
    nm_DecodeMTW, nm_DecodeVTG, nm_DecodeZDA, nm_DecodeGSV, nullptr,      nullptr,      nullptr,      nullptr,
    nullptr,      nullptr,      nm_DecodeHDM, nullptr,      nullptr,      nullptr,      nullptr,      nullptr,
    nullptr,      nullptr,      nullptr,      nullptr,      nullptr,      nm_DecodeGSA,
};
// The items each sentence writes, by sentence number: a time-out spares
// those of the sentences still being received.
const NmCopyFunction CopyFuncTable[kSentenceTable] = {
    nm_CopyRMAFields, nm_CopyRMCFields, nm_CopyGGAFields, nm_CopyGLLFields, nullptr, nullptr,
    nm_CopyDBTFields, nm_CopyDPTFields, nm_CopyMTWFields, nm_CopyVTGFields, nm_CopyZDAFields, nm_CopyGSVFields,
    nullptr,          nullptr,          nullptr,          nullptr,          nullptr, nullptr,
    nm_CopyHDMFields, nullptr,          nullptr,          nullptr,          nullptr, nullptr,
    nullptr,          nullptr,          nullptr,          nullptr,          nullptr, nm_CopyGSAFields,
};
const NmResetFunction ResetFuncTable[kSentenceTable] = {
    nm_ResetRMAFields, nm_ResetRMCFields, nm_ResetGGAFields, nm_ResetGLLFields, nullptr, nullptr,
    nm_ResetDBTFields, nm_ResetDPTFields, nm_ResetMTWFields, nm_ResetVTGFields, nm_ResetZDAFields, nm_ResetGSVFields,
    nullptr,           nullptr,           nullptr,           nullptr,           nullptr, nullptr,
    nullptr,           nullptr,           nullptr,           nullptr,           nullptr, nullptr,
    nullptr,           nullptr,           nullptr,           nullptr,           nullptr, nm_ResetGSAFields,
};

// The configured items: sentence, decode mode and alternative items.
struct ItemRow {
    int32_t sentence;
    int32_t mode;
    int32_t alternatives[TXI_ALTERNATIVES];
};
// The order of the rows matters, since the alternatives name rows by position: DBT in row 8 gives
// way to row 9, DPT, and GLL in row 3 to rows 1 and 2, RMC and GGA. Inserting a row means
// renumbering them.
constexpr ItemRow kItems[TXI_CONFIGURED_ITEMS] = {
    {NM_RMA, TXI_DECODE_ALONE, {1, 2, TXI_NO_ITEM}},
    {NM_RMC, TXI_DECODE_ALWAYS, {TXI_NO_ITEM, TXI_NO_ITEM, TXI_NO_ITEM}},
    {NM_GGA, TXI_DECODE_ALWAYS, {TXI_NO_ITEM, TXI_NO_ITEM, TXI_NO_ITEM}},
    {NM_GLL, TXI_DECODE_ALONE, {1, 2, TXI_NO_ITEM}},
    {NM_VTG, TXI_DECODE_ALONE, {1, TXI_NO_ITEM, TXI_NO_ITEM}},
    {NM_ZDA, TXI_DECODE_ALONE, {TXI_NO_ITEM, TXI_NO_ITEM, TXI_NO_ITEM}},
    {NM_GSV, TXI_DECODE_ALWAYS, {TXI_NO_ITEM, TXI_NO_ITEM, TXI_NO_ITEM}},
    {NM_GSA, TXI_DECODE_ALWAYS, {TXI_NO_ITEM, TXI_NO_ITEM, TXI_NO_ITEM}},
    {NM_DBT, TXI_DECODE_ALONE, {9, TXI_NO_ITEM, TXI_NO_ITEM}},
    {NM_DPT, TXI_DECODE_ALWAYS, {TXI_NO_ITEM, TXI_NO_ITEM, TXI_NO_ITEM}},
    {NM_MTW, TXI_DECODE_ALWAYS, {TXI_NO_ITEM, TXI_NO_ITEM, TXI_NO_ITEM}},
};

// Guards lookups by sentence number: the -1 of a free item and numbers from 30 up would index
// outside the tables.
bool tableSentence(int32_t number) { return number >= 0 && number < kSentenceTable; }

// The input page of an input, null for one without.
KtxPage* inputPage(int32_t input) { return input == TXI_INPUT_GPS ? &KTX_Pages_Table[KTX_PAGE_NMEA_INPUT1] : nullptr; }

NmeaDatabasePage* privatePage() { return nmea_PageData(KTX_PAGE_PRIVATE_INPUT1); }

// True when more than timeout ticks have passed since a tick.
bool elapsed(uint32_t since, int32_t timeout, uint32_t now) { return now - since > static_cast<uint32_t>(timeout); }

// Runs work on the data of the input's page under the page's lock.
template <class Work>
KtxStatus underLock(int32_t input, Work work)
{
    KtxPage* page = inputPage(input);
    if (!page) {
        return KTX_ERR_GENERAL;
    }
    KtxStatus result = ktx_LockPage(page);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = work(*static_cast<NmeaDatabasePage*>(page->data));
    KtxStatus unlocked = ktx_UnlockPage(page);
    // The unlock runs whatever work returned. A fatal unlock outranks work's result; otherwise the
    // caller gets what work reported, such as a decoder's status.
    return ktx_IsFatal(unlocked) ? unlocked : result;
}

// An item whose sentence has arrived within its time-out.
bool stillReceived(const TxiInputItem& item, uint32_t now)
{
    // The received flag is needed beside the tick: a fresh item has lastReception 0 and would look
    // recent while the clock is still below the time-out.
    return tableSentence(item.sentence) && item.decodeMode != TXI_DECODE_NEVER && item.received == 1 &&
           !elapsed(item.lastReception, item.timeout, now);
}

// Resets the items of a sentence that timed out, but for those a sentence
// still being received has written since: a GLL decoded once before RMC and
// GGA arrive must not clear the position they keep writing.
void resetTimedOut(NmeaDatabase& db, const TxiInputItem* table, int timedOut, uint32_t now)
{
    const NmResetFunction reset = ResetFuncTable[table[timedOut].sentence];
    if (!reset) {
        return;
    }
    // Only this task sweeps: one copy serves every reset.
    static NmeaDatabase before;
    before = db;
    reset(&db);
    for (int i = 0; i < TXI_TABLE_ITEMS; ++i) {
        // The tick is checked for each item, not just its flag. When items 0 and 3 fall silent
        // together, item 3 still has received 1 while item 0 is being swept, yet its old tick
        // keeps it from being spared.
        if (i != timedOut && stillReceived(table[i], now)) {
            if (const NmCopyFunction keep = CopyFuncTable[table[i].sentence]) {
                keep(&before, &db);
            }
        }
    }
}

// Takes no lock itself: for the shared page the caller must hold it. The sensor block and its mask
// are left alone; txi_InitSensorPoolData handles those.
void clearDatabase(NmeaDatabasePage& page)
{
    nm_InitStruct(&page.nmea);
    page.receivedMask = 0;
    page.echoedMask = 0;
}

} // namespace

const uint32_t IoMaskTable[kSentenceTable] = {
    1u << 0,  1u << 1,  1u << 2,  1u << 3,  1u << 4,  1u << 5,  1u << 6,  1u << 7,  1u << 8,  1u << 9,
    1u << 10, 1u << 11, 1u << 12, 1u << 13, 1u << 14, 1u << 15, 1u << 16, 1u << 17, 1u << 18, 1u << 19,
    1u << 20, 1u << 21, 1u << 22, 1u << 23, 1u << 24, 1u << 25, 1u << 26, 1u << 27, 1u << 28, 1u << 29,
};

KtxStatus txi_InitInputTableItem(TxiInputItem* item, int32_t sentence, uint32_t mask, int32_t echo,
                                 int32_t portCount, const int32_t* ports, int32_t mode, int32_t timeout,
                                 int32_t alternative1, int32_t alternative2, int32_t alternative3, uint32_t tick,
                                 int32_t received)
{
    item->sentence = sentence;
    item->mask = mask;
    item->echo = echo;
    item->echoTimeout = timeout;
    item->echoPortCount = 0;
    for (int32_t i = 0; i < TXI_ECHO_PORTS; ++i) {
        item->echoPorts[i] = ports && i < portCount ? ports[i] : 0;
        // Counts the ports really stored, which caps the count at TXI_ECHO_PORTS: with portCount 5
        // the first three are kept and the count is 3, and with null ports it is 0.
        item->echoPortCount += ports && i < portCount ? 1 : 0;
    }
    item->decodeMode = mode;
    item->timeout = timeout;
    item->alternatives[0] = alternative1;
    item->alternatives[1] = alternative2;
    item->alternatives[2] = alternative3;
    item->lastEcho = tick;
    item->lastReception = tick;
    item->received = received;
    return KTX_SUCCESS;
}

KtxStatus txi_ResetInputTableItem(TxiInputItem* item)
{
    return txi_InitInputTableItem(item, NM_UNKNOWN_SENTENCE, 0, 0, 0, nullptr, TXI_DECODE_NEVER, 0, TXI_NO_ITEM,
                                  TXI_NO_ITEM, TXI_NO_ITEM, 0, 0);
}

KtxStatus txi_InitTable(int32_t /*input*/, int32_t /*portCount*/, const int32_t* /*ports*/, TxiInputItem* table)
{
    // No item has echo ports, so nothing is echoed.
    for (int i = 0; i < TXI_CONFIGURED_ITEMS; ++i) {
        const ItemRow& row = kItems[i];
        txi_InitInputTableItem(&table[i], row.sentence, IoMaskTable[row.sentence], 0, 0, nullptr, row.mode,
                               TXI_TIMEOUT, row.alternatives[0], row.alternatives[1], row.alternatives[2], 0, 0);
    }
    for (int i = TXI_CONFIGURED_ITEMS; i < TXI_TABLE_ITEMS; ++i) {
        txi_ResetInputTableItem(&table[i]);
    }
    return KTX_SUCCESS;
}

KtxStatus txi_InitNmeaPool(int32_t input)
{
    KtxStatus result = underLock(input, [](NmeaDatabasePage& page) {
        clearDatabase(page);
        return KTX_SUCCESS;
    });
    if (input == TXI_INPUT_GPS && !ktx_IsFatal(result)) {
        // Only this task writes the private copy, which has no lock.
        clearDatabase(*privatePage());
    }
    return result;
}

KtxStatus txi_InitSensorPoolData(int32_t input)
{
    return underLock(input, [](NmeaDatabasePage& page) {
        page.sensorReceivedMask = 0;
        return sb_InitStruct(&page.sensor);
    });
}

KtxStatus txi_CheckMessage(const char* sentence, int32_t* number)
{
    KtxStatus result = nm_MsgCheck(sentence, number);
    return result == NM_NO_CHECKSUM ? KTX_SUCCESS : result;
}

int32_t txi_StringIsConfigured(const TxiInputItem* table, int32_t number, int32_t* item)
{
    for (int32_t i = 0; i < TXI_TABLE_ITEMS; ++i) {
        // The test for a negative number keeps an unknown sentence from matching the free items,
        // which hold -1. The first match wins.
        if (number >= 0 && table[i].sentence == number) {
            *item = i;
            return 1;
        }
    }
    *item = TXI_NO_ITEM;
    return 0;
}

// item must be a valid index, as txi_StringIsConfigured supplies on success. An alternative's
// received flag is only as current as the last sweep, so txi_ResetPresenceFlags has to run first.
// GLL, for instance, yields 0 while RMC or GGA is flagged and 1 once both have been swept.
int32_t txi_StringToBeDecoded(const TxiInputItem* table, int32_t item)
{
    const TxiInputItem& entry = table[item];
    switch (entry.decodeMode) {
    case TXI_DECODE_ALWAYS:
        return 1;
    case TXI_DECODE_ALONE:
        for (int32_t alternative : entry.alternatives) {
            if (alternative >= 0 && alternative < TXI_TABLE_ITEMS && table[alternative].received == 1) {
                return 0;
            }
        }
        return 1;
    default:
        return 0;
    }
}

KtxStatus txi_DecodeGenericString(int32_t input, int32_t number, const char* sentence)
{
    return underLock(input, [number, sentence](NmeaDatabasePage& page) {
        NmDecodeFunction decode = tableSentence(number) ? DecodeFuncTable[number] : nullptr;
        return decode ? decode(&page.nmea, sentence) : KTX_SUCCESS;
    });
}

KtxStatus txi_DecodeGSVString(int32_t input, const char* sentence)
{
    // The satellites of a group gather in the private copy; the input page
    // takes them once the group is complete.
    NmeaDatabase& gathering = privatePage()->nmea;
    KtxStatus result = nm_DecodeGSV(&gathering, sentence);
    NmSatellitesInView block;
    nm_GetSatellites(&gathering, &block);
    // All three tests must pass. For a group of 3 sentences with 11 satellites in view, the block
    // goes out when sentence 3 has been decoded and 11 satellites are filled; with 7 filled, the
    // page keeps what it had.
    if (result != NM_VALID || block.lastSentence != block.sentences || block.filled != block.inView) {
        return result;
    }
    KtxStatus copied = underLock(input, [&block](NmeaDatabasePage& page) { return nm_SetSatsInfo(&page.nmea, &block); });
    return ktx_IsFatal(copied) ? copied : result;
}

KtxStatus txi_Decoder(int32_t input, int32_t number, const char* sentence)
{
    if (input == TXI_INPUT_NONE) {
        return KTX_SUCCESS;
    }
    if (input != TXI_INPUT_GPS) {
        return KTX_ERR_GENERAL;
    }
    return number == NM_GSV ? txi_DecodeGSVString(input, sentence) : txi_DecodeGenericString(input, number, sentence);
}

KtxStatus txi_MarkReceivedList(int32_t input, TxiInputItem* item, int32_t number, uint32_t now)
{
    return underLock(input, [item, number, now](NmeaDatabasePage& page) {
        // The page's bit and the item's flag change under the same lock; if the lock cannot be
        // taken neither changes, and the two stay in step.
        page.receivedMask |= tableSentence(number) ? IoMaskTable[number] : 0;
        item->lastReception = now;
        item->received = 1;
        return KTX_SUCCESS;
    });
}

KtxStatus txi_MarkEchoedList(int32_t input, TxiInputItem* item, int32_t number, uint32_t now)
{
    return underLock(input, [item, number, now](NmeaDatabasePage& page) {
        page.echoedMask |= tableSentence(number) ? IoMaskTable[number] : 0;
        item->lastEcho = now;
        return KTX_SUCCESS;
    });
}

KtxStatus txi_ResetPresenceFlags(int32_t input, TxiInputItem* table, uint32_t now)
{
    return underLock(input, [table, now](NmeaDatabasePage& page) {
        for (int i = 0; i < TXI_TABLE_ITEMS; ++i) {
            TxiInputItem& item = table[i];
            if (!tableSentence(item.sentence) || item.decodeMode == TXI_DECODE_NEVER) {
                continue;
            }
            if (item.received == 1 && elapsed(item.lastReception, item.timeout, now)) {
                // Cleared before the fields are reset, so the item no longer counts as a live
                // alternative. With the flag at 0, a silent item is reset once and not on every
                // sweep.
                item.received = 0;
                page.receivedMask &= ~item.mask;
                resetTimedOut(page.nmea, table, i, now);
                if (item.sentence == NM_GSV) {
                    // The gathering copy holds satellites too; left alone, they could mix with the
                    // next group.
                    nm_ResetGSVFields(&privatePage()->nmea);
                }
            }
            if (item.echo == 1 && elapsed(item.lastEcho, item.echoTimeout, now)) {
                page.echoedMask &= ~item.mask;
            }
        }
        return KTX_SUCCESS;
    });
}

void txi_Start(TxiTask* task, int argument)
{
    std::printf("\n\r Task Input INT GPS Started");
    if (argument != TXI_ARGUMENT_GPS) {
        // The loader starts the task for the built-in GPS only.
        Handle_Error(KTX_ERR_GENERAL);
    }
    task->input = TXI_INPUT_GPS;
    task->port = SD_GPS_PORT;
    task->eventBit = NMEA_EV_INPUT1;
    task->decoding = false;
    task->lastEvent = KTX_Retrieve_Clock();
    Handle_Error(txi_InitNmeaPool(task->input));
    Handle_Error(txi_InitSensorPoolData(task->input));
    // Released after the shared page is initialised, so a waiter finds it in a defined state. The
    // table is the task's own and may follow.
    Handle_Error(Release_Semaphore(KTX_SEM_EI1_INT));
    txi_InitTable(task->input, 0, nullptr, task->table);
}

void txi_Cycle(TxiTask* task)
{
    KTX_Task_Suspend_Point();
    uint32_t flags = 0;
    if (Handle_Error(Retrieve_Event(KTX_EV_GPS_SRC, GPS_SRC_ON | GPS_SRC_OFF, &flags, 0)) == KTX_SUCCESS) {
        if (flags & GPS_SRC_ON) {
            // Starting from an empty table matters here: a received flag left from the previous
            // run would hold back sentences such as GLL.
            txi_InitTable(task->input, 0, nullptr, task->table);
            Handle_Error(txi_InitNmeaPool(task->input));
            Handle_Error(txi_InitSensorPoolData(task->input));
            task->decoding = true;
        } else if (flags & GPS_SRC_OFF) {
            // The page is emptied before NMEA_EV_GPS_OFF goes out, so the output task does not
            // find old reception bits on that event. GPS_SRC_OFF_DONE is set after both.
            Handle_Error(txi_InitNmeaPool(task->input));
            Handle_Error(txi_InitSensorPoolData(task->input));
            Handle_Error(Set_Event(KTX_EV_NMEA, NMEA_EV_GPS_OFF));
            Handle_Error(Set_Event(KTX_EV_GPS_SRC, GPS_SRC_OFF_DONE));
            task->decoding = false;
        }
    }

    // The port layer reads at most 120 bytes; the buffer keeps a terminator.
    char buffer[TXI_READ_LENGTH + 1] = {};
    KtxStatus read = Handle_Error(Read_Port(task->port, buffer, TXI_READ_LENGTH, 0, TXI_READ_TIMEOUT_MS));
    // Taken after the read, which may wait up to a second; this one tick serves the sweep, the
    // marks and the event interval of the turn.
    const uint32_t now = KTX_Retrieve_Clock();
    if (read == KTX_NOT_AVAILABLE) {
        // Silence has to drive the sweep as well, or the last sentences would not time out once
        // the receiver stops sending.
        Handle_Error(txi_ResetPresenceFlags(task->input, task->table, now));
        return;
    }
    int32_t number = NM_UNKNOWN_SENTENCE;
    int32_t index = TXI_NO_ITEM;
    if (!task->decoding || Handle_Error(txi_CheckMessage(buffer, &number)) != KTX_SUCCESS ||
        !txi_StringIsConfigured(task->table, number, &index)) {
        return;
    }
    // The sweep precedes the choice below. With RMC last received at tick 1000 and GGA silent, a
    // GLL at 2500 is still held back, since 1500 is not more than 1500; at 2501 RMC is dropped and
    // the GLL is decoded in the same turn.
    Handle_Error(txi_ResetPresenceFlags(task->input, task->table, now));

    TxiInputItem& item = task->table[index];
    if (item.echo == 1) {
        for (int32_t i = 0; i < item.echoPortCount && i < TXI_ECHO_PORTS; ++i) {
            Handle_Error(Write_Port(item.echoPorts[i], buffer, static_cast<uint32_t>(std::strlen(buffer))));
        }
        Handle_Error(txi_MarkEchoedList(task->input, &item, number, now));
    }
    // A sentence passed over is not marked either, so its own flag runs out and it does not count
    // as received.
    if (!txi_StringToBeDecoded(task->table, index)) {
        return;
    }
    Handle_Error(txi_Decoder(task->input, number, buffer));
    // Marked after decoding, so the mask bit does not appear on the page before the decoder has
    // run.
    KtxStatus marked = Handle_Error(txi_MarkReceivedList(task->input, &item, number, now));
    // Groups a burst of sentences into one event. After an event at tick 1000, a sentence at 1050
    // sends none and one at 1051 does; what came between is already on the page.
    if (marked == KTX_SUCCESS && now - task->lastEvent > TXI_EVENT_INTERVAL) {
        Handle_Error(Set_Event(KTX_EV_NMEA, task->eventBit));
        task->lastEvent = now;
    }
}

void* Task_External_Input(void* argument)
{
    TxiTask task;
    txi_Start(&task, *static_cast<int*>(argument));
    for (;;) {
        txi_Cycle(&task);
    }
}
