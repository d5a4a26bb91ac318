// The user lists' files of values and counted texts (a little-endian
// 16-bit length, then that many bytes, no terminator): a writer that
// replaces a file whole and a reader over the file's bytes that never runs
// past them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace countedtexts {

// The whole file of path (resolved under the host root), opened with mode;
// false when it cannot be opened or read.
bool ReadWhole(const std::string& path, const char* mode, std::vector<uint8_t>& bytes);

// How a length below 1 reads.
enum class Short {
    Damaged,  // a negative length is damage, 0 is an empty text
    Empty,    // any length below 1 is an empty text of no bytes
};

class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes(bytes) {}

    bool AtEnd() const { return at >= bytes.size(); }
    // false, consuming nothing, when fewer than four (two) bytes are left.
    bool Int32(int32_t& value);
    bool Int16(int16_t& value);
    // false, consuming nothing, for a damaged length or one that runs past
    // the end.
    bool Text(std::string& text, Short shortLength);

private:
    // At least count bytes are left.
    bool Left(size_t count) const;

    const std::vector<uint8_t>& bytes;
    size_t at = 0;
};

// Builds a file's bytes; WriteTo replaces the file by them whole
// (userfile_Replace): false when that failed and the old file stands.
class Writer {
public:
    void Int32(int32_t value);
    void Int16(int16_t value);
    // The low 16 bits of the text's length, then its bytes.
    void Text(const std::string& text);
    const std::string& Bytes() const { return bytes; }
    bool WriteTo(const std::string& path) const;

private:
    std::string bytes;
};

} // namespace countedtexts
