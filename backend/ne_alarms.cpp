// The engine's navigation and user alarms and the data-log request flag.
#include "backend/ne_engine.h"

#include "platform/ktx_queue.h"

// Switches alarms on and off by comparing the wanted condition with the raised flag, so a message
// goes out only when the state changes. It also holds the request flag and the acquisition stamp
// with which the sensor manager recognises a log it has already offered.
int32_t BDLReqFlag = 0;
UtHmsTime LastBDLAcqTime = {};
UtGpDate LastBDLAcqDate = {};

void SetBDLReqFlag(int32_t flag) { BDLReqFlag = flag; }

int32_t GetBDLReqFlag() { return BDLReqFlag; }

KtxStatus Alarm_On(NeNavAlarm* alarm)
{
    // Set before sending, so a failed send is not repeated by the managers.
    alarm->raised = 1;
    return Send_Alarm(alarm->code, NE_ALARM_ON);
}

KtxStatus Alarm_Off(NeNavAlarm* alarm)
{
    alarm->raised = 0;
    return Send_Alarm(alarm->code, NE_ALARM_OFF);
}

KtxStatus Nav_Alarm_Manager(NeNavAlarm* alarm)
{
    switch (alarm->enabled) {
    case 0:
        return alarm->raised ? Alarm_Off(alarm) : KTX_SUCCESS;
    case 1:
        return alarm->raised ? KTX_SUCCESS : Alarm_On(alarm);
    default:
        return KTX_ERR_GENERAL;
    }
}

KtxStatus User_Alarm_Manager(NeUserAlarm* table, int first, int last)
{
    // The last index is included, but the table size limits it.
    for (int i = first; i <= last && i < NE_USER_ALARMS; ++i) {
        NeUserAlarm& entry = table[i];
        NeNavAlarm& alarm = entry.alarm;
        KtxStatus result = KTX_SUCCESS;
        if (alarm.enabled == 0) {
            result = alarm.raised ? Alarm_Off(&alarm) : KTX_SUCCESS;
        } else if (alarm.enabled == 1) {
            // A positive upper or a negative lower margin counts as outside: an upper margin of
            // 0.5 raises the alarm, two zero margins clear it.
            bool outside = (alarm.code & NE_ALARM_CLASS_MASK) == NE_ALARM_CLASS_USER &&
                           (entry.upperMargin > 0.0 || entry.lowerMargin < 0.0);
            if (outside) {
                result = alarm.raised ? KTX_SUCCESS : Alarm_On(&alarm);
            } else {
                result = alarm.raised ? Alarm_Off(&alarm) : KTX_SUCCESS;
            }
        } else {
            return KTX_ERR_GENERAL;
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return KTX_SUCCESS;
}
