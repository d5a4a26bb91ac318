// Decoders of the satellite sentences: GSV (satellites in view, gathered
// over the sentences of a group) and GSA (satellites used, dilutions).
#include "backend/nm_fields.h"
#include "backend/nm_nmea.h"

#include <algorithm>
#include <iterator>

namespace {

// Fills the satellite items from two kinds of sentence that work differently. A GSV group is
// spread over several sentences, so its decoder keeps its progress in the database between calls
// and needs the sentences in order, beginning with number 1. A GSA sentence stands alone: a bad
// mode letter or satellite number rejects it before any value is stored, while its three dilutions
// are judged one by one.
constexpr int32_t kMaxGroupSentences = 9;
constexpr int32_t kMaxInView = 99;
constexpr int32_t kMaxPrn = 99;
constexpr int32_t kMaxElevation = 90;
constexpr int32_t kMaxAzimuth = 359;
constexpr int32_t kMaxSnr = 99;
constexpr int32_t kMaxNumber = 0x7FFFFFFF;
constexpr int kBlocksPerSentence = 4;
constexpr int kFirstBlockField = 4;
constexpr int kFirstUsedField = 3;

// One block of satellite number, elevation, azimuth and signal-to-noise ratio.
void decodeSatellite(const NmFields f, int field, NmSatellite& entry)
{
    // A block without a satellite number still uses up a place in the table, since the caller
    // counts it as filled.
    if (nm_SUB_Empty(f[field])) {
        entry.status = NM_NO_DATA;
        return;
    }
    int32_t prn = 0;
    int32_t elevation = 0;
    int32_t azimuth = 0;
    int32_t snr = 0;
    // Only the signal-to-noise ratio may be empty, as receivers leave it blank for a satellite
    // they do not track; it is then stored as 0.
    bool valid = nm_SUB_Integer(f[field], 0, kMaxPrn, &prn) == NM_VALID &&
                 nm_SUB_Integer(f[field + 1], 0, kMaxElevation, &elevation) == NM_VALID &&
                 nm_SUB_Integer(f[field + 2], 0, kMaxAzimuth, &azimuth) == NM_VALID &&
                 (nm_SUB_Empty(f[field + 3]) || nm_SUB_Integer(f[field + 3], 0, kMaxSnr, &snr) == NM_VALID);
    if (!valid) {
        // The numbers of an earlier satellite stay in the entry, so readers must check the status
        // first.
        entry.status = NM_INVALID;
        return;
    }
    entry.prn = prn;
    entry.elevation = elevation;
    entry.azimuth = azimuth;
    entry.snr = snr;
    entry.status = NM_VALID;
}

} // namespace

KtxStatus nm_DecodeGSV(NmeaDatabase* db, const char* sentence)
{
    NmFields f;
    nm_MsgBreak(sentence, f);
    NmSatellitesInView& group = db->satellitesInView;
    int32_t total = 0;
    int32_t number = 0;
    int32_t inView = 0;
    if (nm_SUB_Integer(f[1], 1, kMaxGroupSentences, &total) != NM_VALID ||
        nm_SUB_Integer(f[2], 1, kMaxGroupSentences, &number) != NM_VALID ||
        nm_SUB_Integer(f[3], 0, kMaxInView, &inView) != NM_VALID) {
        // The entries are dropped but the progress counters stay, so the next sentence is still
        // measured against the last accepted one.
        for (NmSatellite& entry : group.entries) {
            entry.status = NM_NO_DATA;
        }
        return NM_FIELD_ERROR;
    }
    // Receivers see more than the table holds: the first 12 are kept and
    // the group is complete with them.
    const int32_t kept = std::min(inView, NM_SATELLITES);
    if (number != 1) {
        // A later sentence must directly follow the last accepted one and agree on the totals.
        // After 1 of 3, sentence 3 of 3 or a second 1 of 2 style change of total on number 2 is
        // refused, and the entries gathered so far remain.
        if (number != group.lastSentence + 1 || total != group.sentences || kept != group.inView || number > total) {
            return NM_GSV_NOT_IN_GROUP;
        }
    } else {
        // Number 1 starts afresh even when the previous group was never finished.
        group.filled = 0;
        group.sentences = total;
        group.inView = kept;
        // Entries beyond this group's satellites hold no satellite.
        for (int32_t i = kept; i < NM_SATELLITES; ++i) {
            group.entries[i].status = NM_NO_DATA;
        }
    }
    // The last sentence may carry fewer blocks: 11 in view leave 3 for the third sentence, while 8
    // leave a rest of 0 and so a full 4. With 14 in view the table is full after three sentences,
    // and the fourth adds no entry.
    const int32_t rest = inView % kBlocksPerSentence;
    const int blocks = number == total && rest != 0 ? rest : kBlocksPerSentence;
    for (int block = 0; block < blocks && group.filled < kept; ++block) {
        decodeSatellite(f, kFirstBlockField + block * kBlocksPerSentence, group.entries[group.filled]);
        ++group.filled;
    }
    group.lastSentence = number;
    return NM_VALID;
}

KtxStatus nm_DecodeGSA(NmeaDatabase* db, const char* sentence)
{
    NmFields f;
    nm_MsgBreak(sentence, f);
    char selection = 0;
    char fix = 0;
    bool good = nm_SUB_Char(f[1], "MA", &selection) == NM_VALID && nm_SUB_Char(f[2], "123", &fix) == NM_VALID;
    int32_t used[NM_SATELLITES] = {};
    int32_t count = 0;
    for (int i = 0; good && i < NM_SATELLITES; ++i) {
        const char* field = f[kFirstUsedField + i];
        if (!nm_SUB_Empty(field)) {
            // Empty fields are closed up: numbers in the first and third places land in used[0]
            // and used[1].
            good = nm_SUB_Integer(field, 0, kMaxNumber, &used[count]) == NM_VALID;
            ++count;
        }
    }
    if (!good) {
        db->hdop.status = db->selectionMode.status = db->fixMode.status = db->satellitesUsed.status = NM_NO_DATA;
        return NM_FIELD_ERROR;
    }
    nm_SUB_Store(db->selectionMode, NM_VALID, selection);
    nm_SUB_Store(db->fixMode, NM_VALID, fix);
    // The whole array is copied, so places past the count become 0 and no number from an earlier
    // sentence survives.
    std::copy(std::begin(used), std::end(used), db->satellitesUsed.prn);
    db->satellitesUsed.count = count;
    db->satellitesUsed.status = NM_VALID;
    double dop = 0;
    nm_SUB_Store(db->pdop, nm_SUB_NotNegative(f[15], &dop), dop);
    nm_SUB_Store(db->hdop, nm_SUB_NotNegative(f[16], &dop), dop);
    nm_SUB_Store(db->vdop, nm_SUB_NotNegative(f[17], &dop), dop);
    return NM_VALID;
}
