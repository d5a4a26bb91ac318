// The chart-info record and the product standard.
#include "chart/ch2_record.h"

#include "chart/ch2_reader.h"
#include "chart/chart_status.h"

// Reads the chart-info record once the chart is known to be present, and takes the product
// standard out of an info already read. The two status codes passed along are those for a missing
// and a too short record.
KtxStatus ch2_ChartInfo(int32_t slot, ChartInfo* info)
{
    KtxStatus presence = ch2_ChartPresence(slot);
    if (presence != KTX_SUCCESS) {
        return presence;
    }
    return ch2_reader::ReadChartInfo<ch2_reader::ChartBytes>(slot, {CH2_NO_CHART_INFO, CH2_SHORT_CHART_INFO}, info);
}

KtxStatus ch2_GetProdSpecID(const ChartInfo* info, uint16_t* id)
{
    *id = info->prodSpec & CH2_PRODSPEC_MASK;
    // The id is written even when it is out of range, so the status has to be looked at.
    return *id > CH2_PRODSPEC_MAX ? CH2_NO_CHART_INFO : KTX_SUCCESS;
}

KtxStatus ch2_GetProdSpecCSPresence(const ChartInfo*, int32_t* flag)
{
    *flag = 0;
    return CH2_NO_PRODSPEC_INFO;
}
