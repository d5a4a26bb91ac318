// The guide's header: the site's name centred and, when the site has a
// telephone, "Tel: " and the number right-aligned above it.
#include "frontend/psg/psg_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_utils.h"

#include "ui/graphics.h"
#include "ui/wgl_screen.h"

#include <cstdio>
#include <cstring>

namespace {

// Rebuilds PortInfo for the guide's current site and repaints PSG3PortInfoWD from it. The code is
// stored first, since the name and telephone lookups both use it. The telephone is drawn before
// the name because whether there is one decides the name's baseline.
constexpr int32_t kTelFont = 8, kNameFont = 10, kBaselineFont = 4;
constexpr int32_t kTelChars = 34, kNameChars = 25, kCentredIn = 26;
constexpr int32_t kTelRight = 234, kTelY = 1;
constexpr int32_t kBaselineWithTel = 28, kBaselineAlone = 27;
constexpr const char* kTelAttribute = "Tel.";

// The site's telephone: false when it has none.
bool telephone(BPContext* ctx, PortCode code, char* text)
{
    static BPAttribute record;
    const KtxStatus status = bp_GetOtherDataByName(ctx, code, kTelAttribute, &record);
    // BP_MORE still delivers a usable record, so it counts as found; a record without values or of
    // another kind than text does not.
    if ((status != KTX_SUCCESS && status != BP_MORE) || record.count < 1 || record.kind != BP_VALUE_TEXT) {
        return false;
    }
    std::snprintf(text, kTelChars + 1, "%s", bp_AttributeText(&record, 0));
    return text[0] != '\0';
}

} // namespace

KtxStatus fe_RIDUDALoadPortInfo(FrontEndDBase* db)
{
    BPContext* ctx = &db->portServicesContext;
    PortInfo = PsgPortInfo{};
    PortInfo.code = psg_GuidePortCode(db);
    // A name the directory cannot give leaves the header without it.
    char name[BP_NAME_KEY_CHARS + 1] = "";
    if (bp_GetPortName(ctx, PortInfo.code, name, sizeof name) != KTX_SUCCESS) {
        name[0] = '\0';
    }
    // Cuts the name to 25 characters, which relies on BP_NAME_KEY_CHARS being no smaller than
    // that.
    name[kNameChars] = '\0';
    fe_ConvertToLowerString(name, name);
    std::snprintf(PortInfo.name, sizeof PortInfo.name, "%s", name);

    KtxStatus result = WN_DAClearAll(&PSG3PortInfoWD, psg::kArea, &scrfull);
    char tel[kTelChars + 1] = "";
    int32_t baseline = kBaselineAlone;
    if (!ktx_IsFatal(result) && telephone(ctx, PortInfo.code, tel)) {
        char line[kTelChars + 8];
        std::snprintf(line, sizeof line, "Tel: %s", tel);
        // The width is characters times one font width: a 12-digit number makes a line of 17, so x
        // is 234 less 17 widths.
        const int32_t x = kTelRight - static_cast<int32_t>(std::strlen(line)) * gr_GetFontWidth(kTelFont);
        result = psg::print(&PSG3PortInfoWD, kTelFont, x, kTelY, psg::kNavy, line);
        baseline = kBaselineWithTel;
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    const auto length = static_cast<int32_t>(std::strlen(PortInfo.name));
    // A 10-letter name starts 8 character widths in, (26 - 10) / 2; at the full 25 letters the
    // division gives 0.
    const int32_t x = gr_GetFontWidth(kNameFont) * ((kCentredIn - length) / 2);
    return psg::print(&PSG3PortInfoWD, kNameFont, x, baseline - gr_GetFontHeight(kBaselineFont), psg::kNavy,
                      PortInfo.name);
}
