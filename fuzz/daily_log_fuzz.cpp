// A daily-log file on the card (LOG/NAME.dat) recalled through the log's
// recall and drawn by the daily-log window in every distance unit. A file
// shorter than the record is refused and leaves the record as it was; a
// longer one gives the record its first 220 bytes, whatever they hold, and
// the window draws them without a fault.
#include "frontend/info/autolog.h"
#include "frontend/info/wm_dailylog.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_tables.h"

#include "chart/cfa.h"
#include "fuzz/fuzz_support.h"
#include "platform/sys_display.h"
#include "ui/wfr_init.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kName = "FUZZ";

FrontEndDBase* prepare()
{
    static FrontEndDBase* const db = [] {
        fuzz_Require(std::freopen("/dev/null", "w", stdout) != nullptr, "stdout cannot be silenced");
        fuzz_Sandbox();
        fuzz_Require(Smartcpy_Init() == 0, "the frame buffer cannot be mapped");
        fuzz_Require(cfa_Init() == KTX_SUCCESS, "the card table cannot be set up");
        FrontEndDBase* record = fe_GetFrontendDB();
        *record = FrontEndDBase{};
        record->settings = KTXPage_ConstPageID;
        fe_SetConstPageDefaults(record->settings);
        pc_SetDouble(record->settings, PC_TIME_OFFSET, -13000.0);   // local time 1 h 30 min west
        fuzz_Require(wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr) == KTX_SUCCESS,
                     "the toolkit cannot start");
        fuzz_Require(fe_CreateAllTables(0) == KTX_SUCCESS, "the tables cannot be installed");
        WinVideoMode mode = {240, 320, nullptr};
        fuzz_Require(wfr_ProcessEvent(nullptr, WEV_SetVideoMode, &mode, nullptr, &scrfull) == KTX_SUCCESS,
                     "the screen cannot be set up");
        fuzz_Require(WN_WinCreate(&DailyLogWD, &DailyLogInfo) == KTX_SUCCESS, "the window cannot be built");
        fe_SUB_InitLogData(record->settings + PC_DAILY_LOG);
        fuzz_Require(wm_OpenDailyLogWindow(record) == KTX_SUCCESS, "the window cannot be opened");
        return record;
    }();
    return db;
}

std::string logFile()
{
    char directory[CFA_PATH_CHARS] = {};
    cfa_GetPath(CFA_DIR_LOGS, directory);
    return std::string(directory) + "/" + kName + ".dat";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FrontEndDBase* db = prepare();
    FuzzInput guard;
    uint8_t* log = db->settings + PC_DAILY_LOG;
    fe_SUB_InitLogData(log);
    const std::vector<uint8_t> before(log, log + DLOG_SIZE);
    fuzz_WriteFile(logFile(), data, size);
    const KtxStatus recalled = AutoLog_ReadLogData(db, kName);
    if (size < DLOG_SIZE) {
        fuzz_Require(recalled == AL_FILE_FAILED, "a file shorter than the record is taken");
        fuzz_Require(std::memcmp(log, before.data(), DLOG_SIZE) == 0, "a refused file changed the record");
    } else {
        fuzz_Require(recalled == KTX_SUCCESS, "a file holding a whole record is refused");
        fuzz_Require(std::memcmp(log, data, DLOG_SIZE) == 0, "the record is not the file's first 220 bytes");
    }
    // The window redraws a recalled record as the log menus show it: the
    // changed flag as the file gives it, then forced in each unit.
    fuzz_Require(!ktx_IsFatal(wm_UpdateDailyLogWindow(db, 0)), "the window does not draw a recalled record");
    const std::vector<uint8_t> drawn(log, log + DLOG_SIZE);
    for (int32_t unit = 1; unit <= 4; ++unit) {
        pc_SetInt(db->settings, PC_DISTANCE_UNIT, unit);
        pc_SetInt(db->settings, PC_SPEED_UNIT, unit <= 2 ? 1 : unit - 1);
        fuzz_Require(!ktx_IsFatal(wm_UpdateDailyLogWindow(db, 1)), "the window does not draw a recalled record");
    }
    pc_SetInt(log, DLOG_CHANGED, pc_GetInt(drawn.data(), DLOG_CHANGED));
    fuzz_Require(std::memcmp(log, drawn.data(), DLOG_SIZE) == 0, "drawing changed the record beyond its flag");
    return 0;
}
