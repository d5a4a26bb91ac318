// Opening charts: the base chart with the first view, and a card chart with
// its companion files, each into both handles of its slot.
#include "chart/cha_load.h"

#include "chart/cfa.h"
#include "chart/ch2_choose.h"
#include "chart/ch2_view.h"
#include "chart/cha.h"
#include "chart/cha_read.h"
#include "chart/chart_status.h"
#include "chart/popup/chart_popups.h"
#include "platform/ktx_sync.h"

#include <fcntl.h>
#include <strings.h>

#include <cstdio>
#include <cstring>

namespace {

// Opens chart files into numbered slots, each with two read-only handles, ChInfo and drch_cfFile.
// A card chart is looked up in the chart directory, opened into the slot after the last counted
// chart, checked for its kind, given its map directory and then joined by its companions. Once it
// is counted, a failure goes through cha_ForgetChart, which undoes the steps taken so far.
// cha_InitView belongs before all this, since it closes every slot and sets up the map table
// before it opens the base chart.
int32_t directorySearches = 0;

constexpr int32_t kWaitForever = -1;

int openReadOnly(const char* path) { return po_open(path, O_RDONLY, 0); }

struct Lookup {
    const char* name;
    const char* extension;   // without the dot
    bool found;
};

// Compares stem and extension whole and without regard to case, since the search also yields names
// that merely hold the extension. Answering false on a match ends the search.
bool matches(const ChaFoundName& found, void* context)
{
    Lookup* lookup = static_cast<Lookup*>(context);
    if (strcasecmp(found.stem, lookup->name) == 0 && strcasecmp(found.extension, lookup->extension) == 0) {
        lookup->found = true;
        return false;
    }
    return true;
}

bool stopAtFirst(const ChaFoundName&, void*) { return false; }

// The chart and its companions' families that hold maps.
MapDirectory* directoryOf(int family)
{
    // fe_GetMapDirectory leaves the pointer alone for a family without maps, so null is the answer
    // for such a family.
    MapDirectory* directory = nullptr;
    fe_GetMapDirectory(&directory, family);
    return directory;
}

void reportRefused(const char* name, KtxStatus code)
{
    std::printf("Chart file %s%s refused: 0x%08X\n", name, CHA_CHART_EXTENSION, static_cast<unsigned>(code));
}

// Opens a file into both handles of a slot; false (both closed) when either
// open fails.
bool openTwice(int32_t slot, const char* path)
{
    ChInfo[slot] = openReadOnly(path);
    if (ChInfo[slot] < 0) {
        // A failed open is stored as CHA_CLOSED because the other functions test for that value,
        // not for a negative handle.
        ChInfo[slot] = CHA_CLOSED;
        return false;
    }
    drch_cfFile[slot] = openReadOnly(path);
    if (drch_cfFile[slot] < 0) {
        drch_cfFile[slot] = CHA_CLOSED;
        cha_CloseSlot(slot);
        return false;
    }
    return true;
}

// Opens the companions of chart n; a companion that fails is skipped.
void openCompanions(const char* name, int32_t chart)
{
    for (int family = CHA_FAMILY_PANORAMIC; family <= CHA_FAMILY_AERIAL; ++family) {
        const char* extension = CHA_COMPANION_EXTENSIONS[family - 1];
        if (!cha_ChartDirectoryHolds(name, extension)) {
            continue;
        }
        char path[CFA_PATH_CHARS];
        cfa_MakeFullPath(name, extension, CFA_DIR_CHARTS, path);
        // Example: the ".psg" file (family 2) of chart 3 goes to slot 2 * 50 + 3 = 103.
        const int32_t slot = family * CHA_CHARTS + chart;
        if (!openTwice(slot, path)) {
            continue;
        }
        // Only these two families have a map directory to load; the others stay open as bare
        // handles.
        if (family != CHA_FAMILY_PANORAMIC && family != CHA_FAMILY_PORT_GUIDE) {
            continue;
        }
        const KtxStatus loaded = cdt_loadMapDir(slot);
        // Stricter than for the chart itself: any status but KTX_SUCCESS drops the companion,
        // while cha_OpenChartFile gives up its chart on fatal ones only.
        if (loaded != KTX_SUCCESS) {
            // A damaged or unreadable companion is dropped; its chart stays.
            if (ktx_IsFatal(loaded)) {
                std::printf("Chart file %s%s dropped: 0x%08X\n", name, extension, static_cast<unsigned>(loaded));
            }
            if (MapDirectory* directory = directoryOf(family)) {
                ch2_ReleaseMaps(directory, slot);
            }
            cha_CloseSlot(slot);
        }
    }
}

} // namespace

int32_t cha_GetDirectorySearches() { return directorySearches; }
void cha_ResetDirectorySearches() { directorySearches = 0; }

int32_t cha_SearchChartDirectory(const char* extension, bool (*visit)(const ChaFoundName& found, void* context),
                                 void* context)
{
    char pattern[CFA_PATH_CHARS];
    cfa_MakeFullPath("*", extension, CFA_DIR_CHARTS, pattern);
    ++directorySearches;
    PcSearchRecord record{};
    int32_t seen = 0;
    for (int more = pc_gfirst(&record, pattern); more; more = pc_gnext(&record)) {
        ++seen;
        ChaFoundName found{};
        const size_t n = strnlen(record.name, PC_NAME_CHARS);
        std::memcpy(found.stem, record.name, n);
        std::memcpy(found.extension, record.extension, strnlen(record.extension, PC_EXTENSION_CHARS));
        std::memcpy(found.name, found.stem, n);
        // A full name field has no terminator, so the device reads on into the extension: stem
        // ABCDEFGHI with extension QX2 gives the name ABCDEFGHIQX2. The zeroed found terminates
        // all three strings.
        if (n == PC_NAME_CHARS) {
            std::memcpy(found.name + n, found.extension, std::strlen(found.extension));
        }
        if (!visit(found, context)) {
            break;
        }
    }
    pc_gdone(&record);
    return seen;
}

int cha_ChartDirectoryHolds(const char* name, const char* extension)
{
    // The extension must start with its dot: the search takes it with the dot, the comparison
    // without.
    Lookup lookup = {name, extension + 1, false};
    cha_SearchChartDirectory(extension, matches, &lookup);
    return lookup.found ? 1 : 0;
}

void cha_CloseSlot(int32_t slot)
{
    if (slot < 0 || slot >= CHA_SLOTS) {
        return;
    }
    for (int* handle : {&ChInfo[slot], &drch_cfFile[slot]}) {
        if (*handle != CHA_CLOSED) {
            po_close(*handle);
            *handle = CHA_CLOSED;
        }
    }
    // Cached pages are keyed by slot, not by file: left in place, they would be served as bytes of
    // the next file opened here.
    ResetChartIDBuff(slot);
}

void cha_ForgetChart(int32_t chart)
{
    for (int family = CHA_FAMILY_CHART; family < CHA_FAMILIES; ++family) {
        const int32_t slot = family * CHA_CHARTS + chart;
        // The families from CHA_CONTEXT_FAMILIES up have no map directory, only handles to close.
        if (family < CHA_CONTEXT_FAMILIES) {
            if (MapDirectory* directory = directoryOf(family)) {
                ch2_ReleaseMaps(directory, slot);
            }
        }
        cha_CloseSlot(slot);
    }
    std::strcpy(ChartNames[chart], CHA_FREE_NAME);
    // Only the last chart lowers the count: forgetting chart 2 of 3 leaves it at 3. To empty the
    // list, go from the highest chart down.
    if (chart == NumOfLoadedCharts && NumOfLoadedCharts > 0) {
        --NumOfLoadedCharts;
    }
}

KtxStatus cha_InitMapTable()
{
    // The screen size comes from the chart family's context, which is why cha_InitView runs
    // ctk2r_InitMapContext first.
    MapContext* context = nullptr;
    fe_GetMapContext(&context, CHA_FAMILY_CHART);
    return cdt_Init(context->screenWidth, context->screenHeight, 0);
}

KtxStatus cha_OpenChartFile(const char* name, int32_t cardCheck)
{
    // Card charts take slots 1 to 49; a chart 50 would land on slot 50, the first of the next
    // family.
    if (NumOfLoadedCharts >= CHA_MAX_CARD_CHARTS) {
        return CFA_LIST_FULL;
    }
    if (cardCheck == 1 && cha_SearchChartDirectory(CHA_CHART_EXTENSION, stopAtFirst, nullptr) == 0) {
        return CFA_NO_CHART;
    }
    if (name[0] == '\0') {
        return CFA_EMPTY_NAME;
    }
    if (!cha_ChartDirectoryHolds(name, CHA_CHART_EXTENSION)) {
        reportRefused(name, CFA_CHART_REFUSED);
        return CFA_CHART_REFUSED;
    }
    char path[CFA_PATH_CHARS];
    cfa_MakeFullPath(name, CHA_CHART_EXTENSION, CFA_DIR_CHARTS, path);
    const int32_t chart = NumOfLoadedCharts + 1;
    ChInfo[chart] = openReadOnly(path);
    if (ChInfo[chart] < 0) {
        ChInfo[chart] = CHA_CLOSED;
        return CFA_CHART_NOT_OPENED;
    }
    // Counted from here on, so that cha_ForgetChart takes the count back if a later step fails.
    NumOfLoadedCharts = chart;
    drch_cfFile[chart] = openReadOnly(path);
    if (drch_cfFile[chart] < 0) {
        drch_cfFile[chart] = CHA_CLOSED;
        cha_ForgetChart(chart);
        return CFA_CHART_NOT_OPENED;
    }
    int32_t kind = CH2_KIND_UNKNOWN;
    const KtxStatus typed = ch2_GetChartType(chart, &kind);
    if (typed != KTX_SUCCESS || kind != CH2_KIND_CHART) {
        cha_ForgetChart(chart);
        // The console line shows the reader's own code when it is fatal; the caller gets
        // CFA_CHART_REFUSED either way.
        reportRefused(name, ktx_IsFatal(typed) ? typed : CFA_CHART_REFUSED);
        return CFA_CHART_REFUSED;
    }
    std::snprintf(ChartNames[chart], sizeof ChartNames[chart], "%s", name);
    const KtxStatus maps = cdt_loadMapDir(chart);
    if (ktx_IsFatal(maps)) {
        cha_ForgetChart(chart);
        reportRefused(name, maps);
        return CFA_CHART_REFUSED;
    }
    openCompanions(name, chart);
    return typed;
}

KtxStatus cha_InitView(int32_t width, int32_t height, float* range)
{
    const KtxStatus held = Obtain_Semaphore(KTX_SEM_CF_SEM, kWaitForever);
    if (ktx_IsFatal(held)) {
        return held;
    }
    // Every return after the semaphore is obtained must go through finish, or CF_SEM stays taken.
    const auto finish = [](KtxStatus result) {
        Release_Semaphore(KTX_SEM_CF_SEM);
        return result;
    };
    MapContext* context = nullptr;
    MapDirectory* directory = nullptr;
    fe_GetMapContext(&context, CHA_FAMILY_CHART);
    fe_GetMapDirectory(&directory, CHA_FAMILY_CHART);
    KtxStatus result = ctk2r_InitMapContext(context, width, height);
    if (ktx_IsFatal(result)) {
        return finish(result);
    }
    CACHE_Reset();
    for (int32_t slot = 0; slot < CHA_SLOTS; ++slot) {
        cha_CloseSlot(slot);
    }
    result = cha_InitMapTable();
    if (ktx_IsFatal(result)) {
        return finish(result);
    }
    cdt_initMapdir(CHA_FAMILY_CHART);

    result = OperationInProgress_OpenInCenter();
    if (ktx_IsFatal(result)) {
        return finish(result);
    }
    // The base chart is not counted: with the count at 0 it takes slot 0, and the first card chart
    // takes slot 1.
    const int32_t base = NumOfLoadedCharts;
    if (!openTwice(base, CHA_BASE_CHART_PATH)) {
        OperationInProgress_Close();
        return finish(CFA_BASE_CHART_NOT_OPENED);
    }
    std::strcpy(ChartNames[base], CHA_BASE_CHART_NAME);
    result = cdt_loadMapDir(base);
    if (ktx_IsFatal(result)) {
        // A damaged base chart is as good as none.
        ch2_ReleaseMaps(directory, base);
        cha_CloseSlot(base);
        OperationInProgress_Close();
        return finish(CFA_BASE_CHART_NOT_OPENED);
    }
    result = OperationInProgress_Close();
    if (ktx_IsFatal(result)) {
        return finish(result);
    }

    const NvMeterPos first = {CHA_FIRST_VIEW_X, CHA_FIRST_VIEW_Y};
    int32_t centred = 0;
    result = ctk2r_ChooseView(context, directory, &first, 1, CHA_FIRST_VIEW_RANGE, CH2_PREFER_WHOLE_MAP, 0, &centred);
    // range stays unwritten unless the view was chosen with KTX_SUCCESS.
    if (result == KTX_SUCCESS) {
        result = ctk2r_GetViewRange(context, range);
    }
    return finish(result);
}
