// Wave files of 16-bit mono PCM: the writer of the card's prompts and the
// reader of what espeak-ng speaks, with the trimming and the rate change
// between them.
#include "tools/voiceprompts/voiceprompts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kBitsPerSample = 16;
// Covers "RIFF", a 32-bit size and "WAVE"; the chunks start right after it.
constexpr size_t kRiffHeadBytes = 12;
constexpr size_t kChunkHeadBytes = 8;
constexpr size_t kFormatBytes = 16;
// Samples quieter than this are silence; the margin kept at either end.
constexpr int kSilence = 200;
constexpr int32_t kMarginMilliseconds = 20;

// Appends the low 16 bits, low byte first; higher bits are dropped, so put32 can split a value
// into two calls.
void put16(std::string& out, uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::string& out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Each byte goes through uint8_t first, since a signed char of 0x80 or more would otherwise spread
// its sign into the upper bits. There is no range check: the caller makes sure at + 1 lies inside
// the string.
uint32_t get16(const std::string& in, size_t at)
{
    return static_cast<uint8_t>(in[at]) | static_cast<uint32_t>(static_cast<uint8_t>(in[at + 1])) << 8;
}

uint32_t get32(const std::string& in, size_t at) { return get16(in, at) | get16(in, at + 2) << 16; }

} // namespace

std::string voiceprompts_WaveHead(uint16_t channels, int32_t rate, uint16_t bits, uint32_t dataBytes)
{
    // Bytes of one sample across the channels: 16 bits and 1 channel give 2, so a rate of 22050
    // gives 44100 bytes a second below.
    const uint32_t frame = bits / 8u * channels;
    std::string out = "RIFF";
    // The RIFF size leaves out its own name and size field: 44 - 8 = 36 bytes of head, plus the
    // data.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, kFormatBytes);
    put16(out, kPcm);
    put16(out, channels);
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate) * frame);
    put16(out, frame);
    put16(out, bits);
    out += "data";
    put32(out, dataBytes);
    return out;
}

std::string voiceprompts_Wave(const std::vector<int16_t>& samples, int32_t rate)
{
    std::string out = voiceprompts_WaveHead(1, rate, kBitsPerSample, static_cast<uint32_t>(samples.size() * 2));
    for (int16_t sample : samples) {
        put16(out, static_cast<uint16_t>(sample));
    }
    return out;
}

// Walks the chunks until the data chunk, skipping unknown ones. On false the samples are
// untouched, but the rate may already be overwritten.
bool voiceprompts_ReadWave(const std::string& bytes, std::vector<int16_t>* samples, int32_t* rate)
{
    if (bytes.size() < kRiffHeadBytes || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return false;
    }
    uint32_t channels = 0;
    bool format = false;
    for (size_t at = kRiffHeadBytes; at + kChunkHeadBytes <= bytes.size();) {
        const std::string name = bytes.substr(at, 4);
        const size_t length = get32(bytes, at + 4);
        const size_t body = at + kChunkHeadBytes;
        if (name == "fmt ") {
            if (length < kFormatBytes || body + kFormatBytes > bytes.size() || get16(bytes, body) != kPcm ||
                get16(bytes, body + 14) != kBitsPerSample) {
                return false;
            }
            channels = get16(bytes, body + 2);
            *rate = static_cast<int32_t>(get32(bytes, body + 4));
            // A rate of 2^31 or more turns negative in the cast and is refused here, which makes a
            // following data chunk fail.
            format = channels > 0 && *rate > 0;
        } else if (name == "data") {
            if (!format) {
                return false;
            }
            const size_t end = body + std::min(length, bytes.size() - body);
            const size_t frame = 2 * channels;
            samples->clear();
            // Steps by whole frames and reads the first channel's two bytes; an incomplete frame
            // at the end is dropped.
            for (size_t sample = body; sample + frame <= end; sample += frame) {
                samples->push_back(static_cast<int16_t>(get16(bytes, sample)));
            }
            return true;
        }
        // Checked before moving on, so the position cannot run past the file; the loop condition
        // keeps the subtraction from wrapping.
        if (length > bytes.size() - body) {
            return false;
        }
        // RIFF chunks are padded to an even length, and the pad byte is not counted: a length of 5
        // moves on by 6.
        at = body + length + (length & 1);
    }
    return false;
}

std::vector<int16_t> voiceprompts_Resample(const std::vector<int16_t>& samples, int32_t from, int32_t to)
{
    if (from == to || from <= 0 || to <= 0 || samples.empty()) {
        return samples;
    }
    // Rounded down: 160 samples from 16000 to 22050 Hz give 220.5, so 220.
    const size_t count = static_cast<size_t>(static_cast<double>(samples.size()) * to / from);
    std::vector<int16_t> out;
    out.reserve(count);
    for (size_t k = 0; k < count; ++k) {
        const double at = static_cast<double>(k) * from / to;
        const auto left = static_cast<size_t>(at);
        // Past the last sample there is no right neighbour, so the last one is held.
        const size_t right = std::min(left + 1, samples.size() - 1);
        const double part = at - static_cast<double>(left);
        out.push_back(static_cast<int16_t>(samples[left] + part * (samples[right] - samples[left])));
    }
    return out;
}

std::vector<int16_t> voiceprompts_Trim(const std::vector<int16_t>& samples, int32_t rate)
{
    const auto loud = [](int16_t sample) { return std::abs(static_cast<int>(sample)) >= kSilence; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end()) {
        return {};
    }
    // base() of the reverse iterator points one past the last loud sample, an exclusive end like
    // the one the result needs.
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    // At 22050 Hz this is 441 samples; both ends are clamped to the recording, so a sound near an
    // edge keeps a shorter margin.
    const auto margin = static_cast<ptrdiff_t>(rate * kMarginMilliseconds / 1000);
    const auto begin = samples.begin() + std::max<ptrdiff_t>(0, (first - samples.begin()) - margin);
    const auto end = samples.begin() + std::min<ptrdiff_t>(static_cast<ptrdiff_t>(samples.size()),
                                                           (last - samples.begin()) + margin);
    return std::vector<int16_t>(begin, end);
}
