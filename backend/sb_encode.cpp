// The configuration and request sentences of the sensor board.
#include "backend/sb_sensor.h"
#include "platform/ut.h"

#include <cstring>

namespace {

// Builds the sentences sent to the board in the caller's buffer. Each encoder writes an address,
// adds its letter or number fields at a moving end pointer, and passes start and end to
// sb_FillMessagePostFix to finish the sentence. The letter tables are indexed directly by the
// caller's type or mode.
constexpr char kSensorLetters[SB_FREQUENCIES] = {'C', 'P', 'A', 'S'};
constexpr char kLogModes[SB_REQUEST_LOG_MODES] = {'B', 'L'};
constexpr char kCalibrationSteps[SB_REQUEST_CALIBRATION_STEPS] = {'S', 'Z', 'A'};

// The address, then a letter of the table when the index is in it.
char* start(char* text, const char* address, const char* letters, int32_t count, int32_t index)
{
    std::strcpy(text, address);
    char* end = text + std::strlen(address);
    // An index outside the table leaves the field empty: type 1 gives "$PQRXHDF,P", type 9 just
    // "$PQRXHDF,".
    if (index >= 0 && index < count) {
        *end++ = letters[index];
    }
    *end = '\0';
    return end;
}

} // namespace

KtxStatus sb_EncodeHDF(char* text, int32_t type, int32_t value)
{
    char* end = start(text, "$PQRXHDF,", kSensorLetters, SB_FREQUENCIES, type);
    *end++ = ',';
    end += ut_sprintf(end, "%03.1", value / 100.0);
    return sb_FillMessagePostFix(text, end);
}

KtxStatus sb_EncodeHDA(char* text, int32_t value, int32_t unit)
{
    char* end = text + std::strlen(std::strcpy(text, "$PQRXHDA,"));
    end += ut_sprintf(end, "%03.1f", value);
    *end++ = ',';
    // Any unit but 0 leaves the last field empty.
    if (unit == 0) {
        *end++ = 'M';
    }
    return sb_FillMessagePostFix(text, end);
}

KtxStatus sb_EncodeMDR(char* text, int32_t mode)
{
    char* end = start(text, "$PQRXMDR,", kLogModes, SB_REQUEST_LOG_MODES, mode);
    // Unlike the other encoders, this one refuses a bad index; text then holds only the terminated
    // address.
    if (mode < 0 || mode >= SB_REQUEST_LOG_MODES) {
        return SB_ERR_MODE;
    }
    return sb_FillMessagePostFix(text, end);
}

KtxStatus sb_EncodeCOC(char* text, int32_t type)
{
    return sb_FillMessagePostFix(text, start(text, "$PQRXCOC,", kCalibrationSteps, SB_REQUEST_CALIBRATION_STEPS, type));
}
