// The station the tide and current windows show: its kind, its port code
// and its date. It stays set after the window closes.
#include "frontend/tides/tca.h"

#include "frontend/features/fe_feature_calls.h"

namespace {

struct Station {
    int32_t qualifier;
    int32_t code;
    int32_t date;   // DDMMYY
};
Station station{TCA_TIDE_STATION, 0, 0};

} // namespace

KtxStatus tca_STATION_SetSiteQual(int32_t kind)
{
    station.qualifier = kind;
    return KTX_SUCCESS;
}

KtxStatus tca_STATION_SetSiteCode(int32_t code)
{
    station.code = code;
    return KTX_SUCCESS;
}

KtxStatus tca_STATION_SetDate(int32_t date)
{
    station.date = date;
    return KTX_SUCCESS;
}

int32_t tca_STATION_GetSiteQual() { return station.qualifier; }

int32_t tca_STATION_GetSiteCode() { return station.code; }

int32_t tca_STATION_GetDate() { return station.date; }
