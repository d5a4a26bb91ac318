// Writers of simul.cnf, keyboard.log and repmode.
#include "tools/simfiles/simfiles.h"

#include <cmath>
#include <cstdio>

namespace {

// Builds the contents of the test-mode files as strings and leaves the writing to the caller. The
// order of these names is the order of SimConfig's sentences array, as simfiles_Config walks both
// with one index.
const char* const kSentences[8] = {"GLL", "VTG", "GGA", "RMC", "ZDA", "DPT", "MTW", "MWV"};
const std::string kDegree = "\xB0";
constexpr size_t kLine = 32;
constexpr size_t kLines = 16;

// The sign goes into the letter and the rest is degrees and minutes: latitude 45.5 gives 45
// degrees, 30.000' N, and longitude 10.25 with three digits gives 010 degrees, 15.000' E.
std::string angle(const char* label, double value, int digits, char positive, char negative)
{
    double magnitude = std::fabs(value);
    int degrees = static_cast<int>(magnitude);
    char text[80];
    std::snprintf(text, sizeof text, "%s %0*d%s %06.3f' %c\n", label, digits, degrees, kDegree.c_str(),
                  (magnitude - degrees) * 60.0, value < 0 ? negative : positive);
    return text;
}

} // namespace

std::string simfiles_Config(const SimConfig& config)
{
    std::string out = "Simulation parameters\r\n---\r\n---\r\n";
    out += config.logOn ? "LOG ON\r\n" : "LOG OFF\r\n";
    out += "Sentences\r\n";
    for (int i = 0; i < 8; ++i) {
        out += std::string(kSentences[i]) + (config.sentences[i] ? " ON\r\n" : " OFF\r\n");
    }
    out += "Start\r\n";
    out += angle("LATITUDE", config.latitude, 2, 'N', 'S');
    out += angle("LONGITUDE", config.longitude, 3, 'E', 'W');
    out += "DATE " + config.date + "\r\n";
    out += "TIME " + config.time + "\r\n";
    out += "Blocks\r\n";
    for (const auto& block : config.blocks) {
        for (const std::string& line : block) {
            out += line + "\r\n";
        }
    }
    return out;
}

std::string simfiles_KeyLog(const std::vector<SimKey>& keys)
{
    std::string out;
    for (const SimKey& key : keys) {
        std::string line = std::string(key.release ? "RELEASE " : "PRESS ") + key.name + " " + std::to_string(key.time);
        // Pads or cuts to 30 characters, so that the line end brings each line to exactly 32
        // bytes.
        line.resize(kLine - 2, ' ');
        out += line + "\r\n";
    }
    const size_t block = kLine * kLines;
    // Three keys make 96 bytes, filled up to 512; sixteen make 512 and stay; seventeen make 544
    // and grow to 1024. An empty log also divides evenly, so it is tested separately to get one
    // blank block.
    if (out.size() % block != 0 || out.empty()) {
        out.resize((out.size() / block + 1) * block, ' ');
    }
    return out;
}

std::string simfiles_Repmode(bool cyclic, bool scratch)
{
    return std::string(cyclic ? "Cyclic" : "One-shot") + (scratch ? " Scratch" : " No-Scratch");
}

// A count beyond the end gives the whole file.
std::string simfiles_Truncated(const std::string& file, size_t bytes) { return file.substr(0, bytes); }
