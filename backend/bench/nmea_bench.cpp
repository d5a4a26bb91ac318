// The input task's work per received line, without the port: the check,
// the table look-up, the decode mode and the decode into the input page
// under its lock. The input task runs at the highest priority, so this is
// what it takes from everything else.
#include "backend/nm_nmea.h"
#include "backend/nmea_page.h"
#include "backend/txi_input.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// One second of a GPS receiver's output: the fix sentences, a GSV group
// of three and a line of noise.
std::vector<std::string> secondOfOutput(int second)
{
    char text[NM_SENTENCE_BUFFER];
    std::vector<std::string> lines;
    const UtHmsTime time{12, static_cast<int8_t>(second / 60 % 60), static_cast<uint8_t>(second % 60)};
    const double latitude = 44.06 + second * 1e-5;
    const double longitude = -121.31 - second * 1e-5;
    nm_EncodeGGA(text, latitude, longitude, time, '1', 8, 0.9, 1127.7, 19.6, 1.5, 7);
    lines.emplace_back(text);
    nm_EncodeRMC(text, time, 'A', latitude, longitude, 3.2, 271.4, UtGpDate{13, 4, 15}, 15.2, 'A');
    lines.emplace_back(text);
    nm_EncodeVTG(text, 271.4, 256.2, 3.2, 5.9, 'A');
    lines.emplace_back(text);
    nm_EncodeZDA(text, time, UtGpDate{13, 4, 15}, 0, 0);
    lines.emplace_back(text);
    lines.emplace_back("$GPGSA,A,3,20,16,09,03,07,10,23,19,27,30,05,,1.33,0.83,1.03*09\r\n");
    lines.emplace_back("$GPGSV,3,1,12,09,88,089,31,07,60,281,44,23,55,123,33,10,44,274,32*78\r\n");
    lines.emplace_back("$GPGSV,3,2,12,16,39,051,29,30,30,262,20,20,23,308,30,27,23,093,34*7F\r\n");
    lines.emplace_back("$GPGSV,3,3,12,19,13,123,27,03,07,176,19,05,05,328,13,47,,,*41\r\n");
    lines.emplace_back("$GPTXT,01,01,02,ANTSTATUS=OK*3B\r\n");
    return lines;
}

void BM_InputTaskLine(benchmark::State& state)
{
    Create_KTX_Semaphore(KTX_SEM_NMEA_1, "NMEA_1", 1);
    ktx_InitPage(&KTX_Pages_Table[KTX_PAGE_NMEA_INPUT1], &KTX_Semaphores_Table[KTX_SEM_NMEA_1], &KTXPage_NmeaInput1,
                 -1, 0);
    ktx_InitPage(&KTX_Pages_Table[KTX_PAGE_PRIVATE_INPUT1], nullptr, &KTXPage_PrivateInput1, -1, 0);
    nm_InitStruct(&KTXPage_NmeaInput1.nmea);
    nm_InitStruct(&KTXPage_PrivateInput1.nmea);
    TxiInputItem table[TXI_TABLE_ITEMS];
    txi_InitTable(TXI_INPUT_GPS, 0, nullptr, table);

    std::vector<std::string> stream;
    for (int second = 0; second < 600; ++second) {
        for (std::string& line : secondOfOutput(second)) {
            stream.push_back(std::move(line));
        }
    }
    size_t next = 0;
    for (auto _ : state) {
        const std::string& line = stream[next];
        next = next + 1 == stream.size() ? 0 : next + 1;
        int32_t number = NM_UNKNOWN_SENTENCE;
        int32_t item = TXI_NO_ITEM;
        if (txi_CheckMessage(line.c_str(), &number) == KTX_SUCCESS &&
            txi_StringIsConfigured(table, number, &item) && txi_StringToBeDecoded(table, item)) {
            benchmark::DoNotOptimize(txi_Decoder(TXI_INPUT_GPS, number, line.c_str()));
            table[item].received = 1;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("sentences of a 10-minute stream of " + std::to_string(stream.size()) + " lines");
}
BENCHMARK(BM_InputTaskLine);

} // namespace
