// Rule 32: classes described by one attribute in brackets (conveyors by
// their category in front).
#include "chart/xp/xp_info.h"

#include "chart/xp/xp_rules.h"

namespace {

constexpr uint8_t kConveyor = 30;

const XpClassAttribute kRule32[] = {
    {"ACHBRT", "CATACH"}, {"ADMARE", "JRSDTN"}, {"CANALS", "CATCAN"}, {"CBLARE", "RESTRN"}, {"CHKPNT", "CATCHP"},
    {"COALNE", "CATCOA"}, {"CONVYR", "CATCON"}, {"CRANES", "CATCRN"}, {"CTRPNT", "CATCTR"}, {"DOCARE", "CATDOC"},
    {"FAIRWY", "RESTRN"}, {"ICNARE", "RESTRN"}, {"ISTZNE", "RESTRN"}, {"LNDRGN", "CATLND"}, {"NAVLNE", "CATNAV"},
    {"OILBAR", "CATOLB"}, {"PILBOP", "CATPIL"}, {"PIPARE", "RESTRN"}, {"PRCARE", "RESTRN"}, {"RDOSTA", "CALSGN"},
    {"SBDARE", "NATSUR"}, {"SEAARE", "CATSEA"}, {"SLOGRD", "CATSLO"}, {"SLOTOP", "CATSLO"}, {"SPLARE", "RESTRN"},
    {"TS_FEB", "CAT_TS"}, {"TSSCRS", "RESTRN"}, {"TSSLPT", "RESTRN"}, {"TSSRON", "RESTRN"}, {"VEGATN", "CATVEG"},
    {"WATTUR", "CATWAT"}, {"WEDKLP", "CATWED"}};
constexpr int kRows = static_cast<int>(sizeof kRule32 / sizeof kRule32[0]);

} // namespace

bool xp_Rule32HasClass(int32_t classCode) { return xp_RuleHasClass(kRule32, kRows, classCode); }

KtxStatus xp_single_object_rule32(int32_t c, const ObjectInfoEntry* e, char* o)
{
    const uint16_t attribute = xp_RuleAttribute(kRule32, kRows, c);
    if (attribute == 0 || xp_FindAttribute(c, e, attribute) < 0) {
        return xp_single_object_rule36(c, e, o);
    }
    return c == kConveyor ? xp_lang_idependent_phrase04(c, e, attribute, o)
                          : xp_lang_idependent_phrase05(c, e, attribute, o);
}
