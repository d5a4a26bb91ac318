// The TPG metadata section: 64 key slots, read from and written to the file.
#include "terrain/image/tpg_metadata.h"

#include "terrain/image/image_status.h"
#include "terrain/image/tpg_bytes.h"
#include "terrain/image/tpginterface.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Keeps metadata as owned key records packed at the front of a fixed array, and moves them to and
// from a section of the file. The header word at byte 48 gives the section's offset, with zero for
// no section. The section holds a 4-byte signature, a key count, one 16-byte directory entry per
// key and then the values, whose offsets count from the section's start. A section must be
// initialised before keys are added, which reading does itself, and removing keys also frees them.
constexpr char kSignature[5] = "0100";
constexpr int32_t kMetadataOffset = 48;
constexpr int32_t kDirectoryEntryBytes = 16;

// Adding doesn't check for an id already present, so of two keys with one id the earlier is found
// until it is removed.
TpgKey* find(const TpgMetadataSection* section, int32_t id)
{
    for (int32_t i = 0; i < section->count; ++i) {
        if (section->keys[i]->id == id) {
            return section->keys[i];
        }
    }
    return nullptr;
}

bool readHeader(FILE* file, uint8_t header[TPG_HEADER_BYTES])
{
    return std::fseek(file, 0, SEEK_SET) == 0 && std::fread(header, 1, TPG_HEADER_BYTES, file) == TPG_HEADER_BYTES;
}

// An empty value or directory counts as written without calling fwrite, since its pointer may be
// null.
bool writeAll(FILE* file, const void* bytes, size_t count)
{
    return count == 0 || std::fwrite(bytes, 1, count, file) == count;
}

// Leaves the position at the end, so callers must seek before they read or write. The -1 of a
// failure fails their range checks.
int64_t fileLength(FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return -1;
    }
    return std::ftell(file);
}

} // namespace

// Frees nothing: keys still held would be lost, so a section in use goes through
// TpgMetadata_RemoveAllValues instead.
void TpgMetadata_InitMetadataSection(TpgMetadataSection* section)
{
    section->count = 0;
    std::memset(section->keys, 0, sizeof section->keys);
}

int32_t TpgMetadata_AddValue(TpgMetadataSection* section, int32_t id, int32_t elementSize, int32_t count,
                             const void* data)
{
    if (section->count >= TPG_METADATA_KEYS) {
        return TPG_NO_KEY;
    }
    // A null key means a negative or too large size as well as a failed allocation; both come back
    // as TPG_NO_MEMORY.
    TpgKey* key = TpgKey_New(id, elementSize, count, data, nullptr);
    if (key == nullptr) {
        return TPG_NO_MEMORY;
    }
    section->keys[section->count++] = key;
    return TPG_OK;
}

int32_t TpgMetadata_RemoveValue(TpgMetadataSection* section, int32_t id)
{
    for (int32_t i = 0; i < section->count; ++i) {
        if (section->keys[i]->id == id) {
            TpgKey_Release(section->keys[i], TPG_KEY_FREE_VALUE | TPG_KEY_FREE_RECORD);
            // Closes the gap so that the keys stay packed and in order: removing index 1 of 4
            // moves 2 pointers down. For the last key it moves none.
            std::memmove(&section->keys[i], &section->keys[i + 1],
                         static_cast<size_t>(section->count - i - 1) * sizeof(TpgKey*));
            section->keys[--section->count] = nullptr;
            return TPG_OK;
        }
    }
    return TPG_NO_KEY;
}

void TpgMetadata_RemoveAllValues(TpgMetadataSection* section)
{
    for (int32_t i = 0; i < section->count; ++i) {
        TpgKey_Release(section->keys[i], TPG_KEY_FREE_VALUE | TPG_KEY_FREE_RECORD);
    }
    // With the count back at zero, a second call finds no keys to free.
    TpgMetadata_InitMetadataSection(section);
}

void TpgMetadata_ReleaseMetadataSection(TpgMetadataSection* section) { TpgMetadata_RemoveAllValues(section); }

int32_t TpgMetadata_GetKeyCount(const TpgMetadataSection* section) { return section->count; }

int32_t TpgMetadata_GetKeyInfo(const TpgMetadataSection* section, int32_t id, int32_t* elementSize, int32_t* count)
{
    const TpgKey* key = find(section, id);
    if (key == nullptr) {
        return TPG_NO_KEY;
    }
    *elementSize = key->elementSize;
    *count = key->count;
    return TPG_OK;
}

int32_t TpgMetadata_GetValue(const TpgMetadataSection* section, int32_t id, int32_t first, int32_t count,
                             void* destination)
{
    TpgKey* key = find(section, id);
    // The sum is taken in 64 bits so it can't wrap. Of 5 elements, first 3 with count 2 ends at 5
    // and passes; count 3 ends at 6 and is refused.
    if (key == nullptr || first < 0 || count < 0 || int64_t{first} + count > key->count) {
        return TPG_NO_KEY;
    }
    const size_t size = static_cast<size_t>(key->elementSize);
    if (count > 0 && size > 0) {
        std::memcpy(destination, TpgKey_Value(key) + static_cast<size_t>(first) * size, static_cast<size_t>(count) * size);
    }
    return TPG_OK;
}

int32_t TpgMetadata_GetImageInfo(FILE* file, int32_t* width, int32_t* height, int32_t* tileSize)
{
    uint8_t header[TPG_HEADER_BYTES];
    // The outputs are written only once the whole header has been read; on failure they keep their
    // old values.
    if (!readHeader(file, header)) {
        return TPG_READ_FAILED;
    }
    *tileSize = tpg_Int(header + 8);
    *width = tpg_Int(header + 20);
    *height = tpg_Int(header + 24);
    return TPG_OK;
}

int32_t TpgMetadata_Write(FILE* file, const TpgMetadataSection* section)
{
    uint8_t header[TPG_HEADER_BYTES];
    if (!readHeader(file, header)) {
        return TPG_READ_FAILED;
    }
    int64_t start = tpg_Word(header + kMetadataOffset);
    const bool append = start == 0;
    if (append) {
        start = fileLength(file);
    }
    // The offset is held to 31 bits because fseek takes a long, which may have 32. The seek is
    // also needed between reading and writing one stream.
    if (start < TPG_HEADER_BYTES || start > std::numeric_limits<int32_t>::max() || std::fseek(file, static_cast<long>(start), SEEK_SET) != 0) {
        return TPG_READ_FAILED;
    }
    const size_t n = static_cast<size_t>(section->count);
    std::vector<uint8_t> directory;
    try {
        directory.assign(n * kDirectoryEntryBytes, 0);
    } catch (const std::bad_alloc&) {
        return TPG_NO_MEMORY;
    }
    uint8_t count[4];
    tpg_SetWord(count, static_cast<uint32_t>(section->count));
    // The directory goes out blank first to hold its place, as the value offsets aren't known
    // until the values are written.
    if (!writeAll(file, kSignature, 4) || !writeAll(file, count, 4) || !writeAll(file, directory.data(), directory.size())) {
        return TPG_READ_FAILED;
    }
    for (size_t i = 0; i < n; ++i) {
        TpgKey* key = section->keys[i];
        uint8_t* entry = &directory[i * kDirectoryEntryBytes];
        tpg_SetWord(entry, static_cast<uint32_t>(key->id));
        tpg_SetWord(entry + 4, static_cast<uint32_t>(key->elementSize));
        // With 2 keys the values begin at 8 + 2 * 16 = 40; if the first takes 6 bytes, the second
        // entry gets offset 46.
        tpg_SetWord(entry + 8, static_cast<uint32_t>(std::ftell(file) - start));
        tpg_SetWord(entry + 12, static_cast<uint32_t>(key->count));
        if (!writeAll(file, TpgKey_Value(key), static_cast<size_t>(int64_t{key->elementSize} * key->count))) {
            return TPG_READ_FAILED;
        }
    }
    // Goes back past the signature and count, 8 bytes, to fill in the directory.
    if (std::fseek(file, static_cast<long>(start + 8), SEEK_SET) != 0 || !writeAll(file, directory.data(), directory.size())) {
        return TPG_READ_FAILED;
    }
    // The header gets the new offset last, so a failure reported before this leaves it still
    // saying that there is no section.
    if (append) {
        tpg_SetWord(header + kMetadataOffset, static_cast<uint32_t>(start));
        if (std::fseek(file, 0, SEEK_SET) != 0 || !writeAll(file, header, sizeof header)) {
            return TPG_READ_FAILED;
        }
    }
    // Buffered writes may fail only when flushed, so the result waits for that.
    return std::fflush(file) == 0 ? TPG_OK : TPG_READ_FAILED;
}

int32_t TpgMetadata_Read(FILE* file, TpgMetadataSection* section)
{
    // Keys already in the section are dropped, not freed, so the caller releases them beforehand.
    TpgMetadata_InitMetadataSection(section);
    uint8_t header[TPG_HEADER_BYTES];
    if (!readHeader(file, header)) {
        return TPG_READ_FAILED;
    }
    const int64_t start = tpg_Word(header + kMetadataOffset);
    // A file without metadata is no error: the result is an empty section.
    if (start == 0) {
        return TPG_OK;
    }
    const int64_t length = fileLength(file);
    uint8_t head[8];
    if (start > length || std::fseek(file, static_cast<long>(start), SEEK_SET) != 0 || std::fread(head, 1, 8, file) != 8) {
        return TPG_READ_FAILED;
    }
    // Only a lower signature is refused; an equal or higher one is read with this same layout.
    if (std::memcmp(head, kSignature, 4) < 0) {
        return TPG_BAD_MAGIC;
    }
    const int32_t n = tpg_Int(head + 4);
    if (n < 0) {
        return TPG_BAD_MAGIC;
    }
    // The key array has a fixed size, so a larger count must stop here, before the loop fills it.
    if (n > TPG_METADATA_KEYS) {
        return TPG_NO_KEY;
    }
    std::vector<uint8_t> directory(static_cast<size_t>(n) * kDirectoryEntryBytes);
    if (!directory.empty() && std::fread(directory.data(), 1, directory.size(), file) != directory.size()) {
        return TPG_READ_FAILED;
    }
    int32_t result = TPG_OK;
    for (int32_t i = 0; i < n && result == TPG_OK; ++i) {
        const uint8_t* entry = &directory[static_cast<size_t>(i) * kDirectoryEntryBytes];
        const int32_t size = tpg_Int(entry + 4), count = tpg_Int(entry + 12);
        // Offset and size are worked out in 64 bits, so large stored words can't wrap round and
        // pass the length test.
        const int64_t at = start + tpg_Word(entry + 8);
        const int64_t bytes = int64_t{size} * count;
        // A value must lie within the file.
        if (size < 0 || count < 0 || at + bytes > length || std::fseek(file, static_cast<long>(at), SEEK_SET) != 0) {
            result = TPG_READ_FAILED;
            break;
        }
        TpgKey* key = TpgKey_Load(tpg_Int(entry), size, count, file, nullptr);
        if (key == nullptr) {
            result = TPG_NO_MEMORY;
            break;
        }
        section->keys[section->count++] = key;
    }
    // The count has grown with each key loaded, so this frees exactly those and the caller gets
    // all keys or none.
    if (result != TPG_OK) {
        TpgMetadata_RemoveAllValues(section);
    }
    return result;
}
