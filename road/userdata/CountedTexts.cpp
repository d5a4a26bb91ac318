/*
 * Turns user list files into values and back, with the whole file held in memory. ReadWhole fills
 * the byte vector that a Reader then walks, each read checking the bytes left before it moves the
 * position. A Reader keeps only a reference, so the vector must outlive it.
 */
#include "road/userdata/CountedTexts.h"

#include "platform/host.h"
#include "road/userdata/UserFileBytes.h"
#include "road/userdata/UserFileWrite.h"

namespace countedtexts {

bool ReadWhole(const std::string& path, const char* mode, std::vector<uint8_t>& bytes)
{
    std::FILE* file = std::fopen(host_Path(path.c_str()).c_str(), mode);
    if (file == nullptr) {
        return false;
    }
    bytes.clear();
    uint8_t chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    // The loop ends alike on end of file and on error, so the error flag is tested, before fclose
    // ends the stream.
    const bool read = std::ferror(file) == 0;
    std::fclose(file);
    return read;
}

// Comparing by subtraction avoids an overflow of at + count, and the first test keeps the
// subtraction from wrapping.
bool Reader::Left(size_t count) const { return at <= bytes.size() && bytes.size() - at >= count; }

bool Reader::Int32(int32_t& value)
{
    if (!Left(4)) {
        return false;
    }
    value = static_cast<int32_t>(userbytes::Get32(bytes.data() + at));
    at += 4;
    return true;
}

bool Reader::Int16(int16_t& value)
{
    if (!Left(2)) {
        return false;
    }
    value = static_cast<int16_t>(userbytes::Get16(bytes.data() + at));
    at += 2;
    return true;
}

bool Reader::Text(std::string& text, Short shortLength)
{
    if (!Left(2)) {
        return false;
    }
    // The length is signed: the bytes FF FF read as -1, which shortLength then judges.
    const int16_t length = static_cast<int16_t>(userbytes::Get16(bytes.data() + at));
    if (length < 1) {
        if (length < 0 && shortLength == Short::Damaged) {
            return false;
        }
        text.clear();
        at += 2;
        return true;
    }
    if (bytes.size() - at - 2 < static_cast<size_t>(length)) {
        return false;
    }
    text.assign(reinterpret_cast<const char*>(bytes.data() + at + 2), static_cast<size_t>(length));
    // The position moves past prefix and text together, so a length of 5 advances it by 7.
    at += 2 + static_cast<size_t>(length);
    return true;
}

void Writer::Int32(int32_t value)
{
    uint8_t field[4];
    userbytes::Put32(field, static_cast<uint32_t>(value));
    // The explicit size keeps zero bytes, which would otherwise end the append early.
    bytes.append(reinterpret_cast<const char*>(field), sizeof field);
}

void Writer::Int16(int16_t value)
{
    uint8_t field[2];
    userbytes::Put16(field, static_cast<uint16_t>(value));
    bytes.append(reinterpret_cast<const char*>(field), sizeof field);
}

void Writer::Text(const std::string& text)
{
    Int16(static_cast<int16_t>(static_cast<uint16_t>(text.size())));
    bytes.append(text);
}

bool Writer::WriteTo(const std::string& path) const { return userfile_Replace(path, bytes); }

} // namespace countedtexts
