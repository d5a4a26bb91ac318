// The port's dockage page: "Dockage", the fields from "Information" on
// shown without a label, the elevation as the chart stores it.
#include "frontend/psg/psg_internal.h"

namespace {

constexpr int32_t kFirstUnlabelled = 14;

} // namespace

int32_t psg_DetailsTitle() { return 499; }

std::string psg_DetailLabel(int32_t attribute)
{
    return attribute >= kFirstUnlabelled ? std::string() : psg_NamedLabel(attribute);
}

std::string psg_ElevationText(FrontEndDBase*, const char* value, std::string* unit)
{
    unit->clear();
    return value;
}
