// The card: its directory table, presence, status polling and the alarms of
// card and chart results.
#include "chart/cfa.h"
#include "chart/cfa_edition.h"

#include "chart/cha.h"
#include "chart/chart_neighbours.h"
#include "chart/chart_status.h"
#include "platform/cfapi.h"
#include "platform/sys_devices.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

// Builds the table of card directories that paths are made from, follows the card's coming and
// going, and turns result codes into front-end alarms. cfa_Init has to run before paths are built,
// since the directory texts are empty until then. cfa_CheckStatus compares the card's presence
// with the shared CF_Status and reports only changes: an arrival starts the file system, a
// departure closes what was open on the card.
CfControl CF_Control;
int32_t CF_Status = CFA_STATUS_UNKNOWN;

namespace {

// Paths after the card root, by directory index; index 7 is the root
// itself. The user's data lie in the edition's folder (`userData`) and its
// sub-folders.
constexpr const char* kUserData = nullptr;
struct Directory {
    const char* folder;
    const char* below;
};
// Rows follow the CFA_DIR numbers. A null folder is filled in by cfa_Init from the linked
// edition's data.
constexpr Directory kDirectories[CFA_DIRECTORY_COUNT] = {
    {"/QUILLARE/CHARTS", ""},  {"/TERVIK", ""},          {kUserData, ""},
    {kUserData, "/ROUTES"},    {kUserData, "/MARKERS"},  {kUserData, "/TRACKS"},
    {"/QUILLARE/CHARTS/PB", ""}, {"", ""},               {"/QUILLARE/CHARTS/TOPDOWN", ""},
    {"/QUILLARE/CHARTS", ""},  {kUserData, "/LOG"},
};

struct Warning {
    KtxStatus code;
    int alarm;
};
constexpr Warning kWarnings[] = {
    {CFA_NO_CARD, 39},  {CFA_SHORT_WRITE, 40}, {CFA_CODE_107, 42},      {CFA_CODE_118, 42},
    {CFA_CODE_119, 42}, {CFA_CODE_11A, 45},    {CFA_CHART_REFUSED, 44}, {CFA_NO_CHART, 46},
};
constexpr int kOtherAlarm = 41;

const char* directory(int index)
{
    // The limit is the table's room, not the eleven rows in use; the spare rows were zeroed and
    // read as empty text.
    return index >= 0 && index < CFA_DIRECTORY_ROOM ? CF_Control.path[index] : "";
}

} // namespace

KtxStatus cfa_Init()
{
    std::memset(&CF_Control, 0, sizeof CF_Control);
    for (int i = 0; i < CFA_DIRECTORY_COUNT; ++i) {
        const Directory& d = kDirectories[i];
        std::snprintf(CF_Control.path[i], CFA_PATH_BYTES, "%s%s%s", PC_CARD_ROOT,
                      d.folder ? d.folder : be_Edition.userDataFolder, d.below);
    }
    CF_Control.count = CFA_DIRECTORY_COUNT;
    // With the status unknown, the next poll treats a card already in place as newly inserted.
    CF_Status = CFA_STATUS_UNKNOWN;
    return KTX_SUCCESS;
}

KtxStatus cfa_MakeFullPath(const char* name, const char* extension, int index, char* out)
{
    // A pilot book name joins the directory text directly, so name "X" gives a path ending in
    // "PBX" plus the extension.
    const char* separator = index == CFA_DIR_PILOT_BOOKS ? "" : "/";
    // Longer paths are cut; out must hold CFA_PATH_CHARS bytes.
    std::snprintf(out, CFA_PATH_CHARS, "%s%s%s%s%s", CF_Control.prefix, directory(index), separator, name,
                  extension);
    return KTX_SUCCESS;
}

KtxStatus cfa_GetPath(int index, char* out)
{
    std::snprintf(out, CFA_PATH_CHARS, "%s%s", CF_Control.prefix, index == -1 ? "" : directory(index));
    return KTX_SUCCESS;
}

int cfa_IsPresent() { return sys_Removable_Card_Presence(); }

KtxStatus cfa_CheckStatus(int, int32_t* status)
{
    KtxStatus result = KTX_SUCCESS;
    // A first poll without a card reports no removal, and the status stays unknown.
    bool unknownOrNone = CF_Status == CFA_STATUS_NO_CARD || CF_Status == CFA_STATUS_UNKNOWN;
    if (cfa_IsPresent()) {
        if (unknownOrNone) {
            CF_Status = CFA_STATUS_SEEN;
            if (pc_system_init(0) == 1) {
                CF_Status = CFA_STATUS_READY;
            } else {
                // The status stays at seen after a failed start, so later polls do not try again
                // until the card has gone and come back. The insertion is still reported.
                cfa_WarningManager(CFA_NOT_OPENED);
            }
            result = CFA_CARD_INSERTED;
        }
    } else if (!unknownOrNone) {
        CF_Status = CFA_STATUS_NO_CARD;
        // Open files are closed before the sync, and the file system is shut down last.
        cha_CloseChartFile();
        iitForceFileClose();
        sync();
        pc_system_close(0);
        result = CFA_CARD_REMOVED;
    }
    *status = CF_Status;
    return result;
}

KtxStatus cfa_WarningManager(KtxStatus code)
{
    // Codes without a row in the table keep this general alarm.
    int alarm = kOtherAlarm;
    for (const Warning& warning : kWarnings) {
        if (warning.code == code) {
            alarm = warning.alarm;
        }
    }
    return fe_SetAlarmToShow(alarm);
}
