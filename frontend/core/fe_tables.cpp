// Installation of the front end's tables into the window toolkit, and the
// setup list texts.
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_tables.h"

#include "frontend/fe_langtables.h"
#include "ui/fonts.h"
#include "ui/graphics.h"
#include "ui/wfr_init.h"
#include "ui/win_system.h"
#include "ui/wn_api.h"

// Counted texts 1-71, the same in every language.
const uint8_t CodeTable[] = {
#include "frontend/core/data/fe_codetable.inc"
};

// These arrays hold text codes and are all zero until fd_SetupConfiguration fills them.
int32_t ModeArray[3];
int32_t DepthArray1[5];
int32_t DepthArray2[5];
int32_t DepthArray3[5];
int32_t SafetyArray1[5];
int32_t SafetyArray2[5];
int32_t SafetyArray3[5];

namespace {

// Static storage keeps the records alive after fe_InstallAllFonts returns, since WN_AddFont is
// given pointers to them.
GrFont fontRecords[FE_FONT_SLOTS];

using FontInit = int (*)(GrFont*);

// Slot 36 is in neither order list; Battery_Icons_Install and a separate depth call handle it
// between the two.
constexpr int32_t kBatterySlot = 36;
constexpr int32_t kBatteryDepth = 4;
// Registration order of slots 0-35 and of 37-43.
constexpr int32_t kFirstOrder[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                   18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 31, 33, 32, 35, 34, 29};
constexpr int32_t kLastOrder[] = {37, 38, 40, 39, 41, 42, 43};

// Slots whose registration result is not examined.
bool unexamined(int32_t slot)
{
    // This covers only the result of adding the bitmap. A fatal result from setDepth still stops
    // the installation for these slots.
    return slot == 13 || slot == 14 || slot == 37 || slot == 39 || slot == 41 || slot == 42;
}

KtxStatus addBitmap(int32_t slot)
{
    // The slot number is both the index into fe_BitmapSlots and the number registered with the
    // toolkit.
    const FeBitmapSlot& b = fe_BitmapSlots[slot];
    WinAddBitmap table{slot, b.data, b.width, b.height, b.bytes, b.bytesPerRow};
    const KtxStatus result = WN_AddBitMapTable(&table);
    return unexamined(slot) ? KTX_SUCCESS : result;
}

KtxStatus setDepth(int32_t slot) { return gr_SetBmpColorDepth(slot, static_cast<uint8_t>(fe_BitmapSlots[slot].bitsPerPixel)); }

} // namespace

KtxStatus fe_InstallAllFonts(int32_t language)
{
    // Only the low byte of language is compared, so higher bits do not affect the choice.
    const bool greek = (language & 0xFF) == FE_LANGUAGE_GREEK;
    // The position in this list is the font's slot number. Greek replaces slots 2 to 5 only; slots
    // 8 to 11 hold the plain fonts of the same four sizes in every language.
    const FontInit fonts[FE_FONT_SLOTS] = {
        fnt_INIT_Quillarex03x05,
        fnt_INIT_Quillarex06x09,
        greek ? fnt_INIT_Quillarex06x11_gr : fnt_INIT_Quillarex06x11,
        greek ? fnt_INIT_Quillarex07x13_gr : fnt_INIT_Quillarex07x13,
        greek ? fnt_INIT_Quillarex09x15_gr : fnt_INIT_Quillarex09x15,
        greek ? fnt_INIT_Quillarex11x18_gr : fnt_INIT_Quillarex11x18,
        fnt_INIT_Quillarex18x31,
        fnt_INIT_Quillarex19x25,
        fnt_INIT_Quillarex06x11,
        fnt_INIT_Quillarex07x13,
        fnt_INIT_Quillarex09x15,
        fnt_INIT_Quillarex11x18,
    };
    for (int32_t slot = 0; slot < FE_FONT_SLOTS; ++slot) {
        // The record has to be filled before it is registered.
        fonts[slot](&fontRecords[slot]);
        WinAddFont font{slot, &fontRecords[slot]};
        const KtxStatus result = WN_AddFont(&font);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus fe_CreateAllTables(int32_t language)
{
    // Every language table is added, in index order, whatever the language argument is; that
    // argument only selects fonts.
    for (int i = 0; i < FE_LANGUAGES; ++i) {
        WinStringTable table{fe_LanguageTables[i], FE_LANGUAGE_TEXTS};
        const KtxStatus result = WN_AddLangTable(&table);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    WinStringTable codes{CodeTable, FE_CODE_TEXTS};
    // From here on, a fatal result is carried along: each later step is skipped, the loops run
    // through without effect, and that result is returned.
    KtxStatus result = WN_SetCodeTable(&codes);
    if (!ktx_IsFatal(result)) {
        result = fe_InstallAllFonts(language);
    }
    if (!ktx_IsFatal(result)) {
        WinAddPattern pattern{0, pattern8x8.data(), 8, 8, WTK_PATTERN_BYTES};
        result = WN_AddPatternTable(&pattern);
    }
    // In this group the bitmap is added first and its colour depth set afterwards.
    for (int32_t slot : kFirstOrder) {
        if (!ktx_IsFatal(result)) {
            result = addBitmap(slot);
        }
        if (!ktx_IsFatal(result)) {
            result = setDepth(slot);
        }
    }
    if (!ktx_IsFatal(result)) {
        result = Battery_Icons_Install();
    }
    if (!ktx_IsFatal(result)) {
        result = gr_SetBmpColorDepth(kBatterySlot, kBatteryDepth);
    }
    // In this group the order is reversed: the depth is set before the bitmap is added.
    for (int32_t slot : kLastOrder) {
        if (!ktx_IsFatal(result)) {
            result = setDepth(slot);
        }
        if (!ktx_IsFatal(result)) {
            result = addBitmap(slot);
        }
    }
    return result;
}

KtxStatus fd_SetupConfiguration(FrontEndDBase* db)
{
    const int32_t modes[] = {280, 311, 281};
    // Each depth list starts with 332 and ends with 47. The safety list of the same number starts
    // at the depth list's second code and goes one further: 333 to 335 in depth1, 333 to 336 in
    // safety1.
    const int32_t depth1[] = {332, 333, 334, 335, 47};
    const int32_t depth2[] = {332, 393, 394, 395, 47};
    const int32_t depth3[] = {332, 397, 398, 399, 47};
    const int32_t safety1[] = {333, 334, 335, 336, 47};
    const int32_t safety2[] = {393, 394, 395, 396, 47};
    const int32_t safety3[] = {397, 398, 399, 400, 47};
    // The count n must not exceed the length of either array, as nothing here checks it.
    auto fill = [](int32_t* to, const int32_t* from, int n) {
        for (int i = 0; i < n; ++i) {
            to[i] = from[i];
        }
    };
    fill(ModeArray, modes, 3);
    fill(DepthArray1, depth1, 5);
    fill(DepthArray2, depth2, 5);
    fill(DepthArray3, depth3, 5);
    fill(SafetyArray1, safety1, 5);
    fill(SafetyArray2, safety2, 5);
    fill(SafetyArray3, safety3, 5);
    // The speed unit follows the edition's current distance unit: miles give
    // miles per hour, kilometres kilometres per hour, nautical miles knots.
    const int32_t distance = fe_GetCurrentDistUnit(db);
    // Distance unit 3 stores speed unit 2, 4 stores 3, and any other value stores 1. Each call
    // overwrites the speed unit held in the settings.
    pc_SetInt(db->settings, PC_SPEED_UNIT, distance == 3 ? 2 : distance == 4 ? 3 : 1);
    return KTX_SUCCESS;
}
