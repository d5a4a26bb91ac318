// Measured values in the user's depth unit, with their unit labels.
#include "chart/xp/xp_priv.h"

#include "chart/chart_neighbours.h"
#include "chart/xp/xp_internal.h"
#include "chart/xp/xp_s57cd.h"
#include "platform/ut.h"

namespace {

// Turns a stored slot into a value text and a unit label in the user's depth unit. The unit code
// comes from the high nibble of the slot's kind, and lengths are multiplied by a factor from a 3
// by 3 table. These three numbers are both the rows (from) and the columns (to) of that table.
constexpr int kMetres = 0;
constexpr int kFeet = 1;
constexpr int kFathoms = 2;
constexpr char kValueFormat[] = "% 4.2f";
constexpr int32_t kUnitRoom = 8;

// Indexed by unit code, so the order must not change.
const char* const sPlUnitLabel[XP_UNIT_LABELS] = {"", "'", "m", "ft", "fms", "\x7F", "", "NM", "kt", "t", "s",
                                                    "mm", "Hz"};

} // namespace

// The factors are single-precision values widened to double.
const double xp_UnitTable[3][3] = {
    {1.0, static_cast<double>(3.28084f), static_cast<double>(0.54702f)},
    {static_cast<double>(0.3048f), 1.0, static_cast<double>(0.16667f)},
    {static_cast<double>(1.8288f), static_cast<double>(6.0f), 1.0},
};

const char* xp_GetsPlUnitLabel(int32_t code) { return code >= 0 && code < XP_UNIT_LABELS ? sPlUnitLabel[code] : ""; }

double xp_ConvertMetertoFeet(double value) { return value * xp_UnitTable[kMetres][kFeet]; }
double xp_ConvertMetertoFathoms(double value) { return value * xp_UnitTable[kMetres][kFathoms]; }
double xp_ConvertFeetToMeter(double value) { return value * xp_UnitTable[kFeet][kMetres]; }
double xp_ConvertFeetToFathoms(double value) { return value * xp_UnitTable[kFeet][kFathoms]; }
double xp_ConvertFathomsToMeters(double value) { return value * xp_UnitTable[kFathoms][kMetres]; }
double xp_ConvertFathomsToFeet(double value) { return value * xp_UnitTable[kFathoms][kFeet]; }

// Needs 8 bytes at unit and XP_TEXT_ROOM at value. A slot outside the entry gives 0 without a
// label; a value that is not a real number gives 0 with its unit's label.
KtxStatus xp_ConvertUnits(const ObjectInfoEntry* entry, int32_t slot, char* value, char* unit)
{
    double number = 0.0;
    uint8_t code = 0;
    if (slot >= 0 && slot < xp_EntrySlots(entry)) {
        code = static_cast<uint8_t>(entry->kinds[slot] >> 4);
        if (entry->values[slot].type == XP_VALUE_REAL) {
            number = xp_GetAttributeReal(&entry->values[slot]);
        }
    }
    const int32_t depth = fe_GetDepthUnitsFromConstDB();
    const bool length = code == XP_UNIT_METRES || code == XP_UNIT_FEET || code == XP_UNIT_FATHOMS;
    uint8_t shown = code;
    if (length && depth >= XP_DEPTH_METRES && depth <= XP_DEPTH_FATHOMS) {
        // The metre, feet and fathom codes must follow one another in both numberings for these
        // differences to index the table. 10 metres shown in feet uses row 0, column 1: 10 ×
        // 3.28084, or 32.81.
        const int from = code - XP_UNIT_METRES;
        const int to = depth - XP_DEPTH_METRES;
        number *= xp_UnitTable[from][to];
        shown = static_cast<uint8_t>(XP_UNIT_METRES + to);
    } else if (length) {
        // Another depth setting shows a length as 0 without a label.
        number = 0.0;
        shown = 0;
    }
    ut_strncpy(unit, xp_GetsPlUnitLabel(shown), kUnitRoom - 1);
    xp_NumberText(number, kValueFormat, value, XP_TEXT_ROOM);
    return KTX_SUCCESS;
}
