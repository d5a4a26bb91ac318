// Resets of one sentence's items to their initial values, status never
// received: the items its copy carries (so the RMC reset takes the magnetic
// course, the VTG reset the variation, the GSV reset the group counters).
#include "backend/nm_nmea.h"

namespace {

const NmeaDatabase& initial()
{
    static const NmeaDatabase database = [] {
        NmeaDatabase db;
        nm_InitializeStructures(&db);
        return db;
    }();
    return database;
}

} // namespace

KtxStatus nm_ResetRMAFields(NmeaDatabase* db) { return nm_CopyRMAFields(&initial(), db); }
KtxStatus nm_ResetRMCFields(NmeaDatabase* db) { return nm_CopyRMCFields(&initial(), db); }
KtxStatus nm_ResetGGAFields(NmeaDatabase* db) { return nm_CopyGGAFields(&initial(), db); }
KtxStatus nm_ResetGLLFields(NmeaDatabase* db) { return nm_CopyGLLFields(&initial(), db); }
KtxStatus nm_ResetDBTFields(NmeaDatabase* db) { return nm_CopyDBTFields(&initial(), db); }
KtxStatus nm_ResetMTWFields(NmeaDatabase* db) { return nm_CopyMTWFields(&initial(), db); }
KtxStatus nm_ResetVTGFields(NmeaDatabase* db) { return nm_CopyVTGFields(&initial(), db); }
KtxStatus nm_ResetZDAFields(NmeaDatabase* db) { return nm_CopyZDAFields(&initial(), db); }
KtxStatus nm_ResetGSVFields(NmeaDatabase* db) { return nm_CopyGSVFields(&initial(), db); }
KtxStatus nm_ResetGSAFields(NmeaDatabase* db) { return nm_CopyGSAFields(&initial(), db); }
KtxStatus nm_ResetVWRFields(NmeaDatabase* db) { return nm_CopyVWRFields(&initial(), db); }

KtxStatus nm_ResetDPTFields(NmeaDatabase* db)
{
    db->maxDepthRange = initial().maxDepthRange;
    return nm_CopyDPTFields(&initial(), db);
}

KtxStatus nm_ResetMWVFields(NmeaDatabase* db)
{
    db->trueWindSpeed = initial().trueWindSpeed;
    db->trueWindAngle = initial().trueWindAngle;
    return nm_CopyVWRFields(&initial(), db);
}
