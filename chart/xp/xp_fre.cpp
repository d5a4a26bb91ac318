// French phrase constructors (the Spanish ones are built alike): the noun
// first, then its shape, character and colours; the article of row 15
// opens the light pieces.
#include "chart/xp/xp_phrase_internal.h"

namespace {

// un feu + [" " + character]
XpPiece& lightHead(XpPiece& p, const XpParts& l)
{
    // BlankPart puts the blank in front of the character, so a light without one ends cleanly
    // after the noun. Colours are left out here because phrases 17 and 18 need the head without
    // them.
    return p.Word(XP_W_ARTICLE).Blank().Word(XP_W_LIGHT).BlankPart(l.character);
}

// un feu + [" " + character] + [" " + colours]
XpPiece& colouredLightHead(XpPiece& p, const XpParts& l)
{
    // Colours come last, after the character, where the English head has them first.
    return lightHead(p, l).BlankColours(l, XP_COLOURS_LIGHT);
}

// un feu fixe + [" " + colours]
XpPiece& fixedLightHead(XpPiece& p, const XpParts& l)
{
    // There is no character part, as the fixed light is a single word entry of its own.
    return p.Word(XP_W_ARTICLE).Blank().Word(XP_W_FIXED_LIGHT).BlankColours(l, XP_COLOURS_FIXED_LIGHT);
}

// " avec une période de [n] secondes", " avec une portée de [n] milles"
XpPiece& withPeriod(XpPiece& p, const XpParts& l) { return p.Blank().Word(XP_W_WITH).Blank().Period(l); }
XpPiece& withRange(XpPiece& p, const XpParts& l) { return p.Blank().Word(XP_W_WITH).Blank().Range(l); }

// Order is kind, shape, colours, name. Each optional part brings its blank in front, since the
// noun before it is what opens the phrase.
void navaid(const XpParts& parts, int set, char* out)
{
    XpPiece p(out);
    p.Part(parts.kind).BlankPart(parts.shape).BlankColours(parts, set).Name(parts).Finish();
}

// The noun given by kind opens the phrase and the category follows it, the reverse of the English
// order.
void cardinal(const XpParts& parts, int kind, char* out)
{
    XpPiece p(out);
    p.Word(kind).BlankPart(parts.category).Name(parts).Finish();
}

// Row is the number of the noun's word. The article is the same word entry for each noun passed
// in, so a noun of another gender would need its own article.
void articlePiece(int row, char* out)
{
    XpPiece p(out);
    p.Word(XP_W_ARTICLE).Blank().Word(row).Finish();
}

} // namespace

void fre00(const ObjectInfoEntry* entry, char* out) { xp_ClassNamePiece(entry, out); }

void fre01(const ObjectInfoEntry* entry, char* out) { navaid(xp_BuoyParts(entry), XP_COLOURS_BUOY, out); }

void fre02(const ObjectInfoEntry* entry, char* out) { navaid(xp_BeaconParts(entry), XP_COLOURS_BEACON, out); }

void fre03(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    // The calls nest from the inside out: head, then period, then "and" with the range. The result
    // reads un feu, character, colours, avec une période de 10 secondes, the joining word, and the
    // range without a second "avec".
    withPeriod(colouredLightHead(p, l), l).Blank().Word(XP_W_AND).Blank().Range(l).Finish();
}

void fre04(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    withPeriod(colouredLightHead(p, l), l).Finish();
}

void fre05(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    // The range takes "avec" here because no period comes before it, unlike in phrase 3.
    withRange(colouredLightHead(p, l), l).Finish();
}

void fre06(const ObjectInfoEntry* entry, char* out)
{
    XpPiece p(out);
    colouredLightHead(p, xp_LightParts(entry)).Finish();
}

void fre07(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    // A fixed light has no period to report, so only the range can follow the head.
    withRange(fixedLightHead(p, l), l).Finish();
}

void fre08(const ObjectInfoEntry* entry, char* out)
{
    XpPiece p(out);
    fixedLightHead(p, xp_LightParts(entry)).Finish();
}

void fre09(const ObjectInfoEntry* entry, char* out)
{
    // Without CATFOG the output is left as it was.
    const XpParts f = xp_FogSignalParts(entry);
    // The piece is created only when there is a category, which keeps the output untouched
    // otherwise.
    if (f.hasCategory) {
        XpPiece p(out);
        p.Word(XP_W_FOG_SIGNAL).BlankPart(f.category).Finish();
    }
}

void fre10(const ObjectInfoEntry* entry, char* out)
{
    const XpParts t = xp_TopmarkParts(entry);
    XpPiece p(out);
    // Colours follow the noun directly and the shape comes after them. As in English, the shape
    // gets no blank from this chain and the phrase ends with its own full stop.
    p.Word(XP_W_TOPMARK).BlankColours(t, XP_COLOURS_TOPMARK).Part(t.shape).Word(XP_W_FULL_STOP).Finish();
}

void fre11(const ObjectInfoEntry* entry, char* out)
{
    const XpParts d = xp_DaymarkParts(entry);
    XpPiece p(out);
    p.Word(XP_W_DAYMARK).BlankColours(d, XP_COLOURS_DAYMARK).Name(d).Finish();
}

void fre12(const ObjectInfoEntry* entry, char* out) { cardinal(xp_CardinalBuoyParts(entry), XP_W_CARDINAL_BUOY, out); }

void fre13(const ObjectInfoEntry* entry, char* out)
{
    cardinal(xp_CardinalBeaconParts(entry), XP_W_CARDINAL_BEACON, out);
}

void fre14(const ObjectInfoEntry*, char* out) { xp_WordPiece(XP_W_HAVING, out); }

void fre15(const ObjectInfoEntry*, char* out) { xp_WordPiece(XP_W_AND, out); }

void fre16(const ObjectInfoEntry*, char* out) { xp_WordPiece(XP_W_FULL_STOP, out); }

void fre17(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    // Phrase 4 without the colours: lightHead stands in for colouredLightHead.
    withPeriod(lightHead(p, l), l).Finish();
}

void fre18(const ObjectInfoEntry* entry, char* out)
{
    XpPiece p(out);
    // Phrase 6 without the colours.
    lightHead(p, xp_LightParts(entry)).Finish();
}

// Phrases 19 and 20 carry the article like the longer light phrases, whereas the fog signal of
// phrase 21 is the bare word.
void fre19(const ObjectInfoEntry*, char* out) { articlePiece(XP_W_FIXED_LIGHT, out); }

void fre20(const ObjectInfoEntry*, char* out) { articlePiece(XP_W_LIGHT, out); }

void fre21(const ObjectInfoEntry*, char* out) { xp_WordPiece(XP_W_FOG_SIGNAL, out); }

// The index is the phrase number and must match the English and German tables entry by entry.
const PhraseConstructor Fre_PhraseConstr[XP_PHRASE_SLOTS] = {
    fre00, fre01, fre02, fre03, fre04, fre05, fre06, fre07, fre08, fre09, fre10,
    fre11, fre12, fre13, fre14, fre15, fre16, fre17, fre18, fre19, fre20, fre21,
};
