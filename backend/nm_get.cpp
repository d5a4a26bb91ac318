// Getters of the NMEA database: each gives an item's values and returns
// its status word.
#include "backend/nm_nmea.h"

#include <algorithm>
#include <iterator>

namespace {

KtxStatus one(const NmF64Item& item, double* value)
{
    *value = item.value;
    return item.status;
}

// Chosen by the item type. Some character items start with a non-zero value: nm_GetGPSQI gives '1'
// on a fresh database, so a plausible character does not prove that anything was received.
KtxStatus one(const NmCharItem& item, char* value)
{
    *value = item.value;
    return item.status;
}

// Both units are stored in the item and copied as they are. Nothing is converted here, so whoever
// fills the item must keep knots and km/h in step.
KtxStatus two(const NmSpeedItem& item, double* knots, double* kmh)
{
    *knots = item.knots;
    *kmh = item.kmh;
    return item.status;
}

// The three units share one status word, so they count as received or not received together.
KtxStatus three(const NmDepthItem& item, double* metres, double* feet, double* fathoms)
{
    *metres = item.metres;
    *feet = item.feet;
    *fathoms = item.fathoms;
    return item.status;
}

// Takes the same pointer types as the depth overload, so the compiler cannot catch swapped
// outputs. The order follows the item: metres come first for a depth, metres per second last for a
// wind speed.
KtxStatus three(const NmWindSpeedItem& item, double* knots, double* kmh, double* metresPerSecond)
{
    *knots = item.knots;
    *kmh = item.kmh;
    *metresPerSecond = item.metresPerSecond;
    return item.status;
}

} // namespace

KtxStatus nm_GetUTCTime(const NmeaDatabase* db, UtHmsTime* time)
{
    *time = db->utcTime.value;
    return db->utcTime.status;
}

// The fix time is an item apart from the UTC time, with its own status; one can be received while
// the other is not.
KtxStatus nm_GetFixTime(const NmeaDatabase* db, UtHmsTime* time)
{
    *time = db->fixTime.value;
    return db->fixTime.status;
}

KtxStatus nm_GetUTCDate(const NmeaDatabase* db, UtGpDate* date)
{
    *date = db->utcDate.value;
    return db->utcDate.status;
}

// Reads a different item from the count that nm_GetPRNSats hands back, so the two numbers need not
// agree.
KtxStatus nm_GetNumSat(const NmeaDatabase* db, int32_t* value)
{
    *value = db->satellitesInUse.value;
    return db->satellitesInUse.status;
}

// One status covers both coordinates. A fresh database gives 0.0 and 0.0, which is also a real
// place, so only the status tells the two cases apart.
KtxStatus nm_GetShipPosition(const NmeaDatabase* db, double* latitude, double* longitude)
{
    *latitude = db->position.latitude;
    *longitude = db->position.longitude;
    return db->position.status;
}

// These getters pass the whole item, not a reference to its double. Items are packed to four
// bytes, so a double may lie off its natural alignment, and the item type carries that packing to
// the compiler.
KtxStatus nm_GetTrueCOG(const NmeaDatabase* db, double* value) { return one(db->trueCog, value); }
KtxStatus nm_GetTrueHeading(const NmeaDatabase* db, double* value) { return one(db->trueHeading, value); }
KtxStatus nm_GetMagHeading(const NmeaDatabase* db, double* value) { return one(db->magHeading, value); }
KtxStatus nm_GetHDOP(const NmeaDatabase* db, double* value) { return one(db->hdop, value); }
KtxStatus nm_GetPDOP(const NmeaDatabase* db, double* value) { return one(db->pdop, value); }
KtxStatus nm_GetVDOP(const NmeaDatabase* db, double* value) { return one(db->vdop, value); }
KtxStatus nm_GetMagVar(const NmeaDatabase* db, double* value) { return one(db->magVariation, value); }
KtxStatus nm_GetWaterTemp(const NmeaDatabase* db, double* value) { return one(db->waterTemperature, value); }
KtxStatus nm_GetTrueWindDir(const NmeaDatabase* db, double* value) { return one(db->trueWindDirection, value); }
KtxStatus nm_GetMagWindDir(const NmeaDatabase* db, double* value) { return one(db->magWindDirection, value); }
KtxStatus nm_GetTrueWindAngle(const NmeaDatabase* db, double* value) { return one(db->trueWindAngle, value); }
KtxStatus nm_GetRelWindAngle(const NmeaDatabase* db, double* value) { return one(db->relWindAngle, value); }
KtxStatus nm_GetTrueCurrSet(const NmeaDatabase* db, double* value) { return one(db->trueCurrentSet, value); }
KtxStatus nm_GetMagCurrSet(const NmeaDatabase* db, double* value) { return one(db->magCurrentSet, value); }
KtxStatus nm_GetTotalDistance(const NmeaDatabase* db, double* value) { return one(db->totalDistance, value); }
KtxStatus nm_GetPartialDistance(const NmeaDatabase* db, double* value) { return one(db->partialDistance, value); }
KtxStatus nm_GetAntennaAltitude(const NmeaDatabase* db, double* value) { return one(db->antennaAltitude, value); }

KtxStatus nm_GetGPSQI(const NmeaDatabase* db, char* value) { return one(db->gpsQuality, value); }
// Two different statuses meet here: the character handed back through value is the sentence's own
// 'A' or 'V', while the returned word tells the state of the item. The character starts as 'A'
// even though nothing has been received.
KtxStatus nm_GetRMAStatus(const NmeaDatabase* db, char* value) { return one(db->rmaStatus, value); }
KtxStatus nm_GetRMCStatus(const NmeaDatabase* db, char* value) { return one(db->rmcStatus, value); }
KtxStatus nm_GetGLLStatus(const NmeaDatabase* db, char* value) { return one(db->gllStatus, value); }
KtxStatus nm_GetFixMode(const NmeaDatabase* db, char* value) { return one(db->fixMode, value); }

KtxStatus nm_GetSOG(const NmeaDatabase* db, double* knots, double* kmh) { return two(db->sog, knots, kmh); }
KtxStatus nm_GetWaterSpeed(const NmeaDatabase* db, double* knots, double* kmh)
{
    return two(db->waterSpeed, knots, kmh);
}
KtxStatus nm_GetCurrentDrift(const NmeaDatabase* db, double* knots, double* kmh)
{
    return two(db->currentDrift, knots, kmh);
}

KtxStatus nm_GetDepthsToTrans(const NmeaDatabase* db, double* metres, double* feet, double* fathoms)
{
    return three(db->depthBelowTransducer, metres, feet, fathoms);
}
KtxStatus nm_GetDepthsToKeel(const NmeaDatabase* db, double* metres, double* feet, double* fathoms)
{
    return three(db->depthBelowKeel, metres, feet, fathoms);
}
KtxStatus nm_GetDepthsToSurf(const NmeaDatabase* db, double* metres, double* feet, double* fathoms)
{
    return three(db->depthBelowSurface, metres, feet, fathoms);
}

// The plain, true and relative wind speeds are three separate items. None is derived from another
// here, and each has its own status.
KtxStatus nm_GetWindSpeed(const NmeaDatabase* db, double* knots, double* kmh, double* metresPerSecond)
{
    return three(db->windSpeed, knots, kmh, metresPerSecond);
}
KtxStatus nm_GetTrueWindSpeed(const NmeaDatabase* db, double* knots, double* kmh, double* metresPerSecond)
{
    return three(db->trueWindSpeed, knots, kmh, metresPerSecond);
}
KtxStatus nm_GetRelWindSpeed(const NmeaDatabase* db, double* knots, double* kmh, double* metresPerSecond)
{
    return three(db->relWindSpeed, knots, kmh, metresPerSecond);
}

// The item's status goes out through the pointer, unlike in the getters above, so the return value
// says nothing about the data.
KtxStatus nm_GetPRNSats(const NmeaDatabase* db, int32_t prn[NM_SATELLITES], int32_t* count, KtxStatus* status)
{
    // Copies all twelve slots whatever the count is: with a count of 5, twelve numbers are still
    // written. The array parameter is only a pointer, so the caller must provide the full room.
    std::copy(std::begin(db->satellitesUsed.prn), std::end(db->satellitesUsed.prn), prn);
    *count = db->satellitesUsed.count;
    *status = db->satellitesUsed.status;
    return NM_VALID;
}

// The block has no status of its own; each of its entries carries one, which the caller checks
// entry by entry.
KtxStatus nm_GetSatellites(const NmeaDatabase* db, NmSatellitesInView* block)
{
    *block = db->satellitesInView;
    return NM_VALID;
}

KtxStatus nm_SetSatsInfo(NmeaDatabase* db, const NmSatellitesInView* block)
{
    // Replaces the group counters together with the twelve entries. To change one entry, read the
    // block with nm_GetSatellites, edit it and write it back under one hold of the lock.
    db->satellitesInView = *block;
    return NM_VALID;
}
