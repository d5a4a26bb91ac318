// The external output task: the input page into the back end's database,
// the input watch and the sensor board's sentences.
#include "backend/txo_output.h"

#include "backend/nm_nmea.h"
#include "backend/nmea_page.h"
#include "backend/sb_sensor.h"
#include "platform/handle_error.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"

#include <cstdio>
#include <initializer_list>

namespace {

// Carries the input page's data over the output page to the back end's page, watches four groups
// of sentences for silence, and passes settings and requests on to the sensor board. Each turn of
// txo_Cycle waits for events, steps the watch records, serves a sensor request and then copies the
// groups that have new data. The watch states belong to the task; the pages are shared and touched
// under their locks. The watch runs before the copy because it decides which groups are new and
// resets the fields of those gone silent.
constexpr int kSentenceTable = 30;

// Copies and resetters by sentence number; HDM data are copied, never reset.
const NmCopyFunction CopyFuncTable[kSentenceTable] = {
    nm_CopyRMAFields, nm_CopyRMCFields, nm_CopyGGAFields, nm_CopyGLLFields, nullptr,          nullptr,
    nm_CopyDBTFields, nm_CopyDPTFields, nm_CopyMTWFields, nm_CopyVTGFields, nm_CopyZDAFields, nm_CopyGSVFields,
    nullptr,          nullptr,          nullptr,          nm_CopyVWRFields, nullptr,          nullptr,
    nm_CopyHDMFields, nullptr,          nullptr,          nullptr,          nullptr,          nullptr,
    nullptr,          nullptr,          nullptr,          nullptr,          nullptr,          nm_CopyGSAFields,
};
const NmResetFunction ResetFuncTable[kSentenceTable] = {
    nm_ResetRMAFields, nm_ResetRMCFields, nm_ResetGGAFields, nm_ResetGLLFields, nullptr, nullptr,
    nm_ResetDBTFields, nm_ResetDPTFields, nm_ResetMTWFields, nm_ResetVTGFields, nm_ResetZDAFields, nm_ResetGSVFields,
    nullptr,           nullptr,           nullptr,           nm_ResetVWRFields, nullptr, nullptr,
    nullptr,           nullptr,           nullptr,           nullptr,           nullptr, nullptr,
    nullptr,           nullptr,           nullptr,           nullptr,           nullptr, nm_ResetGSAFields,
};

struct WatchRow {
    uint32_t mask;
    int32_t alarm;
    int32_t state;  // also the reported state at start
};
// The state and the reported state start equal, so the start itself sends no alarm. GPS starts as
// arriving: if it stays silent, it ages to lost and its alarm is raised. The other groups start as
// lost, so a sensor that was never there raises none. Rows are addressed by TXO_WATCH_GPS and
// TXO_WATCH_HEADING, so their order counts.
constexpr WatchRow kWatch[TXO_WATCH_RECORDS] = {
    {TXO_GPS_SENTENCES, TXO_ALARM_GPS, TXO_ARRIVING},
    {TXO_HEADING_SENTENCES, TXO_ALARM_HEADING, TXO_LOST},
    {TXO_DEPTH_SENTENCES, TXO_ALARM_DEPTH, TXO_LOST},
    {TXO_WATER_TEMPERATURE_SENTENCES, TXO_ALARM_WATER_TEMPERATURE, TXO_LOST},
};

// The periodic schedule nothing reads: navigation sentences every 2 s,
// position and speed every 3 s, two sensor records every 2 s.
struct OutRow {
    int32_t sentence;
    int32_t period;
};
constexpr OutRow kOut[TXO_OUT_ITEMS] = {{NM_APB, 200}, {NM_APA, 200}, {NM_BWC, 200}, {NM_XTE, 200},
                                        {NM_GLL, 300}, {NM_VTG, 300}, {NM_RMB, 200}};
constexpr OutRow kSensorOut[TXO_SENSOR_OUT_ITEMS] = {{SB_HPA, 200}, {SB_PRA, 200}};

constexpr int32_t kAlarmOn = 1;
constexpr int32_t kAlarmOff = 0;

KtxPage* page(int index) { return &KTX_Pages_Table[index]; }
NmeaDatabasePage& data(int index) { return *nmea_PageData(index); }

// The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives
// 32. A difference equal to the timeout has not elapsed yet.
bool elapsed(uint32_t since, int32_t timeout, uint32_t now) { return now - since > static_cast<uint32_t>(timeout); }

// Runs work under the locks of the pages, taken in the order given and
// released in the reverse order.
template <class Work>
KtxStatus underLocks(std::initializer_list<int> pages, Work work)
{
    KtxStatus result = KTX_SUCCESS;
    // Points at the first page not locked yet. If locking the second of two pages fails fatally,
    // it stops there: work is skipped, the last loop releases the first page alone, and the
    // failure is returned.
    const int* taken = pages.begin();
    for (; taken != pages.end(); ++taken) {
        result = ktx_LockPage(page(*taken));
        if (ktx_IsFatal(result)) {
            break;
        }
    }
    if (taken == pages.end()) {
        result = work();
    }
    while (taken != pages.begin()) {
        KtxStatus unlocked = ktx_UnlockPage(page(*--taken));
        if (ktx_IsFatal(unlocked)) {
            result = unlocked;
        }
    }
    return result;
}

// Resets a group's sentences in the output, the back end's and the private pages.
void resetGroup(uint32_t mask)
{
    for (int index : {KTX_PAGE_NMEA_OUTPUT, KTX_PAGE_NMEA_BKEND_DB, KTX_PAGE_PRIVATE_INPUT1}) {
        Handle_Error(txo_ResetSourceData(index, mask));
    }
}

// Encodes with encode and writes each pending flag's sentence, in order;
// the first failure stops.
template <class Encode>
KtxStatus sendPending(const int32_t* pending, int32_t count, Encode encode)
{
    // The flags are read but not cleared. The callers clear them after all sentences have gone
    // out, so a failure midway leaves the whole set pending.
    for (int32_t i = 0; i < count; ++i) {
        if (pending[i] == 0) {
            continue;
        }
        char sentence[SB_SENTENCE_BUFFER];
        KtxStatus result = encode(sentence, i);
        if (result == KTX_SUCCESS) {
            result = txo_WriteSensorPort(sentence);
        }
        if (result != KTX_SUCCESS) {
            return result;
        }
    }
    return KTX_SUCCESS;
}

// Step through the watch states of one record; true when it has new data.
bool watch(TxoWatchRecord& record, uint32_t events, int index, uint32_t now)
{
    int32_t isNew = 0;
    Handle_Error(txo_GetNewSourceData(&isNew, events & record.eventBits, record.mask, KTX_PAGE_NMEA_INPUT1));
    // Each call moves at most one step down, from arriving to stale to lost, and both time-outs
    // count from lastData, not from the change to stale.
    if (isNew) {
        record.state = TXO_ARRIVING;
        record.lastData = now;
    } else if (record.state == TXO_ARRIVING && elapsed(record.lastData, record.staleTimeout, now)) {
        record.state = TXO_STALE;
    } else if (record.state == TXO_STALE && elapsed(record.lastData, record.lostTimeout, now)) {
        record.state = TXO_LOST;
    }
    // Acts on changes only, so an alarm is sent once and not every turn. Becoming stale sends
    // none; it just resets the group's fields, and becoming lost resets them again.
    if (record.state != record.reported) {
        record.reported = record.state;
        if (record.state == TXO_LOST) {
            Handle_Error(Send_Alarm(record.alarm, kAlarmOn));
        } else if (record.state == TXO_ARRIVING) {
            Handle_Error(Send_Alarm(record.alarm, kAlarmOff));
        }
        // The heading's data stay as they are.
        if (record.state != TXO_ARRIVING && index != TXO_WATCH_HEADING) {
            resetGroup(record.mask);
        }
    }
    return isNew != 0;
}

// Copies the groups with new data from the input page into the output
// database, then that into the back end's.
KtxStatus copyNewData(const TxoTask& task, const bool (&isNew)[TXO_WATCH_RECORDS])
{
    // The output page stays locked to the end, while the input page is locked for one group at a
    // time, which lets the input task in between copies.
    return underLocks({KTX_PAGE_NMEA_OUTPUT}, [&task, &isNew] {
        NmeaDatabasePage& output = data(KTX_PAGE_NMEA_OUTPUT);
        for (int r = 0; r < TXO_WATCH_RECORDS; ++r) {
            if (!isNew[r]) {
                continue;
            }
            const uint32_t mask = task.watch[r].mask;
            Handle_Error(underLocks({KTX_PAGE_NMEA_INPUT1}, [&output, mask, r] {
                const NmeaDatabasePage& input = data(KTX_PAGE_NMEA_INPUT1);
                // Heading adds the bits really received, the other groups their whole mask. With
                // mask binary 110 and received 010, heading adds 010 and another group 110. Bits
                // are only added here; txo_InitNmeaPool clears them.
                output.receivedMask |= r == TXO_WATCH_HEADING ? input.receivedMask & mask : mask;
                for (int n = 0; n < kSentenceTable; ++n) {
                    if ((mask & (1u << n)) && CopyFuncTable[n]) {
                        CopyFuncTable[n](&input.nmea, &output.nmea);
                    }
                }
                return KTX_SUCCESS;
            }));
        }
        Handle_Error(underLocks({KTX_PAGE_NMEA_INPUT1}, [&output] {
            // Replaced, not merged, so an echo that timed out on the input page disappears here
            // too.
            output.echoedMask = data(KTX_PAGE_NMEA_INPUT1).echoedMask;
            return KTX_SUCCESS;
        }));
        return underLocks({KTX_PAGE_NMEA_BKEND_DB}, [&output] {
            // The whole output database goes to the back end, groups without new data included,
            // but nothing is copied until a first group has been received.
            return output.receivedMask != 0 ? nm_CopyData(&output.nmea, &data(KTX_PAGE_NMEA_BKEND_DB).nmea)
                                            : KTX_SUCCESS;
        });
    });
}

} // namespace

KtxStatus txo_InitInputStatusItem(TxoWatchRecord* record, uint32_t mask, int32_t alarm, int32_t staleTimeout,
                                  int32_t lostTimeout, uint32_t eventBits, int32_t state, uint32_t tick,
                                  int32_t reported)
{
    record->mask = mask;
    record->unused = 0;
    record->alarm = alarm;
    record->staleTimeout = staleTimeout;
    record->lostTimeout = lostTimeout;
    record->eventBits = eventBits;
    record->state = state;
    record->lastData = tick;
    record->reported = reported;
    return KTX_SUCCESS;
}

KtxStatus txo_SetOutTableItem(TxoOutTableItem* item, int32_t sentence, int32_t period)
{
    item->sentence = sentence;
    item->period = period;
    item->lastSent = 0;
    return KTX_SUCCESS;
}

KtxStatus txo_SetSensorOutTableItem(TxoOutTableItem* item, int32_t sentence, int32_t period)
{
    return txo_SetOutTableItem(item, sentence, period);
}

KtxStatus txo_InitNmeaPool(int index)
{
    return underLocks({index}, [index] {
        NmeaDatabasePage& page = data(index);
        page.receivedMask = 0;
        page.echoedMask = 0;
        return nm_InitStruct(&page.nmea);
    });
}

// New means an input event this turn and a bit of the group set on the page. The bits stay set
// until the input task clears them, so without the event test old data would count as new every
// turn.
KtxStatus txo_GetNewSourceData(int32_t* isNew, uint32_t events, uint32_t mask, int index)
{
    return underLocks({index}, [isNew, events, mask, index] {
        *isNew = events != 0 && (data(index).receivedMask & mask) != 0 ? 1 : 0;
        return KTX_SUCCESS;
    });
}

KtxStatus txo_ResetSourceData(int index, uint32_t mask)
{
    return underLocks({index}, [index, mask] {
        for (int n = 0; n < kSentenceTable; ++n) {
            if ((mask & (1u << n)) && ResetFuncTable[n]) {
                ResetFuncTable[n](&data(index).nmea);
            }
        }
        return KTX_SUCCESS;
    });
}

// Moves the settings rather than copying them: the source is reset so that one request is not
// taken twice. Both locks are held throughout, so a writer that takes the back end's lock cannot
// add a request between copy and reset, where it would be lost.
KtxStatus txo_CopySensorInitInfo()
{
    return underLocks({KTX_PAGE_NMEA_BKEND_DB, KTX_PAGE_NMEA_OUTPUT}, [] {
        SensorBlock& backend = data(KTX_PAGE_NMEA_BKEND_DB).sensor;
        SensorBlock& output = data(KTX_PAGE_NMEA_OUTPUT).sensor;
        sb_CopySesorInitStruct(&backend, &output);
        sb_CopySensorRequestStruct(&backend, &output);
        sb_ResetSensorInitStruct(&backend);
        return sb_ResetSensorRequestStruct(&backend);
    });
}

KtxStatus txo_SendSensorInitInfo()
{
    return underLocks({KTX_PAGE_NMEA_OUTPUT}, [] {
        SensorBlock& block = data(KTX_PAGE_NMEA_OUTPUT).sensor;
        int32_t pending[SB_FREQUENCIES];
        for (int s = 0; s < SB_FREQUENCIES; ++s) {
            pending[s] = block.frequencies[s].send;
        }
        KtxStatus result = sendPending(pending, SB_FREQUENCIES, [&block](char* sentence, int32_t sensor) {
            return sb_EncodeHDF(sentence, sensor, block.frequencies[sensor].value);
        });
        if (result == KTX_SUCCESS) {
            result = sendPending(&block.altimeterSetting.send, 1, [&block](char* sentence, int32_t) {
                return sb_EncodeHDA(sentence, block.altimeterSetting.value, block.altimeterSetting.unit);
            });
        }
        if (result == KTX_SUCCESS) {
            sb_ResetSensorInitStruct(&block);
            sb_ResetHDAFields(&block);
        }
        return result;
    });
}

KtxStatus txo_SendSensorRequests()
{
    return underLocks({KTX_PAGE_NMEA_OUTPUT}, [] {
        SensorBlock& block = data(KTX_PAGE_NMEA_OUTPUT).sensor;
        // Each slice of the flags counts from 0, so the encoder receives the mode or step within
        // its slice: the flag at SB_REQUEST_CALIBRATION_FIRST + 2 is encoded as 2.
        KtxStatus result = sendPending(block.requests + SB_REQUEST_LOG_FIRST, SB_REQUEST_LOG_MODES, sb_EncodeMDR);
        if (result == KTX_SUCCESS) {
            result = sendPending(block.requests + SB_REQUEST_CALIBRATION_FIRST, SB_REQUEST_CALIBRATION_STEPS,
                                 sb_EncodeCOC);
        }
        if (result == KTX_SUCCESS) {
            sb_ResetSensorRequestStruct(&block);
        }
        return result;
    });
}

void txo_Start(TxoTask* task)
{
    const uint32_t now = KTX_Retrieve_Clock();
    for (int r = 0; r < TXO_WATCH_RECORDS; ++r) {
        const WatchRow& row = kWatch[r];
        // lastData starts at the current tick, so the GPS record gets its full time-outs before it
        // counts as stale or lost.
        txo_InitInputStatusItem(&task->watch[r], row.mask, row.alarm, TXO_STALE_TIMEOUT, TXO_LOST_TIMEOUT,
                                NMEA_EV_INPUT1, row.state, now, row.state);
    }
    for (int i = 0; i < TXO_OUT_ITEMS; ++i) {
        txo_SetOutTableItem(&task->out[i], kOut[i].sentence, kOut[i].period);
    }
    for (int i = 0; i < TXO_SENSOR_OUT_ITEMS; ++i) {
        txo_SetSensorOutTableItem(&task->sensorOut[i], kSensorOut[i].sentence, kSensorOut[i].period);
    }
    Handle_Error(txo_InitNmeaPool(KTX_PAGE_NMEA_OUTPUT));
    Handle_Error(txo_InitNmeaPool(KTX_PAGE_NMEA_BKEND_DB));
    Handle_Error(underLocks({KTX_PAGE_NMEA_OUTPUT}, [] {
        NmeaDatabasePage& output = data(KTX_PAGE_NMEA_OUTPUT);
        output.sensorReceivedMask = 0;
        return sb_InitStruct(&output.sensor);
    }));
    // Comes last, so a task waiting for it finds the output and back-end databases initialised.
    Handle_Error(Release_Semaphore(KTX_SEM_EO_INIT));
}

void txo_Cycle(TxoTask* task)
{
    KTX_Task_Suspend_Point();
    uint32_t flags = 0;
    uint32_t events = 0;
    // Without an event the turn still goes on with events at 0, so that the watch records age and
    // silence is noticed.
    if (Handle_Error(Retrieve_Event(KTX_EV_NMEA, TXO_EVENT_MASK, &flags, TXO_EVENT_TRIES)) == KTX_SUCCESS) {
        events = flags & TXO_EVENT_MASK;
    }
    const uint32_t now = KTX_Retrieve_Clock();

    if (events & NMEA_EV_GPS_OFF) {
        std::printf("TASK OUT: Event(s) %d received\n", static_cast<int>(events));
        // Clears the GPS fields at once instead of after the stale time-out. The watch record is
        // not touched here and ages on its own to the lost alarm.
        resetGroup(task->watch[TXO_WATCH_GPS].mask);
    }

    bool isNew[TXO_WATCH_RECORDS];
    for (int r = 0; r < TXO_WATCH_RECORDS; ++r) {
        isNew[r] = watch(task->watch[r], events, r, now);
    }

    // The settings and the altimeter fields move to the output page first, as the two senders read
    // them there.
    if (events & NMEA_EV_SENSOR_SEND) {
        Handle_Error(txo_CopySensorInitInfo());
        Handle_Error(underLocks({KTX_PAGE_NMEA_BKEND_DB, KTX_PAGE_NMEA_OUTPUT}, [] {
            SensorBlock& backend = data(KTX_PAGE_NMEA_BKEND_DB).sensor;
            sb_CopyHDAFields(&backend, &data(KTX_PAGE_NMEA_OUTPUT).sensor);
            return sb_ResetHDAFields(&backend);
        }));
        Handle_Error(txo_SendSensorInitInfo());
        Handle_Error(txo_SendSensorRequests());
    }

    // An input event leads here even if no group is new; the echoed mask and the output database
    // are then still passed on.
    if (events & NMEA_EV_INPUTS) {
        Handle_Error(copyNewData(*task, isNew));
    }
}

void* Task_External_Output(void* /*argument*/)
{
    TxoTask task;
    txo_Start(&task);
    for (;;) {
        txo_Cycle(&task);
    }
}
