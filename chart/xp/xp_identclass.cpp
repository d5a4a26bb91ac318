// The choice of the single-object rule by the object's class, for the
// classes whose rule is the same in every edition.
#include "chart/xp/xp_parts.h"

#include "chart/xp/xp_priv.h"
#include "chart/xp/xp_rules.h"

namespace {

// Picks the phrase rule for a single object from its class code c and runs it at once, so the
// status returned is that of the rule. xp_IdentifyRule first takes out the two classes whose rule
// is supplied by the caller and passes the rest to xp_IdentifyRuleByClass. That function tries
// fixed class numbers, then a number range, then the class tables in order, and ends in rule 36.
// Where a class has two rules, the presence of an attribute decides, and lights have a decision
// tree of their own.
constexpr uint16_t kColour = 72;
constexpr uint16_t kCatfog = 26;
constexpr uint16_t kCatlmk = 36;
constexpr uint16_t kVerclr = 146;
constexpr uint16_t kCatser = 204;

constexpr int32_t kRecreationTrack = 115;   // RCRTCL
constexpr int32_t kRoadEdge = 208;          // roaedg

bool between(int32_t c, int32_t low, int32_t high) { return c >= low && c <= high; }

// True only for a colour attribute that is present as a list and has no entries. A missing colour
// attribute gives false and is handled later through hasColour.
bool emptyColourList(int32_t c, const ObjectInfoEntry* e)
{
    const int32_t slot = xp_FindAttribute(c, e, kColour);
    return slot >= 0 && e->values[slot].type == XP_VALUE_LIST && e->values[slot].word <= 0;
}

KtxStatus lights(int32_t c, const ObjectInfoEntry* e, char* o)
{
    // Tested before anything else, so a light with an empty colour list gets the general rule 36
    // whatever its character, period or range.
    if (emptyColourList(c, e)) {
        return xp_single_object_rule36(c, e, o);
    }
    int32_t hasCharacter = 0, hasColour = 0, hasPeriod = 0, hasRange = 0;
    uint8_t character = 0;
    ObjectAttribute colour{};
    double period = 0.0, range = 0.0;
    xp_get_light_attrib_values(&hasCharacter, &character, &hasColour, &colour, &hasPeriod, &period, &hasRange, &range,
                               e);
    if (!hasCharacter) {
        return xp_single_object_rule06(c, e, o);
    }
    // Character 1 has rules of its own, 7 to 9, which never ask for a period.
    if (character == 1) {
        if (!hasColour) {
            return xp_single_object_rule09(c, e, o);
        }
        return hasRange ? xp_single_object_rule07(c, e, o) : xp_single_object_rule08(c, e, o);
    }
    // Without a colour the range plays no part in the choice; the period alone decides between
    // rules 14 and 15.
    if (!hasColour) {
        return hasPeriod ? xp_single_object_rule14(c, e, o) : xp_single_object_rule15(c, e, o);
    }
    // A light with character 2, a colour and a period but no range ends in rule 11; with a range
    // as well it ends in rule 10.
    if (hasPeriod) {
        return hasRange ? xp_single_object_rule10(c, e, o) : xp_single_object_rule11(c, e, o);
    }
    return hasRange ? xp_single_object_rule12(c, e, o) : xp_single_object_rule13(c, e, o);
}

bool in(const XpRuleTable& table, int32_t c) { return xp_RuleHasClass(table.rows, table.count, c); }

} // namespace

KtxStatus xp_IdentifyRuleByClass(int32_t c, const ObjectInfoEntry* e, char* o)
{
    // Cleared here too, because this function can be called without going through xp_IdentifyRule.
    o[0] = '\0';
    switch (c) {
    case 12: case 13: case 14: case 15: case 16:   // BOYINB BOYISD BOYLAT BOYSAW BOYSPP
        return xp_single_object_rule01(c, e, o);
    case 6: case 7: case 8: case 9:                // BCNISD BCNLAT BCNSAW BCNSPP
        return xp_single_object_rule02(c, e, o);
    case 40:                                       // DAYMAR
        return xp_single_object_rule03(c, e, o);
    case 11:                                       // BOYCAR
        return xp_single_object_rule04(c, e, o);
    case 5:                                        // BCNCAR
        return xp_single_object_rule05(c, e, o);
    case 71:                                       // LIGHTS
        return lights(c, e, o);
    case 56:                                       // FOGSIG
        // Only the presence of the attribute counts, not its value. The landmark and bridge cases
        // work the same way.
        return xp_FindAttribute(c, e, kCatfog) >= 0 ? xp_single_object_rule16(c, e, o)
                                                    : xp_single_object_rule17(c, e, o);
    case 143:                                      // TOPMAR
        return xp_single_object_rule18(c, e, o);
    case 76:                                       // LNDMRK
        return xp_FindAttribute(c, e, kCatlmk) >= 0 ? xp_single_object_rule19(c, e, o)
                                                    : xp_single_object_rule20(c, e, o);
    case 17:                                       // BRIDGE
        return xp_FindAttribute(c, e, kVerclr) >= 0 ? xp_single_object_rule23(c, e, o)
                                                    : xp_single_object_rule24(c, e, o);
    case 72: case 73:                              // LITFLT LITVES
        return xp_single_object_rule27(c, e, o);
    case 25: case 103:                             // CBLOHD PIPOHD
        return xp_single_object_rule29(c, e, o);
    case 26: case 41: case 46: case 104:           // CBLSUB DEPARE DRGARE PIPSOL
        return xp_single_object_rule30(c, e, o);
    case 154:                                      // UWTROC
        return xp_single_object_rule37(c, e, o);
    case 214:                                      // psgiio: by its service, else its address
        // With a service the class shares rule 25 with the classes of xp_Rule25Classes; it must be
        // settled here because the choice needs the object's attributes, which the tables do not
        // look at.
        return xp_FindAttribute(c, e, kCatser) >= 0 ? xp_single_object_rule25(c, e, o)
                                                    : xp_single_object_rule38(c, e, o);
    default:
        break;
    }
    // Both ends belong to the range. It comes before the tables, so listing one of the classes 81
    // to 90 in a table would have no effect.
    if (between(c, 81, 90)) {
        return xp_single_object_rule35(c, e, o);
    }
    // The first table that holds the class wins, so the order of these tests matters as soon as a
    // class stands in two of them.
    if (in(xp_Rule21Classes, c)) {
        return xp_single_object_rule21(c, e, o);
    }
    if (in(xp_Rule25Classes, c)) {
        return xp_single_object_rule25(c, e, o);
    }
    if (in(xp_Rule28Classes, c)) {
        return xp_single_object_rule28(c, e, o);
    }
    if (in(xp_Rule31Classes, c)) {
        return xp_single_object_rule31(c, e, o);
    }
    if (xp_Rule32HasClass(c)) {
        return xp_single_object_rule32(c, e, o);
    }
    if (in(xp_Rule33Classes, c)) {
        return xp_single_object_rule33(c, e, o);
    }
    if (in(xp_Rule34Classes, c)) {
        return xp_single_object_rule34(c, e, o);
    }
    // The general rule for each class that nothing above has claimed.
    return xp_single_object_rule36(c, e, o);
}

// The function passed in is called for classes 115 and 208 and must not be null for them. The
// outdoor editions pass xp_single_object_ruleLVX01; another edition can supply its own without
// touching the shared choice.
KtxStatus xp_IdentifyRule(int32_t c, const ObjectInfoEntry* e, char* o, XpSingleRule tracksAndRoads)
{
    o[0] = '\0';
    if (c == kRecreationTrack || c == kRoadEdge) {
        return tracksAndRoads(c, e, o);
    }
    return xp_IdentifyRuleByClass(c, e, o);
}
