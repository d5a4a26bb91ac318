// Italian phrase constructors: as French for the navaids, fog signals,
// topmarks and daymarks; the light pieces open with "luce" and bring in
// their period and range with "di"; the master's slaves follow "con".
#include "chart/xp/xp_phrase_internal.h"

namespace {

// luce + [" " + character]
XpPiece& lightHead(XpPiece& p, const XpParts& l) { return p.Word(XP_W_LIGHT).BlankPart(l.character); }

// luce + [" " + character] + [" " + colours]
XpPiece& colouredLightHead(XpPiece& p, const XpParts& l)
{
    // The head is built as the argument of the call around it, so "luce" and the character are
    // already in the piece when the colours are appended. All helpers here nest this way, and the
    // innermost one writes first.
    return lightHead(p, l).BlankColours(l, XP_COLOURS_LIGHT);
}

// luce fissa + [" " + colours]
XpPiece& fixedLightHead(XpPiece& p, const XpParts& l)
{
    // The character is not written here, because this word already says that the light is fixed.
    // The colours also use their own table selector, not the one of the other lights.
    return p.Word(XP_W_FIXED_LIGHT).BlankColours(l, XP_COLOURS_FIXED_LIGHT);
}

// " di periodo [n] secondi", " di portata [n] miglia"
XpPiece& ofPeriod(XpPiece& p, const XpParts& l) { return p.Blank().Word(XP_W_ARTICLE).Blank().Period(l); }
// It starts with its own blank, so it can only follow a piece that already has text and does not
// end in a blank.
XpPiece& ofRange(XpPiece& p, const XpParts& l) { return p.Blank().Word(XP_W_ARTICLE).Blank().Range(l); }

} // namespace

void ita00(const ObjectInfoEntry* entry, char* out) { fre00(entry, out); }
void ita01(const ObjectInfoEntry* entry, char* out) { fre01(entry, out); }
void ita02(const ObjectInfoEntry* entry, char* out) { fre02(entry, out); }

void ita03(const ObjectInfoEntry* entry, char* out)
{
    // The parts are read once and kept, since the head, the period and the range all take them.
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    // Written in order: head, "di" with the period, the word for "and", then the range. The range
    // comes from Range and not from ofRange, because one "di" serves both and ofRange would write
    // a second.
    ofPeriod(colouredLightHead(p, l), l).Blank().Word(XP_W_AND).Blank().Range(l).Finish();
}

void ita04(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    ofPeriod(colouredLightHead(p, l), l).Finish();
}

void ita05(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    ofRange(colouredLightHead(p, l), l).Finish();
}

void ita06(const ObjectInfoEntry* entry, char* out)
{
    XpPiece p(out);
    // Neither period nor range is named, so the parts are needed by the head alone and can stay a
    // temporary.
    colouredLightHead(p, xp_LightParts(entry)).Finish();
}

void ita07(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    ofRange(fixedLightHead(p, l), l).Finish();
}

void ita08(const ObjectInfoEntry* entry, char* out)
{
    XpPiece p(out);
    fixedLightHead(p, xp_LightParts(entry)).Finish();
}

void ita09(const ObjectInfoEntry* entry, char* out) { fre09(entry, out); }
void ita10(const ObjectInfoEntry* entry, char* out) { fre10(entry, out); }
void ita11(const ObjectInfoEntry* entry, char* out) { fre11(entry, out); }
void ita12(const ObjectInfoEntry* entry, char* out) { fre12(entry, out); }
void ita13(const ObjectInfoEntry* entry, char* out) { fre13(entry, out); }
// The entry plays no part: this piece is the bare linking word in front of the slaves.
void ita14(const ObjectInfoEntry*, char* out) { xp_WordPiece(XP_W_WITH, out); }
void ita15(const ObjectInfoEntry* entry, char* out) { fre15(entry, out); }
void ita16(const ObjectInfoEntry* entry, char* out) { fre16(entry, out); }

void ita17(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    // Built on lightHead, so unlike ita04 this phrase leaves the colours out.
    ofPeriod(lightHead(p, l), l).Finish();
}

void ita18(const ObjectInfoEntry* entry, char* out)
{
    XpPiece p(out);
    lightHead(p, xp_LightParts(entry)).Finish();
}

// This phrase and the next take the English constructor, where the other borrowed ones take the
// French.
void ita19(const ObjectInfoEntry* entry, char* out) { eng19(entry, out); }
void ita20(const ObjectInfoEntry* entry, char* out) { eng20(entry, out); }
void ita21(const ObjectInfoEntry* entry, char* out) { fre21(entry, out); }

// The position in the table is the phrase number, so ita03 must stay at index 3. An entry left out
// would shift the later ones down and leave a null pointer at the end.
const PhraseConstructor Ita_PhraseConstr[XP_PHRASE_SLOTS] = {
    ita00, ita01, ita02, ita03, ita04, ita05, ita06, ita07, ita08, ita09, ita10,
    ita11, ita12, ita13, ita14, ita15, ita16, ita17, ita18, ita19, ita20, ita21,
};
