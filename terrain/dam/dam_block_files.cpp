/*
 * Keeps a short list of open tile files and hands them out as shared pointers. Each request
 * compares the path's current stat result with the stored identity, then reuses the entry or opens
 * the file anew. One mutex guards the list in every function here. A file dropped from the list
 * closes only when its last user lets go.
 */
#include "terrain/dam/dam_block_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace {

struct Held {
    std::string path;
    struct stat identity;
    std::shared_ptr<DamBlockFile> file;
};

std::mutex gHeldLock;
std::vector<Held> gHeld;  // the most recently used last

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

} // namespace

DamBlockFile::~DamBlockFile()
{
    if (file != nullptr) {
        std::fclose(file);
    }
}

std::shared_ptr<DamBlockFile> DamBlockFiles_Open(const std::string& path)
{
    struct stat now {};
    if (stat(path.c_str(), &now) != 0) {
        return nullptr;
    }
    const std::lock_guard<std::mutex> held(gHeldLock);
    const auto it = std::find_if(gHeld.begin(), gHeld.end(), [&](const Held& h) { return h.path == path; });
    if (it != gHeld.end()) {
        if (sameFile(it->identity, now)) {
            // Moves the hit to the back, which keeps the least recently used entry at the front.
            std::rotate(it, it + 1, gHeld.end());
            return gHeld.back().file;
        }
        gHeld.erase(it);
    }
    auto opened = std::make_shared<DamBlockFile>();
    opened->file = std::fopen(path.c_str(), "rb");
    // The identity is read again from the opened file, so it describes that file even if the path
    // was replaced after the first stat.
    if (opened->file == nullptr || fstat(fileno(opened->file), &now) != 0) {
        return nullptr;
    }
    // Unbuffered: every read takes the file's bytes as they are now, as a
    // file opened for the block would.
    std::setvbuf(opened->file, nullptr, _IONBF, 0);
    // With 8 files held, the front one goes before the ninth is added.
    if (static_cast<int>(gHeld.size()) >= DAM_OPEN_BLOCK_FILES) {
        gHeld.erase(gHeld.begin());
    }
    gHeld.push_back({path, now, opened});
    return opened;
}

void DamBlockFiles_CloseAll()
{
    const std::lock_guard<std::mutex> held(gHeldLock);
    gHeld.clear();
}

int DamBlockFiles_OpenCount()
{
    const std::lock_guard<std::mutex> held(gHeldLock);
    return static_cast<int>(gHeld.size());
}
