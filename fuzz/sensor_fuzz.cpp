// Sensor-board lines as the board sends them: its "$PQRX" sentences and its
// test and information text, each line through the check and the field
// breaking, the decoder the check names, then every decoder, into one
// sensor block read back by every getter.
#include "backend/sb_sensor.h"
#include "fuzz/fuzz_support.h"


namespace {

constexpr size_t kLongestLine = 300;

using SbDecodeFunction = KtxStatus (*)(SensorBlock* block, const char* sentence);
const SbDecodeFunction kDecoders[] = {
    sb_DecodeHPA, sb_DecodeBDA, sb_DecodeBDL, sb_DecodePRA, sb_DecodeCIP, sb_DecodeTESTASCII, sb_DecodeINFOASCII,
};

// Maps the number sb_MsgCheck reports to its decoder. A number outside these seven cases gives
// nullptr, which the caller takes as nothing to decode.
SbDecodeFunction decoderOf(int32_t number)
{
    switch (number) {
    case SB_HPA: return sb_DecodeHPA;
    case SB_BDA: return sb_DecodeBDA;
    case SB_BDL: return sb_DecodeBDL;
    case SB_PRA: return sb_DecodePRA;
    case SB_CIP: return sb_DecodeCIP;
    case SB_TEST_LINE: return sb_DecodeTESTASCII;
    case SB_INFO_LINE: return sb_DecodeINFOASCII;
    default: return nullptr;
    }
}

// Only the text lengths are checked here; the values and statuses the getters return are dropped,
// so the calls serve to run the getters over whatever the decoders left.
void readBack(const SensorBlock& block)
{
    int32_t value = 0;
    for (auto get : {sb_GetAltitude, sb_GetBarometerAltitude, sb_GetPressureData, sb_GetWeatherCondition,
                     sb_GetPitchData, sb_GetRollData, sb_GetLogTotalNumberOfStrings, sb_GetLogStringID,
                     sb_GetCompassCalibStatus}) {
        get(&block, &value);
    }
    // Runs one index past each end of 0..SB_LOG_RECORDS - 1, so the getter also meets -1 and
    // SB_LOG_RECORDS.
    for (int32_t index = -1; index <= SB_LOG_RECORDS; ++index) {
        sb_GetLogPressRec(&block, index, &value);
    }
    UtHmsTime time;
    sb_GetLogAcqTime(&block, &time);
    UtGpDate date;
    sb_GetLogAcqDate(&block, &date);
    // Each length must stay strictly below its buffer's size: a length equal to SB_TEST_TEXT
    // already fails.
    fuzz_Require(block.testLength >= 0 && block.testLength < SB_TEST_TEXT && block.infoLength >= 0 &&
                     block.infoLength < SB_INFO_TEXT,
                 "a text buffer of the sensor block overflows");
    SensorBlock copy;
    sb_InitStruct(&copy);
    for (auto copyFields : {sb_CopyHPAFields, sb_CopyBDAFields, sb_CopyBDLFields, sb_CopyPRAFields, sb_CopyCIPFields,
                            sb_CopyTESTASCIIBuffer, sb_CopyINFOASCIIBuffer}) {
        copyFields(&block, &copy);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    // "checked" takes only the decoder the check names, "every" takes all seven for each line.
    // Both are set up once, before the loop, so a line is decoded over what earlier lines left.
    SensorBlock checked;
    SensorBlock every;
    sb_InitStruct(&checked);
    sb_InitStruct(&every);
    for (const std::string& line : fuzz_Lines(data, size, kLongestLine)) {
        const std::unique_ptr<char[]> text = fuzz_ExactText(line);
        int32_t number = SB_UNKNOWN_SENTENCE;
        const KtxStatus result = sb_MsgCheck(text.get(), &number);
        SbFields fields;
        // The breaking and the checksum run whatever the check returned, so refused lines reach
        // them too.
        sb_MsgBreak(text.get(), fields);
        uint8_t sum = 0;
        char digits[3];
        sb_CkSumMsg(text.get(), &sum, digits);
        // A line without a checksum is decoded like one that passed; any other result leaves
        // "checked" as it was.
        if (result == KTX_SUCCESS || result == SB_NO_CHECKSUM) {
            if (SbDecodeFunction decode = decoderOf(number)) {
                decode(&checked, text.get());
            }
        }
        for (SbDecodeFunction decode : kDecoders) {
            decode(&every, text.get());
        }
    }
    readBack(checked);
    readBack(every);
    return 0;
}
