// English phrase constructors: colours before the noun, the light's
// character before "light".
#include "chart/xp/xp_phrase_internal.h"

namespace {

// [colours + " "] + [character] + " " + light
XpPiece& lightHead(XpPiece& p, const XpParts& l)
{
    // Every helper returns the piece it was given, so a chain can go on from a helper's result and
    // all parts land in the same output in call order.
    return p.ColoursBlank(l, XP_COLOURS_LIGHT).Part(l.character).Blank().Word(XP_W_LIGHT);
}

// [colours + " "] + fixed light
XpPiece& fixedLightHead(XpPiece& p, const XpParts& l)
{
    return p.ColoursBlank(l, XP_COLOURS_FIXED_LIGHT).Word(XP_W_FIXED_LIGHT);
}

// " with a period of [n] seconds", " with a range of [n] miles"
XpPiece& withPeriod(XpPiece& p, const XpParts& l) { return p.Blank().Word(XP_W_WITH).Blank().Period(l); }
XpPiece& withRange(XpPiece& p, const XpParts& l) { return p.Blank().Word(XP_W_WITH).Blank().Range(l); }

// Set picks the colour list that fits the kind of object. The optional parts carry their own
// blank, before or after, so a missing colour or shape leaves no gap.
void navaid(const XpParts& parts, int set, char* out)
{
    XpPiece p(out);
    p.ColoursBlank(parts, set).Part(parts.kind).BlankPart(parts.shape).Name(parts).Finish();
}

// Here kind is the number of a word for the noun, not the kind field of the parts; the category
// comes from the parts and stands before the noun.
void cardinal(const XpParts& parts, int kind, char* out)
{
    XpPiece p(out);
    p.Part(parts.category).Blank().Word(kind).Name(parts).Finish();
}

} // namespace

void eng00(const ObjectInfoEntry* entry, char* out) { xp_ClassNamePiece(entry, out); }

void eng01(const ObjectInfoEntry* entry, char* out) { navaid(xp_BuoyParts(entry), XP_COLOURS_BUOY, out); }

void eng02(const ObjectInfoEntry* entry, char* out) { navaid(xp_BeaconParts(entry), XP_COLOURS_BEACON, out); }

void eng03(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    // The head is an argument of withPeriod and so is written before the period. The range follows
    // "and" directly instead of going through withRange, which would repeat "with": light with a
    // period of 10 seconds and a range of 15 miles.
    withPeriod(lightHead(p, l), l).Blank().Word(XP_W_AND).Blank().Range(l).Finish();
}

void eng04(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    withPeriod(lightHead(p, l), l).Finish();
}

void eng05(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    withRange(lightHead(p, l), l).Finish();
}

void eng06(const ObjectInfoEntry* entry, char* out)
{
    XpPiece p(out);
    lightHead(p, xp_LightParts(entry)).Finish();
}

void eng07(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    withRange(fixedLightHead(p, l), l).Finish();
}

void eng08(const ObjectInfoEntry* entry, char* out)
{
    // The German phrase 8 calls this function too, so a change to the order of parts here shows up
    // there as well.
    XpPiece p(out);
    fixedLightHead(p, xp_LightParts(entry)).Finish();
}

void eng09(const ObjectInfoEntry* entry, char* out)
{
    // Without CATFOG the output is left as it was; a category without a
    // word leaves the plain fog signal.
    const XpParts f = xp_FogSignalParts(entry);
    // The piece is created inside the test because nothing may touch the output when the category
    // is missing.
    if (f.hasCategory) {
        XpPiece p(out);
        p.PartBlank(f.category).Word(XP_W_FOG_SIGNAL).Finish();
    }
}

void eng10(const ObjectInfoEntry* entry, char* out)
{
    const XpParts t = xp_TopmarkParts(entry);
    XpPiece p(out);
    // The shape follows the noun through Part, so this chain puts no blank between them. The full
    // stop belongs to the phrase, which therefore closes the sentence itself.
    p.ColoursBlank(t, XP_COLOURS_TOPMARK).Word(XP_W_TOPMARK).Part(t.shape).Word(XP_W_FULL_STOP).Finish();
}

void eng11(const ObjectInfoEntry* entry, char* out)
{
    const XpParts d = xp_DaymarkParts(entry);
    XpPiece p(out);
    p.ColoursBlank(d, XP_COLOURS_DAYMARK).Word(XP_W_DAYMARK).Name(d).Finish();
}

void eng12(const ObjectInfoEntry* entry, char* out) { cardinal(xp_CardinalBuoyParts(entry), XP_W_CARDINAL_BUOY, out); }

void eng13(const ObjectInfoEntry* entry, char* out)
{
    cardinal(xp_CardinalBeaconParts(entry), XP_W_CARDINAL_BEACON, out);
}

// The joining words need nothing from the object; the unused parameter keeps the signature that
// the table asks for.
void eng14(const ObjectInfoEntry*, char* out) { xp_WordPiece(XP_W_HAVING, out); }

void eng15(const ObjectInfoEntry*, char* out) { xp_WordPiece(XP_W_AND, out); }

void eng16(const ObjectInfoEntry*, char* out) { xp_WordPiece(XP_W_FULL_STOP, out); }

void eng17(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    // Like phrase 4 but without colours. PartBlank ties the blank to the character, so a light
    // without one starts directly with the noun.
    withPeriod(p.PartBlank(l.character).Word(XP_W_LIGHT), l).Finish();
}

void eng18(const ObjectInfoEntry* entry, char* out)
{
    XpPiece p(out);
    p.PartBlank(xp_LightParts(entry).character).Word(XP_W_LIGHT).Finish();
}

void eng19(const ObjectInfoEntry*, char* out) { xp_WordPiece(XP_W_FIXED_LIGHT, out); }

void eng20(const ObjectInfoEntry*, char* out) { xp_WordPiece(XP_W_LIGHT, out); }

void eng21(const ObjectInfoEntry*, char* out) { xp_WordPiece(XP_W_FOG_SIGNAL, out); }

// The position in the table is the phrase number, the same in every language, so entry 9 must stay
// the fog signal. An entry inserted in the middle would shift all later phrases, and one left out
// at the end would leave a null pointer.
const PhraseConstructor Eng_PhraseConstr[XP_PHRASE_SLOTS] = {
    eng00, eng01, eng02, eng03, eng04, eng05, eng06, eng07, eng08, eng09, eng10,
    eng11, eng12, eng13, eng14, eng15, eng16, eng17, eng18, eng19, eng20, eng21,
};
