// A service type's text in the type list: its directory token, or the
// site's value for a type shown with one, "Details... " for types 0 and 4.
#include "frontend/psg/psg_internal.h"

#include <cstring>

namespace {

constexpr int32_t kTextDetails = 516;
constexpr int32_t kTextBytes = 40;

} // namespace

KtxStatus psg_PrintToken(FrontEndDBase* db, int32_t type, int32_t x, int32_t y, uint16_t colour)
{
    if (type < 0 || type >= PSG_SERVICE_TYPES) {
        return KTX_SUCCESS;
    }
    char text[kTextBytes] = "";
    const char* value = psg_TypeValue(type);
    if (type == 0 || type == 4) {
        psg::langText(kTextDetails, text, sizeof text);
    } else if (value != nullptr) {
        std::strncat(text, value, kTextBytes - 1);
    } else if (bp_GetToken(&db->portServicesContext, Services_buff[type].kind, Services_buff[type].number, text,
                           kTextBytes) != KTX_SUCCESS) {
        // A token the directory cannot give leaves the line empty.
        text[0] = '\0';
    }
    return psg::print(&PsgMCatInfoWD, 10, x, y, colour, text);
}
