// Rule 32's classes and the attribute each is described by.
#include "chart/xp/xp_parts.h"

#include "chart/xp/xp_rules.h"

namespace {

// Pairs each class of rule 32 with the one attribute that describes it, by acronym. The class test
// looks at the table alone, while the attribute lookup also needs the object's entry.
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

uint16_t xp_Rule32Attribute(int32_t c, const ObjectInfoEntry* e)
{
    const uint16_t attribute = xp_RuleAttribute(kRule32, kRows, c);
    // 0 means either that the class is not listed or that the object lacks the attribute: a FAIRWY
    // without RESTRN gives 0 although xp_Rule32HasClass is true for it.
    return attribute != 0 && xp_FindAttribute(c, e, attribute) >= 0 ? attribute : 0;
}
