// Copies of one sentence's items between databases, and the whole copy.
#include "backend/nm_nmea.h"

#include <cstring>

// Each copies the values and status words of the items its sentence carries.

KtxStatus nm_CopyRMAFields(const NmeaDatabase* source, NmeaDatabase* destination)
{
    // Whole items are assigned, so one marked as no data in the source also replaces a good one in
    // the destination.
    destination->rmaStatus = source->rmaStatus;
    destination->position = source->position;
    destination->sog = source->sog;
    destination->trueCog = source->trueCog;
    destination->magVariation = source->magVariation;
    return NM_VALID;
}

// Fix time and position are shared with the GGA and GLL copies, so whichever copy runs last
// decides what the destination holds.
KtxStatus nm_CopyRMCFields(const NmeaDatabase* source, NmeaDatabase* destination)
{
    destination->fixTime = source->fixTime;
    destination->rmcStatus = source->rmcStatus;
    destination->position = source->position;
    destination->sog = source->sog;
    destination->trueCog = source->trueCog;
    // The sentence has no magnetic course of its own. nm_DecodeRMC works out the value from the
    // true course and the variation but leaves the status word, so the status copied here is
    // whatever the source held before.
    destination->magCog = source->magCog;
    destination->utcDate = source->utcDate;
    destination->magVariation = source->magVariation;
    return NM_VALID;
}

KtxStatus nm_CopyGGAFields(const NmeaDatabase* source, NmeaDatabase* destination)
{
    destination->fixTime = source->fixTime;
    destination->gpsQuality = source->gpsQuality;
    // This is the count given by GGA; the list of satellite numbers belongs to GSA and is left
    // alone.
    destination->satellitesInUse = source->satellitesInUse;
    destination->hdop = source->hdop;
    destination->position = source->position;
    destination->antennaAltitude = source->antennaAltitude;
    destination->differentialAge = source->differentialAge;
    destination->differentialStation = source->differentialStation;
    return NM_VALID;
}

KtxStatus nm_CopyGLLFields(const NmeaDatabase* source, NmeaDatabase* destination)
{
    destination->fixTime = source->fixTime;
    destination->gllStatus = source->gllStatus;
    destination->position = source->position;
    return NM_VALID;
}

KtxStatus nm_CopyDBTFields(const NmeaDatabase* source, NmeaDatabase* destination)
{
    destination->depthBelowTransducer = source->depthBelowTransducer;
    return NM_VALID;
}

KtxStatus nm_CopyDPTFields(const NmeaDatabase* source, NmeaDatabase* destination)
{
    // The DBT copy writes this same depth but not the other two, so after a DBT copy the three may
    // come from different sentences.
    destination->depthBelowTransducer = source->depthBelowTransducer;
    destination->depthBelowKeel = source->depthBelowKeel;
    destination->depthBelowSurface = source->depthBelowSurface;
    return NM_VALID;
}

KtxStatus nm_CopyMTWFields(const NmeaDatabase* source, NmeaDatabase* destination)
{
    destination->waterTemperature = source->waterTemperature;
    return NM_VALID;
}

KtxStatus nm_CopyVTGFields(const NmeaDatabase* source, NmeaDatabase* destination)
{
    destination->trueCog = source->trueCog;
    destination->magCog = source->magCog;
    destination->sog = source->sog;
    // Derived by nm_DecodeVTG from the two courses: true 10 and magnetic 350 differ by -340, which
    // is stored as 20.
    destination->magVariation = source->magVariation;
    return NM_VALID;
}

KtxStatus nm_CopyZDAFields(const NmeaDatabase* source, NmeaDatabase* destination)
{
    // This is a different item from the fix time, which the copies of the position sentences
    // write.
    destination->utcTime = source->utcTime;
    destination->utcDate = source->utcDate;
    return NM_VALID;
}

KtxStatus nm_CopyGSVFields(const NmeaDatabase* source, NmeaDatabase* destination)
{
    // The group's progress counters travel with its entries, so nm_DecodeGSV can go on in the
    // destination with the next sentence of a group begun in the source.
    destination->satellitesInView = source->satellitesInView;
    return NM_VALID;
}

KtxStatus nm_CopyHDMFields(const NmeaDatabase* source, NmeaDatabase* destination)
{
    destination->magHeading = source->magHeading;
    return NM_VALID;
}

KtxStatus nm_CopyGSAFields(const NmeaDatabase* source, NmeaDatabase* destination)
{
    destination->selectionMode = source->selectionMode;
    destination->fixMode = source->fixMode;
    destination->satellitesUsed = source->satellitesUsed;
    // GGA writes this item as well, so a GGA copy made later replaces the value from here.
    destination->hdop = source->hdop;
    destination->pdop = source->pdop;
    destination->vdop = source->vdop;
    return NM_VALID;
}

KtxStatus nm_CopyVWRFields(const NmeaDatabase* source, NmeaDatabase* destination)
{
    destination->relWindSpeed = source->relWindSpeed;
    destination->relWindAngle = source->relWindAngle;
    return NM_VALID;
}

KtxStatus nm_CopyData(const NmeaDatabase* source, NmeaDatabase* destination)
{
    // memmove allows the two databases to overlap or be the same one. Copying raw bytes requires
    // the structure to stay trivially copyable; a member that owns memory would end up shared by
    // both.
    std::memmove(destination, source, sizeof *destination);
    return NM_VALID;
}
