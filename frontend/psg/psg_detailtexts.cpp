// The details page of a resort, hut or park: "Details", every attribute
// labelled with its name, the elevation in the distance unit's system.
#include "frontend/psg/psg_internal.h"

#include "frontend/core/fe_settings.h"
#include "platform/nv.h"

#include <cstdio>
#include <cstdlib>

int32_t psg_DetailsTitle() { return 748; }

std::string psg_DetailLabel(int32_t attribute) { return psg_NamedLabel(attribute); }

// Stored in metres; feet with statute or nautical miles.
std::string psg_ElevationText(FrontEndDBase* db, const char* value, std::string* unit)
{
    const double stored = std::strtod(value, nullptr);
    const int32_t units = pc_GetInt(db->settings, PC_DISTANCE_UNIT);
    const bool feet = units == 1 || units == 3;
    *unit = feet ? "ft" : "m";
    char text[32];
    std::snprintf(text, sizeof text, "%02.0f", feet ? nv_FeetMeters(stored, 0) : stored);
    return text;
}
