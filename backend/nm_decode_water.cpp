// Decoders of the depth, water temperature and wind sentences: DBT, DPT,
// MTW and MWV.
#include "backend/nm_fields.h"
#include "backend/nm_nmea.h"

namespace {

// A depth given in one unit, the other two derived through metres.
void storeDepth(NmDepthItem& item, KtxStatus status, double value, char unit)
{
    // A refused depth changes only the status; the item's three numbers stay as they were.
    if (status != NM_VALID) {
        item.status = status;
        return;
    }
    switch (unit) {
    case 'f':
        // This fills all three units from metres, and then the given one is put back so that the
        // trip through the float factor cannot alter it: 10 feet become 3.048 m and about 1.667
        // fathoms, and feet is again exactly 10.
        nm_SUB_StoreDepth(item, status, value * NM_METRES_PER_FOOT);
        item.feet = value;
        break;
    case 'F':
        nm_SUB_StoreDepth(item, status, value * NM_METRES_PER_FATHOM);
        item.fathoms = value;
        break;
    default:
        nm_SUB_StoreDepth(item, status, value);
        break;
    }
}

// A wind speed in knots, km/h or m/s, stored in all three.
void storeWindSpeed(NmWindSpeedItem& item, double value, char unit)
{
    // Any letter but N and M counts as km/h here, so the caller has to refuse unknown letters
    // first. 10 knots give 18.52 km/h and about 5.144 m/s.
    double kmh = unit == 'N' ? value * NM_KMH_PER_KNOT : unit == 'M' ? value * NM_KMH_PER_MS : value;
    item.kmh = kmh;
    item.knots = unit == 'N' ? value : kmh / NM_KMH_PER_KNOT;
    item.metresPerSecond = unit == 'M' ? value : kmh * NM_MS_PER_KMH;
    item.status = NM_VALID;
}

} // namespace

KtxStatus nm_DecodeDBT(NmeaDatabase* db, const char* sentence)
{
    struct Unit {
        int value;
        char letter;
    };
    // Index of each value field; its unit letter is in the field after it. The order is the order
    // of preference.
    constexpr Unit kUnits[] = {{1, 'f'}, {3, 'M'}, {5, 'F'}};
    NmFields f;
    nm_MsgBreak(sentence, f);
    if (nm_SUB_AllEmpty(f, {1, 3, 5})) {
        db->depthBelowTransducer.status = NM_NO_DATA;
        return NM_FIELD_ERROR;
    }
    // The first depth given with a one-character unit wins.
    for (const Unit& unit : kUnits) {
        const char* letter = f[unit.value + 1];
        if (!nm_SUB_Empty(f[unit.value]) && nm_SUB_OneChar(letter)) {
            double depth = 0;
            KtxStatus status = nm_SUB_NotNegative(f[unit.value], &depth);
            // A wrong letter does not move the search on to the next unit: "5.0,M" in the feet
            // fields makes the item invalid even when the metres fields are good.
            if (letter[0] != unit.letter) {
                status = NM_INVALID;
            }
            storeDepth(db->depthBelowTransducer, status, depth, unit.letter);
            return NM_VALID;
        }
    }
    // Reached when a value or values came without a one-character unit. The return value says only
    // that the sentence had content; the item's status tells whether the depth is usable.
    db->depthBelowTransducer.status = NM_NO_DATA;
    return NM_VALID;
}

KtxStatus nm_DecodeDPT(NmeaDatabase* db, const char* sentence)
{
    NmFields f;
    nm_MsgBreak(sentence, f);
    if (nm_SUB_AllEmpty(f, {1, 2, 3})) {
        db->depthBelowTransducer.status = db->maxDepthRange.status = NM_NO_DATA;
        return NM_FIELD_ERROR;
    }
    double depth = 0;
    KtxStatus status = nm_SUB_NotNegative(f[1], &depth);
    nm_SUB_StoreDepth(db->depthBelowTransducer, status, depth);
    double offset = 0;
    // The offset counts only with a valid depth. Depth 10.0 with offset 0.5 gives 10.5 below the
    // surface, with -1.5 it gives 8.5 below the keel; the item not concerned is left untouched.
    if (status == NM_VALID && nm_SUB_AnyNumber(f[2], &offset) == NM_VALID) {
        // A positive offset reaches the surface, a negative one the keel.
        if (offset > 0) {
            nm_SUB_StoreDepth(db->depthBelowSurface, NM_VALID, depth + offset);
        } else if (offset < 0) {
            nm_SUB_StoreDepth(db->depthBelowKeel, NM_VALID, depth + offset);
        }
    }
    double range = 0;
    nm_SUB_Store(db->maxDepthRange, nm_SUB_AnyNumber(f[3], &range), range);
    return NM_VALID;
}

KtxStatus nm_DecodeMTW(NmeaDatabase* db, const char* sentence)
{
    // The check accepts every number because water can be below 0 degrees.
    return nm_SUB_DecodeValueAndUnit(db->waterTemperature, sentence, 'C', [](double) { return true; });
}

KtxStatus nm_DecodeMWV(NmeaDatabase* db, const char* sentence)
{
    NmFields f;
    nm_MsgBreak(sentence, f);
    const char* reference = f[2];
    // Angle and speed are decoded independently below, so one of them is enough to go on.
    if (!nm_SUB_OneCharIs(f[5], 'A') || (nm_SUB_Empty(f[1]) && nm_SUB_Empty(f[3]))) {
        db->trueWindSpeed.status = db->trueWindAngle.status = db->relWindSpeed.status = db->relWindAngle.status =
            NM_NO_DATA;
        return NM_FIELD_ERROR;
    }
    const bool isTrue = nm_SUB_OneCharIs(reference, 'T');
    const bool isRelative = nm_SUB_OneCharIs(reference, 'R');

    if (!nm_SUB_OneChar(reference) || nm_SUB_Empty(f[1])) {
        db->trueWindAngle.status = db->relWindAngle.status = NM_NO_DATA;
    } else {
        double angle = 0;
        if ((isTrue || isRelative) && nm_SUB_Angle(f[1], &angle) == NM_VALID) {
            // Turns 0..360 into -180..180, negative for the upper half: 270 becomes -90, while 180
            // stays 180. Only the item named by the reference is written.
            nm_SUB_Store(isTrue ? db->trueWindAngle : db->relWindAngle, NM_VALID, angle > 180.0 ? angle - 360.0 : angle);
        } else {
            db->trueWindAngle.status = db->relWindAngle.status = NM_INVALID;
        }
    }

    const char* unit = f[4];
    if (nm_SUB_Empty(f[3]) || !nm_SUB_OneChar(unit)) {
        db->trueWindSpeed.status = db->relWindSpeed.status = NM_NO_DATA;
    } else if (!isTrue && !isRelative) {
        db->trueWindSpeed.status = db->relWindSpeed.status = NM_INVALID;
    } else {
        NmWindSpeedItem& item = isTrue ? db->trueWindSpeed : db->relWindSpeed;
        double speed = 0;
        // The letter is checked here because storeWindSpeed would take an unknown one for km/h.
        if (nm_SUB_NotNegative(f[3], &speed) == NM_VALID && (unit[0] == 'N' || unit[0] == 'M' || unit[0] == 'K')) {
            storeWindSpeed(item, speed, unit[0]);
        } else {
            item.status = NM_INVALID;
        }
    }
    return NM_VALID;
}
