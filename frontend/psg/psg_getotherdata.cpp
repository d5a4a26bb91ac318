// One of the site's descriptive attributes as text, by its name.
#include "frontend/psg/psg_internal.h"

#include "marine/bp_status.h"

#include <cinttypes>
#include <cstdio>

// On entry buffer holds the attribute's name; it is cleared only after the lookup because the
// value is returned in it. The record's kind then chooses the format, and an unknown kind leaves
// the value empty but the name set. When nothing is found both texts are empty and the directory's
// status is returned. Both buffers need PSG_INFO_BYTES; name may be null.
KtxStatus psg_GetOtherData(FrontEndDBase* db, char* buffer, char* name)
{
    static BPAttribute record;
    const KtxStatus status = bp_GetOtherDataByName(&db->portServicesContext, PortInfo.code, buffer, &record);
    buffer[0] = '\0';
    if (name != nullptr) {
        name[0] = '\0';
    }
    if ((status != KTX_SUCCESS && status != BP_MORE) || record.count < 1) {
        return status;
    }
    // Directory texts run to 127 characters: both fields are cut to fit.
    if (name != nullptr) {
        std::snprintf(name, PSG_INFO_BYTES, "%.*s", PSG_INFO_BYTES - 1, record.name);
    }
    switch (record.kind) {
    case BP_VALUE_SIGNED:
        std::snprintf(buffer, PSG_INFO_BYTES, "%" PRId32, bp_AttributeInt(&record, 0));
        break;
    case BP_VALUE_UNSIGNED:
        std::snprintf(buffer, PSG_INFO_BYTES, "%" PRIu32, static_cast<uint32_t>(bp_AttributeInt(&record, 0)));
        break;
    case BP_VALUE_DOUBLE: std::snprintf(buffer, PSG_INFO_BYTES, "%f", bp_AttributeDouble(&record, 0)); break;
    case BP_VALUE_TEXT:
        std::snprintf(buffer, PSG_INFO_BYTES, "%.*s", PSG_INFO_BYTES - 1, bp_AttributeText(&record, 0));
        break;
    default: break;
    }
    return status;
}
