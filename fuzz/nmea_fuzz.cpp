// NMEA 0183 lines as a receiver sends them: each line of the input through
// the sentence check, the field breaking and the escapes, the decoder the
// check names, then every decoder, into one database read back by every
// getter.
#include "backend/nm_nmea.h"
#include "fuzz/fuzz_support.h"

#include <cstring>

namespace {

// A line is longer than any read of the input task, so that the checks'
// position limits are crossed.
constexpr size_t kLongestLine = 300;

// Holds the same thirteen decoders as decoderOf, and is run over every line whatever the check
// says. A decoder added to one belongs in the other too.
const NmDecodeFunction kDecoders[] = {
    nm_DecodeRMA, nm_DecodeRMC, nm_DecodeGGA, nm_DecodeGLL, nm_DecodeDBT, nm_DecodeDPT, nm_DecodeMTW,
    nm_DecodeVTG, nm_DecodeZDA, nm_DecodeGSV, nm_DecodeHDM, nm_DecodeGSA, nm_DecodeMWV,
};

// Gives null for a number without a decoder, NM_UNKNOWN_SENTENCE among them; the caller then skips
// the checked decoding.
NmDecodeFunction decoderOf(int32_t number)
{
    switch (number) {
    case NM_RMA: return nm_DecodeRMA;
    case NM_RMC: return nm_DecodeRMC;
    case NM_GGA: return nm_DecodeGGA;
    case NM_GLL: return nm_DecodeGLL;
    case NM_DBT: return nm_DecodeDBT;
    case NM_DPT: return nm_DecodeDPT;
    case NM_MTW: return nm_DecodeMTW;
    case NM_VTG: return nm_DecodeVTG;
    case NM_ZDA: return nm_DecodeZDA;
    case NM_GSV: return nm_DecodeGSV;
    case NM_HDM: return nm_DecodeHDM;
    case NM_GSA: return nm_DecodeGSA;
    case NM_MWV: return nm_DecodeMWV;
    default: return nullptr;
    }
}

// Turns every field slot into plain text twice, once with room for a whole field and once into 4
// bytes, so that the size limit is crossed by longer fields. The round trip then goes the other
// way, taking the raw field as plain text.
void escapes(const NmFields fields)
{
    for (int i = 0; i < NM_FIELD_SLOTS; ++i) {
        char plain[NM_FIELD_CHARS + 1];
        nm_NMEAToAsciiText(fields[i], plain, sizeof plain);
        char shortPlain[4];
        nm_NMEAToAsciiText(fields[i], shortPlain, sizeof shortPlain);
        // What the escapes write must read back as the field.
        char escaped[NM_FIELD_CHARS];
        // Only a field the escaping accepts has to survive the round trip; a refused one is passed
        // over.
        if (nm_AsciiToNMEAText(fields[i], escaped) == NM_VALID) {
            char back[NM_FIELD_CHARS + 1];
            fuzz_Require(nm_NMEAToAsciiText(escaped, back, sizeof back) == NM_VALID &&
                             std::strcmp(back, fields[i]) == 0,
                         "an escaped field does not read back");
        }
        nm_IsTooLongText(fields[i], NM_FIELD_CHARS / 2);
    }
}

// Calls the getters for what the sanitizers may see: the values overwrite each other and are
// dropped, and a refusal is no finding. Only the satellite block is checked.
void readBack(const NmeaDatabase& db)
{
    UtHmsTime time;
    UtGpDate date;
    double a = 0;
    double b = 0;
    double c = 0;
    char letter = 0;
    int32_t number = 0;
    nm_GetUTCTime(&db, &time);
    nm_GetFixTime(&db, &time);
    nm_GetUTCDate(&db, &date);
    // A braced list gives auto one type, so the getters are grouped by signature: one double here,
    // then two, three, and one letter.
    for (auto get : {nm_GetTrueCOG, nm_GetTrueHeading, nm_GetMagHeading, nm_GetHDOP, nm_GetPDOP, nm_GetVDOP,
                     nm_GetMagVar, nm_GetWaterTemp, nm_GetTrueWindDir, nm_GetMagWindDir, nm_GetTrueWindAngle,
                     nm_GetRelWindAngle, nm_GetTrueCurrSet, nm_GetMagCurrSet, nm_GetTotalDistance,
                     nm_GetPartialDistance, nm_GetAntennaAltitude}) {
        get(&db, &a);
    }
    for (auto get : {nm_GetSOG, nm_GetWaterSpeed, nm_GetCurrentDrift, nm_GetShipPosition}) {
        get(&db, &a, &b);
    }
    for (auto get : {nm_GetDepthsToTrans, nm_GetDepthsToKeel, nm_GetDepthsToSurf, nm_GetWindSpeed,
                     nm_GetTrueWindSpeed, nm_GetRelWindSpeed}) {
        get(&db, &a, &b, &c);
    }
    for (auto get : {nm_GetGPSQI, nm_GetRMAStatus, nm_GetRMCStatus, nm_GetGLLStatus, nm_GetFixMode}) {
        get(&db, &letter);
    }
    nm_GetNumSat(&db, &number);
    int32_t prn[NM_SATELLITES];
    KtxStatus status = 0;
    nm_GetPRNSats(&db, prn, &number, &status);
    NmSatellitesInView block;
    nm_GetSatellites(&db, &block);
    // The filled count must lie between 0 and NM_SATELLITES, the size of the block; the number in
    // view is held to the same upper limit.
    fuzz_Require(block.filled >= 0 && block.filled <= NM_SATELLITES && block.inView <= NM_SATELLITES,
                 "the satellite block holds more than 12");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    // Two databases take the same lines: one gets only what the sentence check lets through, the
    // other the output of every decoder. Both are local and set up anew, so no input depends on an
    // earlier one, while the lines within an input build on each other.
    NmeaDatabase checked;
    NmeaDatabase every;
    nm_InitStruct(&checked);
    nm_InitStruct(&every);
    for (const std::string& line : fuzz_Lines(data, size, kLongestLine)) {
        const std::unique_ptr<char[]> text = fuzz_ExactText(line);
        // Starts as unknown, so that decoderOf finds no decoder unless the check names a sentence.
        int32_t number = NM_UNKNOWN_SENTENCE;
        const KtxStatus result = nm_MsgCheck(text.get(), &number);
        nm_ApprovedSentence(text.get());
        uint8_t sum = 0;
        char digits[3];
        nm_CkSumMsg(text.get(), &sum, digits);
        NmFields fields;
        nm_MsgBreak(text.get(), fields);
        escapes(fields);
        // A sentence without a checksum is decoded like a valid one; any other result keeps the
        // line out of this database.
        if (result == NM_VALID || result == NM_NO_CHECKSUM) {
            if (NmDecodeFunction decode = decoderOf(number)) {
                decode(&checked, text.get());
            }
        }
        // Each decoder also meets sentences of other kinds and lines the check refused, so it has
        // to cope with missing or foreign fields by itself.
        for (NmDecodeFunction decode : kDecoders) {
            decode(&every, text.get());
        }
    }
    readBack(checked);
    readBack(every);
    // The copy comes from the checked database but takes its satellites from the other one, which
    // may hold a block built from refused lines.
    NmeaDatabase copy;
    nm_CopyData(&checked, &copy);
    NmSatellitesInView block;
    nm_GetSatellites(&every, &block);
    nm_SetSatsInfo(&copy, &block);
    return 0;
}
