// The chart slots: their two handles, the chart names, the reader sides and
// closing the chart set.
#include "chart/cha.h"

#include "chart/ap_read_layer.h"
#include "chart/cfa.h"
#include "chart/cha_read.h"
#include "chart/chart_neighbours.h"
#include "chart/chart_status.h"
#include "chart/gp_ap.h"
#include "platform/cfapi.h"
#include "platform/neighbours.h"

#include <atomic>
#include <cstring>

namespace {

// Holds the state the chart slots share: two handles per slot, one name per chart and the count of
// card charts. Handles start as CHA_CLOSED, the one value the functions here take as closed, and
// cha_CloseChartFile brings handles, names and count back to an unloaded state. The cached readers
// ask cha_ReaderSide which half of a cache is theirs, which depends on SetFEthreadID having run.
constexpr std::array<int, CHA_SLOTS> closedSlots()
{
    std::array<int, CHA_SLOTS> slots{};
    slots.fill(CHA_CLOSED);
    return slots;
}

// The front-end thread, readable once frontEndKnown is set.
pthread_t frontEndThread;
std::atomic<bool> frontEndKnown{false};

constexpr const char* kClosedChartCode = "DEDAZ";

void closeHandle(int& handle)
{
    if (handle != CHA_CLOSED) {
        po_close(handle);
        handle = CHA_CLOSED;
    }
}

} // namespace

std::array<int, CHA_SLOTS> ChInfo = closedSlots();
std::array<int, CHA_SLOTS> drch_cfFile = closedSlots();
char ChartNames[CHA_CHARTS][CHA_NAME_CHARS + 1];
int32_t NumOfLoadedCharts = 0;

void SetFEthreadID(pthread_t thread)
{
    frontEndThread = thread;
    // Stored after the thread id with release order, so a reader that sees the flag through its
    // acquire load also sees the id.
    frontEndKnown.store(true, std::memory_order_release);
}

int cha_ReaderSide()
{
    if (frontEndKnown.load(std::memory_order_acquire) && pthread_equal(pthread_self(), frontEndThread)) {
        return CHA_SIDE_FRONT_END;
    }
    // Until SetFEthreadID has run, the front-end thread itself is answered as the other side.
    return CHA_SIDE_OTHER;
}

KtxStatus cha_CloseChartFile()
{
    CACHE_Reset();
    fe_SetChartCode(kClosedChartCode);
    for (int slot = 0; slot < CHA_SLOTS; ++slot) {
        closeHandle(ChInfo[slot]);
        closeHandle(drch_cfFile[slot]);
    }
    for (auto& name : ChartNames) {
        std::strcpy(name, CHA_FREE_NAME);
    }
    NumOfLoadedCharts = 0;
    return KTX_SUCCESS;
}

int cha_IsChartLoaded(ChartSlot slot)
{
    return slot >= 0 && slot < CHA_SLOTS && ChInfo[slot] != CHA_CLOSED ? 1 : 0;
}

int cha_IsVellumaChartLoaded()
{
    const ChartSlot first = CHA_FAMILY_PORT_DATABASE * CHA_CHARTS;
    // Runs from the base chart's slot through the last counted chart's: with 2 card charts, first
    // to first + 2. The second bound keeps it inside the family.
    for (ChartSlot slot = first; slot <= first + NumOfLoadedCharts && slot < first + CHA_CHARTS; ++slot) {
        if (ChInfo[slot] != CHA_CLOSED) {
            return 1;
        }
    }
    return 0;
}

KtxStatus cha_GetChartFileName(ChartSlot slot, char* name)
{
    if (slot < 0 || slot >= CHA_SLOTS) {
        return CHA_BAD_SLOT;
    }
    // A companion shares its chart's name: slot 103 gives 103 % 50 = 3. The whole array is copied,
    // so name needs room for CHA_NAME_CHARS + 1 bytes.
    std::memcpy(name, ChartNames[slot % CHA_CHARTS], sizeof ChartNames[0]);
    return KTX_SUCCESS;
}

int fe_GetNumLoadedCharts() { return NumOfLoadedCharts; }

size_t ap_PhotoPathPrefixLength()
{
    char directory[CFA_PATH_CHARS];
    cfa_GetPath(CFA_DIR_TOPDOWN, directory);
    return std::strlen(directory) + 1;
}

int ap_CheckFile(int, const char* name)
{
    if (!ap_IsPlainFileName(name)) {
        return 0;
    }
    char path[CFA_PATH_CHARS];
    cfa_MakeFullPath(name, "", CFA_DIR_TOPDOWN, path);
    return dc_Check_File(path) == KTX_SUCCESS ? 1 : 0;
}
