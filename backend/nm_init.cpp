// Initial state of the NMEA database and the sentence pools.
#include "backend/nm_nmea.h"

#include <cstring>

namespace {

constexpr KtxStatus kNever = NM_NEVER_RECEIVED;
constexpr int32_t kRouteCountUnknown = 99;

// Ends the recursion of the variadic overload below: never(a, b, c) marks a, then b, and the last
// call with c alone prefers this one. Only the status is touched, so any type with a status member
// fits.
template <class Item>
void never(Item& item)
{
    item.status = kNever;
}

template <class Item, class... More>
void never(Item& item, More&... more)
{
    item.status = kNever;
    never(more...);
}

// Sets only what differs from zero, so the target must have been cleared first.
void initTarget(NmTarget& target)
{
    never(target.number, target.distance, target.bearing, target.bearingReference, target.speed, target.course,
          target.courseReference, target.closestDistance, target.closestTime, target.units, target.state,
          target.reference, target.time, target.acquisition, target.reserved);
    target.number.value = -1;
    target.closestDistance.value = -1.0;
    target.closestTime.value = -1.0;
    // The name is a bare array without an item type, so its status is set by hand, and to invalid,
    // not never received.
    target.nameStatus = NM_INVALID;
    target.reference.value = 'R';
    target.bearingReference.value = 'T';
    target.courseReference.value = 'T';
    target.state.value = 'T';
    target.units.value = 'N';
    target.acquisition.value = 'A';
}

} // namespace

KtxStatus nm_InitializeStructures(NmeaDatabase* db)
{
    // Must come first: it clears the statuses and start values set below, and every value not
    // named there relies on it for its zero.
    std::memset(db, 0, sizeof *db);
    never(db->utcTime, db->utcDate, db->fixTime, db->trueCog, db->magCog, db->sog, db->waterSpeed, db->trueHeading,
          db->magHeading, db->hdop, db->pdop, db->vdop, db->gpsQuality, db->magVariation, db->satellitesInUse,
          db->rmaStatus, db->rmcStatus, db->gllStatus, db->position, db->depthBelowTransducer, db->depthBelowKeel,
          db->depthBelowSurface, db->waterTemperature, db->satellitesUsed, db->selectionMode, db->fixMode);
    // The block itself has no status word, so each entry is marked; its counters stay 0.
    for (NmSatellite& satellite : db->satellitesInView.entries) {
        never(satellite);
    }
    never(db->trueWindDirection, db->magWindDirection, db->windSpeed, db->trueWindSpeed, db->trueWindAngle,
          db->relWindSpeed, db->relWindAngle, db->trueCurrentSet, db->magCurrentSet, db->currentDrift,
          db->totalDistance, db->partialDistance, db->antennaAltitude, db->reserved1, db->modeIndicator);
    never(db->reserved2, db->reserved3, db->reserved4, db->reserved5, db->reserved6, db->reserved7, db->reserved8,
          db->reserved9, db->reserved10, db->reserved11, db->reserved12, db->maxDepthRange, db->differentialAge,
          db->differentialStation, db->reserved13, db->reserved14, db->reserved15, db->reserved16);
    // These values stand beside a never-received status. The resets copy from a database built by
    // this function, so a change here also changes what they restore.
    db->gpsQuality.value = '1';
    db->rmaStatus.value = 'A';
    db->rmcStatus.value = 'A';
    db->gllStatus.value = 'A';
    db->selectionMode.value = 'A';
    db->fixMode.value = '1';
    db->modeIndicator.value = 'A';
    db->reserved3.value = 'M';
    db->reserved5.value = 'M';
    db->maxDepthRange.value = -1.0;
    for (NmTarget& target : db->targets) {
        initTarget(target);
    }
    db->trailer[0] = -1;
    return NM_VALID;
}

KtxStatus nm_InitStruct(NmeaDatabase* db) { return nm_InitializeStructures(db); }

KtxStatus nm_InitRTEPool(NmRtePool* pool, char (*entries)[NM_RTE_ENTRY], int32_t capacity)
{
    // Checked before anything is written, so a refused call leaves the pool and the buffer as they
    // were.
    if (!pool || !entries || capacity <= 0) {
        return NM_ERR_POOL;
    }
    // The cast comes before the product, so it is computed in size_t; a capacity of 10 clears 210
    // bytes.
    std::memset(entries, 0, static_cast<size_t>(capacity) * NM_RTE_ENTRY);
    // The pool keeps the caller's pointer, so the buffer must outlive it.
    pool->entries = entries;
    pool->capacity = capacity;
    // A marker, not a number of entries: it can exceed the capacity, so it must not serve as a
    // loop bound.
    pool->count = kRouteCountUnknown;
    pool->status = kNever;
    return NM_VALID;
}

KtxStatus nm_InitWPLPool(NmWplPool* pool)
{
    pool->count = 0;
    pool->taken = 0;
    pool->status = kNever;
    return NM_VALID;
}
