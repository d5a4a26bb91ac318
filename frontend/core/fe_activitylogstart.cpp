// The ski and hiking editions' activity-log step of the start-up (alone in
// this file, so that an edition without activity log replaces it at the
// link).
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_activitylog.h"
#include "frontend/core/fe_settings.h"

#include "chart/cfa.h"
#include "platform/handle_error.h"

void fe_StartActivityLog(FrontEndDBase* db)
{
    constexpr int32_t kLogCapacity = 512;
    constexpr int32_t kAutoSaveOn = 1;
    constexpr int32_t kAutoSaveSuspended = 2;
    constexpr int32_t kActivityLogOn = 1;
    uint8_t* pc = db->settings;
    const int32_t autoSave = pc_GetInt(pc, PC_TRACK_AUTOSAVE);
    const bool card = cfa_IsPresent() != 0;
    if (autoSave == kAutoSaveSuspended && card) {
        pc_SetInt(pc, PC_TRACK_AUTOSAVE, kAutoSaveOn);
    } else if (autoSave == kAutoSaveOn && !card) {
        pc_SetInt(pc, PC_TRACK_AUTOSAVE, kAutoSaveSuspended);
    }
    Handle_Error(AutoLog_Init(kLogCapacity, kLogCapacity));
    Handle_Error(pc_GetInt(pc, PC_AUTO_ACTIVITY_LOG) == kActivityLogOn ? AutoLog_Start() : AutoLog_Stop());
}
