// TEMPORARY test definition until the admiralty method's mean level by the
// days from springs lands: every chosen value is reported absent.
#include "marine/tc_station.h"
#include "marine/tc_status.h"

KtxStatus tc_BA_Mean_Level(int32_t, PackedDate, PackedTime, const double*, double*)
{
    return TC_MISSING_VALUE;
}
