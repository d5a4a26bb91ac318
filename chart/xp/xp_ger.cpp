// German phrase constructors: as English for the navaids, fog signals,
// topmarks, daymarks and plain lights; the light's character word is the
// noun ("Blitzfeuer"), so the light pieces leave out "light", "with" and
// "and", and both joining words are "mit".
#include "chart/xp/xp_phrase_internal.h"

namespace {

// [colours + " "] + [character]
XpPiece& lightHead(XpPiece& p, const XpParts& l) { return p.ColoursBlank(l, XP_COLOURS_LIGHT).Part(l.character); }

} // namespace

// The English functions name their words by number and not by text, so German can share them
// wherever the order of the parts is the same. A change to one of them changes both languages.
void ger00(const ObjectInfoEntry* entry, char* out) { eng00(entry, out); }
void ger01(const ObjectInfoEntry* entry, char* out) { eng01(entry, out); }
void ger02(const ObjectInfoEntry* entry, char* out) { eng02(entry, out); }

void ger03(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    // Period and range each follow a single blank with no joining word between them, because the
    // phrase leaves out both "with" and "and".
    lightHead(p, l).Blank().Period(l).Blank().Range(l).Finish();
}

void ger04(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    lightHead(p, l).Blank().Period(l).Finish();
}

void ger05(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    lightHead(p, l).Blank().Range(l).Finish();
}

void ger06(const ObjectInfoEntry* entry, char* out)
{
    XpPiece p(out);
    lightHead(p, xp_LightParts(entry)).Finish();
}

void ger07(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    // This cannot forward to English as phrase 8 does: the English version puts "with" before the
    // range. The noun is written here, since a fixed light has no character word to serve as one.
    p.ColoursBlank(l, XP_COLOURS_FIXED_LIGHT).Word(XP_W_FIXED_LIGHT).Blank().Range(l).Finish();
}

void ger08(const ObjectInfoEntry* entry, char* out) { eng08(entry, out); }

void ger09(const ObjectInfoEntry* entry, char* out) { eng09(entry, out); }
void ger10(const ObjectInfoEntry* entry, char* out) { eng10(entry, out); }
void ger11(const ObjectInfoEntry* entry, char* out) { eng11(entry, out); }
void ger12(const ObjectInfoEntry* entry, char* out) { eng12(entry, out); }
void ger13(const ObjectInfoEntry* entry, char* out) { eng13(entry, out); }
// Phrases 14 and 15 are separate words in English, "having" and "and", but use the same entry
// here. Both slots must stay filled, as the phrase number is the table index.
void ger14(const ObjectInfoEntry*, char* out) { xp_WordPiece(XP_W_WITH, out); }
void ger15(const ObjectInfoEntry*, char* out) { xp_WordPiece(XP_W_WITH, out); }
void ger16(const ObjectInfoEntry* entry, char* out) { eng16(entry, out); }

// [character + " "] + "alle [n] Sekunden"; [character + " "]
void ger17(const ObjectInfoEntry* entry, char* out)
{
    const XpParts l = xp_LightParts(entry);
    XpPiece p(out);
    // The blank belongs to the character, so without one the phrase starts with the period.
    p.PartBlank(l.character).Period(l).Finish();
}

void ger18(const ObjectInfoEntry* entry, char* out)
{
    XpPiece p(out);
    // No noun follows, so a light without a character adds no text at all, and one with a
    // character ends in a blank.
    p.PartBlank(xp_LightParts(entry).character).Finish();
}

void ger19(const ObjectInfoEntry* entry, char* out) { eng19(entry, out); }
void ger20(const ObjectInfoEntry* entry, char* out) { eng20(entry, out); }
void ger21(const ObjectInfoEntry* entry, char* out) { eng21(entry, out); }

// Forwarded and German-only functions are mixed, but each must keep the slot of its number,
// because the tables of all languages share the numbering.
const PhraseConstructor Ger_PhraseConstr[XP_PHRASE_SLOTS] = {
    ger00, ger01, ger02, ger03, ger04, ger05, ger06, ger07, ger08, ger09, ger10,
    ger11, ger12, ger13, ger14, ger15, ger16, ger17, ger18, ger19, ger20, ger21,
};
