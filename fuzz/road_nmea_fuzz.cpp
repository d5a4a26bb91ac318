// GPS lines as the road program's GPS reader takes them from the receiver
// or the playback file. The first byte sets the map projection, the
// acceptance gate and the satellite flag; then each line goes through the
// checksum test and, whatever it answers, through the sentence parser, so
// that the parser also sees lines that no checksum admits.
#include "fuzz/fuzz_support.h"
#include "road/core/core_neighbours.h"
#include "road/core/gps_parser.h"
#include "road/core/gps_reader.h"

#include <cstring>

namespace {

constexpr size_t kLongestLine = 1024;

// An accepted line holds its '*' within 77 characters of a '$' among the
// first three, and CR LF after the two digits.
bool framed(const std::string& line)
{
    const size_t dollar = line.find('$');
    const size_t star = line.find('*', dollar == std::string::npos ? 0 : dollar);
    return dollar != std::string::npos && dollar < 3 && star != std::string::npos && star - dollar <= 77 &&
           line.compare(star + 3, 2, "\r\n") == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input;
    FuzzBytes bytes(data, size);
    const uint8_t flags = bytes.u8();
    MapProjectionFlag = flags & 1;
    reset_gps_state();
    set_acceptance_gate((flags >> 1) & 1);
    set_gps_status_byte((flags >> 2) & 1);
    const std::vector<uint8_t> rest = bytes.take(bytes.remaining());
    for (const std::string& line : fuzz_Lines(rest.data(), rest.size(), kLongestLine)) {
        const std::unique_ptr<char[]> text = fuzz_ExactText(line);
        if (nmea_checksum_ok(text.get())) {
            fuzz_Require(framed(text.get()), "a line accepted without its frame");
        }
        parse_gps_sentence(text.get());
        acknowledge_gps_notice();
    }
    GPSSATELLITE satellites;
    get_gps_satellites(&satellites);
    fuzz_Require(satellites.date[sizeof satellites.date - 1] == '\0', "a satellite date past its record");
    fuzz_Require(satellites.utcTime[sizeof satellites.utcTime - 1] == '\0', "a satellite time past its record");
    GPSSIGNAL signal;
    get_gps_signal(&signal);
    fuzz_Require(signal.utcTime[6] == '\0', "a fix time longer than six characters");
    return 0;
}
