// The admiralty parameters of a standard port for the month of a date.
#include "chart/ch2_math.h"
#include "marine/tc_ba_days.h"
#include "marine/tc_station.h"
#include "marine/tc_status.h"

#include <algorithm>

namespace {

// The value of a section for the month (0-11): the month's when the
// section's flag bit is set, else the single value.
double sectionValue(const AdmiraltyTideStation* station, int section, int month)
{
    const bool monthly = (station->sectionFlags >> section) & 1u;
    return station->sections[section][monthly ? month : 0];
}

int16_t millimetres(double metres)
{
    return static_cast<int16_t>(std::clamp(ch2_Trunc(metres * 1000.0), int32_t{INT16_MIN}, int32_t{INT16_MAX}));
}

// {phase section, amplitude section} of the six groups.
constexpr int kGroupSections[BA_GROUPS][2] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}};

}  // namespace

KtxStatus tc_GetTideParamByDate(AdmiraltyTideStation* station, PackedDate date, PackedTime time,
                                AdmiraltyTideParams* params)
{
    if (ut_dateisvalid(date) != 0) {
        return TC_ERR_DATE_CONVERSION;
    }
    const int month = static_cast<int>((date / 100) % 100) - 1;
    params->stationOffset = station->stationOffset;
    params->localMinusStation = station->ctx->tide.localOffset - station->stationOffset;
    station->params = params;

    double level = 0.0;
    if (station->sectionFlags & 1u) {
        // The date and time are on the caller's clock, as in every other
        // admiralty date conversion.
        const KtxStatus status = tc_BA_Mean_Level(station->ctx->tide.localOffset, date, time,
                                                  station->sections[TC_SECTION_MEAN], &level);
        if (status != KTX_SUCCESS) {
            return status;
        }
    } else {
        level = station->sections[TC_SECTION_MEAN][0];
    }
    if (IsNaF(&level)) {
        return TC_MISSING_VALUE;
    }
    params->meanLevel = millimetres(level);

    for (int g = 0; g < BA_GROUPS; ++g) {
        double amplitude = sectionValue(station, kGroupSections[g][1], month);
        if (IsNaF(&amplitude)) {
            return TC_MISSING_VALUE;
        }
        params->groups[g].amplitude =
            static_cast<uint16_t>(std::clamp(ch2_Trunc(amplitude * 1000.0), int32_t{0}, int32_t{UINT16_MAX}));
        if (amplitude == 0.0) {
            params->groups[g].phase = 0;
            continue;
        }
        double phase = sectionValue(station, kGroupSections[g][0], month);
        if (IsNaF(&phase)) {
            return TC_MISSING_VALUE;
        }
        params->groups[g].phase = tc_ToFixed(phase / 360.0);
    }

    double correction = sectionValue(station, TC_SECTION_CORRECTION, month);
    if (IsNaF(&correction)) {
        return TC_MISSING_VALUE;
    }
    params->meanLevelCorrection = millimetres(correction);
    return KTX_SUCCESS;
}
