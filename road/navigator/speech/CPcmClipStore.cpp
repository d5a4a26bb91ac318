/*
 * Loads a folder's ".pcm" files into heap buffers held in a fixed table of slots, and serves them
 * by name and byte range. Load empties the store, takes the sorted names from ListFiles and fills
 * the slots in that order; Find turns a name without its extension into a slot, and Read copies
 * bytes out of that slot. A slot's pointer, its size and its entry in the name map belong
 * together: Load sets them together and Clear drops them together.
 */
#include "road/navigator/speech/CPcmClipStore.h"

#include "platform/host.h"

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr const char* kClipExtension = ".pcm";
constexpr size_t kClipExtensionLength = 4;

bool isClipFile(const char* name)
{
    const size_t length = std::strlen(name);
    // The length test rejects a bare extension and keeps the pointer arithmetic inside the string.
    // The comparison is case-sensitive, so "1000.PCM" is not a clip.
    return name[0] != '.' && length > kClipExtensionLength &&
           std::strcmp(name + length - kClipExtensionLength, kClipExtension) == 0;
}

// The file's length, the position left at its start; -1 when it cannot be had.
long fileLength(FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return -1;
    }
    const long length = std::ftell(file);
    if (std::fseek(file, 0, SEEK_SET) != 0) {
        return -1;
    }
    return length;
}

} // namespace

CPcmClipStore::CPcmClipStore()
{
    // Clear runs delete[] on each slot, in Load as well as in the destructor, so the pointers must
    // be null before either can run.
    std::fill(std::begin(m_clips), std::end(m_clips), nullptr);
    std::fill(std::begin(m_sizes), std::end(m_sizes), 0);
}

CPcmClipStore::~CPcmClipStore() { Clear(); }

void CPcmClipStore::Clear()
{
    std::printf("clearing pcm audio info \n");
    std::fflush(stdout);
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        delete[] m_clips[slot];
        m_clips[slot] = nullptr;
        m_sizes[slot] = 0;
    }
    m_names.clear();
}

int CPcmClipStore::ListFiles(const std::string& folder, std::vector<std::string>& names) const
{
    DIR* dir = opendir(host_Path(folder.c_str()).c_str());
    if (dir == nullptr) {
        return 0;
    }
    std::vector<std::string> found;
    while (const dirent* entry = readdir(dir)) {
        if (isClipFile(entry->d_name)) {
            found.emplace_back(entry->d_name);
        }
    }
    closedir(dir);
    // readdir gives no fixed order. Sorting before the append orders the new names only and leaves
    // entries the caller already had where they were.
    std::sort(found.begin(), found.end());
    names.insert(names.end(), found.begin(), found.end());
    return static_cast<int>(found.size());
}

void CPcmClipStore::Load(const std::string& folder)
{
    Clear();
    std::vector<std::string> files;
    if (ListFiles(folder, files) == 0) {
        return;
    }
    int16_t slot = 0;
    for (const std::string& file : files) {
        if (slot >= SLOT_COUNT) {
            std::printf("pcm clip store full: %d clips loaded, the others left out\n", SLOT_COUNT);
            std::fflush(stdout);
            break;
        }
        const std::string path = folder + file;
        FILE* in = std::fopen(host_Path(path.c_str()).c_str(), "rb");
        if (in == nullptr) {
            std::perror("failed opening file");
            continue;
        }
        const long length = fileLength(in);
        // An empty clip is not entered, so its name never finds the next one.
        if (length > 0 && length < INT32_MAX) {
            // The limit above lets the length fit the int32_t size table. The extra byte is zeroed
            // with the rest and is not counted in the size.
            uint8_t* data = new (std::nothrow) uint8_t[static_cast<size_t>(length) + 1]();
            if (data != nullptr && std::fread(data, 1, static_cast<size_t>(length), in) == static_cast<size_t>(length)) {
                m_names.emplace(file.substr(0, file.size() - kClipExtensionLength), slot);
                m_clips[slot] = data;
                m_sizes[slot] = static_cast<int32_t>(length);
                // The slot advances only after a complete read, so a file that fails leaves no
                // gap: if the second of three files cannot be opened, the third takes slot 1.
                ++slot;
            } else {
                delete[] data;
            }
        }
        std::fclose(in);
    }
}

int16_t CPcmClipStore::Find(const std::string& name) const
{
    const auto found = m_names.find(name);
    return found == m_names.end() ? int16_t{-1} : found->second;
}

int32_t CPcmClipStore::Read(int16_t slot, uint8_t* destination, int32_t offset, int32_t count) const
{
    if (slot < 0 || slot >= SLOT_COUNT || offset < 0 || count < 0 || m_clips[slot] == nullptr) {
        return 0;
    }
    const int64_t size = m_sizes[slot];
    // The sum is made in 64 bits, so a large offset plus count cannot overflow. With a size of
    // 1000, offset 900 and count 50 are copied in full here; count 200 gives 1100 and falls
    // through to the remaining 100 bytes. An offset at or past the end yields 0.
    if (int64_t{offset} + count < size) {
        std::memcpy(destination, m_clips[slot] + offset, static_cast<size_t>(count));
        return count;
    }
    if (offset < size) {
        const int32_t remaining = static_cast<int32_t>(size - offset);
        std::memcpy(destination, m_clips[slot] + offset, static_cast<size_t>(remaining));
        return remaining;
    }
    return 0;
}
