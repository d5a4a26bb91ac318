// The instruction settings of the settings file: distances by speed band,
// the combined-action distance and the driving side.
#include "road/advice/InstructionSettings.h"

#include "road/advice/CAdviceGenerator.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

SPEEDBAND speedBands[SPEED_BAND_COUNT];

namespace {

// Each pair is the far distance, then the near one, in the member order of SPEEDBAND. The third
// pair serves 20 up to below 30 km/h: middle announcement within 200 m, final within 50 m.
constexpr SPEEDBAND kBuiltInBands[SPEED_BAND_COUNT] = {
    {80, 25},    {80, 25},    {200, 50},   {350, 80},   {600, 100},  {800, 150},  {1000, 200}, {350, 80},
    {600, 100},  {800, 150},  {1000, 200}, {1000, 200}, {1000, 200}, {1000, 200}, {1000, 200},
};

constexpr const char* kDistanceSection = "InstructionDistances";
constexpr int16_t kDefaultCombinedActionDistance = 50;
constexpr const char* kDefaultDrivingSide = "Right";

// A decimal number after optional blanks and a sign, up to the first other
// character; 0 without digits. Held to 32 bits, as the device's 32-bit
// conversion holds it.
int32_t decimalValue(const std::string& text)
{
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Where long has 64 bits these tests do the limiting; where it has 32, strtol itself stops at
    // the limits.
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

} // namespace

void SetDefaultInstructionDistances()
{
    for (int i = 0; i < SPEED_BAND_COUNT; ++i) {
        speedBands[i] = kBuiltInBands[i];
    }
}

int SpeedBandOf(float speed)
{
    const double band = std::trunc(static_cast<double>(speed) / 10.0);
    // Written as a negated comparison so that a value that is not a number also lands in band 0.
    // The range is settled before the cast: 57 km/h gives band 5, 200 km/h is held to 14.
    if (!(band >= 0.0)) {
        return 0;
    }
    return band >= SPEED_BAND_COUNT - 1 ? SPEED_BAND_COUNT - 1 : static_cast<int>(band);
}

void CAdviceGenerator::SelectSpeedBand(float speed)
{
    const SPEEDBAND& band = speedBands[SpeedBandOf(speed)];
    nearDistance = static_cast<int16_t>(band.nearDistance);
    farDistance = static_cast<int16_t>(band.farDistance);
}

// Dist1 is the near distance and Dist2 the far one, the reverse of the member order. Band 0 reads
// "Dist1_10kmph" and "Dist2_10kmph". A missing key keeps the built-in value, while a value without
// digits sets 0.
void CAdviceGenerator::ReadInstructionSettings()
{
    SetDefaultInstructionDistances();
    for (int i = 0; i < SPEED_BAND_COUNT; ++i) {
        const std::string speed = std::to_string(10 * (i + 1)) + "kmph";
        std::string value;
        if (settingsFile->GetValue(kDistanceSection, "Dist1_" + speed, &value) == 1) {
            speedBands[i].nearDistance = decimalValue(value);
        }
        if (settingsFile->GetValue(kDistanceSection, "Dist2_" + speed, &value) == 1) {
            speedBands[i].farDistance = decimalValue(value);
        }
    }

    std::string value;
    // 0 stands for not set, so a missing key, a written 0 and text without digits all end up as
    // 50.
    combinedActionDistance = 0;
    if (settingsFile->GetValue("CombinedAction", "Distance", &value) == 1) {
        combinedActionDistance = static_cast<int16_t>(decimalValue(value));
    }
    if (combinedActionDistance == 0) {
        combinedActionDistance = kDefaultCombinedActionDistance;
    }

    std::string side;
    if (settingsFile->GetValue("DrivingSide", "Direction", &side) != 1 || side.empty()) {
        side = kDefaultDrivingSide;
    }
    drivingSide = side;
}
