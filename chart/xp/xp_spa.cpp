// Spanish phrase constructors: built as the French ones, with the Spanish
// words.
#include "chart/xp/xp_phrase_internal.h"

// Forwards each Spanish phrase constructor to the French one of the same number, passing the entry
// and the output buffer through unchanged. No wording or layout is decided at this level, so a
// change to a French constructor changes the Spanish phrase as well. A phrase that has to differ
// in Spanish needs its own body in place of the forwarding call.
void spa00(const ObjectInfoEntry* entry, char* out) { fre00(entry, out); }
void spa01(const ObjectInfoEntry* entry, char* out) { fre01(entry, out); }
void spa02(const ObjectInfoEntry* entry, char* out) { fre02(entry, out); }
void spa03(const ObjectInfoEntry* entry, char* out) { fre03(entry, out); }
void spa04(const ObjectInfoEntry* entry, char* out) { fre04(entry, out); }
void spa05(const ObjectInfoEntry* entry, char* out) { fre05(entry, out); }
void spa06(const ObjectInfoEntry* entry, char* out) { fre06(entry, out); }
void spa07(const ObjectInfoEntry* entry, char* out) { fre07(entry, out); }
void spa08(const ObjectInfoEntry* entry, char* out) { fre08(entry, out); }
void spa09(const ObjectInfoEntry* entry, char* out) { fre09(entry, out); }
void spa10(const ObjectInfoEntry* entry, char* out) { fre10(entry, out); }
void spa11(const ObjectInfoEntry* entry, char* out) { fre11(entry, out); }
void spa12(const ObjectInfoEntry* entry, char* out) { fre12(entry, out); }
void spa13(const ObjectInfoEntry* entry, char* out) { fre13(entry, out); }
void spa14(const ObjectInfoEntry* entry, char* out) { fre14(entry, out); }
void spa15(const ObjectInfoEntry* entry, char* out) { fre15(entry, out); }
void spa16(const ObjectInfoEntry* entry, char* out) { fre16(entry, out); }
void spa17(const ObjectInfoEntry* entry, char* out) { fre17(entry, out); }
void spa18(const ObjectInfoEntry* entry, char* out) { fre18(entry, out); }
void spa19(const ObjectInfoEntry* entry, char* out) { fre19(entry, out); }
void spa20(const ObjectInfoEntry* entry, char* out) { fre20(entry, out); }
void spa21(const ObjectInfoEntry* entry, char* out) { fre21(entry, out); }

// The position in the table is the constructor's number, so spa07 has to stay at index 7.
// Constructors are picked by index, and a swapped pair would still compile and describe objects
// with the wrong phrase.
const PhraseConstructor Spa_PhraseConstr[XP_PHRASE_SLOTS] = {
    spa00, spa01, spa02, spa03, spa04, spa05, spa06, spa07, spa08, spa09, spa10,
    spa11, spa12, spa13, spa14, spa15, spa16, spa17, spa18, spa19, spa20, spa21,
};
