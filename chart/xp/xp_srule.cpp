// The single-object rules: which phrase or constructor describes an object
// of a class, from the attributes it carries.
#include "chart/xp/xp_info.h"

#include "chart/xp/xp_mlang.h"
#include "chart/xp/xp_utils.h"
#include "chart/xp/xp_priv.h"
#include "chart/xp/xp_rules.h"

#include <cstring>

namespace {

// Turns one object into its description by a numbered rule. A rule checks which attributes the
// object carries, then either runs a constructor from the current language's table through
// construct, or calls one of the language-independent phrases. When the attribute a rule depends
// on is absent, most paths fall back to rule 36, which gives class and name. Rules that cover
// several classes find the attribute to test in small acronym tables, which are also exported for
// use elsewhere. The caller supplies an output buffer of XP_DESCRIPTION_ROOM bytes.
constexpr uint16_t kColour = 72;
constexpr uint16_t kCatcam = 11;
constexpr uint16_t kCatfog = 26;
constexpr uint16_t kTopshp = 135;
constexpr uint16_t kObjnam = 109;
constexpr uint16_t kVerclr = 146;
constexpr uint16_t kHorclr = 92;
constexpr uint16_t kDrval1 = 82;
constexpr uint16_t kRestrn = 120;
constexpr uint16_t kCatlmk = 36;
constexpr uint16_t kFunctn = 89;
constexpr uint16_t kCatroa = 158;
constexpr uint16_t kTrailType = 230;
constexpr uint8_t kTrailRoad = 8;
constexpr uint8_t kRoadEdge = 208;
constexpr int32_t kRouteName = 245;
constexpr int kLast = XP_DESCRIPTION_ROOM - 1;

KtxStatus construct(int k, const ObjectInfoEntry* entry, char* out)
{
    // Emptied first so that a constructor that writes nothing leaves an empty text; the last byte
    // is then forced to zero so that the result ends inside the buffer. Constructors return
    // nothing, hence the fixed success.
    out[0] = '\0';
    // k is an index into the table that pfPhraseConstr points to at this moment, so the same rule
    // speaks whichever language is loaded; k must be below XP_PHRASE_SLOTS.
    pfPhraseConstr.load()[k](entry, out);
    out[kLast] = '\0';
    return KTX_SUCCESS;
}

// A COLOUR attribute with at least one colour.
bool coloured(int32_t classCode, const ObjectInfoEntry* entry)
{
    const int32_t slot = xp_FindAttribute(classCode, entry, kColour);
    if (slot < 0) {
        return false;
    }
    const ObjectAttribute& v = entry->values[slot];
    // In a list the word is tested as the number of colours, so a list with word 0 counts as
    // uncoloured. A value of another type counts by its presence alone.
    return v.type != XP_VALUE_LIST || v.word > 0;
}

bool has(int32_t classCode, const ObjectInfoEntry* entry, uint16_t attribute)
{
    return xp_FindAttribute(classCode, entry, attribute) >= 0;
}

// A rule that tests one attribute of a class in its table.
KtxStatus byAttribute(const XpClassAttribute* table, int n, int32_t classCode, const ObjectInfoEntry* entry,
                      char* out, KtxStatus (*phrase)(int32_t, const ObjectInfoEntry*, uint16_t, char*),
                      bool elsePhrase9)
{
    // 0 means that the class is not in the table; it must not reach the attribute search as if it
    // were a code.
    const uint16_t attribute = xp_RuleAttribute(table, n, classCode);
    if (attribute != 0 && has(classCode, entry, attribute)) {
        return phrase(classCode, entry, attribute, out);
    }
    // Both fallbacks give the same text at present, because rule 36 itself calls phrase 9. The
    // flag matters only if rule 36 is changed.
    return elsePhrase9 ? xp_lang_idependent_phrase09(classCode, entry, out)
                       : xp_single_object_rule36(classCode, entry, out);
}

const XpClassAttribute kRule21[] = {{"BUISGL", "FUNCTN"}, {"PILPNT", "CATPLE"}, {"SLCONS", "CATSLC"}};
const XpClassAttribute kRule25[] = {{"MORFAC", "CATMOR"}, {"OFSPLF", "CATOFP"}, {"psgiio", "catser"}};
const XpClassAttribute kRule28[] = {{"OBSTRN", "CATOBS"}, {"WRECKS", "CATWRK"}};
const XpClassAttribute kRule31[] = {
    {"AIRARE", "CATAIR"}, {"BUAARE", "CATBUA"}, {"DAMCON", "CATDAM"}, {"DISMAR", "CATDIS"}, {"DMPGRD", "CATDPG"},
    {"FSHFAC", "CATFIF"}, {"GATCON", "CATGAT"}, {"HRBFAC", "CATHAF"}, {"HULKES", "CATHLK"}, {"ICEARE", "CATICE"},
    {"PRDARE", "CATPRA"}, {"PYLONS", "CATPYL"}, {"RADSTA", "CATRAS"}, {"RSCSTA", "CATRSC"}, {"RTPBCN", "CATRTB"},
    {"RUNWAY", "CATRUN"}, {"SILTNK", "CATSIL"}, {"SISTAT", "CATSIT"}, {"SISTAW", "CATSIW"}, {"SMCFAC", "CATSCF"},
    {"rutmrk", "catmrk"}};
const XpClassAttribute kRule33[] = {
    {"ACHARE", "CATACH"}, {"MARCUL", "CATMFA"}, {"MIPARE", "CATMPA"}, {"OSPARE", "CATPRA"}, {"RESARE", "CATREA"}};
// The two tables for rule 34 belong together: this one decides whether the rule applies, the next
// names the unit attribute. A class added only to this one would pass 0 as its unit attribute.
const XpClassAttribute kRule34Values[] = {{"DEPCNT", "VALDCO"}, {"LNDELV", "ELEVAT"}, {"SWPARE", "DRVAL1"}};
const XpClassAttribute kRule34Units[] = {{"DEPCNT", "DUNITS"}, {"LNDELV", "HUNITS"}, {"SWPARE", "DUNITS"}};

} // namespace

uint16_t xp_RuleAttribute(const XpClassAttribute* table, int n, int32_t classCode)
{
    // The acronyms are resolved to codes on each call and the first matching row wins. The whole
    // class code is compared, not just its low byte.
    for (int i = 0; i < n; ++i) {
        if (GetS57CodeNumberFromText(table[i].objectClass) == classCode) {
            return GetAttributeCodeNumberFromText(table[i].attribute);
        }
    }
    return 0;
}

bool xp_RuleHasClass(const XpClassAttribute* table, int n, int32_t classCode)
{
    return xp_RuleAttribute(table, n, classCode) != 0;
}

// The counts written as plain numbers must be changed together with the rows; a count that is too
// small hides the last rows, one that is too large reads past the table.
const XpRuleTable xp_Rule21Classes = {kRule21, 3};
const XpRuleTable xp_Rule25Classes = {kRule25, 3};
const XpRuleTable xp_Rule28Classes = {kRule28, 2};
const XpRuleTable xp_Rule31Classes = {kRule31, static_cast<int>(sizeof kRule31 / sizeof kRule31[0])};
const XpRuleTable xp_Rule33Classes = {kRule33, 5};
// Only the value attributes are exported; the unit attributes stay private to rule 34.
const XpRuleTable xp_Rule34Classes = {kRule34Values, 3};

// Buoys, beacons and daymarks: with a colour, their constructor.
KtxStatus xp_single_object_rule01(int32_t c, const ObjectInfoEntry* e, char* o)
{
    // The rule number is not the constructor number: rules 1, 2 and 3 run constructors 1, 2 and
    // 11.
    return coloured(c, e) ? construct(1, e, o) : xp_single_object_rule36(c, e, o);
}
KtxStatus xp_single_object_rule02(int32_t c, const ObjectInfoEntry* e, char* o)
{
    return coloured(c, e) ? construct(2, e, o) : xp_single_object_rule36(c, e, o);
}
KtxStatus xp_single_object_rule03(int32_t c, const ObjectInfoEntry* e, char* o)
{
    return coloured(c, e) ? construct(11, e, o) : xp_single_object_rule36(c, e, o);
}
// Cardinal buoys and beacons.
KtxStatus xp_single_object_rule04(int32_t c, const ObjectInfoEntry* e, char* o)
{
    // The category decides here, not the colour, so a cardinal mark without a COLOUR attribute
    // still gets its constructor.
    return has(c, e, kCatcam) ? construct(12, e, o) : xp_single_object_rule36(c, e, o);
}
KtxStatus xp_single_object_rule05(int32_t c, const ObjectInfoEntry* e, char* o)
{
    return has(c, e, kCatcam) ? construct(13, e, o) : xp_single_object_rule36(c, e, o);
}
// Lights, by character, colour, period and range.
KtxStatus xp_single_object_rule06(int32_t, const ObjectInfoEntry* e, char* o) { return construct(20, e, o); }
// The light rules test no attribute themselves, so the rule has to be chosen to suit the light
// before the call. Their constructor numbers follow no order (rule 9 runs 19, rule 10 runs 3), so
// check each one when adding or moving a constructor.
KtxStatus xp_single_object_rule07(int32_t, const ObjectInfoEntry* e, char* o) { return construct(7, e, o); }
KtxStatus xp_single_object_rule08(int32_t, const ObjectInfoEntry* e, char* o) { return construct(8, e, o); }
KtxStatus xp_single_object_rule09(int32_t, const ObjectInfoEntry* e, char* o) { return construct(19, e, o); }
KtxStatus xp_single_object_rule10(int32_t, const ObjectInfoEntry* e, char* o) { return construct(3, e, o); }
KtxStatus xp_single_object_rule11(int32_t, const ObjectInfoEntry* e, char* o) { return construct(4, e, o); }
KtxStatus xp_single_object_rule12(int32_t, const ObjectInfoEntry* e, char* o) { return construct(5, e, o); }
KtxStatus xp_single_object_rule13(int32_t, const ObjectInfoEntry* e, char* o) { return construct(6, e, o); }
KtxStatus xp_single_object_rule14(int32_t, const ObjectInfoEntry* e, char* o) { return construct(17, e, o); }
KtxStatus xp_single_object_rule15(int32_t, const ObjectInfoEntry* e, char* o) { return construct(18, e, o); }
// Fog signals.
KtxStatus xp_single_object_rule16(int32_t, const ObjectInfoEntry* e, char* o) { return construct(9, e, o); }
KtxStatus xp_single_object_rule17(int32_t, const ObjectInfoEntry* e, char* o) { return construct(21, e, o); }
// Topmarks: shape and colour.
KtxStatus xp_single_object_rule18(int32_t c, const ObjectInfoEntry* e, char* o)
{
    // Both attributes are required; a topmark with a shape but an empty colour list is described
    // by class and name.
    return has(c, e, kTopshp) && coloured(c, e) ? construct(10, e, o) : xp_single_object_rule36(c, e, o);
}
// Landmarks.
KtxStatus xp_single_object_rule19(int32_t c, const ObjectInfoEntry* e, char* o)
{
    // Passes both attribute codes on without testing either, so handling a missing one is left to
    // the phrase.
    return xp_lang_idependent_phrase10(c, e, kCatlmk, kFunctn, o);
}
KtxStatus xp_single_object_rule20(int32_t c, const ObjectInfoEntry* e, char* o)
{
    return xp_lang_idependent_phrase05(c, e, kFunctn, o);
}
// Buildings, pile points and shoreline constructions.
KtxStatus xp_single_object_rule21(int32_t c, const ObjectInfoEntry* e, char* o)
{
    return byAttribute(kRule21, 3, c, e, o, xp_lang_idependent_phrase05, true);
}
KtxStatus xp_single_object_rule22(int32_t c, const ObjectInfoEntry* e, char* o)
{
    return xp_lang_idependent_phrase09(c, e, o);
}
// Bridges.
KtxStatus xp_single_object_rule23(int32_t c, const ObjectInfoEntry* e, char* o)
{
    // Unlike rule 29, this calls the clearance phrase without first testing for a vertical
    // clearance.
    return xp_lang_idependent_phrase02(c, e, kVerclr, kHorclr, o);
}
KtxStatus xp_single_object_rule24(int32_t c, const ObjectInfoEntry* e, char* o)
{
    return xp_lang_idependent_phrase09(c, e, o);
}
// Mooring facilities, offshore platforms and port-guide entries.
KtxStatus xp_single_object_rule25(int32_t c, const ObjectInfoEntry* e, char* o)
{
    return byAttribute(kRule25, 3, c, e, o, xp_lang_idependent_phrase04, true);
}
KtxStatus xp_single_object_rule26(int32_t c, const ObjectInfoEntry* e, char* o)
{
    return xp_lang_idependent_phrase09(c, e, o);
}
// Light floats and light vessels.
KtxStatus xp_single_object_rule27(int32_t c, const ObjectInfoEntry* e, char* o)
{
    return xp_lang_idependent_phrase09(c, e, o);
}
// Obstructions and wrecks.
KtxStatus xp_single_object_rule28(int32_t c, const ObjectInfoEntry* e, char* o)
{
    return byAttribute(kRule28, 2, c, e, o, xp_lang_idependent_phrase01, false);
}
// Overhead cables and pipes.
KtxStatus xp_single_object_rule29(int32_t c, const ObjectInfoEntry* e, char* o)
{
    // Only the vertical clearance is tested: an object with nothing but a horizontal one is
    // described by class and name.
    return has(c, e, kVerclr) ? xp_lang_idependent_phrase02(c, e, kVerclr, kHorclr, o)
                              : xp_single_object_rule36(c, e, o);
}
// Depth ranges.
KtxStatus xp_single_object_rule30(int32_t c, const ObjectInfoEntry* e, char* o)
{
    return has(c, e, kDrval1) ? xp_lang_idependent_phrase03(c, e, o) : xp_single_object_rule36(c, e, o);
}
// Classes described by their category.
KtxStatus xp_single_object_rule31(int32_t c, const ObjectInfoEntry* e, char* o)
{
    return byAttribute(kRule31, xp_Rule31Classes.count, c, e, o, xp_lang_idependent_phrase04, false);
}
// Restricted areas.
KtxStatus xp_single_object_rule33(int32_t c, const ObjectInfoEntry* e, char* o)
{
    // The restriction decides whether the phrase is used. The category from the table is passed
    // along without a test, and is 0 for a class that kRule33 does not list.
    if (!has(c, e, kRestrn)) {
        return xp_single_object_rule36(c, e, o);
    }
    return xp_lang_idependent_phrase06(c, e, kRestrn, xp_RuleAttribute(kRule33, 5, c), o);
}
// Values with their unit.
KtxStatus xp_single_object_rule34(int32_t c, const ObjectInfoEntry* e, char* o)
{
    const uint16_t value = xp_RuleAttribute(kRule34Values, 3, c);
    // The value must be both listed for the class and carried by the object. The unit attribute is
    // not checked: a DEPCNT with VALDCO but no DUNITS still goes to the phrase.
    if (value == 0 || !has(c, e, value)) {
        return xp_single_object_rule36(c, e, o);
    }
    return xp_lang_idependent_phrase07(c, e, value, xp_RuleAttribute(kRule34Units, 3, c), o);
}
// Metadata: no text.
KtxStatus xp_single_object_rule35(int32_t, const ObjectInfoEntry*, char* o) { return xp_lang_idependent_phrase08(o); }
// Every other class: class and name.
KtxStatus xp_single_object_rule36(int32_t c, const ObjectInfoEntry* e, char* o)
{
    // The common fallback of the other rules. It calls the phrase directly and never another rule,
    // so falling back cannot loop.
    return xp_lang_idependent_phrase09(c, e, o);
}
// Underwater rocks.
KtxStatus xp_single_object_rule37(int32_t c, const ObjectInfoEntry* e, char* o)
{
    return xp_lang_idependent_phrase11(c, e, o);
}
// Port-guide entries: name, telephone, address.
KtxStatus xp_single_object_rule38(int32_t c, const ObjectInfoEntry* e, char* o)
{
    static const char* const kAddress[] = {"strnam", "citynm", "stanam", "county", "NATION"};
    o[0] = '\0';
    char text[XP_DESCRIPTION_ROOM];
    // Only the status of the name lookup is returned; those of the later parts are dropped. The
    // code reads text after each call whatever the status, so it relies on the phrase leaving a
    // terminated string, empty for a missing part.
    KtxStatus result = xp_lang_idependent_phrase12(c, e, kObjnam, text);
    if (text[0] != '\0') {
        // A separator is added only after a part that has text, so missing parts leave no gaps.
        // Name "Marina", telephone "555", city "Porto" and code "123" give "Marina 555 - Porto
        // 123"; without the telephone it is "Marina Porto 123".
        xp_Append(o, text);
        xp_Append(o, " ");
    }
    xp_lang_idependent_phrase12(c, e, GetAttributeCodeNumberFromText("telnum"), text);
    if (text[0] != '\0') {
        xp_Append(o, text);
        xp_Append(o, " - ");
    }
    // The order of the acronyms in kAddress is the order of the parts in the text.
    for (const char* acronym : kAddress) {
        xp_lang_idependent_phrase12(c, e, GetAttributeCodeNumberFromText(acronym), text);
        if (text[0] != '\0') {
            xp_Append(o, text);
            xp_Append(o, " ");
        }
    }
    xp_lang_idependent_phrase12(c, e, GetAttributeCodeNumberFromText("zipcde"), text);
    // The last part takes no separator, so it needs no test: appending an empty text changes
    // nothing.
    xp_Append(o, text);
    return result;
}
// Trails and recreation tracks.
KtxStatus xp_single_object_ruleLVX01(int32_t c, const ObjectInfoEntry* e, char* o)
{
    if (c == kRoadEdge) {
        const int32_t slot = xp_FindAttribute(c, e, kCatroa);
        // The slot test must come first, as a negative slot cannot index the values. The trail
        // type is used only when the low byte of the category is 8; other objects of this class
        // get class and name.
        if (slot >= 0 && (e->values[slot].word & 0xFF) == kTrailRoad && has(c, e, kTrailType)) {
            return xp_lang_idependent_phrase04(c, e, kTrailType, o);
        }
        return xp_lang_idependent_phrase09(c, e, o);
    }
    // Emptied before anything is appended, so if the route word is missing or does not fit, the
    // description is just what xp_AppendName adds.
    o[0] = '\0';
    const uint8_t* route = xp_GetLangAttributeString(kRouteName);
    if (route != nullptr) {
        char text[XP_DESCRIPTION_ROOM];
        if (!ktx_IsFatal(xp_NullEndedString(route, text, XP_DESCRIPTION_ROOM))) {
            xp_Append(o, text);
        }
    }
    return xp_AppendName(c, e, o);
}
