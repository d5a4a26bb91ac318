// Nature of seabed (layer 84): kelp and the seabed letters.
#include "chart/plot/pl_rules.h"
#include "chart/plot/pl_rules_priv.h"

#include <cstring>

using namespace plrules;

namespace {

// Fills an icon choice for a seabed feature, as a short text label without an icon or as a point
// table bitmap. pl_SeabedSymbol reads the attribute where the class needs it, and
// pl_ProcessNatureofSeabed turns class and value into the choice, so a caller that already holds
// the value can skip the read.
constexpr uint8_t kWedklp = 158, kSbdare = 126;
constexpr uint16_t kNatsur = 108;

void SetLabel(IconChoice* icon, const char* text)
{
    // strncpy leaves no terminator when the text fills the count, so the last byte is set by hand.
    std::strncpy(icon->text, text, PL_LABEL_CHARS - 1);
    icon->text[PL_LABEL_CHARS - 1] = '\0';
}

const char* SeabedLetters(int32_t nature)
{
    switch (nature) {
    case 1: return "M";
    case 2: return "Cy";
    case 3: return "Si";
    case 4: return "S";
    case 5: return "St";
    case 6: return "G";
    case 7: return "P";
    case 8: return "Cb";
    case 9:
    case 11:
    case 18: return "R";
    case 14: return "Co";
    case 17: return "Sh";
    default: return nullptr;
    }
}

} // namespace

KtxStatus pl_ProcessNatureofSeabed(const PointStatics& s, uint8_t objectClass, int32_t nature, IconChoice* icon)
{
    switch (objectClass) {
    case kWedklp:
        Choose(s, icon, 0, PL_NO_ICON);
        SetLabel(icon, "Wd");
        break;
    case kSbdare:
        // With -1 the icon is left exactly as the caller passed it. A value without letters, such
        // as 10, still clears the icon and gives an empty label.
        if (nature >= 0) {
            Choose(s, icon, 0, PL_NO_ICON);
            const char* letters = SeabedLetters(nature);
            SetLabel(icon, letters ? letters : "");
        }
        break;
    default:
        Choose(s, icon, PointBySize(s), 37);
        break;
    }
    return KTX_SUCCESS;
}

KtxStatus pl_SeabedSymbol(const PointStatics& s, MapContext* map, FeatureInfo* feature, IconChoice* icon)
{
    int32_t nature = -1;
    if (feature->code == kSbdare) {
        const Attr a = Get(map, feature, kNatsur);
        // A fatal read returns before the icon is touched; any other failure counts as absent and
        // keeps -1.
        if (ktx_IsFatal(a.status)) {
            return a.status;
        }
        if (a.present) {
            nature = static_cast<int32_t>(a.first());
        }
    }
    return pl_ProcessNatureofSeabed(s, feature->code, nature, icon);
}
