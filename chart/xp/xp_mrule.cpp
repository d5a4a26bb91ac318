// The master-and-slave rules: a master object described with its light,
// fog signal, topmark or other slave, joined by the language's words.
#include "chart/xp/xp_info.h"

#include "chart/xp/xp_mlang.h"
#include "chart/xp/xp_utils.h"

#include <cstring>
#include <initializer_list>

namespace {

// Builds the sentence for a master object and its slaves. The dispatcher at the end picks one of
// nine rules from the slave count and the three presence flags. A rule has pieces() fill a local
// set of buffers with the descriptions it asks for and the three joining words, then join()
// strings them together in the rule's order. The words come from the constructor table of the
// current language. A fatal result leaves the rule before it writes its output, so through the
// dispatcher the caller then gets an empty string.
constexpr int kHaving = 14;
constexpr int kAnd = 15;
// This and the two above are slots of the constructor table, not rows of the word table: the full
// stop is slot 16 here but word row 1.
constexpr int kFullStop = 16;
constexpr uint8_t kLights = 71;
constexpr uint8_t kFogSignal = 56;
constexpr uint8_t kTopmark = 143;
constexpr uint8_t kWorks = 213;   // poiwrk

// The pieces of a group; each description is the rule of its class.
struct Pieces {
    // Every buffer has the full description room because the class rules and constructors are
    // handed no size.
    char master[XP_DESCRIPTION_ROOM];
    char light[XP_DESCRIPTION_ROOM];
    char fog[XP_DESCRIPTION_ROOM];
    char topmark[XP_DESCRIPTION_ROOM];
    char works[XP_DESCRIPTION_ROOM];
    char having[XP_DESCRIPTION_ROOM];
    char conjunction[XP_DESCRIPTION_ROOM];
    char stop[XP_DESCRIPTION_ROOM];
};

// Slot k of the current constructor table writes the word. k is not checked, so it must stay below
// XP_PHRASE_SLOTS. Emptying out first gives a constructor that writes nothing an empty word.
void word(int k, const ObjectInfoEntry* e, char* out)
{
    out[0] = '\0';
    pfPhraseConstr.load()[k](e, out);
    out[XP_DESCRIPTION_ROOM - 1] = '\0';
}

// Runs the rule of the given class, which need not be the class of slot 0: the slaves are
// described from the same entry by passing their own class code.
KtxStatus describe(int32_t classCode, const ObjectInfoEntry* e, char* out)
{
    out[0] = '\0';
    const KtxStatus result = xp_IdentifyTextStringRule(classCode, e, out);
    out[XP_DESCRIPTION_ROOM - 1] = '\0';
    return result;
}

// Descriptions run in a fixed order and stop at the first fatal result. Otherwise the result is
// that of the last description made, so a non-fatal code from the master is replaced once a light
// is described.
KtxStatus pieces(const ObjectInfoEntry* e, Pieces* p, bool light, bool fog, bool topmark, bool works)
{
    // Pieces that are not asked for stay empty strings.
    std::memset(p, 0, sizeof *p);
    KtxStatus result = describe(e->codes[0], e, p->master);
    if (!ktx_IsFatal(result) && light) {
        result = describe(kLights, e, p->light);
    }
    if (!ktx_IsFatal(result) && fog) {
        result = describe(kFogSignal, e, p->fog);
    }
    if (!ktx_IsFatal(result) && topmark) {
        result = describe(kTopmark, e, p->topmark);
        // The topmark and works texts are formatted on their own because each stands after the
        // full stop, while light and fog signal follow the "having" word inside the master's
        // sentence.
        xp_FormatTextString(p->topmark);
    }
    if (!ktx_IsFatal(result) && works) {
        result = describe(kWorks, e, p->works);
        xp_FormatTextString(p->works);
    }
    // The joining words are made even after a fatal result; the rules then return without using
    // them.
    word(kHaving, e, p->having);
    word(kAnd, e, p->conjunction);
    word(kFullStop, e, p->stop);
    return result;
}

// Joins the pieces (the blanks are pieces too), cutting the sentence at
// the buffer's end.
void join(char* out, std::initializer_list<const char*> list)
{
    out[0] = '\0';
    for (const char* piece : list) {
        // An empty piece does not remove the blanks beside it: master "A", stop "." and an empty
        // topmark give "A. " in rule 7.
        xp_Append(out, piece);
    }
}

} // namespace

// Gives "master having light and fog. topmark". The stop piece follows the fog signal without a
// blank, and the topmark stays outside the "having" clause.
KtxStatus xp_masterslave_object_rule01(const ObjectInfoEntry* e, char* o)
{
    Pieces p;
    const KtxStatus result = pieces(e, &p, true, true, true, false);
    if (ktx_IsFatal(result)) {
        return result;
    }
    join(o, {p.master, " ", p.having, " ", p.light, " ", p.conjunction, " ", p.fog, p.stop, " ", p.topmark});
    return result;
}

// With only the light in the "having" clause no conjunction is needed; the topmark again follows
// the stop.
KtxStatus xp_masterslave_object_rule02(const ObjectInfoEntry* e, char* o)
{
    Pieces p;
    const KtxStatus result = pieces(e, &p, true, false, true, false);
    if (ktx_IsFatal(result)) {
        return result;
    }
    join(o, {p.master, " ", p.having, " ", p.light, p.stop, " ", p.topmark});
    return result;
}

KtxStatus xp_masterslave_object_rule03(const ObjectInfoEntry* e, char* o)
{
    Pieces p;
    const KtxStatus result = pieces(e, &p, false, true, true, false);
    if (ktx_IsFatal(result)) {
        return result;
    }
    join(o, {p.master, " ", p.having, " ", p.fog, p.stop, " ", p.topmark});
    return result;
}

KtxStatus xp_masterslave_object_rule04(const ObjectInfoEntry* e, char* o)
{
    Pieces p;
    const KtxStatus result = pieces(e, &p, true, true, false, false);
    if (ktx_IsFatal(result)) {
        return result;
    }
    join(o, {p.master, " ", p.having, " ", p.light, " ", p.conjunction, " ", p.fog, p.stop});
    return result;
}

KtxStatus xp_masterslave_object_rule05(const ObjectInfoEntry* e, char* o)
{
    Pieces p;
    const KtxStatus result = pieces(e, &p, true, false, false, false);
    if (ktx_IsFatal(result)) {
        return result;
    }
    join(o, {p.master, " ", p.having, " ", p.light, p.stop});
    return result;
}

KtxStatus xp_masterslave_object_rule06(const ObjectInfoEntry* e, char* o)
{
    Pieces p;
    const KtxStatus result = pieces(e, &p, false, true, false, false);
    if (ktx_IsFatal(result)) {
        return result;
    }
    join(o, {p.master, " ", p.having, " ", p.fog, p.stop});
    return result;
}

// A topmark alone makes no "having" clause, so the master is closed by the stop at once.
KtxStatus xp_masterslave_object_rule07(const ObjectInfoEntry* e, char* o)
{
    Pieces p;
    const KtxStatus result = pieces(e, &p, false, false, true, false);
    if (ktx_IsFatal(result)) {
        return result;
    }
    join(o, {p.master, p.stop, " ", p.topmark});
    return result;
}

KtxStatus xp_masterslave_object_rule08(const ObjectInfoEntry* e, char* o)
{
    Pieces p;
    const KtxStatus result = pieces(e, &p, false, false, false, false);
    if (ktx_IsFatal(result)) {
        return result;
    }
    join(o, {p.master, p.stop});
    return result;
}

// For a single slave that is neither light, fog signal nor topmark: its text comes from the rule
// of class 213 and follows the stop.
KtxStatus xp_masterslave_object_rule09(const ObjectInfoEntry* e, char* o)
{
    Pieces p;
    const KtxStatus result = pieces(e, &p, false, false, false, true);
    if (ktx_IsFatal(result)) {
        return result;
    }
    join(o, {p.master, p.stop, " ", p.works});
    return result;
}

// The count and the flags must agree. When they do not, as with a count of 3 and no fog signal,
// the result is success with an empty text.
KtxStatus xp_GetNaturalLanguageString_MasterSlaveObject(const ObjectInfoEntry* e, char* o)
{
    o[0] = '\0';
    const bool l = e->lightPresent != 0;
    const bool f = e->fogPresent != 0;
    const bool t = e->topmarkPresent != 0;
    switch (e->slaveCount) {
    case 3:
        return l && f && t ? xp_masterslave_object_rule01(e, o) : KTX_SUCCESS;
    case 2:
        // Exactly two of the three flags must be set, so each pair has one rule and three flags
        // with a count of 2 match none.
        if (l && t && !f) {
            return xp_masterslave_object_rule02(e, o);
        }
        if (f && t && !l) {
            return xp_masterslave_object_rule03(e, o);
        }
        return l && f && !t ? xp_masterslave_object_rule04(e, o) : KTX_SUCCESS;
    case 1:
        if (l && !f && !t) {
            return xp_masterslave_object_rule05(e, o);
        }
        if (f && !l && !t) {
            return xp_masterslave_object_rule06(e, o);
        }
        if (t && !l && !f) {
            return xp_masterslave_object_rule07(e, o);
        }
        // One slave with no flag set is taken to be works.
        return !l && !f && !t ? xp_masterslave_object_rule09(e, o) : KTX_SUCCESS;
    case 0:
        // Without slaves the flags are not consulted.
        return xp_masterslave_object_rule08(e, o);
    default:
        return KTX_SUCCESS;
    }
}
