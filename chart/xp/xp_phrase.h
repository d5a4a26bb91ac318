// The phrase constructors: 22 per language, each writing one piece of an
// object's description (a buoy, a beacon, a light, a fog signal, a topmark,
// a daymark, the joining words, the full stop) from an entry of the
// object-information store into an output of 256 bytes, in the current
// language's words.
//
//   0 the class name of slot 0     8 fixed light, no range     16 the full stop
//   1 buoy                         9 fog signal                17 light without colour, with period
//   2 beacon                      10 topmark                   18 light without colour or period
//   3 light, period and range     11 daymark                   19 fixed light without colour
//   4 light, period               12 cardinal buoy             20 light without character
//   5 light, range                13 cardinal beacon           21 fog signal without category
//   6 light, neither              14 master to slaves
//   7 fixed light, range          15 slave to slave
#pragma once

#include "chart/xp/xp_store.h"

constexpr int XP_PHRASE_SLOTS = 22;
constexpr int XP_PHRASE_ROOM = 256;

using PhraseConstructor = void (*)(const ObjectInfoEntry* entry, char* out);

extern const PhraseConstructor Eng_PhraseConstr[XP_PHRASE_SLOTS];
extern const PhraseConstructor Fre_PhraseConstr[XP_PHRASE_SLOTS];
extern const PhraseConstructor Spa_PhraseConstr[XP_PHRASE_SLOTS];
extern const PhraseConstructor Ger_PhraseConstr[XP_PHRASE_SLOTS];
extern const PhraseConstructor Ita_PhraseConstr[XP_PHRASE_SLOTS];

#define XP_DECLARE_CONSTRUCTORS(prefix)                                                                            \
    void prefix##00(const ObjectInfoEntry*, char*);                                                              \
    void prefix##01(const ObjectInfoEntry*, char*);                                                              \
    void prefix##02(const ObjectInfoEntry*, char*);                                                              \
    void prefix##03(const ObjectInfoEntry*, char*);                                                              \
    void prefix##04(const ObjectInfoEntry*, char*);                                                              \
    void prefix##05(const ObjectInfoEntry*, char*);                                                              \
    void prefix##06(const ObjectInfoEntry*, char*);                                                              \
    void prefix##07(const ObjectInfoEntry*, char*);                                                              \
    void prefix##08(const ObjectInfoEntry*, char*);                                                              \
    void prefix##09(const ObjectInfoEntry*, char*);                                                              \
    void prefix##10(const ObjectInfoEntry*, char*);                                                              \
    void prefix##11(const ObjectInfoEntry*, char*);                                                              \
    void prefix##12(const ObjectInfoEntry*, char*);                                                              \
    void prefix##13(const ObjectInfoEntry*, char*);                                                              \
    void prefix##14(const ObjectInfoEntry*, char*);                                                              \
    void prefix##15(const ObjectInfoEntry*, char*);                                                              \
    void prefix##16(const ObjectInfoEntry*, char*);                                                              \
    void prefix##17(const ObjectInfoEntry*, char*);                                                              \
    void prefix##18(const ObjectInfoEntry*, char*);                                                              \
    void prefix##19(const ObjectInfoEntry*, char*);                                                              \
    void prefix##20(const ObjectInfoEntry*, char*);                                                              \
    void prefix##21(const ObjectInfoEntry*, char*);

XP_DECLARE_CONSTRUCTORS(eng)
XP_DECLARE_CONSTRUCTORS(fre)
XP_DECLARE_CONSTRUCTORS(spa)
XP_DECLARE_CONSTRUCTORS(ger)
XP_DECLARE_CONSTRUCTORS(ita)
#undef XP_DECLARE_CONSTRUCTORS
