// The description sentence of an entry of the object-information store.
#include "chart/xp/xp_info.h"

#include "chart/xp/xp_mlang.h"
#include "chart/xp/xp_priv.h"

namespace {

// Turns a stored entry into its description: a master entry goes to the master-and-slave rules,
// another to its class rule plus a full stop, and the text is then given its abbreviation and
// format. Fatal results end the work early.
constexpr int kFullStop = 16;

} // namespace

KtxStatus xp_GetNaturalLanguageString_SingleObject(const ObjectInfoEntry* entry, char* out)
{
    out[0] = '\0';
    const KtxStatus result = xp_IdentifyTextStringRule(entry->codes[0], entry, out);
    if (ktx_IsFatal(result)) {
        return result;
    }
    char stop[XP_DESCRIPTION_ROOM] = "";
    // The stop needs its own buffer, since a constructor writes from the start of its output and
    // would overwrite the description.
    pfPhraseConstr.load()[kFullStop](entry, stop);
    stop[XP_DESCRIPTION_ROOM - 1] = '\0';
    xp_Append(out, stop);
    return result;
}

KtxStatus xp_GetNaturalLanguageString(const ObjectInfoEntry* entry, char* out, int32_t* abbreviation)
{
    *abbreviation = 0;
    out[0] = '\0';
    if (xp_EntrySlots(entry) == 0) {
        return KTX_SUCCESS;
    }
    KtxStatus result = entry->master ? xp_GetNaturalLanguageString_MasterSlaveObject(entry, out)
                                     : xp_GetNaturalLanguageString_SingleObject(entry, out);
    // A chart-content code counts as success, so the text is still formatted.
    if (xp_IsChartContentCode(result)) {
        result = KTX_SUCCESS;
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    const KtxStatus formatted = xp_add_abbrvstr_and_format(entry, out, abbreviation);
    return xp_IsChartContentCode(formatted) ? KTX_SUCCESS : formatted;
}
