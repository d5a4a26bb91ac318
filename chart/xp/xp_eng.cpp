// English phrase constructors: colours before the noun, the light's
// character before "light".
#include "chart/xp/xp_phrase_internal.h"

namespace {

// [colours + " "] + [character] + " " + light
void lightHead(XpPiece& p, const XpParts& l)
{
    if (l.colourCount) {
        p.Colours(l, XP_COLOURS_LIGHT).Blank();
    }
    if (l.character) {
        p.Word(l.character);
    }
    p.Blank().Word(XP_W_LIGHT);
}

// " with a period of [n] seconds"
void periodClause(XpPiece& p, const XpParts& l)
{
    p.Blank().Word(XP_W_WITH).Blank().Word(XP_W_PERIOD);
    if (l.hasPeriod) {
        p.Blank().Number(l.period);
    }
    p.Blank().Word(XP_W_SECONDS);
}

// " a range of [n] miles"
void rangeClause(XpPiece& p, const XpParts& l)
{
    p.Blank().Word(XP_W_RANGE);
    if (l.hasRange) {
        p.Blank().Number(l.range);
    }
    p.Blank().Word(XP_W_MILES);
}

// [colours + " "] + fixed light
void fixedLightHead(XpPiece& p, const XpParts& l)
{
    if (l.colourCount) {
        p.Colours(l, XP_COLOURS_FIXED_LIGHT).Blank();
    }
    p.Word(XP_W_FIXED_LIGHT);
}

// [character + " "] + light
void plainLightHead(XpPiece& p, const XpParts& l)
{
    if (l.character) {
        p.Word(l.character).Blank();
    }
    p.Word(XP_W_LIGHT);
}

void navaid(const XpParts& parts, int set, char* out)
{
    XpPiece p(out);
    if (parts.colourCount) {
        p.Colours(parts, set).Blank();
    }
    if (parts.kind) {
        p.Word(parts.kind);
    }
    if (parts.shape) {
        p.Blank().Word(parts.shape);
    }
    p.Name(parts).Finish();
}

void cardinal(const XpParts& parts, int kind, char* out)
{
    XpPiece p(out);
    if (parts.category) {
        p.Word(parts.category);
    }
    p.Blank().Word(kind).Name(parts).Finish();
}

} // namespace

void eng00(const ObjectInfoEntry* entry, char* out) { xp_ClassNamePiece(entry, out); }

void eng01(const ObjectInfoEntry* entry, char* out) { navaid(xp_BuoyParts(entry), XP_COLOURS_BUOY, out); }

void eng02(const ObjectInfoEntry* entry, char* out) { navaid(xp_BeaconParts(entry), XP_COLOURS_BEACON, out); }

void eng03(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    lightHead(p, l);
    periodClause(p, l);
    p.Blank().Word(XP_W_AND);
    rangeClause(p, l);
    p.Finish();
}

void eng04(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    lightHead(p, l);
    periodClause(p, l);
    p.Finish();
}

void eng05(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    lightHead(p, l);
    p.Blank().Word(XP_W_WITH);
    rangeClause(p, l);
    p.Finish();
}

void eng06(const ObjectInfoEntry* entry, char* out)
{
    XpPiece p(out);
    lightHead(p, xp_LightParts(entry));
    p.Finish();
}

void eng07(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    fixedLightHead(p, l);
    p.Blank().Word(XP_W_WITH);
    rangeClause(p, l);
    p.Finish();
}

void eng08(const ObjectInfoEntry* entry, char* out)
{
    XpPiece p(out);
    fixedLightHead(p, xp_LightParts(entry));
    p.Finish();
}

void eng09(const ObjectInfoEntry* entry, char* out)
{
    // Without CATFOG the output is left as it was; a category without a
    // word leaves the plain fog signal.
    const XpParts f = xp_FogSignalParts(entry);
    if (!f.hasCategory) {
        return;
    }
    XpPiece p(out);
    if (f.category) {
        p.Word(f.category).Blank();
    }
    p.Word(XP_W_FOG_SIGNAL).Finish();
}

void eng10(const ObjectInfoEntry* entry, char* out)
{
    const XpParts t = xp_TopmarkParts(entry);
    XpPiece p(out);
    if (t.colourCount) {
        p.Colours(t, XP_COLOURS_TOPMARK).Blank();
    }
    p.Word(XP_W_TOPMARK);
    if (t.shape) {
        p.Word(t.shape);
    }
    p.Word(XP_W_FULL_STOP).Finish();
}

void eng11(const ObjectInfoEntry* entry, char* out)
{
    const XpParts d = xp_DaymarkParts(entry);
    XpPiece p(out);
    if (d.colourCount) {
        p.Colours(d, XP_COLOURS_DAYMARK).Blank();
    }
    p.Word(XP_W_DAYMARK).Name(d).Finish();
}

void eng12(const ObjectInfoEntry* entry, char* out)
{
    cardinal(xp_CardinalBuoyParts(entry), XP_W_CARDINAL_BUOY, out);
}

void eng13(const ObjectInfoEntry* entry, char* out)
{
    cardinal(xp_CardinalBeaconParts(entry), XP_W_CARDINAL_BEACON, out);
}

void eng14(const ObjectInfoEntry*, char* out) { xp_WordPiece(XP_W_HAVING, out); }

void eng15(const ObjectInfoEntry*, char* out) { xp_WordPiece(XP_W_AND, out); }

void eng16(const ObjectInfoEntry*, char* out) { xp_WordPiece(XP_W_FULL_STOP, out); }

void eng17(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    plainLightHead(p, l);
    periodClause(p, l);
    p.Finish();
}

void eng18(const ObjectInfoEntry* entry, char* out)
{
    XpPiece p(out);
    plainLightHead(p, xp_LightParts(entry));
    p.Finish();
}

void eng19(const ObjectInfoEntry*, char* out) { xp_WordPiece(XP_W_FIXED_LIGHT, out); }

void eng20(const ObjectInfoEntry*, char* out) { xp_WordPiece(XP_W_LIGHT, out); }

void eng21(const ObjectInfoEntry*, char* out) { xp_WordPiece(XP_W_FOG_SIGNAL, out); }

const PhraseConstructor Eng_PhraseConstr[XP_PHRASE_SLOTS] = {
    eng00, eng01, eng02, eng03, eng04, eng05, eng06, eng07, eng08, eng09, eng10,
    eng11, eng12, eng13, eng14, eng15, eng16, eng17, eng18, eng19, eng20, eng21,
};
