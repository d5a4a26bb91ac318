// The GPS reader's work on a mixed stream of 100,000 lines (fixes, fix
// data, satellite reports in three parts, course, time and one line in ten
// with a bad checksum), each through the checksum test and the parser:
// lines a second.
#include "backend/tests/nmea_sentences.h"
#include "road/core/core_neighbours.h"
#include "road/core/gps_parser.h"
#include "road/core/gps_reader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr size_t kLines = 100000;

// Builds the stream in blocks of ten lines, one block for each simulated second, so 100,000 lines
// cover seconds 0 to 9999. Second 3725 gives the time 010205 and the latitude 4807.3725, so the
// position changes from block to block.
std::vector<std::string> mixedStream()
{
    std::vector<std::string> lines;
    for (int second = 0; lines.size() < kLines; ++second) {
        char time[16];
        std::snprintf(time, sizeof time, "%02d%02d%02d", second / 3600 % 24, second / 60 % 60, second % 60);
        char latitude[16];
        std::snprintf(latitude, sizeof latitude, "4807.%04d", second % 10000);
        const std::string t = time;
        const std::string lat = latitude;
        lines.push_back(Nmea("$GPRMC," + t + ",A," + lat + ",N,01131.000,E,022.4,084.4,230394,003.1,W"));
        lines.push_back(Nmea("$GPGGA," + t + "," + lat + ",N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
        lines.push_back(Nmea("$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"));
        // The three parts stay together and in order: they list 4 + 4 + 3 satellites, the 11 that
        // each part announces.
        lines.push_back(Nmea("$GPGSV,3,1,11,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45"));
        lines.push_back(Nmea("$GPGSV,3,2,11,15,40,083,46,16,17,308,41,17,07,344,39,18,22,228,45"));
        lines.push_back(Nmea("$GPGSV,3,3,11,19,40,083,46,20,17,308,41,21,07,344,39"));
        lines.push_back(Nmea("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K"));
        lines.push_back(Nmea("$GPGLL," + lat + ",N,01131.000,E," + t + ",A,A"));
        lines.push_back(Nmea("$GPZDA," + t + ".00,04,07,2002,00,00"));
        // Put together without Nmea to keep the fixed *00. The nine capital letters each carry bit
        // 0x40, so the XOR checksum of this text can never be 00.
        lines.push_back("$GPGGA," + t + "," + lat + ",N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*00\r\n");
    }
    // Cuts the last block when kLines is not a multiple of ten; at 100,000 nothing is dropped.
    lines.resize(kLines);
    return lines;
}

void BM_ParseGpsStream(benchmark::State& state)
{
    // Built before the timed loop, so formatting the lines does not count. The reset below runs
    // once, and later passes start from the state the previous one left.
    const std::vector<std::string> lines = mixedStream();
    reset_gps_state();
    set_acceptance_gate(1);
    set_gps_status_byte(1);
    for (auto _ : state) {
        for (const std::string& line : lines) {
            if (nmea_checksum_ok(line.c_str())) {
                parse_gps_sentence(line.c_str());
            }
        }
    }
    // Lines that fail the checksum count too: three passes make 300,000 items.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_ParseGpsStream)->Unit(benchmark::kMillisecond);

} // namespace
