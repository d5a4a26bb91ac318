// Sentence checks, checksums and field breaking of the NMEA library.
#include "backend/nm_nmea.h"

#include "backend/nm_fields.h"

#include <cstring>

const char* const NmeaString[NM_SENTENCES] = {
    "RMA", "RMC", "GGA", "GLL", "DBK", "DBS", "DBT", "DPT", "MTW", "VTG", "ZDA", "GSV", "VHW",
    "MWD", "VWT", "VWR", "VDR", "VLW", "HDM", "AAM", "APA", "APB", "BOD", "BWC", "BWR", "XTE",
    "WPL", "RTE", "RMB", "GSA", "MSK", "MSS", "MWV", "GNS", "DTM", "TLL", "TTM",
};

namespace {

// Positions counted from the '$' as 0.
constexpr int kLastStarPosition = 77;
constexpr int kLastReturnPosition = 80;
constexpr int kScanLimit = 82;
constexpr int kLastFieldPosition = 81;
constexpr int kFormatterPosition = 3;
constexpr int kFormatterLength = 3;
constexpr int kFirstFieldPosition = 7;
constexpr int kDollarSearch = 3;  // characters after the first one searched for the '$'

// The '$' that starts the sentence: the first character, or one of the
// next three; null when there is none.
const char* sentenceStart(const char* text)
{
    for (int i = 0; i <= kDollarSearch; ++i) {
        if (text[i] == '$') {
            return text + i;
        }
        if (text[i] == '\0') {
            return nullptr;
        }
    }
    return nullptr;
}

} // namespace

KtxStatus nm_ApprovedSentence(const char* text)
{
    static constexpr NmSentenceRules kRules = {kScanLimit,     kLastStarPosition, kLastReturnPosition, NM_VALID,
                                               NM_NO_CHECKSUM, NM_BAD_CHECKSUM,   NM_NOT_A_SENTENCE};
    const char* s = sentenceStart(text);
    return s ? nm_SUB_CheckSentence(s, kRules) : NM_NOT_A_SENTENCE;
}

KtxStatus nm_MsgCheck(const char* text, int32_t* number)
{
    *number = NM_UNKNOWN_SENTENCE;
    KtxStatus result = nm_ApprovedSentence(text);
    if (result != NM_VALID && result != NM_NO_CHECKSUM) {
        return result == NM_BAD_CHECKSUM ? NM_BAD_CHECKSUM : NM_NOT_A_SENTENCE;
    }
    // An accepted sentence holds its characters up to the CR; the talker
    // is not looked at.
    *number = nm_SUB_Formatter(sentenceStart(text), kFormatterPosition, kFormatterLength, NmeaString, NM_SENTENCES);
    return *number == NM_UNKNOWN_SENTENCE ? NM_NOT_A_SENTENCE : result;
}

KtxStatus nm_MsgBreak(const char* sentence, NmFields fields)
{
    const char* s = sentenceStart(sentence);
    nm_SUB_BreakFields(s ? s : sentence, kFirstFieldPosition, kLastFieldPosition, fields, NM_FIELD_SLOTS);
    return NM_VALID;
}

KtxStatus nm_CkSumMsg(const char* sentence, uint8_t* sum, char digits[3])
{
    static const char kHex[] = "0123456789ABCDEF";
    uint8_t value = 0;
    if (sentence[0] != '\0') {
        for (const char* p = sentence + 1; *p != '\0' && *p != '*' && *p != '\r'; ++p) {
            value ^= static_cast<uint8_t>(*p);
        }
    }
    *sum = value;
    digits[0] = kHex[value >> 4];
    digits[1] = kHex[value & 0x0F];
    digits[2] = '\0';
    return NM_VALID;
}

KtxStatus nm_FillMessagePostFix(char* sentence, char* end)
{
    uint8_t sum = 0;
    char digits[3];
    *end = '\0';
    nm_CkSumMsg(sentence, &sum, digits);
    end[0] = '*';
    end[1] = digits[0];
    end[2] = digits[1];
    end[3] = '\r';
    end[4] = '\n';
    end[5] = '\0';
    return NM_VALID;
}

int nm_IsTooLongText(const char* text, int n) { return static_cast<int>(std::strlen(text)) > n ? 1 : 0; }
