// Loading every chart of the card with its companions, the list of loaded
// charts, and unloading them again.
#include "chart/cha_load.h"

#include "chart/cfa.h"
#include "chart/ch2_choose.h"
#include "chart/ch2_resource.h"
#include "chart/cha.h"
#include "chart/chart_frontend.h"
#include "chart/chart_status.h"
#include "chart/xp/xp_s57cd.h"

#include <cstdio>
#include <cstring>

namespace {

// Names found in the chart directory, each once, in directory order.
constexpr int kMaxNames = CFA_MAX_FILES;
struct FoundNames {
    int32_t count;
    char names[kMaxNames][sizeof(ChaFoundName::name)];
};
FoundNames foundNames;

bool collect(const ChaFoundName& found, void* context)
{
    FoundNames* list = static_cast<FoundNames*>(context);
    for (int32_t i = 0; i < list->count; ++i) {
        if (std::strcmp(list->names[i], found.name) == 0) {
            return true;
        }
    }
    if (list->count < kMaxNames) {
        std::memcpy(list->names[list->count++], found.name, sizeof found.name);
    }
    return true;
}

// YYYYMMDD as DD/MM/YY.
void shortDate(const char* date, char* out)
{
    std::snprintf(out, CFA_CHART_DATE_CHARS + 1, "%.2s/%.2s/%.2s", date + 6, date + 4, date + 2);
}

// A chart text of at most room characters, terminated; empty when there is none.
void chartText(uint16_t id, int32_t room, char* out)
{
    uint8_t text[XP_TEXT_ROOM + 1] = {};
    int32_t length = room;
    const KtxStatus found = xp_ch2_GetResourceText(id, &stkResourcesForEchart, text, &length);
    if (ktx_IsFatal(found) || (found != KTX_SUCCESS && found != CH2_SYSTEM_TEXT) || length < 0) {
        length = 0;
    }
    length = length < room ? length : room;
    std::memcpy(out, text, static_cast<size_t>(length));
    out[length] = '\0';
}

// The entry of the chart just opened into slot n, from its chart info and
// texts; false for a chart whose chart info the reader refuses.
bool describe(const char* name, int32_t chart, CartInfo* entry)
{
    ChartInfo info{};
    const KtxStatus read = ch2_ChartInfo(chart, &info);
    if (read != KTX_SUCCESS) {
        std::printf("Chart file %s%s refused: 0x%08X\n", name, CHA_CHART_EXTENSION, static_cast<unsigned>(read));
        return false;
    }
    *entry = CartInfo{};
    std::snprintf(entry->name, sizeof entry->name, "%s", name);
    shortDate(info.firstDate, entry->firstDate);
    shortDate(info.secondDate, entry->secondDate);
    entry->horizontalDatum = info.horizontalDatum;
    entry->slot = chart;
    // A fresh load: a slot number may have held another chart before.
    ctk2r_InitResourceContext(&stkResourcesForEchart);
    int32_t languages = 0;
    const KtxStatus loaded = ctk2r_LoadResourceContext(&stkResourcesForEchart, chart, &languages);
    if (loaded == KTX_SUCCESS && languages > 0) {
        chartText(info.titleTextId, CFA_CHART_TITLE_CHARS, entry->title);
        chartText(info.codeTextId, CFA_CHART_CODE_CHARS, entry->code);
    }
    ctk2r_InitResourceContext(&stkResourcesForEchart);
    return true;
}

void insertSorted(const CartInfo& entry)
{
    int32_t at = 0;
    while (at < CartInfoArray.count && std::strcmp(CartInfoArray.entries[at].name, entry.name) <= 0) {
        ++at;
    }
    std::memmove(&CartInfoArray.entries[at + 1], &CartInfoArray.entries[at],
                 static_cast<size_t>(CartInfoArray.count - at) * sizeof(CartInfo));
    CartInfoArray.entries[at] = entry;
    ++CartInfoArray.count;
}

// What the blue pages of the charts left in the front-end record: the
// port-services status stays 2 (loaded) and the two summaries stay 1 (some
// site) once one chart has produced them.
struct BluePagesState {
    int32_t status;
    int32_t flags;
    int32_t items;
};

constexpr int32_t kPortDataLoaded = 2, kPortDataNone = 1;

void carryIndications(FrontEndDBase* frontEnd, BluePagesState* carried)
{
    constexpr int32_t kLoaded = kPortDataLoaded, kPresent = 1;
    if (carried->status == kLoaded) {
        frontEnd->portServicesStatus = kLoaded;
    }
    if (carried->flags == kPresent) {
        frontEnd->portFlagSummary = kPresent;
    }
    if (carried->items == kPresent) {
        frontEnd->portItemsSummary = kPresent;
    }
    *carried = {frontEnd->portServicesStatus, frontEnd->portFlagSummary, frontEnd->portItemsSummary};
    // The port-data word: what the spot search, the demo and goto nearest
    // ask of the loaded charts as a whole.
    frontEnd->portData = carried->status == kLoaded ? kPortDataLoaded : kPortDataNone;
}

} // namespace

CartInfoList CartInfoArray;

KtxStatus fe_LoadAllCharts(FrontEndDBase* frontEnd)
{
    CartInfoArray.count = 0;
    frontEnd->portData = kPortDataNone;
    GN_InitServicesList();
    if (!cfa_IsPresent()) {
        return CFA_NO_CARD;
    }
    foundNames.count = 0;
    if (cha_SearchChartDirectory(CHA_CHART_EXTENSION, collect, &foundNames) == 0) {
        return CFA_NO_CHART;
    }
    KtxStatus result = CFA_NO_CHART;
    BluePagesState carried{};
    for (int32_t i = 0; i < foundNames.count; ++i) {
        if (CartInfoArray.count >= CFA_CHART_LIST_ENTRIES) {
            return CFA_LIST_FULL;
        }
        const char* name = foundNames.names[i];
        KtxStatus opened = cha_OpenChartFile(name, 0);
        if (ktx_IsFatal(opened)) {
            return opened;
        }
        if (opened == KTX_SUCCESS) {
            const int32_t chart = NumOfLoadedCharts;
            CartInfo entry;
            if (describe(name, chart, &entry)) {
                insertSorted(entry);
                const KtxStatus bound = fe_InitBluePages(frontEnd, chart);
                if (ktx_IsFatal(bound)) {
                    return bound;
                }
                result = KTX_SUCCESS;
            } else {
                cha_ForgetChart(chart);
                opened = CFA_CHART_REFUSED;
            }
        }
        if (result != KTX_SUCCESS) {
            result = opened;
        }
        carryIndications(frontEnd, &carried);
    }
    if (NumOfLoadedCharts > 0) {
        const KtxStatus window = GN_CreateGNWindow(frontEnd);
        if (ktx_IsFatal(window)) {
            return window;
        }
    }
    fe_SetChartCode(NumOfLoadedCharts > 0 ? "CHART" : "DEDAZ");
    if (result != KTX_SUCCESS) {
        cfa_WarningManager(result);
    }
    const KtxStatus contexts = cha_InitMapTable();
    if (ktx_IsFatal(contexts)) {
        return contexts;
    }
    return result;
}

KtxStatus fe_UnLoadAllCharts(FrontEndDBase* frontEnd)
{
    CartInfoArray.count = 0;
    for (int32_t slot = 0; slot < CHA_SLOTS; ++slot) {
        if (slot != 0) {
            cha_CloseSlot(slot);
        }
    }
    for (int32_t chart = 1; chart < CHA_CHARTS; ++chart) {
        std::strcpy(ChartNames[chart], CHA_FREE_NAME);
    }
    NumOfLoadedCharts = 0;
    for (int family = CHA_FAMILY_CHART; family < CHA_CONTEXT_FAMILIES; ++family) {
        cdt_initMapdir(family);
    }
    const KtxStatus maps = cdt_loadMapDir(0);
    if (ktx_IsFatal(maps)) {
        return maps;
    }
    frontEnd->portData = kPortDataNone;
    return fe_InitBluePages(frontEnd, -1);
}
