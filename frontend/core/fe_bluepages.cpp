// The blue pages of the charts (port services and tide and current
// stations) attached to the front end: binding the two contexts, their
// language and graphic mode, the draw context and the chart-mode icons.
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_bluepages_internal.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_tables.h"

#include "chart/cha.h"
#include "chart/ch2_resource.h"
#include "marine/bp.h"
#include "marine/tc_records.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <cstdio>
#include <cstring>

namespace {

// The single graphic mode the front end draws blue pages in; fe_SUB_InitBPGrphMode searches the
// offered modes for it.
constexpr int32_t kGraphicMode = 1;
constexpr int32_t kGraphicModes = 512;
constexpr int32_t kLanguages = 15;
constexpr int32_t kDrawSelection = 3;

// The index is the settings' language number, so the order must not change. Entry 0 is also the
// fallback when a language is unknown or not offered.
const char* const kLanguageNames[] = {"English", "French", "Spanish", "German", "Italian", "Danish"};

} // namespace

namespace fe_bp {

// The remainder drops any file family from the slot number, so a chart slot and its companion slot
// both give the same companion slot.
int32_t companionSlot(int32_t chart) { return CHA_FAMILY_PORT_DATABASE * CHA_CHARTS + chart % CHA_CHARTS; }

namespace {

// These two codes mean that a chart simply carries no blue pages, so bind answers them as "not
// found" instead of as an error.
bool missingTable(KtxStatus status) { return status == BP_NO_SIGNATURE || status == BP_BAD_HEADER; }

} // namespace

void notAvailable(FrontEndDBase* db)
{
    db->portServicesStatus = kNotAvailable;
    db->tideCurrentStatus = kNotAvailable;
}

// KTX_SUCCESS alone does not mean that the context is bound: callers must look at *found too. A
// fatal code is returned with *found still false.
KtxStatus bind(BPContext* ctx, int32_t chart, bool* found)
{
    *found = false;
    const int32_t companion = companionSlot(chart);
    if (cha_IsChartLoaded(companion)) {
        KtxStatus result = bp_SetBluePagesStatus(ctx, BP_FORMAT_COMPANION, 0);
        if (!ktx_IsFatal(result)) {
            result = bp_ReadBPTableAddr(ctx, companion);
        }
        if (result == KTX_SUCCESS) {
            *found = true;
            return result;
        }
        // Only a fatal code stops here. Any other code of the companion file falls through to the
        // directory inside the chart.
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    BluePagesDir directory{};
    if (ch2_LoadBluePagesDirectory(chart, &directory) != KTX_SUCCESS) {
        return KTX_SUCCESS;
    }
    uint32_t address = 0;
    KtxStatus result = ch2_GetBluePagesAddress(&directory, &address, 1);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = bp_SetBluePagesStatus(ctx, BP_FORMAT_CHART, static_cast<int32_t>(address));
    if (!ktx_IsFatal(result)) {
        result = bp_ReadBPTableAddr(ctx, chart);
    }
    // This test has to come before the fatal one, so that a missing table is never returned as a
    // failure.
    if (missingTable(result)) {
        return KTX_SUCCESS;
    }
    *found = result == KTX_SUCCESS;
    // Other non-fatal codes are folded into KTX_SUCCESS, with *found left false.
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

TimeOffset settingsOffset(const FrontEndDBase* db)
{
    // Truncation is towards zero: 5.5 gives 5 and -3.5 gives -3.
    return static_cast<TimeOffset>(std::trunc(pc_GetDouble(db->settings, PC_TIME_OFFSET)));
}

// The contexts' directory states must be set before this call, because fe_InitBPLanguage skips a
// context that is not kLoaded.
KtxStatus prepare(FrontEndDBase* db, bool* usable)
{
    *usable = false;
    KtxStatus result = fe_InitBPLanguage(db);
    if (!ktx_IsFatal(result)) {
        result = bp_GetMaxSiteRange(&db->portServicesContext, &db->largestSiteRange, 1);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = fe_SUB_InitBPGrphMode(&db->portServicesContext);
    // A missing graphic mode is no error: the caller gets KTX_SUCCESS and learns of it only from
    // *usable.
    if (result == FE_NO_GRAPHIC_MODE) {
        return KTX_SUCCESS;
    }
    *usable = !ktx_IsFatal(result);
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

KtxStatus startUp(FrontEndDBase* db, int32_t chart, KtxStatus (*attach)(FrontEndDBase*, int32_t))
{
    for (FeGotoPortList& list : db->gotoPortLists) {
        fe_SUB_InitGotoPortList(&list);
    }
    const KtxStatus result = attach(db, chart);
    // Every fatal code of `attach` ends here, so `attach` may return one without resetting the
    // directory states itself.
    if (ktx_IsFatal(result)) {
        // The blue pages come from the card: a damaged directory leaves the
        // chart without them rather than halting the device.
        std::printf("\n\r Port services of chart %d not usable: 0x%08X", static_cast<int>(chart),
                    static_cast<unsigned>(result));
        std::fflush(stdout);
        notAvailable(db);
        return KTX_SUCCESS;
    }
    return result;
}

// The companion file is not tried here. A non-fatal failure at any step gives kNotAvailable and
// KTX_SUCCESS, while a fatal code returns before tideCurrentStatus is written.
KtxStatus bindTideContext(FrontEndDBase* db, int32_t chart, bool* bound)
{
    *bound = false;
    BPContext* ctx = &db->tideCurrentContext;
    BluePagesDir directory{};
    uint32_t address = 0;
    if (ch2_LoadBluePagesDirectory(chart, &directory) == KTX_SUCCESS &&
        ch2_GetBluePagesAddress(&directory, &address, 1) == KTX_SUCCESS) {
        KtxStatus result = bp_SetBluePagesStatus(ctx, BP_FORMAT_CHART, static_cast<int32_t>(address));
        if (!ktx_IsFatal(result)) {
            result = bp_ReadBPTableAddr(ctx, chart);
        }
        if (result == KTX_SUCCESS) {
            db->tideCurrentStatus = kLoaded;
            tc_SetLocalTimeOffset(ctx, settingsOffset(db));
            *bound = true;
            return KTX_SUCCESS;
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    db->tideCurrentStatus = kNotAvailable;
    return KTX_SUCCESS;
}

} // namespace fe_bp

using namespace fe_bp;

KtxStatus fe_initDrawBPContext(FrontEndDBase* db, int32_t chart)
{
    // bind may have used either the companion file or the chart itself, so both slots count as
    // already bound and nothing is read again.
    const int32_t bound = db->portServicesContext.slot;
    if (bound == chart || bound == companionSlot(chart)) {
        return KTX_SUCCESS;
    }
    bool found = false;
    KtxStatus result = bind(&db->portServicesContext, chart, &found);
    if (ktx_IsFatal(result) || !found) {
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    // The tide context comes before prepare, whose language step goes by tideCurrentStatus. From
    // here on each step runs only if the one before it was not fatal.
    result = fe_LoadTCbpContext(db, chart);
    if (!ktx_IsFatal(result)) {
        result = bp_SetFilterQualifier(&db->portServicesContext, fe_BPDrawFilter);
    }
    bool usable = false;
    if (!ktx_IsFatal(result)) {
        result = prepare(db, &usable);
    }
    if (!ktx_IsFatal(result) && usable) {
        result = bp_SetSiteFilters(&db->portServicesContext, fe_BPDrawFilter, kDrawSelection,
                                   &db->portServicesContext.names);
    }
    return result;
}

KtxStatus fe_InitBPLanguage(FrontEndDBase* db)
{
    // Only the low byte counts, so the number lies in 0 to 255. Numbers 0 to 5 have a name; 6 to
    // 255 take English and are recorded as language 0.
    const int32_t language = pc_GetInt(db->settings, PC_LANGUAGE) & 0xFF;
    db->bluePagesLanguage = language;
    const bool named = language >= 0 && language < static_cast<int32_t>(std::size(kLanguageNames));
    const char* wanted = named ? kLanguageNames[language] : kLanguageNames[0];
    if (!named) {
        db->bluePagesLanguage = 0;
    }
    const std::pair<BPContext*, int32_t> contexts[] = {{&db->portServicesContext, db->portServicesStatus},
                                                       {&db->tideCurrentContext, db->tideCurrentStatus}};
    // Each loaded context is searched separately, since the two may offer different languages.
    for (const auto& [ctx, status] : contexts) {
        if (status != kLoaded) {
            continue;
        }
        int32_t list[BP_LanguageListWords(kLanguages)] = {};
        KtxStatus result = bp_GetSupportedLanguage(ctx, list, kLanguages);
        if (ktx_IsFatal(result)) {
            return result;
        }
        int32_t chosen = bp_FindListedLanguage(list, kLanguages, wanted);
        const int32_t english = bp_FindListedLanguage(list, kLanguages, kLanguageNames[0]);
        // One context without the wanted language is enough to record 0. With German (3) offered
        // by the port services only, they are set to German, the tide context to English, and
        // bluePagesLanguage ends as 0.
        if (chosen < 0) {
            chosen = english;
            db->bluePagesLanguage = 0;
        }
        // If English is not listed either, bp_SetLanguage is not called for this context.
        if (chosen >= 0) {
            result = bp_SetLanguage(ctx, chosen);
            if (ktx_IsFatal(result)) {
                return result;
            }
        }
    }
    return KTX_SUCCESS;
}

KtxStatus fe_SUB_InitBPGrphMode(BPContext* ctx)
{
    // Word 0 receives the number of modes and the modes follow from word 1, hence the extra word.
    // Being static, the array is shared by all calls.
    static int32_t modes[1 + kGraphicModes];
    const KtxStatus result = bp_GetSupportedGrphMode(ctx, modes, kGraphicModes);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The count is capped at the array's capacity so that the loop cannot read past its end.
    const int32_t count = std::min(modes[0], kGraphicModes);
    for (int32_t i = 1; i <= count; ++i) {
        if (modes[i] == kGraphicMode) {
            return bp_SetGrphMode(ctx, kGraphicMode);
        }
    }
    return FE_NO_GRAPHIC_MODE;
}

// Set 1 prepares three icons and set 2 one. Any other set has a count of 0, so nothing is read and
// KTX_SUCCESS is returned.
KtxStatus fe_SetIconForChartMode(FrontEndDBase* db, int32_t set)
{
    struct Icon {
        int32_t code;
        int32_t entry;
    };
    constexpr Icon kSet1[] = {{1, 0}, {201, 6}, {202, 7}};
    constexpr Icon kSet2[] = {{100, 0}};
    const Icon* icons = set == 1 ? kSet1 : kSet2;
    const int32_t count = set == 1 ? 3 : set == 2 ? 1 : 0;
    constexpr int32_t kChartModeIcons = 7;   // Bitmap_24x24R
    // One expanded image: 24 pixels at 4 bits make 12 bytes a row, times 24 rows. Entry 6
    // therefore starts at byte 1728 of the slot's data.
    constexpr int32_t kEntryBytes = 288;
    constexpr int32_t kRows = 24;
    // The source row holds one bit a pixel: 24 pixels in 3 bytes.
    constexpr int32_t kRowBytes = 3;
    for (int32_t i = 0; i < count; ++i) {
        static BPIcon icon;
        KtxStatus result = bp_GetStandardIcon(&db->portServicesContext, icons[i].code, &icon);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // An icon that the blue pages do not deliver leaves its entry as it was, and the next one
        // is tried.
        if (result != KTX_SUCCESS) {
            continue;
        }
        // The expansion reads the icon record's 8-byte head before the bits.
        result = COL_ExpandBitmap(reinterpret_cast<const uint8_t*>(&icon), fe_BitmapSlots[kChartModeIcons].data + kEntryBytes * icons[i].entry,
                                  4, 15, kRows, kRowBytes);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return KTX_SUCCESS;
}
