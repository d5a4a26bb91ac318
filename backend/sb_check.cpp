// Sentence and text-line checks and field breaking of the sensor-board library.
#include "backend/nm_fields.h"
#include "backend/nm_nmea.h"
#include "backend/sb_sensor.h"

#include <cstring>

// Sorts a received line into a numbered sentence, a test line, an information line or nothing
// known, and splits sentences into fields for the decoders. sb_MsgCheck tries the text as a '$'
// sentence first and turns to the keyword tables when that is not recognised. Checksums and field
// breaking are left to the NMEA routines, which are given this library's limits and status codes.
// A name's place in this table is its sentence number, so the order must match SbSentence.
const char* const SensorString[SB_SENTENCES] = {"HPA", "BDA", "BDL", "PRA", "CIP", "HDS", "SRT", "SRA"};

// Entry 0 must stay first: sb_DecodeTESTASCII empties the stored test text when a line holds it.
const char* const SB_TESTASCII_Keywords[SB_TEST_KEYWORDS] = {
    "MSPCB - Quillarex Systems - TEST MODE",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "MSPCB V",
    "TEST FLASH",
    "TEST RAM",
    "TEST IC2",
    "TEST MS5534",
    "TEST Magnetic sens X",
    "TEST Magnetic sens Y",
    "TEST Magnetic sens Z",
    "TEST Roll sens",
    "TEST Pitch sens",
    "END TESTS",
    "+-------------------------+",
    "|  ###  #   #             |",
    "| #   # #  #              |",
    "| #   # # #               |",
    "| #   # ##                |",
    "| #####    #    ### #     |",
    "| #       # #    #  #     |",
    "| #      #   #   #  #     |",
    "| ####  #######  #  #     |",
    "| #     #     #  #  #     |",
    "| #     #     # ### ##### |",
};

// Entry 0 likewise restarts the stored information text, so a Temperature line begins it anew and
// a line with only Altitude is added.
const char* const SB_INFOASCII_Keywords[SB_INFO_KEYWORDS] = {"Temperature", "Altitude"};

namespace {

// Positions counted from the '$' as 0.
constexpr int kDollarSearch = 5;
constexpr int kScanLimit = 100;
constexpr int kLastStarPosition = 95;
constexpr int kLastReturnPosition = 98;
constexpr int kFormatterPosition = 5;
constexpr int kFormatterLength = 5;
// In "$PQRXHPA," the name starts at 5, its comma is at 8 and the first field at 9.
constexpr int kFirstFieldPosition = 9;

const char* sentenceStart(const char* text)
{
    for (int i = 0; i < kDollarSearch && text[i] != '\0'; ++i) {
        if (text[i] == '$') {
            return text + i;
        }
    }
    return nullptr;
}

bool containsAny(const char* text, const char* const* keywords, int count)
{
    for (int i = 0; i < count; ++i) {
        if (std::strstr(text, keywords[i]) != nullptr) {
            return true;
        }
    }
    return false;
}

} // namespace

KtxStatus sb_ApprovedASCIISentences(const char* text, int32_t* number)
{
    // Test keywords go first, so a line holding words of both tables counts as a test line.
    if (containsAny(text, SB_TESTASCII_Keywords, SB_TEST_KEYWORDS)) {
        *number = SB_TEST_LINE;
        return KTX_SUCCESS;
    }
    if (containsAny(text, SB_INFOASCII_Keywords, SB_INFO_KEYWORDS)) {
        *number = SB_INFO_LINE;
        return KTX_SUCCESS;
    }
    *number = SB_UNKNOWN_SENTENCE;
    return SB_NOT_RECOGNISED;
}

KtxStatus sb_MsgCheck(const char* text, int32_t* number)
{
    static constexpr NmSentenceRules kRules = {kScanLimit,     kLastStarPosition, kLastReturnPosition, KTX_SUCCESS,
                                               SB_NO_CHECKSUM, SB_BAD_CHECKSUM,   SB_NOT_RECOGNISED};
    *number = SB_UNKNOWN_SENTENCE;
    const char* s = sentenceStart(text);
    KtxStatus result = s ? nm_SUB_CheckSentence(s, kRules) : SB_NOT_RECOGNISED;
    // The number stays unknown here, and a sentence with a bad checksum is not tried as a text
    // line.
    if (result == SB_BAD_CHECKSUM) {
        return result;
    }
    if (result == SB_NOT_RECOGNISED) {
        return sb_ApprovedASCIISentences(text, number);
    }
    *number = nm_SUB_Formatter(s, kFormatterPosition, kFormatterLength, SensorString, SB_SENTENCES);
    // A sentence without a checksum still gets its number, but the caller sees SB_NO_CHECKSUM
    // instead of success.
    return *number == SB_UNKNOWN_SENTENCE ? SB_NOT_RECOGNISED : result;
}

KtxStatus sb_MsgBreak(const char* sentence, SbFields fields)
{
    const char* s = sentenceStart(sentence);
    // With no '$' among the first five characters, breaking starts at the text itself and the
    // result is still success.
    nm_SUB_BreakFields(s ? s : sentence, kFirstFieldPosition, kScanLimit - 1, fields, SB_FIELD_SLOTS);
    return KTX_SUCCESS;
}

KtxStatus sb_CkSumMsg(const char* sentence, uint8_t* sum, char digits[3])
{
    return nm_CkSumMsg(sentence, sum, digits);
}

KtxStatus sb_FillMessagePostFix(char* sentence, char* end) { return nm_FillMessagePostFix(sentence, end); }
